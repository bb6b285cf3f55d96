// The bar graphs' handles: a press of the left button on a handle starts its
// drag, every pointer move until a button is released redraws its column at
// the value under the pointer and sends it, and its value text is painted
// again. The drag rides on the pointer grab the handle takes when it is
// pressed, so a move past the page's edges still reaches it (and holds at
// the page's bounds).
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <algorithm>

#include "base/Geometry.h"
#include "editors/common/CommonElementPages.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MouseKeys.h"

namespace corvane {

namespace {

constexpr int DragOverState = 2;

// The element of a handle: its Tag + 1 (0 for a Tag that is none of 0-3).
int ElementOf(const QWidget* handle) {
    bool ok = false;
    const int tag = TagOf(handle).toInt(&ok);
    return ok && tag >= 0 && tag < ElementPageElements ? tag + 1 : 0;
}

}  // namespace

void Common_Editor::SetBarScale() {
    const UserScale s = BarGraphScale(state_.BarMaxValue, state_.BarMinValue);
    Picture1->Scale(s.left, s.top, s.right, s.bottom);
}

bool Common_Editor::eventFilter(QObject* watched, QEvent* event) {
    const auto found = std::find(Picture2.begin(), Picture2.end(), watched);
    if (found == Picture2.end()) return QWidget::eventFilter(watched, event);
    const int index = static_cast<int>(found - Picture2.begin());
    QFrame* handle = *found;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Press and release give the place in the handle, in twips.
    const double x = mouse->position().x() * TwipsPerPixel;
    const double y = mouse->position().y() * TwipsPerPixel;
    switch (type) {
        case QEvent::MouseButtonPress:
            Picture2_MouseDown(index, ButtonOf(mouse->button()), ShiftOf(mouse->modifiers()), x, y);
            break;
        case QEvent::MouseButtonRelease:
            Picture2_MouseUp(index, ButtonOf(mouse->button()), ShiftOf(mouse->modifiers()), x, y);
            break;
        default:
            if (draggedHandle_ == index) {
                const QPointF at = handle->mapTo(Picture1, mouse->position());
                Picture1_DragOver(handle, Picture1->ToUserX(at.x()), Picture1->ToUserY(at.y()), DragOverState);
            }
            break;
    }
    return true;
}

void Common_Editor::Picture2_MouseDown(int index, int button, int, double, double) {
    if (button != LeftButton || index < 0 || index >= BarHandleCount) return;
    draggedHandle_ = index;
    SetBarScale();
}

void Common_Editor::Picture2_MouseUp(int index, int, int, double, double) {
    if (draggedHandle_ == index) draggedHandle_ = -1;
}

void Common_Editor::Picture1_DragOver(QWidget* source, double, double y, int) {
    const auto found = std::find(Picture2.begin(), Picture2.end(), source);
    if (found == Picture2.end()) return;
    const int index = static_cast<int>(found - Picture2.begin());
    const int tab = SelectedTab();
    const int e = ElementOf(source);
    if (!IsBarPage(tab) || e == 0) return;
    const int max = state_.BarMaxValue;
    const int min = state_.BarMinValue;
    SetBarScale();
    const BarPlaces p = BarPlacesOf(tab, e, max, min);
    Picture1->CurrentX = p.barLeft;

    const bool limits = IsLimitPage(tab);
    QFrame* partner = nullptr;
    int partnerValue = 0;
    if (limits) {
        const int other = index < LowerHandleOffset ? index + LowerHandleOffset : index - LowerHandleOffset;
        partner = Picture2[static_cast<std::size_t>(other)];
        partnerValue = HandleValue(Picture1->Top(partner), Picture1->Height(partner));
    }
    const BarDrag drag = DragBarHandle(tab, index, e, y, max, min, partnerValue);

    // The column is cleared to the page's background and drawn again.
    Picture1->FilledBox(p.eraseLeft, min, p.eraseRight, max, Picture1->BackColor);
    Picture1->FilledBox(p.barLeft, drag.column.top, p.barRight, drag.column.bottom, DesignColor(BarColor));
    Redraw_Bar_Value(source, drag.column.top, tab);
    Picture1->CurrentX = p.handleLeft;
    const double height = Picture1->Height(source);
    if (partner) Picture1->Move(partner, p.handleLeft, HandleTop(drag.partnerValue, height));
    Picture1->Move(source, p.handleLeft, HandleTop(drag.handleValue, height));
    if (limits) {
        const BarTextBox box = LowerValueBox(e, max);
        Picture1->FilledBox(box.left, box.top, box.right, box.bottom, Picture1->BackColor);
        Picture1->PrintAt(box.textX, box.textY, BarValueText(tab, drag.column.bottom));
    }
    Picture1->DrawWidth = BaselineWidth;
    Picture1->Line(p.barLeft, 0, p.barRight, 0);
    Picture1->DrawWidth = 1;
    // Every move sends, also one that leaves the value as it was.
    Send(drag.send);
}

void Common_Editor::Redraw_Bar_Value(QWidget* handle, int value, int tab) {
    const int e = ElementOf(handle);
    if (e == 0) return;
    const BarTextBox box = UpperValueBox(SelectedTab(), e, state_.BarMaxValue);
    Picture1->FilledBox(box.left, box.top, box.right, box.bottom, Picture1->BackColor);
    Picture1->PrintAt(box.textX, box.textY, BarValueText(tab, value));
}

}  // namespace corvane
