/*
 * Tests of the help viewer, run against the program's own HTML help document. Each test builds a
 * QtHelp on a document path, opens its window through a context id or a help command, and reads
 * the window's browser, search box or focus. Quit closes the window, and the window is checked
 * only after events have been processed, because deletion happens then. The tests also cover help
 * asked for from inside a modal dialog, closing with Escape, and a document that does not exist.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "platform/ui/QtHelp.h"
#include "support/ActiveWindowWait.h"
#include "support/TestPaths.h"

namespace corvane {
namespace {

// The directory macro is joined to the file name with no separator, so it must end in one.
const QString HelpDocument = QString(CORVANE_PROGRAM_DIR) + "Corvane.html";

TEST(QtHelp, TopicsCommandsAndQuit) {
    QtHelp help(HelpDocument);
    help.ShowContext(40);
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->isVisible());
    EXPECT_TRUE(help.window()->browser()->toPlainText().contains("Quick start"));
    help.ShowCommand(HelpSearch);
    QApplication::processEvents();
    // Passes when the search box has the keyboard or when no widget of the program has focus at
    // all.
    EXPECT_TRUE(help.window()->searchBox()->hasFocus() || !QApplication::focusWidget());
    help.Quit();
    QApplication::processEvents();
    EXPECT_EQ(help.window(), nullptr);  // closed and deleted
}

TEST(QtHelp, EveryContextIdTheProgramUsesHasItsAnchor) {
    QtHelp help(HelpDocument);
    help.ShowCommand(HelpContents);
    const QString html = help.window()->browser()->toHtml();
    // Each id the program passes must appear as an anchor of the form ctx plus the id; for
    // example, 2910 must appear as ctx2910.
    for (int id : {10, 40, 200, 300, 800, 1000, 1100, 1200, 1300, 1600, 2910, 2920, 2930, 2940, 2950, 2960})
        EXPECT_TRUE(html.contains(QString("ctx%1").arg(id))) << id;
    EXPECT_TRUE(html.contains("index"));
    help.Quit();
}

TEST(QtHelp, HelpAskedForFromAModalDialogComesAboveItAsTheActiveWindowAndOutlivesIt) {
    QtHelp help(HelpDocument);
    QWidget main;
    main.show();
    QDialog dialog(&main);
    QPointer<QWidget> activeWhileModal;
    QTimer::singleShot(0, &dialog, [&] {
        help.ShowContext(40);
        // Waits at most 20 rounds of 10 ms for the help to become active while the dialog's own
        // loop is running.
        for (int i = 0; i < 20 && QApplication::activeWindow() != help.window(); ++i) QTest::qWait(10);
        activeWhileModal = QApplication::activeWindow();
        dialog.reject();
    });
    dialog.exec();
    ASSERT_NE(help.window(), nullptr);
    EXPECT_EQ(activeWhileModal, help.window());
    QApplication::processEvents();
    EXPECT_TRUE(help.window()->isVisible()) << "the dialog closed; the help stays";
    // With no parent, the help window is not owned by the dialog or by the main window.
    EXPECT_EQ(help.window()->parentWidget(), nullptr);
    help.Quit();
}

// Escape, wherever the keyboard is in the help window, closes it; asked for
// again, the help shows.
TEST(QtHelp, EscapeClosesTheWindowAndItShowsAgainWhenAskedFor) {
    QtHelp help(HelpDocument);
    // Each entry pairs a trace name with a function that picks the widget to focus.
    const std::pair<const char*, QWidget* (*)(HelpWindow&)> places[] = {
        {"search box", [](HelpWindow& window) -> QWidget* { return window.searchBox(); }},
        {"document", [](HelpWindow& window) -> QWidget* { return window.browser(); }},
    };
    for (const auto& [name, place] : places) {
        SCOPED_TRACE(name);
        help.ShowCommand(HelpContents);
        // The QPointer goes null once the window is deleted, so the check after Escape tells
        // deletion apart from mere hiding.
        QPointer<HelpWindow> window = help.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(test::BecomesActive(window));
        place(*window)->setFocus();
        ASSERT_TRUE(place(*window)->hasFocus());
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(window, nullptr) << "closed and deleted";

        help.ShowCommand(HelpContents);
        ASSERT_NE(help.window(), nullptr);
        EXPECT_TRUE(help.window()->isVisible());
        help.Quit();
        // Lets the deletion from Quit run before the next place shows the window again.
        QApplication::processEvents();
    }
}

TEST(QtHelp, AMissingDocumentSaysSo) {
    // The window still opens for a path that does not exist, and shows a message in place of the
    // document.
    QtHelp help("/nowhere/Corvane.html");
    help.ShowCommand(HelpIndex);
    EXPECT_TRUE(help.window()->browser()->toPlainText().contains("cannot be found"));
    help.Quit();
}

}  // namespace
}  // namespace corvane
