#pragma once
// The voice common editor without its window: its tabs and the synthesizer
// pages they key, the window's copy of the common data, the pages of single
// voice values and of controllers, the ranges its value sliders take, the
// texts its value cells show and read back, and what a changed cell sends.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editors/common/CommonEditorState.h"
#include "editors/common/CommonParameters.h"
#include "editors/common/sy77effects/SY77EffectSettings.h"

namespace corvane {

// How a tab's page is drawn.
enum class CommonPage : std::uint8_t {
    ElementBars,  // a bar per element (Level adds the voice volume cell)
    ElementList,  // a row per element with one cell
    SingleValue,  // one voice value with its slider
    Effects,      // the SY77 effects page, or the SY99 effects window
    Controllers,  // the controller assignments
};

// CommonEditorTab: the tab strip's tabs in order, each with the page it
// shows and the page number keyed on the synthesizer when it is shown.
struct CommonEditorTabDesign {
    const char* caption;
    CommonPage page;
    std::int16_t SynthPageNumber;
};
constexpr int CommonEditorTabCount = 12;
inline constexpr std::array<CommonEditorTabDesign, CommonEditorTabCount> CommonEditorTabs = {{
    {"Level", CommonPage::ElementBars, 202},
    {"Detune", CommonPage::ElementBars, 203},
    {"Note Shift", CommonPage::ElementBars, 204},
    {"Note Limit", CommonPage::ElementBars, 205},
    {"Velocity Limit", CommonPage::ElementBars, 206},
    {"Pan", CommonPage::ElementList, 207},
    {"Output Select", CommonPage::ElementList, 208},
    {"Pitch Depth", CommonPage::SingleValue, 209},
    {"Portamento", CommonPage::SingleValue, 210},
    {"Effects", CommonPage::Effects, 212},
    {"Micro Tuning", CommonPage::ElementList, 221},
    {"Controllers", CommonPage::Controllers, 225},
}};

// The window's caption for the loaded voice's name (all ten characters).
std::string CommonEditorCaption(const std::string& voiceName);

// The Label1 cells by role.
namespace CommonCell {
constexpr int Single = 0;             // the single value of Level, Pitch Depth, Portamento
// The SY77 effects page's labels: 4 the effect mode, 5-10 on the effect
// settings panel (5 balance, 6 level, 7-10 parameter slots 1-4).
constexpr int EffectMode = SY77Label::Mode;
constexpr int EffectBalance = SY77Label::Balance;
constexpr int EffectLevel = SY77Label::Level;
constexpr int FirstEffectParameter = SY77Label::FirstParameter;
constexpr int LastEffectParameter = SY77Label::LastParameter;
constexpr int LastSecondSlider = 19;  // VScroll1(1) serves cells 5-19
constexpr int FirstControllerValue = 21;  // 21-30: the value of controller rows 1-10
constexpr int LastControllerValue = 30;
constexpr int FirstControllerNumber = 31;  // 31-40: the controller of rows 1-10 (31, 32 unused)
constexpr int FirstListedController = 33;
constexpr int LastControllerNumber = 40;
}  // namespace CommonCell

// The window's state as initialisation leaves it: the effect unit values
// cleared, the slider tops of the element list pages ("Output Select" 3,
// "Micro Tuning" 1), every other entry 0.
void InitialiseCommonEditorState(CommonEditorState& w);

// The elements of a VoiceMode as this window counts them: 1, 2 or 4 for the
// modes 0-9, none for a drum voice or any other byte.
int CommonElementCount(int mode);

// Refreshes CommonEdit and ElementHeadersEdit (elements 1 to the mode's
// count): from the working copies (CurVoiceCommon, SlotElementHeaders) when
// the flag is set and ResettingPage is clear; otherwise from the common
// block as read and the headers by element number (AFM elements first).
void Common_Load_Common_Data(CommonEditorState& w, std::int16_t flag);

// The bounds of a bar graph tab (0-4), written into BarMaxValue and
// BarMinValue; other tabs leave them.
void SetBarBounds(CommonEditorState& w, int tab);

// A page of one voice value: its text printed at (x, y) in a 0-100 scale and
// the CommonEdit byte its cell shows; its slider's range is its cell's row.
struct SingleValuePage {
    int tab;
    double x, y;
    const char* text;
    std::size_t byte;
};
inline constexpr std::array<SingleValuePage, 3> SingleValuePages = {{
    {CommonTab::Level, 25, 3, "Voice Volume   ", 52},
    {CommonTab::PitchDepth, 20, 50, "Voice Random Pitch Depth   ", 48},
    {CommonTab::Portamento, 20, 50, "Portamento Time =  ", 50},
}};

// The range a call's row offers (shown values); 0 to 0 for a call without a row.
struct CellRange {
    int low = 0;
    int high = 0;
};
CellRange CommonCellRange(int tab, int element, int kind, int index);
const SingleValuePage* SingleValuePageOf(int tab);
// The portamento mode byte of CommonEdit, and the modes above which a voice
// is poly and its mode shows "Follow".
constexpr std::size_t PortamentoModeByte = 49;
constexpr int LastMonoMode = 2;

// A row of the Controllers page: its value cell and byte, and its
// controller cell and byte (rows 1 and 2 have no controller).
struct ControllerRow {
    int valueCell;
    std::size_t valueByte;
    int controllerCell;  // 0: none
    std::size_t controllerByte;
};
inline constexpr std::array<ControllerRow, 10> ControllerRows = {{
    {21, 29, 0, 0},
    {22, 30, 0, 0},
    {23, 32, 33, 31},
    {24, 34, 34, 33},
    {25, 36, 35, 35},
    {26, 38, 36, 37},
    {27, 40, 37, 39},
    {28, 42, 38, 41},
    {29, 44, 39, 43},
    {30, 46, 40, 45},
}};

// The text a controller cell shows for a controller byte: its
// ControllerNames row; a byte without a row (above 121) shows its number
// in three digits alone.
std::string ControllerCellText(int controller);

// Where a value slider goes for a cell: VScroll1(1) for cells 5-19,
// VScroll1(0) for the others; the range the cell gives it (none: the range
// the page set stays) and its width in the page's units.
struct CommonScrollRange {
    int slider;
    std::optional<int> bottom;
    std::optional<int> top;
    double width;
};
// The effect type row of the SY77 page is needed for the parameter cells
// 7-10 (an EffectTypeIndex: the type list's index, plus 40 on a modulation
// unit).
CommonScrollRange CommonValueScrollRange(int cell, int effectRow);
// The gap between a cell and the slider beside it, in the page's units.
constexpr double SliderGap = 2;

// The effect type row of the SY77 effect type list's index, on a
// modulation unit (buttons 0 and 1) or a reverb unit; 0 (no row) for
// "00: Through" and for no selection.
int SY77EffectTypeRow(int listIndex, bool modulationUnit);
// The top of a parameter cell's slider (cells 7-10) for an effect type row:
// the highest row of its text list, or its display code for a number.
int EffectParameterTop(int effectRow, int cell);

// The message texts of the value conversions.
constexpr const char* NoStringText = " Couldn't Locate String for ";
constexpr const char* InvalidDataText = " is not valid data, please re-enter ";
constexpr const char* NoStringResult = "Error";

// The text of a slider's value for a cell on a tab: the output or
// micro-tune word on tabs 6 and 10 (while a cell is selected; otherwise the
// box " Couldn't Locate String for " and the cell's caption, and "Error"),
// the effect parameter's text on tab 9 for cells above 6, else the number.
std::string Common_Value_Text(int tab, double value, int cell, std::int16_t selectedCell,
                              const std::string& caption, int effectRow);

// The value a cell's text stands for: the word's place in its group on
// tabs 6 and 10 (blanks at both ends ignored; otherwise the box with the
// text and " is not valid data, please re-enter ", and -1), the row of an
// effect parameter's text list on tab 9 for cells above 6 (-1 without a
// box when it is none), else the number the text begins with.
std::int16_t Common_Text_Value(int tab, const std::string& text, int cell, int effectRow);

// The call a changed cell makes of Send_Common_Parameter.
struct CommonSend {
    std::int16_t tab, element, kind, index, value;
    bool operator==(const CommonSend&) const = default;
};
// What a cell whose text changed sends (Label1_Change): nothing unless
// ResettingPage is set or both EditorPageLoading and SelectedCell differ
// from -1; then by tab: the slider's value, the pan the cell holds, during a
// Reset the value the cell holds in place of the slider's, the effect unit's
// value, the controller the cell holds. `slider0` and `slider1` are the
// values of VScroll1(0) and (1), `unit` the SY77 effect unit pressed (0 when
// none is). A pan cell holding a pan without a name and a controller cell
// holding a controller without a ControllerNames row show no such text, and
// send nothing.
std::optional<CommonSend> CommonCellChange(CommonEditorState& w, int tab, int cell, int slider0, int slider1, int unit);

// How a click on a cell edits it: a list laid over the cell (the pan cells,
// the controller cells 33-40), the slider beside it (the Output Select and
// Micro Tuning cells, the Controllers value cells, the SY77 effects cells 4
// and up), or not at all (the single value cells keep their slider).
enum class CommonCellEditing : std::uint8_t { None, List, Slider };
CommonCellEditing Common_Cell_Editing(int tab, int cell);
// The cells the list may cover on a page: the pan cells of the voice's
// elements, or the controller cells 33-40.
struct CommonListCells {
    int first, last;
};
CommonListCells Common_List_Cells(int tab, int elementCount);
// The list row a cell stands on: its pan or controller when that has a
// name; none for a cell showing no row (the list is not laid over it).
std::optional<int> Common_List_Row(const CommonEditorState& w, int tab, int cell);
// A pan row chosen in the list is an internal pan ("I1 " to "I32"), which
// shows the "Edit" button beside its cell.
bool IsInternalPanRow(int row);

// The text a cell shows for the number it holds: a pan's name ("" for a pan
// without one), an output group's or micro-tune switch's word, a
// controller's row (its three digits alone without one), else the number.
std::string Common_Cell_Text(int tab, int cell, int value);
// A cell of the page takes a number: kept, and its text returned to show.
std::string Show_Common_Cell(CommonEditorState& w, int tab, int cell, int value);
// Sends a call through Send_Common_Parameter.
void Send_Common(const CommonEditorState& w, const CommonSend& call);
// A portamento mode button set on: "Fulltime" (button 1) sends 1, "Fingered"
// 0; nothing while the window fills its controls, unless a Reset runs.
void Choose_Portamento_Mode(const CommonEditorState& w, int tab, int button);
// A Stereo Mix box changed: sent and kept in the effect block; nothing while
// the window fills its controls (unless a Reset runs) or a page is loading.
void Tick_Stereo_Mix(CommonEditorState& w, int tab, int box, int value);
// A type chosen in the SY77 effect type list (`row` the type's row whose
// defaults the panel now shows, 0 for none): "00: Through" keeps no
// parameters; the type goes out for the pressed unit, then the defaults of
// its row, without a note, so that the page, the loaded voice and the
// synthesizer agree.
void Send_SY77_Effect_Type(CommonEditorState& w, int listIndex, int row);
// The end of a Reset of the SY77 effects page: the Stereo Mix boxes and the
// units not shown, which the page's filling did not resend, go out as read
// (without a note), then what of the shown unit the loaded voice holds
// otherwise (SY77ResetSends), so that the loaded voice and the synthesizer
// hold what the page shows.
void Finish_SY77_Effects_Reset(CommonEditorState& w);

// A slider moved: its cell holds the value (Common_Value_Text makes its text).
void Keep_Common_Cell(CommonEditorState& w, int tab, int cell, int value);
// The value a slider attached to a cell starts from: the number the cell
// holds; on the SY77 effects page the mode, the unit's balance and level,
// and a parameter as its text reads back, so that a value past the end of
// its text list (a cell showing no text) counts as -1 and puts the slider
// at its bottom.
int Common_Slider_Value(const CommonEditorState& w, int tab, int cell, int effectRow);

}  // namespace corvane
