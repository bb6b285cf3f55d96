// The routing grid filled from an AFM element: the byte cells, the
// algorithm's connections from the table, the feedback sources, the user's
// routings decoded from bytes 19 and 20, and the levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/algorithm/RoutingGridSupport.h"
#include "platform/ModuleState.h"

namespace corvane {
namespace {

using namespace test;
using namespace GridCells;

// Each test gets cleared module state and a freshly built algorithm table before any grid is
// loaded, and is cleared again afterwards, so no grid, table or loaded-voice value carries from
// one test to the next.
class RoutingGridTest : public testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        // The table is built after the reset, so every test loads against cleared state plus this
        // one freshly built table.
        Initialise_Algorithm_Table();
    }
    void TearDown() override { ResetAllState(); }
};

struct Expected {
    int cell;
    const char* text;
    bool enabled;
};

// Checks each listed cell's text and clickability, tagging every failure with its cell number so a
// mismatch in a long list names the cell at fault.
void ExpectCells(const RoutingGrid& g, std::initializer_list<Expected> cells) {
    for (const Expected& e : cells) {
        EXPECT_EQ(g.Text(e.cell), e.text) << "cell " << e.cell;
        EXPECT_EQ(g.Enabled(e.cell), e.enabled) << "cell " << e.cell;
    }
}

// Checks every routing row of operator n against one text and one enabled state, e.g. "use"/false
// when all of its rows are taken, or "off"/true when all are free.
void ExpectRoutingCells(const RoutingGrid& g, int n, const char* text, bool enabled) {
    for (int row = 0; row < RoutingRows; ++row) {
        EXPECT_EQ(g.Text(Routing(row, n)), text) << "OP" << n << " row " << row;
        EXPECT_EQ(g.Enabled(Routing(row, n)), enabled) << "OP" << n << " row " << row;
    }
}

// Input 2's sources sit 12 cells after input 1's (33 to 45) and each level 6 after its source (33
// to 39). The byte cells and structure cells list operator 6 first (ByteCell(19, 6) is 60,
// Structure(1) is 89). Exactly 88 of the Count cell numbers exist, and gaps such as 57 and 59, a
// number past the end (91) and -1 all report false.
TEST_F(RoutingGridTest, CellNumbersFollowTheGridsRules) {
    EXPECT_EQ(Routing(RowNoise, 1), 18);
    EXPECT_EQ(Routing(RowAwm, 6), 29);
    EXPECT_EQ(Source(1, 4), 33);
    EXPECT_EQ(Level(1, 4), 39);
    EXPECT_EQ(Source(2, 4), 45);
    EXPECT_EQ(Level(2, 4), 51);
    EXPECT_EQ(FeedbackSource(3), 56);
    EXPECT_EQ(ByteCell(19, 6), 60);
    EXPECT_EQ(ByteCell(20, 1), 71);
    EXPECT_EQ(ByteCell(21, 6), 72);
    EXPECT_EQ(ByteCell(22, 1), 83);
    EXPECT_EQ(Structure(6), 84);
    EXPECT_EQ(Structure(1), 89);
    int cells = 0;
    for (int c = 0; c < Count; ++c) cells += Exists(c);
    EXPECT_EQ(cells, 88);
    EXPECT_FALSE(Exists(57) || Exists(59) || Exists(91) || Exists(-1));
}

// CellNumber accepts a leading space and gives 0 for any text that is not a number, such as "-" or
// "OP 5". LastDigit reads only the final character, so "" and "Unused" give 0. Operator and
// self-feedback texts carry a space before the digit, but feedback source texts ("OP6") do not.
TEST_F(RoutingGridTest, ReadsNumbersAndTheNumberInTheLastCharacter) {
    EXPECT_EQ(CellNumber(" 17"), 17);
    EXPECT_EQ(CellNumber("17"), 17);
    EXPECT_EQ(CellNumber("-"), 0);
    EXPECT_EQ(CellNumber("OP 5"), 0);
    EXPECT_EQ(CellNumber("Unused"), 0);
    EXPECT_EQ(LastDigit("OP4"), 4);
    EXPECT_EQ(LastDigit("Unused"), 0);
    EXPECT_EQ(LastDigit("IN 2"), 2);
    EXPECT_EQ(LastDigit(""), 0);
    EXPECT_EQ(OperatorText(5), "OP 5");
    EXPECT_EQ(SelfFeedbackText(1), "FBF 1");
    EXPECT_EQ(FeedbackRoutingText(3), "FBS 3");
    EXPECT_EQ(AlgorithmInputText(2), "IN 2");
    EXPECT_EQ(FeedbackSourceText(6), "OP6");
}

TEST_F(RoutingGridTest, InputSourceCellsNeverTakeAClick) {
    const RoutingGrid g;
    // On a grid that was never loaded, only the two input source ranges (30-35 for input 1, 42-47
    // for input 2) are disabled. CurrentCell -1 marks that no cell is selected.
    for (int c = 0; c < Count; ++c) EXPECT_EQ(g.Enabled(c), !((c >= 30 && c <= 35) || (c >= 42 && c <= 47))) << c;
    EXPECT_EQ(g.CurrentCell, -1);
}

TEST_F(RoutingGridTest, AnOperatorWithTheSecondConnectionOfCode144) {
    AfmElement e = AlgorithmElement(2);
    SetOperatorBytes(e, 4, 1, 17, 7, 63);
    const RoutingGrid g = LoadedGrid(e);
    // Operator 4's bytes 1, 17, 7, 63 give its structure cell (86) the value 144. Both inputs then
    // take sources and show level 7 from byte 22's 63, and all of its routing rows are taken.
    ExpectCells(g, {{33, "OP 5", false}, {45, "OPa", false}, {39, " 7", true}, {51, " 7", true}});
    ExpectRoutingCells(g, 4, "use", false);
    ExpectCells(g, {{54, "OP6", true}, {55, "OP5", true}, {56, "OP4", true}});
    // Cells 84-89 are the structure cells, operator 6 first. Cell 90 shows " 2", one more than the
    // stored algorithm byte of 1.
    ExpectCells(g, {{84, " 0", true},
                    {85, " 0", true},
                    {86, " 144", true},
                    {87, " 1", true},
                    {88, " 1", true},
                    {89, " 1", true},
                    {90, " 2", true}});
    // The byte cells, operator 6 on the left.
    ExpectCells(g, {{ByteCell(19, 4), " 1", true},
                    {ByteCell(20, 4), " 17", true},
                    {ByteCell(21, 4), " 7", true},
                    {ByteCell(22, 4), " 63", true},
                    {ByteCell(21, 6), " 5", true}});
    EXPECT_EQ(g.Algorithm, 2);
    EXPECT_EQ(g.CurrentCell, -1);
    // Operators 1-3 take the next operator at input 1, level 0 from byte 22.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(g.Text(Source(1, n)), OperatorText(n + 1));
        // An input that has a source shows its level even when it is 0, as here, while an input
        // without a source shows "-".
        EXPECT_EQ(g.Text(Level(1, n)), " 0");
        EXPECT_EQ(g.Text(Source(2, n)), "off");
        EXPECT_EQ(g.Text(Level(2, n)), "-");
        ExpectRoutingCells(g, n, "off", true);
    }
}

// Under algorithm 4 the first feedback source cell is "Unused" and disabled, while cells 55 and 56
// name OP5 and OP4.
TEST_F(RoutingGridTest, TwoOperatorsOnOneBusShowTheLowest) {
    const RoutingGrid g = LoadedGrid(AlgorithmElement(4));
    ExpectCells(g, {{54, "Unused", false}, {55, "OP5", true}, {56, "OP4", true}});
}

TEST_F(RoutingGridTest, UserRoutingsDecodeFromBytes19And20) {
    AfmElement e = AlgorithmElement(45);
    // Byte 22 holds both levels, input 1 in its low three bits and input 2 in the next three. For
    // example, 0x1D is binary 011 101, giving 5 and 3, and 0x18 gives 0 and 3; input 1 shows "-"
    // for that 0 because it has no source.
    SetOperatorBytes(e, 1, 0, 0x6A, 20, 0x1D);  // noise into input 1, bus 1 into input 2
    SetOperatorBytes(e, 2, 1, 0x00, 20, 0x18);  // bus 3 into input 2
    const RoutingGrid g = LoadedGrid(e);
    ExpectCells(g, {{Routing(RowNoise, 1), "in1", true},
                    {Routing(RowFeedback1, 1), "in2", true},
                    {Source(1, 1), "Noise", false},
                    {Source(2, 1), "FBS 1", false},
                    {Level(1, 1), " 5", true},
                    {Level(2, 1), " 3", true}});
    for (int row : {RowFeedback2, RowFeedback3, RowAwm}) ExpectCells(g, {{Routing(row, 1), "use", false}});
    ExpectCells(g, {{Routing(RowFeedback3, 2), "in2", true},
                    {Source(1, 2), "off", false},
                    {Source(2, 2), "FBS 3", false},
                    {Level(1, 2), "-", true},
                    {Level(2, 2), " 3", true}});
    for (int row : {RowFeedback1, RowFeedback2, RowNoise, RowAwm}) ExpectCells(g, {{Routing(row, 2), "off", true}});
    for (int n = 3; n <= 6; ++n) ExpectRoutingCells(g, n, "off", true);
}

TEST_F(RoutingGridTest, EverySourceCodeOfEachInputPutsItsRoutingOrNothing) {
    struct Case {
        int b19, b20;
        int row;  // -1: nothing
        const char* text;
        const char* source;
    };
    // In these cases, input 1's code is byte 20's low nibble, and input 2's is byte 19 times 8
    // plus byte 20's high nibble. Both share 2 for AWM, 6-8 for FBS 1-3 and 10 for Noise. For
    // example, bytes 1, 0x20 give 8 + 2 = 10, Noise on input 2, and bytes 2, 0x20 give 18, which
    // routes nothing.
    const Case cases[] = {
        {0, 0x02, RowAwm, "in1", "AWM"},
        {0, 0x06, RowFeedback1, "in1", "FBS 1"},
        {0, 0x07, RowFeedback2, "in1", "FBS 2"},
        {0, 0x08, RowFeedback3, "in1", "FBS 3"},
        {0, 0x0A, RowNoise, "in1", "Noise"},
        {0, 0x20, RowAwm, "in2", "AWM"},
        {1, 0x20, RowNoise, "in2", "Noise"},
        {0, 0x60, RowFeedback1, "in2", "FBS 1"},
        {0, 0x70, RowFeedback2, "in2", "FBS 2"},
        {1, 0x00, RowFeedback3, "in2", "FBS 3"},
        {0, 0x05, -1, "", ""},
        {0, 0x0F, -1, "", ""},
        {1, 0x10, -1, "", ""},
        {0, 0x30, -1, "", ""},
        {2, 0x20, -1, "", ""},
        {0, 0x50, -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bytes 19, 20: " << c.b19 << ", " << c.b20);
        AfmElement e = AlgorithmElement(45);
        // Byte 22 is 0x3F, so both levels read 7 and any routed input shows " 7".
        SetOperatorBytes(e, 3, c.b19, c.b20, 20, 0x3F);
        const RoutingGrid g = LoadedGrid(e);
        for (int row = 0; row < RoutingRows; ++row)
            EXPECT_EQ(g.Text(Routing(row, 3)), row == c.row ? c.text : "off") << "row " << row;
        // The input number is the digit in "in1" or "in2". A case that routes nothing uses input
        // 0, so both inputs expect "off" and "-".
        const int input = c.row < 0 ? 0 : c.text[2] - '0';
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(g.Text(Source(i, 3)), i == input ? c.source : "off");
            EXPECT_EQ(g.Text(Level(i, 3)), i == input ? " 7" : "-");
        }
    }
}

// Operator 6 of algorithm 43 has two self-feedback inputs: at opening both
// show the bus the operator feeds (the bytes the algorithm change writes
// route both through it), and input 2's "IN 2" replaces input 1's "IN 1".
TEST_F(RoutingGridTest, SelfFeedbackOnTwoInputsAndOperatorsRememberedInTheWalk) {
    AfmElement e = AlgorithmElement(43);
    // Byte 21 of operator 6 holds 4 plus its bus, so 5 puts it on bus 1. In byte 20, 0x66 names
    // FBS 1 on both inputs.
    SetOperatorBytes(e, 6, 0, 0x66, 5, 63);
    SetOperatorBytes(e, 5, 0, 0x71, 18, 63);
    SetOperatorBytes(e, 4, 0, 1, 4, 63);
    for (int n = 1; n <= 3; ++n) SetOperatorBytes(e, n, 0, 1, 20, 63);
    const RoutingGrid g = LoadedGrid(e);
    // Cell 5 is the cell the next test reaches as Routing(c.bus - 1, 6) for bus 1, so input 2's
    // "IN 2" holds that routing row.
    ExpectCells(g, {{Source(1, 6), "FBF 1", false},
                    {Source(2, 6), "FBF 1", false},
                    {5, "IN 2", false},
                    {11, "use", false},
                    {Source(1, 5), "OP 6", false},
                    {Source(2, 5), "FBF 2", false},
                    {Routing(RowFeedback2, 5), "IN 2", false}});
    for (int row : {RowFeedback3, RowNoise, RowAwm}) {
        ExpectCells(g, {{Routing(row, 6), "use", false}, {Routing(row, 5), "use", false}});
    }
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(g.Text(Source(1, n)), "OP 5");
        EXPECT_EQ(g.Text(Source(2, n)), "OP 6");
        EXPECT_EQ(g.Text(Level(1, n)), " 7");
        EXPECT_EQ(g.Text(Level(2, n)), " 7");
        ExpectRoutingCells(g, n, "use", false);
    }
    // All three feedback source cells are disabled here, and the third has no operator.
    ExpectCells(g, {{54, "OP6", false}, {55, "OP5", false}, {56, "Unused", false}});
}

// Whichever bus operator 6 of algorithm 43 feeds, both its self-feedback
// inputs show that bus, and its routing cells no bus past it: bus 3 is the
// last, and the "Noise" row stays a row of the operator's free cells.
TEST_F(RoutingGridTest, BothSelfFeedbackInputsShowTheBusTheOperatorFeeds) {
    struct Case {
        int bus, b19, b20;
    };
    // The byte pairs name the bus on both inputs at once. For example, bytes 1, 0x08 give 8 for
    // input 1 and 1×8 + 0 = 8 for input 2, which is FBS 3 on each.
    for (const Case& c : {Case{1, 0, 0x66}, Case{2, 0, 0x77}, Case{3, 1, 0x08}}) {
        SCOPED_TRACE(testing::Message() << "operator 6 on bus " << c.bus);
        AfmElement e = AlgorithmElement(43);
        SetOperatorBytes(e, 6, c.b19, c.b20, 4 + c.bus, 63);
        if (c.bus == 2) SetOperatorBytes(e, 5, 0, 0x71, 16, 63);  // operator 5 moved off bus 2
        const RoutingGrid g = LoadedGrid(e);
        const std::string fbf = SelfFeedbackText(c.bus);
        ExpectCells(g, {{Source(1, 6), fbf.c_str(), false},
                        {Source(2, 6), fbf.c_str(), false},
                        {Level(2, 6), " 7", true},
                        {Routing(c.bus - 1, 6), "IN 2", false},
                        {FeedbackSource(c.bus), "OP6", false}});
        for (int row = 0; row < RoutingRows; ++row)
            if (row != c.bus - 1) ExpectCells(g, {{Routing(row, 6), "use", false}});
        // The operator still names input 2 of the operators below.
        EXPECT_EQ(g.Text(Source(2, 4)), "OP 6");
        EXPECT_EQ(g.Text(Source(2, 1)), "OP 6");
    }
}

TEST_F(RoutingGridTest, AnInput2OfMode3NamesTheOperatorOfTheSelfFeedbackBeforeIt) {
    // These grids are loaded from default algorithm elements only, so every source shown comes
    // from the algorithm table and the default output bytes.
    const RoutingGrid g19 = LoadedGrid(AlgorithmElement(19));
    EXPECT_EQ(g19.Text(Source(1, 2)), "OP 3");
    EXPECT_EQ(g19.Text(Source(2, 2)), "OP 6");
    EXPECT_EQ(g19.Text(Source(2, 6)), "FBF 1");
    EXPECT_EQ(g19.Text(Routing(RowFeedback1, 6)), "IN 2");
    const RoutingGrid g36 = LoadedGrid(AlgorithmElement(36));
    EXPECT_EQ(g36.Text(Source(1, 1)), "OP 2");
    EXPECT_EQ(g36.Text(Source(2, 1)), "OP 3");
    EXPECT_EQ(g36.Text(Source(1, 3)), "FBF 1");
    // Algorithm 44: one self-feedback operator named by four inputs 1.
    const RoutingGrid g44 = LoadedGrid(AlgorithmElement(44));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(g44.Text(Source(1, n)), "OP 6") << n;
}

// The algorithm text cell shows the raw byte plus one, even above 44 (byte 50 shows " 51").
// Meanwhile, Algorithm is held at 45, so the grid draws algorithm 45's empty structure.
TEST_F(RoutingGridTest, AnAlgorithmByteAbove44ReadsAs45AndShowsAsRead) {
    AfmElement e = AlgorithmElement(45);
    e[AfmElement::Common] = 50;
    const RoutingGrid g = LoadedGrid(e);
    EXPECT_EQ(g.Text(Algorithm), " 51");
    EXPECT_EQ(g.Algorithm, 45);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(g.Text(Structure(n)), " 0");
        EXPECT_EQ(g.Text(Source(1, n)), "off");
        EXPECT_EQ(g.Text(Source(2, n)), "off");
    }
    e[AfmElement::Common] = 255;
    // Byte 255 shows " 256": the text does not wrap to 0.
    EXPECT_EQ(LoadedGrid(e).Text(Algorithm), " 256");
}

// A refill clears what the previous fill left: a routing cell left "use"
// takes the routing the element now holds and stays clickable, and no
// source text of the algorithm before lingers.
TEST_F(RoutingGridTest, ARefillStartsFromFreeRoutingCells) {
    // The first fill leaves operator 4's Noise row taken ("use", disabled), so the refill below
    // shows whether that cell is freed.
    AfmElement before = AlgorithmElement(2);
    SetOperatorBytes(before, 4, 1, 17, 7, 63);
    RoutingGrid g = LoadedGrid(before);
    ASSERT_EQ(g.Text(Routing(RowNoise, 4)), "use");
    ASSERT_FALSE(g.Enabled(Routing(RowNoise, 4)));

    AfmElement after = AlgorithmElement(45);
    // The byte 20 value 0x0A puts Noise into input 1, and byte 22's 0x05 gives level 5 on input 1
    // and 0 on input 2, which shows "-" since input 2 has no source.
    SetOperatorBytes(after, 4, 0, 0x0A, 20, 0x05);
    g.ElementCopy = after;
    // A selection set before the refill must be cleared back to -1 by the load.
    g.CurrentCell = 18;
    Load_AFMAlgorithm_Grid(g);
    ExpectCells(g, {{Routing(RowNoise, 4), "in1", true}, {Source(1, 4), "Noise", false}, {Level(1, 4), " 5", true}});
    ExpectCells(g, {{Source(2, 4), "off", false}, {Level(2, 4), "-", true}});
    EXPECT_EQ(g.CurrentCell, -1);

    // Algorithm 43's second self-feedback source does not linger on an
    // operator whose bus moved away from it (operator 6 feeds no bus here).
    AfmElement fbf = AlgorithmElement(43);
    SetOperatorBytes(fbf, 6, 0, 0x66, 5, 63);
    g.ElementCopy = fbf;
    Load_AFMAlgorithm_Grid(g);
    ASSERT_EQ(g.Text(Source(2, 6)), "FBF 1");
    AfmElement moved = AlgorithmElement(19);
    // Algorithm 19's default grid shows "FBF 1" on operator 6's input 2. A byte 21 of 0x10 must
    // therefore clear both that source and the first feedback source cell, even after algorithm 43
    // had filled them.
    SetOperatorBytes(moved, 6, 0, 0, 0x10, 0);
    g.ElementCopy = moved;
    Load_AFMAlgorithm_Grid(g);
    EXPECT_EQ(g.Text(Source(2, 6)), "off");
    EXPECT_EQ(g.Text(Level(2, 6)), "-");
    EXPECT_EQ(g.Text(Source(2, 2)), "OP 6");
    EXPECT_EQ(g.Text(FeedbackSource(1)), "Unused");
}

}  // namespace
}  // namespace corvane
