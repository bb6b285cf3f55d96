#include "platform/ui/ManualDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace corvane {

void DragTarget::DragOver(QWidget*, const QPoint&) {}

DragTarget* DragTargetAt(const QPoint& global, QWidget** targetWidget) {
    for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<DragTarget*>(w)) {
            if (targetWidget) *targetWidget = w;
            return target;
        }
    }
    if (targetWidget) *targetWidget = nullptr;
    return nullptr;
}

ManualDrag::ManualDrag(QWidget* source, QWidget* events)
    : QObject(source), source_(source), events_(events ? events : source) {
    events_->installEventFilter(this);
}

ManualDrag::~ManualDrag() {
    // A control that goes while it is dragged ends its drag.
    if (state_ != State::Idle) Finish();
}

void ManualDrag::Start() {
    state_ = State::Dragging;
    pressedHidden_ = false;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::DragCopyCursor);
    if (Started) Started();
}

void ManualDrag::Finish() {
    if (state_ == State::Dragging) qApp->removeEventFilter(this);
    state_ = State::Idle;
    QApplication::restoreOverrideCursor();
    if (Ended) Ended();
}

void ManualDrag::Begin() {
    if (state_ == State::Idle) Start();
}

void ManualDrag::Cancel() {
    if (state_ == State::Dragging) Finish();
}

void ManualDrag::DropAt(const QPoint& global) {
    // The drop may show windows of its own: no event is taken from them.
    qApp->removeEventFilter(this);
    state_ = State::Dropping;
    QWidget* widget = nullptr;
    DragTarget* target = DragTargetAt(global, &widget);
    const QPointer<ManualDrag> self(this);
    if (target) target->DragDrop(source_, widget->mapFromGlobal(global));
    if (self && state_ == State::Dropping) Finish();
}

bool ManualDrag::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Hidden itself, not with a parent.
    if (type == QEvent::Hide && watched == events_ && events_->isHidden() && state_ == State::Dragging)
        pressedHidden_ = true;
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonPress)
        return false;
    // Mouse events reach a window before its widgets: only the widgets'
    // count, but for a control hidden under the held button (a page turned
    // under the pointer), to which the window sends nothing more.
    if (!watched->isWidgetType() && !(pressedHidden_ && state_ == State::Dragging)) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress) {
        // The dragging button went down again: its release never came. No
        // drop for it, and the press goes on.
        if (state_ == State::Dragging && mouse->button() == Qt::LeftButton) Finish();
        return false;
    }
    if (state_ == State::Idle) {
        if (watched != events_ || type != QEvent::MouseMove || !(mouse->buttons() & Qt::LeftButton)) return false;
        if (CanStart && !CanStart()) return false;
        Start();
        return true;
    }
    if (state_ != State::Dragging) return false;
    if (type == QEvent::MouseMove) {
        QWidget* widget = nullptr;
        if (DragTarget* target = DragTargetAt(global, &widget))
            target->DragOver(source_, widget->mapFromGlobal(global));
        return true;
    }
    if (mouse->button() != Qt::LeftButton) return true;
    DropAt(global);
    return true;
}

}  // namespace corvane
