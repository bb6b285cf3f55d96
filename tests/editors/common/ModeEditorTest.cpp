// The voice mode editor's rules on a loaded voice, with the program's data
// files and a simulated synthesizer: what a click does in each state, what it
// sends and marks, what a failure leaves, and what Reset selects.
#include "editors/common/ModeEditor.h"
#include "editors/common/ModeEditorFixture.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceLoader.h"

namespace corvane {
namespace {

using namespace test;

class ModeEditorTest : public ModeEditorFixture {
protected:
    // The window's load, with the selection it makes.
    void LoadEditor() {
        const int option = editor.BeginLoad();
        ASSERT_EQ(option, Loaded().CurVoiceMode);
        EXPECT_EQ(editor.Option1_Click(option), NoModeOption);
        editor.EndLoad();
    }
    // A click and the selection the window makes because of it, as the
    // window runs it: a selection made from code raises the click again. A
    // selection back only records, so a chain of more than a few clicks is
    // a fault; it fails instead of running on.
    int Choose(int index) {
        constexpr int MaxClicks = 4;
        int shown = index;
        int back = editor.Option1_Click(index);
        for (int clicks = 1; back != NoModeOption; ++clicks) {
            if (clicks >= MaxClicks) {
                ADD_FAILURE() << "the selection back from option " << index << " raises clicks without end";
                return -1;
            }
            shown = back;
            back = editor.Option1_Click(back);
        }
        return shown;
    }

    ModeEditor editor;
};

TEST_F(ModeEditorTest, TheLoadStatusIsTheNamePaddedToTenCharacters) {
    EXPECT_EQ(ModeEditorLoadedStatus("PIANO"), "PIANO       : Voice Mode editor loaded.");
    EXPECT_EQ(ModeEditorLoadedStatus("GrandPiano"), "GrandPiano  : Voice Mode editor loaded.");
}

TEST_F(ModeEditorTest, LoadingSelectsTheModeAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 7));
    const LoadedVoice before = Loaded();
    LoadEditor();
    EXPECT_EQ(editor.LastModeIndex, 7);
    EXPECT_EQ(editor.IgnoreModeClick, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Loaded().CurVoiceHeader, before.CurVoiceHeader);
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    EXPECT_EQ(ui().statuses, std::vector<std::string>{"LIVE EDIT   : Voice Mode editor loaded."});
}

// Choosing option i of a voice of another mode changes the voice to mode i
// and sends group 2 parameter 0 with value i, with the audition (a drum
// voice on key 60 while no drum key was chosen); the synthesizer's edit
// buffer takes the mode.
TEST_F(ModeEditorTest, EachOptionSendsItsModeInBothModels) {
    for (int model : {1, 2}) {
        for (int mode = 0; mode < VoiceModeCount; ++mode) {
            SCOPED_TRACE(testing::Message() << "model " << model << " mode " << mode);
            const int from = mode == 2 ? 8 : 2;
            ASSERT_NO_FATAL_FAILURE(Open(model, from));
            editor = ModeEditor{};
            LoadEditor();
            ui().statuses.clear();

            EXPECT_EQ(Choose(mode), mode);
            EXPECT_EQ(Sent(), ModeChangeSent(mode));
            EXPECT_EQ(sim->EditBuffer()[VoiceHeader::Mode], mode);
            EXPECT_EQ(Loaded().CurVoiceMode, mode);
            EXPECT_EQ(editor.LastModeIndex, mode);
            EXPECT_EQ(calls, std::vector<std::string>{"Unload_Editors -1,-2"});
            EXPECT_EQ(ui().statuses.back(), "Voice Mode Changed");
            EXPECT_EQ(VoiceSet().VoiceChanged, -1);
            EXPECT_EQ(VoiceSet().FileChanged, -1);
            EXPECT_TRUE(ui().boxes.empty());
        }
    }
}

// The voice stored after a change to "Drum Set" is a drum voice of the set.
TEST_F(ModeEditorTest, ADrumSetStoredIndexesAndReloadsAsADrumVoice) {
    for (int model : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "model " << model);
        ASSERT_NO_FATAL_FAILURE(Open(model, 2));
        LoadEditor();
        ASSERT_EQ(Choose(DrumMode), DrumMode);
        ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));

        std::int32_t offset = 0;
        std::int16_t mode = 0;
        GetVoiceTypeText(WorkingCopyPath(), 1, offset, mode);
        EXPECT_EQ(mode, DrumMode);
        Loaded() = LoadedVoice{};
        ASSERT_EQ(Load(1), SetupOk);
        EXPECT_EQ(Loaded().CurVoiceMode, DrumMode);
        EXPECT_EQ(TrimmedRight(Loaded().CurVoiceName), VoiceUnderTest);
        EXPECT_TRUE(ui().boxes.empty());
    }
}

TEST_F(ModeEditorTest, WithTheOutputOffAChangeIsMadeAndStoredAndNothingSent) {
    ASSERT_NO_FATAL_FAILURE(Open(1, 0));
    Midi().MidiOutputOn = 0;
    LoadEditor();
    EXPECT_EQ(Choose(9), 9);
    EXPECT_EQ(Loaded().CurVoiceMode, 9);
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
    EXPECT_EQ(VoiceSet().FileChanged, -1);
    EXPECT_TRUE(Sent().empty());
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
    std::int32_t offset = 0;
    std::int16_t mode = 0;
    GetVoiceTypeText(WorkingCopyPath(), 1, offset, mode);
    EXPECT_EQ(mode, 9);
}

// Without "Allinit.dat" the change fails: the box, the previous option
// again, nothing sent, the voice and both change flags as they were; clicks
// then only keep the voice's mode selected until an option gets the focus.
TEST_F(ModeEditorTest, AFailedChangeKeepsEverythingAndBlocksClicksUntilTheFocus) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 2));
    LoadEditor();
    ASSERT_EQ(Choose(5), 5);
    VoiceSet().VoiceChanged = 0;  // as after storing the voice and saving the set
    VoiceSet().FileChanged = 0;
    const Bytes allinit = prog.Read(AllInitFileName);
    std::filesystem::remove(prog.File(AllInitFileName));
    const LoadedVoice before = Loaded();
    MarkSent();
    calls.clear();
    ui().boxes.clear();

    EXPECT_EQ(editor.Option1_Click(DrumMode), 5);
    ASSERT_EQ(ui().boxes.size(), 2u);  // the missing file named, then the editor's own
    EXPECT_EQ(ui().boxes[1].text, "Error changing mode ");
    EXPECT_EQ(ui().boxes[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui().boxes[1].buttons, MsgButtons::Ok);
    EXPECT_EQ(editor.IgnoreModeClick, -1);
    EXPECT_EQ(editor.Option1_Click(5), NoModeOption) << "the window's selection back only records";
    EXPECT_EQ(editor.LastModeIndex, 5);
    EXPECT_EQ(Loaded().CurVoiceMode, 5);
    EXPECT_EQ(Loaded().CurVoiceHeader, before.CurVoiceHeader);
    EXPECT_EQ(Loaded().ChecksumTable, before.ChecksumTable);
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);

    prog.Write(AllInitFileName, allinit);
    EXPECT_EQ(Choose(1), 5) << "blocked: the voice's mode stays selected";
    EXPECT_EQ(editor.LastModeIndex, 5);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Loaded().CurVoiceMode, 5);
    EXPECT_TRUE(calls.empty());

    editor.Option1_GotFocus();
    EXPECT_EQ(Choose(1), 1);
    EXPECT_EQ(Sent(), ModeChangeSent(1));
    EXPECT_EQ(Loaded().CurVoiceMode, 1);
}

TEST_F(ModeEditorTest, ResetAfterTwoChangesSendsTheModeAsReadOnce) {
    ASSERT_NO_FATAL_FAILURE(Open(2, 8));
    LoadEditor();
    ASSERT_EQ(Choose(0), 0);
    ASSERT_EQ(Choose(7), 7);
    MarkSent();

    EXPECT_EQ(editor.Command1_Click(), 8);
    EXPECT_EQ(Choose(8), 8);
    EXPECT_EQ(Sent(), ModeChangeSent(8));
    EXPECT_EQ(Loaded().CurVoiceMode, 8);
    EXPECT_EQ(sim->EditBuffer()[VoiceHeader::Mode], 8);
}

// After a failed change a Reset still changes the voice back to its mode as
// read; when that fails as well, the voice's own mode is selected again.
TEST_F(ModeEditorTest, ResetActsAfterAFailedChange) {
    for (bool fileBack : {true, false}) {
        SCOPED_TRACE(fileBack ? "the file back" : "the file still missing");
        ASSERT_NO_FATAL_FAILURE(Open(1, 2));
        editor = ModeEditor{};
        LoadEditor();
        ASSERT_EQ(Choose(5), 5);
        const Bytes allinit = prog.Read(AllInitFileName);
        std::filesystem::remove(prog.File(AllInitFileName));
        ASSERT_EQ(Choose(9), 5);
        ASSERT_EQ(editor.IgnoreModeClick, -1);
        if (fileBack) prog.Write(AllInitFileName, allinit);
        MarkSent();

        ASSERT_EQ(editor.Command1_Click(), 2);
        const int shown = Choose(2);
        EXPECT_EQ(shown, Loaded().CurVoiceMode) << "the option shown is the voice's mode";
        EXPECT_EQ(shown, fileBack ? 2 : 5);
        EXPECT_EQ(Sent(), fileBack ? ModeChangeSent(2) : std::vector<MidiBytes>{});
        prog.Write(AllInitFileName, allinit);
    }
}

}  // namespace
}  // namespace corvane
