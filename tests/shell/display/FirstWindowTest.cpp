// The program's first window on a display without a window manager (an
// Xvfb server of the test program's own): nothing but the program makes a
// window active there.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <ostream>
#include <string>

#include "platform/ui/ActiveWindowReturn.h"
#include "shell/ui/ScriptedDialogsUi.h"
#include "shell/ui/ShellFixture.h"
#include "support/ActiveWindowWait.h"
#include "support/XDisplay.h"

namespace corvane {
namespace {

using test::ActivationWaitMs;
using test::BecomesActive;

// Started with "n", the main window is the active window once it shows, and
// its shortcuts work at once: Ctrl+O, pressed in the window that has the
// keyboard, brings the Open dialog.
class FirstWindowTest : public test::LoadedShellTest {};

TEST_F(FirstWindowTest, TheMainWindowIsActiveOnceItShowsAndItsShortcutsWork) {
    ASSERT_TRUE(w().isVisible());
    ASSERT_TRUE(BecomesActive(&w())) << "no window of the program is active";
    QWindow* keyboard = QGuiApplication::focusWindow();
    ASSERT_EQ(keyboard, w().windowHandle());

    test::ScriptedDialogsUi dialogs;  // the Open dialog recorded and cancelled
    QTest::keyClick(keyboard, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.script.dialogs.size(), 1u);
    EXPECT_EQ(dialogs.script.dialogs.front().title, "Open Voice Data File");
}

// A window of the program that has the keyboard when another first shows
// keeps it, as it would under a window manager that gives it.
TEST(FirstShownWindow, AWindowThatHasTheKeyboardKeepsIt) {
    ActiveWindowReturn watcher;
    QWidget working, later;
    working.setWindowTitle("Working");
    later.setWindowTitle("Later");
    watcher.ActivateWhenFirstShown(&later);
    working.show();
    working.activateWindow();
    ASSERT_TRUE(BecomesActive(&working));
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later, ActivationWaitMs));
    QTest::qWait(200);  // an activation asked for would arrive now
    EXPECT_EQ(QApplication::activeWindow(), &working);
}

// A window manager's signs, each put up on the test's own display before
// the first window shows and taken down after.
struct WindowManagerSign {
    const char* name;
    // Puts the sign up for the window about to show; returns what takes it
    // down again.
    std::function<std::function<void()>(QWidget& first)> put;
    // Said of the whole display, not only of the one window.
    bool ofTheDisplay;
};

const WindowManagerSign WindowManagerSigns[] = {
    // One owns the selection WM_S0.
    {"OwnsTheSelection", [](QWidget&) { return test::XOwnWindowManagerSelection(); }, true},
    // One says it runs on the root window, naming a window of its own.
    {"SaysSoOnTheRootWindow",
     [](QWidget&) {
         xcb_window_t check = test::XPlainWindow(false);
         const xcb_atom_t property = test::XAtom("_NET_SUPPORTING_WM_CHECK");
         xcb_change_property(test::XConnection(), XCB_PROP_MODE_REPLACE, test::XRoot(), property, XCB_ATOM_WINDOW, 32,
                             1, &check);
         return std::function<void()>([check, property] {
             xcb_delete_property(test::XConnection(), test::XRoot(), property);
             test::XDestroy(check);
         });
     },
     true},
    // One has put the window inside a frame of its own before it maps.
    {"FramedTheWindow",
     [](QWidget& first) {
         const xcb_window_t frame = test::XPlainWindow(true, 800, 600);
         const auto window = static_cast<xcb_window_t>(first.winId());
         xcb_reparent_window(test::XConnection(), window, frame, 0, 0);
         xcb_flush(test::XConnection());
         return std::function<void()>([window, frame] {
             xcb_reparent_window(test::XConnection(), window, test::XRoot(), 0, 0);
             test::XDestroy(frame);
         });
     },
     false},
};

void PrintTo(const WindowManagerSign& sign, std::ostream* out) {
    *out << sign.name;
}

class WhereAWindowManagerRuns : public ::testing::TestWithParam<WindowManagerSign> {};

// Where a window manager runs, the keyboard is its to give: a window first
// shown while no window has it is not made active by the program. Nor is a
// window the program shows again raised: the window manager stacks them.
TEST_P(WhereAWindowManagerRuns, TheProgramLeavesActivationAndStackingToIt) {
    ActiveWindowReturn watcher;
    QWidget first, other;
    first.setWindowTitle("First");
    other.setWindowTitle("Other");
    const struct TakeDown {
        std::function<void()> run;
        ~TakeDown() { run(); }
    } takeDown{GetParam().put(first)};
    watcher.ActivateWhenFirstShown(&first);
    first.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&first, ActivationWaitMs));
    QTest::qWait(200);  // an activation asked for would arrive now
    EXPECT_EQ(QApplication::activeWindow(), nullptr);

    if (GetParam().ofTheDisplay) {
        other.show();
        first.raise();
        ASSERT_TRUE(test::StandsAbove(&first, &other));
        other.hide();
        other.show();
        EXPECT_TRUE(test::StandsAbove(&first, &other)) << "a window shown again was raised";
    }
}

std::string SignName(const ::testing::TestParamInfo<WindowManagerSign>& sign) {
    return sign.param.name;
}

INSTANTIATE_TEST_SUITE_P(Signs, WhereAWindowManagerRuns, ::testing::ValuesIn(WindowManagerSigns), SignName);

// The first window is made active at its first showing only: shown again
// while no window of the program has the keyboard, it is left as it is.
TEST(FirstShownWindow, ShownAgainItIsNotMadeActiveAgain) {
    ActiveWindowReturn watcher;
    QWidget first;
    first.setWindowTitle("First");
    watcher.ActivateWhenFirstShown(&first);
    first.show();
    ASSERT_TRUE(BecomesActive(&first));
    first.hide();
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, ActivationWaitMs));
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first, ActivationWaitMs));
    QTest::qWait(200);  // an activation asked for would arrive now
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

// Only on an X display does the program stand in for a window manager:
// elsewhere (a Wayland compositor, offscreen) the platform places and
// activates the windows, whatever the X display says.
TEST(FirstShownWindow, OnlyOnAnXDisplayDoesTheProgramStandInForAWindowManager) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, ActivationWaitMs));
    const struct {
        const char16_t* platform;
        bool acts;
    } cases[] = {{u"xcb", true}, {u"wayland", false}, {u"offscreen", false}, {u"eglfs", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ActsForWindowManager(c.platform, window.windowHandle()), c.acts)
            << QString::fromUtf16(c.platform).toStdString();
}

}  // namespace
}  // namespace corvane
