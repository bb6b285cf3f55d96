// The common editor's SY77 effects page, drawn by the effect page procedures
// (SY77EffectsPage.h) on this window's controls (the element pages are in
// Common_EditorElementPages.cpp).
//
// The effects page: Picture1 scaled (0,160)-(140,0) with the mode cell and
// its slider, the four unit buttons placed on the routes of the mode and the
// Stereo Mix boxes below; Picture3 at its top left with the type list of the
// unit pressed and its settings rows. The work array EffectUnitValues holds
// the unit shown; it goes back into CommonEdit when another unit is pressed.
#include <QAbstractButton>

#include "base/NumberText.h"
#include "editors/common/CommonEditorCells.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/common/ui/SY77EffectsPage.h"
#include "editors/effects/sy77/SY77EffectUnits.h"
#include "editors/shared/EditorGuards.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "platform/Services.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/effecttables/EffectParamLayout.h"

namespace corvane {

SY77EffectsHost Common_Editor::EffectsHost() {
    return {Picture1,
            Picture3,
            Label1,
            VScroll1,
            Combo1[2],
            Combo1[1],
            GroupPush3D1,
            Check1,
            std::span<std::uint8_t>(state_.CommonEdit.data(), SY77EffectBlock::Size),
            state_.EffectUnitValues,
            state_.SelectedCell,
            state_.SelectedEffectCell,
            state_.PreviousEffectUnit,
            state_.ResettingPage,
            state_.PressedUnit,
            CommonCellOfCall(CommonTab::Effects, 0, CommonKind::ValueCell, CommonCell::EffectMode)};
}

void Common_Editor::Show_SY77_Effects_Page() {
    SY77EffectsHost host = EffectsHost();
    const bool resetting = state_.ResettingPage != 0;
    Draw_Effect_Routing(host, state_.CommonEdit[SY77EffectModeByte]);
    state_.SelectedCell = 0;
    if (LeadingNumber(Label1(CommonCell::EffectMode)->CaptionText()) == 0) {
        Label1_Click(CommonCell::EffectMode);
        state_.SelectedCell = CommonCell::EffectMode;
    } else {
        // The unit last pressed shows again (unit 0 when none was), without
        // storing the unit shown before; only a Reset sends its cells again.
        Press_Effect_Unit_Again(host);
        if (state_.SelectedEffectCell < CommonCell::EffectBalance) state_.SelectedEffectCell = CommonCell::EffectBalance;
        if (ShownEffectTypeRow() > 0) Position_Common_Value_Scroll(state_.SelectedEffectCell);
    }
    if (resetting) Finish_Effects_Reset();
}

void Common_Editor::Finish_Effects_Reset() {
    // The boxes as read go out too, or the synthesizer keeps the ticks of
    // before; the units not shown were not resent, so they show what the
    // loaded voice holds when they are pressed.
    const int mode = state_.CommonEdit[SY77EffectModeByte];
    const int shown = mode > 0 ? PressedEffectUnit() : -1;
    {
        const ResettingFlag quiet(state_.ResettingPage);
        for (int i = 0; i < 2; ++i)
            Send({CommonTab::Effects, 0, CommonKind::CheckBox, static_cast<std::int16_t>(i),
                  static_cast<std::int16_t>(state_.CommonEdit[StereoMixByte + static_cast<std::size_t>(i)])});
    }
    const VoiceCommon& voice = Loaded().CurVoiceCommon;
    for (int unit = 0; unit < SY77EffectUnitCount; ++unit) {
        if (unit == shown) continue;
        const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(unit)];
        for (int i = 0; i < at.count; ++i)
            state_.CommonEdit[static_cast<std::size_t>(at.first + i)] = voice[static_cast<std::size_t>(at.first + i)];
    }
}

void Common_Editor::Choose_SY77_Effect_Type(int listIndex) {
    SY77EffectsHost host = EffectsHost();
    const int unit = PressedEffectUnit();
    const int row = Show_Effect_Type(host, listIndex);
    // A unit set to "00: Through" keeps no parameters here (the drum page
    // keeps them).
    if (listIndex == 0)
        for (std::size_t i = 3; i <= 6; ++i) state_.EffectUnitValues[i] = 0;
    if (row > 0) Label1_Click(CommonCell::FirstEffectParameter);
    Send({CommonTab::Effects, static_cast<std::int16_t>(unit), CommonKind::List, 2,
          static_cast<std::int16_t>(listIndex)});
    if (row == 0) return;
    // The defaults the panel now shows go out as well, without another note,
    // so that the page, the loaded voice and the synthesizer agree.
    const ResettingFlag quiet(state_.ResettingPage);
    for (int slot = 1; slot <= SY77SlotCount(row); ++slot) {
        const int cell = CommonCell::FirstEffectParameter + slot - 1;
        Send({CommonTab::Effects, static_cast<std::int16_t>(unit), CommonKind::ValueCell,
              static_cast<std::int16_t>(cell), state_.EffectUnitValues[static_cast<std::size_t>(slot + 2)]});
    }
}

void Common_Editor::Redraw_Effect_Mode(int mode) {
    SY77EffectsHost host = EffectsHost();
    Change_Effect_Mode(host, mode);
}

void Common_Editor::Check1_Click(int index) {
    SY77EffectsHost host = EffectsHost();
    Draw_Stereo_Mix_Route(host, index);
    if (state_.SelectedCell == NoSelectedCell && state_.ResettingPage == 0) return;
    if (Loaded().EditorPageLoading != 0) return;
    const int value = Check1[static_cast<std::size_t>(index)]->Value();
    Send({static_cast<std::int16_t>(SelectedTab()), 0, CommonKind::CheckBox, static_cast<std::int16_t>(index),
          static_cast<std::int16_t>(value)});
    Keep_Stereo_Mix(host.Block, index, value);
}

void Common_Editor::GroupPush3D1_Click(int index, bool value) {
    if (!value) return;
    SY77EffectsHost host = EffectsHost();
    Show_Effect_Unit(host, index, [this](int cell) { Position_Common_Value_Scroll(cell); });
    Sys().ui->SetStatus(SY77UnitSelectedText(index, CommonUnitEnding));
}

}  // namespace corvane
