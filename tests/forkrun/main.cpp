// forkrun PROGRAM [ARGUMENT...]: runs PROGRAM with its arguments as ctest
// asked, through the program's fork server (support/ForkServer.h), and
// ends as the test ended: its exit code, or the signal that ended it.
//
// The server of a program is found by a name made of the program file
// (device, inode, size and change time, so a rebuilt program gets a server
// of its own) and the environment read before main (the sanitizers',
// the loader's): the first forkrun that finds none starts it, the others
// wait for it. Where no server can be had, forkrun runs the program itself.
// A listing of the tests (--gtest_list_tests, at build time) is run
// directly, so that no server is left behind by a build.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/ForkProtocol.h"

extern char** environ;

namespace {

using namespace corvane::test;

volatile sig_atomic_t testPid = 0;

void Forward(int signal) {
    if (testPid > 0) kill(testPid, signal);
}

int RunDirectly(char** args) {
    execv(args[0], args);
    std::perror("forkrun: exec");
    return 127;
}

bool ReadBeforeMain(std::string_view entry) {
    for (std::string_view prefix : {"ASAN_", "UBSAN_", "LSAN_", "LD_", "GLIBC_TUNABLES=", "MALLOC_"})
        if (entry.substr(0, prefix.size()) == prefix) return true;
    return false;
}

std::string ServerName(const char* program) {
    struct stat st {};
    if (stat(program, &st) != 0) return {};
    std::string id = std::to_string(getuid()) + '|' + std::to_string(st.st_dev) + '|' + std::to_string(st.st_ino) +
                     '|' + std::to_string(st.st_size) + '|' + std::to_string(st.st_mtim.tv_sec) + '.' +
                     std::to_string(st.st_mtim.tv_nsec) + '|' + std::to_string(st.st_ctim.tv_sec) + '.' +
                     std::to_string(st.st_ctim.tv_nsec);
    std::vector<std::string> early;
    for (char** e = environ; *e != nullptr; ++e)
        if (ReadBeforeMain(*e)) early.emplace_back(*e);
    std::sort(early.begin(), early.end());
    for (const std::string& e : early) id += '|' + e;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : id) hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("corvane-forkrun-") + text;
}

int Connect(const std::string& name) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr;
    const socklen_t length = forkwire::Address(name, addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), length) == 0 && forkwire::SameUser(fd)) return fd;
    close(fd);
    return -1;
}

// Held while one forkrun starts the server: a bound socket, gone with it.
int TakeStartLock(const std::string& name) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr;
    const socklen_t length = forkwire::Address(name + ".start", addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), length) == 0) return fd;
    close(fd);
    return -1;
}

// The server: the program started apart from this process and its streams
// (a session of its own, its output to /dev/null), so neither ctest nor a
// build waits for it.
void StartServer(const char* program, const std::string& name) {
    const pid_t first = fork();
    if (first == 0) {
        setsid();
        if (fork() != 0) _exit(0);
        const int null = open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
        close_range(3, ~0u, 0);
        setenv(forkwire::ServerVariable, name.c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (first > 0) waitpid(first, nullptr, 0);
}

int ConnectOrStart(const char* program, const std::string& name) {
    using Clock = std::chrono::steady_clock;
    int fd = Connect(name);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (fd < 0 && Clock::now() < deadline) {
        const int lock = TakeStartLock(name);
        if (lock >= 0) {
            fd = Connect(name);
            if (fd < 0) {
                StartServer(program, name);
                const auto started = Clock::now();
                while ((fd = Connect(name)) < 0 && Clock::now() - started < std::chrono::seconds(20))
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            close(lock);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fd = Connect(name);
    }
    return fd;
}

bool SendRequest(int fd, int argc, char** args) {
    std::string payload;
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    if (error) return false;
    const mode_t mask = umask(0);
    umask(mask);
    forkwire::AppendString(payload, folder);
    forkwire::AppendString(payload, std::to_string(mask));
    forkwire::AppendString(payload, std::to_string(argc));
    for (int i = 0; i < argc; ++i) forkwire::AppendString(payload, args[i]);
    std::vector<const char*> env;
    for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
    forkwire::AppendString(payload, std::to_string(env.size()));
    for (const char* e : env) forkwire::AppendString(payload, e);
    if (payload.size() > forkwire::MaxPayload) return false;

    forkwire::HeaderMessage m;
    m.header = {forkwire::Magic, static_cast<std::uint32_t>(payload.size())};
    const int streams[3] = {0, 1, 2};
    cmsghdr* c = CMSG_FIRSTHDR(&m.msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof streams);
    std::memcpy(CMSG_DATA(c), streams, sizeof streams);
    ssize_t n;
    do n = sendmsg(fd, &m.msg, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < sizeof m.header &&
        !forkwire::WriteAll(fd, reinterpret_cast<char*>(&m.header) + n, sizeof m.header - static_cast<std::size_t>(n)))
        return false;
    return forkwire::WriteAll(fd, payload.data(), payload.size());
}

// Ends this process as the test ended.
int EndAs(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);  // the test itself wrote any
        ::signal(signal, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        raise(signal);
        return 128 + signal;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: forkrun PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    char** args = argv + 1;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--gtest_list_tests") return RunDirectly(args);
    const std::string name = ServerName(argv[1]);
    if (name.empty()) return RunDirectly(args);
    const int fd = ConnectOrStart(argv[1], name);
    if (fd < 0 || !SendRequest(fd, argc - 1, args)) return RunDirectly(args);
    std::int32_t pid = 0;
    if (!forkwire::ReadAll(fd, &pid, sizeof pid) || pid <= 0) return RunDirectly(args);  // nothing ran

    testPid = pid;
    struct sigaction forward {};
    forward.sa_handler = Forward;
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(signal, &forward, nullptr);
    std::int32_t status = 0;
    if (!forkwire::ReadAll(fd, &status, sizeof status)) {
        std::fprintf(stderr, "forkrun: the fork server of %s ended during the test\n", argv[1]);
        return 1;
    }
    return EndAs(status);
}
