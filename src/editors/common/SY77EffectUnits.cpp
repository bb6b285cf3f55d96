/*
 * Moves one SY77 effect unit's bytes between the effect block and the page's work array, maps a
 * unit's type to its table row, and fills parameter defaults. Load copies the unit's bytes, placed
 * by SY77UnitLayout, into entries 0 onward. Store writes them back and then clears entries 0-6, so
 * a Load must come before the entries are read again. An invalid unit, and bytes past the block's
 * end, are skipped.
 */
#include "editors/common/SY77EffectUnits.h"

#include "editors/effects/tables/EffectTables.h"

namespace corvane {

namespace {

// Seven entries, the size of the largest unit, are cleared after a store; entries 7-10 keep their
// values.
constexpr int WorkEntries = 7;
// A modulation unit's type t is row t + 40: type 2 on unit 0 gives row 42.
constexpr int ModulationRowOffset = 40;

bool ValidUnit(int unit) { return unit >= 0 && unit < SY77EffectUnitCount; }

}  // namespace

void Store_Effect_Unit_Values(int unit, std::span<std::uint8_t> block, EffectUnitWork& values) {
    if (ValidUnit(unit)) {
        const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(unit)];
        // Unit 2 covers block bytes 15-20; any index at or past the span's size is skipped.
        for (int i = 0; i < at.count; ++i)
            if (static_cast<std::size_t>(at.first + i) < block.size())
                block[static_cast<std::size_t>(at.first + i)] =
                    static_cast<std::uint8_t>(values[static_cast<std::size_t>(i)]);
    }
    // The clearing runs even for an invalid unit.
    for (int i = 0; i < WorkEntries; ++i) values[static_cast<std::size_t>(i)] = 0;
}

void Load_Effect_Unit_Values(int unit, std::span<const std::uint8_t> block, EffectUnitWork& values) {
    if (!ValidUnit(unit)) return;
    const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(unit)];
    for (int i = 0; i < at.count; ++i)
        if (static_cast<std::size_t>(at.first + i) < block.size())
            values[static_cast<std::size_t>(i)] = block[static_cast<std::size_t>(at.first + i)];
}

int SY77UnitTypeRow(int unit, int type) {
    // Type 0 or below has no row and gives 0 for every unit.
    if (type <= 0) return 0;
    return IsModulationUnit(unit) ? type + ModulationRowOffset : type;
}

void Load_Effect_Type_Defaults(int row, EffectUnitWork& values) {
    const EffectDefaultTable& table = EffectTables().EffectDefaultValues;
    for (int slot = 1; slot <= 4; ++slot) {
        // Row 0 and rows past the table give zeros; slot s of the row fills entry s + 2, and table
        // column 0 is never read.
        const bool inTable = row > 0 && row < static_cast<int>(table.size());
        values[static_cast<std::size_t>(slot + 2)] =
            inTable ? table[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)] : std::int16_t{0};
    }
}

std::string SY77EffectUnitName(int unit) {
    if (!ValidUnit(unit)) return {};
    // unit % 2 + 1 numbers each pair: unit 0 gives "Modulation Effect 1", unit 3 gives "Reverb
    // Effect 2".
    return std::string(IsModulationUnit(unit) ? "Modulation Effect " : "Reverb Effect ") +
           std::to_string(unit % 2 + 1);
}

std::string SY77UnitSelectedText(int unit, const char* ending) {
    return SY77EffectUnitName(unit) + ending;
}

}  // namespace corvane
