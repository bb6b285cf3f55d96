#pragma once
// A clock for tests: time moves only when told to, or by a fixed step at
// every reading (so that busy waits end without real waiting). The calendar
// clock reads whatever the test sets.
#include <cstdint>
#include <ctime>

#include "platform/Clock.h"

namespace corvane::test {

class FakeClock final : public Clock {
public:
    double now = 0;          // seconds
    double stepPerRead = 0;  // added after every reading
    int reads = 0;
    std::time_t dateAndTime = 0;  // the calendar clock

    std::uint32_t Milliseconds() override {
        const auto ms = static_cast<std::uint32_t>(static_cast<std::uint64_t>(now * 1000.0));
        Tick();
        return ms;
    }
    double Seconds() override {
        const double s = now;
        Tick();
        return s;
    }
    std::time_t DateAndTime() override { return dateAndTime; }
    // Its time moves only as it is read or told: a wait never sleeps.
    double RealSleepFor(double) override { return 0; }
    void Advance(double seconds) { now += seconds; }
    // The clock at `ms` milliseconds: the millisecond clock reads exactly
    // that, whatever the rounding of the seconds.
    void SetMilliseconds(std::uint32_t ms) { now = (ms + 0.25) / 1000.0; }

private:
    void Tick() {
        ++reads;
        now += stepPerRead;
    }
};

}  // namespace corvane::test
