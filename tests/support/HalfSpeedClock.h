#pragma once
// The real clock at half its speed, for the end-to-end tests over JACK. A
// reply crosses the dummy server in two or three of its periods of about
// 21 ms, later still on a busy machine: at times more than the time-out a
// sample header is given. The waits run twice as long in real time, so that
// a late header is neither given up on nor taken for the next one.
#include <cstdint>
#include <ctime>

#include "platform/Clock.h"

namespace corvane::test {

class HalfSpeedClock final : public Clock {
public:
    std::uint32_t Milliseconds() override { return real_.Milliseconds() / 2; }
    double Seconds() override { return real_.Seconds() / 2; }
    std::time_t DateAndTime() override { return real_.DateAndTime(); }
    // Its seconds take twice as long in real time.
    double RealSleepFor(double seconds) override { return 2 * seconds; }

private:
    SteadyClock real_;
};

}  // namespace corvane::test
