#pragma once
// A value slider (a member of a window's VScroll1 array): a vertical scroll
// bar run upside down, its largest value at the top, so that moving it up
// raises the value. Top() and Bottom() are the values at the two ends (the
// bar's Min and Max in the designs). A change of its value by an arrow, a
// click in the trough, a key, the wheel or code runs Change at once; while
// its thumb is dragged each step runs Scroll instead, and the thumb's release
// runs Change once when the value moved. Setting the value it holds runs
// nothing. A window connects Scroll only where it follows the thumb as it
// moves. Where there is no room for the thumb to move, a click between the
// arrows steps as a click in the trough does.
//
// AttachBeside moves the slider to the cell it is to edit: it takes the
// cell's range and value (held within the range), stands against the cell's
// right edge on their drawing surface and shows itself, raising no Change
// meanwhile.
#include <QScrollBar>

namespace corvane {

class ValueCell;

class ValueSlider : public QScrollBar {
    Q_OBJECT
public:
    explicit ValueSlider(int index, QWidget* parent = nullptr);

    int Index() const { return index_; }

    int Top() const { return -minimum(); }
    int Bottom() const { return -maximum(); }
    // The range from bottom to top (given the other way round, the two are
    // swapped). The value is brought within it, running Change when it moves.
    void SetRange(int bottom, int top);
    void SetTop(int top) { SetRange(Bottom(), top); }

    int Value() const { return -value(); }
    // Sets the value, brought within the range.
    void SetValue(int v);

    // Range bottom to top, value held within it, placed `gap` user units right
    // of the cell, at its top and height, `width` units wide, and shown; no
    // Change is raised. The slider and the cell share a drawing surface (on
    // any other parent the units are pixels).
    void AttachBeside(const ValueCell& cell, int bottom, int top, int value, double width, double gap);

signals:
    void Change(int index);
    void Scroll(int index);

protected:
    // A slider too short for its thumb to move between its arrows (the cell
    // editors' sliders, a cell high): a press there steps a page toward it,
    // as a press in the trough beside the thumb does.
    void mousePressEvent(QMouseEvent* event) override;

private:
    int index_;
    int pressedAt_ = 0;  // the value when the thumb was taken
};

}  // namespace corvane
