#include "platform/ui/QtHelp.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/ui/ActiveWindowReturn.h"

namespace corvane {

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("Corvane Help");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 520);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel("Search:"));
    search_ = new QLineEdit;
    search_->setObjectName("HelpSearch");
    bar->addWidget(search_);
    auto* find = new QPushButton("&Find");
    bar->addWidget(find);
    layout->addLayout(bar);
    browser_ = new QTextBrowser;
    browser_->setOpenLinks(true);
    layout->addWidget(browser_);
    if (QFile::exists(helpFile))
        browser_->setSource(QUrl::fromLocalFile(helpFile));
    else
        browser_->setHtml("<p>The help document " + helpFile.toHtmlEscaped() + " cannot be found.</p>");
    connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::FindNext);
    connect(find, &QPushButton::clicked, this, &HelpWindow::FindNext);
    ActiveWindowReturn::HandsKeyboardBack(this);
}

void HelpWindow::ShowAnchor(const QString& anchor) {
    browser_->scrollToAnchor(anchor);
    ComeForward();
}

void HelpWindow::FocusSearch() {
    ComeForward();
    search_->setFocus();
    search_->selectAll();
}

void HelpWindow::ComeForward() {
    // Asked for from a modal dialog, the window stands over that dialog
    // (owned by it, so the dialog does not block it) until the dialog goes.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this) modal = nullptr;
    if (modal && parentWidget() != modal) {
        SetOwner(modal);
        modal->installEventFilter(this);
    }
    show();
    raise();
    activateWindow();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // The dialog that owned the window closes: the window stays, on its own.
    if (watched == parentWidget() && (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
        watched->removeEventFilter(this);
        if (SetOwner(nullptr)) show();
    }
    return QWidget::eventFilter(watched, event);
}

bool HelpWindow::SetOwner(QWidget* owner) {
    // A window not yet shown keeps the place the program gave it, if any,
    // and is otherwise left to the window manager, as any new window is:
    // given the place it never had (the top left corner of the screen), its
    // frame's title bar would stand above the screen.
    const bool shown = isVisible();
    const QRect place = geometry();
    setParent(owner, windowFlags() | Qt::Window);
    if (!shown) return false;
    // A window on the screen keeps its place. Shown again, a window is
    // placed anew by a window manager unless it asks for its place; the
    // widget leaves a place it already has alone, so the native window asks.
    setGeometry(place);
    if (QWindow* native = windowHandle()) native->setGeometry(place);
    return true;
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::FindNext() {
    const QString text = search_->text();
    if (text.isEmpty()) return;
    if (!browser_->find(text)) {
        browser_->moveCursor(QTextCursor::Start);
        browser_->find(text);
    }
}

HelpWindow* QtHelp::Window() {
    if (!window_) {
        window_ = new HelpWindow(helpFile_);
        PlaceFirst(*window_);
    }
    return window_;
}

void QtHelp::PlaceFirst(HelpWindow& window) const {
    if (!menuBar_ || !menuBar_->isVisible() ||
        !ActsForWindowManager(QGuiApplication::platformName(), menuBar_->window()->windowHandle()))
        return;
    window.move(menuBar_->mapToGlobal(QPoint(0, menuBar_->height())));
}

void QtHelp::ShowContext(int contextId) {
    Window()->ShowAnchor(QString("ctx%1").arg(contextId));
}

void QtHelp::ShowCommand(int command) {
    switch (command) {
        case HelpIndex: Window()->ShowAnchor("index"); break;
        case HelpSearch:
            Window()->ShowAnchor("contents");
            Window()->FocusSearch();
            break;
        default: Window()->ShowAnchor("contents"); break;
    }
}

void QtHelp::Quit() {
    if (window_) window_->close();
}

}  // namespace corvane
