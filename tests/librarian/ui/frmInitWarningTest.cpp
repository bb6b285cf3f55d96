// The notice of the first-run names download: its text, size and place in
// the main window, one at a time, and its unloading; that nothing the user
// does closes it; and that it stays in sight while the download runs, over
// the MIDI monitor and over the main window's other children.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <cmath>
#include <functional>
#include <optional>

#include "app/ui/MidiWindowsFixture.h"
#include "app/ui/WindowFit.h"
#include "base/Geometry.h"
#include "librarian/NamesDownload.h"
#include "librarian/NamesFiles.h"
#include "librarian/ui/frmInitWarning.h"
#include "midi/SysexEditor.h"
#include "midi/ui/MidiManager.h"
#include "platform/WindowTable.h"
#include "shell/ShellLogic.h"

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

// Clicks where the style draws the close box of an MDI child that has one.
void ClickWhereACloseBoxStands(QMdiSubWindow* frame) {
    QStyleOptionTitleBar title;
    title.initFrom(frame);
    title.titleBarFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    title.subControls = QStyle::SC_All;
    title.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, frame));
    const QRect closeBox =
        frame->style()->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarCloseButton, frame);
    ASSERT_FALSE(closeBox.isEmpty());
    QTest::mouseMove(frame, closeBox.center());
    QTest::mouseClick(frame, Qt::LeftButton, {}, closeBox.center());
}

// A key pressed where the keyboard is, the notice active in its main window.
std::function<void(QMdiSubWindow*)> Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [key, modifiers](QMdiSubWindow* frame) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : frame, key, modifiers);
    };
}

TEST(InitWarningWindow, NoClickOrKeyOfTheUserClosesIt) {
    struct Road {
        const char* what;
        std::function<void(QMdiSubWindow*)> act;
    };
    const Road roads[] = {
        {"a click where a close box stands", ClickWhereACloseBoxStands},
        {"Ctrl+F4, which closes the active child", Press(Qt::Key_F4, Qt::ControlModifier)},
        {"Ctrl+W, the standard key to close", Press(Qt::Key_W, Qt::ControlModifier)},
        {"Escape", Press(Qt::Key_Escape)},
    };
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(800, 600);
    main.show();
    main.activateWindow();
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        Show_frmInitWarning(area, true);
        ASSERT_EQ(area->subWindowList().size(), 1);
        const QPointer<QMdiSubWindow> frame = area->subWindowList().front();
        area->setActiveSubWindow(frame);
        road.act(frame);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame && frame->isVisible()) << "the user closed the notice";
        Show_frmInitWarning(area, false);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.isNull());
    }
}

// The order in which the windows of their own stand, as a display without a
// window manager keeps it: a window shown or raised goes to the top.
class TopLevelStacking : public QObject {
public:
    TopLevelStacking() { qApp->installEventFilter(this); }
    ~TopLevelStacking() override { qApp->removeEventFilter(this); }
    bool Above(const QWidget* upper, const QWidget* lower) const {
        return order_.indexOf(upper) > order_.indexOf(lower);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange)
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) {
                order_.removeAll(w);
                order_.append(w);
            }
        return false;
    }

private:
    QList<const QObject*> order_;  // bottom to top
};

// The first-run names download from the simulated SY99, started in the
// program's main window placed as at start-up on screens of 1280 x 800 and
// 1600 x 1000, with the MIDI monitor open over the main window's middle, as
// the user may have left it.
class InitWarningInProgram : public test::MidiWindowsFixture, public testing::WithParamInterface<QSize> {
protected:
    InitWarningInProgram() : MidiWindowsFixture("SY99", {.model = 2}) {}

    void SetUp() override {
        MidiWindowsFixture::SetUp();
        ProgramGlobals().ProgramDir = dir.path() + "/";
        Midi().SynthType = 2;
        Corvane_Startup_Form& main = shell->MainWindow();
        const PixelRect frame = MainWindowFrame({0, 0, GetParam().width(), GetParam().height()});
        main.showNormal();
        main.setGeometry(frame.left, frame.top, frame.width, frame.height);
        monitor = windows().WindowAs<MIDI_Manager_Form>(MidiManagerName);
        ASSERT_NE(monitor, nullptr);
        monitor->showNormal();
        monitor->move(main.geometry().center() - monitor->rect().center());
        monitor->raise();
        monitor->activateWindow();
        QApplication::processEvents();
    }

    // The notice's frame, when it is shown.
    QMdiSubWindow* Notice() const {
        for (QMdiSubWindow* frame : shell->MainWindow().MdiArea()->subWindowList())
            if (qobject_cast<frmInitWarning*>(frame->widget())) return frame;
        return nullptr;
    }
    // Whether `frame` stands above every other child of the main window that
    // it overlaps.
    static bool AboveTheOtherChildren(QMdiSubWindow* frame) {
        const QList<QMdiSubWindow*> stack = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (qsizetype i = stack.indexOf(frame) + 1; i < stack.size(); ++i)
            if (stack[i]->isVisible() && stack[i]->geometry().intersects(frame->geometry())) return false;
        return true;
    }

    TopLevelStacking stacking;
    QPointer<MIDI_Manager_Form> monitor;
};

TEST_P(InitWarningInProgram, StaysInSightWhileTheDownloadRuns) {
    Corvane_Startup_Form& main = shell->MainWindow();
    QMdiArea* area = main.MdiArea();
    services.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    int looks = 0;
    services.ui.onDoEvents = [&] {
        if (looks++ > 0) return;
        QApplication::processEvents();
        QMdiSubWindow* notice = Notice();
        ASSERT_NE(notice, nullptr);
        // The monitor stands where the notice is, in the main window's middle.
        const QRect onScreen(notice->mapToGlobal(QPoint(0, 0)), notice->size());
        ASSERT_TRUE(monitor->frameGeometry().intersects(onScreen));
        EXPECT_TRUE(stacking.Above(&main, monitor)) << "the main window with the notice under the MIDI monitor";
        EXPECT_EQ(QApplication::activeWindow(), &main);
        EXPECT_TRUE(area->viewport()->rect().contains(notice->geometry()));
        for (const std::string& misfit : test::Misfits(notice->widget())) ADD_FAILURE() << misfit;

        // Another child shown over it, and clicked by the user where the
        // notice leaves it uncovered: the notice stays above it.
        QWidget* other = windows().Show(SysexDataInputName);
        ASSERT_NE(other, nullptr);
        auto* otherFrame = qobject_cast<QMdiSubWindow*>(other->parentWidget());
        ASSERT_NE(otherFrame, nullptr);
        otherFrame->move(notice->pos() + QPoint(Px(600), Px(600)));
        EXPECT_TRUE(AboveTheOtherChildren(notice)) << "under a child the program showed";
        const QPoint corner(otherFrame->width() - Px(300), otherFrame->height() - Px(300));
        ASSERT_FALSE(notice->geometry().contains(otherFrame->mapToParent(corner)));
        QWidget* under = otherFrame->childAt(corner);
        QWidget* target = under ? under : otherFrame;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(otherFrame, corner));
        EXPECT_EQ(area->activeSubWindow(), otherFrame);
        EXPECT_TRUE(AboveTheOtherChildren(notice)) << "under a child the user clicked";
    };
    EXPECT_FALSE(Check_Name_Files(NamesRebuild, Sy99NamesFileName, WavSampsFileName));
    services.ui.onDoEvents = nullptr;
    EXPECT_GT(looks, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Notice(), nullptr);
}

// The notice as the first-run download opens it stands centred across the
// main window and a quarter of its own height above the main window's middle,
// by the main window's own size: its menu bar and status line leave the MDI
// area smaller than the window.
TEST_P(InitWarningInProgram, StandsCentredOnTheMainWindowAQuarterOfItsHeightHigh) {
    Corvane_Startup_Form& main = shell->MainWindow();
    ASSERT_LT(main.MdiArea()->height() + Px(300), main.height())
        << "the MDI area too nearly as high as the main window to tell them apart";
    services.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    std::optional<QPoint> place;
    QSize mainSize;
    services.ui.onDoEvents = [&] {
        if (place) return;
        QApplication::processEvents();
        QMdiSubWindow* notice = Notice();
        ASSERT_NE(notice, nullptr);
        place = notice->mapTo(&main, QPoint(0, 0));
        mainSize = main.size();
    };
    EXPECT_FALSE(Check_Name_Files(NamesRebuild, Sy99NamesFileName, WavSampsFileName));
    services.ui.onDoEvents = nullptr;
    ASSERT_TRUE(place);
    // Twips: Left = main Width / 2 - 6810 / 2, Top = main Height / 2 - 0.75 x 3045.
    const double left = Twips(mainSize.width()) / 2.0 - 6810 / 2.0;
    const double top = Twips(mainSize.height()) / 2.0 - 0.75 * 3045;
    EXPECT_LE(std::abs(place->x() - left / TwipsPerPixel), 1.0) << place->x() << " for " << left << " twips";
    EXPECT_LE(std::abs(place->y() - top / TwipsPerPixel), 1.0) << place->y() << " for " << top << " twips";
}

std::string NoticeScreenName(const testing::TestParamInfo<QSize>& info) {
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

INSTANTIATE_TEST_SUITE_P(Screens, InitWarningInProgram, testing::Values(QSize(1280, 800), QSize(1600, 1000)),
                         NoticeScreenName);

}  // namespace
}  // namespace corvane
