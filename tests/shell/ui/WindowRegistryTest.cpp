/*
 * Tests of the window registry that the startup form exposes through Windows(). The fixture shows
 * the main window and registers four designs, whose factories build forms that count their
 * creation, loads, activations and close attempts into Counts records the fixture owns. Each test
 * drives the registry through Load, Show, Unload, IsLoaded and Window, or through the free
 * functions ShowForm and CloseForm, then checks those counts and the Qt state of frames, the MDI
 * area and the active windows. Placement tests size the main window first, so the work area's
 * geometry is settled before they build their cases.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/ui/Forms.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ScopedServices.h"

namespace corvane {
namespace {

// The two MDI-child designs let one window be shown while the other is checked. The four designs
// differ only in name and hosting, and their remaining fields are the same.
constexpr WindowDesign ChildDesign{"Test_Child", WindowHosting::MdiChild, EditorGroup::None, NoElement, -1, -1};
constexpr WindowDesign OtherDesign{"Test_Other", WindowHosting::MdiChild, EditorGroup::None, NoElement, -1, -1};
constexpr WindowDesign DialogDesign{"Test_Dialog", WindowHosting::Modal, EditorGroup::None, NoElement, -1, -1};
constexpr WindowDesign OwnDesign{"Test_Own", WindowHosting::TopLevel, EditorGroup::None, NoElement, -1, -1};

// The fixture holds these records, so the counts outlive the forms the registry deletes.
// closingByProgram gets one entry per closeEvent, refused closes included, in the order they
// arrive.
struct Counts {
    int made = 0, loads = 0, activations = 0, closes = 0;
    std::vector<bool> closingByProgram;  // at each close
};

// A form whose hooks only count. Setting refuseClose makes it turn down every close, and onLoad
// lets a test act from inside Form_Load, while the registry is still loading the form.
class TestForm : public QWidget, public MdiForm {
public:
    explicit TestForm(Counts& counts) : counts_(counts) {
        ++counts_.made;
        setWindowTitle("Test form");
    }
    bool refuseClose = false;
    std::function<void(TestForm*)> onLoad;
    void Form_Load() override {
        ++counts_.loads;
        if (onLoad) onLoad(this);
    }
    void Form_Activate() override { ++counts_.activations; }

protected:
    // Counts every attempt before deciding, so a refused close is counted too. ClosingByProgram is
    // read at this moment, while the close is under way.
    void closeEvent(QCloseEvent* event) override {
        ++counts_.closes;
        counts_.closingByProgram.push_back(ClosingByProgram(this));
        if (refuseClose) event->ignore();
    }

private:
    Counts& counts_;
};

// Has no close hook, so a dialog test can check only how many were made and loaded.
class TestDialog : public QDialog, public MdiForm {
public:
    explicit TestDialog(Counts& counts) : counts_(counts) { ++counts_.made; }
    void Form_Load() override { ++counts_.loads; }

private:
    Counts& counts_;
};

class WindowRegistryTest : public ::testing::Test {
protected:
    // The factories capture this, so every form writes into the fixture's Counts. The child
    // factory copies onLoad when it builds a form, so a test must set onLoad before its Load.
    void SetUp() override {
        main.show();
        windows().Register(ChildDesign, [this] {
            auto* form = new TestForm(child);
            form->onLoad = onLoad;
            return form;
        });
        windows().Register(OtherDesign, [this] { return new TestForm(other); });
        windows().Register(DialogDesign, [this] { return new TestDialog(dialog); });
        windows().Register(OwnDesign, [this] { return new TestForm(own); });
    }
    WindowRegistry& windows() { return main.Windows(); }
    // Returns null when the form's parent is not an MDI frame, as for a window of its own.
    QMdiSubWindow* FrameOf(QWidget* form) { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }

    // Declared before main, so it is built before the main window and destroyed after it.
    test::ScopedServices services;
    Corvane_Startup_Form main;
    Counts child, other, dialog, own;
    std::function<void(TestForm*)> onLoad;
};

// The factory runs once: a second Load and a Show both return the first instance, and Form_Load is
// not called again.
TEST_F(WindowRegistryTest, ASecondLoadGivesTheSameInstanceLoadedOnce) {
    QWidget* first = windows().Load("Test_Child");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(windows().Load("Test_Child"), first);
    EXPECT_EQ(windows().Show("Test_Child"), first);
    EXPECT_EQ(child.made, 1);
    EXPECT_EQ(child.loads, 1);
    EXPECT_EQ(first->objectName(), "Test_Child");
    EXPECT_EQ(FrameOf(first)->mdiArea(), main.MdiArea());
}

// Activations count Form_Activate calls. Both Show and a direct setActiveSubWindow raise the
// count: 0 after Load, 1 after Show, 2 after the frame is made active again.
TEST_F(WindowRegistryTest, ALoadedWindowStaysHiddenUntilShownAndShowingActivatesIt) {
    QWidget* form = windows().Load("Test_Child");
    EXPECT_FALSE(FrameOf(form)->isVisible());
    EXPECT_EQ(child.activations, 0);
    windows().Show("Test_Child");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(main.MdiArea()->activeSubWindow(), FrameOf(form));
    EXPECT_EQ(child.activations, 1);
    windows().Show("Test_Other");
    main.MdiArea()->setActiveSubWindow(FrameOf(form));
    EXPECT_EQ(child.activations, 2);
}

// Each call emits aboutToShow, as opening the menu does, so the menu rebuilds its list. The first
// four actions are fixed and end with a separator at index 3, and the window names follow. The
// loaded but hidden form is left out until it is shown.
TEST_F(WindowRegistryTest, TheWindowMenuListsTheShownWindowsOnlyEachTimeItOpens) {
    windows().Load("Test_Child")->setWindowTitle("Loaded");
    windows().Show("Test_Other")->setWindowTitle("Shown");
    const auto listed = [this] {
        emit main.WindowMenu()->aboutToShow();
        QStringList names;
        const auto actions = main.WindowMenu()->actions();
        EXPECT_TRUE(actions.size() >= 4 && actions[3]->isSeparator());
        for (int i = 4; i < actions.size(); ++i) names << actions[i]->text();
        return names;
    };
    EXPECT_EQ(listed(), QStringList{"Shown"});
    // Opened again, it lists the windows anew: none twice, the one shown
    // since among them.
    windows().Show("Test_Child");
    EXPECT_EQ(listed(), (QStringList{"Loaded", "Shown"}));
}

// Unload reports success when there is nothing to close, even for an unregistered name. It makes
// no form and closes none.
TEST_F(WindowRegistryTest, UnloadingAWindowThatIsNotOpenDoesNothing) {
    EXPECT_TRUE(windows().Unload("Test_Child"));
    EXPECT_TRUE(windows().Unload("No_Such_Window"));
    EXPECT_EQ(child.made, 0);
    EXPECT_EQ(child.closes, 0);
    EXPECT_FALSE(windows().IsLoaded("Test_Child"));
    EXPECT_EQ(windows().Load("No_Such_Window"), nullptr);
}

// Each case shows a fresh form, closes it one way, and loads again. The count rises by two, one
// for the Show and one for the reload, which proves the closed instance was not reused. The last
// Unload leaves the next case starting from nothing.
TEST_F(WindowRegistryTest, AWindowClosedAnyWayIsGoneAndLoadsAnew) {
    struct Case {
        const char* how;
        std::function<void(WindowRegistry&, QWidget*, QMdiSubWindow*)> close;
    };
    const Case cases[] = {
        {"by the program", [](WindowRegistry& w, QWidget*, QMdiSubWindow*) { EXPECT_TRUE(w.Unload("Test_Child")); }},
        {"by its own Close", [](WindowRegistry&, QWidget* form, QMdiSubWindow*) { EXPECT_TRUE(CloseForm(form)); }},
        {"by the frame's close box", [](WindowRegistry&, QWidget*, QMdiSubWindow* frame) { frame->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int made = child.made;
        QWidget* form = windows().Show("Test_Child");
        c.close(windows(), form, FrameOf(form));
        EXPECT_FALSE(windows().IsLoaded("Test_Child"));
        EXPECT_EQ(windows().Window("Test_Child"), nullptr);
        QWidget* again = windows().Load("Test_Child");
        EXPECT_EQ(child.made, made + 2);
        EXPECT_FALSE(FrameOf(again)->isVisible());
        windows().Unload("Test_Child");
    }
}

// A refused close makes Unload return false and leaves the same form registered and visible.
// Clearing refuseClose lets the next Unload succeed.
TEST_F(WindowRegistryTest, AWindowThatRefusesToCloseStaysLoaded) {
    auto* form = static_cast<TestForm*>(windows().Show("Test_Child"));
    form->refuseClose = true;
    EXPECT_FALSE(windows().Unload("Test_Child"));
    EXPECT_EQ(windows().Window("Test_Child"), form);
    EXPECT_TRUE(form->isVisible());
    form->refuseClose = false;
    EXPECT_TRUE(windows().Unload("Test_Child"));
}

// CloseForm runs inside Form_Load, so the registry must drop the form before Load returns. Load
// then returns null.
TEST_F(WindowRegistryTest, AWindowThatClosesItselfWhileItLoadsIsNotLoaded) {
    onLoad = [](TestForm* form) { CloseForm(form); };
    EXPECT_EQ(windows().Load("Test_Child"), nullptr);
    EXPECT_FALSE(windows().IsLoaded("Test_Child"));
}

// A modal Show runs its own event loop until the dialog closes, so the zero-delay timer fires
// inside that loop, while the dialog is the active modal widget. Show returns null for a modal
// design.
TEST_F(WindowRegistryTest, ADialogIsShownModallyAndGoesWhenClosed) {
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        wasModal = shown && shown == windows().Window("Test_Dialog");
        EXPECT_TRUE(windows().Unload("Test_Dialog"));
    });
    EXPECT_EQ(windows().Show("Test_Dialog"), nullptr);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(windows().IsLoaded("Test_Dialog"));
    EXPECT_EQ(dialog.loads, 1);
    // Closed by its own button.
    QTimer::singleShot(0, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
    windows().Show("Test_Dialog");
    EXPECT_FALSE(windows().IsLoaded("Test_Dialog"));
    EXPECT_EQ(dialog.made, 2);
}

// A top-level design has no parent widget and adds no MDI subwindow. Like a child, it stays hidden
// until it is shown.
TEST_F(WindowRegistryTest, AWindowOfItsOwnStandsBesideTheMainWindow) {
    QWidget* form = windows().Load("Test_Own");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_TRUE(main.MdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(windows().Show("Test_Own"), form);
    EXPECT_TRUE(form->isVisible());

    // The user's close box: the window goes.
    form->close();
    // Runs the pending deferred deletions, so the closed window is really gone before IsLoaded is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(windows().IsLoaded("Test_Own"));
    // The program's unload goes at once; the window knows who closed it.
    static_cast<TestForm*>(windows().Show("Test_Own"))->refuseClose = true;
    EXPECT_FALSE(windows().Unload("Test_Own"));
    EXPECT_FALSE(ClosingByProgram(windows().Window("Test_Own")));  // the mark goes with the refusal
    static_cast<TestForm*>(windows().Window("Test_Own"))->refuseClose = false;
    EXPECT_TRUE(windows().Unload("Test_Own"));
    EXPECT_FALSE(windows().IsLoaded("Test_Own"));
    // One entry per close attempt: the user's close box gives false, then the refused Unload and
    // the successful Unload each give true. Two forms were made, one before the user's close and
    // one after it.
    EXPECT_EQ(own.closingByProgram, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(own.made, 2);
}

// Unload marks its close as by the program, while the frame's close box does not.
TEST_F(WindowRegistryTest, AnMdiChildKnowsWhetherTheProgramClosesIt) {
    QWidget* form = windows().Show("Test_Child");
    windows().Unload("Test_Child");
    form = windows().Show("Test_Child");
    FrameOf(form)->close();
    EXPECT_EQ(child.closingByProgram, (std::vector<bool>{true, false}));
}

// The QPointer nulls itself when the form is deleted. counts is declared before main, so it
// outlives the forms that the main window's destruction takes with it.
TEST(WindowRegistryLifetime, AWindowOfItsOwnGoesWithTheRegistry) {
    test::ScopedServices services;
    QPointer<QWidget> form;
    {
        Counts counts;
        Corvane_Startup_Form main;
        main.Windows().Register(OwnDesign, [&counts] { return new TestForm(counts); });
        form = main.Windows().Show("Test_Own");
        ASSERT_FALSE(form.isNull());
    }
    EXPECT_TRUE(form.isNull());
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// However a child window comes to show (the registry, a window's own button
// through ShowForm) and whenever the program sizes it while it shows, it
// stands wholly inside the work area where it fits: at its own place when
// that fits, moved in as little as needed otherwise, and at the area's top
// left when it is larger than the area.
TEST_F(WindowRegistryTest, AChildWindowStandsInsideTheWorkAreaHoweverItShows) {
    // processEvents lets the resize reach the MDI viewport before its rect is read.
    main.resize(700, 500);
    QApplication::processEvents();
    const QRect area = main.MdiArea()->viewport()->rect();
    struct Case {
        const char* what;
        QPoint place;
        QSize size;
        QPoint expected;  // (-1, -1): the place kept
    };
    // With width w and height h, the second case starts at (w-50, h-20) with size 200x100, which
    // runs 150 past the right edge and 80 past the bottom. It is moved to (w-200, h-100), as
    // little as needed. The third case cannot fit, so it goes to (0, 0).
    const Case cases[] = {
        {"fits at its place", {20, 30}, {200, 100}, {-1, -1}},
        {"past the right and bottom edges",
         {area.width() - 50, area.height() - 20},
         {200, 100},
         {area.width() - 200, area.height() - 100}},
        {"larger than the area", {40, 40}, {area.width() + 50, area.height() + 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* form = windows().Load("Test_Child");
        QMdiSubWindow* frame = FrameOf(form);
        frame->setGeometry(QRect(c.place, c.size));
        ShowForm(form);
        EXPECT_EQ(frame->pos(), c.expected == QPoint(-1, -1) ? c.place : c.expected);
        EXPECT_TRUE(windows().Unload("Test_Child"));
        // Deletes the unloaded form now, so the next case's Load builds a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Grown by the program while it shows, it moves in again.
    QWidget* form = windows().Show("Test_Child");
    QMdiSubWindow* frame = FrameOf(form);
    // The frame starts at x w-220 with width 200, which fits. Growing it to 300 would end at w+80,
    // so it moves left to w-300, keeping y 10.
    frame->setGeometry(area.width() - 220, 10, 200, 100);
    frame->resize(300, 100);
    EXPECT_EQ(frame->geometry(), QRect(area.width() - 300, 10, 300, 100));
}

// A child window shown (or restored from its icon) where the minimised
// windows' icons stand moves up clear of them, as far as the area's top:
// one beside the icons keeps its place.
TEST_F(WindowRegistryTest, AChildWindowShowsClearOfTheMinimisedWindowsIcons) {
    // Minimising the other window puts its icon along the bottom of the area, and the cases are
    // measured from that icon's top.
    main.resize(700, 500);
    QApplication::processEvents();
    const QRect area = main.MdiArea()->viewport()->rect();
    QMdiSubWindow* icon = FrameOf(windows().Show("Test_Other"));
    icon->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(icon->isMinimized());
    ASSERT_GT(icon->y(), area.height() / 2) << "the icons stand along the bottom";
    struct Case {
        const char* what;
        QRect place;
        QRect expected;
    };
    const int iconTop = icon->y();
    // Over the icon, a 100-high frame at iconTop-90 would overlap it by 10, so it moves up to
    // iconTop-100. To the right of the icon it keeps its place. A frame taller than iconTop cannot
    // clear the icon, so it stops at the area's top, y 0.
    const Case cases[] = {
        {"over the icon", {10, iconTop - 90, 200, 100}, {10, iconTop - 100, 200, 100}},
        {"beside the icons",
         {icon->geometry().right() + 20, iconTop - 90, 200, 100},
         {icon->geometry().right() + 20, iconTop - 90, 200, 100}},
        {"taller than the room above them", {10, 40, 200, iconTop + 30}, {10, 0, 200, iconTop + 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* form = windows().Load("Test_Child");
        QMdiSubWindow* frame = FrameOf(form);
        frame->setGeometry(c.place);
        ShowForm(form);
        EXPECT_EQ(frame->geometry(), c.expected);
        EXPECT_TRUE(windows().Unload("Test_Child"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Restored from its icon to a place over another's icon.
    ShowForm(icon->widget());
    QWidget* form = windows().Show("Test_Child");
    QMdiSubWindow* frame = FrameOf(form);
    frame->setGeometry(10, area.height() - 110, 200, 100);
    frame->showMinimized();
    icon->showMinimized();
    QApplication::processEvents();
    ShowForm(form);
    QApplication::processEvents();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_FALSE(frame->geometry().intersects(icon->geometry()))
        << frame->y() << " " << frame->height() << " above " << icon->y();
    EXPECT_EQ(frame->x(), 10);
}

// A window of its own stands on the work area, clear of the main window's
// menus and of its toolbar's strip, also when the toolbar is hidden yet.
TEST_F(WindowRegistryTest, AWindowOfItsOwnShowsClearOfTheMainWindowsMenusAndToolbar) {
    // Moving the form to (0, 0) puts it behind the main window's menus. The expected top counts
    // the toolbar strip's height even though it is hidden, with up to 4 pixels allowed for a
    // window frame's border.
    main.setGeometry(40, 30, 700, 500);
    QApplication::processEvents();
    ASSERT_TRUE(main.Picture1_2()->isHidden());
    QWidget* form = windows().Load("Test_Own");
    form->resize(200, 100);
    form->move(0, 0);
    form->show();
    QApplication::processEvents();
    const QPoint area = main.MdiArea()->mapToGlobal(QPoint(0, 0));
    // Moved in as little as needed (the platform's frame may add a border).
    const QPoint place = form->frameGeometry().topLeft();
    const int top = area.y() + main.Picture1_2()->height();
    EXPECT_GE(place.x(), area.x());
    EXPECT_LE(place.x(), area.x() + 4);
    EXPECT_GE(place.y(), top);
    EXPECT_LE(place.y(), top + 4);
}

// A child window shown by any road brings the main window in front of a
// window of its own that covered it.
TEST_F(WindowRegistryTest, AChildShownByAnyRoadComesInFrontOfAWindowOfItsOwn) {
    // Activation arrives from the window system asynchronously, so each wait polls up to 50 times,
    // 10 ms apart.
    QWidget* ownWindow = windows().Show("Test_Own");
    ASSERT_NE(ownWindow, nullptr);
    ownWindow->activateWindow();
    for (int i = 0; i < 50 && QApplication::activeWindow() != ownWindow; ++i) QTest::qWait(10);
    ASSERT_EQ(QApplication::activeWindow(), ownWindow);
    ShowForm(windows().Load("Test_Child"));
    for (int i = 0; i < 50 && QApplication::activeWindow() != &main; ++i) QTest::qWait(10);
    EXPECT_EQ(QApplication::activeWindow(), &main);
}

// A child already open and shown again (an editor the program shows once
// more) becomes the active child and brings the main window in front of a
// window of its own, such as the MIDI monitor, that had the keyboard.
TEST_F(WindowRegistryTest, AChildShownAgainBecomesActiveInFrontOfAWindowOfItsOwn) {
    // Showing the other window first keeps this child from being active, so the later Show has to
    // activate it. That raises activations by exactly one and builds no second form.
    QWidget* form = windows().Show("Test_Child");
    ASSERT_NE(form, nullptr);
    windows().Show("Test_Other");
    ASSERT_NE(main.MdiArea()->activeSubWindow(), FrameOf(form));
    const int activations = child.activations;
    QWidget* ownWindow = windows().Show("Test_Own");
    ASSERT_NE(ownWindow, nullptr);
    ownWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == ownWindow; }, 5000));
    ASSERT_TRUE(FrameOf(form)->isVisible());

    EXPECT_EQ(windows().Show("Test_Child"), form);
    EXPECT_EQ(main.MdiArea()->activeSubWindow(), FrameOf(form));
    EXPECT_EQ(child.activations, activations + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 5000))
        << "the window of its own stayed in front";
    EXPECT_EQ(child.made, 1);
}

}  // namespace
}  // namespace corvane
