#pragma once
// The help window: shows the program's help document (an HTML file with an
// anchor "ctxN" for each help context id N) with a search box. Escape closes
// it, as it does a dialog: on a display without a window manager the window
// has no frame to close it by, and closing it hands the keyboard back as a
// dialog does (ActiveWindowReturn).
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/Help.h"

class QKeyEvent;
class QLineEdit;
class QTextBrowser;

namespace corvane {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);
    void ShowAnchor(const QString& anchor);
    void FocusSearch();
    QTextBrowser* browser() const { return browser_; }
    QLineEdit* searchBox() const { return search_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the window over every other, the modal dialog that asked for it
    // included, as the active window.
    void ComeForward();
    // Makes the window a window of the owner's (which does not block it
    // while modal), or of none; true when it was on the screen (it is
    // hidden now).
    bool SetOwner(QWidget* owner);
    void FindNext();
    QTextBrowser* browser_;
    QLineEdit* search_;
};

class QtHelp final : public Help {
public:
    // menuBar: the main window's menu bar, which the help window leaves free
    // where it places the window itself (below).
    explicit QtHelp(QString helpFile, QWidget* menuBar = nullptr) : helpFile_(std::move(helpFile)), menuBar_(menuBar) {}
    void ShowContext(int contextId) override;
    void ShowCommand(int command) override;
    void Quit() override;
    HelpWindow* window() const { return window_; }

private:
    HelpWindow* Window();
    // On a display without a window manager the window would open at the
    // top left corner of the screen, over the main window's menu bar, with
    // no frame to move it by: it opens below the menu bar instead, at its
    // left end.
    void PlaceFirst(HelpWindow& window) const;
    QString helpFile_;
    QPointer<QWidget> menuBar_;
    QPointer<HelpWindow> window_;
};

}  // namespace corvane
