/*
 * Reads the real steady clock and runs the two busy waits. Each wait first calls the wired
 * Busy_Wait_Starting hook and then spins on the clock it is given.
 */
#include "platform/Clock.h"

#include <chrono>

#include "platform/Wiring.h"

namespace corvane {

std::uint32_t SteadyClock::Milliseconds() {
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    // The count is cut to 32 bits, so it wraps: a start of 4294967290 and a now of 10 give 16
    // elapsed through ElapsedMilliseconds.
    return static_cast<std::uint32_t>(ms.count());
}

double SteadyClock::Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::time_t SteadyClock::DateAndTime() {
    return std::time(nullptr);
}

void Delay_Seconds(Clock& clock, double seconds) {
    CallIfWired(ProgramWiring().Busy_Wait_Starting);
    const double start = clock.Seconds();
    // The seconds timer never goes back (it does not restart at midnight),
    // so the loop always ends.
    while (clock.Seconds() < start + seconds) {
    }
}

void Wait_Milliseconds(Clock& clock, std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    CallIfWired(ProgramWiring().Busy_Wait_Starting);
    const std::uint32_t start = clock.Milliseconds();
    // The value is positive after the check above, so it converts unchanged.
    const auto wait = static_cast<std::uint32_t>(milliseconds);
    while (ElapsedMilliseconds(start, clock.Milliseconds()) < wait) {
    }
}

}  // namespace corvane
