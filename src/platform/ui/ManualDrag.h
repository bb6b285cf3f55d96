#pragma once
// Dragging a control by its own mouse tracking, as the program's lists drag
// their entries: press, move with the left button held, release. No QDrag
// and no platform drag loop, so the same path runs under a test.
#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace corvane {

// A widget that takes drops. The widget under the pointer, or the nearest of
// its parents that is a DragTarget, receives the drag.
class DragTarget {
public:
    virtual ~DragTarget() = default;
    // The pointer moved over the target while `source` is dragged; `pos` in
    // the target's own coordinates.
    virtual void DragOver(QWidget* source, const QPoint& pos);
    // The button was released over the target.
    virtual void DragDrop(QWidget* source, const QPoint& pos) = 0;
};

// The drop target under a screen position, and the widget that is that
// target; null when there is none.
DragTarget* DragTargetAt(const QPoint& global, QWidget** targetWidget = nullptr);

// The drag of one control. A mouse move with the left button held that
// reaches the control starts a drag when CanStart allows it; from then on
// every mouse move goes to the drop target under the pointer (DragOver), and
// the release of the button ends the drag wherever it happens: over a drop
// target its DragDrop runs first; then, however the drag ends (a drop, a
// release over any other window, a refused drop, the control closing),
// Ended runs. A press of the left button while the drag runs means that
// its release never came: the drag ends there without a drop, and the press
// is a press.
class ManualDrag : public QObject {
    Q_OBJECT
public:
    // source: the control dragged, which a drop target is given (its Tag
    // tells what is dragged). events: the widget that receives the source's
    // mouse events (a list box's viewport); the source itself when null.
    explicit ManualDrag(QWidget* source, QWidget* events = nullptr);
    ~ManualDrag() override;

    // May a drag start now? A drag starts always when not set.
    std::function<bool()> CanStart;
    std::function<void()> Started;
    std::function<void()> Ended;

    bool Active() const { return state_ != State::Idle; }
    // Starts the drag at once, for a control whose press begins it (no move
    // needed, CanStart not asked); a running drag goes on as it is.
    void Begin();
    QWidget* Source() const { return source_; }
    // Ends a running drag without a drop. While a drop runs it does nothing:
    // the drop ends the drag itself when it returns.
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Dragging, Dropping };
    void Start();
    void Finish();
    void DropAt(const QPoint& global);

    QWidget* source_;
    QWidget* events_;
    State state_ = State::Idle;
    // The control the button went down on was hidden while dragged: from
    // then on the window gives the button's moves and its release to no
    // widget, and the drag takes them from the window.
    bool pressedHidden_ = false;
};

}  // namespace corvane
