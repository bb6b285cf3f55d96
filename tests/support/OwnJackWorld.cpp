#include "support/OwnJackWorld.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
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

}  // namespace

bool EnterOwnJackWorld(std::string* why) {
    // The namespaces the process has now, to go back to when the new ones
    // cannot be made whole: a private IPC beside the machine's /dev/shm
    // would split what JACK keeps in the two.
    const int oldMounts = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
    const int oldIpc = open("/proc/self/ns/ipc", O_RDONLY | O_CLOEXEC);
    bool userNamespace = false;
    std::string failure = Unshare(userNamespace);
    // Mounts made here stay here (the machine's own mounts may be shared
    // with their peers).
    if (failure.empty() && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        failure = Failed("making the mounts private");
    if (failure.empty() && mount("corvane-shm", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        failure = Failed("mounting /dev/shm");
    if (!failure.empty() && !userNamespace) {
        if (oldMounts >= 0) setns(oldMounts, CLONE_NEWNS);
        if (oldIpc >= 0) setns(oldIpc, CLONE_NEWIPC);
    }
    if (oldMounts >= 0) close(oldMounts);
    if (oldIpc >= 0) close(oldIpc);
    if (why) *why = failure;
    return failure.empty();
}

}  // namespace corvane::test
