// The JACK tests run beside each other, each test a process of its own on a
// server of its own, and their clients carry the same names (the program's
// "Corvane" and its probe among them). JACK keeps a client's socket under
// its name and the user's only: two processes opening clients of one name
// at the same moment must still not meet. Skipped where jackd is not
// installed.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "support/JackServer.h"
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
    ASSERT_TRUE(server.WaitAnswering()) << "jackd did not start";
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

}  // namespace
}  // namespace corvane
