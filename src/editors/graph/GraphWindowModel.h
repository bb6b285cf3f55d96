#pragma once
// The model of one graph editor window, which the window mirrors: its value
// boxes (the window's boxinp), its value slider (EG_Slider), its zoom level
// text and its graph pictures; and the engine's routines on it: the box captions and
// their reading, filling the boxes, selecting a box, the status line of the
// current point, applying a slider value, the limits between points and the
// sending of a point.
//
// A box holds the point value it shows; its text is made when it is shown
// (Box_Text), by the point's form or by the two-digit form in which the
// filling writes the boxes of kinds 2, 5 and 7. What is sent, and what the
// slider and the zoom take, is the value a box holds.
//
// Every routine is given the window in which its event runs; its Tag (the
// GraphKind) is the window's own, nothing looks for the active window.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editors/graph/GraphDrawing.h"

namespace corvane {

// Box colours: the current box blue with white text, the others light grey
// with black text. The white text marks the box the slider applies to.
constexpr std::uint32_t CurrentBoxBack = 0xFF0000u;
constexpr std::uint32_t CurrentBoxText = 0xFFFFFFu;
constexpr std::uint32_t BoxBack = 0xC0C0C0u;
constexpr std::uint32_t BoxText = 0x000000u;

struct ValueBox {
    // The point value shown, as its row shows it (an offset signed, a
    // centred level as stored); none while the box shows nothing.
    std::optional<int> value;
    // Written by the filling of kinds 2, 5 and 7 in the two-digit form ("06"
    // for a pitch level of 70) until the slider or a drag writes it in the
    // point's own form ("6").
    bool twoDigitForm = false;
    bool enabled = true;
    bool visible = true;
    std::uint32_t backColour = BoxBack;
    std::uint32_t textColour = BoxText;
};

class GraphWindowModel;

// Where the pointer took a dragged marker or base-level label, in the
// picture's user units: the label's point (a marker's point, the base level
// at the graph's end) and the pointer's place at the press. Through the
// drag the point moves as far as the pointer has moved since the press, so
// that it follows the pointer's movement instead of jumping to the pointer
// (the pixel pressed lies up to half a label away from the point, and a
// pixel can be worth more than a key or a level step); a coordinate the
// pointer has not moved along keeps the point's own exactly. Without a grip
// the pointer's place is the point.
struct DragGrip {
    bool taken = false;
    double pointX = 0, pointY = 0;
    double pressX = 0, pressY = 0;
    double X(double x) const { return taken ? pointX + (x - pressX) : x; }
    double Y(double y) const { return taken ? pointY + (y - pressY) : y; }
};

// The value slider, upside down: Min is its largest value, Max its smallest.
// A value set that differs from the one it holds (bounds that move it too)
// runs the window's Graph_Slider_Change at once.
class GraphSlider {
public:
    explicit GraphSlider(GraphWindowModel& window) : window_(window) {}
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    void SetMin(int top);
    void SetMax(int bottom);
    void SetValue(int v);

private:
    void Move(int v);
    GraphWindowModel& window_;
    int min_ = 0, max_ = 0, value_ = 0;
};

class GraphWindowModel {
public:
    static constexpr int Boxes = 97;  // boxinp(1) to boxinp(96)

    explicit GraphWindowModel(int kind) : Tag(kind), Slider(*this) {}
    GraphWindowModel(const GraphWindowModel&) = delete;
    GraphWindowModel& operator=(const GraphWindowModel&) = delete;

    const int Tag;  // the GraphKind
    std::array<ValueBox, Boxes> ValueBoxes;
    GraphSlider Slider;
    std::string ZoomLevelText = "1";  // the zoom level shown
    GraphPictures Pictures;
    DragGrip Grip;  // of the label dragged last

    ValueBox& Box(int k) { return ValueBoxes.at(static_cast<std::size_t>(k)); }
    const ValueBox& Box(int k) const { return ValueBoxes.at(static_cast<std::size_t>(k)); }
    // The text box k shows.
    std::string Box_Text(int k) const;
    // The value box k stands for: the value it holds, or for a box that
    // shows nothing what its point reads of no text (0; 128 for a break
    // point).
    int Box_Value(int k) const;
};

// The GraphKind of the window whose event runs: its Tag.
inline int Active_Graph_Mode(const GraphWindowModel& window) {
    return window.Tag;
}

// Box k shows value v of point p in the point's form, by the kind's forms:
// "00" (kinds 0, 5), "##0;-#0" (X of kinds 2, 3, 7, 8) and the same of
// v - 64 (their levels), note names (break points), "+##0;-##0;+0"
// (offsets; a code of 128 or more holds the offset 127 - code). A value
// its form has no text for leaves the box showing nothing.
void Format_Point_Caption(GraphWindowModel& window, int kind, int box, int value, int point);
// A caption read as the value of point p of the window's kind (Val; Val +
// 64 for a centred level; a note name exactly, else 128).
int Caption_To_Point_Value(const GraphWindowModel& window, const std::string& text, int graph, int point);

// Fills every value box from the kind's Values; during a Reset
// (ResetInProgress -1) each point is sent as it is filled.
void Fill_Point_Captions(int kind, GraphWindowModel& window);

// A click on box k: it becomes the current box of the kind, is highlighted
// with the slider on it, and the status line names its point.
void Select_Graph_Point(GraphWindowModel& window, int box);
// Highlights box k, greys the previous box and sets the slider's bounds
// (upside down) and value from the box; box 0 does nothing.
void Select_Value_Box(GraphWindowModel& window, int box, int showFlag, int point, int previousBox);
// The status line of the current point.
std::string Graph_Point_Status(const GraphWindowModel& window);

// The slider's change event: the value applied to the current box (a break
// point held between its neighbours), stored, drawn and sent.
void Graph_Slider_Change(GraphWindowModel& window);
// A click on a graph picture: the current box, and so the graph edited,
// stays as it is.
void Graph_Click(GraphWindowModel& window, int graph);

// The value brought within the point's limits (a break point between its
// neighbours, an offset within the level band around its base level) and
// written into box k.
int Constrain_Point_Value(GraphWindowModel& window, int kind, int value, int limitPosition, int box, int point);

// Sends point p of box k of graph g with its partner, as the boxes hold
// them: the base level first (kinds 1 and 6, as its label shows it), then
// the partner, then the point itself with the audition note.
void Send_Graph_Point(GraphWindowModel& window, int kind, int graph, int box, int point);

}  // namespace corvane
