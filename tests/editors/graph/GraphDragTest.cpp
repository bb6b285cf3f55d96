// Dragging the graph windows' markers and base levels on the model: the
// marker drop (the time law inverted, the limits, the slider that sends the
// point twice when it moves), the drag-over stream, the base-level drop with
// the cutoff shown in the filter window, the windows' own rules (marker 1,
// the AWM envelope's markers 4 and 5, the cutoff label on drag-over) and the
// base levels Reset takes back. Every change is checked in the simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "editors/element/FilterCutoffs.h"
#include "editors/element/FilterEditor.h"
#include "editors/graph/GraphDrag.h"
#include "editors/graph/GraphEditor.h"
#include "editors/graph/GraphShared.h"
#include "editors/graph/GraphTestSupport.h"
#include "support/AuditionNote.h"
#include "support/ParameterChange.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using namespace test;

// AfmElement: operator 3's block, operator 1's block, the two filters.
constexpr int Op3 = 135;
constexpr int Op1 = 225;
constexpr int AfmFilter1 = 296;
constexpr int AfmFilter2 = 325;
constexpr int Hpf = 2;
constexpr int Thru = 0;

using test::AuditionNote;

// Operator 3's envelope as the drawing tests draw it: hold time 0, every
// rate 63, levels 0, 63, 50, 40, 30, 0, 0.
void Op3Rates63(VoiceRecords& r) {
    r.afm[0][Op3 + 13] = 63;
    for (int i = 0; i < 6; ++i) r.afm[0][Op3 + i] = 63;
    const int levels[] = {63, 50, 40, 30, 0, 0};
    for (int i = 0; i < 6; ++i) r.afm[0][Op3 + 6 + i] = static_cast<std::uint8_t>(levels[i]);
    r.afm[0][Op3 + 14] = 0;
}

class GraphDragTest : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        Initialise_Globals(prog.path());  // the cutoff texts
    }

    // The window of `kind` opened as Open_Graph_Editor opens it.
    GraphWindowModel& Open(int kind) {
        windows[kind] = std::make_unique<GraphWindowModel>(kind);
        GraphWindowModel& w = *windows[kind];
        Take_Scaling_Cutoffs(kind);
        Build_Graph_Definition(static_cast<std::int16_t>(kind), Loaded().CurrentElement);
        Load_Graph_Values(static_cast<std::int16_t>(kind));
        std::string caption;
        EXPECT_TRUE(Init_Graph_Editor(w, caption, Def(kind).GraphCount, kind, {}));
        arrivals.clear();
        return w;
    }

    static GraphDragSource Marker(int index, const std::string& caption = "") { return {"Marker", index, caption}; }
    static GraphDragSource Label(int graph) { return {"Intercept", graph, ""}; }
    static int Point(int kind, int graph, int point) { return GraphEngine().Point(kind, graph, point); }
    // Where the marker of point p of graph g is drawn.
    GraphLabel& Drawn(int kind, int g, int p) {
        return windows[kind]->Pictures.Picture(g).markers[static_cast<std::size_t>(p)];
    }
    // The sequence of what reached the synthesizer: 'P' a parameter change,
    // 'N' an audition note message.
    std::string Sequence() const {
        std::string out;
        for (const Arrival& a : arrivals) {
            if (a.bytes.size() == 11 && a.bytes[4] != 0x7A) out += 'P';
            if (a.bytes.size() == 3) out += 'N';
        }
        return out;
    }

    std::map<int, std::unique_ptr<GraphWindowModel>> windows;
};

TEST_F(GraphDragTest, TheInvertedTimeLaw) {
    struct Case {
        double t;
        int rate;
    };
    const Case cases[] = {
        {86.4052, 31}, {459.8015, 10}, {SegmentWidth(63, 1), 63}, {1, 608}, {0.4, 608}, {-30, 608}, {15000, 0},
        {14999, 0},    {40000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Rate_Of_Width(c.t), c.rate) << "t " << c.t;
}

// Marker "2" of operator 3 pressed and dropped at (116.3425, 40) without a
// move between: rate 2 31, level 2 40; the drop moves the slider from 63 to
// 31, so the pair goes twice, each with the audition.
TEST_F(GraphDragTest, AMarkerDropAppliesThePointTwiceWhenTheSliderMoves) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0, AfmAndAwm, Op3Rates63));
    GraphWindowModel& w = Open(0);
    ASSERT_EQ(Drawn(0, 3, 3).caption, "2");
    ASSERT_TRUE(Graph_Marker_MouseDown(w, 19, DragButton));
    EXPECT_EQ(GraphEngine().CurPointIndex[0], 35);
    EXPECT_EQ(GraphEngine().CurGraph[0], 3);
    EXPECT_EQ(w.Slider.Value(), 63);
    EXPECT_TRUE(ParameterChanges().empty());

    Graph_DragDrop(w, Marker(19, "2"), 116.3425, 40);
    const MidiBytes level = {0xF0, 0x43, 0x10, 0x34, 0x36, 0x00, 0x00, 0x07, 0x00, 0x28, 0xF7};
    const MidiBytes rate = {0xF0, 0x43, 0x10, 0x34, 0x36, 0x00, 0x00, 0x01, 0x00, 0x1F, 0xF7};
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{level, rate, level, rate}));
    EXPECT_EQ(Sequence(), "PPNNNPPNNN");
    EXPECT_EQ(Point(0, 3, 3), 31);
    EXPECT_EQ(Point(0, 3, 11), 40);
    EXPECT_EQ(w.Box_Text(35), "31");
    EXPECT_EQ(w.Box_Text(43), "40");
    EXPECT_EQ(w.Slider.Value(), 31);
    // The box the press made current stays current.
    EXPECT_EQ(w.Box(35).textColour, CurrentBoxText);
    EXPECT_NEAR(Drawn(0, 3, 3).x, 116.3425, 0.01);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // Dropped left of the previous marker: 608, held to the rate's top 63.
    arrivals.clear();
    Graph_DragDrop(w, Marker(19, "2"), 10, 40);
    EXPECT_EQ(Point(0, 3, 3), 63);
    EXPECT_EQ(ParameterChanges().size(), 4u);
}

// A marker dropped where it stands gives back its own values, also the
// markers after the sustain segment; the slider stays, so the point goes
// once. The hold time's marker takes the X as it is.
TEST_F(GraphDragTest, AMarkerLeftInPlaceGivesBackItsValues) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0, AfmAndAwm, [](VoiceRecords& r) {
        const int rates[] = {20, 31, 10, 45, 10, 7};
        const int levels[] = {60, 12, 33, 44, 5, 0};
        for (int i = 0; i < 6; ++i) {
            r.afm[0][Op1 + i] = static_cast<std::uint8_t>(rates[i]);
            r.afm[0][Op1 + 6 + i] = static_cast<std::uint8_t>(levels[i]);
        }
        r.afm[0][Op1 + 13] = 58;  // hold time 5
        r.afm[0][Op1 + 14] = 17;
    }));
    GraphWindowModel& w = Open(0);
    for (int i = 0; i < 6; ++i) Zoom_Graphs(w, 0);
    for (int p = 1; p <= 7; ++p) {
        SCOPED_TRACE(testing::Message() << "marker " << p);
        const GraphLabel& m = Drawn(0, 1, p);
        ASSERT_TRUE(m.shown);
        const int x = Point(0, 1, p);
        const int y = Point(0, 1, p + 8);
        ASSERT_TRUE(Graph_Marker_MouseDown(w, p, DragButton));
        arrivals.clear();
        Graph_DragDrop(w, Marker(p, m.caption), m.x, m.y);
        EXPECT_EQ(Point(0, 1, p), x);
        EXPECT_EQ(Point(0, 1, p + 8), y);
        EXPECT_EQ(ParameterChanges().size(), 2u);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Every value a marker can show, set through its value box, is given back
// by a drop where its marker is drawn: the value goes to a place and the
// place back to the same value, for every marker that takes a press, in
// every kind, in the first and last graph, and for the envelopes zoomed in,
// at zoom level 1 and zoomed out. The level the marker is drawn at is set
// alongside, so that the levels' range is walked as well.
TEST_F(GraphDragTest, EveryValueGoesToAPlaceAndBackUnchanged) {
    const auto set = [](GraphWindowModel& w, int box, int v) {
        Select_Graph_Point(w, box);
        w.Slider.SetValue(std::clamp(v, w.Slider.Max(), w.Slider.Min()));
    };
    int checked = 0;
    for (int kind = 0; kind < GraphKind::Count; ++kind) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        for (bool hold : {false, true}) {
            if (hold && kind != GraphKind::AwmEg) continue;
            ASSERT_NO_FATAL_FAILURE(OpenFor(kind, AfmAndAwm, [hold](VoiceRecords& r) { r.awm[0][88] = hold ? 1 : 0; }));
            GraphWindowModel& w = Open(kind);
            ASSERT_EQ(w.Pictures.HoldMode, hold);
            // Thousands of changes go out: the synthesizer's part is checked
            // elsewhere.
            sim.reset();
            const GraphDef& d = Def(kind);
            const int half = d.ValuesPerGraph / 2;
            for (int graph : {1, int{d.GraphCount}}) {
                for (int zoomsIn : IsEnvelopeKind(kind) ? std::vector<int>{3, 0, -6} : std::vector<int>{0}) {
                    Zoom_Graphs(w, -1);
                    for (int i = 0; i < std::abs(zoomsIn); ++i) Zoom_Graphs(w, zoomsIn > 0 ? 1 : 0);
                    for (int m = 1; m <= half; ++m) {
                        const int index = GraphMarkerIndex(graph, m);
                        const int box = (graph - 1) * 16 + m;
                        if (!Graph_Marker_MouseDown(w, index, DragButton)) continue;
                        // Break points keep their order: the others make way.
                        if (IsScalingKind(kind)) {
                            for (int p = 1; p < m; ++p) set(w, (graph - 1) * 16 + p, p - 1);
                            for (int p = half; p > m; --p)
                                set(w, (graph - 1) * 16 + p, graphshared::LastNote - (half - p));
                        }
                        Select_Graph_Point(w, box);
                        const int low = w.Slider.Max();
                        const int high = w.Slider.Min();
                        Select_Graph_Point(w, box + 8);
                        int levelLow = w.Slider.Max();
                        int levelHigh = w.Slider.Min();
                        if (IsScalingKind(kind)) {
                            // Offsets within the level band (one beyond it is
                            // drawn at the band's edge and dropped into it).
                            const int base = GraphEngine().InterceptOf(kind, graph);
                            levelLow = std::max(levelLow, d.LevelMin - base);
                            levelHigh = std::min(levelHigh, d.LevelMax - base);
                        }
                        arrivals.clear();
                        for (int v = low; v <= high; ++v) {
                            if (w.Box(box + 8).enabled)
                                set(w, box + 8, levelLow + (v - low) * 7 % (levelHigh - levelLow + 1));
                            set(w, box, v);
                            const GraphLabel drawn = Drawn(kind, graph, m);
                            if (!drawn.shown) continue;
                            const int x = Point(kind, graph, m);
                            const int y = SignedPointValue(Point(kind, graph, m + 8));
                            ASSERT_TRUE(Graph_Marker_MouseDown(w, index, DragButton));
                            Graph_DragDrop(w, Marker(index, drawn.caption), drawn.x, drawn.y);
                            ++checked;
                            if (Point(kind, graph, m) == x && SignedPointValue(Point(kind, graph, m + 8)) == y)
                                continue;
                            ADD_FAILURE()
                                << "graph " << graph << " zoom " << w.ZoomLevelText << " marker " << m << " (" << x
                                << ", " << y << ") dropped at (" << drawn.x << ", " << drawn.y << ") gives ("
                                << Point(kind, graph, m) << ", " << SignedPointValue(Point(kind, graph, m + 8)) << ")";
                            return;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 3000);
}

// Every drag-over event stores, draws and sends at once: a move that
// changes the rate sends the pair twice (the slider's own change, then the
// handler's), one that changes only the level once; each pair with the note.
TEST_F(GraphDragTest, EveryDragOverSendsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(0, AfmAndAwm, Op3Rates63));
    GraphWindowModel& w = Open(0);
    ASSERT_TRUE(Graph_Marker_MouseDown(w, 19, DragButton));
    const float x0 = SegmentWidth(63, 1);
    for (int rate : {31, 30, 29, 28, 27}) Graph_DragOver(w, Marker(19, "2"), x0 + SegmentWidth(rate, 1), 40);
    EXPECT_EQ(Point(0, 3, 3), 27);
    EXPECT_EQ(ParameterChanges().size(), 20u);
    EXPECT_EQ(Notes().size(), 10 * AuditionNote.size());
    arrivals.clear();
    Graph_DragOver(w, Marker(19, "2"), x0 + SegmentWidth(27, 1), 45.2);
    EXPECT_EQ(Sequence(), "PPNNN");
    EXPECT_EQ(Point(0, 3, 11), 45);
    // A drop left of the start, far right, far above and below: within limits.
    Graph_DragOver(w, Marker(19, "2"), -1e9, 1e9);
    EXPECT_EQ(Point(0, 3, 3), 63);
    EXPECT_EQ(Point(0, 3, 11), 63);
    Graph_DragOver(w, Marker(19, "2"), 1e12, -1e12);
    EXPECT_EQ(Point(0, 3, 3), 0);
    EXPECT_EQ(Point(0, 3, 11), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Zoomed out beyond a segment of 15000, the drop gives rate 0, the law's
// value at 15000.
TEST_F(GraphDragTest, ASegmentWiderThanTheLawGivesRateZero) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(5, AfmAndAwm, [](VoiceRecords& r) {
        r.awm[0][88] = 0;  // "Normal"
        r.awm[0][89] = 63;
    }));
    GraphWindowModel& w = Open(5);
    for (int i = 0; i < 6; ++i) Zoom_Graphs(w, 0);
    ASSERT_TRUE(Graph_Marker_MouseDown(w, 2, DragButton));
    Graph_DragDrop(w, Marker(2, "2"), 20000, 30);
    EXPECT_EQ(Point(5, 1, 2), 0);
    EXPECT_EQ(Point(5, 1, 10), 30);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphDragTest, TheWindowsOwnRulesForMarkers) {
    // A right press, and marker 1 of the pitch, AWM and filter envelopes,
    // start nothing; marker 1 of the AFM envelope (its hold time) does.
    ASSERT_NO_FATAL_FAILURE(OpenFor(0));
    for (int kind : {0, 2, 3}) {
        GraphWindowModel& w = Open(kind);
        EXPECT_FALSE(Graph_Marker_MouseDown(w, 2, 2)) << kind;
        EXPECT_EQ(Graph_Marker_MouseDown(w, 1, DragButton), kind == 0) << kind;
        EXPECT_FALSE(Graph_Marker_MouseDown(w, 8, DragButton)) << kind;
    }
    ASSERT_NO_FATAL_FAILURE(OpenFor(5));
    for (int kind : {5, 7, 8}) EXPECT_FALSE(Graph_Marker_MouseDown(Open(kind), 1, DragButton)) << kind;

    // The AWM envelope's markers "4" and "5" move in time only, at level 0.
    GraphWindowModel& w = Open(5);
    ASSERT_TRUE(Graph_Marker_MouseDown(w, 4, DragButton));
    const float x = Drawn(5, 1, 4).x;
    Graph_DragOver(w, Marker(4, "4"), x, 50);
    EXPECT_EQ(Point(5, 1, 12), 0);
    EXPECT_EQ(w.Box_Text(12), "00");
    Graph_DragDrop(w, Marker(4, "4"), x + 3, 61);
    EXPECT_EQ(Point(5, 1, 12), 0);
    // A source that is no marker or label, and a marker of index 8, change nothing.
    arrivals.clear();
    Graph_DragDrop(w, {"Other", 2, "2"}, x, 20);
    Graph_DragDrop(w, Marker(8), x, 20);
    Graph_DragDrop(w, Marker(0), x, 20);
    EXPECT_TRUE(ParameterChanges().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The first marker of the AWM envelope: in the mode "Normal" its X value
// comes from the time law from (0, 0), in the mode "Hold" it is the X itself
// (where the drawing puts it in each mode).
TEST_F(GraphDragTest, TheAwmEnvelopesFirstMarkerFollowsItsMode) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(5, AfmAndAwm, [](VoiceRecords& r) { r.awm[0][89] = 40; }));
    GraphWindowModel& w = Open(5);
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "Hold" : "Normal");
        w.Pictures.HoldMode = hold;
        Draw_Graph(w.Pictures, 1, 5);
        ASSERT_TRUE(Start_Marker_Drag(w, 1, DragButton));
        const GraphLabel m = Drawn(5, 1, 1);
        arrivals.clear();
        Graph_Drop_Handler(w, 1, Marker(1, "1"), m.x, m.y);
        EXPECT_EQ(Point(5, 1, 1), 40);
        EXPECT_EQ(Point(5, 1, 9), 63);
        Graph_Drop_Handler(w, 1, Marker(1, "1"), hold ? 25.4 : SegmentWidth(25, 1), 10);
        EXPECT_EQ(Point(5, 1, 1), 25);
        EXPECT_EQ(Point(5, 1, 9), 63);
        Graph_Drop_Handler(w, 1, Marker(1, "1"), m.x, m.y);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Break points follow the pointer's key between their neighbours; an offset
// is the level under the pointer less the base level, held in the band and
// stored as 127 - offset when negative.
TEST_F(GraphDragTest, AScalingMarkerTakesTheKeyAndTheOffsetFromItsBase) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(1, AfmAndAwm, [](VoiceRecords& r) {
        r.afm[0][Op1 + 29] = 99;
        const int breaks[] = {20, 40, 60, 80};
        for (int i = 0; i < 4; ++i) r.afm[0][Op1 + 30 + i] = static_cast<std::uint8_t>(breaks[i]);
        for (int i = 0; i < 4; ++i) r.afm[0][Op1 + 34 + 2 * i] = 1;
    }));
    GraphWindowModel& w = Open(1);
    ASSERT_TRUE(Graph_Marker_MouseDown(w, 2, DragButton));
    Graph_DragDrop(w, Marker(2, "2"), 50.4, 109.6);
    EXPECT_EQ(Point(1, 1, 2), 50);
    EXPECT_EQ(Point(1, 1, 10), 11);
    EXPECT_EQ(w.Box_Text(2), NoteName(50));
    EXPECT_EQ(w.Box_Text(10), "+11");
    // The base level goes first, without the note, then the pair.
    EXPECT_EQ(ParameterChanges().front(), ParameterChange(0x56, 0, 0x1B, 0, 99));
    Graph_DragDrop(w, Marker(2, "2"), 70, -20);
    EXPECT_EQ(Point(1, 1, 2), 59);
    EXPECT_EQ(Point(1, 1, 10), 127 + 99);
    EXPECT_EQ(w.Box_Text(10), "-99");
    Graph_DragDrop(w, Marker(2, "2"), 10, 200);
    EXPECT_EQ(Point(1, 1, 2), 21);
    EXPECT_EQ(Point(1, 1, 10), 28);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A marker taken away from its point keeps the press's offset to the point
// through the drag: the point moves as far as the pointer. A press on a
// base-level label given no grip keeps none, nor does a later marker press
// without one.
TEST_F(GraphDragTest, AMarkerTakenAwayFromItsPointKeepsThePressesOffsetToIt) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(1, AfmAndAwm, [](VoiceRecords& r) {
        r.afm[0][Op1 + 29] = 60;
        const int breaks[] = {20, 40, 60, 80};
        for (int i = 0; i < 4; ++i) {
            r.afm[0][Op1 + 30 + i] = static_cast<std::uint8_t>(breaks[i]);
            r.afm[0][Op1 + 34 + 2 * i] = 1;  // offsets +10
            r.afm[0][Op1 + 35 + 2 * i] = 10;
        }
    }));
    GraphWindowModel& w = Open(1);
    const GraphLabel m = Drawn(1, 1, 2);
    const int offset = Point(1, 1, 10);
    ASSERT_TRUE(Graph_Marker_MouseDown(w, 2, DragButton, {true, m.x, m.y, m.x - 3, m.y + 12}));
    Graph_DragOver(w, Marker(2, "2"), m.x - 3, m.y + 12);
    EXPECT_EQ(Point(1, 1, 2), 40);
    EXPECT_EQ(Point(1, 1, 10), offset);
    Graph_DragOver(w, Marker(2, "2"), m.x - 3 + 5.2, m.y + 12 + 7.4);
    EXPECT_EQ(Point(1, 1, 2), 45);
    EXPECT_EQ(Point(1, 1, 10), offset + 7);
    Graph_DragDrop(w, Marker(2, "2"), m.x - 3 - 4, m.y + 12);
    EXPECT_EQ(Point(1, 1, 2), 36);
    EXPECT_EQ(Point(1, 1, 10), offset);

    // The base level follows the pointer itself.
    ASSERT_TRUE(Int_level_MouseDown(w, 1, DragButton));
    Graph_DragDrop(w, Label(1), 100, 70.5);
    EXPECT_EQ(w.Pictures.Picture(1).baseLevel, 70);
    ASSERT_TRUE(Graph_Marker_MouseDown(w, 2, DragButton));
    Graph_DragDrop(w, Marker(2, "2"), 50.4, 70 + offset);
    EXPECT_EQ(Point(1, 1, 2), 50);
    EXPECT_EQ(Point(1, 1, 10), offset);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The output level's label dropped at Y 99.7 reads "099" and sends 99; it
// stops at 127 above the graph and at 0 below; a drag-over sends as well.
TEST_F(GraphDragTest, TheOutputLevelFollowsItsLabel) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(1));
    GraphWindowModel& w = Open(1);
    ASSERT_TRUE(Int_level_MouseDown(w, 2, DragButton));
    EXPECT_EQ(GraphEngine().CurPointIndex[1], 17);
    Graph_DragDrop(w, Label(2), 140, 99.7);
    EXPECT_EQ(w.Pictures.Picture(2).intLevel.caption, "099");
    EXPECT_TRUE(w.Pictures.Picture(2).intLevel.shown);
    EXPECT_EQ(GraphEngine().InterceptOf(1, 2), 99);
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{{0xF0, 0x43, 0x10, 0x34, 0x46, 0x00, 0x00, 0x1B, 0x00, 0x63, 0xF7}}));
    EXPECT_EQ(Notes(), AuditionNote);
    arrivals.clear();
    Graph_DragOver(w, Label(2), 140, 300);
    EXPECT_EQ(w.Pictures.Picture(2).intLevel.caption, "127");
    Graph_DragOver(w, Label(2), 140, -4);
    EXPECT_EQ(w.Pictures.Picture(2).intLevel.caption, "000");
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{ParameterChange(0x46, 0, 0x1B, 0, 127), ParameterChange(0x46, 0, 0x1B, 0, 0)}));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // A press on the label of the current graph only shows the hint.
    Select_Graph_Point(w, 3);
    ASSERT_TRUE(Int_level_MouseDown(w, 1, DragButton));
    EXPECT_EQ(services.ui.StatusText(), "Change level by dragging mouse up/down");
    EXPECT_EQ(GraphEngine().CurPointIndex[1], 3);
    EXPECT_FALSE(Int_level_MouseDown(w, 1, 2));

    // The AWM output level, in the element's header.
    ASSERT_NO_FATAL_FAILURE(OpenFor(6));
    GraphWindowModel& awm = Open(6);
    ASSERT_TRUE(Int_level_MouseDown(awm, 1, DragButton));
    Graph_DragDrop(awm, Label(1), 100, 64.9);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(3, 0x20, 0, 0, 64)}));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

class CutoffScalingTest : public GraphDragTest {
protected:
    // The AFM element with filter 1 a high-pass and filter 2 a low-pass
    // one, its filter window open and its scaling window opened around the
    // cutoffs 40 and 127.
    GraphWindowModel& OpenScaling() {
        OpenFor(4, AfmAndAwm, [](VoiceRecords& r) {
            r.afm[0][AfmFilter1] = Hpf;
            r.afm[0][AfmFilter1 + 1] = 40;
            r.afm[0][AfmFilter2] = 1;
            r.afm[0][AfmFilter2 + 1] = 127;
        });
        filter = std::make_unique<FilterEditorModel>(AfmFilterWindow);
        filter->Form_Load({});
        EXPECT_EQ(filter->Cell_Text(FilterCell::Type1), "HPF");
        filter->Hand_Cutoffs_To_Scaling();
        EXPECT_EQ(Scaling_Cutoffs(4), (std::array<std::int16_t, 2>{40, 127}));
        return Open(4);
    }
    // The filter window's cutoff cell of filter 1 or 2.
    std::string Shown(int filterNumber) const {
        return filter->Cell_Text(filterNumber == 1 ? FilterCell::Cutoff1 : FilterCell::Cutoff2);
    }
    std::unique_ptr<FilterEditorModel> filter;
};

// Filter 2's label moves nothing while dragged; dropped at Y 80.6 it sends
// cutoff 80 to filter 2 and shows it in FilterCutoffs and the filter window.
TEST_F(CutoffScalingTest, ACutoffChangesOnTheDropOnly) {
    GraphWindowModel& w = OpenScaling();
    ASSERT_TRUE(Int_level_MouseDown(w, 2, DragButton));
    Graph_DragOver(w, Label(2), 100, 80.6);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(GraphEngine().InterceptOf(4, 2), 127);
    EXPECT_EQ(Shown(2), Cutoff_Text(127));

    Graph_DragDrop(w, Label(2), 100, 80.6);
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{{0xF0, 0x43, 0x10, 0x34, 0x09, 0x01, 0x00, 0x01, 0x00, 0x50, 0xF7}}));
    EXPECT_EQ(Notes(), AuditionNote);
    EXPECT_EQ(Shown(2), "2.047kHz (080)");
    EXPECT_EQ(FilterCutoffs(1, 3), 80);
    EXPECT_EQ(w.Pictures.Picture(2).intLevel.caption, "080");
    EXPECT_EQ(Loaded().AfmEditBuffer[AfmFilter2 + 1], 80);
    // Markers follow the pointer all the same.
    ASSERT_TRUE(Graph_Marker_MouseDown(w, 9, DragButton));
    arrivals.clear();
    Graph_DragOver(w, Marker(9, "1"), 10, 70);
    EXPECT_FALSE(ParameterChanges().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(CutoffScalingTest, HighPassTopHertzTextsAndThru) {
    GraphWindowModel& w = OpenScaling();
    // The "HPF" filter 1 stops at 114; filter 2 does not.
    ASSERT_TRUE(Int_level_MouseDown(w, 1, DragButton));
    Graph_DragDrop(w, Label(1), 100, 126);
    EXPECT_EQ(GraphEngine().InterceptOf(4, 1), 114);
    EXPECT_EQ(ParameterChanges().back(), ParameterChange(9, 0, 1, 0, 114));
    Graph_DragDrop(w, Label(1), 100, 65.99);
    EXPECT_EQ(Shown(1), "950.3 Hz (065)");
    ASSERT_TRUE(Int_level_MouseDown(w, 2, DragButton));
    Graph_DragDrop(w, Label(2), 100, 126);
    EXPECT_EQ(GraphEngine().InterceptOf(4, 2), 126);
    // Under "thru" the cell shows no number; the cutoff is kept and sent.
    filter->Cell_Click(FilterCell::Type2);
    filter->Slider_Change(Thru);
    ASSERT_EQ(filter->Cell_Text(FilterCell::Type2), "thru");
    arrivals.clear();
    Graph_DragDrop(w, Label(2), 100, 30);
    EXPECT_EQ(Shown(2), "  ----------");
    EXPECT_EQ(FilterCutoffs(1, 3), 30);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 1, 1, 0, 30)}));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// With the filter window closed the drop still stores, draws and sends,
// reading "HPF" and "thru" from the edit buffer, and writes no window.
TEST_F(CutoffScalingTest, WithTheFilterWindowClosed) {
    GraphWindowModel& w = OpenScaling();
    filter.reset();
    ASSERT_EQ(Open_Filter_Editor(ElementKind::Afm), nullptr);
    ASSERT_TRUE(Int_level_MouseDown(w, 1, DragButton));
    Graph_DragDrop(w, Label(1), 100, 120);
    EXPECT_EQ(GraphEngine().InterceptOf(4, 1), 114);
    EXPECT_EQ(FilterCutoffs(1, 0), 114);
    Loaded().AfmEditBuffer[AfmFilter2] = Thru;
    ASSERT_TRUE(Int_level_MouseDown(w, 2, DragButton));
    arrivals.clear();
    Graph_DragDrop(w, Label(2), 100, 120);
    EXPECT_EQ(GraphEngine().InterceptOf(4, 2), 120);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 1, 1, 0, 120)}));
    EXPECT_EQ(FilterCutoffs(1, 3), 120);
    // A filter window opened again shows the cutoffs the voice now holds.
    filter = std::make_unique<FilterEditorModel>(AfmFilterWindow);
    filter->Form_Load({});
    EXPECT_EQ(Shown(1), Cutoff_Text(114));
    Graph_DragDrop(w, Label(2), 100, 50);
    EXPECT_EQ(FilterCutoffs(1, 3), 50);
    EXPECT_EQ(Shown(2), "  ----------") << "under the \"thru\" the edit buffer now holds";
}

// The AWM element's cutoffs go at sub-addresses 3 and 4 of its slot; a
// "thru" filter 1 read from the edit buffer takes its cutoff all the same.
TEST_F(GraphDragTest, TheAwmCutoffsGoToTheAwmFilters) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(9, AfmAndAwm, [](VoiceRecords& r) {
        r.awm[0][27] = Thru;
        r.awm[0][56] = Hpf;
    }));
    GraphWindowModel& w = Open(9);
    ASSERT_TRUE(Int_level_MouseDown(w, 1, DragButton));
    Graph_DragOver(w, Label(1), 100, 50);
    EXPECT_TRUE(ParameterChanges().empty());
    Graph_DragDrop(w, Label(1), 100, 126.5);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 0x23, 1, 0, 126)}));
    EXPECT_EQ(FilterCutoffs(2, 0), 126);
    // Filter 2's "HPF" sets no top: only filter 1's does.
    ASSERT_TRUE(Int_level_MouseDown(w, 2, DragButton));
    Graph_DragDrop(w, Label(2), 100, 126.5);
    EXPECT_EQ(ParameterChanges().back(), ParameterChange(9, 0x24, 1, 0, 126));
    EXPECT_EQ(FilterCutoffs(2, 3), 126);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Box 1 current, a click on graph 2, then a press on its label: box 17
// becomes current and the cutoff goes to filter 2.
TEST_F(CutoffScalingTest, ALabelOfAnotherGraphThanTheCurrentBoxTakesItsGraph) {
    GraphWindowModel& w = OpenScaling();
    ASSERT_EQ(GraphEngine().CurPointIndex[4], 1);
    Graph_Click(w, 2);
    ASSERT_TRUE(Int_level_MouseDown(w, 2, DragButton));
    EXPECT_EQ(GraphEngine().CurPointIndex[4], 17);
    EXPECT_EQ(GraphEngine().CurGraph[4], 2);
    Graph_DragDrop(w, Label(2), 100, 90);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 1, 1, 0, 90)}));
    // Even with the kind's graph moved there by hand.
    Select_Graph_Point(w, 1);
    GraphEngine().CurGraph[4] = 2;
    ASSERT_TRUE(Int_level_MouseDown(w, 2, DragButton));
    EXPECT_EQ(GraphEngine().CurPointIndex[4], 17);
}

// Reset sends every cutoff the window opened with once, without the note,
// into FilterCutoffs and the filter window.
TEST_F(CutoffScalingTest, ResetPutsTheOpeningCutoffsBack) {
    GraphWindowModel& w = OpenScaling();
    ASSERT_TRUE(Int_level_MouseDown(w, 2, DragButton));
    Graph_DragDrop(w, Label(2), 100, 80);
    arrivals.clear();
    std::string caption;
    ASSERT_TRUE(Reset_Graph_Editor(w, caption, {}));
    const auto changes = ParameterChanges();
    EXPECT_EQ(std::count(changes.begin(), changes.end(), ParameterChange(9, 1, 1, 0, 127)), 1);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), ParameterChange(9, 0, 1, 0, 40)), 1);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(FilterCutoffs(1, 3), 127);
    EXPECT_EQ(Shown(2), Cutoff_Text(127));
    EXPECT_EQ(Shown(1), Cutoff_Text(40));
    EXPECT_EQ(GraphEngine().InterceptOf(4, 2), 127);
    EXPECT_EQ(w.Pictures.Picture(2).intLevel.caption, "127");
    EXPECT_EQ(Loaded().AfmEditBuffer[AfmFilter2 + 1], 127);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Operator 1's level dragged from 99 to 80 stays 80 when another graph
// window opens: a slider move in kind 1 sends 80. Reset sends 99 before
// every offset.
TEST_F(GraphDragTest, ResetPutsTheOpeningOutputLevelBack) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(1, AfmAndAwm, [](VoiceRecords& r) { r.afm[0][Op1 + 29] = 99; }));
    GraphWindowModel& w = Open(1);
    ASSERT_TRUE(Int_level_MouseDown(w, 1, DragButton));
    Graph_DragDrop(w, Label(1), 140, 80);
    EXPECT_EQ(Loaded().AfmEditBuffer[Op1 + 29], 80);
    Open(0);
    Select_Graph_Point(w, 9);
    w.Slider.SetValue(5);
    EXPECT_EQ(ParameterChanges().front(), ParameterChange(0x56, 0, 0x1B, 0, 80));

    arrivals.clear();
    std::string caption;
    ASSERT_TRUE(Reset_Graph_Editor(w, caption, {}));
    std::vector<MidiBytes> levels;
    for (const MidiBytes& m : ParameterChanges())
        if (m[4] == 0x56 && m[7] == 0x1B) levels.push_back(m);
    EXPECT_EQ(levels, std::vector<MidiBytes>(4, ParameterChange(0x56, 0, 0x1B, 0, 99)));
    EXPECT_EQ(Loaded().AfmEditBuffer[Op1 + 29], 99);
    EXPECT_EQ(w.Pictures.Picture(1).intLevel.caption, "099");
    EXPECT_TRUE(Notes().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

}  // namespace
}  // namespace corvane
