#pragma once
// The four units of an SY77 effect block as the effects page shows them: the
// unit work array (0 type, 1 effect balance, 2 output level, 3-6 parameter
// slots 1-4) loaded from and stored into the unit's bytes of the block, the
// type list and type row a unit's type stands for, its defaults, the unit
// names, and the block bytes the page keeps when it sends them.
//
// The block (29 bytes): byte 0 the effect mode 0-3; unit 0 (modulation 1)
// bytes 1-7, unit 1 (modulation 2) bytes 8-14, each type, balance, level and
// four parameters; unit 2 (reverb 1) bytes 15-20, unit 3 (reverb 2) bytes
// 21-26, each type, balance, level and three parameters; bytes 27 and 28
// Stereo Mix 1 and 2 (0 or 1).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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
// The previous unit while the work array holds no unit loaded since the page
// was drawn: choosing a unit then writes nothing back.
constexpr std::int16_t NoEffectUnitLoaded = -1;

// Writes the work array into the unit's bytes (entries 0-6 of a modulation
// unit, 0-5 of a reverb unit), then zeroes entries 0-6 whatever the unit
// (any other unit number writes nothing).
void Store_Effect_Unit_Values(int unit, std::span<std::uint8_t> block, EffectUnitWork& values);
// Loads the unit's bytes into the work array; a reverb unit leaves entry 6.
void Load_Effect_Unit_Values(int unit, std::span<const std::uint8_t> block, EffectUnitWork& values);
// A unit chosen: unless skipStore is -1 the work array goes back into the
// previous unit (and is zeroed), then the new unit is loaded.
void Select_Effect_Unit(std::int16_t skipStore, int newUnit, int previousUnit, std::span<std::uint8_t> block,
                        EffectUnitWork& values);

// A unit's type list, in list order ("00: Through" to "04: Tremolo" for a
// modulation unit, to "40: Independent Reverb & Delay" for a reverb unit):
// the list position is the type byte.
std::span<const std::string_view> SY77UnitTypeList(int unit);
// Whether the unit's list has a row for the type byte (0-4, or 0-40).
bool SY77TypeListed(int unit, int type);
// The EffectTypeIndex row of a unit's type: type + 40 on a modulation unit,
// the type on a reverb unit; 0 (no row, no settings) for "00: Through" and
// for a type beyond the unit's list.
int SY77UnitTypeRow(int unit, int type);
// The unit whose button is down on the page: one at a time, none until the
// first is pressed (the buttons only mirror it).
constexpr std::int16_t NoUnitPressed = -1;
// The unit the page's controls send for and key pages of: the pressed one,
// unit 0 while none is.
constexpr int SY77SendingUnit(int pressedUnit) {
    return pressedUnit < 0 ? 0 : pressedUnit;
}
// The effect type row the page shows for the work array's type: the pressed
// unit's row; with no unit pressed the type counts as a reverb unit's.
int SY77ShownTypeRow(int pressedUnit, int type);
// Entries 3-6 take the defaults of the type's row (slots 1-4).
void Load_Effect_Type_Defaults(int row, EffectUnitWork& values);

// The page keeps in its block what it sent: the mode, a Stereo Mix box's
// value (index 0 or 1), so that a later redraw shows them.
void Keep_Effect_Mode(std::span<std::uint8_t> block, int mode);
void Keep_Stereo_Mix(std::span<std::uint8_t> block, int index, int value);

// "Modulation Effect 1" ... "Reverb Effect 2".
std::string SY77EffectUnitName(int unit);
// The status line after a unit is pressed, with the host's own ending.
std::string SY77UnitSelectedText(int unit, const char* ending);
constexpr const char* CommonUnitEnding = " selected. Click on data to change values or on list box to change effect";

}  // namespace corvane
