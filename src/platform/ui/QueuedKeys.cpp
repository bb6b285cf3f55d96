#include "platform/ui/QueuedKeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace corvane {

namespace {

// How long reading the queue through may take at the most, in milliseconds:
// it ends as soon as a pass finds nothing left.
constexpr int ReadThroughMs = 200;

}  // namespace

QueuedKeysDrop::QueuedKeysDrop(QWidget* window) : QObject(window), window_(window) {}

QueuedKeysDrop::~QueuedKeysDrop() {
    if (armed_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void QueuedKeysDrop::Drop() {
    if (armed_) return;
    armed_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    // Runs once the work that called Drop() has handed back to the event
    // loop (or a loop of its own runs).
    QTimer::singleShot(0, this, [this] { ReadQueueThrough(); });
}

void QueuedKeysDrop::ReadQueueThrough() {
    if (!armed_ || reading_) return;
    reading_ = true;
    // Everything waiting is delivered now, the keys turned away by the
    // filter; timers and sockets wait for the loop's next turn.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers,
                                    ReadThroughMs);
    reading_ = false;
    armed_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool QueuedKeysDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!window_ || !widget || (widget != window_ && !window_->isAncestorOf(widget)))
        return QObject::eventFilter(watched, event);
    // A shortcut taken as overridden goes to the control as a key, which is
    // then turned away too.
    event->accept();
    return true;
}

}  // namespace corvane
