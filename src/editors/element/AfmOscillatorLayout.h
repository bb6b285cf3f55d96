#pragma once
// The AFM oscillator window's layout, in twips of its inside: the operator
// columns (OP1 to OP6 at left edges 1335, 2235, 3135, 4020, 4920, 5820) and
// the cell rows (tops 660, 960, 1260, 1560, 1860, then 2640 and 2940 below
// the row of wave pictures). The cells are 915 x 315 in the design, which
// lays neighbours one pixel over each other to share their borders; here a
// cell ends where the next column or row begins.
#include <array>

#include "editors/element/AfmOscillatorCells.h"
#include "editors/shared/EditorGrid.h"

namespace corvane::oscillator_layout {

constexpr int FormWidth = 7140;
constexpr int FormHeight = 4020;
// The inside: the design's outer size less its border and caption bar.
constexpr int InsideWidth = 7020;
constexpr int InsideHeight = 3660;

inline constexpr std::array<int, OscillatorOperators> ColumnLeft = {1335, 2235, 3135, 4020, 4920, 5820};
inline constexpr std::array<int, OscillatorRow::Count> RowTop = {660, 960, 1260, 1560, 1860, 2640, 2940};
constexpr int CellWidth = 915;
constexpr int CellHeight = 315;
constexpr int ColumnStep = 900;
constexpr int RowStep = 300;

constexpr TwipsRect CellBox(int cell) {
    const int k = OperatorOfCell(cell) - 1;
    const int r = RowOfCell(cell);
    const auto at = static_cast<std::size_t>(k);
    const int width = k + 1 < OscillatorOperators ? ColumnLeft[at + 1] - ColumnLeft[at] : ColumnStep;
    return {ColumnLeft[at], RowTop[static_cast<std::size_t>(r)], width < CellWidth ? width : CellWidth,
            RowStep < CellHeight ? RowStep : CellHeight};
}

// The column heading "OPk" above its column.
constexpr int HeadingTop = 390;
constexpr int HeadingHeight = 240;
constexpr TwipsRect HeadingBox(int op) {
    return {ColumnLeft[static_cast<std::size_t>(op - 1)], HeadingTop, ColumnStep - 15, HeadingHeight};
}

// A row caption, left of its row, right-aligned against the cells; in a
// font a little smaller than the design font's, so that "Frequency Coarse"
// fits the room left of the first column.
constexpr double CaptionPoints = 7.5;
constexpr int CaptionLeft = 30;
constexpr int CaptionGap = 45;
constexpr TwipsRect CaptionBox(int row) {
    return {CaptionLeft, RowTop[static_cast<std::size_t>(row)], ColumnLeft[0] - CaptionGap - CaptionLeft, RowStep};
}

// Operator k's wave picture, 720 x 240, centred under its column between
// the Wave and Phase Sync rows.
constexpr int PictureWidth = 720;
constexpr int PictureHeight = 240;
constexpr int PictureTop = 2295;
constexpr TwipsRect WavePictureBox(int op) {
    return {ColumnLeft[static_cast<std::size_t>(op - 1)] + (ColumnStep - PictureWidth) / 2, PictureTop, PictureWidth,
            PictureHeight};
}

// The cells' surface, and the "Reset " button below it at the right.
constexpr int SurfaceHeight = 3300;
constexpr TwipsRect ResetBox = {5820, 3315, 900, 330};

}  // namespace corvane::oscillator_layout
