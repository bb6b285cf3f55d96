#pragma once
// The four units of an SY77 effect block as the effects page shows them: the
// unit work array (0 type, 1 effect balance, 2 output level, 3-6 parameter
// slots 1-4) loaded from and stored into the unit's bytes of the block, the
// type row a unit's type stands for, its defaults, and the unit names.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace corvane {

constexpr int SY77EffectUnitCount = 4;
// Units 0 and 1 are the modulation units, 2 and 3 the reverb units.
constexpr bool IsModulationUnit(int unit) { return unit < 2; }

// The unit's first byte in the block (its type) and how many bytes it has.
struct SY77UnitBytes {
    int first;
    int count;
};
inline constexpr std::array<SY77UnitBytes, SY77EffectUnitCount> SY77UnitLayout = {{{1, 7}, {8, 7}, {15, 6}, {21, 6}}};
// Block bytes of the mode and of the Stereo Mix switches.
constexpr std::size_t SY77EffectModeByte = 0;
constexpr std::size_t StereoMixByte = 27;  // Stereo Mix 1; Stereo Mix 2 follows

// The unit shown on the page, entries 0-6 (room for eleven).
using EffectUnitWork = std::array<std::int16_t, 11>;

// Writes the work array into the unit's bytes (entries 0-6 of a modulation
// unit, 0-5 of a reverb unit), then zeroes entries 0-6 whatever the unit.
void Store_Effect_Unit_Values(int unit, std::span<std::uint8_t> block, EffectUnitWork& values);
// Loads the unit's bytes into the work array; a reverb unit leaves entry 6.
void Load_Effect_Unit_Values(int unit, std::span<const std::uint8_t> block, EffectUnitWork& values);

// The EffectTypeIndex row of a unit's type (0: "00: Through", no row).
int SY77UnitTypeRow(int unit, int type);
// Entries 3-6 take the defaults of the type's row (slots 1-4).
void Load_Effect_Type_Defaults(int row, EffectUnitWork& values);

// "Modulation Effect 1" ... "Reverb Effect 2".
std::string SY77EffectUnitName(int unit);
// The status line after a unit is pressed, with the host's own ending.
std::string SY77UnitSelectedText(int unit, const char* ending);
constexpr const char* CommonUnitEnding = " selected. Click on data to change values or on list box to change effect";

}  // namespace corvane
