// The table of the 45 AFM algorithms: what the start-up fills, the rows as
// the readers see them, and the properties every row keeps.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <set>

#include "editors/algorithm/AlgorithmTable.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

// Each fixture test starts from a cleared module state with the table filled, and clears it again
// afterwards, so a filled table never leaks into a test that expects it empty.
class AlgorithmTableTest : public testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        Initialise_Algorithm_Table();
    }
    void TearDown() override { ResetAllState(); }
};

// Runs without the fixture, so the table really starts empty. Operator 6 of algorithm 1 reads 0
// before the start-up and 5 after it, and every cell of rows 0 to AlgorithmCount and columns 0 to
// 12 then equals the stored rows.
TEST(AlgorithmTableStartTest, IsEmptyUntilTheStartUpFillsItThroughTheWiring) {
    ResetAllState();
    EXPECT_EQ(AlgorithmOutputDestination(1, 6), 0);
    // The start-up reaches the table only through this wiring entry, so the entry must be set
    // before Initialise_Globals runs.
    ProgramWiring().Initialise_Algorithm_Table = Initialise_Algorithm_Table;
    Initialise_Globals("/tmp/corvane-algorithm-table/");
    for (int a = 0; a <= AlgorithmCount; ++a)
        for (int c = 0; c <= 12; ++c) EXPECT_EQ(AlgorithmTable()(a, c), AlgorithmTableRows()(a, c));
    EXPECT_EQ(AlgorithmOutputDestination(1, 6), 5);
    // Clears the filled table again, since this test has no fixture TearDown to do it.
    ResetAllState();
}

// The expected codes and outputs are listed from operator 6 down to 1, so operator op sits at
// index 6 - op.
TEST_F(AlgorithmTableTest, ReadsRowsByAlgorithmAndOperatorOperatorSixFirst) {
    struct Row {
        int algorithm;
        std::array<int, 6> codes;    // operators 6 to 1
        std::array<int, 6> outputs;  // operators 6 to 1
    };
    // All 45 algorithms, as the algorithm editor lays them out.
    const Row rows[] = {
        {1, {0, 1, 1, 1, 1, 1}, {5, 18, 19, 16, 16, 4}},
        {2, {0, 0, 144, 1, 1, 1}, {5, 18, 7, 16, 16, 4}},
        {3, {0, 0, 1, 144, 1, 1}, {5, 18, 19, 4, 16, 4}},
        {4, {0, 0, 1, 1, 144, 1}, {15, 18, 19, 16, 16, 4}},
        {5, {0, 0, 1, 1, 1, 144}, {5, 18, 19, 16, 16, 4}},
        {6, {0, 0, 0, 144, 1, 1}, {5, 22, 19, 4, 16, 4}},
        {7, {0, 1, 0, 1, 144, 1}, {17, 6, 19, 16, 16, 4}},
        {8, {0, 0, 0, 1, 144, 1}, {5, 22, 19, 16, 16, 4}},
        {9, {0, 0, 144, 0, 144, 1}, {5, 18, 4, 19, 16, 4}},
        {10, {0, 1, 0, 1, 1, 144}, {17, 6, 19, 16, 16, 4}},
        {11, {0, 0, 0, 1, 1, 144}, {5, 22, 19, 16, 16, 4}},
        {12, {0, 0, 144, 1, 0, 144}, {5, 18, 16, 4, 19, 4}},
        {13, {0, 0, 1, 144, 0, 144}, {5, 18, 16, 4, 19, 4}},
        {14, {0, 0, 0, 0, 144, 1}, {5, 22, 20, 19, 16, 4}},
        {15, {0, 0, 0, 144, 0, 144}, {5, 20, 18, 4, 19, 4}},
        {16, {0, 0, 1, 0, 1, 144}, {5, 18, 20, 19, 16, 4}},
        {17, {0, 0, 144, 0, 1, 144}, {5, 18, 4, 19, 16, 4}},
        {18, {0, 0, 0, 0, 1, 144}, {5, 22, 23, 16, 16, 4}},
        {19, {96, 0, 0, 0, 49, 144}, {17, 6, 20, 19, 16, 4}},
        {20, {0, 0, 0, 0, 0, 144}, {5, 22, 20, 20, 19, 4}},
        {21, {0, 1, 1, 1, 1, 0}, {5, 18, 19, 16, 4, 20}},
        {22, {0, 0, 144, 1, 1, 0}, {5, 18, 16, 19, 4, 20}},
        {23, {0, 0, 1, 144, 1, 0}, {5, 18, 19, 16, 4, 20}},
        {24, {0, 0, 1, 1, 144, 0}, {5, 18, 19, 16, 4, 20}},
        {25, {0, 0, 0, 144, 1, 0}, {5, 22, 19, 16, 4, 20}},
        {26, {0, 1, 0, 1, 144, 0}, {17, 6, 19, 16, 4, 20}},
        {27, {0, 0, 0, 1, 144, 0}, {5, 22, 19, 16, 4, 20}},
        {28, {0, 0, 144, 0, 144, 0}, {5, 18, 4, 19, 4, 20}},
        {29, {0, 0, 0, 0, 144, 1}, {5, 22, 20, 19, 4, 20}},
        {30, {0, 1, 1, 1, 0, 1}, {5, 18, 16, 4, 19, 20}},
        {31, {0, 0, 144, 1, 0, 1}, {5, 18, 16, 4, 19, 20}},
        {32, {0, 0, 1, 144, 0, 1}, {5, 18, 16, 4, 19, 20}},
        {33, {0, 0, 0, 144, 0, 1}, {5, 20, 18, 4, 19, 20}},
        {34, {0, 1, 1, 0, 1, 1}, {5, 18, 4, 19, 16, 20}},
        {35, {0, 0, 144, 0, 1, 1}, {5, 18, 4, 19, 16, 20}},
        {36, {0, 0, 144, 6, 0, 49}, {6, 11, 4, 17, 16, 20}},
        {37, {0, 1, 1, 1, 0, 0}, {5, 18, 19, 4, 20, 20}},
        {38, {0, 0, 144, 1, 0, 0}, {5, 18, 19, 4, 20, 20}},
        {39, {0, 0, 1, 144, 0, 0}, {5, 18, 19, 4, 20, 20}},
        {40, {0, 1, 1, 96, 1, 3}, {6, 19, 4, 17, 20, 20}},
        {41, {0, 0, 144, 96, 1, 3}, {6, 19, 4, 17, 20, 20}},
        {42, {0, 1, 0, 1, 0, 1}, {17, 4, 18, 20, 19, 20}},
        {43, {118, 113, 49, 52, 52, 52}, {5, 18, 4, 20, 20, 20}},
        {44, {96, 1, 3, 3, 3, 3}, {17, 6, 23, 20, 20, 20}},
        {45, {0, 0, 0, 0, 0, 0}, {5, 6, 23, 24, 20, 20}},
    };
    // One row per algorithm and in order, so row i describes algorithm i + 1.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(AlgorithmCount));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        ASSERT_EQ(r.algorithm, static_cast<int>(i) + 1);
        SCOPED_TRACE(r.algorithm);
        for (int op = 6; op >= 1; --op) {
            EXPECT_EQ(AlgorithmInputCode(r.algorithm, op), r.codes[static_cast<std::size_t>(6 - op)]) << "OP" << op;
            EXPECT_EQ(AlgorithmOutputDestination(r.algorithm, op), r.outputs[static_cast<std::size_t>(6 - op)])
                << "OP" << op;
            // Columns 1 to 6 hold the input codes with operator 6 first, and columns 7 to 12 hold
            // the outputs the same way. For algorithm 2, operator 4's code 144 sits in column 7 -
            // 4 = 3 and its output 16 in column 13 - 4 = 9.
            EXPECT_EQ(AlgorithmTable()(r.algorithm, 7 - op), AlgorithmInputCode(r.algorithm, op));
            EXPECT_EQ(AlgorithmTable()(r.algorithm, 13 - op), AlgorithmOutputDestination(r.algorithm, op));
        }
    }
    // Index 0 is not used; nothing outside the table reads anything but 0.
    for (int c = 0; c <= 12; ++c) EXPECT_EQ(AlgorithmTable()(0, c), 0);
    // Column 0 is unused in every row, including row 0.
    for (int a = 0; a <= AlgorithmCount; ++a) EXPECT_EQ(AlgorithmTable()(a, 0), 0);
    // Reads past either end of the table, by algorithm (46, -1) or by operator (0, 7), all give 0
    // rather than a neighbouring cell.
    EXPECT_EQ(AlgorithmTable()(46, 1), 0);
    EXPECT_EQ(AlgorithmInputCode(2, 0), 0);
    EXPECT_EQ(AlgorithmOutputDestination(2, 7), 0);
    EXPECT_EQ(AlgorithmInputCode(-1, 4), 0);
}

// Walks each algorithm from operator 6 down to 1, the order in which the self-feedback inputs are
// remembered.
TEST_F(AlgorithmTableTest, EveryRowKeepsTheCodesOutputsAndBusesItMay) {
    const std::set<int> codes = {0, 1, 3, 6, 49, 52, 96, 113, 118, 144};
    const std::set<int> outputs = {4, 5, 6, 7, 11, 15, 16, 17, 18, 19, 20, 22, 23, 24};
    std::set<int> codesFound, outputsFound, firstColumn;
    for (int a = 1; a <= AlgorithmCount; ++a) {
        SCOPED_TRACE(a);
        std::array<int, 4> onBus{};
        // Modes 3 and 4 refer back to a remembered self-feedback input, so one of mode 6 or 7 must
        // come earlier in the walk. In algorithm 36, operator 3's code 6 (mode 6) comes before
        // operator 1's code 49 (modes 1 and 3).
        int remembered = 0;  // self-feedback inputs met so far, walking from operator 6
        for (int op = 6; op >= 1; --op) {
            const int code = AlgorithmInputCode(a, op);
            codesFound.insert(code);
            outputsFound.insert(AlgorithmOutputDestination(a, op));
            // The low two bits of an output give its feedback bus, 0 meaning none. Algorithm 1's
            // outputs 5, 18 and 19 land on buses 1, 2 and 3, while 16 and 4 land on 0.
            ++onBus[static_cast<std::size_t>(AlgorithmOutputDestination(a, op) & 3)];
            for (int input = 1; input <= 2; ++input) {
                const int mode = InputMode(static_cast<std::int16_t>(code), input);
                // Modes 2 and 5 occur in no row.
                EXPECT_TRUE(mode != 2 && mode != 5);
                if (mode == 6 || mode == 7) ++remembered;
                if (mode == 3 || mode == 4) {
                    EXPECT_GT(remembered, 0) << "OP" << op << " names no operator";
                }
            }
        }
        // Column 1 is operator 6's input code.
        firstColumn.insert(AlgorithmTable()(a, 1));
        // A bus is fed by at most one operator, except in algorithm 4, whose outputs 15 and 19
        // both have low bits 3.
        for (int bus = 1; bus <= 3; ++bus) EXPECT_LE(onBus[static_cast<std::size_t>(bus)], a == 4 ? 2 : 1);
    }
    // Equal sets mean every listed code and output occurs somewhere, and nothing else occurs.
    EXPECT_EQ(codesFound, codes);
    EXPECT_EQ(outputsFound, outputs);
    EXPECT_EQ(firstColumn, (std::set<int>{0, 96, 118}));
    // Algorithm 4: operators 6 and 4 both feed bus 3, none bus 1.
    EXPECT_EQ(AlgorithmOutputDestination(4, 6) & 3, 3);
    EXPECT_EQ(AlgorithmOutputDestination(4, 4) & 3, 3);
    for (int op = 1; op <= 6; ++op) EXPECT_NE(AlgorithmOutputDestination(4, op) & 3, 1);
    // Algorithm 45 connects no operator inputs at all.
    for (int op = 1; op <= 6; ++op) EXPECT_EQ(AlgorithmInputCode(45, op), 0);
}

// Each code maps to a pair of input modes. 144 is the only code here giving mode 1 on both inputs,
// which makes it the two-operator connection.
TEST_F(AlgorithmTableTest, ACodeGivesAModeToEachInputAnd144TwoOperatorConnections) {
    struct Case {
        int code, input1, input2;
    };
    const Case cases[] = {{0, 0, 0},  {1, 1, 0},  {3, 3, 0},   {6, 6, 0},   {49, 1, 3},
                          {52, 4, 3}, {96, 0, 6}, {113, 1, 7}, {118, 6, 7}, {144, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(InputMode(static_cast<std::int16_t>(c.code), 1), c.input1) << c.code;
        EXPECT_EQ(InputMode(static_cast<std::int16_t>(c.code), 2), c.input2) << c.code;
    }
}

}  // namespace
}  // namespace corvane
