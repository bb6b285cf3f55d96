/*
 * Implements the grid editor frame, which keeps one value per cell and drives a single slider. The
 * constructor sizes the per-cell tables from the rows. Form_Load fills ElementCopy and shows every
 * cell. Clicks, slider moves and Reset all reach Show_And_Send_Value. Whether a value goes out
 * depends only on Sends(), which needs a current cell or a reset in progress; otherwise the cell
 * is only shown. Each public event holds a Changing guard, so Changed runs once, when the
 * outermost event ends.
 */
#include "editors/element/GridEditorModel.h"

#include <algorithm>

#include "editors/element/ElementEditor.h"
#include "voicedata/ParamChange.h"

namespace corvane {

namespace {

// Any element type other than the AFM and AWM ones gives None, and Initialise_Editor then leaves
// ElementCopy as it is.
ElementKind KindOfType(std::int16_t elementType) {
    if (elementType == ElementAfm) return ElementKind::Afm;
    return elementType == ElementAwm ? ElementKind::Awm : ElementKind::None;
}

}  // namespace

GridEditorModel::GridEditorModel(const WindowDesign& design, std::span<const EditorCell> rows,
                                 std::vector<std::string> valueNames, std::vector<std::int16_t> sections)
    : Caption(design.caption ? design.caption : design.name),
      ValueNames(std::move(valueNames)),
      design_(design),
      kind_(KindOfType(design.elementType)),
      rows_(rows.begin(), rows.end()),
      sections_(std::move(sections)) {
    // Sizing all three per-cell tables to the row count keeps every cell number below CellCount()
    // a valid index. CellValue starts empty, so each cell's text is "" until it takes a value.
    CellValue.resize(rows_.size());
    CellMax.resize(rows_.size());
    CellMin.resize(rows_.size());
}

std::int16_t GridEditorModel::Section(int cell) const {
    // A cell past the end of sections_ is a number cell; for example, the AWM LFO passes one
    // entry, so cells 1 to 6 are number cells.
    return cell >= 0 && static_cast<std::size_t>(cell) < sections_.size() ? sections_[static_cast<std::size_t>(cell)]
                                                                          : NumberCell;
}

void GridEditorModel::Form_Load(const std::function<void()>& show) {
    // Cell_Click below opens its own Changing, but only this outer guard's end runs Changed.
    const Changing changing(*this);
    // With no cell current, Sends() is false unless a reset is running, so the opening values are
    // shown and not sent.
    CurrentCell = NoSelectedCell;
    Initialise_Editor();
    Show_All_Values();
    if (show) show();
    Caption = Set_Element_Caption(Caption, design_.synthPage);
    // Selecting as a click does gives the first cell its slider bounds and value. The cell ==
    // CurrentCell test cannot skip it, because CurrentCell was cleared above.
    Cell_Click(First_Cell());
}

void GridEditorModel::Initialise_Editor() {
    const LoadedVoice& lv = Loaded();
    if (kind_ == ElementKind::Awm)
        ElementCopy.assign(lv.AwmEditBuffer.b.begin(), lv.AwmEditBuffer.b.end());
    else if (kind_ == ElementKind::Afm)
        ElementCopy.assign(lv.AfmEditBuffer.b.begin(), lv.AfmEditBuffer.b.end());
    // The bounds are copied before Initialise_Own_Tables, so an override can narrow them.
    for (std::size_t c = 0; c < rows_.size(); ++c) {
        CellMax[c] = rows_[c].high;
        CellMin[c] = rows_[c].low;
    }
    Initialise_Own_Tables();
}

void GridEditorModel::Show_All_Values() {
    for (int c = 0; c < CellCount(); ++c) Show_And_Send_Value(Copy_Value(c), c);
}

bool GridEditorModel::Sends() const {
    return CurrentCell != NoSelectedCell || Loaded().ResetInProgress != 0;
}

void GridEditorModel::Show_And_Send_Value(int value, int cell) {
    int shown = value;
    if (Sends()) {
        Send_Value(cell, value);
        After_Send(cell, value);
        // Once sent, the cell shows what the voice holds. Where Held_Value gives none, the sent
        // value stays shown.
        if (const std::optional<int> held = Held_Value(cell)) shown = *held;
    }
    Set_Cell_Value(cell, shown);
}

void GridEditorModel::Set_Cell_Value(int cell, int value) {
    // No bounds check: the cell must be in range.
    CellValue[static_cast<std::size_t>(cell)] = value;
    Value_Shown(cell, value);
}

std::string GridEditorModel::Cell_Text(int cell) const {
    if (cell < 0 || cell >= CellCount()) return {};
    const std::optional<int>& value = CellValue[static_cast<std::size_t>(cell)];
    return value ? Value_Text(cell, *value) : std::string();
}

std::vector<std::string> GridEditorModel::Cell_Texts() const {
    std::vector<std::string> texts;
    for (int c = 0; c < CellCount(); ++c) texts.push_back(Cell_Text(c));
    return texts;
}

std::optional<std::string> GridEditorModel::Name_In_Section(int section, int value) const {
    if (section < 0 || value < 0) return std::nullopt;
    // The names run from the entry after the header up to an empty entry,
    // another cell's header or the end of the list.
    for (int i = 0; i <= value; ++i) {
        // Example: with the AFM LFO names, section 10 and value 2 give entry 13, "Square"; value 4
        // reaches the empty entry 15 and gives none.
        const std::size_t at = static_cast<std::size_t>(section) + 1 + static_cast<std::size_t>(i);
        if (at >= ValueNames.size() || ValueNames[at].empty()) return std::nullopt;
        // Every entry up to `value` is checked, so a section cannot run into the next cell's
        // header even with no empty entry between them.
        if (std::find(sections_.begin(), sections_.end(), static_cast<std::int16_t>(at)) != sections_.end())
            return std::nullopt;
        if (i == value) return ValueNames[at];
    }
    return std::nullopt;
}

std::string GridEditorModel::Value_Text(int cell, int value) const {
    if (IsListCell(cell)) return Name_In_Section(Section(cell), value).value_or("");
    return CellValueText(Row(cell).text, value).value_or("");
}

std::int16_t GridEditorModel::Cell_Text_To_Value(std::string_view text, int cell) const {
    if (IsListCell(cell)) {
        // Scans the names in order until the section ends; the first matching name wins.
        for (int v = 0;; ++v) {
            const auto name = Name_In_Section(Section(cell), v);
            if (!name) return -1;
            if (*name == text) return static_cast<std::int16_t>(v);
        }
    }
    const EditorCell& row = Row(cell);
    // The row's text rule reads the text back only when its `value` member is set. Otherwise, or
    // when the rule fails, the text is read as a plain number.
    std::optional<int> value = row.text.value ? CellTextValue(row.text, text) : std::nullopt;
    if (!value) value = NumberCellValue(text);
    // Text that is no number gives 0, and 40000 is held to 32767.
    return static_cast<std::int16_t>(std::clamp(value.value_or(0), -32768, 32767));
}

int GridEditorModel::Decoded_Value(int cell, int stored) const {
    return DecodeCell(Row(cell).codec, stored);
}

int GridEditorModel::Copy_Value(int cell) const {
    // No element slot is added here, unlike in Held_Value; only the cell's Sub_Offset shifts the
    // row's address.
    const ParamAddress a = CellAddress(Row(cell), Sub_Offset(cell));
    const auto stored = ReadElementParamValue(ElementCopy, a.group, a.sub1, a.sub2, a.parameter);
    // A byte the copy lacks shows as 0.
    return stored ? Decoded_Value(cell, *stored) : 0;
}

std::optional<int> GridEditorModel::Held_Value(int cell) const {
    const std::optional<int> element = ElementSubAddress(Loaded(), kind_);
    // Without an element sub-address there is nothing to read back.
    if (!element) return std::nullopt;
    const ParamAddress a = CellAddress(Row(cell), *element + Sub_Offset(cell));
    const auto stored = ReadParamValue(a.group, a.sub1, a.sub2, a.parameter);
    return stored ? std::optional<int>(Decoded_Value(cell, *stored)) : std::nullopt;
}

std::optional<int> GridEditorModel::Selection_Value(int cell) const {
    const std::optional<int>& value = CellValue[static_cast<std::size_t>(cell)];
    // A list value with no name gives none, so Put_Slider_At returns false and Cell_Click leaves
    // the slider's visibility unchanged.
    if (IsListCell(cell)) {
        if (!value || !Name_In_Section(Section(cell), *value)) return std::nullopt;
        return value;
    }
    // A number cell with no value yet selects as 0.
    return value.value_or(0);
}

void GridEditorModel::Send_Value(int cell, int value) {
    Send_Element_Cell(Row(cell), value, kind_, Sub_Offset(cell));
}

void GridEditorModel::Set_Slider_Bounds(int cell) {
    Slider.top = CellMax[static_cast<std::size_t>(cell)];
    Slider.bottom = CellMin[static_cast<std::size_t>(cell)];
    // Inverted bounds are swapped; for example, max 0 and min 5 give top 5 and bottom 0.
    if (Slider.top < Slider.bottom) std::swap(Slider.top, Slider.bottom);
    // The change event runs only when clamping moved the value, and it sends only if a cell is
    // current at that moment.
    const int held = std::clamp(Slider.value, Slider.bottom, Slider.top);
    if (held != Slider.value) {
        Slider.value = held;
        VScroll1_Change();
    }
}

void GridEditorModel::Set_Slider_Value(int value) {
    const int held = std::clamp(value, Slider.bottom, Slider.top);
    // An unmoved value raises no event, so a selection whose value equals the slider's sends
    // nothing.
    if (held == Slider.value) return;
    Slider.value = held;
    VScroll1_Change();
}

bool GridEditorModel::Put_Slider_At(int cell, bool sendIfMoved) {
    CellsIdle idle(CurrentCell);
    idle.EndWith(NoSelectedCell);
    // The bounds come first so the value below is held within this cell's range, not the previous
    // cell's.
    Set_Slider_Bounds(cell);
    const std::optional<int> value = Selection_Value(cell);
    if (!value) return false;
    const int held = std::clamp(*value, Slider.bottom, Slider.top);
    // A value beyond the cell's bounds (a byte of a file may hold any value)
    // never reaches the slider: the cell shows the bound, sending nothing.
    if (held != *value) Set_Cell_Value(cell, held);
    // Making the cell current before the value is set lets the change event send the value when
    // the slider moves.
    if (sendIfMoved) CurrentCell = static_cast<std::int16_t>(cell);
    Set_Slider_Value(held);
    idle.EndWith(static_cast<std::int16_t>(cell));
    return true;
}

void GridEditorModel::Cell_Click(int cell) {
    const Changing changing(*this);
    if (cell < 0 || cell >= CellCount()) return;
    // The current cell and refused cells ignore clicks.
    if (cell == CurrentCell || Refuses(cell)) return;
    if (Put_Slider_At(cell, false)) Slider.visible = true;
}

void GridEditorModel::Slider_Change(int value) {
    const Changing changing(*this);
    Set_Slider_Value(value);
}

void GridEditorModel::VScroll1_Change() {
    // With no current cell, a slider move neither shows nor sends anything.
    if (CurrentCell == NoSelectedCell) return;
    Show_And_Send_Value(Slider.value, CurrentCell);
}

void GridEditorModel::Command1_Click() {
    const Changing changing(*this);
    // The cell is saved first because a Show_All_Values override may clear CurrentCell.
    const int remembered = CurrentCell;
    {
        // The block ends the ResetRunning guard before Reset_Ending runs.
        const ResetRunning running;
        Show_All_Values();
    }
    Reset_Ending(remembered);
}

void GridEditorModel::Reset_Ending(int remembered) {
    if (remembered == NoSelectedCell) {
        CurrentCell = NoSelectedCell;
        return;
    }
    // The remembered cell is selected again without sending.
    Put_Slider_At(remembered, false);
}

}  // namespace corvane
