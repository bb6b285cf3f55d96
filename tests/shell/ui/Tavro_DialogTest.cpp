// The DX7 conversion dialog with the stand-in utility as a real process in a
// temporary program folder. A run waits on the real millisecond clock; the
// reset's busy pause reads a seconds clock that moves at every reading.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ModuleState.h"
#include "platform/ui/QtProcess.h"
#include "shell/TavroConversion.h"
#include "shell/ui/FilePicker.h"
#include "shell/ui/Tavro_Dialog.h"
#include "support/Dx7Voices.h"
#include "support/Fixtures.h"
#include "support/ScopedServices.h"
#include "support/TavroFiles.h"
#include "support/TavroStandIn.h"
#include "support/TempDir.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The real millisecond clock, which a test can put ahead; a seconds clock
// that moves half a second at every reading, so that busy pauses end at once.
class RunClock final : public Clock {
public:
    // Added to every real reading, so a test can put the dialog's millisecond clock past its limit
    // without waiting for it.
    std::uint32_t aheadMs = 0;
    std::uint32_t Milliseconds() override { return real_.Milliseconds() + aheadMs; }
    // Counts 0.5, 1.0, 1.5 and so on from 0, whichever caller reads it, so any pause measured in
    // seconds ends after a few readings.
    double Seconds() override { return seconds_ += 0.5; }
    std::time_t DateAndTime() override { return real_.DateAndTime(); }
    // Its seconds move as it is read: a wait never sleeps.
    double RealSleepFor(double) override { return 0; }

private:
    SteadyClock real_;
    double seconds_ = 0;
};

// The real processes, with a record of every start.
class RecordingProcess final : public Process {
public:
    // One record per Start call, failed starts included, with whatever id QtProcess returned.
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
        std::string workingFolder;
        ProcessId id;
    };
    std::vector<Started> started;

    ProcessId Start(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder) override {
        const ProcessId id = real_.Start(program, arguments, workingFolder);
        // Recorded after the real start so the record holds the id that IsRunning and End are
        // later asked about.
        started.push_back({program, arguments, workingFolder, id});
        return id;
    }
    bool IsRunning(ProcessId id) override { return real_.IsRunning(id); }
    bool End(ProcessId id) override { return real_.End(id); }
    bool Wait(ProcessId id, int limitMs) override { return real_.Wait(id, limitMs); }
    int ExitCode(ProcessId id) override { return real_.ExitCode(id); }

private:
    QtProcess real_;
};

// Every test runs with reset state, this clock and process in Sys(), the temporary folder as
// program folder holding the utility and a Data subfolder, and the dialog open; s records message
// boxes, statuses and busy changes and hands out queued answers.
class TavroDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes first so that the settings made below are not undone and nothing left by an
        // earlier test carries over.
        ResetAllState();
        Sys().clock = &clock;
        Sys().process = &process;
        // dir.path() ends in "/", as data built from it shows; tests compare data with a list path
        // plus "/".
        ProgramGlobals().ProgramDir = dir.path();
        std::filesystem::create_directory(dir.File("Data"));
        data = dir.path() + "Data/";
        ASSERT_FALSE(test::InstallTavroStandIn(dir.path()).empty());
        ASSERT_TRUE(test::ReadFixture("Tavro.ini", ini));
        // The default source: type 0 with 32 voices.
        Put("DX7.SYX", test::BuildDx7File(0, 32));
        // Opened only after Data and its file exist, since Form_Load picks the start folder and
        // lists its files.
        Open();
    }
    void Open() {
        // The new dialog replaces any earlier one, which unique_ptr destroys.
        dialog = std::make_unique<Tavro_Dialog>();
        dialog->Form_Load();
        dialog->show();
    }

    void Put(const std::string& name, const Bytes& bytes) { dir.Write("Data/" + name, bytes); }
    Bytes Read(const std::string& name) { return dir.Read("Data/" + name); }
    bool Exists(const std::string& name) { return dir.Exists("Data/" + name); }
    // Types into the file name box and clicks OK.
    void Type(const std::string& text) {
        dialog->TextBox->setText(QString::fromStdString(text));
        // DlgButton[0] is OK, so this goes through the same handler as a user's click.
        dialog->DlgButton[0]->click();
    }
    // Step 1 with the source, then step 2 with the output: the run.
    void Convert(const std::string& source, const std::string& output) {
        Type(source);
        // On a refusal the step stays 1; the recorded boxes go into the failure message to show
        // why.
        ASSERT_EQ(dialog->Run().Step, 2) << Boxes();
        Type(output);
    }
    std::string Boxes() const {
        std::string all;
        // Joins every recorded box text in brackets for failure messages.
        for (const MsgBoxRequest& b : s.ui.boxes) all += "[" + b.text + "]";
        return all;
    }
    std::string Text(QLineEdit* box) const { return box->text().toStdString(); }
    // The window as a reset leaves it.
    void ExpectStep1AfterReset() {
        EXPECT_EQ(dialog->Run().Step, 1);
        EXPECT_EQ(s.ui.status, "Ready");
        EXPECT_EQ(dialog->Label2[0]->text().toStdString(), Step1Text);
        EXPECT_EQ(Text(dialog->Text1[0]), "");
        EXPECT_EQ(Text(dialog->Text1[1]), "");
        // The box shows the list's current pattern, which after a run with a file per set is "*.*"
        // instead of the DX7 pattern.
        EXPECT_EQ(dialog->TextBox->text(), dialog->FileListBox->Pattern());
        EXPECT_TRUE(dialog->Run().ChosenPath.empty());
    }
    // Every single-set output here is expected to have this size, whatever the source's voice
    // count.
    std::size_t SetSize() const { return test::TavroVoiceSet({"X"}, 0).size(); }

    test::ScopedServices s;
    RunClock clock;
    RecordingProcess process;
    test::TempDir dir;
    std::string data;
    Bytes ini;
    // Members are destroyed in reverse order, so the dialog goes before the process, clock and s
    // it uses.
    std::unique_ptr<Tavro_Dialog> dialog;
};

TEST_F(TavroDialogTest, ItOpensInTheDataFolderWithTheDx7PatternAndEveryControl) {
    Put("Other.DAT", Bytes(10, 1));
    Put("notes.txt", Bytes(10, 1));
    Open();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Tavro  - DX7 to SY77 Voice Conversion ");
    // The list's path has no trailing "/"; adding one makes it comparable with data.
    EXPECT_EQ(dialog->DirsBox->Path().toStdString() + "/", data);
    EXPECT_EQ(dialog->PathSpec->text(), dialog->DirsBox->Path());
    EXPECT_EQ(dialog->FileListBox->Pattern().toStdString(), "*.dat;*.syx;*.32;*.dx7");
    EXPECT_EQ(Text(dialog->TextBox), "*.dat;*.syx;*.32;*.dx7");
    // The whole text is selected, so typing replaces the pattern.
    EXPECT_EQ(dialog->TextBox->selectedText(), dialog->TextBox->text());
    EXPECT_TRUE(dialog->FileListBox->Holds("DX7.SYX"));
    EXPECT_TRUE(dialog->FileListBox->Holds("Other.DAT"));
    // notes.txt matches none of the four patterns and is not listed.
    EXPECT_FALSE(dialog->FileListBox->Holds("notes.txt"));
    EXPECT_EQ(dialog->DriveDropDown->currentText().toStdString(), "/");
    EXPECT_EQ(dialog->Label2[0]->text().toStdString(), Step1Text);
    EXPECT_EQ(dialog->Frame1->title().toStdString(), "SY77 Output Options");
    EXPECT_TRUE(dialog->Option1[0]->isChecked());
    EXPECT_EQ(dialog->Option1[0]->text().toStdString(), "All Voice Sets in one file");
    EXPECT_EQ(dialog->Option1[1]->text().toStdString(), "One file for each Voice Set");
    const char* buttons[3][2] = {{"OK", "Accept file selections and start Tavro utility"},
                                 {"Cancel", "Cancel Selection"},
                                 {"Exit", "Close Tavro dialog"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog->DlgButton[i]->text().toStdString(), buttons[i][0]);
        EXPECT_EQ(dialog->DlgButton[i]->toolTip().toStdString(), buttons[i][1]);
    }
    EXPECT_EQ(dialog->Label1[0]->text().toStdString(), "Source File :");
    EXPECT_EQ(dialog->Label1[1]->text().toStdString(), "Output File :");
    EXPECT_TRUE(dialog->Text1[0]->isReadOnly() && dialog->Text1[1]->isReadOnly());
    EXPECT_FALSE(dialog->Timer1->isActive());

    // Without a "Data" subfolder it opens in the program folder.
    std::filesystem::remove_all(dir.File("Data"));
    // With Data gone, Form_Load falls back to the program folder.
    Open();
    EXPECT_EQ(dialog->DirsBox->Path().toStdString() + "/", dir.path());
}

TEST_F(TavroDialogTest, ARunReportsTheOutputAndItsSize) {
    Convert("DX7.SYX", "OUT.DAT");
    EXPECT_TRUE(s.ui.boxes.empty()) << Boxes();
    ASSERT_EQ(process.started.size(), 1u);
    // tavro.com in the program folder, with no arguments and the program folder as its working
    // folder.
    EXPECT_EQ(process.started[0].program, dir.path() + "tavro.com");
    EXPECT_TRUE(process.started[0].arguments.empty());
    EXPECT_EQ(process.started[0].workingFolder, dir.path());
    EXPECT_TRUE(s.ui.StatusShown(" Please wait while your DX7 voices are converted and OUT.DAT is created."));
    const Bytes out = Read("OUT.DAT");
    EXPECT_EQ(out.size(), SetSize());
    EXPECT_TRUE(s.ui.StatusShown("DX7.SYX converted to SY77 format file : OUT.DAT (  " + std::to_string(out.size()) +
                                 " bytes )"));
    // Busy is set once for the wait and cleared once at its end.
    EXPECT_EQ(s.ui.busyChanges, (std::vector<bool>{true, false}));

    const Bytes settings = dir.Read(TavroIniName);
    std::string line;
    ASSERT_TRUE(test::IniLine(settings, 3, line));
    EXPECT_EQ(line, "input file name=" + data + "DX7.SYX");
    ASSERT_TRUE(test::IniLine(settings, 4, line));
    EXPECT_EQ(line, "output file name=" + data + "OUT.DAT");
    ExpectStep1AfterReset();
    // The list is refreshed after the run and shows the new file.
    EXPECT_TRUE(dialog->FileListBox->Holds("OUT.DAT"));
}

TEST_F(TavroDialogTest, WithoutTheUtilityTavroIniKeepsCode6AndNothingIsWaitedFor) {
    // Without the program the start fails, so no busy state and no wait follow.
    std::filesystem::remove(dir.File("tavro.com"));
    Put("DX7.DAT", test::BuildDx7File(3, 64));
    Convert("DX7.DAT", "OUT.DAT");
    EXPECT_TRUE(s.ui.StatusShown("Conversion failed - Tavro couldn't be located or loaded"));
    EXPECT_TRUE(s.ui.busyChanges.empty());
    // The settings as written, byte for byte.
    Bytes expected = ini;
    const std::string lines[] = {"output file type=0", "input file type=3", "input file name=" + data + "DX7.DAT",
                                 "output file name=" + data + "OUT.DAT"};
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(test::ReplaceIniLine(expected, n, lines[n - 1]));
    EXPECT_EQ(dir.Read(TavroIniName), expected);
    ExpectStep1AfterReset();
}

TEST_F(TavroDialogTest, TheUtilitysResultLineIsReported) {
    struct Case {
        const char* behaviour;
        const char* status;
    };
    // Each behaviour and the status it should bring; a code of 0 without output counts as failure.
    const Case cases[] = {
        {"exit=3", "Conversion failed - couldn't find syinit.dat file"},
        {"exit=8", "Conversion failed - invalid exit code (8)"},
        {"fail=4", "Conversion failed - couldn't open source or dest file"},
        {"damaged", "Conversion failed - unknown error"},
        // Code 0 with nothing written is no success.
        {"noout", "Conversion failed - no output file was written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        test::TavroBehaviour behaviour(c.behaviour);
        // Cleared so StatusShown sees this run's statuses only.
        s.ui.statuses.clear();
        Convert("DX7.SYX", "OUT.DAT");
        EXPECT_TRUE(s.ui.StatusShown(c.status)) << s.ui.statuses.size();
        // No status of a failed run may claim a conversion.
        for (const std::string& status : s.ui.statuses) EXPECT_EQ(status.find(" converted to "), std::string::npos);
        ExpectStep1AfterReset();
    }
}

TEST_F(TavroDialogTest, OneFilePerVoiceSetNamesTheFirstFileAndRemovesOnlyTheFilesItWrites) {
    // Three banks make two sets, so this run writes OUT.000 and OUT.001.
    Put("BANKS.DAT", test::BuildDx7File(3, 96));  // three banks: two sets
    Put("OUT.001", Bytes(100, 7));
    Put("OUT.002", Bytes(100, 7));
    dialog->Option1[1]->setChecked(true);
    // One Yes queued for the one question expected.
    s.ui.answers = {MsgAnswer::Yes};
    Convert("BANKS.DAT", "OUT.DAT");
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    // Only OUT.001 is asked about: OUT.000 does not exist yet and OUT.002 is not among this run's
    // files.
    EXPECT_EQ(s.ui.boxes[0].text, "This file already exists :\r\n" + data + "OUT.001\r\n" +
                                      "Are you sure you want to overwrite this file ?");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(s.ui.StatusShown("BANKS.DAT converted to multiple SY77 format files of type : " + data + "OUT.000"));
    EXPECT_EQ(Read("OUT.000").size(), SetSize());
    EXPECT_EQ(Read("OUT.001").size(), SetSize());
    EXPECT_EQ(Read("OUT.002"), Bytes(100, 7)) << "not a file of this run";
    EXPECT_FALSE(Exists("OUT.DAT"));
    // After a run with a file per set the list shows "*.*" so the numbered files appear.
    EXPECT_EQ(dialog->FileListBox->Pattern().toStdString(), "*.*");
    ExpectStep1AfterReset();
    EXPECT_EQ(Text(dialog->TextBox), "*.*");
}

TEST_F(TavroDialogTest, NoToReplacingTheNumberedFilesKeepsStep2AndTheFiles) {
    Put("OUT.000", Bytes(100, 7));
    dialog->Option1[1]->setChecked(true);
    // No to replacing keeps the old file, and the utility is not started.
    s.ui.answers = {MsgAnswer::No};
    Convert("DX7.SYX", "OUT.DAT");
    EXPECT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(dialog->Run().Step, 2);
    EXPECT_EQ(Read("OUT.000"), Bytes(100, 7));
    EXPECT_TRUE(process.started.empty());
}

TEST_F(TavroDialogTest, NoToAnOverwriteQuestionKeepsStep2TheSourceAndBothBoxes) {
    struct Case {
        const char* what;
        Bytes existing;
        std::string text;
        const char* title;
    };
    const std::string dx7Question =
        "This file already exists and appears to contain DX7 voices\r\nAre you sure you want to overwrite this file ?";
    // DX7 files of type 2 or 0 get the DX7 question, an SY77 set gets the SYxx question, and 4961
    // bytes of 1 get the plain one.
    const Case cases[] = {
        {"DX7 voices", test::BuildDx7File(2, 3), dx7Question, "DX7 Voice File"},
        {"DX7 voices of type 0", test::BuildDx7File(0, 3), dx7Question, "DX7 Voice File"},
        {"an SY77 set", test::TavroVoiceSet({"A"}, 0),
         "The file you have chosen contains SYxx voices. Do you want to replace it ? ", "Update voice file ?"},
        {"something else", Bytes(4961, 1), "This file already exists\r\nAre you sure you want to overwrite this file ?",
         "Replace file ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("OUT.DAT", c.existing);
        s.ui.boxes.clear();
        s.ui.answers = {MsgAnswer::No};
        Type("DX7.SYX");
        ASSERT_EQ(dialog->Run().Step, 2);
        Type("OUT.DAT");
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, c.text);
        EXPECT_EQ(s.ui.boxes[0].title, c.title);
        EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(dialog->Run().Step, 2);
        EXPECT_EQ(dialog->Run().SourcePath, data + "DX7.SYX");
        EXPECT_EQ(Text(dialog->Text1[0]), data + "DX7.SYX");
        EXPECT_EQ(Text(dialog->Text1[1]), "");
        EXPECT_EQ(Text(dialog->TextBox), "OUT.DAT");
        EXPECT_EQ(dialog->Label2[0]->text().toStdString(), Step2Text);
        EXPECT_EQ(Read("OUT.DAT"), c.existing);
        // Cancel in step 2 goes back to step 1, which empties the source box.
        dialog->DlgButton[1]->click();  // back to step 1 for the next case
        EXPECT_EQ(dialog->Run().Step, 1);
        EXPECT_EQ(Text(dialog->Text1[0]), "");
    }
    EXPECT_TRUE(process.started.empty());
    // An empty file is replaced without a question.
    Put("OUT.DAT", {});
    s.ui.boxes.clear();
    Convert("DX7.SYX", "OUT.DAT");
    EXPECT_TRUE(s.ui.boxes.empty()) << Boxes();
    EXPECT_EQ(Read("OUT.DAT").size(), SetSize());
}

// Blanks around a typed name are part of the file's name: the file read is
// the one named, and the output goes to the file named, whose replacing is
// asked about, never over the file of the name without them.
TEST_F(TavroDialogTest, NamesWithBlanksAroundThemAreTheFilesConvertedAndWritten) {
    const Bytes dx7 = test::BuildDx7File(2, 3);
    Put("OUT.DAT", dx7);
    Put(" DX7.SYX ", test::BuildDx7File(0, 32));
    // The name without blanks holds bytes step 1 would refuse, so success proves the name with
    // blanks was read.
    Put("DX7.SYX", Bytes(4961, 1));  // not a DX7 file: converted, it would be refused
    // A blank before the name and a blank after it are each kept as part of the name.
    for (const std::string output : {" OUT.DAT", "OUT.DAT "}) {
        SCOPED_TRACE("\"" + output + "\"");
        s.ui.boxes.clear();
        Convert(" DX7.SYX ", output);
        EXPECT_TRUE(s.ui.boxes.empty()) << Boxes();
        EXPECT_EQ(Read(output).size(), SetSize());
        EXPECT_EQ(Read("OUT.DAT"), dx7) << "another file was replaced";
        const Bytes settings = dir.Read(TavroIniName);
        std::string line;
        ASSERT_TRUE(test::IniLine(settings, 3, line));
        EXPECT_EQ(line, "input file name=" + data + " DX7.SYX ");
        ASSERT_TRUE(test::IniLine(settings, 4, line));
        EXPECT_EQ(line, "output file name=" + data + output);
    }
    // Converted again to a file that now exists: its replacing is asked about.
    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::No};
    Type(" DX7.SYX ");
    ASSERT_EQ(dialog->Run().Step, 2) << Boxes();
    Type(" OUT.DAT");
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    // The title shows the existing " OUT.DAT" was found to hold an SY77 set.
    EXPECT_EQ(s.ui.boxes[0].title, std::string("Update voice file ?"));
}

TEST_F(TavroDialogTest, TheSourceChosenAgainAsOutputIsRefused) {
    Convert("DX7.SYX", "DX7.SYX");
    // Two boxes: the DX7 question first, then the refusal.
    ASSERT_EQ(s.ui.boxes.size(), 2u) << "the DX7 question, then the refusal";
    EXPECT_EQ(s.ui.boxes[1].text, "Can't convert to same file name - try again");
    EXPECT_EQ(s.ui.boxes[1].icon, MsgIcon::Exclamation);
    ExpectStep1AfterReset();

    // Nor may a numbered file of this run be the source.
    Put("SRC.000", test::BuildDx7File(0, 32));
    // With a file per set, "SRC.DAT" numbers to "SRC.000", the source itself.
    dialog->Option1[1]->setChecked(true);
    s.ui.boxes.clear();
    Convert("SRC.000", "SRC.DAT");
    // Only the refusal appears; no overwrite question comes before it.
    ASSERT_EQ(s.ui.boxes.size(), 1u) << Boxes();
    EXPECT_EQ(s.ui.boxes[0].text, "Can't convert to same file name - try again");
    EXPECT_EQ(Read("SRC.000"), test::BuildDx7File(0, 32));
    EXPECT_TRUE(process.started.empty());
}

TEST_F(TavroDialogTest, Step1RefusesWhatItCannotConvert) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* text;
    };
    const Case cases[] = {
        {"MISSING.DAT", {}, "File not found"},
        {"EMPTY.DAT", {}, "File is empty - there's nothing to convert"},
        {"ODD.DAT", Bytes(4961, 0), "The file you have chosen cannot be converted to SY77 format "},
        {"SET.DAT", test::TavroVoiceSet({"A"}, 0),
         "The file you have chosen does not contain DX7 voices - it's a SYxx file "},
        // Names that cannot stand on a line of Tavro.ini.
        {"A=B.DAT", test::BuildDx7File(0, 1),
         "The pathname holds a character Tavro can't process (a line break, \"=\" or another control character). "
         "Select/define another name"},
        {"A\tB.DAT", test::BuildDx7File(0, 1),
         "The pathname holds a character Tavro can't process (a line break, \"=\" or another control character). "
         "Select/define another name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MISSING.DAT is never written; EMPTY.DAT is written with no bytes.
        if (std::string(c.name) != "MISSING.DAT") Put(c.name, c.bytes);
        s.ui.boxes.clear();
        Type(c.name);
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, c.text);
        // Every refusal in step 1 is a critical box titled "Corvane".
        EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Critical);
        EXPECT_EQ(s.ui.boxes[0].title, "Corvane");
        ExpectStep1AfterReset();
    }
    // No refusal in step 1 writes the settings file.
    EXPECT_FALSE(dir.Exists(TavroIniName));
}

TEST_F(TavroDialogTest, Step2RefusesLongFoldersAndShortNumberedNames) {
    // A numbered name needs three characters.
    dialog->Option1[1]->setChecked(true);
    // "AB" has two characters, one short of what numbering needs.
    Convert("DX7.SYX", "AB");
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text,
              "The output file name needs 3 characters or more to be numbered for each Voice Set. Select/define a "
              "longer name");
    ExpectStep1AfterReset();

    // A folder past 60 characters.
    std::string deep = data;
    while (deep.size() <= TavroFolderLimit) deep += "longer-folder-name/";
    std::filesystem::create_directories(deep);
    Type("DX7.SYX");
    s.ui.boxes.clear();
    // The whole path opens its folder before the name is checked, and the folder's length is
    // refused.
    Type(deep + "OUT.DAT");
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, "The pathname is too long for Tavro to process. Select/define a shorter path");
    ExpectStep1AfterReset();
    EXPECT_FALSE(dir.Exists(TavroIniName));

    // A folder of exactly 60 characters is short enough.
    ASSERT_LT(data.size() + 1, TavroFolderLimit) << "the temporary folder leaves no room";
    // data, then 'f's up to one short of the limit, then "/": with data at 30 characters and a
    // limit of 60, 29 'f's and "/" make exactly 60.
    const std::string edge = data + std::string(TavroFolderLimit - data.size() - 1, 'f') + "/";
    ASSERT_EQ(edge.size(), TavroFolderLimit);
    std::filesystem::create_directories(edge);
    dialog->Option1[0]->setChecked(true);
    Type(data + "DX7.SYX");
    s.ui.boxes.clear();
    Type(edge + "OUT.DAT");
    EXPECT_TRUE(s.ui.boxes.empty()) << Boxes();
    // The part of edge after the temporary folder's path makes it relative, as dir.Read needs.
    EXPECT_EQ(dir.Read(edge.substr(dir.path().size()) + "OUT.DAT").size(), SetSize());
}

// With one file for each voice set, a name has a numbered form when it has
// three characters or more: its last three give way to the set's number.
// Only a shorter name is refused.
TEST_F(TavroDialogTest, ANumberedNameNeedsThreeCharactersAndNoMore) {
    const struct {
        const char* name;
        const char* firstNumbered;  // empty: refused
    } cases[] = {{"A", ""}, {"AB", ""}, {"ABC", "000"}, {"ABCD", "A000"}};
    dialog->Option1[1]->setChecked(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.ui.boxes.clear();
        s.ui.statuses.clear();
        // Cleared so each case's boxes, statuses and starts are its own.
        process.started.clear();
        Convert("DX7.SYX", c.name);
        const std::string numbered = c.firstNumbered;
        if (numbered.empty()) {
            ASSERT_EQ(s.ui.boxes.size(), 1u);
            EXPECT_EQ(s.ui.boxes[0].text,
                      "The output file name needs 3 characters or more to be numbered for each Voice Set. "
                      "Select/define a longer name");
            EXPECT_TRUE(process.started.empty());
        } else {
            EXPECT_TRUE(s.ui.boxes.empty()) << Boxes();
            EXPECT_EQ(process.started.size(), 1u);
            EXPECT_TRUE(
                s.ui.StatusShown("DX7.SYX converted to multiple SY77 format files of type : " + data + numbered));
            EXPECT_EQ(Read(numbered).size(), SetSize());
        }
        ExpectStep1AfterReset();
    }
}

TEST_F(TavroDialogTest, ASlowWriterIsWaitedForToTheEnd) {
    // Its pauses span two ticks or more: its size holds still between pieces.
    test::TavroBehaviour behaviour("slow=600");
    Put("BIG.DAT", test::BuildDx7File(0, 64));
    Convert("BIG.DAT", "OUT.DAT");
    const std::size_t full = Read("OUT.DAT").size();
    EXPECT_EQ(full, SetSize());
    EXPECT_TRUE(
        s.ui.StatusShown("BIG.DAT converted to SY77 format file : OUT.DAT (  " + std::to_string(full) + " bytes )"));
    // At least one progress status of the form "<n> secs elapsed. <path> is now <k> kb" must
    // appear.
    const bool progress = std::any_of(s.ui.statuses.begin(), s.ui.statuses.end(), [&](const std::string& t) {
        return t.find(" secs elapsed. " + data + "OUT.DAT is now ") != std::string::npos && t.ends_with(" kb");
    });
    EXPECT_TRUE(progress);
}

TEST_F(TavroDialogTest, AHangingUtilityIsEndedAtTheLimitAndReported) {
    test::TavroBehaviour behaviour("long=60000");
    // After 400 ms of real time the millisecond clock jumps ahead by the whole limit, so the
    // dialog's next check finds the limit passed and ends the utility.
    QTimer::singleShot(400, [this] { clock.aheadMs += TavroTimeLimitMs; });
    Convert("DX7.SYX", "OUT.DAT");
    ASSERT_EQ(process.started.size(), 1u);
    EXPECT_FALSE(process.IsRunning(process.started[0].id));
    EXPECT_TRUE(s.ui.StatusShown("Conversion failed - Tavro didn't finish in time"));
    EXPECT_EQ(s.ui.busyChanges, (std::vector<bool>{true, false}));
    ExpectStep1AfterReset();
}

TEST_F(TavroDialogTest, DuringTheWaitNothingStartsTwiceAndClosingEndsTheUtility) {
    test::TavroBehaviour behaviour("long=60000");
    bool checked = false;
    // At 300 ms the dialog is inside its wait for the utility.
    QTimer::singleShot(300, [&] {
        ASSERT_TRUE(dialog->Waiting());
        for (QPushButton* b : dialog->DlgButton) EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(dialog->TextBox->isEnabled());
        EXPECT_FALSE(dialog->FileListBox->isEnabled());
        EXPECT_FALSE(dialog->DirsBox->isEnabled());
        EXPECT_FALSE(dialog->DriveDropDown->isEnabled());
        EXPECT_TRUE(dialog->Timer1->isActive());
        // The handlers called directly must start nothing while the wait runs; started is checked
        // to hold one entry afterwards.
        dialog->DlgButton_Click(0);
        dialog->FileListBox_DblClick();
        // close is refused while the utility runs; it ends the utility and the window closes once
        // the wait is over.
        EXPECT_FALSE(dialog->close()) << "it closes once the utility has gone";
        checked = true;
    });
    Convert("DX7.SYX", "OUT.DAT");
    EXPECT_TRUE(checked);
    ASSERT_EQ(process.started.size(), 1u);
    EXPECT_FALSE(process.IsRunning(process.started[0].id));
    EXPECT_FALSE(dialog->Waiting());
    EXPECT_FALSE(dialog->Timer1->isActive());
    EXPECT_EQ(s.ui.status, "Ready");
    EXPECT_FALSE(s.ui.busy);
    // The deferred close takes effect only when events are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(TavroDialogTest, TypedTextOpensFoldersSetsPatternsOrRunsTheStep) {
    std::filesystem::create_directory(dir.File("Data/sub"));
    dir.Write("Data/sub/IN.DX7", test::BuildDx7File(2, 2));
    const std::string start = dialog->DirsBox->Path().toStdString();

    Type("*.32");
    EXPECT_EQ(dialog->FileListBox->Pattern().toStdString(), "*.32");
    EXPECT_EQ(dialog->Run().Step, 1);

    // Texts that name no drive or folder change nothing.
    for (const char* text : {"C:\\DX7\\*.SYX", "c:*.dat", "/no such folder/*.dat"}) {
        SCOPED_TRACE(text);
        Type(text);
        EXPECT_EQ(dialog->DirsBox->Path().toStdString(), start);
        EXPECT_EQ(dialog->FileListBox->Pattern().toStdString(), "*.32");
        EXPECT_TRUE(s.ui.boxes.empty());
    }

    // A relative folder with a pattern opens the folder and sets the pattern.
    Type("sub/*.dx7");
    EXPECT_EQ(dialog->DirsBox->Path().toStdString(), start + "/sub");
    EXPECT_EQ(dialog->FileListBox->Path(), dialog->DirsBox->Path());
    EXPECT_EQ(dialog->PathSpec->text(), dialog->DirsBox->Path());
    EXPECT_EQ(dialog->FileListBox->Pattern().toStdString(), "*.dx7");
    EXPECT_TRUE(dialog->FileListBox->Holds("IN.DX7"));

    // A whole path: the folder opens and the step runs on the name.
    Type(data + "DX7.SYX");
    EXPECT_EQ(dialog->Run().Step, 2);
    EXPECT_EQ(dialog->Run().SourcePath, data + "DX7.SYX");
    EXPECT_EQ(Text(dialog->Text1[0]), data + "DX7.SYX");
    // Step 2 puts "*.dat" in the box.
    EXPECT_EQ(Text(dialog->TextBox), "*.dat");
}

// A file named by a pattern (as a faulty save once left) is listed like any
// other, but a pattern is never a file: neither Enter on it nor a double
// click on its entry runs the step; the list takes it as its pattern.
TEST_F(TavroDialogTest, APatternNeverRunsTheStepEvenWhereAFileOfThatNameIsListed) {
    const Bytes kept = test::TavroVoiceSet({"X"}, 0);
    // A file whose name is literally "*.dat", holding an SY77 set.
    Put("*.dat", kept);
    Type("DX7.SYX");
    ASSERT_EQ(dialog->Run().Step, 2);
    ASSERT_EQ(Text(dialog->TextBox), "*.dat");
    ASSERT_TRUE(dialog->FileListBox->Holds("*.dat"));

    // Enter on the text sets the pattern again and leaves step 2 as it was.
    QTest::keyClick(dialog->TextBox, Qt::Key_Return);
    EXPECT_EQ(dialog->FileListBox->Pattern().toStdString(), "*.dat");
    EXPECT_EQ(dialog->Run().Step, 2);

    const auto entry = dialog->FileListBox->findItems("*.dat", Qt::MatchExactly);
    ASSERT_EQ(entry.size(), 1);
    const QPoint at = dialog->FileListBox->visualItemRect(entry[0]).center();
    // A click and then a double click on the entry named "*.dat".
    QTest::mouseClick(dialog->FileListBox->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dialog->FileListBox->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Text(dialog->TextBox), "*.dat");
    EXPECT_EQ(dialog->Run().Step, 2);

    EXPECT_TRUE(process.started.empty());
    EXPECT_TRUE(s.ui.boxes.empty()) << Boxes();
    EXPECT_TRUE(dialog->Run().OutputPath.empty());
    // The file named like a pattern is untouched.
    EXPECT_EQ(Read("*.dat"), kept);
}

TEST_F(TavroDialogTest, PickingWithTheListsRunsTheStep) {
    std::filesystem::create_directory(dir.File("Data/sub"));
    dir.Write("Data/sub/IN.DX7", test::BuildDx7File(2, 2));
    Open();

    // A click on a folder makes OK open it.
    QListWidget* folders = dialog->DirsBox;
    const auto sub = folders->findItems("sub", Qt::MatchEndsWith);
    ASSERT_EQ(sub.size(), 1);
    folders->setCurrentItem(sub[0]);
    // Emitted as a user's click would be, so the folder list becomes the last thing touched and OK
    // opens that folder.
    emit folders->itemClicked(sub[0]);
    EXPECT_EQ(dialog->Run().LastTouched, TouchedFolderList);
    dialog->DlgButton[0]->click();
    EXPECT_EQ(dialog->DirsBox->Path().toStdString(), data + "sub");
    EXPECT_TRUE(dialog->FileListBox->Holds("IN.DX7"));

    // A click on a file puts its name in the box; a double click runs the step.
    const auto file = dialog->FileListBox->findItems("IN.DX7", Qt::MatchExactly);
    ASSERT_EQ(file.size(), 1);
    // Making the file current puts its name in the box and makes the box the last thing touched.
    dialog->FileListBox->setCurrentItem(file[0]);
    EXPECT_EQ(Text(dialog->TextBox), "IN.DX7");
    EXPECT_EQ(dialog->Run().LastTouched, TouchedTextBox);
    emit dialog->FileListBox->itemDoubleClicked(file[0]);
    EXPECT_EQ(dialog->Run().Step, 2);
    EXPECT_EQ(dialog->Run().SourcePath, data + "sub/IN.DX7");
    // Type 2, as found in the source built with type 2.
    EXPECT_EQ(dialog->Run().Dx7FileType, 2);

    // Cancel in step 2: back to step 1 with the DX7 pattern.
    dialog->FileListBox->SetPattern("*.dx7");
    dialog->DlgButton[1]->click();
    EXPECT_EQ(dialog->Run().Step, 1);
    EXPECT_EQ(dialog->FileListBox->Pattern().toStdString(), Dx7FilePattern);
    EXPECT_EQ(Text(dialog->TextBox), Dx7FilePattern);
    EXPECT_EQ(Text(dialog->Text1[0]), "");
    EXPECT_TRUE(dialog->Run().ChosenPath.empty());
}

}  // namespace
}  // namespace corvane
