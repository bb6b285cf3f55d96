// The model of a graph window: value box captions and their reading, the
// selection of a box with its slider and status line, the slider's change,
// the limits between points, and every point sent to the simulated
// synthesizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "editors/graph/GraphTestSupport.h"
#include "editors/graph/GraphWindowModel.h"
#include "support/ParameterChange.h"
#include "voicedata/Globals.h"
#include "voicedata/ParamChange.h"

namespace corvane {
namespace {

using namespace test;

// Fixture that reproduces the window's opening steps one by one instead of calling
// Init_Graph_Editor, so no caption, status line or show callback is involved.
class GraphWindowModelTest : public GraphFixture {
protected:
    // The window of `kind` opened on the voice as it stands: the definition
    // and values, the boxes filled, the points taken, the graphs drawn, the
    // start box selected (what opening the window does).
    GraphWindowModel& Open(int kind) {
        // Replaces any earlier window model with a fresh one for `kind`.
        window = std::make_unique<GraphWindowModel>(kind);
        GraphEngineState& s = GraphEngine();
        Build_Graph_Definition(static_cast<std::int16_t>(kind), Loaded().CurrentElement);
        Load_Graph_Values(static_cast<std::int16_t>(kind));
        // Point index 1 and graph 0 are the values in place while the captions are filled; both
        // are set to the start values once the graphs are drawn.
        s.CurPointIndex[static_cast<std::size_t>(kind)] = 1;
        s.CurGraph[static_cast<std::size_t>(kind)] = 0;
        Fill_Point_Captions(kind, *window);
        const int graphs = s.Def(kind).GraphCount;
        for (int g = 1; g <= graphs; ++g)
            EXPECT_TRUE(ExtractGraphPoints(static_cast<std::int16_t>(g), static_cast<std::int16_t>(kind)));
        // The X limit is zeroed before drawing, matching the opening order this helper copies.
        s.XLimit[static_cast<std::size_t>(kind)] = 0;
        for (int g = 1; g <= graphs; ++g) Draw_Graph(window->Pictures, g, kind);
        s.CurGraph[static_cast<std::size_t>(kind)] = 1;
        // Same start rule as the editor test: box 2 for kinds 2, 3, 7 and 8, box 1 otherwise.
        const auto start = static_cast<std::int16_t>(kind == 2 || kind == 3 || kind == 7 || kind == 8 ? 2 : 1);
        s.CurPointIndex[static_cast<std::size_t>(kind)] = start;
        // Previous, current, point number and limit position all agree on the start box, so the
        // first selection starts from a consistent state.
        s.PrevPointIndex[static_cast<std::size_t>(kind)] = start;
        s.CurPointNo[static_cast<std::size_t>(kind)] = start;
        s.CurLimitPos[static_cast<std::size_t>(kind)] = start;
        Select_Value_Box(*window, start, -1, start, start);
        // The opening's messages are discarded so each test sees only its own traffic.
        arrivals.clear();
        return *window;
    }

    // A click on box k, then the slider moved to v.
    void Move(int box, int v) {
        // The click selects the box; the slider change that follows is what stores, draws and
        // sends the point, as the slider test checks.
        Select_Graph_Point(*window, box);
        window->Slider.SetValue(v);
    }

    std::string Caption(int box) { return window->Box_Text(box); }

    std::unique_ptr<GraphWindowModel> window;
};

TEST_F(GraphWindowModelTest, CaptionsByKindAndTheirReading) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0));
    struct Case {
        int kind, point, value;
        const char* caption;
        int readBack;
    };
    // Worked cases: kind 3 point 10 shows value - 64, so 0 reads "-64" and 127 reads "63"; kind
    // 1's points 1 to 4 are note names, 0 being "C-2" and 60 "C3"; on kind 1 point 9, 128 shows
    // "-1" and 254 shows "-127", each reading back as negative.
    const Case cases[] = {
        {0, 3, 5, "05", 5},      {0, 1, 63, "63", 63},   {5, 2, 7, "07", 7},        {3, 10, 0, "-64", 0},
        {3, 10, 127, "63", 127}, {2, 10, 70, "6", 70},   {3, 2, 12, "12", 12},      {1, 1, 0, "C-2", 0},
        {1, 2, 60, "C3", 60},    {4, 3, 127, "G8", 127}, {1, 9, -1, "-1", -1},      {1, 9, 128, "-1", -1},
        {6, 10, 0, "+0", 0},     {9, 12, 5, "+5", 5},    {1, 9, 254, "-127", -127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " point " << c.point << " value " << c.value);
        GraphWindowModel w(c.kind);
        const int box = c.point;
        Format_Point_Caption(w, c.kind, box, c.value, c.point);
        EXPECT_EQ(w.Box_Text(box), c.caption);
        // The value read back from the caption must match what the box itself holds.
        EXPECT_EQ(Caption_To_Point_Value(w, w.Box_Text(box), 1, c.point), c.readBack);
        EXPECT_EQ(w.Box_Value(box), c.readBack) << "the box holds what its text reads";
    }
    GraphWindowModel scaling(1);
    // A lower-case note name is not read as a note and gives 128, while "C3" gives 60.
    EXPECT_EQ(Caption_To_Point_Value(scaling, "c3", 1, 1), 128);
    EXPECT_EQ(Caption_To_Point_Value(scaling, "C3", 1, 1), 60);
    EXPECT_EQ(Caption_To_Point_Value(scaling, "+12", 1, 9), 12);
    // Unreadable offset text reads as 0.
    EXPECT_EQ(Caption_To_Point_Value(scaling, "x", 1, 9), 0);
}

TEST_F(GraphWindowModelTest, PitchEnvelopeBoxesFilledInTheirOwnForm) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(2, AfmAndAwm, [](VoiceRecords& r) {
        r.afm[0][276] = 70;  // level 1
        r.afm[0][272] = 5;   // rate 2
    }));
    GraphWindowModel& w = Open(2);
    // Filled at opening, level 1 shows as 70 - 64 = 6 padded to "06".
    EXPECT_EQ(Caption(10), "06");
    EXPECT_EQ(Caption(3), "05");
    EXPECT_FALSE(w.Box(1).enabled);
    EXPECT_EQ(Caption_To_Point_Value(w, Caption(10), 1, 10), 70);
    // Moving away and back puts 70 through the slider path, which writes "6" without padding; both
    // forms read back as 70.
    Move(10, 71);
    Move(10, 70);
    EXPECT_EQ(Caption(10), "6");
    EXPECT_EQ(Caption_To_Point_Value(w, Caption(10), 1, 10), 70);

    ASSERT_NO_FATAL_FAILURE(OpenFor(5));
    GraphWindowModel& awm = Open(5);
    // On the AWM envelope, boxes 9, 12 and 13 are disabled while box 10 stays enabled.
    for (int k : {9, 12, 13}) EXPECT_FALSE(awm.Box(k).enabled) << k;
    EXPECT_EQ(Caption(9), "63");
    EXPECT_TRUE(awm.Box(10).enabled);
}

TEST_F(GraphWindowModelTest, StatusLineNamesThePoint) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0));
    Open(0);
    Select_Graph_Point(*window, 19);
    // The status line starts with the voice name padded to ten characters, then the element, the
    // point's description and the fixed hint.
    EXPECT_EQ(services.ui.StatusText(),
              "Brass     :Element 1, Operator 2, Rate 2 : Use Slider or drag graph marker to change data");
    Select_Graph_Point(*window, 1);
    EXPECT_EQ(services.ui.StatusText(),
              "Brass     :Element 1, Operator 1, Hold Time   : Use Slider or drag graph marker to change data");
    Open(1);
    Select_Graph_Point(*window, 1);
    EXPECT_EQ(services.ui.StatusText(),
              "Brass     :Element 1, Operator, 1 BreakPoint 1 : Use Slider or drag graph marker to change data");
    struct Case {
        int kind, box;
        const char* middle;
    };
    const Case cases[] = {
        {0, 9, ", Operator 1, Level Zero  "},
        {0, 15, ", Operator 1, Release Level 2"},
        {0, 7, ", Operator 1, Release Rate 2"},
        {3, 18, ", Filter 2, Rate 1"},
        {4, 9, ", FIlter 1, Offset 1"},
        {9, 25, ", Filter 2, Offset 1"},
        {2, 9, ", Level 0"},
        {2, 1, ",0"},
        {5, 5, ", Release Rate  "},
        {5, 13, ", Release Level  "},
        {6, 4, ", BreakPoint 4"},
        {8, 17, ", Filter 2,0"},
        {0, 12, ", Operator 1, Level 3"},
        {7, 13, ", Level 4"},
        {5, 3, ", Rate 3"},
        {5, 11, ", Level 3"},
    };
    // Each case uses a fresh window and a definition built for element 1, with graph 1 current, so
    // only the box decides the middle of the line.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " box " << c.box);
        GraphWindowModel w(c.kind);
        Build_Graph_Definition(static_cast<std::int16_t>(c.kind), 1);
        GraphEngine().CurGraph[static_cast<std::size_t>(c.kind)] = 1;
        Select_Graph_Point(w, c.box);
        EXPECT_EQ(services.ui.StatusText(),
                  std::string("Brass     :Element 1") + c.middle + " : Use Slider or drag graph marker to change data");
    }
}

TEST_F(GraphWindowModelTest, SelectingABoxHighlightsItAndSetsTheSliderUpsideDown) {
    // afm[0][181] is operator 2's byte at op2 + 1, which box 19 shows, so the slider should come
    // up at 33.
    ASSERT_NO_FATAL_FAILURE(OpenFor(0, AfmAndAwm, [](VoiceRecords& r) { r.afm[0][180 + 1] = 33; }));
    GraphWindowModel& w = Open(0);
    EXPECT_EQ(w.Box(1).backColour, CurrentBoxBack);
    EXPECT_EQ(w.Box(1).textColour, CurrentBoxText);
    Select_Graph_Point(w, 19);
    EXPECT_EQ(w.Box(1).backColour, BoxBack);
    EXPECT_EQ(w.Box(1).textColour, BoxText);
    EXPECT_EQ(w.Box(19).backColour, CurrentBoxBack);
    // The slider is inverted: 63 at its minimum end and 0 at its maximum end.
    EXPECT_EQ(w.Slider.Min(), 63);
    EXPECT_EQ(w.Slider.Max(), 0);
    EXPECT_EQ(w.Slider.Value(), 33);
    EXPECT_EQ(GraphEngine().CurGraph[0], 2);
    // Box 19 is 16 + 3, so the point is number 3 of graph 2.
    EXPECT_EQ(GraphEngine().CurPointNo[0], 3);
    EXPECT_EQ(GraphEngine().CurLimitPos[0], 3);
    Select_Graph_Point(w, 26);
    // Box 26 is graph 2's point 10, whose limit position is 9.
    EXPECT_EQ(GraphEngine().CurLimitPos[0], 2 + 7);
    // Selecting sends nothing; neither does a second click on the current
    // box, which writes the status line again.
    services.ui.SetStatus("Ready");
    Select_Graph_Point(w, 26);
    EXPECT_TRUE(ParameterChanges().empty());
    // The status line was written again, so the second click was handled, yet nothing was sent.
    EXPECT_NE(services.ui.StatusText(), "Ready");
}

TEST_F(GraphWindowModelTest, ASliderMoveStoresDrawsAndSendsThePointWithItsPartner) {
    const int op2 = 180;
    // op2 + 7 holds the partner of box 19's point; it is sent first with its value 50 (0x32), then
    // the moved point with 40 (0x28).
    ASSERT_NO_FATAL_FAILURE(OpenFor(0, AfmAndAwm, [&](VoiceRecords& r) { r.afm[0][op2 + 7] = 50; }));
    Open(0);
    Move(19, 40);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(0x46, 0, 0x07, 0, 0x32),
                                                          ParameterChange(0x46, 0, 0x01, 0, 0x28)}));
    // One audition: a note-on with velocity 0, a note-on with velocity 0x2D, then velocity 0
    // again.
    EXPECT_EQ(Notes(), (std::vector<MidiBytes>{{0x90, 0x3C, 0x00}, {0x90, 0x3C, 0x2D}, {0x90, 0x3C, 0x00}}));
    EXPECT_EQ(GraphEngine().Point(0, 2, 3), 40);
    EXPECT_EQ(Caption(19), "40");
    EXPECT_EQ(Loaded().AfmEditBuffer[op2 + 1], 40);
    const GraphEngineState& s = GraphEngine();
    // The marker's x is the graph's start value plus the widths of the segments up to point 3, the
    // last using the new rate 40.
    EXPECT_NEAR(
        window->Pictures.Picture(2).markers[3].x,
        static_cast<float>(s.GraphValue[0][2][1]) + SegmentWidth(s.GraphValue[0][2][2], 1) + SegmentWidth(40, 1), 1e-3);

    // The hold time goes reversed: a box showing 10 as 53.
    arrivals.clear();
    Move(1, 10);
    ASSERT_FALSE(ParameterChanges().empty());
    // The sent value is 63 - 10 = 53, which is 0x35.
    EXPECT_EQ(ParameterChanges().back(), ParameterChange(0x56, 0, 0x0D, 0, 0x35));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphWindowModelTest, OffsetsGoAsSignAndMagnitudeAfterTheBaseLevel) {
    const int op1 = 225;
    // op1 is operator 1's base; bytes +29 and +30 are the base-level pair, +34 and +35 the
    // offset's sign and magnitude.
    ASSERT_NO_FATAL_FAILURE(OpenFor(1, AfmAndAwm, [&](VoiceRecords& r) {
        r.afm[0][op1 + 29] = 99;
        r.afm[0][op1 + 30] = 20;
        r.afm[0][op1 + 31] = 40;
        r.afm[0][op1 + 34] = 1;
        r.afm[0][op1 + 35] = 3;
    }));
    Open(1);
    // Moving box 9 to -1 sends both base-level values, 99 then 20, ahead of the offset.
    Move(9, -1);
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{ParameterChange(0x56, 0, 0x1B, 0, 99), ParameterChange(0x56, 0, 0x1C, 0, 20),
                                      ParameterChange(0x56, 0, 0x20, 0, 0x7F)}));
    EXPECT_EQ(Notes().size(), 3u);  // one audition
    EXPECT_EQ(Loaded().AfmEditBuffer[op1 + 34], 0);
    // -1 is stored as 0 at op1 + 34 and 127 at op1 + 35.
    EXPECT_EQ(Loaded().AfmEditBuffer[op1 + 35], 127);
    arrivals.clear();
    window->Slider.SetValue(0);
    // Setting 0 then sends the offset with its fourth field 1 and value 0.
    EXPECT_EQ(ParameterChanges().back(), ParameterChange(0x56, 0, 0x20, 1, 0));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphWindowModelTest, SelfPairedAndLeftOutPoints) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(5));
    Open(5);
    // Rate 1 is its own partner, so its change goes out twice, the second carrying 20.
    Move(1, 20);  // rate 1, paired with itself
    auto changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0][7], 0x50);
    EXPECT_EQ(changes[1][7], 0x50);
    EXPECT_EQ(changes[1][9], 20);
    EXPECT_EQ(Notes().size(), 3u);
    // The note follows the second.
    const auto note =
        std::find_if(arrivals.begin(), arrivals.end(), [](const Arrival& a) { return a.bytes.size() == 3; });
    EXPECT_EQ(std::count_if(arrivals.begin(), note, [](const Arrival& a) { return a.bytes.size() == 11; }), 2);
    arrivals.clear();
    // Rate 2's partner is level 2 (0x55), which goes ahead of rate 2 itself (0x51).
    Move(2, 20);  // rate 2: level 2 first
    changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0][7], 0x55);
    EXPECT_EQ(changes[1][7], 0x51);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // Kind 2's level 0 goes alone without the note; kind 3's with it.
    ASSERT_NO_FATAL_FAILURE(OpenFor(2));
    Open(2);
    Move(9, 80);
    changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], ParameterChange(5, 0, 0x05, 0, 80));
    EXPECT_TRUE(Notes().empty());

    ASSERT_NO_FATAL_FAILURE(OpenFor(3));
    Open(3);
    Move(9, 80);
    changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], ParameterChange(9, 0, 0x09, 0, 80));
    EXPECT_FALSE(Notes().empty());
    // Filter 2's points go at sub-address 1.
    arrivals.clear();
    // Box 19 is point 3 of graph 2, the second filter.
    Move(16 + 3, 30);
    ASSERT_FALSE(ParameterChanges().empty());
    EXPECT_EQ(ParameterChanges().back(), ParameterChange(9, 1, 0x04, 0, 30));
}

TEST_F(GraphWindowModelTest, BreakPointsKeepTheirOrderWithinZeroTo127) {
    const int op1 = 225;
    ASSERT_NO_FATAL_FAILURE(OpenFor(1, AfmAndAwm, [&](VoiceRecords& r) {
        r.afm[0][op1 + 30] = 20;
        r.afm[0][op1 + 31] = 40;
        r.afm[0][op1 + 32] = 60;
        r.afm[0][op1 + 33] = 80;
    }));
    Open(1);
    // Break points 2 and 3 sit at 40 and 60, so 70 is clamped to 59, one below the right
    // neighbour.
    Move(2, 70);  // onto break point 3
    EXPECT_EQ(GraphEngine().Point(1, 1, 2), 59);
    EXPECT_EQ(Caption(2), NoteName(59));
    // With break point 1 at 20, moving to 10 gives 21, one above the left neighbour.
    Move(2, 10);  // onto break point 1
    EXPECT_EQ(GraphEngine().Point(1, 1, 2), 21);
    Move(4, 127);  // break point 4 has no right neighbour
    EXPECT_EQ(GraphEngine().Point(1, 1, 4), 127);

    // Break point 1 with break point 2 at 0 stays 0; equal neighbours at
    // 127 keep 127.
    GraphEngine().Point(1, 1, 2) = 0;
    // With break point 2 at 0 the upper limit is -1, so the floor of 0 wins and the caption is
    // "C-2".
    Move(1, 5);
    EXPECT_EQ(GraphEngine().Point(1, 1, 1), 0);
    EXPECT_EQ(Caption(1), "C-2");
    GraphEngine().Point(1, 1, 3) = 127;
    GraphEngine().Point(1, 1, 2) = 100;
    // Point 3 at 127 makes the lower limit 128, so the ceiling of 127 wins.
    Move(4, 120);
    EXPECT_EQ(GraphEngine().Point(1, 1, 4), 127);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphWindowModelTest, AnOffsetBeyondItsBoundsSetsTheSliderToTheBoundAndSendsNothing) {
    const int op1 = 225;
    ASSERT_NO_FATAL_FAILURE(OpenFor(1, AfmAndAwm, [&](VoiceRecords& r) {
        r.afm[0][op1 + 36] = 0;
        // A zero sign byte with a zero magnitude byte gives -128, one beyond the offset's range.
        r.afm[0][op1 + 37] = 0;  // -128
    }));
    GraphWindowModel& w = Open(1);
    EXPECT_EQ(Caption(10), "-128");
    Select_Graph_Point(w, 10);
    // Selecting the box moves the slider to the bound -127 without sending anything or changing
    // the caption.
    EXPECT_EQ(w.Slider.Value(), -127);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(Caption(10), "-128");
    // A real move within bounds updates the caption and sends.
    w.Slider.SetValue(-126);
    EXPECT_EQ(Caption(10), "-126");
    EXPECT_FALSE(ParameterChanges().empty());
}

TEST_F(GraphWindowModelTest, AClickOnAnotherGraphLeavesEditingOnTheCurrentBox) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0));
    GraphWindowModel& w = Open(0);
    Select_Graph_Point(w, 3);
    // Clicking graph 2 does not change the current box; the slider still edits graph 1's point 3.
    Graph_Click(w, 2);
    w.Slider.SetValue(20);
    EXPECT_EQ(GraphEngine().Point(0, 1, 3), 20);
    // Every change carries 0x56 at byte 4, the same value graph 1's hold time sends, so none was
    // sent for graph 2.
    for (const MidiBytes& m : ParameterChanges()) EXPECT_EQ(m[4], 0x56);
    EXPECT_EQ(GraphEngine().CurGraph[0], 1);
}

TEST_F(GraphWindowModelTest, AResetSendsEveryPointAsFilled) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(5));
    GraphWindowModel& w = Open(5);
    // With ResetInProgress at -1, filling the captions also sends every point; it is restored to 0
    // at once.
    Loaded().ResetInProgress = -1;
    Fill_Point_Captions(5, w);
    Loaded().ResetInProgress = 0;
    std::vector<int> parameters;
    for (const MidiBytes& m : ParameterChanges()) parameters.push_back(m[7]);
    // The same ten parameters, in the same order, that Reset sends for the AWM envelope in
    // GraphEditorTest.
    EXPECT_EQ(parameters, (std::vector<int>{0x50, 0x50, 0x55, 0x51, 0x56, 0x52, 0x53, 0x53, 0x54, 0x54}));
    // A fill during a reset sends no audition notes.
    EXPECT_TRUE(Notes().empty());
}

// Every point of every kind sent through Send_Graph_Point at both ends of its
// range and between: it reads back through its row, and the synthesizer's
// edit buffer equals the loaded voice.
TEST_F(GraphWindowModelTest, EveryPointOfEveryKindReturnsThroughItsSender) {
    ASSERT_NO_FATAL_FAILURE(OpenVoice(AfmAndAwm));
    for (int kind = 0; kind < GraphKind::Count; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        // AFM kinds use slot 1 and AWM kinds slot 2 in mode 8.
        Choose(ElementOfKind(kind) == ElementKind::Afm ? 1 : 2);
        // Each slot's bytes lie 32 further on, so slot 1 is at 0 and slot 2 at 32.
        const int element = 32 * (Loaded().CurrentElement - 1);
        GraphWindowModel& w = Open(kind);
        for (const GraphPointRow& r : GraphPointRows()) {
            // Rows of other kinds, and rows that are not sent, are skipped.
            if (r.Kind() != kind || !r.Sent()) continue;
            SCOPED_TRACE(testing::Message() << "graph " << r.Graph() << " point " << r.Point());
            const bool base = r.rule == PointRule::Base;
            // A base level travels ahead of its graph's first point.
            const int point = base ? 1 : r.Point();
            // Graph g's boxes start at 16 * (g - 1) + 1, so graph 2's point 3 is box 19.
            const int box = 16 * (r.Graph() - 1) + point;
            // Low end, one past the midpoint, and high end; for a 0 to 127 cell that is 0, 64 and
            // 127.
            for (int v : {int{r.cell.low}, (r.cell.low + r.cell.high) / 2 + 1, int{r.cell.high}}) {
                SCOPED_TRACE(testing::Message() << "value " << v);
                // A base level is shown on the graph's picture, since it has no box of its own.
                if (base)
                    w.Pictures.Picture(r.Graph()).Show_Base_Level(v);
                else
                    Format_Point_Caption(w, kind, box, v, point);
                // The value is sent from the box or picture and must then be readable from the
                // row's cell at the element's offset.
                Send_Graph_Point(w, kind, r.Graph(), box, point);
                EXPECT_EQ(Cell_Value(r.cell, element), v);
            }
        }
        // The AWM output level lives in the element's header, which the
        // voice takes back from the headers of the slots whichever editor's
        // button came last.
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }
}

}  // namespace
}  // namespace corvane
