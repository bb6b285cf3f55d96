// The algorithm editor's model on the grid frame: opening, taking cells, the
// spinner, the algorithm bar and Reset, as the synthesizer receives them;
// afterwards the simulated synthesizer's edit buffer equals the loaded voice.
#include <gtest/gtest.h>

#include "editors/algorithm/AlgorithmEditor.h"
#include "editors/algorithm/RoutingGridSupport.h"
#include "midi/LiveEditSupport.h"
#include "shell/EditorToolbar.h"
#include "voicedata/VoiceCodec.h"

namespace corvane {
namespace {

using namespace test;
using namespace GridCells;

// Page 231 keyed by remote switches.
const std::vector<int> AlgorithmPageSwitches = {27, 38, 39, 37, 36};

class AlgorithmEditorTest : public LiveEditFixture {
protected:
    void SetUp() override {
        LiveEditFixture::SetUp();
        Initialise_Algorithm_Table();
    }

    // A mode-0 voice whose AFM element 1 holds `element` (built from the
    // voice's own by `change`), element button 2 pressed, then the editor
    // button: the model opened as the window opens it.
    template <class Change>
    void Open(Change change) {
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY77, 0));
        r.afm[0] = change(r.afm[0]);
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, JoinVoiceMessage(r)));
        Load_Voice_Editor(2);
        ASSERT_EQ(Loaded().CurrentElement, 1);
        Loaded().EditorLoading = -1;
        opened = Loaded().AfmEditBuffer;
        sim->remoteSwitches.clear();
        model.Form_Load([this] { shownAt = model.CurrentCell; });
        openingChanges = ParameterChanges();
        arrivals.clear();
    }
    void OpenOn(int a) {
        Open([a](const AfmElement& e) { return ChangedTo(e, a); });
    }

    std::vector<std::pair<MidiBytes, int>> ChangesAndNotes() const {
        std::vector<std::pair<MidiBytes, int>> out;
        for (const MidiBytes& m : Received()) {
            if (m.size() == 11 && m[4] != RemoteSwitchGroup)
                out.push_back({m, 0});
            else if (m.size() == 3 && (m[0] & 0xF0) == 0x90 && m[2] != 0 && !out.empty())
                ++out.back().second;
        }
        return out;
    }
    static MidiBytes Change(int group, int parameter, int high, int low) {
        return {0xF0,
                0x43,
                0x10,
                0x34,
                static_cast<Byte>(group),
                0x00,
                0x00,
                static_cast<Byte>(parameter),
                static_cast<Byte>(high),
                static_cast<Byte>(low),
                0xF7};
    }
    std::vector<MidiBytes> OpeningRouting() const {
        std::vector<MidiBytes> out;
        for (int p = 19; p <= 21; ++p)
            for (int n = 6; n >= 1; --n) {
                const std::size_t at = AfmElement::Operator(n);
                out.push_back(Change(6 + 16 * (6 - n), p, p == 19 ? opened[at + 19] : 0, opened[at + 1 + p]));
            }
        return out;
    }
    void Step(int value) { model.Slider_Change(value); }

    AlgorithmEditorModel model;
    AfmElement opened;
    int shownAt = 99;
    std::vector<MidiBytes> openingChanges;
};

TEST_F(AlgorithmEditorTest, OpeningKeysPage231SendsNothingAndTakesFeedbackBus1) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(1));
    EXPECT_EQ(shownAt, -1) << "shown before any cell is taken";
    EXPECT_EQ(model.Caption, "Elem.1 AFM Algorithm ");
    EXPECT_EQ(sim->remoteSwitches, AlgorithmPageSwitches);
    EXPECT_TRUE(openingChanges.empty());
    EXPECT_TRUE(services.ui.boxes.empty());
    EXPECT_EQ(model.CurrentCell, 54);
    EXPECT_EQ(model.Cell_Text(54), "OP6");
    EXPECT_EQ(model.Slider.value, 5);
    EXPECT_EQ(model.Slider.top, 5);
    EXPECT_EQ(model.Slider.bottom, 0);
    EXPECT_EQ(model.BarAlgorithm, 1);
    EXPECT_EQ(model.Cell_Text(Algorithm), " 1");
    EXPECT_EQ(model.Cell_Text(Source(1, 1)), "OP 2");
    EXPECT_FALSE(model.CellEnabled(Source(1, 1)));
}

// Algorithm 4 feeds no operator into bus 1: cell 54 shows "Unused" and is
// disabled, so the opening takes no cell and shows no box; the bar still acts.
TEST_F(AlgorithmEditorTest, WithBus1UnfedNoCellIsTakenAndTheBarStillActs) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(4));
    EXPECT_EQ(model.Cell_Text(54), "Unused");
    EXPECT_EQ(model.CurrentCell, -1);
    EXPECT_FALSE(model.Slider.visible);
    EXPECT_TRUE(services.ui.boxes.empty());

    model.HScroll1_Change(5);
    EXPECT_EQ(model.Cell_Text(Algorithm), " 5");
    EXPECT_EQ(ParameterChanges().size(), 19u);
    EXPECT_EQ(ParameterChanges()[0], Change(0x05, 0, 0, 4));
    EXPECT_EQ(model.CurrentCell, -1);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The byte and structure cells are a display of the operator bytes: a click
// there does nothing either, so their texts (which the grid sends from) stay.
TEST_F(AlgorithmEditorTest, ClicksOnTheAlgorithmCellDisabledCellsTheBytesAndTheCurrentCellDoNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(2));  // operator 4: "OP 5" and "OPa", its routing cells "use"
    ASSERT_EQ(model.CurrentCell, 54);
    ASSERT_EQ(model.Cell_Text(Routing(RowNoise, 4)), "use");
    const std::vector<std::string> before = model.Cell_Texts();
    for (const int cell :
         {Algorithm, Routing(RowNoise, 4), Source(1, 4), Source(2, 4), 54, ByteCell(20, 4), Structure(4), 57, -1, 91}) {
        model.Cell_Click(cell);
        EXPECT_EQ(model.CurrentCell, 54) << cell;
        EXPECT_EQ(model.Slider.value, 5) << cell;
    }
    EXPECT_EQ(model.Cell_Texts(), before);
    EXPECT_TRUE(Received().empty());
}

TEST_F(AlgorithmEditorTest, ALevelShowingNoneTakesTheSpinnerAtZeroAndAStepSendsTheInputVolume) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(1));
    ASSERT_EQ(model.Cell_Text(Level(2, 3)), "-");
    model.Cell_Click(Level(2, 3));
    EXPECT_EQ(model.CurrentCell, Level(2, 3));
    EXPECT_EQ(model.Slider.value, 0);
    EXPECT_EQ(model.Slider.top, 7);
    Step(1);
    EXPECT_EQ(model.Cell_Text(Level(2, 3)), " 1");
    const std::vector<std::pair<MidiBytes, int>> expected = {{Change(0x36, 0x15, 0, 0x0F), 1}};
    EXPECT_EQ(ChangesAndNotes(), expected);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A feedback source step moves the spinner where the rule lands.
TEST_F(AlgorithmEditorTest, AFeedbackSourceStepPutsTheSpinnerOnTheOperatorChosen) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(1));
    Step(4);  // "OP5" is bus 2's: the step goes on to OP4... which is bus 3's
    EXPECT_EQ(model.Cell_Text(54), "OP3");
    EXPECT_EQ(model.Slider.value, 2);
    EXPECT_EQ(ParameterChanges().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Each fed bus's source cell takes the spinner at its operator (0-5, top 5).
// Algorithm 1 feeds bus 1 from OP6, bus 2 from OP5 and bus 3 from OP4 (output
// destinations 5, 18 and 19; OP3's is 16). A step down on bus 3's source
// moves the bus to OP3: OP4's output destination goes out without the bus
// (19 - 3), then OP3's with it (16 + 3), each with its audition note.
TEST_F(AlgorithmEditorTest, EachFedFeedbackSourceTakesTheSpinnerAtItsOperator) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(1));
    const struct {
        int bus;
        const char* text;
        int spinner;
    } buses[] = {{1, "OP6", 5}, {2, "OP5", 4}, {3, "OP4", 3}};
    for (const auto& b : buses) {
        SCOPED_TRACE(b.bus);
        const int cell = FeedbackSource(b.bus);
        EXPECT_EQ(model.Cell_Text(cell), b.text);
        model.Cell_Click(cell);
        EXPECT_EQ(model.CurrentCell, cell);
        EXPECT_EQ(model.Slider.value, b.spinner);
        EXPECT_EQ(model.Slider.top, 5);
        EXPECT_EQ(model.Slider.bottom, 0);
    }
    arrivals.clear();
    Step(2);
    EXPECT_EQ(model.Cell_Text(FeedbackSource(3)), "OP3");
    const std::vector<std::pair<MidiBytes, int>> expected = {{Change(0x26, 0x14, 0, 16), 1},
                                                             {Change(0x36, 0x14, 0, 19), 1}};
    EXPECT_EQ(ChangesAndNotes(), expected);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(AlgorithmEditorTest, ABarStepSendsTheAlgorithmWithItsNoteAndTheRoutingWithout) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(1));
    model.HScroll1_Change(2);
    const std::vector<std::pair<MidiBytes, int>> got = ChangesAndNotes();
    ASSERT_EQ(got.size(), 19u);
    EXPECT_EQ(got[0], std::make_pair(Change(0x05, 0, 0, 1), 1));
    for (std::size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].second, 0) << i;
    EXPECT_EQ(model.BarAlgorithm, 2);
    EXPECT_EQ(model.Cell_Text(Source(2, 4)), "OPa");
    EXPECT_EQ(model.CurrentCell, 54) << "the cell current before stays current";
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Reset restores the element as the window opened on it: the algorithm as
// read, then the opening routing, with no audition note and no algorithm
// change of its own; the grid as opened and cell 54 current again.
TEST_F(AlgorithmEditorTest, ResetRestoresTheOpeningCopyWithNineteenChanges) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(1));
    const std::vector<std::string> asOpened = model.Cell_Texts();
    model.HScroll1_Change(45);
    model.Cell_Click(Routing(RowNoise, 2));
    Step(1);
    ASSERT_EQ(model.Cell_Text(Source(1, 2)), "Noise");
    model.Cell_Click(Level(1, 4));
    arrivals.clear();

    model.Command1_Click();
    std::vector<MidiBytes> expected = {Change(0x05, 0, 0, 0)};
    for (const MidiBytes& m : OpeningRouting()) expected.push_back(m);
    EXPECT_EQ(ParameterChanges(), expected);
    EXPECT_TRUE(Notes().empty());
    const AfmElement& now = Loaded().AfmEditBuffer;
    EXPECT_EQ(now[AfmElement::Common], opened[AfmElement::Common]);
    for (int n = 1; n <= 6; ++n)
        for (int b = 19; b <= 22; ++b) EXPECT_EQ(OperatorByteOf(now, n, b), OperatorByteOf(opened, n, b)) << n << b;
    EXPECT_EQ(model.Cell_Texts(), asOpened);
    EXPECT_EQ(model.BarAlgorithm, 1);
    EXPECT_EQ(model.CurrentCell, 54);
    EXPECT_EQ(model.Slider.value, 5);
    EXPECT_EQ(model.Slider.top, 5);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A user routing the element opened with survives Reset (the opening copy's
// bytes are sent, not the algorithm's defaults); with bus 1 unfed Reset
// leaves no cell current and shows no box.
TEST_F(AlgorithmEditorTest, ResetKeepsTheOpeningRoutingAndTakesNoUnusedCell) {
    ASSERT_NO_FATAL_FAILURE(Open([](const AfmElement& e) {
        AfmElement x = ChangedTo(e, 4);
        x[AfmElement::Operator(1) + 20] = 0x6A;  // noise into input 1, bus 1 into input 2
        x[AfmElement::Operator(1) + 22] = 0x1D;
        return x;
    }));
    ASSERT_EQ(model.CurrentCell, -1);
    model.Cell_Click(Level(1, 1));
    ASSERT_EQ(model.CurrentCell, Level(1, 1));
    const std::vector<std::string> asOpened = model.Cell_Texts();
    model.HScroll1_Change(7);
    arrivals.clear();
    model.Command1_Click();
    EXPECT_EQ(ParameterChanges().size(), 19u);
    EXPECT_EQ(ParameterChanges()[0], Change(0x05, 0, 0, 3));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(model.Cell_Texts(), asOpened);
    EXPECT_EQ(model.Cell_Text(Routing(RowNoise, 1)), "in1");
    EXPECT_EQ(model.CurrentCell, -1);
    EXPECT_TRUE(services.ui.boxes.empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// An algorithm byte above 44: cell 90 shows it as read, the bar holds 45, and
// focusing the bar sends nothing.
TEST_F(AlgorithmEditorTest, AnAlgorithmByteAbove44IsShownAsReadAndFocusingTheBarSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open([](const AfmElement& e) {
        AfmElement x = ChangedTo(e, 45);
        x[AfmElement::Common] = 50;
        return x;
    }));
    EXPECT_EQ(model.Cell_Text(Algorithm), " 51");
    EXPECT_EQ(model.BarAlgorithm, 45);
    model.HScroll1_GotFocus();
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(model.Cell_Text(Algorithm), " 51");
    // Reset sends the byte as read.
    model.Command1_Click();
    ASSERT_FALSE(ParameterChanges().empty());
    EXPECT_EQ(ParameterChanges()[0], Change(0x05, 0, 0, 50));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

}  // namespace
}  // namespace corvane
