/*
 * Implements the value cell: a plain-text label that reports caption changes and left-button
 * clicks with its array index, and can clone its look into a new hidden member. Change comes only
 * from SetCaption, and Click only from a left press followed by a left release inside the cell.
 */
#include "editors/shared/ui/ValueCell.h"

#include <QMouseEvent>

#include "editors/shared/ui/DrawingSurface.h"

namespace corvane {

ValueCell::ValueCell(int index, QWidget* parent) : QLabel(parent), index_(index) {
    // Texts such as "P32 - L <> R Slow" are shown as they are, never as markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    hide();
}

void ValueCell::SetCaption(const QString& caption) {
    // Comparing with the shown text first keeps a repeated caption from raising Change.
    if (caption == text()) return;
    setText(caption);
    emit Change(index_);
}

void ValueCell::SetBordered(bool bordered) {
    // Box with Plain gives the single flat line; NoFrame is what Bordered tests for.
    setFrameStyle(bordered ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
}

bool ValueCell::Bordered() const {
    return frameShape() != QFrame::NoFrame;
}

ValueCell* ValueCell::CopyAs(int index) const {
    auto* cell = new ValueCell(index, parentWidget());
    cell->setFrameStyle(frameStyle());
    cell->setLineWidth(lineWidth());
    cell->setAlignment(alignment());
    cell->setFont(font());
    cell->setPalette(palette());
    cell->setCursor(cursor());
    cell->setGeometry(geometry());
    // On a drawing surface the copy is also placed through the surface at the original's position
    // and size in the surface's units; elsewhere the copied pixel geometry stands.
    if (DrawingSurface* surface = DrawingSurface::Of(this))
        surface->Place(cell, surface->Left(this), surface->Top(this), surface->Width(this), surface->Height(this));
    return cell;
}

void ValueCell::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ValueCell::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only after a left press on this cell, and only when it lands inside the
    // cell.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // Click is raised after the base handler has run, and pressed_ is already cleared.
    if (click) emit Click(index_);
}

}  // namespace corvane
