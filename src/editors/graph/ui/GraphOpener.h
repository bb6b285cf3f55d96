#pragma once
// Open_Graph_Editor: the one road by which a graph editor window opens.
#include <QWidget>
#include <cstdint>
#include <functional>

namespace corvane {

// Builds the graphs of a kind for an element in a window (definition,
// values, layout, drawing): true when they could be drawn. The graph
// engine puts its own steps here; until it does, the graphs always draw.
// A test replaces it to make the opening fail.
using GraphBuildStep = std::function<bool(std::int16_t kind, std::int16_t element, QWidget* form)>;
GraphBuildStep& Build_Graphs();

// Opens `form`, the graph window of `kind`, for `element` (CurrentElement):
// the hourglass while the graphs are built; when they cannot be drawn it
// shows "Sorry Can't Draw Graphs" and returns false, leaving the window
// hidden; else the window is shown with its value slider focused and the
// result is true. The default pointer is back in both cases.
bool Open_Graph_Editor(std::int16_t kind, std::int16_t element, QWidget* form);

}  // namespace corvane
