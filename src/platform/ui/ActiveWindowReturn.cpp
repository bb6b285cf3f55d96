#include "platform/ui/ActiveWindowReturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace corvane {

ActiveWindowReturn::ActiveWindowReturn() {
    QCoreApplication::instance()->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window) pending_ = nullptr;
    });
}

ActiveWindowReturn::~ActiveWindowReturn() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void ActiveWindowReturn::ActivateWhenFirstShown(QWidget* window) {
    firstShown_ = window;
}

bool ActiveWindowReturn::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The window's native window is exposed: it is on the screen.
    if (type == QEvent::Expose && firstShown_ && watched == firstShown_->windowHandle() &&
        firstShown_->windowHandle()->isExposed()) {
        QPointer<QWidget> window = firstShown_;
        firstShown_ = nullptr;
        if (!QGuiApplication::focusWindow() && !QApplication::activeModalWidget()) window->activateWindow();
        return false;
    }
    // A dialog shown or hidden by the program, not minimised or restored by
    // the desktop.
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous()) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow()) return false;
    if (type == QEvent::Show)
        Shown(dialog);
    else
        Closed(dialog);
    return false;
}

void ActiveWindowReturn::Shown(QWidget* dialog) {
    QWidget* before = QApplication::activeWindow();
    if (!before || before == dialog || !before->isVisible()) before = pending_;
    if (returnTo_.find(dialog) == returnTo_.end())
        connect(dialog, &QObject::destroyed, this, [this](QObject* gone) { returnTo_.erase(gone); });
    returnTo_[dialog] = before;
}

void ActiveWindowReturn::Closed(QWidget* dialog) {
    const auto it = returnTo_.find(dialog);
    if (it == returnTo_.end()) return;
    QPointer<QWidget> target = it->second;
    it->second = nullptr;
    // Only a dialog that has the keyboard as it closes hands it on: the
    // toolkit has let go of the dialog as the active window already, the
    // platform not yet, or has given it to a popup opened from the dialog
    // (the file name box's list of completions, closed after the dialog).
    // Another window of the program or another program that has it keeps
    // it.
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus || (focus != dialog->windowHandle() && focus->type() != Qt::Popup)) return;
    // A dialog shown while no window was active (the first ones, as the
    // program starts) hands the keyboard to the window it belongs to, as a
    // window manager gives it back to a dialog's owner.
    if (!target && dialog->parentWidget()) target = dialog->parentWidget()->window();
    if (!target || !target->isVisible() || target->isMinimized()) return;
    pending_ = target;
    target->activateWindow();
}

}  // namespace corvane
