#include "editors/shared/ui/ValueSlider.h"

#include <QSignalBlocker>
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
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (isSliderDown())
            emit Scroll(index_);
        else
            emit Change(index_);
    });
    connect(this, &QScrollBar::sliderPressed, this, [this] { pressedAt_ = value(); });
    connect(this, &QScrollBar::sliderReleased, this, [this] {
        if (value() != pressedAt_) emit Change(index_);
    });
    hide();
}

void ValueSlider::SetRange(int bottom, int top) {
    if (top < bottom) std::swap(top, bottom);
    QScrollBar::setRange(-top, -bottom);
}

void ValueSlider::SetValue(int v) {
    setValue(-std::clamp(v, Bottom(), Top()));
}

void ValueSlider::AttachBeside(const ValueCell& cell, int bottom, int top, int value, double width, double gap) {
    const QSignalBlocker quiet(this);
    SetRange(bottom, top);
    SetValue(value);
    if (DrawingSurface* surface = DrawingSurface::Of(this); surface && surface == DrawingSurface::Of(&cell)) {
        surface->Place(this, surface->Left(&cell) + surface->Width(&cell) + gap, surface->Top(&cell), width,
                       surface->Height(&cell));
    } else {
        const QRect c = cell.geometry();
        setGeometry(c.right() + 1 + static_cast<int>(gap), c.top(), static_cast<int>(width), c.height());
    }
    show();
}

}  // namespace corvane
