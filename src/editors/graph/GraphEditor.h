#pragma once
// The graph editor window's own routines on its model: where its controls
// stand (LayoutGraphForm, in twips), its initialisation when it opens and
// when it is reset (Init_Graph_Editor), the zoom of its time axis
// (Zoom_Graphs) and its Reset (Reset_Graph_Editor). The Qt window
// (ui/GraphEditorWindow) places its controls from the layout and mirrors
// the model after each of them.
#include <array>
#include <functional>
#include <string>

#include "editors/graph/GraphWindowModel.h"

namespace corvane {

// A control's place and size in twips, fractions kept.
struct GraphPlace {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const GraphPlace&) const = default;
};

// The places the layout gives a window of a laid-out kind (0, 1, 3, 4, 6, 8,
// 9). Only what the layout sets is listed; `laidOut` is false for kinds 2,
// 5 and 7, whose windows keep their own arrangement.
struct GraphLayout {
    bool laidOut = false;
    int graphs = 0;
    std::array<GraphPlace, 7> graph{};                       // Graph(1) to Graph(6)
    std::array<GraphPlace, GraphWindowModel::Boxes> box{};   // boxinp(1) to boxinp(96)
    std::array<bool, GraphWindowModel::Boxes> boxLaidOut{};  // the boxes the layout made and shows
    std::array<bool, GraphWindowModel::Boxes> boxHidden{};   // laid out, then hidden (kinds 3, 8: 1 and 17)
    std::array<double, 6> opnoLeft{}, opnoTop{};             // Opno_label(0) to (5)
    std::array<std::string, 6> opnoCaption{};
    bool opnoShown = false;  // false in kind 6
    double formWidth = 0, formHeight = 0;
    double frame1Left = 0, frame1Top = 0;
    bool frame2Shown = false;  // kinds 3 and 8
    double frame2Left = 0, frame2Top = 0;
    bool zoomButtonsShown = false;  // kind 0
    bool frame5Shown = false;       // kinds 3 and 8
};

// The layout of the window of `kind` from its definition (Build_Graph_Definition
// first). Running it again gives the same places.
GraphLayout LayoutGraphForm(int kind);

// Before a cutoff scaling window (kind 4 or 9) is built: the two cutoffs
// its filter window handed over (Hand_Cutoffs_To_Scaling) become the base
// levels of its graphs, characters 1 and 2 of the kind's Intercepts. Any
// other kind is left alone.
void Take_Scaling_Cutoffs(int kind);

// The window's initialisation: selection cleared, boxes filled (and sent
// during a Reset), every graph's points taken (false, and nothing more, when
// one is refused), `show` run (the window made visible), zoom level 1 with
// the graphs drawn, the start box selected after the element caption
// (`caption`, with the synthesizer keyed to the kind's page) and the status
// line are set.
bool Init_Graph_Editor(GraphWindowModel& window, std::string& caption, int graphCount, int kind,
                       const std::function<void()>& show);

// The zoom of the window's time axis: -1 back to level 1, 0 out (the range
// doubles, up to 64), 1 in (it halves, down to 1/8). Zoom_Level shows the
// level; the current point is taken again from its box and the graphs are
// redrawn.
void Zoom_Graphs(GraphWindowModel& window, int direction);
// The zoom level as Zoom_Level shows it ("1", "64", "0.125").
std::string ZoomLevelText(int xLimit, int defaultXLimit);

// Reset: the window back to the values it opened with, each sent again
// without an audition note. "Error Resetting" when the points are refused;
// false then.
bool Reset_Graph_Editor(GraphWindowModel& window, std::string& caption, const std::function<void()>& show);

}  // namespace corvane
