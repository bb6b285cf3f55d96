#pragma once
// What a change of one cell of the routing grid does: the value rules of the
// cells (the spinner value a text stands for and back), the rules of a
// routing change and of a feedback source step, and the parameter changes
// each change sends at once (through the rows of AlgorithmCells.h, at the
// sub-address of the element AfmEditBuffer holds).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editors/algorithm/RoutingGrid.h"

namespace corvane {

// The cells' value names: 0 "Feedback" and 7 "Destination" head their
// sections; 1-6 "OP1"-"OP6", 8 "off", 9 "in1", 10 "in2"; 11-15 empty.
extern const std::array<const char*, 16> ValueNames;
constexpr int FeedbackSection = 0;
constexpr int DestinationSection = 7;
constexpr int NoSection = -1;
// The section of a cell: "Destination" for 0-35, "Feedback" for 54-56, none
// for the others (they show their spinner value as a number).
int CellSection(int cell);
// The spinner's range of a cell: 0-2 for the routing cells, 0-7 for the
// input cells (the levels take the spinner), 0-5 for the feedback sources;
// 0 for any other cell.
std::int16_t CellMax(int cell);
std::int16_t CellMin(int cell);

// A text a cell is to show, with the value the spinner is to take (set by
// the program, so that its change does not act again), if it moves.
struct CellShown {
    std::string text;
    std::optional<std::int16_t> spinner;
    bool operator==(const CellShown&) const = default;
};

// The text of spinner value v in a cell: a level's number; for a routing
// cell the outcome of Set_Algorithm_Connection; for a feedback source cell
// the operator Next_Feedback_Source gives ("OP3", spinner 2).
CellShown Algorithm_Value_To_Text(RoutingGrid& g, int v, int cell);

// The spinner value a cell's text stands for. A cell with a section looks
// its trimmed text up among ValueNames; a text that is none of them shows
// the box "<text> is not valid data, please re-enter " and gives -1. A level
// cell reads its number, held to the cell's range (the cell then shows the
// number held to). The byte cells, the structure cells and cell 90 take no
// spinner: -1, without a box.
std::int16_t Algorithm_Text_To_Value(RoutingGrid& g, const std::string& text, int cell);

// A routing cell 0-29 set to "off", "in1" or "in2": which input of the
// operator the row's source takes, the source and level cells of that
// input, and the operator's other routing cells ("use" while both inputs
// are taken). Returns the text the cell shows and the spinner's new value.
CellShown Set_Algorithm_Connection(RoutingGrid& g, std::string_view text, int cell);

// The operator a feedback source cell 54-56 steps to when "OP1"-"OP6" is
// proposed; never one that another feedback source cell shows. Records the
// operator the cell showed as PreviousFeedbackSource.
std::int16_t Next_Feedback_Source(RoutingGrid& g, std::string_view text, int cell);

// Encodes the change of CurrentCell into the operator bytes and sends it: a
// routing cell's input source, a level cell's input volume, a feedback
// source's two output destinations, or the algorithm of cell 90 with the
// default routing of the new algorithm. A feedback source or algorithm
// change marks the voice's structure changed ((10, 2) of ChecksumTable -1,
// unless already negative), so that the next save stores it.
void Apply_Algorithm_Cell(RoutingGrid& g);

// The routing bytes of every operator sent again from the byte cells
// (parameter 19 with bytes 19 and 20, then 20 with byte 21, then 21 with
// byte 22, each for operators 6 down to 1; no audition note): only while a
// Reset runs or an algorithm is applied (CurrentCell 90).
void Send_Operator_Routing(RoutingGrid& g);

// A click on a cell: nothing for cell 90, a cell that does not exist or the
// current cell; otherwise no cell is current while its text is read, and
// when the text stands for a spinner value the cell becomes current and the
// spinner takes that value (returned).
std::optional<std::int16_t> Take_Cell(RoutingGrid& g, int cell);

// A step of the spinner to v on the current cell: nothing while no cell is
// current or the cell is disabled; else the cell shows the value's text and
// the change is applied. Returns where the program moves the spinner.
std::optional<std::int16_t> Spinner_Change(RoutingGrid& g, int v);

// The algorithm scroll bar moved to a (1-45): nothing while no cell is
// current and no Reset runs; else the algorithm is applied and the routing
// of every operator sent: 19 parameter changes.
void Algorithm_Scroll_Change(RoutingGrid& g, int a);

// The algorithm a (1-45) applied as the scroll bar applies it, whichever
// cell is current: cell 90 shows it, the grid takes its default routing and
// the algorithm and every operator's routing are sent (19 parameter
// changes); CurrentCell is as it was afterwards.
void Change_Algorithm(RoutingGrid& g, int a);

// The algorithm of ElementCopy sent as it was read (byte 270, also above
// 44), without audition: what a Reset sends before the opening routing.
void Send_Opening_Algorithm(const RoutingGrid& g);

}  // namespace corvane
