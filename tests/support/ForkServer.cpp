/*
 * Runs a test program as a fork server. Serve binds a Unix socket under the name given in the
 * environment, then loops, polling three things: the listener, a signalfd for SIGCHLD, and each
 * running test's forkrun connection. For each accepted request from the same user, ReceiveRequest
 * reads three descriptors and a payload; the server forks, sends back the child's pid, and later
 * sends the wait status once waitpid reaps the child. The child closes the server's descriptors,
 * takes on the request in BecomeTest, and returns through ServeForks into main. With nothing
 * running for ServerIdle, the server exits.
 */
#include "support/ForkServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ForkProtocol.h"

namespace corvane::test {
namespace {

// A server with no test running and no request for this long ends.
constexpr auto ServerIdle = std::chrono::seconds(3);

// Descriptors become the child's stdin, stdout and stderr in the order they arrive; -1 means not
// received.
struct ForkRequest {
    int fds[3] = {-1, -1, -1};
    std::string folder;
    mode_t mask = 022;
    std::vector<std::string> args;
    std::vector<std::string> env;

    void CloseStreams() {
        for (int& fd : fds)
            if (fd >= 0) {
                close(fd);
                fd = -1;
            }
    }
};

bool ReceiveRequest(int fd, ForkRequest& request) {
    forkwire::HeaderMessage m;
    forkwire::Header& header = m.header;
    ssize_t n;
    // Descriptors are collected even when the read fails, so any that arrived land in the request
    // and are closed by CloseStreams.
    do n = recvmsg(fd, &m.msg, MSG_CMSG_CLOEXEC);
    while (n < 0 && errno == EINTR);
    int received = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&m.msg); c != nullptr; c = CMSG_NXTHDR(&m.msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        // For example, a message carrying three ints has cmsg_len - CMSG_LEN(0) = 12, giving a
        // count of 3.
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int got;
            std::memcpy(&got, CMSG_DATA(c) + i * sizeof(int), sizeof got);
            // Descriptors beyond the third are closed so they do not stay open in the server.
            if (received < 3)
                request.fds[received++] = got;
            else
                close(got);
        }
    }
    if (n <= 0 || received != 3) return false;
    // The first recvmsg may return only part of the header; ReadAll reads the rest.
    if (static_cast<std::size_t>(n) < sizeof header &&
        !forkwire::ReadAll(fd, reinterpret_cast<char*>(&header) + n, sizeof header - static_cast<std::size_t>(n)))
        return false;
    // The size is checked against MaxPayload before the payload is allocated.
    if (header.magic != forkwire::Magic || header.size > forkwire::MaxPayload) return false;
    std::string payload(header.size, '\0');
    if (!forkwire::ReadAll(fd, payload.data(), payload.size())) return false;

    const std::vector<std::string> parts = forkwire::SplitPayload(payload);
    std::size_t at = 0;
    auto next = [&](std::string& out) {
        if (at >= parts.size()) return false;
        out = parts[at++];
        return true;
    };
    auto list = [&](std::vector<std::string>& out) {
        std::string count;
        if (!next(count)) return false;
        const unsigned long wanted = std::strtoul(count.c_str(), nullptr, 10);
        // A count larger than the parts left is refused; a non-numeric count parses as 0, giving
        // an empty list.
        if (wanted > parts.size() - at) return false;
        for (unsigned long i = 0; i < wanted; ++i) out.push_back(parts[at++]);
        return true;
    };
    std::string mask;
    // Fields come in this order: folder, mask, the argument count and arguments, then the
    // environment count and entries.
    if (!next(request.folder) || !next(mask) || !list(request.args) || !list(request.env)) return false;
    // The mask arrives as decimal and is cut to permission bits: "18" gives 022.
    request.mask = static_cast<mode_t>(std::strtoul(mask.c_str(), nullptr, 10) & 0777);
    // At least one argument is required, since it becomes argv[0].
    return !request.args.empty();
}

// In the forked process: takes the test's streams, folder, environment and
// arguments, and gives back what the server changed for itself.
void BecomeTest(ForkRequest& request, pid_t server, const sigset_t& oldMask, const struct sigaction& oldPipe,
                int& argc, char**& argv) {
    // Ends with the server; a server that ended before this line is missed
    // by the parent-death signal, hence the check after it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != server) _exit(1);
    setpgid(0, 0);  // the test and what it starts can be ended together
    // Originals already at 0 to 2 are kept; higher ones are closed once duplicated.
    for (int i = 0; i < 3; ++i) dup2(request.fds[i], i);
    for (int fd : request.fds)
        if (fd > 2) close(fd);
    // Undoes the SIGPIPE and signal-mask changes Serve made, so the test starts as if run
    // directly.
    sigaction(SIGPIPE, &oldPipe, nullptr);
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    if (chdir(request.folder.c_str()) != 0) {
        std::perror("fork server: chdir");
        _exit(127);
    }
    umask(request.mask);
    clearenv();
    // putenv keeps the pointer it is given, so each entry is strdup'd and never freed.
    for (const std::string& entry : request.env) putenv(strdup(entry.c_str()));
    // Static so that argv still points at live storage after return.
    static std::vector<char*> args;
    for (const std::string& arg : request.args) args.push_back(strdup(arg.c_str()));
    args.push_back(nullptr);
    argc = static_cast<int>(request.args.size());
    argv = args.data();
}

void Serve(const std::string& name, int& argc, char**& argv) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldPipe {};
    // With SIGPIPE ignored, writing to a forkrun that went away fails with an error instead of
    // ending the server.
    sigaction(SIGPIPE, &ignore, &oldPipe);
    sigset_t childEnded, oldMask;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    // SIGCHLD is blocked so that it arrives only through the signalfd.
    sigprocmask(SIG_BLOCK, &childEnded, &oldMask);
    const int ended = signalfd(-1, &childEnded, SFD_CLOEXEC | SFD_NONBLOCK);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr;
    const socklen_t length = forkwire::Address(name, addr);
    // Another server of the same program already listens: it serves.
    if (ended < 0 || listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), length) != 0 ||
        listen(listener, 128) != 0)
        _exit(0);

    struct Running {
        int fd;  // its forkrun, -1 once gone
        pid_t pid;
    };
    std::vector<Running> running;
    const pid_t self = getpid();
    auto lastBusy = std::chrono::steady_clock::now();
    for (;;) {
        // Index 0 is the listener, 1 the signalfd, and 2 + i is running[i]; poll ignores entries
        // whose fd is -1.
        std::vector<pollfd> polls = {{listener, POLLIN, 0}, {ended, POLLIN, 0}};
        for (const Running& r : running) polls.push_back({r.fd, POLLIN, 0});
        // The 500 ms timeout keeps the idle check running even when nothing happens.
        if (poll(polls.data(), polls.size(), 500) < 0 && errno != EINTR) _exit(1);

        // A forkrun that went away (killed by ctest's timeout, say) takes
        // its test with it.
        for (std::size_t i = 0; i < running.size(); ++i) {
            if (running[i].fd < 0 || polls[2 + i].revents == 0) continue;
            char byte;
            const ssize_t got = recv(running[i].fd, &byte, 1, MSG_DONTWAIT);
            // Data, or nothing to read yet, keeps the test; end of file or any other error kills
            // it.
            if (got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR))) continue;
            // The negative pid ends the group the child made with setpgid; the second kill covers
            // a child that has not yet called setpgid.
            kill(-running[i].pid, SIGKILL);
            kill(running[i].pid, SIGKILL);
            close(running[i].fd);
            running[i].fd = -1;
        }
        if (polls[1].revents & POLLIN) {
            signalfd_siginfo info;
            // The signalfd is drained only to clear its readiness; the waitpid loop below does the
            // reaping.
            while (read(ended, &info, sizeof info) > 0) {
            }
        }
        int status;
        pid_t pid;
        while ((pid = waitpid(-1, &status, WNOHANG)) > 0)
            for (auto it = running.begin(); it != running.end(); ++it)
                if (it->pid == pid) {
                    if (it->fd >= 0) {
                        // The wait status is sent as 32 bits before the entry is dropped.
                        const std::int32_t s = status;
                        forkwire::WriteAll(it->fd, &s, sizeof s);
                        close(it->fd);
                    }
                    running.erase(it);
                    break;
                }

        if (polls[0].revents & POLLIN) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                timeval patience{5, 0};  // a stuck forkrun does not hold the server
                setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
                ForkRequest request;
                pid_t child = -1;
                // A fork happens only for a request from the same user that parsed completely.
                if (forkwire::SameUser(client) && ReceiveRequest(client, request)) child = fork();
                if (child == 0) {
                    close(listener);
                    close(ended);
                    close(client);
                    for (const Running& r : running)
                        if (r.fd >= 0) close(r.fd);
                    BecomeTest(request, self, oldMask, oldPipe, argc, argv);
                    // Only the child returns from Serve, with argc and argv now the test's.
                    return;
                }
                // Both parent and refused requests close the server's copies of the streams.
                request.CloseStreams();
                const std::int32_t p = child;
                if (child > 0 && forkwire::WriteAll(client, &p, sizeof p)) {
                    running.push_back({client, child});
                } else {
                    close(client);  // its forkrun runs the test itself, or is gone
                    if (child > 0) {
                        kill(-child, SIGKILL);
                        kill(child, SIGKILL);
                        // Kept with fd -1 so waitpid reaps it and poll skips it.
                        running.push_back({-1, child});  // reaped like the others
                    }
                }
            }
        }

        const auto now = std::chrono::steady_clock::now();
        // The idle timer restarts on every loop while any test runs.
        if (!running.empty())
            lastBusy = now;
        else if (now - lastBusy > ServerIdle)
            _exit(0);
    }
}

}  // namespace

bool ServeForks(int& argc, char**& argv) {
    const char* name = std::getenv(forkwire::ServerVariable);
    if (name == nullptr || *name == '\0') return false;
    const std::string server = name;
    // Removed so the test, and anything it starts, does not become a server too.
    unsetenv(forkwire::ServerVariable);
    Serve(server, argc, argv);
    return true;
}

void EndTestProcess(bool forked, int result) {
    if (!forked) std::exit(result);
    // _exit skips stdio's flushing, so output is flushed here first.
    std::fflush(nullptr);
    _exit(result);
}

}  // namespace corvane::test
