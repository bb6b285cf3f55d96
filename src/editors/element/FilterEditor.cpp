#include "editors/element/FilterEditor.h"

#include <algorithm>

#include "editors/shared/EditorGuards.h"

namespace corvane {

namespace {

constexpr std::int16_t FilterGroup = 9;

// ValueNames and the header of each cell's section.
constexpr std::int16_t TypeNames = 0;
constexpr std::int16_t CutoffNames = 4;
constexpr std::int16_t ControlNames = 5;
const std::vector<std::int16_t> FilterSections = {TypeNames, CutoffNames, ControlNames,
                                                  TypeNames, CutoffNames, ControlNames};

constexpr std::string_view Thru = "thru";
constexpr std::string_view HighPass = "HPF";

std::optional<std::string> CutoffCellText(int cutoff) {
    if (cutoff < 0 || cutoff > 127) return std::nullopt;
    return Cutoff_Text(cutoff);
}
std::optional<int> CutoffCellValue(std::string_view text) {
    return Cutoff_Of_Text(text);
}
constexpr CellTextRule CutoffRule{&CutoffCellText, &CutoffCellValue};

// The rows at first sub-address `a` (0 AFM, 3 AWM): each filter's type,
// cutoff and control (parameters 0, 1, 2 of sub-address a and a + 1), then
// the resonance and the two sensitivities (50, 51, 52 of a + 2), the
// sensitivities in sign and magnitude around 7.
constexpr std::array<EditorCell, FilterCell::Count> RowsAt(std::int16_t a) {
    auto at = [a](int filter, int parameter) {
        return ParamAddress{FilterGroup, static_cast<std::int16_t>(a + filter), 0,
                            static_cast<std::int16_t>(parameter)};
    };
    auto call = [](int cell) { return DescriptorAt{static_cast<std::int16_t>(cell), 0, 0, 0}; };
    return {{
        {"Filter 1 Type", call(0), at(0, 0), 0, 2, PlainCodec, NoTextRule},
        {"Filter 1 Frequency", call(1), at(0, 1), 0, 127, PlainCodec, CutoffRule},
        {"Filter 1 Control", call(2), at(0, 2), 0, 2, PlainCodec, NoTextRule},
        {"Filter 2 Type", call(3), at(1, 0), 0, 1, PlainCodec, NoTextRule},
        {"Filter 2 Frequency", call(4), at(1, 1), 0, 127, PlainCodec, CutoffRule},
        {"Filter 2 Control", call(5), at(1, 2), 0, 2, PlainCodec, NoTextRule},
        {"Resonance", call(6), at(2, 50), 0, 99, PlainCodec, NumberRule},
        {"Velocity Sensitivity", call(7), at(2, 51), -7, 7, SignMagnitudeCodec(7), NumberRule},
        {"LFO Cutoff Sensitivity", call(8), at(2, 52), -7, 7, SignMagnitudeCodec(7), NumberRule},
    }};
}

constexpr auto AfmRows = RowsAt(AfmFilterWindow.subOffset);
constexpr auto AwmRows = RowsAt(AwmFilterWindow.subOffset);

// The filter window open for each element kind.
struct OpenFilterEditors {
    FilterEditorModel* afm = nullptr;
    FilterEditorModel* awm = nullptr;
    FilterEditorModel*& Of(ElementKind kind) { return kind == ElementKind::Awm ? awm : afm; }
};
OpenFilterEditors& OpenFilters() {
    static OpenFilterEditors open;
    return open;
}

bool IsTypeCell(int cell) {
    return cell == FilterCell::Type1 || cell == FilterCell::Type2;
}
bool IsCutoffCell(int cell) {
    return cell == FilterCell::Cutoff1 || cell == FilterCell::Cutoff2;
}

}  // namespace

std::span<const EditorCell> AfmFilterCells() {
    return AfmRows;
}

std::span<const EditorCell> AwmFilterCells() {
    return AwmRows;
}

std::vector<std::string> FilterValueNames() {
    return {"Cutoff Type", "thru", "LPF", "HPF", "Cutoff Frequency", "Cutoff Control", "EG", "LFO", "EG-VA"};
}

FilterEditorModel* Open_Filter_Editor(ElementKind kind) {
    if (kind == ElementKind::None) return nullptr;
    return OpenFilters().Of(kind);
}

FilterEditorModel::FilterEditorModel(const FilterWindowDesign& filter)
    : GridEditorModel(*FindWindowDesign(filter.name),
                      filter.kind == ElementKind::Awm ? AwmFilterCells() : AfmFilterCells(), FilterValueNames(),
                      FilterSections),
      filter_(filter) {
    Slider.visible = false;  // until the first cell is selected
    OpenFilters().Of(filter_.kind) = this;
}

FilterEditorModel::~FilterEditorModel() {
    FilterEditorModel*& open = OpenFilters().Of(filter_.kind);
    if (open == this) open = nullptr;
}

void FilterEditorModel::Initialise_Own_Tables() {
    // Only this window's own filters: an open window of the other element
    // keeps the cutoffs it shows.
    FilterCutoffs(filter_.cutoffs, Filter1Cutoff) = OpeningCutoff;
    FilterCutoffs(filter_.cutoffs, Filter2Cutoff) = OpeningCutoff;
}

bool FilterEditorModel::Refuses(int cell) const {
    return IsCutoffCell(cell) && Cell_Text(cell - 1) == Thru;
}

std::string FilterEditorModel::Value_Text(int cell, int value) const {
    if (IsCutoffCell(cell)) return Cell_Text(cell - 1) == Thru ? std::string(ThruCutoffText) : Cutoff_Text(value);
    return GridEditorModel::Value_Text(cell, value);
}

void FilterEditorModel::Value_Shown(int cell, int value) {
    if (IsCutoffCell(cell))
        FilterCutoffs(filter_.cutoffs, cell - 1) = static_cast<std::int16_t>(std::clamp(value, 0, 127));
}

std::optional<int> FilterEditorModel::Selection_Value(int cell) const {
    if (IsCutoffCell(cell)) return Cutoff_Of_Text(Cell_Text(cell)).value_or(0);
    return GridEditorModel::Selection_Value(cell);
}

std::int16_t FilterEditorModel::Cutoff1Top() const {
    return Cell_Text(FilterCell::Type1) == HighPass ? HighPassCutoffTop : CellMax[FilterCell::Cutoff1];
}

void FilterEditorModel::Cell_Click(int cell) {
    const Changing changing(*this);
    const ScopedFlag<std::int16_t> top(CellMax[FilterCell::Cutoff1], Cutoff1Top());
    GridEditorModel::Cell_Click(cell);
}

void FilterEditorModel::After_Send(int cell, int value) {
    if (CurrentCell == NoSelectedCell || !IsTypeCell(cell)) return;
    Type_Follow_Up(cell, GridEditorModel::Value_Text(cell, value));
}

void FilterEditorModel::Type_Follow_Up(int typeCell, const std::string& typeText) {
    // The type cell still shows its former type here: the cutoff cell's
    // present text is the one made under it.
    std::int16_t& cutoff = FilterCutoffs(filter_.cutoffs, typeCell);
    const int cutoffCell = typeCell + 1;
    bool lowered = false;
    if (typeText == HighPass && cutoff > HighPassCutoffTop) {
        cutoff = HighPassCutoffTop;
        lowered = true;
    }
    if (typeText != Thru) {
        Set_Cell_Value(cutoffCell, cutoff);
    } else if (const auto shown = Cutoff_Of_Text(Cell_Text(cutoffCell))) {
        // The cutoff shown is remembered for the filter's return from "thru".
        cutoff = static_cast<std::int16_t>(*shown);
    }
    // The cutoff a high-pass filter cannot reach is lowered in the voice and
    // the synthesizer as well as on the screen, with no note of its own. A
    // Reset sends the cutoff it restores next anyway.
    if (lowered && Loaded().ResetInProgress == 0)
        if (const auto element = ElementSubAddress(Loaded(), Kind())) Send_Cell(Row(cutoffCell), cutoff, 0, *element);
}

void FilterEditorModel::Reset_Ending(int remembered) {
    {
        const ScopedFlag<std::int16_t> top(CellMax[FilterCell::Cutoff1], Cutoff1Top());
        if (remembered != NoSelectedCell) Put_Slider_At(remembered, false);
    }
    Cell_Click(FilterCell::Type1);
}

void FilterEditorModel::Hand_Cutoffs_To_Scaling() const {
    corvane::Hand_Cutoffs_To_Scaling(filter_.scalingKind, FilterCutoffs(filter_.cutoffs, Filter1Cutoff),
                                     FilterCutoffs(filter_.cutoffs, Filter2Cutoff));
}

void FilterEditorModel::Show_Cutoff(int cell, int cutoff) {
    if (!IsCutoffCell(cell)) return;
    const Changing changing(*this);
    Set_Cell_Value(cell, cutoff);
}

}  // namespace corvane
