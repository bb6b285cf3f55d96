// The main of the logic test programs: the fork server's first (see
// support/ForkServer.h), then the tests. CORVANE_FORK_PROBE makes a forked
// process report what it was given instead of running tests, for the fork
// server's own tests (tests/harness).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/ForkServer.h"

namespace {

int RunForkProbe(const std::string& probe, int argc, char** argv) {
    if (probe == "signal") raise(SIGTERM);
    if (probe == "hang") {
        std::printf("%d\n", static_cast<int>(getpid()));
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    const char* value = std::getenv("CORVANE_FORK_PROBE_VALUE");
    std::printf("folder=%s\nparent=%d\nvalue=%s\nargs=", std::filesystem::current_path().c_str(),
                static_cast<int>(getppid()), value ? value : "(none)");
    for (int i = 1; i < argc; ++i) std::printf("%s%s", i > 1 ? " " : "", argv[i]);
    std::printf("\n");
    std::fprintf(stderr, "to stderr\n");
    const char* code = std::getenv("CORVANE_FORK_PROBE_EXIT");
    return code ? std::atoi(code) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool forked = corvane::test::ServeForks(argc, argv);
    if (const char* probe = std::getenv("CORVANE_FORK_PROBE"))
        corvane::test::EndTestProcess(forked, RunForkProbe(probe, argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    corvane::test::EndTestProcess(forked, RUN_ALL_TESTS());
}
