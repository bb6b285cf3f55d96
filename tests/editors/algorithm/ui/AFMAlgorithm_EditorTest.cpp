// The algorithm editor window opened from the toolbar: it shows its model
// (texts, enabled states, the spinner beside the current cell, the algorithm
// bar) and forwards clicks, spinner steps, bar moves and Reset; and the
// algorithm chart viewer's pages.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "base/Geometry.h"
#include "editors/algorithm/AlgorithmCharts.h"
#include "editors/algorithm/RoutingGridSupport.h"
#include "editors/algorithm/ui/AFMAlgorithm_Editor.h"
#include "editors/algorithm/ui/Display_Algorithms.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/EditorWindowFixture.h"
#include "editors/shared/ui/ValueSlider.h"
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
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(w->HScroll1, &focus);
    EXPECT_TRUE(ParameterChanges().empty()) << "focusing the bar on the algorithm shown sends nothing";
    w->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // its right arrow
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

}  // namespace
}  // namespace corvane
