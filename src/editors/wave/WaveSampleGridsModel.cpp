#include "editors/wave/WaveSampleGridsModel.h"

#include <algorithm>
#include <cmath>

#include "editors/wave/WaveSampleCells.h"

namespace corvane {

namespace {
constexpr int Tpp = 15;
int Twips(double v) {
    return static_cast<int>(std::lround(v));
}
TwipsRect Rect(const WaveRect& r) {
    return {Twips(r.left), Twips(r.top), Twips(r.width), Twips(r.height)};
}
}  // namespace

WaveSampleGridsModel::WaveSampleGridsModel(WaveSampleEditor& editor)
    : grids{EditorGrid(WaveGridRows, WaveGridCols), EditorGrid(SampleGridRows, SampleGridCols)}, editor_(editor) {
    for (int g = 0; g < 2; ++g) values_[g].resize(static_cast<std::size_t>(grids[g].Rows * grids[g].Cols));
}

std::optional<int> WaveSampleGridsModel::CellValue(int g, int row, int col) const {
    if (!grids[g].Inside(row, col)) return std::nullopt;
    return values_[g][static_cast<std::size_t>(row * grids[g].Cols + col)];
}

void WaveSampleGridsModel::SetCell(int g, int row, int col, std::optional<int> value, std::string_view text) {
    EditorGrid& grid = grids[g];
    if (!grid.Inside(row, col)) return;
    values_[g][static_cast<std::size_t>(row * grid.Cols + col)] = col == NameCol ? std::nullopt : value;
    grid.SetText(row, col, text);
}

int WaveSampleGridsModel::LoopModeOfRow(int row) const {
    return Cell_Value(*WaveValueRow(SampleGrid, LoopModeCol), row - 1).value_or(0);
}

void WaveSampleGridsModel::SetCurrent(int g, int row, int col) {
    EditorGrid& grid = grids[g];
    if (!grid.Inside(row, col)) return;
    grid.Row = row;
    grid.Col = col;
}

void WaveSampleGridsModel::Move_To(int g, int row, int col) {
    const EditorGrid& grid = grids[g];
    // The heading row and the number column are fixed: a move onto them
    // (a click on a heading, Home, Ctrl+Home) stops at the first cell past them.
    row = std::max(row, 1);
    col = std::max(col, 1);
    if (!grid.Inside(row, col) || (row == grid.Row && col == grid.Col)) return;
    SetCurrent(g, row, col);
    Wave_Select_Cell(g, editor_.InitialSelection);
}

void WaveSampleGridsModel::Wave_Setup_Grids() {
    editor_.GridEventsBusy = -1;
    for (int g = 0; g < 2; ++g) {
        EditorGrid& grid = grids[g];
        for (int r = 1; r < grid.Rows; ++r) grid.SetText(r, 0, Wave_Row_Number_Text(r));
        for (int c = 1; c < grid.Cols; ++c) grid.SetText(0, c, ColumnHeadings[g][c]);
        grid.CentredHeadings = true;
    }
    RowSliderMax[0] = 64;
    editor_.GridEventsBusy = 0;
}

void WaveSampleGridsModel::Wave_Layout_Editor() {
    Wave_Setup_Grids();
    editor_.GridEventsBusy = -1;
    layout = Wave_Layout(Tpp, Tpp);
    for (int g = 0; g < 2; ++g) {
        EditorGrid& grid = grids[g];
        grid.LineWidth = Tpp;
        for (int r = 0; r < grid.Rows; ++r) grid.RowHeight[r] = r == 0 ? GridHeadingHeight : GridRowHeight;
        for (int c = 0; c < grid.Cols; ++c)
            grid.ColWidth[c] = g == WaveGrid ? WaveColWidths[c] : SampleColWidths[c];
        const TwipsRect r = Rect(layout.grid[g]);
        grid.Left = r.left;
        grid.Top = r.top;
        grid.Width = r.width;
        grid.Height = r.height;
        SetCurrent(g, 1, 1);
    }
    RowSliderMax[1] = std::max(1, WaveSamples().SampleCount);
    laidOut = true;
    editor_.GridEventsBusy = 0;
}

void WaveSampleGridsModel::Wave_Fill_Grids(int count, int mode) {
    editor_.GridEventsBusy = -1;
    const auto& st = WaveSamples();
    for (int r = 1; r <= WaveTableRecords; ++r) {
        const WaveformHeader& h = st.WaveformHeaders[r - 1];
        for (int c = 1; c < WaveGridCols; ++c)
            SetCell(WaveGrid, r, c, Waveform_Cell_Value(h, c), Waveform_Cell_Text(h, c));
    }
    SetCurrent(WaveGrid, WaveTableRecords, WaveGridCols - 1);
    if (mode == 0) {
        const int filled = std::clamp(count, 0, WaveTableRecords);
        for (int r = 1; r < grids[SampleGrid].Rows; ++r)
            for (int c = 1; c < SampleGridCols; ++c) {
                if (r > filled) {
                    SetCell(SampleGrid, r, c, std::nullopt, "");
                    continue;
                }
                const SampleHeader& h = st.SampleHeaders[r - 1];
                const int pitch = st.PitchOffsets[r - 1];
                SetCell(SampleGrid, r, c, Sample_Cell_Value(h, pitch, c), Sample_Cell_Text(h, pitch, c));
            }
        SetCurrent(WaveGrid, 1, 1);
        SetCurrent(SampleGrid, 1, 1);
        // The sample editors stand on no cell until one is chosen: the cell
        // they stood on holds the fill's text now (or none, past the count),
        // which nothing is written back over, and a waveform whose first
        // sample is on the current row is followed there.
        SelectedRow[SampleGrid] = SelectedCol[SampleGrid] = 0;
    }
    editor_.GridEventsBusy = 0;
}

WaveCellCorner WaveSampleGridsModel::Wave_Get_Cell_Position(int g) {
    EditorGrid& grid = grids[g];
    TopRow[g] = Wave_Top_Row(grid.Row);
    const WaveCellCorner p = Wave_Cell_Offset(g, grid.Row, grid.Col, Tpp, Tpp);
    return {grid.Left + p.x, grid.Top + p.y};
}

int WaveSampleGridsModel::Wave_Get_Sample_Limits(int number, int& last) const {
    const EditorGrid& wave = grids[WaveGrid];
    // The value display stands in for the cell it edits: it holds the value being edited.
    const auto cellOrDisplay = [&](int col) {
        const bool edited = wave.Col == col && editor_.ValueCol[WaveGrid] == col && valueEditors[WaveGrid].PanelVisible;
        return edited ? EditValue[WaveGrid] : CellValue(WaveGrid, wave.Row, col).value_or(0);
    };
    return corvane::Wave_Get_Sample_Limits(cellOrDisplay(FromCol), cellOrDisplay(ToCol), number, last);
}

void WaveSampleGridsModel::Wave_Place_Cell_Editor(int g) {
    editor_.GridEventsBusy = -1;
    EditorGrid& grid = grids[g];
    const int row = grid.Row;
    const int c0 = grid.Col;
    if (c0 > 1) editor_.ValueCol[g] = c0;

    WaveNameBox& box = nameBoxes[g];
    grid.Col = NameCol;
    WaveCellCorner p = Wave_Get_Cell_Position(g);
    box.place = {Twips(p.x + 2 * Tpp), Twips(p.y + 2 * Tpp), grid.ColWidth[NameCol] - 4 * Tpp,
                 grid.RowHeight[1] - 4 * Tpp};
    box.text = grid.Text(row, NameCol);
    box.edited = false;
    box.visible = true;

    const int c = editor_.ValueCol[g];
    grid.Col = c;
    CellEditorState& ed = valueEditors[g];
    const bool pitch = g == SampleGrid && c == PitchCol;
    ed.Panel.height = grid.RowHeight[row] - 2 * Tpp;
    ed.Panel.width = grid.ColWidth[c] - 150 - 20;
    ed.Slider.width = 150;
    ed.Slider.height = ed.Panel.height * (pitch ? 3 : 1);
    p = Wave_Get_Cell_Position(g);
    ed.Panel.left = Twips(p.x + 2 * Tpp);
    ed.Panel.top = Twips(p.y + 2 * Tpp);
    ed.Slider.top = pitch && row > 4 ? Twips(p.y - 0.65 * ed.Slider.height) : ed.Panel.top;
    ed.Slider.left = ed.Panel.left + ed.Panel.width + Tpp;
    const CellLimits limits = CellValueLimits(g, c, WaveSamples().FromToHighest);
    // A pitch's top is its ceiling, held within what can be sent.
    const int ceiling = WaveSamples().PitchCeilings[static_cast<std::size_t>(std::clamp(row - 1, 0, PitchSlotCount - 1))];
    ed.SliderTop = pitch ? Clamp_Pitch(ceiling, ceiling) : limits.highest;
    ed.SliderBottom = limits.lowest;
    ed.SliderVisible = true;
    // The display shows the cell's text as it stands (a number the value
    // editor wrote keeps its sign place), and the slider stands at that
    // value whichever column was chosen: a step from a chosen name moves
    // the value shown, not what the slider held for another row.
    ed.PanelCaption = grid.Text(row, c);
    ed.PanelVisible = true;
    EditValue[g] = CellValue(g, row, c).value_or(0);
    // A value outside the slider's range puts it at the nearest bound.
    ed.SliderValue =
        std::clamp(EditValue[g], std::min(ed.SliderTop, ed.SliderBottom), std::max(ed.SliderTop, ed.SliderBottom));
    if (g == SampleGrid && c == LoopModeCol) {
        // A once type shows no mode; any other the mode the loop byte holds.
        const std::optional<int> type = CellValue(g, row, LoopTypeCol);
        if (type && *type % 2 == 0) {
            SetCell(g, row, LoopModeCol, std::nullopt, "");
        } else {
            const int mode = LoopModeOfRow(row);
            SetCell(g, row, LoopModeCol, mode, corvane::Wave_Value_To_Text(g, LoopModeCol, mode));
        }
    }
    grid.Col = c0;
    editor_.GridEventsBusy = 0;
}

void WaveSampleGridsModel::Stay_On_Previous_Cell(int g) {
    EditorGrid& grid = grids[g];
    // Before any choice the previous cell is the first one past the fixed
    // heading row and number column, which always holds a text.
    SetCurrent(g, std::max(SelectedRow[g], 1), std::max(SelectedCol[g], 1));
    RowSliderValue[g] = std::clamp(grid.Row, 1, RowSliderMax[g]);
}

void WaveSampleGridsModel::Wave_Select_Cell(int g, int initial) {
    EditorGrid& grid = grids[g];
    if (editor_.GridEventsBusy == -1) return;
    if (grid.Text(grid.Row, grid.Col).empty()) {
        // Not chosen (a blank sample row, an empty "Loop Mode"): the grid
        // goes back to the previous cell and the editors stay there.
        Stay_On_Previous_Cell(g);
        return;
    }
    editor_.GridEventsBusy = -1;
    int newRow = grid.Row, newCol = grid.Col;
    // The editors have been laid on a cell of this grid before: only then is
    // there anything of theirs to write back or to stand in for a refused one.
    const bool placedBefore = SelectedRow[g] != 0;
    if (SelectedRow[g] == 0) SelectedRow[g] = 1;
    if (SelectedCol[g] == 0) SelectedCol[g] = 1;
    SetCurrent(g, SelectedRow[g], SelectedCol[g]);
    if (g == SampleGrid) {
        int last = 0;
        if (Wave_Get_Sample_Limits(newRow, last) == -1) {
            if (!placedBefore) {
                // Refused with no earlier choice: nothing is chosen.
                SelectedRow[g] = SelectedCol[g] = 0;
                Stay_On_Previous_Cell(g);
                editor_.GridEventsBusy = 0;
                return;
            }
            newRow = SelectedRow[g];
            newCol = SelectedCol[g];
        }
    }
    if (initial != -1 && placedBefore) {
        if (SelectedCol[g] == NameCol) {
            grid.SetText(SelectedRow[g], NameCol, nameBoxes[g].text);
            // The name committed goes out, if a change without a key (the
            // box's menu, a middle-click) left it unsent.
            Wave_Send_Edited_Name(g);
        } else {
            SetCell(g, SelectedRow[g], SelectedCol[g], EditValue[g], valueEditors[g].PanelCaption);
        }
    }
    SetCurrent(g, newRow, newCol);
    // The name box, the value display and the slider all take the row's
    // cells there.
    Wave_Place_Cell_Editor(g);
    editor_.GridEventsBusy = -1;
    SelectedRow[g] = grid.Row;
    SelectedCol[g] = grid.Col;
    RowSliderValue[g] = std::clamp(grid.Row, 1, RowSliderMax[g]);
    editor_.GridEventsBusy = 0;
    Wave_Sync_Sample_Grid(g, initial);
}

void WaveSampleGridsModel::Wave_Sync_Sample_Grid(int g, int initial) {
    if (g != WaveGrid) return;
    EditorGrid& wave = grids[WaveGrid];
    const int col = wave.Col;
    editor_.GridEventsBusy = -1;
    const int followed = col == NameCol ? editor_.ValueCol[WaveGrid] : col;
    SetCurrent(WaveGrid, wave.Row, followed);
    // The followed first or last sample: none ("--") or a number.
    const int s = CellValue(WaveGrid, wave.Row, followed).value_or(0);
    if (s == 0) {
        valueEditors[SampleGrid].PanelVisible = false;
        valueEditors[SampleGrid].SliderVisible = false;
        nameBoxes[SampleGrid].visible = false;
        sampleGridEnabled = false;
    } else {
        valueEditors[SampleGrid].PanelVisible = true;
        valueEditors[SampleGrid].SliderVisible = true;
        nameBoxes[SampleGrid].visible = true;
        sampleGridEnabled = true;
        sampleLabelEnabled = true;
        valueEditorEnabled1 = true;  // a "From" or "To" set to 0 disabled it
        EditorGrid& sample = grids[SampleGrid];
        // Only a sample there is is followed: a number past SampleCount
        // names a blank row (or none), which is never chosen.
        if (s >= 1 && s <= std::min(WaveSamples().SampleCount, WaveTableRecords)) {
            // The initial choice, or the editors never laid on the sample
            // grid while its row is already the followed one (a move to the
            // row it is on raises no cell change): chosen here.
            if (s == sample.Row && (initial == -1 || SelectedRow[SampleGrid] == 0)) {
                if (initial == -1) SetCurrent(SampleGrid, sample.Row, OrigKeyCol);
                editor_.GridEventsBusy = 0;
                Wave_Select_Cell(SampleGrid, initial);
            } else {
                editor_.GridEventsBusy = 0;
                Move_To(SampleGrid, s, sample.Col);
            }
        }
        editor_.GridEventsBusy = -1;
        // Editors that were never laid on a sample (every choice so far
        // refused) stand nowhere: they stay hidden until one is made.
        if (SelectedRow[SampleGrid] == 0) {
            valueEditors[SampleGrid].PanelVisible = false;
            valueEditors[SampleGrid].SliderVisible = false;
            nameBoxes[SampleGrid].visible = false;
        }
    }
    SetCurrent(WaveGrid, wave.Row, col);
    editor_.GridEventsBusy = 0;
}

void WaveSampleGridsModel::Row_Slider_Moved(int g, int value) {
    RowSliderValue[g] = value;
    Move_To(g, value, grids[g].Col);
}

}  // namespace corvane
