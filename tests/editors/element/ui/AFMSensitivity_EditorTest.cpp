// The AFM sensitivity window opened from the toolbar (button 10 "Sens" with
// the real "GrandPiano" voice's AFM element chosen): its design, the slider
// beside the selected cell, and what a click, a step and Reset send.
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "base/Geometry.h"
#include "editors/element/AfmSensitivity.h"
#include "editors/element/ui/AFMSensitivity_Editor.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/ui/Forms.h"
#include "support/Fixtures.h"

namespace corvane {
namespace {

using namespace test;
namespace SensRow = AfmSensitivityRow;

// Toolbar index of the "Sens" button; Open presses it only after SetUp has chosen element 1, so
// the window it opens is the AFM sensitivity one.
constexpr int SensButton = 10;

// Each test starts with the real SY77 voice loaded and AFM element 1 current, then opens the
// window through Open.
class AFMSensitivity_EditorTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        Bytes voice;
        // A missing or unreadable voice fixture stops the test here rather than letting every
        // later check fail.
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
        // Element button 2 selects AFM element 1; the next assertion guards that, since the "Sens"
        // button opens a different window for another element.
        Editor_Button_Click(2);  // "Afm1"
        ASSERT_EQ(Loaded().CurrentElement, 1);
    }
    AFMSensitivity_Editor* Open() {
        // Forget and the cleared switch list drop what SetUp sent, so each test sees only the
        // traffic that opening the window causes.
        Forget();
        sim->remoteSwitches.clear();
        Editor_Button_Click(SensButton);
        // The dynamic_cast gives nullptr when no window of that name is loaded or it has another
        // type, which every test asserts against.
        return dynamic_cast<AFMSensitivity_Editor*>(windows().Window("AFMSensitivity_Editor"));
    }
    static void ExpectSliderBeside(AFMSensitivity_Editor* w, int cell) {
        const ValueCell* c = w->Label3(cell);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(w->VScroll1->isVisible());
        // The slider sits one pixel right of the cell's right edge and at its top, inside the
        // cell's own column.
        EXPECT_EQ(w->VScroll1->x(), c->geometry().right() + 1);
        EXPECT_EQ(w->VScroll1->y(), c->y());
        // The chosen cell is narrowed by the slider's width so both fit in the column's 615 units.
        EXPECT_DOUBLE_EQ(w->Picture1->Width(c), 615 - GridEditorWindow::SliderWidth);
    }
};

TEST_F(AFMSensitivity_EditorTest, TheToolbarOpensTheWindowAsDesignedWithOp1KeyVelocitySelected) {
    AFMSensitivity_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // Opening only shows the stored values and sends no parameter change.
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 40, 39, 36}));
    EXPECT_EQ(w->windowTitle(), "Elem.1 AFM Sensitivity  ");
    EXPECT_EQ(TagOf(w), "23");
    EXPECT_EQ(w->size(), QSize(Px(6105), Px(2895)));
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(w->Label2->text(), "   OP1      OP2      OP3       OP4      OP5      OP6");
    const char* captions[] = {"Key Velocity", "Rate Velocity", "A Mod Sens", "P Mod Sens", "EG Rate Scaling"};
    for (int row = 0; row < SensRow::Count; ++row) EXPECT_EQ(w->Label1[static_cast<std::size_t>(row)]->text(), captions[row]);
    for (int cell = 0; cell < AfmSensitivityCellCount; ++cell) {
        SCOPED_TRACE(cell);
        const ValueCell* c = w->Label3(cell);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->Bordered());
        // Cells run down each operator's column, five rows to an operator: cell 7 is column 1 and
        // row 2, so its left is 2055+600=2655 and its top is 450+600=1050.
        EXPECT_DOUBLE_EQ(w->Picture1->Left(c), 2055 + 600 * (cell / 5));
        EXPECT_DOUBLE_EQ(w->Picture1->Top(c), 450 + 300 * (cell % 5));
    }
    const char* op1[] = {" 7", "Off", " 0", " 3", " 2"};
    // Cells 0 to 4 make up OP1's column, one for each row in caption order.
    for (int row = 0; row < SensRow::Count; ++row) EXPECT_EQ(w->Label3(row)->CaptionText(), op1[row]);
    EXPECT_EQ(w->Label3(AfmSensitivityCell(4, SensRow::RateVelocity))->CaptionText(), "On");
    ASSERT_NO_FATAL_FAILURE(ExpectSliderBeside(w, 0));
    // Key velocity has a range of -7 to 7, with Top as the upper end, so a step up raises the
    // value; 7 matches the " 7" shown in cell 0.
    EXPECT_EQ(w->VScroll1->Top(), 7);
    EXPECT_EQ(w->VScroll1->Bottom(), -7);
    EXPECT_EQ(w->VScroll1->Value(), 7);
    EXPECT_EQ(w->VScroll1->pageStep(), 5);
    EXPECT_EQ(w->Command1->text(), "Reset");
}

TEST_F(AFMSensitivity_EditorTest, ClicksStepsAndResetGoThroughTheWindow) {
    AFMSensitivity_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    const int rate = AfmSensitivityCell(4, SensRow::RateVelocity);
    // OP4's rate velocity shows "On", so its slider should open at 1 on a 0 to 1 range.
    QTest::mouseClick(w->Label3(rate), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(ExpectSliderBeside(w, rate));
    EXPECT_EQ(w->VScroll1->Top(), 1);
    EXPECT_EQ(w->VScroll1->Bottom(), 0);
    EXPECT_EQ(w->VScroll1->Value(), 1);
    // Selecting a cell moves the slider without sending anything.
    EXPECT_TRUE(ParameterChanges().empty());

    w->VScroll1->setFocus();
    // The key needs the slider focused; a step down from 1 sends 0 and auditions the note.
    QTest::keyClick(w->VScroll1, Qt::Key_Down);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(0x26, 0x24, 0)});
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(w->Label3(rate)->CaptionText(), "Off");

    // Reset: the 30 values quietly, then "On" once more with its note.
    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    const auto sent = ParameterChanges();
    // Reset sends 31 changes: the 6 operators times 5 rows, then one more for OP4's rate velocity.
    ASSERT_EQ(sent.size(), 31u);
    EXPECT_EQ(sent.back(), Change(0x26, 0x24, 1));
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(w->Label3(rate)->CaptionText(), "On");
    // After Reset the slider stays beside the cell that was selected and reads its value again.
    EXPECT_EQ(w->VScroll1->Value(), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSliderBeside(w, rate));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The rate velocity row, OP1 to OP6: each cell shows "Off" or "On", a click
// puts the slider beside it between 0 and 1 at the value its text names, and
// a step down or up shows the other name and sends it.
TEST_F(AFMSensitivity_EditorTest, EveryOperatorsRateVelocityShowsAndReadsOffAndOn) {
    AFMSensitivity_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    for (int op = 1; op <= 6; ++op) {
        SCOPED_TRACE(testing::Message() << "OP" << op);
        const int cell = AfmSensitivityCell(op, SensRow::RateVelocity);
        const std::string shown = w->Label3(cell)->CaptionText();
        ASSERT_TRUE(shown == "Off" || shown == "On") << shown;
        // The expected slider value comes from the caption, so the test holds whichever state the
        // voice stores for each operator.
        const int value = shown == "On" ? 1 : 0;
        QTest::mouseClick(w->Label3(cell), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(ExpectSliderBeside(w, cell));
        EXPECT_EQ(w->VScroll1->Top(), 1);
        EXPECT_EQ(w->VScroll1->Bottom(), 0);
        EXPECT_EQ(w->VScroll1->Value(), value);

        Forget();
        w->VScroll1->setFocus();
        // The key is chosen so the value always flips, from 1 down to 0 or from 0 up to 1.
        QTest::keyClick(w->VScroll1, value == 1 ? Qt::Key_Down : Qt::Key_Up);
        // The first byte counts down by operator: OP6 gives 6, and OP1 gives 6+16*5=86.
        EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(6 + 16 * (6 - op), 0x24, 1 - value)});
        EXPECT_EQ(w->Label3(cell)->CaptionText(), value == 1 ? "Off" : "On");
        EXPECT_EQ(w->VScroll1->Value(), 1 - value);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Each row caption stands beside its row of cells, left of OP1's column, and
// every cell stands whole inside the window, none cut off below the picture.
TEST_F(AFMSensitivity_EditorTest, EachCaptionStandsBesideItsRowAndEveryCellIsInSight) {
    AFMSensitivity_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    const char* captions[] = {"Key Velocity", "Rate Velocity", "A Mod Sens", "P Mod Sens", "EG Rate Scaling"};
    for (int row = 0; row < SensRow::Count; ++row) {
        SCOPED_TRACE(captions[row]);
        const QLabel* caption = w->Label1[static_cast<std::size_t>(row)];
        ASSERT_EQ(caption->text(), captions[row]);
        // Both the captions and the cells sit in Picture1, so their geometries share one set of
        // coordinates.
        EXPECT_EQ(caption->parentWidget(), w->Picture1);
        for (int op = 1; op <= 6; ++op) {
            const QRect cell = w->Label3(AfmSensitivityCell(op, row))->geometry();
            // A caption's vertical centre must fall within each cell of its row, and its right
            // edge must stay left of OP1's column.
            EXPECT_GE(caption->geometry().center().y(), cell.top()) << op;
            EXPECT_LE(caption->geometry().center().y(), cell.bottom()) << op;
            EXPECT_LT(caption->geometry().right(), cell.left()) << op;
        }
    }
    for (int cell = 0; cell < AfmSensitivityCellCount; ++cell) {
        const ValueCell* c = w->Label3(cell);
        // The cell must fit inside the picture, and also inside the window once mapped into it, so
        // a picture taller than the window cannot hide the lower rows.
        EXPECT_TRUE(w->Picture1->rect().contains(c->geometry())) << cell;
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size()))) << cell;
    }
}

}  // namespace
}  // namespace corvane
