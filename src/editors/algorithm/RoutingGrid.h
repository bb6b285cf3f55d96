#pragma once
// The AFM operator routing grid: the model behind the algorithm editor
// window. 88 text cells, numbered 0-56 and 60-90, show for the AFM element
// being edited its algorithm, the source and level of both inputs of each of
// the six operators, the operator feeding each of the three feedback buses,
// the user's routing of the feedback buses, noise and the AWM element into
// operator inputs, and the four operator bytes behind all of this.
//
// Operator bytes (offsets in the 45-byte AfmOperator block):
//   19  input source, high byte: the top bit of input 2's source code
//   20  input source: bits 0-3 input 1's code, bits 4-6 input 2's low bits
//   21  output destination: bits 0-1 the feedback bus fed (0 none, 1-3),
//       bits 2-6 the algorithm's own output routing
//   22  input volume: bits 0-2 input 1 level, bits 3-5 input 2 level, bit 6
//       kept by every level change
// Element byte 270 is the algorithm number - 1.
//
// Source codes (128 x byte 19 + byte 20: bits 0-3 input 1, bits 4-7 input 2):
// 0 none, 1 the algorithm's operator connection, 2 the AWM element, 6, 7, 8
// feedback buses 1-3, 9 "OPa" (input 2 only), 10 noise.
//
// Once filled, the grid keeps the four bytes of each operator as the texts
// of its byte cells, and every value it sends is read back from them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "voicedata/VoiceRecords.h"

namespace corvane {

struct GridCell {
    std::string text;
    bool enabled = true;
    bool operator==(const GridCell&) const = default;
};

// The operator bytes the grid shows and writes, by their offsets in the
// AfmOperator block.
namespace RoutingByte {
constexpr int InputSourceHigh = 19;
constexpr int InputSource = 20;
constexpr int OutputDestination = 21;
constexpr int InputVolume = 22;
}  // namespace RoutingByte

// Cell numbers. n is an operator 1-6, b a feedback bus 1-3, i an input 1-2.
namespace GridCells {
// The five routing rows: their cells 0-29 run from operator 1 to 6.
constexpr int RowFeedback1 = 0;
constexpr int RowFeedback2 = 1;
constexpr int RowFeedback3 = 2;
constexpr int RowNoise = 3;
constexpr int RowAwm = 4;
constexpr int RoutingRows = 5;
constexpr int LastRoutingCell = 29;
constexpr int Routing(int row, int n) {
    return 6 * row + n - 1;
}
// "Input 1 Source" 30-35, input 1 "Level" 36-41, "Input 2 Source" 42-47,
// input 2 "Level" 48-53.
constexpr int Source(int i, int n) {
    return (i == 1 ? 29 : 41) + n;
}
constexpr int Level(int i, int n) {
    return (i == 1 ? 35 : 47) + n;
}
// The operator feeding bus b: 54-56.
constexpr int FeedbackSource(int b) {
    return 53 + b;
}
// Byte cells, from operator 6 (left) to operator 1: byte 19 at 60-65, 20 at
// 66-71, 21 at 72-77, 22 at 78-83.
constexpr int ByteCell(int byte, int n) {
    return 66 + 6 * (byte - 19) - n;
}
// "Algorithm Structure": the algorithm's input-source code of operator n.
constexpr int Structure(int n) {
    return 90 - n;
}
constexpr int Algorithm = 90;
constexpr int Count = 91;  // 57-59 do not exist
constexpr bool Exists(int cell) {
    return (cell >= 0 && cell <= 56) || (cell >= 60 && cell <= 90);
}
}  // namespace GridCells

// The grid, with the fields of the window it serves.
struct RoutingGrid {
    RoutingGrid();

    std::array<GridCell, GridCells::Count> Text1{};
    // The cell being applied; -1 while none (the grid filling itself), 90
    // while an algorithm is applied.
    std::int16_t CurrentCell = -1;
    // The operator a feedback source cell showed before its last change.
    std::int16_t PreviousFeedbackSource = 0;
    // The element as the window opened on it: the source of every fill.
    AfmElement ElementCopy;
    // The algorithm the table is read with, 1-45 (the window's algorithm
    // scroll bar); cell 90 may show a larger number read from the element.
    std::int16_t Algorithm = 1;

    const std::string& Text(int cell) const { return Text1[static_cast<std::size_t>(cell)].text; }
    bool Enabled(int cell) const { return Text1[static_cast<std::size_t>(cell)].enabled; }
    void Show(int cell, std::string text) { Text1[static_cast<std::size_t>(cell)].text = std::move(text); }
    void Show(int cell, std::string text, bool enabled) {
        Show(cell, std::move(text));
        Enable(cell, enabled);
    }
    void Enable(int cell, bool enabled) { Text1[static_cast<std::size_t>(cell)].enabled = enabled; }

    // An operator byte (19-22) as its byte cell shows it, and shown anew.
    int OperatorByte(int byte, int n) const;
    void ShowOperatorByte(int byte, int n, int value);
};

// The number a cell's text reads: blanks skipped, a name or "-" reads 0.
int CellNumber(std::string_view text);
// The number in a text's last character: the operator a feedback source
// cell names ("OP4" reads 4, "Unused" 0), the input a routing text names
// ("in2", "IN 2" read 2).
int LastDigit(std::string_view text);

// Cell texts.
constexpr const char* OffText = "off";
constexpr const char* UseText = "use";
constexpr const char* In1Text = "in1";
constexpr const char* In2Text = "in2";
constexpr const char* OpaText = "OPa";
constexpr const char* NoiseText = "Noise";
constexpr const char* AwmText = "AWM";
constexpr const char* NoLevelText = "-";
constexpr const char* UnusedText = "Unused";
// "OP 5", "FBF 1", "FBS 3", "IN 2": a number with its leading blank.
std::string OperatorText(int n);
std::string SelfFeedbackText(int b);
std::string FeedbackRoutingText(int b);
std::string AlgorithmInputText(int i);
// "OP5": the feedback source cells' operator, without a blank.
std::string FeedbackSourceText(int n);

// Fills every cell from ElementCopy and the algorithm table: at opening and
// at Reset. Leaves CurrentCell at -1.
void Load_AFMAlgorithm_Grid(RoutingGrid& g);

// The feedback source cells from the byte 21 cells: "Unused" and disabled,
// then for operators 6 down to 1 feeding a bus, that bus's cell names the
// operator and is enabled (several on one bus: the lowest operator).
void Show_Feedback_Sources(RoutingGrid& g);

// The algorithm's connections shown in the input source cells, walking the
// operators from 6 down to 1, then the user's routings named and every free
// routing cell "off" or "use". For an algorithm change (algorithmChange)
// the walk also writes bytes 19 and 20 of each operator for its connections
// and shows an operator's second self-feedback input on the bus after its
// own (below bus 3); the opening shows it on the operator's own bus.
void Walk_Algorithm_Connections(RoutingGrid& g, int algorithm, bool algorithmChange);

}  // namespace corvane
