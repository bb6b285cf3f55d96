// The help window on a display without a window manager (an Xvfb server of
// the test program's own): it has no frame there, so the user can neither
// move it off the main window's menus nor close it by its frame, and nothing
// but the program gives the keyboard back when it closes. Where a window
// manager runs (its sign put up on the same server), placing the help and
// giving the keyboard are the window manager's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Services.h"
#include "platform/ui/QtHelp.h"
#include "shell/MainMenus.h"
#include "shell/ui/DialogDriver.h"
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

// Where the help is asked for from.
enum class Asker {
    MainWindow,    // Help > Contents, with the menu keys
    GetAllDialog,  // Midi > Receive > Get all SY data: its Help button
    OpenDialog,    // File > Open: F1 in the dialog
};

struct AskerCase {
    const char* what;
    Asker asker;
};

const AskerCase DialogAskers[] = {
    {"the Get all SY data dialog's Help button", Asker::GetAllDialog},
    {"F1 in the Open dialog", Asker::OpenDialog},
};

const AskerCase EveryAsker[] = {
    {"Help > Contents", Asker::MainWindow},
    {"the Get all SY data dialog's Help button", Asker::GetAllDialog},
    {"F1 in the Open dialog", Asker::OpenDialog},
};

// Says on the display that a window manager runs, for as long as it lives.
struct ManagerSignUp {
    std::function<void()> takeDown = test::XOwnWindowManagerSelection();
    ~ManagerSignUp() { takeDown(); }
};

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

    // The help window once the server shows it, or null after the bound.
    static HelpWindow* ShownHelp() {
        auto* help = dynamic_cast<QtHelp*>(Sys().help);
        if (!QTest::qWaitFor([help] { return help && help->window() && help->window()->isVisible(); },
                             ActivationWaitMs) ||
            !QTest::qWaitForWindowExposed(help->window(), ActivationWaitMs))
            return nullptr;
        return help->window();
    }

    // Asks for the help as the user does from the asker, the main window
    // active first, and runs `then` with the window that asked and the help
    // once the server shows it; a dialog that asked is cancelled after. False
    // when the help never showed.
    bool AskForHelp(Asker asker, const std::function<void(QWidget& asking, HelpWindow& help)>& then) {
        w().activateWindow();
        if (!BecomesActive(&w())) return false;
        if (asker == Asker::MainWindow) {
            HelpWindow* help = Contents();
            if (help) then(w(), *help);
            return help != nullptr;
        }
        bool shown = false;
        test::DialogDriver driver([&] {
            auto* dialog = test::ShownDialog<QDialog>();
            if (!dialog || !BecomesActive(dialog)) return false;
            if (asker == Asker::GetAllDialog) {
                QPushButton* button = test::ButtonReading(*dialog, "Help");
                if (!button) return false;
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                QTest::keyClick(dialog->windowHandle(), Qt::Key_F1);
            }
            HelpWindow* help = ShownHelp();
            if (!help) return false;
            shown = true;
            then(*dialog, *help);
            return false;  // the dialog is cancelled
        });
        if (asker == Asker::GetAllDialog)
            Main_Menu_Click(MainMenuArray::Receive_SubMenu, ReceiveGetAllItem, "");
        else
            Main_Menu_Click(MainMenuArray::file_menu, FileOpenItem, "");
        return shown;
    }

    // The help window closes, and is made anew when asked for again.
    static void CloseHelp() {
        auto* help = dynamic_cast<QtHelp*>(Sys().help);
        if (!help) return;
        help->Quit();
        ASSERT_TRUE(QTest::qWaitFor([help] { return !help->window(); }, ActivationWaitMs));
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
    const ManagerSignUp sign;
    const QPointer<HelpWindow> help = Contents();
    ASSERT_NE(help, nullptr);
    QWidget unplaced;
    unplaced.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&unplaced, ActivationWaitMs));
    EXPECT_EQ(XGeometry(help).topLeft(), XGeometry(&unplaced).topLeft());
}

// Asked for from a dialog, the help stands where a window first shown
// stands: below the main window's menu bar on a display without a window
// manager; where one runs, where the window manager puts it, the program
// asking for no place of its own (the place it would give, the top left
// corner of the screen, would put the frame's title bar above the screen).
TEST_F(HelpWindowTest, TheHelpAskedForFromADialogStandsWhereANewWindowWould) {
    ASSERT_FALSE(MenuBar().isEmpty());
    for (const AskerCase& c : DialogAskers) {
        for (const bool managed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (managed ? ", a window manager runs" : ", no window manager"));
            std::optional<ManagerSignUp> sign;
            if (managed) sign.emplace();
            bool clearOfMenuBar = false, asksForPlace = true;
            EXPECT_TRUE(AskForHelp(c.asker, [&](QWidget&, HelpWindow& help) {
                clearOfMenuBar = !XGeometry(&help).intersects(MenuBar());
                asksForPlace = test::XAsksForPlace(&help);
            })) << "no help";
            if (managed)
                EXPECT_FALSE(asksForPlace) << "the program places the help";
            else
                EXPECT_TRUE(clearOfMenuBar) << "the help covers the menu bar";
            CloseHelp();
        }
    }
}

// Where a window manager runs, a help window that the user has placed
// keeps its place when a dialog asks for it.
TEST_F(HelpWindowTest, AHelpWindowTheUserPlacedKeepsItsPlaceWhenADialogAsksForIt) {
    const ManagerSignUp sign;
    const QPoint placed(320, 240);
    for (const AskerCase& c : DialogAskers) {
        SCOPED_TRACE(c.what);
        w().activateWindow();
        ASSERT_TRUE(BecomesActive(&w()));
        const QPointer<HelpWindow> opened = Contents();
        ASSERT_NE(opened, nullptr);
        // Moved as a window manager moves a window the user drags.
        const std::uint32_t place[] = {static_cast<std::uint32_t>(placed.x()), static_cast<std::uint32_t>(placed.y())};
        xcb_configure_window(test::XConnection(), static_cast<xcb_window_t>(opened->winId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        xcb_flush(test::XConnection());
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened->geometry().topLeft() == placed; }, ActivationWaitMs));

        QPoint shownAt;
        bool same = false, asksForPlace = false;
        EXPECT_TRUE(AskForHelp(c.asker, [&](QWidget&, HelpWindow& help) {
            same = &help == opened;
            shownAt = XGeometry(&help).topLeft();
            asksForPlace = test::XAsksForPlace(&help);
        })) << "no help";
        EXPECT_TRUE(same) << "another help window";
        EXPECT_EQ(shownAt, placed);
        // Shown again over the dialog, it asks the window manager for the
        // place it had, which would otherwise place it anew.
        EXPECT_TRUE(asksForPlace) << "the help's place is left to the window manager";
        CloseHelp();
    }
}

// On a display without a window manager, the help closed with Escape hands
// the keyboard back to the window that asked for it, as a dialog closing
// does: the main window, whose menu keys work again, or the dialog. Where a
// window manager runs, the keyboard is its to give: the program gives it to
// no window.
TEST_F(HelpWindowTest, TheHelpClosedHandsTheKeyboardBackToTheWindowThatAskedForIt) {
    for (const AskerCase& c : EveryAsker) {
        for (const bool managed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (managed ? ", a window manager runs" : ", no window manager"));
            std::optional<ManagerSignUp> sign;
            if (managed) sign.emplace();
            bool helpActive = false, askerActive = false, askerHasKeys = false;
            const QWidget* activeAfter = &w();
            EXPECT_TRUE(AskForHelp(c.asker, [&](QWidget& asking, HelpWindow& help) {
                helpActive = BecomesActive(&help);
                if (!helpActive) return;
                const QPointer<HelpWindow> closing = &help;
                QTest::keyClick(help.windowHandle(), Qt::Key_Escape);
                if (!QTest::qWaitFor([&] { return !closing; }, ActivationWaitMs)) return;
                if (managed) {
                    QTest::qWait(200);  // an activation asked for would arrive now
                    activeAfter = QApplication::activeWindow();
                    return;
                }
                askerActive = BecomesActive(&asking);
                askerHasKeys = test::XInputFocus() == static_cast<xcb_window_t>(asking.winId());
            })) << "no help";
            EXPECT_TRUE(helpActive) << "the help did not take the keyboard";
            if (managed) {
                EXPECT_EQ(activeAfter, nullptr) << "the program gave the keyboard";
                continue;
            }
            EXPECT_TRUE(askerActive) << "the window that asked is not active again";
            EXPECT_TRUE(askerHasKeys) << "the window that asked has not the keyboard on the display";
            if (c.asker == Asker::MainWindow) {
                // The menu keys work: Alt+H opens the Help menu.
                QTest::keyClick(w().windowHandle(), Qt::Key_H, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor([this] { return w().HelpMenu()->isVisible(); }, ActivationWaitMs));
                w().HelpMenu()->close();
            }
        }
    }
}

}  // namespace
}  // namespace corvane
