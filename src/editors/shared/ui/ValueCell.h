#pragma once
// A value cell (a member of a window's Label1 array): a label that shows a
// value's text. Setting a new caption runs its Change handler at once, before
// SetCaption returns; setting the caption it already shows runs nothing. A
// click with the left button runs Click. Members may be created at run time
// as copies of a designed one (ControlArray::Load).
#include <QLabel>
#include <string>
#include <string_view>

#include "platform/ui/Latin1.h"

namespace corvane {

class ValueCell : public QLabel {
    Q_OBJECT
public:
    explicit ValueCell(int index, QWidget* parent = nullptr);

    int Index() const { return index_; }

    QString Caption() const { return text(); }
    // The caption as the logic reads texts: one byte a character.
    std::string CaptionText() const { return text().toLatin1().toStdString(); }
    void SetCaption(const QString& caption);
    void SetCaption(std::string_view caption) {
        SetCaption(Latin1(caption));
    }

    // A single fixed border, as the value cells have.
    void SetBordered(bool bordered);
    bool Bordered() const;

    // A new member `index` with this one's parent, look and size, hidden.
    ValueCell* CopyAs(int index) const;

signals:
    void Change(int index);
    void Click(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    bool pressed_ = false;
};

}  // namespace corvane
