#include "editors/graph/GraphDrag.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editors/element/FilterCutoffs.h"
#include "editors/element/FilterEditor.h"
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphPoints.h"
#include "editors/graph/GraphShared.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {

namespace {

using graphshared::Audition;
using graphshared::BoxesPerGraph;
using graphshared::K;
using graphshared::MarkersPerGraph;
using graphshared::NoAudition;
constexpr const char* MarkerTag = "Marker";
constexpr const char* InterceptTag = "Intercept";
constexpr const char* DragHint = "Change level by dragging mouse up/down";
// A place far outside every graph, so that any pointer place converts to an
// integer safely.
constexpr double FarOut = 1e6;

bool IsCutoffScaling(int kind) {
    return kind == GraphKind::AfmFilterScaling || kind == GraphKind::AwmFilterScaling;
}

// The windows whose first marker (the fixed start of a pitch or filter
// envelope, the AWM envelope's first rate) takes no press.
bool IgnoresFirstMarker(int kind) {
    return kind == GraphKind::AfmPitchEg || kind == GraphKind::AfmFilterEg || kind == GraphKind::AwmEg ||
           kind == GraphKind::AwmPitchEg || kind == GraphKind::AwmFilterEg;
}

// The caption of a filter's type cell (0 filter 1, 3 filter 2) as the open
// filter window shows it; while that window is closed, the type's name as
// the edit buffer holds it ("thru", "LPF", "HPF").
std::string FilterTypeText(int kind, int typeCell) {
    if (const FilterEditorModel* filter = Open_Filter_Editor(ElementOfKind(kind))) return filter->Cell_Text(typeCell);
    const LoadedVoice& lv = Loaded();
    const bool awm = kind == GraphKind::AwmFilterScaling;
    const bool first = typeCell == FilterCell::Type1;
    const std::size_t block =
        awm ? (first ? AwmElement::Filter1 : AwmElement::Filter2) : (first ? AfmElement::Filter1 : AfmElement::Filter2);
    const int type = awm ? lv.AwmEditBuffer[block] : lv.AfmEditBuffer[block];
    // ValueNames: the section's header, then thru, LPF, HPF.
    const std::vector<std::string> names = FilterValueNames();
    return type >= 0 && type <= 2 ? names[static_cast<std::size_t>(1 + type)] : std::string();
}

// The cutoff cell of filter f (1 or 2) of the element of a cutoff scaling kind.
const EditorCell& CutoffRow(int kind, int filter) {
    const std::span<const EditorCell> rows = kind == GraphKind::AwmFilterScaling ? AwmFilterCells() : AfmFilterCells();
    return rows[filter == 1 ? FilterCell::Cutoff1 : FilterCell::Cutoff2];
}

// Cutoff c of filter f becomes its FilterCutoffs entry, and shows in the
// cutoff cell of the open filter window ("  ----------" under "thru").
void Show_Cutoff(int kind, int filter, int c) {
    const int cell = filter == 1 ? FilterCell::Cutoff1 : FilterCell::Cutoff2;
    const int cutoffs = kind == GraphKind::AwmFilterScaling ? AwmCutoffs : AfmCutoffs;
    FilterCutoffs(cutoffs, cell - 1) = static_cast<std::int16_t>(std::clamp(c, 0, 127));
    if (FilterEditorModel* window = Open_Filter_Editor(ElementOfKind(kind))) window->Show_Cutoff(cell, c);
}

void Drop_Base_Level(GraphWindowModel& window, int kind, int graph, int index, double Y) {
    GraphEngineState& s = GraphEngine();
    const GraphDef& d = s.Def(kind);
    GraphPicture& pic = window.Pictures.Picture(graph);
    pic.intLevel.shown = false;
    double top = d.LevelMax;
    if (IsCutoffScaling(kind) && index == 1 && FilterTypeText(kind, FilterCell::Type1).starts_with('H'))
        top = HighPassCutoffTop;
    if (Y > top)
        Y = top;
    else if (Y < d.LevelMin)
        Y = d.LevelMin;
    const int level = static_cast<int>(std::floor(Y));
    s.InterceptOf(kind, graph) = static_cast<std::int16_t>(level);
    if (IsCutoffScaling(kind)) Show_Cutoff(kind, index == 1 ? 1 : 2, level);
    // The redraw puts the label back at the right end, showing the level.
    Draw_Graph(window.Pictures, graph, kind);
    const std::optional<int> element = ElementSubAddress(Loaded(), ElementOfKind(kind));
    if (!element) return;
    if (kind == GraphKind::AfmLevel || kind == GraphKind::AwmOutput) {
        if (const GraphPointRow* base = GraphPointRowOf(kind, graph, 0)) Send_Graph_Cell(base->cell, level, Audition);
    } else if (IsCutoffScaling(kind)) {
        const int filter = s.CurPointIndex[K(kind)] / BoxesPerGraph + 1;
        Send_Cell(CutoffRow(kind, filter), pic.baseLevel, Audition, *element);
    }
}

void Drop_Marker(GraphWindowModel& window, int kind, int graph, int m, double X, double Y) {
    GraphEngineState& s = GraphEngine();
    const int half = s.Def(kind).ValuesPerGraph / 2;
    if (m > half) return;
    int x = 0;
    int y = 0;
    if (IsScalingKind(kind)) {
        x = CIntHalfEven(X);
        y = CIntHalfEven(Y - s.InterceptOf(kind, s.CurGraph[K(kind)]));
    } else {
        y = CIntHalfEven(Y);
        // The AWM envelope in the mode "Normal" starts at (0, 0) with its
        // first rate; every other envelope's first marker stands at X value 1.
        const bool fromOrigin = kind == GraphKind::AwmEg && !window.Pictures.HoldMode;
        if (m == 1 && !fromOrigin) {
            x = CIntHalfEven(X);
        } else {
            // Where the previous marker stands, as the drawing puts it.
            float x0 = fromOrigin ? 0.0f : static_cast<float>(s.Point(kind, graph, 1));
            for (int i = fromOrigin ? 1 : 2; i < m; ++i)
                x0 += SegmentWidth(std::max(0, int{s.Point(kind, graph, i)}), 1);
            x = Rate_Of_Width(X - x0);
        }
    }
    // A level the kind holds constant (the AWM envelope's first, fourth and
    // fifth) stays as it is.
    if (const GraphPointRow* row = GraphPointRowOf(kind, graph, m + 8); row && row->rule == PointRule::Constant)
        y = row->constant;
    const int box = s.CurPointIndex[K(kind)];
    const int point = s.CurPointNo[K(kind)];
    if (box < 1 || box + 8 >= GraphWindowModel::Boxes) return;
    x = Constrain_Point_Value(window, kind, x, m, box, point);
    y = Constrain_Point_Value(window, kind, y, m + half, box + 8, point + 8);
    if (y < 0) y = 127 - y;
    s.Point(kind, graph, m) = static_cast<std::int16_t>(x);
    s.Point(kind, graph, m + 8) = static_cast<std::int16_t>(y);
    // A slider that moves applies the point by its own change event first.
    window.Slider.SetValue(x);
    Graph_Slider_Change(window);
}

}  // namespace

int Rate_Of_Width(double t) {
    if (!(t >= 1)) t = 1;
    if (t >= WidestSegment) return 0;
    return CIntHalfEven(std::pow(WidestSegment / t - 1, 1 / 1.5));
}

bool Start_Marker_Drag(GraphWindowModel& window, int index, int button) {
    if (button != DragButton || index < 1 || index % MarkersPerGraph == 0) return false;
    const int kind = Active_Graph_Mode(window);
    const int box = index / MarkersPerGraph * BoxesPerGraph + index % MarkersPerGraph;
    if (box >= GraphWindowModel::Boxes) return false;
    GraphEngine().CurPointIndex[K(kind)] = static_cast<std::int16_t>(box);
    Select_Graph_Point(window, box);
    return true;
}

bool Start_Intercept_Drag(GraphWindowModel& window, int index, int button) {
    if (button != DragButton || index < 1 || index >= GraphEngineState::Graphs - 1) return false;
    Sys().ui->SetStatus(DragHint);
    const int kind = Active_Graph_Mode(window);
    const GraphEngineState& s = GraphEngine();
    // The level goes to the graph of the current box: a current box of
    // another graph (a click on this graph leaves it current) gives way.
    const int current = s.CurPointIndex[K(kind)];
    const int currentGraph = current > 0 ? current / BoxesPerGraph + 1 : 0;
    if (index != s.CurGraph[K(kind)] || index != currentGraph)
        Select_Graph_Point(window, (index - 1) * BoxesPerGraph + 1);
    return true;
}

void Graph_Drop_Handler(GraphWindowModel& window, int graph, const GraphDragSource& source, double X, double Y) {
    const int m = source.Index % MarkersPerGraph;
    if (source.Index < 1 || m == 0) return;
    const int kind = Active_Graph_Mode(window);
    if (kind < 0 || kind >= GraphKind::Count || graph < 1 || graph >= GraphEngineState::Graphs - 1) return;
    if (std::isnan(X) || std::isnan(Y)) return;
    X = std::clamp(X, -FarOut, FarOut);
    Y = std::clamp(Y, -FarOut, FarOut);
    if (source.Tag == InterceptTag)
        Drop_Base_Level(window, kind, graph, source.Index, Y);
    else if (source.Tag == MarkerTag)
        Drop_Marker(window, kind, graph, m, X, Y);
}

bool Graph_Marker_MouseDown(GraphWindowModel& window, int index, int button, DragGrip grip) {
    if (index == 1 && IgnoresFirstMarker(Active_Graph_Mode(window))) return false;
    if (!Start_Marker_Drag(window, index, button)) return false;
    window.Grip = grip;
    return true;
}

bool Int_level_MouseDown(GraphWindowModel& window, int index, int button, DragGrip grip) {
    if (!Start_Intercept_Drag(window, index, button)) return false;
    window.Grip = grip;
    return true;
}

void Graph_DragOver(GraphWindowModel& window, const GraphDragSource& source, double X, double Y) {
    if (IsCutoffScaling(Active_Graph_Mode(window)) && source.Tag == InterceptTag) return;
    Graph_DragDrop(window, source, X, Y);
}

void Graph_DragDrop(GraphWindowModel& window, const GraphDragSource& source, double X, double Y) {
    const int kind = Active_Graph_Mode(window);
    if (source.Tag == MarkerTag || source.Tag == InterceptTag) {
        X = window.Grip.X(X);
        Y = window.Grip.Y(Y);
    }
    if (kind == GraphKind::AwmEg && (source.Caption == "4" || source.Caption == "5")) Y = 0;
    if (kind < 0 || kind >= GraphKind::Count) return;
    Graph_Drop_Handler(window, GraphEngine().CurGraph[K(kind)], source, X, Y);
}

void Restore_Base_Levels(GraphWindowModel& window) {
    const int kind = Active_Graph_Mode(window);
    if (!IsScalingKind(kind)) return;
    const GraphDef& d = GraphEngine().Def(kind);
    const int graphs = std::min<int>(d.GraphCount, GraphDef::InterceptsLength);
    if (!IsCutoffScaling(kind)) {
        for (int g = 1; g <= graphs; ++g)
            window.Pictures.Picture(g).Show_Base_Level(d.Intercepts[static_cast<std::size_t>(g - 1)]);
        return;
    }
    const std::optional<int> element = ElementSubAddress(Loaded(), ElementOfKind(kind));
    for (int f = 1; f <= 2; ++f) {
        const int c = d.Intercepts[static_cast<std::size_t>(f - 1)];
        Show_Cutoff(kind, f, c);
        if (element) Send_Cell(CutoffRow(kind, f), c, NoAudition, *element);
    }
}

}  // namespace corvane
