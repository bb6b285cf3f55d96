// The splash window's wait: shown for a second on the clock while the
// interface runs, and sleeping in between rather than asking for events
// over and over; where it stands; and the About box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>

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

// 6405 x 4605 twips at 15 twips a pixel, in the middle of the screen.
TEST(StartUpSplashTest, StandsAtItsSizeInTheMiddleOfTheScreen) {
    StartUpSplash splash;
    splash.show();
    EXPECT_EQ(splash.size(), QSize(427, 307));
    const QPoint middle = QGuiApplication::primaryScreen()->geometry().center();
    const QPoint own = splash.frameGeometry().center();
    EXPECT_LE(std::abs(own.x() - middle.x()), 1) << own.x() << " " << middle.x();
    EXPECT_LE(std::abs(own.y() - middle.y()), 1) << own.y() << " " << middle.y();
}

// The About box, shown modally: 5370 x 3855 twips, the product name and
// "Version 2.2.2", and an OK button that closes it.
TEST(AboutBoxTest, ShowsTheNameAndVersionAndOKClosesIt) {
    AboutBox about;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget() == &about;
        EXPECT_EQ(about.size(), QSize(358, 257));
        QStringList texts;
        for (const QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.contains("Corvane")) << texts.join("|").toStdString();
        EXPECT_TRUE(texts.contains("Version 2.2.2")) << texts.join("|").toStdString();
        auto* ok = about.findChild<QPushButton*>("Cmd_OK");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "OK");
        QTest::mouseClick(ok, Qt::LeftButton);
        if (about.isVisible()) {
            ADD_FAILURE() << "OK left the box open";
            about.reject();
        }
    });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace corvane
