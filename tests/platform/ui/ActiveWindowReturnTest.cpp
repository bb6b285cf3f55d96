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

#include "platform/ui/ActiveWindowReturn.h"

namespace corvane {
namespace {

// Bounds a wait for a window to become active; a hang only.
constexpr int ActivationWaitMs = 20000;

bool BecomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, ActivationWaitMs);
}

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

class ActiveWindowReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.setWindowTitle("Main");
        main.show();
        main.activateWindow();
        ASSERT_TRUE(BecomesActive(&main));
    }

    ActiveWindowReturn watcher;
    QWidget main;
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog first(&main), second(&main);
        first.setWindowTitle("First");
        second.setWindowTitle("Second");
        c.run(first, second);
        EXPECT_TRUE(BecomesActive(&main));
    }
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

}  // namespace
}  // namespace corvane
