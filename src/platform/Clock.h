#pragma once
// The clocks every wait, time-out and busy wait goes through. Both are
// monotonic, so a wait that spans midnight still ends on time. Beside them,
// the calendar clock gives the date and time a text shows; it may be set
// back or forward, so no wait ever reads it.
#include <cstdint>
#include <ctime>

namespace corvane {

class Clock {
public:
    virtual ~Clock() = default;
    // The millisecond clock (a 32-bit count: it wraps after 2^32 ms).
    virtual std::uint32_t Milliseconds() = 0;
    // The seconds timer, with fractions.
    virtual double Seconds() = 0;
    // The present date and time of day (seconds since 1970).
    virtual std::time_t DateAndTime() = 0;
    // How long in real time a wait that lets the interface run may sleep,
    // when `seconds` are left on the seconds timer, before it reads the
    // timer again (an event wakes it earlier). On the real clock that is
    // the seconds themselves; a clock whose time does not follow real time
    // (a test's) says less, down to 0: the wait then reads it again at once.
    // Every clock says it: a test's clock that moves only when read must not
    // have its waits sleep in real time.
    virtual double RealSleepFor(double seconds) = 0;
};

// The real clock: std::chrono::steady_clock.
class SteadyClock final : public Clock {
public:
    std::uint32_t Milliseconds() override;
    double Seconds() override;
    std::time_t DateAndTime() override;
    double RealSleepFor(double seconds) override { return seconds; }
};

// Milliseconds from `since` to `now` on the millisecond clock, as an
// unsigned difference: right across the clock's wrap, so a wait that spans it
// still ends on time. Every wait compares through it.
constexpr std::uint32_t ElapsedMilliseconds(std::uint32_t since, std::uint32_t now) {
    return now - since;
}

// Busy-waits the given number of seconds on the seconds timer without letting
// the user interface run. 0 returns after one reading.
void Delay_Seconds(Clock& clock, double seconds);

// Busy-waits the given number of milliseconds on the millisecond clock
// without letting the user interface run; right across the clock's wrap.
// 0 or less returns at once.
void Wait_Milliseconds(Clock& clock, std::int32_t milliseconds);

}  // namespace corvane
