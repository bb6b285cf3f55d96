// The SY99 effects window's frames "Parameters" and "Routing and Levels" on
// the offscreen platform: the grids and their cell editors where the layout
// puts them, clicks and code moving the editor, the slider's moves going
// out as raw values and a move never sending; the routing diagram's
// controls shown, hidden and moved for each link mode.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "base/Geometry.h"
#include "editors/effects/ui/SY99EffectFrames.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "platform/ModuleState.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/effecttables/EffectValueDisplay.h"

namespace corvane {
namespace {

// Type rows of the tables: row 50 has a 101-step parameter (code 79) in
// slot 7; row 76 an 800-step one (code 50) in slot 1, row 72 in slot 7.
constexpr int Steps101Row = 50;
constexpr int Steps800DownRow = 76;
constexpr int Steps800UpRow = 72;

// Converts a rectangle held in twips to the pixel rectangle that Px gives for each of its four
// fields, so that widget geometry can be compared with the layout the grid state records.
QRect PixelsOf(const TwipsRect& r) {
    return {Px(r.left), Px(r.top), Px(r.width), Px(r.height)};
}

// Both frames sit in one top-level window; the parameters frame is built over the fixture's own
// two grids, and the tests read the editor's state back from those grids.
class SY99EffectFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Global state is cleared both before and after each test, so loaded voice data and busy
        // counters left by one test do not reach the next.
        ResetAllState();
        window = std::make_unique<QWidget>();
        window->resize(Px(6000), Px(6000));
        parameters = new SY99ParametersFrame(grids, window.get());
        routing = new SY99RoutingFrame(window.get());
        // The routing frame stands 3200 twips below the top of the window, under the parameters
        // frame, inside the 6000-twip-square window.
        routing->move(0, Px(3200));
        window->show();
        // The parameters frame is laid out only once the window is exposed; every geometry
        // expectation below reads the result of this Layout call.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        parameters->Layout();
    }
    void TearDown() override {
        // The window owns both frames as children, so resetting it destroys them before the state
        // is cleared.
        window.reset();
        ResetAllState();
    }

    // Grid e shows type `row`, each value at raw 0, its editor on row 0.
    void Show(int e, int row) {
        // Fills every one of the SY99GridRows rows: slots are 1-based, so grid row r shows slot r
        // + 1, with the slot name in column 0, the text of raw value 1 in New mode in column 1 and
        // the unit in column 2; the editor then goes to row 0.
        SY99ParameterGrid& g = grids[static_cast<std::size_t>(e)];
        g.TypeRow = row;
        for (int r = 0; r < SY99GridRows; ++r) {
            const EffectSlot s = EffectSlotOf(row, r + 1);
            g.Grid.SetText(r, 0, s.name);
            g.Grid.SetText(r, 1, Convert_SY99_Effect_Value(row, r + 1, SY99ValueMode::New, 1).text);
            g.Grid.SetText(r, 2, s.unit);
        }
        parameters->Place_Cell_Editor_First(e);
    }
    void ClickCell(int e, int row, int col) {
        EditorGridView* view = parameters->Grid1[static_cast<std::size_t>(e)];
        const QRect cell = view->visualRect(view->model()->index(row, col));
        // Clicks the centre of the cell's visual rectangle on the viewport, as a user's click
        // would land.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QString ViewText(int e, int row, int col) const {
        EditorGridView* view = parameters->Grid1[static_cast<std::size_t>(e)];
        return view->model()->index(row, col).data().toString();
    }
    // The editor's widgets stand where its state puts them.
    void ExpectEditorShown(int e) {
        // Checks panel and slider geometry against the state's twips rectangles, the caption and
        // value against the state, and the slider's range: its top is the parameter's step count
        // and its bottom is always 1.
        const SY99ParameterGrid& g = grids[static_cast<std::size_t>(e)];
        GridCellEditor* ed = parameters->CellEditors[static_cast<std::size_t>(e)];
        EXPECT_EQ(ed->Panel()->geometry(), PixelsOf(g.Editor.Panel));
        EXPECT_EQ(ed->Slider()->geometry(), PixelsOf(g.Editor.Slider));
        EXPECT_EQ(ed->Panel()->text().toStdString(), g.Editor.PanelCaption);
        EXPECT_EQ(ed->Slider()->Top(), g.Editor.SliderTop);
        EXPECT_EQ(ed->Slider()->Bottom(), 1);
        EXPECT_EQ(ed->Slider()->Value(), g.Editor.SliderValue);
        EXPECT_TRUE(ed->Panel()->isVisible() && ed->Slider()->isVisible());
    }

    std::unique_ptr<QWidget> window;
    // One grid state per effect, each built with its own index, 0 or 1.
    std::array<SY99ParameterGrid, 2> grids{SY99ParameterGrid(0), SY99ParameterGrid(1)};
    SY99ParametersFrame* parameters = nullptr;
    SY99RoutingFrame* routing = nullptr;
};

TEST_F(SY99EffectFramesTest, TheGridsAndEditorsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(parameters->title(), "Parameters");
    EXPECT_EQ(parameters->toolTip(), "Sets effect types and parameters");
    for (int e = 0; e < 2; ++e) {
        const SY99ParameterGrid& g = grids[static_cast<std::size_t>(e)];
        EXPECT_EQ(g.Grid.LineWidth, 15);
        EXPECT_EQ(g.Grid.RowHeight, std::vector<int>(10, 210));
        EXPECT_EQ(g.Grid.Height, 2250);
        EXPECT_EQ(g.SliderWidth, 174);
        EXPECT_EQ(g.PanelWidth, 681);
        EXPECT_EQ(g.PanelHeight, parameters->Grid1[static_cast<std::size_t>(e)]->FontRowHeightTwips());
        EditorGridView* view = parameters->Grid1[static_cast<std::size_t>(e)];
        EXPECT_EQ(view->geometry(), QRect(Px(g.Grid.Left), Px(g.Grid.Top), Px(g.Grid.Width), Px(2250)));
        // Ten rows of 210 with a one-pixel line under each fill the 2250.
        for (int r = 0; r < 10; ++r) EXPECT_EQ(view->rowHeight(r), Px(210 + 15)) << "row " << r;
        EXPECT_EQ(view->toolTip(), "Sets effect parameters");
        EXPECT_EQ(view->model()->rowCount(), 10);
        EXPECT_EQ(view->model()->columnCount(), 3);
        EXPECT_EQ(view->font().pointSizeF(), 6.75);
        EXPECT_EQ(parameters->TypeLists[static_cast<std::size_t>(e)]->toolTip(), "Sets effect types");
    }
    // The second grid stands 2787 twips to the right of the first and 15 twips lower.
    EXPECT_EQ(grids[0].Grid.Left, 225);
    EXPECT_EQ(grids[0].Grid.Top, 765);
    EXPECT_EQ(grids[1].Grid.Left, 3012);
    EXPECT_EQ(grids[1].Grid.Top, 780);
    EXPECT_EQ(parameters->Heads[0]->text(), "EFFECT 1");
    EXPECT_EQ(parameters->Heads[1]->text(), "EFFECT 2");

    struct Place {
        int e, panelX, sliderX, y0;
    };
    // Each entry gives the grid, the panel's left edge, the slider's left edge and the editor's
    // top on row 0. The slider starts one panel width (681) to the right of the panel: 1695 + 681
    // = 2376 and 4482 + 681 = 5163.
    for (const Place p : {Place{0, 1695, 2376, 780}, Place{1, 4482, 5163, 795}}) {
        Show(p.e, Steps101Row);
        for (const int r : {0, 3, 6}) {
            SCOPED_TRACE(testing::Message() << "grid " << p.e << " row " << r);
            ClickCell(p.e, r, 1);
            const SY99ParameterGrid& g = grids[static_cast<std::size_t>(p.e)];
            EXPECT_EQ(g.CellEditorRow, r);
            EXPECT_EQ(g.Editor.Panel.left, p.panelX);
            // Rows are 225 twips apart, a 210 row plus its 15 line; row 3 of grid 0 therefore
            // stands at 780 + 675 = 1455.
            EXPECT_EQ(g.Editor.Panel.top, p.y0 + 225 * r);
            EXPECT_EQ(g.Editor.Slider.left, p.sliderX);
            EXPECT_EQ(g.Editor.Slider.top, p.y0 + 225 * r);
            ExpectEditorShown(p.e);
        }
    }
}

// The slider's height follows the step count. With 101 steps it is exactly one panel high. With
// 800 steps it is five panels high, reaching down from row 0 or up from row 6 so that it stays
// inside the grid.
TEST_F(SY99EffectFramesTest, ASliderOf800StepsIsFivePanelsTallAndOneOf101OnlyOne) {
    Show(0, Steps101Row);
    ClickCell(0, 6, 1);
    const SY99ParameterGrid& g = grids[0];
    EXPECT_EQ(g.Editor.SliderTop, 101);
    EXPECT_EQ(g.Editor.Slider.height, g.Editor.Panel.height);
    ExpectEditorShown(0);

    // Show alone places the editor on row 0, where this type's slot 1 holds the 800-step
    // parameter, so no click is needed.
    Show(0, Steps800DownRow);
    EXPECT_EQ(g.Editor.SliderTop, 800);
    EXPECT_EQ(g.Editor.Slider.height, 5 * g.Editor.Panel.height);
    EXPECT_EQ(g.Editor.Slider.top, g.Editor.Panel.top) << "row 0 reaches down";
    ExpectEditorShown(0);

    Show(0, Steps800UpRow);
    ClickCell(0, 6, 1);
    EXPECT_EQ(g.Editor.SliderTop, 800);
    EXPECT_EQ(g.Editor.Slider.top + g.Editor.Slider.height, g.Editor.Panel.top + g.Editor.Panel.height)
        << "row 6 reaches up to the panel's bottom";
    ExpectEditorShown(0);
}

TEST_F(SY99EffectFramesTest, ClicksAndCodeMoveTheEditorAndNoMoveSends) {
    Show(0, Steps101Row);
    const SY99ParameterGrid& g = grids[0];
    // The spy counts ParameterChanged emissions; moving the editor must not raise any.
    QSignalSpy sent(parameters, &SY99ParametersFrame::ParameterChanged);
    const std::string row0 = g.Grid.Text(0, 1);
    // The panel caption is the value cell's text with two leading blanks.
    EXPECT_EQ(g.Editor.PanelCaption, "  " + row0);

    // A click on a name puts the editor on that row's value cell; the first
    // click writes the panel's text back into row 0.
    ClickCell(0, 3, 0);
    EXPECT_EQ(g.CellEditorRow, 3);
    EXPECT_EQ(parameters->Grid1[0]->Col(), 1);
    EXPECT_EQ(parameters->Grid1[0]->Row(), 3);
    // Leaving row 0 writes the panel's caption back into the cell with its leading blanks
    // stripped.
    EXPECT_EQ(ViewText(0, 0, 1).toStdString(), WithoutLeadingBlanks(row0));
    // ... and on a unit.
    ClickCell(0, 5, 2);
    EXPECT_EQ(g.CellEditorRow, 5);
    // Code setting the current row moves it as well.
    parameters->Grid1[0]->SetRow(2);
    EXPECT_EQ(g.CellEditorRow, 2);
    ExpectEditorShown(0);
    EXPECT_EQ(sent.count(), 0) << "a move sends nothing";
    // EventsBusy is back at 0 after the moves, so the frame holds no event guard open afterwards.
    EXPECT_EQ(Loaded().EventsBusy, 0);
}

TEST_F(SY99EffectFramesTest, AClickOnAnEmptySlotLeavesTheEditorAndItsCellCurrent) {
    // A type with a slot without a parameter.
    int row = 0, slot = 0;
    // The search starts at slot 2 because the editor already stands on slot 1 after Show; code -1
    // marks a slot with no parameter. Both loops test !slot, so the search stops at the first
    // empty slot found.
    for (int t = FirstSY99Row; t <= LastSY99Row && !slot; ++t)
        for (int s = 2; s <= SY99ParamSlots && !slot; ++s)
            if (EffectSlotOf(t, s).code == -1) row = t, slot = s;
    ASSERT_GT(slot, 0);
    Show(1, row);
    // Grid row slot - 1 is the empty slot's name cell; clicking it must leave the editor and the
    // current cell on row 0, column 1.
    ClickCell(1, slot - 1, 0);
    const SY99ParameterGrid& g = grids[1];
    EXPECT_EQ(g.CellEditorRow, 0);
    EXPECT_EQ(parameters->Grid1[1]->Row(), 0);
    EXPECT_EQ(parameters->Grid1[1]->Col(), 1);
    ExpectEditorShown(1);
}

TEST_F(SY99EffectFramesTest, TheSliderSendsTheRawValueAndShowsItsText) {
    Show(0, Steps101Row);
    ClickCell(0, 6, 1);
    QSignalSpy sent(parameters, &SY99ParametersFrame::ParameterChanged);
    ValueSlider* slider = parameters->CellEditors[0]->Slider();
    // The slider runs from 1, and the value sent is one less: slider 41 goes out as raw 40, with
    // the grid index 0 and row 6.
    slider->SetValue(41);
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent[0][0].toInt(), 0);
    EXPECT_EQ(sent[0][1].toInt(), 6);
    EXPECT_EQ(sent[0][2].toInt(), 40);
    // The cell and the panel show the converter's text for the slider value 41 in New mode, the
    // same conversion Show applies to value 1.
    const std::string text = Convert_SY99_Effect_Value(Steps101Row, 7, SY99ValueMode::New, 41).text;
    EXPECT_EQ(ViewText(0, 6, 1).toStdString(), text);
    EXPECT_EQ(parameters->CellEditors[0]->Panel()->text().toStdString(), "  " + text);
    // One step up with the keyboard's arrow: one more.
    QTest::keyClick(slider, Qt::Key_Up);
    ASSERT_EQ(sent.count(), 2);
    EXPECT_EQ(sent[1][2].toInt(), 41);
}

// A code-79 cell showing " 120" (past its 101 steps): the slider stays
// within 1-101 at 1, nothing is sent, and the cell reads "120" afterwards.
TEST_F(SY99EffectFramesTest, AValuePastItsStepsNeitherLeavesTheRangeNorSends) {
    Show(0, Steps101Row);
    // The text is set in the grid state directly, and ShowGrid copies it to the view before the
    // click.
    grids[0].Grid.SetText(6, 1, " 120");
    parameters->ShowGrid(0);
    QSignalSpy sent(parameters, &SY99ParametersFrame::ParameterChanged);
    ClickCell(0, 6, 1);
    ValueSlider* slider = parameters->CellEditors[0]->Slider();
    EXPECT_EQ(slider->Top(), 101);
    // A value past the range leaves the slider at its bottom, 1; the panel shows two blanks
    // followed by the cell's own " 120".
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(parameters->CellEditors[0]->Panel()->text(), "   120");
    // Moving away writes the cell back without leading blanks and sends nothing.
    ClickCell(0, 0, 1);
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(ViewText(0, 6, 1), "120");
}

TEST_F(SY99EffectFramesTest, TheRoutingShowsAndMovesItsControlsByLinkMode) {
    EXPECT_EQ(routing->title(), "Routing and Levels");
    EXPECT_EQ(routing->toolTip(), "Sets effects routings and output levels");
    EXPECT_EQ(routing->size(), QSize(Px(5790), Px(2400)));
    EXPECT_EQ(routing->Picture1->geometry(), QRect(Px(135), Px(570), Px(4740), Px(1410)));
    // The send labels, the column heads and the send matrix in the picture.
    for (int s = 1; s <= 4; ++s) {
        // Send label s stands at y 265 + 270(s - 1). Check box k = 4(s - 1) + j sits in column j,
        // 225 twips apart; for example, Send 3 in column 0 is k = 8, at (630, 765) inside the
        // picture.
        EXPECT_EQ(routing->Label2[s]->geometry(), QRect(Px(45), Px(265 + 270 * (s - 1)), Px(540), Px(225))) << s;
        for (int j = 0; j < 4; ++j) {
            const int k = 4 * (s - 1) + j;
            EXPECT_EQ(routing->Check3D1(k)->geometry(),
                      QRect(Px(630 + 225 * j), Px(225 + 270 * (s - 1)), Px(240), Px(285)))
                << k;
            EXPECT_EQ(routing->Check3D1(k)->parentWidget(), routing->Picture1) << k;
        }
    }
    for (int j = 0; j < 4; ++j) {
        // Label2 entries 50 to 53 are the column heads; each sits at the x of its check column at
        // the picture's top.
        EXPECT_EQ(routing->Label2[50 + j]->pos(), QPoint(Px(630 + 225 * j), 0)) << j;
        EXPECT_EQ(routing->Label2[50 + j]->parentWidget(), routing->Picture1) << j;
    }
    EXPECT_EQ(routing->Label2[3]->text(), "Send 3");
    EXPECT_EQ(routing->Label2[52]->text(), "E3");

    // isVisibleTo judges visibility relative to the routing frame, independent of whether the
    // outer window is shown.
    auto visible = [this](QWidget* w) { return w->isVisibleTo(routing); };
    routing->Draw(1, 1, 0, 0);  // Serial, one-input types
    // The first argument selects the drawing. Frame1[2] stands at y 135 in Serial and at y 630 in
    // Parallel, including the value 3 that is drawn as Parallel.
    EXPECT_EQ(routing->Frame1[2]->pos(), QPoint(Px(3510), Px(135)));
    EXPECT_TRUE(visible(routing->Frame1[1])) << "the Mix box";
    EXPECT_FALSE(visible(routing->Check3D1(8)));
    EXPECT_FALSE(visible(routing->Label2[3]));
    routing->Draw(1, 1, 0, 51);  // Serial, a two-input EFFECT 2: Send 3
    EXPECT_TRUE(visible(routing->Check3D1(8)));
    EXPECT_FALSE(visible(routing->Check3D1(12))) << "never Send 4 in Serial";

    routing->Draw(2, 1, 0, 0);  // Parallel
    EXPECT_EQ(routing->Frame1[2]->pos(), QPoint(Px(3510), Px(630)));
    EXPECT_FALSE(visible(routing->Frame1[1]));
    EXPECT_TRUE(visible(routing->Check3D1(8))) << "Send 3 for a one-input EFFECT 2";
    EXPECT_TRUE(visible(routing->Label2[3]));
    EXPECT_FALSE(visible(routing->Check3D1(9))) << "one column, under E1";

    routing->Draw(2, 2, 51, 51);
    // In Parallel with two-input types for both effects, columns 0 and 1 of every send are shown
    // and columns 2 and 3 are hidden.
    for (int k : {0, 1, 4, 5, 8, 9, 12, 13}) EXPECT_TRUE(visible(routing->Check3D1(k))) << k;
    for (int k : {2, 3, 6, 7, 10, 11, 14, 15}) EXPECT_FALSE(visible(routing->Check3D1(k))) << k;

    routing->Draw(0, 2, 51, 51);  // Off
    // Off hides the whole routing picture and instead shows the four lines, labels 0 and 5 to 7,
    // frames 4 and 5, and level controls 15 and 16.
    EXPECT_FALSE(visible(routing->Picture1));
    for (int i : {0, 1, 2, 3}) EXPECT_TRUE(visible(routing->Line1[static_cast<std::size_t>(i)])) << i;
    for (int i : {0, 5, 6, 7}) EXPECT_TRUE(visible(routing->Label2[i])) << i;
    EXPECT_TRUE(visible(routing->Frame1[4]) && visible(routing->Frame1[5]));
    for (int i : {15, 16}) EXPECT_TRUE(visible(routing->VScroll1(i)) && visible(routing->LevelCells(i))) << i;

    routing->Draw(3, 1, -1, -1);  // drawn as Parallel
    EXPECT_EQ(routing->Frame1[2]->pos(), QPoint(Px(3510), Px(630)));
    EXPECT_TRUE(visible(routing->Picture1));
}

}  // namespace
}  // namespace corvane
