#pragma once
// The 45 AFM algorithms as the algorithm editor reads them: for each
// algorithm and operator, the input-source code (the algorithm's fixed
// connections of the operator's two inputs) and the default output
// destination (byte 21 of the operator's block).
//
// AlgorithmTable(algorithm 1-45, column 1-12): columns 1-6 the input-source
// codes of operators 6 to 1 (column c is operator 7 - c), columns 7-12 the
// default output destinations of operators 6 to 1 (column c is operator
// 13 - c), the order of the operator blocks in an AfmElement. Index 0 of
// either dimension is not used, and any index outside reads 0.
#include <cstdint>

#include "base/BoundedTable.h"

namespace corvane {

using AlgorithmTableData = BoundedTable<std::int16_t, IndexRange{0, 45}, IndexRange{0, 12}>;

constexpr int AlgorithmCount = 45;
constexpr int OperatorCount = 6;

// The table as the program carries it, built at compile time.
const AlgorithmTableData& AlgorithmTableRows();

// The program's table: all 0 until Initialise_Algorithm_Table fills it at
// start-up (Initialise_Globals, through the Wiring); never written after.
const AlgorithmTableData& AlgorithmTable();
void Initialise_Algorithm_Table();

// The input-source code of operator 1-6 in an algorithm, and its default
// output destination; 0 outside 1-45 and 1-6.
std::int16_t AlgorithmInputCode(int algorithm, int op);
std::int16_t AlgorithmOutputDestination(int algorithm, int op);

// An input's mode in an input-source code:
//   0 no operator connection; 1 the next higher operator (n + 1);
//   3, 4 an operator remembered from the walk over the operators from 6 down
//   to 1 (the last met with a self-feedback input); 6, 7 self-feedback
//   through the bus the operator feeds.
// Input 1 is bits 0-3, input 2 bits 4-6. The code 144 (90h) is a code of its
// own: both inputs read mode 1, and input 2 is the second operator
// connection "OPa".
constexpr std::int16_t OpaInputCode = 144;
int InputMode(std::int16_t code, int input);

}  // namespace corvane
