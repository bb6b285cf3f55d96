// The graph window's layout, its initialisation, the zoom and Reset, on the
// window's model with the simulated synthesizer.
#include <gtest/gtest.h>

#include <memory>

#include "editors/element/FilterCutoffs.h"
#include "editors/graph/GraphEditor.h"
#include "editors/graph/GraphTestSupport.h"
#include "platform/WindowTable.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using namespace test;

// Fixture that opens a graph window model in the same steps as the editor's own opening and counts
// the show callback, so a test can tell whether opening or a Reset got as far as showing the
// window.
class GraphEditorTest : public GraphFixture {
protected:
    // The window of `kind` opened as Open_Graph_Editor does it.
    bool Open(int kind) {
        // Each call replaces any earlier window model with a fresh one for `kind`.
        window = std::make_unique<GraphWindowModel>(kind);
        // `kind` indexes Names, so it must lie in 0 to 9; the caption comes from that window's
        // design entry.
        caption = FindWindowDesign(Names[kind])->caption;
        // The definition is built for the element current on the toolbar before its values are
        // loaded, the same order the other tests follow.
        Build_Graph_Definition(static_cast<std::int16_t>(kind), Loaded().CurrentElement);
        Load_Graph_Values(static_cast<std::int16_t>(kind));
        // Cleared here so `shown` counts only this opening's call of the show callback.
        shown = 0;
        // The callback only increments `shown`; a false result means the opening was refused, and
        // the refusal test below expects no show in that case.
        const bool ok = Init_Graph_Editor(*window, caption, Def(kind).GraphCount, kind, [this] { ++shown; });
        // Messages sent while opening are dropped so each test inspects only the traffic its own
        // actions cause.
        arrivals.clear();
        return ok;
    }
    bool Reset() {
        return Reset_Graph_Editor(*window, caption, [this] { ++shown; });
    }
    std::string Caption(int box) { return window->Box_Text(box); }
    bool Current(int box) {
        const ValueBox& b = window->Box(box);
        // A box counts as current only when both colours match the highlighted pair; Grey needs
        // both plain colours, so a box can match neither helper.
        return b.backColour == CurrentBoxBack && b.textColour == CurrentBoxText;
    }
    bool Grey(int box) {
        const ValueBox& b = window->Box(box);
        return b.backColour == BoxBack && b.textColour == BoxText;
    }

    // Indexed by graph kind: kinds 0 to 4 are the AFM windows and 5 to 9 the AWM ones, in the same
    // order within each half.
    static constexpr const char* Names[] = {
        "AFMEG_Editor", "AFMLevel_Editor",  "AFMPitchEG_Editor", "AFMFilterEG_Editor", "AFMFilterSC_Editor",
        "AWMEG_Editor", "AWMOutput_Editor", "AWMPitchEG_Editor", "AWMFilterEG_Editor", "AWMFilterSC_Editor"};
    std::unique_ptr<GraphWindowModel> window;
    std::string caption;
    // Number of times the show callback has run since the last Open.
    int shown = 0;
};

TEST_F(GraphEditorTest, SixGraphsInTwoRowsWithTheirBoxesAndNumbers) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0));
    Build_Graph_Definition(0, 1);
    const GraphLayout l = LayoutGraphForm(0);
    ASSERT_TRUE(l.laidOut);
    ASSERT_EQ(l.graphs, 6);
    // Graph lefts step by 2350, which is the 2250 width plus a 100 gap; the rows' tops 770 and
    // 3120 step by the same 2350.
    const double lefts[] = {90, 2440, 4790};
    for (int g = 1; g <= 6; ++g) {
        const GraphPlace& r = l.graph[static_cast<std::size_t>(g)];
        EXPECT_EQ(r.width, 2250);
        EXPECT_EQ(r.height, 1430);
        EXPECT_EQ(r.left, lefts[(g - 1) % 3]) << g;
        EXPECT_EQ(r.top, g <= 3 ? 770 : 3120) << g;
        // Each graph owns 16 box slots numbered from 1, so graph 2 starts at 17; its X row uses
        // first to first+6 and its Y row first+8 to first+14.
        const int first = 16 * (g - 1) + 1;
        // Two rows of seven touching boxes from the graph's left edge, the Y
        // row under the X row, 100 above the graph.
        for (int j = 0; j < 7; ++j) {
            const GraphPlace& x = l.box[static_cast<std::size_t>(first + j)];
            const GraphPlace& y = l.box[static_cast<std::size_t>(first + 8 + j)];
            // Seven boxes of 273.2143 span 1912.5 of the graph's 2250 width.
            EXPECT_NEAR(x.left, r.left + j * 273.2143, 1e-3);
            EXPECT_EQ(x.top, g <= 3 ? 100 : 2450);
            EXPECT_EQ(y.left, x.left);
            EXPECT_EQ(y.top, x.top + 285);
            EXPECT_NEAR(x.width, 273.2143, 1e-3);
            EXPECT_TRUE(l.boxLaidOut[static_cast<std::size_t>(first + j)]);
        }
        // The eighth slot of each X row is left unplaced.
        EXPECT_FALSE(l.boxLaidOut[static_cast<std::size_t>(first + 7)]);
        EXPECT_EQ(l.opnoCaption[static_cast<std::size_t>(g - 1)], std::to_string(g));
    }
    EXPECT_NEAR(l.opnoLeft[0], 2152.5, 1e-3);
    EXPECT_EQ(l.opnoTop[0], 100);
    EXPECT_TRUE(l.opnoShown);
    EXPECT_EQ(l.formWidth, 9000);
    EXPECT_EQ(l.formHeight, 5000);
    EXPECT_EQ(l.frame1Left, 7200);
    EXPECT_EQ(l.frame1Top, 500);
    EXPECT_TRUE(l.zoomButtonsShown);
    EXPECT_FALSE(l.frame2Shown);
    // Harmless when run again.
    const GraphLayout again = LayoutGraphForm(0);
    EXPECT_EQ(again.graph, l.graph);
    EXPECT_EQ(again.box, l.box);
}

TEST_F(GraphEditorTest, WhatTheLayoutDoesByKind) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(3));
    for (int kind = 0; kind < GraphKind::Count; ++kind) {
        Build_Graph_Definition(static_cast<std::int16_t>(kind), 1);
        const GraphLayout l = LayoutGraphForm(kind);
        // Kinds 2, 5 and 7 keep their designed form: the layout reports nothing laid out, and
        // their other fields are not checked.
        const bool designed = kind == 2 || kind == 5 || kind == 7;
        EXPECT_EQ(l.laidOut, !designed) << kind;
        if (designed) continue;
        EXPECT_EQ(l.graphs, Def(kind).GraphCount) << kind;
        // Every laid-out kind except 6 shows the operator numbers.
        EXPECT_EQ(l.opnoShown, kind != 6) << kind;
        // Filter EG kinds 3 and 8 hide box 1 and box 17, the first slots of graphs 1 and 2, and
        // show frames 2 and 5 instead.
        const bool filterEg = kind == 3 || kind == 8;
        EXPECT_EQ(l.boxHidden[1], filterEg) << kind;
        EXPECT_EQ(l.boxHidden[17], filterEg) << kind;
        EXPECT_EQ(l.frame2Shown, filterEg) << kind;
        EXPECT_EQ(l.frame5Shown, filterEg) << kind;
        // Of the laid-out kinds, only kind 0 shows the zoom buttons.
        EXPECT_EQ(l.zoomButtonsShown, kind == 0) << kind;
        if (filterEg) {
            EXPECT_EQ(l.frame2Left, 5318.75);
            EXPECT_EQ(l.frame2Top, 90);
        }
    }
}

TEST_F(GraphEditorTest, OpeningTheAfmEnvelope) {
    ASSERT_NO_FATAL_FAILURE(OpenVoice(AfmAndAwm, {}, "GrandPiano"));
    // Slot 1 is the AFM element in mode 8, so the caption and status name element 1.
    Choose(1);
    arrivals.clear();
    window = std::make_unique<GraphWindowModel>(0);
    // Given directly rather than from the design table; the opening prefixes the element, giving
    // "Elem.1 AFM EG  ".
    caption = "AFM EG  ";
    Build_Graph_Definition(0, 1);
    Load_Graph_Values(0);
    // Six is the AFM envelope's graph count, one graph per operator in the status lines tested
    // elsewhere.
    ASSERT_TRUE(Init_Graph_Editor(*window, caption, 6, 0, [this] { ++shown; }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, "Elem.1 AFM EG  ");
    EXPECT_EQ(services.ui.StatusText(), "GrandPiano Element  1");
    EXPECT_TRUE(Current(1));
    EXPECT_TRUE(Grey(2));
    // The slider runs from 63 at its minimum end down to 0 at its maximum end.
    EXPECT_EQ(window->Slider.Min(), 63);
    EXPECT_EQ(window->Slider.Max(), 0);
    EXPECT_EQ(window->ZoomLevelText, "1");
    // Opening sends no parameter changes.
    EXPECT_TRUE(ParameterChanges().empty());
    const GraphEngineState& s = GraphEngine();
    EXPECT_EQ(s.CurGraph[0], 1);
    // Kind 0's X limit at zoom 1 is 200, the base the zoom test scales.
    EXPECT_EQ(s.XLimit[0], 200);
    // Picture 6 has lines, so the drawing reached the last of the six graphs.
    EXPECT_FALSE(window->Pictures.Picture(6).lines.empty());
}

TEST_F(GraphEditorTest, StartBoxByKind) {
    for (int kind : {1, 2, 3, 5, 6, 7, 8}) {
        // The voice is reopened for every kind so each opening starts from a freshly loaded voice.
        ASSERT_NO_FATAL_FAILURE(OpenFor(kind));
        ASSERT_TRUE(Open(kind)) << kind;
        // Kinds 2, 3, 7 and 8 start on box 2, the rest on box 1.
        const int start = kind == 2 || kind == 3 || kind == 7 || kind == 8 ? 2 : 1;
        EXPECT_TRUE(Current(start)) << kind;
        EXPECT_EQ(GraphEngine().CurPointIndex[static_cast<std::size_t>(kind)], start) << kind;
        EXPECT_EQ(GraphEngine().CurPointNo[static_cast<std::size_t>(kind)], start) << kind;
        if (kind == 2) {
            // The pitch envelope's box 1 is also disabled.
            EXPECT_FALSE(window->Box(1).enabled);
        }
    }
}

TEST_F(GraphEditorTest, ARefusedGraphStopsTheOpeningBeforeTheWindowShows) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0));
    window = std::make_unique<GraphWindowModel>(0);
    Build_Graph_Definition(0, 1);
    Load_Graph_Values(0);
    // Zeroed after loading so the definition is broken only for Init_Graph_Editor.
    Def(0).ValuesPerGraph = 0;
    // A known status lets the test prove a refused opening leaves the status line as it was.
    services.ui.SetStatus("before");
    EXPECT_FALSE(Init_Graph_Editor(*window, caption, 6, 0, [this] { ++shown; }));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(services.ui.StatusText(), "before");

    // A Reset says so, and the reset flag is down again.
    EXPECT_FALSE(Reset());
    ASSERT_FALSE(services.ui.boxes.empty());
    EXPECT_EQ(services.ui.boxes.back().text, "Error Resetting");
    EXPECT_EQ(services.ui.boxes.back().icon, MsgIcon::None);
    EXPECT_EQ(Loaded().ResetInProgress, 0);
}

TEST_F(GraphEditorTest, ZoomRunsFromOneEighthTo64AndLeavesTheLevels) {
    // Kind 0 has an X base of 200 and kind 5 one of 400.
    for (int kind : {0, 5}) {
        ASSERT_NO_FATAL_FAILURE(OpenFor(kind));
        ASSERT_TRUE(Open(kind));
        const int base = kind == 5 ? 400 : 200;
        // Copy of the graph values, compared at the end to prove zooming only rescales the X
        // limit.
        const auto levels = GraphEngine().GraphValue[static_cast<std::size_t>(kind)];
        // Zooming out doubles up to 64; the repeated "64" checks that a further zoom out stays
        // there.
        const std::vector<std::string> out = {"2", "4", "8", "16", "32", "64", "64"};
        for (const std::string& level : out) {
            Zoom_Graphs(*window, 0);
            EXPECT_EQ(window->ZoomLevelText, level) << kind;
        }
        // For kind 0 that is 64 * 200 = 12800.
        EXPECT_EQ(GraphEngine().XLimit[static_cast<std::size_t>(kind)], 64 * base);
        // A direction of -1 returns the zoom to level 1.
        Zoom_Graphs(*window, -1);
        EXPECT_EQ(window->ZoomLevelText, "1");
        // Zooming in halves down to 0.125, and the repeated value checks it stops there.
        const std::vector<std::string> in = {"0.5", "0.25", "0.125", "0.125"};
        for (const std::string& level : in) {
            Zoom_Graphs(*window, 1);
            EXPECT_EQ(window->ZoomLevelText, level) << kind;
        }
        // For kind 0 that is 200 / 8 = 25; for kind 5, 400 / 8 = 50.
        EXPECT_EQ(GraphEngine().XLimit[static_cast<std::size_t>(kind)], base / 8);
        EXPECT_EQ(GraphEngine().GraphValue[static_cast<std::size_t>(kind)], levels) << "no level moves";
        EXPECT_TRUE(ParameterChanges().empty());
    }
}

TEST_F(GraphEditorTest, ZoomTakesTheCurrentPointIntoTheCurrentBoxsGraph) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0));
    ASSERT_TRUE(Open(0));
    Select_Graph_Point(*window, 3);  // graph 1, rate 2
    window->Slider.SetValue(33);
    // Graph 2's values are copied so the zoom can be shown to leave the clicked graph untouched.
    const auto graph2 = GraphEngine().GraphValue[0][2];
    Graph_Click(*window, 2);
    // Only the caption of box 3 changes to 35; the slider is not moved, so the zoom must read the
    // value from the box.
    Format_Point_Caption(*window, 0, 3, 35, 3);
    Zoom_Graphs(*window, 0);
    EXPECT_EQ(GraphEngine().Point(0, 1, 3), 35);
    EXPECT_EQ(GraphEngine().GraphValue[0][2], graph2);
}

TEST_F(GraphEditorTest, ResetOfTheAwmEnvelopeSendsTheOpeningValuesWithoutANote) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(5));
    ASSERT_TRUE(Open(5));
    EXPECT_EQ(caption, "Elem.2 AWM EG");
    // The pictures' hold mode follows the voice's AWM EG mode.
    EXPECT_EQ(window->Pictures.HoldMode, AwmEgModeIsHold());
    // Opening values of graph 1's first two points; the first change sent by Reset must carry
    // point 1's.
    const std::vector<int> opened = {GraphEngine().Point(5, 1, 1), GraphEngine().Point(5, 1, 2)};
    // Box 3 is selected before the Reset so the test can see the Reset move the selection back to
    // box 1.
    Select_Graph_Point(*window, 3);
    arrivals.clear();
    // Cleared so any remote switch seen afterwards came from the Reset.
    sim->remoteSwitches.clear();
    ASSERT_TRUE(Reset());
    const std::vector<MidiBytes> changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 10u);
    // The same parameter order that a fill with ResetInProgress set sends in GraphWindowModelTest;
    // 0x50 appears twice because rate 1 is paired with itself.
    const int parameters[] = {0x50, 0x50, 0x55, 0x51, 0x56, 0x52, 0x53, 0x53, 0x54, 0x54};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i][4], 7) << i;
        EXPECT_EQ(changes[i][5], 0x20) << i;
        EXPECT_EQ(changes[i][7], parameters[i]) << i;
    }
    EXPECT_EQ(changes[0][9], opened[0]);
    EXPECT_TRUE(Notes().empty());
    EXPECT_FALSE(sim->remoteSwitches.empty()) << "the edit page keyed again";
    EXPECT_EQ(caption, "Elem.2 AWM EG");
    EXPECT_TRUE(Grey(3));
    EXPECT_TRUE(Current(1));
    EXPECT_EQ(Loaded().ResetInProgress, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphEditorTest, ResetOfTheAfmEnvelopeRestoresAMovedRate) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0));
    ASSERT_TRUE(Open(0));
    // Snapshot of the AFM edit buffer before any change.
    const Bytes before(Loaded().AfmEditBuffer.b.begin(), Loaded().AfmEditBuffer.b.end());
    const int opened = GraphEngine().Point(0, 2, 3);
    Select_Graph_Point(*window, 19);
    // Picks a value that differs from the opening one, so the move always changes the buffer.
    window->Slider.SetValue(opened == 40 ? 41 : 40);
    const Bytes moved(Loaded().AfmEditBuffer.b.begin(), Loaded().AfmEditBuffer.b.end());
    std::size_t at = 0;
    while (at < moved.size() && moved[at] == before[at]) ++at;
    // Guards the premise: the move must have changed the buffer.
    ASSERT_LT(at, moved.size());
    arrivals.clear();
    ASSERT_TRUE(Reset());
    const std::vector<MidiBytes> changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 84u);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(changes.front()[4], 0x56);
    EXPECT_EQ(changes.front()[7], 0x0D) << "operator 1's hold first";
    EXPECT_EQ(changes.back()[4], 0x06);
    EXPECT_EQ(GraphEngine().Point(0, 2, 3), opened);
    // The byte the move changed holds its pre-move value again.
    EXPECT_EQ(Loaded().AfmEditBuffer.b[at], before[at]);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphEditorTest, TheCutoffScalingGraphsStandOnTheCutoffsTheFilterWindowHandedOver) {
    for (int kind : {4, 9}) {
        ASSERT_NO_FATAL_FAILURE(OpenFor(kind));
        // The filter window hands over cutoffs 40 and 127, which Take_Scaling_Cutoffs puts into
        // the scaling definition before the window opens.
        Hand_Cutoffs_To_Scaling(static_cast<std::int16_t>(kind), 40, 127);
        Take_Scaling_Cutoffs(kind);
        ASSERT_TRUE(Open(kind));
        EXPECT_EQ(GraphEngine().InterceptOf(kind, 1), 40) << kind;
        EXPECT_EQ(GraphEngine().InterceptOf(kind, 2), 127) << kind;
        // The intercept caption is zero-padded to three digits, 40 giving "040".
        EXPECT_EQ(window->Pictures.Picture(1).intLevel.caption, "040") << kind;
    }
    // Other kinds keep what their definitions hold.
    Def(1).Intercepts[0] = 7;
    Take_Scaling_Cutoffs(1);
    EXPECT_EQ(Def(1).Intercepts[0], 7);
}

}  // namespace
}  // namespace corvane
