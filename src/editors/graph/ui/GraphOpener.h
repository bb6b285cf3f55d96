#pragma once
// Open_Graph_Editor: the one road by which a graph editor window opens.
#include <QWidget>
#include <cstdint>

namespace corvane {

// Opens `form`, the graph window of `kind`, for `element` (CurrentElement),
// under the hourglass: the kind's definition built and its values loaded
// (the Wiring's Build_Graphs, given the window's name, where the program
// set it), then the window laid out and initialised (GraphEditorWindow).
// When the graphs cannot be drawn it shows "Sorry Can't Draw Graphs" and
// returns false, leaving the window hidden; else the window is shown with
// its value slider focused and the result is true. The default pointer is
// back in both cases.
bool Open_Graph_Editor(std::int16_t kind, std::int16_t element, QWidget* form);

}  // namespace corvane
