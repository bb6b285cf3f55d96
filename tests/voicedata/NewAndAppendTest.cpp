// File, New from the templates, Append On Open, the Open dialog and the
// conversion question.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "DataFiles.h"
#include "VoiceFileTestSupport.h"
#include "platform/ProgramDir.h"

namespace corvane {
namespace {

using namespace test;

// Line break that the message boxes put between their sentences; the expected texts below join
// their parts with it.
const std::string NL = "\r\n";

// ---------------------------------------------------------------- File, New

class NewSetTest : public VoiceFileFixture {};

// File, New for SY77 takes its title from SY77NEW.DAT and places it in the program folder. It
// makes the working copy and the file on disk byte-for-byte equal to a one-voice, mode 0 SY77 set,
// and it shows no message box.
TEST_F(NewSetTest, NewSY77SetFromItsTemplate) {
    ASSERT_EQ(LoadVoiceFile(LoadNewSY77), LoadOk);
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "SY77NEW.DAT");
    EXPECT_EQ(ProgramGlobals().CurrentFileDir, prog.path());
    EXPECT_EQ(VoiceSet().FileSynthType, 1);
    EXPECT_EQ(WorkingCopy(), BuildSet(1, {0}));
    EXPECT_EQ(prog.Read("SY77NEW.DAT"), BuildSet(1, {0}));
    EXPECT_TRUE(ui().boxes.empty());
}

// Installed for all users (its files read-only under share/corvane/), the
// program works in the user's own folder, filled with its files: a new set
// is made there, and nothing is written where it is installed.
TEST_F(NewSetTest, InstalledForAllUsersANewSetIsMadeInTheUsersFolder) {
    namespace fs = std::filesystem;
    // The install tree has bin/ for the program and share/corvane/ holding the help file and both
    // templates. That is three files, the count checked at the end.
    TempDir install;
    fs::create_directories(install.File("bin"));
    fs::create_directories(install.File("share/corvane"));
    install.Write("share/corvane/" + std::string(HelpFileName), {'<'});
    install.Write("share/corvane/" + std::string(SY77TemplateName), BuildSet(1, {0}));
    install.Write("share/corvane/" + std::string(SY99TemplateName), BuildSet(2, {0}));
    const std::string shipped = install.File("share/corvane/");
    // Makes the shipped folder read-only (0555), so a write there would fail. Write access is
    // given back just before the files there are counted.
    ASSERT_EQ(::chmod(shipped.c_str(), 0555), 0);
    const std::string home = user.File("Corvane/");

    // Given the bin folder, the help file name, the share path relative to bin and the user's
    // folder, the search must settle on the user's folder as the program folder and keep the share
    // folder as the shipped one.
    const ProgramFolders folders = FindProgramFolders(install.File("bin/"), HelpFileName, "../share/corvane", home);
    EXPECT_EQ(folders.programDir, home);
    EXPECT_EQ(folders.shippedDir, shipped);
    // Copies the shipped files into the user's folder. State is then reset and the globals rebuilt
    // from that folder, so everything after runs as a freshly started program there.
    ASSERT_TRUE(FillProgramDir(folders.shippedDir, folders.programDir));
    ResetAllState();
    Initialise_Globals(folders.programDir);
    Midi().SynthType = SynthSY77;

    // The new set, its working copy and the help file path all live in the user's folder.
    ASSERT_EQ(LoadVoiceFile(LoadNewSY77), LoadOk);
    EXPECT_EQ(ProgramGlobals().CurrentFileDir, home);
    EXPECT_EQ(user.Read("Corvane/SY77NEW.DAT"), BuildSet(1, {0}));
    EXPECT_EQ(user.Read("Corvane/" + std::string(WorkingCopyName)), BuildSet(1, {0}));
    EXPECT_EQ(ProgramGlobals().HelpFile, home + HelpFileName);
    ::chmod(shipped.c_str(), 0755);
    // Still exactly the three installed files: neither the new set nor the working copy was
    // written where the program is installed.
    EXPECT_EQ(std::distance(fs::directory_iterator(shipped), fs::directory_iterator()), 3);
}

// A "data" subfolder under the program folder becomes the current folder for the new set. A
// three-voice SY77NEW.DAT left there is overwritten with the one-voice set, so the index holds a
// single voice.
TEST_F(NewSetTest, GoesIntoTheDataSubfolderWhateverItsCaseAndReplacesAnOldOne) {
    std::filesystem::create_directory(prog.File("data"));
    prog.Write("data/SY77NEW.DAT", BuildSet(1, {5, 5, 5}));
    ASSERT_EQ(LoadVoiceFile(LoadNewSY77), LoadOk);
    EXPECT_EQ(ProgramGlobals().CurrentFileDir, prog.File("data/"));
    EXPECT_EQ(prog.Read("data/SY77NEW.DAT"), BuildSet(1, {0}));
    EXPECT_EQ(VoiceSet().VoiceCount(), 1);
}

// Each case sets up one way the template step can fail. FileMenu runs the command as the File menu
// would and counts how often LoadVoiceFile runs.
TEST_F(NewSetTest, TemplateProblemsShowTheirMessageAndEndTheCommand) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string message;
    };
    // Full path of the new set's file, which the delete-failure message quotes.
    const std::string existing = prog.File("SY77NEW.DAT");
    const std::vector<Case> cases = {
        {"old set cannot be deleted",
         [&] {
             // An old SY77NEW.DAT already exists, and deleting that one path is made to fail,
             // while every other delete still works.
             prog.Write("SY77NEW.DAT", {1});
             files.failDelete = [existing](const std::string& p) { return p == existing; };
         },
         "Couldn't create new voice file " + existing +
             " as a file of that name already exists in the Corvane directory and can't be deleted"},
        {"template missing", [&] { std::filesystem::remove(prog.File(SY77TemplateName)); },
         "Couldn't create new voice file as the template file $SY77INIT.Dat ,needed to create the new file could not "
         "be found in your Corvane directory"},
        {"template cannot be copied",
         [&] {
             // Only copies whose source ends in "INIT.Dat", the template, fail.
             files.failCopy = [](const std::string& from, const std::string&) { return from.ends_with("INIT.Dat"); };
         },
         "Couldn't access template file $SY77INIT.Dat , try restarting Corvane"},
    };
    // TearDown then SetUp gives every case a fresh fixture. The injected file failures are dropped
    // again with files.Clear at the end of the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.arrange();
        int runs = 0;
        // LoadNoNewSet with a single run means the menu gave up after the first failure instead of
        // calling LoadVoiceFile again.
        EXPECT_EQ(FileMenu(LoadNewSY77, runs), LoadNoNewSet);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(ui().boxes[0].icon, MsgIcon::Critical);
        ExpectNoSet();
        ui().boxes.clear();
        files.Clear();
    }
}

// The File menu runs LoadVoiceFile again after -3, -5, -7 and -8. A new set
// has no dialog in which the user could stop that, so a broken template or an
// unwritable program folder used to loop File, New for ever.
TEST_F(NewSetTest, FailuresOfANewSetNeverMakeTheFileMenuLoop) {
    // Here the template is found and copied, but a later step of opening the new set fails. Each
    // failure must still end the command after one run.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int source;
        std::string message;
    };
    // A template one byte short of a whole set, so the check after copying rejects it.
    Bytes cutTemplate = BuildSet(1, {0});
    cutTemplate.pop_back();
    const std::vector<Case> cases = {
        {"malformed template", [&] { prog.Write(SY77TemplateName, cutTemplate); }, LoadNewSY77,
         "Corvane encountered an error whilst checking SY77NEW.DAT - the file may be corrupted "},
        {"empty template", [&] { prog.Write(SY77TemplateName, {}); }, LoadNewSY77, "SY77NEW.DAT is empty"},
        {"working copy cannot be written",
         [&] {
             // Only the copy to the working copy, $SYedit.tmp, fails; copying the template to
             // SY77NEW.DAT succeeds.
             files.failCopy = [](const std::string&, const std::string& to) { return to.ends_with("$SYedit.tmp"); };
         },
         LoadNewSY77, "Can't create copy of file for editing - try again"},
        {"conversion fails",
         [&] {
             // With nothing connected the new SY99 set gets the conversion question. Yes starts
             // the conversion, whose replacement of the working copy then fails.
             Midi().SynthType = SynthNone;
             ui().answers = {MsgAnswer::Yes};
             files.failReplace = [](const std::string& path) { return path == WorkingCopyPath(); };
         },
         LoadNewSY99, "File change unsuccessful - try again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.arrange();
        int runs = 0;
        EXPECT_EQ(FileMenu(c.source, runs), LoadNoNewSet);
        EXPECT_EQ(runs, 1);
        ASSERT_FALSE(ui().boxes.empty());
        // The last box is compared because, as in the conversion case, a question can come before
        // the failure message.
        EXPECT_EQ(ui().boxes.back().text, c.message);
        ExpectNoSet();
        ui().boxes.clear();
        files.Clear();
    }
}

// Offline, a new SY99 set asks about conversion to SY77 in the template's own words. No keeps it
// as an SY99 set (file synth type 2) under its new name.
TEST_F(NewSetTest, NewSY99SetOfflineAsksAboutSY77InTheTemplatesWords) {
    Midi().SynthType = SynthNone;
    ui().answers = {MsgAnswer::No};
    ASSERT_EQ(LoadVoiceFile(LoadNewSY99), LoadOk);
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, "SY99NEW.DAT" + NL +
                                      " has been created with a new voice - INIT_VOICE - for you to edit" + NL +
                                      " The voice is in SY99 format. Do you want to convert it to SY77 format ?");
    EXPECT_EQ(VoiceSet().FileSynthType, 2);
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "SY99NEW.DAT");
}

// The new-set question used to call every new set SY99 and offer SY77, while
// Yes converts an SY77 set to SY99.
TEST_F(NewSetTest, QuestionForSY77NewSetSaysWhatYesDoes) {
    // An SY77 set named SY77NEW.DAT is opened from the dialog while an SY99 is connected.
    // Extra.dat from the program's data files sits beside it, and Yes is the answer to the
    // question.
    Midi().SynthType = SynthSY99;
    prog.Write("SY77NEW.DAT", BuildSet(1, {0}));
    prog.Write("Extra.dat", ProgramDataFiles()["Extra.dat"]);
    ui().answers = {MsgAnswer::Yes};
    ui().dialogPaths = {prog.File("SY77NEW.DAT")};
    EXPECT_EQ(LoadVoiceFile(LoadFromDialog), LoadOk);
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, "SY77NEW.DAT" + NL +
                                      " has been created with a new voice - INIT_VOICE - for you to edit" + NL +
                                      " The voice is in SY77 format. Do you want to convert it to SY99 format ?");
    // The question offered SY99, and answering Yes left the set as SY99.
    EXPECT_EQ(VoiceSet().FileSynthType, SynthSY99);  // Yes converted it to SY99
}

// ------------------------------------------------------------ Append On Open

class AppendTest : public VoiceFileFixture {
protected:
    // Every append test starts with a.dat open and its voice 1 marked -1. Append On Open is
    // ticked, and the recorded boxes, statuses and calls are cleared, so each test sees only what
    // the append does.
    void SetUp() override {
        VoiceFileFixture::SetUp();
        ASSERT_EQ(Open("a.dat", a), LoadOk);
        VoiceSet().VoiceIndex[1].mark = -1;
        ui().checked[MenuItem::OptionsAppendOnOpen] = true;
        ui().boxes.clear();
        ui().statuses.clear();
        calls.clear();
    }
    const Bytes a = BuildVoice(0, 1, "FIRST", 1);
    const Bytes b = BuildVoice(0, 1, "SECOND", 2);
};

// A file of the open set's model is appended as it stands, whatever
// synthesizer is connected: only the append question is asked.
TEST_F(AppendTest, AppendsToTheOpenSet) {
    // One fresh fixture per connected synthesizer, including none: the result must be the same for
    // each.
    for (const int connected : {SynthSY77, SynthSY99, SynthNone}) {
        SCOPED_TRACE(connected);
        TearDown();
        SetUp();
        Midi().SynthType = static_cast<std::int16_t>(connected);
        ui().answers = {MsgAnswer::Yes};
        ASSERT_EQ(Open("b.dat", b), LoadOk);
        EXPECT_EQ(Texts(),
                  std::vector<std::string>{"You have the append on open option selected. Are you sure you "
                                           "want to add all the data in this file to your current selection  "});
        EXPECT_EQ(ui().boxes[0].buttons, MsgButtons::YesNo);
        // The status gives the new size as five zero-padded digits; 932 is the size of a and b
        // together.
        EXPECT_TRUE(ui().StatusShown("Append completed : new file size:  00932 bytes"));
        ExpectOpenSet("a.dat", Concat({a, b}), 1);
        EXPECT_EQ(VoiceSet().VoiceNames[2], "SECOND    ");
        // The open set's mark survives the append, so its selection is not reset.
        EXPECT_EQ(VoiceSet().VoiceIndex[1].mark, -1);  // the open set's selection stays
        EXPECT_EQ(VoiceSet().FileChanged, -1);
        EXPECT_EQ(calls, (std::vector<std::string>{"Unload_Editors -1,0", "ShowVoiceList 1,1"}));
        // a.dat on disk is untouched: the append changes only the working copy until it is saved.
        EXPECT_EQ(user.Read("a.dat"), a);
    }
}

// The file appended is the one chosen, blanks around its name included.
TEST_F(AppendTest, ANameWithBlanksAroundItAppendsTheFileChosen) {
    // A different b.dat in the user's folder. The set must end with b, the file passed to Open
    // under the padded name, not with OTHER.
    user.Write("b.dat", BuildVoice(0, 1, "OTHER", 3));
    ui().answers = {MsgAnswer::Yes};
    ASSERT_EQ(Open(" b.dat ", b), LoadOk);
    ExpectOpenSet("a.dat", Concat({a, b}), 1);
    EXPECT_EQ(VoiceSet().VoiceNames[2], "SECOND    ");
}

// No leaves the bytes as they were, yet the set stays marked changed and the editors are unloaded
// and the list redrawn as after an append.
TEST_F(AppendTest, DeclinedAppendKeepsTheOpenSetMarkedChanged) {
    ui().answers = {MsgAnswer::No};
    ASSERT_EQ(Open("b.dat", b), LoadOk);
    ExpectOpenSet("a.dat", a, 1);
    EXPECT_EQ(VoiceSet().FileChanged, -1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Unload_Editors -1,0", "ShowVoiceList 1,1"}));
}

// A failed append used to leave the previous set extended with zero bytes.
TEST_F(AppendTest, FailedAppendLeavesTheOpenSetExactlyAsItWas) {
    // Every replace fails, so the appended working copy cannot take the old one's place.
    files.failReplace = [](const std::string&) { return true; };
    ui().answers = {MsgAnswer::Yes};
    EXPECT_EQ(Open("b.dat", b), LoadAppendFailed);
    ExpectOpenSet("a.dat", a, 1);
    // Unlike a declined append, a failed one clears nothing and sets nothing: FileChanged stays 0,
    // the mark stays, and no editor call is made.
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    EXPECT_EQ(VoiceSet().VoiceIndex[1].mark, -1);
    EXPECT_TRUE(calls.empty());

    // The previous copy cannot even be kept aside: nothing changes.
    files.Clear();
    // Moving the previous working copy aside fails as well, before anything is appended.
    files.failMove = [](const std::string&, const std::string&) { return true; };
    EXPECT_EQ(Open("b.dat", b), LoadAppendFailed);
    ExpectOpenSet("a.dat", a, 1);
}

TEST_F(AppendTest, OtherModelMustBeConvertedOrCancelled) {
    // Answers are used in order. No to converting brings up the notice, Ok dismisses it, the
    // question is asked again, and Cancel ends the open.
    ui().answers = {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Cancel};
    EXPECT_EQ(Open("b99.dat", BuildSet(2, {0})), LoadCancelled);
    const std::string question = "b99.dat contains SY99 voice data." + NL + NL +
                                 "You have the append on open option selected. " + NL + NL +
                                 "b99.dat must be converted to SY77 voice format before you can append it to a.dat "
                                 "which is a SY77 format file" +
                                 NL + NL + "OK to proceed ?";
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           question,
                           "You have the append on open option selected. Files must be of the same type to append. "
                           "Either choose a compatible file or convert the file first so that it can be appended",
                           question}));
    ExpectOpenSet("a.dat", a, 1);

    // Yes converts it; the converter failing puts the open set back.
    ui().boxes.clear();
    ui().answers = {MsgAnswer::Yes};
    // Yes to converting, with the converter's replacement of the working copy made to fail.
    files.failReplace = [](const std::string& path) { return path == WorkingCopyPath(); };
    EXPECT_EQ(Open("b99.dat", BuildSet(2, {0})), LoadConvertFailed);
    files.Clear();
    EXPECT_TRUE(ui().Showed("Couldn't change file type"));  // the converter ran, and failed
    ExpectOpenSet("a.dat", a, 1);
}

TEST_F(AppendTest, ConvertedFileIsAppended) {
    // The first Yes converts the SY99 file; the second agrees to the append.
    ui().answers = {MsgAnswer::Yes, MsgAnswer::Yes};  // convert, then append
    ASSERT_EQ(Open("b99.dat", BuildSet(2, {5})), LoadOk);
    // The converted mode 5 voice is appended as the SY77 bytes that BuildSet makes for mode 5.
    ExpectOpenSet("a.dat", Concat({a, BuildSet(1, {5})}), 1);
    EXPECT_EQ(VoiceSet().VoiceIndex[1].mark, -1);
}

// ------------------------------------------------------------ The Open dialog

class OpenDialogTest : public VoiceFileFixture {};

// The first dialog starts in the program's DATA subfolder. The chosen path comes back split into
// full path, file name and folder, and the status bar returns to Ready afterwards.
TEST_F(OpenDialogTest, RequestAndLastFolder) {
    std::filesystem::create_directory(prog.File("DATA"));
    std::string full, title, folder;
    ui().dialogPaths = {user.File("set.dat")};
    EXPECT_EQ(ShowOpenVoiceDialog(full, title, folder), 0);
    ASSERT_EQ(ui().dialogs.size(), 1u);
    const FileDialogRequest& r = ui().dialogs[0];
    EXPECT_EQ(r.title, "Open Voice Data File");
    EXPECT_EQ(r.filter, "SY voice files (*.dat)|*.dat|All Files (*.*)|*.*");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.fileName, "*.dat");
    EXPECT_EQ(r.helpContext, 200);
    EXPECT_EQ(r.initialDir, prog.File("DATA"));
    EXPECT_EQ(full, user.File("set.dat"));
    EXPECT_EQ(title, "set.dat");
    EXPECT_EQ(folder, user.path());
    EXPECT_EQ(ui().statuses, (std::vector<std::string>{" Select a file to open for editing", "Ready"}));

    // The next dialog starts in the folder chosen last.
    EXPECT_EQ(ShowOpenVoiceDialog(full, title, folder), 2);
    EXPECT_EQ(ui().dialogs[1].initialDir, user.path());
    EXPECT_EQ(full, "");
}

// With no DATA subfolder the dialog starts in the program folder. A returned "*.dat", meaning no
// real file, gives -2 and no folder.
TEST_F(OpenDialogTest, StartsInTheProgramFolderWithoutDataSubfolder) {
    std::string full, title, folder;
    ui().dialogPaths = {"*.dat"};
    EXPECT_EQ(ShowOpenVoiceDialog(full, title, folder), -2);
    EXPECT_EQ(ui().dialogs[0].initialDir, prog.path());
    EXPECT_EQ(folder, "");
}

// ------------------------------------------------------------ Checking a file

class CheckFileTest : public VoiceFileFixture {};

// The result is the model (1 or 2), 0 for an empty or absent file, -2 or -3 for the rejected
// kinds. type gets the model only when the result is positive and 0 otherwise, and the file is
// never changed.
TEST_F(CheckFileTest, TypeOfAFile) {
    struct Case {
        const char* what;
        Bytes bytes;
        int result;
    };
    Bytes notF0 = BuildSet(1, {0});
    notF0[0] = 0x00;
    Bytes highMode = BuildSet(1, {0});
    // An SY99 voice, whose bytes from offset 466 on provide the lone extra header of one case.
    const Bytes sy99 = BuildVoice(3, 2);
    // Byte 32 holds the voice's mode; 200 is above 100 yet the file still counts as SY77.
    highMode[32] = 200;
    const std::vector<Case> cases = {
        {"one SY77 voice", BuildSet(1, {0}), 1},
        {"SY77 voice then another", BuildSet(1, {4, 0}), 1},
        {"SY99 voice", BuildSet(2, {7}), 2},
        {"voice then a lone extra header",
         Concat({BuildVoice(3, 1), Bytes(sy99.begin() + 466, sy99.begin() + 466 + 20)}), 2},
        {"first byte not F0h", notF0, 1},
        {"mode byte above 100", highMode, 1},
        {"byte 1 not 43h", Bytes{0xF0, 0x44, 0, 0}, -2},
        {"multi", BuildMulti(2, "M", 1), -3},
        {"sample", BuildSample(1, "S"), -3},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.Write("f.dat", c.bytes);
        std::int16_t type = 9;
        EXPECT_EQ(CheckVoiceFileType(user.File("f.dat"), type), c.result);
        EXPECT_EQ(type, c.result > 0 ? c.result : 0);
        EXPECT_EQ(user.Read("f.dat"), c.bytes);
    }
    // A file that does not exist reads as empty: result 0, type 0.
    std::int16_t type = 9;
    EXPECT_EQ(CheckVoiceFileType(user.File("none.dat"), type), 0);
    EXPECT_EQ(type, 0);
}

// Model 1 gives 0, a status of 0 and no question, and model 7 asks nothing either. Only after the
// connection is set to none does model 1 bring the conversion question, and Yes returns 2.
TEST_F(CheckFileTest, ConversionQuestionOnlyWhenTheModelDiffers) {
    std::int16_t status = 5;
    EXPECT_EQ(CheckOpenedFile(1, user.path(), "x.dat", status, 1), 0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_EQ(CheckOpenedFile(7, user.path(), "x.dat", status, 0), 0);
    EXPECT_TRUE(ui().boxes.empty());

    Midi().SynthType = SynthNone;  // nothing connected: every set is offered
    ui().answers = {MsgAnswer::Yes};
    EXPECT_EQ(CheckOpenedFile(1, user.path(), "x.dat", status, 1), 2);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"x.dat contains SY77 voice data. Do you want to convert it to SY99 format ?"});
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace corvane
