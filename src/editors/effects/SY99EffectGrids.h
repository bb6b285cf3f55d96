#pragma once
// The SY99 effects window's parameter grids, Grid1(0) (EFFECT 1) and
// Grid1(1) (EFFECT 2): ten rows of parameter slots of the effect type shown
// (name, value text, unit), and the cell editor of each grid, a value panel
// Panel3D2(e) and a value slider VScroll1(e) laid over the current row's
// value cell. Places and sizes are twips in the frame "Parameters".
//
// A slider position p stands for the raw value p - 1; the slider runs from
// 1 (bottom) to the parameter's number of steps (top).
#include <array>
#include <optional>

#include "editors/shared/EditorGrid.h"

namespace corvane {

constexpr int SY99GridRows = 10;
constexpr int SY99GridCols = 3;
constexpr int SY99NameCol = 0;
constexpr int SY99ValueCol = 1;
constexpr int SY99UnitCol = 2;
// The name and value columns are wider than 1400 and 700 twips, and the
// grids so 210 twips wider than 2505 and 2508: in the program's font the
// longest name ("Echo RCh Delay TIme") needs 1440, and the value panel (0.8 of
// the value column) two blanks and the longest value text ("0:M.Freq").
constexpr std::array<int, SY99GridCols> SY99GridColWidths = {1440, 870, 400};
constexpr int SY99GridRowHeight = 210;
// The grids' places in the frame, and their widths.
constexpr std::array<TwipsRect, 2> SY99GridPlaces = {TwipsRect{225, 765, 2715, 0}, TwipsRect{3012, 780, 2718, 0}};
// A slider of more steps than this is five panels tall.
constexpr int SY99ShortSliderSteps = 101;
constexpr int SY99TallSliderPanels = 5;
constexpr int SY99LastRowReachingDown = 4;

// One grid with its cell editor.
class SY99ParameterGrid {
public:
    explicit SY99ParameterGrid(int effect = 0);

    int Effect = 0;
    // The EffectTypeIndex row (50-112) of the type the grid shows; 0 for none.
    int TypeRow = 0;
    EditorGrid Grid;
    CellEditorState Editor;
    // The cell that holds the cell editor (CellEditorCol, CellEditorRow).
    int CellEditorCol = SY99ValueCol;
    int CellEditorRow = 0;

    // Whether a row's slot holds a parameter of the type shown: only such a
    // row takes the editor, whatever its value cell shows.
    bool RowHasParameter(int row) const;

    // Moves the cell editor to (newCol, newRow) and returns the slider
    // position of the value there. Unless it is the first placement, the
    // editor first leaves the cell (currentCol, currentRow), forced to the
    // value column: EventsBusy becomes -1 and stays so for the caller, the
    // left cell takes the panel's caption without its leading blanks, and
    // current column and row take the new cell. A value its text does not
    // read back to (past its list or its steps) leaves the slider at 1 and
    // shows the cell's own text, which the cell gets back when the editor
    // leaves it. Nothing is sent.
    int Move_SY99_Cell_Editor(int& currentCol, int& currentRow, int newCol, int newRow, bool firstPlacement);

    // The first placement, on row 0's value cell (after loading and after a
    // type change); the caller holds EventsBusy at -1.
    void Place_Cell_Editor_First();

    // The grid's current cell changed (Grid.Row, Grid.Col): by the user, or
    // by code while EventsBusy is not negative. The editor goes to the
    // value cell of that row, or, on a row without a parameter, back to its
    // own cell, which becomes current again; EventsBusy is 0 afterwards.
    // Ignored while EventsBusy is negative (the moves' own changes), and
    // while no type shows.
    void Grid_Current_Cell_Changed();

    // The slider moved to `position`: its text goes into the panel and the
    // editor's cell, and the raw value to send (position - 1) comes back.
    // Nothing while EventsBusy is -1 (a move), or without a parameter.
    std::optional<int> Slider_Changed(int position);

    // The geometry of Layout_SY99_Effect_Grids (set by it).
    int PanelWidth = 0;
    int PanelHeight = 0;
    int SliderWidth = 0;
};

// Lays both grids out: columns 1440, 870 and 400 twips; each slider a fifth
// of Grid1(0)'s value column wide; each panel 0.8 x its value column - lw
// wide and as high as the grid's own row 1 before the rows become 210
// twips high; each grid ten rows + 150 twips high. lw (the grid lines'
// width, twips) is read once, from Grid1(1). The grids' places are set too.
void Layout_SY99_Effect_Grids(std::array<SY99ParameterGrid, 2>& grids);

}  // namespace corvane
