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

class AFMOscillatorEditorWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
    }
    AFMOscillator_Editor* Open() {
        Editor_Button_Click(2);  // "Afm1"
        Forget();
        sim->remoteSwitches.clear();
        Editor_Button_Click(7);
        return dynamic_cast<AFMOscillator_Editor*>(windows().Window("AFMOscillator_Editor"));
    }
    static std::string Text(AFMOscillator_Editor* w, int op, int row) {
        return w->Cells(OscillatorCell(op, row))->CaptionText();
    }
};

TEST_F(AFMOscillatorEditorWindowTest, ToolbarButton7OpensTheWindowOnItsPageWithOp1sModeSelected) {
    AFMOscillator_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 39, 41, 36, 54}));
    EXPECT_EQ(w->windowTitle(), "Elem.1 AFM Oscillator ");
    EXPECT_EQ(TagOf(w), "22");
    EXPECT_EQ(w->size(), QSize(Px(oscillator_layout::InsideWidth), Px(oscillator_layout::InsideHeight)));
    EXPECT_EQ(w->Command1->text(), "Reset ");
    EXPECT_EQ(w->Label2[5]->text(), "OP6");
    EXPECT_EQ(w->Label1[R::Coarse]->text(), "Frequency Coarse");
    EXPECT_EQ(Text(w, 1, R::Mode), "Ratio");
    EXPECT_EQ(Text(w, 1, R::Coarse), "1.00");
    EXPECT_EQ(Text(w, 1, R::Fine), "");
    EXPECT_EQ(Text(w, 3, R::Coarse), "6.00");
    EXPECT_EQ(Text(w, 1, R::PhaseSync), "On");
    EXPECT_EQ(w->VScroll1->pageStep(), 5);

    // Each wave picture shows its operator's wave, from the window's images.
    for (int op = 1; op <= 6; ++op) {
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
    const ValueCell* mode = w->Cells(OscillatorCell(1, R::Mode));
    EXPECT_TRUE(w->VScroll1->isVisible());
    EXPECT_EQ(w->VScroll1->x(), mode->geometry().right() + 1);
    EXPECT_EQ(w->VScroll1->y(), mode->y());
}

TEST_F(AFMOscillatorEditorWindowTest, AClickMovesTheDisplayAndTheSliderStepsSendIt) {
    AFMOscillator_Editor* w = Open();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Cells(OscillatorCell(1, R::Fine)), Qt::LeftButton);
    EXPECT_EQ(Text(w, 1, R::Fine), "1.00");
    EXPECT_EQ(Text(w, 1, R::Coarse), "");
    EXPECT_EQ(w->VScroll1->Top(), 99);
    EXPECT_EQ(w->VScroll1->Value(), 0);
    EXPECT_EQ(w->focusWidget(), w->VScroll1) << "the slider takes the focus for the coarse and fine cells";
    const ValueCell* fine = w->Cells(OscillatorCell(1, R::Fine));
    EXPECT_EQ(w->VScroll1->x(), fine->geometry().right() + 1);

    Forget();
    QTest::keyClick(w->VScroll1, Qt::Key_Up);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(0x56, 38, 1)});
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(Text(w, 1, R::Fine), "1.01");

    // The wave picture follows the wave.
    QTest::mouseClick(w->Cells(OscillatorCell(2, R::Wave)), Qt::LeftButton);
    const int wave = w->VScroll1->Value() % 16 + 1;
    w->VScroll1->SetValue(wave);
    EXPECT_TRUE(Sent(Change(0x46, 23, wave - 1)));
    EXPECT_EQ(w->WavePicture[2]->pixmap().toImage(), w->Image1[static_cast<std::size_t>(wave)].toImage());

    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(ParameterChanges().size(), 42u);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Text(w, 1, R::Coarse), "1.00");
    EXPECT_EQ(Text(w, 1, R::Fine), "");
    EXPECT_EQ(w->Oscillator().CurrentCell, OscillatorCell(2, R::Wave));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

}  // namespace
}  // namespace corvane
