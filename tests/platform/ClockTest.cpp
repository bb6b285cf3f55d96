#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/Clock.h"
#include "platform/MemoryStatus.h"
#include "support/FakeClock.h"

namespace corvane {
namespace {

TEST(DelaySeconds, WaitsOnTheSecondsTimerWithoutSleeping) {
    test::FakeClock clock;
    clock.stepPerRead = 0.25;
    Delay_Seconds(clock, 1.0);
    EXPECT_GE(clock.now, 1.0);
    EXPECT_LE(clock.now, 1.5);
}

TEST(DelaySeconds, ZeroSecondsReadsTheTimerOnceAfterTheStart) {
    test::FakeClock clock;
    Delay_Seconds(clock, 0);
    EXPECT_EQ(clock.reads, 2);
}

TEST(DelaySeconds, AWaitAcrossMidnightStillEnds) {
    // The seconds clock is monotonic: a start just before midnight (86399.9
    // seconds since it) keeps counting past 86400.
    test::FakeClock clock;
    clock.now = 86399.9;
    clock.stepPerRead = 0.05;
    Delay_Seconds(clock, 0.5);
    EXPECT_GE(clock.now, 86400.4);
}

TEST(WaitMilliseconds, WaitsOnTheMillisecondClockAndAcrossItsWrap) {
    struct Case {
        const char* name;
        double start;  // seconds
        std::int32_t wait;
        double atLeast, atMost;  // where the clock stands afterwards, in ms past the start
    };
    const Case cases[] = {
        {"50 ms", 10.0, 50, 50, 52},
        {"across the wrap of the 32-bit count", 4294967.286, 50, 50, 52},
        {"0 returns without reading the clock", 10.0, 0, 0, 0},
        {"a negative wait too", 10.0, -5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeClock clock;
        clock.now = c.start;
        clock.stepPerRead = 0.001;
        Wait_Milliseconds(clock, c.wait);
        EXPECT_GE((clock.now - c.start) * 1000.0, c.atLeast - 1e-6);
        EXPECT_LE((clock.now - c.start) * 1000.0, c.atMost + 1e-6);
    }
}

// The millisecond clock and the seconds timer count the same time in their
// own units: a reading of the one lies between two readings of the other.
TEST(SteadyClock, MillisecondsAndSecondsCountTheSameTime) {
    SteadyClock clock;
    const double before = clock.Seconds();
    const std::uint32_t ms = clock.Milliseconds();
    const double after = clock.Seconds();
    EXPECT_LE(before, after);
    // Both as milliseconds on the 32-bit clock, which wraps after 2^32 ms.
    const auto wrap = [](double seconds) {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds * 1000.0) & 0xFFFFFFFFu);
    };
    const std::uint32_t from = wrap(before) - 1;  // a millisecond of slack for the rounding
    EXPECT_LE(ms - from, wrap(after) + 1 - from);
}

// The date and time the printed voice listing carries: the wall clock's
// now, in seconds since 1970, whatever the steady clock counts from.
TEST(SteadyClock, DateAndTimeIsTheWallClocksNow) {
    using std::chrono::system_clock;
    SteadyClock clock;
    const std::time_t before = system_clock::to_time_t(system_clock::now());
    const std::time_t now = clock.DateAndTime();
    const std::time_t after = system_clock::to_time_t(system_clock::now());
    // A second of slack: a coarse reading of the wall clock may lag a tick.
    EXPECT_GE(now, before - 1);
    EXPECT_LE(now, after + 1);
}

// The memory panel's figure on this machine: the share of its memory in use,
// 100 x (MemTotal - MemAvailable) / MemTotal as /proc/meminfo gives them. A
// running system always has some memory in use.
TEST(MemoryStatus, TheRealLoadIsTheShareOfThisMachinesMemoryInUse) {
    double total = -1, available = -1;
    std::ifstream meminfo("/proc/meminfo");
    for (std::string key; meminfo >> key;) {
        double kilobytes = 0;
        meminfo >> kilobytes;
        if (key == "MemTotal:") total = kilobytes;
        if (key == "MemAvailable:") available = kilobytes;
        meminfo.ignore(1000, '\n');
    }
    ASSERT_GT(total, 0);
    ASSERT_GE(available, 0);
    const double inUse = 100.0 * (total - available) / total;
    ProcMemoryStatus real;
    const double load = real.MemoryLoad();
    EXPECT_GT(load, 0.0);
    // Read a moment apart: wide of any change in between.
    EXPECT_NEAR(load, inUse, 5.0);
}

TEST(MemoryStatus, LoadFromMeminfo) {
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo("MemTotal: 1000 kB\nMemFree: 10 kB\nMemAvailable: 250 kB\n"), 75.0);
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo("MemFree: 10 kB\nMemAvailable:    100 kB\nMemTotal:     400 kB"), 75.0);
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo("MemTotal: 1000 kB\nMemAvailable: 2000 kB\n"), 0.0);
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo("MemTotal: 1000 kB\nMemAvailable: none\n"), 0.0);
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo("garbage"), 0.0);
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo(""), 0.0);
    ProcMemoryStatus real;
    const double load = real.MemoryLoad();
    EXPECT_GE(load, 0.0);
    EXPECT_LE(load, 100.0);
}

}  // namespace
}  // namespace corvane
