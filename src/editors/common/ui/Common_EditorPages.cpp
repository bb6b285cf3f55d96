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
#include "editors/common/sy77effects/SY77EffectUnits.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/common/ui/SY77EffectsPage.h"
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
    Finish_SY77_Effects_Reset(state_);
}

void Common_Editor::Choose_SY77_Effect_Type(int listIndex) {
    SY77EffectsHost host = EffectsHost();
    const int row = Show_Effect_Type(host, listIndex);
    if (row > 0) Label1_Click(CommonCell::FirstEffectParameter);
    Send_SY77_Effect_Type(state_, listIndex, row);
}

void Common_Editor::Redraw_Effect_Mode(int mode) {
    SY77EffectsHost host = EffectsHost();
    Change_Effect_Mode(host, mode);
}

void Common_Editor::Check1_Click(int index) {
    SY77EffectsHost host = EffectsHost();
    Draw_Stereo_Mix_Route(host, index);
    Tick_Stereo_Mix(state_, SelectedTab(), index, Check1[static_cast<std::size_t>(index)]->Value());
}

void Common_Editor::GroupPush3D1_Click(int index, bool value) {
    if (!value) return;
    SY77EffectsHost host = EffectsHost();
    Show_Effect_Unit(host, index, [this](int cell) { Position_Common_Value_Scroll(cell); });
    Sys().ui->SetStatus(SY77UnitSelectedText(index, CommonUnitEnding));
}

}  // namespace corvane
