#include "support/OwnJackWorld.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace corvane::test {
namespace {

std::string Failed(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool WriteProcFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// Namespaces of its own for the process; a user namespace too when only
// that gives the right to make them (a user without root, where the kernel
// allows it). The user keeps its own ids there.
std::string Unshare(bool& userNamespace) {
    userNamespace = false;
    if (unshare(CLONE_NEWNS | CLONE_NEWIPC) == 0) return {};
    const std::string plain = Failed("unshare");
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWIPC) != 0) return plain + "; " + Failed("unshare (user)");
    userNamespace = true;
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
        return "the user namespace's ids could not be mapped";
    return {};
}

// The whole set-up in the calling process: "" when the world is whole, else
// the step that failed. `userNamespace` says whether a user namespace was
// entered, which a process cannot leave again.
std::string MakeWorld(bool& userNamespace) {
    std::string failure = Unshare(userNamespace);
    // Mounts made here stay here (the machine's own mounts may be shared
    // with their peers).
    if (failure.empty() && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        failure = Failed("making the mounts private");
    if (failure.empty() && mount("corvane-shm", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        failure = Failed("mounting /dev/shm");
    return failure;
}

}  // namespace

bool CanMakeOwnJackWorld(std::string* why) {
    int said[2];
    if (pipe2(said, O_CLOEXEC) != 0) {
        if (why) *why = Failed("a pipe for the trial");
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        if (why) *why = Failed("starting the trial");
        close(said[0]);
        close(said[1]);
        return false;
    }
    if (child == 0) {
        // The trial: the world is made here and goes with this process.
        close(said[0]);
        bool userNamespace = false;
        const std::string failure = MakeWorld(userNamespace);
        for (size_t done = 0; done < failure.size();) {
            const ssize_t n = write(said[1], failure.data() + done, failure.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        _exit(failure.empty() ? 0 : 1);
    }
    close(said[1]);
    std::string failure;
    char buf[256];
    for (ssize_t n; (n = read(said[0], buf, sizeof buf)) != 0;) {
        if (n > 0) {
            failure.append(buf, static_cast<size_t>(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(said[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const bool made = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!made && failure.empty()) failure = "the trial ended without saying why";
    if (why) *why = made ? std::string() : failure;
    return made;
}

JackWorld EnterOwnJackWorld(std::string& why) {
    why.clear();
    if (!CanMakeOwnJackWorld(&why)) return JackWorld::Shared;
    // The namespaces the process has now, to go back to should the set-up
    // still fail part way.
    const int oldMounts = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
    const int oldIpc = open("/proc/self/ns/ipc", O_RDONLY | O_CLOEXEC);
    bool userNamespace = false;
    why = MakeWorld(userNamespace);
    JackWorld world = JackWorld::Own;
    if (!why.empty()) {
        const bool back = !userNamespace && oldMounts >= 0 && oldIpc >= 0 && setns(oldMounts, CLONE_NEWNS) == 0 &&
                          setns(oldIpc, CLONE_NEWIPC) == 0;
        world = back ? JackWorld::Shared : JackWorld::Broken;
    }
    if (oldMounts >= 0) close(oldMounts);
    if (oldIpc >= 0) close(oldIpc);
    return world;
}

}  // namespace corvane::test
