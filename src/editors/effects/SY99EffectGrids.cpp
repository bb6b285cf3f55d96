/*
 * Drives the cell editor of each SY99 effect parameter grid, which is a caption panel and a slider
 * laid over one value cell, and lays out both grids. Move_SY99_Cell_Editor is the one routine that
 * places the editor. Place_Cell_Editor_First and Grid_Current_Cell_Changed both call it and store
 * the slider position it returns in Editor.SliderValue. A move that is not the first one sets the
 * loaded voice's EventsBusy to -1. Slider_Changed does nothing while that value stands, so slider
 * events raised by a move never become sends. Otherwise Slider_Changed turns a position into texts
 * and hands the raw value back to the caller.
 */
#include "editors/effects/SY99EffectGrids.h"

#include <algorithm>

#include "voicedata/LoadedVoice.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/effecttables/EffectValueDisplay.h"

namespace corvane {

namespace {

// Also the count of leading blanks that the left cell is said to lose when it takes the panel's
// caption back.
constexpr int PanelBlanks = 2;  // the panel shows two blanks before the text
// Same value as the editor's EditorBusy, so both files read one shared flag in the loaded voice.
constexpr std::int16_t GridsBusy = -1;

std::string PanelCaptionOf(const std::string& text) {
    return std::string(PanelBlanks, ' ') + text;
}

}  // namespace

SY99ParameterGrid::SY99ParameterGrid(int effect) : Effect(effect), Grid(SY99GridRows, SY99GridCols) {}

// Slots are numbered from 1, so grid row r is slot r + 1. Only a slot whose value has more than
// zero steps counts as a parameter.
bool SY99ParameterGrid::RowHasParameter(int row) const {
    if (row < 0 || row >= SY99GridRows) return false;
    // A type row of 0 (no type) is passed through unchanged; whether it has steps depends on the
    // table.
    return SY99_Effect_Value_Steps(static_cast<std::int16_t>(EffectSlotOf(TypeRow, row + 1).code)) > 0;
}

int SY99ParameterGrid::Move_SY99_Cell_Editor(int& currentCol, int& currentRow, int newCol, int newRow,
                                             bool firstPlacement) {
    if (!firstPlacement) {
        // Leaving the cell happens inside Move_Cell_Editor with this flag raised. The caller must
        // put it back to 0 itself.
        Loaded().EventsBusy = GridsBusy;
        currentCol = SY99ValueCol;  // the editor only ever leaves a value cell
    }
    Move_Cell_Editor(Grid, Editor, currentCol, currentRow, newCol, newRow, firstPlacement);

    const std::string& cellText = Grid.Text(newRow, newCol);
    const SY99ValueConversion read =
        Convert_SY99_Effect_Value(TypeRow, newRow + 1, SY99ValueMode::Out, Editor.SliderValue, cellText);
    // Without a new range, the slider keeps the top and bottom of the previous cell.
    if (read.sliderMin) {
        Editor.SliderTop = *read.sliderMin;
        Editor.SliderBottom = SY99SliderMax;
    }
    int position = read.position;
    std::string text = read.text;
    // A position outside the range is caught here. For example, with a top of 101, a read position
    // of 120 fails this test.
    if (position < SY99SliderMax || position > Editor.SliderTop) {
        // A stored value past its list or its steps: the slider waits at its
        // bottom and the cell keeps its own text.
        position = SY99SliderMax;
        text = cellText;
    }

    // The panel one grid line into the cell, the slider over the rest of it.
    Editor.Panel = {Grid.EditorLeft(newCol, 1), Grid.EditorTop(newRow), PanelWidth, PanelHeight};
    Editor.PanelVisible = true;
    Editor.PanelCaption = PanelCaptionOf(text);

    // The column is clamped so that an out-of-range newCol cannot index past ColWidth.
    const int colWidth = Grid.ColWidth[static_cast<std::size_t>(std::clamp(newCol, 0, Grid.Cols - 1))];
    // The slider starts at 0.8 of the column. With the 870-twip value column, that is 696 twips
    // in.
    Editor.Slider = {Grid.EditorLeft(newCol, 0) + colWidth * 8 / 10, Grid.EditorTop(newRow), SliderWidth, PanelHeight};
    if (Editor.SliderTop > SY99ShortSliderSteps) {
        Editor.Slider.height = SY99TallSliderPanels * PanelHeight;
        // In rows 5 to 9 a tall slider grows upward, so its bottom edge still lines up with the
        // row's bottom.
        if (newRow > SY99LastRowReachingDown)
            Editor.Slider.top = Editor.Slider.top - Editor.Slider.height + PanelHeight;
    }
    Editor.SliderVisible = true;
    return position;
}

void SY99ParameterGrid::Place_Cell_Editor_First() {
    int col = SY99ValueCol, row = 0;
    // Both the current and the new cell are row 0's value cell, and no leave step runs.
    Editor.SliderValue = Move_SY99_Cell_Editor(col, row, SY99ValueCol, 0, true);
    CellEditorCol = SY99ValueCol;
    CellEditorRow = 0;
}

void SY99ParameterGrid::Grid_Current_Cell_Changed() {
    LoadedVoice& lv = Loaded();
    // Without a type shown the grid has no editor.
    if (lv.EventsBusy < 0 || TypeRow == 0) return;
    // A click on a row without a parameter sends the editor back to its own row, which becomes
    // current again.
    const int row = RowHasParameter(Grid.Row) ? Grid.Row : CellEditorRow;
    Editor.SliderValue = Move_SY99_Cell_Editor(CellEditorCol, CellEditorRow, SY99ValueCol, row, false);
    // Clears the -1 that Move_SY99_Cell_Editor set.
    lv.EventsBusy = 0;
}

std::optional<int> SY99ParameterGrid::Slider_Changed(int position) {
    if (Loaded().EventsBusy == GridsBusy || !RowHasParameter(CellEditorRow)) return std::nullopt;
    // Positions outside the range are clamped first, so the raw value that comes back always lies
    // within 0 to top - 1.
    position = std::clamp(position, Editor.SliderBottom, Editor.SliderTop);
    const SY99ValueConversion shown =
        Convert_SY99_Effect_Value(TypeRow, CellEditorRow + 1, SY99ValueMode::In, position);
    if (shown.panelCaption) Editor.PanelCaption = *shown.panelCaption;
    if (shown.cellText) Grid.SetText(CellEditorRow, CellEditorCol, *shown.cellText);
    Editor.SliderValue = position;
    // Position 1 sends raw 0, and position 128 sends raw 127.
    return position - 1;
}

void Layout_SY99_Effect_Grids(std::array<SY99ParameterGrid, 2>& grids) {
    // lw is taken from the second grid before the loop writes it, so both grids end up with that
    // grid's line width.
    const int lw = grids[1].Grid.LineWidth;
    for (std::size_t e = 0; e < grids.size(); ++e) {
        SY99ParameterGrid& g = grids[e];
        g.Grid.LineWidth = lw;
        g.Grid.Left = SY99GridPlaces[e].left;
        g.Grid.Top = SY99GridPlaces[e].top;
        g.Grid.Width = SY99GridPlaces[e].width;
        for (int c = 0; c < SY99GridCols; ++c)
            g.Grid.ColWidth[static_cast<std::size_t>(c)] = SY99GridColWidths[static_cast<std::size_t>(c)];
        // This is always the first grid's value column, which has already been set to 870 by the
        // time e = 0 gets here, giving 174 twips.
        g.SliderWidth = grids[0].Grid.ColWidth[SY99ValueCol] / 5;
        // For example, 870 * 8 / 10 - lw = 696 - lw twips.
        g.PanelWidth = g.Grid.ColWidth[SY99ValueCol] * 8 / 10 - lw;
        // Read before the fill below, so the panel takes row 1's height as it stood before the
        // rows were set to 210.
        g.PanelHeight = g.Grid.RowHeight[1];
        std::fill(g.Grid.RowHeight.begin(), g.Grid.RowHeight.end(), SY99GridRowHeight);
        // Row 1 now reads 210, so each grid is 210 * 10 + 150 = 2250 twips high.
        g.Grid.Height = g.Grid.RowHeight[1] * SY99GridRows + 150;
    }
}

}  // namespace corvane
