#include "editors/effects/SY99EffectCells.h"

#include <array>

#include "editors/common/CommonParameters.h"
#include "editors/effects/SY99EffectMessages.h"

namespace corvane {

namespace {

using I = std::int16_t;
namespace K = CommonKind;
namespace C = SY99Control;

constexpr I Effects = ParamGroup::Effects;
constexpr I Element = ParamGroup::ElementHeader;
constexpr I DrumKey = ParamGroup::DrumKey;

constexpr I LinkModeTop = 2;       // "Off", "Serial", "Parallel"
constexpr I TypeTop = 62;          // "01: Reverb Hall" to "63: Symphonic & Delay L,R"
constexpr I GridValueTop = 16383;  // a 14-bit value; its type gives the steps it has
constexpr I LevelTop = 100;        // levels, mix and wet:dry
constexpr I InputLevelTop = 127;
constexpr I SignedBound = 7;   // key velocity and level scaling, -7 to +7
constexpr I SendMaskTop = 15;  // send lines 1-4
constexpr int GridRows = 10;

constexpr CellCodec Signed7 = SignMagnitudeCodec(SignedBound);

// Two lists, twenty grid rows, seven sliders, the link mode; an element's
// three input cells and four send matrix columns; a drum key's three.
constexpr std::size_t CellCount = 2 + 2 * GridRows + 7 + 1 + 3 + 4 + 3;

constexpr EditorCell Cell(const char* name, int kind, int index, I group, int sub1, int parameter, int low, int high,
                          CellCodec codec, CellTextRule text) {
    return {name,
            {CommonTab::Effects, SY99EffectsElement, static_cast<I>(kind), static_cast<I>(index)},
            {group, static_cast<I>(sub1), 0, static_cast<I>(parameter)},
            static_cast<I>(low),
            static_cast<I>(high),
            codec,
            text,
            InSY99Set};
}

constexpr auto EffectCellTable = [] {
    std::array<EditorCell, CellCount> c{};
    std::size_t n = 0;
    auto add = [&](const EditorCell& cell) { c[n++] = cell; };

    add(Cell("link mode", K::LinkMode, 0, Effects, 0, 32, 0, LinkModeTop, PlainCodec, NoTextRule));
    add(Cell("EFFECT 1 type", K::List, 5, Effects, 0, 33, 0, TypeTop, PlainCodec, NoTextRule));
    add(Cell("EFFECT 2 type", K::List, 6, Effects, 0, 56, 0, TypeTop, PlainCodec, NoTextRule));
    // The grid rows' texts follow the effect type (Convert_SY99_Effect_Value).
    for (int r = 0; r < GridRows; ++r) {
        add(Cell("EFFECT 1 parameter", K::Effect1Grid, r, Effects, 0, 34 + 2 * r, 0, GridValueTop, PlainCodec,
                 NoTextRule));
        add(Cell("EFFECT 2 parameter", K::Effect2Grid, r, Effects, 0, 57 + 2 * r, 0, GridValueTop, PlainCodec,
                 NoTextRule));
    }
    // VScroll1(10)-(16): Effect 1 levels 1 and 2, the mix, Effect 2 levels
    // 1 and 2, Output 1 and Output 2 wet:dry.
    constexpr std::array<const char*, 7> LevelNames = {"Effect 1 level 1", "Effect 1 level 2", "Effect 2 mix level",
                                                       "Effect 2 level 1", "Effect 2 level 2", "Output 1 wet:dry",
                                                       "Output 2 wet:dry"};
    constexpr std::array<int, 7> LevelParameters = {54, 55, 77, 78, 79, 80, 81};
    for (std::size_t i = 0; i < LevelNames.size(); ++i)
        add(Cell(LevelNames[i], K::BarMarker, 10 + static_cast<int>(i), Effects, 0, LevelParameters[i], 0, LevelTop,
                 PlainCodec, NumberRule));

    add(Cell("element input level", K::BarMarker, C::FirstElementInput, Element, 0, 10, 0, InputLevelTop, PlainCodec,
             NumberRule));
    add(Cell("element key velocity", K::BarMarker, C::FirstElementInput + 1, Element, 0, 11, -SignedBound, SignedBound,
             Signed7, NumberRule));
    add(Cell("element level scaling", K::BarMarker, C::FirstElementInput + 2, Element, 0, 12, -SignedBound, SignedBound,
             Signed7, NumberRule));
    for (int j = 0; j < C::SendColumns; ++j)
        add(Cell("element send lines", K::SendMatrix, j, Element, 32 * j, 9, 0, SendMaskTop, PlainCodec, NoTextRule));

    add(Cell("drum key send lines", K::SendMatrix, C::DrumSendColumn, DrumKey, 0, 7, 0, SendMaskTop, PlainCodec,
             NoTextRule));
    add(Cell("drum key input level", K::BarMarker, C::FirstDrumInput, DrumKey, 0, 8, 0, InputLevelTop, PlainCodec,
             NumberRule));
    add(Cell("drum key velocity", K::BarMarker, C::FirstDrumInput + 1, DrumKey, 0, 9, -SignedBound, SignedBound,
             Signed7, NumberRule));
    if (n != c.size()) throw "SY99EffectCells: CellCount does not match the rows";
    return c;
}();

}  // namespace

std::span<const EditorCell> SY99EffectCells() {
    return EffectCellTable;
}

}  // namespace corvane
