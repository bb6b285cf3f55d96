// The program's first window on a display without a window manager (an
// Xvfb server of the test program's own): nothing but the program makes a
// window active there.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <string>

#include "platform/ui/ActiveWindowReturn.h"
#include "shell/ui/ScriptedDialogsUi.h"
#include "shell/ui/ShellFixture.h"
#include "support/ActiveWindowWait.h"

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

// Where a window manager says it runs (here the test owns the selection
// WM_S0 that one owns), the keyboard is its to give: a window first shown
// while no window has it is not made active by the program.
TEST(FirstShownWindow, WhereAWindowManagerRunsItIsLeftToIt) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* c = x11->connection();
    const std::string name = "WM_S0";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    ASSERT_NE(atom, nullptr);
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    QWidget owner;
    xcb_set_selection_owner(c, static_cast<xcb_window_t>(owner.winId()), selection, XCB_CURRENT_TIME);
    xcb_flush(c);

    ActiveWindowReturn watcher;
    QWidget first;
    watcher.ActivateWhenFirstShown(&first);
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first, ActivationWaitMs));
    QTest::qWait(200);  // an activation asked for would arrive now
    EXPECT_EQ(QApplication::activeWindow(), nullptr);

    xcb_set_selection_owner(c, XCB_WINDOW_NONE, selection, XCB_CURRENT_TIME);
    xcb_flush(c);
}

}  // namespace
}  // namespace corvane
