/*
 * Helpers that act on a window through its MDI frame, the QMdiSubWindow that is its parent widget,
 * when it has one, plus two values kept as dynamic properties on a widget: the program-closing
 * mark and the Tag. Given a null window, each helper does nothing or returns true, false or an
 * empty string.
 */
#include "platform/ui/Forms.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

namespace corvane {

namespace {

QMdiSubWindow* FrameOf(QWidget* form) {
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

}  // namespace

void ShowForm(QWidget* form) {
    if (!form) return;
    form->show();
    if (QMdiSubWindow* frame = FrameOf(form)) {
        // showNormal brings a minimised frame back to its normal state before it is shown.
        if (frame->isMinimized()) frame->showNormal();
        frame->show();
    }
}

void ShowFormMinimised(QWidget* form) {
    if (!form) return;
    form->show();
    if (QMdiSubWindow* frame = FrameOf(form)) frame->showMinimized();
}

bool CloseForm(QWidget* form) {
    if (!form) return true;
    // Closing through the frame makes the frame go with the form; the bool is that close's own
    // result.
    if (QMdiSubWindow* frame = FrameOf(form)) return frame->close();
    return form->close();
}

void SetFixedBorder(QWidget* form, bool minimiseButton) {
    QMdiSubWindow* frame = FrameOf(form);
    if (!frame) return;
    const bool visible = frame->isVisible();
    // Without the fixed-size hint an MDI frame can be sized by its border.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    if (minimiseButton) flags |= Qt::WindowMinimizeButtonHint;
    frame->setWindowFlags(flags);
    // Resizing to the size hint fits the frame around the form, since its fixed border can no
    // longer be dragged to size.
    frame->resize(frame->sizeHint());
    if (visible) frame->show();  // new flags hide a window
}

void BringHostForward(const QMdiArea* area) {
    QWidget* main = area ? area->window() : nullptr;
    if (!main || !main->isVisible()) return;
    main->raise();
    main->activateWindow();
}

namespace {
constexpr const char* ClosingByProgramProperty = "ClosingByProgram";
}  // namespace

bool ClosingByProgram(const QWidget* form) {
    return form && form->property(ClosingByProgramProperty).toBool();
}

void SetClosingByProgram(QWidget* form, bool byProgram) {
    if (form) form->setProperty(ClosingByProgramProperty, byProgram);
}

QString TagOf(const QObject* object) {
    return object ? object->property("Tag").toString() : QString();
}

void SetTag(QObject* object, const QString& tag) {
    if (object) object->setProperty("Tag", tag);
}

}  // namespace corvane
