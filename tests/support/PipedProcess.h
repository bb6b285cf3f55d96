#pragma once
// A program the tests run as a child process (the simulated synthesizer, or
// a test of the test's own program): started with an argument list, its
// input and output on pipes. Ended by closing its input: it is given time to
// end by itself, even on a loaded machine (a JACK client killed while it
// closes could leave what JACK shares locked), and killed only when it does
// not.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace corvane::test {

class PipedProcess {
public:
    // args[0] is the program's path.
    explicit PipedProcess(std::vector<std::string> args) {
        int in[2], out[2];
        if (pipe(in) != 0) return;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toChild_ = in[1];
        fromChild_ = out[0];
    }
    ~PipedProcess() {
        if (toChild_ >= 0) close(toChild_);
        if (pid_ > 0) {
            // What it still writes is read and dropped, so that it never
            // waits on a full pipe.
            bool ended = false;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!(ended = waitpid(pid_, nullptr, WNOHANG) == pid_) && std::chrono::steady_clock::now() < deadline) {
                char buf[256];
                if (WaitForOutput(50) && read(fromChild_, buf, sizeof buf) <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!ended) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        if (fromChild_ >= 0) close(fromChild_);
    }
    PipedProcess(const PipedProcess&) = delete;
    PipedProcess& operator=(const PipedProcess&) = delete;

    // A line to its input.
    void Tell(const std::string& line) {
        const std::string text = line + "\n";
        if (toChild_ >= 0 && write(toChild_, text.data(), text.size()) < 0) return;
    }

protected:
    // True once it has written something (or closed its output) within `ms`.
    bool WaitForOutput(int ms) {
        pollfd p{fromChild_, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }
    // What it has written, appended to `said` (at most a buffer's worth,
    // waiting up to `ms` for it); false when nothing came or its output
    // closed.
    bool ReadSome(std::string& said, int ms) {
        if (!WaitForOutput(ms)) return false;
        char buf[256];
        const ssize_t n = read(fromChild_, buf, sizeof buf);
        if (n <= 0) return false;
        said.append(buf, static_cast<std::size_t>(n));
        return true;
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
};

}  // namespace corvane::test
