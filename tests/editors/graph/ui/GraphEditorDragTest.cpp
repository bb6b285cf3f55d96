// Dragging markers and base-level labels in the graph windows with the
// mouse: a press on the label begins the drag, every move over a picture of
// the window is a drag-over in that picture's scale, the release over one
// the drop; redraws that hide the dragged marker do not end the drag, a
// release anywhere does. The cutoff scaling window opened by the filter
// window writes its dragged cutoffs there.
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "editors/element/FilterCutoffs.h"
#include "editors/element/ui/FilterEditorWindow.h"
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphDrag.h"
#include "editors/graph/GraphDrawing.h"
#include "editors/graph/ui/GraphEditorWindow.h"
#include "editors/graph/ui/GraphOpener.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "midi/MidiMonitor.h"
#include "platform/ui/ManualDrag.h"
#include "support/Fixtures.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceCodec.h"

namespace corvane {
namespace {

using namespace test;

constexpr int Op3 = 135;
constexpr int Op1 = 225;

class GraphEditorDragTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        Initialise_Globals(prog.path());
        Midi().SynthDeviceNo = 0;
        Midi().SynthRxChannel = 0;
        shell->MainWindow().resize(1500, 950);
    }
    // The pointer finds the window on top, within the test screen (800 x
    // 800): the MIDI monitor, a window of its own that the test screen
    // stacks over the main window, goes, and the graph window `w` moves to
    // the MDI area's top left corner.
    void StandAside(QWidget* w) {
        Set_Monitor_Visible(false);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &shell->MainWindow() && top->isVisible()) top->hide();
        if (auto* frame = w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr) {
            frame->move(0, 0);
            frame->raise();
        }
    }
    // A built voice of mode 8 (slot 1 AFM, slot 2 AWM), changed first.
    void StartBuilt(const std::function<void(VoiceRecords&)>& change) {
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY77, 8));
        change(r);
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, JoinVoiceMessage(r)));
    }
    void StartGrandPiano() {
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
    }
    // The element button, then the toolbar button; the window of `name`.
    GraphEditorWindow* Open(int elementButton, int button, const char* name) {
        Editor_Button_Click(static_cast<std::int16_t>(elementButton));
        Editor_Button_Click(static_cast<std::int16_t>(button));
        auto* w = windows().WindowAs<GraphEditorWindow>(name);
        StandAside(w);
        Forget();
        return w;
    }
    // The pixel of Graph(g) nearest to (x, y) of its user scale.
    static QPoint At(GraphEditorWindow* w, int g, double x, double y) {
        DrawingSurface* pic = w->Graph[static_cast<std::size_t>(g)];
        return {static_cast<int>(std::lround(pic->ToPixelX(x))), static_cast<int>(std::lround(pic->ToPixelY(y)))};
    }
    // A pixel row of Graph(g) where the base-level label, pressed (Press)
    // where it stands now, is dropped at `level`: the label's level moved as
    // far as the pointer, in [level, level + 1).
    static int RowOfLevel(GraphEditorWindow* w, int g, int level) {
        DrawingSurface* pic = w->Graph[static_cast<std::size_t>(g)];
        QLabel* label = w->Int_level[static_cast<std::size_t>(g)];
        const double pressed = pic->ToUserY(label->mapTo(pic, label->rect().center()).y());
        const double base = w->Model().Pictures.Picture(g).intLevel.y;
        for (int py = 0; py < pic->height(); ++py)
            if (static_cast<int>(std::floor(base + pic->ToUserY(py) - pressed)) == level) return py;
        ADD_FAILURE() << "no pixel row at level " << level;
        return 0;
    }
    static void Press(QWidget* label, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(label, button, {}, label->rect().center());
    }
    static void MoveTo(QWidget* over, const QPoint& at) { QTest::mouseMove(over, at); }
    static void ReleaseAt(QWidget* over, const QPoint& at) { QTest::mouseRelease(over, Qt::LeftButton, {}, at); }
    static bool Dragging(QWidget* label) {
        auto* drag = label->findChild<ManualDrag*>();
        return drag && drag->Active();
    }
    static QColor Back(QWidget* w) { return w->palette().color(QPalette::Window); }
    void Activate(QWidget* w) {
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->mdiArea()->setActiveSubWindow(frame);
    }
};

// Operator 3's envelope: hold time 0, every rate 63, levels 0, 63, 50, 40,
// 30, 0, 0.
void Op3Rates63(VoiceRecords& r) {
    r.afm[0][Op3 + 13] = 63;
    for (int i = 0; i < 6; ++i) r.afm[0][Op3 + i] = 63;
    const int levels[] = {63, 50, 40, 30, 0, 0};
    for (int i = 0; i < 6; ++i) r.afm[0][Op3 + 6 + i] = static_cast<std::uint8_t>(levels[i]);
    r.afm[0][Op3 + 14] = 0;
}

TEST_F(GraphEditorDragTest, AMarkerPressedAndDroppedWithoutAMoveSendsItsPointTwice) {
    ASSERT_NO_FATAL_FAILURE(StartBuilt(Op3Rates63));
    GraphEditorWindow* w = Open(2, 8, "AFMEG_Editor");
    ASSERT_NE(w, nullptr);
    QLabel* marker = w->Graph_Marker[19];
    ASSERT_TRUE(marker->isVisible());
    ASSERT_EQ(marker->text(), "2");
    Press(marker);
    EXPECT_TRUE(Dragging(marker));
    EXPECT_EQ(Back(w->boxinp(35)), QColor(0, 0, 0xFF));
    EXPECT_TRUE(ParameterChanges().empty());

    ReleaseAt(w->Graph[3], At(w, 3, 116.3425, 40));
    EXPECT_FALSE(Dragging(marker));
    const MidiBytes level = {0xF0, 0x43, 0x10, 0x34, 0x36, 0x00, 0x00, 0x07, 0x00, 0x28, 0xF7};
    const MidiBytes rate = {0xF0, 0x43, 0x10, 0x34, 0x36, 0x00, 0x00, 0x01, 0x00, 0x1F, 0xF7};
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{level, rate, level, rate}));
    EXPECT_EQ(Notes().size(), 2 * Audition().size());
    EXPECT_EQ(w->boxinp(35)->Caption(), "31");
    EXPECT_EQ(w->boxinp(43)->Caption(), "40");
    EXPECT_EQ(w->EG_Slider->Value(), 31);
    EXPECT_EQ(Back(w->boxinp(35)), QColor(0, 0, 0xFF));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A double click on a marker: its first press and release drop the marker
// where it stands (its point goes once, unchanged), the double click then
// sets the loop point.
TEST_F(GraphEditorDragTest, ADoubleClickOnAMarkerLeavesItsPointAndSetsTheLoopPoint) {
    ASSERT_NO_FATAL_FAILURE(StartBuilt(Op3Rates63));
    GraphEditorWindow* w = Open(2, 8, "AFMEG_Editor");
    ASSERT_NE(w, nullptr);
    QLabel* marker = w->Graph_Marker[19];
    const QPoint centre = marker->rect().center();
    QTest::mousePress(marker, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(marker, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(marker, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(marker, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(Dragging(marker));
    EXPECT_EQ(GraphEngine().Point(0, 3, 3), 63);
    EXPECT_EQ(GraphEngine().Point(0, 3, 11), 50);
    const auto changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], ParameterChange(0x36, 0, 0x07, 0, 50));
    EXPECT_EQ(changes[1], ParameterChange(0x36, 0, 0x01, 0, 63));
    EXPECT_EQ(changes[2], ParameterChange(0x36, 0, 0x0C, 0, 1));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Every move over a picture drags: a changed rate sends the pair twice, a
// changed level only once. A move that takes the marker past the X range
// hides it in the redraw and the drag goes on; a move over another picture
// is read in that picture's scale and still moves operator 3's point; the
// release over no picture ends the drag without a drop.
TEST_F(GraphEditorDragTest, EveryMoveOverAPictureDragsUntilTheRelease) {
    ASSERT_NO_FATAL_FAILURE(StartBuilt(Op3Rates63));
    GraphEditorWindow* w = Open(2, 8, "AFMEG_Editor");
    ASSERT_NE(w, nullptr);
    QLabel* marker = w->Graph_Marker[19];
    Press(marker);
    const float x0 = SegmentWidth(63, 1);
    int previous = 63;
    for (int r : {31, 28, 25, 22, 20}) {
        MoveTo(w->Graph[3], At(w, 3, x0 + SegmentWidth(r, 1), 40));
        const int now = GraphEngine().Point(0, 3, 3);
        EXPECT_NE(now, previous);
        previous = now;
    }
    EXPECT_EQ(ParameterChanges().size(), 20u);
    EXPECT_EQ(Notes().size(), 10 * Audition().size());
    arrivals.clear();
    MoveTo(w->Graph[3], At(w, 3, x0 + SegmentWidth(20, 1), 20));
    EXPECT_EQ(ParameterChanges().size(), 2u);
    EXPECT_EQ(ParameterChanges().back()[7], 0x01);

    MoveTo(w->Graph[3], At(w, 3, 217, 20));
    EXPECT_FALSE(marker->isVisible());
    EXPECT_TRUE(Dragging(marker));
    MoveTo(w->Graph[1], At(w, 1, 116.3425, 40));
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(GraphEngine().Point(0, 3, 3), 31);
    EXPECT_EQ(GraphEngine().Point(0, 3, 11), 40);
    for (const MidiBytes& m : ParameterChanges()) EXPECT_EQ(m[4], 0x36);

    arrivals.clear();
    ReleaseAt(w->Frame1, QPoint(3, 3));
    EXPECT_FALSE(Dragging(marker));
    EXPECT_TRUE(ParameterChanges().empty());
    MoveTo(w->Graph[3], At(w, 3, 60, 10));
    EXPECT_TRUE(ParameterChanges().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A marker drawn away from its point (just above the marker of a close
// neighbour) is taken where the
// pointer presses it: a drag by no pixels leaves its point as it is, a drag
// by n pixels moves the point by n pixels' worth of the graph's units, as
// the drag converts a place into values.
TEST_F(GraphEditorDragTest, AMarkerAwayFromItsPointMovesItByThePointersMovement) {
    struct Case {
        const char* what;
        std::function<void(VoiceRecords&)> change;
        int button;  // of the window on the toolbar
        const char* name;
        int zoomOuts;
        int graph, point;
        // The point's values a drag to (x, y) in the user scale gives.
        std::function<std::pair<int, int>(GraphEditorWindow*, double, double)> valuesAt;
    };
    const Case cases[] = {
        {"operator 3's marker \"6\", zoomed out to 4, above marker \"5\" at the same level", Op3Rates63, 8,
         "AFMEG_Editor", 2, 3, 7,
         [](GraphEditorWindow*, double x, double y) {
             float x0 = 0;  // hold time 0, then five rates of 63
             for (int p = 2; p <= 6; ++p) x0 += SegmentWidth(63, 1);
             return std::pair{std::min(63, Rate_Of_Width(x - x0)), std::clamp(CIntHalfEven(y), 0, 63)};
         }},
        {"operator 1's break point 2, two keys right of break point 1, lifted above its marker",
         [](VoiceRecords& r) {
             r.afm[0][Op1 + 29] = 60;
             const int breaks[] = {40, 42, 80, 100};
             for (int i = 0; i < 4; ++i) {
                 r.afm[0][Op1 + 30 + i] = static_cast<std::uint8_t>(breaks[i]);
                 r.afm[0][Op1 + 34 + 2 * i] = 1;
                 r.afm[0][Op1 + 35 + 2 * i] = 10;
             }
         },
         9, "AFMLevel_Editor", 0, 1, 2,
         [](GraphEditorWindow*, double x, double y) {
             return std::pair{CIntHalfEven(x), CIntHalfEven(y - 60)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartBuilt(c.change));
        GraphEditorWindow* w = Open(2, c.button, c.name);
        ASSERT_NE(w, nullptr);
        for (int i = 0; i < c.zoomOuts; ++i) QTest::mouseClick(w->Zoom[0], Qt::LeftButton);
        DrawingSurface* pic = w->Graph[static_cast<std::size_t>(c.graph)];
        QLabel* marker = w->Graph_Marker[static_cast<std::size_t>(GraphMarkerIndex(c.graph, c.point))];
        ASSERT_TRUE(marker->isVisible());
        const GraphLabel point = w->Model().Pictures.Picture(c.graph).markers[static_cast<std::size_t>(c.point)];
        const QPoint pointAt = At(w, c.graph, point.x, point.y);
        const QPoint taken = marker->geometry().center();
        ASSERT_GT((taken - pointAt).manhattanLength(), 3) << "the marker stands away from its point";
        const int kind = w->Kind();
        const int x = GraphEngine().Point(kind, c.graph, c.point);
        const int y = GraphEngine().Point(kind, c.graph, c.point + 8);
        ASSERT_EQ(c.valuesAt(w, point.x, point.y), std::pair(x, y & 0x7F)) << "the point as drawn";

        Press(marker);
        MoveTo(pic, taken);
        ReleaseAt(pic, taken);
        EXPECT_FALSE(Dragging(marker));
        EXPECT_EQ(GraphEngine().Point(kind, c.graph, c.point), x) << "a drag by no pixels";
        EXPECT_EQ(GraphEngine().Point(kind, c.graph, c.point + 8), y) << "a drag by no pixels";

        // n pixels right and up.
        const int n = 6;
        const QPoint grip = marker->geometry().center();
        const QPoint moved = grip + QPoint(n, -n);
        const double dx = pic->ToUserX(moved.x()) - pic->ToUserX(grip.x());
        const double dy = pic->ToUserY(moved.y()) - pic->ToUserY(grip.y());
        const GraphLabel now = w->Model().Pictures.Picture(c.graph).markers[static_cast<std::size_t>(c.point)];
        const std::pair<int, int> expected = c.valuesAt(w, now.x + dx, now.y + dy);
        ASSERT_NE(expected, std::pair(x, y)) << "a move that changes the point";
        Press(marker);
        MoveTo(pic, moved);
        ReleaseAt(pic, moved);
        EXPECT_EQ(GraphEngine().Point(kind, c.graph, c.point), expected.first) << "a drag by " << n << " pixels";
        EXPECT_EQ(GraphEngine().Point(kind, c.graph, c.point + 8), expected.second) << "a drag by " << n << " pixels";
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
        windows().Unload(c.name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every marker that takes a press, in a window of each kind (the AFM
// envelope also zoomed in to 1/8 and out to 64), pressed with the real
// mouse at its middle and near a corner: the press alone sends nothing and
// changes nothing; a move of 1 pixel straight down and the release there
// keep the X value exactly and take the level down by what the pixel is
// worth; a move of 1 pixel sideways keeps the level exactly and moves the X
// value by what the pixel is worth. Each marker is dragged twice each way,
// so that a drag that creeps shows. (A point its limits would move, a break
// point out of order or a level outside the band, is left out.)
TEST_F(GraphEditorDragTest, APressChangesNothingAndAnUnmovedCoordinateKeepsItsValue) {
    struct Case {
        int elementButton;
        int kind;
        const char* name;
        int zoom;  // presses of "In" (> 0) or "Out" (< 0)
    };
    const Case cases[] = {
        {2, GraphKind::AfmEg, "AFMEG_Editor", 0},
        {2, GraphKind::AfmEg, "AFMEG_Editor", 3},
        {2, GraphKind::AfmEg, "AFMEG_Editor", -6},
        {2, GraphKind::AfmLevel, "AFMLevel_Editor", 0},
        {2, GraphKind::AfmPitchEg, "AFMPitchEG_Editor", 0},
        {2, GraphKind::AfmFilterEg, "AFMFilterEG_Editor", 0},
        {2, GraphKind::AfmFilterScaling, "AFMFilterSC_Editor", 0},
        {3, GraphKind::AwmEg, "AWMEG_Editor", 0},
        {3, GraphKind::AwmOutput, "AWMOutput_Editor", 0},
        {3, GraphKind::AwmPitchEg, "AWMPitchEG_Editor", 0},
        {3, GraphKind::AwmFilterEg, "AWMFilterEG_Editor", 0},
        {3, GraphKind::AwmFilterScaling, "AWMFilterSC_Editor", 0},
    };
    // Every operator: break points F#1 and G8 among them, offsets inside
    // the band; envelope rates 39 and slower.
    ASSERT_NO_FATAL_FAILURE(StartBuilt([](VoiceRecords& r) {
        for (int op = Op1; op >= 0; op -= Op1 - Op3) {
            r.afm[0][op + 29] = 40;
            const int breaks[] = {30, 42, 90, 127};
            for (int i = 0; i < 4; ++i) {
                r.afm[0][op + 30 + i] = static_cast<std::uint8_t>(breaks[i]);
                r.afm[0][op + 34 + 2 * i] = 0;
                r.afm[0][op + 35 + 2 * i] = static_cast<std::uint8_t>(10 + 7 * i);
            }
            const int rates[] = {39, 20, 31, 45, 10, 7};
            const int levels[] = {60, 12, 33, 44, 5, 30};
            for (int i = 0; i < 6; ++i) {
                r.afm[0][op + i] = static_cast<std::uint8_t>(rates[i]);
                r.afm[0][op + 6 + i] = static_cast<std::uint8_t>(levels[i]);
            }
        }
    }));
    int dragged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " zoom " << c.zoom);
        Editor_Button_Click(static_cast<std::int16_t>(c.elementButton));
        auto* w = dynamic_cast<GraphEditorWindow*>(windows().Load(c.name));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Open_Graph_Editor(static_cast<std::int16_t>(c.kind), Loaded().CurrentElement, w));
        StandAside(w);
        for (int i = 0; i < std::abs(c.zoom); ++i) QTest::mouseClick(w->Zoom[c.zoom > 0 ? 1 : 0], Qt::LeftButton);
        const int kind = c.kind;
        const GraphDef& d = GraphEngine().Def(kind);
        const int half = d.ValuesPerGraph / 2;
        for (int g = 1; g <= d.GraphCount; ++g) {
            DrawingSurface* pic = w->Graph[static_cast<std::size_t>(g)];
            const int base = GraphEngine().InterceptOf(kind, g);
            const auto value = [kind, g](int point) { return SignedPointValue(GraphEngine().Point(kind, g, point)); };
            for (int p = 1; p <= half; ++p) {
                QLabel* marker = w->Graph_Marker[static_cast<std::size_t>(GraphMarkerIndex(g, p))];
                const int box = (g - 1) * 16 + p;
                // The level's limits: the band about the base level of a
                // key-scaling graph.
                int low = d.Bottom(p + half);
                int high = d.Top(p + half);
                if (IsScalingKind(kind)) {
                    low = std::max(low, d.LevelMin - base);
                    high = std::min(high, d.LevelMax - base);
                    if ((p > 1 && value(p) <= value(p - 1)) || (p < half && value(p) >= value(p + 1))) continue;
                }
                if (value(p + 8) < low || value(p + 8) > high) continue;
                for (const bool down : {true, false}) {
                    for (int round = 0; round < 2; ++round) {
                        if (!marker || !marker->isVisible()) break;
                        SCOPED_TRACE(testing::Message() << "graph " << g << " marker " << p
                                                        << (down ? " down" : " right") << " round " << round);
                        const int x = value(p);
                        const int y = value(p + 8);
                        const GraphLabel drawn = w->Model().Pictures.Picture(g).markers[static_cast<std::size_t>(p)];
                        const QPoint at = round == 0 ? marker->rect().center() : QPoint(1, marker->height() - 2);
                        Forget();
                        QTest::mousePress(marker, Qt::LeftButton, {}, at);
                        if (!Dragging(marker)) {
                            QTest::mouseRelease(marker, Qt::LeftButton, {}, at);
                            break;
                        }
                        EXPECT_TRUE(ParameterChanges().empty()) << "a press alone";
                        EXPECT_EQ(value(p), x);
                        const QPoint from = marker->mapTo(pic, at);
                        const QPoint to = from + (down ? QPoint(0, 1) : QPoint(1, 0));
                        MoveTo(pic, to);
                        ReleaseAt(pic, to);
                        ASSERT_FALSE(Dragging(marker));
                        ++dragged;
                        const double dx = pic->ToUserX(to.x()) - pic->ToUserX(from.x());
                        const double dy = pic->ToUserY(to.y()) - pic->ToUserY(from.y());
                        if (down) {
                            EXPECT_EQ(value(p), x) << "the X value of a marker moved down";
                            const int level = w->Model().Box(box + 8).enabled
                                                  ? std::clamp(CIntHalfEven(drawn.y + dy) - base, low, high)
                                                  : y;
                            EXPECT_EQ(value(p + 8), level) << "the level of a marker moved down from " << y;
                        } else {
                            EXPECT_EQ(value(p + 8), y) << "the level of a marker moved sideways";
                            // A break point or the hold time is the key or
                            // time there; a rate the width of its segment.
                            if (IsScalingKind(kind) || (kind == GraphKind::AfmEg && p == 1)) {
                                const int lowest = IsScalingKind(kind) && p > 1 ? value(p - 1) + 1 : d.Bottom(p);
                                const int highest = IsScalingKind(kind) && p < half ? value(p + 1) - 1 : d.Top(p);
                                EXPECT_EQ(value(p), std::clamp(CIntHalfEven(drawn.x + dx), lowest, highest))
                                    << "the X value of a marker moved right from " << x;
                            } else {
                                EXPECT_LE(value(p), x) << "a rate moved right";
                            }
                        }
                    }
                }
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
        windows().Unload(c.name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(dragged, 200);
}

// The base-level label of every key-scaling window, pressed with the real
// mouse at its middle and near a corner: a press and a release where it was
// pressed, or 1 pixel to the side, leave the level as it was (and send
// nothing more than that level); 1 pixel up or down moves it by what the
// pixel is worth.
TEST_F(GraphEditorDragTest, ABaseLevelLabelKeepsItsLevelUntilThePointerMovesUpOrDown) {
    struct Case {
        int elementButton;
        int kind;
        const char* name;
    };
    const Case cases[] = {
        {2, GraphKind::AfmLevel, "AFMLevel_Editor"},
        {2, GraphKind::AfmFilterScaling, "AFMFilterSC_Editor"},
        {3, GraphKind::AwmOutput, "AWMOutput_Editor"},
        {3, GraphKind::AwmFilterScaling, "AWMFilterSC_Editor"},
    };
    ASSERT_NO_FATAL_FAILURE(StartBuilt([](VoiceRecords& r) {
        for (int op = Op1; op >= 0; op -= Op1 - Op3) r.afm[0][op + 29] = static_cast<std::uint8_t>(40 + op / 9);
    }));
    int dragged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor_Button_Click(static_cast<std::int16_t>(c.elementButton));
        auto* w = dynamic_cast<GraphEditorWindow*>(windows().Load(c.name));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(Open_Graph_Editor(static_cast<std::int16_t>(c.kind), Loaded().CurrentElement, w));
        StandAside(w);
        const GraphDef& d = GraphEngine().Def(c.kind);
        for (int g = 1; g <= d.GraphCount; ++g) {
            QLabel* label = w->Int_level[static_cast<std::size_t>(g)];
            if (!label || !label->isVisible()) continue;
            DrawingSurface* pic = w->Graph[static_cast<std::size_t>(g)];
            for (const QPoint move : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                for (int round = 0; round < 2; ++round) {
                    SCOPED_TRACE(testing::Message()
                                 << "graph " << g << " move " << move.x() << ", " << move.y() << " round " << round);
                    const int level = GraphEngine().InterceptOf(c.kind, g);
                    const float drawnY = w->Model().Pictures.Picture(g).intLevel.y;
                    ASSERT_EQ(drawnY, level);
                    const QPoint at = round == 0 ? label->rect().center() : QPoint(1, 1);
                    const QPoint from = label->mapTo(pic, at);
                    Forget();
                    QTest::mousePress(label, Qt::LeftButton, {}, at);
                    ASSERT_TRUE(Dragging(label));
                    EXPECT_TRUE(ParameterChanges().empty()) << "a press alone";
                    MoveTo(pic, from + move);
                    ReleaseAt(pic, from + move);
                    ++dragged;
                    const double dy = pic->ToUserY(from.y() + move.y()) - pic->ToUserY(from.y());
                    const int expected =
                        std::clamp(static_cast<int>(std::floor(level + dy)), int{d.LevelMin}, int{d.LevelMax});
                    EXPECT_EQ(GraphEngine().InterceptOf(c.kind, g), expected) << "from " << level;
                }
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
        windows().Unload(c.name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(dragged, 50);
}

// Operator 1's break point 1 at the lowest key, its marker in a font wide
// enough (a large desktop font) that it would reach past the graph's left
// edge: it is pushed right, inside the picture, at its point's level.
// Pressed at its middle (right of its point) and dragged up, its point
// keeps its key and the marker lands where it stood, higher by the move; its
// offset goes up by what the move is worth.
TEST_F(GraphEditorDragTest, AMarkerPushedSidewaysAtAnEdgeKeepsItsKeyWhenDragged) {
    ASSERT_NO_FATAL_FAILURE(StartBuilt([](VoiceRecords& r) {
        r.afm[0][Op1 + 29] = 40;
        const int breaks[] = {0, 42, 90, 127};
        for (int i = 0; i < 4; ++i) {
            r.afm[0][Op1 + 30 + i] = static_cast<std::uint8_t>(breaks[i]);
            r.afm[0][Op1 + 34 + 2 * i] = 1;  // +20
            r.afm[0][Op1 + 35 + 2 * i] = 20;
        }
    }));
    GraphEditorWindow* w = Open(2, 9, "AFMLevel_Editor");
    ASSERT_NE(w, nullptr);
    DrawingSurface* pic = w->Graph[1];
    QLabel* marker = w->Graph_Marker[1];
    QFont wide = marker->font();
    wide.setPixelSize(36);
    marker->setFont(wide);
    w->Mirror();
    ASSERT_TRUE(marker->isVisible());
    const GraphLabel point = w->Model().Pictures.Picture(1).markers[1];
    ASSERT_EQ(point.x, 0);
    const LabelPlace centred =
        PlaceLabel(point.x, point.y, pic->UnitsX(marker->width()), pic->UnitsY(marker->height()));
    ASSERT_GT(pic->PixelsX(pic->Left(marker) - centred.left), 2) << "the marker is pushed right";
    ASSERT_LT(std::abs(pic->PixelsY(pic->Top(marker) - centred.top)), 0.5) << "and only right";
    const QRect before = marker->geometry();

    const int n = 6;
    const QPoint from = marker->mapTo(pic, marker->rect().center());
    Press(marker);
    MoveTo(pic, from - QPoint(0, n));
    ReleaseAt(pic, from - QPoint(0, n));
    EXPECT_EQ(GraphEngine().Point(1, 1, 1), 0) << "the key";
    const double dy = pic->ToUserY(from.y() - n) - pic->ToUserY(from.y());
    EXPECT_EQ(GraphEngine().Point(1, 1, 9), CIntHalfEven(20 + dy)) << "the offset";
    EXPECT_EQ(w->boxinp(1)->Caption().toStdString(), NoteName(0));
    EXPECT_EQ(marker->geometry().left(), before.left()) << "the marker lands where it stood";
    EXPECT_LT(marker->geometry().top(), before.top());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A right press on a marker starts no drag and plays nothing; in the AWM
// envelope window marker 1 takes no press, and markers "4" and "5" keep
// level 0 however far up they are dragged.
TEST_F(GraphEditorDragTest, PressesThatStartNoDragAndTheAwmEnvelopesLevelZeroMarkers) {
    ASSERT_NO_FATAL_FAILURE(StartBuilt([](VoiceRecords& r) {
        r.awm[0][88] = 0;
        for (int b = 89; b <= 93; ++b) r.awm[0][static_cast<std::size_t>(b)] = 63;
    }));
    GraphEditorWindow* w = Open(3, 8, "AWMEG_Editor");
    ASSERT_NE(w, nullptr);
    Press(w->Graph_Marker[2], Qt::RightButton);
    QTest::mouseRelease(w->Graph_Marker[2], Qt::RightButton);
    EXPECT_FALSE(Dragging(w->Graph_Marker[2]));
    EXPECT_TRUE(sim->notes.empty());
    const int current = GraphEngine().CurPointIndex[5];
    Press(w->Graph_Marker[1]);
    EXPECT_FALSE(Dragging(w->Graph_Marker[1]));
    EXPECT_EQ(GraphEngine().CurPointIndex[5], current);
    QTest::mouseRelease(w->Graph_Marker[1], Qt::LeftButton);

    QLabel* four = w->Graph_Marker[4];
    ASSERT_TRUE(four->isVisible());
    ASSERT_EQ(four->text(), "4");
    const GraphLabel drawn = w->Model().Pictures.Picture(1).markers[4];
    Press(four);
    MoveTo(w->Graph[1], At(w, 1, drawn.x, 50));
    EXPECT_EQ(w->boxinp(12)->Caption(), "00");
    ReleaseAt(w->Graph[1], At(w, 1, drawn.x + 10, 60));
    EXPECT_EQ(GraphEngine().Point(5, 1, 12), 0);
    EXPECT_FALSE(ParameterChanges().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The cutoff scaling window opened by the AFM filter window ("HPF" 40 and
// "LPF" 127 on the real voice): filter 2's label moves nothing while
// dragged, its drop sends the cutoff and shows it in the filter window; the
// "HPF" filter 1 stops at 114; Reset puts the opening cutoffs back.
TEST_F(GraphEditorDragTest, TheCutoffScalingWindowWritesItsCutoffsIntoTheFilterWindow) {
    ASSERT_NO_FATAL_FAILURE(StartGrandPiano());
    Editor_Button_Click(2);
    Editor_Button_Click(13);
    auto* filter = windows().WindowAs<FilterEditorWindow>("AFMFilter_Editor");
    ASSERT_NE(filter, nullptr);
    QTest::mouseClick(filter->Command1_3, Qt::LeftButton);
    auto* w = windows().WindowAs<GraphEditorWindow>("AFMFilterSC_Editor");
    StandAside(w);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    Forget();

    QLabel* label = w->Int_level[2];
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "127");
    Press(label);
    EXPECT_EQ(ui().StatusText().substr(0, 10), "GrandPiano") << "box 17 made current";
    EXPECT_EQ(Back(w->boxinp(17)), QColor(0, 0, 0xFF));
    const int row80 = RowOfLevel(w, 2, 80);
    MoveTo(w->Graph[2], QPoint(40, row80));
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(label->text(), "127");
    ReleaseAt(w->Graph[2], QPoint(40, row80));
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{{0xF0, 0x43, 0x10, 0x34, 0x09, 0x01, 0x00, 0x01, 0x00, 0x50, 0xF7}}));
    EXPECT_EQ(filter->Text1(FilterCell::Cutoff2)->CaptionText(), "2.047kHz (080)");
    EXPECT_EQ(FilterCutoffs(1, 3), 80);
    EXPECT_EQ(label->text(), "080");
    EXPECT_FALSE(Dragging(label));

    // Filter 1 is a high-pass one: dropped above the graph it stops at 114.
    arrivals.clear();
    Press(w->Int_level[1]);
    ReleaseAt(w->Graph[1], QPoint(40, 0));
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 0, 1, 0, 114)}));
    EXPECT_EQ(filter->Text1(FilterCell::Cutoff1)->CaptionText(), Cutoff_Text(114));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // Reset: the opening cutoffs once each, without the note.
    arrivals.clear();
    sim->notes.clear();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(Sent(ParameterChange(9, 0, 1, 0, 40)));
    EXPECT_TRUE(Sent(ParameterChange(9, 1, 1, 0, 127)));
    EXPECT_TRUE(sim->notes.empty());
    EXPECT_EQ(filter->Text1(FilterCell::Cutoff1)->CaptionText(), "264.3 Hz (040)");
    EXPECT_EQ(filter->Text1(FilterCell::Cutoff2)->CaptionText(), "22.43kHz (127)");
    EXPECT_EQ(FilterCutoffs(1, 0), 40);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // With the filter window closed a drop still stores and sends.
    ASSERT_TRUE(windows().Unload("AFMFilter_Editor"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(windows().IsLoaded("AFMFilter_Editor"));
    arrivals.clear();
    Press(w->Int_level[2]);
    ReleaseAt(w->Graph[2], QPoint(40, RowOfLevel(w, 2, 80)));
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 1, 1, 0, 80)}));
    EXPECT_EQ(FilterCutoffs(1, 3), 80);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // A filter window loaded again shows the next cutoff dragged.
    auto* again = qobject_cast<FilterEditorWindow*>(windows().Show("AFMFilter_Editor"));
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(windows().IsLoaded("AFMFilterSC_Editor"));
    StandAside(w);
    Press(w->Int_level[2]);
    ReleaseAt(w->Graph[2], QPoint(40, RowOfLevel(w, 2, 90)));
    EXPECT_EQ(again->Text1(FilterCell::Cutoff2)->CaptionText(), Cutoff_Text(90));
}

// Box 1 current, a click on graph 2, then a press on its label: box 17
// becomes current and the drop goes to filter 2.
TEST_F(GraphEditorDragTest, ALabelPressAfterAClickOnItsGraphTakesThatGraph) {
    ASSERT_NO_FATAL_FAILURE(StartGrandPiano());
    Editor_Button_Click(2);
    Editor_Button_Click(13);
    auto* filter = windows().WindowAs<FilterEditorWindow>("AFMFilter_Editor");
    ASSERT_NE(filter, nullptr);
    QTest::mouseClick(filter->Command1_3, Qt::LeftButton);
    auto* w = windows().WindowAs<GraphEditorWindow>("AFMFilterSC_Editor");
    StandAside(w);
    ASSERT_NE(w, nullptr);
    Forget();
    ASSERT_EQ(GraphEngine().CurPointIndex[4], 1);
    QTest::mouseClick(w->Graph[2], Qt::LeftButton, {}, QPoint(5, 5));
    Press(w->Int_level[2]);
    EXPECT_EQ(GraphEngine().CurPointIndex[4], 17);
    ReleaseAt(w->Graph[2], QPoint(40, RowOfLevel(w, 2, 90)));
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 1, 1, 0, 90)}));
}

// Operator 1's level dragged from 99 to 80: the label reads "080" and the
// level goes out; after the AFM envelope window has opened, a slider move in
// the level window still sends 80; Reset sends 99 before each offset.
TEST_F(GraphEditorDragTest, TheOutputLevelDraggedThenResetToItsOpeningLevel) {
    ASSERT_NO_FATAL_FAILURE(StartBuilt([](VoiceRecords& r) { r.afm[0][Op1 + 29] = 99; }));
    GraphEditorWindow* w = Open(2, 9, "AFMLevel_Editor");
    ASSERT_NE(w, nullptr);
    QLabel* label = w->Int_level[1];
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "099");
    Press(label);
    EXPECT_EQ(ui().StatusText(), "Change level by dragging mouse up/down");
    ReleaseAt(w->Graph[1], QPoint(30, RowOfLevel(w, 1, 80)));
    EXPECT_EQ(label->text(), "080");
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(0x56, 0, 0x1B, 0, 80)}));
    EXPECT_EQ(Loaded().AfmEditBuffer[Op1 + 29], 80);

    Editor_Button_Click(8);
    ASSERT_TRUE(windows().WindowAs<GraphEditorWindow>("AFMEG_Editor")->isVisible());
    ASSERT_NO_FATAL_FAILURE(Activate(w));
    Forget();
    QTest::mouseClick(w->boxinp(9), Qt::LeftButton);
    w->EG_Slider->SetValue(w->EG_Slider->Value() - 1);
    ASSERT_FALSE(ParameterChanges().empty());
    EXPECT_EQ(ParameterChanges().front(), ParameterChange(0x56, 0, 0x1B, 0, 80));

    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    std::vector<MidiBytes> levels;
    for (const MidiBytes& m : ParameterChanges())
        if (m[4] == 0x56 && m[7] == 0x1B) levels.push_back(m);
    EXPECT_EQ(levels, std::vector<MidiBytes>(4, ParameterChange(0x56, 0, 0x1B, 0, 99)));
    EXPECT_EQ(Loaded().AfmEditBuffer[Op1 + 29], 99);
    EXPECT_EQ(label->text(), "099");
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

}  // namespace
}  // namespace corvane
