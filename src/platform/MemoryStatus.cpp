#include "platform/MemoryStatus.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace corvane {

namespace {

// The number after `key` at the start of a line of /proc/meminfo (in kB);
// -1 when no line has it.
double MeminfoField(std::string_view text, std::string_view key) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        if (line.starts_with(key)) {
            line.remove_prefix(key.size());
            while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
            std::uint64_t value = 0;
            const auto read = std::from_chars(line.data(), line.data() + line.size(), value);
            return read.ec == std::errc() ? static_cast<double>(value) : -1;
        }
        at = end + 1;
    }
    return -1;
}

}  // namespace

double MemoryLoadFromMeminfo(const std::string& meminfo) {
    const double total = MeminfoField(meminfo, "MemTotal:");
    const double available = MeminfoField(meminfo, "MemAvailable:");
    if (total <= 0 || available < 0 || available > total) return 0;
    return 100.0 * (total - available) / total;
}

double ProcMemoryStatus::MemoryLoad() {
    // Read every two seconds: one plain read, without a stream's set-up.
    // The two fields stand in the file's first lines.
    const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::array<char, 4096> buffer;
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    return n > 0 ? MemoryLoadFromMeminfo(std::string(buffer.data(), static_cast<std::size_t>(n))) : 0;
}

}  // namespace corvane
