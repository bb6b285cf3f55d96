// The fork server the test programs run their tests through (ctest starts
// "corvane_forkrun PROGRAM ARGUMENTS"): a test must end, print and see its
// environment exactly as when ctest started the program itself. The program
// here is this test program, whose main turns into a probe when
// CORVANE_FORK_PROBE is set (support/TestMain.cpp).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "support/TestPaths.h"

extern char** environ;

namespace corvane::test {
namespace {

struct ProbeRun {
    pid_t pid = -1;
    std::string out;  // files of the run's standard output and error
    std::string err;
};

// Starts forkrun on `program` in `folder` with the probe's variables added.
ProbeRun StartProbe(const std::string& program, const std::string& folder, const std::string& outName,
                    const std::vector<std::string>& extraEnv, const std::vector<std::string>& args = {}) {
    ProbeRun run;
    run.out = folder + outName + ".out";
    run.err = folder + outName + ".err";
    std::vector<std::string> argStrings = {ForkRunPath, program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("CORVANE_FORK_PROBE", 0) != 0) envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv, envp;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, run.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, run.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&run.pid, ForkRunPath, &actions, nullptr, argv.data(), envp.data()) != 0) run.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

int WaitFor(const ProbeRun& run) {
    int status = 0;
    waitpid(run.pid, &status, 0);
    return status;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Field(const std::string& report, const std::string& key) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "(missing)";
}

std::string ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

bool Alive(pid_t pid) { return kill(pid, 0) == 0; }

TEST(ForkRun, ATestGetsItsFolderArgumentsEnvironmentAndStreamsAndEndsWithItsExitCode) {
    TempDir dir;
    const ProbeRun run = StartProbe(ThisProgram(), dir.path(), "report",
                                    {"CORVANE_FORK_PROBE=report", "CORVANE_FORK_PROBE_VALUE=a b=c",
                                     "CORVANE_FORK_PROBE_EXIT=3"},
                                    {"--gtest_filter=Some.Test", "two words"});
    ASSERT_GT(run.pid, 0);
    const int status = WaitFor(run);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    const std::string report = ReadText(run.out);
    EXPECT_EQ(std::filesystem::path(Field(report, "folder")), std::filesystem::path(dir.path()).parent_path());
    EXPECT_EQ(Field(report, "value"), "a b=c");
    EXPECT_EQ(Field(report, "args"), "--gtest_filter=Some.Test two words");
    EXPECT_EQ(ReadText(run.err), "to stderr\n");
}

TEST(ForkRun, ATestEndedByASignalEndsItsForkrunWithTheSameSignal) {
    TempDir dir;
    const ProbeRun run = StartProbe(ThisProgram(), dir.path(), "signal", {"CORVANE_FORK_PROBE=signal"});
    ASSERT_GT(run.pid, 0);
    const int status = WaitFor(run);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

// The tests are forked by one server a program, which a rebuilt program
// does not share: a copy of this program stands for the rebuilt one.
TEST(ForkRun, OneServerForksEveryTestOfAProgramAndARebuiltProgramGetsItsOwn) {
    TempDir dir;
    const std::string copy = dir.File("program");
    std::filesystem::copy_file(ThisProgram(), copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    auto parentOf = [&](const std::string& name) {
        const ProbeRun run = StartProbe(copy, dir.path(), name, {"CORVANE_FORK_PROBE=report"});
        EXPECT_GT(run.pid, 0);
        const int status = WaitFor(run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string parent = Field(ReadText(run.out), "parent");
        EXPECT_NE(parent, std::to_string(getpid())) << "the test ran without a server";
        return parent;
    };
    const std::string first = parentOf("first");
    EXPECT_EQ(parentOf("second"), first);

    // "Rebuilt" as a linker does: a new file in the old one's place (a
    // running program cannot be written), here one byte longer.
    std::filesystem::copy_file(ThisProgram(), copy + ".new");
    std::filesystem::permissions(copy + ".new", std::filesystem::perms::owner_all);
    std::ofstream(copy + ".new", std::ios::app | std::ios::binary).put('\0');
    std::filesystem::rename(copy + ".new", copy);
    const std::string rebuilt = parentOf("rebuilt");
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(parentOf("again"), rebuilt);
}

// ctest ends a test that ran out of time by killing what it started.
TEST(ForkRun, ATestWhoseForkrunWasKilledIsKilledToo) {
    TempDir dir;
    const ProbeRun run = StartProbe(ThisProgram(), dir.path(), "hang", {"CORVANE_FORK_PROBE=hang"});
    ASSERT_GT(run.pid, 0);
    pid_t test = 0;
    for (int i = 0; i < 500 && test <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        test = static_cast<pid_t>(std::atoi(ReadText(run.out).c_str()));
    }
    ASSERT_GT(test, 0) << "the hanging test never started";
    ASSERT_TRUE(Alive(test));
    kill(run.pid, SIGKILL);
    WaitFor(run);
    for (int i = 0; i < 500 && Alive(test); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(Alive(test));
}

}  // namespace
}  // namespace corvane::test
