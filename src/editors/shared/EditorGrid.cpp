/*
 * Stores a grid's cell texts in one vector, row by row, and measures cell positions in the
 * container by adding up column widths, row heights and grid lines from the grid's own Left and
 * Top. Move_Cell_Editor writes the panel's caption back into the cell the editor leaves, then
 * makes the new cell current.
 */
#include "editors/shared/EditorGrid.h"

namespace corvane {

EditorGrid::EditorGrid(int rows, int cols)
    : Rows(rows),
      Cols(cols),
      ColWidth(static_cast<std::size_t>(cols), 0),
      RowHeight(static_cast<std::size_t>(rows), 0),
      Texts(static_cast<std::size_t>(rows * cols)) {}

const std::string& EditorGrid::Text(int row, int col) const {
    static const std::string none;
    // The index counts whole rows first: row 2, column 3 of a 5-column grid is 2*5+3 = 13. Outside
    // the grid, the static empty string keeps the returned reference valid.
    return Inside(row, col) ? Texts[static_cast<std::size_t>(row * Cols + col)] : none;
}

void EditorGrid::SetText(int row, int col, std::string_view text) {
    if (Inside(row, col)) Texts[static_cast<std::size_t>(row * Cols + col)] = std::string(text);
}

int EditorGrid::CellLeft(int col) const {
    int x = Left;
    // With Left 100, widths 600 and 800 and LineWidth 15, CellLeft(2) = 100 + 615 + 815 = 1530. A
    // col past Cols stops after the last column.
    for (int c = 0; c < col && c < Cols; ++c) x += ColWidth[static_cast<std::size_t>(c)] + LineWidth;
    return x;
}

int EditorGrid::CellTop(int row) const {
    int y = Top;
    for (int r = 0; r < row && r < Rows; ++r) y += RowHeight[static_cast<std::size_t>(r)] + LineWidth;
    return y;
}

void Move_Cell_Editor(EditorGrid& grid, CellEditorState& editor, int& currentCol, int& currentRow, int newCol,
                      int newRow, bool firstPlacement) {
    if (!firstPlacement) {
        grid.Row = currentRow;
        grid.Col = currentCol;
        // Only ' ' counts as a blank here.
        grid.SetText(currentRow, currentCol, WithoutLeadingBlanks(editor.PanelCaption));
    }
    grid.Row = newRow;
    grid.Col = newCol;
    currentCol = newCol;
    currentRow = newRow;
    editor.PanelVisible = false;
    editor.SliderVisible = false;
}

std::string WithoutLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

}  // namespace corvane
