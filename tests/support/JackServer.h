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
#include <sys/prctl.h>
#include <sys/sem.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramPath.h"
#include "support/TestPaths.h"

extern char** environ;

namespace corvane::test {

inline bool OnPath(const std::string& program) {
    return !FindOnPath(program).empty();
}

// The state letter of a process or thread from its /proc stat file ('R',
// 'S', 'T' for stopped, 'Z' for a zombie ...); 0 when it cannot be read (the
// process is gone).
inline char ProcState(const std::filesystem::path& stat) {
    std::ifstream in(stat);
    std::string line;
    if (!std::getline(in, line)) return 0;
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() ? line[end + 2] : 0;
}

// A server's log: the slot's and the user's, in the temporary folder, for
// every run of that user on the machine (a log another user made is not
// this one's to write).
inline std::string JackdLogPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getuid()) + ".log")).string();
}

// A lock file every test process of the machine shares, whoever runs it,
// opened for reading (all flock needs); -1 when it cannot be, with `why`
// naming the file and the reason. A new one is made readable by every user,
// whatever the umask: a file that root's run made must still open for an
// ordinary user's run after it. An existing file is opened without O_CREAT,
// which the kernel refuses on another user's file in a sticky folder where
// fs.protected_regular is set.
inline int OpenSharedLockFile(const std::string& name, std::string& why) {
    const auto path = std::filesystem::temp_directory_path() / name;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) return fd;
        if (errno != ENOENT) break;
        fd = open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            fchmod(fd, 0644);
            return fd;
        }
        if (errno != EEXIST) break;  // made by another test meanwhile: open that one
    }
    why = "cannot open the JACK tests' lock file " + path.string() + ": " + std::strerror(errno);
    return -1;
}

// A line of the tests' own in a server's log, with the time: which start
// the server's lines belong to, and how it ended.
inline void NoteInJackdLog(const std::string& name, const std::string& text) {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char when[32] = "";
    std::strftime(when, sizeof when, "%F %T", std::localtime(&now));
    std::ofstream(JackdLogPath(name), std::ios::app) << "--- " << when << ": " << text << "\n";
}

// Starts jackd on the dummy driver under `name`, its output going to a log
// in the temporary folder; its process, or -1. The server is killed when the
// thread that started it ends (the parent-death signal): with the test
// process, however that ends. `keep`, when not -1, is a descriptor the
// server holds open for its own life (a slot's lock).
inline pid_t StartJackd(const std::string& name, int keep = -1) {
    // Found before the fork: the child may only make calls that are safe
    // after a fork in a process with threads.
    const std::string program = FindOnPath("jackd");
    if (program.empty()) return -1;
    std::vector<std::string> args = {"jackd", "-n", name, "-S", "--no-realtime", "-t", "10000", "-d", "dummy"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The server keeps the machine's JACK metadata database when it ends
    // (tests/jackd/KeepsJackMetadata.cpp): deleted, it is made anew by the
    // next clients of other tests at once, and one of them can crash.
    std::vector<std::string> env;
    std::string preload = std::string("LD_PRELOAD=") + KeepsJackMetadataPath;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "LD_PRELOAD=", 11) == 0) {
            preload += std::string(":") + (*e + 11);
        } else {
            env.emplace_back(*e);
        }
    }
    env.push_back(preload);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int logFd = open(JackdLogPath(name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
        if (logFd >= 0) {
            dup2(logFd, STDOUT_FILENO);
            dup2(logFd, STDERR_FILENO);
        }
        if (keep >= 0) {
            const int flags = fcntl(keep, F_GETFD);
            if (flags >= 0) fcntl(keep, F_SETFD, flags & ~FD_CLOEXEC);
        }
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    if (logFd >= 0) close(logFd);
    if (pid > 0) NoteInJackdLog(name, "server " + std::to_string(pid) + " started by test process " + std::to_string(parent));
    return pid > 0 ? pid : -1;
}

// Started at construction, stopped (SIGCONT first when it was stalled) and
// reaped however the test ends. The server runs synchronously (-S): on a
// loaded machine it waits for every client to finish its cycle instead of
// dropping the MIDI of a late one.
//
// JACK allows only eight servers on a machine, and keeps a server's entry
// until a server of the same name starts again when the server did not end
// cleanly. So the tests' servers take their names from a few slots
// ("corvane-test-1" to "-6"), each held by a lock file for as long as its
// server runs: the server itself holds the lock with the test process, so a
// slot is free only once both have ended. A test waits for a free slot, for
// a minute and a half at the most. A run of the tests uses three slots at a
// time (scripts/common.sh, corvane_ctest), so two runs on one machine do not
// wait for each other.
//
// The server dies with the test process however that ends (a time-out's
// SIGKILL, an abort): it is started with the parent-death signal set. A
// slot whose name already answers before the start is someone else's (a
// server started by hand): it is skipped and left alone. A test talks only
// to the server it started, while that process is alive.
//
// The parent-death signal comes when the thread that started the server
// ends: construct it on the thread that runs the test (SetUp does).
class OwnJackServer {
public:
    static constexpr int MachineSlots = 6;

    OwnJackServer() {
        if (const char* old = std::getenv("JACK_DEFAULT_SERVER")) oldDefault_ = old;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        int pauseMs = static_cast<int>(getpid() % 200) + 50;  // apart for each test
        do {
            for (int slot = 1; slot <= MachineSlots; ++slot) {
                if (!TakeSlot(slot)) {
                    // A lock file that cannot be opened never will be.
                    if (!why_.empty()) return;
                    continue;
                }
                const StartLock starting(deadline, why_);
                if (!why_.empty()) {
                    Stop();
                    return;
                }
                if (Spawn() && WaitAnswering()) return;
            }
            Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            pauseMs = std::min(1000, pauseMs * 3 / 2);
        } while (std::chrono::steady_clock::now() < deadline);
    }
    ~OwnJackServer() { Stop(); }
    OwnJackServer(const OwnJackServer&) = delete;
    OwnJackServer& operator=(const OwnJackServer&) = delete;

    const std::string& name() const { return name_; }
    // Why no server was started, when a lock file could not be opened ("" otherwise).
    const std::string& why() const { return why_; }
    // What a test says when the server does not answer.
    std::string StartFailure() const { return "jackd did not start" + (why_.empty() ? "" : ": " + why_); }
    // The server's process; -1 when none runs.
    pid_t pid() const { return pid_; }

    // True once the server this object started accepts a client (at most 20
    // seconds); false at once when it has ended (another server's answer
    // under the same name does not count).
    bool WaitAnswering() {
        for (int i = 0; i < 80 && Running(); ++i) {
            jack_status_t status;
            if (jack_client_t* c = jack_client_open("corvane-test-wait",
                                                    static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                                    &status, name_.c_str())) {
                jack_client_close(c);
                if (Running()) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }
    // Stops the server (it stops answering). JACK keeps one registry of
    // servers and shared memory for the whole machine, guarded by a lock
    // that every server and client takes while it starts, opens or closes:
    // a server stopped while it holds that lock would stop the JACK tests
    // beside this one too. So the server is stopped while it does not hold
    // it (let run again for a moment, and stopped anew, when it did).
    void Stall() {
        if (pid_ <= 0) return;
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (kill(pid_, SIGSTOP) != 0) return;
            stalled_ = true;
            for (int i = 0; i < 200 && !AllThreadsStopped(pid_); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!HoldsJackRegistry(pid_)) return;
            kill(pid_, SIGCONT);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void Resume() {
        if (stalled_) kill(pid_, SIGCONT);
        stalled_ = false;
    }

    // True when a server of that name listens on this machine now (running
    // or stalled), without talking to it: a connection to its request
    // socket, which a stalled server's kernel still accepts. Debian's jackd2
    // keeps that socket in /dev/shm.
    static bool NameAnswers(const std::string& server) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = "/dev/shm/jack_" + server + "_" + std::to_string(getuid()) + "_0";
        if (path.size() >= sizeof address.sun_path) return false;
        std::copy(path.begin(), path.end(), address.sun_path);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const int r = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        const int error = errno;
        close(fd);
        // Refused or no socket: nobody listens. Anything else (a full
        // backlog included) means a listener.
        return r == 0 || (error != ECONNREFUSED && error != ENOENT);
    }

    // A slot's server name, and its lock file opened (not yet locked; -1
    // when it cannot be, `why` then saying why).
    static std::string SlotName(int slot) { return "corvane-test-" + std::to_string(slot); }
    static int OpenSlotLock(int slot, std::string& why) {
        return OpenSharedLockFile("corvane-jack-test-" + std::to_string(slot) + ".lock", why);
    }

private:
    // True when the process holds JACK's registry lock: jackd2 guards its
    // registry with a System V semaphore of key 0x282929, 1 when free; at 0
    // it is held by the process that took it last.
    static bool HoldsJackRegistry(pid_t pid) {
        constexpr key_t JackRegistryKey = 0x282929;
        const int id = semget(JackRegistryKey, 0, 0);
        return id >= 0 && semctl(id, 0, GETVAL) == 0 && semctl(id, 0, GETPID) == pid;
    }
    // True once every thread of the process has stopped.
    static bool AllThreadsStopped(pid_t pid) {
        std::error_code error;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            const char state = ProcState(task.path() / "stat");
            if (state != 0 && state != 'T' && state != 't') return false;
        }
        return !error;
    }

    // True while the server this object started has not ended.
    bool Running() {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            NoteInJackdLog(name_, "server " + std::to_string(pid_) + " ended by itself, " + HowEnded(status));
            pid_ = -1;
        }
        return pid_ > 0;
    }
    static std::string HowEnded(int status) {
        if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
        return "exit code " + std::to_string(WEXITSTATUS(status));
    }

    // One server starts at a time on the machine: servers started at the
    // same moment under other names share JACK's registry of servers as they
    // start, and one of them was once seen gone as soon as it answered. The
    // lock is held until the server answers (or the deadline), and goes
    // with the process however it ends.
    class StartLock {
    public:
        StartLock(std::chrono::steady_clock::time_point deadline, std::string& why) {
            fd_ = OpenSharedLockFile("corvane-jack-test-start.lock", why);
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

    // Holds the slot's lock (and names the server after it), or says no: the
    // lock is held by another test, or a server not of these tests has the
    // slot's name.
    bool TakeSlot(int slot) {
        Stop();
        lock_ = OpenSlotLock(slot, why_);
        if (lock_ < 0) return false;
        const std::string name = SlotName(slot);
        if (flock(lock_, LOCK_EX | LOCK_NB) != 0 || NameAnswers(name)) {
            close(lock_);
            lock_ = -1;
            return false;
        }
        name_ = name;
        setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        return true;
    }

    bool Spawn() {
        pid_ = StartJackd(name_, lock_);
        return pid_ > 0;
    }
    // Ends the server (a clean end gives its entry back), then the slot.
    void Stop() {
        if (Running()) {
            Resume();
            kill(pid_, SIGTERM);
            int status = 0;
            bool ended = false;
            for (int i = 0; i < 200 && !ended; ++i) {
                ended = waitpid(pid_, &status, WNOHANG) == pid_;
                if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!ended) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
            NoteInJackdLog(name_, "server " + std::to_string(pid_) + " ended by its test, " + HowEnded(status));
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
    std::string why_;
    pid_t pid_ = -1;  // -1 when not running
    int lock_ = -1;
    bool stalled_ = false;
    std::optional<std::string> oldDefault_;
};

}  // namespace corvane::test
