#pragma once
// A JACK server of a test's own: jackd on the dummy driver (no sound
// hardware) under a name of its own, never the machine's default server, so
// that tests run beside each other each on its own server and one test's
// clients and ports never show in another's device lists. While it runs it
// is the default server of this process and of what the process starts
// (JACK_DEFAULT_SERVER). Only test programs that link JACK include this.
#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace corvane::test {

inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Started at construction, stopped (SIGCONT first when it was stalled) and
// reaped however the test ends. The server runs synchronously (-S): on a
// loaded machine it waits for every client to finish its cycle instead of
// dropping the MIDI of a late one.
//
// JACK allows only a few servers on a machine at once. A server that cannot
// start for that ends at once; it is started again a little later (each test
// waiting a time of its own), until another test's server has gone, for a
// minute at the most.
class OwnJackServer {
public:
    explicit OwnJackServer(const std::string& prefix) : name_(prefix + "-" + std::to_string(getpid())) {
        if (const char* old = std::getenv("JACK_DEFAULT_SERVER")) oldDefault_ = old;
        setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int pauseMs = static_cast<int>(getpid() % 400) + 100;
        while (Spawn() && !WaitAnswering() && pid_ <= 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            pauseMs = std::min(2000, pauseMs * 3 / 2);
        }
    }
    ~OwnJackServer() {
        if (oldDefault_) {
            setenv("JACK_DEFAULT_SERVER", oldDefault_->c_str(), 1);
        } else {
            unsetenv("JACK_DEFAULT_SERVER");
        }
        if (pid_ <= 0) return;
        Resume();
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    OwnJackServer(const OwnJackServer&) = delete;
    OwnJackServer& operator=(const OwnJackServer&) = delete;

    const std::string& name() const { return name_; }

    // True once the server accepts a client (at most 20 seconds); false at
    // once when the server has ended.
    bool WaitAnswering() {
        for (int i = 0; i < 80 && pid_ > 0; ++i) {
            jack_status_t status;
            if (jack_client_t* c = jack_client_open("corvane-test-wait",
                                                    static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                                    &status, name_.c_str())) {
                jack_client_close(c);
                return true;
            }
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;  // it ended
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }
    void Stall() {
        if (pid_ > 0 && kill(pid_, SIGSTOP) == 0) stalled_ = true;
    }
    void Resume() {
        if (stalled_) kill(pid_, SIGCONT);
        stalled_ = false;
    }

private:
    bool Spawn() {
        std::vector<std::string> args = {"jackd", "-n", name_, "-S", "--no-realtime", "-t", "10000", "-d", "dummy"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid_ > 0;
    }

    std::string name_;
    pid_t pid_ = -1;  // -1 when not running
    bool stalled_ = false;
    std::optional<std::string> oldDefault_;
};

}  // namespace corvane::test
