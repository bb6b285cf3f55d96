/*
 * Turns waveform and sample header records into the values and texts of their grid cells, and
 * computes where the grids, sliders, labels and Reset button sit. A cell value passes through its
 * column's row from WaveValueRow: the stored field is read from the record, decoded with the row's
 * codec, and kept only if the row's text table has text for it. Fill texts show number columns as
 * bare digits and other columns through that table. Layout works from Wave_Cell_Offset: each
 * grid's size is taken from the corner of its last cell in row 8.
 */
#include "editors/wave/WaveSampleGrids.h"

#include <cmath>

#include "editors/shared/EditorCells.h"
#include "editors/shared/EditorGrid.h"
#include "editors/wave/WaveSampleCells.h"

namespace corvane {

// The row with "Wave Name" names four used columns and leaves the rest blank; the other row names
// all nine sample columns.
const std::array<std::array<const char*, SampleGridCols>, 2> ColumnHeadings{{
    {"", "Wave Name", "From", "To", "", "", "", "", ""},
    {"", "Sample Name", "Orig. Key", "Low Key", "High Key", "Vol.", "Pitch", "Loop Type", "Loop Mode"},
}};

namespace {

bool IsNumberColumn(int grid, int column) {
    // In the wave grid only From and To are plain numbers; every other grid's number columns are
    // Volume and Pitch.
    if (grid == WaveGrid) return column == FromCol || column == ToCol;
    return column == VolumeCol || column == PitchCol;
}

// The value of a column's field in a header record, where its cell shows one.
std::optional<int> HeaderCellValue(int grid, int column, std::span<const Byte> record) {
    // Any missing step gives nullopt: no row for the column, no stored field, or a value the text
    // table cannot show. The cell is then left blank.
    const EditorCell* row = WaveValueRow(grid, column);
    if (!row) return std::nullopt;
    const auto stored = Header_Stored_Value(record, row->address, 0);
    if (!stored) return std::nullopt;
    const int value = DecodeCell(row->codec, *stored);
    if (!CellValueText(row->text, value)) return std::nullopt;
    return value;
}

// The text a fill writes for a value of a column: a number without a
// leading blank.
std::string FillText(int grid, int column, int value) {
    // In the wave grid, 0 is shown through the text table rather than as the digit 0.
    if (grid == WaveGrid && value == 0) return Wave_Value_To_Text(grid, column, value);
    if (IsNumberColumn(grid, column)) return std::to_string(value);
    return Wave_Value_To_Text(grid, column, value);
}

}  // namespace

std::string Wave_Row_Number_Text(int row) {
    // A leading blank is added, so row 5 becomes " 5".
    return " " + std::to_string(row);
}

CellLimits CellValueLimits(int grid, int column, int sampleCount) {
    const EditorCell* row = WaveValueRow(grid, column);
    if (!row) return {};
    // The wave grid's upper limit is the sample count, not the row's own high value.
    if (grid == WaveGrid) return {row->low, sampleCount};
    return {row->low, row->high};
}

std::string Wave_Name_Text(const Byte* name) {
    // The result is always eight characters: any byte outside printable ASCII 32 to 126, including
    // 0, becomes a blank.
    std::string text(8, ' ');
    for (std::size_t i = 0; i < 8; ++i)
        if (name[i] >= 32 && name[i] <= 126) text[i] = static_cast<char>(name[i]);
    return text;
}

std::optional<int> Waveform_Cell_Value(const WaveformHeader& header, int column) {
    return HeaderCellValue(WaveGrid, column, header.b);
}

std::optional<int> Sample_Cell_Value(const SampleHeader& header, int pitchOffset, int column) {
    // The pitch cell shows the offset it is given, not a field of the header.
    if (column == PitchCol) return pitchOffset;
    // A once type shows no mode.
    if (column == LoopModeCol && (header[SampleHeader::LoopBits] & 2) == 0) return std::nullopt;
    return HeaderCellValue(SampleGrid, column, header.b);
}

std::string Waveform_Cell_Text(const WaveformHeader& header, int column) {
    if (column == NameCol) return Wave_Name_Text(header.data() + WaveformHeader::Name);
    const auto value = Waveform_Cell_Value(header, column);
    return value ? FillText(WaveGrid, column, *value) : std::string();
}

std::string Sample_Cell_Text(const SampleHeader& header, int pitchOffset, int column) {
    if (column == NameCol) return Wave_Name_Text(header.data() + SampleHeader::Name);
    const auto value = Sample_Cell_Value(header, pitchOffset, column);
    return value ? FillText(SampleGrid, column, *value) : std::string();
}

std::string Wave_Value_To_Text(int grid, int column, int value) {
    const EditorCell* row = WaveValueRow(grid, column);
    return row ? CellValueText(row->text, value).value_or(std::string()) : std::string();
}

int Note_Name_To_Number(int grid, int column, std::string_view text) {
    const EditorCell* row = WaveValueRow(grid, column);
    // Leading blanks are removed before the lookup; text the table does not know gives 0, as does
    // a column with no row.
    return row ? CellTextValue(row->text, WithoutLeadingBlanks(text)).value_or(0) : 0;
}

int Wave_Get_Sample_Limits(int first, int lastSample, int number, int& last) {
    // last is written only on success; first 0 or a number outside first to lastSample gives -1.
    if (first == 0 || number < first || number > lastSample) return -1;
    last = lastSample;
    return 0;
}

int Wave_Top_Row(int row) {
    // Keeps the given row as the eighth visible row: rows up to 8 give top row 1, row 9 gives 2
    // and row 20 gives 13.
    return row > 8 ? row - 7 : 1;
}

WaveCellCorner Wave_Cell_Offset(int grid, int row, int col, double tppX, double tppY) {
    const auto widths = [&](int c) {
        return grid == WaveGrid ? WaveColWidths[static_cast<std::size_t>(c)] : SampleColWidths[static_cast<std::size_t>(c)];
    };
    // Starting from one border, the corner moves past column 0 and the heading, then past each
    // column from 1 to col - 1 and each visible row above row. For example, row 3 with top row 1
    // adds two row heights.
    WaveCellCorner p{tppX, tppY};  // the single border
    p.x += widths(0) + tppX;
    p.y += GridHeadingHeight + tppY;
    for (int c = 1; c < col; ++c) p.x += widths(c) + tppX;
    for (int r = Wave_Top_Row(row); r < row; ++r) p.y += GridRowHeight + tppY;
    return p;
}

WaveLayout Wave_Layout(double tppX, double tppY) {
    WaveLayout l;
    for (int g = 0; g < 2; ++g) {
        const int lastCol = g == WaveGrid ? WaveGridCols - 1 : SampleGridCols - 1;
        const int lastWidth = g == WaveGrid ? WaveColWidths.back() : SampleColWidths.back();
        // The corner of the last column in row 8 plus that column's width gives the grid's extent.
        // Grid 0 gets three extra borders and grid 1 two.
        const WaveCellCorner p = Wave_Cell_Offset(g, 8, lastCol, tppX, tppY);
        l.grid[g].width = p.x + lastWidth + (3 - g) * tppX;
        l.grid[g].height = p.y + GridRowHeight + 4 * tppY;
        l.rowSlider[g].width = 200;
        l.label[g].width = 2220;
        l.label[g].height = 285;
    }
    const double sum = l.grid[0].width + l.rowSlider[0].width + l.grid[1].width + l.rowSlider[1].width + 250;
    l.panel.width = std::nearbyint(sum) * 1.01;  // the even one on a tie
    l.panel.height = l.grid[0].height * 1.2;
    l.windowWidth = l.panel.width * 1.05;
    l.windowHeight = l.panel.height * 1.25;
    l.windowLeft = 10;
    l.panel.top = 150;
    l.panel.left = 200;
    // The grids start 350 below the panel's top. The second grid starts 250 to the right of the
    // first grid's right edge.
    l.grid[0].top = l.grid[1].top = l.panel.top + 350;
    l.grid[0].left = l.panel.left + 25;
    l.label[0].top = l.label[1].top = l.panel.top;
    l.label[0].left = l.grid[0].left + 350;
    l.grid[1].left = l.grid[0].left + l.grid[0].width + 250;
    l.label[1].left = l.grid[1].left + l.grid[1].width / 3;
    for (int g = 0; g < 2; ++g) {
        // Each row slider sits against its grid's right edge, starting at the heading's bottom and
        // covering the rows.
        l.rowSlider[g].left = l.grid[g].left + l.grid[g].width;
        l.rowSlider[g].top = l.grid[g].top + GridHeadingHeight - 0.1 * tppY;
        l.rowSlider[g].height = l.grid[g].height - GridHeadingHeight - 0.5 * tppY;
    }
    l.resetButton.width = 1530;
    l.resetButton.height = 315;
    l.resetButton.top = l.panel.top + l.panel.height + 75;
    // The button's left edge, not its centre, is placed at the panel's horizontal middle.
    l.resetButton.left = l.panel.left + l.panel.width / 2;
    return l;
}

}  // namespace corvane
