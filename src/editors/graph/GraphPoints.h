#pragma once
// The points of every graph as rows of the editor kit: where each value lives
// in the element record, how it is shown, its limits and the address it
// travels under (the row's own: group, the graph's sub-address and the
// point's parameter). Load_Graph_Values reads the edit buffers through the
// rows, the value boxes and the drags send through them (Send_Graph_Cell).
//
// Points 1 to 8 of a graph are its X values (a hold time, rates, break
// points), points 9 to 16 its Y values (levels, offsets); point 0 stands for
// a scaling graph's base level where the graph sends one (kinds 1 and 6).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editors/graph/GraphDefinitions.h"
#include "editors/shared/EditorCells.h"

namespace corvane {

// How a record becomes a point value.
enum class PointRule : std::uint8_t {
    Record,    // the byte as it is
    Hold,      // 63 - the hold-time byte (the kit's reversed codec)
    Constant,  // no byte: a fixed value, never sent
    Offset,    // a sign byte (other than 0: +magnitude; 0: magnitude - 128) and a magnitude byte
    Base,      // a scaling graph's base level (point 0)
};

struct GraphPointRow {
    // call: {kind, graph, point, position j within the graph (0 for a base
    // level)}; address: the graph's group, sub-address (a filter's own, the
    // element's 32 x (slot - 1) is added when sent) and parameter (none,
    // NoParamNumber, for a constant); low and high: the range shown; codec
    // and text: the kit's.
    EditorCell cell;
    std::int16_t byte;  // the record byte (an offset's sign byte); -1: none or the element header's
    PointRule rule;
    std::int16_t constant;    // a Constant row's value
    std::int16_t limitEntry;  // the AfmParamMax entry of its upper limit; 0: `high`

    constexpr int Kind() const { return cell.call[0]; }
    constexpr int Graph() const { return cell.call[1]; }
    constexpr int Point() const { return cell.call[2]; }
    constexpr int Position() const { return cell.call[3]; }
    constexpr bool Sent() const { return rule != PointRule::Constant; }
};

// Every row of every kind and graph, kind by kind, graph by graph, in the
// order of their positions (a graph's base level first).
std::span<const GraphPointRow> GraphPointRows();
// The row of point p of graph g of a kind; null when there is none.
const GraphPointRow* GraphPointRowOf(int kind, int graph, int point);
// The cells of the rows that are sent (every row but the constants), in the
// same order: the AFM element's graph windows (kinds 0 to 4), the AWM
// element's (5 to 9).
std::span<const EditorCell> AfmGraphPointCells();
std::span<const EditorCell> AwmGraphPointCells();

// The one sender of the graph windows: a row of a graph kind (call[0]) sent
// with the shown value at the sub-address of the element the kind's edit
// buffer holds, with the audition note when `audition` is -1; nothing while
// that buffer holds no element of the voice.
void Send_Graph_Cell(const EditorCell& row, int shown, std::int16_t audition);

// The captions of the value boxes, and their reading back.
// "00": at least two digits.
std::string FormatTwoDigits(int v);
// "##0;-#0": the digits, a minus sign before a negative value.
std::string FormatSignedNumber(int v);
// "+##0;-##0;+0": a sign always.
std::string FormatSignedOffset(int v);
// "000": three digits.
std::string FormatThreeDigits(int v);
// Val: the number the text begins with, rounded half to even (0 when none).
int PointVal(std::string_view text);
// The first note 0 to 127 whose name is exactly the text; 128 when none is.
int PointNoteValue(std::string_view text);

// The value a row reads from the edit buffers, as a code of Values (0-255).
// A byte beyond the point's limit (a damaged record) reads as the limit; a
// hold-time byte above 63 reads as 0.
int ReadPointCode(const GraphPointRow& row, int limit);

// Fills Values, ValueMax and ValueMin of the kind's definition from the edit
// buffer of its element (AfmEditBuffer for kinds 0 to 4, AwmEditBuffer for
// 5 to 9), kind 0's loop points, and the base levels of kinds 1 (each
// operator's output level) and 6 (level byte of the ElementHeader of slot
// CurrentElement). Kinds 4 and 9 keep the Intercepts the filter editor wrote.
void Load_Graph_Values(std::int16_t kind);

// Copies graph g's values from the kind's definition into GraphValue (kind
// 0 also its loop point at point 16) and the kind's base levels into
// Intercept; false when the kind has no values per graph.
bool ExtractGraphPoints(std::int16_t graph, std::int16_t kind);

// The AWM EG's mode as the edit buffer holds it: true for Hold (byte 88 is 1).
bool AwmEgModeIsHold();

// The engine's part of opening a graph window: the definition built, the
// values loaded and every graph's points taken; false when a graph's points
// were refused.
bool Build_Graphs(std::int16_t kind, std::int16_t element);

}  // namespace corvane
