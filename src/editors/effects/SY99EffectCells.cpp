/*
 * Builds, at compile time, one table of the forty EditorCell rows the SY99 effects window sends,
 * each row in a fixed place, and hands rows out by what they stand for. Effect, grid row and send
 * column indices are clamped into their ranges rather than rejected. The input and wet:dry text
 * functions, together with LeadingSignedNumber, make up the text rules these rows use to show
 * values and read them back.
 */
#include "editors/effects/SY99EffectCells.h"

#include <algorithm>
#include <array>

#include "editors/common/CommonParameters.h"

namespace corvane {

namespace {

using I = std::int16_t;
namespace K = CommonKind;

constexpr I Effects = ParamGroup::Effects;
constexpr I Element = ParamGroup::ElementHeader;
constexpr I DrumKey = ParamGroup::DrumKey;

constexpr I LinkModeTop = 2;       // "Off", "Serial", "Parallel"
constexpr I TypeTop = 62;          // "01: Reverb Hall" to "63: Symphonic & Delay L,R"
constexpr I GridValueTop = 16383;  // a 14-bit value; its type gives the steps it has
constexpr I LevelTop = 100;        // levels, mix and wet:dry
constexpr I InputLevelTop = 127;
constexpr I SignedBound = 7;   // key velocity and level scaling, -7 to +7
constexpr I SendMaskTop = 15;  // send lines 1-4, bit s - 1 for line s

// Codec shared by the three signed input rows, each ranged -7 to +7.
constexpr CellCodec Signed7 = SignMagnitudeCodec(SignedBound);

// The control indices of the calls (ParamNumberTable under tab 9, element 4).
constexpr int FirstTypeList = 5;      // Combo1(5), Combo1(6)
constexpr int FirstLevelSlider = 10;  // VScroll1(10)-(16)
constexpr int FirstElementInput = 3;  // VScroll1(3)-(5)
constexpr int FirstDrumInput = 6;     // a drum voice's VScroll1(3)-(4), raised by 3
constexpr int DrumSendColumn = 3;     // a drum voice's send matrix column 0, raised by 3

// The table's places: the link mode, the two types, each effect's ten grid
// rows, the seven levels, an element's three inputs and four send matrix
// columns, a drum key's send lines and two inputs.
constexpr std::size_t LinkModeAt = 0;
constexpr std::size_t TypeAt = LinkModeAt + 1;
constexpr std::size_t ParameterAt = TypeAt + SY99EffectCount;
constexpr std::size_t LevelAt = ParameterAt + SY99EffectCount * SY99ParameterSlots;
constexpr std::size_t ElementInputAt = LevelAt + SY99Levels;
constexpr std::size_t ElementSendAt = ElementInputAt + SY99InputColumns;
constexpr std::size_t DrumSendAt = ElementSendAt + SY99InputRows;
constexpr std::size_t DrumInputAt = DrumSendAt + 1;
constexpr int DrumInputs = 2;  // input level, key velocity
constexpr std::size_t CellCount = DrumInputAt + DrumInputs;

constexpr EditorCell Cell(const char* name, int kind, int index, I group, int sub1, int parameter, int low, int high,
                          CellCodec codec, CellTextRule text) {
    // Every row's call is the effects tab, SY99EffectsElement, control kind and index. Its value
    // lands at group, sub-address sub1 and parameter.
    return {name,
            {CommonTab::Effects, SY99EffectsElement, static_cast<I>(kind), static_cast<I>(index)},
            {group, static_cast<I>(sub1), 0, static_cast<I>(parameter)},
            static_cast<I>(low),
            static_cast<I>(high),
            codec,
            text,
            InSY99Set};
}

// Evaluated as a constexpr lambda, so the whole table is fixed when the program is compiled.
constexpr auto EffectCellTable = [] {
    std::array<EditorCell, CellCount> c{};
    c[LinkModeAt] = Cell("link mode", K::LinkMode, 0, Effects, 0, 32, 0, LinkModeTop, PlainCodec, NoTextRule);
    c[TypeAt] = Cell("EFFECT 1 type", K::List, FirstTypeList, Effects, 0, 33, 0, TypeTop, PlainCodec, NoTextRule);
    c[TypeAt + 1] =
        Cell("EFFECT 2 type", K::List, FirstTypeList + 1, Effects, 0, 56, 0, TypeTop, PlainCodec, NoTextRule);
    // The grid rows' texts follow the effect type (Convert_SY99_Effect_Value).
    for (int r = 0; r < SY99ParameterSlots; ++r) {
        const auto at = static_cast<std::size_t>(r);
        // Grid row r is parameter 34 + 2r for EFFECT 1 and 57 + 2r for EFFECT 2, two bytes each.
        // That fills 34-53 and 57-76, leaving 54-55 and 77-81 for the levels and 56 for EFFECT 2's
        // type.
        c[ParameterAt + at] = Cell("EFFECT 1 parameter", K::Effect1Grid, r, Effects, 0, 34 + 2 * r, 0, GridValueTop,
                                   TwoBytesCodec, NoTextRule);
        c[ParameterAt + SY99ParameterSlots + at] = Cell("EFFECT 2 parameter", K::Effect2Grid, r, Effects, 0, 57 + 2 * r,
                                                        0, GridValueTop, TwoBytesCodec, NoTextRule);
    }
    constexpr std::array<const char*, SY99Levels> LevelNames = {
        "Effect 1 level 1", "Effect 1 level 2", "Effect 2 mix level", "Effect 2 level 1",
        "Effect 2 level 2", "Output 1 wet:dry", "Output 2 wet:dry"};
    // Level slider i is VScroll1(10 + i) and lands at the parameter with the same index.
    constexpr std::array<int, SY99Levels> LevelParameters = {54, 55, 77, 78, 79, 80, 81};
    constexpr std::size_t FirstWetDry = static_cast<std::size_t>(SY99Level::Output1WetDry);
    // Only index 5 and 6, the two wet:dry levels, take WetDryRule. The others use NumberRule.
    for (std::size_t i = 0; i < LevelNames.size(); ++i)
        c[LevelAt + i] = Cell(LevelNames[i], K::BarMarker, FirstLevelSlider + static_cast<int>(i), Effects, 0,
                              LevelParameters[i], 0, LevelTop, PlainCodec, i >= FirstWetDry ? WetDryRule : NumberRule);

    c[ElementInputAt] = Cell("element input level", K::BarMarker, FirstElementInput, Element, 0, 10, 0, InputLevelTop,
                             PlainCodec, InputLevelRule);
    c[ElementInputAt + 1] = Cell("element key velocity", K::BarMarker, FirstElementInput + 1, Element, 0, 11,
                                 -SignedBound, SignedBound, Signed7, SignedInputRule);
    c[ElementInputAt + 2] = Cell("element level scaling", K::BarMarker, FirstElementInput + 2, Element, 0, 12,
                                 -SignedBound, SignedBound, Signed7, SignedInputRule);
    // Send matrix column j lands at sub-address 32 x j, parameter 9, with j as its control index.
    for (int j = 0; j < SY99InputRows; ++j)
        c[ElementSendAt + static_cast<std::size_t>(j)] =
            Cell("element send lines", K::SendMatrix, j, Element, 32 * j, 9, 0, SendMaskTop, PlainCodec, NoTextRule);

    // A drum key has one send lines row, parameter 7 of the drum key group with control index 3,
    // whatever column is asked for.
    c[DrumSendAt] = Cell("drum key send lines", K::SendMatrix, DrumSendColumn, DrumKey, 0, 7, 0, SendMaskTop,
                         PlainCodec, NoTextRule);
    c[DrumInputAt] = Cell("drum key input level", K::BarMarker, FirstDrumInput, DrumKey, 0, 8, 0, InputLevelTop,
                          PlainCodec, InputLevelRule);
    c[DrumInputAt + 1] = Cell("drum key velocity", K::BarMarker, FirstDrumInput + 1, DrumKey, 0, 9, -SignedBound,
                              SignedBound, Signed7, SignedInputRule);
    // A place left unset keeps a null name. A throw met during constant evaluation makes the table
    // fail to compile.
    for (const EditorCell& row : c)
        if (row.name == nullptr) throw "SY99EffectCells: a place of the table without its row";
    return c;
}();

// Clamps into 0 to count - 1, e.g. effect 5 gives EFFECT 2's rows and -1 gives EFFECT 1's.
std::size_t Within(int i, int count) {
    return static_cast<std::size_t>(std::clamp(i, 0, count - 1));
}

}  // namespace

std::span<const EditorCell> SY99EffectCells() {
    return EffectCellTable;
}

const EditorCell& SY99LinkModeRow() {
    return EffectCellTable[LinkModeAt];
}

const EditorCell& SY99TypeRow(int effect) {
    return EffectCellTable[TypeAt + Within(effect, SY99EffectCount)];
}

const EditorCell& SY99ParameterRow(int effect, int row) {
    // E.g. effect 1, row 4 gives place 3 + 10 + 4 = 17, which is parameter 57 + 8 = 65.
    return EffectCellTable[ParameterAt + SY99ParameterSlots * Within(effect, SY99EffectCount) +
                           Within(row, SY99ParameterSlots)];
}

const EditorCell& SY99LevelRow(SY99Level level) {
    // Not clamped: level has to be one of the seven SY99Level values.
    return EffectCellTable[LevelAt + static_cast<std::size_t>(level)];
}

const EditorCell* SY99InputRow(SY99InputColumn column, bool drumKey) {
    const auto c = static_cast<std::size_t>(column);
    if (!drumKey) return &EffectCellTable[ElementInputAt + c];
    // A drum key has only input level and key velocity, so its level scaling gives nullptr.
    return c < DrumInputs ? &EffectCellTable[DrumInputAt + c] : nullptr;
}

const EditorCell& SY99SendLinesRow(int column, bool drumKey) {
    return drumKey ? EffectCellTable[DrumSendAt] : EffectCellTable[ElementSendAt + Within(column, SY99InputRows)];
}

std::optional<std::string> InputLevelText(int value) {
    // Zero gets a leading blank. Other values, negatives included, are the number followed by a
    // blank, e.g. 100 gives "100 ".
    if (value == 0) return " 0 ";
    return std::to_string(value) + " ";
}

std::optional<std::string> SignedInputText(int value) {
    if (value == 0) return " 0 ";
    // Sign, then magnitude, e.g. -3 gives "-3 ". Using the magnitude keeps the minus from
    // doubling.
    return (value > 0 ? "+" : "-") + std::to_string(value > 0 ? value : -value) + " ";
}

std::optional<std::string> WetDryText(int value) {
    // " ##0 :" then " ###": a right side of 0 or below shows nothing after
    // its blank.
    std::string text = " " + std::to_string(value) + " : ";
    // The right side is 100 - value, e.g. 35 gives " 35 : 65". A value of 100 or more gives " 100
    // : " or similar, with nothing after the blank.
    if (LevelTop - value > 0) text += std::to_string(LevelTop - value);
    return text;
}

std::optional<int> LeadingSignedNumber(std::string_view text) {
    constexpr int Largest = 100000;
    // Only blanks are skipped. Empty or all-blank text reads as no number.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return std::nullopt;
    int sign = 1;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-') sign = -1;
        ++i;
    }
    // A sign with no digit after it, or any other first character, reads as no number.
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    int n = 0;
    // Digits stop being read once n reaches 100000, e.g. "1234567" gives 123456, which keeps n
    // well inside int.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && n < Largest; ++i) n = n * 10 + (text[i] - '0');
    return sign * n;
}

}  // namespace corvane
