#pragma once
// The common editor's element pages without their window: the bar graphs of
// Level, Detune, Note Shift, Note Limit and Velocity Limit (tabs 0-4), with
// their scale, the places of bars, handles and texts, the value a dragged
// handle takes and what it sends; and the element lists of Pan, Output
// Select and Micro Tuning (tabs 5, 6 and 10), with their rows, cells and
// lists.
//
// Bar graphs are drawn in a user scale whose y grows upward: x from -10 at
// the left edge to 150 at the right, y from 1.75 x Max at the top edge to
// Min - 0.3 x Max at the bottom (Max and Min are the page's BarMaxValue and
// BarMinValue). Element e (1-4) has its column at x0 = 30 x (e - 1). The
// element lists use 0-100 across and 0-100 down.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DrawPrimitive.h"
#include "editors/common/CommonEditor.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

constexpr int ElementPageElements = 4;
// Picture2(0)-(3) are the upper (or only) handles of elements 1-4, (4)-(7)
// the lower handles of the limit pages; a handle's Tag is its element - 1.
constexpr int LowerHandleOffset = 4;
constexpr int BarHandleCount = 8;

// The bars' colour, &H00BBGGRR as the designs give colours: blue.
constexpr std::uint32_t BarColor = 0xFF0000u;

bool IsBarPage(int tab);    // Level, Detune, Note Shift, Note Limit, Velocity Limit
bool IsLimitPage(int tab);  // Note Limit, Velocity Limit: two handles per bar

// The bar graph pages' user scale.
UserScale BarGraphScale(int max, int min);

// The two values of an element's column as shown: the value and 0 on tabs
// 0-2, the high and the low limit on the limit pages. Detune is decoded from
// sign and magnitude, Note Shift from value + 64.
struct BarValues {
    int top;
    int bottom;
};
BarValues ElementBarValues(int tab, const ElementHeader& header);

// Where the items of element e (1-4) go on a bar graph page, in its scale.
struct BarPlaces {
    double barLeft, barRight;        // the bar, from `bottom` up to `top`
    double handleLeft;               // both handles
    double labelX, labelY;           // "E1" to "E4"
    double kindX, kindY;             // "Afm" or "Awm"
    double upperTextX, upperTextY;   // the value (the high limit)
    double lowerTextX, lowerTextY;   // the low limit (limit pages)
    double eraseLeft, eraseRight;    // the column a drag repaints, from Min to Max
};
BarPlaces BarPlacesOf(int tab, int element, int max, int min);

// "High" and "Low" left of the bars on the limit pages.
struct PrintedText {
    const char* text;
    double x, y;
};
std::array<PrintedText, 2> LimitCaptions(int max);

// The baseline under the bars: from x 0 to 135 at y 0, two pixels wide.
constexpr double BaselineLeft = 0;
constexpr double BaselineRight = 135;
constexpr int BaselineWidth = 2;

// The box Redraw_Bar_Value clears before it prints a handle's value: its
// top-left corner, 25 units wide and 0.15 x Max down. The text line is
// 1.4 x Max on the Level page, 1.7 x Max on the others, rounded.
struct BarTextBox {
    double left, top, right, bottom;
    double textX, textY;
};
BarTextBox UpperValueBox(int tab, int element, int max);
// The box a drag clears before it prints the low limit again.
BarTextBox LowerValueBox(int element, int max);

// "E" and the element number.
std::string ElementBarLabel(int element);
// A bar value's text: its NoteNames text on the Note Limit page (empty for
// a number without one), else the number (" 64", "-3").
std::string BarValueText(int tab, int value);

// A handle stands centred on its value: its top is the value plus half its
// height (both in the graph's scale); its value is read back from its top.
double HandleTop(int value, double handleHeight);
int HandleValue(double top, double handleHeight);

// The value of a drag position y: held within Min and Max, then rounded to
// the nearest whole number, a half to the even one (2.5 gives 2, 3.5 gives 4).
int DragValue(double y, int max, int min);

// What one move of a dragged handle does to its column: the two values
// (top and bottom, as the bar is drawn), the values the dragged handle and
// its partner then stand at, and the call of Send_Common_Parameter. `handle`
// is the handle's index (0-7), `element` its Tag + 1, `partnerValue` the
// value read back from the partner's place (limit pages only).
struct BarDrag {
    BarValues column;
    int handleValue;
    int partnerValue;
    CommonSend send;
};
BarDrag DragBarHandle(int tab, int handle, int element, double y, int max, int min, int partnerValue);

// What a Reset sends for element e's column: the value under index e - 1 on
// tabs 0-2; on the limit pages the high value under e - 1, then the low one
// under e + 3 (the indexes the handles send with).
std::vector<CommonSend> BarResetSends(int tab, int element, const BarValues& values);

// Element lists.
bool IsElementListPage(int tab);  // Pan, Output Select, Micro Tuning

// Row e (1-4) of an element list: "Element 1" at x 15 and the kind at x 30
// on the line at y 20 x e, the value cell at left 45 with height 7.
struct ElementListRow {
    std::string title;
    double titleX, kindX, y;
    double cellLeft, cellWidth, cellHeight;
};
ElementListRow ElementListRowOf(int tab, int element);

// A cell's text: PanNames(byte 7), empty for a pan without a name (above
// 95); the output group word of byte 8 bits 1-2; the micro-tune word of
// byte 8 bit 0.
std::string ElementCellText(int tab, const ElementHeader& header);
// The value a cell of an element list page shows for an element's header:
// its pan, its output groups or its micro-tune switch.
int ElementCellValue(int tab, const ElementHeader& header);

// The rows of Combo1(1) on a page, in row order so that a row's index is
// the value it names: PanNames 0-95, MicroTuningNames 0-65, none elsewhere.
std::vector<std::string_view> ElementListRows(int tab);

// The micro tuning table number, a byte of CommonEdit.
constexpr std::size_t MicroTuningTableByte = 47;
// The Micro Tuning page's table list: "Micro Tuning Select" printed at
// (5, 5), the list at left 45, top 5, 50 wide.
inline constexpr PrintedText MicroTuningSelect = {"Micro Tuning Select", 5, 5};
constexpr double MicroTuningListLeft = 45;
constexpr double MicroTuningListTop = 5;
constexpr double MicroTuningListWidth = 50;
// The row of a micro tuning table number; none above 65 (or below 0).
std::optional<int> MicroTuningRow(int table);
// What a Reset of the Micro Tuning page sends for the table shown, after the
// elements' switches, so that the voice holds the table the page shows:
// the list's call with the table number; none for a table without a row.
std::optional<CommonSend> MicroTuningTableSend(int table);

}  // namespace corvane
