// The graph windows opened from the toolbar and the filter windows on the
// real "GrandPiano" voice: what they show and where, the right-button
// audition, the zoom buttons and Reset.
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/ui/GraphEditorWindow.h"
#include "editors/graph/ui/GraphOpener.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/ui/ScrollBarParts.h"
#include "support/Fixtures.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using namespace test;

class GraphEditorWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnDeviceZeroWithRealSY77Voice());
    }
    // The element button, then the toolbar button, as the user presses them.
    GraphEditorWindow* Open(int elementButton, int button) {
        Editor_Button_Click(static_cast<std::int16_t>(elementButton));
        Forget();
        sim->remoteSwitches.clear();
        Editor_Button_Click(static_cast<std::int16_t>(button));
        for (const char* name : {"AFMEG_Editor", "AWMEG_Editor", "AFMLevel_Editor", "AWMOutput_Editor",
                                 "AFMPitchEG_Editor", "AWMPitchEG_Editor"}) {
            auto* w = dynamic_cast<GraphEditorWindow*>(windows().Window(name));
            if (w && w->isVisible()) return w;
        }
        return nullptr;
    }
    // The element button, then the named window loaded and opened on a graph
    // kind for the current element as the toolbar opens it; null when it
    // does not open.
    GraphEditorWindow* OpenKind(int elementButton, int kind, const char* name) {
        Editor_Button_Click(static_cast<std::int16_t>(elementButton));
        auto* w = dynamic_cast<GraphEditorWindow*>(windows().Load(name));
        if (!w || !Open_Graph_Editor(static_cast<std::int16_t>(kind), Loaded().CurrentElement, w)) return nullptr;
        return w;
    }
    static QColor Back(QWidget* w) { return w->palette().color(QPalette::Window); }
    static void Press(QWidget* on, Qt::MouseButton button, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mousePress(on, button, keys, QPoint(2, 2));
        QTest::mouseRelease(on, button, keys, QPoint(2, 2));
    }
};

TEST_F(GraphEditorWindowTest, TheAfmEnvelopeOpensLaidOutOnItsFirstBox) {
    GraphEditorWindow* w = Open(2, 8);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Elem.1 AFM EG  ");
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 39, 42, 36}));
    EXPECT_TRUE(ui().StatusShown("GrandPiano Element  1"));
    EXPECT_EQ(ui().StatusText(), "Ready");
    ValueCell* box1 = w->boxinp(1);
    ASSERT_NE(box1, nullptr);
    EXPECT_EQ(Back(box1), QColor(0, 0, 0xFF));
    EXPECT_EQ(box1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(Back(w->boxinp(2)), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(w->EG_Slider->isVisible());
    EXPECT_TRUE(w->EG_Slider->hasFocus() || !QApplication::focusWidget());
    EXPECT_EQ(w->EG_Slider->Top(), 63);
    EXPECT_EQ(w->EG_Slider->Bottom(), 0);
    EXPECT_EQ(w->EG_Slider->Value(), w->boxinp(1)->Caption().toInt());
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(w->Kind(), 0);
    EXPECT_EQ(TagOf(w), "0");

    // The layout.
    DrawingSurface* inside = w->Inside;
    const double lefts[] = {90, 2440, 4790};
    for (int g = 1; g <= 6; ++g) {
        DrawingSurface* graph = w->Graph[static_cast<std::size_t>(g)];
        EXPECT_TRUE(graph->isVisible());
        EXPECT_EQ(inside->Left(graph), lefts[(g - 1) % 3]);
        EXPECT_EQ(inside->Top(graph), g <= 3 ? 770 : 3120);
        EXPECT_EQ(inside->Width(graph), 2250);
        EXPECT_EQ(inside->Height(graph), 1430);
    }
    EXPECT_EQ(inside->Top(w->boxinp(17 + 32)), 2450);
    EXPECT_EQ(inside->Top(w->boxinp(9)), 385);
    EXPECT_NEAR(inside->Left(w->Opno_label[0]), 2152.5, 1e-3);
    EXPECT_EQ(inside->Top(w->Opno_label[0]), 100);
    EXPECT_EQ(w->Opno_label[0]->text(), "1");
    EXPECT_EQ(w->Opno_label[5]->text(), "6");
    // The graph numbers: blue on white in Times New Roman 13.5, each as the first.
    for (const QLabel* label : w->Opno_label) {
        EXPECT_EQ(label->font().family(), "Times New Roman");
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 13.5);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xFF));
    }
    EXPECT_EQ(w->width(), 600);
    EXPECT_EQ(w->height(), 333);
    EXPECT_EQ(inside->Left(w->Frame1), 7200);
    EXPECT_EQ(inside->Top(w->Frame1), 500);
    EXPECT_EQ(w->Zoom[0]->text(), "Out");
    EXPECT_EQ(w->Zoom[1]->text(), "In");
    EXPECT_LT(w->Zoom[1]->x(), w->Zoom[0]->x());
    EXPECT_EQ(w->Command1->text(), "Reset");
    EXPECT_FALSE(w->parentWidget()->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The markers of the drawn envelopes stand on their graphs.
    EXPECT_TRUE(w->Graph_Marker[1]->isVisible());
    EXPECT_EQ(w->Graph_Marker[1]->parentWidget(), w->Graph[1]);
}

TEST_F(GraphEditorWindowTest, TheAwmEnvelopeAndTheRightButtonAudition) {
    GraphEditorWindow* w = Open(3, 8);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Elem.2 AWM EG");
    EXPECT_FALSE(sim->remoteSwitches.empty()) << "page 258 keyed";
    for (int box : {9, 12, 13}) EXPECT_FALSE(w->boxinp(box)->isEnabled()) << box;
    EXPECT_EQ(w->Command1->text(), "Reset ");
    sim->notes.clear();
    Press(w->Inside, Qt::RightButton);
    EXPECT_EQ(sim->notes.size(), 16u) << "eight notes, each on and off";
    sim->notes.clear();
    Press(w->Graph[1], Qt::RightButton);
    Press(w->Inside, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_TRUE(sim->notes.empty());
}

TEST_F(GraphEditorWindowTest, ARightPressOnAnAfmEnvelopeGraphPlays) {
    GraphEditorWindow* w = Open(2, 8);
    ASSERT_NE(w, nullptr);
    sim->notes.clear();
    Press(w->Graph[2], Qt::RightButton);
    EXPECT_FALSE(sim->notes.empty());
    sim->notes.clear();
    Press(w->Graph[2], Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(sim->notes.empty());
}

TEST_F(GraphEditorWindowTest, AFilterEnvelopeOpenedTwiceKeepsOneSetOfBoxes) {
    Editor_Button_Click(2);
    auto* w = dynamic_cast<GraphEditorWindow*>(windows().Load("AFMFilterEG_Editor"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Open_Graph_Editor(3, 1, w));
    const auto boxes = w->findChildren<ValueCell*>().size();
    const auto labels = w->findChildren<QLabel*>().size();
    ASSERT_TRUE(Open_Graph_Editor(3, 1, w));
    EXPECT_EQ(w->findChildren<ValueCell*>().size(), boxes);
    EXPECT_EQ(w->findChildren<QLabel*>().size(), labels);
    EXPECT_FALSE(w->boxinp(1)->isVisible());
    EXPECT_FALSE(w->boxinp(17)->isVisible());
    EXPECT_EQ(Back(w->boxinp(2)), QColor(0, 0, 0xFF));
    ASSERT_NE(w->Frame2, nullptr);
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_EQ(w->Inside->Left(w->Frame2), 5318.75);
    EXPECT_EQ(w->Inside->Top(w->Frame2), 90);
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_EQ(w->Zoom_Level->text(), "1");
}

TEST_F(GraphEditorWindowTest, KindSixShowsNoGraphNumber) {
    GraphEditorWindow* w = Open(3, 9);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Kind(), 6);
    EXPECT_FALSE(w->Opno_label[0]->isVisible());
    EXPECT_FALSE(w->Frame5->isVisible());
}

TEST_F(GraphEditorWindowTest, TheZoomButtons) {
    GraphEditorWindow* w = Open(2, 8);
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 6; ++i) w->Zoom[0]->click();
    EXPECT_EQ(w->Zoom_Level->text(), "64");
    w->Zoom[0]->click();
    EXPECT_EQ(w->Zoom_Level->text(), "64");
    w->Command1->click();
    EXPECT_EQ(w->Zoom_Level->text(), "1");
    for (int i = 0; i < 4; ++i) w->Zoom[1]->click();
    EXPECT_EQ(w->Zoom_Level->text(), "0.125");
    EXPECT_EQ(GraphEngine().XLimit[0], 25);
}

TEST_F(GraphEditorWindowTest, ResetSendsTheOpeningValuesAndSelectsTheStartBox) {
    GraphEditorWindow* w = Open(3, 8);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->boxinp(3), Qt::LeftButton);
    EXPECT_EQ(Back(w->boxinp(3)), QColor(0, 0, 0xFF));
    Forget();
    sim->remoteSwitches.clear();
    w->Command1->click();
    const auto changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 10u);
    EXPECT_EQ(changes[0][4], 7);
    EXPECT_EQ(changes[0][5], 0x20);
    EXPECT_TRUE(sim->notes.empty());
    EXPECT_FALSE(sim->remoteSwitches.empty());
    EXPECT_EQ(Back(w->boxinp(3)), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(Back(w->boxinp(1)), QColor(0, 0, 0xFF));
    EXPECT_EQ(w->windowTitle().toStdString(), "Elem.2 AWM EG");
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// What differs between the ten windows' frames: a click on the slider track
// moves it by the window's page step (5 in the AFM output and filter
// envelope windows, 10 in the AFM pitch envelope and filter cutoff scaling
// windows, 1 in the others; opening sets the slider's bounds and value,
// never its step); the Reset button reads "Reset " in the AFM pitch and the
// AWM envelope windows and "Reset" elsewhere; only the envelope windows show
// the zoom buttons "Out" and "In".
TEST_F(GraphEditorWindowTest, EachWindowsSliderPagesByItsOwnStep) {
    const struct {
        int elementButton, kind;
        const char* name;
        int step;
        const char* reset;
        bool zoom;
    } windowsOf[] = {
        {2, 0, "AFMEG_Editor", 1, "Reset", true},          {2, 1, "AFMLevel_Editor", 5, "Reset", false},
        {2, 2, "AFMPitchEG_Editor", 10, "Reset ", true},   {2, 3, "AFMFilterEG_Editor", 5, "Reset", true},
        {2, 4, "AFMFilterSC_Editor", 10, "Reset", false},  {3, 5, "AWMEG_Editor", 1, "Reset ", true},
        {3, 6, "AWMOutput_Editor", 1, "Reset", false},     {3, 7, "AWMPitchEG_Editor", 1, "Reset", true},
        {3, 8, "AWMFilterEG_Editor", 1, "Reset", true},    {3, 9, "AWMFilterSC_Editor", 1, "Reset", false}};
    for (const auto& c : windowsOf) {
        SCOPED_TRACE(c.name);
        GraphEditorWindow* w = OpenKind(c.elementButton, c.kind, c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->EG_Slider->pageStep(), c.step);
        EXPECT_EQ(w->Command1->text().toStdString(), c.reset);
        EXPECT_EQ(w->Zoom[0]->isVisible(), c.zoom);
        EXPECT_EQ(w->Zoom[1]->isVisible(), c.zoom);
        EXPECT_EQ(w->Zoom[0]->text(), "Out");
        EXPECT_EQ(w->Zoom[1]->text(), "In");
        EXPECT_TRUE(windows().Unload(c.name));
    }
}

// The pitch envelope windows' graphs take no right press: it plays nothing
// there, and the arpeggio on the background.
TEST_F(GraphEditorWindowTest, APitchEnvelopePlaysFromItsBackgroundOnlyNotItsGraph) {
    for (const int kind : {GraphKind::AfmPitchEg, GraphKind::AwmPitchEg}) {
        SCOPED_TRACE(kind);
        GraphEditorWindow* w = Open(kind == GraphKind::AfmPitchEg ? 2 : 3, 12);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->Kind(), kind);
        sim->notes.clear();
        Press(w->Graph[1], Qt::RightButton);
        EXPECT_TRUE(sim->notes.empty());
        Press(w->Inside, Qt::RightButton);
        EXPECT_EQ(sim->notes.size(), 16u) << "eight notes, each on and off";
        EXPECT_TRUE(windows().Unload(w->objectName().toStdString()));
    }
}

// A click on the AWM filter envelope's slider, which takes the keyboard from
// the zoom button clicked before, makes box 1 current while no box is,
// drawing and sending nothing; the AFM filter envelope's slider takes the
// keyboard the same way and leaves the selection as it is. The click is on
// the thumb, which does not move it.
TEST_F(GraphEditorWindowTest, AClickOnTheAwmFilterEnvelopesSliderMakesBox1Current) {
    const struct {
        int elementButton, kind;
        const char* name;
        int box;
    } cases[] = {{2, GraphKind::AfmFilterEg, "AFMFilterEG_Editor", 0},
                 {3, GraphKind::AwmFilterEg, "AWMFilterEG_Editor", 1}};
    ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphEditorWindow* w = OpenKind(c.elementButton, c.kind, c.name);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->Zoom[0], Qt::LeftButton);
        ASSERT_TRUE(w->Zoom[0]->hasFocus());
        auto& current = GraphEngine().CurPointIndex[static_cast<std::size_t>(c.kind)];
        current = 0;
        const int value = w->EG_Slider->Value();
        Forget();
        ClickScrollBarPart(w->EG_Slider, QStyle::SC_ScrollBarSlider);
        EXPECT_TRUE(w->EG_Slider->hasFocus());
        EXPECT_EQ(current, c.box);
        EXPECT_EQ(w->EG_Slider->Value(), value);
        EXPECT_TRUE(ParameterChanges().empty());
        EXPECT_TRUE(windows().Unload(c.name));
    }
}

// Opened while the program's window is active, a graph window gives
// EG_Slider the keyboard focus: the up arrow pressed on the window raises
// the first box (OP1's hold time, shown as 63 less the stored byte) by one
// and sends it, reversed again, as OP1's parameter 13.
TEST_F(GraphEditorWindowTest, AnOpenedGraphWindowTakesTheArrowKeysOnItsSlider) {
    ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());
    GraphEditorWindow* w = Open(2, 8);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->EG_Slider->hasFocus());
    const int before = w->boxinp(1)->Caption().toInt();
    ASSERT_LT(before, 63);
    Forget();
    QTest::keyClick(shell->MainWindow().windowHandle(), Qt::Key_Up);
    EXPECT_EQ(w->boxinp(1)->Caption().toInt(), before + 1);
    EXPECT_TRUE(Sent(ParameterChange(0x56, 0, 13, 0, 63 - (before + 1))));
}

}  // namespace
}  // namespace corvane
