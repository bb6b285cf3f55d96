// When a dialog of the program closes, the window that was active before it
// is active again, as a desktop's window manager makes it: on a display
// without one nothing else does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <string>

#include "platform/ui/ActiveWindowReturn.h"
#include "support/ActiveWindowWait.h"

namespace corvane {
namespace {

using test::ActivationWaitMs;
using test::BecomesActive;

// Runs the dialog modally: once it has the keyboard, `whileUp` plays the
// user at it.
void RunModal(QDialog& dialog, const std::function<void()>& whileUp) {
    QTimer::singleShot(0, &dialog, [&dialog, &whileUp] {
        if (BecomesActive(&dialog))
            whileUp();
        else
            dialog.reject();  // ends a failing test
    });
    dialog.exec();
}

// Escape pressed and let go: the dialog closes, and the program goes on (to
// another dialog, say) before it takes events again.
void Escape(QDialog& dialog) {
    QWindow* window = dialog.windowHandle();
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
}

// An activation asked for arrives as the program takes events again.
void LetActivationArrive() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Names the active window in a failure message.
std::string ActiveWindowName() {
    const QWidget* active = QApplication::activeWindow();
    return "active: " + (active ? active->windowTitle().toStdString() : std::string("none"));
}

// The desktop minimises or restores a window: only its state changes, as the
// platform reports it, without the program asking.
void SetStateAsTheDesktop(QWidget& window, Qt::WindowState state) {
    window.windowHandle()->setWindowStates(state);
    const bool minimised = state == Qt::WindowMinimized;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMinimized() == minimised; }, ActivationWaitMs));
}

class ActiveWindowReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.setWindowTitle("Main");
        monitor.setWindowTitle("Monitor");
        main.show();
        main.activateWindow();
        ASSERT_TRUE(BecomesActive(&main));
    }

    // Shows the window, as it was before it was minimised if it was, and
    // makes it the active one.
    static void Activate(QWidget& window) {
        window.showNormal();
        window.activateWindow();
        ASSERT_TRUE(BecomesActive(&window)) << ActiveWindowName();
    }

    // The window that had the keyboard closes, and no window of the program
    // is active.
    static void LeaveNoWindowActive() {
        QWidget away;
        away.setWindowTitle("Away");
        ASSERT_NO_FATAL_FAILURE(Activate(away));
        away.hide();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, ActivationWaitMs));
    }

    ActiveWindowReturn watcher;
    QWidget main;
    // A window of the program's own beside the main one, as the MIDI monitor
    // is; shown only by the tests that need it. The dialogs belong to the
    // main window.
    QWidget monitor{nullptr, Qt::Window};
};

TEST_F(ActiveWindowReturnTest, ADialogClosedWithTheKeyboardHandsItBack) {
    struct Case {
        const char* what;
        std::function<void(QDialog& first, QDialog& second)> run;
    };
    const Case cases[] = {
        {"one dialog", [](QDialog& first, QDialog&) { RunModal(first, [&] { Escape(first); }); }},
        // The question to save, answered, then the Save dialog: the second
        // shows before the program takes events again.
        {"a dialog shown as another closes",
         [](QDialog& first, QDialog& second) {
             RunModal(first, [&] { Escape(first); });
             RunModal(second, [&] { Escape(second); });
         }},
        {"a dialog over a dialog",
         [](QDialog& first, QDialog&) {
             RunModal(first, [&] {
                 QDialog over(&first);
                 over.setWindowTitle("Over");
                 RunModal(over, [&] { Escape(over); });
                 EXPECT_TRUE(BecomesActive(&first)) << "the dialog under it";
                 Escape(first);
             });
         }},
        // Enter in a name box while its list of completions is up, as in the
        // Open dialog: the dialog closes first, then the list.
        {"a dialog closed from its list of completions",
         [](QDialog& first, QDialog&) {
             auto* name = new QLineEdit(&first);
             name->setCompleter(new QCompleter(QStringList{"MORE.DAT"}, name));
             QObject::connect(name, &QLineEdit::returnPressed, &first, &QDialog::accept);
             RunModal(first, [&] {
                 QTest::keyClick(first.windowHandle(), 'M');
                 QWidget* completions = name->completer()->popup();
                 ASSERT_TRUE(QTest::qWaitFor([&] { return completions->isVisible(); }, ActivationWaitMs));
                 QTest::keyClick(first.windowHandle(), Qt::Key_Return);
             });
         }},
    };
    // The dialogs belong to the main window, and go back to the window that
    // was active when they were shown: the main window, or another window of
    // the program.
    for (QWidget* before : {&main, &monitor}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", shown while the " + before->windowTitle().toStdString() +
                         " window is active");
            ASSERT_NO_FATAL_FAILURE(Activate(*before));
            QDialog first(&main), second(&main);
            first.setWindowTitle("First");
            second.setWindowTitle("Second");
            c.run(first, second);
            EXPECT_TRUE(BecomesActive(before)) << ActiveWindowName();
        }
    }
}

// The window a closing dialog asks to become active is held for a dialog
// shown before it has become active (the Save dialog above), and no longer:
// a later dialog, shown while no window is active, goes back to the window
// it belongs to.
TEST_F(ActiveWindowReturnTest, TheWindowAskedForIsForgottenOnceAWindowBecomesActive) {
    ASSERT_NO_FATAL_FAILURE(Activate(monitor));
    QDialog question(&main);
    RunModal(question, [&] { Escape(question); });
    ASSERT_TRUE(BecomesActive(&monitor)) << ActiveWindowName();
    ASSERT_NO_FATAL_FAILURE(LeaveNoWindowActive());
    QDialog later(&main);
    RunModal(later, [&] { Escape(later); });
    EXPECT_TRUE(BecomesActive(&main)) << ActiveWindowName();
}

// The desktop minimises a dialog and restores it, the program does not: as
// it is minimised it hands the keyboard to no window, and as it is restored
// it takes no note of the window active then. Closed by the program, it goes
// back to the window that was active when the program showed it.
TEST_F(ActiveWindowReturnTest, ADialogMinimisedAndRestoredByTheDesktopKeepsTheWindowItGoesBackTo) {
    ASSERT_NO_FATAL_FAILURE(Activate(monitor));
    QDialog dialog(&main);
    dialog.setWindowTitle("Dialog");
    dialog.show();
    ASSERT_TRUE(BecomesActive(&dialog)) << ActiveWindowName();
    ASSERT_NO_FATAL_FAILURE(SetStateAsTheDesktop(dialog, Qt::WindowMinimized));
    LetActivationArrive();
    EXPECT_NE(QApplication::activeWindow(), &monitor) << "handed back as the dialog was minimised";
    // Meanwhile the user goes on in the main window.
    ASSERT_NO_FATAL_FAILURE(Activate(main));
    ASSERT_NO_FATAL_FAILURE(SetStateAsTheDesktop(dialog, Qt::WindowNoState));
    dialog.activateWindow();
    ASSERT_TRUE(BecomesActive(&dialog)) << ActiveWindowName();
    Escape(dialog);
    EXPECT_TRUE(BecomesActive(&monitor)) << ActiveWindowName();
}

// The window active when a dialog was shown, hidden or minimised while the
// dialog is up, is not made active as the dialog closes.
TEST_F(ActiveWindowReturnTest, AWindowHiddenOrMinimisedWhileTheDialogIsUpIsNotMadeActive) {
    struct Case {
        const char* what;
        std::function<void(QWidget&)> putAway;
    };
    const Case cases[] = {
        {"hidden", [](QWidget& window) { window.hide(); }},
        {"minimised", [](QWidget& window) { SetStateAsTheDesktop(window, Qt::WindowMinimized); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Activate(monitor));
        QDialog dialog(&main);
        RunModal(dialog, [&] {
            c.putAway(monitor);
            Escape(dialog);
        });
        LetActivationArrive();
        EXPECT_NE(QApplication::activeWindow(), &monitor) << ActiveWindowName();
        EXPECT_NE(QGuiApplication::focusWindow(), monitor.windowHandle());
    }
}

// Nor is a window hidden while the question to save is up held for the Save
// dialog shown as the question closes: no window was active when that was
// shown, and it goes back to the window it belongs to.
TEST_F(ActiveWindowReturnTest, AWindowHiddenWhileTheDialogIsUpIsNotHeldForTheNextDialog) {
    ASSERT_NO_FATAL_FAILURE(Activate(monitor));
    QDialog question(&main), save(&main);
    RunModal(question, [&] {
        monitor.hide();
        Escape(question);
    });
    RunModal(save, [&] { Escape(save); });
    EXPECT_TRUE(BecomesActive(&main)) << ActiveWindowName();
    EXPECT_FALSE(monitor.isVisible());
}

// A window asked to become active and closed before the platform reports it
// active is reported active while closed: a dialog shown then goes back to
// the window it belongs to, as one shown while no window is active.
TEST_F(ActiveWindowReturnTest, AWindowClosedAndStillReportedActiveIsNotReturnedTo) {
    ASSERT_NO_FATAL_FAILURE(Activate(monitor));
    ASSERT_NO_FATAL_FAILURE(Activate(main));
    monitor.activateWindow();
    monitor.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &monitor; }, ActivationWaitMs))
        << ActiveWindowName();
    ASSERT_FALSE(monitor.isVisible());
    QDialog dialog(&main);
    RunModal(dialog, [&] { Escape(dialog); });
    EXPECT_TRUE(BecomesActive(&main)) << ActiveWindowName();
}

// The first dialogs come up while no window of the program is active (as
// it starts, on a display without a window manager): closed, they hand the
// keyboard to the window they belong to.
TEST_F(ActiveWindowReturnTest, ADialogShownWhileNoWindowIsActiveHandsTheKeyboardToItsWindow) {
    QWidget away;
    away.show();
    away.activateWindow();
    ASSERT_TRUE(BecomesActive(&away));
    away.hide();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, ActivationWaitMs));
    QDialog first(&main), second(&main);
    RunModal(first, [&] { Escape(first); });
    RunModal(second, [&] { Escape(second); });
    EXPECT_TRUE(BecomesActive(&main));
}

// A dialog that the program closes while another window has the keyboard
// (a window opened from it; another program's, on a desktop) leaves the
// keyboard where it is.
TEST_F(ActiveWindowReturnTest, ADialogClosedWithoutTheKeyboardLeavesItWhereItIs) {
    QDialog dialog(&main);
    auto* other = new QWidget(&dialog, Qt::Window);  // not held up by the dialog
    RunModal(dialog, [&] {
        other->show();
        ASSERT_TRUE(BecomesActive(other));
        dialog.reject();
    });
    QCoreApplication::processEvents();  // an activation asked for would arrive now
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), other);
}

// A dialog that the program closes while no window of the program has the
// keyboard (another program's window has it, on a desktop; here the window
// that had it is gone) activates none.
TEST_F(ActiveWindowReturnTest, ADialogClosedWhileNoWindowHasTheKeyboardActivatesNone) {
    ASSERT_NO_FATAL_FAILURE(Activate(monitor));
    QDialog dialog(&main);
    RunModal(dialog, [&] {
        auto* other = new QWidget(&dialog, Qt::Window);  // not held up by the dialog
        other->show();
        EXPECT_TRUE(BecomesActive(other)) << ActiveWindowName();
        delete other;
        EXPECT_EQ(QGuiApplication::focusWindow(), nullptr);
        dialog.reject();
    });
    LetActivationArrive();
    EXPECT_EQ(QApplication::activeWindow(), nullptr) << ActiveWindowName();
}

}  // namespace
}  // namespace corvane
