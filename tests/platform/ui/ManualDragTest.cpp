#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QListWidget>
#include <QTest>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ManualDrag.h"

namespace corvane {
namespace {

class RecordingTarget : public QWidget, public DragTarget {
public:
    std::vector<std::string>* events = nullptr;
    std::function<void()> onDrop;
    QWidget* dropSource = nullptr;
    int overs = 0;
    int presses = 0;
    void DragOver(QWidget*, const QPoint&) override { ++overs; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void DragDrop(QWidget* source, const QPoint&) override {
        dropSource = source;
        events->push_back("drop");
        if (onDrop) onDrop();
    }
};

class ManualDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(600, 300);
        auto* layout = new QHBoxLayout(host.get());
        list = new QListWidget;
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setDragEnabled(true);
        for (int i = 0; i < 5; ++i) list->addItem(QString::number(i + 1));
        target = new RecordingTarget;
        target->events = &events;
        plain = new QWidget;
        target->setMinimumSize(150, 150);
        plain->setMinimumSize(150, 150);
        layout->addWidget(list);
        layout->addWidget(target);
        layout->addWidget(plain);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        drag = new ManualDrag(list, list->viewport());
        drag->CanStart = [this] { return list->count() > 0; };
        drag->Started = [this] { events.push_back("start"); };
        drag->Ended = [this] { events.push_back("end"); };
    }
    void TearDown() override { QTest::mouseRelease(plain, Qt::LeftButton); }

    QPoint RowCentre(int row) const { return list->visualItemRect(list->item(row)).center(); }
    // Press on a row and move with the button held.
    void PressAndMove(int row) {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, RowCentre(row));
        QTest::mouseMove(list->viewport(), RowCentre(row) + QPoint(3, 20));
    }

    // The pointer as the window system drives it: each event goes to the
    // host window, which picks the widget that receives it.
    void Through(QTest::MouseAction action, QWidget* widget, const QPoint& at) {
        QWindow* window = host->windowHandle();
        QTest::mouseEvent(action, window, Qt::LeftButton, {}, window->mapFromGlobal(widget->mapToGlobal(at)));
    }

    std::vector<std::string> events;
    std::unique_ptr<QWidget> host;
    QListWidget* list = nullptr;
    RecordingTarget* target = nullptr;
    QWidget* plain = nullptr;
    ManualDrag* drag = nullptr;
};

TEST_F(ManualDragTest, ReleaseOverATargetDropsThereThenEndsTheDrag) {
    PressAndMove(0);
    EXPECT_TRUE(drag->Active());
    QTest::mouseMove(target, QPoint(10, 10));
    EXPECT_EQ(target->overs, 1);
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(drag->Active());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "drop", "end"}));
    EXPECT_EQ(target->dropSource, list);
}

TEST_F(ManualDragTest, ReleaseAnywhereElseEndsTheDragWithoutADrop) {
    struct Case {
        const char* where;
        QWidget* widget;
    };
    QWidget other;
    other.resize(100, 100);
    other.move(700, 400);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const Case cases[] = {
        {"a widget that takes no drops", plain},
        {"the dragged list itself", list->viewport()},
        {"another window", &other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        events.clear();
        PressAndMove(1);
        QTest::mouseRelease(c.widget, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(drag->Active());
        EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    }
}

TEST_F(ManualDragTest, AnEmptyListStartsNoDrag) {
    list->clear();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(list->viewport(), QPoint(5, 40));
    EXPECT_FALSE(drag->Active());
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(events.empty());
}

TEST_F(ManualDragTest, DraggingKeepsTheSelectionItStartedFrom) {
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    PressAndMove(1);
    QTest::mouseMove(list->viewport(), RowCentre(4));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, RowCentre(1));
    std::vector<int> selected;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->isSelected()) selected.push_back(r);
    EXPECT_EQ(selected, (std::vector<int>{1, 3}));
}

TEST_F(ManualDragTest, ACancelDuringTheDropLeavesTheEndToTheDrop) {
    bool endedBeforeDropReturned = false;
    target->onDrop = [&] {
        drag->Cancel();
        endedBeforeDropReturned = events.back() == "end";
    };
    PressAndMove(0);
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(endedBeforeDropReturned);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "drop", "end"}));
}

TEST_F(ManualDragTest, ACancelOutsideADropEndsTheDragAndTheReleaseDropsNothing) {
    PressAndMove(0);
    drag->Cancel();
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
}

TEST_F(ManualDragTest, AListThatGoesWhileDraggedEndsItsDrag) {
    PressAndMove(0);
    delete list;
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(events.size(), 2u);
}

// A drag begun by its control's press needs no move and asks no CanStart:
// released over a target at once it drops there; a second Begin while it
// runs changes nothing.
TEST_F(ManualDragTest, ADragBegunByAPressDropsWithoutAMove) {
    drag->CanStart = [] { return false; };
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, RowCentre(0));
    drag->Begin();
    drag->Begin();
    EXPECT_TRUE(drag->Active());
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(drag->Active());
    EXPECT_EQ(target->overs, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "drop", "end"}));
}

// The control the button went down on hidden while it is dragged (the
// window it stands in turned a page under the pointer): the drag goes on,
// and ends at the release as any drag does; so with its list hidden, or
// nothing hidden. Once the button is up, the pointer's moves go to the
// widget under it again.
TEST_F(ManualDragTest, AControlHiddenUnderTheHeldButtonKeepsItsDrag) {
    struct Case {
        const char* what;
        QWidget* hidden;
        QWidget* releasedOver;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"the rows hidden, released over the target", list->viewport(), target, {"start", "drop", "end"}},
        {"the rows hidden, released elsewhere", list->viewport(), plain, {"start", "end"}},
        {"the list hidden, released over the target", list, target, {"start", "drop", "end"}},
        {"nothing hidden, released elsewhere", nullptr, plain, {"start", "end"}},
    };
    plain->setMouseTracking(true);
    // The first widget that gets a move; its parents may follow.
    QWidget* movedOver = nullptr;
    struct Moves : QObject {
        QWidget** seen;
        explicit Moves(QWidget** s) : seen(s) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::MouseMove && watched->isWidgetType() && !*seen)
                *seen = static_cast<QWidget*>(watched);
            return false;
        }
    } moves(&movedOver);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->show();
        list->viewport()->show();
        events.clear();
        target->overs = 0;
        Through(QTest::MousePress, list->viewport(), RowCentre(0));
        Through(QTest::MouseMove, list->viewport(), RowCentre(0) + QPoint(3, 20));
        ASSERT_TRUE(drag->Active());
        if (c.hidden) c.hidden->hide();
        Through(QTest::MouseMove, target, QPoint(10, 10));
        EXPECT_EQ(target->overs, 1) << "the move reaches the target";
        Through(QTest::MouseMove, c.releasedOver, QPoint(12, 12));
        Through(QTest::MouseRelease, c.releasedOver, QPoint(12, 12));
        EXPECT_FALSE(drag->Active());
        EXPECT_EQ(events, c.events);

        movedOver = nullptr;
        qApp->installEventFilter(&moves);
        Through(QTest::MouseMove, plain, QPoint(20, 20));
        qApp->removeEventFilter(&moves);
        EXPECT_EQ(movedOver, plain) << "no widget keeps the pointer's moves after the release";
    }
}

// A press of the left button while a drag runs says that its release was
// never seen (the button let go where the program could not see it): the
// drag ends without a drop, and the press reaches its widget as a press.
// Another button pressed while the left is held leaves the drag alone.
TEST_F(ManualDragTest, ALeftPressWhileDraggingEndsTheDragWithoutADrop) {
    PressAndMove(0);
    QTest::mousePress(target, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(target, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(drag->Active()) << "the right button";
    EXPECT_EQ(target->presses, 1);

    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(drag->Active());
    EXPECT_EQ(target->presses, 2);
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(target->dropSource, nullptr);
}

}  // namespace
}  // namespace corvane
