// The AWM wave and sensitivity window opened from the toolbar's "Wave"
// button: it shows its model (the cells, the three sliders, the buttons,
// the wave list) and forwards the user's clicks, steps and choices; "Edit"
// and its closing drive the wave and sample editor's stand-in.
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>

#include "base/Geometry.h"
#include "editors/element/TestGrid.h"
#include "editors/element/ui/AWM_Editor.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "librarian/WaveNames.h"
#include "platform/ui/ScrollBarParts.h"
#include "support/NamesFilesFixture.h"

namespace corvane {
namespace {

using namespace test;
namespace C = AwmCell;

class AWM_EditorTest : public TestGridOn<EditorWindowTest> {
protected:
    void SetUp() override {
        TestGridOn<EditorWindowTest>::SetUp();
        Initialise_Wave_Names();
    }
    AWM_Editor* OpenFromToolbar() {
        Forget();
        sim->remoteSwitches.clear();
        Editor_Button_Click(10);
        return qobject_cast<AWM_Editor*>(windows().Window("AWM_Editor"));
    }
    static MidiBytes AwmChange(int slot, int parameter, int value) {
        MidiBytes m = Change(0x07, parameter, value);
        m[5] = static_cast<std::uint8_t>(32 * (slot - 1));
        return m;
    }
    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }
};

TEST_F(AWM_EditorTest, TheWaveButtonOpensTheWindowShowingItsModel) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPianoAwm());
    AWM_Editor* w = OpenFromToolbar();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 41, 43, 36}));
    EXPECT_EQ(w->windowTitle(), "Elem.2 AWM Wave & Sensitivity  ");
    EXPECT_EQ(TagOf(w), "31");
    EXPECT_EQ(w->size(), QSize(Px(8700), Px(3630)));
    EXPECT_TRUE(w->isVisible());

    EXPECT_EQ(w->Cells(C::Fine)->CaptionText(), " 0");
    EXPECT_EQ(w->Cells(C::Note)->CaptionText(), "C3");
    EXPECT_FALSE(w->Cells(C::Note)->isEnabled());
    EXPECT_FALSE(w->FixedSliders[1]->isEnabled());
    EXPECT_EQ(w->Cells(C::KeyVelocity)->CaptionText(), " 6");
    EXPECT_EQ(w->Cells(C::PitchModulation)->CaptionText(), " 3");
    EXPECT_EQ(w->Cells(23)->CaptionText(), "Key Velocity Sensitivity");
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_TRUE(w->Option3D1[0]->isChecked());
    EXPECT_EQ(w->Combo2->ListCount(), 112);
    EXPECT_EQ(w->Combo2->ListIndex(), 0);
    EXPECT_FALSE(w->Option3D1[3]->isEnabled());
    EXPECT_FALSE(w->Option3D1[4]->isEnabled());
    EXPECT_FALSE(w->Command1_1->isEnabled());
    // The captions of the window's controls.
    EXPECT_EQ(w->Command1->text(), "Reset ");
    EXPECT_EQ(w->Frame3D1->title(), "Waveform Select");
    const char* const sources[] = {"Preset 1", "Card", "AFM", "Internal", "Preset 2"};
    for (std::size_t s = 0; s < std::size(sources); ++s) EXPECT_EQ(w->Option3D1[s]->text(), sources[s]) << s;
    EXPECT_EQ(w->Command1_1->text(), "Edit");
    EXPECT_EQ(w->Frame1->title(), "Frequency Mode");
    EXPECT_EQ(w->Option1[0]->text(), "Normal");
    EXPECT_EQ(w->Option1[1]->text(), "Fixed : Note =");
    EXPECT_EQ(w->Cells(21)->CaptionText(), "Frequency Fine");
    EXPECT_EQ(w->Cells(25)->CaptionText(), "Amplitude Modulation Sensitivity");
    EXPECT_EQ(w->Cells(27)->CaptionText(), "Pitch Modulation Sensitivity");
    EXPECT_EQ(w->Check1->text(),
              Loaded().AwmEditBuffer[110] == 1 ? "Rate Velocity Switch (On)" : "Rate Velocity Switch (Off)");

    // Slider 2 beside the key velocity cell, which is narrowed by its width.
    const ValueCell* kv = w->Cells(C::KeyVelocity);
    EXPECT_TRUE(w->VScroll1->isVisible());
    EXPECT_EQ(w->VScroll1->x(), kv->geometry().right() + 1);
    EXPECT_EQ(w->VScroll1->y(), kv->y());
    EXPECT_DOUBLE_EQ(w->Picture1->Width(kv), 645 - GridEditorWindow::SliderWidth);
    EXPECT_DOUBLE_EQ(w->Picture1->Width(w->Cells(C::PitchModulation)), 645);
    EXPECT_EQ(w->VScroll1->Value(), 6);
    EXPECT_EQ(w->FixedSliders[0]->Top(), 63);
    EXPECT_EQ(w->FixedSliders[0]->Bottom(), -64);
}

TEST_F(AWM_EditorTest, ClicksStepsAndChoicesAreForwardedAndShown) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPianoAwm());
    AWM_Editor* w = OpenFromToolbar();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());

    // A caption takes no click; the fine cell hides slider 2.
    Click(w->Cells(25));
    EXPECT_EQ(w->Awm().CurrentCell, C::KeyVelocity);
    Click(w->Cells(C::Fine));
    EXPECT_EQ(w->Awm().CurrentCell, C::Fine);
    EXPECT_FALSE(w->VScroll1->isVisible());
    EXPECT_DOUBLE_EQ(w->Picture1->Width(w->Cells(C::KeyVelocity)), 645);
    // The fine cell's slider has the keyboard.
    QTest::keyClick(shell->MainWindow().windowHandle(), Qt::Key_Up);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmChange(2, 4, 65)});
    EXPECT_EQ(Notes(), Audition());
    EXPECT_EQ(w->Cells(C::Fine)->CaptionText(), " 1");

    // "Fixed : Note =": the note cell and its slider enabled and selected.
    Forget();
    Click(w->Option1[1]);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmChange(2, 2, 1)});
    EXPECT_TRUE(w->Cells(C::Note)->isEnabled());
    EXPECT_TRUE(w->FixedSliders[1]->isEnabled());
    EXPECT_EQ(w->Awm().CurrentCell, C::Note);
    EXPECT_EQ(w->FixedSliders[1]->Value(), 60);

    // The rate velocity switch shows its state in its caption.
    Forget();
    const bool wasOn = w->Check1->isChecked();
    Click(w->Check1);
    EXPECT_EQ(w->Check1->text(), wasOn ? "Rate Velocity Switch (Off)" : "Rate Velocity Switch (On)");
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmChange(2, 0x61, wasOn ? 0 : 1)});

    // A wave chosen in the list.
    Forget();
    w->Combo2->SetListIndex(7);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{AwmChange(2, 0, 0), AwmChange(2, 1, 7)}));

    // Reset: the opening values, the key velocity cell current again.
    Forget();
    Click(w->Command1);
    EXPECT_TRUE(Notes().empty());
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_FALSE(w->Cells(C::Note)->isEnabled());
    EXPECT_EQ(w->Cells(C::Fine)->CaptionText(), " 0");
    EXPECT_EQ(w->Combo2->ListIndex(), 0);
    EXPECT_EQ(w->Awm().CurrentCell, C::KeyVelocity);
    EXPECT_TRUE(w->VScroll1->isVisible());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A click on slider 0 or 1 gives it the keyboard before it steps: its own
// cell is selected, which hides slider 2 once and gives the key velocity
// cell its width back (no second selection from the focus that selection
// gives back), and the step then shows in that cell and is sent. A click on
// slider 2 gives it the keyboard and leaves the key velocity cell current.
// The arrow keys pressed on the window then go to the slider clicked.
TEST_F(AWM_EditorTest, AClickOnASliderGivesItTheKeyboardAndSelectsItsCell) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPianoAwm());
    AWM_Editor* w = OpenFromToolbar();
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());
    Click(w->Option1[1]);  // "Fixed : Note =": slider 1 usable
    ASSERT_TRUE(w->FixedSliders[1]->isEnabled());
    const struct {
        const char* what;
        int slider, cell, focusRequests;
        const char *stepped, *steppedBack;
        MidiBytes sent, sentBack;
    } cases[] = {
        {"slider 0, the fine tuning", 0, C::Fine, 2, " 1", " 0", AwmChange(2, 4, 65), AwmChange(2, 4, 64)},
        {"slider 1, the fixed note", 1, C::Note, 2, "C#3", "C3", AwmChange(2, 3, 61), AwmChange(2, 3, 60)},
        {"slider 2, the key velocity", 2, C::KeyVelocity, 0, " 7", " 6", AwmChange(2, 96, 7), AwmChange(2, 96, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Click(w->Cells(C::KeyVelocity));
        ASSERT_EQ(w->Awm().CurrentCell, C::KeyVelocity);
        ASSERT_TRUE(w->VScroll1->hasFocus());
        ValueSlider* slider = w->Slider(c.slider);
        const int serial = w->Awm().FocusSerial;
        Forget();
        ClickScrollBarPart(slider, QStyle::SC_ScrollBarSubLine);  // its up arrow
        EXPECT_TRUE(slider->hasFocus());
        EXPECT_EQ(w->Awm().CurrentCell, c.cell);
        EXPECT_EQ(w->Awm().FocusSerial, serial + c.focusRequests) << "for slider 0 or 1: Check1, then it, once";
        EXPECT_EQ(w->VScroll1->isVisible(), c.slider == 2);
        EXPECT_DOUBLE_EQ(w->Picture1->Width(w->Cells(C::KeyVelocity)),
                         c.slider == 2 ? 645 - GridEditorWindow::SliderWidth : 645);
        EXPECT_EQ(w->Cells(c.cell)->CaptionText(), c.stepped);
        EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{c.sent});
        Forget();
        QTest::keyClick(shell->MainWindow().windowHandle(), Qt::Key_Down);
        EXPECT_EQ(w->Cells(c.cell)->CaptionText(), c.steppedBack);
        EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{c.sentBack});
    }
}

// "Edit" (an SY99 set, "Internal" with the wave data at hand) loads the wave
// and sample editor, and unloads it when its Tag reads "True"; closing the
// window unloads it.
TEST_F(AWM_EditorTest, EditAndClosingDriveTheWaveAndSampleEditor) {
    WriteNamesFiles(prog);
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY99, 5));
    Load_Voice_Editor(2);
    AWM_Editor* w = OpenFromToolbar();
    ASSERT_NE(w, nullptr);
    Click(w->Option3D1[3]);
    ASSERT_TRUE(w->Option3D1[3]->isChecked());
    ASSERT_TRUE(w->Command1_1->isEnabled());
    EXPECT_EQ(w->Combo2->ListCount(), 64);

    QWidget* standIn = windows().Load(WaveSampleEditorName);
    ASSERT_NE(standIn, nullptr);
    SetTag(standIn, "True");
    Click(w->Command1_1);
    EXPECT_FALSE(windows().IsLoaded(WaveSampleEditorName));

    // Here no wave and sample data are to be had: the editor's own opening
    // fails and the window goes without being shown.
    Click(w->Command1_1);
    EXPECT_FALSE(windows().IsLoaded(WaveSampleEditorName));

    // The wave editor's refill of the list, through this window.
    Forget();
    int position = 9;
    Fill_Wave_Combo(*w, 3, position);
    EXPECT_EQ(w->Combo2->ListIndex(), 9);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{AwmChange(1, 0, 3), AwmChange(1, 1, 9)}));

    EXPECT_TRUE(windows().Unload("AWM_Editor"));
    EXPECT_FALSE(windows().IsLoaded(WaveSampleEditorName));
}

// The source options stand as the design has them (first row "Preset 1",
// "Preset 2", "AFM"; second row "Card", "Internal") and the one captioned
// "Card" chooses source 1; each sensitivity caption stands level with its
// own cell.
TEST_F(AWM_EditorTest, TheSourceOptionsAndTheSensitivityCaptionsStandByWhatTheyChoose) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPianoAwm());
    AWM_Editor* w = OpenFromToolbar();
    ASSERT_NE(w, nullptr);
    const auto option = [w](const char* caption) -> OptionButton* {
        for (OptionButton* o : w->Option3D1)
            if (o->text() == caption) return o;
        ADD_FAILURE() << "no source option \"" << caption << '"';
        return w->Option3D1[0];
    };
    const QRect preset1 = option("Preset 1")->geometry(), preset2 = option("Preset 2")->geometry();
    const QRect afm = option("AFM")->geometry(), card = option("Card")->geometry();
    const QRect internal = option("Internal")->geometry();
    for (const QRect& first : {preset2, afm}) EXPECT_EQ(first.y(), preset1.y());
    EXPECT_EQ(internal.y(), card.y());
    EXPECT_GT(card.y(), preset1.bottom());
    EXPECT_GT(preset2.x(), preset1.right());
    EXPECT_GT(afm.x(), preset2.right());
    EXPECT_EQ(card.x(), preset1.x());
    EXPECT_EQ(internal.x(), preset2.x());

    // "Card" with the list at position 100: the two card waves, the second
    // chosen and sent.
    w->Combo2->SetListIndex(100);
    Forget();
    Click(option("Card"));
    EXPECT_EQ(w->Combo2->ListCount(), 2);
    EXPECT_EQ(w->Combo2->ListIndex(), 1);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{AwmChange(2, 0, 1), AwmChange(2, 1, 1)}));

    const struct {
        int cell, label;
        const char* caption;
    } rows[] = {{C::KeyVelocity, 23, "Key Velocity Sensitivity"},
                {C::AmplitudeModulation, 25, "Amplitude Modulation Sensitivity"},
                {C::PitchModulation, 27, "Pitch Modulation Sensitivity"}};
    for (const auto& row : rows) {
        const ValueCell* cell = w->Cells(row.cell);
        const ValueCell* caption = w->Cells(row.label);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->CaptionText(), row.caption);
        EXPECT_EQ(caption->y(), cell->y()) << row.caption;
        EXPECT_LT(caption->geometry().right(), cell->x()) << row.caption;
    }
}

}  // namespace
}  // namespace corvane
