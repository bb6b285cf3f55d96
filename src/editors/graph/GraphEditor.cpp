/*
 * Lays out, opens, zooms and resets a graph editor window's model. LayoutGraphForm computes
 * control places in twips from the kind's definition, with no side effects. Init_Graph_Editor
 * takes every graph's points, shows the window, resets the zoom (which draws the graphs), then
 * selects the start box and sets the caption and status line. Zoom_Graphs changes the kind's X
 * limit in the engine, writes the current box's value back into its point and redraws each graph.
 * Reset_Graph_Editor restores the dragged base levels and then runs Init_Graph_Editor again.
 */
#include "editors/graph/GraphEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editors/element/ElementEditor.h"
#include "editors/element/FilterCutoffs.h"
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphDrag.h"
#include "editors/graph/GraphPoints.h"
#include "editors/graph/GraphShared.h"
#include "editors/shared/EditorGuards.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "platform/UiGuards.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"

namespace corvane {

namespace {

// The spacing in twips between graphs and between a graph and its boxes.
constexpr double Gap = 100;
// The spacing in twips between the last box of a row and the graph's number label.
constexpr double LabelGap = 150;
using graphshared::BoxesPerGraph;
using graphshared::K;

bool HasLayout(int kind) {
    // The pitch envelopes and the AWM EG windows keep their own arrangement and get no computed
    // layout.
    return kind != GraphKind::AfmPitchEg && kind != GraphKind::AwmEg && kind != GraphKind::AwmPitchEg;
}

bool IsFilterEnvelope(int kind) {
    return kind == GraphKind::AfmFilterEg || kind == GraphKind::AwmFilterEg;
}

// The definition's voice name, trimmed of blanks at both ends.
std::string TrimmedVoiceName(const GraphDef& d) {
    std::string name;
    // NUL bytes count as blanks, so a name padded with zeros trims the same as one padded with
    // spaces; an all-blank name gives "".
    for (std::uint8_t c : d.VoiceName) name.push_back(c ? static_cast<char>(c) : ' ');
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace

GraphLayout LayoutGraphForm(int kind) {
    GraphLayout l;
    if (kind < 0 || kind >= GraphKind::Count || !HasLayout(kind)) return l;
    const GraphDef& d = GraphEngine().Def(kind);
    l.laidOut = true;
    // At most six graphs, three to a row.
    l.graphs = std::min<int>(d.GraphCount, 6);
    const double half = d.ValuesPerGraph / 2;
    for (int g = 1; g <= l.graphs; ++g) {
        const int i = g - 1;
        GraphPlace& graph = l.graph[static_cast<std::size_t>(g)];
        graph.width = d.GraphWidth;
        graph.height = d.GraphHeight;
        // With GraphWidth 2000 and GraphLeft 300, graph 2 stands at 2100 x 1 + 300 = 2400; graph 4
        // takes graph 1's left in the second row.
        if (i < 3) {
            graph.left = (Gap + d.GraphWidth) * i + d.GraphLeft;
            graph.top = d.GraphTop;
        } else {
            graph.left = (Gap + d.GraphWidth) * (i - 3) + d.GraphLeft;
            // The second row sits below the first graph row plus room for two box rows and their
            // gaps.
            graph.top = d.GraphTop + d.GraphHeight + 2 * (Gap + d.BoxHeight + 75);
        }
        // The box block starts one Gap left of the graph and two box heights plus a Gap above it,
        // in whole twips.
        const double blockLeft = CIntHalfEven(graph.left - Gap);
        const double blockTop = CIntHalfEven(graph.top - 2 * double{d.BoxHeight} - Gap);
        // Offset 0 lays out the top box row for the first half of the values; offset 8 lays out
        // the row below it for the second half.
        for (int offset : {0, 8}) {
            int last = 0;
            for (int j = 1; j <= half; ++j) {
                const int n = BoxesPerGraph * i + j + offset;
                // Boxes past the window's count are skipped and stay unplaced.
                if (n >= GraphWindowModel::Boxes) continue;
                GraphPlace& box = l.box[static_cast<std::size_t>(n)];
                box.width = d.BoxWidth;
                box.height = d.BoxHeight;
                // The + Gap cancels the block's - Gap, so the first box lines up with the graph's
                // rounded left edge.
                box.left = (j - 1) * double{d.BoxWidth} + blockLeft + Gap;
                box.top = offset == 0 ? blockTop : blockTop + d.BoxHeight;
                l.boxLaidOut[static_cast<std::size_t>(n)] = true;
                last = n;
            }
            if (last > 0) {
                const GraphPlace& box = l.box[static_cast<std::size_t>(last)];
                // Each box row sets the label, so the second row wins; its top minus one box
                // height brings the label back level with the first row.
                l.opnoLeft[static_cast<std::size_t>(i)] = box.left + box.width + LabelGap;
                l.opnoTop[static_cast<std::size_t>(i)] = box.top - box.height;
            }
        }
        l.opnoCaption[static_cast<std::size_t>(i)] = std::to_string(g);
    }
    if (IsFilterEnvelope(kind)) {
        // Boxes 1 and 17 are laid out like the others and then hidden.
        l.boxHidden[1] = true;
        l.boxHidden[17] = true;
    }
    l.opnoShown = kind != GraphKind::AwmOutput;
    l.formWidth = d.FormWidth;
    l.formHeight = d.FormHeight;
    l.frame1Top = l.formHeight * 0.1;
    l.frame1Left = l.formWidth * 0.8;
    if (IsFilterEnvelope(kind)) {
        l.frame2Shown = true;
        l.frame2Left = l.formWidth * 0.575;
        l.frame2Top = l.formHeight * 0.03;
        l.frame5Shown = true;
    }
    l.zoomButtonsShown = kind == GraphKind::AfmEg;
    return l;
}

void Take_Scaling_Cutoffs(int kind) {
    if (kind != GraphKind::AfmFilterScaling && kind != GraphKind::AwmFilterScaling) return;
    const std::array<std::int16_t, 2> cutoffs = Scaling_Cutoffs(static_cast<std::int16_t>(kind));
    GraphDef& d = GraphEngine().Def(kind);
    // Each cutoff is clamped to 0 to 127 to fit a base level byte.
    for (std::size_t f = 0; f < cutoffs.size(); ++f)
        d.Intercepts[f] = static_cast<std::uint8_t>(std::clamp<int>(cutoffs[f], 0, 127));
}

bool Init_Graph_Editor(GraphWindowModel& window, std::string& caption, int graphCount, int kind,
                       const std::function<void()>& show) {
    GraphEngineState& s = GraphEngine();
    // Graph 0 keeps the reset zoom below from writing a box value into any real graph.
    s.CurPointIndex[K(kind)] = 1;
    s.CurGraph[K(kind)] = 0;
    Fill_Point_Captions(kind, window);
    for (int g = 1; g <= graphCount; ++g)
        if (!ExtractGraphPoints(static_cast<std::int16_t>(g), static_cast<std::int16_t>(kind))) return false;
    if (show) show();
    // The AWM envelope is drawn by the EG mode its element holds.
    if (kind == GraphKind::AwmEg) window.Pictures.HoldMode = AwmEgModeIsHold();
    // The reset zoom sets level 1 and draws every graph.
    Zoom_Graphs(window, -1);
    s.CurGraph[K(kind)] = 1;
    const std::int16_t start =
        kind == GraphKind::AfmPitchEg || kind == GraphKind::AwmPitchEg || IsFilterEnvelope(kind) ? 2 : 1;
    s.CurPointIndex[K(kind)] = start;
    s.PrevPointIndex[K(kind)] = start;
    s.CurPointNo[K(kind)] = start;
    s.CurLimitPos[K(kind)] = start;
    const GraphDef& d = s.Def(kind);
    caption = Set_Element_Caption(caption, d.SynthPage);
    const int element = Loaded().CurrentElement;
    // A non-negative element number follows " Element " with one more blank; a negative one is
    // appended directly.
    Sys().ui->SetStatus(TrimmedVoiceName(d) + " Element " + (element < 0 ? "" : " ") + std::to_string(element));
    Select_Value_Box(window, s.CurPointIndex[K(kind)], -1, s.CurPointNo[K(kind)], s.PrevPointIndex[K(kind)]);
    return true;
}

std::string ZoomLevelText(int xLimit, int defaultXLimit) {
    // A zero default gives "0" rather than dividing by zero.
    if (defaultXLimit == 0) return "0";
    const float level = static_cast<float>(xLimit) / static_cast<float>(defaultXLimit);
    char text[32];
    // The level is printed at float precision, so 125 / 1000 gives "0.125" and 8000 / 1000 gives
    // "8".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(level));
    return text;
}

void Zoom_Graphs(GraphWindowModel& window, int direction) {
    const int kind = Active_Graph_Mode(window);
    GraphEngineState& s = GraphEngine();
    const GraphDef& d = s.Def(kind);
    std::int16_t& xLimit = s.XLimit[K(kind)];
    const double base = d.DefaultXLimit;
    if (direction == -1) {
        xLimit = d.DefaultXLimit;
    } else if (base > 0 && direction == 0) {
        if (2.0 * xLimit / base < 65) xLimit = static_cast<std::int16_t>(2 * xLimit);
    } else if (base > 0 && direction == 1) {
        // Halving goes on while the current level is above 0.248. With default 1000 the steps are
        // 500, 250 and 125, then 125 / 2000 = 0.0625 stops it.
        if (xLimit / (2.0 * base) > 0.124) xLimit = static_cast<std::int16_t>(CIntHalfEven(xLimit / 2.0));
    }
    window.ZoomLevelText = ZoomLevelText(xLimit, d.DefaultXLimit);
    // The current point again from its box, in the current box's own graph
    // (graph 0, which nothing reads, while the window is being initialised).
    const int box = s.CurPointIndex[K(kind)];
    if (box > 0 && box < GraphWindowModel::Boxes) {
        // The box number gives the graph: each graph owns BoxesPerGraph boxes.
        const int graph = s.CurGraph[K(kind)] == 0 ? 0 : box / BoxesPerGraph + 1;
        const int point = s.CurPointNo[K(kind)];
        if (point >= 0 && point < GraphEngineState::Points && graph < GraphEngineState::Graphs)
            s.Point(kind, graph, point) = static_cast<std::int16_t>(window.Box_Value(box));
    }
    // The busy pointer is held while every graph is redrawn.
    const BusyPointer busy;
    for (int g = 1; g <= d.GraphCount && g < GraphEngineState::Graphs; ++g) Draw_Graph(window.Pictures, g, kind);
}

bool Reset_Graph_Editor(GraphWindowModel& window, std::string& caption, const std::function<void()>& show) {
    const ResetRunning resetting;
    const int kind = Active_Graph_Mode(window);
    GraphEngineState& s = GraphEngine();
    const int previous = s.PrevPointIndex[K(kind)];
    if (previous > 0 && previous < GraphWindowModel::Boxes) {
        // The previously selected box loses its highlight before the window is initialised again.
        window.Box(previous).backColour = BoxBack;
        window.Box(previous).textColour = BoxText;
    }
    // The base levels dragged since the window opened go back first.
    Restore_Base_Levels(window);
    if (!Init_Graph_Editor(window, caption, s.Def(kind).GraphCount, kind, show)) {
        ShowMessage("Error Resetting", MsgIcon::None);
        return false;
    }
    return true;
}

}  // namespace corvane
