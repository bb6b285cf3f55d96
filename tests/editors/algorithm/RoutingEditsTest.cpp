// The rules of the routing grid's edits, without the synthesizer: the cells'
// value texts, a routing change, a feedback source step, and what an
// algorithm change shows (the bytes it writes open the grid it showed).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/NumberText.h"
#include "editors/algorithm/RoutingEdits.h"
#include "editors/algorithm/RoutingGridSupport.h"
#include "platform/ModuleState.h"
#include "support/ScopedServices.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {
namespace {

using namespace test;
using namespace GridCells;

class RoutingEditsTest : public testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        Initialise_Algorithm_Table();
    }
    void TearDown() override { ResetAllState(); }

    // An algorithm applied as the algorithm scroll bar applies it.
    static void ChangeAlgorithm(RoutingGrid& g, int a) {
        g.CurrentCell = FeedbackSource(1);
        Algorithm_Scroll_Change(g, a);
    }

    ScopedServices services;
};

TEST_F(RoutingEditsTest, CellsValueNamesRangesAndSections) {
    for (int cell = 0; cell <= 35; ++cell) EXPECT_EQ(CellSection(cell), DestinationSection) << cell;
    for (int cell = 54; cell <= 56; ++cell) EXPECT_EQ(CellSection(cell), FeedbackSection) << cell;
    for (int cell : {36, 41, 48, 53, 60, 84, 90}) EXPECT_EQ(CellSection(cell), NoSection) << cell;
    for (int cell = 0; cell <= 56; ++cell) {
        EXPECT_EQ(CellMin(cell), 0);
        EXPECT_EQ(CellMax(cell), cell <= 29 ? 2 : cell <= 53 ? 7 : 5) << cell;
    }
    const char* const names[16] = {"Feedback",    "OP1", "OP2", "OP3", "OP4", "OP5", "OP6", "Destination",
                                   "off",         "in1", "in2", "",    "",    "",    "",    ""};
    for (std::size_t i = 0; i < 16; ++i) EXPECT_STREQ(ValueNames[i], names[i]) << i;
    EXPECT_STREQ(ValueNames[FeedbackSection], "Feedback");
    EXPECT_STREQ(ValueNames[DestinationSection], "Destination");
}

TEST_F(RoutingEditsTest, TextsReadAsTheSpinnerValuesOfTheirCells) {
    RoutingGrid g = LoadedGrid(AlgorithmElement(45));
    struct Case {
        int cell;
        const char* text;
        int value;
    };
    const Case cases[] = {
        {0, "off", 0},  {18, "in1", 1}, {29, " in2 ", 2}, {54, "OP1", 0}, {55, "OP4", 3},
        {56, "OP6", 5}, {36, "-", 0},   {48, " 3", 3},    {53, "0", 0},   {41, "+5", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(Algorithm_Text_To_Value(g, c.text, c.cell), c.value) << c.text;
    EXPECT_TRUE(services.ui.boxes.empty());

    // A level above the cell's range is held to it, and the cell shows it.
    g.Show(Level(1, 2), " 9");
    EXPECT_EQ(Algorithm_Text_To_Value(g, g.Text(Level(1, 2)), Level(1, 2)), 7);
    EXPECT_EQ(g.Text(Level(1, 2)), " 7");

    // A name outside the cell's section: the box, and no value.
    EXPECT_EQ(Algorithm_Text_To_Value(g, "Unused", 54), -1);
    ASSERT_EQ(services.ui.boxes.size(), 1u);
    EXPECT_EQ(services.ui.boxes[0].text, "Unused is not valid data, please re-enter ");
    EXPECT_EQ(services.ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Algorithm_Text_To_Value(g, "use", 3), -1);
    EXPECT_EQ(Algorithm_Text_To_Value(g, "IN 1", 5), -1);
    EXPECT_EQ(services.ui.boxes.size(), 3u);

    // The byte cells take no spinner, and keep their texts.
    g.Show(ByteCell(20, 1), " 17");
    EXPECT_EQ(Algorithm_Text_To_Value(g, " 17", ByteCell(20, 1)), -1);
    EXPECT_EQ(g.Text(ByteCell(20, 1)), " 17");
    EXPECT_EQ(Algorithm_Text_To_Value(g, " 0", 60), -1);
    EXPECT_EQ(Algorithm_Text_To_Value(g, " 2", Algorithm), -1);
    EXPECT_EQ(services.ui.boxes.size(), 3u);
}

TEST_F(RoutingEditsTest, ValuesShowTheirTexts) {
    for (int v = 0; v <= 2; ++v) {
        RoutingGrid g = LoadedGrid(AlgorithmElement(45));
        EXPECT_EQ(Algorithm_Value_To_Text(g, v, Routing(RowAwm, 2)),
                  (CellShown{ValueNames[static_cast<std::size_t>(8 + v)], static_cast<std::int16_t>(v)}));
    }
    // Bus 1 alone in use: every operator is free for it.
    AfmElement e = AlgorithmElement(45);
    for (int n = 1; n <= 5; ++n) e[AfmElement::Operator(n) + 21] = 20;
    RoutingGrid g = LoadedGrid(e);
    for (int v = 0; v <= 5; ++v)
        EXPECT_EQ(Algorithm_Value_To_Text(g, v, 54),
                  (CellShown{"OP" + std::to_string(v + 1), static_cast<std::int16_t>(v)}));
    EXPECT_EQ(g.PreviousFeedbackSource, 6);
    EXPECT_EQ(Algorithm_Value_To_Text(g, 3, Level(2, 4)), (CellShown{" 3", std::nullopt}));
}

TEST_F(RoutingEditsTest, ARoutingTakesAFreeInputAndFillsTheOperator) {
    RoutingGrid g = LoadedGrid(AlgorithmElement(45));
    const int noise = Routing(RowNoise, 3), fb1 = Routing(RowFeedback1, 3), awm = Routing(RowAwm, 3);

    EXPECT_EQ(Set_Algorithm_Connection(g, "in1", noise), (CellShown{"in1", 1}));
    g.Show(noise, "in1");
    EXPECT_EQ(g.Text(Source(1, 3)), "Noise");
    EXPECT_EQ(g.Text(Level(1, 3)), "0");
    EXPECT_EQ(g.Text(fb1), "off");

    // Input 1 taken: "in1" takes input 2, and the operator is full.
    EXPECT_EQ(Set_Algorithm_Connection(g, "in1", fb1), (CellShown{"in2", 2}));
    g.Show(fb1, "in2");
    EXPECT_EQ(g.Text(Source(2, 3)), "FBS 1");
    EXPECT_EQ(g.Text(Level(2, 3)), "0");
    for (int row : {RowFeedback2, RowFeedback3, RowAwm}) {
        EXPECT_EQ(g.Text(Routing(row, 3)), "use");
        EXPECT_FALSE(g.Enabled(Routing(row, 3)));
    }

    // Releasing input 1 frees the operator again.
    EXPECT_EQ(Set_Algorithm_Connection(g, "off", noise), (CellShown{"off", 0}));
    EXPECT_EQ(g.Text(Source(1, 3)), "off");
    EXPECT_EQ(g.Text(Level(1, 3)), "-");
    for (int row : {RowFeedback2, RowFeedback3, RowAwm}) {
        EXPECT_EQ(g.Text(Routing(row, 3)), "off");
        EXPECT_TRUE(g.Enabled(Routing(row, 3)));
    }

    // From input 2 to input 1, and back.
    EXPECT_EQ(Set_Algorithm_Connection(g, "in1", fb1), (CellShown{"in1", 1}));
    g.Show(fb1, "in1");
    EXPECT_EQ(g.Text(Source(1, 3)), "FBS 1");
    EXPECT_EQ(g.Text(Source(2, 3)), "off");
    EXPECT_EQ(g.Text(Level(2, 3)), "-");
    EXPECT_EQ(Set_Algorithm_Connection(g, "in2", fb1), (CellShown{"in2", 2}));
    g.Show(fb1, "in2");
    EXPECT_EQ(g.Text(Source(1, 3)), "off");
    EXPECT_EQ(g.Text(Source(2, 3)), "FBS 1");

    // "in2" from "off" while input 2 is taken takes input 1 ("in1").
    EXPECT_EQ(Set_Algorithm_Connection(g, "in2", awm), (CellShown{"in1", 1}));
    g.Show(awm, "in1");
    EXPECT_EQ(g.Text(Source(1, 3)), "AWM");
    EXPECT_EQ(g.Text(Routing(RowNoise, 3)), "use");
    // ... and a cell routed into input 1 stays there.
    EXPECT_EQ(Set_Algorithm_Connection(g, "in2", awm), (CellShown{"in1", 1}));
    EXPECT_EQ(g.Text(Source(1, 3)), "AWM");
    EXPECT_EQ(g.Text(Source(2, 3)), "FBS 1");
}

// Each row routed into each input of a free operator writes that input's
// source code into bytes 20 and 19: feedback buses 1 and 2 as 6, 7 or 60h,
// 70h, bus 3 as 8 or byte 19 alone, noise as 0Ah or 20h with byte 19, the
// AWM element as 2 or 20h.
TEST_F(RoutingEditsTest, EachRowRoutedIntoEachInputWritesItsSourceCode) {
    struct Case {
        int row, input, b20, b19;
    };
    const Case cases[] = {
        {RowFeedback1, 1, 6, 0},    {RowFeedback1, 2, 0x60, 0}, {RowFeedback2, 1, 7, 0}, {RowFeedback2, 2, 0x70, 0},
        {RowFeedback3, 1, 8, 0},    {RowFeedback3, 2, 0, 1},    {RowNoise, 1, 0x0A, 0},   {RowNoise, 2, 0x20, 1},
        {RowAwm, 1, 2, 0},          {RowAwm, 2, 0x20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " into input " << c.input);
        RoutingGrid g = LoadedGrid(AlgorithmElement(45));
        g.CurrentCell = -1;
        ASSERT_TRUE(Take_Cell(g, Routing(c.row, 3)).has_value());
        Spinner_Change(g, c.input);
        EXPECT_EQ(g.Text(Routing(c.row, 3)), c.input == 1 ? "in1" : "in2");
        EXPECT_EQ(CellNumber(g.Text(ByteCell(20, 3))), c.b20);
        EXPECT_EQ(CellNumber(g.Text(ByteCell(19, 3))), c.b19);
    }
}

TEST_F(RoutingEditsTest, AnOperatorConnectionLeavesInput2ForTheRouting) {
    RoutingGrid g = LoadedGrid(AlgorithmElement(1));
    EXPECT_EQ(Set_Algorithm_Connection(g, "in1", Routing(RowNoise, 1)), (CellShown{"in2", 2}));
    EXPECT_EQ(g.Text(Source(1, 1)), "OP 2");
    EXPECT_EQ(g.Text(Source(2, 1)), "Noise");
    EXPECT_EQ(g.Text(Level(2, 1)), "0");
}

TEST_F(RoutingEditsTest, AFeedbackSourceStepsPastTheOperatorsOtherBusesShow) {
    struct Case {
        int cell;
        std::array<const char*, 3> shown;  // cells 54-56
        int proposed;
        int result;
    };
    const Case cases[] = {
        {56, {"OP2", "OP1", "OP3"}, 2, 3},  // bus 3 down from 3, buses at 2 and 1: stays
        {56, {"OP2", "OP3", "OP1"}, 2, 4},  // up from 1 past 2 and 3
        {54, {"OP6", "OP5", "OP4"}, 5, 3},  // down from 6 past 5 and 4
        {54, {"OP6", "OP1", "OP2"}, 1, 3},  // a large step down onto 1 and 2
        {54, {"OP1", "OP6", "OP5"}, 6, 4},  // a large step up onto 6 and 5
        {55, {"OP4", "OP3", "OP6"}, 4, 3},  // up onto 4 with 6 taken: back below, where it was
        {55, {"OP4", "OP2", "Unused"}, 3, 3}, {55, {"OP1", "OP2", "Unused"}, 1, 2},  // down onto 1: stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown[0] << " " << c.shown[1] << " " << c.shown[2] << ": cell " << c.cell
                                        << " to OP" << c.proposed);
        RoutingGrid g;
        for (int b = 1; b <= 3; ++b) g.Show(FeedbackSource(b), c.shown[static_cast<std::size_t>(b - 1)]);
        EXPECT_EQ(Next_Feedback_Source(g, "OP" + std::to_string(c.proposed), c.cell), c.result);
        EXPECT_EQ(g.PreviousFeedbackSource, LastDigit(c.shown[static_cast<std::size_t>(c.cell - 54)]));
    }
}

// Every algorithm: the grid an algorithm change shows is the grid the bytes
// it wrote open with (the byte cells by their numbers: the change writes
// its constants without the blank).
TEST_F(RoutingEditsTest, TheBytesAnAlgorithmChangeWritesOpenTheGridItShowed) {
    for (int a = 1; a <= AlgorithmCount; ++a) {
        SCOPED_TRACE(a);
        AfmElement start = AlgorithmElement(45);
        SetOperatorBytes(start, 2, 1, 0x6A, 20, 0x7F);
        RoutingGrid changed = LoadedGrid(start);
        ChangeAlgorithm(changed, a);
        EXPECT_EQ(changed.Text(Algorithm), NumberText(a));
        EXPECT_EQ(changed.Algorithm, a);

        AfmElement written = start;
        written[AfmElement::Common] = static_cast<Byte>(a - 1);
        for (int n = 1; n <= 6; ++n)
            SetOperatorBytes(written, n, changed.OperatorByte(19, n), changed.OperatorByte(20, n),
                             changed.OperatorByte(21, n), changed.OperatorByte(22, n));
        const RoutingGrid opened = LoadedGrid(written);
        // Algorithm 43's operator 6: the change shows its second
        // self-feedback input on the next bus, while the bytes it writes route
        // that input through the operator's own bus, as the grid opens.
        struct Differs {
            int cell;
            const char* changed;
            const char* opened;
        };
        std::vector<Differs> differs;
        if (a == 43)
            differs = {{Source(2, 6), "FBF 2", "FBF 1"},
                       {Routing(RowFeedback1, 6), "IN 1", "IN 2"},
                       {Routing(RowFeedback2, 6), "IN 2", "use"}};
        for (const Differs& d : differs) {
            EXPECT_EQ(changed.Text(d.cell), d.changed) << "cell " << d.cell;
            EXPECT_EQ(opened.Text(d.cell), d.opened) << "cell " << d.cell;
            EXPECT_FALSE(changed.Enabled(d.cell) || opened.Enabled(d.cell)) << "cell " << d.cell;
        }
        for (int cell = 0; cell < Count; ++cell) {
            if (!Exists(cell)) continue;
            if (std::any_of(differs.begin(), differs.end(), [cell](const Differs& d) { return d.cell == cell; }))
                continue;
            const bool byteCell = cell >= 60 && cell <= 83;
            if (byteCell)
                EXPECT_EQ(CellNumber(opened.Text(cell)), CellNumber(changed.Text(cell))) << "cell " << cell;
            else
                EXPECT_EQ(opened.Text(cell), changed.Text(cell)) << "cell " << cell;
            EXPECT_EQ(opened.Enabled(cell), changed.Enabled(cell)) << "cell " << cell;
        }
        // Every input with a source at level 7, every other "-", and
        // nothing of the routing before.
        for (int n = 1; n <= 6; ++n) {
            int volume = 0;
            for (int i = 1; i <= 2; ++i) {
                const bool connected = changed.Text(Source(i, n)) != "off";
                EXPECT_EQ(changed.Text(Level(i, n)), connected ? " 7" : "-");
                volume += connected ? (i == 1 ? 7 : 56) : 0;
                const std::string& source = changed.Text(Source(i, n));
                EXPECT_TRUE(source.rfind("FBS", 0) != 0 && source != "Noise" && source != "AWM") << source;
            }
            EXPECT_EQ(changed.OperatorByte(22, n), volume);
            EXPECT_EQ(changed.OperatorByte(21, n), AlgorithmOutputDestination(a, n));
        }
    }
}

TEST_F(RoutingEditsTest, AnAlgorithmChangeWritesItsConnections) {
    RoutingGrid g = LoadedGrid(AlgorithmElement(45));
    ChangeAlgorithm(g, 1);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(g.Text(Source(1, n)), OperatorText(n + 1));
        EXPECT_EQ(g.Text(Level(1, n)), " 7");
        EXPECT_EQ(g.Text(Source(2, n)), "off");
        EXPECT_EQ(g.Text(Level(2, n)), "-");
        EXPECT_EQ(g.Text(ByteCell(20, n)), "1");
        EXPECT_EQ(g.Text(ByteCell(19, n)), "0");
        EXPECT_EQ(g.OperatorByte(22, n), 7);
    }
    EXPECT_EQ(g.Text(Source(1, 6)), "off");
    EXPECT_EQ(g.Text(ByteCell(20, 6)), "0");
    EXPECT_EQ(g.OperatorByte(21, 6), 5);
    EXPECT_EQ(g.OperatorByte(21, 5), 18);
    EXPECT_EQ(g.OperatorByte(21, 4), 19);

    ChangeAlgorithm(g, 2);
    EXPECT_EQ(g.Text(ByteCell(20, 4)), "17");
    EXPECT_EQ(g.Text(ByteCell(19, 4)), "1");
    EXPECT_EQ(g.OperatorByte(22, 4), 63);
    EXPECT_EQ(g.Text(Source(2, 4)), "OPa");

    ChangeAlgorithm(g, 43);
    const int bytes[6][4] = {{0, 1, 20, 63}, {0, 1, 20, 63},    {0, 1, 20, 63},
                             {0, 1, 4, 63},  {0, 0x71, 18, 63}, {0, 0x66, 5, 63}};
    for (int n = 1; n <= 6; ++n)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(g.OperatorByte(19 + b, n), bytes[n - 1][b]) << "OP" << n << " byte " << 19 + b;

    ChangeAlgorithm(g, 45);
    for (int n = 1; n <= 6; ++n) {
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(g.Text(Source(i, n)), "off");
            EXPECT_EQ(g.Text(Level(i, n)), "-");
        }
        EXPECT_EQ(g.OperatorByte(19, n), 0);
        EXPECT_EQ(g.OperatorByte(20, n), 0);
        EXPECT_EQ(g.OperatorByte(22, n), 0);
    }
}

// The walk of an algorithm change puts a second self-feedback input on the
// bus after the operator's own, when there is one; past bus 3 there is none,
// and the input shows the operator's own bus, which the bytes written route
// it through (input 2 code 8: byte 19 set, no bits in byte 20).
TEST_F(RoutingEditsTest, AnAlgorithmChangesSecondSelfFeedbackInputTakesTheNextBusOnlyBelowBus3) {
    struct Case {
        int bus;
        const char* input2;
        int row;  // the routing row showing "IN 2"
        int b19, b20;
    };
    const Case cases[] = {
        {1, "FBF 2", RowFeedback2, 0, 0x66},
        {2, "FBF 3", RowFeedback3, 0, 0x77},
        {3, "FBF 3", RowFeedback3, 1, 0x08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "operator 6 on bus " << c.bus);
        RoutingGrid g = LoadedGrid(AlgorithmElement(45));
        for (int cell = 0; cell <= 29; ++cell) g.Show(cell, "off", true);
        for (int n = 1; n <= 6; ++n) g.ShowOperatorByte(21, n, AlgorithmOutputDestination(43, n) & 0x7C);
        g.ShowOperatorByte(21, 6, 4 + c.bus);
        Show_Feedback_Sources(g);
        Walk_Algorithm_Connections(g, 43, true);
        EXPECT_EQ(g.Text(Source(1, 6)), SelfFeedbackText(c.bus));
        EXPECT_EQ(g.Text(Source(2, 6)), c.input2);
        EXPECT_EQ(g.Text(Routing(c.bus - 1, 6)), c.row == c.bus - 1 ? "IN 2" : "IN 1");
        EXPECT_EQ(g.Text(Routing(c.row, 6)), "IN 2");
        EXPECT_FALSE(g.Enabled(Routing(c.row, 6)));
        for (int row = 0; row < RoutingRows; ++row) {
            if (row == c.row || row == c.bus - 1) continue;
            EXPECT_EQ(g.Text(Routing(row, 6)), "use") << "row " << row;
            EXPECT_FALSE(g.Enabled(Routing(row, 6))) << "row " << row;
        }
        EXPECT_EQ(g.OperatorByte(19, 6), c.b19);
        EXPECT_EQ(g.OperatorByte(20, 6), c.b20);
        EXPECT_EQ(g.Text(Source(2, 4)), "OP 6");
    }
}

TEST_F(RoutingEditsTest, TheScrollBarActsOnlyWithACellCurrentOrDuringAReset) {
    RoutingGrid g = LoadedGrid(AlgorithmElement(45));
    Algorithm_Scroll_Change(g, 1);
    EXPECT_EQ(g.Text(Algorithm), " 45");
    EXPECT_EQ(g.Text(Source(1, 1)), "off");
    Loaded().ResetInProgress = -1;
    Algorithm_Scroll_Change(g, 1);
    Loaded().ResetInProgress = 0;
    EXPECT_EQ(g.Text(Algorithm), " 1");
    EXPECT_EQ(g.Text(Source(1, 1)), "OP 2");
    EXPECT_EQ(g.CurrentCell, -1);

    g.CurrentCell = Level(1, 1);
    Algorithm_Scroll_Change(g, 2);
    EXPECT_EQ(g.CurrentCell, Level(1, 1));
}

TEST_F(RoutingEditsTest, AFeedbackSourceChangeMarksTheVoiceForTheNextSaveAndAnAlgorithmChangeDoesNot) {
    std::int16_t& mark = Loaded().ChecksumTable[ChecksumRowStructure][ChecksumColStructure];
    RoutingGrid g = LoadedGrid(AlgorithmElement(1));
    mark = 123;
    ChangeAlgorithm(g, 2);
    EXPECT_EQ(mark, 123);

    mark = 0;
    g.CurrentCell = -1;
    ASSERT_EQ(Take_Cell(g, 54), 5);
    EXPECT_EQ(Spinner_Change(g, 4), std::optional<std::int16_t>(2));
    EXPECT_EQ(g.Text(54), "OP3");
    EXPECT_EQ(mark, -1);

    // A voice mode change's mark stays.
    mark = -2;
    ChangeAlgorithm(g, 3);
    EXPECT_EQ(mark, -2);
    g.CurrentCell = -1;
    ASSERT_EQ(Take_Cell(g, 54), 5);
    Spinner_Change(g, 3);
    EXPECT_EQ(mark, -2);
}

TEST_F(RoutingEditsTest, ACellTakesTheSpinnerOnlyWhenItsTextIsAValue) {
    RoutingGrid g = LoadedGrid(AlgorithmElement(4));  // bus 1 unused
    EXPECT_EQ(Take_Cell(g, 54), std::nullopt);        // disabled: no click
    EXPECT_EQ(g.CurrentCell, -1);
    EXPECT_EQ(Take_Cell(g, Routing(RowNoise, 6)), std::optional<std::int16_t>(0));
    EXPECT_EQ(g.CurrentCell, Routing(RowNoise, 6));
    EXPECT_EQ(Take_Cell(g, Algorithm), std::nullopt);
    EXPECT_EQ(g.CurrentCell, Routing(RowNoise, 6));
    EXPECT_EQ(Take_Cell(g, 58), std::nullopt);
    EXPECT_EQ(Take_Cell(g, ByteCell(21, 6)), std::nullopt);
    EXPECT_EQ(g.CurrentCell, -1);
    EXPECT_EQ(Spinner_Change(g, 1), std::nullopt);
    EXPECT_EQ(g.Text(Routing(RowNoise, 6)), "off");
}

}  // namespace
}  // namespace corvane
