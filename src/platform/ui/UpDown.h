#pragma once
// The up-down control: a pair of arrow buttons that step a value beside
// them by one, holding it within its bounds. It keeps no value of its own:
// whoever owns the value answers Stepped.
#include <QWidget>

class QToolButton;

namespace corvane {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    // +1 for the upper arrow, -1 for the lower; held down, it repeats.
    void Stepped(int step);

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace corvane
