// The SY99 effects window's parameter grids: their layout in twips, the
// cell editor's places and slider ranges as it moves from cell to cell, the
// value texts it carries between the grid and its panel, and the routing
// diagram's controls for each link mode and pair of types.
#include <gtest/gtest.h>

#include <string>

#include "editors/effects/SY99EffectGrids.h"
#include "editors/effects/SY99EffectRouting.h"
#include "platform/ModuleState.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/effecttables/EffectTypeIndex.h"
#include "voicedata/effecttables/EffectValueDisplay.h"

namespace corvane {
namespace {

// A type row of the SY99 tables with a slot of display code `code` (slot 0
// when none has it).
struct TypeSlot {
    // Both fields stay 0 when FindCode finds nothing, and the tests read a row of 0 as "no type
    // has this code"; slot is 1-based, so its grid row is slot - 1.
    int row = 0, slot = 0;
};
// Scans type rows from FirstSY99Row up and, within each, slots 1 to SY99ParamSlots, returning the
// first match, so the lowest row wins and then its lowest slot.
TypeSlot FindCode(int code) {
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row)
        for (int slot = 1; slot <= SY99ParamSlots; ++slot)
            if (EffectSlotOf(row, slot).code == code) return {row, slot};
    return {};
}

class SY99EffectGridsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        // Every row height is set to FontRow before the layout runs, so the layout starts from a
        // known height; the panel height keeps this 195 while the rows become 210.
        for (SY99ParameterGrid& g : grids) std::fill(g.Grid.RowHeight.begin(), g.Grid.RowHeight.end(), FontRow);
        Layout_SY99_Effect_Grids(grids);
    }
    // Resetting on both ends means no test starts from state an earlier test left behind.
    void TearDown() override { ResetAllState(); }

    // Grid e shows type `row` with each slot at position 1 (raw value 0),
    // and its editor is placed on row 0 as after loading.
    void Show(int e, int row) {
        SY99ParameterGrid& g = grids[static_cast<std::size_t>(e)];
        g.TypeRow = row;
        for (int r = 0; r < SY99GridRows; ++r) {
            const EffectSlot s = EffectSlotOf(row, r + 1);
            g.Grid.SetText(r, 0, s.name);
            // Position 1 is passed for every slot, so each value cell starts with the text of its
            // lowest position.
            g.Grid.SetText(r, 1, Convert_SY99_Effect_Value(row, r + 1, SY99ValueMode::New, 1).text);
            g.Grid.SetText(r, 2, s.unit);
        }
        // The busy counter is held nonzero while the editor is placed, because a cell change
        // raised by the editor's own move must be ignored; it goes back to 0 so later clicks are
        // handled.
        Loaded().EventsBusy = -1;
        g.Place_Cell_Editor_First();
        Loaded().EventsBusy = 0;
    }
    // A click on a cell of grid e.
    void Click(int e, int row, int col) {
        SY99ParameterGrid& g = grids[static_cast<std::size_t>(e)];
        g.Grid.Row = row;
        g.Grid.Col = col;
        // Row and Col are set before the handler runs because the handler reads the grid's current
        // cell, as a real click would leave it.
        g.Grid_Current_Cell_Changed();
    }

    // Row height in twips before the layout; the editor's panel keeps it as its height.
    static constexpr int FontRow = 195;
    // The constructor's index picks the grid's place: grid 0's editor panel starts at x 1695, grid
    // 1's at 4482.
    std::array<SY99ParameterGrid, 2> grids{SY99ParameterGrid(0), SY99ParameterGrid(1)};
};

TEST_F(SY99EffectGridsTest, TheLayoutSizesRowsGridsPanelsAndSliders) {
    for (const SY99ParameterGrid& g : grids) {
        // The name, value and unit column widths, in twips.
        EXPECT_EQ(g.Grid.ColWidth, (std::vector<int>{1440, 870, 400}));
        EXPECT_EQ(g.Grid.RowHeight, std::vector<int>(10, 210));
        EXPECT_EQ(g.Grid.Height, 2250);
        EXPECT_EQ(g.SliderWidth, 174);
        EXPECT_EQ(g.PanelWidth, 681);
        EXPECT_EQ(g.PanelHeight, FontRow) << "the row height before the layout";
    }
    // lw is Grid1(1)'s.
    grids[1].Grid.LineWidth = 30;
    Layout_SY99_Effect_Grids(grids);
    EXPECT_EQ(grids[0].Grid.LineWidth, 30);
    // Raising grid 1's line width to 30 is carried to grid 0 and narrows the panel from 681 to 666
    // twips.
    EXPECT_EQ(grids[0].PanelWidth, 666);
}

TEST_F(SY99EffectGridsTest, TheEditorLiesOverTheValueCellOfItsRow) {
    const TypeSlot any = FindCode(79);
    ASSERT_GT(any.row, 0);
    struct Place {
        int e, panelX, sliderX, y0;
    };
    // Rows lie 225 twips apart and the slider starts at the panel's right edge: for grid 0, row 3,
    // the panel top is 780 + 3 × 225 = 1455 and the slider's left is 1695 + 681 = 2376; grid 1
    // sits 15 twips lower.
    for (const Place p : {Place{0, 1695, 2376, 780}, Place{1, 4482, 5163, 795}}) {
        Show(p.e, any.row);
        SY99ParameterGrid& g = grids[static_cast<std::size_t>(p.e)];
        for (int r = 0; r < SY99GridRows; ++r) {
            // Rows whose slot has no parameter are skipped, since a click there leaves the editor
            // where it was.
            if (!g.RowHasParameter(r)) continue;
            SCOPED_TRACE(testing::Message() << "grid " << p.e << " row " << r);
            Click(p.e, r, 1);
            EXPECT_EQ(g.Editor.Panel, (TwipsRect{p.panelX, p.y0 + 225 * r, 681, FontRow}));
            EXPECT_EQ(g.Editor.Slider.left, p.sliderX);
            EXPECT_EQ(g.Editor.Slider.width, 174);
            EXPECT_EQ(g.Editor.Slider.top, p.y0 + 225 * r);
            EXPECT_TRUE(g.Editor.PanelVisible && g.Editor.SliderVisible);
            EXPECT_EQ(g.Grid.Row, r);
            EXPECT_EQ(g.Grid.Col, 1);
        }
    }
}

TEST_F(SY99EffectGridsTest, ASliderOfMoreThan101StepsIsFivePanelsTall) {
    const TypeSlot short79 = FindCode(79);
    ASSERT_GT(short79.row, 0);
    SY99ParameterGrid& g = grids[0];
    Show(0, short79.row);
    Click(0, short79.slot - 1, 1);
    // Code 79 gives a slider from 1 to 101; a slider of at most 101 steps is exactly one panel
    // tall and level with the panel.
    EXPECT_EQ(g.Editor.SliderTop, 101);
    EXPECT_EQ(g.Editor.SliderBottom, 1);
    EXPECT_EQ(g.Editor.Slider.height, g.Editor.Panel.height);
    EXPECT_EQ(g.Editor.Slider.top, g.Editor.Panel.top);

    // Code 50 has 800 steps, more than 101, so its slider is five panels tall.
    EXPECT_EQ(SY99_Effect_Value_Steps(50), 800);
    // Both flags must end true, so code 50 has to appear on some grid row 0-4 and on some row 5-9,
    // and both placements get checked.
    bool down = false, up = false;
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row)
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            if (EffectSlotOf(row, slot).code != 50) continue;
            Show(0, row);
            Click(0, slot - 1, 1);
            const int r = slot - 1;
            SCOPED_TRACE(testing::Message() << "type row " << row << " grid row " << r);
            EXPECT_EQ(g.Editor.SliderTop, 800);
            EXPECT_EQ(g.Editor.Slider.height, 5 * g.Editor.Panel.height);
            // On rows 0-4 the tall slider hangs down from the panel's top; on rows 5-9 it is
            // raised so its bottom meets the panel's bottom.
            if (r <= 4) {
                EXPECT_EQ(g.Editor.Slider.top, g.Editor.Panel.top) << "reaches down from the cell's top";
                down = true;
            } else {
                EXPECT_EQ(g.Editor.Slider.top + g.Editor.Slider.height, g.Editor.Panel.top + g.Editor.Panel.height)
                    << "ends at the panel's bottom";
                up = true;
            }
        }
    EXPECT_TRUE(down);
    EXPECT_TRUE(up);
}

// The tall slider's rule on rows 2 and 7 (no SY99 type has an 800-step
// parameter there; the rule goes by the steps and the row alone).
TEST_F(SY99EffectGridsTest, ATallSliderOnRow2ReachesDownAndOnRow7Up) {
    SY99ParameterGrid& g = grids[0];
    for (const int r : {2, 7}) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        // SliderTop is set by hand, so the slider's height comes from the step count alone, with
        // no type shown.
        g.Editor.SliderTop = 800;
        int col = 1, row = 0;
        g.Move_SY99_Cell_Editor(col, row, 1, r, false);
        // With r = 2 the cell's top is 765 + 450 = 1215 and the panel's 1230, where the 975-twip
        // slider starts; with r = 7 the panel's top is 2355, so the slider ends at 2550 and starts
        // at 1575.
        const int cellTop = 765 + 225 * r;
        EXPECT_EQ(g.Editor.Slider.height, 5 * FontRow);
        EXPECT_EQ(g.Editor.Panel.top, cellTop + 15);
        const int top = g.Editor.Slider.top;
        EXPECT_EQ(r == 2 ? top : top + g.Editor.Slider.height, r == 2 ? cellTop + 15 : cellTop + 15 + FontRow);
    }
}

TEST_F(SY99EffectGridsTest, AClickOnANameOrUnitTakesTheEditorToThatRowsValue) {
    const TypeSlot any = FindCode(79);
    Show(0, any.row);
    SY99ParameterGrid& g = grids[0];
    int target = -1;
    // The search starts at row 1 because Show leaves the editor on row 0, so the click on the
    // target is a real move.
    for (int r = 1; r < SY99GridRows && target < 0; ++r)
        if (g.RowHasParameter(r)) target = r;
    ASSERT_GT(target, 0);
    for (const int col : {0, 2}) {
        // A click on the name (column 0) or the unit (column 2) is redirected to column 1 of the
        // same row.
        Click(0, target, col);
        EXPECT_EQ(g.CellEditorRow, target);
        EXPECT_EQ(g.CellEditorCol, 1);
        EXPECT_EQ(g.Grid.Col, 1);
        EXPECT_EQ(Loaded().EventsBusy, 0);
        // The editor goes back to row 0 so that the next column's click again moves it.
        Click(0, 0, 1);
    }
}

TEST_F(SY99EffectGridsTest, AClickOnAnEmptySlotLeavesTheEditorWhereItWas) {
    // Code -1 marks a slot with no parameter.
    const TypeSlot none = FindCode(-1);
    ASSERT_GT(none.row, 0);
    Show(0, none.row);
    SY99ParameterGrid& g = grids[0];
    ASSERT_FALSE(g.RowHasParameter(none.slot - 1));
    const TwipsRect panel = g.Editor.Panel;
    // A click on an empty slot's name neither moves the panel nor gives the empty value cell any
    // text.
    Click(0, none.slot - 1, 0);
    EXPECT_EQ(g.CellEditorRow, 0);
    EXPECT_EQ(g.Grid.Row, 0) << "the editor's cell is current again";
    EXPECT_EQ(g.Grid.Col, 1);
    EXPECT_EQ(g.Editor.Panel, panel);
    EXPECT_TRUE(g.Grid.Text(none.slot - 1, 1).empty());
}

// A row whose slot has a parameter takes the editor even when its value
// cell is empty (a damaged value shown as nothing).
TEST_F(SY99EffectGridsTest, ARowWithAParameterTakesTheEditorThoughItsCellIsEmpty) {
    const TypeSlot any = FindCode(79);
    Show(0, any.row);
    SY99ParameterGrid& g = grids[0];
    // Emptying the value cell does not stop the move: the row has a parameter, so the editor comes
    // and the slider waits at position 1.
    g.Grid.SetText(any.slot - 1, 1, "");
    Click(0, any.slot - 1, 1);
    EXPECT_EQ(g.CellEditorRow, any.slot - 1);
    EXPECT_EQ(g.Editor.SliderValue, 1);
    Click(0, 0, 1);
    // Leaving the row writes back the panel's text without its blanks, which for an empty cell is
    // empty again.
    EXPECT_EQ(g.Grid.Text(any.slot - 1, 1), "");
}

TEST_F(SY99EffectGridsTest, TheFirstClickWritesThePanelsTextIntoRow0) {
    const TypeSlot any = FindCode(79);
    Show(0, any.row);
    SY99ParameterGrid& g = grids[0];
    const std::string shown = g.Grid.Text(0, 1);
    EXPECT_EQ(g.Editor.PanelCaption, "  " + shown);
    // The cell changes after the editor was placed; leaving row 0 must write back the panel's text
    // and drop this one.
    g.Grid.SetText(0, 1, "changed meanwhile");
    int other = 1;
    while (!g.RowHasParameter(other)) ++other;
    Click(0, other, 1);
    EXPECT_EQ(g.Grid.Text(0, 1), WithoutLeadingBlanks(shown));
}

TEST_F(SY99EffectGridsTest, ATextWithLeadingBlanksGoesBackWithoutThem) {
    const TypeSlot tenths = FindCode(55);
    ASSERT_GT(tenths.row, 0);
    Show(0, tenths.row);
    SY99ParameterGrid& g = grids[0];
    const int r = tenths.slot - 1;
    // The cell's own leading blank stays in the panel after the two added blanks ("   .5"), and
    // the text reads as slider position 5 for code 55.
    g.Grid.SetText(r, 1, " .5");
    Click(0, r, 1);
    EXPECT_EQ(g.Editor.PanelCaption, "   .5");
    EXPECT_EQ(g.Editor.SliderValue, 5);
    int other = 0;
    while (other == r || !g.RowHasParameter(other)) ++other;
    Click(0, other, 1);
    // Only leading blanks are stripped on the way back, so "   .5" returns as ".5".
    EXPECT_EQ(g.Grid.Text(r, 1), ".5");
}

// The editor takes its position from the text its cell shows, not from
// the value stored: list 22 shows positions 19 and 20 alike ("5.4"), and a
// cell showing the second's text puts the slider on the first.
TEST_F(SY99EffectGridsTest, ACellsTextGivesTheFirstPositionThatShowsIt) {
    const TypeSlot list22 = FindCode(22);
    ASSERT_GT(list22.row, 0);
    Show(0, list22.row);
    SY99ParameterGrid& g = grids[0];
    const int r = list22.slot - 1;
    // Position 20's text is written into the cell; it equals position 19's, "5.4".
    g.Grid.SetText(r, 1, Convert_SY99_Effect_Value(list22.row, list22.slot, SY99ValueMode::New, 20).text);
    ASSERT_EQ(g.Grid.Text(r, 1), "5.4");
    // When the slot is on row 0 the editor is already there after Show, so it is placed again the
    // way Show places it, now reading the new text.
    if (r == 0) {
        Loaded().EventsBusy = -1;
        g.Place_Cell_Editor_First();
        Loaded().EventsBusy = 0;
    } else {
        Click(0, r, 1);
    }
    EXPECT_EQ(g.CellEditorRow, r);
    // The text is matched from the lowest position up, so 19 is found before 20.
    EXPECT_EQ(g.Editor.SliderValue, 19);
    EXPECT_EQ(g.Editor.PanelCaption, "  5.4");
}

// A stored value past the steps reads back as no position: the slider
// waits at 1, the panel shows the cell's text, and the cell gets it back
// without its blanks, never "Error".
TEST_F(SY99EffectGridsTest, AValuePastItsStepsKeepsTheSliderInItsRangeAndItsText) {
    const TypeSlot c79 = FindCode(79);
    Show(0, c79.row);
    SY99ParameterGrid& g = grids[0];
    const int r = c79.slot - 1;
    // " 120" lies past code 79's 101 positions, so no position matches it.
    g.Grid.SetText(r, 1, " 120");
    Click(0, r, 1);
    // The range stays 1 to 101 and the slider rests at 1 while the panel keeps the cell's text.
    EXPECT_EQ(g.Editor.SliderTop, 101);
    EXPECT_EQ(g.Editor.SliderValue, 1);
    EXPECT_EQ(g.Editor.PanelCaption, "   120");
    int other = 0;
    while (other == r || !g.RowHasParameter(other)) ++other;
    Click(0, other, 1);
    EXPECT_EQ(g.Grid.Text(r, 1), "120");
}

TEST_F(SY99EffectGridsTest, TheSliderWritesItsTextAndGivesTheRawValueButNotDuringAMove) {
    const TypeSlot c79 = FindCode(79);
    Show(0, c79.row);
    SY99ParameterGrid& g = grids[0];
    const int r = c79.slot - 1;
    Click(0, r, 1);
    // The raw value is the position minus 1: position 31 gives 30, and both the cell and the panel
    // get position 31's text.
    EXPECT_EQ(g.Slider_Changed(31), 30);
    EXPECT_EQ(g.Grid.Text(r, 1), Convert_SY99_Effect_Value(c79.row, c79.slot, SY99ValueMode::New, 31).text);
    EXPECT_EQ(g.Editor.PanelCaption, "  " + g.Grid.Text(r, 1));
    // Position 500 is held to the top position, 101, which gives raw 100.
    EXPECT_EQ(g.Slider_Changed(500), 100) << "held within its range";
    Loaded().EventsBusy = -1;
    // While the busy counter is nonzero the slider's change is ignored and yields no value.
    EXPECT_EQ(g.Slider_Changed(3), std::nullopt);
}

// A current cell set while the editor itself moves is ignored.
TEST_F(SY99EffectGridsTest, ACellChangeWhileBusyIsIgnored) {
    const TypeSlot c79 = FindCode(79);
    Show(0, c79.row);
    SY99ParameterGrid& g = grids[0];
    // -2 is a nonzero busy count; the click must neither move the editor nor change the count.
    Loaded().EventsBusy = -2;
    int other = 1;
    while (!g.RowHasParameter(other)) ++other;
    Click(0, other, 1);
    EXPECT_EQ(g.CellEditorRow, 0);
    EXPECT_EQ(Loaded().EventsBusy, -2);
}

// The routing diagram.
struct RoutingCase {
    // Each case gives the link mode, the element count, the two effect list indices and the
    // indices of the controls expected to be visible.
    const char* what;
    int mode, columns, list1, list2;
    std::vector<int> checks, sendLabels, lines, boxes, levels;  // shown
    int effect2Top;
};

// Builds the expected controls from a case: send labels are numbered from 1, lines from 4 and
// levels from 10, so each number is shifted to its array slot, and each level shows both its label
// and its slider.
SY99RoutingControls Shown(const RoutingCase& c) {
    SY99RoutingControls s;
    s.Picture = true;
    for (int i : c.checks) s.Check[static_cast<std::size_t>(i)] = true;
    for (int i : c.sendLabels) s.SendLabel[static_cast<std::size_t>(i - 1)] = true;
    for (int i : c.lines) s.Line[static_cast<std::size_t>(i - 4)] = true;
    for (int i : c.boxes) s.Box[static_cast<std::size_t>(i)] = true;
    for (int i : c.levels) {
        s.LevelLabel[static_cast<std::size_t>(i - 10)] = true;
        s.LevelSlider[static_cast<std::size_t>(i - 10)] = true;
    }
    s.Effect2Top = c.effect2Top;
    return s;
}

TEST(SY99EffectRoutingTest, EachModeShowsItsSendsBoxesAndLevels) {
    // In these cases the check shown is 4 × (send − 1) + (element − 1): two elements with sends 1
    // to 3 give 0, 1, 4, 5, 8 and 9, and a two-input EFFECT 2 (list index 51) in Serial adds Send
    // 3's check 8.
    const std::vector<RoutingCase> cases = {
        {"Serial, one element, one-input types", 1, 1, 0, 0, {0}, {1}, {4}, {0, 1, 2}, {10, 12, 13}, 135},
        {"Serial, EFFECT 2 two-input",
         1,
         1,
         0,
         51,
         {0, 8},
         {1, 3},
         {4, 7, 9, 11, 12, 13},
         {0, 1, 2},
         {10, 12, 13, 14},
         135},
        {"Serial, both two-input, two elements",
         1,
         2,
         62,
         51,
         {0, 1, 4, 5, 8, 9},
         {1, 2, 3},
         {4, 5, 6, 7, 9, 11, 12, 13},
         {0, 1, 2},
         {10, 11, 12, 13, 14},
         135},
        {"Parallel, one-input EFFECT 2 has Send 3", 2, 1, 0, 50, {0, 8}, {1, 3}, {4, 7, 9, 10}, {0, 2}, {10, 13}, 630},
        {"Parallel, four elements, both two-input",
         2,
         4,
         51,
         51,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {1, 2, 3, 4},
         {4, 5, 6, 7, 8, 9, 10},
         {0, 2},
         {10, 11, 13, 14},
         630},
        {"link mode 3 draws as Parallel", 3, 1, -1, -1, {0, 8}, {1, 3}, {4, 7, 9, 10}, {0, 2}, {10, 13}, 630},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case draws from default controls, so only what the mode itself shows is visible.
        const SY99RoutingControls got = Draw_SY99_Effect_Routing({}, c.mode, c.columns, c.list1, c.list2);
        const SY99RoutingControls want = Shown(c);
        EXPECT_EQ(got.Check, want.Check);
        EXPECT_EQ(got.SendLabel, want.SendLabel);
        EXPECT_EQ(got.Line, want.Line);
        EXPECT_EQ(got.Box, want.Box);
        EXPECT_EQ(got.LevelLabel, want.LevelLabel);
        EXPECT_EQ(got.LevelSlider, want.LevelSlider);
        // EFFECT 2's left edge is 3510 in every mode; only its top differs, 135 in Serial and 630
        // in Parallel or mode 3.
        EXPECT_EQ(got.Effect2Left, 3510);
        EXPECT_EQ(got.Effect2Top, want.Effect2Top);
        EXPECT_TRUE(got.Picture);
    }
}

TEST(SY99EffectRoutingTest, SerialToParallelMovesEffect2DownAndOffHidesOnlyThePicture) {
    const SY99RoutingControls serial = Draw_SY99_Effect_Routing({}, 1, 2, 0, 0);
    EXPECT_EQ(serial.Effect2Top, 135);
    EXPECT_TRUE(serial.Box[1]);
    EXPECT_FALSE(serial.Check[8]) << "no Send 3 for a one-input EFFECT 2 in Serial";
    // The parallel drawing starts from the serial controls, so it has to hide what Serial showed,
    // such as the Mix box.
    const SY99RoutingControls parallel = Draw_SY99_Effect_Routing(serial, 2, 2, 0, 0);
    // 630 - 135 = 495 twips.
    EXPECT_EQ(parallel.Effect2Top - serial.Effect2Top, 495);
    EXPECT_FALSE(parallel.Box[1]) << "the Mix box hides";
    EXPECT_TRUE(parallel.Check[8] && parallel.Check[9] && parallel.SendLabel[2]);
    for (int l : {12, 13, 14}) EXPECT_FALSE(parallel.Check[static_cast<std::size_t>(l)]) << "no Send 4";

    SY99RoutingControls off = Draw_SY99_Effect_Routing(parallel, 0, 2, 0, 0);
    EXPECT_FALSE(off.Picture);
    // Picture is set back so that the comparison covers every other control.
    off.Picture = true;
    EXPECT_EQ(off, parallel) << "the rest as the last drawing left it";
    // Drawing again clears what an earlier drawing showed.
    EXPECT_EQ(Draw_SY99_Effect_Routing(parallel, 1, 2, 0, 0), serial);
}

TEST(SY99EffectRoutingTest, OnlyListIndicesAbove50HaveTwoInputs) {
    // -1, as used in the mode 3 case, and 50 count as one-input; 51 and up count as two-input.
    EXPECT_FALSE(SY99TwoInputType(-1));
    EXPECT_FALSE(SY99TwoInputType(50));
    EXPECT_TRUE(SY99TwoInputType(51));
    EXPECT_TRUE(SY99TwoInputType(62));
}

}  // namespace
}  // namespace corvane
