// Opening a voice file as the open set: what it becomes, what is refused,
// and that a failure never leaves the title, index and working copy of two
// different sets side by side.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>

#include "VoiceFileTestSupport.h"
#include "support/Fixtures.h"

namespace corvane {
namespace {

using namespace test;

class LoadVoiceFileTest : public VoiceFileFixture {
protected:
    // Opens set A (three SY77 voices) with voice 2 selected and voice 3 current.
    void OpenA() {
        ASSERT_EQ(Open("a.dat", a), LoadOk);
        VoiceSet().VoiceIndex[2].mark = -1;
        VoiceSet().VoiceIndex[0].mark = 3;
        ui().boxes.clear();
        ui().dialogs.clear();
        calls.clear();
    }
    void ExpectAStillOpen() {
        ExpectOpenSet("a.dat", a, 1);
        EXPECT_EQ(user.Read("a.dat"), a);
        EXPECT_EQ(VoiceSet().VoiceIndex[2].mark, -1);
        EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 3);
    }
    const Bytes a = BuildSet(1, {0, 5, 8});
};

TEST_F(LoadVoiceFileTest, RealSY77VoiceOpensAsASetOfOne) {
    Bytes real;
    ASSERT_TRUE(ReadFixture(RealSY77Voice, real));
    ASSERT_EQ(real.size(), 587u);
    ASSERT_EQ(Open("GRAND.DAT", real), LoadOk);
    ExpectOpenSet("GRAND.DAT", real, 1);
    EXPECT_EQ(VoiceSet().VoiceCount(), 1);
    EXPECT_EQ(VoiceSet().VoiceNames[1], "GrandPiano");
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_TRUE(ui().boxes.empty());  // the connected model: no question
    EXPECT_TRUE(ui().StatusShown("Please wait - file copying in progress"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Unload_Editors -1,0", "ShowVoiceList 1,1"}));
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 1);
    EXPECT_EQ(VoiceSet().ListUpdating, -1);
    EXPECT_TRUE(ui().enabled[MenuItem::OptionsAppendOnOpen]);
    std::int32_t offset = -1;
    std::int16_t mode = -1;
    EXPECT_EQ(GetVoiceTypeText(WorkingCopyPath(), 1, offset, mode), " 1 AFM and 1 AWM Element (Poly) ");
    EXPECT_EQ(mode, 8);
}

TEST_F(LoadVoiceFileTest, OpeningAnotherSetReplacesTheOpenOne) {
    OpenA();
    const Bytes b = BuildSet(1, {1, 1});
    ASSERT_EQ(Open("b.dat", b), LoadOk);
    ExpectOpenSet("b.dat", b, 1);
    // The selection of the previous set does not carry over to another set.
    EXPECT_EQ(VoiceSet().VoiceIndex[2].mark, 0);
    EXPECT_EQ(VoiceSet().VoiceIndex[0].mark, 1);
    EXPECT_EQ(VoiceSet().LastOpenFolder, user.path());
}

TEST_F(LoadVoiceFileTest, ChangedSetIsOfferedForSavingFirst) {
    OpenA();
    VoiceSet().FileChanged = -1;
    // Saving asks (confirm -1, Confirm Save ticked) about the open set's own
    // file; Cancel ends the open.
    ui().checked[MenuItem::OptionsConfirmSave] = true;
    ui().answers = {MsgAnswer::Cancel};
    EXPECT_EQ(Open("b.dat", BuildSet(1, {0})), LoadCancelled);
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, " Do you want to save the changes you have made to a.dat ?");
    EXPECT_EQ(ui().boxes[0].title, "Save File");
    EXPECT_TRUE(ui().dialogs.empty());
    EXPECT_EQ(VoiceSet().FileChanged, -1);
    ui().dialogPaths.clear();
    ExpectAStillOpen();
}

struct BadFile {
    const char* name;
    Bytes bytes;
    std::string message;
    MsgIcon icon;
};

Bytes RandomBytes(unsigned seed, std::size_t n) {
    std::mt19937 rng(seed);
    Bytes out(n);
    for (Byte& b : out) b = static_cast<Byte>(rng());
    return out;
}

TEST_F(LoadVoiceFileTest, BadFilesAreRefusedWithTheirMessageAndTheOpenSetStays) {
    const Bytes voice = BuildVoice(0, 1, "GOOD", 1);
    const Bytes random = RandomBytes(4, 3000);
    const Bytes sy99 = BuildSet(2, {0, 0});
    ASSERT_NE(random[1], YamahaId);
    const std::string corrupted = " - the file may be corrupted ";
    const std::vector<BadFile> cases = {
        {"empty.dat", {}, "empty.dat is empty", MsgIcon::Exclamation},
        {"text.dat", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 's', 'y', 'x'}, "text.dat is not a YAMAHA SYxx sysex file ",
         MsgIcon::Information},
        {"random.dat", random, "random.dat is not a YAMAHA SYxx sysex file ", MsgIcon::Information},
        {"multi.dat", Concat({BuildMulti(1, "MULTI", 0), voice}),
         "The file you have chosen is of a type not supported by Corvane ", MsgIcon::Information},
        {"wave.dat", BuildWaveform(0, "WAVE", 1, 2), "The file you have chosen is of a type not supported by Corvane ",
         MsgIcon::Information},
        {"short.dat", Bytes(voice.begin(), voice.begin() + 12),
         "The file you have chosen is of a type not supported by Corvane ", MsgIcon::Information},
        {"cut.dat", Bytes(voice.begin(), voice.end() - 100),
         "Corvane encountered an error whilst checking cut.dat" + corrupted, MsgIcon::Information},
        {"junk.dat", Concat({voice, random}), "Corvane encountered an error whilst checking junk.dat" + corrupted,
         MsgIcon::Information},
        {"mode.dat",
         [&] {
             Bytes v = voice;
             v[32] = 0x7F;
             return v;
         }(),
         "Corvane encountered an error whilst checking mode.dat" + corrupted, MsgIcon::Information},
        {"sy99cut.dat", Bytes(sy99.begin(), sy99.end() - 5),
         "Corvane encountered an error whilst checking sy99cut.dat" + corrupted, MsgIcon::Information},
    };
    OpenA();
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        ui().boxes.clear();
        EXPECT_EQ(Open(c.name, c.bytes), LoadRefused);
        ASSERT_EQ(ui().boxes.size(), 1u);
        EXPECT_EQ(ui().boxes[0].text, c.message);
        EXPECT_EQ(ui().boxes[0].icon, c.icon);
        EXPECT_EQ(ui().boxes[0].buttons, MsgButtons::Ok);
        ExpectAStillOpen();
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(LoadVoiceFileTest, MissingAndReadOnlyFilesCannotBeOpened) {
    OpenA();
    EXPECT_EQ(OpenPath(user.File("gone.dat")), LoadRefused);
    user.Write("locked.dat", BuildSet(1, {0}));
    ASSERT_EQ(::chmod(user.File("locked.dat").c_str(), 0444), 0);
    EXPECT_EQ(OpenPath(user.File("locked.dat")), LoadRefused);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"gone.dat couldn't be opened", "locked.dat couldn't be opened"}));
    ExpectAStillOpen();
}

// A named pipe, a device or a folder chosen by name is refused at once with
// the open-failure text.
TEST_F(LoadVoiceFileTest, OnlyPlainFilesOpen) {
    OpenA();
    ASSERT_EQ(::mkfifo(user.File("pipe.dat").c_str(), 0644), 0);
    std::filesystem::create_directory(user.File("folder.dat"));
    for (const std::string& path : {user.File("pipe.dat"), user.File("folder.dat"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        ui().boxes.clear();
        // Run aside, so that an open that blocks fails the test instead of
        // hanging it; a writer then lets it go.
        auto opened = std::async(std::launch::async, [&] { return OpenPath(path); });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the open did not return";
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            opened.wait();
            ::close(writer);
        }
        EXPECT_EQ(opened.get(), LoadRefused);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        EXPECT_EQ(Texts(), (std::vector<std::string>{name + " couldn't be opened"}));
        ExpectAStillOpen();
    }
}

TEST_F(LoadVoiceFileTest, FiftyMegabyteFilesAreRefusedWithoutHarm) {
    OpenA();
    Bytes big = BuildVoice(0, 1, "BIG", 1);
    big.resize(50u * 1024u * 1024u, 0x55);
    EXPECT_EQ(Open("big.dat", big), LoadRefused);
    Bytes zeros(50u * 1024u * 1024u, 0);
    EXPECT_EQ(Open("zeros.dat", zeros), LoadRefused);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Corvane encountered an error whilst checking big.dat - the file may be corrupted ",
                           "zeros.dat is not a YAMAHA SYxx sysex file "}));
    ExpectAStillOpen();
}

TEST_F(LoadVoiceFileTest, CancelledDialogAndUnusableNames) {
    OpenA();
    EXPECT_EQ(LoadVoiceFile(LoadFromDialog), LoadDialogCancelled);  // no path scripted: cancel
    // A name of blanks alone is no name, even where a file of that name exists.
    user.Write("   ", BuildSet(1, {2}));
    for (const std::string& path : {std::string("*.dat"), user.path(), user.path() + "   "}) {
        SCOPED_TRACE("\"" + path + "\"");
        EXPECT_EQ(OpenPath(path), LoadNoFileName);
    }
    EXPECT_TRUE(ui().boxes.empty());
    EXPECT_TRUE(calls.empty());
    ExpectAStillOpen();
}

// Blanks around a name are part of the file's name: the set opened is the
// file chosen, under its whole name (a later Save writes it back there), and
// never a file of the name without them.
TEST_F(LoadVoiceFileTest, ANameWithBlanksAroundItOpensTheFileChosen) {
    const Bytes lead = BuildSet(1, {1, 1});
    user.Write("lead.dat", lead);
    for (const std::string name : {" lead.dat", "lead.dat ", "  lead.dat  "}) {
        SCOPED_TRACE("\"" + name + "\"");
        OpenA();
        const Bytes chosen = BuildSet(1, {2});
        ASSERT_EQ(Open(name, chosen), LoadOk);
        ExpectOpenSet(name, chosen, 1);
        EXPECT_EQ(user.Read("lead.dat"), lead);

        // Chosen but gone by the time it is read: refused under its own
        // name, and the file without the blanks is not opened in its place.
        OpenA();
        std::filesystem::remove(user.File(name));
        EXPECT_EQ(OpenPath(user.File(name)), LoadRefused);
        EXPECT_EQ(Texts(), std::vector<std::string>{name + " couldn't be opened"});
        ExpectAStillOpen();
    }
}

TEST_F(LoadVoiceFileTest, AFailedOpenDialogSaysSoAndAFullDiskAsksForAnotherFile) {
    OpenA();
    ui().dialogFailures = {FileDialogFailure::Failed};
    EXPECT_EQ(LoadVoiceFile(LoadFromDialog), LoadNoFileName);
    ASSERT_EQ(ui().MessageTexts(), std::vector<std::string>{"File error - try again"});
    EXPECT_EQ(ui().boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(ui().boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().status, "Ready");
    ExpectAStillOpen();

    // A full disk: its message, then the dialog again, where the user
    // chooses another file or cancels.
    ui().boxes.clear();
    ui().dialogs.clear();
    const Bytes b = BuildSet(1, {0});
    user.Write("b.dat", b);
    ui().dialogFailures = {FileDialogFailure::DiskFull};
    ui().dialogPaths = {user.File("b.dat")};
    EXPECT_EQ(LoadVoiceFile(LoadFromDialog), LoadOk);
    ASSERT_EQ(ui().MessageTexts(),
              std::vector<std::string>{"There is insufficient disk space to edit this file, Select another "});
    EXPECT_EQ(ui().boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui().dialogs.size(), 2u);
    ExpectOpenSet("b.dat", b, 1);

    ui().dialogFailures = {FileDialogFailure::DiskFull};
    EXPECT_EQ(LoadVoiceFile(LoadFromDialog), LoadDialogCancelled);
    ExpectOpenSet("b.dat", b, 1);
}

TEST_F(LoadVoiceFileTest, CancelledConversionQuestionLeavesTheOpenSetAndItsIndex) {
    OpenA();
    ui().answers = {MsgAnswer::Cancel};
    const Bytes sy99 = BuildSet(2, {0, 0, 0, 0, 0});  // indexed as a candidate, then dropped
    EXPECT_EQ(Open("b99.dat", sy99), LoadCancelled);
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes[0].text, "b99.dat contains SY99 voice data. Do you want to convert it to SY77 format ?");
    EXPECT_EQ(ui().boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ui().boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(ui().boxes[0].defaultButton, 2);
    ExpectAStillOpen();
}

TEST_F(LoadVoiceFileTest, NoToTheConversionOpensTheSetUnconverted) {
    OpenA();
    ui().answers = {MsgAnswer::No};
    const Bytes sy99 = BuildSet(2, {0, 10});
    ASSERT_EQ(Open("b99.dat", sy99), LoadOk);
    ExpectOpenSet("b99.dat", sy99, 2);
    EXPECT_EQ(std::count(ui().statuses.begin(), ui().statuses.end(), " Please Wait - converting file  "), 0);
}

// The converter reads the voice count of the file it converts from the open
// index: with any count but the candidate's it would refuse the set, or
// leave voices out.
TEST_F(LoadVoiceFileTest, ConversionGetsTheCandidatesIndexAndItsResultIsIndexed) {
    OpenA();
    ui().answers = {MsgAnswer::Yes};
    ASSERT_EQ(Open("b99.dat", BuildSet(2, {0, 0})), LoadOk);
    EXPECT_EQ(Texts().size(), 1u);  // the question alone
    ExpectOpenSet("b99.dat", BuildSet(1, {0, 0}), 1);
    // The user's file is untouched; the converted set is shown unchanged.
    EXPECT_EQ(user.Read("b99.dat"), BuildSet(2, {0, 0}));
    EXPECT_EQ(VoiceSet().FileChanged, 0);
}

// After a failed conversion the working copy used to be deleted (or hold the
// other file) while the title still named the open set: a Save would then
// have copied the other file over the user's file. Appending, the open set
// keeps its change mark too (opened alone, it was saved or its changes
// declined before).
TEST_F(LoadVoiceFileTest, FailedConversionPutsTheOpenSetBack) {
    OpenA();
    const auto isWorkingCopy = [](const std::string& path) { return path == WorkingCopyPath(); };
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"the converter fails", [&] { files.failReplace = isWorkingCopy; }},
        {"the converted file is malformed", [&] { files.junkReplace = isWorkingCopy; }},
    };
    for (const bool appending : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (appending ? ", appending" : ""));
            ui().checked[MenuItem::OptionsAppendOnOpen] = appending;
            VoiceSet().FileChanged = appending ? -1 : 0;
            files.Clear();
            c.arrange();
            ui().answers = {MsgAnswer::Yes};
            EXPECT_EQ(Open("b99.dat", BuildSet(2, {0})), LoadConvertFailed);
            files.Clear();
            ExpectAStillOpen();
            EXPECT_EQ(VoiceSet().FileChanged, appending ? -1 : 0);
        }
    }
}

TEST_F(LoadVoiceFileTest, FailedCopyPutsTheOpenSetBack) {
    OpenA();
    files.failCopy = [&](const std::string&, const std::string& to) { return to == WorkingCopyPath(); };
    EXPECT_EQ(Open("b.dat", BuildSet(1, {0})), LoadCopyFailed);
    ExpectAStillOpen();
}

TEST_F(LoadVoiceFileTest, FailedFirstOpenLeavesNoSet) {
    files.failCopy = [&](const std::string&, const std::string& to) { return to == WorkingCopyPath(); };
    EXPECT_EQ(Open("b.dat", BuildSet(1, {0})), LoadCopyFailed);
    ExpectNoSet();
}

TEST_F(LoadVoiceFileTest, WorkingCopyThatCannotBePutBackClosesTheSet) {
    OpenA();
    files.failCopy = [&](const std::string&, const std::string& to) { return to == WorkingCopyPath(); };
    files.failMove = [&](const std::string& from, const std::string&) { return from == PreviousWorkingCopyPath(); };
    EXPECT_EQ(Open("b.dat", BuildSet(1, {0})), LoadCopyFailed);
    ExpectNoSet();
    EXPECT_EQ(calls, (std::vector<std::string>{"Unload_Editors -1,0", "Unload_Voice_List"}));
    EXPECT_EQ(user.Read("a.dat"), a);
    EXPECT_EQ(prog.Read(PreviousWorkingCopyName), a);  // the set is not thrown away
}

// The File menu runs LoadVoiceFile again after -5; from the Open dialog the
// user ends that by cancelling the dialog.
TEST_F(LoadVoiceFileTest, RetriedOpenEndsWhenTheDialogIsCancelled) {
    OpenA();
    files.failCopy = [&](const std::string&, const std::string& to) { return to == WorkingCopyPath(); };
    user.Write("b.dat", BuildSet(1, {0}));
    ui().dialogPaths = {user.File("b.dat")};
    int runs = 0;
    EXPECT_EQ(FileMenu(LoadFromDialog, runs), LoadDialogCancelled);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Can't create copy of file for editing - try again"});
    ExpectAStillOpen();
}

}  // namespace
}  // namespace corvane
