/*
 * Defines the rows that tie each graph window's controls (loop markers, switches, range choices,
 * rate scaling bars) to element parameter addresses, ranges and codecs. It also implements the
 * model that loads those controls and sends their changes. Form_Load raises WindowLoading,
 * snapshots the AFM or AWM edit buffer into ElementCopy and calls Load_Controls. Load_Controls
 * sets each control through a Set_ method, and that method calls the matching click handler only
 * when the value really changes. The handlers use Quiet and the window kind to decide whether to
 * send, and Send looks the row up by kind, control and index.
 */
#include "editors/graph/GraphControls.h"

#include <algorithm>

#include "editors/element/OperatorSwitchByte.h"
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphPoints.h"
#include "editors/graph/GraphShared.h"
#include "editors/graph/GraphWindowModel.h"
#include "editors/shared/EditorGuards.h"
#include "midi/MessageFormats.h"
#include "midi/MidiSenders.h"
#include "voicedata/ParamChange.h"

namespace corvane {

namespace {

constexpr std::int16_t AfmCommonGroup = 5;
constexpr std::int16_t AwmGroup = 7;
constexpr std::int16_t FilterGroup = 9;
// Filter f of the AWM element is at sub-address 3 + f, while an AFM filter is at sub-address f
// itself.
constexpr std::int16_t AwmFilterOffset = 3;  // the AWM filters' first sub-addresses: 3 and 4
constexpr std::int16_t LoopPointParameter = 12;
constexpr std::int16_t FilterRateScalingParameter = 16;
using graphshared::MarkersPerGraph;
constexpr int LastLoopPoint = 3;
constexpr int Operators = 6;

std::optional<std::string> RateScalingCellText(int value) {
    return RateScalingText(value);
}
std::optional<int> RateScalingCellValue(std::string_view text) {
    return PointVal(text);
}
// Pairs the text a rate scaling value shows with the parser that reads such a text back.
constexpr CellTextRule RateScalingRule{&RateScalingCellText, &RateScalingCellValue};

// The descriptor's slots are read back as call[0] kind, call[1] control, call[2] index and call[3]
// rule by GraphControlRow, OptionOfShown and ControlShownValue.
constexpr DescriptorAt Call(int kind, std::int16_t control, int index, std::int16_t rule) {
    return {static_cast<std::int16_t>(kind), control, static_cast<std::int16_t>(index), rule};
}
constexpr ParamAddress At(int group, int sub1, int parameter) {
    return {static_cast<std::int16_t>(group), static_cast<std::int16_t>(sub1), 0, static_cast<std::int16_t>(parameter)};
}
constexpr EditorCell Tick(const char* name, int kind, int index, ParamAddress a) {
    // A switch row holds 0 or 1, stored as it is.
    return {name, Call(kind, GraphControl::Switch, index, ControlRule::Tick), a, 0, 1, PlainCodec, NoTextRule};
}
// A rate scaling row spans -7 to 7, stored in sign-magnitude form with magnitude 7.
constexpr EditorCell RateBar(const char* name, int kind, int index, ParamAddress a) {
    return {name,
            Call(kind, GraphControl::RateBar, index, ControlRule::RateScaling),
            a,
            -7,
            7,
            SignMagnitudeCodec(7),
            RateScalingRule};
}

// AFM has 17 rows: 6 loop points, 6 operator pitch switches, the velocity switch, the range, the
// pitch rate scaling and 2 filter rate scalings. AWM has 7: the EG mode, the EG rate scaling, the
// velocity switch, the range, the pitch rate scaling and 2 filters.
constexpr int AfmRowCount = Operators + Operators + 3 + 2;
constexpr int AwmRowCount = 2 + 3 + 2;

// Built at compile time in this exact order. The AFM rows must come first and fill AfmRowCount
// slots, because the two span functions below split the table at that count.
constexpr auto Rows = [] {
    std::array<EditorCell, AfmRowCount + AwmRowCount> r{};
    std::size_t i = 0;
    using GraphKind::AfmEg, GraphKind::AfmPitchEg, GraphKind::AfmFilterEg;
    using GraphKind::AwmEg, GraphKind::AwmPitchEg, GraphKind::AwmFilterEg;
    // AFMEG_Editor: each operator's loop point, by a double-click on a marker
    // of its graph.
    for (int g = 1; g <= Operators; ++g)
        r[i++] = {"Loop Point",
                  Call(AfmEg, GraphControl::LoopMarker, g, ControlRule::LoopPoint),
                  At(AfmOperatorGroup(g), 0, LoopPointParameter),
                  0,
                  LastLoopPoint,
                  PlainCodec,
                  NoTextRule};
    // AFMPitchEG_Editor.
    for (int n = 1; n <= Operators; ++n)
        r[i++] =
            OperatorSwitchRow("Pitch EG Switch", Call(AfmPitchEg, GraphControl::Switch, n, ControlRule::OperatorSwitch),
                              n, PitchEgSwitchField, NoTextRule);
    r[i++] = Tick("Pitch EG Velocity Switch", AfmPitchEg, AfmVelocitySwitch, At(AfmCommonGroup, 0, 12));
    // The stored range 0 to 3 is shown as options through OptionFromThree, so stored 3 is option 0
    // and stored 0 is option 3.
    r[i++] = {"Pitch EG Range",
              Call(AfmPitchEg, GraphControl::Choice, 0, ControlRule::OptionFromThree),
              At(AfmCommonGroup, 0, 10),
              0,
              3,
              PlainCodec,
              NoTextRule};
    r[i++] = RateBar("Pitch EG Rate Scaling", AfmPitchEg, 0, At(AfmCommonGroup, 0, 11));
    // AFMFilterEG_Editor: filters 1 and 2.
    for (int f = 0; f < 2; ++f)
        r[i++] = RateBar("Filter EG Rate Scaling", AfmFilterEg, f, At(FilterGroup, f, FilterRateScalingParameter));
    // AWMEG_Editor.
    r[i++] = {"EG Mode",
              Call(AwmEg, GraphControl::Choice, 0, ControlRule::OptionIndex),
              At(AwmGroup, 0, 79),
              0,
              1,
              PlainCodec,
              NoTextRule};
    r[i++] = RateBar("EG Rate Scaling", AwmEg, 0, At(AwmGroup, 0, 87));
    // AWMPitchEG_Editor.
    r[i++] = Tick("Pitch EG Velocity Switch", AwmPitchEg, AwmVelocitySwitch, At(AwmGroup, 0, 17));
    // The AWM range is stored from 1 to 3 and read through OptionFromFour, so stored 1 is option 3
    // and stored 3 is option 1.
    r[i++] = {"Pitch EG Range",
              Call(AwmPitchEg, GraphControl::Choice, 0, ControlRule::OptionFromFour),
              At(AwmGroup, 0, 15),
              1,
              3,
              PlainCodec,
              NoTextRule};
    r[i++] = RateBar("Pitch EG Rate Scaling", AwmPitchEg, 0, At(AwmGroup, 0, 16));
    // AWMFilterEG_Editor: filters 1 and 2 of the AWM element.
    for (int f = 0; f < 2; ++f)
        r[i++] = RateBar("Filter EG Rate Scaling", AwmFilterEg, f,
                         At(FilterGroup, AwmFilterOffset + f, FilterRateScalingParameter));
    return r;
}();

using graphshared::K;

// The option a shown value sets; none outside the row's range.
std::optional<int> OptionOfShown(const EditorCell& row, int shown) {
    // For example, an AWM range byte of 0 lies below the row's low of 1 and selects no option. An
    // AFM byte of 1 selects option 2.
    if (shown < row.low || shown > row.high) return std::nullopt;
    switch (row.call[3]) {
        case ControlRule::OptionFromThree: return 3 - shown;
        case ControlRule::OptionFromFour: return 4 - shown;
        default: return shown;
    }
}

}  // namespace

std::span<const EditorCell> GraphControlRows() {
    return Rows;
}

std::span<const EditorCell> AfmGraphControlRows() {
    return std::span<const EditorCell>(Rows).first(AfmRowCount);
}

std::span<const EditorCell> AwmGraphControlRows() {
    return std::span<const EditorCell>(Rows).subspan(AfmRowCount);
}

// The first matching row wins. For a Choice the index is the option clicked, so every option of a
// kind maps to that kind's one Choice row.
const EditorCell* GraphControlRow(int kind, std::int16_t control, int index) {
    for (const EditorCell& r : Rows)
        if (r.call[0] == kind && r.call[1] == control && (control == GraphControl::Choice || r.call[2] == index))
            return &r;
    return nullptr;
}

// Turns a control's value into the value stored in the element. Option 0 of the AFM range becomes
// 3, and loop marker value 5 becomes loop point 3.
int ControlShownValue(const EditorCell& row, int controlValue) {
    switch (row.call[3]) {
        case ControlRule::OptionFromThree: return 3 - controlValue;
        case ControlRule::OptionFromFour: return 4 - controlValue;
        case ControlRule::LoopPoint: return controlValue - 2;
        default: return controlValue;
    }
}

std::string RateScalingText(int value) {
    return FormatSignedOffset(value);
}

// Marker number index is split into a graph (1 + index / MarkersPerGraph) and a point within it.
// Points 2 to 5 become loop points 0 to 3, and points 0 and 1 or graphs past the sixth give none.
std::optional<LoopPointChoice> LoopPointOfMarker(int index) {
    if (index < 1) return std::nullopt;
    const int point = index % MarkersPerGraph;
    const int graph = 1 + index / MarkersPerGraph;
    const int loop = point - 2;
    if (graph > Operators || loop < 0 || loop > LastLoopPoint) return std::nullopt;
    return LoopPointChoice{graph, loop};
}

GraphControlsModel::GraphControlsModel(GraphWindowModel& window) : window_(window) {}

int GraphControlsModel::Kind() const {
    return Active_Graph_Mode(window_);
}

void GraphControlsModel::Set_Switch(int index, int value) {
    if (index < 0 || index >= static_cast<int>(Switches.size())) return;
    // Any nonzero value counts as on.
    const int v = value != 0 ? 1 : 0;
    int& held = Switches[static_cast<std::size_t>(index)];
    // An unchanged value runs no handler, so a reload sends nothing for controls that did not
    // move.
    if (held == v) return;
    held = v;
    Check1_Click(index);
}

void GraphControlsModel::Set_Choice(int index) {
    if (index < 0 || index >= static_cast<int>(Choices.size())) return;
    // Clicking the option already selected does nothing, and otherwise exactly one option ends up
    // set.
    if (Choices[static_cast<std::size_t>(index)]) return;
    Choices.fill(false);
    Choices[static_cast<std::size_t>(index)] = true;
    Option1_Click(index);
}

void GraphControlsModel::Set_Rate_Scaling(int index, int value) {
    if (index < 0 || index >= static_cast<int>(RateScaling.size())) return;
    // Values outside RateBottom to RateTop are clamped before being compared with the held one.
    const int v = std::clamp(value, RateBottom, RateTop);
    int& held = RateScaling[static_cast<std::size_t>(index)];
    if (held == v) return;
    held = v;
    VScroll1_Change(index);
}

bool GraphControlsModel::Quiet(bool sendsDuringReset) const {
    // When WindowLoading is anything but -1, the change is sent. While it is -1, only a handler
    // that sends during a Reset, with a Reset running, goes ahead.
    if (WindowLoading != -1) return false;
    return !sendsDuringReset || Loaded().ResetInProgress == 0;
}

int GraphControlsModel::CopyValue(std::int16_t control, int index) const {
    const EditorCell* row = GraphControlRow(Kind(), control, index);
    if (!row) return 0;
    const ParamAddress a = row->address;
    // Values come from the snapshot taken at Form_Load, not the live edit buffer. A missing row or
    // an unreadable value gives 0.
    const auto stored = ReadElementParamValue(ElementCopy, a.group, a.sub1, a.sub2, a.parameter);
    return stored ? DecodeCell(row->codec, *stored) : 0;
}

void GraphControlsModel::Send(std::int16_t control, int index, int controlValue) {
    const int kind = Kind();
    const EditorCell* row = GraphControlRow(kind, control, index);
    if (!row) return;
    // The control's value is first mapped to the stored value (for example, the marker value minus
    // 2) and then sent to the element type of the window's kind.
    Send_Element_Cell(*row, ControlShownValue(*row, controlValue), ElementOfKind(kind));
}

void GraphControlsModel::AFM_Copy_Element() {
    const AfmElement& e = Loaded().AfmEditBuffer;
    // Snapshot of the edit buffer's bytes that CopyValue reads from until the next Form_Load.
    ElementCopy.assign(e.b.begin(), e.b.end());
}

void GraphControlsModel::AWM_Copy_Element() {
    const AwmElement& e = Loaded().AwmEditBuffer;
    ElementCopy.assign(e.b.begin(), e.b.end());
}

void GraphControlsModel::Load_Pitch_EG_Controls() {
    const int kind = Kind();
    const bool afm = kind == GraphKind::AfmPitchEg;
    if (afm) {
        // Switch indices 1 to 6 are the operators. The velocity switch has its own index.
        for (int n = 1; n <= Operators; ++n) Set_Switch(n, CopyValue(GraphControl::Switch, n));
        Set_Switch(AfmVelocitySwitch, CopyValue(GraphControl::Switch, AfmVelocitySwitch));
    } else {
        Set_Switch(AwmVelocitySwitch, CopyValue(GraphControl::Switch, AwmVelocitySwitch));
    }
    // A range byte outside the options' values sets none.
    if (const EditorCell* range = GraphControlRow(kind, GraphControl::Choice, 0))
        if (const auto option = OptionOfShown(*range, CopyValue(GraphControl::Choice, 0))) Set_Choice(*option);
    const int v = CopyValue(GraphControl::RateBar, 0);
    // The caption is written before Set_Rate_Scaling, because an unchanged value would not reach
    // VScroll1_Change to write it.
    RateScalingCaption[0] = RateScalingText(v);
    Set_Rate_Scaling(0, v);
}

void GraphControlsModel::Load_AWM_EG_Controls() {
    // Any mode byte other than HoldModeChoice selects the normal mode.
    Set_Choice(CopyValue(GraphControl::Choice, 0) == HoldModeChoice ? HoldModeChoice : NormalModeChoice);
    const int v = CopyValue(GraphControl::RateBar, 0);
    RateScalingCaption[0] = RateScalingText(v);
    Set_Rate_Scaling(0, v);
}

void GraphControlsModel::Load_Filter_Rate_Scaling() {
    for (int f = 0; f < 2; ++f) {
        const int v = CopyValue(GraphControl::RateBar, f);
        RateScalingCaption[static_cast<std::size_t>(f)] = RateScalingText(v);
        Set_Rate_Scaling(f, v);
    }
}

void GraphControlsModel::Load_Controls() {
    switch (Kind()) {
        case GraphKind::AfmPitchEg:
        case GraphKind::AwmPitchEg: Load_Pitch_EG_Controls(); break;
        case GraphKind::AwmEg: Load_AWM_EG_Controls(); break;
        case GraphKind::AfmFilterEg:
        case GraphKind::AwmFilterEg: Load_Filter_Rate_Scaling(); break;
        default: break;
    }
}

void GraphControlsModel::Form_Load() {
    const int kind = Kind();
    // A kind without controls, such as the AFM envelope, skips the snapshot entirely.
    if (!HasControlsFormLoad(kind)) return;
    // WindowLoading keeps the raised value for the rest of this function and is lowered when it
    // returns.
    const ScopedFlag<std::int16_t> loading(WindowLoading, FlagRaised, FlagLowered);
    if (ElementOfKind(kind) == ElementKind::Afm)
        AFM_Copy_Element();
    else
        AWM_Copy_Element();
    Load_Controls();
}

void GraphControlsModel::Command1_Click() {
    const int kind = Kind();
    switch (kind) {
        case GraphKind::AfmEg: {
            // The window shows each operator's opening loop point again: it
            // goes to the voice and the synthesizer too, without the note.
            const ResetRunning resetting;
            const GraphDef& d = GraphEngine().Def(kind);
            for (int g = 1; g <= Operators; ++g)
                Send(GraphControl::LoopMarker, g, d.Value(GraphDef::LoopPosition + g) + 2);
            break;
        }
        case GraphKind::AfmPitchEg:
        case GraphKind::AwmEg:
        case GraphKind::AwmPitchEg: {
            const ResetRunning resetting;
            // Reloads from ElementCopy, so a Reset returns these controls to the values they had
            // when the window opened.
            Load_Controls();
            break;
        }
        default:
            // The filter envelopes: a rate scaling the Reset moves is sent
            // with the audition note.
            Load_Controls();
            break;
    }
}

void GraphControlsModel::Check1_Click(int index) {
    const int kind = Kind();
    const int value = Switches[static_cast<std::size_t>(index)];
    if (kind == GraphKind::AfmPitchEg) {
        // The AFM switches pass Quiet(true) and the AWM one passes Quiet(false), so only the AFM
        // switches are sent during a Reset that runs while WindowLoading is -1.
        if (Quiet(true)) return;
        Send(GraphControl::Switch, index, value);
        // The synthesizer's pitch envelope page shows the changed switch.
        if (index >= 1 && index <= Operators) Key_Number_On_Synth(GraphKinds[K(kind)].synthPage);
    } else if (kind == GraphKind::AwmPitchEg) {
        if (Quiet(false)) return;
        Send(GraphControl::Switch, index, value);
    }
}

void GraphControlsModel::Option1_Click(int index) {
    const int kind = Kind();
    if (kind == GraphKind::AfmPitchEg) {
        if (Quiet(false)) return;
        // The option number is sent as the control value, which ControlShownValue turns into the
        // stored range, for example option 0 into 3.
        Send(GraphControl::Choice, index, index);
    } else if (kind == GraphKind::AwmPitchEg) {
        if (Quiet(true)) return;
        Send(GraphControl::Choice, index, index);
    } else if (kind == GraphKind::AwmEg) {
        // Nothing happens while WindowLoading is -1.
        if (WindowLoading == -1) return;
        // A later Reset returns the graph to the values of this moment.
        Build_Graph_Definition(static_cast<std::int16_t>(kind), Loaded().CurrentElement);
        Load_Graph_Values(static_cast<std::int16_t>(kind));
        // The graph redrawn in the mode now set, the current point sent.
        window_.Pictures.HoldMode = index == HoldModeChoice;
        // The graph is redrawn in the new mode, and the current point is sent.
        Graph_Slider_Change(window_);
        // Then the mode, during a Reset too: the window shows it.
        Send(GraphControl::Choice, index, index);
    }
}

void GraphControlsModel::VScroll1_Change(int index) {
    if (Quiet(true)) return;
    const int value = RateScaling[static_cast<std::size_t>(index)];
    // The caption follows the value before it is sent.
    RateScalingCaption[static_cast<std::size_t>(index)] = RateScalingText(value);
    Send(GraphControl::RateBar, index, value);
}

void GraphControlsModel::Graph_Marker_DblClick(int index) {
    if (Kind() != GraphKind::AfmEg) return;
    const auto choice = LoopPointOfMarker(index);
    if (!choice) return;
    // Records the chosen loop point in the graph engine for that operator's graph. It is then sent
    // as loop point plus 2, which ControlShownValue turns back into the loop point.
    GraphEngine().Point(GraphKind::AfmEg, choice->graph, 16) = static_cast<std::int16_t>(choice->loopPoint);
    Send(GraphControl::LoopMarker, choice->graph, choice->loopPoint + 2);
}

}  // namespace corvane
