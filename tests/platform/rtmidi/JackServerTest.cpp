// The tests' own JACK servers: a server dies with the test process however
// that ends, a server of a slot's name that another started is skipped and
// left running, and a server that ends leaves what all JACK processes share.
// Skipped where jackd is not installed.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/JackServer.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using test::OwnJackServer;

// True once the process has ended (at most `limit`): gone, or a zombie that
// its parent has not reaped yet (reaped here when it is a child of ours).
bool Ended(pid_t pid, std::chrono::milliseconds limit) {
    const auto gone = [pid] {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        const char state = test::ProcState("/proc/" + std::to_string(pid) + "/stat");
        return state == 0 || state == 'Z';
    };
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!gone() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
    return gone();
}

class JackServerHarness : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::OnPath("jackd")) GTEST_SKIP() << "jackd is not installed";
    }
};

// A test process killed outright (as a time-out kills it) runs no
// destructor: its server must still end, and its slot be free again.
TEST_F(JackServerHarness, TheServerEndsWithAKilledTestProcess) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        OwnJackServer server;
        const std::string said = server.WaitAnswering() ? std::to_string(server.pid()) + "\n" : "none\n";
        if (write(report[1], said.data(), said.size()) < 0) _exit(1);
        for (;;) pause();
    }
    close(report[1]);
    // The child's server starts within its own bound (a minute and a half
    // for a slot, then 20 seconds); the parent waits a little longer.
    std::string said;
    char buf[128];
    pollfd from{report[0], POLLIN, 0};
    for (ssize_t n; said.find('\n') == std::string::npos && poll(&from, 1, 120000) > 0 &&
                    (n = read(report[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<std::size_t>(n));
    close(report[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    int serverPid = 0;
    ASSERT_EQ(std::sscanf(said.c_str(), "%d", &serverPid), 1) << "the child's server did not start";
    // (Its slot may be another test's at once: its name is not looked at.)
    EXPECT_TRUE(Ended(serverPid, 10s)) << "the server of a killed test lives on";
}

// A server under a slot's name that no test of ours started (one started by
// hand, say) is another's: the tests take other slots and leave it running.
TEST_F(JackServerHarness, AServerStartedByHandUnderASlotsNameIsSkippedAndLeftRunning) {
    // A free slot, held only while the stray starts under its name. A
    // server of that name that has just been killed may still hold its
    // place in JACK's registry for a moment: the stray then ends at once,
    // and starts again.
    std::string strayName;
    pid_t stray = -1;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (stray < 0 && std::chrono::steady_clock::now() < deadline) {
        for (int slot = 1; slot <= OwnJackServer::MachineSlots && stray < 0; ++slot) {
            const int lock = OwnJackServer::OpenSlotLock(slot);
            if (lock < 0) continue;
            const std::string name = OwnJackServer::SlotName(slot);
            if (flock(lock, LOCK_EX | LOCK_NB) == 0 && !OwnJackServer::NameAnswers(name)) {
                const pid_t started = test::StartJackd(name);
                for (int i = 0; i < 100 && started > 0 && !Ended(started, 0ms) && !OwnJackServer::NameAnswers(name);
                     ++i)
                    std::this_thread::sleep_for(50ms);
                if (started > 0 && !Ended(started, 0ms) && OwnJackServer::NameAnswers(name)) {
                    stray = started;
                    strayName = name;
                } else if (started > 0) {
                    // Ended as a server ends, not killed in the middle of
                    // what JACK shares.
                    kill(started, SIGTERM);
                    if (!Ended(started, 10s)) {
                        kill(started, SIGKILL);
                        Ended(started, 5s);
                    }
                }
            }
            close(lock);
        }
        if (stray < 0) std::this_thread::sleep_for(200ms);
    }
    ASSERT_GT(stray, 0) << "the stray server did not start";

    {
        OwnJackServer own;
        ASSERT_TRUE(own.WaitAnswering());
        EXPECT_NE(own.name(), strayName);
    }
    EXPECT_EQ(waitpid(stray, nullptr, WNOHANG), 0) << "the stray server was ended";
    EXPECT_TRUE(OwnJackServer::NameAnswers(strayName));
    kill(stray, SIGTERM);
    EXPECT_TRUE(Ended(stray, 10s));
}

// Every JACK process of the user shares one metadata database in /dev/shm.
// A test server that ends cleanly leaves it in place: when a server deleted
// it, the clients of other tests opening at that moment made it anew
// together, and one of them died of a bus error in jack_client_open.
TEST_F(JackServerHarness, AServerThatEndsLeavesJacksSharedMetadataInPlace) {
    const std::filesystem::path database = "/dev/shm/jack_db-" + std::to_string(getuid());
    {
        OwnJackServer own;
        ASSERT_TRUE(own.WaitAnswering());
        if (!std::filesystem::exists(database / "__db.001"))
            GTEST_SKIP() << "this JACK keeps no metadata database in " << database;
    }
    EXPECT_TRUE(std::filesystem::exists(database / "__db.001"));
    EXPECT_TRUE(std::filesystem::exists(database / "metadata.db"));
}

}  // namespace
}  // namespace corvane
