// The voice mode editor window in the main window's registry, driven through
// its real controls: what it shows on opening, a change, a failed change and
// Reset, with the program's data files and a simulated synthesizer.
#include <QApplication>
#include <QFrame>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/WireProgram.h"
#include "editors/common/ModeEditorFixture.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/common/ui/Mode_Editor.h"
#include "shell/EditorToolbar.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ActiveWindowWait.h"
#include "support/NamesFilesFixture.h"

namespace corvane {
namespace {

using namespace test;

constexpr const char* ModeEditorName = "Mode_Editor";

class Mode_EditorTest : public ModeEditorFixture {
protected:
    void SetUp() override {
        ModeEditorFixture::SetUp();
        WriteNamesFiles(prog);
        shell = std::make_unique<Shell>(prog.path(), "n");
        Sys().ui = &services.ui;
        WireProgram(*shell);
        // The program's closing of editors by group, recorded.
        Wiring& w = ProgramWiring();
        w.Unload_Editors = [this, unload = w.Unload_Editors](int group, int kind) {
            calls.push_back("Unload_Editors " + std::to_string(group) + "," + std::to_string(kind));
            unload(group, kind);
        };
        shell->MainWindow().show();
    }
    void TearDown() override {
        shell.reset();
        ModeEditorFixture::TearDown();
    }

    WindowRegistry& windows() { return shell->MainWindow().Windows(); }
    // Toolbar button 0: the window closed when open, and shown anew.
    Mode_Editor* ShowEditor() {
        Editor_Button_Click(ModeButton);
        return windows().WindowAs<Mode_Editor>(ModeEditorName);
    }
    // The one option selected; -1 for none, -2 for more than one.
    static int Selected(const Mode_Editor& w) {
        int selected = -1;
        for (int i = 0; i < VoiceModeCount; ++i)
            if (w.Option1[i]->isChecked()) selected = selected == -1 ? i : -2;
        return selected;
    }
    static void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    std::unique_ptr<Shell> shell;
};

TEST_F(Mode_EditorTest, TheWindowIsLaidOutAsDesigned) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 0));
    Mode_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Voice Mode Editor");
    EXPECT_EQ(w->size(), QSize(3960 / 15, 3345 / 15));
    EXPECT_EQ(w->Panel->geometry(), QRect(120 / 15, 120 / 15, 3732 / 15, 2652 / 15));
    struct Place {
        const char* caption;
        int left, top;
    };
    const Place places[VoiceModeCount] = {
        {"1 AFM Mono", 345, 225},        {"2 AFM Mono", 345, 585},  {"4 AFM Mono", 345, 945},
        {"1 AFM Poly", 345, 1320},       {"2 AFM Poly", 345, 1665}, {"1 AWM Poly", 1785, 225},
        {"2 AWM Poly", 1785, 585},       {"4 AWM Poly", 1785, 945}, {"1 AFM and 1 AWM", 1785, 1305},
        {"2 AFM and 2 AWM", 1785, 1665}, {"Drum Set", 1410, 2100},
    };
    for (int i = 0; i < VoiceModeCount; ++i) {
        SCOPED_TRACE(i);
        const OptionButton* option = w->Option1[i];
        EXPECT_EQ(option->text(), places[i].caption);
        EXPECT_EQ(option->parentWidget(), w->Panel);
        EXPECT_EQ(option->pos(), QPoint(places[i].left / 15, places[i].top / 15));
        EXPECT_TRUE(w->Panel->contentsRect().contains(option->geometry()));
        for (int j = 0; j < i; ++j) EXPECT_FALSE(option->geometry().intersects(w->Option1[j]->geometry())) << j;
    }
    EXPECT_EQ(w->Command1->text(), "Reset");
    EXPECT_EQ(w->Command1->geometry(), QRect(1080 / 15, 2880 / 15, 1575 / 15, 375 / 15));
    EXPECT_TRUE(w->rect().contains(w->Command1->geometry()));

    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(Mode_EditorTest, OpeningSelectsTheModeAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 9));
    Mode_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Selected(*w), 9);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    EXPECT_EQ(ui().status, "LIVE EDIT   : Voice Mode editor loaded.");
    EXPECT_EQ(w->State().IgnoreModeClick, 0);
}

// Whatever the voice's mode, the first option to the last ("Drum Set"),
// opening selects that one option and sends nothing.
TEST_F(Mode_EditorTest, OpeningSelectsTheOptionOfEveryModeUpToDrumSet) {
    struct Case {
        int model, mode;
        const char* caption;
    };
    const Case cases[] = {{SynthSY77, 0, "1 AFM Mono"},
                          {SynthSY99, 5, "1 AWM Poly"},
                          {SynthSY77, 10, "Drum Set"},
                          {SynthSY99, 10, "Drum Set"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_NO_FATAL_FAILURE(Open(c.model, c.mode));
        Mode_Editor* w = ShowEditor();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(Selected(*w), c.mode);
        EXPECT_EQ(w->Option1[c.mode]->text().toStdString(), c.caption);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    }
}

// "Drum Set" for a four-element voice: the change, its message and audition,
// every other editor window closed, this one open with the new mode.
TEST_F(Mode_EditorTest, ChoosingDrumSetChangesTheVoiceAndClosesTheOtherEditors) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 2));
    windows().Show("Common_Editor");
    windows().Show("AFMEG_Editor");
    windows().Show("SY_Buffer");
    Mode_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    MarkSent();  // the common editor keyed its first page

    Click(w->Option1[DrumMode]);
    EXPECT_EQ(Sent(), ModeChangeSent(DrumMode));
    EXPECT_EQ(Sent()[0], (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x02, 0x00, 0x00, 0x00, 0x00, 0x0A, 0xF7}));
    EXPECT_EQ(sim->EditBuffer()[VoiceHeader::Mode], DrumMode);
    EXPECT_EQ(Loaded().CurVoiceMode, DrumMode);
    EXPECT_FALSE(windows().IsLoaded("Common_Editor"));
    EXPECT_FALSE(windows().IsLoaded("AFMEG_Editor"));
    EXPECT_TRUE(windows().IsLoaded("SY_Buffer")) << "not an editor window";
    EXPECT_EQ(windows().Window(ModeEditorName), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Selected(*w), DrumMode);
    EXPECT_EQ(calls, std::vector<std::string>{"Unload_Editors -1,-2"});
    EXPECT_EQ(ui().statuses.back(), "Voice Mode Changed");
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
    EXPECT_EQ(VoiceSet().FileChanged, -1);
    EXPECT_TRUE(ui().boxes.empty());
}

// Without "Allinit.dat": the box, the previous option again, nothing sent or
// marked; an option selected from code then leaves the voice's mode
// selected until an option button gets the focus. Tab takes the keyboard
// from the option clicked to Reset, which does not count; Shift+Tab brings
// it back to the options.
TEST_F(Mode_EditorTest, AFailedChangeSelectsThePreviousModeAndWaitsForTheFocus) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 2));
    Mode_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    shell->MainWindow().activateWindow();
    ASSERT_TRUE(BecomesActive(&shell->MainWindow()));
    const Bytes allinit = prog.Read(AllInitFileName);
    std::filesystem::remove(prog.File(AllInitFileName));

    Click(w->Option1[5]);
    ASSERT_FALSE(ui().boxes.empty());
    EXPECT_EQ(ui().boxes.back().text, "Error changing mode ");
    EXPECT_EQ(ui().boxes.back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui().boxes.back().buttons, MsgButtons::Ok);
    EXPECT_EQ(Selected(*w), 2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Loaded().CurVoiceMode, 2);
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);

    prog.Write(AllInitFileName, allinit);
    QWindow* window = shell->MainWindow().windowHandle();
    const auto selectingSevenIsIgnored = [&] {
        w->Option1[7]->SetValue(true);
        EXPECT_EQ(Selected(*w), 2);
        EXPECT_EQ(Loaded().CurVoiceMode, 2);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(calls.empty());
    };
    ASSERT_EQ(QApplication::focusWidget(), w->Option1[5]) << "the option clicked keeps the keyboard";
    selectingSevenIsIgnored();
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->Command1);
    selectingSevenIsIgnored();

    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->Option1[5]);
    w->Option1[7]->SetValue(true);
    EXPECT_EQ(Selected(*w), 7);
    EXPECT_EQ(Loaded().CurVoiceMode, 7);
    EXPECT_EQ(Sent(), ModeChangeSent(7));
}

// The user's click on an option after a failed change acts, also where no
// focus arrives with it (the option that kept the focus).
TEST_F(Mode_EditorTest, AClickOfTheUserActsAfterAFailedChange) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 0));
    Mode_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    const Bytes allinit = prog.Read(AllInitFileName);
    std::filesystem::remove(prog.File(AllInitFileName));
    Click(w->Option1[6]);
    ASSERT_EQ(Selected(*w), 0);
    prog.Write(AllInitFileName, allinit);

    Click(w->Option1[6]);
    EXPECT_EQ(Selected(*w), 6);
    EXPECT_EQ(Loaded().CurVoiceMode, 6);
    EXPECT_EQ(Sent(), ModeChangeSent(6));
}

TEST_F(Mode_EditorTest, ResetAfterTwoChangesSendsTheModeAsReadOnceAndSelectsIt) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 4));
    Mode_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    Click(w->Option1[8]);
    Click(w->Option1[DrumMode]);
    ASSERT_EQ(Loaded().CurVoiceMode, DrumMode);
    MarkSent();

    Click(w->Command1);
    EXPECT_EQ(Sent(), ModeChangeSent(4));
    EXPECT_EQ(Selected(*w), 4);
    EXPECT_EQ(Loaded().CurVoiceMode, 4);
    EXPECT_EQ(sim->EditBuffer()[VoiceHeader::Mode], 4);
}

// A Reset while clicks are blocked after a failure changes the voice back:
// the window never shows a mode the voice does not have.
TEST_F(Mode_EditorTest, ResetAfterAFailedChangeChangesTheVoiceBack) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 3));
    Mode_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    Click(w->Option1[7]);
    const Bytes allinit = prog.Read(AllInitFileName);
    std::filesystem::remove(prog.File(AllInitFileName));
    w->Option1[9]->SetValue(true);  // fails: clicks blocked
    ASSERT_EQ(Selected(*w), 7);
    prog.Write(AllInitFileName, allinit);
    MarkSent();

    Click(w->Command1);
    EXPECT_EQ(Selected(*w), 3);
    EXPECT_EQ(Loaded().CurVoiceMode, 3);
    EXPECT_EQ(Sent(), ModeChangeSent(3));
}

// Shown anew (toolbar button 0), the window is a new one that shows the
// voice's mode of now.
TEST_F(Mode_EditorTest, ShownAnewTheWindowLoadsAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 5));
    Mode_Editor* first = ShowEditor();
    ASSERT_NE(first, nullptr);
    Click(first->Option1[1]);
    const QPointer<Mode_Editor> old = first;
    MarkSent();

    Mode_Editor* second = ShowEditor();
    ASSERT_NE(second, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(Selected(*second), 1);
    EXPECT_EQ(ui().status, "LIVE EDIT   : Voice Mode editor loaded.");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(Mode_EditorTest, ClosingTheEditorsSparesItOnlyWhenAskedTo) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 1));
    ASSERT_NE(ShowEditor(), nullptr);
    ProgramWiring().Unload_Editors(-1, -2);
    EXPECT_TRUE(windows().IsLoaded(ModeEditorName));
    ProgramWiring().Unload_Editors(-1, 0);
    EXPECT_FALSE(windows().IsLoaded(ModeEditorName));
}

}  // namespace
}  // namespace corvane
