// Saving the open set over the user's file, the Save dialog and Save As.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "VoiceStoreTestSupport.h"
#include "support/TestPaths.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceSave.h"

namespace corvane {
namespace {

using namespace test;

// The saves of the open set that ask the Save dialog for the name.
struct SaveRoad {
    const char* what;
    std::function<bool()> save;  // true when it saved
};
std::vector<SaveRoad> RoadsThroughTheSaveDialog() {
    return {
        {"Save As", [] { return SaveFileAs() == 0; }},
        {"a new set's save",
         [] {
             std::string folder = ProgramGlobals().CurrentFileDir;
             return SaveVoiceFile(folder, "SY99NEW.DAT", -1) == SaveDone;
         }},
    };
}

class VoiceSaveTest : public LoadedVoiceFixture {
protected:
    void SetUp() override {
        LoadedVoiceFixture::SetUp();
        set = BuildSet(1, {0, 5, 8});
        UseSet(1, set);
        old = BuildSet(1, {7});
        user.Write("a.dat", old);
    }
    Bytes set, old;
};

// Every row of the decision table: which question, what each answer does to
// the file and the change marks.
TEST_F(VoiceSaveTest, DecisionTable) {
    struct Case {
        const char* what;
        std::string title;
        int confirm;
        bool ticked;
        std::int16_t fileChanged;
        std::vector<MsgAnswer> answers;
        std::string dialogPath;
        std::string question;  // "" for none
        int result;
        std::string written;  // the file that gets the working copy, "" for none
        std::int16_t marksAfter;
    };
    const std::string changes = " Do you want to save the changes you have made to a.dat ?";
    const std::string newSet = " Do you want to save your new voice ?";
    const std::vector<Case> cases = {
        {"changed, asked, Yes", "a.dat", -1, true, -1, {MsgAnswer::Yes}, "", changes, SaveDone, "a.dat", 0},
        {"changed, asked, No", "a.dat", -1, true, -1, {MsgAnswer::No}, "", changes, SaveDeclined, "", 0},
        {"changed, asked, Cancel", "a.dat", -1, true, -1, {MsgAnswer::Cancel}, "", changes, SaveNotDone, "", -1},
        {"unchanged", "a.dat", -1, true, 0, {}, "", "", SaveDone, "a.dat", 0},
        {"Confirm Save not ticked", "a.dat", -1, false, -1, {}, "", "", SaveDone, "a.dat", 0},
        {"confirm flag 0", "a.dat", 0, true, -1, {}, "", "", SaveDone, "a.dat", 0},
        {"new set, Yes, named", "SY77NEW.DAT", -1, true, -1, {MsgAnswer::Yes}, "b.dat", newSet, SaveDone, "b.dat", 0},
        {"new set, Yes, dialog cancelled",
         "SY77NEW.DAT",
         -1,
         true,
         -1,
         {MsgAnswer::Yes},
         "",
         newSet,
         SaveNotDone,
         "",
         -1},
        // A changed new set can be discarded.
        {"new set, No", "SY99NEW.DAT", 0, false, -1, {MsgAnswer::No}, "", newSet, SaveDeclined, "", 0},
        {"new set, Cancel", "SY77NEW.DAT", -1, true, -1, {MsgAnswer::Cancel}, "", newSet, SaveNotDone, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.Write("a.dat", old);
        std::filesystem::remove(user.File("b.dat"));
        ui().boxes.clear();
        ui().checked[MenuItem::OptionsConfirmSave] = c.ticked;
        ui().answers.assign(c.answers.begin(), c.answers.end());
        ui().dialogPaths = {c.dialogPath.empty() ? "" : user.File(c.dialogPath)};
        VoiceSet().FileChanged = c.fileChanged;
        VoiceSet().VoiceChanged = c.fileChanged;
        ProgramGlobals().CurrentFileTitle = c.title;
        std::string folder = user.path();

        EXPECT_EQ(SaveVoiceFile(folder, c.title, c.confirm), c.result);
        if (c.question.empty()) {
            EXPECT_TRUE(ui().boxes.empty());
        } else {
            ASSERT_FALSE(ui().boxes.empty());
            EXPECT_EQ(ui().boxes[0].text, c.question);
            EXPECT_EQ(ui().boxes[0].title, c.title == "a.dat" ? "Save File" : "Save voice in new file");
            EXPECT_EQ(ui().boxes[0].buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(ui().boxes[0].icon, MsgIcon::Question);
        }
        EXPECT_EQ(user.Read("a.dat"), c.written == "a.dat" ? set : old);
        EXPECT_EQ(user.Exists("b.dat"), c.written == "b.dat");
        if (c.written == "b.dat") {
            EXPECT_EQ(user.Read("b.dat"), set);
        }
        EXPECT_EQ(VoiceSet().FileChanged, c.marksAfter);
        EXPECT_EQ(VoiceSet().VoiceChanged, c.marksAfter);
        EXPECT_EQ(ProgramGlobals().CurrentFileTitle, c.title);
        EXPECT_FALSE(ui().busy);
    }
}

TEST_F(VoiceSaveTest, SavingOverALongerFileLeavesExactlyTheWorkingCopy) {
    user.Write("a.dat", BuildSet(1, {2, 2, 2, 2}));
    std::string folder = user.path();
    ui().SetStatus("kept");
    ASSERT_EQ(SaveVoiceFile(folder, "a.dat", 0), SaveDone);
    EXPECT_EQ(user.Read("a.dat"), set);
    EXPECT_EQ(ui().status, "kept");
    EXPECT_EQ(WorkingCopy(), set);
}

// A copy that fails is reported, leaves the file whole and keeps the marks.
TEST_F(VoiceSaveTest, FailedCopyIsReportedAndKeepsTheChangeMarks) {
    VoiceSet().FileChanged = -1;
    files.failReplace = [this](const std::string& path) { return path == user.File("a.dat"); };
    std::string folder = user.path();
    EXPECT_EQ(SaveVoiceFile(folder, "a.dat", 0), SaveNotDone);
    EXPECT_TRUE(ui().Showed("Couldn't save " + user.File("a.dat") + " - the file has not been changed"));
    EXPECT_EQ(user.Read("a.dat"), old);
    EXPECT_EQ(VoiceSet().FileChanged, -1);
    EXPECT_FALSE(std::filesystem::exists(TemporaryCopyPath(user.File("a.dat"))));
}

// The user's file after a save is the file the user had: its mode, the
// link that names it, its permission to be written.
TEST_F(VoiceSaveTest, SavingKeepsTheUsersFileAsTheUserHadIt) {
    namespace fs = std::filesystem;
    std::string folder = user.path();
    const std::string path = user.File("a.dat");
    const std::string failed = "Couldn't save " + path + " - the file has not been changed";

    // A read-only file is refused with the save-failed message and left.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    VoiceSet().FileChanged = -1;
    EXPECT_EQ(SaveVoiceFile(folder, "a.dat", 0), SaveNotDone);
    EXPECT_EQ(Texts(), (std::vector<std::string>{failed}));
    EXPECT_EQ(user.Read("a.dat"), old);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0444));
    EXPECT_EQ(VoiceSet().FileChanged, -1);

    // A 600 file stays 600.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(SaveVoiceFile(folder, "a.dat", 0), SaveDone);
    EXPECT_EQ(user.Read("a.dat"), set);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0600));

    // Through a symbolic link the target changes and the link stays.
    user.Write("target.dat", old);
    fs::create_symlink("target.dat", user.File("link.dat"));
    ASSERT_EQ(SaveVoiceFile(folder, "link.dat", 0), SaveDone);
    EXPECT_TRUE(fs::is_symlink(user.File("link.dat")));
    EXPECT_EQ(user.Read("target.dat"), set);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

// The insert of a store and the put-back of the set both fail: the set lacks
// the voice, which stays loaded with its change, and the next save puts it
// back at its place before it writes the user's file.
class LostVoiceTest : public VoiceSaveTest {
protected:
    void LoseVoice2() {
        ASSERT_EQ(Load(2), SetupOk);
        ApplyParamChange(2, 0, 0, 1, 0, 'F');
        int writes = 0;
        files.failReplace = [&writes](const std::string& path) {
            if (path != WorkingCopyPath()) return false;
            ++writes;
            return writes == 2 || writes == 3;  // the insert, then the put-back
        };
        EXPECT_FALSE(SaveVoiceToFile(SaveVoiceNoQuestion));
        ASSERT_EQ(writes, 3);
        files.Clear();
        EXPECT_TRUE(
            ui().Showed("Couldn't save voice - save the file with a new name to avoid corrupting the original"));
        ASSERT_EQ(VoiceSet().VoiceCount(), 2);
        EXPECT_EQ(VoiceSet().Lost.names, (std::vector<std::string>{set2Name}));
        EXPECT_EQ(VoiceSet().VoiceChanged, -1);
        EXPECT_EQ(VoiceSet().FileChanged, -1);
        EXPECT_EQ(Loaded().CurVoiceHeader[VoiceHeader::Name], 'F');
        ui().boxes.clear();
    }
    std::string set2Name = "VOICE 002 ";
    std::string folder = user.path();
};

TEST_F(LostVoiceTest, TwoFailingWritesDuringAStoreLoseNoVoiceFromALaterSave) {
    LoseVoice2();
    ASSERT_EQ(SaveVoiceFile(folder, "a.dat", 0), SaveDone);
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_EQ(user.Read("a.dat"), WorkingCopy());
    ASSERT_EQ(VoiceSet().VoiceCount(), 3);
    EXPECT_EQ(VoiceSet().VoiceNames, (std::vector<std::string>{"", "VOICE 001 ", "FOICE 002 ", "VOICE 003 "}));
    EXPECT_EQ(user.Read("a.dat").size(), set.size());
    EXPECT_FALSE(VoiceSet().Lost.Any());
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
}

// Once the lost voice's changes are given up, the set is not saved over its
// own file without a question that names the voice.
TEST_F(LostVoiceTest, ASetThatLostAVoiceIsSavedOverItsFileOnlyAfterAQuestion) {
    LoseVoice2();
    ui().answers = {MsgAnswer::No};
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceAskYesNoCancel));
    ASSERT_EQ(VoiceSet().VoiceChanged, 0);
    ui().boxes.clear();

    ui().answers = {MsgAnswer::No};
    EXPECT_EQ(SaveVoiceFile(folder, "a.dat", 0), SaveNotDone);
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(
        ui().boxes[0].text,
        " a.dat would be saved without VOICE 002, lost from the open set when a voice could not be stored.\r\n\r\n "
        "Save it anyway ?");
    EXPECT_EQ(ui().boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui().boxes[0].defaultButton, 2);
    EXPECT_EQ(user.Read("a.dat"), old);
    EXPECT_EQ(VoiceSet().FileChanged, -1);

    ui().answers = {MsgAnswer::Yes};
    EXPECT_EQ(SaveVoiceFile(folder, "a.dat", 0), SaveDone);
    EXPECT_EQ(user.Read("a.dat"), WorkingCopy());
    EXPECT_FALSE(VoiceSet().Lost.Any());
}

// Saved under a new name, nothing is written over the open file: no question.
TEST_F(LostVoiceTest, SaveAsANewNameAsksNothingAndLeavesTheOldFile) {
    LoseVoice2();
    ui().answers = {MsgAnswer::No};
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceAskYesNoCancel));
    ui().boxes.clear();
    ui().dialogPaths = {user.File("b.dat")};
    ASSERT_EQ(SaveFileAs(), 0);
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_EQ(user.Read("b.dat"), WorkingCopy());
    EXPECT_EQ(user.Read("a.dat"), old);
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "b.dat");
    EXPECT_FALSE(VoiceSet().Lost.Any());
}

// A voice still open with unsaved edits is stored first, so the file holds
// the edit; when that store fails nothing is saved.
TEST_F(VoiceSaveTest, OpenVoiceIsStoredBeforeTheCopy) {
    ASSERT_EQ(Load(2), SetupOk);
    ApplyParamChange(2, 0, 0, 1, 0, 'E');
    files.failReplace = [](const std::string& path) { return path == WorkingCopyPath(); };
    std::string folder = user.path();
    EXPECT_EQ(SaveVoiceFile(folder, "a.dat", 0), SaveNotDone);
    EXPECT_EQ(user.Read("a.dat"), old);
    EXPECT_EQ(VoiceSet().VoiceChanged, -1);
    EXPECT_EQ(VoiceSet().FileChanged, -1);

    files.Clear();
    ui().statuses.clear();
    ASSERT_EQ(SaveVoiceFile(folder, "a.dat", 0), SaveDone);
    EXPECT_EQ(user.Read("a.dat"), WorkingCopy());
    ASSERT_GE(ui().statuses.size(), 2u);
    EXPECT_EQ(ui().statuses[0], " Please wait");
    EXPECT_EQ(ui().statuses[1], " Please wait - updating file");
    EXPECT_EQ(VoiceSet().VoiceNames[2], "EOICE 002 ");
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
}

TEST_F(VoiceSaveTest, SaveDialogSettingsRefusedNamesAndTrimming) {
    ProgramGlobals().CurrentFileTitle = "a.dat";
    // The new-set names are refused as they stand: with blanks around them
    // they name other files, whose names are taken whole.
    ui().dialogPaths = {user.File("SY77NEW.DAT"), user.File("SY99NEW.DAT"), user.File("  SY99NEW.DAT ")};
    std::string folder = "unchanged";
    EXPECT_EQ(ShowSaveVoiceDialog(folder), "  SY99NEW.DAT ");
    EXPECT_EQ(folder, user.path());
    ASSERT_EQ(ui().boxes.size(), 2u);
    for (const MsgBoxRequest& b : ui().boxes) {
        EXPECT_EQ(b.text, "Please enter a different name");
        EXPECT_EQ(b.title, "Invalid File Title");
        EXPECT_EQ(b.icon, MsgIcon::Critical);
    }
    ASSERT_EQ(ui().dialogs.size(), 3u);
    const FileDialogRequest& r = ui().dialogs[0];
    EXPECT_EQ(r.title, "Save SY Voice Data File");
    EXPECT_EQ(r.fileName, "a.dat");
    EXPECT_EQ(r.initialDir, user.path());
    EXPECT_EQ(r.filter, "SY voice files (*.dat)|*.dat|All Files (*.*)|*.*");
    EXPECT_EQ(r.helpContext, 1000);

    // A new set proposes "*.DAT"; with no folder known the program's data folder.
    ProgramGlobals().CurrentFileTitle = "SY99NEW.DAT";
    ProgramGlobals().CurrentFileDir.clear();
    ui().dialogPaths.clear();
    EXPECT_EQ(ShowSaveVoiceDialog(folder), "0");
    EXPECT_EQ(folder, user.path());
    EXPECT_EQ(ui().dialogs.back().fileName, "*.DAT");
    EXPECT_EQ(ui().dialogs.back().initialDir, NewSetFolder());
}

// The help tells the name the Save dialog offers a new set as the dialog
// offers it, in both places it names it.
TEST_F(VoiceSaveTest, TheHelpQuotesTheNameTheSaveDialogOffersANewSet) {
    ProgramGlobals().CurrentFileTitle = "SY77NEW.DAT";
    std::string folder;
    EXPECT_EQ(ShowSaveVoiceDialog(folder), "0");
    ASSERT_FALSE(ui().dialogs.empty());
    const std::string offered = ui().dialogs.back().fileName;
    std::ifstream in(std::string(CORVANE_PROGRAM_DIR) + "Corvane.html");
    const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(help.empty());
    EXPECT_NE(help.find("folder of new sets and offers \"" + offered + "\"."), std::string::npos) << offered;
    EXPECT_NE(help.find("(such as the \"" + offered + "\" it offers a new set)"), std::string::npos) << offered;
}

TEST_F(VoiceSaveTest, SaveAsNamesTheOpenFileAndShowsItsSize) {
    int captions = 0;
    ProgramWiring().ShowVoiceListCaption = [&] { ++captions; };
    VoiceSet().FileChanged = -1;
    ui().dialogPaths = {user.File("b.dat")};
    ASSERT_EQ(SaveFileAs(), 0);
    EXPECT_EQ(user.Read("b.dat"), set);
    EXPECT_EQ(ui().status, "a.dat saved as b.dat(  " + std::to_string(set.size()) + " bytes ) ");
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "b.dat");
    EXPECT_EQ(ProgramGlobals().CurrentFileDir, user.path());
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    EXPECT_TRUE(ui().boxes.empty());

    EXPECT_EQ(SaveFileAs(), -1);  // dialog cancelled
    files.failReplace = [](const std::string&) { return true; };
    ui().dialogPaths = {user.File("c.dat")};
    EXPECT_EQ(SaveFileAs(), -1);
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "b.dat");
}

// Only "/" separates folders: a "\\" is a character of the file's name, which
// the set takes whole, also where a file of the name after the "\\" exists.
TEST_F(VoiceSaveTest, ABackslashIsACharacterOfTheSavedFilesName) {
    const std::vector<std::uint8_t> other = {1, 2, 3};
    user.Write("b.dat", other);
    VoiceSet().FileChanged = -1;
    ui().dialogPaths = {user.File("a\\b.dat")};
    ASSERT_EQ(SaveFileAs(), 0);
    EXPECT_EQ(user.Read("a\\b.dat"), set);
    EXPECT_EQ(user.Read("b.dat"), other);
    EXPECT_EQ(ui().status, "a.dat saved as a\\b.dat(  " + std::to_string(set.size()) + " bytes ) ");
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "a\\b.dat");
    EXPECT_EQ(ProgramGlobals().CurrentFileDir, user.path());
}

// A name with "*" or "?" from the Save dialog (a desktop's own dialog, which
// cannot keep itself open) is never written: the dialog comes back until a
// real name is given or it is cancelled, whichever save asked for it.
TEST_F(VoiceSaveTest, NoSaveWritesAFileNamedByAPattern) {
    const std::vector<SaveRoad> cases = RoadsThroughTheSaveDialog();
    int captions = 0;
    ProgramWiring().ShowVoiceListCaption = [&] { ++captions; };
    auto names = [this] {
        std::set<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(user.path()))
            all.insert(entry.path().filename().string());
        return all;
    };
    for (const SaveRoad& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool named : {false, true}) {
            std::filesystem::remove(user.File("mine.dat"));
            ProgramGlobals().CurrentFileTitle = "a.dat";
            ProgramGlobals().CurrentFileDir = user.path();
            VoiceSet().FileChanged = -1;
            captions = 0;
            const std::set<std::string> before = names();
            ui().dialogs.clear();
            ui().answers = {MsgAnswer::Yes};
            // Only "/" separates folders: before a "\\" a wildcard is in the
            // file's own name.
            ui().dialogPaths = {user.File("*.DAT"), user.File("mine?.dat"), user.File("x*\\y.dat"),
                                user.File("?\\a.dat"), named ? user.File("mine.dat") : ""};

            EXPECT_EQ(c.save(), named);
            EXPECT_EQ(ui().dialogs.size(), 5u);
            std::set<std::string> expected = before;
            if (named) expected.insert("mine.dat");
            EXPECT_EQ(names(), expected);
            if (named) {
                EXPECT_EQ(user.Read("mine.dat"), set);
                EXPECT_NE(ui().status.find(" saved as mine.dat("), std::string::npos) << ui().status;
            } else {
                EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "a.dat");
                EXPECT_EQ(captions, 0);
                EXPECT_EQ(VoiceSet().FileChanged, -1);
            }
        }
    }
}

// Blanks around a name are part of the file's name: every save writes the
// file the Save dialog chose, whose replacing it asked about, and never the
// file of the name without them.
TEST_F(VoiceSaveTest, ANameWithBlanksAroundItSavesTheFileChosenAndNoOther) {
    const std::vector<SaveRoad> roads = RoadsThroughTheSaveDialog();
    const Bytes lead = BuildSet(1, {3, 4});
    for (const SaveRoad& road : roads) {
        for (const std::string name : {" lead.dat", "lead.dat ", "  lead.dat  "}) {
            SCOPED_TRACE(std::string(road.what) + ": \"" + name + "\"");
            user.Write("lead.dat", lead);
            std::filesystem::remove(user.File(name));
            ProgramGlobals().CurrentFileTitle = "a.dat";
            ProgramGlobals().CurrentFileDir = user.path();
            VoiceSet().FileChanged = -1;
            ui().answers = {MsgAnswer::Yes};
            ui().dialogPaths = {user.File(name)};

            ASSERT_TRUE(road.save());
            EXPECT_EQ(user.Read(name), set);
            EXPECT_EQ(user.Read("lead.dat"), lead) << "another file was replaced";
            if (std::string(road.what) == "Save As") {
                EXPECT_EQ(ProgramGlobals().CurrentFileTitle, name);
                EXPECT_EQ(ProgramGlobals().CurrentFileDir, user.path());
                EXPECT_EQ(ui().status, "a.dat saved as " + name + "(  " + std::to_string(set.size()) + " bytes ) ");
            }
        }
    }
    // A name of blanks alone names no file: nothing is written.
    ui().dialogPaths = {user.File("   ")};
    EXPECT_EQ(SaveFileAs(), -1);
    EXPECT_FALSE(std::filesystem::exists(user.File("   ")));
}

// Opening another file while a changed new set is open: the user may answer
// No and leave the new set behind.
TEST_F(VoiceSaveTest, ChangedNewSetCanBeDiscardedWhenAnotherFileIsOpened) {
    ASSERT_EQ(LoadVoiceFile(LoadNewSY77), LoadOk);
    VoiceSet().FileChanged = -1;
    ui().answers = {MsgAnswer::No};
    EXPECT_EQ(Open("c.dat", BuildSet(1, {6})), LoadOk);
    EXPECT_EQ(ProgramGlobals().CurrentFileTitle, "c.dat");
    EXPECT_EQ(ui().boxes[0].text, " Do you want to save your new voice ?");
}

}  // namespace
}  // namespace corvane
