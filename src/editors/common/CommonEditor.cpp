/*
 * Holds the common editor's rules without its widgets. It fills the window's copy of the common
 * block and element headers, either from the working copies or from the data as read. It takes
 * slider ranges from the cell tables and converts cell texts to values and back: output and
 * micro-tune words, SY77 effect parameter texts and plain numbers. It also decides what each
 * changed cell, button or effect type sends. CellValues and CellTabs in CommonEditorState record
 * the number each cell was last given and the tab that gave it. EffectUnitValues holds the shown
 * SY77 unit's values. ResettingPage marks a Reset. Every send goes out through Send_Common.
 */
#include "editors/common/CommonEditor.h"

#include <algorithm>
#include <limits>

#include "editors/common/CommonEditorCells.h"
#include "editors/common/CommonTextTables.h"
#include "editors/shared/EditorGuards.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/effecttables/EffectValueDisplay.h"
#include "voicedata/effecttables/EffectParamLayout.h"
#include "voicedata/effecttables/EffectValueFormats.h"

namespace corvane {

namespace {

// Only entries 0-15 of OutputWords are searched, both for a heading and for the words after it.
constexpr int OutputWordEntries = 16;
// The display codes up to this one name a text list; a larger one is the top.
constexpr int LastListCode = EffectDisplayCode::LastSY77List;

// Modes whose elements are all AFM (0-4) or all AWM (5-7); 8 and 9 hold
// AFM elements first, then AWM ones.
constexpr int LastAfmMode = 4;
// Modes 8 and 9 differ only in how many AFM elements come first: 1 for mode 8, 2 for mode 9.
constexpr int LastAwmMode = 7;
constexpr int AfmAndAwmMode = 8;

// Clamps into the int16 range rather than wrapping: 40000 gives 32767 and -40000 gives -32768.
std::int16_t Held16(int v) {
    return static_cast<std::int16_t>(
        std::clamp(v, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
}

// The heading of the word group a tab shows, or none.
std::optional<std::string_view> HeadingOf(int tab) {
    // Only these two tabs show words; every other tab shows numbers or effect texts.
    if (tab == CommonTab::OutputSelect) return OutputWords(OutputHeading);
    if (tab == CommonTab::MicroTuning) return OutputWords(MicrotuneHeading);
    return std::nullopt;
}

// On the Effects tab, the cells above the level cell are the parameter slots.
bool EffectParameterCell(int tab, int cell) {
    return tab == CommonTab::Effects && cell > CommonCell::EffectLevel;
}

int DisplayCode(int effectRow, int cell) {
    // Cells 7-10 show parameter slots 1-4.
    return EffectValueFormat(effectRow, cell - CommonCell::EffectLevel);
}

// The header of element e (1-4) by element number, as read or committed.
const ElementHeader& HeaderAsRead(const LoadedVoice& lv, int mode, int e) {
    // Both header arrays are indexed from 1.
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    if (mode <= LastAfmMode) return lv.CurAfmElementHeaders[at(e)];
    if (mode <= LastAwmMode) return lv.CurAwmElementHeaders[at(e)];
    // In mode 8 (afm = 1), element 2 is AWM header 1. In mode 9 (afm = 2), elements 3 and 4 are
    // AWM headers 1 and 2.
    const int afm = mode == AfmAndAwmMode ? 1 : 2;
    return e <= afm ? lv.CurAfmElementHeaders[at(e)] : lv.CurAwmElementHeaders[at(e - afm)];
}

// The number a cell was given on a tab; none when another tab gave it the
// number it shows, or none gave it one.
std::optional<int> HeldValue(const CommonEditorState& w, int tab, int cell) {
    // Cells outside CellValues have no value.
    if (cell < 0 || cell >= CommonCellRoom) return std::nullopt;
    const auto at = static_cast<std::size_t>(cell);
    // A value kept while another tab was shown is stale for this tab.
    if (w.CellTabs[at] != tab) return std::nullopt;
    return w.CellValues[at];
}

// The portamento mode button "Fulltime" (Option1(1)); "Fingered" is 0.
constexpr int FulltimeButton = 1;
// Pan rows 0-31 are the internal pans "I1 " to "I32".
constexpr int LastInternalPanRow = 31;
// The element cells Label1(0)-(3).
constexpr int ElementCellCount = 4;

}  // namespace

std::string CommonEditorCaption(const std::string& voiceName) {
    return "Common Editor : [ " + voiceName + " ]";
}

// For the two list tabs, the slider's top is taken from the row's high and its bottom from the
// row's low; all other tabs stay at 0.
void InitialiseCommonEditorState(CommonEditorState& w) {
    w.EffectUnitValues.fill(0);
    w.PageScrollTop.fill(0);
    w.PageScrollBottom.fill(0);
    for (int tab : {CommonTab::OutputSelect, CommonTab::MicroTuning}) {
        const CellRange r = CommonCellRange(tab, 0, CommonKind::ValueCell, 0);
        w.PageScrollTop[static_cast<std::size_t>(tab)] = static_cast<std::int16_t>(r.high);
        w.PageScrollBottom[static_cast<std::size_t>(tab)] = static_cast<std::int16_t>(r.low);
    }
}

int CommonElementCount(int mode) {
    // A negative mode, or one from DrumMode up, counts no elements, so the loops below copy
    // nothing.
    return mode >= 0 && mode < DrumMode ? ElementCountOfMode(mode) : 0;
}

void Common_Load_Common_Data(CommonEditorState& w, std::int16_t flag) {
    const LoadedVoice& lv = Loaded();
    const int n = CommonElementCount(lv.CurVoiceMode);
    // A Reset always takes the data as read, even with the flag set. Header entries above the
    // mode's count are left untouched.
    if (flag != 0 && w.ResettingPage == 0) {
        w.CommonEdit = lv.CurVoiceCommon;
        for (int e = 1; e <= n; ++e)
            w.ElementHeadersEdit[static_cast<std::size_t>(e)] = lv.SlotElementHeaders[static_cast<std::size_t>(e)];
        return;
    }
    w.CommonEdit = lv.CurVoiceCommonSaved;
    for (int e = 1; e <= n; ++e)
        w.ElementHeadersEdit[static_cast<std::size_t>(e)] = HeaderAsRead(lv, lv.CurVoiceMode, e);
}

void SetBarBounds(CommonEditorState& w, int tab) {
    // Only the bar tabs Level to VelocityLimit take bounds, from their BarMarker row.
    if (tab < CommonTab::Level || tab > CommonTab::VelocityLimit) return;
    const CellRange r = CommonCellRange(tab, 0, CommonKind::BarMarker, 0);
    w.BarMaxValue = static_cast<std::int16_t>(r.high);
    w.BarMinValue = static_cast<std::int16_t>(r.low);
}

CellRange CommonCellRange(int tab, int element, int kind, int index) {
    const EditorCell* row = CommonCellOfCall(tab, element, kind, index);
    return row ? CellRange{row->low, row->high} : CellRange{};
}

// Null for any tab without a single value page.
const SingleValuePage* SingleValuePageOf(int tab) {
    for (const SingleValuePage& p : SingleValuePages)
        if (p.tab == tab) return &p;
    return nullptr;
}

std::string ControllerCellText(int controller) {
    if (const auto name = ControllerText(controller)) return std::string(*name);
    // Clamped to 0-999 and padded to three digits: 7 gives "007", 1234 gives "999" and -5 gives
    // "000".
    std::string digits = std::to_string(std::clamp(controller, 0, 999));
    return std::string(3 - digits.size(), '0') + digits;
}

CommonScrollRange CommonValueScrollRange(int cell, int effectRow) {
    namespace C = CommonCell;
    // The second slider serves the cells from balance to 19. The width is 8 for the effect
    // settings cells and 5 for all others.
    const bool second = cell >= C::EffectBalance && cell <= C::LastSecondSlider;
    const double width = cell >= C::EffectBalance && cell <= C::LastEffectParameter ? 8 : 5;
    CommonScrollRange r{second ? 1 : 0, std::nullopt, std::nullopt, width};
    const auto set = [&r](int bottom, int top) {
        r.bottom = bottom;
        r.top = top;
    };
    const bool effects = cell >= C::EffectMode && cell <= C::LastEffectParameter;
    const bool controllers = cell >= C::FirstControllerValue && cell <= C::LastControllerValue;
    // Other cells give no range, so the page's own range stays on the slider.
    if (!effects && !controllers) return r;
    const CellRange range = CommonCellRange(effects ? CommonTab::Effects : CommonTab::Controllers, 0,
                                            CommonKind::ValueCell, cell);
    set(range.low, range.high);
    // A parameter slot goes as high as the shown effect type lets it.
    if (cell >= C::FirstEffectParameter && cell <= C::LastEffectParameter) r.top = EffectParameterTop(effectRow, cell);
    return r;
}

int SY77EffectTypeRow(int listIndex, bool modulationUnit) {
    // A modulation unit reads type table 0 and a reverb unit table 2.
    return SY77UnitTypeRow(modulationUnit ? 0 : 2, listIndex);
}

int EffectParameterTop(int effectRow, int cell) {
    const int code = DisplayCode(effectRow, cell);
    // A list code yields its list's highest row; a larger code is itself the top.
    return code <= LastListCode ? SY77EffectValueTop(code) : code;
}

std::string Common_Value_Text(int tab, double value, int cell, std::int16_t selectedCell,
                              const std::string& caption, int effectRow) {
    // Finds the heading's entry, then steps past it by the rounded value plus one: with the
    // heading at entry 4, a value of 2 gives entry 7.
    if (const auto heading = HeadingOf(tab)) {
        for (int i = 0; i < OutputWordEntries; ++i) {
            if (OutputWords(i) == *heading && selectedCell != -1)
                return std::string(OutputWords(i + RoundHalfEven(value) + 1));
        }
        // Reached when no cell is selected or the heading is not among the 16 entries.
        ShowMessage(NoStringText + caption, MsgIcon::None, MsgButtons::Ok);
        return NoStringResult;
    }
    // An effect parameter's text comes from its slot's display code for the rounded value.
    if (EffectParameterCell(tab, cell)) return SY77EffectValueText(DisplayCode(effectRow, cell), RoundHalfEven(value));
    return NumberText(value);
}

std::int16_t Common_Text_Value(int tab, const std::string& text, int cell, int effectRow) {
    if (const auto heading = HeadingOf(tab)) {
        const std::string wanted = Trimmed(text);
        // Counting starts at the heading, so the word just after it reads 0. With the heading at
        // entry 4, entry 7 reads 2, which reverses Common_Value_Text. Words before the heading
        // never match.
        int count = -1;  // counting starts at the heading
        for (int i = 0; i < OutputWordEntries; ++i) {
            if (count >= 0 && OutputWords(i) == wanted) return Held16(count);
            if (count >= 0) ++count;
            else if (OutputWords(i) == *heading) count = 0;
        }
        // The text is not among the words after the heading.
        ShowMessage(text + InvalidDataText, MsgIcon::Exclamation, MsgButtons::Ok);
        return -1;
    }
    if (EffectParameterCell(tab, cell)) {
        const int code = DisplayCode(effectRow, cell);
        if (const auto v = SY77EffectTextValue(code, text)) return Held16(*v);
        // A text not in its list gives -1 with no box; a number code falls through to the plain
        // number below.
        if (code <= LastListCode) return -1;
    }
    return Held16(RoundHalfEven(LeadingNumber(Trimmed(text))));
}

std::optional<CommonSend> CommonCellChange(CommonEditorState& w, int tab, int cell, int slider0, int slider1,
                                           int unit) {
    const bool resetting = w.ResettingPage != 0;
    // Outside a Reset, nothing is sent while no page is loading or no cell is selected.
    if (!resetting && (Loaded().EditorPageLoading == -1 || w.SelectedCell == -1)) return std::nullopt;
    const auto send = [&](int t, int element, int index, int v) {
        return CommonSend{Held16(t), Held16(element), CommonKind::ValueCell, Held16(index), Held16(v)};
    };
    // Present only when this tab last kept the cell's value.
    const std::optional<int> held = HeldValue(w, tab, cell);
    // The slider's value, or during a Reset the value the cell was given.
    const int shown = resetting ? held.value_or(0) : slider0;
    switch (tab) {
        case CommonTab::Level: return send(tab, cell, cell, slider0);
        case CommonTab::Pan:
            // A pan without a name sends nothing.
            if (!held || !PanText(*held)) return std::nullopt;
            return send(tab, cell, cell, *held);
        case CommonTab::OutputSelect:
        case CommonTab::MicroTuning: return send(tab, cell, cell, shown);
        case CommonTab::PitchDepth:
        // These pages hold one voice value, so the element sent is 0.
        case CommonTab::Portamento: return send(tab, 0, cell, slider0);
        case CommonTab::Effects: {
            // During a Reset the mode cell is written before its slider
            // takes the mode: the mode sent is the one the page was drawn
            // with, as read.
            if (cell == CommonCell::EffectMode && resetting)
                return send(tab, unit, cell, w.CommonEdit[SY77EffectModeByte]);
            // The cells up to the mode cell send slider0, with the pressed unit as the element.
            if (cell <= CommonCell::EffectMode) return send(tab, unit, cell, slider0);
            // Entries run from the mode cell: balance is entry 1, level 2, and parameter cells
            // 7-10 are entries 3-6.
            const auto entry = static_cast<std::size_t>(cell - CommonCell::EffectMode);
            if (entry >= w.EffectUnitValues.size()) return std::nullopt;
            // Outside a Reset, the second slider's value is stored first; during a Reset, the
            // stored value is resent unchanged.
            if (!resetting) w.EffectUnitValues[entry] = Held16(slider1);
            return send(tab, unit, cell, w.EffectUnitValues[entry]);
        }
        case CommonTab::Controllers:
            // Controller value cells send the shown value; controller cells send the held
            // controller, and only when it has a name.
            if (cell < CommonCell::FirstControllerNumber) return send(tab, 0, cell, shown);
            if (!held || !ControllerText(*held)) return std::nullopt;
            return send(tab, 0, cell, *held);
        default: return std::nullopt;
    }
}

CommonCellEditing Common_Cell_Editing(int tab, int cell) {
    namespace C = CommonCell;
    // The list test comes first. Pan cells from 4 up and controller cells 31-32 match neither test
    // and so get None.
    if ((tab == CommonTab::Pan && cell < ElementCellCount) ||
        (tab == CommonTab::Controllers && cell >= C::FirstListedController))
        return CommonCellEditing::List;
    if (tab == CommonTab::OutputSelect || tab == CommonTab::MicroTuning ||
        (tab == CommonTab::Controllers && cell < C::FirstListedController) ||
        (tab == CommonTab::Effects && cell >= C::EffectMode))
        return CommonCellEditing::Slider;
    return CommonCellEditing::None;
}

CommonListCells Common_List_Cells(int tab, int elementCount) {
    // With no elements the pan range is 0 to -1, which is empty. Any tab other than Pan gets the
    // controller cells.
    if (tab == CommonTab::Pan) return {0, elementCount - 1};
    return {CommonCell::FirstListedController, CommonCell::LastControllerNumber};
}

std::optional<int> Common_List_Row(const CommonEditorState& w, int tab, int cell) {
    const std::optional<int> held = HeldValue(w, tab, cell);
    if (!held) return std::nullopt;
    // A held value with no name gives no row, so the list is not laid over that cell.
    if (tab == CommonTab::Pan && PanText(*held)) return held;
    if (tab == CommonTab::Controllers && ControllerText(*held)) return held;
    return std::nullopt;
}

bool IsInternalPanRow(int row) {
    return row >= 0 && row <= LastInternalPanRow;
}

void Send_Common(const CommonEditorState& w, const CommonSend& call) {
    Send_Common_Parameter(w, call.tab, call.element, call.kind, call.index, call.value);
}

void Choose_Portamento_Mode(const CommonEditorState& w, int tab, int button) {
    // Nothing is sent while no cell is selected, unless a Reset runs.
    if (w.SelectedCell == NoSelectedCell && w.ResettingPage == 0) return;
    Send_Common(w, {Held16(tab), 0, CommonKind::OptionButton, Held16(button), Held16(button == FulltimeButton ? 1 : 0)});
}

void Tick_Stereo_Mix(CommonEditorState& w, int tab, int box, int value) {
    if (w.SelectedCell == NoSelectedCell && w.ResettingPage == 0) return;
    // A page still loading blocks both the send and the stored byte.
    if (Loaded().EditorPageLoading != 0) return;
    Send_Common(w, {Held16(tab), 0, CommonKind::CheckBox, Held16(box), Held16(value)});
    // Stored in CommonEdit's effect block as well, so the page's copy matches what was sent.
    Keep_Stereo_Mix(std::span<std::uint8_t>(w.CommonEdit.data(), SY77EffectBlock::Size), box, value);
}

void Send_SY77_Effect_Type(CommonEditorState& w, int listIndex, int row) {
    const auto unit = Held16(SY77SendingUnit(w.PressedUnit));
    // A unit set to "00: Through" keeps no parameters here (the drum page
    // keeps them).
    if (listIndex == 0)
        for (std::size_t i = 3; i <= 6; ++i) w.EffectUnitValues[i] = 0;
    Send_Common(w, {CommonTab::Effects, unit, CommonKind::List, SY77TypeListIndex, Held16(listIndex)});
    // With no row, only the type goes out.
    if (row == 0) return;
    const ResettingFlag quiet(w.ResettingPage);
    // Slot s sends entry s + 2 from cell FirstEffectParameter + s - 1: slot 1 sends entry 3 from
    // cell 7.
    for (int slot = 1; slot <= SY77SlotCount(row); ++slot)
        Send_Common(w, {CommonTab::Effects, unit, CommonKind::ValueCell,
                        Held16(CommonCell::FirstEffectParameter + slot - 1),
                        w.EffectUnitValues[static_cast<std::size_t>(slot + 2)]});
}

void Finish_SY77_Effects_Reset(CommonEditorState& w) {
    const int mode = w.CommonEdit[SY77EffectModeByte];
    // In mode 0 no unit counts as shown (-1); otherwise the pressed unit's sending number is
    // shown.
    const int shown = mode > 0 ? SY77SendingUnit(w.PressedUnit) : -1;
    const ResettingFlag quiet(w.ResettingPage);
    for (int i = 0; i < 2; ++i)
        Send_Common(w, {CommonTab::Effects, 0, CommonKind::CheckBox, Held16(i),
                        w.CommonEdit[StereoMixByte + static_cast<std::size_t>(i)]});
    // The units go back to the block as read as well, in the loaded voice
    // and on the synthesizer, as the page shows them: those not shown
    // whole, the shown one where the voice holds otherwise.
    const std::span<const std::uint8_t> block(w.CommonEdit.data(), SY77EffectBlock::Size);
    // The as-read block is compared with the loaded voice's current block; SY77ResetSends returns
    // the unit sends the reset needs.
    const std::span<const std::uint8_t> held(Loaded().CurVoiceCommon.data(), SY77EffectBlock::Size);
    for (const SY77UnitSend& s : SY77ResetSends(block, held, shown))
        Send_Common(w,
                    {CommonTab::Effects, Held16(s.unit), Held16(s.typeList ? CommonKind::List : CommonKind::ValueCell),
                     Held16(s.control), Held16(s.value)});
}

std::string Common_Cell_Text(int tab, int cell, int value) {
    // A pan without a name shows an empty cell.
    if (tab == CommonTab::Pan) return std::string(PanText(value).value_or(""));
    if (tab == CommonTab::OutputSelect || tab == CommonTab::MicroTuning) {
        const EditorCell* row = CommonCellOfCall(tab, cell, CommonKind::ValueCell, cell);
        // An empty cell when the call has no row or the row's list has no text for the value.
        return row ? CellValueText(row->text, value).value_or("") : std::string();
    }
    if (tab == CommonTab::Controllers && cell >= CommonCell::FirstControllerNumber) return ControllerCellText(value);
    return NumberText(value);
}

std::string Show_Common_Cell(CommonEditorState& w, int tab, int cell, int value) {
    // The value is kept before its text is returned, so a later HeldValue sees it.
    Keep_Common_Cell(w, tab, cell, value);
    return Common_Cell_Text(tab, cell, value);
}

void Keep_Common_Cell(CommonEditorState& w, int tab, int cell, int value) {
    // Cells outside the arrays are not kept; values are clamped to int16.
    if (cell < 0 || cell >= CommonCellRoom) return;
    w.CellValues[static_cast<std::size_t>(cell)] = Held16(value);
    w.CellTabs[static_cast<std::size_t>(cell)] = Held16(tab);
}

int Common_Slider_Value(const CommonEditorState& w, int tab, int cell, int effectRow) {
    // On other tabs, 0 when another tab last set the cell.
    if (tab != CommonTab::Effects) return HeldValue(w, tab, cell).value_or(0);
    if (cell == CommonCell::EffectMode) return w.CommonEdit[SY77EffectModeByte];
    // Cells outside mode to last parameter start from 0.
    if (cell < CommonCell::EffectBalance || cell > CommonCell::LastEffectParameter) return 0;
    // The same entry mapping as in CommonCellChange: cell 7 reads entry 3.
    const int value = w.EffectUnitValues[static_cast<std::size_t>(cell - CommonCell::EffectMode)];
    if (!EffectParameterCell(tab, cell)) return value;
    // A parameter reads back as its text does: none in its list gives -1.
    return Common_Text_Value(tab, SY77EffectValueText(DisplayCode(effectRow, cell), value), cell, effectRow);
}

}  // namespace corvane
