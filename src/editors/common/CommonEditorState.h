#pragma once
// The voice common editor window's own state, held by the window for its
// lifetime (one instance per opening, starting from these values). Its
// sender and value handlers read the guards here; EditorPageLoading, shared
// with the drum editor, is the loaded voice's (LoadedVoice.h).
#include <array>
#include <cstdint>

#include "editors/common/sy77effects/SY77EffectUnits.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

// The tabs the window's per-tab arrays hold room for (twelve are shown).
constexpr int CommonTabRoom = 16;
// EffectUnitValues: 0 the type (list index), 1 effect balance, 2 output
// level, 3-6 parameters 1-4; entries 7-10 are room only.
constexpr int EffectUnitValueCount = 11;
// The value cells Label1(0)-(40) the window's pages show numbers in.
constexpr int CommonCellRoom = 41;

struct CommonEditorState {
    // The window's copy of the common block, refreshed on every page change;
    // every page reads its values here. It never goes back into the voice:
    // edits reach the loaded voice only through Send_Common_Parameter.
    VoiceCommon CommonEdit;
    // The window's copy of the element headers, by element number 1-4
    // (entry 0 not used), refreshed with CommonEdit.
    std::array<ElementHeader, 5> ElementHeadersEdit{};
    // The CommonEditorTab last shown from the tab strip.
    std::int16_t ShownTab = 0;
    // -1 while Reset redraws the shown page: its values are sent again,
    // without the audition note.
    std::int16_t ResettingPage = 0;
    // The Label1 index of the value cell that VScroll1(0) edits; -1 while a
    // page or a cell is being set up, when the value handlers ignore their
    // events (unless ResettingPage is set).
    std::int16_t SelectedCell = 0;
    // The Label1 index (5-10) of the effect setting cell VScroll1(1) edits.
    std::int16_t SelectedEffectCell = 0;
    // The SY77 effect unit shown, and the unit shown before it.
    std::array<std::int16_t, EffectUnitValueCount> EffectUnitValues{};
    std::int16_t PreviousEffectUnit = 0;
    // The SY77 effect unit whose button is down (NoUnitPressed before the
    // first press); the unit buttons mirror it.
    std::int16_t PressedUnit = NoUnitPressed;
    // The bounds of the bar graph page shown.
    std::int16_t BarMaxValue = 0;
    std::int16_t BarMinValue = 0;
    // The number each value cell of the page shows (Label1 index), which its
    // text is made from; the SY77 effects page's cells (4-10) show the effect
    // block's mode and EffectUnitValues instead.
    std::array<std::int16_t, CommonCellRoom> CellValues{};
    // The tab each cell's number was given on (-1: none yet). A cell keeps
    // the text another page gave it until its own page gives it one, and a
    // number of another page is none of this page's values.
    std::array<std::int16_t, CommonCellRoom> CellTabs = [] {
        std::array<std::int16_t, CommonCellRoom> none{};
        none.fill(-1);
        return none;
    }();
    // The values at the top and bottom of VScroll1(0) on the element list
    // pages, by tab.
    std::array<std::int16_t, CommonTabRoom> PageScrollTop{};
    std::array<std::int16_t, CommonTabRoom> PageScrollBottom{};
};

}  // namespace corvane
