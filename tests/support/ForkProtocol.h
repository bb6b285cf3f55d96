#pragma once
// What forkrun (tests/forkrun/main.cpp) and the fork server of a test
// program (ForkServer.cpp) say to each other over a local socket, one
// connection a test:
//  - forkrun sends a header (magic and payload size) carrying its standard
//    input, output and error as descriptors, then the payload: the folder,
//    the umask, the arguments and the environment, each a string ended by
//    a NUL, the two lists each after its count;
//  - the server answers with the forked test's process id, then with its
//    wait status once it ended (both 32-bit, native order).
// Either side that sees the other go away stops: the server kills a test
// whose forkrun is gone, forkrun runs the test itself when no server took
// it, and reports an error when the server went away during the test.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace corvane::test::forkwire {

inline constexpr std::uint32_t Magic = 0x43564652;  // "CVFR"
inline constexpr const char* ServerVariable = "CORVANE_FORK_SERVER";
inline constexpr std::uint32_t MaxPayload = 4u << 20;

struct Header {
    std::uint32_t magic;
    std::uint32_t size;
};

// The message that carries the header and the three standard streams.
struct HeaderMessage {
    Header header{};
    iovec iov{};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    msghdr msg{};

    HeaderMessage() {
        iov.iov_base = &header;
        iov.iov_len = sizeof header;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
    }
    HeaderMessage(const HeaderMessage&) = delete;
    HeaderMessage& operator=(const HeaderMessage&) = delete;
};

// An abstract local socket address (no file): gone with its server.
inline socklen_t Address(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const std::size_t n = std::min(name.size(), sizeof addr.sun_path - 2);
    std::memcpy(addr.sun_path + 1, name.data(), n);
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

// True when the process at the other end of a connected local socket runs
// as this one's user: an abstract socket name is open to every user of the
// machine, and neither side deals with another user's process.
inline bool SameUser(int fd) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer &&
           peer.uid == getuid();
}

inline bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

inline bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

inline void AppendString(std::string& payload, const std::string& s) {
    payload += s;
    payload.push_back('\0');
}

// Splits a payload into its NUL-ended strings (a last unended one is lost).
inline std::vector<std::string> SplitPayload(const std::string& payload) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < payload.size(); ++i)
        if (payload[i] == '\0') {
            parts.emplace_back(payload, start, i - start);
            start = i + 1;
        }
    return parts;
}

}  // namespace corvane::test::forkwire
