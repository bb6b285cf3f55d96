/*
 * Implements the upside-down slider by keeping the negated value in the Qt scroll bar and
 * converting at every accessor. Qt's valueChanged, sliderPressed and sliderReleased are turned
 * into Change and Scroll, so that a drag gives Scroll for each step and one Change at the end. The
 * press override serves sliders too short for a movable thumb, and AttachBeside fills and places
 * the slider with its signals blocked.
 */
#include "editors/shared/ui/ValueSlider.h"

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueCell.h"

namespace corvane {

// Qt's scroll bar holds the negated value: its minimum (the top) is -Top(),
// its maximum (the bottom) -Bottom(), so its arrows, page steps and wheel move
// the value the way the designs have it: up is more.
ValueSlider::ValueSlider(int index, QWidget* parent) : QScrollBar(Qt::Vertical, parent), index_(index) {
    QScrollBar::setRange(0, 0);
    setSingleStep(1);
    setPageStep(1);
    // isSliderDown tells a thumb drag from every other source of a value change.
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (isSliderDown())
            emit Scroll(index_);
        else
            emit Change(index_);
    });
    connect(this, &QScrollBar::sliderPressed, this, [this] { pressedAt_ = value(); });
    // pressedAt_ is taken at the press, so a drag that ends where it began raises no Change.
    connect(this, &QScrollBar::sliderReleased, this, [this] {
        if (value() != pressedAt_) emit Change(index_);
    });
    hide();
}

void ValueSlider::mousePressEvent(QMouseEvent* event) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const auto part = [&](QStyle::SubControl sc) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, sc, this);
    };
    const QRect up = part(QStyle::SC_ScrollBarSubLine), down = part(QStyle::SC_ScrollBarAddLine);
    const QRect thumb = part(QStyle::SC_ScrollBarSlider);
    const int top = up.bottom() + 1, bottom = down.top() - 1;
    const int y = event->position().toPoint().y();
    // No room means the style gives no thumb, or the thumb is as tall as the whole space between
    // the arrows.
    const bool noRoom = !thumb.isValid() || thumb.height() >= bottom - top + 1;
    if (event->button() == Qt::LeftButton && noRoom && y >= top && y <= bottom && minimum() < maximum()) {
        // Where the thumb would stand between the arrows for the value.
        const double at = top + (bottom + 1 - top) * static_cast<double>(sliderPosition() - minimum()) /
                                    static_cast<double>(maximum() - minimum());
        // For example, with the arrows ending at 15 and starting at 26 the space is 16 to 25; with
        // Qt range -10 to 0 and position -5, at = 16 + 10 x 0.5 = 21, so a press at y 18 is a
        // page-sub, which lowers the negated Qt value and so raises Value() by one page.
        triggerAction(y < at ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
        event->accept();
        return;
    }
    QScrollBar::mousePressEvent(event);
}

void ValueSlider::SetRange(int bottom, int top) {
    if (top < bottom) std::swap(top, bottom);
    // For example, SetRange(0, 127) gives the Qt range -127 to 0, so Top() is 127 and Bottom() is
    // 0.
    QScrollBar::setRange(-top, -bottom);
}

void ValueSlider::SetValue(int v) {
    // The clamp runs in user values before negating; Qt raises valueChanged only when the stored
    // value actually moves.
    setValue(-std::clamp(v, Bottom(), Top()));
}

void ValueSlider::AttachBeside(const ValueCell& cell, int bottom, int top, int value, double width, double gap) {
    // The blocker stops valueChanged for the whole call, so neither the range change nor the new
    // value reaches Change.
    const QSignalBlocker quiet(this);
    SetRange(bottom, top);
    SetValue(value);
    if (DrawingSurface* surface = DrawingSurface::Of(this); surface && surface == DrawingSurface::Of(&cell)) {
        surface->Place(this, surface->Left(&cell) + surface->Width(&cell) + gap, surface->Top(&cell), width,
                       surface->Height(&cell));
    } else {
        const QRect c = cell.geometry();
        // Without a shared surface the gap and width are truncated to whole pixels.
        setGeometry(c.right() + 1 + static_cast<int>(gap), c.top(), static_cast<int>(width), c.height());
    }
    show();
}

}  // namespace corvane
