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
#include <sys/file.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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
// JACK allows only eight servers on a machine, and keeps a server's entry
// until a server of the same name starts again when the server did not end
// cleanly. So the tests' servers take their names from a few slots
// ("corvane-test-1" to "-3"), each held by a lock file while its server
// runs (the lock goes with the process, however it ends): a test waits for
// a free slot, for a minute and a half at the most.
class OwnJackServer {
public:
    // scripts/common.sh (corvane_ctest) gives ctest as many JACK slots.
    static constexpr int Slots = 3;

    OwnJackServer() {
        if (const char* old = std::getenv("JACK_DEFAULT_SERVER")) oldDefault_ = old;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        int pauseMs = static_cast<int>(getpid() % 200) + 50;  // apart for each test
        do {
            for (int slot = 1; slot <= Slots; ++slot) {
                if (!TakeSlot(slot)) continue;
                const StartLock starting(deadline);
                if (Spawn() && WaitAnswering()) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            pauseMs = std::min(1000, pauseMs * 3 / 2);
        } while (std::chrono::steady_clock::now() < deadline);
    }
    ~OwnJackServer() { Stop(); }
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
    // A lock file every test process of the machine shares, opened (not yet
    // locked); -1 when it cannot be.
    static int OpenLockFile(const std::string& name) {
        const auto path = std::filesystem::temp_directory_path() / name;
        return open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    }

    // One server starts at a time on the machine: servers started at the
    // same moment under other names share JACK's registry of servers as they
    // start, and one of them was once seen gone as soon as it answered. The
    // lock is held until the server answers (or the deadline), and goes
    // with the process however it ends.
    class StartLock {
    public:
        explicit StartLock(std::chrono::steady_clock::time_point deadline) {
            fd_ = OpenLockFile("corvane-jack-test-start.lock");
            while (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) != 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ~StartLock() {
            if (fd_ >= 0) close(fd_);
        }
        StartLock(const StartLock&) = delete;
        StartLock& operator=(const StartLock&) = delete;

    private:
        int fd_ = -1;
    };

    // Holds the slot's lock (and names the server after it), or says no.
    bool TakeSlot(int slot) {
        Stop();
        lock_ = OpenLockFile("corvane-jack-test-" + std::to_string(slot) + ".lock");
        if (lock_ < 0) return false;
        if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
            close(lock_);
            lock_ = -1;
            return false;
        }
        name_ = "corvane-test-" + std::to_string(slot);
        setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        return true;
    }
    bool Spawn() {
        std::vector<std::string> args = {"jackd", "-n", name_, "-S", "--no-realtime", "-t", "10000", "-d", "dummy"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // What the server says goes to a log beside the slot's lock.
        const std::string log = (std::filesystem::temp_directory_path() / (name_ + ".log")).string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid_ > 0;
    }
    // Ends the server (a clean end gives its entry back), then the slot.
    void Stop() {
        if (pid_ > 0) {
            Resume();
            kill(pid_, SIGTERM);
            bool ended = false;
            for (int i = 0; i < 200 && !ended; ++i) {
                ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
                if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!ended) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
            pid_ = -1;
        }
        if (lock_ >= 0) close(lock_);
        lock_ = -1;
        if (oldDefault_) {
            setenv("JACK_DEFAULT_SERVER", oldDefault_->c_str(), 1);
        } else {
            unsetenv("JACK_DEFAULT_SERVER");
        }
    }

    std::string name_;
    pid_t pid_ = -1;  // -1 when not running
    int lock_ = -1;
    bool stalled_ = false;
    std::optional<std::string> oldDefault_;
};

}  // namespace corvane::test
