/*
 * Draws the SY77 effects page on a host bundle of the editor's controls and state.
 * Make_Effect_Unit_Controls creates the unit buttons and Stereo Mix boxes that the other functions
 * use. Draw_Effect_Routing paints Picture1's routing frame, mode diagram, mode cell and slider.
 * Draw_Effect_Mode_Diagram places the units and boxes that a mode uses. A pressed unit goes
 * through Show_Effect_Unit and Show_Effect_Select, which load the unit into EffectUnitValues, fill
 * the type list and lay out Picture3; Show_Effect_Settings then places the parameter rows and the
 * panel slider. The host's PreviousEffectUnit, SelectedCell, SelectedEffectCell and PressedUnit
 * are shared state that these steps read and write in turn.
 */
#include "editors/common/ui/SY77EffectsPage.h"

#include <QPushButton>

#include "base/NumberText.h"
#include "editors/common/sy77effects/SY77EffectRouting.h"
#include "editors/common/sy77effects/SY77EffectSettings.h"
#include "editors/shared/EditorGuards.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/shared/ui/DrawingSurface.h"
#include "editors/shared/ui/ValueSlider.h"
#include "platform/Services.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

// The hosts' own sizes of the page's controls, in the page's units: the
// mode label's and the panel labels' height, the mode slider's width, and
// the unit buttons, which sit centred on their route (a button with top 59
// on the route at y 52.5) and leave the branch of mode 3 free to its right.
constexpr double ModeLabelHeight = 8;
constexpr double ModeSliderWidth = 5;
constexpr double PanelLabelHeight = 8;
constexpr double UnitWidth = 12, UnitHeight = 13;
// One caption for each unit, in unit index order.
constexpr const char* UnitCaptions[SY77EffectUnitCount] = {"M1", "M2", "R1", "R2"};

void Scale(DrawingSurface* surface, const UserScale& s) { surface->Scale(s.left, s.top, s.right, s.bottom); }

// A height of zero or more overrides the place's own height; the default of -1 keeps the place's
// height.
void Place(DrawingSurface* surface, QWidget* control, const UserPlace& p, double height = -1) {
    surface->Place(control, p.left, p.top, p.width, height >= 0 ? height : p.height);
}

// The panel's slider against the right edge of the label it edits.
void PlaceBeside(DrawingSurface* surface, QWidget* slider, const QWidget* label, double width) {
    // The slider takes the label's top and height, so it spans the label's full height.
    surface->Place(slider, surface->Left(label) + surface->Width(label), surface->Top(label), width,
                   surface->Height(label));
}

}  // namespace

// The unit buttons are checkable, auto-exclusive siblings under picture1, so checking one unchecks
// the others. toggled reports both on and off to unitToggled. All controls start hidden until a
// diagram places them.
void Make_Effect_Unit_Controls(QWidget* picture1, QObject* receiver,
                               std::array<QAbstractButton*, SY77EffectUnitCount>& units,
                               std::array<CheckBox*, 2>& boxes, const std::function<void(int, bool)>& unitToggled,
                               const std::function<void(int)>& boxClicked) {
    for (int i = 0; i < static_cast<int>(units.size()); ++i) {
        auto* unit = new QPushButton(UnitCaptions[i], picture1);
        unit->setObjectName(QString("GroupPush3D1_%1").arg(i));
        unit->setCheckable(true);
        unit->setAutoExclusive(true);
        unit->hide();
        QObject::connect(unit, &QAbstractButton::toggled, receiver, [unitToggled, i](bool on) { unitToggled(i, on); });
        units[static_cast<std::size_t>(i)] = unit;
    }
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        // Boxes are captioned from 1: box 0 is "Stereo Mix 1".
        auto* box = new CheckBox(i, QString("Stereo Mix %1").arg(i + 1), picture1);
        box->setObjectName(QString("Check1_%1").arg(i));
        box->hide();
        QObject::connect(box, &CheckBox::Click, receiver, boxClicked);
        boxes[static_cast<std::size_t>(i)] = box;
    }
}

void Draw_Effect_Routing(SY77EffectsHost& host, int mode) {
    DrawingSurface* picture = host.Picture1;
    // No unit is loaded after a fresh draw, so the next unit press has no previous unit's values
    // to write back into the block.
    host.PreviousEffectUnit = NoEffectUnitLoaded;
    Scale(picture, SY77RoutingScale);
    // Cells before the mode label keep their left and top but shrink to the hidden size.
    for (int i = 0; i < SY77Label::Mode; ++i)
        if (ValueCell* cell = host.Label1(i))
            picture->Place(cell, picture->Left(cell), picture->Top(cell), SY77HiddenCellWidth, SY77HiddenCellHeight);
    // The boxes are captioned first, so that each takes the width of its own
    // caption (another page may have given a box another) before the
    // diagram places it.
    for (int i = 0; i < static_cast<int>(host.Check1.size()); ++i) {
        CheckBox* box = host.Check1[static_cast<std::size_t>(i)];
        box->setText(QString("Stereo Mix %1").arg(i + 1));
        box->resize(box->sizeHint());
    }
    picture->DrawWidth = 1;
    picture->Paint(SY77RoutingFrame());
    Draw_Effect_Mode_Diagram(host, mode);
    picture->Paint(SY77ModeCaption());
    // The selection is cleared except while a reset of the loaded voice is in progress.
    if (Loaded().ResetInProgress == 0) host.SelectedCell = NoSelectedCell;
    if (mode == 0) Sys().ui->SetStatus(SY77ModeZeroStatus);
    ValueCell* label = host.Label1(SY77Label::Mode);
    Place(picture, label, SY77ModeLabelPlace, ModeLabelHeight);
    label->SetCaption(NumberText(mode));
    label->show();
    ValueSlider* slider = host.VScroll1[0];
    // Without a ModeCell, the slider keeps whatever range it had.
    if (host.ModeCell) slider->SetRange(host.ModeCell->low, host.ModeCell->high);
    slider->SetValue(mode);
    PlaceBeside(picture, slider, label, ModeSliderWidth);
    slider->show();
}

void Draw_Effect_Mode_Diagram(SY77EffectsHost& host, int mode) {
    DrawingSurface* picture = host.Picture1;
    // Picture3 is shown for any mode above 0; the branch for mode 0 or less hides it again.
    if (mode > 0) host.Picture3->show();
    picture->Paint(SY77ModeRoutes(mode));
    // A unit with no place in this mode keeps its previous geometry.
    for (int u = 0; u < SY77EffectUnitCount; ++u)
        if (const auto place = SY77UnitPlace(mode, u))
            picture->Place(host.GroupPush3D1[static_cast<std::size_t>(u)], place->left, place->top, UnitWidth,
                           UnitHeight);
    // Every unit is enabled and visible only when the mode is above 0.
    for (QAbstractButton* b : host.GroupPush3D1) {
        b->setEnabled(mode > 0);
        b->setVisible(mode > 0);
    }
    if (mode <= 0) {
        for (CheckBox* box : host.Check1) box->hide();
        host.Picture3->hide();
        return;
    }
    CellsIdle idle(host.SelectedCell);
    idle.EndWith(0);
    for (int i = 0; i < static_cast<int>(host.Check1.size()); ++i) {
        CheckBox* box = host.Check1[static_cast<std::size_t>(i)];
        if (!SY77StereoMixShown(mode, i)) {
            box->hide();
            continue;
        }
        Place(picture, box, SY77StereoMixPlace(i));
        const std::size_t at = StereoMixByte + static_cast<std::size_t>(i);
        // A byte outside the block counts as unticked, and any nonzero byte ticks the box.
        box->SetValue(at < host.Block.size() && host.Block[at] != 0 ? 1 : 0);
        box->show();
        // The route is drawn from the value just set on the box.
        Draw_Stereo_Mix_Route(host, i);
    }
    host.Picture3->show();
}

void Draw_Stereo_Mix_Route(SY77EffectsHost& host, int index) {
    if (index < 0 || index >= static_cast<int>(host.Check1.size())) return;
    // An index outside the boxes is ignored. The route is drawn as ticked only when the box's
    // value is exactly 1.
    host.Picture1->Paint(SY77StereoMixRoute(index, host.Check1[static_cast<std::size_t>(index)]->Value() == 1));
}

// The mode is stored in the block before the diagram is redrawn; the routing frame is not painted
// again.
void Change_Effect_Mode(SY77EffectsHost& host, int mode) {
    Keep_Effect_Mode(host.Block, mode);
    Draw_Effect_Mode_Diagram(host, mode);
}

void Show_Effect_Select(SY77EffectsHost& host, int unit) {
    auto& values = host.EffectUnitValues;
    DrawingSurface* panel = host.Picture3;
    // This runs first, so the values read below are the newly selected unit's.
    Select_Effect_Unit(host.Resetting, unit, host.PreviousEffectUnit, host.Block, values);
    // Picture3 at Picture1's top-left corner.
    host.Picture1->Place(panel, SY77RoutingScale.left, SY77RoutingScale.top, SY77PanelWidth, SY77PanelHeight);
    Scale(panel, SY77PanelScale);
    // The panel's settings are cleared in the erasing colour, its ground.
    panel->BackColor = DesignColor(LightGreyColour);
    panel->Cls();
    // Every cell from Balance through the last parameter is hidden; those the type has are shown
    // again below.
    host.Label1.Hide(SY77Label::Balance, SY77Label::LastParameter);
    ListControl* list = host.TypeList;
    list->hide();
    // The second list is hidden only when the host has one.
    if (host.OtherList) host.OtherList->hide();
    {
        const ListTagged filling(list);
        list->Clear();
        for (std::string_view name : SY77UnitTypeList(unit)) list->AddItem(name);
    }
    Place(panel, list, SY77TypeListPlace);
    list->show();
    panel->Paint(SY77EffectSelectHeading());
    // A type beyond the unit's list shows no row and raises no change: its
    // balance and level are written when a type is chosen.
    const bool listed = SY77TypeListed(unit, values[0]);
    if (listed) {
        host.Label1(SY77Label::Balance)->SetCaption(NumberText(int{values[1]}));
        host.Label1(SY77Label::Level)->SetCaption(NumberText(int{values[2]}));
    }
    {
        const ListTagged selecting(list);
        // An unlisted type leaves the list with no selection (-1).
        list->SetListIndex(listed ? values[0] : -1);
    }
    const int row = SY77UnitTypeRow(unit, values[0]);
    // A row of 0 means the type has no settings, so the panel slider is hidden.
    if (row > 0) {
        Show_Effect_Settings(host, row);
        host.VScroll1[1]->show();
    } else {
        host.VScroll1[1]->hide();
    }
    panel->show();
}

// Requires settings.drawing to be non-empty, since its first drawing is painted before the labels.
// Labels not marked shown are still placed but stay hidden. The return value is the label the
// panel slider is placed beside.
int Show_Effect_Settings(SY77EffectsHost& host, int row) {
    const auto& values = host.EffectUnitValues;
    DrawingSurface* panel = host.Picture3;
    Scale(panel, SY77PanelScale);
    const SY77EffectSettings settings = SY77EffectSettingsOf(row, values);
    panel->Paint(settings.drawing.front());
    host.Label1.Hide(SY77Label::FirstParameter, SY77Label::LastParameter);
    ValueCell* balance = host.Label1(SY77Label::Balance);
    ValueCell* level = host.Label1(SY77Label::Level);
    {
        // The captions written here send nothing (outside a reset).
        const PageLoading loading;
        for (const SY77ParameterLabel& p : settings.labels) {
            ValueCell* cell = host.Label1(p.label);
            Place(panel, cell, p.place, PanelLabelHeight);
            if (!p.shown) continue;
            cell->SetCaption(p.caption);
            cell->show();
        }
        panel->Paint(Drawing(settings.drawing.begin() + 1, settings.drawing.end()));
        balance->SetCaption(NumberText(int{values[1]}));
        level->SetCaption(NumberText(int{values[2]}));
    }
    // Balance and level are placed and shown after the PageLoading scope has ended.
    Place(panel, balance, SY77BalanceLabelPlace, PanelLabelHeight);
    balance->show();
    Place(panel, level, SY77LevelLabelPlace, PanelLabelHeight);
    level->show();
    Print_Effect_Settings_Headings(host);
    // The slider goes beside the label SY77SliderLabel picks from the selected effect cell and the
    // row.
    const int k = SY77SliderLabel(host.SelectedEffectCell, row);
    ValueSlider* slider = host.VScroll1[1];
    PlaceBeside(panel, slider, host.Label1(k), SY77PanelSliderWidth);
    slider->show();
    return k;
}

void Print_Effect_Settings_Headings(SY77EffectsHost& host) {
    host.Picture3->Paint(SY77EffectSettingsHeadings());
}

// SelectedCell is NoSelectedCell while the unit is shown, so slider changes made during that step
// are not kept as edits. PreviousEffectUnit becomes this unit only afterwards, so
// Show_Effect_Select still sees the unit shown before. SelectedCell ends at 0.
void Show_Effect_Unit(SY77EffectsHost& host, int unit, const std::function<void(int cell)>& placeSlider) {
    host.PressedUnit = static_cast<std::int16_t>(unit);
    host.SelectedCell = NoSelectedCell;
    Show_Effect_Select(host, unit);
    const int row = SY77UnitTypeRow(unit, host.EffectUnitValues[0]);
    // The slider is placed only when the unit's type has a settings row.
    if (row > 0) placeSlider(SY77SliderLabel(host.SelectedEffectCell, row));
    host.PreviousEffectUnit = static_cast<std::int16_t>(unit);
    host.SelectedCell = 0;
}

void Press_Effect_Unit_Again(SY77EffectsHost& host) {
    const int unit = SY77SendingUnit(host.PressedUnit);
    for (QAbstractButton* b : host.GroupPush3D1) {
        // An auto-exclusive button that is checked cannot be unchecked directly, so exclusivity is
        // dropped for the uncheck. Signals are blocked so no toggled(false) reaches unitToggled.
        b->setAutoExclusive(false);
        const QSignalBlocker quiet(b);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    // The block was just taken from the loaded voice: the work array holds
    // nothing to write back. Showing the unit is no edit, so its cells send
    // only while the host's own Reset runs (its reset flag is up then).
    host.PreviousEffectUnit = NoEffectUnitLoaded;
    // Every button is unchecked at this point, so this always emits toggled(true), even for the
    // unit shown before, and the unit's press handler runs.
    host.GroupPush3D1[static_cast<std::size_t>(unit)]->setChecked(true);
}

// Type 0 clears the panel to its heading, hides the rows and slider, and returns 0. A negative
// index, or any index while resetting, changes nothing and returns 0. Any other index loads the
// type's defaults and shows its settings, and returns the row, which the caller uses to open the
// first parameter cell when it is above 0.
int Show_Effect_Type(SY77EffectsHost& host, int listIndex) {
    auto& values = host.EffectUnitValues;
    if (listIndex == 0) {
        host.Label1.Hide(SY77Label::Balance, SY77Label::LastParameter);
        host.VScroll1[1]->hide();
        host.Picture3->Cls();
        host.Picture3->Paint(SY77EffectSelectHeading());
        values[0] = 0;
        return 0;
    }
    if (listIndex < 0 || host.Resetting != 0) return 0;
    values[0] = static_cast<std::int16_t>(listIndex);
    const int row = SY77ShownTypeRow(host.PressedUnit, listIndex);
    Load_Effect_Type_Defaults(row, values);
    Show_Effect_Settings(host, row);
    return row;
}

}  // namespace corvane
