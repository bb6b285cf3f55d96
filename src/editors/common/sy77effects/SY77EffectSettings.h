#pragma once
// The upper half of the SY77 effects page, worked out without a window: the
// panel Picture3 with the chosen unit's type list under "EFFECT SELECT" and,
// for a type with settings, the "EFFECT SETTINGS" rows: effect balance and
// output level on the left, one row per parameter of the type on the right
// (name, value label, unit). The panel's scale is (0,0)-(200,100): x 0 at
// the left to 200 at the right, y 0 at the top to 100 at the bottom. A place
// is the left and top edges of a control.
//
//   type row 42 ("02: Stereo Flange")  4 parameter rows from y 45
//   type row 43 ("03: Symphonic")      2 parameter rows from y 55
//   any other type row                 3 parameter rows from y 55
// Rows stand 10 apart: name at x 80, value label at x 149 (20 wide), unit at
// x 180.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/DrawPrimitive.h"
#include "editors/common/sy77effects/SY77EffectRouting.h"
#include "editors/common/sy77effects/SY77EffectUnits.h"

namespace corvane {

// The page's value labels (members of the host's Label1 array): label k
// shows work array entry k - 4.
namespace SY77Label {
constexpr int Mode = 4;
constexpr int Balance = 5;
constexpr int Level = 6;
constexpr int FirstParameter = 7;  // 7-10: parameter slots 1-4
constexpr int LastParameter = 10;
}  // namespace SY77Label

// Picture3: its own scale, and its size in Picture1's units (at Picture1's
// top-left corner, above the routes).
constexpr UserScale SY77PanelScale{0, 0, 200, 100};
constexpr double SY77PanelWidth = 137, SY77PanelHeight = 84;

// The type list Combo1(2), the balance and level labels, the panel's slider
// VScroll1(1) (beside the label it edits, at its top and height).
constexpr UserPlace SY77TypeListPlace{40, 15, 120, -1};
constexpr UserPlace SY77BalanceLabelPlace{45, 55, 15, -1};
constexpr UserPlace SY77LevelLabelPlace{45, 65, 15, -1};
constexpr double SY77PanelSliderWidth = 8;

// "EFFECT SELECT" at (65,2), above the type list.
DrawPrimitive SY77EffectSelectHeading();
// "Effect Balance" (0,55) and "%" (70,55), "Output Level" (0,65) and "%"
// (70,65), "EFFECT SETTINGS" (2,40).
Drawing SY77EffectSettingsHeadings();

// A parameter's value label on the panel.
struct SY77ParameterLabel {
    int label = 0;  // Label1(7) for slot 1 to Label1(10) for slot 4
    UserPlace place;
    bool shown = false;     // a display code of 15 keeps the label hidden
    std::string caption;    // for a shown label: its code's text for the value
};
// The settings rows of a type row: the settings area (0,20)-(200,100)
// erased in light grey, then each row's parameter name and unit, and the
// rows' value labels with the work array's values (entries 3-6). A row
// without settings (0, or none of the SY77 rows 1-44) gives the erase alone.
struct SY77EffectSettings {
    Drawing drawing;
    std::vector<SY77ParameterLabel> labels;
};
SY77EffectSettings SY77EffectSettingsOf(int row, const EffectUnitWork& values);

// The label the panel's slider goes beside for a type row, from the host's
// selected label: Label1(5) for one below 5; Label1(7) for a parameter label
// that shows no slot of the type (a three-row type and Label1(10)), so that
// no hidden label takes the slider; otherwise the selected label.
int SY77SliderLabel(int selectedLabel, int row);

// The type list Combo1(2), by its index in the hosts' list array.
constexpr int SY77TypeListIndex = 2;
// A byte of a unit as the page's controls send it: the type through the type
// list, the balance, level and parameters through their labels (5 on).
struct SY77UnitSend {
    int unit = 0;
    bool typeList = false;
    int control = 0;  // SY77TypeListIndex, or the label
    int value = 0;
    bool operator==(const SY77UnitSend&) const = default;
};
// What the end of a Reset of the page sends so that the synthesizer and the
// loaded voice hold the block as read (`block`). Every unit but the one
// shown (`shownUnit`; -1 for none, as in mode 0), which the page's filling
// did not send, goes whole, unit by unit, each its type first and then its
// other bytes in block order. The shown unit follows: its filling sends a
// control only when what it shows changes (a type list left on the same
// row, a label keeping its text, a type without settings sends nothing), so
// each of its bytes that `held` (the block of the loaded voice, which keeps
// every value sent) holds otherwise goes as read; when that is its type,
// every other byte of the unit follows the type, as after a type chosen.
std::vector<SY77UnitSend> SY77ResetSends(std::span<const std::uint8_t> block, std::span<const std::uint8_t> held,
                                         int shownUnit);

}  // namespace corvane
