// The controls of the envelope windows beside their graphs: what each shows
// from the element when its window opens, what each sends to the simulated
// synthesizer, the loop point's double-click, the AWM envelope's mode, and
// what a Reset shows and sends again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "editors/graph/GraphControls.h"
#include "editors/graph/GraphEditor.h"
#include "editors/graph/GraphTestSupport.h"
#include "editors/graph/GraphWindowModel.h"
#include "support/ParameterChange.h"

namespace corvane {
namespace {

using namespace test;

// Mode 5: one AWM element, in slot 1.
constexpr int OneAwm = 5;

// Fixture that opens one graph window's controls over the voice a test loads, and reads back what
// reached the simulated synthesizer. `window` and `controls` are replaced by each Open, so a
// reference that Open returned is stale after the next Open.
class GraphControlsTest : public GraphFixture {
protected:
    // The window of `kind` opened as the program opens it: its controls
    // loaded from the element first, then its graphs built and initialised.
    GraphControlsModel& Open(int kind) {
        // The controls model takes the window model by reference, so the window must be created
        // first and must outlive the controls.
        window = std::make_unique<GraphWindowModel>(kind);
        controls = std::make_unique<GraphControlsModel>(*window);
        // Form_Load runs before the graphs are built, so the controls read their values from the
        // element record and not from the graph engine.
        controls->Form_Load();
        const auto k = static_cast<std::int16_t>(kind);
        EXPECT_TRUE(Build_Graphs(k, Loaded().CurrentElement));
        caption = "Window";
        // The graph count comes from the engine's definition of `kind`, so the window gets as many
        // pictures as that kind has graphs.
        EXPECT_TRUE(Init_Graph_Editor(*window, caption, GraphEngine().Def(kind).GraphCount, kind, {}));
        // Clears what opening recorded, so a test sees only what its own calls send and key.
        Forget();
        return *controls;
    }
    // The Reset button: the frame's Reset, then the controls'.
    void Reset() {
        // The frame's Reset runs before the controls' Command1_Click. Splitting these two calls
        // lets a test clear the arrivals between them and count only what the controls send.
        Reset_Graph_Editor(*window, caption, {});
        controls->Command1_Click();
    }
    void Forget() {
        // Drops the recorded MIDI, remote switches and keyed pages together, so Keyed and
        // ChangesOf count only from this point on.
        arrivals.clear();
        sim->remoteSwitches.clear();
        sim->keyedPages.clear();
    }
    // The changes sent of one parameter of a group.
    std::vector<MidiBytes> ChangesOf(int group, int parameter) const {
        std::vector<MidiBytes> out;
        // Byte 4 of a change holds the group and byte 7 the parameter. For example,
        // ChangesOf(0x26, 0x0C) keeps only the loop-point changes of group 0x26.
        for (const MidiBytes& m : ParameterChanges())
            if (m[4] == group && m[7] == parameter) out.push_back(m);
        return out;
    }
    // Counts how many times `page` was keyed, so a page keyed twice is told apart from one keyed
    // once.
    long Keyed(int page) const { return std::count(sim->keyedPages.begin(), sim->keyedPages.end(), page); }

    std::unique_ptr<GraphWindowModel> window;
    std::unique_ptr<GraphControlsModel> controls;
    // The caption passed to Init_Graph_Editor and Reset_Graph_Editor. It is a member so that Reset
    // uses the same string the window was opened with.
    std::string caption;
};

// Each control writes the byte the element record keeps it in.
TEST_F(GraphControlsTest, EachControlLandsInItsRecordByte) {
    // One row per case: the control of a window kind and its index, the value set on it, the
    // edit-buffer byte it must land in, and the byte expected there.
    struct Case {
        int kind;
        std::int16_t control;
        int index, value;
        std::size_t byte;
        int stored;
    };
    // Worked cases: a negative rate bar is stored as 8 plus its magnitude (-3 becomes 11, -7
    // becomes 15). An AFM range option i is stored as 3 - i (option 1 becomes 2). An operator
    // switch clears bit 1 of 0x1F, giving 0x1D.
    const Case cases[] = {
        {2, GraphControl::Switch, 7, 0, 282, 0},
        {2, GraphControl::Choice, 1, 1, 280, 2},
        {2, GraphControl::RateBar, 0, -3, 281, 11},
        {3, GraphControl::RateBar, 0, 5, 312, 5},
        {3, GraphControl::RateBar, 1, -7, 341, 15},
        {0, GraphControl::LoopMarker, 4, 5, 45 * 2 + 12, 3},
        {2, GraphControl::Switch, 2, 0, 45 * 4 + 25, 0x1D},
        {5, GraphControl::Choice, 1, 1, 88, 1},
        {5, GraphControl::RateBar, 0, -1, 96, 9},
        {7, GraphControl::Switch, 0, 0, 18, 0},
        {7, GraphControl::Choice, 2, 2, 16, 2},
        {7, GraphControl::RateBar, 0, 4, 17, 4},
        {8, GraphControl::RateBar, 0, -2, 43, 10},
        {8, GraphControl::RateBar, 1, 6, 72, 6},
    };
    // The edited record bytes give every switch case a bit to change. Without them, a switch set
    // to 0 would write a byte that was already 0.
    ASSERT_NO_FATAL_FAILURE(OpenVoice(AfmAndAwm, [](VoiceRecords& r) {
        r.afm[0][45 * 4 + 25] = 0x1F;  // operator 2: bits 0 to 4 set
        r.afm[0][282] = 1;
        r.awm[0][18] = 1;
    }));
    // The AFM cases, then the AWM ones: each element chosen once.
    int chosen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " control " << c.control << " index " << c.index);
        // With AfmAndAwm, the AFM element is in slot 1 and the AWM element in slot 2.
        const int slot = ElementOfKind(c.kind) == ElementKind::Afm ? 1 : 2;
        // The cases are ordered with all AFM kinds first, so each slot is chosen only once.
        if (slot != chosen) Choose(chosen = slot);
        const EditorCell* row = GraphControlRow(c.kind, c.control, c.index);
        ASSERT_NE(row, nullptr);
        // ControlShownValue turns the control's value into the value the cell carries. The cell
        // then writes the element's edit buffer, which the next lines read.
        Send_Element_Cell(*row, ControlShownValue(*row, c.value), ElementOfKind(c.kind));
        const LoadedVoice& lv = Loaded();
        const int held =
            ElementOfKind(c.kind) == ElementKind::Afm ? lv.AfmEditBuffer[c.byte] : lv.AwmEditBuffer[c.byte];
        EXPECT_EQ(held, c.stored);
    }
    // The edit buffers written by every case must match what the simulated synthesizer holds.
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    // A kind with no rate bar, or a switch index beyond the last one, has no row.
    EXPECT_EQ(GraphControlRow(1, GraphControl::RateBar, 0), nullptr);
    EXPECT_EQ(GraphControlRow(2, GraphControl::Switch, 8), nullptr);
}

TEST_F(GraphControlsTest, OpeningShowsTheElementAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenVoice(AfmAndAwm, [](VoiceRecords& r) {
        for (int op = 1; op <= 4; ++op) r.afm[0][45 * op + 25] = 0;
        r.afm[0][45 * 5 + 25] = 0x02;  // operator 1's switch on
        r.afm[0][45 * 0 + 25] = 0x1D;  // operator 6's off, its other bits set
        r.afm[0][280] = 1;             // 2 octaves
        r.afm[0][281] = 10;            // -2
        r.afm[0][282] = 0;
        r.afm[0][312] = 3;
        r.afm[0][341] = 15;
        r.awm[0][88] = 1;  // Hold
        r.awm[0][96] = 8;  // 0
        r.awm[0][16] = 3;  // 0.5 octave
        r.awm[0][17] = 7;
        r.awm[0][18] = 0;
        r.awm[0][43] = 9;
        r.awm[0][72] = 0;
    }));
    // Expected state after opening: the eight switches, the four options, and the two rate-scaling
    // captions of one window kind in its slot.
    struct Case {
        int kind, slot;
        std::array<int, 8> checks;
        std::array<bool, 4> options;
        std::array<const char*, 2> rateSc;
    };
    // The captions follow the record bytes set above. Byte 281 = 10 reads as "-2" and byte 312 = 3
    // as "+3". Byte 96 = 8 is a negative zero and reads as "+0".
    const Case cases[] = {
        // Check1(0) (AWM) and (7) (AFM), the velocity switches, are ticked at design.
        {2, 1, {1, 1, 0, 0, 0, 0, 0, 0}, {false, false, true, false}, {"-2", "+0"}},
        {3, 1, {1, 0, 0, 0, 0, 0, 0, 1}, {}, {"+3", "-7"}},
        {5, 2, {1, 0, 0, 0, 0, 0, 0, 1}, {false, true, false, false}, {"+0", "+0"}},
        {7, 2, {0, 0, 0, 0, 0, 0, 0, 1}, {false, true, false, false}, {"+7", "+0"}},
        {8, 2, {1, 0, 0, 0, 0, 0, 0, 1}, {}, {"-1", "+0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        Choose(c.slot);
        // Clears the traffic of Choose so that the check for nothing sent covers only the opening.
        arrivals.clear();
        GraphControlsModel& m = Open(c.kind);
        EXPECT_TRUE(ParameterChanges().empty());
        EXPECT_TRUE(Notes().empty());
        // Loading has ended once Open returns, so later handler calls are not guarded as during
        // loading.
        EXPECT_EQ(m.WindowLoading, 0);
        EXPECT_EQ(m.Switches, c.checks);
        EXPECT_EQ(m.Choices, c.options);
        EXPECT_EQ(m.RateScalingCaption[0], c.rateSc[0]);
        EXPECT_EQ(m.RateScalingCaption[1], c.rateSc[1]);
        // The numeric rate scaling must agree with its caption, as PointVal reads it.
        EXPECT_EQ(m.RateScaling[0], PointVal(c.rateSc[0]));
        EXPECT_EQ(m.RateScaling[1], PointVal(c.rateSc[1]));
    }
}

TEST_F(GraphControlsTest, AnAwmRangeOutsideItsOptionsSetsNone) {
    // AWM range byte 0 has no option, because options 1 to 3 stand for bytes 3 to 1.
    ASSERT_NO_FATAL_FAILURE(OpenFor(GraphKind::AwmPitchEg, AfmAndAwm, [](VoiceRecords& r) { r.awm[0][16] = 0; }));
    EXPECT_EQ(Open(GraphKind::AwmPitchEg).Choices, (std::array<bool, 4>{}));
}

TEST_F(GraphControlsTest, TheAwmEnvelopesRateScalingInSignAndMagnitude) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(GraphKind::AwmEg, OneAwm, [](VoiceRecords& r) { r.awm[0][96] = 3; }));
    GraphControlsModel& m = Open(GraphKind::AwmEg);
    struct Step {
        int value, sent;
        const char* text;
    };
    // Sign and magnitude: -1 is sent as 9 and -7 as 15, while 0 and 7 are sent as they are. Each
    // step also plays the audition note.
    for (const Step& s : {Step{-1, 9, "-1"}, Step{-7, 15, "-7"}, Step{0, 0, "+0"}, Step{7, 7, "+7"}}) {
        SCOPED_TRACE(s.value);
        arrivals.clear();
        m.Set_Rate_Scaling(0, s.value);
        EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(7, 0, 0x57, 0, s.sent)}));
        EXPECT_EQ(m.RateScalingCaption[0], s.text);
        EXPECT_FALSE(Notes().empty()) << "the audition note";
    }
    // Beyond its ends the bar stops there.
    arrivals.clear();
    // 9 lies beyond the bar's range of -7 to 7, so nothing is sent and the caption stays.
    m.Set_Rate_Scaling(0, 9);
    EXPECT_TRUE(ParameterChanges().empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphControlsTest, AnOperatorSwitchKeepsTheOtherBitsAndKeysThePitchEnvelopePage) {
    ASSERT_NO_FATAL_FAILURE(
        OpenFor(GraphKind::AfmPitchEg, AfmAndAwm, [](VoiceRecords& r) { r.afm[0][45 * 3 + 25] = 0x1D; }));
    GraphControlsModel& m = Open(GraphKind::AfmPitchEg);
    // Switch 3 is operator 3: group 6 + 16 * (6 - 3) = 0x36. Bit 1 is set on top of 0x1D, giving
    // 0x1F.
    m.Set_Switch(3, 1);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(0x36, 0, 0x18, 0, 0x1F)}));
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 40, 42, 36}));
    EXPECT_EQ(Keyed(246), 1);
    Forget();
    // Turning the switch off clears only bit 1, so the other bits of 0x1D come back unchanged.
    m.Set_Switch(3, 0);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(0x36, 0, 0x18, 0, 0x1D)}));
    EXPECT_EQ(Keyed(246), 1);
    // The velocity switch alone, no page keyed.
    Forget();
    // Switch 7 is the velocity switch. It sends to group 5 parameter 0x0C and keys no page.
    m.Set_Switch(7, 0);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(5, 0, 0x0C, 0, 0)}));
    EXPECT_TRUE(sim->keyedPages.empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Each of the six switches goes to its own operator, and each keys the
// synthesizer's pitch envelope page.
TEST_F(GraphControlsTest, EveryOperatorSwitchGoesToItsOperatorAndKeysThePage) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(GraphKind::AfmPitchEg, AfmAndAwm, [](VoiceRecords& r) {
        for (int op = 0; op < 6; ++op) r.afm[0][45 * op + 25] = 0;
    }));
    GraphControlsModel& m = Open(GraphKind::AfmPitchEg);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        Forget();
        m.Set_Switch(n, 1);
        // Operator n's group is 6 + 16 * (6 - n): operator 1 gives 0x56 and operator 6 gives 6.
        // With every byte zero, the switch sends bit 1 alone, which is 2.
        EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(6 + 16 * (6 - n), 0, 0x18, 0, 2)}));
        EXPECT_EQ(Keyed(246), 1);
    }
}

// The mode byte 1 is "Hold"; every other value is "Normal".
TEST_F(GraphControlsTest, OnlyAModeByteOf1ShowsHold) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(GraphKind::AwmEg, OneAwm));
    for (int byte : {0, 1, 2, 127}) {
        SCOPED_TRACE(byte);
        // The byte is written straight into the edit buffer, and each Open reads it again through
        // Form_Load.
        Loaded().AwmEditBuffer.b[88] = static_cast<Byte>(byte);
        EXPECT_EQ(Open(GraphKind::AwmEg).Choices, (std::array<bool, 4>{byte != 1, byte == 1, false, false}));
    }
}

TEST_F(GraphControlsTest, TheRangeOptions) {
    ASSERT_NO_FATAL_FAILURE(OpenVoice(AfmAndAwm, [](VoiceRecords& r) {
        r.afm[0][280] = 1;
        r.awm[0][16] = 2;
    }));
    Choose(1);
    GraphControlsModel& afm = Open(GraphKind::AfmPitchEg);
    // AFM option i sends 3 - i: option 3 ("8") sends 0 and option 0 ("0.5") sends 3.
    afm.Set_Choice(3);  // "8"
    afm.Set_Choice(0);  // "0.5"
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{ParameterChange(5, 0, 0x0A, 0, 0), ParameterChange(5, 0, 0x0A, 0, 3)}));
    EXPECT_EQ(afm.Choices, (std::array<bool, 4>{true, false, false, false}));
    Choose(2);
    GraphControlsModel& awm = Open(GraphKind::AwmPitchEg);
    // AWM option i sends 4 - i: option 1 sends 3 and option 3 sends 1. Slot 2 adds 0x20 to the
    // sub-address.
    awm.Set_Choice(1);  // "0.5"
    awm.Set_Choice(3);  // "2"
    // An option that is already set sends nothing, so only two changes are expected.
    awm.Set_Choice(3);  // set already: nothing
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{ParameterChange(7, 0x20, 0x0F, 0, 3), ParameterChange(7, 0x20, 0x0F, 0, 1)}));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphControlsTest, TheFilterRateScalingsAddTheFilterToTheSubAddress) {
    ASSERT_NO_FATAL_FAILURE(OpenVoice(AfmAndAwm));
    Choose(1);
    GraphControlsModel& afm = Open(GraphKind::AfmFilterEg);
    // Each bar is moved to a value different from its current one, so a change is really sent. The
    // filter index is the sub-address: 0 and 1.
    afm.Set_Rate_Scaling(0, afm.RateScaling[0] == 4 ? 3 : 4);
    afm.Set_Rate_Scaling(1, afm.RateScaling[1] == -4 ? -3 : -4);
    // A negative scaling is sent in sign and magnitude: -4 is sent as 8 - (-4) = 12.
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 0, 0x10, 0, afm.RateScaling[0]),
                                                          ParameterChange(9, 1, 0x10, 0, 8 - afm.RateScaling[1])}));
    // The AWM element in slot 2: 32 + the filter + 3.
    Choose(2);
    GraphControlsModel& awm = Open(GraphKind::AwmFilterEg);
    awm.Set_Rate_Scaling(1, awm.RateScaling[1] == -2 ? -1 : -2);
    awm.Set_Rate_Scaling(0, awm.RateScaling[0] == 6 ? 5 : 6);
    // The changes appear in call order, so filter 1 (0x24) comes before filter 0 (0x23).
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, 0x24, 0x10, 0, 8 - awm.RateScaling[1]),
                                                          ParameterChange(9, 0x23, 0x10, 0, awm.RateScaling[0])}));
    // Byte 72 holds filter 1's rate scaling in the same sign-and-magnitude form that is sent.
    EXPECT_EQ(Loaded().AwmEditBuffer[72], 8 - awm.RateScaling[1]);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphControlsTest, TheAwmEnvelopeModeRedrawsSendsThePointThenTheMode) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(GraphKind::AwmEg, AfmAndAwm, [](VoiceRecords& r) { r.awm[0][88] = 0; }));
    GraphControlsModel& m = Open(GraphKind::AwmEg);
    // A point moved first: the mode's switch takes the graph as it now stands.
    window->Slider.SetValue(window->Slider.Value() == 10 ? 11 : 10);
    const int moved = window->Slider.Value();
    const std::vector<GraphLine> normal = window->Pictures.Picture(1).lines;
    Forget();

    // Option 1 is "Hold". The graph is redrawn, so its lines differ from the "Normal" drawing
    // saved before.
    m.Set_Choice(1);
    EXPECT_TRUE(window->Pictures.HoldMode);
    EXPECT_NE(window->Pictures.Picture(1).lines, normal);
    const auto changes = ParameterChanges();
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes.back(), ParameterChange(7, 0x20, 0x4F, 0, 1));
    // Every change before the last is the current point at its moved value, under one parameter
    // that is not the mode. The mode change itself comes last.
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i], ParameterChange(7, 0x20, changes[0][7], 0, moved)) << "the current point";
        EXPECT_NE(changes[i][7], 0x4F);
    }
    EXPECT_EQ(Loaded().AwmEditBuffer[88], 1);

    // Reset: the window's opening mode shown and sent, no note; the graph
    // keeps the point as it stood when the mode was switched.
    Forget();
    // Reset puts back the mode the window opened with, "Normal" (byte 0), and sends it once with
    // no note.
    Reset();
    EXPECT_EQ(m.Choices, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_FALSE(window->Pictures.HoldMode);
    EXPECT_EQ(ChangesOf(7, 0x4F), (std::vector<MidiBytes>{ParameterChange(7, 0x20, 0x4F, 0, 0)}));
    EXPECT_EQ(ParameterChanges().back(), ParameterChange(7, 0x20, 0x4F, 0, 0));
    EXPECT_TRUE(Notes().empty());
    // The point stays at its moved value even though Reset has run.
    EXPECT_EQ(GraphEngine().Point(GraphKind::AwmEg, 1, 1), moved);
    EXPECT_EQ(Loaded().AwmEditBuffer[88], 0);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // A Reset that leaves the mode as it is sends no mode.
    Forget();
    // The mode is already at its opening value, so a second Reset sends no mode change.
    Reset();
    EXPECT_TRUE(ChangesOf(7, 0x4F).empty());
}

TEST_F(GraphControlsTest, ALoopPointByADoubleClickOnAMarker) {
    ASSERT_NO_FATAL_FAILURE(OpenFor(GraphKind::AfmEg, AfmAndAwm, [](VoiceRecords& r) {
        for (int op = 0; op < 6; ++op) {
            // Byte 45 * op + 12 is each operator's loop point, and 1 is the opening value that
            // Reset sends again below.
            r.afm[0][45 * op + 12] = 1;
            for (int rate = 0; rate < 6; ++rate) r.afm[0][45 * op + rate] = 63;  // every marker inside the graph
        }
    }));
    GraphControlsModel& m = Open(GraphKind::AfmEg);
    // The marker captioned "3" of graph 4: point 4.
    m.Graph_Marker_DblClick(GraphMarkerIndex(4, 4));
    // Graph 4 is operator 4, whose group is 6 + 16 * 2 = 0x26. The chosen loop point 2 is sent
    // with the audition note.
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(0x26, 0, 0x0C, 0, 2)}));
    EXPECT_FALSE(Notes().empty()) << "the audition note";
    // Point 16 of a graph holds its loop point, and the graph engine takes the new value at once.
    EXPECT_EQ(GraphEngine().Point(GraphKind::AfmEg, 4, 16), 2);
    // Shown at the next drawing, not before.
    const GraphPicture& pic = window->Pictures.Picture(4);
    // The marker colours do not change until Draw_Graph runs.
    EXPECT_NE(pic.markers[4].backColour, std::optional<std::uint32_t>(MarkerWhite));
    Draw_Graph(window->Pictures, 4, GraphKind::AfmEg);
    EXPECT_EQ(pic.markers[4].backColour, std::optional<std::uint32_t>(MarkerWhite));
    // After drawing, the new loop marker is white, and the marker that was the loop before (3, the
    // opening loop point 1) is grey.
    EXPECT_EQ(pic.markers[3].backColour, std::optional<std::uint32_t>(MarkerGrey));

    // The markers "0", "5" and "6", and the eighth that never shows: refused.
    Forget();
    for (int p : {1, 6, 7, 8}) m.Graph_Marker_DblClick(GraphMarkerIndex(2, p));
    // Index 0 also matches no marker, so it is refused.
    m.Graph_Marker_DblClick(0);
    EXPECT_TRUE(ParameterChanges().empty());
    // Graphs 2 and 3 keep their opening loop point 1.
    EXPECT_EQ(GraphEngine().Point(GraphKind::AfmEg, 2, 16), 1);
    EXPECT_EQ(GraphEngine().Point(GraphKind::AfmEg, 3, 16), 1);

    // Reset: every operator's opening loop point after the points, no note.
    Forget();
    Reset();
    // Only operator 4 changed, yet Reset sends every operator's loop point once. Group 0x26 gets
    // its opening value 1 back.
    const auto loops = ChangesOf(0x26, 0x0C);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0], ParameterChange(0x26, 0, 0x0C, 0, 1));
    for (int op = 1; op <= 6; ++op) {
        const int group = 6 + 16 * (6 - op);
        EXPECT_EQ(ChangesOf(group, 0x0C).size(), 1u) << op;
    }
    const auto changes = ParameterChanges();
    ASSERT_GE(changes.size(), 6u);
    // The six loop points are the last six changes, sent after the graph's points.
    for (std::size_t i = changes.size() - 6; i < changes.size(); ++i) EXPECT_EQ(changes[i][7], 0x0C);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(GraphEngine().Point(GraphKind::AfmEg, 4, 16), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphControlsTest, AResetOfThePitchEnvelopeUnticksAndKeysThePage) {
    ASSERT_NO_FATAL_FAILURE(
        OpenFor(GraphKind::AfmPitchEg, AfmAndAwm, [](VoiceRecords& r) { r.afm[0][45 * 5 + 25] = 0x05; }));
    GraphControlsModel& m = Open(GraphKind::AfmPitchEg);
    // Byte 0x05 has bit 1 clear, so switch 1 (operator 1, record index 5) opens unticked.
    ASSERT_EQ(m.Switches[1], 0);
    m.Set_Switch(1, 1);
    Forget();
    Reset();
    EXPECT_EQ(m.Switches[1], 0);
    // Reset sends operator 1's opening byte 0x05 whole, to group 0x56.
    EXPECT_EQ(ChangesOf(0x56, 0x18), (std::vector<MidiBytes>{ParameterChange(0x56, 0, 0x18, 0, 0x05)}));
    // One page keyed by the frame's Reset, one after the switch.
    EXPECT_EQ(Keyed(246), 2);
    EXPECT_TRUE(Notes().empty());
    // Controls the Reset does not change send nothing.
    EXPECT_TRUE(ChangesOf(5, 10).empty());
    EXPECT_TRUE(ChangesOf(5, 11).empty());
    EXPECT_TRUE(ChangesOf(5, 12).empty());
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(GraphControlsTest, AResetOfAFilterEnvelopeSendsTheOldRateScalingWithTheNote) {
    for (int kind : {GraphKind::AfmFilterEg, GraphKind::AwmFilterEg}) {
        SCOPED_TRACE(kind);
        // Each kind opens a freshly loaded voice, so the second kind does not start from the first
        // kind's changes.
        ASSERT_NO_FATAL_FAILURE(OpenFor(kind, AfmAndAwm, [](VoiceRecords& r) {
            r.afm[0][341] = 2;
            r.awm[0][72] = 2;
        }));
        GraphControlsModel& m = Open(kind);
        m.Set_Rate_Scaling(1, -5);
        // Only the frame's Reset runs before the arrivals are cleared, so the check below sees the
        // controls' Reset alone.
        Reset_Graph_Editor(*window, caption, {});
        arrivals.clear();
        controls->Command1_Click();
        // AFM filter 1 is sub-address 1. AWM filter 1 in slot 2 is 0x20 + 4, following 32 + the
        // filter + 3.
        const int sub = kind == GraphKind::AfmFilterEg ? 1 : 0x20 + 4;
        // The opening scaling, +2, is sent again, and unlike the other Resets here it comes with
        // the audition note.
        EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(9, sub, 0x10, 0, 2)}));
        EXPECT_FALSE(Notes().empty());
        EXPECT_EQ(m.RateScalingCaption[1], "+2");
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }
}

// The handlers' guards while the window loads, with and without a Reset.
TEST_F(GraphControlsTest, WhileLoadingOnlyAResetSendsAndOnlyFromSomeControls) {
    // `sendsInReset` says whether this control sends while the window loads during a Reset. No
    // control sends while it loads without a Reset.
    struct Case {
        int kind;
        std::int16_t control;
        int index;
        bool sendsInReset;
    };
    const Case cases[] = {
        {2, GraphControl::Switch, 2, true},  {2, GraphControl::RateBar, 0, true}, {2, GraphControl::Choice, 1, false},
        {7, GraphControl::Choice, 1, true},  {7, GraphControl::RateBar, 0, true}, {7, GraphControl::Switch, 0, false},
        {3, GraphControl::RateBar, 1, true}, {8, GraphControl::RateBar, 0, true}, {5, GraphControl::RateBar, 0, true},
        {5, GraphControl::Choice, 1, false},
    };
    for (const Case& c : cases) {
        for (bool reset : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " control " << c.control << " reset " << reset);
            ASSERT_NO_FATAL_FAILURE(OpenFor(c.kind));
            GraphControlsModel& m = Open(c.kind);
            // Marks the window as loading after Open, so each handler meets its loading guard.
            m.WindowLoading = -1;
            // -1 stands for true, as the other flags of the loaded voice do.
            Loaded().ResetInProgress = reset ? -1 : 0;
            if (c.control == GraphControl::Switch)
                m.Set_Switch(c.index, 1 - m.Switches[static_cast<std::size_t>(c.index)]);
            if (c.control == GraphControl::Choice) {
                // An option not set yet.
                int i = c.index;
                while (m.Choices[static_cast<std::size_t>(i)]) i = i == 3 ? 1 : i + 1;
                // The AWM envelope has only options 0 and 1, so the one that is not set is taken.
                if (c.kind == GraphKind::AwmEg) i = m.Choices[1] ? 0 : 1;
                m.Set_Choice(i);
            }
            if (c.control == GraphControl::RateBar)
                m.Set_Rate_Scaling(c.index, m.RateScaling[static_cast<std::size_t>(c.index)] == 3 ? 4 : 3);
            // Cleared again, so the next case's Open runs outside a Reset.
            Loaded().ResetInProgress = 0;
            // Something is sent only during a Reset, and only by the controls marked to send then.
            EXPECT_EQ(!ParameterChanges().empty(), reset && c.sendsInReset);
        }
    }
}

TEST(GraphControlRowsTest, LoopPointsOfMarkersAndRateScalingTexts) {
    EXPECT_EQ(RateScalingText(3), "+3");
    EXPECT_EQ(RateScalingText(-2), "-2");
    EXPECT_EQ(RateScalingText(0), "+0");
    struct Case {
        int index, graph, loop;
    };
    // Index 2 gives graph 1 loop 0, index 5 gives graph 1 loop 3, and index 28 gives graph 4 loop
    // 2.
    for (const Case& c : {Case{2, 1, 0}, Case{5, 1, 3}, Case{28, 4, 2}, Case{42, 6, 0}}) {
        const auto choice = LoopPointOfMarker(c.index);
        ASSERT_TRUE(choice) << c.index;
        EXPECT_EQ(choice->graph, c.graph);
        EXPECT_EQ(choice->loopPoint, c.loop);
    }
    // Indices that match no loop marker give no choice, including those of non-loop markers, those
    // beyond the last graph, and negative ones.
    for (int index : {0, 1, 6, 7, 8, 9, 49, 50, -3}) EXPECT_FALSE(LoopPointOfMarker(index)) << index;
    // The AFM and AWM rows together make up all the control rows. The next two lines check that
    // each row belongs to the element kind of its own list.
    EXPECT_EQ(AfmGraphControlRows().size() + AwmGraphControlRows().size(), GraphControlRows().size());
    for (const EditorCell& r : AfmGraphControlRows()) EXPECT_EQ(ElementOfKind(r.call[0]), ElementKind::Afm);
    for (const EditorCell& r : AwmGraphControlRows()) EXPECT_EQ(ElementOfKind(r.call[0]), ElementKind::Awm);
}

}  // namespace
}  // namespace corvane
