#pragma once
// The wave and sample editor's two grids as texts and numbers: headings,
// the cell texts of a waveform and a sample header, the value of a cell
// text, the value ranges of the value columns, the chosen waveform's sample
// range and the layout of the window in twips.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editors/wave/WaveSampleCells.h"
#include "editors/wave/WaveSampleData.h"

namespace corvane {

// Shapes: one fixed heading row and one fixed number column.
constexpr int WaveGridRows = 65;
constexpr int WaveGridCols = 4;
constexpr int SampleGridRows = 100;
constexpr int SampleGridCols = 9;
constexpr int GridHeadingHeight = 500;
constexpr int GridRowHeight = 310;
// Seven columns are wider than their 250, 400, 500, 600 and 700 twips, for
// what they show in the program's font: the row numbers (" 64", 330), "From"
// and "To" (480), and the widest text of the value display laid over a
// value cell (the cell less 170, within the display's border and indent):
// "C#-2" in the keys (615), " 100" as the slider gives it in "Vol." (560),
// "-5376" in "Pitch" (675) and "Alternate" in "Loop Mode" (905). "Loop
// Type" keeps room for its widest text at 1070. The value columns are
// widened by whole pixels, which keeps the grid's edges on whole pixels.
constexpr std::array<int, WaveGridCols> WaveColWidths{330, 1000, 480, 480};
constexpr std::array<int, SampleGridCols> SampleColWidths{330, 1000, 615, 615, 615, 560, 675, 1070, 905};

// Headings by grid and column (column 0 blank).
extern const std::array<std::array<const char*, SampleGridCols>, 2> ColumnHeadings;

// A row number as column 0 shows it: " 1".
std::string Wave_Row_Number_Text(int row);

// The value range of each value column of a grid (its row's); a name column
// has none.
struct CellLimits {
    int lowest = 0;
    int highest = 0;
};
// "From" and "To": 0 to sampleCount; the sample columns by their rows
// ("Pitch" -5376 to 5376: the slider takes its ceiling instead).
CellLimits CellValueLimits(int grid, int column, int sampleCount);

// The value of a cell as a fill decodes it from its header through the
// column's row: none for a name, and where the cell shows no text (a key
// code that names no key, the "Loop Mode" of a once type). A pitch is the
// sample's pitchOffset.
std::optional<int> Waveform_Cell_Value(const WaveformHeader& header, int column);
std::optional<int> Sample_Cell_Value(const SampleHeader& header, int pitchOffset, int column);

// The cell texts as a fill writes them (numbers without a leading blank).
// A name shows its 8 bytes, a byte outside 32-126 as a blank; a cell
// without a value is empty.
std::string Wave_Name_Text(const Byte* name);
std::string Waveform_Cell_Text(const WaveformHeader& header, int column);
std::string Sample_Cell_Text(const SampleHeader& header, int pitchOffset, int column);

// The text form of a value in a column, as the value editor writes it (the
// column row's text rule): "--" for a first or last sample of 0, a note
// name for a key, a loop text, a number with its sign place (" 5", "-128");
// empty for a name column or a value without a text.
std::string Wave_Value_To_Text(int grid, int column, int value);

// The value of a cell text in a column, read back by the column row's text
// rule after its leading blanks: a key name's number, a loop text's index,
// a number (rounded; "--" 0); 0 for an empty key, a text not listed and the
// names.
int Note_Name_To_Number(int grid, int column, std::string_view text);

// The chosen waveform's first and last sample: 0 with `last` set when
// number lies between them (the first not 0), else -1.
int Wave_Get_Sample_Limits(int first, int lastSample, int number, int& last);

// The first visible row once a row is made current: the row is the last of
// eight visible rows from row 9 on.
int Wave_Top_Row(int row);

// The window's layout in twips at tppX x tppY twips per pixel (single
// borders and grid lines on both grids).
struct WaveRect {
    double left = 0, top = 0, width = 0, height = 0;
};
struct WaveLayout {
    std::array<WaveRect, 2> grid;       // in the panel's container coordinates
    std::array<WaveRect, 2> rowSlider;  // VScroll1
    std::array<WaveRect, 2> label;
    WaveRect panel;
    double windowWidth = 0, windowHeight = 0, windowLeft = 0;
    WaveRect resetButton;
};
WaveLayout Wave_Layout(double tppX, double tppY);

// The top-left corner of a grid's current cell relative to the grid's own
// corner (single border, grid lines one pixel), for the grid scrolled so
// that `row` is visible (Wave_Top_Row), the first scrolling column visible.
struct WaveCellCorner {
    double x = 0, y = 0;
};
WaveCellCorner Wave_Cell_Offset(int grid, int row, int col, double tppX, double tppY);

}  // namespace corvane
