// The stand-in conversion utility as a real process in a temporary program
// folder, started through the program's process operations.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "platform/Services.h"
#include "platform/ui/QtProcess.h"
#include "shell/TavroProcess.h"
#include "support/Dx7Voices.h"
#include "support/FakeClock.h"
#include "support/Fixtures.h"
#include "support/TavroFiles.h"
#include "support/TavroStandIn.h"
#include "support/TempDir.h"
#include "voicedata/VoiceIndex.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// "DX7 #001", "DX7 #002", ... as the DX7 files of the tests name their voices.
std::vector<std::string> Dx7Names(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        // The buffer of 32 bytes is ample, since "%03d" gives three digits up to 999, and snprintf
        // cuts the text short rather than overrun it if a count ever went past that.
        char name[32];
        std::snprintf(name, sizeof name, "DX7 #%03d", i);
        // Two trailing blanks make each name ten characters, the form the converted set and
        // IndexVoiceSet give back, so "DX7 #064" is expected as "DX7 #064  ".
        names.push_back(std::string(name) + "  ");
    }
    return names;
}

// Returns line n of a settings file; where IniLine finds no such line it records a test failure
// and returns an empty string without stopping the test.
std::string Line(const Bytes& ini, int n) {
    std::string line;
    EXPECT_TRUE(test::IniLine(ini, n, line)) << "no line " << n;
    return line;
}

// Each test runs the installed utility as a real child process through QtProcess, with a fake
// clock for whatever reads time; Sys() is saved first and restored in TearDown so the services set
// here reach no other test.
class TavroStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Sys();
        Sys().process = &process;
        Sys().clock = &clock;
        // An empty path means there is no program to run, so every test of this fixture stops
        // here.
        program = test::InstallTavroStandIn(dir.path());
        ASSERT_FALSE(program.empty());
        // ini keeps the settings file's bytes as read; Prepare edits a copy of it, so each case
        // starts from the same 36 lines.
        ASSERT_TRUE(test::ReadFixture("Tavro.ini", ini));
    }
    void TearDown() override { Sys() = saved; }

    // Writes "Tavro.ini" (the fixture's 36 lines with lines 1 to 4 set) and
    // the DX7 source; returns the settings file as written.
    Bytes Prepare(int outputType, int inputType, const Bytes& source) {
        dir.Write("DX7.DAT", source);
        // A copy, so the bytes read in SetUp stay the starting point for the next Prepare.
        Bytes settings = ini;
        const std::string lines[] = {"output file type=" + std::to_string(outputType),
                                     "input file type=" + std::to_string(inputType),
                                     "input file name=" + dir.File("DX7.DAT"), "output file name=" + dir.File("SY77.DAT")};
        for (int n = 1; n <= 4; ++n) EXPECT_TRUE(test::ReplaceIniLine(settings, n, lines[n - 1]));
        dir.Write("Tavro.ini", settings);
        return settings;
    }
    // Runs the stand-in to its end in the program folder, as the dialog does.
    int Run() { return ExecuteAndWait(program, {}, dir.path()); }

    Services saved;
    QtProcess process;
    test::FakeClock clock;
    test::TempDir dir;
    std::string program;
    Bytes ini;
};

TEST_F(TavroStandInTest, OneSetOf64VoicesFromTwoBanksAndOnlyLine5Rewritten) {
    const Bytes source = test::BuildDx7File(0, 64);
    // The size pins what BuildDx7File makes for type 0 and 64 voices, so a change there fails here
    // before the conversion is blamed.
    ASSERT_EQ(source.size(), 9920u);
    Bytes expectedIni = Prepare(0, 0, source);
    EXPECT_EQ(Line(expectedIni, 5), "last exit code=6");

    EXPECT_EQ(Run(), 0);
    const Bytes output = dir.Read("SY77.DAT");
    EXPECT_EQ(output, test::TavroVoiceSet(Dx7Names(64), 0));
    VoiceSetIndex index;
    // The third argument numbers the voices from 1, so names[1] and names[64] are the first and
    // last of the 64 counted.
    EXPECT_EQ(IndexVoiceSet(output.data(), output.size(), 1, index), 64);
    EXPECT_EQ(index.names[1], "DX7 #001  ");
    EXPECT_EQ(index.names[64], "DX7 #064  ");

    ASSERT_TRUE(test::ReplaceIniLine(expectedIni, 5, "last exit code=0"));
    EXPECT_EQ(dir.Read("Tavro.ini"), expectedIni);
}

TEST_F(TavroStandInTest, EveryInputTypeAndOneFilePerSetNumbered000On) {
    // inputType and voices describe the source; outputType is 0 for one file and 1 for a file per
    // set; sets is how many sets the utility is expected to write.
    struct Case {
        int inputType, voices, outputType, sets;
    };
    // By these cases a set holds up to 64 voices: 3 or 32 voices make one set, 70 make two, and 96
    // (three banks) make two as well.
    const Case cases[] = {
        {0, 3, 0, 1}, {1, 70, 0, 2}, {2, 32, 1, 1},
        {3, 96, 1, 2},  // three banks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputType);
        Prepare(c.outputType, c.inputType, test::BuildDx7File(c.inputType, c.voices));
        EXPECT_EQ(Run(), 0);
        Bytes all;
        // Each set's expected bytes come from TavroVoiceSet with the whole name list and the set's
        // number; with one file, the sets are expected back to back in SY77.DAT.
        for (int set = 0; set < c.sets; ++set) {
            const Bytes voices = test::TavroVoiceSet(Dx7Names(c.voices), set);
            // Set 0 is "SY77.000", set 1 "SY77.001"; the fixed "00" prefix fits only while there
            // are fewer than ten sets, as in every case here.
            const std::string numbered = "SY77.00" + std::to_string(set);
            if (c.outputType == 0) {
                all.insert(all.end(), voices.begin(), voices.end());
            } else {
                EXPECT_EQ(dir.Read(numbered), voices) << numbered;
            }
            // Each numbered file is removed after its check, so a later case cannot pass on a file
            // this one left.
            std::remove(dir.File(numbered).c_str());
        }
        if (c.outputType == 0) {
            EXPECT_EQ(dir.Read("SY77.DAT"), all);
        }
        // SY77.DAT exists only with one-file output; a file per set writes nothing under the plain
        // name.
        EXPECT_EQ(dir.Exists("SY77.DAT"), c.outputType == 0);
        // The name one past the last set must not exist; with two sets, for example, "SY77.002" is
        // absent.
        EXPECT_FALSE(dir.Exists("SY77.00" + std::to_string(c.sets)));
        EXPECT_EQ(Line(dir.Read("Tavro.ini"), 5), "last exit code=0");
        // Cleared so the next case's Exists check starts from nothing.
        std::remove(dir.File("SY77.DAT").c_str());
    }
}

TEST_F(TavroStandInTest, ChosenBehavioursShowInTheFilesItLeaves) {
    struct Case {
        std::string choice;
        int code;
        std::string line5;
        bool output;
    };
    const Case cases[] = {
        {"exit=3", 3, "last exit code=3", true}, {"exit=8", 8, "last exit code=8", true},
        {"fail=1", 1, "last exit code=1", false}, {"fail=2", 2, "last exit code=2", false},
        {"fail=3", 3, "last exit code=3", false}, {"fail=4", 4, "last exit code=4", false},
        {"fail=5", 5, "last exit code=5", false}, {"damaged", 0, "last exit code=", true},
        {"noout", 0, "last exit code=0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // The case before may have left an output file, which would spoil the Exists check.
        std::remove(dir.File("SY77.DAT").c_str());
        const Bytes settings = Prepare(0, 0, test::BuildDx7File(0, 64));
        // Made anew for each case, so each run sees only its own choice.
        const test::TavroBehaviour behaviour(c.choice);
        EXPECT_EQ(Run(), c.code);
        EXPECT_EQ(dir.Exists("SY77.DAT"), c.output);
        if (c.output) {
            // Whatever code it returns, a run that writes output writes all 64 voices at 466 bytes
            // each.
            EXPECT_EQ(dir.Read("SY77.DAT").size(), 64u * 466u);
        }
        Bytes expected = settings;
        ASSERT_TRUE(test::ReplaceIniLine(expected, 5, c.line5));
        EXPECT_EQ(dir.Read("Tavro.ini"), expected);
    }
}

TEST_F(TavroStandInTest, ItsOwnFailuresWriteTheirCodes) {
    struct Case {
        const char* what;
        int outputType;
        Bytes source;  // empty: none
        int line;      // a line set anew, with `text`
        std::string text;
        int code;
    };
    // One whole voice, so the failures that use it come from the settings and not from the source.
    const Bytes oneVoice = test::BuildDx7File(0, 1);
    // 100 bytes hold no whole voice and give code 5; a missing source or an output folder that
    // does not exist give 4; a two-character numbered name, a name line without "=" and input type
    // 4 give 2.
    const Case cases[] = {
        {"no whole voices", 0, Bytes(100, 1), 0, "", 5},
        {"no source", 0, {}, 0, "", 4},
        {"output in a missing folder", 0, oneVoice, 4, "output file name=" + dir.File("none/SY77.DAT"), 4},
        {"numbered output of two characters", 1, oneVoice, 4, "output file name=ab", 2},
        {"a name line without \"=\"", 0, oneVoice, 3, "input file name", 2},
        {"an input type of 4", 0, oneVoice, 2, "input file type=4", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes settings = Prepare(c.outputType, 0, c.source);
        // Prepare always writes a source, so the case without one deletes it afterwards.
        if (c.source.empty()) std::remove(dir.File("DX7.DAT").c_str());
        if (c.line > 0) {
            // The file is written again so the run reads the changed line.
            ASSERT_TRUE(test::ReplaceIniLine(settings, c.line, c.text));
            dir.Write("Tavro.ini", settings);
        }
        EXPECT_EQ(Run(), c.code);
        ASSERT_TRUE(test::ReplaceIniLine(settings, 5, "last exit code=" + std::to_string(c.code)));
        EXPECT_EQ(dir.Read("Tavro.ini"), settings);
        EXPECT_FALSE(dir.Exists("SY77.DAT"));
    }

    // With no settings file the utility returns 1 and does not create one, so no code is written
    // anywhere.
    std::remove(dir.File("Tavro.ini").c_str());
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(dir.Exists("Tavro.ini"));
}

TEST_F(TavroStandInTest, ASlowWriterGrowsItsFileWithPausesLongerThanATick) {
    Prepare(0, 0, test::BuildDx7File(0, 64));
    const test::TavroBehaviour slow("slow");
    const auto start = std::chrono::steady_clock::now();
    // Started directly instead of through ExecuteAndWait so the loop below can watch the output
    // grow while the child runs.
    const ProcessId id = process.Start(program, {}, dir.path());
    ASSERT_NE(id, NoProcess);
    std::vector<std::size_t> sizes;  // as seen while it runs
    // Each wait lasts at most 20 ms; between waits the output's size is sampled and kept only when
    // it is not 0 and differs from the last kept, so sizes lists each stage seen.
    while (!process.Wait(id, 20)) {
        const std::size_t size = dir.Read("SY77.DAT").size();
        if (size > 0 && (sizes.empty() || sizes.back() != size)) sizes.push_back(size);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Four pieces of 16 voices with three pauses of 300 ms between them.
    EXPECT_GE(ms.count(), 900);
    ASSERT_FALSE(sizes.empty());
    // A first size below the full 64 voices proves the file was seen while still being written.
    EXPECT_LT(sizes.front(), 64u * 466u);
    // Every stage seen is a whole number of 16-voice pieces, such as 7456 or 14912 bytes.
    for (std::size_t size : sizes) EXPECT_EQ(size % (16 * 466), 0u);
    EXPECT_EQ(process.ExitCode(id), 0);
    EXPECT_EQ(dir.Read("SY77.DAT"), test::TavroVoiceSet(Dx7Names(64), 0));
}

TEST_F(TavroStandInTest, ALongRunHasWrittenNothingWhenItIsEnded) {
    const Bytes settings = Prepare(0, 0, test::BuildDx7File(0, 64));
    const test::TavroBehaviour runsLong("long");
    const ProcessId id = process.Start(program, {}, dir.path());
    ASSERT_NE(id, NoProcess);
    // Still running after 200 ms, it is then ended by End before it has written anything.
    EXPECT_FALSE(process.Wait(id, 200));
    EXPECT_TRUE(process.End(id));
    EXPECT_FALSE(dir.Exists("SY77.DAT"));
    EXPECT_EQ(dir.Read("Tavro.ini"), settings);  // still "last exit code=6"
}

// A real child that sleeps 5 s, the limits on a fake clock that moves half a
// second at every reading: ExecCmd returns at 3000 ms with it still running,
// WaitOnProgram 2000 ms later with it ended.
TEST_F(TavroStandInTest, ExecCmdAndWaitOnProgramOnARealChild) {
    const test::TavroBehaviour sleeps("long=5000");
    // At 0.5 s a reading, the 3 s and 2 s limits pass after a handful of readings while the child
    // sleeps on in real time.
    clock.stepPerRead = 0.5;
    const ProcessId id = ExecCmd(program, {}, dir.path());
    ASSERT_GT(id, 0);
    // ExecCmd returns once its 3-second limit has passed on this clock; the readings in between
    // can carry it up to, but not to, 4 s.
    EXPECT_GE(clock.now, 3.0);
    EXPECT_LT(clock.now, 4.0);
    EXPECT_TRUE(process.IsRunning(id));

    const double before = clock.now;
    // WaitOnProgram waits a further 2 s on the clock, then the child is found ended with exit code
    // SignalExitBase + 9 and the result is StillActive.
    EXPECT_EQ(WaitOnProgram(id), StillActive);
    EXPECT_GE(clock.now - before, 2.0);
    EXPECT_LT(clock.now - before, 3.0);
    EXPECT_FALSE(process.IsRunning(id));
    EXPECT_EQ(process.ExitCode(id), SignalExitBase + 9);
    // An id that was never started, here id + 1, gives -1.
    EXPECT_EQ(WaitOnProgram(id + 1), -1);
}

}  // namespace
}  // namespace corvane
