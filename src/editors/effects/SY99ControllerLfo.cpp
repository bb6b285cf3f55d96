/*
 * Backs the SY99 effect controllers and effect LFO window: twelve values (parameters 82-93) shown
 * in two grids, each grid with a cell editor made of a caption panel and a slider. Values go from
 * an effect block through Controller_Value_Text into cell texts. When an editor lands on a cell,
 * its text comes back through Controller_Text_Value. Values go out through Send_Cell when a slider
 * moves or a Reset refills the grids. All state lives in one ControllerLfoState record. While
 * GridEventsBusy is Busy, the cell and slider handlers ignore events, so code can move grids and
 * sliders itself.
 */
#include "editors/effects/SY99ControllerLfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editors/common/CommonTextTables.h"
#include "editors/effects/SY99EffectsEditor.h"
#include "platform/ModuleState.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

using I = std::int16_t;
// While GridEventsBusy holds this mark, Controller_Cell_Changed and Controller_Slider_Changed
// return at once instead of acting on cell or slider moves.
constexpr I Busy = -1;
// Reset_Controllers_And_LFO sets this mark. Load_Controllers_And_LFO treats any nonzero mark as a
// reset, while Controller_Slider_Changed checks for exactly this value.
constexpr I Resetting = -1;

constexpr int FirstLfoParameter = 90;  // the LFO's four values: parameters 90-93
constexpr int LineWidth = 15;  // one pixel

// Columns of the controllers grid.
constexpr int DestinationCol = 1;
constexpr int DeviceCol = 2;
// Rows of the LFO grid.
constexpr int WaveRow = 0;
constexpr int PhaseRow = 3;
// Initial phase 100 is not a phase number: it is shown as "free" and read back from it.
constexpr int FreePhase = 100;
constexpr std::string_view FreeText = "free";
// Shown in place of a destination that the controller's effect type does not offer. Reading it
// back gives LastDestination, the byte the text was made from.
constexpr std::string_view NotOffered = "------";

// The sources under number 121 and the two entries that differ from the
// common editor's list.
constexpr std::string_view Off = "000  Off";
constexpr std::string_view Entry30 = "010  Non-Assigned Number";
constexpr std::array<std::string_view, 3> Sources121 = {"121  Velocity", "121  Key Scale", "121  LFO"};
// Device numbers 122-124 map onto Sources121 by n - 122, e.g. 123 gives its second entry.
constexpr int FirstSource121 = 122;

// DestAvailability: one string per pair of type list indices (0-1, 2-3 ...
// up to 62 alone), except 0-5, 46 and 47.
struct Availability {
    // Inclusive range of type list indices that the string applies to. Character d of bits answers
    // for destination d.
    int first, last;
    std::string_view bits;
};
constexpr std::array<Availability, 31> DestAvailability = {{
    {0, 5, "110000111110011000011111011111111"},   {6, 7, "110000111110011000000111011111111"},
    {8, 9, "110000001110011000000111011111111"},   {10, 11, "110000001110000000000111011111111"},
    {12, 13, "000000001110100000000111011111111"}, {14, 15, "000000001110100000011111011111111"},
    {16, 17, "000000111110100000011111011111111"}, {18, 19, "000010000110100000000001011111111"},
    {20, 21, "000000000010111100000001011111111"}, {22, 23, "111111110110111111111101011111111"},
    {24, 25, "111111110010111111111101011111111"}, {26, 27, "111111100010111111100001011111111"},
    {28, 29, "111100000010100001111111011111111"}, {30, 31, "000111111110111011101111011111111"},
    {32, 33, "111011011110111001101111011111111"}, {34, 35, "111011011110111111001111011111111"},
    {36, 37, "111111011110111110001111011111111"}, {38, 39, "111100011110111111110111011111111"},
    {40, 41, "111111101110111111100011011111111"}, {42, 43, "111111000110111111111111011111111"},
    {44, 45, "111111111110111111111111011111111"}, {46, 46, "111111111110111110000011011111111"},
    {47, 47, "111111111110111010000011011111111"}, {48, 49, "111000000110111000000011011111111"},
    {50, 51, "111000000110111001110011111111111"}, {52, 53, "000110011111100011001111111111111"},
    {54, 55, "110101110011111010110001111111111"}, {56, 57, "110001110011111011100111111111111"},
    {58, 59, "111011001111111001100111111111111"}, {60, 61, "110100000111111100000011111111111"},
    {62, 62, "110000000111111100000011111111111"},
}};

// ControllerMax[c - 1] is the largest value of controller column c, and LfoMax[k] that of LFO row
// k. Both agree with the high bounds given to Cells below.
constexpr std::array<int, 4> ControllerMax = {32, 124, 99, 99};  // columns 1-4
constexpr std::array<int, 4> LfoMax = {5, 99, 99, 100};           // rows 0-3

constexpr std::array<std::string_view, 4> ControllerHeads = {"Parameter", "Device", "Minimum", "Maximum"};
constexpr std::array<std::string_view, 3> ControllerRowHeads = {"Controller", "1", "2"};

// The twelve rows: parameters 82-93.
constexpr EditorCell Cell(const char* name, int grid, int row, int col, int parameter, int high) {
    // The address holds the grid and the cell as 10 x row + col (controller 2 maximum is 24, LFO
    // speed 10). The value lands in group 8 at the parameter, ranged 0 to high.
    return {name,
            {0, 0, static_cast<I>(grid), static_cast<I>(10 * row + col)},
            {8, 0, 0, static_cast<I>(parameter)},
            0,
            static_cast<I>(high),
            PlainCodec,
            NoTextRule,
            InSY99Set};
}
constexpr std::array<EditorCell, 12> Cells = {{
    Cell("controller 1 destination", 0, 1, 1, 82, 32),
    Cell("controller 1 source", 0, 1, 2, 83, 124),
    Cell("controller 1 minimum", 0, 1, 3, 84, 99),
    Cell("controller 1 maximum", 0, 1, 4, 85, 99),
    Cell("controller 2 destination", 0, 2, 1, 86, 32),
    Cell("controller 2 source", 0, 2, 2, 87, 124),
    Cell("controller 2 minimum", 0, 2, 3, 88, 99),
    Cell("controller 2 maximum", 0, 2, 4, 89, 99),
    Cell("effect LFO wave", 1, 0, 0, 90, 5),
    Cell("effect LFO speed", 1, 1, 0, 91, 99),
    Cell("effect LFO delay time", 1, 2, 0, 92, 99),
    Cell("effect LFO initial phase", 1, 3, 0, 93, 100),
}};

// Text for a value with no name: its number after one blank, e.g. 45 gives " 45".
std::string Number(int value) {
    return " " + std::to_string(value);
}

// The number a text begins with (blanks skipped), rounded; 0 for none.
int LeadingNumber(const std::string& text) {
    const std::string t = WithoutLeadingBlanks(text);
    const char* begin = t.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // No digits, or a NaN or infinite reading, count as 0. The clamp keeps lround within int, e.g.
    // " 12.6abc" gives 13.
    if (end == begin || !std::isfinite(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6)));
}

template <std::size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& list, const std::string& text) {
    for (std::size_t i = 0; i < N; ++i)
        if (list[i] == text) return static_cast<int>(i);
    return std::nullopt;
}

// The byte of parameter p in a block.
int ByteOf(const SY99EffectBlock& block, int parameter) {
    // Group 8 parameter p sits one byte further in, so controller 1's destination (82) is read
    // from offset 83.
    return block[static_cast<std::size_t>(parameter) + SY99BlockOffsetOfParameter];
}

// Returns nullptr for a parameter outside 82-93. Fill dereferences it only for parameters from
// ControllerCellParameter, which are all in Cells.
const EditorCell* RowOf(int parameter) {
    for (const EditorCell& c : Cells)
        if (c.address.parameter == parameter) return &c;
    return nullptr;
}

// Sets only geometry and heading texts. Load_Controllers_And_LFO calls it on opening but not on
// Reset, so a Reset keeps the layout already made.
void LayOut() {
    ControllerLfoState& s = ControllerLfo();
    EditorGrid& c = s.Grids[ControllerGrid];
    EditorGrid& l = s.Grids[LfoGrid];
    for (EditorGrid* g : {&c, &l}) g->LineWidth = LineWidth;
    for (int i = 0; i < ControllerCols; ++i) c.ColWidth[static_cast<std::size_t>(i)] = ControllerColWidths[static_cast<std::size_t>(i)];
    l.ColWidth[0] = LfoColWidth;
    for (int i = 0; i < 4; ++i) c.SetText(0, i + 1, ControllerHeads[static_cast<std::size_t>(i)]);
    for (int r = 0; r < ControllerGridRows; ++r) c.SetText(r, 0, ControllerRowHeads[static_cast<std::size_t>(r)]);
    std::fill(c.RowHeight.begin(), c.RowHeight.end(), ControllerRowHeight);
    std::fill(l.RowHeight.begin(), l.RowHeight.end(), ControllerRowHeight);
    for (auto [g, place] : {std::pair{&c, ControllerGridPlace}, std::pair{&l, LfoGridPlace}}) {
        g->Left = place.left;
        g->Top = place.top;
        g->Width = place.width;
        g->Height = place.height;
    }
}

// Fills every value cell from `block`, sending each value when `send`;
// then places both editors on their first cells.
void Fill(const SY99EffectBlock& block, bool send) {
    ControllerLfoState& s = ControllerLfo();
    // While the mark is Busy, the Row and Col set during filling neither move the editors nor send
    // anything through the handlers.
    s.GridEventsBusy = Busy;
    for (int r = 1; r <= 2; ++r) {
        s.Grids[ControllerGrid].Row = r;
        for (int c = 1; c <= 4; ++c) {
            s.Grids[ControllerGrid].Col = c;
            // The parameter is 77 + 4r + c, e.g. row 2 column 3 gives 88, read from block offset
            // 89.
            const int parameter = ControllerCellParameter(ControllerGrid, r, c);
            const int value = ByteOf(block, parameter);
            // Besides making the text, this records LastDestination and WavePicture.
            // Controller_Text_Value relies on LastDestination when the editors are placed below.
            s.Grids[ControllerGrid].SetText(r, c, Controller_Value_Text(ControllerGrid, r, c, value));
            // Values go out in grid order, controller 1's destination through LFO phase, and only
            // when a Reset asked for sending.
            if (send) Send_Cell(*RowOf(parameter), value, -1);
        }
    }
    for (int k = 0; k < LfoRows; ++k) {
        s.Grids[LfoGrid].Row = k;
        const int parameter = ControllerCellParameter(LfoGrid, k, 0);
        const int value = ByteOf(block, parameter);
        s.Grids[LfoGrid].SetText(k, 0, Controller_Value_Text(LfoGrid, k, 0, value));
        if (send) Send_Cell(*RowOf(parameter), value, -1);
    }
    for (int g = 0; g < 2; ++g) {
        const int col = g == ControllerGrid ? DestinationCol : 0;
        const int row = g == ControllerGrid ? 1 : 0;
        // Grid 0's editor lands on column 1 row 1 and grid 1's on column 0 row 0. This is a first
        // placement, so no cell takes over the old panel caption.
        s.Editors[static_cast<std::size_t>(g)].SliderValue = Move_Controller_Cell_Editor(
            g, s.CellEditorCol[static_cast<std::size_t>(g)], s.CellEditorRow[static_cast<std::size_t>(g)], col, row, true);
    }
    // Move_Controller_Cell_Editor leaves the mark at Busy, so clearing it here lets the handlers
    // act again.
    s.GridEventsBusy = 0;
}

}  // namespace

ControllerLfoState& ControllerLfo() {
    return ModuleState<ControllerLfoState>();
}

std::string_view ControllerDeviceNames(int n) {
    if (n < 0 || n >= ControllerDeviceCount) return {};
    if (n == 0) return Off;
    if (n == 30) return Entry30;
    if (n >= FirstSource121) return Sources121[static_cast<std::size_t>(n - FirstSource121)];
    return ControllerNames(n);
}

bool DestAvailable(int listIndex, int destination) {
    if (destination < 0 || destination >= ControllerDestCount) return false;
    // The first entry whose range holds the list index decides. E.g. index 7 falls in the 6-7
    // entry, and destination d reads character d of that entry's string.
    for (const Availability& a : DestAvailability)
        if (listIndex >= a.first && listIndex <= a.last) return a.bits[static_cast<std::size_t>(destination)] == '1';
    // A list index no entry covers, such as -1 or 63, offers every destination.
    return true;
}

int ControllerCellMax(int grid, int index) {
    // The controller index is a column and the LFO index a row, e.g. (0, 2) gives 124 and (1, 3)
    // gives 100. The -1 for other cells makes every value there out of range.
    if (grid == ControllerGrid && index >= 1 && index <= 4) return ControllerMax[static_cast<std::size_t>(index - 1)];
    if (grid == LfoGrid && index >= 0 && index < LfoRows) return LfoMax[static_cast<std::size_t>(index)];
    return -1;
}

int ControllerCellParameter(int grid, int row, int col) {
    // Row 1 column 1 gives 82 and row 2 column 4 gives 89, so the eight controller cells fill
    // 82-89. Heading cells give -1.
    if (grid == ControllerGrid && row >= 1 && row <= 2 && col >= 1 && col <= 4) return 77 + 4 * row + col;
    if (grid == LfoGrid && row >= 0 && row < LfoRows && col == 0) return FirstLfoParameter + row;
    return -1;
}

std::span<const EditorCell> SY99ControllerCells() {
    return Cells;
}

std::string Controller_Value_Text(int grid, int row, int col, int value) {
    ControllerLfoState& s = ControllerLfo();
    const int max = ControllerCellMax(grid, grid == ControllerGrid ? col : row);
    const bool inRange = value >= 0 && value <= max;
    if (grid == ControllerGrid && col == DestinationCol) {
        // Recorded before any range check, so a "------" text can read back to its byte. Rows
        // outside 1-2 are clamped onto 1 or 2.
        s.LastDestination[static_cast<std::size_t>(std::clamp(row, 1, 2))] = value;
        if (!inRange) return Number(value);
        // Controller 1 takes EFFECT 1's type list index and controller 2 EFFECT 2's, as the
        // effects window holds them while the text is made.
        const int type = SY99Effects().TypeIndex[static_cast<std::size_t>(std::clamp(row, 1, 2) - 1)];
        if (!DestAvailable(type, value)) return std::string(NotOffered);
        return std::string(ControllerDestNames[static_cast<std::size_t>(value)]);
    }
    if (grid == ControllerGrid && col == DeviceCol) return inRange ? std::string(ControllerDeviceNames(value)) : Number(value);
    if (grid == LfoGrid && row == WaveRow) {
        s.WavePicture = inRange ? value : -1;
        return inRange ? std::string(LfoWaveNames[static_cast<std::size_t>(value)]) : Number(value);
    }
    if (grid == LfoGrid && row == PhaseRow && value == FreePhase) return std::string(FreeText);
    return Number(value);
}

int Controller_Text_Value(int grid, int row, int col, const std::string& cellText) {
    const ControllerLfoState& s = ControllerLfo();
    const std::string text = WithoutLeadingBlanks(cellText);
    const int max = std::max(0, ControllerCellMax(grid, grid == ControllerGrid ? col : row));
    std::optional<int> value;
    if (grid == ControllerGrid && col == DestinationCol) {
        // "------" stands for the row's LastDestination, so a destination the type does not offer
        // keeps its byte when an editor reads it.
        if (text == NotOffered) value = s.LastDestination[static_cast<std::size_t>(std::clamp(row, 1, 2))];
        else value = IndexOf(ControllerDestNames, text);
    } else if (grid == ControllerGrid && col == DeviceCol) {
        for (int n = 0; n < ControllerDeviceCount && !value; ++n)
            if (ControllerDeviceNames(n) == text) value = n;
    } else if (grid == LfoGrid && row == WaveRow) {
        value = IndexOf(LfoWaveNames, text);
    } else if (grid == LfoGrid && row == PhaseRow && text == FreeText) {
        value = FreePhase;
    }
    // Text found in no list reads as its leading number, then clamps to the cell's range. E.g. "
    // 40" in a destination cell gives 32, and "abc" gives 0.
    return std::clamp(value.value_or(LeadingNumber(text)), 0, max);
}

int Move_Controller_Cell_Editor(int grid, int& currentCol, int& currentRow, int newCol, int newRow, bool firstPlacement) {
    ControllerLfoState& s = ControllerLfo();
    EditorGrid& g = s.Grids[static_cast<std::size_t>(grid)];
    CellEditorState& ed = s.Editors[static_cast<std::size_t>(grid)];
    s.GridEventsBusy = Busy;
    // Updates currentCol and currentRow through the references. Both callers here pass the state's
    // CellEditorCol and CellEditorRow.
    Move_Cell_Editor(g, ed, currentCol, currentRow, newCol, newRow, firstPlacement);
    // The first column after the headings takes its editor one grid line
    // further in than the others do.
    const int x = g.EditorLeft(newCol, newCol == 1 ? 1 : 0);
    const int y = g.EditorTop(newRow);

    const std::string& text = g.Text(newRow, newCol);
    // The slider starts at the value the cell's text stands for, so the text and the slider agree
    // after the move.
    const int value = Controller_Text_Value(grid, newRow, newCol, text);
    ed.SliderBottom = 0;
    ed.SliderTop = std::max(0, ControllerCellMax(grid, grid == ControllerGrid ? newCol : newRow));
    // Indices are clamped into the grid, so an off-grid cell reads the nearest column width or row
    // height.
    const int colWidth = g.ColWidth[static_cast<std::size_t>(std::clamp(newCol, 0, g.Cols - 1))];
    const int rowHeight = g.RowHeight[static_cast<std::size_t>(std::clamp(newRow, 0, g.Rows - 1))];
    // Panel and slider share the cell's top and height. E.g. a 2000-twip Device column gives a
    // 1775-twip panel and a 200-twip slider from x + 1800, flush with the cell's right end.
    ed.Panel = {x, y, colWidth - ControllerPanelShorter, rowHeight};
    ed.PanelCaption = " " + text;
    ed.PanelVisible = true;
    ed.Slider = {x + colWidth - ControllerSliderWidth, y, ControllerSliderWidth, rowHeight};
    ed.SliderVisible = true;
    ed.SliderValue = value;
    return value;
}

void Load_Controllers_And_LFO() {
    const LoadedVoice& lv = Loaded();
    // Only during a reset are values taken from the voice as read and then sent.
    const bool resetting = lv.ResetInProgress != 0;
    SY99EffectBlock block = lv.CurSY99EffectBlock;
    if (resetting && lv.CurVoiceMode == DrumMode)
        std::copy_n(lv.CurSY99DrumExtraSaved.data(), SY99EffectBlock::Size, block.data());
    else if (resetting)
        block = lv.CurSY99EffectBlockSaved;
    // Layout runs only on opening. A Reset reuses the grids as already laid out.
    if (!resetting) LayOut();
    Fill(block, resetting);
}

void Show_Controllers_And_LFO() {
    Fill(Loaded().CurSY99EffectBlock, false);
}

void Controller_Cell_Changed(int grid, int row, int col) {
    ControllerLfoState& s = ControllerLfo();
    // Events for other grids, or any event while code is moving the grids itself, are ignored.
    if (grid < 0 || grid > 1 || s.GridEventsBusy == Busy) return;
    const auto g = static_cast<std::size_t>(grid);
    // A heading cell takes no editor: its own cell is current again.
    if (ControllerCellParameter(grid, row, col) < 0) {
        s.Grids[g].Row = s.CellEditorRow[g];
        s.Grids[g].Col = s.CellEditorCol[g];
        return;
    }
    s.GridEventsBusy = Busy;
    s.Editors[g].SliderValue = Move_Controller_Cell_Editor(grid, s.CellEditorCol[g], s.CellEditorRow[g], col, row, false);
    s.GridEventsBusy = 0;
}

void Controller_Slider_Changed(int grid, int value) {
    ControllerLfoState& s = ControllerLfo();
    if (grid < 0 || grid > 1 || s.GridEventsBusy == Busy) return;
    const auto g = static_cast<std::size_t>(grid);
    CellEditorState& ed = s.Editors[g];
    // Clamped to the editor's range, 0 up to the cell's largest value as set by
    // Move_Controller_Cell_Editor.
    const int v = std::clamp(value, ed.SliderBottom, ed.SliderTop);
    ed.SliderValue = v;
    const int row = s.CellEditorRow[g];
    const int col = s.CellEditorCol[g];
    ed.PanelCaption = "  " + Controller_Value_Text(grid, row, col, v);
    // While Reset_Controllers_And_LFO runs, Fill sends each value itself, so a slider step then
    // updates only the caption.
    if (Loaded().ResetInProgress == Resetting) return;
    const int parameter = ControllerCellParameter(grid, row, col);
    // A parameter outside the table sends nothing.
    if (const EditorCell* cell = parameter >= 0 ? RowOf(parameter) : nullptr) Send_Cell(*cell, v, -1);
}

void Reset_Controllers_And_LFO() {
    LoadedVoice& lv = Loaded();
    // The mark has to be set before loading: Load_Controllers_And_LFO reads it to pick the saved
    // block, skip the layout and send every value.
    lv.ResetInProgress = Resetting;
    Load_Controllers_And_LFO();
    // Cleared afterwards, so later slider steps send again and later loads take the current block.
    lv.ResetInProgress = 0;
}

}  // namespace corvane
