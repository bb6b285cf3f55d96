#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QListWidget>
#include <QTest>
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
    void DragOver(QWidget*, const QPoint&) override { ++overs; }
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

}  // namespace
}  // namespace corvane
