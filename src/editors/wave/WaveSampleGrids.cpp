#include "editors/wave/WaveSampleGrids.h"

#include <cmath>

#include "editors/shared/EditorCells.h"
#include "editors/shared/EditorGrid.h"

namespace corvane {

const std::array<std::array<const char*, SampleGridCols>, 2> ColumnHeadings{{
    {"", "Wave Name", "From", "To", "", "", "", "", ""},
    {"", "Sample Name", "Orig. Key", "Low Key", "High Key", "Vol.", "Pitch", "Loop Type", "Loop Mode"},
}};
const std::array<const char*, 4> LoopTypeTexts{"Fwd Once", "Fwd Loop", "Bwd Once", "Bwd Loop"};
const std::array<const char*, 2> LoopModeTexts{"Normal", "Alternate"};

namespace {

bool IsKeyColumn(int grid, int column) {
    return grid == SampleGrid && column >= OrigKeyCol && column <= HighKeyCol;
}

// The kit's note name of a key; empty where NoteNames has none.
std::string KeyText(int key) {
    if (key < 0 || key > 150) return {};
    return NoteNameText(key).value_or(std::string());
}

int IndexIn(const auto& texts, std::string_view text) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (text == texts[i]) return static_cast<int>(i);
    return 0;
}

}  // namespace

std::string Wave_Row_Number_Text(int row) {
    return " " + std::to_string(row);
}

CellLimits CellValueLimits(int grid, int column, int sampleCount) {
    if (grid == WaveGrid) {
        if (column == FromCol || column == ToCol) return {0, sampleCount};
        return {};
    }
    switch (column) {
    case OrigKeyCol:
    case LowKeyCol:
    case HighKeyCol:
        return {1, 127};
    case VolumeCol:
        return {0, 127};
    case PitchCol:
        return {PitchLowest, PitchBias};
    case LoopTypeCol:
        return {0, 3};
    case LoopModeCol:
        return {0, 1};
    default:
        return {};
    }
}

std::string Wave_Name_Text(const Byte* name) {
    std::string text(8, ' ');
    for (std::size_t i = 0; i < 8; ++i)
        if (name[i] >= 32 && name[i] <= 126) text[i] = static_cast<char>(name[i]);
    return text;
}

std::string Waveform_Cell_Text(const WaveformHeader& header, int column) {
    switch (column) {
    case NameCol:
        return Wave_Name_Text(header.data() + WaveformHeader::Name);
    case FromCol:
    case ToCol: {
        const int n = header.b[column == FromCol ? WaveformHeader::FirstSample : WaveformHeader::LastSample];
        return n == 0 ? "--" : std::to_string(n);
    }
    default:
        return {};
    }
}

std::string Sample_Cell_Text(const SampleHeader& header, int pitchOffset, int column) {
    const auto& b = header.b;
    const auto keyAt = [&](std::size_t k) { return KeyText(Key_Code_To_Number(b[k], b[k + 1], b[k + 2])); };
    switch (column) {
    case NameCol:
        return Wave_Name_Text(header.data() + SampleHeader::Name);
    case OrigKeyCol:
        return KeyText(b[SampleHeader::OrigKey]);
    case LowKeyCol:
        return keyAt(SampleHeader::LowKey);
    case HighKeyCol:
        return keyAt(SampleHeader::HighKey);
    case VolumeCol:
        return std::to_string(VolumeOf(b[SampleHeader::Volume]));
    case PitchCol:
        return std::to_string(pitchOffset);
    case LoopTypeCol:
        return LoopTypeTexts[static_cast<std::size_t>(LoopTypeOf(b[SampleHeader::LoopBits]))];
    case LoopModeCol:
        if ((b[SampleHeader::LoopBits] & 2) == 0) return {};
        return LoopModeTexts[static_cast<std::size_t>(LoopModeOf(b[SampleHeader::LoopBits]))];
    default:
        return {};
    }
}

std::string Wave_Value_To_Text(int grid, int column, int value) {
    if (grid == WaveGrid) {
        if (column != FromCol && column != ToCol) return {};
        return value == 0 ? "--" : NumberCellText(value).value_or(std::string());
    }
    if (IsKeyColumn(grid, column)) return KeyText(value);
    switch (column) {
    case VolumeCol:
    case PitchCol:
        return NumberCellText(value).value_or(std::string());
    case LoopTypeCol:
        return value >= 0 && value < 4 ? LoopTypeTexts[static_cast<std::size_t>(value)] : "";
    case LoopModeCol:
        return value >= 0 && value < 2 ? LoopModeTexts[static_cast<std::size_t>(value)] : "";
    default:
        return {};
    }
}

int Note_Name_To_Number(int grid, int column, std::string_view text) {
    if (IsKeyColumn(grid, column)) {
        const std::string name = WithoutLeadingBlanks(text);
        if (name.empty()) return 0;
        return NoteOfName(name).value_or(0);
    }
    const bool number = (grid == WaveGrid && (column == FromCol || column == ToCol)) ||
                        (grid == SampleGrid && (column == VolumeCol || column == PitchCol));
    if (number) return NumberCellValue(text).value_or(0);
    if (grid == SampleGrid && column == LoopTypeCol) return IndexIn(LoopTypeTexts, text);
    if (grid == SampleGrid && column == LoopModeCol) return IndexIn(LoopModeTexts, text);
    return 0;
}

int Wave_Get_Sample_Limits(std::string_view fromText, std::string_view toText, int number, int& last) {
    const int first = Note_Name_To_Number(WaveGrid, FromCol, fromText);
    const int l = Note_Name_To_Number(WaveGrid, ToCol, toText);
    if (first == 0 || number < first || number > l) return -1;
    last = l;
    return 0;
}

int Wave_Top_Row(int row) {
    return row > 8 ? row - 7 : 1;
}

WaveCellCorner Wave_Cell_Offset(int grid, int row, int col, double tppX, double tppY) {
    const auto widths = [&](int c) {
        return grid == WaveGrid ? WaveColWidths[static_cast<std::size_t>(c)] : SampleColWidths[static_cast<std::size_t>(c)];
    };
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
    l.grid[0].top = l.grid[1].top = l.panel.top + 350;
    l.grid[0].left = l.panel.left + 25;
    l.label[0].top = l.label[1].top = l.panel.top;
    l.label[0].left = l.grid[0].left + 350;
    l.grid[1].left = l.grid[0].left + l.grid[0].width + 250;
    l.label[1].left = l.grid[1].left + l.grid[1].width / 3;
    for (int g = 0; g < 2; ++g) {
        l.rowSlider[g].left = l.grid[g].left + l.grid[g].width;
        l.rowSlider[g].top = l.grid[g].top + GridHeadingHeight - 0.1 * tppY;
        l.rowSlider[g].height = l.grid[g].height - GridHeadingHeight - 0.5 * tppY;
    }
    l.resetButton.width = 1530;
    l.resetButton.height = 315;
    l.resetButton.top = l.panel.top + l.panel.height + 75;
    l.resetButton.left = l.panel.left + l.panel.width / 2;
    return l;
}

}  // namespace corvane
