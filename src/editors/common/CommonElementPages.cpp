/*
 * Lays out and edits the common editor's element pages: the bar graph pages, from Level through
 * VelocityLimit, and the pan, output select and micro-tune list pages. Values are read from an
 * ElementHeader by finding element 1's row in CommonEditorCells and decoding its header byte with
 * that row's codec. Positions come from a user scale built from the page's max and min, with one
 * column 30 units wide per element. Drags, resets and table choices become CommonSend calls using
 * the same tab, zero-based element, kind and index the cell table uses.
 */
#include "editors/common/CommonElementPages.h"

#include <algorithm>

#include "editors/common/CommonEditorCells.h"
#include "editors/common/CommonTextTables.h"
#include "base/NumberText.h"

namespace corvane {

namespace {

// The bar graph scale, in multiples of BarMaxValue.
constexpr double ScaleLeft = -10;
constexpr double ScaleRight = 150;
constexpr double TopOfMax = 1.75;
constexpr double BottomBelowMin = 0.3;  // x Max below Min

// A column's items, right of x0 = 30 x (e - 1).
constexpr double ColumnStep = 30;
constexpr double BarFromX0 = 15;
constexpr double BarToX0 = 30;
constexpr double HandleFromX0 = 21;
constexpr double LabelFromX0 = 19;
constexpr double TextFromX0 = 16;
constexpr double UpperBoxFromX0 = 12;
constexpr double ValueBoxWidth = 25;
// Heights of the texts, in multiples of Max.
constexpr double LabelBelowMin = 0.05;  // the label's line is Min - 0.05 x Max
constexpr double KindLine = 1.25;
constexpr double LevelValueLine = 1.4;
constexpr double ValueLine = 1.7;
constexpr double LowLine = 1.5;
constexpr double ValueBoxHeight = 0.15;
constexpr double LimitCaptionX = -9;

// The element lists.
constexpr double RowStep = 20;
constexpr double TitleX = 15;
constexpr double KindX = 30;
constexpr double CellLeft = 45;
constexpr double CellHeight = 7;
constexpr double PanCellWidth = 50;
constexpr double OutputCellWidth = 15;
constexpr double MicroTuneCellWidth = 10;

constexpr int MicroTuningListIndex = 1;  // the table list's control index

// Elements are 1-based here, so element 1 starts at 0 and element 4 at 90.
double ColumnX0(int element) {
    return ColumnStep * (element - 1);
}

// The common editor's row of a control of element 1 (the rows of the other
// elements name the same header byte with the same rules).
const EditorCell* ElementCell(int tab, int kind, int index) {
    // Element 0 is the call's zero-based element 1. Bar markers use index 0 for the upper handle
    // and LowerHandleOffset for the lower; list cells use index 0.
    const DescriptorAt at{static_cast<std::int16_t>(tab), 0, static_cast<std::int16_t>(kind),
                          static_cast<std::int16_t>(index)};
    for (const EditorCell& c : CommonEditorCells())
        if (c.call == at && c.address.group == ParamGroup::ElementHeader) return &c;
    return nullptr;
}

// A missing row reads as 0. Otherwise the row's codec decodes the header byte, so output select
// reads only bits 1-2 of byte 8.
int ShownHeaderValue(const EditorCell* cell, const ElementHeader& header) {
    if (!cell) return 0;
    return DecodeCell(cell->codec, header[static_cast<std::size_t>(cell->address.parameter)]);
}

// Converts the 1-based element to the zero-based element of the call; `index` is the marker index
// as stored in the cell table.
CommonSend BarSend(int tab, int element, int index, int value) {
    return {static_cast<std::int16_t>(tab), static_cast<std::int16_t>(element - 1), CommonKind::BarMarker,
            static_cast<std::int16_t>(index), static_cast<std::int16_t>(value)};
}

}  // namespace

bool IsBarPage(int tab) {
    return tab >= CommonTab::Level && tab <= CommonTab::VelocityLimit;
}

bool IsLimitPage(int tab) {
    return tab == CommonTab::NoteLimit || tab == CommonTab::VelocityLimit;
}

// With max 127 and min 0 the scale runs from -10 to 150 across and from 222.25 down to -38.1.
UserScale BarGraphScale(int max, int min) {
    return {ScaleLeft, TopOfMax * max, ScaleRight, min - BottomBelowMin * max};
}

BarValues ElementBarValues(int tab, const ElementHeader& header) {
    if (!IsBarPage(tab)) return {0, 0};
    const int top = ShownHeaderValue(ElementCell(tab, CommonKind::BarMarker, 0), header);
    if (!IsLimitPage(tab)) return {top, 0};
    // Only the limit pages have a lower handle; the other bar pages report 0 as their bottom
    // value.
    return {top, ShownHeaderValue(ElementCell(tab, CommonKind::BarMarker, LowerHandleOffset), header)};
}

BarPlaces BarPlacesOf(int tab, int element, int max, int min) {
    const double x0 = ColumnX0(element);
    BarPlaces p{};
    p.barLeft = x0 + BarFromX0;
    p.barRight = x0 + BarToX0;
    p.handleLeft = x0 + HandleFromX0;
    p.labelX = x0 + LabelFromX0;
    p.labelY = min - LabelBelowMin * max;
    p.kindX = x0 + TextFromX0;
    p.kindY = KindLine * max;
    p.upperTextX = x0 + TextFromX0;
    p.upperTextY = (tab == CommonTab::Level ? LevelValueLine : ValueLine) * max;
    p.lowerTextX = x0 + TextFromX0;
    p.lowerTextY = LowLine * max;
    p.eraseLeft = p.barLeft;
    p.eraseRight = p.barRight;
    return p;
}

std::array<PrintedText, 2> LimitCaptions(int max) {
    return {{{"High", LimitCaptionX, ValueLine * max}, {"Low", LimitCaptionX, LowLine * max}}};
}

BarTextBox UpperValueBox(int tab, int element, int max) {
    const double x0 = ColumnX0(element);
    // Only the upper box's line is rounded: with max 127, Level gives 177.8, rounded to 178, and
    // other pages give 215.9, rounded to 216. The box reaches 0.15 x max below that line.
    const double y = RoundHalfEven((tab == CommonTab::Level ? LevelValueLine : ValueLine) * max);
    return {x0 + UpperBoxFromX0, y, x0 + UpperBoxFromX0 + ValueBoxWidth, y - ValueBoxHeight * max, x0 + TextFromX0, y};
}

// Starts at the text's x rather than the upper box's, and its line is not rounded.
BarTextBox LowerValueBox(int element, int max) {
    const double x0 = ColumnX0(element);
    const double y = LowLine * max;
    return {x0 + TextFromX0, y, x0 + TextFromX0 + ValueBoxWidth, y - ValueBoxHeight * max, x0 + TextFromX0, y};
}

std::string ElementBarLabel(int element) {
    return "E" + std::to_string(element);
}

std::string BarValueText(int tab, int value) {
    // A note with no name shows as empty text.
    if (tab == CommonTab::NoteLimit) return NoteNameText(value).value_or("");
    return NumberText(value);
}

// HandleValue undoes this: value 64 with height 6 gives top 67, and 67 gives back 64.
double HandleTop(int value, double handleHeight) {
    return value + handleHeight / 2;
}

int HandleValue(double top, double handleHeight) {
    return RoundHalfEven(top - handleHeight / 2);
}

// Clamps to the page's bounds before rounding half to even, so 2.5 gives 2, 3.5 gives 4, and 130
// with max 127 gives 127.
int DragValue(double y, int max, int min) {
    if (y > max) y = max;
    if (y < min) y = min;
    return RoundHalfEven(y);
}

// On a limit page, `handle` is the table's marker index: e for the upper handle and e +
// LowerHandleOffset for the lower. The partner handle's value is kept in the other slot of the
// column, so the two limits are redrawn together.
BarDrag DragBarHandle(int tab, int handle, int element, double y, int max, int min, int partnerValue) {
    const int v = DragValue(y, max, min);
    BarDrag d{{v, 0}, v, 0, {}};
    if (!IsLimitPage(tab)) {
        d.send = BarSend(tab, element, element - 1, v);
        return d;
    }
    const bool lower = handle >= LowerHandleOffset;
    d.partnerValue = partnerValue;
    d.column = lower ? BarValues{partnerValue, v} : BarValues{v, partnerValue};
    d.send = BarSend(tab, element, handle, v);
    return d;
}

std::vector<CommonSend> BarResetSends(int tab, int element, const BarValues& values) {
    if (!IsBarPage(tab)) return {};
    // Upper index element - 1 and lower index element - 1 + LowerHandleOffset match the two marker
    // rows of each element.
    std::vector<CommonSend> sends{BarSend(tab, element, element - 1, values.top)};
    if (IsLimitPage(tab)) sends.push_back(BarSend(tab, element, element - 1 + LowerHandleOffset, values.bottom));
    return sends;
}

bool IsElementListPage(int tab) {
    return tab == CommonTab::Pan || tab == CommonTab::OutputSelect || tab == CommonTab::MicroTuning;
}

ElementListRow ElementListRowOf(int tab, int element) {
    double width = 0;
    if (tab == CommonTab::Pan) width = PanCellWidth;
    else if (tab == CommonTab::OutputSelect) width = OutputCellWidth;
    else if (tab == CommonTab::MicroTuning) width = MicroTuneCellWidth;
    // Rows are 20 units apart, starting at 20 for element 1. Tabs other than the three list pages
    // get a width of 0.
    return {"Element" + NumberText(element), TitleX, KindX, RowStep * element, CellLeft, width, CellHeight};
}

std::string ElementCellText(int tab, const ElementHeader& header) {
    if (!IsElementListPage(tab)) return {};
    const EditorCell* cell = ElementCell(tab, CommonKind::ValueCell, 0);
    if (!cell) return {};
    // The row's text rule turns the decoded value into text; a value it can't name shows as empty.
    return CellValueText(cell->text, ShownHeaderValue(cell, header)).value_or("");
}

int ElementCellValue(int tab, const ElementHeader& header) {
    if (!IsElementListPage(tab)) return 0;
    return ShownHeaderValue(ElementCell(tab, CommonKind::ValueCell, 0), header);
}

// Only the pan and micro tuning pages have a name list; any other tab, output select included,
// gets an empty list.
std::vector<std::string_view> ElementListRows(int tab) {
    std::vector<std::string_view> rows;
    if (tab == CommonTab::Pan)
        for (int r = 0; r <= LastPanName; ++r) rows.push_back(PanNames(r));
    else if (tab == CommonTab::MicroTuning)
        for (int r = 0; r <= LastMicroTuningName; ++r) rows.push_back(MicroTuningNames(r));
    return rows;
}

std::optional<int> MicroTuningRow(int table) {
    if (table < 0 || table > LastMicroTuningName) return std::nullopt;
    return table;
}

std::optional<CommonSend> MicroTuningTableSend(int table) {
    const auto row = MicroTuningRow(table);
    if (!row) return std::nullopt;
    // Element 0, List, index 1 is the call of the micro tuning table row, which sets the voice
    // common block and not an element header.
    return CommonSend{CommonTab::MicroTuning, 0, CommonKind::List, MicroTuningListIndex,
                      static_cast<std::int16_t>(*row)};
}

}  // namespace corvane
