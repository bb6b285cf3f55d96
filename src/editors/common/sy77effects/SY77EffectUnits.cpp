/*
 * Moves an SY77 effect unit's settings between the effect block's bytes and a shared work array,
 * and answers the page's questions about a unit's type list, type row, defaults and name. The work
 * array holds one unit at a time. Select_Effect_Unit writes the array back into the previous unit
 * and zeroes it, then loads the new unit, so edits survive only if Store runs before the next
 * Load. Every byte read or write is checked against the block's size, so a short block only
 * touches the bytes it has.
 */
#include "editors/common/sy77effects/SY77EffectUnits.h"

#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/effecttables/EffectTypeIndex.h"

namespace corvane {

namespace {

constexpr int WorkEntries = 7;

bool ValidUnit(int unit) { return unit >= 0 && unit < SY77EffectUnitCount; }

void SetByte(std::span<std::uint8_t> block, std::size_t at, int value) {
    // A write past the block's end is dropped, and the value keeps only its low eight bits.
    if (at < block.size()) block[at] = static_cast<std::uint8_t>(value);
}

}  // namespace

void Store_Effect_Unit_Values(int unit, std::span<std::uint8_t> block, EffectUnitWork& values) {
    if (ValidUnit(unit)) {
        // Unit 2, for example, is {15, 6}, so entries 0-5 go to bytes 15-20.
        const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(unit)];
        for (int i = 0; i < at.count; ++i)
            SetByte(block, static_cast<std::size_t>(at.first + i), values[static_cast<std::size_t>(i)]);
    }
    // Zeroing runs even for an invalid unit, so the array is always empty when this returns.
    for (int i = 0; i < WorkEntries; ++i) values[static_cast<std::size_t>(i)] = 0;
}

void Load_Effect_Unit_Values(int unit, std::span<const std::uint8_t> block, EffectUnitWork& values) {
    // An out-of-range unit leaves the array untouched, and an entry whose byte lies past the block
    // keeps its old value.
    if (!ValidUnit(unit)) return;
    const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(unit)];
    for (int i = 0; i < at.count; ++i)
        if (static_cast<std::size_t>(at.first + i) < block.size())
            values[static_cast<std::size_t>(i)] = block[static_cast<std::size_t>(at.first + i)];
}

void Select_Effect_Unit(std::int16_t skipStore, int newUnit, int previousUnit, std::span<std::uint8_t> block,
                        EffectUnitWork& values) {
    // A skipStore of -1 means no unit has been loaded since the page was drawn, so the array is
    // not written into previousUnit.
    if (skipStore != -1) Store_Effect_Unit_Values(previousUnit, block, values);
    Load_Effect_Unit_Values(newUnit, block, values);
}

std::span<const std::string_view> SY77UnitTypeList(int unit) {
    return EffectTypeList(IsModulationUnit(unit) ? EffectUnitKind::SY77Modulation : EffectUnitKind::SY77Reverb);
}

bool SY77TypeListed(int unit, int type) {
    return type >= 0 && type < static_cast<int>(SY77UnitTypeList(unit).size());
}

int SY77UnitTypeRow(int unit, int type) {
    return IsModulationUnit(unit) ? SY77ModulationTypeIndex(type) : SY77ReverbTypeIndex(type);
}

int SY77ShownTypeRow(int pressedUnit, int type) {
    constexpr int FirstReverbUnit = 2;
    // With no unit pressed, the type is looked up as unit 2's, the first reverb unit.
    return SY77UnitTypeRow(pressedUnit == NoUnitPressed ? FirstReverbUnit : pressedUnit, type);
}

void Load_Effect_Type_Defaults(int row, EffectUnitWork& values) {
    const EffectDefaultTable& table = EffectTables().EffectDefaultValues;
    for (int slot = 1; slot <= 4; ++slot) {
        // Row 0 and any row past the table give 0 in every slot.
        const bool inTable = row > 0 && row < static_cast<int>(table.size());
        // Slots 1-4 land in entries 3-6; for example, slot 1 goes to entry 3.
        values[static_cast<std::size_t>(slot + 2)] =
            inTable ? table[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)] : std::int16_t{0};
    }
}

void Keep_Effect_Mode(std::span<std::uint8_t> block, int mode) {
    SetByte(block, SY77EffectModeByte, mode);
}

void Keep_Stereo_Mix(std::span<std::uint8_t> block, int index, int value) {
    // Any other index writes nothing; index 1 writes byte 28.
    if (index == 0 || index == 1) SetByte(block, StereoMixByte + static_cast<std::size_t>(index), value);
}

std::string SY77EffectUnitName(int unit) {
    if (!ValidUnit(unit)) return {};
    // unit % 2 + 1 numbers the unit within its kind: unit 3 gives "Reverb Effect 2" and unit 0
    // gives "Modulation Effect 1".
    return std::string(IsModulationUnit(unit) ? "Modulation Effect " : "Reverb Effect ") +
           std::to_string(unit % 2 + 1);
}

std::string SY77UnitSelectedText(int unit, const char* ending) {
    return SY77EffectUnitName(unit) + ending;
}

}  // namespace corvane
