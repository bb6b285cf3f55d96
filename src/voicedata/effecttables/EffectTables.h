#pragma once
// The effect description tables as the effect pages and editors read them.
//
// The type lists, names, units, layout, display codes, value texts and scales
// are constants (EffectNames.h, EffectParamLayout.h, EffectValueFormats.h,
// EffectValueTexts.h), built when the program is compiled. Only the default
// values are filled at run time, into the one process-wide table below, which
// the set conversion also fills before every conversion to the SY99. They hold
// nothing of a voice: once filled they are the same for every voice and never
// change.
#include <span>
#include <string_view>

#include "voicedata/effecttables/EffectDefaultValues.h"

namespace corvane {

struct EffectTableState {
    EffectDefaultTable EffectDefaultValues{};  // all 0 until Initialise_Effect_Tables or a fill runs
};

// The one instance.
EffectTableState& EffectTables();

// Makes every effect description table ready: fills the default values of EffectTables()
// when they are not filled yet. The voice common and drum editors run it each
// time they load; a second run changes nothing.
void Initialise_Effect_Tables();

// The kinds of effect unit, each with its own type list.
enum class EffectUnitKind {
    SY77Modulation,  // "00: Through" to "04: Tremolo"
    SY77Reverb,      // "00: Through" to "40: Independent Reverb & Delay"
    SY99,            // "01: Reverb Hall" to "63: Symphonic & Delay L,R"
};

// The texts of a kind's type list in list order; the list index is the type byte.
std::span<const std::string_view> EffectTypeList(EffectUnitKind kind);

// One parameter slot of an effect type, as the pages show it.
struct EffectSlot {
    std::string_view name;  // the empty text where the layout holds -1
    std::string_view unit;  // the empty text where the layout holds -1; three blanks for an SY77 slot without unit
    int code = -1;          // EffectDisplayCode; -1 no parameter
};

// Slot `slot` of EffectTypeIndex `row`: slots 1-10 of the SY99 rows 50-112,
// slots 1 to SY77SlotCount(row) of the SY77 rows 1-44 (EffectParamLayout.h).
// Any other row or slot, shown by no page, gives an empty name and unit and
// code -1.
EffectSlot EffectSlotOf(int row, int slot);

}  // namespace corvane
