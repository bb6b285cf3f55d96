// The common editor's parameter table and sender: the table's cells, the
// packing of each kind of value, the guards, and the messages that reach the
// simulated synthesizer with their audition note.
#include <array>
#include <map>
#include <vector>

#include "editors/common/CommonParameters.h"
#include "editors/common/CommonTextTables.h"
#include "editors/shared/EditorGuards.h"
#include "midi/LiveEditSupport.h"
#include "midi/MidiSenders.h"
#include "platform/ModuleState.h"

namespace corvane {
namespace {

using namespace test;

// Before Build_Param_Number_Table runs, every cell reads 0. After it runs, the cells the runs list
// hold their numbers and every other in-range cell still reads 0. Cells assigned 0 cannot be told
// apart from empty ones by a table read, so the test also compares the runs themselves with the
// expected map.
TEST(ParamNumberTableTest, HoldsTheListedCellsOnceBuiltAndZeroEverywhereElse) {
    ResetAllState();
    EXPECT_EQ(ParamNumberTable(11, 0, 0, 33), 0) << "empty until built";
    EXPECT_EQ(ParamNumberTable(0, 0, 0, 0), 0);

    // The spot checks below are read after one build. The full scan further down repeats them
    // after a second build as well.
    Build_Param_Number_Table();
    struct Cell {
        int tab, element, kind, index, parameter;
    };
    // Each entry is tab, element, kind, index, then the expected parameter number. For example,
    // {11, 0, 0, 30, 57} is the last of the 20 + k controller cells: 43 + 2 * (10 - 3) = 57.
    const Cell cells[] = {
        {11, 0, 0, 33, 42}, {11, 0, 0, 30, 57}, {9, 4, 8, 9, 52}, {9, 4, 2, 16, 81}, {9, 4, 6, 3, 7},
        {9, 3, 0, 9, 26},   {0, 0, 0, 0, 63},   {8, 0, 4, 1, 60}, {10, 0, 1, 1, 58}, {9, 1, 1, 2, 8},
        {11, 0, 0, 22, 41}, {9, 0, 3, 1, 28},   {9, 4, 9, 0, 57}, {9, 4, 2, 5, 12},  {9, 4, 2, 7, 9},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(ParamNumberTable(c.tab, c.element, c.kind, c.index), c.parameter)
            << c.tab << "," << c.element << "," << c.kind << "," << c.index;
    // These cells repeat for each of the four elements, and their index follows the element. Tabs
    // 3 and 4 hold a second cell at index e + 4. Tabs 6 and 10 both map to parameter 8, one header
    // byte shared by two fields.
    for (int e = 0; e < 4; ++e) {
        EXPECT_EQ(ParamNumberTable(3, e, 2, e + 4), 3);
        EXPECT_EQ(ParamNumberTable(3, e, 2, e), 4);
        EXPECT_EQ(ParamNumberTable(6, e, 0, e), 8);
        EXPECT_EQ(ParamNumberTable(10, e, 0, e), 8);
    }

    // The whole table as the parameter numbers are assigned, cell by cell;
    // the runs list exactly these cells, every other cell reads 0, and a
    // second fill changes none.
    std::map<std::array<int, 4>, int> assigned;
    // The emplace fails if the test itself assigns a cell twice. That keeps the expected map a
    // one-to-one list to compare with the runs.
    auto cell = [&](int t, int e, int k, int i, int parameter) {
        EXPECT_TRUE(assigned.emplace(std::array{t, e, k, i}, parameter).second) << t << "," << e << "," << k << "," << i;
    };
    cell(0, 0, 0, 0, 63);
    for (int e = 0; e < 4; ++e) {
        // Tabs 0 and 9 both have cells whose parameter is 0. These are real entries even though
        // the table reads them the same as an empty cell.
        cell(0, e, 2, e, 0);
        cell(1, e, 2, e, 1);
        cell(2, e, 2, e, 2);
        cell(3, e, 2, e, 4);
        cell(3, e, 2, e + 4, 3);
        cell(4, e, 2, e, 6);
        cell(4, e, 2, e + 4, 5);
        cell(5, e, 0, e, 7);
        cell(6, e, 0, e, 8);
        cell(10, e, 0, e, 8);
    }
    cell(7, 0, 0, 0, 59);
    cell(8, 0, 0, 0, 61);
    cell(8, 0, 4, 0, 60);
    cell(8, 0, 4, 1, 60);
    cell(9, 0, 0, 4, 0);
    // The SY77 effect units: type list, then balance, level and parameters
    // 1-4 (modulation) or 1-3 (reverb) from cell 5 on.
    const int typeParameter[] = {1, 8, 15, 21};
    const int lastCell[] = {10, 10, 9, 9};
    for (int unit = 0; unit < 4; ++unit) {
        cell(9, unit, 1, 2, typeParameter[unit]);
        for (int i = 5; i <= lastCell[unit]; ++i) cell(9, unit, 0, i, typeParameter[unit] + 1 + (i - 5));
    }
    cell(9, 0, 3, 0, 27);
    cell(9, 0, 3, 1, 28);
    cell(9, 4, 7, 0, 32);
    cell(9, 4, 1, 5, 33);
    cell(9, 4, 1, 6, 56);
    // Two interleaved runs of ten rows. Kind 8 gives 34, 36, ..., 52 for r = 0..9, and kind 9
    // gives 57, 59, ..., 75.
    for (int r = 0; r <= 9; ++r) {
        cell(9, 4, 8, r, 34 + 2 * r);
        cell(9, 4, 9, r, 57 + 2 * r);
    }
    cell(9, 4, 2, 10, 54);
    cell(9, 4, 2, 11, 55);
    // Indices 12..16 get 77..81, so (9, 4, 2, 16) holds 81 as the spot check expects.
    for (int i = 12; i <= 16; ++i) cell(9, 4, 2, i, 77 + (i - 12));
    cell(9, 4, 6, 0, 9);
    cell(9, 4, 2, 3, 10);
    cell(9, 4, 2, 4, 11);
    cell(9, 4, 2, 5, 12);
    cell(9, 4, 6, 3, 7);
    cell(9, 4, 2, 6, 8);
    cell(9, 4, 2, 7, 9);
    cell(10, 0, 1, 1, 58);
    cell(11, 0, 0, 21, 40);
    cell(11, 0, 0, 22, 41);
    // The 20 + k and 30 + k indices interleave their numbers. For k = 3, index 23 gets 43 and
    // index 33 gets 42. For k = 10, index 30 gets 57 and index 40 gets 56.
    for (int k = 3; k <= 10; ++k) {
        cell(11, 0, 0, 20 + k, 43 + 2 * (k - 3));
        cell(11, 0, 0, 30 + k, 42 + 2 * (k - 3));
    }

    // Rebuilds the map from ParamNumberRuns, cell by cell. A cell that appears in two runs fails
    // the emplace, so each cell has exactly one source.
    std::map<std::array<int, 4>, int> listed;
    for (const ParamDescriptorRun& run : ParamNumberRuns())
        for (int i = 0; i < run.count; ++i) {
            const DescriptorAt at = run.CellAt(i);
            EXPECT_TRUE(listed.emplace(std::array{int{at[0]}, int{at[1]}, int{at[2]}, int{at[3]}}, run.ParameterAt(i)).second)
                << "a cell listed twice";
        }
    // The runs must list exactly the assigned cells with the same numbers, including the cells
    // whose number is 0.
    EXPECT_EQ(listed, assigned);
    // Scans every cell inside the table's bounds: tabs 0..15, elements 0..10, kinds 0..10, indices
    // 0..40. Any cell not in the expected map must read 0.
    auto expectTable = [&] {
        int differences = 0;
        for (int t = 0; t <= 15; ++t)
            for (int e = 0; e <= 10; ++e)
                for (int k = 0; k <= 10; ++k)
                    for (int i = 0; i <= 40; ++i) {
                        const auto it = assigned.find({t, e, k, i});
                        const int want = it == assigned.end() ? 0 : it->second;
                        if (ParamNumberTable(t, e, k, i) != want) {
                            ++differences;
                            ADD_FAILURE() << "cell " << t << "," << e << "," << k << "," << i << " holds "
                                          << ParamNumberTable(t, e, k, i) << ", not " << want;
                        }
                    }
        EXPECT_EQ(differences, 0);
    };
    expectTable();
    // A second build must leave every cell as the first build left it, so building twice is
    // harmless.
    Build_Param_Number_Table();
    expectTable();

    // Outside the subscripts there is no cell.
    EXPECT_EQ(ParamNumberTable(16, 0, 0, 0), NoParamNumber);
    EXPECT_EQ(ParamNumberTable(0, 11, 0, 0), NoParamNumber);
    EXPECT_EQ(ParamNumberTable(0, 0, -1, 0), NoParamNumber);
    EXPECT_EQ(ParamNumberTable(0, 0, 0, 41), NoParamNumber);
    // Clears the built table so that later tests start from the empty state.
    ResetAllState();
}

// Encoding stores a negative value as its magnitude above the bound, and decoding reverses it.
TEST(EditorConvertSignedValueTest, SignAndMagnitudeAboveTheBound) {
    struct Case {
        int value, bound, direction, result;
    };
    // With bound 7, -1 encodes to 8 + 1 = 9 and -7 to 15, while 0..7 pass through unchanged. With
    // bound 63, -3 encodes to 64 + 3 = 67. Decoding 8 gives 0, the negative zero. A direction
    // other than encode or decode yields 0.
    const Case cases[] = {
        {-1, 7, SignedEncode, 9},
        {-7, 7, SignedEncode, 15},
        {5, 7, SignedEncode, 5},
        {0, 7, SignedEncode, 0},
        {9, 7, SignedDecode, -1},
        {8, 7, SignedDecode, 0},
        {15, 7, SignedDecode, -7},
        {-1, 7, SignedDecode, -1},
        {-5, 7, SignedDecode, -1},
        {7, 7, SignedDecode, 7},
        {3, 7, 2, 0},
        {-3, 63, SignedEncode, 67},
        {-32768, 7, SignedEncode, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Editor_Convert_Signed_Value(static_cast<std::int16_t>(c.value), static_cast<std::int16_t>(c.bound),
                                              static_cast<std::int16_t>(c.direction)),
                  c.result)
            << c.value << " bound " << c.bound << " direction " << c.direction;
}

// Each run's group is the one the sender puts its number in (the SY99
// effects window's cells are sent by that window's own sender).
TEST(CommonParameterChangeTest, TheSenderUsesEachRowsGroupAndTheElementsSubAddress) {
    ResetAllState();
    Build_Param_Number_Table();
    for (const ParamDescriptorRun& run : ParamNumberRuns())
        for (int i = 0; i < run.count; ++i) {
            const DescriptorAt at = run.CellAt(i);
            // Cells of the effects tab under SY99EffectsElement are skipped, since that window's
            // own sender handles them.
            if (at[0] == CommonTab::Effects && at[1] == SY99EffectsElement) continue;
            // The value 1 and header byte 0 are arbitrary here. Only the group, parameter number
            // and sub-address are checked.
            const ParamChangeFields f = CommonParameterChange(at[0], at[1], at[2], at[3], 1, 0);
            SCOPED_TRACE(testing::Message() << at[0] << "," << at[1] << "," << at[2] << "," << at[3]);
            EXPECT_EQ(f.group, run.group);
            EXPECT_EQ(f.parameter, run.ParameterAt(i));
            // Element-header messages carry the element in sub1 at 32 per element: element 1 gives
            // 32, element 3 gives 96. Every other group leaves sub1 at 0.
            EXPECT_EQ(f.sub1, run.group == ParamGroup::ElementHeader ? 32 * at[1] : 0);
        }
    ResetAllState();
}

TEST(CommonParameterChangeTest, PacksEachValueAsTheSynthesizerStoresIt) {
    ResetAllState();
    Build_Param_Number_Table();
    struct Case {
        int tab, element, kind, index, value, byte8;
        int group, sub1, parameter, low;
    };
    // Each entry gives the input cell, the value and the current header byte 8, then the expected
    // group, sub1, parameter and low byte. Detune uses sign and magnitude above 7, so -3 packs to
    // 11. Note shift is offset by 64, so -12 packs to 0x34 (52) and +12 to 0x4C (76). Output
    // select packs into bits 1-2 of byte 8: grp2 (2) over 0x09 gives 0x09 | 0x04 = 0x0D, and off
    // over 0x7F clears them to 0x79. Micro-tune packs into bit 0: on over 0x04 gives 0x05.
    const Case cases[] = {
        {1, 1, 2, 1, -3, 0, 3, 32, 1, 11},       // detune -3 of element 2
        {1, 1, 2, 1, 3, 0, 3, 32, 1, 3},         // detune +3
        {2, 0, 2, 0, -12, 0, 3, 0, 2, 0x34},     // note shift -12
        {2, 3, 2, 3, 12, 0, 3, 96, 2, 0x4C},     // note shift +12
        {6, 1, 0, 1, 2, 0x09, 3, 32, 8, 0x0D},   // output grp2 over byte 8 09h
        {6, 0, 0, 0, 0, 0x7F, 3, 0, 8, 0x79},    // output off keeps every other bit
        {10, 2, 0, 2, 1, 0x04, 3, 64, 8, 0x05},  // micro-tune on over 04h
        {10, 2, 0, 2, 0, 0x07, 3, 64, 8, 0x06},  // micro-tune off
        {0, 0, 0, 0, 100, 0, 2, 0, 63, 100},     // voice volume: group 2
        {0, 2, 2, 2, 100, 0, 3, 64, 0, 100},     // level marker of element 3
        {4, 2, 2, 6, 20, 0, 3, 64, 5, 20},       // lower velocity limit of element 3
        {8, 0, 4, 1, 1, 0, 2, 0, 60, 1},         // Fulltime
        {10, 0, 1, 1, 12, 0, 2, 0, 58, 12},      // micro tuning table list: group 2
        {11, 0, 0, 33, 1, 0, 2, 0, 42, 1},       // controller of row 3
        {9, 2, 0, 4, 3, 0, 8, 0, 0, 3},          // effect mode under unit 2
        {9, 3, 1, 2, 7, 0, 8, 0, 21, 7},         // reverb 2 type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << "," << c.element << "," << c.kind << "," << c.index << " value "
                                        << c.value);
        const ParamChangeFields f = CommonParameterChange(c.tab, c.element, c.kind, c.index, c.value, c.byte8);
        EXPECT_EQ(f.group, c.group);
        EXPECT_EQ(f.sub1, c.sub1);
        // Every case expects sub2 and the high byte to be 0, so each value fits in the low byte.
        EXPECT_EQ(f.sub2, 0);
        EXPECT_EQ(f.parameter, c.parameter);
        EXPECT_EQ(f.high, 0);
        EXPECT_EQ(f.low, c.low);
    }
    ResetAllState();
}

// With the synthesizer on the virtual bus: the bytes that go out, the
// audition note and what the guards hold back.
class SendCommonParameterTest : public LiveEditFixture {
protected:
    // Starts the simulated synthesizer for the given model, then builds the table the sender looks
    // cells up in. Without the build, every lookup would read an empty table.
    void StartFourElements(int model = SynthSY77) {
        ASSERT_NO_FATAL_FAILURE(Start(model, 9));
        Build_Param_Number_Table();
    }
    // Puts a byte into element e's header byte 8, in the voice and in the
    // synthesizer alike.
    void SetHeaderByte8(int e, int value) {
        // Sends a group 3 change for parameter 8 at element e's sub-address. This way the voice
        // and the simulator hold the same starting byte.
        std::int16_t h = 0, v = static_cast<std::int16_t>(value);
        Send_Parameter_Change(3, static_cast<std::int16_t>(32 * e), 0, 8, h, v, 0);
        // Element e's header is stored at slot e + 1.
        ASSERT_EQ(Loaded().SlotElementHeaders[static_cast<std::size_t>(e) + 1][8], value);
        // Clears the arrivals so the test's own send is the first message counted.
        arrivals.clear();
    }
    CommonEditorState window;
};

// One detune of -3 on element 1 should produce four messages: the parameter change, then a silent
// note 60, the same note at velocity 45, and a silent note again. The final silent note must come
// at least 0.25 s after the sounding one.
TEST_F(SendCommonParameterTest, DetuneGoesOutInSignAndMagnitudeThenTheAuditionNoteSounds) {
    StartFourElements();
    Send_Common_Parameter(window, 1, 1, 2, 1, -3);

    ASSERT_GE(arrivals.size(), 4u);
    // Bytes 4 to 9 of the change are group 3, sub-address 0x20 (element 1 at 32 per element), sub2
    // 0, parameter 1, high 0 and low 0x0B. The low byte is the sign-and-magnitude form of -3.
    EXPECT_EQ(arrivals[0].bytes, (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x03, 0x20, 0x00, 0x01, 0x00, 0x0B, 0xF7}));
    EXPECT_EQ(arrivals[1].bytes, (MidiBytes{0x90, 0x3C, 0x00}));
    EXPECT_EQ(arrivals[2].bytes, (MidiBytes{0x90, 0x3C, 0x2D}));
    EXPECT_EQ(arrivals[3].bytes, (MidiBytes{0x90, 0x3C, 0x00}));
    EXPECT_GE(arrivals[3].seconds - arrivals[2].seconds, 0.25);
    // The gap may run past 0.25 s by no more than five clock steps of the simulated clock.
    EXPECT_LT(arrivals[3].seconds - arrivals[2].seconds, 0.25 + 5 * ClockStep);
    EXPECT_EQ(arrivals.size(), 4u);
    // The voice keeps the packed byte as well, in element 1's header at slot 2, byte 1.
    EXPECT_EQ(Loaded().SlotElementHeaders[2][1], 0x0B);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Each send is checked on its own. It must produce exactly one change with the given group,
// sub-address, parameter and value, plus the three-message audition note.
TEST_F(SendCommonParameterTest, EachKindOfCellReachesItsParameterInTheSynthesizer) {
    StartFourElements();
    struct Case {
        int tab, element, kind, index, value;
        MidiBytes change;  // bytes 4-9 of the message: group, sub-address, parameter, value
    };
    const Case cases[] = {
        {1, 1, 2, 1, 3, {0x03, 0x20, 0x00, 0x01, 0x00, 0x03}},
        {2, 0, 2, 0, -12, {0x03, 0x00, 0x00, 0x02, 0x00, 0x34}},
        {2, 0, 2, 0, 12, {0x03, 0x00, 0x00, 0x02, 0x00, 0x4C}},
        {0, 0, 0, 0, 100, {0x02, 0x00, 0x00, 0x3F, 0x00, 0x64}},
        {7, 0, 0, 0, 5, {0x02, 0x00, 0x00, 0x3B, 0x00, 0x05}},
        {8, 0, 4, 0, 0, {0x02, 0x00, 0x00, 0x3C, 0x00, 0x00}},
        {11, 0, 0, 33, 1, {0x02, 0x00, 0x00, 0x2A, 0x00, 0x01}},
        {9, 0, 0, 4, 1, {0x08, 0x00, 0x00, 0x00, 0x00, 0x01}},
        {9, 1, 0, 4, 2, {0x08, 0x00, 0x00, 0x00, 0x00, 0x02}},
        {9, 2, 0, 4, 3, {0x08, 0x00, 0x00, 0x00, 0x00, 0x03}},
        {9, 3, 0, 4, 0, {0x08, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << "," << c.element << "," << c.kind << "," << c.index << " value "
                                        << c.value);
        arrivals.clear();
        Send_Common_Parameter(window, static_cast<std::int16_t>(c.tab), static_cast<std::int16_t>(c.element),
                              static_cast<std::int16_t>(c.kind), static_cast<std::int16_t>(c.index),
                              static_cast<std::int16_t>(c.value));
        // Only the parameter-change messages are counted here. The note messages are counted
        // separately below.
        const auto changes = ParameterChanges();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(MidiBytes(changes[0].begin() + 4, changes[0].begin() + 10), c.change);
        EXPECT_EQ(Notes().size(), 3u);
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }
}

// A pan chosen by its text and a micro tuning table by its row reach the
// synthesizer's element header and common block.
TEST_F(SendCommonParameterTest, ListChoicesGoOutAsTheValuesTheirTextsStandFor) {
    // On this model, a pan chosen by its text is turned into its table index before it is sent.
    StartFourElements(SynthSY99);
    const std::pair<std::string_view, int> pans[] = {
        {"I21- Center", 20}, {"I32", 31}, {"P1 - Center", 32}, {"P64 - Right And Left 2", 95}};
    for (const auto& [text, pan] : pans) {
        SCOPED_TRACE(text);
        Send_Common_Parameter(window, CommonTab::Pan, 3, CommonKind::ValueCell, 3,
                              static_cast<std::int16_t>(PanValueOfText(text).value_or(-1)));
        // The pan is read straight from the simulator's edit buffer. This checks that the index
        // reached the synthesizer, not just the outgoing message.
        EXPECT_EQ(sim->EditBuffer()[98 + 9 * 3 + 7], pan);
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }
    // Row 12 of the micro tuning list is sent as the value 12 (0x0C). It goes to parameter 0x3A
    // (58) in group 2, the cell (10, 0, 1, 1).
    ASSERT_EQ(MicroTuningNames(12), "P11- Pure Major A");
    arrivals.clear();
    Send_Common_Parameter(window, CommonTab::MicroTuning, 0, CommonKind::List, 1, 12);
    const auto changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(MidiBytes(changes[0].begin() + 4, changes[0].begin() + 10),
              (MidiBytes{0x02, 0x00, 0x00, 0x3A, 0x00, 0x0C}));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(SendCommonParameterTest, OutputSelectAndMicroTuneKeepTheOtherBitsOfTheHeaderByte) {
    StartFourElements(SynthSY99);
    // Element 1's byte 8 starts at 0x09. Output select grp2 then sets bits 1-2 and keeps bits 0
    // and 3, giving 0x0D.
    SetHeaderByte8(1, 0x09);
    Send_Common_Parameter(window, 6, 1, 0, 1, 2);
    ASSERT_EQ(ParameterChanges().size(), 1u);
    EXPECT_EQ(ParameterChanges()[0][9], 0x0D);
    EXPECT_EQ(Loaded().SlotElementHeaders[2][8], 0x0D);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    SetHeaderByte8(2, 0x04);
    Send_Common_Parameter(window, 10, 2, 0, 2, 1);
    ASSERT_EQ(ParameterChanges().size(), 1u);
    // Byte 5 is the sub-address. 0x40 is element 2 at 32 per element.
    EXPECT_EQ(ParameterChanges()[0][5], 0x40);
    // Micro-tune on sets bit 0 over 0x04, giving 0x05, so the output bits stay as they were.
    EXPECT_EQ(ParameterChanges()[0][9], 0x05);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The send is dropped only while a page is loading, no cell is selected and no reset is running. A
// reset still sends but skips the audition note.
TEST_F(SendCommonParameterTest, APageBeingBuiltSendsNothingAndAResetSendsWithoutTheNote) {
    StartFourElements();
    const Bytes before = Packed();
    struct Case {
        std::int16_t loading, selectedCell, resetting;
        bool sent, note;
    };
    // Each row gives the three guard values (-1 raised, 0 lowered), then whether a change goes out
    // and whether the three note messages follow it.
    const Case cases[] = {
        {-1, -1, 0, false, false},  // a page being built
        {-1, -1, -1, true, false},  // a Reset rebuilding it
        {-1, 0, 0, true, true},     // a cell selected while loading
        {0, -1, 0, true, true},     // no page loading
        {0, 3, -1, true, false},    // a Reset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loading " << c.loading << " cell " << c.selectedCell << " resetting "
                                        << c.resetting);
        arrivals.clear();
        Loaded().EditorPageLoading = c.loading;
        window.SelectedCell = c.selectedCell;
        window.ResettingPage = c.resetting;
        // VoiceChanged is cleared before each send, so a -1 afterwards shows that this send marked
        // the voice as changed.
        VoiceSet().VoiceChanged = 0;
        Send_Common_Parameter(window, 0, 0, 0, 0, 77);
        EXPECT_EQ(ParameterChanges().size(), c.sent ? 1u : 0u);
        EXPECT_EQ(Notes().size(), c.note ? 3u : 0u);
        EXPECT_EQ(VoiceSet().VoiceChanged, c.sent ? -1 : 0) << "stored";
        if (!c.sent) {
            // A dropped send must leave the packed voice data byte for byte as it was before the
            // loop.
            EXPECT_EQ(Packed(), before);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }
}

TEST_F(SendCommonParameterTest, SubscriptsWithoutACellOrAHeaderSendNothing) {
    StartFourElements();
    const Bytes before = Packed();
    // Tab 16 and index 41 are past the table's bounds, so they have no cell.
    Send_Common_Parameter(window, 16, 0, 0, 0, 1);
    Send_Common_Parameter(window, 0, 0, 0, 41, 1);
    // Element 4 has a table cell for output select, but that is a header merge with no element 5
    // header behind it, so nothing goes out.
    Send_Common_Parameter(window, 6, 4, 0, 4, 1);    // no element 5 header to merge with
    Send_Common_Parameter(window, 10, -1, 0, 0, 1);  // outside the subscripts
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(Packed(), before);
}

// The guards go down on every way out of what raised them.
TEST(EditorGuardsTest, ScopedGuardsAreLoweredOnEveryWayOut) {
    ResetAllState();
    auto fill = [](bool early) {
        PageLoading loading;
        EXPECT_EQ(Loaded().EditorPageLoading, -1);
        if (early) return;
        throw 1;
    };
    fill(true);
    EXPECT_EQ(Loaded().EditorPageLoading, 0);
    EXPECT_THROW(fill(false), int);
    EXPECT_EQ(Loaded().EditorPageLoading, 0);

    {
        // The flag is a single value, not a count. The inner guard's destructor lowers it to 0
        // while the outer guard is still alive.
        PageLoading outer;
        { PageLoading inner; }
        EXPECT_EQ(Loaded().EditorPageLoading, 0) << "an inner fill lowers it, as the pages do";
    }
    {
        ResetRunning reset;
        EXPECT_EQ(Loaded().ResetInProgress, -1);
    }
    EXPECT_EQ(Loaded().ResetInProgress, 0);

    CommonEditorState w;
    w.SelectedCell = 7;
    {
        // CellsIdle remembers the selected cell and sets it to -1. When it goes out of scope it
        // puts back the remembered cell, unless EndWith has given another value.
        CellsIdle idle(w.SelectedCell);
        EXPECT_EQ(w.SelectedCell, -1);
    }
    EXPECT_EQ(w.SelectedCell, 7) << "back to the cell it had";
    {
        CellsIdle idle(w.SelectedCell);
        // EndWith(0) replaces the remembered 7, so the cell becomes 0 when the guard ends.
        idle.EndWith(0);
    }
    EXPECT_EQ(w.SelectedCell, 0);
    {
        ResettingFlag resetting(w.ResettingPage);
        EXPECT_EQ(w.ResettingPage, -1);
    }
    EXPECT_EQ(w.ResettingPage, 0);
    ResetAllState();
}

}  // namespace
}  // namespace corvane
