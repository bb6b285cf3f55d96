#pragma once
// A grid of text cells with a cell editor laid over one of its cells, as a
// standard-library mirror of what a grid window shows: the cells' texts,
// the current cell (Row, Col), the column widths and row heights and the
// grid's place in its container in twips, and the cell editor's value
// panel and value slider (their places, the panel's caption, the slider's
// range and position). Editor windows keep their grid rules on it and the
// kit's grid view (ui/GridCellEditor.h) shows it.
#include <string>
#include <string_view>
#include <vector>

#include "base/TwipsRect.h"

namespace corvane {


struct EditorGrid {
    int Rows = 0;
    int Cols = 0;
    int Row = 0;  // the current cell
    int Col = 0;
    int Left = 0;  // the grid's place in its container
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int LineWidth = 15;  // the grid lines' width, in twips
    std::vector<int> ColWidth;
    std::vector<int> RowHeight;
    std::vector<std::string> Texts;  // row by row
    bool CentredHeadings = false;    // row 0's texts centred (FixedAlignment 2)

    EditorGrid() = default;
    EditorGrid(int rows, int cols);

    // The text of a cell; empty outside the grid (where setting one does nothing).
    const std::string& Text(int row, int col) const;
    void SetText(int row, int col, std::string_view text);
    bool Inside(int row, int col) const { return row >= 0 && row < Rows && col >= 0 && col < Cols; }

    // The left of a column and the top of a row in the container: the
    // grid's place plus the cells (and their lines) before it, counted from
    // column 0 and row 0 whatever part of the grid is scrolled into view.
    int CellLeft(int col) const;
    int CellTop(int row) const;
    // Where a cell editor laid into cell (col, row) begins: one grid line
    // below the cell's top, and `linesIn` grid lines right of its left (a
    // window's own rule: the SY99 effect grids' panels step over one line,
    // their sliders none; the controllers grid's editor over one line in
    // its first column after the headings, none in the others).
    int EditorLeft(int col, int linesIn) const { return CellLeft(col) + linesIn * LineWidth; }
    int EditorTop(int row) const { return CellTop(row) + LineWidth; }
};

// The cell editor: a value panel over the cell and a narrow value slider
// run upside down (SliderTop its highest position, at the top; SliderBottom
// its lowest), in the grid's container.
struct CellEditorState {
    std::string PanelCaption;
    TwipsRect Panel;
    bool PanelVisible = false;
    TwipsRect Slider;
    bool SliderVisible = false;
    int SliderTop = 1;
    int SliderBottom = 1;
    int SliderValue = 1;
};

// The common part of moving a grid's cell editor to (newCol, newRow):
// unless it is the first placement, the cell it leaves (currentCol,
// currentRow) becomes current and takes the panel's caption without its
// leading blanks (a value shown with a leading blank loses it once the
// editor has left it); then the new cell becomes the grid's current cell
// and the caller's (currentCol, currentRow), and the panel and the slider
// are hidden until the caller places them over it.
void Move_Cell_Editor(EditorGrid& grid, CellEditorState& editor, int& currentCol, int& currentRow, int newCol,
                      int newRow, bool firstPlacement);

// A text without the blanks it begins with.
std::string WithoutLeadingBlanks(std::string_view text);

}  // namespace corvane
