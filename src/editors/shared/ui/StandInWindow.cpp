/*
 * Builds the window from a WindowDesign that it keeps by reference, so the design must outlive the
 * window.
 */
#include "editors/shared/ui/StandInWindow.h"

#include "platform/ui/Geometry.h"
#include "shell/EditorToolbar.h"

namespace corvane {

StandInWindow::StandInWindow(const WindowDesign& design, QWidget* parent) : QWidget(parent), design_(design) {
    setWindowTitle(QString::fromLatin1(design.caption ? design.caption : design.name));
    if (design.graphKind >= 0) SetTag(this, QString::number(design.graphKind));
    setFocusPolicy(Qt::StrongFocus);
}

void StandInWindow::Form_Activate() {
    // Windows without an element type leave the toolbar as it is.
    if (design_.elementType != NoElement) Set_Editor_Toolbar(design_.elementType, design_.editorButton);
}

QSize StandInWindow::sizeHint() const {
    return {Px(4500), Px(3000)};
}

}  // namespace corvane
