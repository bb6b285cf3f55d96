// The notice of the first-run names download: its text, size and place in
// the main window, one at a time, and its unloading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "base/Geometry.h"
#include "librarian/ui/frmInitWarning.h"

namespace corvane {
namespace {

TEST(InitWarningPlace, CentredAcrossAndAQuarterOfItsHeightAboveTheCentre) {
    const TwipsPoint at = InitWarningPlace(12000, 9000);
    EXPECT_EQ(at.left, 6000 - 3405);
    EXPECT_EQ(at.top, 4500 - 2283);  // three quarters of 3045, whole twips
}

TEST(InitWarningWindow, ShowsItsNoticeOnceInTheMainWindowAndUnloads) {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(800, 600);
    main.show();

    Show_frmInitWarning(area, true);
    Show_frmInitWarning(area, true);  // already open: still one
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* window = area->subWindowList().front();
    auto* form = qobject_cast<frmInitWarning*>(window->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->lblProductName->text().toStdString(), "Initialising - Please don't interrupt");
    EXPECT_TRUE(form->lblProductName->font().bold());
    EXPECT_DOUBLE_EQ(form->lblProductName->font().pointSizeF(), 15.75);
    EXPECT_EQ(window->size(), QSize(Px(6810), Px(3045)));
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    const TwipsPoint at = InitWarningPlace(Twips(main.width()), Twips(main.height()));
    EXPECT_EQ(area->mapTo(&main, window->pos()), QPoint(Px(at.left), Px(at.top)));

    Show_frmInitWarning(area, false);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().empty());
    Show_frmInitWarning(area, false);  // not open: nothing happens
    Show_frmInitWarning(area, true);   // opens again
    EXPECT_EQ(area->subWindowList().size(), 1);
    Show_frmInitWarning(area, false);
}

}  // namespace
}  // namespace corvane
