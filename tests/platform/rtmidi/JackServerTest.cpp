// The tests' own JACK servers: a server dies with the test process however
// that ends, a server of a slot's name that another started is skipped and
// left running, and a server that ends leaves what all JACK processes share.
// Skipped where jackd is not installed.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "support/JackServer.h"
#include "support/TempDir.h"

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
            std::string why;
            const int lock = OwnJackServer::OpenSlotLock(slot, why);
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

// The tests' lock files, whoever ran the tests before. Root's run leaves
// them owned by root with mode 0644: an ordinary user's run after it must
// still take their locks, and a lock file that cannot be opened at all is an
// error that names it, at once, not a wait for a slot that never comes.
// Run as root, which makes the files of another owner and becomes an
// ordinary user (nobody) in a child process to open them.
TEST(JackServerLocks, FilesAnotherUserMadeLockForThisOneAndOneThatCannotOpenSaysWhyAtOnce) {
    if (geteuid() != 0) GTEST_SKIP() << "making lock files of another owner needs root";
    constexpr uid_t Nobody = 65534;
    const struct {
        const char* unreadable;  // a lock file nobody may not read, or none
        const char* expected;    // what the child says
    } cases[] = {
        {nullptr, "ok"},
        {"corvane-jack-test-1.lock", "gave up: cannot open the JACK tests' lock file "},
        {"corvane-jack-test-start.lock", "gave up: cannot open the JACK tests' lock file "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unreadable ? c.unreadable : "every file readable");
        // A folder as the temporary folder is: everyone's, sticky.
        test::TempDir dir;
        ASSERT_EQ(chmod(dir.path().c_str(), 01777), 0);
        for (const std::string name : {"corvane-jack-test-1.lock", "corvane-jack-test-2.lock",
                                       "corvane-jack-test-3.lock", "corvane-jack-test-4.lock",
                                       "corvane-jack-test-5.lock", "corvane-jack-test-6.lock",
                                       "corvane-jack-test-start.lock"}) {
            const bool unreadable = c.unreadable && name == c.unreadable;
            const int fd = open(dir.File(name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0) << name;
            ASSERT_EQ(fchmod(fd, unreadable ? 0600 : 0644), 0);
            close(fd);
        }
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            const auto say = [&](const std::string& text) {
                if (write(report[1], text.data(), text.size()) < 0) _exit(1);
                _exit(0);
            };
            setenv("TMPDIR", dir.path().c_str(), 1);
            if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) say("no user");
            if (access(dir.path().c_str(), W_OK | X_OK) != 0) say("no folder");
            std::string why;
            if (c.unreadable) {
                const auto began = std::chrono::steady_clock::now();
                OwnJackServer server;
                if (server.pid() > 0 || std::chrono::steady_clock::now() - began > 30s) say("waited");
                say("gave up: " + server.why());
            }
            for (int slot = 1; slot <= OwnJackServer::MachineSlots; ++slot) {
                const int lock = OwnJackServer::OpenSlotLock(slot, why);
                if (lock < 0) say(why);
                if (flock(lock, LOCK_EX | LOCK_NB) != 0) say("slot " + std::to_string(slot) + " not locked");
            }
            // One this user makes is readable by the next user too.
            const int made = test::OpenSharedLockFile("corvane-jack-test-new.lock", why);
            if (made < 0) say(why);
            say("ok");
        }
        close(report[1]);
        std::string said;
        char buf[512];
        for (ssize_t n; (n = read(report[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
        close(report[0]);
        waitpid(child, nullptr, 0);
        if (said == "no user" || said == "no folder")
            GTEST_SKIP() << "the child could not become user " << Nobody << " with the test folder " << dir.path();
        EXPECT_EQ(said.rfind(c.expected, 0), 0u) << said;
        if (c.unreadable) {
            EXPECT_NE(said.find(dir.File(c.unreadable)), std::string::npos) << said;
            EXPECT_NE(said.find(std::strerror(EACCES)), std::string::npos) << said;
        } else {
            struct stat made {};
            ASSERT_EQ(stat(dir.File("corvane-jack-test-new.lock").c_str(), &made), 0);
            EXPECT_EQ(made.st_uid, Nobody);
            EXPECT_EQ(made.st_mode & 0777, 0644u);
        }
    }
}

}  // namespace
}  // namespace corvane
