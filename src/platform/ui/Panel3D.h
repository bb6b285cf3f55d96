#pragma once
// The 3-D panel of the program's windows: a raised frame with its caption
// along the top and its controls below it.
#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace corvane {

class Panel3D : public QFrame {
    Q_OBJECT
public:
    explicit Panel3D(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    // Where the panel's controls go, below the caption.
    QVBoxLayout* Body() const { return body_; }

private:
    QLabel* caption_;
    QVBoxLayout* body_;
};

}  // namespace corvane
