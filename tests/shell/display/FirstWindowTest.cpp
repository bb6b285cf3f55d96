// The program's first window on a display without a window manager (an
// Xvfb server of the test program's own): nothing but the program makes a
// window active there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "platform/ui/ActiveWindowReturn.h"
#include "shell/ui/ScriptedDialogsUi.h"
#include "shell/ui/ShellFixture.h"

namespace corvane {
namespace {

// Bounds a wait for a window to become active; a hang only.
constexpr int ActivationWaitMs = 20000;

bool BecomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, ActivationWaitMs);
}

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

}  // namespace
}  // namespace corvane
