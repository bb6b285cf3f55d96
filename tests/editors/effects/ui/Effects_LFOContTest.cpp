// The controllers and LFO window opened from the SY99 effects window's
// button, driven through its widgets: where it stands, what its grids and
// editors show, what a slider sends, and both windows' Resets.
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "base/Geometry.h"
#include "editors/effects/ui/Effects_LFOCont.h"
#include "editors/effects/ui/SY99EffectFrames.h"
#include "editors/effects/ui/SY99_EffectsFixture.h"
#include "editors/shared/ui/ValueSlider.h"
#include "support/OfferedDestinations.h"
#include "support/WaveShapes.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using namespace test;

class Effects_LFOContTest : public SY99_EffectsTest {
protected:
    Effects_LFOCont* LfoWindow() { return windows().WindowAs<Effects_LFOCont>("Effects_LFOCont"); }
    // The controller window, opened by its button in the effects window of
    // the common editor's page 9; null when either does not open.
    Effects_LFOCont* OpenLfoWindow() {
        SY99_Effects* w = OpenFromCommon(9);
        if (!w) return nullptr;
        QTest::mouseClick(w->Command3D1[0], Qt::LeftButton);
        return LfoWindow();
    }
};

TEST_F(Effects_LFOContTest, TheControllerWindowStandsAndEditsAsDesigned) {
    SY99_Effects* w = OpenFromCommon(9);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command3D1[0], Qt::LeftButton);
    Effects_LFOCont* lfo = LfoWindow();
    ASSERT_NE(lfo, nullptr);
    EXPECT_EQ(lfo->windowTitle(), "SY99 Effects - Controller & LFO");
    EXPECT_EQ(TagOf(lfo), "23");
    EXPECT_EQ(lfo->size(), QSize(Px(7860), Px(3255)));
    EXPECT_EQ(FrameOf(lfo).topLeft(), QPoint(Px(645), Px(2445)));
    EXPECT_EQ(lfo->Grid1[0]->geometry(), QRect(Px(90), Px(360), Px(7342), Px(840)));
    EXPECT_EQ(lfo->Grid1[1]->geometry(), QRect(Px(1800), Px(360), Px(1275), Px(1045)));
    EXPECT_EQ(lfo->CellEditors[0]->Panel()->text(), " ------");
    EXPECT_EQ(lfo->CellEditors[0]->Slider()->Value(), 5);
    EXPECT_EQ(lfo->CellEditors[1]->Slider()->Value(), 3);
    EXPECT_FALSE(lfo->Image2->pixmap().isNull());
    const char* const rows[] = {"Wave", "Speed", "Delay Time", "Initial Phase"};
    for (std::size_t k = 0; k < lfo->Label1.size(); ++k) EXPECT_EQ(lfo->Label1[k]->text(), rows[k]);
    EXPECT_EQ(lfo->Frame3D1_0->title(), "Controllers");
    EXPECT_EQ(lfo->Frame3D2->title(), "LFO");
    EXPECT_EQ(lfo->Command1[0]->text(), "Reset");
    EXPECT_EQ(lfo->Command1[1]->text(), "Finished");
    EXPECT_TRUE(ParameterChanges().empty());

    lfo->CellEditors[0]->Slider()->SetValue(6);
    EXPECT_EQ(lfo->CellEditors[0]->Panel()->text(), "  Effect1 Parameter 7");
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x52, 6)}));
    EXPECT_EQ(lfo->Grid1[0]->model()->index(1, 1).data().toString(), "------");
    ClickGridCell(lfo->Grid1[0], 2, 2);
    EXPECT_EQ(lfo->Grid1[0]->model()->index(1, 1).data().toString(), "Effect1 Parameter 7");
    EXPECT_EQ(lfo->CellEditors[0]->Panel()->geometry().topLeft(), QPoint(Px(2870), Px(915)));

    // The effects window's Reset resends everything; the controller window
    // shows the restored values.
    Forget();
    QTest::mouseClick(w->Command3D1[1], Qt::LeftButton);
    EXPECT_EQ(ParameterChanges().size(), 58u);
    EXPECT_EQ(lfo->Grid1[0]->model()->index(1, 1).data().toString(), "------");
    EXPECT_EQ(lfo->CellEditors[0]->Slider()->Value(), 5);
    ExpectSameEditBuffers();

    // Its own Reset sends the twelve values and shows them as read;
    // "Finished" closes it alone.
    lfo->CellEditors[0]->Slider()->SetValue(6);
    Forget();
    QTest::mouseClick(lfo->Command1[0], Qt::LeftButton);
    EXPECT_EQ(ParameterChanges().size(), 12u);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(lfo->CellEditors[0]->Panel()->text(), " ------");
    EXPECT_EQ(lfo->CellEditors[0]->Slider()->Value(), 5);
    QTest::mouseClick(lfo->Command1[1], Qt::LeftButton);
    EXPECT_FALSE(windows().IsLoaded("Effects_LFOCont"));
    EXPECT_TRUE(windows().IsLoaded("SY99_Effects"));
}

// The picture beside "Wave" shows the shape of the wave the LFO's editor
// shows, Triangle (0) included.
TEST_F(Effects_LFOContTest, EachWaveShowsItsPicture) {
    Effects_LFOCont* lfo = OpenLfoWindow();
    ASSERT_NE(lfo, nullptr);
    ValueSlider* wave = lfo->CellEditors[1]->Slider();
    ASSERT_EQ(wave->Top(), 5) << "the editor stands on the Wave row";
    for (const int v : {0, 1, 2, 3, 4, 5, 0}) {
        SCOPED_TRACE(test::WaveNamesInListOrder[v]);
        wave->SetValue(v);
        EXPECT_EQ(lfo->CellEditors[1]->Panel()->text().trimmed().toStdString(), test::WaveNamesInListOrder[v]);
        test::ExpectWavePicture(lfo->Image2->pixmap().toImage(), static_cast<test::Wave>(v), 0.3);
    }
}

// With each of the 63 types chosen in the effects window's type lists, each
// controller's "Parameter" slider shows exactly the destinations of its own
// effect's type by name and every other one as "------".
TEST_F(Effects_LFOContTest, EachControllerOffersTheDestinationsOfItsEffectsType) {
    SY99_Effects* w = OpenFromCommon(9);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command3D1[0], Qt::LeftButton);
    Effects_LFOCont* lfo = LfoWindow();
    ASSERT_NE(lfo, nullptr);
    Midi().MidiOutputOn = 0;
    for (int type = 0; type < 63; ++type) {
        const int other = (type + 31) % 63;
        for (int r = 1; r <= 2; ++r) {
            SCOPED_TRACE(testing::Message() << "type list index " << type << ", controller " << r);
            w->Frame3D1_0->TypeLists[0]->SetListIndex(r == 1 ? type : other);
            w->Frame3D1_0->TypeLists[1]->SetListIndex(r == 1 ? other : type);
            ClickGridCell(lfo->Grid1[0], r, 1);
            ValueSlider* slider = lfo->CellEditors[0]->Slider();
            ASSERT_EQ(slider->Top(), 32);
            ASSERT_EQ(slider->Bottom(), 0);
            slider->SetValue(32);  // a step from wherever it stood, so that 0 is a change too
            for (int d = 0; d < 33; ++d) {
                slider->SetValue(d);
                EXPECT_EQ(lfo->CellEditors[0]->Panel()->text().toStdString(), "  " + OfferedText(type, d))
                    << "destination " << d;
            }
            // The cell takes the last text once the editor leaves it.
            ClickGridCell(lfo->Grid1[0], r, 3);
            EXPECT_EQ(lfo->Grid1[0]->model()->index(r, 1).data().toString().toStdString(), OfferedText(type, 32));
        }
    }
}

// The cell editors' sliders keep their design size, 200 twips across and a
// row high: between their arrows there is no room for a thumb to move, and a
// click there steps the value toward the click as a click in a trough does.
TEST_F(Effects_LFOContTest, AClickBetweenTheSliderArrowsStepsAsTheTroughDoes) {
    Effects_LFOCont* lfo = OpenLfoWindow();
    ASSERT_NE(lfo, nullptr);
    for (std::size_t g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        ValueSlider* slider = lfo->CellEditors[g]->Slider();
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = Qt::Vertical;
        const auto part = [&](QStyle::SubControl sc) {
            return slider->style()->subControlRect(QStyle::CC_ScrollBar, &option, sc, slider);
        };
        // Between the arrows.
        const int between = (part(QStyle::SC_ScrollBarSubLine).bottom() + part(QStyle::SC_ScrollBarAddLine).top()) / 2;
        const QPoint trough(slider->width() / 2, between);
        const int top = slider->Top(), bottom = slider->Bottom();
        Forget();
        slider->SetValue(bottom);
        QTest::mouseClick(slider, Qt::LeftButton, {}, trough);
        EXPECT_EQ(slider->Value(), bottom + 1) << "from the bottom, up";
        slider->SetValue(top);
        QTest::mouseClick(slider, Qt::LeftButton, {}, trough);
        EXPECT_EQ(slider->Value(), top - 1) << "from the top, down";
        EXPECT_EQ(ParameterChanges().size(), 4u) << "each change and each step sends";
    }
}

// The wheel scrolls no grid of the effects windows: the grids whose rows or
// columns reach past their frame (the LFO window's second grid, the effect
// grids) stay shown from their first cell, under the editors laid over them.
TEST_F(Effects_LFOContTest, TheWheelScrollsNoGridUnderItsEditors) {
    SY99_Effects* w = OpenFromCommon(9);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command3D1[0], Qt::LeftButton);
    ASSERT_NE(LfoWindow(), nullptr);
    QList<EditorGridView*> grids = w->findChildren<EditorGridView*>();
    for (EditorGridView* g : LfoWindow()->findChildren<EditorGridView*>()) grids.push_back(g);
    ASSERT_GE(grids.size(), 4);
    Forget();
    for (EditorGridView* view : grids) {
        SCOPED_TRACE(view->objectName().toStdString());
        const QPoint at(view->viewport()->width() / 2, view->viewport()->height() / 2);
        const QModelIndex shown = view->indexAt(QPoint(1, 1));
        for (const QPoint delta : {QPoint(0, -120), QPoint(0, 120), QPoint(-120, 0), QPoint(120, 0)}) {
            QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, delta, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &wheel);
            EXPECT_EQ(view->verticalScrollBar()->value(), 0);
            EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
            EXPECT_EQ(view->indexAt(QPoint(1, 1)), shown);
        }
    }
    EXPECT_TRUE(ParameterChanges().empty());
}

}  // namespace
}  // namespace corvane
