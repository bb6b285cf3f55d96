/*
 * Builds each graph kind's definition and the AFM element's limit table in the shared engine
 * state. Build_Graph_Definition copies the current voice name and the kind's constants into that
 * kind's GraphDef, then LayOut derives the window and graph geometry from the form size and the
 * values per graph. GraphDef's accessors map positions counted from 1 onto its byte arrays.
 * Init_Param_Max_Tables fills AfmParamMax, first with 127 for every byte and then with narrower
 * limits by record byte.
 */
#include "editors/graph/GraphDefinitions.h"

#include <algorithm>

#include "platform/ModuleState.h"

namespace corvane {

namespace {

// Each layout step is computed in double and kept as a float before the
// next one reads it.
float Single(double v) {
    return static_cast<float>(v);
}

// Reads d.ValuesPerGraph, so the kind's counts must be set before the call; kinds without a case
// keep whatever geometry the GraphDef already held.
void LayOut(GraphDef& d, int kind) {
    const int n = d.ValuesPerGraph;
    switch (kind) {
        case GraphKind::AfmEg:
        case GraphKind::AfmLevel: {
            d.FormWidth = kind == GraphKind::AfmEg ? 9000 : 8000;
            d.FormHeight = kind == GraphKind::AfmEg ? 5000 : 4500;
            // Kind 0: GraphWidth 9000 / 3 - 750 = 2250, BoxWidth 2250 x 1.7 / 14 = 273.21,
            // GraphHeight (5000 - 4 x 285 - 1000) / 2 = 1430, GraphTop 2 x (285 + 100) = 770.
            d.GraphWidth = Single(double{d.FormWidth} / 3 - 750);
            d.BoxWidth = Single(double{d.GraphWidth} * 1.7 / n);
            d.BoxHeight = kind == GraphKind::AfmEg ? 285 : 225;
            d.GraphHeight = Single((double{d.FormHeight} - 4 * double{d.BoxHeight} - 1000) / 2);
            d.GraphLeft = Single(double{d.FormWidth} * 0.01);
            d.GraphTop = Single(2 * (double{d.BoxHeight} + double{d.FormHeight} * 0.02));
            return;
        }
        case GraphKind::AfmFilterEg:
        case GraphKind::AwmFilterEg:
            d.FormWidth = 9250;
            d.FormHeight = 3000;
            // Kinds 3 and 8, N = 14: GraphWidth 14 x 9250 / 55 = 2354.55, BoxHeight 300,
            // GraphHeight 2400 - 600 = 1800.
            d.GraphWidth = Single(n * double{d.FormWidth} / 55);
            d.BoxWidth = Single(double{d.GraphWidth} * 1.7 / n);
            d.BoxHeight = Single(double{d.FormHeight} * 0.1);
            d.GraphHeight = Single(double{d.FormHeight} * 0.8 - 2 * double{d.BoxHeight});
            d.GraphLeft = Single(double{d.FormWidth} * 0.01);
            d.GraphTop = Single(2 * (double{d.BoxHeight} + double{d.FormHeight} * 0.02));
            return;
        case GraphKind::AfmFilterScaling:
        case GraphKind::AwmFilterScaling:
            d.FormWidth = 8000;
            d.FormHeight = 3000;
            d.GraphWidth = Single(double{d.FormWidth} / 3);
            d.BoxWidth = 450;
            d.BoxHeight = Single(double{d.FormHeight} * 0.1);
            d.GraphHeight = Single(double{d.FormHeight} - 2 * double{d.BoxHeight} - 750);
            d.GraphLeft = Single(double{d.FormWidth} * 0.01);
            d.GraphTop = Single(2 * double{d.BoxHeight} + 100);
            return;
        case GraphKind::AwmOutput:
            d.FormWidth = 6000;
            d.FormHeight = 2750;
            d.GraphWidth = 4000;
            d.BoxWidth = 550;
            d.BoxHeight = 225;
            d.GraphHeight = Single(double{d.FormHeight} - 5 * double{d.BoxHeight});
            d.GraphLeft = 150;
            d.GraphTop = Single(2 * double{d.BoxHeight} + 150);
            return;
        default: return;  // kinds 2, 5 and 7 keep the layout of their windows
    }
}

// Sets entries of AfmParamMax by record byte (entry = byte + 1).
void SetLimit(GraphEngineState& s, int byte, int limit) {
    // The +1 shift leaves entry 0 for no byte; .at throws for a byte outside -1 to 356 instead of
    // writing past the table.
    s.AfmParamMax.at(static_cast<std::size_t>(byte + 1)) = static_cast<std::int16_t>(limit);
}
void SetLimits(GraphEngineState& s, int first, int last, int limit) {
    for (int b = first; b <= last; ++b) SetLimit(s, b, limit);
}

}  // namespace

int GraphDef::Value(int position) const {
    // Positions are counted from 1, so 1 reads Values[0]; anything outside 1 to 96 reads 0.
    if (position < 1 || position > ValuesLength) return 0;
    return Values[static_cast<std::size_t>(position - 1)];
}

void GraphDef::SetValue(int position, int code) {
    if (position < 1 || position > ValuesLength) return;
    // Codes are clamped to one byte: -1 stores 0 and 300 stores 255.
    Values[static_cast<std::size_t>(position - 1)] = static_cast<std::uint8_t>(std::clamp(code, 0, 255));
}

int GraphDef::Top(int m) const {
    if (m < 1 || m > LimitsLength) return 0;
    // A code of 130 reads as the limit 127 - 130 = -3.
    return LimitOfCode(ValueMax[static_cast<std::size_t>(m - 1)]);
}

int GraphDef::Bottom(int m) const {
    if (m < 1 || m > LimitsLength) return 0;
    return LimitOfCode(ValueMin[static_cast<std::size_t>(m - 1)]);
}

GraphEngineState& GraphEngine() {
    return ModuleState<GraphEngineState>();
}

void Build_Graph_Definition(std::int16_t kind, std::int16_t element) {
    // Kinds 0 to 10 are accepted; kind 10 gets only the name, kind and element because it has no
    // GraphKinds entry.
    if (kind < 0 || kind >= GraphEngineState::Kinds) return;
    GraphDef& d = GraphEngine().Def(kind);
    const std::string& name = Loaded().CurVoiceName;
    // A name shorter than 12 characters is padded with spaces; a longer one is cut at 12.
    for (std::size_t i = 0; i < d.VoiceName.size(); ++i)
        d.VoiceName[i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : std::uint8_t{' '};
    d.Kind = kind;
    d.Element = element;
    if (kind >= GraphKind::Count) return;

    const GraphKindConstants& k = GraphKinds[static_cast<std::size_t>(kind)];
    d.GraphCount = k.graphCount;
    d.ValuesPerGraph = k.valuesPerGraph;
    LayOut(d, kind);
    d.DefaultXLimit = k.defaultXLimit;
    // Scaling kinds keep the Intercepts they already held.
    if (IsEnvelopeKind(kind)) d.Intercepts.fill(0);
    d.LevelMin = 0;
    d.LevelMax = k.levelMax;
    // With LevelMin 0 the span equals LevelMax, which is 63 or 127.
    d.DefaultLevelSpan = static_cast<std::int16_t>(d.LevelMax - d.LevelMin);
    d.SynthPage = k.synthPage;
}

void Init_Param_Max_Tables() {
    GraphEngineState& s = GraphEngine();
    s.AfmParamMax.fill(127);
    // Entry 0 stands for no record byte, so its limit is 0.
    s.AfmParamMax[0] = 0;
    constexpr int OperatorSize = AfmElement::OperatorSize;
    // One pass per operator block, six blocks OperatorSize bytes apart; every byte below is an
    // offset within the block.
    for (int o = 0; o < 6 * OperatorSize; o += OperatorSize) {
        SetLimits(s, o + 0, o + 11, 63);   // rates and levels
        SetLimit(s, o + 12, 3);            // loop point
        SetLimits(s, o + 13, o + 14, 63);  // hold time, level 0
        SetLimit(s, o + 15, 15);
        SetLimit(s, o + 16, 7);
        SetLimit(s, o + 17, 15);
        SetLimit(s, o + 24, 15);
        SetLimit(s, o + 26, 1);
        SetLimit(s, o + 28, 31);
        // Bytes 34, 36, 38 and 40 of each block are limited to 1.
        for (int sign = o + 34; sign <= o + 40; sign += 2) SetLimit(s, sign, 1);
        SetLimit(s, o + 42, 1);
        SetLimit(s, o + 43, 31);
        SetLimit(s, o + 44, 99);
    }
    // From here on the bytes are absolute record bytes, not block offsets.
    SetLimit(s, 270, 44);
    SetLimits(s, 271, 274, 63);
    SetLimit(s, 280, 3);
    SetLimit(s, 281, 15);
    SetLimit(s, 282, 1);
    SetLimits(s, 283, 284, 99);
    SetLimit(s, 288, 5);
    SetLimit(s, 289, 99);
    SetLimit(s, 291, 3);
    SetLimit(s, 293, 1);
    SetLimit(s, 294, 99);
    // Both filter blocks share one layout of offsets from their start; bytes 21, 23, 25 and 27 are
    // limited to 1.
    for (const int b : {int{AfmElement::Filter1}, int{AfmElement::Filter2}}) {
        SetLimit(s, b + 0, 2);
        SetLimit(s, b + 2, 2);
        SetLimits(s, b + 3, b + 8, 63);
        SetLimit(s, b + 16, 15);
        for (int sign = b + 21; sign <= b + 27; sign += 2) SetLimit(s, sign, 1);
    }
    SetLimit(s, 354, 99);
    SetLimits(s, 355, 356, 15);
}

}  // namespace corvane
