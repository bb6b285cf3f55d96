#include <gtest/gtest.h>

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

TEST(SteadyClock, NeverGoesBack) {
    SteadyClock clock;
    const double a = clock.Seconds();
    const double b = clock.Seconds();
    EXPECT_LE(a, b);
}

TEST(MemoryStatus, LoadFromMeminfo) {
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo("MemTotal: 1000 kB\nMemFree: 10 kB\nMemAvailable: 250 kB\n"), 75.0);
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo("garbage"), 0.0);
    EXPECT_DOUBLE_EQ(MemoryLoadFromMeminfo(""), 0.0);
    ProcMemoryStatus real;
    const double load = real.MemoryLoad();
    EXPECT_GE(load, 0.0);
    EXPECT_LE(load, 100.0);
}

}  // namespace
}  // namespace corvane
