/*
 * Keeps a graph editor window's value boxes, slider and status line in step with the graph
 * engine's per-kind state (current box, point, graph and limit position), and sends edited points
 * through the point rows. Filling writes the box values from a kind's definition. A click on a box
 * makes it current and sets the slider's bounds and value. A slider change then constrains the
 * value, captions the box, stores the value in the engine, redraws the graph and sends the point
 * with its partner.
 */
#include "editors/graph/GraphWindowModel.h"

#include <algorithm>

#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphPoints.h"
#include "editors/graph/GraphShared.h"
#include "platform/Services.h"
#include "platform/Ui.h"

namespace corvane {

namespace {

using graphshared::Audition;
using graphshared::BoxesPerGraph;
using graphshared::K;
using graphshared::LastNote;
using graphshared::NoAudition;

// There are 16 boxes to a graph: box 21 is graph 21/16 + 1 = 2, and its point is 21 % 16 = 5.
int GraphOfBox(int box) {
    return box / BoxesPerGraph + 1;
}

// The row of point p of the graph a box belongs to (graph 1 where the kind
// has fewer graphs: the forms are the same for every graph).
const GraphPointRow* RowFor(int kind, int graph, int point) {
    const GraphPointRow* row = GraphPointRowOf(kind, graph, point);
    return row ? row : GraphPointRowOf(kind, 1, point);
}

// A non-negative number gets a leading space where a negative one has its minus sign: 3 gives "
// 3", -2 gives "-2".
std::string Str(int v) {
    return (v < 0 ? "" : " ") + std::to_string(v);
}

std::string KindPart(int kind, int graph, int box) {
    switch (kind) {
        case GraphKind::AfmEg: return " Operator" + Str(graph) + ",";
        case GraphKind::AfmLevel: return " Operator," + Str(graph);
        case GraphKind::AfmFilterEg:
        // The filter kinds tell their two filters apart by whether the box lies among the first
        // sixteen.
        case GraphKind::AwmFilterEg: return box <= BoxesPerGraph ? " Filter 1," : " Filter 2,";
        case GraphKind::AfmFilterScaling:
        case GraphKind::AwmFilterScaling: return box <= BoxesPerGraph ? " FIlter 1," : " Filter 2,";
        default: return "";
    }
}

// Points below 9 are X values and the rest Y values, so level numbers count on from there: for the
// AFM EG, point 11 reads " Level 2" and point 6 reads " Release Rate 1".
std::string PointLabel(int kind, int p) {
    const auto digit = [](int d) { return std::to_string(d); };
    if (IsScalingKind(kind)) return p < 9 ? " BreakPoint " + digit(p) : " Offset " + digit(p - 8);
    if (kind == GraphKind::AwmEg) {
        if (p <= 4) return " Rate " + digit(p);
        if (p == 5) return " Release Rate  ";
        if (p <= 12) return " Level " + digit(p - 8);
        return " Release Level  ";
    }
    if (p == 1) return kind == GraphKind::AfmEg ? " Hold Time  " : "0";
    if (p <= 5) return " Rate " + digit(p - 1);
    if (p <= 7) return " Release Rate " + digit(p - 5);
    if (p == 9) return kind == GraphKind::AfmEg ? " Level Zero  " : " Level 0";
    if (p <= 13) return " Level " + digit(p - 9);
    return " Release Level " + digit(p - 13);
}

}  // namespace

// A new bound re-clamps the held value through Move, which can fire the window's slider change
// event.
void GraphSlider::SetMin(int top) {
    min_ = top;
    Move(value_);
}

void GraphSlider::SetMax(int bottom) {
    max_ = bottom;
    Move(value_);
}

void GraphSlider::SetValue(int v) {
    Move(v);
}

void GraphSlider::Move(int v) {
    // Clamps whichever bound is larger, since the slider is upside down and Min holds its larger
    // value.
    const int held = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    // Setting the value the slider already holds fires no change event.
    if (held == value_) return;
    value_ = held;
    Graph_Slider_Change(window_);
}

std::string GraphWindowModel::Box_Text(int k) const {
    const ValueBox& b = Box(k);
    if (!b.value) return {};
    const int point = k % BoxesPerGraph;
    if (b.twoDigitForm) {
        // The pitch envelopes' levels are shown about their centre, 64.
        constexpr int LevelCentre = 64;
        // A pitch level stored as 70 shows "06". AWM EG levels are shown as stored.
        const bool centred = point > 8 && Tag != GraphKind::AwmEg;
        return FormatTwoDigits(centred ? *b.value - LevelCentre : *b.value);
    }
    const GraphPointRow* row = RowFor(Tag, GraphOfBox(k), point);
    // A box with no row, or whose row's form has no text for the value, shows an empty string.
    return row ? CellValueText(row->cell.text, *b.value).value_or("") : std::string();
}

int GraphWindowModel::Box_Value(int k) const {
    const ValueBox& b = Box(k);
    return b.value ? *b.value : Caption_To_Point_Value(*this, "", GraphOfBox(k), k % BoxesPerGraph);
}

void Format_Point_Caption(GraphWindowModel& window, int kind, int box, int value, int point) {
    const GraphPointRow* row = RowFor(kind, GraphOfBox(box), point);
    ValueBox& b = window.Box(box);
    b.twoDigitForm = false;
    // Both are cleared first, so a missing row or a value without text leaves the box blank.
    b.value.reset();
    if (!row) return;
    // An offset row's stored code becomes the signed value that the box holds.
    const int shown = row->rule == PointRule::Offset ? SignedPointValue(value) : value;
    if (CellValueText(row->cell.text, shown)) b.value = shown;
}

int Caption_To_Point_Value(const GraphWindowModel& window, const std::string& text, int graph, int point) {
    // Graph 0 uses graph 1's row. Text that the row's form cannot read gives 0.
    const GraphPointRow* row = RowFor(Active_Graph_Mode(window), std::max(graph, 1), point);
    if (!row) return PointVal(text);
    return CellTextValue(row->cell.text, text).value_or(0);
}

void Fill_Point_Captions(int kind, GraphWindowModel& window) {
    const GraphDef& d = GraphEngine().Def(kind);
    const int n = d.ValuesPerGraph;
    const int half = n / 2;
    const bool reset = Loaded().ResetInProgress == -1;
    // These kinds have one graph: X boxes run from 1 to half and Y boxes from 9 to 8 + half, all
    // in the two-digit form.
    if (kind == GraphKind::AfmPitchEg || kind == GraphKind::AwmEg || kind == GraphKind::AwmPitchEg) {
        for (int p = 1; p <= half; ++p) {
            ValueBox& x = window.Box(p);
            ValueBox& y = window.Box(p + 8);
            x.enabled = y.enabled = true;
            x.visible = y.visible = true;
            const int xv = d.Value(p);
            const int yv = d.Value(half + p);
            // Box 1 of the pitch envelopes keeps what it showed.
            y = {yv, true, y.enabled, y.visible, y.backColour, y.textColour};
            if (kind == GraphKind::AwmEg || p >= 2) x = {xv, true, x.enabled, x.visible, x.backColour, x.textColour};
        }
        if (kind == GraphKind::AwmEg) {
            for (int k : {9, 12, 13}) window.Box(k).enabled = false;
        } else {
            window.Box(1).enabled = false;
        }
        // Points are sent only after every box is filled, because each send reads its partner
        // box's value.
        if (reset)
            for (int p = 1; p <= half; ++p) Send_Graph_Point(window, kind, 1, p, p);
        return;
    }
    for (int g = 1; g <= d.GraphCount; ++g) {
        const int first = BoxesPerGraph * (g - 1);
        // Graph g's boxes start after 16 × (g - 1): with 16 values per graph, graph 2 fills X
        // boxes 17 to 24 and Y boxes 25 to 32.
        for (int p = 1; p <= half; ++p) Format_Point_Caption(window, kind, first + p, d.Value(d.PositionOf(g, p)), p);
        for (int p = 1; p <= half; ++p) {
            Format_Point_Caption(window, kind, first + 8 + p, d.Value(d.PositionOf(g, half + p)), 8 + p);
            // During a reset only Y boxes are sent. Each one brings along its X partner eight
            // boxes back, which the loop above has already filled.
            if (reset) Send_Graph_Point(window, kind, g, first + 8 + p, 8 + p);
        }
    }
}

void Select_Graph_Point(GraphWindowModel& window, int box) {
    const int kind = Active_Graph_Mode(window);
    GraphEngineState& s = GraphEngine();
    const int n = s.Def(kind).ValuesPerGraph;
    const int point = box % BoxesPerGraph;
    s.CurPointIndex[K(kind)] = static_cast<std::int16_t>(box);
    s.CurPointNo[K(kind)] = static_cast<std::int16_t>(point);
    // With 10 values per graph, Y point 11 has limit position 11 - 8 + 5 = 8. X points keep their
    // own number.
    s.CurLimitPos[K(kind)] = static_cast<std::int16_t>(point < 9 ? point : point - 8 + n / 2);
    if (kind != GraphKind::AwmEg && kind != GraphKind::AwmOutput && kind != GraphKind::AwmPitchEg)
        s.CurGraph[K(kind)] = static_cast<std::int16_t>(GraphOfBox(box));
    Select_Value_Box(window, box, -1, s.CurPointNo[K(kind)], s.PrevPointIndex[K(kind)]);
    s.PrevPointIndex[K(kind)] = static_cast<std::int16_t>(box);
    Sys().ui->SetStatus(Graph_Point_Status(window));
}

void Select_Value_Box(GraphWindowModel& window, int box, int, int /*point*/, int previousBox) {
    if (box == 0) return;
    const int kind = Active_Graph_Mode(window);
    GraphEngineState& s = GraphEngine();
    if (previousBox > 0 && previousBox != box) {
        window.Box(previousBox).backColour = BoxBack;
        window.Box(previousBox).textColour = BoxText;
    }
    const GraphDef& d = s.Def(kind);
    const int m = s.CurLimitPos[K(kind)];
    // The slider's bounds and value are set before the box is highlighted, so any change events
    // these moves fire find the box not yet marked current and write nothing, unless it was
    // current already.
    window.Slider.SetMax(d.Bottom(m));
    window.Slider.SetMin(d.Top(m));
    const int current = s.CurPointIndex[K(kind)];
    window.Slider.SetValue(window.Box_Value(current));
    window.Box(box).backColour = CurrentBoxBack;
    window.Box(box).textColour = CurrentBoxText;
    s.PrevPointIndex[K(kind)] = static_cast<std::int16_t>(box);
}

std::string Graph_Point_Status(const GraphWindowModel& window) {
    const int kind = Active_Graph_Mode(window);
    GraphEngineState& s = GraphEngine();
    const LoadedVoice& lv = Loaded();
    const int box = s.CurPointIndex[K(kind)];
    // For element 2 of voice V, AFM EG graph 3, point 3, this gives "V:Element 2, Operator 3, Rate
    // 2 : Use Slider…".
    return lv.CurVoiceName + ":Element" + Str(lv.CurrentElement) + "," + KindPart(kind, s.CurGraph[K(kind)], box) +
           PointLabel(kind, s.CurPointNo[K(kind)]) + " : Use Slider or drag graph marker to change data";
}

void Graph_Slider_Change(GraphWindowModel& window) {
    const int kind = Active_Graph_Mode(window);
    GraphEngineState& s = GraphEngine();
    const int box = s.CurPointIndex[K(kind)];
    // Only a current box within 1 to 96 that has white text takes slider values.
    if (box < 1 || box >= GraphWindowModel::Boxes || window.Box(box).textColour != CurrentBoxText) return;
    int v = window.Slider.Value();
    const int point = s.CurPointNo[K(kind)];
    if (IsScalingKind(kind) && point < 9)
        v = Constrain_Point_Value(window, kind, v, s.CurLimitPos[K(kind)], box, point);
    Format_Point_Caption(window, kind, box, v, point);
    const int graph = s.CurGraph[K(kind)];
    s.Point(kind, graph, point) = static_cast<std::int16_t>(v);
    Draw_Graph(window.Pictures, graph, kind);
    // A value on graph 0 is stored and drawn but not sent.
    if (graph > 0) Send_Graph_Point(window, kind, graph, box, point);
}

void Graph_Click(GraphWindowModel& window, int) {
    // Editing stays on the current box: the graph edited is always the
    // current box's own, so that a slider move after a click on another
    // graph neither writes this value there nor sends it to that graph.
    const int kind = Active_Graph_Mode(window);
    GraphEngineState& s = GraphEngine();
    const int box = s.CurPointIndex[K(kind)];
    // Only kinds with more than one graph realign the edited graph to the current box's graph. The
    // graph argument is not used.
    if (box > 0 && GraphEngine().Def(kind).GraphCount > 1)
        s.CurGraph[K(kind)] = static_cast<std::int16_t>(GraphOfBox(box));
}

int Constrain_Point_Value(GraphWindowModel& window, int kind, int value, int m, int box, int point) {
    GraphEngineState& s = GraphEngine();
    const GraphDef& d = s.Def(kind);
    const int top = d.Top(m);
    const int bottom = d.Bottom(m);
    const int graph = s.CurGraph[K(kind)];
    const bool filterScaling = kind == GraphKind::AfmFilterScaling || kind == GraphKind::AwmFilterScaling;
    // The filter scaling kinds use the base level of the box's filter; other kinds use the current
    // graph's base level.
    const int base = s.InterceptOf(kind, filterScaling ? (box <= BoxesPerGraph ? 1 : 2) : graph);
    int result = value;
    bool done = false;
    if (IsScalingKind(kind) && point < 9) {
        // Break points keep their order, and a neighbour at an end of 0-127
        // does not push one past it.
        const int next = SignedPointValue(s.Point(kind, graph, m + 1));
        const int previous = SignedPointValue(s.Point(kind, graph, m - 1));
        // For break points m equals the point. Raising break point 2 to 65 while point 3 is at 60
        // gives 59; lowering it onto point 1 gives one above point 1.
        if (m < 4 && value >= next) {
            result = std::clamp(next - 1, 0, LastNote);
            done = true;
        } else if (m > 1 && value <= previous) {
            result = std::clamp(previous + 1, 0, LastNote);
            done = true;
        }
    }
    if (!done) {
        // Base plus level stays within the band: with base 100, LevelMax 127 and value 40, the
        // result is 27.
        if (point > 8 && base + value > d.LevelMax) {
            result = d.LevelMax - base;
        } else if (point > 8 && base + value < d.LevelMin) {
            result = -base;
        } else {
            // A value not held by a neighbour is clamped to position m's upside-down limits, where
            // top is the largest.
            result = value > top ? top : value < bottom ? bottom : value;
        }
    }
    Format_Point_Caption(window, kind, box, result, point);
    return result;
}

void Send_Graph_Point(GraphWindowModel& window, int kind, int graph, int box, int point) {
    // Nothing is sent while the kind's edit buffer holds no element of the voice.
    if (!ElementSubAddress(Loaded(), ElementOfKind(kind))) return;
    const bool x = point <= 7;
    const bool filterKind = kind == GraphKind::AfmFilterEg || kind == GraphKind::AfmFilterScaling ||
                            kind == GraphKind::AwmFilterEg || kind == GraphKind::AwmFilterScaling;
    const int g = filterKind ? GraphOfBox(box) : graph;
    const bool selfPaired = (kind == GraphKind::AwmEg && x && (point == 1 || point == 4 || point == 5)) ||
                            ((kind == GraphKind::AfmPitchEg || kind == GraphKind::AwmPitchEg) && point == 9);
    // Point 3 in box 19 pairs with point 11 in box 27. A self-paired point is its own partner.
    const int partnerBox = selfPaired ? box : x ? box + 8 : box - 8;
    const int partnerPoint = selfPaired ? point : x ? point + 8 : point - 8;
    const GraphPointRow* own = GraphPointRowOf(kind, g, point);
    const GraphPointRow* partner = GraphPointRowOf(kind, g, partnerPoint);
    // If either row is missing, nothing is sent, not even the base level.
    if (!own || !partner) return;

    // The base level first, read from its label, without the note.
    if (const GraphPointRow* base = GraphPointRowOf(kind, g, 0)) {
        // The base level is taken from picture 1 for AWM output, and from graph g's picture for
        // other kinds.
        const GraphPicture& pic = window.Pictures.Picture(kind == GraphKind::AwmOutput ? 1 : g);
        Send_Graph_Cell(base->cell, pic.baseLevel, NoAudition);
    }
    if (partner->Sent()) Send_Graph_Cell(partner->cell, window.Box_Value(partnerBox), NoAudition);
    // The pitch envelopes' level 0 goes once, without the note.
    const bool pitchLevelZero = selfPaired && point == 9;
    // A self-paired pitch level zero was already sent as its own partner, so it is not sent again.
    // Every other point goes last, with the audition note.
    if (own->Sent() && !pitchLevelZero) Send_Graph_Cell(own->cell, window.Box_Value(box), Audition);
}

}  // namespace corvane
