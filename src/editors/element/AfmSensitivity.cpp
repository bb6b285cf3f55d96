/*
 * Describes the AFM sensitivity window's 30 cells from five shared row designs, builds their
 * section table and value names, and sets where each cell and caption stands. The model passes all
 * of these to the grid frame. Opening runs with no cell current, so showing the values sends
 * nothing until cell 0 is selected. A Reset keeps the cell that was current before it.
 */
#include "editors/element/AfmSensitivity.h"

#include "editors/element/AfmSensitivityLayout.h"
#include "editors/element/ElementEditor.h"
#include "editors/element/OperatorSwitchByte.h"

namespace corvane {

namespace {

namespace SensRow = AfmSensitivityRow;

constexpr std::size_t SensValueNameCount = 21;
// The section the six rate velocity cells take; every other cell is NumberCell.
constexpr std::int16_t RateVelocitySection = 0;
// Magnitude bound of the two signed rows, so their range is -7..7.
constexpr int SignedBound = 7;

// The cells are 15 twips wider than ColumnStep, so neighbouring columns overlap by one border.
constexpr int CellWidth = 615;
constexpr int CellHeight = 315;
constexpr int FirstColumnLeft = 2055;
constexpr int ColumnStep = 600;
constexpr int FirstRowTop = 450;
constexpr int RowStep = 300;
constexpr int CaptionLeft = 240;
constexpr int CaptionWidth = 1695;
constexpr int CaptionHeight = 255;
constexpr int CaptionDrop = 30;  // a caption stands level with its cells' text

constexpr std::int16_t OperatorGroup(int op) {
    return static_cast<std::int16_t>(6 + 16 * (6 - op));
}

// What one row has in common across all six operators; only the group and the cell number differ
// by operator.
struct RowDesign {
    std::int16_t parameter;
    std::int16_t low;
    std::int16_t high;
    CellCodec codec;
    CellTextRule text;
};

// By row, in the order of AfmSensitivityRowCaptions.
constexpr std::array<RowDesign, SensRow::Count> RowDesigns = {{
    {17, -SignedBound, SignedBound, SignMagnitudeCodec(SignedBound), NumberRule},
    {36, 0, 1, PlainCodec, NoTextRule},
    {16, 0, 7, PlainCodec, NumberRule},
    {OperatorSwitchParameter, 0, 7, PModSensField, NumberRule},
    {15, -SignedBound, SignedBound, SignMagnitudeCodec(SignedBound), NumberRule},
}};

// Built at compile time, operator by operator. Each cell's call carries its own cell number, and
// its address carries the operator group and the row's parameter. For example, OP2 row 3 is cell
// 8, group 70, with the P Mod Sens field codec.
constexpr auto Cells = [] {
    std::array<EditorCell, AfmSensitivityCellCount> cells{};
    for (int op = 1; op <= AfmOperators; ++op)
        for (int row = 0; row < SensRow::Count; ++row) {
            const RowDesign& d = RowDesigns[static_cast<std::size_t>(row)];
            const int cell = AfmSensitivityCell(op, row);
            cells[static_cast<std::size_t>(cell)] = {AfmSensitivityRowCaptions[static_cast<std::size_t>(row)],
                                                     {static_cast<std::int16_t>(cell), 0, 0, 0},
                                                     {OperatorGroup(op), 0, 0, d.parameter},
                                                     d.low,
                                                     d.high,
                                                     d.codec,
                                                     d.text};
        }
    return cells;
}();

// Only the cells at rows 1, 6, 11, 16, 21 and 26 (rate velocity) get RateVelocitySection.
std::vector<std::int16_t> Sections() {
    std::vector<std::int16_t> sections(AfmSensitivityCellCount, NumberCell);
    for (int op = 1; op <= AfmOperators; ++op)
        sections[static_cast<std::size_t>(AfmSensitivityCell(op, SensRow::RateVelocity))] = RateVelocitySection;
    return sections;
}

// Looked up on the first call and kept for the program's life.
const WindowDesign& SensitivityDesign() {
    static const WindowDesign* const design = FindWindowDesign("AFMSensitivity_Editor");
    return *design;
}

}  // namespace

std::span<const EditorCell> AfmSensitivityCells() {
    return Cells;
}

std::vector<std::string> AfmSensitivityValueNames() {
    // Entries from 3 to 20 stay empty strings.
    std::vector<std::string> names(SensValueNameCount);
    names[0] = "Rate Velocity";
    names[1] = "Off";
    names[2] = "On";
    return names;
}

TwipsRect AfmSensitivityCellRect(int cell) {
    // Cell 7 gives column 1 and row 2, so left 2655 and top 1050.
    const int column = cell / SensRow::Count;
    const int row = cell % SensRow::Count;
    return {FirstColumnLeft + ColumnStep * column, FirstRowTop + RowStep * row, CellWidth, CellHeight};
}

TwipsRect AfmSensitivityCaptionRect(int row) {
    return {CaptionLeft, FirstRowTop + RowStep * row + CaptionDrop, CaptionWidth, CaptionHeight};
}

AfmSensitivityModel::AfmSensitivityModel()
    : GridEditorModel(SensitivityDesign(), AfmSensitivityCells(), AfmSensitivityValueNames(), Sections()) {}

void AfmSensitivityModel::Form_Load(const std::function<void()>& show) {
    const Changing changing(*this);
    // With no cell current, Show_All_Values only shows values and sends nothing.
    CurrentCell = NoSelectedCell;
    Initialise_Editor();
    Show_All_Values();
    Caption = Set_Element_Caption(Caption, Design().synthPage);
    // Selecting the first cell makes a cell current, so later changes are sent; `show` runs only
    // after that.
    Cell_Click(First_Cell());
    if (show) show();
}

void AfmSensitivityModel::Reset_Ending(int remembered) {
    // If no cell was current before the Reset, none is current after it either.
    if (remembered == NoSelectedCell) {
        CurrentCell = NoSelectedCell;
        return;
    }
    Put_Slider_At(remembered, true);
}

}  // namespace corvane
