// The controllers and LFO window opened from the SY99 effects window's
// button, driven through its widgets: where it stands, what its grids and
// editors show, what a slider sends, and both windows' Resets.
#include <QLabel>
#include <QPushButton>

#include "editors/effects/ui/Effects_LFOCont.h"
#include "editors/effects/ui/SY99EffectFrames.h"
#include "editors/effects/ui/SY99_EffectsFixture.h"
#include "platform/ui/Geometry.h"

namespace corvane {
namespace {

using namespace test;

class Effects_LFOContTest : public SY99_EffectsTest {
protected:
    Effects_LFOCont* LfoWindow() { return windows().WindowAs<Effects_LFOCont>("Effects_LFOCont"); }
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

    // Its own Reset sends the twelve values; "Finished" closes it alone.
    Forget();
    QTest::mouseClick(lfo->Command1[0], Qt::LeftButton);
    EXPECT_EQ(ParameterChanges().size(), 12u);
    EXPECT_TRUE(Notes().empty());
    QTest::mouseClick(lfo->Command1[1], Qt::LeftButton);
    EXPECT_FALSE(windows().IsLoaded("Effects_LFOCont"));
    EXPECT_TRUE(windows().IsLoaded("SY99_Effects"));
}

}  // namespace
}  // namespace corvane
