#include "librarian/ui/frmInitWarning.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "base/Geometry.h"
#include "platform/ui/Forms.h"

namespace corvane {

TwipsPoint InitWarningPlace(int mainWidthTwips, int mainHeightTwips) {
    return {mainWidthTwips / 2 - InitWarningWidthTwips / 2, mainHeightTwips / 2 - InitWarningHeightTwips * 3 / 4};
}

frmInitWarning::frmInitWarning(QWidget* parent) : QWidget(parent) {
    setObjectName("frmInitWarning");
    Frame1 = new QGroupBox(this);
    lblProductName = new QLabel(InitWarningText, Frame1);
    QFont font("Arial");
    font.setPointSizeF(15.75);
    font.setBold(true);
    lblProductName->setFont(font);
    lblProductName->adjustSize();
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(lblProductName, 0, Qt::AlignCenter);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
}

void Show_frmInitWarning(QMdiArea* area, bool shown) {
    static QPointer<QMdiSubWindow> window;
    if (!shown) {
        if (window) window->close();
        return;
    }
    if (window || !area) return;
    auto* form = new frmInitWarning;
    // A title bar and nothing on it: no system menu (which brings the close
    // box, and Ctrl+F4 and Ctrl+W to close it), no minimise or maximise
    // button. Above the other children, whichever of them the user or the
    // program brings forward while the download runs.
    window = area->addSubWindow(
        form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(Px(InitWarningWidthTwips), Px(InitWarningHeightTwips));
    QWidget* main = area->window();
    const TwipsPoint at = InitWarningPlace(Twips(main->width()), Twips(main->height()));
    window->move(area->mapFrom(main, QPoint(Px(at.left), Px(at.top))));
    window->show();
    BringHostForward(area);
}

}  // namespace corvane
