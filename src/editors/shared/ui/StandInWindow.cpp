#include "editors/shared/ui/StandInWindow.h"

#include "platform/ui/Geometry.h"

namespace corvane {

StandInWindow::StandInWindow(const WindowDesign& design, QWidget* parent) : QWidget(parent), design_(design) {
    setWindowTitle(design.name);
    if (design.graphKind >= 0) SetTag(this, QString::number(design.graphKind));
    setFocusPolicy(Qt::StrongFocus);
}

QSize StandInWindow::sizeHint() const {
    return {Px(4500), Px(3000)};
}

}  // namespace corvane
