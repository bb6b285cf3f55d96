#pragma once
// The help window: shows the program's help document (an HTML file with an
// anchor "ctxN" for each help context id N) with a search box.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/Help.h"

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

private:
    // Shows the window over every other, the modal dialog that asked for it
    // included, as the active window.
    void ComeForward();
    void FindNext();
    QTextBrowser* browser_;
    QLineEdit* search_;
};

class QtHelp final : public Help {
public:
    explicit QtHelp(QString helpFile) : helpFile_(std::move(helpFile)) {}
    void ShowContext(int contextId) override;
    void ShowCommand(int command) override;
    void Quit() override;
    HelpWindow* window() const { return window_; }

private:
    HelpWindow* Window();
    QString helpFile_;
    QPointer<HelpWindow> window_;
};

}  // namespace corvane
