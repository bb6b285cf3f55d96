/*
 * Builds the 45 rows into a table at compile time and keeps the program's own copy in module
 * state, which Initialise_Algorithm_Table overwrites with that built table. The lookups turn an
 * operator number into its column of that copy, and InputMode splits a code into its two input
 * modes. Readers go through AlgorithmTable(), so before initialisation every lookup reads the zero
 * state.
 */
#include "editors/algorithm/AlgorithmTable.h"

#include <array>

#include "platform/ModuleState.h"

namespace corvane {

namespace {

// Per algorithm: input-source codes of operators 6 to 1, then default output
// destinations of operators 6 to 1 (decimal).
constexpr std::array<std::array<std::int16_t, 12>, AlgorithmCount> TableRows = {{
    {0, 1, 1, 1, 1, 1, 5, 18, 19, 16, 16, 4},          // 1
    {0, 0, 144, 1, 1, 1, 5, 18, 7, 16, 16, 4},         // 2
    {0, 0, 1, 144, 1, 1, 5, 18, 19, 4, 16, 4},         // 3
    {0, 0, 1, 1, 144, 1, 15, 18, 19, 16, 16, 4},       // 4
    {0, 0, 1, 1, 1, 144, 5, 18, 19, 16, 16, 4},        // 5
    {0, 0, 0, 144, 1, 1, 5, 22, 19, 4, 16, 4},         // 6
    {0, 1, 0, 1, 144, 1, 17, 6, 19, 16, 16, 4},        // 7
    {0, 0, 0, 1, 144, 1, 5, 22, 19, 16, 16, 4},        // 8
    {0, 0, 144, 0, 144, 1, 5, 18, 4, 19, 16, 4},       // 9
    {0, 1, 0, 1, 1, 144, 17, 6, 19, 16, 16, 4},        // 10
    {0, 0, 0, 1, 1, 144, 5, 22, 19, 16, 16, 4},        // 11
    {0, 0, 144, 1, 0, 144, 5, 18, 16, 4, 19, 4},       // 12
    {0, 0, 1, 144, 0, 144, 5, 18, 16, 4, 19, 4},       // 13
    {0, 0, 0, 0, 144, 1, 5, 22, 20, 19, 16, 4},        // 14
    {0, 0, 0, 144, 0, 144, 5, 20, 18, 4, 19, 4},       // 15
    {0, 0, 1, 0, 1, 144, 5, 18, 20, 19, 16, 4},        // 16
    {0, 0, 144, 0, 1, 144, 5, 18, 4, 19, 16, 4},       // 17
    {0, 0, 0, 0, 1, 144, 5, 22, 23, 16, 16, 4},        // 18
    {96, 0, 0, 0, 49, 144, 17, 6, 20, 19, 16, 4},      // 19
    {0, 0, 0, 0, 0, 144, 5, 22, 20, 20, 19, 4},        // 20
    {0, 1, 1, 1, 1, 0, 5, 18, 19, 16, 4, 20},          // 21
    {0, 0, 144, 1, 1, 0, 5, 18, 16, 19, 4, 20},        // 22
    {0, 0, 1, 144, 1, 0, 5, 18, 19, 16, 4, 20},        // 23
    {0, 0, 1, 1, 144, 0, 5, 18, 19, 16, 4, 20},        // 24
    {0, 0, 0, 144, 1, 0, 5, 22, 19, 16, 4, 20},        // 25
    {0, 1, 0, 1, 144, 0, 17, 6, 19, 16, 4, 20},        // 26
    {0, 0, 0, 1, 144, 0, 5, 22, 19, 16, 4, 20},        // 27
    {0, 0, 144, 0, 144, 0, 5, 18, 4, 19, 4, 20},       // 28
    {0, 0, 0, 0, 144, 1, 5, 22, 20, 19, 4, 20},        // 29
    {0, 1, 1, 1, 0, 1, 5, 18, 16, 4, 19, 20},          // 30
    {0, 0, 144, 1, 0, 1, 5, 18, 16, 4, 19, 20},        // 31
    {0, 0, 1, 144, 0, 1, 5, 18, 16, 4, 19, 20},        // 32
    {0, 0, 0, 144, 0, 1, 5, 20, 18, 4, 19, 20},        // 33
    {0, 1, 1, 0, 1, 1, 5, 18, 4, 19, 16, 20},          // 34
    {0, 0, 144, 0, 1, 1, 5, 18, 4, 19, 16, 20},        // 35
    {0, 0, 144, 6, 0, 49, 6, 11, 4, 17, 16, 20},       // 36
    {0, 1, 1, 1, 0, 0, 5, 18, 19, 4, 20, 20},          // 37
    {0, 0, 144, 1, 0, 0, 5, 18, 19, 4, 20, 20},        // 38
    {0, 0, 1, 144, 0, 0, 5, 18, 19, 4, 20, 20},        // 39
    {0, 1, 1, 96, 1, 3, 6, 19, 4, 17, 20, 20},         // 40
    {0, 0, 144, 96, 1, 3, 6, 19, 4, 17, 20, 20},       // 41
    {0, 1, 0, 1, 0, 1, 17, 4, 18, 20, 19, 20},         // 42
    {118, 113, 49, 52, 52, 52, 5, 18, 4, 20, 20, 20},  // 43
    {96, 1, 3, 3, 3, 3, 17, 6, 23, 20, 20, 20},        // 44
    {0, 0, 0, 0, 0, 0, 5, 6, 23, 24, 20, 20},          // 45
}};

// Row a - 1 and entry c - 1 of TableRows land at table index (a, c), so row 0 and column 0 are
// never written.
constexpr AlgorithmTableData Built = [] {
    AlgorithmTableData t;
    for (int a = 1; a <= AlgorithmCount; ++a)
        for (int c = 1; c <= 12; ++c)
            t.At(a, c) = TableRows[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(c - 1)];
    return t;
}();

// Held through ModuleState, so every reader of AlgorithmTable() sees the one copy that
// initialisation writes.
struct AlgorithmTableState {
    AlgorithmTableData table = AlgorithmTableData();
};

AlgorithmTableState& State() {
    return ModuleState<AlgorithmTableState>();
}

}  // namespace

const AlgorithmTableData& AlgorithmTableRows() {
    return Built;
}

const AlgorithmTableData& AlgorithmTable() {
    return State().table;
}

// Copies the whole built table, so calling it again only rewrites the same values.
void Initialise_Algorithm_Table() {
    State().table = Built;
}

std::int16_t AlgorithmInputCode(int algorithm, int op) {
    if (op < 1 || op > OperatorCount) return 0;
    // Column 7 - op: operator 6 reads column 1 and operator 1 column 6; algorithm 2, operator 4
    // reads column 3, which is 144.
    return AlgorithmTable()(algorithm, 7 - op);
}

std::int16_t AlgorithmOutputDestination(int algorithm, int op) {
    if (op < 1 || op > OperatorCount) return 0;
    // Column 13 - op: operator 6 reads column 7 and operator 1 column 12; in algorithm 1 these are
    // 5 and 4.
    return AlgorithmTable()(algorithm, 13 - op);
}

int InputMode(std::int16_t code, int input) {
    // Checked before the bit split: 144 is 0x90, whose low nibble would give input 1 mode 0 and
    // whose bits 4-6 would give input 2 mode 1.
    if (code == OpaInputCode) return 1;
    // Code 96 (0x60) gives input 1 mode 0 and input 2 mode 6; code 49 (0x31) gives input 1 mode 1
    // and input 2 mode 3.
    return input == 1 ? code & 0x0F : (code >> 4) & 0x07;
}

}  // namespace corvane
