/*
 * Drives the program's registered windows through the main window's WindowRegistry. Each test
 * builds a fresh Shell over a temporary directory that holds the names files and wires the program
 * onto it. Message boxes, status text, menu ticks and the busy pointer then go to the services' Ui
 * fake. Some tests load, show or unload windows by name; others open them through the program's
 * own paths (a dump request, a dump packet, saving a voice, the graph opener). They check the
 * result in the registry, the patch buffer or the fake. Global state is reset before the Shell is
 * built and again after it is destroyed, so no test sees another's windows, buffer or settings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "app/WireProgram.h"
#include "base/Geometry.h"
#include "editors/graph/ui/GraphOpener.h"
#include "librarian/NamesFiles.h"
#include "librarian/ui/SY_Buffer.h"
#include "librarian/ui/SaveAll_Dialog.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "platform/ui/Forms.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "shell/ui/WindowRegistry.h"
#include "support/NamesFilesFixture.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

// The program's own windows, as its wiring registers them, over the main
// window; what they show goes to the Ui fake.
class ProgramWindowsTest : public ::testing::Test {
protected:
    // The reset comes before the names files and the Shell exist. The Ui fake is assigned after
    // WireProgram, so it is the last value Sys().ui is given. The main window is placed and shown
    // only after the store step, program directory and synth type are set.
    void SetUp() override {
        ResetAllState();
        test::WriteNamesFiles(dir);
        shell = std::make_unique<Shell>(dir.path(), "n");
        WireProgram(*shell);
        Sys().ui = &services.ui;
        ProgramGlobals().SysexStoreStep = 16384;
        ProgramGlobals().ProgramDir = dir.path();
        Midi().SynthType = SynthSY99;
        shell->MainWindow().PlaceAndShow();
    }
    void TearDown() override {
        // Destroying the Shell first closes its windows while the globals still hold this test's
        // values; the reset follows.
        shell.reset();
        ResetAllState();  // no slot may call into the closed window
    }
    WindowRegistry& windows() { return shell->MainWindow().Windows(); }
    // A form inside the MDI area counts as visible only if its QMdiSubWindow frame is visible too.
    // A form whose parent is not a frame is judged by its own visibility alone.
    bool Visible(QWidget* form) {
        auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        return form->isVisible() && (!frame || frame->isVisible());
    }

    // Members are destroyed in reverse order, so even without TearDown the shell would go before
    // the temp directory and the fakes it uses.
    test::ScopedServices services;
    test::TempDir dir;
    std::unique_ptr<Shell> shell;
};

// The windows that the voice data, MIDI and shell code load, show or close.
const char* const WindowsOfTheShell[] = {
    "SY_Buffer",           "SaveAll_Dialog",       "Mode_Editor",           "Common_Editor",
    "Drum_Editor",         "AFMOscillator_Editor", "AFMSensitivity_Editor", "AFMLFO_Editor",
    "AFMFilter_Editor",    "AWM_Editor",           "AWMLFO_Editor",         "AWMFilter_Editor",
    "AFMAlgorithm_Editor", "Display_Algorithms",   "AFMEG_Editor",          "AFMLevel_Editor",
    "AFMPitchEG_Editor",   "AFMFilterEG_Editor",   "AFMFilterSC_Editor",    "AWMEG_Editor",
    "AWMOutput_Editor",    "AWMPitchEG_Editor",    "AWMFilterEG_Editor",    "AWMFilterSC_Editor",
    "SY99_Effects",        "Effects_LFOCont",      "Wave_Sample_Editor",
};

TEST_F(ProgramWindowsTest, EveryWindowTheShellLoadsOrClosesIsRegisteredWithOneInstance) {
    // The clock's step per read lets the timeout of that unanswered download come after a few
    // reads instead of waiting in real time.
    services.clock.stepPerRead = 0.05;  // the wave and sample download, unanswered, times out
    for (const char* name : WindowsOfTheShell) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(windows().IsRegistered(name));
        // Unloading a window that is not loaded reports success, so the loop can start from a
        // closed window whatever an earlier iteration left.
        EXPECT_TRUE(windows().Unload(name)) << "not open: nothing to do";
        QWidget* form = windows().Load(name);
        ASSERT_NE(form, nullptr);
        // A second Load returns the same widget pointer, which is what "one instance" means here.
        EXPECT_EQ(windows().Load(name), form);
        const std::string title = form->windowTitle().toStdString();
        // Titles are checked case by case: first the windows with fixed captions. Next, any window
        // whose WindowDesign has a caption, with or without the element prefix. Otherwise the
        // title is the registered name itself, Mode_Editor being the one exception.
        if (std::string(name) == "SY_Buffer")
            EXPECT_EQ(title, "SY99 PatchView");
        else if (std::string(name) == "SaveAll_Dialog")
            EXPECT_EQ(title, "Get all SY data");
        else if (std::string(name) == "Common_Editor")
            EXPECT_EQ(title, "Common Editor : [  ]") << "no voice loaded";
        else if (std::string(name) == "Display_Algorithms")
            EXPECT_EQ(title, "Algorithms");
        else if (std::string(name) == "Drum_Editor")
            EXPECT_EQ(title, " Drum Voice Editor") << "no voice loaded";
        else if (std::string(name) == "SY99_Effects")
            EXPECT_EQ(title, "SY99 Effects Editor");
        else if (std::string(name) == "Effects_LFOCont")
            EXPECT_EQ(title, "SY99 Effects - Controller & LFO");
        else if (std::string(name) == "Wave_Sample_Editor")
            EXPECT_EQ(title, "Corvane - Wave & Sample Editor");
        else if (const WindowDesign* design = FindWindowDesign(name); design && design->caption)
            // A built element window puts its element (none chosen: 0) before it as it opens.
            EXPECT_TRUE(title == design->caption || title == "Elem.0 " + std::string(design->caption))
                << title << ": an element window takes its caption from the window table";
        else
            EXPECT_EQ(title, std::string(name) == "Mode_Editor" ? "Voice Mode Editor" : name);
        // Unload must succeed, leave the window not loaded, and a repeated Unload must succeed
        // again.
        EXPECT_TRUE(windows().Unload(name));
        EXPECT_FALSE(windows().IsLoaded(name));
        EXPECT_TRUE(windows().Unload(name));
    }
}

TEST_F(ProgramWindowsTest, ASingleVoiceOrMultiDownloadShowsPatchViewWithItsDataTypeChosen) {
    // Each case pairs a dump request code with the index in Option3D1 of the data type button that
    // must be checked once the request has shown PatchView.
    struct Case {
        std::int16_t code;
        int option;
    };
    for (const Case c : {Case{8, 5}, Case{7, 4}}) {
        // Request_Dump returns 0 here, and that same call is what loads and shows PatchView.
        EXPECT_EQ(Request_Dump(c.code, false), 0);
        auto* patchView = windows().WindowAs<SY_Buffer>("SY_Buffer");
        ASSERT_NE(patchView, nullptr);
        EXPECT_TRUE(Visible(patchView));
        EXPECT_TRUE(patchView->Option3D1[c.option]->isChecked()) << c.code;
    }
}

TEST_F(ProgramWindowsTest, WithoutNamesASingleVoiceDownloadLeavesPatchViewClosed) {
    // Removing the SY99 names file is what sends the request down the path without names.
    std::remove(dir.File(Sy99NamesFileName).c_str());
    services.ui.answers = {MsgAnswer::Ok, MsgAnswer::No};  // the notice, then the first-run offer put off
    EXPECT_EQ(Request_Dump(7, false), 0);
    // The request still returns 0, yet PatchView is never loaded: the offer was declined by the
    // fake's second answer.
    EXPECT_FALSE(windows().IsLoaded("SY_Buffer"));
    EXPECT_TRUE(services.ui.Showed(
        "You can choose the Voice/Multi/Sample/Wave option on the Midi Receive Menu" + NL() +
        "anytime to initialise Patchview."));
}

TEST_F(ProgramWindowsTest, APatchDownloadedShowsInPatchViewWhoseClosingReleasesTheBuffer) {
    auto* patchView = qobject_cast<SY_Buffer*>(windows().Show("SY_Buffer"));
    ASSERT_NE(patchView, nullptr);
    // The packet of a one-packet voice, stored as the receive path stores it.
    test::Bytes voice = test::BuildVoice({.mode = 0, .model = 1, .name = "GrandPiano", .memoryNumber = 4});
    // The packet goes into the shared SY buffer first, with 16384, the same step SetUp gives
    // SysexStoreStep. A return of 0 means it was appended.
    ASSERT_EQ(AppendToSYBuffer(voice.data(), voice.size(), 16384), 0);
    // The same bytes are also put in place as the last received sysex text, as the receive path
    // leaves them.
    Midi().LastSysexText.assign(voice.begin(), voice.end());
    // Handling the single-voice packet adds its line to PatchView's list 1.
    ProgramWiring().Handle_Dump_Packet(DumpCode::SingleVoice, 4, 1, 0, 1);
    ASSERT_EQ(patchView->List1[1]->count(), 1);
    // With memory number 4 in the voice and as the packet's number, the entry shows 5.
    EXPECT_EQ(patchView->List1[1]->item(0)->text(), "(VC 1  5)   GrandPiano");

    // Closing PatchView frees the patch buffer and sets its used count to 0.
    EXPECT_TRUE(windows().Unload("SY_Buffer"));
    EXPECT_FALSE(PatchBuffer().allocated);
    EXPECT_EQ(PatchBuffer().SYBufferUsed, 0);
    // Nothing is listed for a packet that comes later.
    ProgramWiring().Handle_Dump_Packet(DumpCode::SingleVoice, 5, 1, 0, 1);
    // The buffer's own list keeps its single entry: with PatchView closed, the later packet adds
    // nothing.
    EXPECT_EQ(PatchBuffer().List1[1].ListCount(), 1);
}

TEST_F(ProgramWindowsTest, GraphWindowsCarryTheirGraphKindAsTheirTag) {
    // A graph window's tag is its graph kind as a string. AWMFilter_Editor is not a graph window
    // and has an empty tag.
    EXPECT_EQ(TagOf(windows().Load("AFMEG_Editor")), "0");
    EXPECT_EQ(TagOf(windows().Load("AWMFilterSC_Editor")), "9");
    EXPECT_EQ(TagOf(windows().Load("AWMFilter_Editor")), "");
}

TEST_F(ProgramWindowsTest, StoringTheLoadedVoiceClosesTheWaveAndSampleEditor) {
    services.clock.stepPerRead = 0.05;  // the wave and sample download, unanswered, times out
    windows().Show("Wave_Sample_Editor");
    Loaded().VoiceLoaded = -1;
    // Storing without a question closes the wave and sample editor as part of the save.
    SaveVoiceToFile(SaveVoiceNoQuestion);
    EXPECT_FALSE(windows().IsLoaded("Wave_Sample_Editor"));
}

TEST_F(ProgramWindowsTest, TheAlgorithmChartsWriteReadyAndUntickTheirMenuItemWhenClosed) {
    // The status is changed before each step, so "Ready" can only come from loading or showing the
    // chart.
    services.ui.SetStatus("something else");
    windows().Load("Display_Algorithms");
    EXPECT_EQ(services.ui.status, "Ready");
    services.ui.SetStatus("something else");
    windows().Show("Display_Algorithms");
    EXPECT_EQ(services.ui.status, "Ready");
    // The menu item is ticked by hand first, so the unload is what unticks it.
    services.ui.SetMenuChecked(MenuItem::OptionsShowAlgorithms, true);
    windows().Unload("Display_Algorithms");
    EXPECT_FALSE(services.ui.MenuChecked(MenuItem::OptionsShowAlgorithms));
}

TEST_F(ProgramWindowsTest, AGraphWindowOpensShownUnderTheHourglass) {
    QWidget* form = windows().Load("AWMEG_Editor");
    // Open_Graph_Editor returns true once the graph is built and the window is shown.
    EXPECT_TRUE(Open_Graph_Editor(5, 3, form));
    EXPECT_TRUE(Visible(form));
    // The hourglass from the start to the end (the drawing holds it too).
    ASSERT_FALSE(services.ui.busyChanges.empty());
    // The busy pointer is switched on first and off last, and is off at the end. No message box
    // appears.
    EXPECT_TRUE(services.ui.busyChanges.front());
    EXPECT_FALSE(services.ui.busyChanges.back());
    EXPECT_FALSE(services.ui.busy);
    EXPECT_TRUE(services.ui.boxes.empty());
}

TEST_F(ProgramWindowsTest, AGraphWindowThatCannotBeDrawnSaysSoAndStaysHidden) {
    bool busyWhileBuilding = false;
    std::string built;
    // The stub records whether the busy pointer is on during building and which window is built.
    // It fails only for kind 0, element 2, the pair opened below.
    ProgramWiring().Build_Graphs = [&](std::int16_t kind, std::int16_t element, const std::string& window) {
        busyWhileBuilding = services.ui.busy;
        built = window;
        return !(kind == 0 && element == 2);
    };
    QWidget* form = windows().Load("AFMEG_Editor");
    // A failed build makes Open_Graph_Editor return false. It still restores the pointer and
    // reports the failure in one OK box with no icon.
    EXPECT_FALSE(Open_Graph_Editor(0, 2, form));
    EXPECT_TRUE(busyWhileBuilding);
    EXPECT_EQ(built, "AFMEG_Editor");
    EXPECT_FALSE(services.ui.busy) << "the default pointer is back";
    ASSERT_EQ(services.ui.boxes.size(), 1u);
    EXPECT_EQ(services.ui.boxes[0].text, "Sorry Can't Draw Graphs");
    EXPECT_EQ(services.ui.boxes[0].title, "Corvane");
    EXPECT_EQ(services.ui.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(services.ui.boxes[0].icon, MsgIcon::None);
    // The window was loaded but stays hidden.
    EXPECT_FALSE(Visible(form));
}

TEST_F(ProgramWindowsTest, TheConversionDialogOpensAsAChildAt500By150TwipsWithoutMaximizing) {
    QWidget* form = windows().Show("Tavro_Dialog");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle().toStdString(), "Tavro  - DX7 to SY77 Voice Conversion ");
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Px converts twips to pixels, so the frame sits at 500 by 150 twips inside the MDI area.
    EXPECT_EQ(frame->pos(), QPoint(Px(500), Px(150)));
    // The frame lacks the maximise button, so the dialog cannot be maximised.
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(Visible(form));
    // Unloading removes the dialog from the registry.
    EXPECT_TRUE(windows().Unload("Tavro_Dialog"));
    EXPECT_FALSE(windows().IsLoaded("Tavro_Dialog"));
}

TEST_F(ProgramWindowsTest, TheGetAllDialogIsModalItsHelpKeepsItOpenAndCancelClosesIt) {
    bool openAfterHelp = false;
    // Show blocks while the modal dialog runs, so the checks are queued with a zero timer. They
    // run once the dialog's event loop has started.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SaveAll_Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Command1[2] is help: the dialog must still be visible after it.
        dialog->Command1[2]->click();
        openAfterHelp = dialog->isVisible();
        // Command1[1] cancels, which ends the modal loop and lets Show return.
        dialog->Command1[1]->click();
    });
    windows().Show("SaveAll_Dialog");
    EXPECT_TRUE(openAfterHelp);
    // Cancel unloads the dialog, not merely hides it.
    EXPECT_FALSE(windows().IsLoaded("SaveAll_Dialog"));
}

// PatchView's frame has no maximise button, and a double click on its
// title bar leaves it at its size; it can still be minimised and closed.
TEST_F(ProgramWindowsTest, PatchViewHasNoMaximiseButtonAndADoubleClickOnItsTitleKeepsItsSize) {
    QWidget* form = windows().Show("SY_Buffer");
    ASSERT_NE(form, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    // Only the maximise hint is missing; the minimise and close hints stay set.
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The size before the double click, compared after it.
    const QSize size = frame->size();
    // The middle of the title bar, above the window's inside: the pointer
    // comes over it, then double-clicks.
    const QPoint title(frame->width() / 2, form->y() / 2);
    // The pointer is moved over the title before the double click, as a user's would be.
    QTest::mouseMove(frame, title);
    QTest::mouseDClick(frame, Qt::LeftButton, Qt::NoModifier, title);
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), size);
}

// "Get all SY data" has a fixed border, without minimise or maximise
// button: its least and its largest size are the size it has, and a resize
// keeps that size.
TEST_F(ProgramWindowsTest, TheGetAllDialogHasAFixedBorderWithoutMinimiseOrMaximiseButton) {
    // Set inside the timer so the test can tell the checks ran at all.
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SaveAll_Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        looked = true;
        // None of the minimise, maximise or context help hints may be set.
        EXPECT_FALSE(dialog->windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
        const QSize size = dialog->size();
        // Equal least and largest sizes are what keep the border fixed.
        EXPECT_EQ(dialog->minimumSize(), size);
        EXPECT_EQ(dialog->maximumSize(), size);
        // The resize is asked for but ignored: the size stays what it was.
        dialog->resize(1280, 981);
        EXPECT_EQ(dialog->size(), size);
        // Cancel closes the dialog so that Show returns.
        dialog->Command1[1]->click();
    });
    windows().Show("SaveAll_Dialog");
    EXPECT_TRUE(looked);
}

}  // namespace
}  // namespace corvane
