#pragma once
// Dragging a graph window's labels with the mouse. A left press on a point
// marker (Graph_Marker, Tag "Marker") makes the marker's X value box
// current; every drag-over event and the drop on a graph picture then turn
// the pointer's place, in the picture's user units, into the point's X value
// (the time law inverted for an envelope, the key for a break point) and
// level, held within their limits, stored, drawn and sent through the
// slider. A left press on a base-level label (Int_level, Tag "Intercept")
// of a key-scaling graph drags the graph's base level up and down: the
// operator's or the AWM element's output level, or a filter's cutoff, which
// the cutoff scaling windows also show in their filter window.
//
// The window routines below take what a window passes on: the marker or
// label dragged, and X and Y in the user units of the picture under the
// pointer (all pictures of a window share one scale).
#include <string>

#include "editors/graph/GraphWindowModel.h"

namespace corvane {

// The mouse button that drags (the others start nothing).
constexpr int DragButton = 1;

// The segment width above which the inverted time law has no rate: wider
// drops give rate 0, the law's value at this width.
constexpr double WidestSegment = 15000;

// The label being dragged, as the drag events report it.
struct GraphDragSource {
    std::string Tag;      // "Marker" or "Intercept"
    int Index = 0;        // Graph_Marker(Index): (graph - 1) x 8 + point; Int_level(Index): the graph
    std::string Caption;  // what the label shows
};

// A press on marker `index` (the marker of point index Mod 8 of graph
// index \ 8 + 1): with the left button its X value box becomes current
// (highlight, slider, status line) and the result is true, the drag
// beginning; any other button does nothing.
bool Start_Marker_Drag(GraphWindowModel& window, int index, int button);
// A press on the base-level label of graph `index`: with the left button
// the status line asks for an up or down drag and, when the current box
// lies in another graph, that graph's first X box becomes current; true,
// the drag beginning. Any other button does nothing.
bool Start_Intercept_Drag(GraphWindowModel& window, int index, int button);

// A drag-over or the drop of `source` at (X, Y), for `graph`, the current
// graph of the window's kind. A base-level label: the level held to 0 ..
// LevelMax (114 for an "HPF" filter 1), stored, the cutoff shown in
// FilterCutoffs and the companion (kinds 4, 9), redrawn and sent with the
// audition. A marker: X value and level from the place, held within their
// limits and box by box, stored, and applied through the slider (a slider
// that moves applies and sends the point once more, by its own change).
// Any other source, and a marker whose index Mod 8 is 0, change nothing.
void Graph_Drop_Handler(GraphWindowModel& window, int graph, const GraphDragSource& source, double X, double Y);

// The rate whose segment (S = 1) is t wide: the time law inverted, t held
// to at least 1 (608 there), rate 0 from WidestSegment on.
int Rate_Of_Width(double t);

// The window's events. A marker press: marker 1 starts no drag in the
// pitch, AWM and filter envelope windows; true when a drag begins, which
// keeps `grip` for the drag's places (of a marker or a base-level label).
bool Graph_Marker_MouseDown(GraphWindowModel& window, int index, int button, DragGrip grip = {});
bool Int_level_MouseDown(GraphWindowModel& window, int index, int button, DragGrip grip = {});
// A drag-over: the cutoff scaling windows leave a base-level label alone
// until the drop; otherwise as the drop.
void Graph_DragOver(GraphWindowModel& window, const GraphDragSource& source, double X, double Y);
// The drop; a marker's point, and a base-level label's level, is where the
// press's grip puts the pointer's place (X, Y). In the AWM envelope window
// the markers "4" and "5" move in time only, at level 0.
void Graph_DragDrop(GraphWindowModel& window, const GraphDragSource& source, double X, double Y);

// Reset's part for the base levels, before the points are sent again: the
// labels of kinds 1 and 6 take back the levels the window opened with (each
// then goes before its graph's offsets); kinds 4 and 9 send each opening
// cutoff once, without the note, and show it in FilterCutoffs and the
// companion. Other kinds are left alone.
void Restore_Base_Levels(GraphWindowModel& window);

}  // namespace corvane
