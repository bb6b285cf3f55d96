// The splash window's wait: shown for a second on the clock while the
// interface runs, and sleeping in between rather than asking for events
// over and over.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>

#include "platform/Clock.h"
#include "shell/ui/Splash.h"
#include "support/FakeClock.h"

namespace corvane {
namespace {

// The real clock, counting how often it is read.
class CountingClock final : public Clock {
public:
    int reads = 0;
    std::uint32_t Milliseconds() override {
        ++reads;
        return real_.Milliseconds();
    }
    double Seconds() override {
        ++reads;
        return real_.Seconds();
    }
    std::time_t DateAndTime() override { return real_.DateAndTime(); }
    double RealSleepFor(double seconds) override { return seconds; }

private:
    SteadyClock real_;
};

TEST(StartUpSplashTest, ShowsForASecondWhileTheInterfaceRunsAndSleepsMeanwhile) {
    CountingClock clock;
    StartUpSplash splash;
    bool shownMeanwhile = false;
    // An event that comes during the wait is handled during it.
    QTimer::singleShot(300, &splash, [&] { shownMeanwhile = splash.isVisible(); });
    const auto start = std::chrono::steady_clock::now();
    splash.Load(clock);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took.count(), StartUpSplash::SplashSeconds);
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_TRUE(splash.isVisible());
    // Woken by the one event and the end of the second, it reads the clock
    // a few times; a wait that polls reads it thousands of times.
    EXPECT_LE(clock.reads, 10);
}

TEST(StartUpSplashTest, OnATestsClockTheSecondIsTheClocksOwn) {
    test::FakeClock clock;
    clock.stepPerRead = 0.05;
    StartUpSplash splash;
    splash.Load(clock);
    EXPECT_GE(clock.now, StartUpSplash::SplashSeconds);
    EXPECT_LT(clock.now, StartUpSplash::SplashSeconds + 0.2);
}

}  // namespace
}  // namespace corvane
