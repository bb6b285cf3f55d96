// The AFM oscillator window opened from the toolbar on the real "GrandPiano"
// voice: it shows its model (the cells, the shared frequency display, the
// wave pictures, the slider beside the current cell) and forwards clicks,
// slider steps and Reset.
#include <QLabel>
#include <QPushButton>

#include "base/Geometry.h"
#include "editors/element/AfmOscillatorLayout.h"
#include "editors/element/ui/AFMOscillator_Editor.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/ui/Forms.h"
#include "support/Fixtures.h"

namespace corvane {
namespace {

using namespace test;
namespace R = OscillatorRow;

// The fixture starts each test with the real voice already sent to the simulated synthesizer,
// before any window is open.
class AFMOscillatorEditorWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
    }
    // Editor button 2 chooses the first element, "Afm1". Records are then cleared, so only what
    // opening the window keys and sends remains. The cast gives null if no window of that name and
    // type is open, which each test asserts against.
    AFMOscillator_Editor* Open() {
        Editor_Button_Click(2);  // "Afm1"
        Forget();
        sim->remoteSwitches.clear();
        Editor_Button_Click(7);
        return dynamic_cast<AFMOscillator_Editor*>(windows().Window("AFMOscillator_Editor"));
    }
    // Reads the caption a cell shows, for operator op (from 1) and row index row.
    static std::string Text(AFMOscillator_Editor* w, int op, int row) {
        return w->Cells(OscillatorCell(op, row))->CaptionText();
    }
};

TEST_F(AFMOscillatorEditorWindowTest, ToolbarButton7OpensTheWindowOnItsPageWithOp1sModeSelected) {
    AFMOscillator_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ParameterChanges().empty());
    // These remote switches are what opening keys on the synthesizer, and opening sends no
    // parameter change.
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 39, 41, 36, 54}));
    EXPECT_EQ(w->windowTitle(), "Elem.1 AFM Oscillator ");
    EXPECT_EQ(TagOf(w), "22");
    EXPECT_EQ(w->size(), QSize(Px(oscillator_layout::InsideWidth), Px(oscillator_layout::InsideHeight)));
    EXPECT_EQ(w->Command1->text(), "Reset ");
    EXPECT_EQ(w->Label2[5]->text(), "OP6");
    EXPECT_EQ(w->Label1[R::Coarse]->text(), "Frequency Coarse");
    EXPECT_EQ(Text(w, 1, R::Mode), "Ratio");
    EXPECT_EQ(Text(w, 1, R::Coarse), "1.00");
    // The frequency display is shared: only the cell that holds it shows text. At opening that is
    // the coarse cell, so the fine cell is empty.
    EXPECT_EQ(Text(w, 1, R::Fine), "");
    EXPECT_EQ(Text(w, 3, R::Coarse), "6.00");
    EXPECT_EQ(Text(w, 1, R::PhaseSync), "On");
    EXPECT_EQ(w->VScroll1->pageStep(), 5);

    // Each wave picture shows its operator's wave, from the window's images.
    for (int op = 1; op <= 6; ++op) {
        // The model's pictures are indexed from 0 by operator. The window's picture widgets are
        // indexed by operator number, and its images from 1.
        const int wave = w->Oscillator().WavePicture[static_cast<std::size_t>(op - 1)];
        ASSERT_GE(wave, 1) << op;
        EXPECT_EQ(w->WavePicture[static_cast<std::size_t>(op)]->pixmap().toImage(),
                  w->Image1[static_cast<std::size_t>(wave)].toImage())
            << op;
    }
    // Sixteen pictures, each its own.
    for (int a = 1; a <= 16; ++a)
        for (int b = a + 1; b <= 16; ++b)
            EXPECT_NE(w->Image1[static_cast<std::size_t>(a)].toImage(),
                      w->Image1[static_cast<std::size_t>(b)].toImage())
                << a << " " << b;
    // The slider stands just right of the current cell, here operator 1's mode cell, at the same
    // height.
    const ValueCell* mode = w->Cells(OscillatorCell(1, R::Mode));
    EXPECT_TRUE(w->VScroll1->isVisible());
    EXPECT_EQ(w->VScroll1->x(), mode->geometry().right() + 1);
    EXPECT_EQ(w->VScroll1->y(), mode->y());
}

TEST_F(AFMOscillatorEditorWindowTest, AClickMovesTheDisplayAndTheSliderStepsSendIt) {
    AFMOscillator_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    // Clicking the fine cell moves the display there; with coarse 1 and fine 0 it reads 1 × (1 +
    // 0/100) = "1.00".
    QTest::mouseClick(w->Cells(OscillatorCell(1, R::Fine)), Qt::LeftButton);
    EXPECT_EQ(Text(w, 1, R::Fine), "1.00");
    EXPECT_EQ(Text(w, 1, R::Coarse), "");
    EXPECT_EQ(w->VScroll1->Top(), 99);
    EXPECT_EQ(w->VScroll1->Value(), 0);
    EXPECT_EQ(w->focusWidget(), w->VScroll1) << "the slider takes the focus for the coarse and fine cells";
    const ValueCell* fine = w->Cells(OscillatorCell(1, R::Fine));
    EXPECT_EQ(w->VScroll1->x(), fine->geometry().right() + 1);

    Forget();
    // One key step raises fine from 0 to 1. The change goes out with an audition note, and the
    // display reads 1 × 1.01 = "1.01".
    QTest::keyClick(w->VScroll1, Qt::Key_Up);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(0x56, 38, 1)});
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(Text(w, 1, R::Fine), "1.01");

    // The wave picture follows the wave.
    QTest::mouseClick(w->Cells(OscillatorCell(2, R::Wave)), Qt::LeftButton);
    // Picks a wave other than the current one within 1 to 16: value 3 gives 4, and value 16 wraps
    // to 1. It is sent one lower, as the byte counts from 0.
    const int wave = w->VScroll1->Value() % 16 + 1;
    w->VScroll1->SetValue(wave);
    EXPECT_TRUE(Sent(Change(0x46, 23, wave - 1)));
    EXPECT_EQ(w->WavePicture[2]->pixmap().toImage(), w->Image1[static_cast<std::size_t>(wave)].toImage());

    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    // Reset sends one change for each of 6 operators × 7 rows = 42 cells and plays no note. The
    // display returns to the coarse cell, while the clicked wave cell stays current.
    EXPECT_EQ(ParameterChanges().size(), 42u);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Text(w, 1, R::Coarse), "1.00");
    EXPECT_EQ(Text(w, 1, R::Fine), "");
    EXPECT_EQ(w->Oscillator().CurrentCell, OscillatorCell(2, R::Wave));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}


// The cells stand in the operators' columns (left edges 1335, 2235, 3135,
// 4020, 4920 and 5820 twips) and rows (tops 660, 960, 1260, 1560, 1860,
// 2640 and 2940); each heading over its operator's column, each row
// caption beside its row, each wave picture under its operator's column
// between the Wave and Phase Sync rows.
TEST_F(AFMOscillatorEditorWindowTest, HeadingsCaptionsAndPicturesStandByTheirColumnsAndRows) {
    AFMOscillator_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    // Expected positions in twips, as the layout's surface reports them for each cell.
    const int lefts[] = {1335, 2235, 3135, 4020, 4920, 5820};
    const int tops[] = {660, 960, 1260, 1560, 1860, 2640, 2940};
    const char* captions[] = {"Frequency Mode", "Frequency Coarse", "Frequency Fine", "Detune",
                              "Wave",           "Phase Sync",       "Initial Phase"};
    const char* headings[] = {"OP1", "OP2", "OP3", "OP4", "OP5", "OP6"};
    // Inclusive at both ends, so a centre lying exactly on a cell's edge still counts as inside.
    auto within = [](int v, int from, int to) { return from <= v && v <= to; };
    for (int r = 0; r < R::Count; ++r) {
        SCOPED_TRACE(captions[r]);
        const QLabel* caption = w->Label1[static_cast<std::size_t>(r)];
        EXPECT_EQ(caption->text(), captions[r]);
        const QRect first = w->Cells(OscillatorCell(1, r))->geometry();
        // A row caption's vertical centre must fall within operator 1's cell in that row, and the
        // caption must start to its left.
        EXPECT_TRUE(within(caption->geometry().center().y(), first.top(), first.bottom()));
        EXPECT_LT(caption->geometry().left(), first.left());
    }
    for (int op = 1; op <= 6; ++op) {
        SCOPED_TRACE(headings[op - 1]);
        for (int r = 0; r < R::Count; ++r) {
            const ValueCell* cell = w->Cells(OscillatorCell(op, r));
            EXPECT_DOUBLE_EQ(w->Picture1->Left(cell), lefts[op - 1]) << r;
            EXPECT_DOUBLE_EQ(w->Picture1->Top(cell), tops[r]) << r;
        }
        const QRect mode = w->Cells(OscillatorCell(op, R::Mode))->geometry();
        const QRect wave = w->Cells(OscillatorCell(op, R::Wave))->geometry();
        const QRect sync = w->Cells(OscillatorCell(op, R::PhaseSync))->geometry();
        const QLabel* heading = w->Label2[static_cast<std::size_t>(op - 1)];
        EXPECT_EQ(heading->text(), headings[op - 1]);
        // Each heading is centred over its operator's mode cell and ends above it. Each wave
        // picture lies fully between that operator's Wave and Phase Sync rows.
        EXPECT_TRUE(within(heading->geometry().center().x(), mode.left(), mode.right()));
        EXPECT_LE(heading->geometry().bottom(), mode.top());
        const QRect picture = w->WavePicture[static_cast<std::size_t>(op)]->geometry();
        EXPECT_TRUE(within(picture.center().x(), mode.left(), mode.right()));
        EXPECT_GT(picture.top(), wave.bottom());
        EXPECT_LT(picture.bottom(), sync.top());
    }
}

// Every wave's picture shows a line that leaves the zero line: none is a
// blank picture.
TEST_F(AFMOscillatorEditorWindowTest, EveryWavesPictureShowsItsWaveAwayFromTheZeroLine) {
    AFMOscillator_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    for (int wave = 1; wave <= 16; ++wave) {
        const QImage picture = w->Image1[static_cast<std::size_t>(wave)].toImage();
        ASSERT_FALSE(picture.isNull()) << wave;
        // Distances are measured from the middle row in half heights. With a height of 41 the
        // middle is 20, so a dark pixel in row 5 counts 15/20 = 0.75.
        const double middle = (picture.height() - 1) / 2.0;
        double farthest = 0;  // of the line from the middle, in half heights
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 100) farthest = std::max(farthest, std::abs(y - middle) / middle);
        // Some dark pixel (grey below 100) must lie more than halfway from the middle to the edge.
        // A blank picture, or one with only the zero line, gives 0 and fails.
        EXPECT_GT(farthest, 0.5) << wave;
    }
}

}  // namespace
}  // namespace corvane
