#pragma once
// The SY77 effects page as the common and the drum editor draw it into
// themselves: the routing with the mode cell and its slider, the four unit
// buttons placed for the mode, the Stereo Mix boxes, and on Picture3 the
// unit's type list with its settings rows. The procedures work on the host
// window's controls by their names (Picture1, Picture3, Label1(4)-(10),
// VScroll1(0) and (1), Combo1(2), Check1(0) and (1), GroupPush3D1(0)-(3))
// and on the host's effect block and unit work array; the host sends.
//
// The routing lines themselves belong to the effect editors' diagram; the
// page places and fills every control the host relies on.
#include <QAbstractButton>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "editors/common/SY77EffectUnits.h"
#include "editors/shared/ui/ControlArray.h"
#include "editors/shared/EditorCells.h"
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
    std::int16_t& PreviousEffectUnit;
    // The host's reset flag: -1 while its page is rebuilt and resent.
    std::int16_t& Resetting;
    // Picture3's size in Picture1's units.
    double PanelWidth;
    double PanelHeight;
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

// The unit whose button is down, the last one when several are (0 when none is).
int PressedEffectUnit(const std::array<QAbstractButton*, SY77EffectUnitCount>& units);
// The effect type row of the page shown: the type list's index, plus 40
// while unit button 0 or 1 is down.
int ShownEffectTypeRow(const std::array<QAbstractButton*, SY77EffectUnitCount>& units, const ListControl& typeList);

// Scales Picture1 for the routing, draws the mode's diagram, shows the mode
// in Label1(4) with VScroll1(0) (the mode cell's range) beside it; for mode 0 the status line
// reads "Effects Mode 0 - Straight Through - Selected".
void Draw_Effect_Routing(SY77EffectsHost& host, int mode);
// Places the unit buttons for the mode and sets the Stereo Mix boxes from
// block bytes 27 and 28 (no Stereo Mix 2 in mode 3); mode 0 hides the
// buttons, the boxes and Picture3.
void Draw_Effect_Mode_Diagram(SY77EffectsHost& host, int mode);
// The route of a Stereo Mix box: the box itself shows whether it is on.
void Draw_Stereo_Mix_Route(SY77EffectsHost& host, int index);
// Stores the work array into the previous unit (unless the host resets),
// loads the new unit, fills the type list (tagged "TRUE" meanwhile), shows
// balance and level and, for a type above 0, the settings rows.
void Show_Effect_Select(SY77EffectsHost& host, int unit);
// The settings rows of an effect type row, written while EditorPageLoading
// is raised, with VScroll1(1) beside the selected effect cell (cell 5 when
// that is below 5).
void Show_Effect_Settings(SY77EffectsHost& host, int row);
// The effect cell the slider goes to after a unit is shown: the selected
// effect cell, or the balance (cell 5) when that is below 5 or not shown for
// this type; SelectedEffectCell takes it.
int Shown_Effect_Cell(SY77EffectsHost& host);
// A unit button pressed: the unit shown (Show_Effect_Select) with the
// host's busy word at -1 meanwhile, then for a type above 0 the host places
// its slider at Shown_Effect_Cell; the unit becomes the previous unit and
// the busy word 0.
void Show_Effect_Unit(SY77EffectsHost& host, int unit, const std::function<void(int cell)>& placeSlider);
// Entering the page with a mode above 0: every unit button released, the
// last one found down (button 0 when none was) pressed again with the
// host's reset flag raised, so that it shows without storing the unit shown
// before.
void Press_Effect_Unit_Again(SY77EffectsHost& host);
// A type chosen in the type list: type 0 clears the panel and the unit's
// type and parameters; outside a Reset a type above 0 takes its row's
// defaults into the work array and shows its rows. Result: the row whose
// defaults were taken, 0 when none were.
int Show_Effect_Type(SY77EffectsHost& host, int listIndex);

}  // namespace corvane
