// The grid frame's window: it shows its model (caption, cells, the slider
// beside the current cell) and forwards clicks, slider moves and Reset; its
// activation sets the toolbar for its element type, as the stand-ins of the
// element windows not built yet do.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "editors/element/TestGrid.h"
#include "editors/element/ui/GridEditorWindow.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "voicedata/VoiceStore.h"

namespace corvane {
namespace {

using namespace test;
namespace GridC = TestGridCell;

constexpr int CellLeft = 1500;
constexpr int CellWidth = 900;

class TestGridWindow : public GridEditorWindow {
public:
    TestGridWindow() : GridEditorWindow(MakeTestGrid()) {
        for (int c = 0; c < 3; ++c) AddCell(c, CellLeft, 300 + 400 * c, CellWidth);
        Picture1->setGeometry(0, 0, 200, 110);
        Command1->setGeometry(10, 115, 60, 22);
        resize(220, 145);
    }
};

class GridEditorWindowTest : public TestGridOn<EditorWindowTest> {
protected:
    void SetUp() override {
        TestGridOn<EditorWindowTest>::SetUp();
        windows().Register(TestGridDesign, [] { return new TestGridWindow; });
        ASSERT_NO_FATAL_FAILURE(OpenGrandPianoAwm());
    }
    TestGridWindow* Open() {
        Forget();
        sim->remoteSwitches.clear();
        windows().Show(TestGridDesign.name);
        return dynamic_cast<TestGridWindow*>(windows().Window(TestGridDesign.name));
    }
    static MidiBytes AwmSlot2Change(int parameter, int value) {
        MidiBytes m = Change(0x07, parameter, value);
        m[5] = 0x20;
        return m;
    }
    // The slider stands against the cell's right edge, level with its top,
    // and the cell is narrowed by the slider's width.
    static void ExpectSliderBeside(TestGridWindow* w, int cell) {
        const ValueCell* c = w->Cells(cell);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(w->VScroll1->isVisible());
        EXPECT_EQ(w->VScroll1->x(), c->geometry().right() + 1);
        EXPECT_EQ(w->VScroll1->y(), c->y());
        EXPECT_DOUBLE_EQ(w->Picture1->Width(c), CellWidth - GridEditorWindow::SliderWidth);
        for (int other = 0; other < 3; ++other)
            if (other != cell) {
                EXPECT_DOUBLE_EQ(w->Picture1->Width(w->Cells(other)), CellWidth) << other;
            }
    }
    static void Activate(QWidget* w) {
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(frame, nullptr);
        QMdiArea* area = frame->mdiArea();
        area->setActiveSubWindow(nullptr);
        area->setActiveSubWindow(frame);
    }
};

TEST_F(GridEditorWindowTest, TheWindowShowsItsModelAndForwardsClicksStepsAndReset) {
    TestGridWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(sim->remoteSwitches, TestGridPageSwitches);
    EXPECT_EQ(w->windowTitle(), "Elem.2 AWM Test Grid ");
    EXPECT_EQ(w->Cells(GridC::LfoSpeed)->CaptionText(), " 54");
    ASSERT_NO_FATAL_FAILURE(ExpectSliderBeside(w, GridC::RateVelocity));

    QTest::mouseClick(w->Cells(GridC::LfoSpeed), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(ExpectSliderBeside(w, GridC::LfoSpeed));
    EXPECT_EQ(w->VScroll1->Top(), 99);
    EXPECT_EQ(w->VScroll1->Bottom(), 0);
    EXPECT_EQ(w->VScroll1->Value(), 54);
    EXPECT_TRUE(ParameterChanges().empty());

    // One step up by the arrow key.
    w->VScroll1->setFocus();
    QTest::keyClick(w->VScroll1, Qt::Key_Up);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmSlot2Change(0x12, 55)});
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(w->Cells(GridC::LfoSpeed)->CaptionText(), " 55");
    EXPECT_EQ(w->Model().Slider.value, 55);

    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(ParameterChanges().size(), 3u);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(w->Cells(GridC::LfoSpeed)->CaptionText(), " 54");
    EXPECT_EQ(w->VScroll1->Value(), 54);
    ASSERT_NO_FATAL_FAILURE(ExpectSliderBeside(w, GridC::LfoSpeed));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// After an element button, activating an open window of the other type
// changes nothing; after an editor button it makes the window's element
// current, focuses its button and shows "Ready". A stand-in of a window not
// built yet does the same.
TEST_F(GridEditorWindowTest, ActivationFollowsTheToolbarOnlyAfterAnEditorButton) {
    TestGridWindow* w = Open();
    ASSERT_NE(w, nullptr);
    Editor_Button_Click(2);  // "Afm1"
    ASSERT_EQ(Loaded().CurrentElement, 1);
    ASSERT_TRUE(windows().IsLoaded(TestGridDesign.name)) << "a window of the other type stays open";
    ASSERT_NO_FATAL_FAILURE(Activate(w));
    EXPECT_EQ(Loaded().CurrentElement, 1);
    EXPECT_EQ(Loaded().ElementIsAwm, 0);

    Editor_Button_Click(11);  // the AFM LFO window, EditorLoading -1
    QWidget* afmLfo = windows().Window("AFMLFO_Editor");
    ASSERT_NE(afmLfo, nullptr);
    EXPECT_EQ(afmLfo->windowTitle(), "Elem.1 AFM LFO ");
    ui().status.clear();
    ASSERT_NO_FATAL_FAILURE(Activate(w));
    EXPECT_EQ(Loaded().CurrentElement, 2);
    EXPECT_EQ(Loaded().ElementIsAwm, -1);
    EXPECT_EQ(ui().EditorButtonCaption(10), "Wave");
    EXPECT_FALSE(ui().buttonVisible[6]);
    EXPECT_EQ(ui().focusedButton, TestGridDesign.editorButton);
    EXPECT_EQ(ui().status, "Ready");

    ui().focusedButton = -1;
    ASSERT_NO_FATAL_FAILURE(Activate(afmLfo));
    EXPECT_EQ(Loaded().CurrentElement, 1);
    EXPECT_EQ(Loaded().ElementIsAwm, 0);
    EXPECT_EQ(ui().EditorButtonCaption(10), "Sens");
    EXPECT_EQ(ui().focusedButton, 11);
}

// The grid on slot 2 (AWM) stays open when the slot-1 (AFM) element button
// is pressed; a step there still goes to sub-address 20h and is stored in
// the AWM element.
TEST_F(GridEditorWindowTest, AStepAfterTheAfmElementButtonStillLandsInTheAwmElement) {
    TestGridWindow* w = Open();
    ASSERT_NE(w, nullptr);
    Editor_Button_Click(2);
    ASSERT_EQ(dynamic_cast<TestGridWindow*>(windows().Window(TestGridDesign.name)), w);
    QTest::mouseClick(w->Cells(GridC::LfoSpeed), Qt::LeftButton);
    Forget();
    w->VScroll1->SetValue(30);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmSlot2Change(0x12, 30)});
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_EQ(Loaded().CurAwmElements[1][AwmLfoSpeedByte], 30);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

}  // namespace
}  // namespace corvane
