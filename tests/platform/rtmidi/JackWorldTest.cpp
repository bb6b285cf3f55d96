// The JACK tests run beside each other, each test a process of its own on a
// server of its own, and their clients carry the same names (the program's
// "Corvane" and its probe among them). JACK keeps a client's socket under
// its name and the user's only: two processes opening clients of one name
// at the same moment must still not meet. Skipped where jackd is not
// installed, and where the machine gives a test process no JACK world of its
// own (the run's JACK tests then take turns instead, scripts/common.sh).
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "support/JackServer.h"
#include "support/OwnJackWorld.h"
#include "support/PipedProcess.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

constexpr int OpensEach = 200;
const char* const ChildTest = "JackWorldChild.DISABLED_OpensClientsUnderTheSharedNames";

// Not run on its own: the test below starts it as a test process of this
// program, as ctest starts every JACK test. With a server of its own it says
// "ready", waits for a line on its input, then opens and closes clients
// under the names every test process gives them, one after the other, and
// says how many opens failed.
TEST(JackWorldChild, DISABLED_OpensClientsUnderTheSharedNames) {
    test::OwnJackServer server;
    ASSERT_TRUE(server.WaitAnswering()) << server.StartFailure();
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    int failed = 0;
    for (int i = 0; i < OpensEach; ++i) {
        jack_status_t status{};
        jack_client_t* client = jack_client_open(i % 2 ? "Corvane" : "corvane-probe", JackNoStartServer, &status);
        if (client) {
            jack_client_close(client);
        } else {
            ++failed;
        }
    }
    std::cout << "failed " << failed << std::endl;
}

// One such process, its input and output on pipes.
class ChildProcess : public test::PipedProcess {
public:
    ChildProcess()
        : PipedProcess(
              {"/proc/self/exe", std::string("--gtest_filter=") + ChildTest, "--gtest_also_run_disabled_tests"}) {}

    // The first line of its output that begins with `start`, waiting until
    // `deadline`; "" when none came.
    std::string LineStarting(const std::string& start, std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            for (auto end = said_.find('\n'); end != std::string::npos; end = said_.find('\n')) {
                const std::string line = said_.substr(0, end);
                said_.erase(0, end + 1);
                if (line.rfind(start, 0) == 0) return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(said_, static_cast<int>(left.count()))) return {};
        }
    }

private:
    std::string said_;
};

// Two test processes, each on its own server, open clients of the same
// names at the same moment, again and again: every open succeeds.
TEST(JackWorld, TwoTestProcessesOpeningClientsOfOneNameAtOnceNeverFailEachOther) {
    if (!test::OnPath("jackd")) GTEST_SKIP() << "jackd is not installed";
    // Asked of the machine, not of this process: a test process that could
    // have had a world and has none still fails here.
    std::string why;
    if (!test::CanMakeOwnJackWorld(&why))
        GTEST_SKIP() << "this machine gives a test process no JACK world of its own (" << why
                     << "): the run's JACK tests take turns instead of meeting here";
    std::array<ChildProcess, 2> children;
    // A server slot may take a minute and a half to come free, its server
    // twenty seconds to answer.
    const auto started = std::chrono::steady_clock::now() + 150s;
    for (auto& child : children) ASSERT_EQ(child.LineStarting("ready", started), "ready");
    for (auto& child : children) child.Tell("go");
    const auto finished = std::chrono::steady_clock::now() + 180s;
    for (auto& child : children) {
        int failed = -1;
        const std::string said = child.LineStarting("failed ", finished);
        ASSERT_EQ(std::sscanf(said.c_str(), "failed %d", &failed), 1) << "a process did not finish its opens";
        EXPECT_EQ(failed, 0) << "opens failed of " << OpensEach;
    }
}

// The two ways a machine refuses a world: a container's system-call filter
// refuses namespaces and mounts altogether; a hardened kernel allows a user
// namespace but nothing to be mounted in it.
enum class Refusal { Namespaces, MountsInAUserNamespace };

// Installs a filter on the calling process that refuses as `refusal` says
// (EPERM); false when the kernel takes no filter.
bool Refuse(Refusal refusal) {
    constexpr auto Nr = offsetof(struct seccomp_data, nr);
    constexpr auto Flags = offsetof(struct seccomp_data, args[0]);
    const __u32 userFlag = refusal == Refusal::MountsInAUserNamespace ? CLONE_NEWUSER : 0;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Nr),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mount, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unshare, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, Flags),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, userFlag, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The namespaces a JACK world touches, as the kernel names them.
std::string Namespaces() {
    std::string names;
    for (const char* kind : {"user", "mnt", "ipc"})
        names += std::filesystem::read_symlink(std::string("/proc/self/ns/") + kind).string() + " ";
    return names;
}

// Where the machine refuses the world, in either way, a test process keeps
// exactly the namespaces it started with and says why; it never enters the
// half of a world (a private IPC beside the machine's /dev/shm) that a user
// namespace without mounts would give it. Each case runs in a child process
// of its own, which the filter and the world go with.
TEST(JackWorld, WhereTheMachineRefusesAWorldTheProcessKeepsItsOwnNamespacesAndSaysWhy) {
    for (const Refusal refusal : {Refusal::Namespaces, Refusal::MountsInAUserNamespace}) {
        SCOPED_TRACE(refusal == Refusal::Namespaces ? "namespaces refused" : "no mounts in a user namespace");
        int said[2];
        ASSERT_EQ(pipe(said), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(said[0]);
            std::string report;
            if (!Refuse(refusal)) {
                report = "skip: the kernel takes no system-call filter";
            } else {
                const std::string before = Namespaces();
                std::string why;
                const test::JackWorld world = test::EnterOwnJackWorld(why);
                report = std::string(world == test::JackWorld::Shared ? "shared" : "not shared") +
                         (Namespaces() == before ? " same" : " moved") + " " + why;
            }
            const ssize_t written = write(said[1], report.data(), report.size());
            _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
        }
        close(said[1]);
        std::string report;
        char buf[256];
        for (ssize_t n; (n = read(said[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
        close(said[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
        if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report.substr(6);
        // The reason names the step the machine refused (this filter's, or
        // one the machine had already).
        EXPECT_EQ(report.rfind("shared same ", 0), 0u) << report;
        EXPECT_NE(report.find("Operation not permitted"), std::string::npos) << report;
    }
}

// Where the machine allows it, the process has the whole world: mount and
// IPC namespaces of its own.
TEST(JackWorld, WhereTheMachineAllowsItTheProcessHasAWholeWorld) {
    std::string why;
    if (!test::CanMakeOwnJackWorld(&why)) GTEST_SKIP() << "this machine gives a process no JACK world: " << why;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto mounts = std::filesystem::read_symlink("/proc/self/ns/mnt");
        const auto ipc = std::filesystem::read_symlink("/proc/self/ns/ipc");
        std::string said;
        const bool own = test::EnterOwnJackWorld(said) == test::JackWorld::Own;
        _exit(own && std::filesystem::read_symlink("/proc/self/ns/mnt") != mounts &&
                      std::filesystem::read_symlink("/proc/self/ns/ipc") != ipc
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace corvane
