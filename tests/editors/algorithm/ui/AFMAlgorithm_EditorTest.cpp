// The algorithm editor window opened from the toolbar: it shows its model
// (texts, enabled states, the spinner beside the current cell, the algorithm
// bar) and forwards clicks, spinner steps, bar moves and Reset; and the
// algorithm chart viewer's pages.
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "base/Geometry.h"
#include "editors/algorithm/AlgorithmCharts.h"
#include "editors/algorithm/RoutingGridSupport.h"
#include "editors/algorithm/ui/AFMAlgorithm_Editor.h"
#include "editors/algorithm/ui/Display_Algorithms.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/ui/ScrollBarParts.h"
#include "voicedata/VoiceCodec.h"

namespace corvane {
namespace {

using namespace test;
using namespace GridCells;

class AFMAlgorithm_EditorTest : public EditorWindowTest {
protected:
    // A mode-0 voice whose AFM element 1 holds algorithm a's default routing;
    // element button 2, then editor button 6.
    AFMAlgorithm_Editor* OpenOn(int a) {
        Initialise_Algorithm_Table();
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY77, 0));
        r.afm[0] = ChangedTo(r.afm[0], a);
        StartWith(SynthSY77, JoinVoiceMessage(r));
        Editor_Button_Click(2);
        Forget();
        sim->remoteSwitches.clear();
        Editor_Button_Click(6);
        return windows().WindowAs<AFMAlgorithm_Editor>("AFMAlgorithm_Editor");
    }
    static void ExpectSpinnerBeside(AFMAlgorithm_Editor* w, int cell) {
        const ValueCell* c = w->Cells(cell);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(w->VScroll1->isVisible());
        EXPECT_EQ(w->VScroll1->x(), c->geometry().right() + 1);
        EXPECT_EQ(w->VScroll1->y(), c->y());
        EXPECT_EQ(w->VScroll1->height(), c->height());
    }
    static int Click(AFMAlgorithm_Editor* w, int cell) {
        QTest::mouseClick(w->Cells(cell), Qt::LeftButton);
        return w->Editor().CurrentCell;
    }
    // The chart viewer shown; null when it did not open.
    Display_Algorithms* ShowCharts() {
        Initialise_Algorithm_Table();
        return qobject_cast<Display_Algorithms*>(windows().Show(AlgorithmChartsName));
    }
    // The page that draws algorithm a's chart: algorithms 1 to 20 are on
    // page 0, 21 to 36 on page 1 and 37 to 45 on page 2.
    static const DrawingSurface* PageOf(const Display_Algorithms* v, int a) {
        return v->Image1[a <= 20 ? 0u : a <= 36 ? 1u : 2u];
    }
};

TEST_F(AFMAlgorithm_EditorTest, Button6OpensOnFeedbackBus1AndKeysPage231Only) {
    AFMAlgorithm_Editor* w = OpenOn(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Elem.1 AFM Algorithm ");
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 39, 37, 36}));
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(w->Editor().CurrentCell, 54);
    EXPECT_EQ(w->Cells(54)->CaptionText(), "OP6");
    EXPECT_EQ(w->VScroll1->Value(), 5);
    ASSERT_NO_FATAL_FAILURE(ExpectSpinnerBeside(w, 54));
    EXPECT_EQ(w->HScroll1->value(), 1);
    EXPECT_EQ(w->Cells(Algorithm)->CaptionText(), " 1");
    EXPECT_EQ(w->Cells(Source(1, 1))->CaptionText(), "OP 2");
    EXPECT_FALSE(w->Cells(Source(1, 1))->isEnabled());
    EXPECT_EQ(w->Command1->text(), "Reset ");
    EXPECT_EQ(w->Frame3->text(), "     Algorithm Number   ");
    // Opened at 6630 x 4725: "Source Bytes" lies below what shows.
    auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), QSize(Px(6630), Px(4725)));
    EXPECT_TRUE(w->Frame2->visibleRegion().isEmpty());
    EXPECT_FALSE(w->Cells(Algorithm)->visibleRegion().isEmpty());
}

TEST_F(AFMAlgorithm_EditorTest, WithBus1UnfedNoCellIsCurrentAndTheBarStillSendsTheAlgorithm) {
    AFMAlgorithm_Editor* w = OpenOn(4);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Cells(54)->CaptionText(), "Unused");
    EXPECT_FALSE(w->Cells(54)->isEnabled());
    EXPECT_EQ(w->Editor().CurrentCell, -1);
    EXPECT_FALSE(w->VScroll1->isVisible()) << "no cell has taken the spinner";
    EXPECT_TRUE(ui().boxes.empty());
    w->HScroll1->setValue(5);
    EXPECT_EQ(w->Cells(Algorithm)->CaptionText(), " 5");
    EXPECT_EQ(ParameterChanges().size(), 19u);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(AFMAlgorithm_EditorTest, ALevelClickedAndSteppedSendsTheInputVolumeDisabledCellsTakeNoClick) {
    AFMAlgorithm_Editor* w = OpenOn(2);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Cells(Routing(RowNoise, 4))->CaptionText(), "use");
    EXPECT_FALSE(w->Cells(Routing(RowNoise, 4))->isEnabled());
    EXPECT_EQ(Click(w, Routing(RowNoise, 4)), 54);
    EXPECT_EQ(Click(w, Source(2, 4)), 54);
    EXPECT_EQ(Click(w, Algorithm), 54);

    ASSERT_EQ(w->Cells(Level(2, 3))->CaptionText(), "-");
    EXPECT_EQ(Click(w, Level(2, 3)), Level(2, 3));
    EXPECT_EQ(w->VScroll1->Value(), 0);
    EXPECT_EQ(w->VScroll1->Top(), 7);
    ASSERT_NO_FATAL_FAILURE(ExpectSpinnerBeside(w, Level(2, 3)));
    EXPECT_DOUBLE_EQ(w->Picture1->Width(w->Cells(54)), AlgorithmEditorLayout::FeedbackSourceWidth);
    w->VScroll1->setFocus();
    QTest::keyClick(w->VScroll1, Qt::Key_Up);
    EXPECT_EQ(w->Cells(Level(2, 3))->CaptionText(), " 1");
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{Change(0x36, 0x15, 0x0F)}));
    EXPECT_EQ(Notes(), Audition());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(AFMAlgorithm_EditorTest, ABarStepAndResetAsTheSynthesizerReceivesThem) {
    AFMAlgorithm_Editor* w = OpenOn(1);
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());
    ClickScrollBarPart(w->HScroll1, QStyle::SC_ScrollBarSlider);  // its thumb, which stays
    ASSERT_TRUE(w->HScroll1->hasFocus());
    EXPECT_TRUE(ParameterChanges().empty()) << "focusing the bar on the algorithm shown sends nothing";
    ClickScrollBarPart(w->HScroll1, QStyle::SC_ScrollBarAddLine);  // its right arrow
    EXPECT_EQ(w->Cells(Algorithm)->CaptionText(), " 2");
    EXPECT_EQ(ParameterChanges().size(), 19u);
    EXPECT_EQ(ParameterChanges()[0], Change(0x05, 0, 1));
    EXPECT_EQ(w->Cells(Source(2, 4))->CaptionText(), "OPa");

    Click(w, Routing(RowNoise, 1));
    w->VScroll1->setFocus();
    QTest::keyClick(w->VScroll1, Qt::Key_Up);
    ASSERT_EQ(w->Cells(Source(2, 1))->CaptionText(), "Noise");
    Forget();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(ParameterChanges().size(), 19u);
    EXPECT_EQ(ParameterChanges()[0], Change(0x05, 0, 0));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(w->HScroll1->value(), 1);
    EXPECT_EQ(w->Cells(Algorithm)->CaptionText(), " 1");
    EXPECT_EQ(w->Cells(Routing(RowNoise, 1))->CaptionText(), "off");
    EXPECT_TRUE(w->Cells(Routing(RowNoise, 1))->isEnabled());
    EXPECT_EQ(w->Editor().CurrentCell, 54);
    EXPECT_EQ(w->VScroll1->Value(), 5);
    ASSERT_NO_FATAL_FAILURE(ExpectSpinnerBeside(w, 54));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The grid's rows and columns carry their captions: each row caption on the
// line of its six cells, "OP1" to "OP6" over the columns from left to right,
// "Source" over the feedback source cells.
TEST_F(AFMAlgorithm_EditorTest, EachRowAndColumnOfTheGridCarriesItsCaption) {
    AFMAlgorithm_Editor* w = OpenOn(1);
    ASSERT_NE(w, nullptr);
    const auto onLineOf = [](const QWidget* caption, const QWidget* cell) {
        const int middle = caption->geometry().center().y();
        return middle >= cell->geometry().top() && middle <= cell->geometry().bottom();
    };
    const char* const rows[9] = {"Feedback 1",     "Feedback 2",       "Feedback 3",     "Noise",           "Awm",
                                 "Input 1 Source", "           Level", "Input 2 Source", "           Level"};
    for (int r = 0; r < 9; ++r) {
        SCOPED_TRACE(rows[r]);
        ASSERT_TRUE(w->Label1.count(r));
        const QLabel* caption = w->Label1.at(r);
        EXPECT_EQ(caption->text().toStdString(), rows[r]);
        for (int k = 0; k < 6; ++k) EXPECT_TRUE(onLineOf(caption, w->Cells(6 * r + k))) << "cell " << 6 * r + k;
        EXPECT_LT(caption->geometry().right(), w->Cells(6 * r)->x());
    }
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const QLabel* heading = w->Label2[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(heading->text(), QStringLiteral("OP%1").arg(n));
        const QRect column = w->Cells(n - 1)->geometry();
        EXPECT_GE(heading->geometry().center().x(), column.left());
        EXPECT_LE(heading->geometry().center().x(), column.right());
        EXPECT_LT(heading->geometry().bottom(), column.top());
    }
    // The frame "Source Bytes" below: its heading and its five byte rows.
    EXPECT_EQ(w->Frame2->text(), "Source Bytes");
    const std::pair<int, const char*> byteRows[] = {{27, "  Op6    Op5    Op4    Op3    Op2    Op1"},
                                                    {28, "Osc Input Source (pbyte)"},
                                                    {29, "Osc Input Source "},
                                                    {30, "Osc Output Destination"},
                                                    {31, "Osc Input Volume"},
                                                    {33, "Algorithm Structure"}};
    for (const auto& [index, text] : byteRows) {
        ASSERT_TRUE(w->Label1.count(index)) << index;
        EXPECT_EQ(w->Label1.at(index)->text().toStdString(), text);
    }
    ASSERT_TRUE(w->Label1.count(9));
    EXPECT_EQ(w->Label1.at(9)->text(), "Source");
    const int middle = w->Label1.at(9)->geometry().center().x();
    EXPECT_GE(middle, w->Cells(54)->geometry().left());
    EXPECT_LE(middle, w->Cells(54)->geometry().right());
}

// The algorithm bar runs from 1 to 45 with a large change of 5, on the keys
// of the focused bar (Right and Down a step up, Left and Up a step down, as
// on a desktop's scroll bar): each position reached sends its algorithm
// (group 5, parameter 0, the number minus 1) with the 18 routing changes.
TEST_F(AFMAlgorithm_EditorTest, TheAlgorithmBarRunsFromOneToFortyFiveInLargeStepsOfFive) {
    AFMAlgorithm_Editor* w = OpenOn(1);
    ASSERT_NE(w, nullptr);
    ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());
    ClickScrollBarPart(w->HScroll1, QStyle::SC_ScrollBarSlider);  // its thumb, which stays
    ASSERT_TRUE(w->HScroll1->hasFocus());
    ASSERT_TRUE(ParameterChanges().empty());
    struct Case {
        Qt::Key key;
        int algorithm;
    };
    const Case cases[] = {{Qt::Key_PageDown, 6}, {Qt::Key_PageDown, 11}, {Qt::Key_PageUp, 6},    {Qt::Key_Right, 7},
                          {Qt::Key_Right, 8},    {Qt::Key_Left, 7},      {Qt::Key_Down, 8},      {Qt::Key_Up, 7},
                          {Qt::Key_End, 45},     {Qt::Key_Right, 45},    {Qt::Key_PageDown, 45}, {Qt::Key_Home, 1},
                          {Qt::Key_Left, 1}};
    int shown = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        Forget();
        QTest::keyClick(w->window()->windowHandle(), c.key);
        EXPECT_EQ(w->HScroll1->value(), c.algorithm);
        EXPECT_EQ(w->Cells(Algorithm)->CaptionText(), " " + std::to_string(c.algorithm));
        if (c.algorithm == shown) {
            EXPECT_TRUE(ParameterChanges().empty()) << "the bar stands at its end";
        } else {
            ASSERT_EQ(ParameterChanges().size(), 19u);
            EXPECT_EQ(ParameterChanges()[0], Change(0x05, 0, c.algorithm - 1));
        }
        shown = c.algorithm;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Dragging the bar's thumb applies nothing on the way; where it is let go,
// that one algorithm is applied and sent.
TEST_F(AFMAlgorithm_EditorTest, TheBarsThumbDraggedAppliesOnlyTheAlgorithmWhereItIsLetGo) {
    AFMAlgorithm_Editor* w = OpenOn(1);
    ASSERT_NE(w, nullptr);
    QScrollBar* bar = w->HScroll1;
    bar->setSliderDown(true);
    for (int a = 2; a <= 12; ++a) bar->setSliderPosition(a);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(w->Cells(Algorithm)->CaptionText(), " 1");
    bar->setSliderDown(false);
    EXPECT_EQ(w->Cells(Algorithm)->CaptionText(), " 12");
    ASSERT_EQ(ParameterChanges().size(), 19u);
    EXPECT_EQ(ParameterChanges()[0], Change(0x05, 0, 11));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// In a voice of four AFM elements the window edits the element chosen on
// the toolbar: its changes carry 32 x (element - 1) in their first
// sub-address.
TEST_F(AFMAlgorithm_EditorTest, EachElementOfAFourElementVoiceIsEditedAtItsOwnSubAddress) {
    Initialise_Algorithm_Table();
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY77, 2));
    for (int element = 1; element <= 4; ++element) {
        SCOPED_TRACE(element);
        Editor_Button_Click(static_cast<std::int16_t>(element + 1));
        Editor_Button_Click(6);
        auto* w = windows().WindowAs<AFMAlgorithm_Editor>("AFMAlgorithm_Editor");
        ASSERT_NE(w, nullptr);
        Forget();
        w->HScroll1->setValue(w->HScroll1->value() == 3 ? 4 : 3);
        const int algorithm = w->HScroll1->value();
        ASSERT_EQ(ParameterChanges().size(), 19u);
        EXPECT_EQ(ParameterChanges()[0], ParameterChange(0x05, 32 * (element - 1), 0, 0, algorithm - 1));
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }
}

TEST_F(AFMAlgorithm_EditorTest, TheChartViewerShowsOnePageAtItsSizeAndUnticksItsMenuItemWhenClosed) {
    Initialise_Algorithm_Table();
    ui().SetStatus("something else");
    auto* v = qobject_cast<Display_Algorithms*>(windows().Show(AlgorithmChartsName));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(ui().status, "Ready");
    EXPECT_EQ(v->windowTitle(), "Algorithms");
    auto* frame = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    ASSERT_NE(frame, nullptr);
    const int mainWidth = Twips(frame->window()->width());
    // Page 0 at once.
    EXPECT_EQ(v->Page(), 0);
    EXPECT_TRUE(v->SSRibbon1[0]->isChecked());
    EXPECT_EQ(frame->size(), QSize(Px(6615), Px(6960)));
    EXPECT_TRUE(v->Image1[0]->isVisible());

    QTest::mouseClick(v->SSRibbon1[2], Qt::LeftButton);
    EXPECT_EQ(v->Page(), 2);
    EXPECT_EQ(frame->geometry(), QRect(Px(mainWidth / 3), Px(10), Px(4185), Px(6840)));
    EXPECT_FALSE(v->Image1[0]->isVisible());
    EXPECT_FALSE(v->Image1[1]->isVisible());
    EXPECT_TRUE(v->Image1[2]->isVisible());
    EXPECT_EQ(v->Image1[2]->x(), 0);
    EXPECT_EQ(v->Image1[2]->size(), QSize(Px(4185), Px(5490)));
    EXPECT_EQ(v->SSPanel1->x(), qRound(517.5 / 15));
    EXPECT_EQ(v->Label1->x(), 1320 / 15);
    EXPECT_FALSE(v->SSRibbon1[0]->isChecked());
    // Algorithm 45's operator 1 box is drawn where the table puts it.
    const ChartPoint box = ChartBox(45, 1);
    const QImage& page = v->Image1[2]->Image();
    EXPECT_NE(page.pixelColor(Px(box.left), Px(box.top + ChartBoxSize / 2)), QColor(Qt::white));

    // Every joint of every chart is drawn on its page: the middle of each
    // line between two boxes and of each carrier's drop to the output bar.
    const auto inked = [&v](int p, double x, double y) {
        const QImage& image = v->Image1[static_cast<std::size_t>(p)]->Image();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixelColor(Px(static_cast<int>(x)) + dx, Px(static_cast<int>(y)) + dy) != QColor(Qt::white))
                    return true;
        return false;
    };
    constexpr double half = ChartBoxSize / 2.0;
    for (int a = 1; a <= AlgorithmCount; ++a) {
        const AlgorithmChart chart = Algorithm_Chart(a);
        for (const ChartLine& l : chart.lines) {
            const ChartPoint f = ChartBox(a, l.from), t = ChartBox(a, l.to);
            EXPECT_TRUE(inked(ChartPageOf(a), (f.left + t.left) / 2.0 + half, (f.top + ChartBoxSize + t.top) / 2.0))
                << "algorithm " << a << ": " << l.from << " to " << l.to;
        }
        for (const int n : chart.carriers) {
            const ChartPoint b = ChartBox(a, n);
            EXPECT_TRUE(inked(ChartPageOf(a), b.left + half, (b.top + ChartBoxSize + ChartOutputLevel(a)) / 2.0))
                << "algorithm " << a << ": carrier " << n;
        }
    }

    ui().SetMenuChecked(MenuItem::OptionsShowAlgorithms, true);
    ASSERT_TRUE(windows().Unload(AlgorithmChartsName));
    EXPECT_FALSE(ui().MenuChecked(MenuItem::OptionsShowAlgorithms));
}

// The panel above the page holds the three ribbon buttons: the panel 3150 x
// 465 twips, the buttons 1005 x 390 each, side by side at 60, 1065 and 2085
// within it, each lying whole inside it, within its 3-D border. A button
// carries no caption text; its face is a picture, drawn in the viewer's blue.
TEST_F(AFMAlgorithm_EditorTest, TheRibbonButtonsLieWholeInTheirPanelEachShowingAPicture) {
    Display_Algorithms* v = ShowCharts();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->SSPanel1->size(), QSize(Px(3150), Px(465)));
    constexpr int lefts[] = {60, 1065, 2085};
    const QColor blue(0, 0, 0xC0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        QToolButton* b = v->SSRibbon1[static_cast<std::size_t>(i)];
        EXPECT_EQ(b->parentWidget(), v->SSPanel1);
        EXPECT_EQ(b->x(), Px(lefts[i]));
        EXPECT_EQ(b->size(), QSize(Px(1005), Px(390)));
        const QRect inside = v->SSPanel1->contentsRect();
        EXPECT_TRUE(inside.contains(b->geometry()))
            << "the button runs from " << b->geometry().top() << " to " << b->geometry().bottom()
            << "; within its border the panel runs from " << inside.top() << " to " << inside.bottom();
        EXPECT_TRUE(b->text().isEmpty());
        const QImage face = b->grab().toImage();
        bool drawn = false;
        for (int y = 0; y < face.height() && !drawn; ++y)
            for (int x = 0; x < face.width() && !drawn; ++x) drawn = face.pixelColor(x, y) == blue;
        EXPECT_TRUE(drawn) << "the button shows no picture";
    }
}

// Every chart numbers its six operator boxes 1 to 6: the one text printed
// inside the box of operator n reads n.
TEST_F(AFMAlgorithm_EditorTest, EveryChartNumbersItsOperatorBoxesOneToSix) {
    Display_Algorithms* v = ShowCharts();
    ASSERT_NE(v, nullptr);
    for (int a = 1; a <= AlgorithmCount; ++a) {
        const DrawingSurface* s = PageOf(v, a);
        for (int n = 1; n <= OperatorCount; ++n) {
            const ChartPoint b = ChartBox(a, n);
            const QRectF box(QPointF(s->ToPixelX(b.left), s->ToPixelY(b.top)),
                             QPointF(s->ToPixelX(b.left + ChartBoxSize), s->ToPixelY(b.top + ChartBoxSize)));
            std::vector<std::string> inside;
            for (const DrawingSurface::PrintedText& t : s->Printed())
                if (box.contains(t.ink.center())) inside.push_back(t.text.toStdString());
            EXPECT_EQ(inside, std::vector<std::string>{std::to_string(n)}) << "algorithm " << a << ", operator " << n;
        }
    }
}

// Every chart's algorithm number stands below its own boxes: of the texts
// printed within the width of the chart's boxes and below the lowest of
// them, the nearest reads the algorithm's number.
TEST_F(AFMAlgorithm_EditorTest, EveryChartShowsItsOwnNumberBelowItsBoxes) {
    Display_Algorithms* v = ShowCharts();
    ASSERT_NE(v, nullptr);
    for (int a = 1; a <= AlgorithmCount; ++a) {
        const DrawingSurface* s = PageOf(v, a);
        int left = ChartBox(a, 1).left, right = left + ChartBoxSize, bottom = ChartBox(a, 1).top + ChartBoxSize;
        for (int n = 2; n <= OperatorCount; ++n) {
            const ChartPoint b = ChartBox(a, n);
            left = std::min(left, b.left);
            right = std::max(right, b.left + ChartBoxSize);
            bottom = std::max(bottom, b.top + ChartBoxSize);
        }
        const DrawingSurface::PrintedText* below = nullptr;
        for (const DrawingSurface::PrintedText& t : s->Printed()) {
            const double middle = t.ink.center().x();
            if (middle < s->ToPixelX(left) || middle > s->ToPixelX(right) || t.ink.top() < s->ToPixelY(bottom))
                continue;
            if (!below || t.ink.top() < below->ink.top()) below = &t;
        }
        ASSERT_NE(below, nullptr) << "algorithm " << a << ": nothing printed below its boxes";
        EXPECT_EQ(below->text.toStdString(), std::to_string(a)) << "algorithm " << a;
    }
}

}  // namespace
}  // namespace corvane
