#pragma once
// Keys typed while the program was busy (reading a file, say) wait in the
// queue, and reach whatever has the keyboard when the program takes events
// again: not what the user saw when typing them. A window that takes the
// keyboard at the end of such work turns them away: from Drop() until the
// queue has been read through once, after the work hands back to the event
// loop, no key reaches the window or any control in it. Keys typed after
// that reach it as usual.
#include <QObject>
#include <QPointer>

class QWidget;

namespace corvane {

class QueuedKeysDrop : public QObject {
    Q_OBJECT
public:
    // window: the window whose controls the queued keys must not reach.
    explicit QueuedKeysDrop(QWidget* window);
    ~QueuedKeysDrop() override;

    // Turns away the keys that are queued now or come in until the program
    // takes events again.
    void Drop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the queue through, turning its keys away, then lets keys pass.
    void ReadQueueThrough();

    QPointer<QWidget> window_;
    bool armed_ = false;
    bool reading_ = false;
};

}  // namespace corvane
