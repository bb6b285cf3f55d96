// The drum editor's effects page of an SY77 set, drawn by the effect page
// procedures on this window's controls (the common editor draws the same
// page), and its controller page: the volume-low-limit depth and controller
// and the overall voice volume.
#include <QAbstractButton>

#include "base/NumberText.h"
#include "editors/common/CommonEditor.h"
#include "editors/common/CommonTextTables.h"
#include "editors/common/sy77effects/SY77EffectUnits.h"
#include "editors/common/ui/SY77EffectsPage.h"
#include "editors/drum/DrumEditorCells.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "editors/shared/EditorGuards.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/Services.h"
#include "platform/ui/Latin1.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"

namespace corvane {

namespace {

constexpr const char* DrumUnitEnding = " selected. Click on values to change focus or on list box to change effect";

// The controller page, in a (0, 0)-(100, 110) scale.
constexpr double ControllerScaleBottom = 110;
constexpr double DepthTitleX = 34, AssignmentTitleX = 65, TitleY = 10;
constexpr double LowLimitTitleX = 3, LowLimitTitleY = 20;
constexpr double CellLeft = 35, CellTop = 18, CellWidth = 8, PageCellHeight = 7;
constexpr double ControllerGap = 10, ControllerWidth = 45;
constexpr double VolumeTitleX = 3, VolumeTitleY = 50, VolumeAboveLine = 2;

}  // namespace

SY77EffectsHost Drum_Editor::EffectsHost() {
    DrumEditorState& w = State();
    return {Picture1,
            Picture3,
            Label1,
            VScroll1,
            Combo1[2],
            nullptr,
            GroupPush3D1,
            Check1,
            std::span<std::uint8_t>(w.DrumVoiceEdit.b.data() + SY77EffectsInDrumVoice, SY77EffectBlock::Size),
            w.EffectUnitValues,
            w.SelectedCell,
            w.SelectedEffectCell,
            w.PreviousEffectUnit,
            Loaded().ResetInProgress,
            w.PressedUnit,
            DrumCellOfCall(DrumPage::Effects, 0, DrumKind::ValueCell, DrumCell::EffectMode)};
}

int Drum_Editor::PressedEffectUnit() const {
    return SY77SendingUnit(DrumEditor().PressedUnit);
}

int Drum_Editor::ShownEffectTypeRow() const {
    return SY77ShownTypeRow(DrumEditor().PressedUnit, DrumEditor().EffectUnitValues[0]);
}

void Drum_Editor::Show_SY77_Effects_Page() {
    DrumEditorState& w = State();
    SY77EffectsHost host = EffectsHost();
    Draw_Effect_Routing(host, host.Block[SY77EffectModeByte]);
    w.SelectedCell = 0;
    if (model_.Value_Of_Cell(DrumCell::EffectMode) != 0) {
        // The unit last pressed shows again (unit 0 the first time); only a
        // Reset sends its type and cells again as they fill.
        Press_Effect_Unit_Again(host);
        if (ShownEffectTypeRow() > 0) Position_Drum_Value_Scroll(w.SelectedEffectCell);
    } else {
        Label1_Click(DrumCell::EffectMode);
        w.SelectedCell = DrumCell::EffectMode;
    }
    if (Loaded().ResetInProgress == FlagRaised) model_.Finish_Effects_Reset();
}

void Drum_Editor::GroupPush3D1_Click(int index, bool value) {
    if (!value) return;
    SY77EffectsHost host = EffectsHost();
    Show_Effect_Unit(host, index, [this](int cell) { Position_Drum_Value_Scroll(cell); });
    Sys().ui->SetStatus(SY77UnitSelectedText(index, DrumUnitEnding));
}

int Drum_Editor::Choose_Effect_Type(int listIndex) {
    SY77EffectsHost host = EffectsHost();
    const int row = Show_Effect_Type(host, listIndex);
    // The slider stays beside the label the settings placed it at, and takes
    // that label's range for the new type; no page is keyed.
    if (row > 0) Position_Drum_Value_Scroll(SY77SliderLabel(State().SelectedEffectCell, row), false);
    return row;
}

void Drum_Editor::Show_Drum_Controller_Page() {
    DrumEditorState& w = State();
    Clear_Drum_Page();
    UnloadSY99Effects();
    Size_Drum_Editor();
    Picture1->Scale(0, 0, 100, ControllerScaleBottom);
    for (int c = DrumCell::Depth; c <= DrumCell::OverallVolume; ++c) {
        if (ValueCell* cell = Label1.Load(c, DrumCell::Volume)) {
            cell->setObjectName(QString("Label1_%1").arg(c));
            cell->SetBordered(true);
        }
    }
    ValueCell* depth = Label1(DrumCell::Depth);
    ValueCell* controller = Label1(DrumCell::Controller);
    ValueCell* volume = Label1(DrumCell::OverallVolume);
    Picture1->CurrentX = DepthTitleX;
    Picture1->CurrentY = TitleY;
    Picture1->Print("Depth");
    Picture1->CurrentX = AssignmentTitleX;
    Picture1->CurrentY = TitleY;
    Picture1->Print("Assignment");
    Picture1->CurrentX = LowLimitTitleX;
    Picture1->CurrentY = LowLimitTitleY;
    Picture1->Print("Volume Low Limit");
    Picture1->Place(depth, CellLeft, CellTop, CellWidth, PageCellHeight);
    Picture1->Place(controller, Picture1->Left(depth) + Picture1->Width(depth) + ControllerGap, CellTop,
                    ControllerWidth, PageCellHeight);
    Picture1->CurrentX = VolumeTitleX;
    Picture1->CurrentY = VolumeTitleY;
    Picture1->Print("Overall Voice Volume");
    Picture1->Place(volume, CellLeft, VolumeTitleY - VolumeAboveLine, CellWidth, PageCellHeight);
    {
        // The captions as read send nothing here, a Reset included: a Reset
        // sends each cell below, once, in order.
        const CellsIdle idle(w.SelectedCell);
        const ScopedFlag<std::int16_t> quiet(Loaded().ResetInProgress, FlagLowered);
        model_.Show_Controller_Values();
        for (int c = DrumCell::Depth; c <= DrumCell::OverallVolume; ++c)
            Label1(c)->SetCaption(Latin1(Drum_Value_Text(model_.Value_Of_Cell(c), c)));
    }
    depth->show();
    controller->show();
    volume->show();
    {
        CellsIdle idle(w.SelectedCell);
        idle.EndWith(0);
        VScroll1[0]->resize(VScroll1[0]->width(), static_cast<int>(Picture1->PixelsY(PageCellHeight)));
    }
    if (Loaded().ResetInProgress == FlagRaised) {
        for (int c = DrumCell::Depth; c <= DrumCell::OverallVolume; ++c) {
            Label1_Click(c);
            model_.Send_Controller_Cell(c, VScroll1[0]->Value());
        }
    }
    Label1_Click(DrumCell::OverallVolume);
}

}  // namespace corvane
