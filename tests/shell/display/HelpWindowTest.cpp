// The help window on a display without a window manager (an Xvfb server of
// the test program's own): it has no frame there, so the user can neither
// move it off the main window's menus nor close it by its frame.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <functional>

#include "platform/Services.h"
#include "platform/ui/QtHelp.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellFixture.h"
#include "support/ActiveWindowWait.h"
#include "support/XDisplay.h"

namespace corvane {
namespace {

using test::ActivationWaitMs;
using test::BecomesActive;
using test::StandsAbove;
using test::XGeometry;

class HelpWindowTest : public test::LoadedShellTest {
protected:
    // The help window goes with the test, as the program's exit closes it:
    // left on the screen it would keep the keyboard from the next test's
    // windows.
    void TearDown() override {
        if (Sys().help) Sys().help->Quit();
        QCoreApplication::processEvents();
        LoadedShellTest::TearDown();
    }

    // Help > Contents, chosen with the menu keys in the active main window;
    // the help window once the server shows it.
    HelpWindow* Contents() {
        QTest::keyClick(w().windowHandle(), Qt::Key_H, Qt::AltModifier);
        QMenu* menu = w().HelpMenu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, ActivationWaitMs)) return nullptr;
        QTest::keyClick(menu, Qt::Key_C);
        auto* help = dynamic_cast<QtHelp*>(Sys().help);
        if (!help || !help->window() || !QTest::qWaitForWindowExposed(help->window(), ActivationWaitMs)) return nullptr;
        return help->window();
    }

    // The main window's menu bar where the server shows it.
    QRect MenuBar() {
        const QMenuBar* bar = w().menuBar();
        return QRect(XGeometry(&w()).topLeft() + bar->mapTo(&w(), QPoint(0, 0)), bar->size());
    }
};

// Help > Contents shows the help clear of the main window's menu bar, whose
// menus stay in reach. Escape closes it; chosen again (after a click on the
// main window, which gives it the keyboard), the help comes back in front of
// the main window, clear of its menu bar as before.
TEST_F(HelpWindowTest, TheHelpLeavesTheMenuBarInReachAndEscapeClosesIt) {
    ASSERT_TRUE(BecomesActive(&w()));
    ASSERT_FALSE(MenuBar().isEmpty());
    QPointer<HelpWindow> help = Contents();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(XGeometry(help).intersects(MenuBar())) << "the help covers the menu bar";

    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !help || !help->isVisible(); }, ActivationWaitMs));

    w().activateWindow();
    ASSERT_TRUE(BecomesActive(&w()));
    help = Contents();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return StandsAbove(help, &w()); }, ActivationWaitMs))
        << "the help stays under the main window";
    EXPECT_FALSE(XGeometry(help).intersects(MenuBar())) << "the help covers the menu bar";
}

// Where a window manager runs, the help window's place is its to choose: the
// program puts the help where it puts a window it does not place.
TEST_F(HelpWindowTest, WhereAWindowManagerRunsItPlacesTheHelp) {
    ASSERT_TRUE(BecomesActive(&w()));
    const struct Sign {
        std::function<void()> takeDown;
        ~Sign() { takeDown(); }
    } sign{test::XOwnWindowManagerSelection()};
    const QPointer<HelpWindow> help = Contents();
    ASSERT_NE(help, nullptr);
    QWidget unplaced;
    unplaced.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&unplaced, ActivationWaitMs));
    EXPECT_EQ(XGeometry(help).topLeft(), XGeometry(&unplaced).topLeft());
}

}  // namespace
}  // namespace corvane
