// The main of test programs that need a real X display without a window
// manager, as `xvfb-run` gives one: an Xvfb server of the program's own on
// a display number the server picks, which dies with the program. Qt then
// runs on the X platform, where nothing makes a window active unless the
// program asks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/DesignFont.h"
#include "platform/ui/ToolkitKeeping.h"
#include "support/ProgramPath.h"

namespace {

// Bounds the wait for the server to say its display; a hang only.
constexpr int DisplayWaitMs = 60000;

class XvfbServer {
public:
    // Starts the server; `display` is ":N" once it listens, else empty.
    XvfbServer() {
        const std::string program = corvane::test::FindOnPath("Xvfb");
        if (program.empty()) {
            std::fprintf(stderr, "Xvfb was not found (Debian package xvfb)\n");
            return;
        }
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        // The server writes its display number to this descriptor.
        std::vector<std::string> args = {
            "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
            fcntl(fds[1], F_SETFD, 0);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (pid_ > 0 && poll(&p, 1, DisplayWaitMs) == 1) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    std::string display;

private:
    pid_t pid_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    const XvfbServer server;
    if (server.display.empty()) {
        std::fprintf(stderr, "no X display: the Xvfb server did not start\n");
        return 1;
    }
    qputenv("DISPLAY", server.display.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        const corvane::ToolkitKeeping keeping;
        corvane::InstallDesignFont();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
