// The Process seam on QProcess, with the stand-in utility as the child.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/ui/QtProcess.h"
#include "support/TavroStandIn.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// A name with everything a shell would act on.
const std::string OddName = "a b \"c\" 'd';touch e $HOME `id` *";

std::vector<std::string> Lines(const std::vector<std::uint8_t>& text) {
    std::vector<std::string> lines(1);
    for (std::uint8_t c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back().push_back(static_cast<char>(c));
    }
    lines.pop_back();
    return lines;
}

class QtProcessTest : public ::testing::Test {
protected:
    test::TempDir dir;
    QtProcess process;
};

TEST_F(QtProcessTest, AProgramThatCannotStartFailsAtOnceWithNoId) {
    const std::string program = test::InstallTavroStandIn(dir.path());
    ASSERT_FALSE(program.empty());
    dir.Write("plain.com", {'x'});  // no execute bit
    struct Case {
        std::string program, folder;
    };
    const Case cases[] = {
        {dir.File("missing.com"), ""},
        {dir.File("plain.com"), ""},
        {dir.path(), ""},  // a folder
        {"", ""},
        {program, dir.File("no such folder")},
        // A bare name counts from this program's current folder, which has
        // no such program: neither the working folder nor the search path
        // (which holds it here) is looked in.
        {"tavro.com", dir.path()},
    };
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.path() + ":" + path).c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " in " + c.folder);
        EXPECT_EQ(process.Start(c.program, {}, c.folder), NoProcess);
    }
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(process.ExitCode(1), UnknownProcess);  // no id was given out
}

TEST_F(QtProcessTest, StartsExactlyThatProgramInThatFolderWithEachArgumentAsItStands) {
    const std::string folder = dir.File(OddName) + "/";
    fs::create_directory(folder);
    const std::string program = test::InstallTavroStandIn(folder);
    ASSERT_FALSE(program.empty());
    const std::vector<std::string> arguments = {"a b", "\"q\"", "x;y", "$HOME", "", "`id`", "'s'", "*", "&&", "|"};

    const ProcessId id = process.Start(program, arguments, folder);
    ASSERT_NE(id, NoProcess);
    EXPECT_TRUE(process.Wait(id, NoTimeLimit));
    // The stand-in wrote its arguments into its working folder; without a
    // "Tavro.ini" there it exits with 1.
    EXPECT_EQ(process.ExitCode(id), 1);
    EXPECT_EQ(Lines(dir.Read(OddName + "/" + test::TavroArgumentsFile)), arguments);
    // Nothing was run by a shell: the folder holds the program and its list.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 2);
    EXPECT_FALSE(fs::exists(dir.File("e")));
}

// A program that has ended is seen to have ended when asked, without a
// wait for it and without the event loop running in between: the dialog's
// timer asks whether the utility still runs and then reads its exit code.
TEST_F(QtProcessTest, AProgramThatEndedIsNoLongerRunningWhenAsked) {
    const std::string program = test::InstallTavroStandIn(dir.path());
    ASSERT_FALSE(program.empty());
    // No "Tavro.ini" in its folder: it ends at once with 1.
    const ProcessId id = process.Start(program, {}, dir.path());
    ASSERT_NE(id, NoProcess);
    // A guard against a hang only.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (process.IsRunning(id) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(process.IsRunning(id));
    EXPECT_EQ(process.ExitCode(id), 1);
}

TEST_F(QtProcessTest, EndingAndWaitingOnEndedOrUnknownProcessesFailsAndChangesNothing) {
    const std::string program = test::InstallTavroStandIn(dir.path());
    const test::TavroBehaviour runsLong("long=60000");
    const ProcessId first = process.Start(program, {}, dir.path());
    const ProcessId second = process.Start(program, {}, dir.path());
    ASSERT_NE(first, NoProcess);
    ASSERT_NE(second, NoProcess);
    EXPECT_NE(first, second);

    EXPECT_TRUE(process.IsRunning(first));
    EXPECT_EQ(process.ExitCode(first), StillActive);
    EXPECT_FALSE(process.Wait(first, 20));  // still runs at the limit
    EXPECT_TRUE(process.IsRunning(first));

    EXPECT_TRUE(process.End(first));
    EXPECT_FALSE(process.IsRunning(first));
    EXPECT_EQ(process.ExitCode(first), SignalExitBase + 9);
    EXPECT_TRUE(process.Wait(first, 0));
    EXPECT_FALSE(process.End(first));
    EXPECT_EQ(process.ExitCode(first), SignalExitBase + 9);

    const ProcessId unknown = second + 1;
    EXPECT_FALSE(process.End(unknown));
    EXPECT_FALSE(process.Wait(unknown, 0));
    EXPECT_FALSE(process.IsRunning(unknown));
    EXPECT_EQ(process.ExitCode(unknown), UnknownProcess);
    EXPECT_TRUE(process.IsRunning(second));
    EXPECT_TRUE(process.End(second));
}

}  // namespace
}  // namespace corvane
