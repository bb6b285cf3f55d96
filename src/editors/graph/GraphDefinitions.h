#pragma once
// The graph engine behind the ten graph editor windows: what differs between
// the kinds (GraphDef, built by Build_Graph_Definition), the engine's state
// (one entry per GraphKind) and the element limit table AfmParamMax.
//
// A GraphDef keeps its texts as the codes of their characters, one byte per
// position: VoiceName (12), Intercepts (6, the base level of graph g at
// character g), Values (96, value j of graph g at position (g - 1) x N + j,
// counted from 1), ValueMax and ValueMin (16, one limit per position j; a
// ValueMin code of 128 or more is the limit 127 - code, 254 is -127).
// Positions on a window are in twips, each stored as a float.
#include <array>
#include <cstdint>

#include "voicedata/LoadedVoice.h"

namespace corvane {

// The number of a graph editor window, its Tag: 0 to 9.
namespace GraphKind {
constexpr int AfmEg = 0;
constexpr int AfmLevel = 1;
constexpr int AfmPitchEg = 2;
constexpr int AfmFilterEg = 3;
constexpr int AfmFilterScaling = 4;
constexpr int AwmEg = 5;
constexpr int AwmOutput = 6;
constexpr int AwmPitchEg = 7;
constexpr int AwmFilterEg = 8;
constexpr int AwmFilterScaling = 9;
constexpr int Count = 10;
}  // namespace GraphKind

// Envelope kinds (0, 2, 3, 5, 7, 8) draw by the time law; the others are
// key-scaling curves around a base level.
constexpr bool IsEnvelopeKind(int kind) {
    return kind == 0 || kind == 2 || kind == 3 || kind == 5 || kind == 7 || kind == 8;
}
constexpr bool IsScalingKind(int kind) {
    return kind == 1 || kind == 4 || kind == 6 || kind == 9;
}
// Kinds 0 to 4 edit the AFM element, 5 to 9 the AWM element.
constexpr ElementKind ElementOfKind(int kind) {
    return kind <= 4 ? ElementKind::Afm : ElementKind::Awm;
}

// The constants of a kind.
struct GraphKindConstants {
    std::int16_t graphCount;
    std::int16_t valuesPerGraph;  // N: N/2 X values, then N/2 Y values
    std::int16_t defaultXLimit;
    std::int16_t levelMax;
    std::int16_t synthPage;
};
inline constexpr std::array<GraphKindConstants, GraphKind::Count> GraphKinds = {{
    {6, 14, 200, 63, 236},
    {6, 8, 150, 127, 241},
    {1, 10, 200, 127, 246},
    {2, 14, 200, 127, 253},
    {2, 8, 150, 127, 251},
    {1, 10, 400, 63, 258},
    {1, 8, 140, 127, 259},
    {1, 10, 200, 127, 262},
    {2, 14, 200, 127, 269},
    {2, 8, 150, 127, 267},
}};

// A ValueMin or ValueMax code read as a limit: 128 or more is 127 - code.
constexpr int LimitOfCode(int code) {
    return code >= 128 ? 127 - code : code;
}
// A stored point value read as a signed one: 128 or more stands for
// 127 - value (128 is -1, 255 is -128); a negative value stands for itself.
constexpr int SignedPointValue(int stored) {
    return stored >= 128 ? 127 - stored : stored;
}

struct GraphDef {
    static constexpr int NameLength = 12;
    static constexpr int ValuesLength = 96;
    static constexpr int LimitsLength = 16;
    static constexpr int InterceptsLength = 6;
    // Kind 0 keeps the loop point of graph g at position LoopPosition + g.
    static constexpr int LoopPosition = 84;

    std::array<std::uint8_t, NameLength> VoiceName{};
    std::int16_t Element = 0;
    std::int16_t Kind = 0;
    std::int16_t GraphCount = 0;
    std::int16_t ValuesPerGraph = 0;
    float FormWidth = 0;
    float FormHeight = 0;
    float BoxWidth = 0;
    float BoxHeight = 0;
    float GraphLeft = 0;
    float GraphTop = 0;
    float GraphWidth = 0;
    float GraphHeight = 0;
    std::int16_t DefaultXLimit = 0;
    std::int16_t DefaultLevelSpan = 0;
    std::array<std::uint8_t, InterceptsLength> Intercepts{};
    std::int16_t LevelMin = 0;
    std::int16_t LevelMax = 0;
    std::array<std::uint8_t, ValuesLength> Values{};
    std::array<std::uint8_t, LimitsLength> ValueMax{};
    std::array<std::uint8_t, LimitsLength> ValueMin{};
    std::int16_t SynthPage = 0;

    // The code at a position counted from 1 (a position outside reads 0 and
    // is not written).
    int Value(int position) const;
    void SetValue(int position, int code);
    // The position of value j (1 to N) of graph g.
    int PositionOf(int graph, int j) const { return (graph - 1) * ValuesPerGraph + j; }
    // The limits at position m (1 to N), read as values.
    int Top(int m) const;
    int Bottom(int m) const;
};

// The engine's state, one entry per GraphKind (0 to 10), all 0 at start.
struct GraphEngineState {
    static constexpr int Kinds = 11;
    static constexpr int Graphs = 8;   // graphs 1 to 6 (0 is never drawn)
    static constexpr int Points = 17;  // points 1 to 16
    static constexpr int AfmParamMaxEntries = 358;

    std::array<GraphDef, Kinds> GraphDefs{};
    std::array<std::array<std::array<std::int16_t, Points>, Graphs>, Kinds> GraphValue{};
    std::array<std::array<std::int16_t, 7>, Kinds> Intercept{};
    // Entry k: the largest value of byte k - 1 of an AfmElement.
    std::array<std::int16_t, AfmParamMaxEntries> AfmParamMax{};

    // Selection: the current box and point, the graph of the current box,
    // the limit position of the current value, the box highlighted last.
    std::array<std::int16_t, Kinds> CurPointIndex{};
    std::array<std::int16_t, Kinds> CurGraph{};
    std::array<std::int16_t, Kinds> CurPointNo{};
    std::array<std::int16_t, Kinds> CurLimitPos{};
    std::array<std::int16_t, Kinds> PrevPointIndex{};
    // Drawing: the X value at the right end (0 = take DefaultXLimit), the
    // level span (0 = take DefaultLevelSpan), where a scaling curve last
    // left the level band.
    std::array<std::int16_t, Kinds> XLimit{};
    std::array<std::int16_t, Kinds> LevelSpan{};
    std::array<float, Kinds> ClipPointX{};
    std::array<float, Kinds> ClipPointY{};

    GraphDef& Def(int kind) { return GraphDefs.at(static_cast<std::size_t>(kind)); }
    std::int16_t& Point(int kind, int graph, int point) {
        return GraphValue.at(static_cast<std::size_t>(kind))
            .at(static_cast<std::size_t>(graph))
            .at(static_cast<std::size_t>(point));
    }
    std::int16_t& InterceptOf(int kind, int graph) {
        return Intercept.at(static_cast<std::size_t>(kind)).at(static_cast<std::size_t>(graph));
    }
};
// The one instance (reset by ResetAllState).
GraphEngineState& GraphEngine();

// Fills the constant part of the kind's definition: the voice name
// (CurVoiceName in 12 characters), kind and element for any kind; for kinds
// 0 to 9 the counts, the layout (kinds 0, 1, 3, 4, 6, 8, 9), DefaultXLimit,
// six Intercepts of code 0 (envelope kinds only), LevelMin 0, LevelMax,
// DefaultLevelSpan and SynthPage.
void Build_Graph_Definition(std::int16_t kind, std::int16_t element);

// Fills AfmParamMax: 127 for every byte, then the limits of the operator
// blocks, the common part and the filter blocks.
void Init_Param_Max_Tables();

}  // namespace corvane
