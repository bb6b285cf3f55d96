#pragma once
// The controls six graph windows have besides their graphs, and the model
// of them that the windows mirror: the AFM envelope's loop point (a
// double-click on a point marker), the pitch envelopes' operator switches,
// velocity switch, range and rate scaling, the filter envelopes' rate
// scalings and the AWM envelope's mode and rate scaling.
//
// Every control sends through one row of the kit (GraphControlRows), whose
// call is {kind, control, index, value rule}: the value rule turns what the
// control holds (a tick, an option's index, the bar's value, a marker's
// point) into the row's shown value, which the row's codec stores. Each row
// is addressed at element slot 1; the kit's element sender adds the
// element's 32 x (slot - 1).
//
// Setting a control from the program runs its change handler at once, as a
// change by the user does, and only when its value changes; WindowLoading
// (-1 while the window loads) and ResetInProgress keep those handlers quiet
// where the window only shows its values.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editors/shared/EditorCells.h"

namespace corvane {

class GraphWindowModel;

// call[1]: the control.
namespace GraphControl {
constexpr std::int16_t Switch = 1;
constexpr std::int16_t Choice = 2;  // one row for the whole group of option buttons
constexpr std::int16_t RateBar = 3;
constexpr std::int16_t LoopMarker = 4;  // a point marker's loop point; the index is the marker's graph
}  // namespace GraphControl

// The places of the switches (Switches, the windows' Check1): the AWM pitch
// envelope's velocity switch, the AFM operators' pitch envelope switches 1
// to 6, the AFM pitch envelope's velocity switch.
constexpr int AwmVelocitySwitch = 0;
constexpr int AfmVelocitySwitch = 7;
// The option buttons (Choices, the windows' Option1) of the AWM envelope's
// mode.
constexpr int NormalModeChoice = 0;
constexpr int HoldModeChoice = 1;

// call[3]: how the control's value becomes the row's shown value.
namespace ControlRule {
constexpr std::int16_t Tick = 0;             // unticked 0, ticked 1
constexpr std::int16_t OptionFromThree = 1;  // option i: 3 - i (AFM range: "8" 0 ... "0.5" 3)
constexpr std::int16_t OptionFromFour = 2;   // option i: 4 - i (AWM range: "2" 1 ... "0.5" 3)
constexpr std::int16_t OptionIndex = 3;      // option i: i (EG mode: "Normal" 0, "Hold" 1)
constexpr std::int16_t RateScaling = 4;      // the bar's value, sign-magnitude with bound 7
constexpr std::int16_t OperatorSwitch = 5;   // bit 1 of the operator's byte 25, the other bits kept
constexpr std::int16_t LoopPoint = 6;        // the marker of point p: p - 2
}  // namespace ControlRule

// Every control's row, the AFM windows' first (kinds 0, 2, 3), then the AWM
// windows' (5, 7, 8).
std::span<const EditorCell> GraphControlRows();
std::span<const EditorCell> AfmGraphControlRows();
std::span<const EditorCell> AwmGraphControlRows();
// The row of a control of a kind's window (any index for an option); null
// when the window has no such control.
const EditorCell* GraphControlRow(int kind, std::int16_t control, int index);
// The shown value of a control's value under its row's rule.
int ControlShownValue(const EditorCell& row, int controlValue);

// "+0;-0;+0": "+3", "-2", "+0".
std::string RateScalingText(int value);

// The loop point a double-click on marker `index` of the AFM envelope sets:
// p - 2 for the marker of point p (index mod 8) of its graph; none outside
// the loop point's range 0 to 3 (the markers "0", "5" and "6").
struct LoopPointChoice {
    int graph = 0;
    int loopPoint = 0;
};
std::optional<LoopPointChoice> LoopPointOfMarker(int index);

// Whether the window of a kind has controls of its own here (0, 2, 3, 5,
// 7, 8).
constexpr bool HasGraphControls(int kind) {
    return kind == 0 || kind == 2 || kind == 3 || kind == 5 || kind == 7 || kind == 8;
}
// Whether the window of a kind has a Form_Load of its own (2, 3, 5, 7, 8).
constexpr bool HasControlsFormLoad(int kind) {
    return HasGraphControls(kind) && kind != 0;
}

// The controls of one graph window, mirrored by its panel.
class GraphControlsModel {
public:
    static constexpr int RateTop = 7;  // the scroll bars' top (their Min) and bottom
    static constexpr int RateBottom = -7;
    explicit GraphControlsModel(GraphWindowModel& window);
    GraphControlsModel(const GraphControlsModel&) = delete;
    GraphControlsModel& operator=(const GraphControlsModel&) = delete;

    int Kind() const;

    // The window's state.
    std::vector<Byte> ElementCopy;  // the element record as the window loaded
    std::int16_t WindowLoading = 0;
    // The switches, 1 ticked (the places above); the velocity switches are
    // ticked at design.
    std::array<int, 8> Switches{1, 0, 0, 0, 0, 0, 0, 1};
    // The option buttons, by place: the pitch envelopes' ranges (their rows'
    // rules), the AWM envelope's mode; none set at design.
    std::array<bool, 4> Choices{};
    // The rate scaling bars, -7 to 7: the envelope's own, or filters 1 and 2.
    std::array<int, 2> RateScaling{};
    std::array<std::string, 2> RateScalingCaption{"+0", "+0"};  // the bars' values shown

    // The controls set from the program or by the user: each runs its
    // handler when its value changes. An option set on sets the others off;
    // a bar's value is held within 7 to -7.
    void Set_Switch(int index, int value);
    void Set_Choice(int index);
    void Set_Rate_Scaling(int index, int value);

    // Events.
    // When the window loads, before its graphs are filled.
    void Form_Load();
    // The Reset button, after Reset_Graph_Editor.
    void Command1_Click();
    void Check1_Click(int index);
    void Option1_Click(int index);
    void VScroll1_Change(int index);
    // The AFM envelope: the loop point of the marker's graph, stored in its
    // graph values and sent; refused outside 0 to 3. The marker shows it
    // at the next drawing.
    void Graph_Marker_DblClick(int index);

    // The element copies and the loaders (the controls from ElementCopy).
    void AFM_Copy_Element();
    void AWM_Copy_Element();
    void Load_Pitch_EG_Controls();
    void Load_AWM_EG_Controls();
    void Load_Filter_Rate_Scaling();

private:
    // The control's value of a row as ElementCopy holds it.
    int CopyValue(std::int16_t control, int index) const;
    // Sends a control's value through its row.
    void Send(std::int16_t control, int index, int controlValue);
    // The loaders of the window's kind.
    void Load_Controls();
    // A change handler's guard: WindowLoading -1, and (where a Reset is to
    // send) no Reset running.
    bool Quiet(bool sendsDuringReset) const;

    GraphWindowModel& window_;
};

}  // namespace corvane
