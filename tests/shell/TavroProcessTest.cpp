// The conversion dialog's process operations on the fake process and clock:
// every limit is the clock's.
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/TavroProcess.h"
#include "support/ScopedServices.h"

namespace corvane {
namespace {

using test::FakeProcess;

constexpr const char* Program = "/opt/some folder/tool; rm -rf $HOME";

class TavroProcessTest : public ::testing::Test {
protected:
    void Have(std::uint32_t runMs, int exitCode) { s.process.programs[Program] = {runMs, exitCode, nullptr}; }
    // Clock time since `from`, in milliseconds.
    double Since(double from) const { return (s.clock.now - from) * 1000.0; }

    test::ScopedServices s;
};

// Each case traces both limits. A program that runs for 1200 ms lets ExecCmd return after 1200 ms
// and WaitOnProgram return at once with code 3. One that runs for 4000 ms ends ExecCmd at 3000 ms
// and WaitOnProgram 1000 ms later. One that never ends uses up 3000 and then 2000 ms, and
// WaitOnProgram gives StillActive.
TEST_F(TavroProcessTest, ExecCmdWaitsUpTo3000MsThenWaitOnProgramUpTo2000MsAndEndsIt) {
    struct Case {
        double startSeconds;  // where the clock stands
        std::uint32_t runMs;
        double execCmdMs;      // how long ExecCmd waits
        bool runsAfterExecCmd;
        double waitOnProgramMs;
        int code;              // WaitOnProgram's result
    };
    // 4294967.296 s is 2^32 ms. Starting 1 s before it, the 3000 and 2000 ms limits both run
    // across the wrap of the 32-bit millisecond clock.
    const double nearWrap = 4294967.296 - 1.0;  // the 32-bit millisecond clock wraps 1 s later
    const Case cases[] = {
        {10, 1200, 1200, false, 0, 3},
        {10, 4000, 3000, true, 1000, 3},
        {10, FakeProcess::RunsForever, 3000, true, 2000, StillActive},
        {nearWrap, FakeProcess::RunsForever, 3000, true, 2000, StillActive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runMs);
        // The fixture lives across every case, so the record of starts is cleared here and the
        // clock is set again below. Otherwise earlier cases would leak into this one.
        s.process.started.clear();
        Have(c.runMs, 3);
        s.clock.now = c.startSeconds;
        // The arguments hold a space, quotes, a semicolon and a dollar sign; the checks below
        // expect them in the fake unchanged.
        const ProcessId id = ExecCmd(Program, {"a b", "\"q\"", "x;y", "$z"}, "/work dir");
        ASSERT_GT(id, 0);
        EXPECT_NEAR(Since(c.startSeconds), c.execCmdMs, 1.0);
        EXPECT_EQ(s.process.IsRunning(id), c.runsAfterExecCmd);
        ASSERT_EQ(s.process.started.size(), 1u);
        EXPECT_EQ(s.process.started[0].arguments, (std::vector<std::string>{"a b", "\"q\"", "x;y", "$z"}));
        EXPECT_EQ(s.process.started[0].workingFolder, "/work dir");

        const double before = s.clock.now;
        EXPECT_EQ(WaitOnProgram(id), c.code);
        EXPECT_NEAR(Since(before), c.waitOnProgramMs, 1.0);
        EXPECT_FALSE(s.process.IsRunning(id));
        // Ended already: nothing more to end, the code stays.
        const int code = s.process.ExitCode(id);
        // A program that WaitOnProgram had to end reports SignalExitBase + 9 afterwards; one that
        // ended by itself keeps its own code.
        EXPECT_EQ(code, c.code == StillActive ? SignalExitBase + 9 : c.code);
        EXPECT_FALSE(s.process.End(id));
        EXPECT_EQ(s.process.ExitCode(id), code);
    }
}

TEST_F(TavroProcessTest, ExecuteAndWaitWaitsWithoutLimitForTheExitCode) {
    Have(600000, 4);
    EXPECT_EQ(ExecuteAndWait(Program, {}), 4);
    // ExecuteAndWait has no limit: the 600000 ms run moves the clock from 0 to 600 s.
    EXPECT_NEAR(s.clock.now, 600.0, 0.001);
}

TEST_F(TavroProcessTest, AProgramThatCannotStartFailsAtOnce) {
    Have(1000, 0);
    s.clock.now = 5;
    EXPECT_EQ(ExecCmd("/opt/some folder/tool", {}), -1);  // a part of the path is no program
    EXPECT_EQ(ExecuteAndWait("missing", {}), -1);
    EXPECT_EQ(s.clock.now, 5);
    EXPECT_TRUE(s.process.started.empty());

    // With no process service at all, every call returns -1.
    Sys().process = nullptr;  // no process seam at all
    EXPECT_EQ(ExecCmd(Program, {}), -1);
    EXPECT_EQ(ExecuteAndWait(Program, {}), -1);
    EXPECT_EQ(WaitOnProgram(1), -1);
}

TEST_F(TavroProcessTest, WaitOnProgramOfAnUnknownIdFailsAndChangesNothing) {
    Have(FakeProcess::RunsForever, 0);
    const ProcessId running = s.process.Start(Program, {}, "");
    s.clock.now = 7;
    // The ids 0, -1 and one past the started process are all unknown. The clock standing still at
    // 7 shows that no wait happened.
    for (ProcessId id : {ProcessId{0}, ProcessId{-1}, running + 1}) EXPECT_EQ(WaitOnProgram(id), -1);
    EXPECT_EQ(s.clock.now, 7);
    EXPECT_TRUE(s.process.IsRunning(running));
    EXPECT_EQ(s.process.ExitCode(running), StillActive);
}

}  // namespace
}  // namespace corvane
