#pragma once
// Every value the SY99 effects window sends, as EditorCell rows: the call
// (tab 9, element 4, control kind, control index: the cells of
// ParamNumberTable under the SY99 effects window), where the value lands,
// its range, its codec and its text. The window sends each of them through
// Send_Effect_Parameter (SY99EffectMessages.h) and shows its texts by the
// row's rule.
//
// An element's input (level, key velocity, level scaling) is one row sent
// at sub-address 32 x (element - 1); a drum key's at the key. Each send
// matrix column of an element has its row (the column names its element in
// the call); a drum key's has the call of column 0 + 3, which for a normal
// voice is element 4's column: the row's group tells the two apart.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editors/shared/EditorCells.h"

namespace corvane {

// The level and wet:dry sliders of the frame "Routing and Levels", in the
// order of their parameters (54, 55, 77-81).
enum class SY99Level : std::uint8_t {
    Effect1Level1,
    Effect1Level2,
    Effect2MixLevel,
    Effect2Level1,
    Effect2Level2,
    Output1WetDry,
    Output2WetDry,
};
constexpr int SY99Levels = 7;

// The columns of the frame "Input", in the order of their parameters.
enum class SY99InputColumn : std::uint8_t {
    InputLevel,
    KeyVelocity,
    LevelScaling,  // an element's only
};
constexpr int SY99InputColumns = 3;

// The window's elements (send matrix columns, input rows), send lines and
// effects.
constexpr int SY99InputRows = 4;
constexpr int SY99SendLines = 4;
constexpr int SY99EffectCount = 2;
constexpr int SY99ParameterSlots = 10;
// Group 8 parameter n stands at SY99EffectBlock offset n + 1; element e's
// input is sent at sub-address 32 x (e - 1).
constexpr std::size_t SY99BlockOffsetOfParameter = 1;
constexpr int SY99ElementSubStep = 32;

std::span<const EditorCell> SY99EffectCells();

// The rows by what they are: the link mode, effect e's type (e 0 for
// EFFECT 1, 1 for EFFECT 2) and the parameter of its grid row r (0-9), a
// level, an input column of an element or (`drumKey`) of a drum key (none
// for a drum key's level scaling), and the send lines of an element's
// column 0-3 or of a drum key.
const EditorCell& SY99LinkModeRow();
const EditorCell& SY99TypeRow(int effect);
const EditorCell& SY99ParameterRow(int effect, int row);
const EditorCell& SY99LevelRow(SY99Level level);
const EditorCell* SY99InputRow(SY99InputColumn column, bool drumKey);
const EditorCell& SY99SendLinesRow(int column, bool drumKey);

// The texts of the input cells: an input level "100 ", zero " 0 "; a key
// velocity or level scaling "+3 ", "-3 ", zero " 0 "; and of the wet:dry
// cells: " 35 : 65", " 100 : " (a right side of 0 or below, a damaged byte,
// shows nothing after its blank). Each reads back by the number it begins
// with, its sign included.
std::optional<std::string> InputLevelText(int value);
std::optional<std::string> SignedInputText(int value);
std::optional<std::string> WetDryText(int value);
std::optional<int> LeadingSignedNumber(std::string_view text);
constexpr CellTextRule InputLevelRule{&InputLevelText, &LeadingSignedNumber};
constexpr CellTextRule SignedInputRule{&SignedInputText, &LeadingSignedNumber};
constexpr CellTextRule WetDryRule{&WetDryText, &LeadingSignedNumber};

}  // namespace corvane
