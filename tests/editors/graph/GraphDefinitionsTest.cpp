// Graph definitions, the points read from the element records and the AFM
// element's limit table.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "editors/graph/GraphTestSupport.h"
#include "platform/ModuleState.h"
#include "voicedata/Globals.h"
#include "voicedata/ParamChange.h"

namespace corvane {
namespace {

using namespace test;

TEST(GraphDefinitionTest, LayoutFieldsFollowTheirFormulasStepByStep) {
    ResetAllState();
    struct Case {
        int kind;
        float formWidth, formHeight, graphWidth, boxWidth, boxHeight, graphHeight, graphLeft, graphTop;
    };
    const Case cases[] = {
        {0, 9000, 5000, 2250, 273.2143f, 285, 1430, 90, 770},
        {1, 8000, 4500, 1916.667f, 407.2917f, 225, 1300, 80, 630},
        {3, 9250, 3000, 2354.545f, 285.9091f, 300, 1800, 92.5f, 720},
        {8, 9250, 3000, 2354.545f, 285.9091f, 300, 1800, 92.5f, 720},
        {4, 8000, 3000, 2666.667f, 450, 300, 1650, 80, 700},
        {9, 8000, 3000, 2666.667f, 450, 300, 1650, 80, 700},
        {6, 6000, 2750, 4000, 550, 225, 1625, 150, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Build_Graph_Definition(static_cast<std::int16_t>(c.kind), 1);
        const GraphDef& d = GraphEngine().Def(c.kind);
        EXPECT_EQ(d.FormWidth, c.formWidth);
        EXPECT_EQ(d.FormHeight, c.formHeight);
        EXPECT_NEAR(d.GraphWidth, c.graphWidth, 1e-3);
        EXPECT_NEAR(d.BoxWidth, c.boxWidth, 1e-3);
        EXPECT_NEAR(d.BoxHeight, c.boxHeight, 1e-3);
        EXPECT_NEAR(d.GraphHeight, c.graphHeight, 1e-3);
        EXPECT_NEAR(d.GraphLeft, c.graphLeft, 1e-3);
        EXPECT_NEAR(d.GraphTop, c.graphTop, 1e-3);
    }
    // Kinds 2, 5 and 7 get counts, limits and page, no layout.
    for (int kind : {2, 5, 7}) {
        GraphEngine().Def(kind).GraphWidth = 123;
        Build_Graph_Definition(static_cast<std::int16_t>(kind), 1);
        const GraphDef& d = GraphEngine().Def(kind);
        EXPECT_EQ(d.GraphWidth, 123);
        EXPECT_EQ(d.GraphCount, 1);
        EXPECT_EQ(d.ValuesPerGraph, 10);
    }
    EXPECT_EQ(GraphEngine().Def(5).SynthPage, 258);
    EXPECT_EQ(GraphEngine().Def(5).DefaultXLimit, 400);
    ResetAllState();
}

// The ten kinds as the kinds table gives them: graphs, values per graph,
// the X extent at zoom level 1, the highest level and the synthesizer page.
TEST(GraphDefinitionTest, NameInterceptsAndLevelSpans) {
    ResetAllState();
    struct KindRow {
        int graphs, values, xLimit, levelMax, page;
    };
    const KindRow kinds[GraphKind::Count] = {
        {6, 14, 200, 63, 236},  {6, 8, 150, 127, 241},  {1, 10, 200, 127, 246}, {2, 14, 200, 127, 253},
        {2, 8, 150, 127, 251},  {1, 10, 400, 63, 258},  {1, 8, 140, 127, 259},  {1, 10, 200, 127, 262},
        {2, 14, 200, 127, 269}, {2, 8, 150, 127, 267},
    };
    GraphEngineState& s = GraphEngine();
    Loaded().CurVoiceName = "Brass";
    for (int kind = 0; kind < GraphKind::Count; ++kind) s.Def(kind).Intercepts.fill(77);
    for (int kind = 0; kind < GraphKind::Count; ++kind) {
        SCOPED_TRACE(kind);
        Build_Graph_Definition(static_cast<std::int16_t>(kind), 2);
        const GraphDef& d = s.Def(kind);
        const KindRow& k = kinds[kind];
        EXPECT_EQ(d.GraphCount, k.graphs);
        EXPECT_EQ(d.ValuesPerGraph, k.values);
        EXPECT_EQ(d.DefaultXLimit, k.xLimit);
        EXPECT_EQ(d.LevelMax, k.levelMax);
        EXPECT_EQ(d.SynthPage, k.page);
        EXPECT_EQ(std::string(d.VoiceName.begin(), d.VoiceName.end()), "Brass       ");
        EXPECT_EQ(d.Element, 2);
        EXPECT_EQ(d.Kind, kind);
        EXPECT_EQ(d.LevelMin, 0);
        EXPECT_EQ(d.DefaultLevelSpan, kind == 0 || kind == 5 ? 63 : 127);
        // Envelope kinds: six codes 0; scaling kinds keep theirs.
        for (std::uint8_t c : d.Intercepts) EXPECT_EQ(c, IsEnvelopeKind(kind) ? 0 : 77);
    }
    Loaded().CurVoiceName = "GrandPiano";
    Build_Graph_Definition(0, 1);
    EXPECT_EQ(std::string(s.Def(0).VoiceName.begin(), s.Def(0).VoiceName.end()), "GrandPiano  ");
    ResetAllState();
}

// Every entry of the limit table: 127 but for the bytes the table lists,
// the same in each of the six operator blocks and in both filter blocks.
// Entry k holds the limit of record byte k - 1.
TEST(GraphDefinitionTest, AfmParamMaxHoldsTheElementLimits) {
    ResetAllState();
    Init_Param_Max_Tables();
    const auto& m = GraphEngine().AfmParamMax;
    std::array<int, 357> limit;
    limit.fill(127);
    const std::pair<int, int> operatorBytes[] = {
        {0, 63},  {1, 63},  {2, 63},  {3, 63},  {4, 63},  {5, 63},  {6, 63},  {7, 63},  {8, 63},  {9, 63},
        {10, 63}, {11, 63}, {12, 3},  {13, 63}, {14, 63}, {15, 15}, {16, 7},  {17, 15}, {24, 15}, {26, 1},
        {28, 31}, {34, 1},  {36, 1},  {38, 1},  {40, 1},  {42, 1},  {43, 31}, {44, 99},
    };
    for (int o : {0, 45, 90, 135, 180, 225})
        for (const auto& [byte, max] : operatorBytes) limit[static_cast<std::size_t>(o + byte)] = max;
    const std::pair<int, int> commonBytes[] = {
        {270, 44}, {271, 63}, {272, 63}, {273, 63}, {274, 63}, {280, 3},  {281, 15}, {282, 1},  {283, 99},
        {284, 99}, {288, 5},  {289, 99}, {291, 3},  {293, 1},  {294, 99}, {354, 99}, {355, 15}, {356, 15},
    };
    for (const auto& [byte, max] : commonBytes) limit[static_cast<std::size_t>(byte)] = max;
    const std::pair<int, int> filterBytes[] = {{0, 2},  {2, 2},  {3, 63},  {4, 63},  {5, 63}, {6, 63}, {7, 63},
                                               {8, 63}, {16, 15}, {21, 1}, {23, 1}, {25, 1}, {27, 1}};
    for (int b : {296, 325})
        for (const auto& [byte, max] : filterBytes) limit[static_cast<std::size_t>(b + byte)] = max;

    EXPECT_EQ(m[0], 0);
    for (std::size_t byte = 0; byte < limit.size(); ++byte) EXPECT_EQ(m[byte + 1], limit[byte]) << "byte " << byte;
    ResetAllState();
}

// Every row names the parameter GraphParamNumbers gives its entry (the
// kind's X or Y base plus the point; a base level is point 0 of the X
// base), once.
TEST(GraphPointRowsTest, RowsAgreeWithGraphParamNumbers) {
    ResetAllState();
    Initialise_Globals("/tmp/");
    struct Bases {
        int x, y;
    };
    constexpr Bases KindBases[GraphKind::Count] = {{0, 0},   {20, 16},   {30, 30},   {50, 50}, {70, 66},
                                                   {80, 80}, {120, 116}, {100, 100}, {50, 50}, {70, 66}};
    std::set<std::vector<int>> seen;
    int rows = 0;
    for (const GraphPointRow& r : GraphPointRows()) {
        SCOPED_TRACE(testing::Message() << "kind " << r.Kind() << " graph " << r.Graph() << " point " << r.Point());
        EXPECT_TRUE(seen.insert({r.Kind(), r.Graph(), r.Point()}).second);
        ++rows;
        if (!r.Sent()) {
            EXPECT_EQ(r.cell.address.parameter, NoParamNumber);
            continue;
        }
        const Bases b = KindBases[r.Kind()];
        const int entry = (r.Point() < 9 ? b.x : b.y) + r.Point();
        EXPECT_EQ(ProgramGlobals().GraphParamNumbers.at(static_cast<std::size_t>(entry)), r.cell.address.parameter);
        // The group and the sub-address beyond the element's: operator g's
        // group in kinds 0 and 1, the common group 5 in kind 2, the filters'
        // 9 with the filter (plus 3 for the AWM element) in kinds 3, 4, 8
        // and 9, the AWM element's 7 in kinds 5 to 7 (its output level, the
        // base level of kind 6, in the element header's group 3).
        const int g = r.Graph();
        const int groups[GraphKind::Count] = {6 + 16 * (6 - g), 6 + 16 * (6 - g), 5, 9, 9, 7, 7, 7, 9, 9};
        const int subs[GraphKind::Count] = {0, 0, 0, g - 1, g - 1, 0, 0, 0, 3 + g - 1, 3 + g - 1};
        const bool awmLevel = r.Kind() == 6 && r.rule == PointRule::Base;
        EXPECT_EQ(r.cell.address.group, awmLevel ? 3 : groups[r.Kind()]);
        EXPECT_EQ(r.cell.address.sub1, subs[r.Kind()]);
    }
    // Six operators of 14 and 8 points (and their levels), the filters'
    // 2 x 14 and 2 x 8 twice, the one-graph kinds.
    EXPECT_EQ(rows, 6 * 14 + 6 * 9 + 10 + 28 + 16 + 10 + 9 + 10 + 28 + 16);
    ResetAllState();
}

class GraphValuesTest : public GraphFixture {};

TEST_F(GraphValuesTest, AfmEnvelopeReadsHoldReversedAndLoopPoints) {
    // Operator 1 is the block at 225, operator 2 at 180.
    const int op1 = 225, op2 = 180;
    ASSERT_NO_FATAL_FAILURE(OpenFor(0, AfmAndAwm, [&](VoiceRecords& r) {
        r.afm[0][op1 + 13] = 0;
        r.afm[0][op2 + 13] = 63;
        r.afm[0][op2 + 12] = 2;
        r.afm[0][op1 + 0] = 17;
        r.afm[0][op1 + 14] = 21;
        r.afm[0][op1 + 11] = 33;
    }));
    Build_Graph_Definition(0, 1);
    Load_Graph_Values(0);
    const GraphDef& d = Def(0);
    EXPECT_EQ(d.Value(1), 63);   // hold byte 0
    EXPECT_EQ(d.Value(15), 0);   // graph 2's hold (byte 63) at position 15
    EXPECT_EQ(d.Value(86), 2);   // graph 2's loop point
    EXPECT_EQ(d.Value(2), 17);   // rate 1
    EXPECT_EQ(d.Value(8), 21);   // level 0
    EXPECT_EQ(d.Value(14), 33);  // release level 2
    for (int m = 1; m <= 14; ++m) {
        EXPECT_EQ(d.ValueMax[static_cast<std::size_t>(m - 1)], 63) << m;
        EXPECT_EQ(d.ValueMin[static_cast<std::size_t>(m - 1)], 0) << m;
    }

    // A damaged record: a hold byte beyond 63 gives 0, a rate or a loop
    // point beyond its limit reads as the limit.
    Loaded().AfmEditBuffer[op1 + 13] = 90;
    Loaded().AfmEditBuffer[op1 + 1] = 200;
    Loaded().AfmEditBuffer[op1 + 12] = 9;
    Loaded().AfmEditBuffer[op1 + 6] = 64;
    Load_Graph_Values(0);
    EXPECT_EQ(d.Value(1), 0);
    EXPECT_EQ(d.Value(3), 63);
    EXPECT_EQ(d.Value(85), 3);
    EXPECT_EQ(d.Value(9), 63);
}

TEST_F(GraphValuesTest, OffsetsReadAsSignAndMagnitude) {
    const int op1 = 225;
    struct Case {
        int sign, magnitude, code;
    };
    const Case cases[] = {{0, 127, 128}, {0, 1, 254}, {0, 0, 255}, {1, 5, 5}, {2, 5, 5}, {127, 5, 5}, {1, 0, 0}};
    ASSERT_NO_FATAL_FAILURE(OpenFor(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sign << "/" << c.magnitude);
        Loaded().AfmEditBuffer[op1 + 34] = static_cast<Byte>(c.sign);
        Loaded().AfmEditBuffer[op1 + 35] = static_cast<Byte>(c.magnitude);
        Build_Graph_Definition(1, 1);
        Load_Graph_Values(1);
        EXPECT_EQ(Value(1, 1, 5), c.code);
        EXPECT_EQ(SignedPointValue(c.code), c.sign != 0 ? c.magnitude : c.magnitude - 128);
    }
    const GraphDef& d = Def(1);
    for (int m = 5; m <= 8; ++m) {
        EXPECT_EQ(d.ValueMin[static_cast<std::size_t>(m - 1)], 254);
        EXPECT_EQ(d.Bottom(m), -127);
        EXPECT_EQ(d.Top(m), 127);
    }
    // A magnitude byte beyond 127 is held to 127.
    Loaded().AfmEditBuffer[op1 + 34] = 1;
    Loaded().AfmEditBuffer[op1 + 35] = 200;
    Load_Graph_Values(1);
    EXPECT_EQ(Value(1, 1, 5), 127);
    // The base level of graph g is operator g's output level.
    Loaded().AfmEditBuffer[op1 + 29] = 99;
    Loaded().AfmEditBuffer[180 + 29] = 140;
    Load_Graph_Values(1);
    EXPECT_EQ(d.Intercepts[0], 99);
    EXPECT_EQ(d.Intercepts[1], 127);
}

TEST_F(GraphValuesTest, ConstantPointsWhateverTheRecordHolds) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(5, AfmAndAwm, [](VoiceRecords& r) {
        for (int b = 88; b <= 96; ++b) r.awm[0][static_cast<std::size_t>(b)] = 40;
    }));
    Build_Graph_Definition(5, 2);
    Load_Graph_Values(5);
    EXPECT_EQ(Value(5, 1, 6), 63);  // Y1
    EXPECT_EQ(Value(5, 1, 7), 40);
    EXPECT_EQ(Value(5, 1, 9), 0);  // Y4
    EXPECT_EQ(Value(5, 1, 10), 0);
    for (int m = 1; m <= 10; ++m) EXPECT_EQ(Def(5).Top(m), 63) << m;
    // Its mode: byte 88, 1 for Hold.
    Loaded().AwmEditBuffer[88] = 1;
    EXPECT_TRUE(AwmEgModeIsHold());
    Loaded().AwmEditBuffer[88] = 0;
    EXPECT_FALSE(AwmEgModeIsHold());

    // The filter envelopes' X1 is 0 also with a cutoff control byte of 2.
    for (int kind : {3, 8}) {
        SCOPED_TRACE(kind);
        Loaded().AfmEditBuffer[AfmElement::Filter1 + 2] = 2;
        Loaded().AfmEditBuffer[AfmElement::Filter2 + 2] = 2;
        Loaded().AwmEditBuffer[AwmElement::Filter1 + 2] = 2;
        Loaded().AwmEditBuffer[AwmElement::Filter2 + 2] = 2;
        Build_Graph_Definition(static_cast<std::int16_t>(kind), 1);
        Load_Graph_Values(static_cast<std::int16_t>(kind));
        EXPECT_EQ(Value(kind, 1, 1), 0);
        EXPECT_EQ(Value(kind, 2, 1), 0);
        EXPECT_EQ(Def(kind).Top(1), 0);
    }
}

// The upper and lower limit of every value of every kind, X values then Y
// values: a lower limit code of 254 is -127 (the offsets of the scaling
// kinds); point 1 of the pitch and filter envelopes is held at 0.
TEST_F(GraphValuesTest, EachKindsLimitsFollowItsTable) {
    struct Limits {
        int kind;
        std::vector<int> top, bottom;
    };
    const std::vector<int> zeros14(14, 0), zeros10(10, 0);
    const std::vector<int> offsetsBottom = {0, 0, 0, 0, 254, 254, 254, 254};
    const std::vector<int> pitchTop = {0, 63, 63, 63, 63, 127, 127, 127, 127, 127};
    const std::vector<int> filterTop = {0, 63, 63, 63, 63, 63, 63, 127, 127, 127, 127, 127, 127, 127};
    const Limits kinds[] = {
        {0, std::vector<int>(14, 63), zeros14},
        {1, std::vector<int>(8, 127), offsetsBottom},
        {2, pitchTop, zeros10},
        {3, filterTop, zeros14},
        {4, std::vector<int>(8, 127), offsetsBottom},
        {5, std::vector<int>(10, 63), zeros10},
        {6, std::vector<int>(8, 127), offsetsBottom},
        {7, pitchTop, zeros10},
        {8, filterTop, zeros14},
        {9, std::vector<int>(8, 127), offsetsBottom},
    };
    for (const Limits& l : kinds) {
        SCOPED_TRACE(testing::Message() << "kind " << l.kind);
        ASSERT_NO_FATAL_FAILURE(OpenFor(l.kind));
        Build_Graph_Definition(static_cast<std::int16_t>(l.kind), Loaded().CurrentElement);
        Load_Graph_Values(static_cast<std::int16_t>(l.kind));
        const GraphDef& d = Def(l.kind);
        ASSERT_EQ(d.ValuesPerGraph, static_cast<int>(l.top.size()));
        for (std::size_t m = 0; m < l.top.size(); ++m) {
            EXPECT_EQ(d.ValueMax[m], l.top[m]) << "value " << m + 1;
            EXPECT_EQ(d.ValueMin[m], l.bottom[m]) << "value " << m + 1;
        }
    }
}

TEST_F(GraphValuesTest, AwmOutputBaseLevelComesFromTheCurrentSlotsHeader) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(6));
    LoadedVoice& lv = Loaded();
    lv.SlotElementHeaders[static_cast<std::size_t>(lv.CurrentElement)][ElementHeader::Level] = 88;
    lv.SlotElementHeaders[1][ElementHeader::Level] = 11;
    lv.AwmEditBuffer[0] = 55;
    Build_Graph_Definition(6, lv.CurrentElement);
    Load_Graph_Values(6);
    EXPECT_EQ(Def(6).Intercepts[0], 88);
    ASSERT_TRUE(ExtractGraphPoints(1, 6));
    EXPECT_EQ(GraphEngine().InterceptOf(6, 1), 88);
}

// Taking one kind's points leaves the base levels of the others as they
// are, so that a base level dragged in another open window stays.
TEST_F(GraphValuesTest, ExtractGraphPointsRefreshesItsOwnKindsBaseLevels) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(1));
    ASSERT_TRUE(Build_Graphs(1, 1));
    GraphEngine().InterceptOf(1, 2) = 5;  // dragged
    GraphEngine().Def(4).Intercepts[0] = 60;
    GraphEngine().Def(4).ValuesPerGraph = 8;
    ASSERT_TRUE(ExtractGraphPoints(1, 4));
    EXPECT_EQ(GraphEngine().InterceptOf(1, 2), 5);
    EXPECT_EQ(GraphEngine().InterceptOf(4, 1), 60);
    // The kind itself is refreshed, and its loop points taken.
    ASSERT_TRUE(Build_Graphs(0, 1));
    EXPECT_EQ(GraphEngine().Point(0, 3, 16), Def(0).Value(GraphDef::LoopPosition + 3));
    GraphEngine().Def(9).ValuesPerGraph = 0;
    EXPECT_FALSE(ExtractGraphPoints(1, 9));
}

// Every point of every kind: a value written through its address comes
// back from Load_Graph_Values at the row's position, and the read-back of
// the loaded voice agrees.
TEST_F(GraphValuesTest, EveryPointWrittenThroughItsAddressComesBack) {
    ASSERT_NO_FATAL_FAILURE(OpenVoice(AfmAndAwm));
    for (const GraphPointRow& r : GraphPointRows()) {
        if (!r.Sent()) continue;
        const int kind = r.Kind();
        SCOPED_TRACE(testing::Message() << "kind " << kind << " graph " << r.Graph() << " point " << r.Point());
        Choose(ElementOfKind(kind) == ElementKind::Afm ? 1 : 2);
        const int sub = 32 * (Loaded().CurrentElement - 1) + r.cell.address.sub1;
        for (int shown : {int{r.cell.low}, (r.cell.low + r.cell.high) / 2 + 1, int{r.cell.high}}) {
            const StoredValue v = EncodeCell(r.cell.codec, shown);
            ApplyParamChange(r.cell.address.group, static_cast<std::int16_t>(sub), 0, r.cell.address.parameter, v.high,
                             v.low);
            EXPECT_EQ(Cell_Value(r.cell, 32 * (Loaded().CurrentElement - 1)), shown);
            Build_Graph_Definition(static_cast<std::int16_t>(kind), Loaded().CurrentElement);
            Load_Graph_Values(static_cast<std::int16_t>(kind));
            const GraphDef& d = Def(kind);
            const int code = r.rule == PointRule::Base ? d.Intercepts[static_cast<std::size_t>(r.Graph() - 1)]
                                                       : d.Value(d.PositionOf(r.Graph(), r.Position()));
            EXPECT_EQ(SignedPointValue(code), shown) << "shown " << shown;
        }
    }
}

// The toolbar's element button refills the limit table (the program's
// wiring; Select_Element_Buffer runs it first).
TEST_F(GraphValuesTest, AnElementChoiceRefillsTheLimitTable) {
    ASSERT_NO_FATAL_FAILURE(OpenVoice(AfmAndAwm));
    GraphEngine().AfmParamMax.fill(0);
    Choose(2);
    EXPECT_EQ(GraphEngine().AfmParamMax[13], 3);
    EXPECT_EQ(GraphEngine().AfmParamMax[1], 63);
}

}  // namespace
}  // namespace corvane
