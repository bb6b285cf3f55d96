#pragma once
// Open_Graph_Editor: the one road by which a graph editor window opens.
#include <QWidget>
#include <cstdint>

namespace corvane {

// Opens `form`, the graph window of `kind`, for `element` (CurrentElement):
// the hourglass while the graphs are built (the Wiring's Build_Graphs, given
// the window's name); when they cannot be drawn it
// shows "Sorry Can't Draw Graphs" and returns false, leaving the window
// hidden; else the window is shown with its value slider focused and the
// result is true. The default pointer is back in both cases.
bool Open_Graph_Editor(std::int16_t kind, std::int16_t element, QWidget* form);

}  // namespace corvane
