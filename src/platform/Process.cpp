#include "platform/Process.h"

#include <algorithm>

namespace corvane {

namespace {
// The longest single blocking wait: the clock is read again after each.
constexpr std::uint32_t WaitSliceMs = 50;
}  // namespace

bool WaitForProcess(Process& process, Clock& clock, ProcessId id, std::uint32_t limitMs) {
    if (process.ExitCode(id) == UnknownProcess) return false;
    const std::uint32_t start = clock.Milliseconds();
    for (;;) {
        // Unsigned difference: right across the clock's wrap.
        const std::uint32_t elapsed = clock.Milliseconds() - start;
        if (elapsed >= limitMs) return process.Wait(id, 0);
        if (process.Wait(id, static_cast<int>(std::min(limitMs - elapsed, WaitSliceMs)))) return true;
    }
}

}  // namespace corvane
