/*
 * Gives the effect pages the one process-wide default-value table, fills it on first use, hands
 * out each unit kind's type list as a run of the type names table, and builds a slot's name, unit
 * and display code from the layout, name and format tables, so these calls need no voice state.
 */
#include "voicedata/effecttables/EffectTables.h"

#include "platform/ModuleState.h"
#include "voicedata/effecttables/EffectNames.h"
#include "voicedata/effecttables/EffectParamLayout.h"
#include "voicedata/effecttables/EffectValueFormats.h"

namespace corvane {

EffectTableState& EffectTables() {
    return ModuleState<EffectTableState>();
}

void Initialise_Effect_Tables() {
    // The first default, row 1 slot 1, is not 0: a table that holds it is filled.
    EffectDefaultTable& defaults = EffectTables().EffectDefaultValues;
    if (defaults[FirstSY77Row][1] == 0) Fill_Effect_Default_Values(defaults);
}

std::span<const std::string_view> EffectTypeList(EffectUnitKind kind) {
    switch (kind) {
        case EffectUnitKind::SY77Modulation:
            return EffectTypeNames.Run(SY77ModulationListFirstRow, SY77ModulationListLastRow);
        case EffectUnitKind::SY77Reverb: return EffectTypeNames.Run(SY77ReverbListFirstRow, SY77ReverbListLastRow);
        case EffectUnitKind::SY99: return EffectTypeNames.Run(SY99ListFirstRow, SY99ListLastRow);
    }
    // Reached only by an enum value outside the three kinds; the caller then gets an empty list.
    return {};
}

EffectSlot EffectSlotOf(int row, int slot) {
    EffectSlot s;
    const bool sy99 = row >= FirstSY99Row && row <= LastSY99Row && slot >= 1 && slot <= SY99ParamSlots;
    // An SY99 row with slot 1-10 passes; any other pair must fit 1 to SY77SlotCount(row), which is
    // 0 outside rows 1-44, so row 47 slot 1 returns the default slot.
    if (!sy99 && (slot < 1 || slot > SY77SlotCount(row))) return s;  // not a slot of an effect type
    const int name = EffectParamLayout(row, slot, LayoutNameSide);
    const int unit = EffectParamLayout(row, slot, LayoutUnitSide);
    if (name != NoLayoutEntry) s.name = EffectParamNames(name);
    if (unit != NoLayoutEntry) s.unit = EffectUnitNames(unit);
    s.code = EffectValueFormat(row, slot);
    return s;
}

}  // namespace corvane
