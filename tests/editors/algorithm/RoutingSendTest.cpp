// The routing grid's edits as the synthesizer receives them: each change's
// parameter changes and audition notes, and afterwards the simulated
// synthesizer's edit buffer equal to the loaded voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/NumberText.h"
#include "editors/algorithm/RoutingEdits.h"
#include "editors/algorithm/RoutingGridSupport.h"
#include "midi/LiveEditSupport.h"
#include "support/ParameterChange.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceLoader.h"

namespace corvane {
namespace {

using namespace test;
using namespace GridCells;

// Each test opens a voice, drives the grid model directly and compares the 11-byte messages the
// simulated synthesizer received with ParameterChange values built by hand, ending with
// ExpectSameEditBuffers.
class RoutingSendTest : public LiveEditFixture {
protected:
    void SetUp() override {
        LiveEditFixture::SetUp();
        // Runs after the base fixture has started, so the table is filled before any test calls
        // Open.
        Initialise_Algorithm_Table();
    }

    // Opens a voice of `mode` (an SY77 set) whose AFM element `number` holds
    // the routing of algorithm `a`, chooses that element on the toolbar and
    // fills the grid from it, as the window opens.
    // `volumes`, when given, are the six operators' bytes 22 (operator 1
    // first) in place of the algorithm's.
    void Open(int mode, int number, int a, std::optional<std::array<int, 6>> volumes = std::nullopt) {
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY77, mode));
        // `number` counts from 1, so element 1 is r.afm[0]; it must lie within the voice's AFM
        // records.
        AfmElement& element = r.afm[static_cast<std::size_t>(number - 1)];
        // The element's routing bytes are replaced with algorithm `a`'s before the voice is joined
        // and sent, so the synthesizer and the loaded voice start from the same routing.
        element = ChangedTo(element, a);
        // Operator n's byte 22 sits 22 bytes past AfmElement::Operator(n), and `volumes` is read
        // with operator 1 at index 0.
        if (volumes)
            for (int n = 1; n <= 6; ++n)
                element[AfmElement::Operator(n) + 22] = static_cast<Byte>((*volumes)[static_cast<std::size_t>(n - 1)]);
        // The ASSERTs here only leave Open, so callers wrap Open in ASSERT_NO_FATAL_FAILURE to
        // stop the test as well.
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, JoinVoiceMessage(r)));
        // Finds the toolbar slot (1 to 4) whose element is AFM element `number`; if several match,
        // the last one wins, and 0 means none does.
        int slot = 0;
        for (int s = 1; s <= 4; ++s) {
            const SlotElement se = ElementOfSlot(mode, s);
            if (se.kind == ElementKind::Afm && se.number == number) slot = s;
        }
        ASSERT_GT(slot, 0);
        Select_Element_Buffer(mode, slot);
        // The grid takes its copy from the loaded edit buffer, not from `element`; the equality
        // check below proves that the loaded voice holds the routing built above.
        grid.ElementCopy = Loaded().AfmEditBuffer;
        ASSERT_EQ(grid.ElementCopy, element);
        Load_AFMAlgorithm_Grid(grid);
        // Opening sends nothing, so clearing here leaves each test only the messages its own steps
        // cause.
        arrivals.clear();
    }

    // A click on a cell, then the spinner stepped to v; the spinner's move.
    std::optional<std::int16_t> Step(int cell, int v) {
        // With no cell current, every Step begins with a fresh click and never continues the cell
        // left current by an earlier step.
        grid.CurrentCell = -1;
        EXPECT_TRUE(Take_Cell(grid, cell).has_value()) << "cell " << cell << " takes no click";
        // Routing cells return the input the routing ends on, which can differ from v (noise asked
        // for input 1 lands on 2), while level steps return nullopt.
        return Spinner_Change(grid, v);
    }

    // Only a 3-byte note-on (status high nibble 9) with a non-zero velocity counts; a note-on with
    // velocity 0 is not counted.
    static bool Sounds(const MidiBytes& m) { return m.size() == 3 && (m[0] & 0xF0) == 0x90 && m[2] != 0; }

    // The parameter changes received, each with the number of audition
    // notes sounded after it.
    std::vector<std::pair<MidiBytes, int>> ChangesAndNotes() const {
        std::vector<std::pair<MidiBytes, int>> out;
        for (const MidiBytes& m : Received()) {
            // An 11-byte message counts as a parameter change; each sounding note is added to the
            // change before it, and notes before the first change are dropped.
            if (m.size() == 11)
                out.push_back({m, 0});
            else if (Sounds(m) && !out.empty())
                ++out.back().second;
        }
        return out;
    }

    // Tests that loop over cases assign RoutingGrid{} before each Open, so no cell or source
    // carries over from the last case.
    RoutingGrid grid;
};

TEST_F(RoutingSendTest, AnAlgorithmChangeSendsTheAlgorithmWithItsAuditionThenEveryOperatorsRouting) {
    ASSERT_NO_FATAL_FAILURE(Open(0, 1, 45));
    // Set on a noise routing cell so the test can check that the algorithm change leaves the
    // current cell where it was.
    grid.CurrentCell = Routing(RowNoise, 2);
    Algorithm_Scroll_Change(grid, 1);

    // The algorithm goes out as its number minus 1: algorithm 1 is sent as 0, with one audition
    // note.
    std::vector<std::pair<MidiBytes, int>> expected = {{ParameterChange(0x05, 0, 0, 0, 0), 1}};
    // One group per operator, 0x10 apart, running from operator 6 (0x06) down to operator 1
    // (0x56); later tests send operator 3 as 0x36 and operator 1 as 0x56.
    const int groups[] = {0x06, 0x16, 0x26, 0x36, 0x46, 0x56};
    // The last row is byte 22 per operator: 7 for operators 5 to 1, each fed by the next operator
    // at level 7, and 0 for operator 6, which has no input.
    const int lows[3][6] = {{0, 1, 1, 1, 1, 1}, {0x05, 0x12, 0x13, 0x10, 0x10, 0x04}, {0, 7, 7, 7, 7, 7}};
    // The changes go parameter by parameter (0x13, then 0x14, then 0x15), each for all six
    // operators, 18 in all, with no notes after them.
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 6; ++k) expected.push_back({ParameterChange(groups[k], 0, 0x13 + p, 0, lows[p][k]), 0});
    EXPECT_EQ(ChangesAndNotes(), expected);
    // Counts every arrival, not only those after a change: the one note is the algorithm's
    // audition, so no note came before it either.
    EXPECT_EQ(std::count_if(arrivals.begin(), arrivals.end(), [](const Arrival& a) { return Sounds(a.bytes); }), 1);

    // Algorithm 1 chains the operators: operator n takes operator n+1 at input 1, level 7; input 2
    // is off everywhere, and operator 6 takes nothing.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(grid.Text(Source(1, n)), OperatorText(n + 1));
        EXPECT_EQ(grid.Text(Level(1, n)), " 7");
    }
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(grid.Text(Source(2, n)), "off");
        EXPECT_EQ(grid.Text(Level(2, n)), "-");
    }
    EXPECT_EQ(grid.Text(Source(1, 6)), "off");
    EXPECT_EQ(grid.Text(Level(1, 6)), "-");
    EXPECT_EQ(grid.CurrentCell, Routing(RowNoise, 2));
    // An algorithm change leaves the structure mark alone: its bytes change.
    EXPECT_EQ(Loaded().ChecksumTable[ChecksumRowStructure][ChecksumColStructure], 0);
    ExpectSameEditBuffers();
}

TEST_F(RoutingSendTest, NoiseRoutedBesideAnOperatorConnectionAndItsLevel) {
    ASSERT_NO_FATAL_FAILURE(Open(0, 1, 1));
    // Input 1 of operator 1 already holds operator 2, so the step to 1 ends on 2 and the cell
    // shows "in2".
    EXPECT_EQ(Step(Routing(RowNoise, 1), 1), std::optional<std::int16_t>(2));
    EXPECT_EQ(grid.Text(18), "in2");
    EXPECT_EQ(grid.Text(Source(2, 1)), "Noise");
    EXPECT_EQ(grid.Text(Level(2, 1)), "0");
    // With operator 2 at input 1 and noise at input 2, the column's other routing cells show "use"
    // and are disabled.
    for (int row : {RowFeedback1, RowFeedback2, RowFeedback3, RowAwm}) {
        EXPECT_EQ(grid.Text(Routing(row, 1)), "use");
        EXPECT_FALSE(grid.Enabled(Routing(row, 1)));
    }
    // The change carries 0x01 and 0x21, which the byte cells 19 and 20 show in decimal as 1 and
    // 33.
    EXPECT_EQ(ChangesAndNotes(),
              (std::vector<std::pair<MidiBytes, int>>{{ParameterChange(0x56, 0, 0x13, 0x01, 0x21), 1}}));
    EXPECT_EQ(grid.Text(ByteCell(19, 1)), " 1");
    EXPECT_EQ(grid.Text(ByteCell(20, 1)), " 33");

    // Cleared so that the level step's change is checked alone.
    arrivals.clear();
    EXPECT_EQ(Step(Level(2, 1), 1), std::nullopt);
    EXPECT_EQ(grid.Text(Level(2, 1)), " 1");
    EXPECT_EQ(ChangesAndNotes(),
              (std::vector<std::pair<MidiBytes, int>>{{ParameterChange(0x56, 0, 0x15, 0, 0x0F), 1}}));
    // Byte 22 holds input 1's level in bits 0 to 2 and input 2's in bits 3 to 5: 7 | (1 << 3) =
    // 0x0F.
    EXPECT_EQ(grid.OperatorByte(22, 1), 0x0F);
    ExpectSameEditBuffers();
}

// A level step sends byte 22 as both level cells show it: an input shown
// "-" counts 0 whatever bits the byte held for it, and bit 6 is kept.
TEST_F(RoutingSendTest, ALevelStepSendsTheInputVolumeBothLevelCellsShow) {
    // `sent` is the byte 22 expected both in the change and in byte cell 22 afterwards.
    struct Case {
        int volume;  // operator 1's byte 22 as the element holds it
        int cell, v;
        const char* shown;  // the other level cell
        int sent;
    };
    // Algorithm 1: operator 1 takes operator 2 at input 1; input 2 is off.
    const Case cases[] = {
        {0x7F, Level(1, 1), 6, "-", 0x46},
        {0x3D, Level(1, 1), 4, "-", 0x04},
        {0x7F, Level(2, 1), 1, " 7", 0x4F},
        {0x00, Level(2, 1), 7, " 0", 0x38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 22 " << c.volume << ", cell " << c.cell << " to " << c.v);
        // Each case starts from a fresh grid and a freshly opened voice, so no byte 22 carries
        // over from the case before.
        grid = RoutingGrid{};
        // Operators 2 to 5 keep algorithm 1's 7 and operator 6 its 0; only operator 1's byte
        // varies.
        ASSERT_NO_FATAL_FAILURE(Open(0, 1, 1, std::array<int, 6>{c.volume, 7, 7, 7, 7, 0}));
        // The level cell not stepped, whose shown value goes into the sent byte.
        const int other = c.cell == Level(1, 1) ? Level(2, 1) : Level(1, 1);
        ASSERT_EQ(grid.Text(other), c.shown);
        EXPECT_EQ(Step(c.cell, c.v), std::nullopt);
        EXPECT_EQ(grid.Text(c.cell), NumberText(c.v));
        EXPECT_EQ(ChangesAndNotes(),
                  (std::vector<std::pair<MidiBytes, int>>{{ParameterChange(0x56, 0, 0x15, 0, c.sent), 1}}));
        EXPECT_EQ(grid.Text(ByteCell(22, 1)), NumberText(c.sent));
        // Worked cases: 0x7F with input 1 stepped to 6 and input 2 shown "-" gives 0x40 | 6 =
        // 0x46; 0x00 with input 2 stepped to 7 and input 1 at 0 gives 7 << 3 = 0x38.
        EXPECT_EQ(OperatorByteOf(Loaded().AfmEditBuffer, 1, 22), c.sent);
        ExpectSameEditBuffers();
    }
}

TEST_F(RoutingSendTest, RoutingsOfTheSecondElementMoveBetweenInputs) {
    // Mode 1 with AFM element 2, so every change below carries 0x20 in its first sub-address.
    ASSERT_NO_FATAL_FAILURE(Open(1, 2, 45));
    const int fb3 = Routing(RowFeedback3, 3);
    // The return value is not checked; the step only has to put feedback bus 3 on input 1.
    Step(fb3, 1);
    EXPECT_EQ(grid.Text(Source(1, 3)), "FBS 3");
    // A second step without a new click moves the same routing from input 1 to input 2.
    Spinner_Change(grid, 2);
    EXPECT_EQ(grid.Text(fb3), "in2");
    EXPECT_EQ(grid.Text(Source(1, 3)), "off");
    EXPECT_EQ(grid.Text(Source(2, 3)), "FBS 3");
    // Noise stepped straight to "in2" with input 2 taken takes input 1.
    EXPECT_EQ(Step(Routing(RowNoise, 3), 2), std::optional<std::int16_t>(1));
    EXPECT_EQ(grid.Text(Routing(RowNoise, 3)), "in1");
    EXPECT_EQ(grid.Text(Source(1, 3)), "Noise");
    // All three changes go to operator 3 (group 0x36); each step sends one change with its
    // audition note.
    EXPECT_EQ(ChangesAndNotes(),
              (std::vector<std::pair<MidiBytes, int>>{{ParameterChange(0x36, 0x20, 0x13, 0, 0x08), 1},
                                                      {ParameterChange(0x36, 0x20, 0x13, 1, 0x00), 1},
                                                      {ParameterChange(0x36, 0x20, 0x13, 1, 0x0A), 1}}));
    ExpectSameEditBuffers();
}

TEST_F(RoutingSendTest, AwmIntoInput2WithAndWithoutAnOperatorAtInput1) {
    // Algorithm 1, where operator 5 holds operator 4's input 1, sends 0x21, and algorithm 45 sends
    // 0x20; the rest of the change is the same.
    for (const auto& [a, low] : {std::pair{45, 0x20}, std::pair{1, 0x21}}) {
        SCOPED_TRACE(a);
        grid = RoutingGrid{};
        ASSERT_NO_FATAL_FAILURE(Open(0, 1, a));
        EXPECT_EQ(Step(Routing(RowAwm, 4), 2), std::optional<std::int16_t>(2));
        EXPECT_EQ(grid.Text(Source(2, 4)), "AWM");
        EXPECT_EQ(ChangesAndNotes(),
                  (std::vector<std::pair<MidiBytes, int>>{{ParameterChange(0x26, 0, 0x13, 0, low), 1}}));
        ExpectSameEditBuffers();
    }
}

TEST_F(RoutingSendTest, AFeedbackSourceStepSendsTheOperatorLeftThenTheOperatorReached) {
    ASSERT_NO_FATAL_FAILURE(Open(0, 1, 1));
    // Cleared first so that the -1 checked at the end can only come from the step.
    Loaded().ChecksumTable[ChecksumRowStructure][ChecksumColStructure] = 0;
    ASSERT_EQ(Take_Cell(grid, FeedbackSource(1)), std::optional<std::int16_t>(5));
    EXPECT_EQ(Spinner_Change(grid, 4), std::optional<std::int16_t>(2));
    EXPECT_EQ(grid.Text(54), "OP3");
    // Two changes, each with an audition: operator 6 (0x06), the source left, first, then operator
    // 3 (0x36), the source reached.
    EXPECT_EQ(ChangesAndNotes(),
              (std::vector<std::pair<MidiBytes, int>>{{ParameterChange(0x06, 0, 0x14, 0, 0x04), 1},
                                                      {ParameterChange(0x36, 0, 0x14, 0, 0x11), 1}}));
    // The operator the feedback source left is kept.
    EXPECT_EQ(grid.PreviousFeedbackSource, 6);
    // Unlike an algorithm change, which leaves the mark at 0, a feedback source step sets it to
    // -1.
    EXPECT_EQ(Loaded().ChecksumTable[ChecksumRowStructure][ChecksumColStructure], -1);
    ExpectSameEditBuffers();
}

TEST_F(RoutingSendTest, AResetResendsTheOpeningRoutingWithoutAudition) {
    ASSERT_NO_FATAL_FAILURE(Open(0, 1, 43));
    // Moves operator 3's input 1 level from algorithm 43's opening value, so the reload has a
    // difference to send back.
    Step(Level(1, 3), 2);
    arrivals.clear();
    // The flag is raised only around this reload and lowered at once, so the later reload behaves
    // as an opening.
    Loaded().ResetInProgress = -1;
    Load_AFMAlgorithm_Grid(grid);
    Loaded().ResetInProgress = 0;
    const std::vector<MidiBytes> changes = ParameterChanges();
    // 18 changes are three parameters for six operators; no algorithm change is included.
    ASSERT_EQ(changes.size(), 18u);
    EXPECT_EQ(changes[0], ParameterChange(0x06, 0, 0x13, 0, 0x66));
    // Operator 3's byte 22 goes back to 63, both input levels at 7: 7 | (7 << 3) = 63.
    EXPECT_EQ(changes[12 + 3], ParameterChange(0x36, 0, 0x15, 0, 63));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(grid.Text(Level(1, 3)), " 7");
    ExpectSameEditBuffers();
    // Opening sends nothing.
    arrivals.clear();
    // With ResetInProgress back at 0, filling the grid sends nothing.
    Load_AFMAlgorithm_Grid(grid);
    EXPECT_TRUE(Received().empty());
}

}  // namespace
}  // namespace corvane
