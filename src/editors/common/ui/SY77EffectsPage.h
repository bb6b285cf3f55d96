#pragma once
// The SY77 effects page as the common and the drum editor draw it into
// themselves: on Picture1 the routing of the effect mode (the group and
// output boxes, the mode's routes, the four unit buttons on them, the Stereo
// Mix boxes with their routes) with the mode label and its slider; on
// Picture3 the chosen unit's type list with its settings rows. What stands
// where and what is drawn comes from the page's logic
// (editors/common/sy77effects); these procedures paint it and set the host
// window's controls by their names (Picture1, Picture3, Label1(4)-(10),
// VScroll1(0) and (1), Combo1(2), Check1(0) and (1), GroupPush3D1(0)-(3)),
// its effect block and its unit work array. They send nothing: the host
// sends from the change handlers the controls raise.
#include <QAbstractButton>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "editors/common/sy77effects/SY77EffectUnits.h"
#include "editors/shared/EditorCells.h"
#include "editors/shared/ui/ControlArray.h"
#include "editors/shared/ui/ValueCell.h"

namespace corvane {

class CheckBox;
class DrawingSurface;
class ListControl;
class ValueSlider;

struct SY77EffectsHost {
    DrawingSurface* Picture1;
    DrawingSurface* Picture3;
    ControlArray<ValueCell>& Label1;
    std::array<ValueSlider*, 2>& VScroll1;
    ListControl* TypeList;   // Combo1(2)
    ListControl* OtherList;  // a list of the host's other pages, hidden with the panel (may be null)
    std::array<QAbstractButton*, SY77EffectUnitCount>& GroupPush3D1;
    std::array<CheckBox*, 2>& Check1;
    // The host's copy of the 29-byte effect block.
    std::span<std::uint8_t> Block;
    EffectUnitWork& EffectUnitValues;
    std::int16_t& SelectedCell;  // the busy word
    std::int16_t& SelectedEffectCell;
    // The unit loaded into EffectUnitValues (NoEffectUnitLoaded: none since
    // the page was drawn).
    std::int16_t& PreviousEffectUnit;
    // The host's reset flag: -1 while its page is rebuilt and resent.
    std::int16_t& Resetting;
    // The unit whose button is down (NoUnitPressed before the first press);
    // the unit buttons mirror it.
    std::int16_t& PressedUnit;
    // The host's row of the mode cell, which gives the mode slider its range.
    const EditorCell* ModeCell;
};

// Makes the page's own controls on Picture1, hidden until the page shows
// them: the four unit buttons (checkable, one down at a time) and the boxes
// "Stereo Mix 1" and "Stereo Mix 2"; a button's toggle and a box's click go
// to the receiver's handlers.
void Make_Effect_Unit_Controls(QWidget* picture1, QObject* receiver,
                               std::array<QAbstractButton*, SY77EffectUnitCount>& units,
                               std::array<CheckBox*, 2>& boxes, const std::function<void(int, bool)>& unitToggled,
                               const std::function<void(int)>& boxClicked);

// Scales Picture1 (0,160)-(140,0), draws the frame, the mode's diagram and
// "Mode", shows the mode in Label1(4) with VScroll1(0) (range 0-3) beside
// it; for mode 0 the status line reads "Effects Mode 0 - Straight Through -
// Selected". Unless ResetInProgress is set the busy word is -1 when it
// returns (the host sets it back). No unit counts as loaded afterwards.
void Draw_Effect_Routing(SY77EffectsHost& host, int mode);
// Erases the route area and draws the mode's routes, places the unit buttons
// for the mode and sets the Stereo Mix boxes from block bytes 27 and 28 with
// their routes (no Stereo Mix 2 in mode 3); mode 0 hides the buttons, the
// boxes and Picture3 and leaves the busy word, a mode above 0 holds it at -1
// meanwhile and leaves it 0.
void Draw_Effect_Mode_Diagram(SY77EffectsHost& host, int mode);
// The route of a Stereo Mix box, in the window-text colour while the box is
// ticked, else in the erasing colour.
void Draw_Stereo_Mix_Route(SY77EffectsHost& host, int index);
// A mode sent by the host: kept in its block, then the diagram redrawn.
void Change_Effect_Mode(SY77EffectsHost& host, int mode);

// Stores the work array into the previous unit (unless the host resets),
// loads the new unit, fills the type list (tagged "TRUE" meanwhile), sets
// balance and level and, for a type with settings, shows the settings rows.
// A type byte beyond the unit's list selects no row, shows no settings and
// raises no change (nothing is sent until a type is chosen).
void Show_Effect_Select(SY77EffectsHost& host, int unit);
// The settings rows of an effect type row, written while EditorPageLoading
// is raised, with VScroll1(1) beside the label SY77SliderLabel names for the
// selected effect cell. Result: that label.
int Show_Effect_Settings(SY77EffectsHost& host, int row);
// "Effect Balance", "Output Level" with their "%", and "EFFECT SETTINGS".
void Print_Effect_Settings_Headings(SY77EffectsHost& host);
// A unit button pressed: the unit becomes the pressed one and is shown
// (Show_Effect_Select) with the
// host's busy word at -1 meanwhile, then for a unit with settings the host
// selects the label the slider stands beside (placeSlider); the unit becomes
// the previous unit and the busy word 0.
void Show_Effect_Unit(SY77EffectsHost& host, int unit, const std::function<void(int cell)>& placeSlider);
// Entering the page with a mode above 0: every unit button released, the
// pressed unit's (unit 0 when none was) pressed again, showing that unit
// without storing the unit shown before. Its cells send nothing unless
// the host's Reset runs.
void Press_Effect_Unit_Again(SY77EffectsHost& host);
// A type chosen in the type list. Type 0: the panel cleared to its type list
// and "EFFECT SELECT", the unit's labels and slider hidden, entry 0 = 0.
// Outside a reset a type above 0 takes its row's defaults into the work
// array and shows its rows. Result: the row whose defaults were taken, 0
// when none were.
int Show_Effect_Type(SY77EffectsHost& host, int listIndex);

}  // namespace corvane
