// The drum editor's logic: its parameter map, the key slots, the packing of
// a value into a Drum Set change, where each key's record is written and
// read, the slider ranges and cell texts, and what reaches the simulated
// synthesizer.
#include <array>
#include <map>
#include <vector>

#include "editors/shared/EditorGuards.h"
#include "editors/drum/DrumEditor.h"
#include "midi/MidiSenders.h"
#include "midi/LiveEditSupport.h"
#include "midi/MidiSenders.h"
#include "platform/ModuleState.h"
#include "support/FakeUi.h"
#include "voicedata/Globals.h"
#include "voicedata/effecttables/EffectValueDisplay.h"
#include "voicedata/effecttables/EffectValueFormats.h"

namespace corvane {
namespace {

using namespace test;

TEST(DrumParamMapTest, HoldsTheFortyThreeCellsAndZeroEverywhereElse) {
    struct Cell {
        int page, unit, kind, index, parameter;
    };
    const Cell cells[] = {
        {0, 0, 0, 1, 3},   {0, 0, 0, 2, 5},   {0, 0, 0, 3, 4},   {0, 0, 0, 4, 6},   {0, 0, 1, 0, 2},
        {0, 0, 2, 0, 1},   {0, 0, 3, 0, 0},   {0, 0, 4, 3, 0},   {1, 0, 1, 2, 1},   {1, 1, 1, 2, 8},
        {1, 2, 1, 2, 15},  {1, 3, 1, 2, 21},  {1, 0, 0, 5, 2},   {1, 3, 0, 5, 22},  {1, 1, 0, 6, 10},
        {1, 2, 0, 9, 20},  {1, 3, 0, 9, 26},  {1, 1, 0, 10, 14}, {1, 0, 3, 0, 27},  {1, 0, 3, 1, 28},
        {1, 0, 0, 4, 0},   {2, 0, 0, 21, 57}, {2, 0, 0, 22, 56}, {2, 0, 0, 23, 63},
    };
    // Spot checks of the map; each is given as page, unit, kind, index and parameter.
    for (const Cell& c : cells)
        EXPECT_EQ(DrumParamMap(c.page, c.unit, c.kind, c.index), c.parameter)
            << c.page << "," << c.unit << "," << c.kind << "," << c.index;

    // The whole map as the parameter numbers are assigned, cell by cell: the
    // runs list exactly these 43 cells and every other cell reads 0.
    std::map<std::array<int, 4>, int> assigned;
    // emplace fails on a duplicate key, so assigning any cell twice fails the test.
    auto cell = [&](int page, int unit, int kind, int index, int parameter) {
        EXPECT_TRUE(assigned.emplace(std::array{page, unit, kind, index}, parameter).second);
    };
    cell(0, 0, 0, 1, 3);
    cell(0, 0, 0, 2, 5);
    cell(0, 0, 0, 3, 4);
    cell(0, 0, 0, 4, 6);
    cell(0, 0, 1, 0, 2);
    cell(0, 0, 2, 0, 1);
    cell(0, 0, 3, 0, 0);
    // All four kind-4 cells of the key page map to parameter 0.
    for (int i = 0; i < 4; ++i) cell(0, 0, 4, i, 0);
    const int typeParameter[] = {1, 8, 15, 21};
    for (int unit = 0; unit < 4; ++unit) {
        cell(1, unit, 1, 2, typeParameter[unit]);
        // Balance, level and parameters 1-3 from cell 5; parameter 4 of a
        // modulation unit in cell 10.
        for (int i = 5; i <= (unit < 2 ? 10 : 9); ++i) cell(1, unit, 0, i, typeParameter[unit] + 1 + (i - 5));
    }
    cell(1, 0, 3, 0, 27);
    cell(1, 0, 3, 1, 28);
    cell(1, 0, 0, 4, 0);
    cell(2, 0, 0, 21, 57);
    cell(2, 0, 0, 22, 56);
    cell(2, 0, 0, 23, 63);
    // The count is 7 key cells + 4 kind-4 cells + 4 types + 6 + 6 + 5 + 5 unit cells + 3 effect
    // extras + 3 controller cells = 43.
    ASSERT_EQ(assigned.size(), 43u);

    std::map<std::array<int, 4>, int> listed;
    // Every run must list each of its cells once, and the runs together must list exactly the
    // assigned cells.
    for (const ParamDescriptorRun& run : DrumParamRuns())
        for (int i = 0; i < run.count; ++i) {
            const DescriptorAt at = run.CellAt(i);
            EXPECT_TRUE(listed.emplace(std::array{int{at[0]}, int{at[1]}, int{at[2]}, int{at[3]}}, run.ParameterAt(i)).second);
        }
    EXPECT_EQ(listed, assigned);
    // Sweeps every page 0-2, unit 0-3, kind 0-4 and index 0-23, so any unlisted cell inside these
    // bounds must read 0.
    for (int p = 0; p <= 2; ++p)
        for (int u = 0; u <= 3; ++u)
            for (int k = 0; k <= 4; ++k)
                for (int i = 0; i <= 23; ++i) {
                    const auto it = assigned.find({p, u, k, i});
                    EXPECT_EQ(DrumParamMap(p, u, k, i), it == assigned.end() ? 0 : it->second)
                        << p << "," << u << "," << k << "," << i;
                }
    // Outside the table, whether on page 3 or at index 24, the map gives NoParamNumber rather than
    // 0.
    EXPECT_EQ(DrumParamMap(3, 0, 0, 0), NoParamNumber);
    EXPECT_EQ(DrumParamMap(0, 0, 0, 24), NoParamNumber);
}

TEST(KeySlotStartTest, SixByteSlotsForTheMiddleKeysElevenForTheOuterOnes) {
    // Keys 36-96 take 6-byte slots from position 1 (96 → 1 + 6 × 60 = 361). Keys 28-35 follow in
    // 11-byte slots (30 → 367 + 22 = 389). Keys 97-103 continue after that (97 → 444 + 11 = 455).
    // Keys 27 and 104 have no slot and give 0.
    const std::pair<int, int> cases[] = {{36, 1},   {37, 7},   {96, 361}, {28, 367}, {30, 389},
                                         {35, 444}, {97, 455}, {103, 521}, {27, 0},   {104, 0}};
    for (const auto& [key, start] : cases) EXPECT_EQ(KeySlotStart(key), start) << key;
}

TEST(DrumParameterChangeTest, PacksEachKeyValueAsTheKeyRecordStoresIt) {
    struct Case {
        int page, unit, kind, index, value;
        bool alternate;
        int group, sub1, parameter, high, low;
    };
    // Group 4 with sub1 set to the key carries key values, group 8 with sub1 0 the effects, and
    // group 2 the overall volume. The signed key values are offset as the record stores them.
    const Case cases[] = {
        {0, 60, 0, 1, 100, false, 4, 60, 3, 0, 100},  // volume unchanged
        {0, 60, 0, 2, -48, false, 4, 60, 5, 0, 0x10},  // note shift
        {0, 60, 0, 2, 36, false, 4, 60, 5, 0, 0x64},
        {0, 60, 0, 3, -64, false, 4, 60, 4, 0, 0x00},  // fine tune
        {0, 60, 0, 3, 63, false, 4, 60, 4, 0, 0x7F},
        {0, 60, 0, 4, -31, false, 4, 60, 6, 0, 0x00},  // pan
        {0, 60, 0, 4, 31, false, 4, 60, 6, 0, 0x3E},
        {0, 40, 1, 1, 26, false, 4, 40, 2, 1, 26},     // wave list: the index is bit 7
        {0, 40, 1, 0, 127, false, 4, 40, 2, 0, 127},
        {0, 40, 2, 0, 4, false, 4, 40, 1, 0, 4},       // wave source
        {0, 40, 4, 2, 2, true, 4, 40, 0, 0, 66},       // Group 2 with Alternate
        {0, 40, 4, 2, 2, false, 4, 40, 0, 0, 2},
        {0, 40, 3, 0, 67, true, 4, 40, 0, 0, 67},      // the check box sends the merged flags
        {1, 3, 0, 9, 5, false, 8, 0, 26, 0, 5},        // reverb 2 parameter 3
        {1, 0, 3, 1, 1, false, 8, 0, 28, 0, 1},        // Stereo Mix 2
        {2, 0, 0, 23, 99, false, 2, 0, 63, 0, 99},     // overall volume
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << "," << c.unit << "," << c.kind << "," << c.index << " value "
                                        << c.value);
        // Every case expects sub2 to be 0, which keeps these changes apart from the key change and
        // its sub2 of 1.
        const ParamChangeFields f = DrumParameterChange(c.page, c.unit, c.kind, c.index, c.value, c.alternate);
        EXPECT_EQ(f.group, c.group);
        EXPECT_EQ(f.sub1, c.sub1);
        EXPECT_EQ(f.sub2, 0);
        EXPECT_EQ(f.parameter, c.parameter);
        EXPECT_EQ(f.high, c.high);
        EXPECT_EQ(f.low, c.low);
    }
}

TEST(KeyChangeMessageTest, ShowsTheKeyWithItsVolume) {
    // Device 0 puts 0x10 in byte 2 and device 3 gives 0x13. Key 40 goes as 0x28, sub2 is 1, and
    // volume 100 goes as 0x64 in the low byte.
    EXPECT_EQ(KeyChangeMessage(0, 40, 100),
              (std::vector<Byte>{0xF0, 0x43, 0x10, 0x34, 0x04, 0x28, 0x01, 0x00, 0x00, 0x64, 0xF7}));
    EXPECT_EQ(KeyChangeMessage(3, 60, 7)[2], 0x13);
}

// A key record of distinct bytes: flags, source, wave high, wave low, volume,
// fine tune, note shift, pan.
std::array<Byte, 8> Record(int base) {
    // The flags byte is 66, that is alternate 64 plus output 2. The wave high byte is 1, so the
    // wave is 128 + base.
    return {static_cast<Byte>(64 + 2), 1, 1, static_cast<Byte>(base), static_cast<Byte>(base + 1), 60, 70, 40};
}

class DrumKeyRecordTest : public testing::Test {
protected:
    // Writes the first n bytes of a record into the SY99 extension copy starting at index at.
    void Put(std::size_t at, const std::array<Byte, 8>& r, std::size_t n = 8) {
        for (std::size_t i = 0; i < n; ++i) w.SY99DrumExtraEdit[at + i] = r[i];
    }
    DrumEditorState w;
};

TEST_F(DrumKeyRecordTest, UnpacksTheShownKeyAndWritesItBackOnAKeyChange) {
    const std::array<Byte, 8> r = Record(5);
    // Key 36's record starts at byte 98 of the message and each record is 8 bytes, so key 40's
    // starts at 98 + 8 × 4.
    std::copy(r.begin(), r.end(), w.DrumVoiceEdit.b.begin() + 98 + 8 * 4);  // key 40
    // A previous key of -1 stores nothing and only loads key 40.
    Drum_Store_And_Load_Key(w, -1, 40, 1);
    EXPECT_EQ(w.KeyValues[KeyValue::Alternate], 64);
    EXPECT_EQ(w.KeyValues[KeyValue::Output], 2);
    EXPECT_EQ(w.KeyValues[KeyValue::Flags], 66);
    EXPECT_EQ(w.KeyValues[KeyValue::Source], 1);
    // Unpacking Record(5): the wave is 128 + 5 = 133, the volume 6, fine tune 60 - 64 = -4, note
    // shift 70 - 64 = 6, and pan 40 - 31 = 9.
    EXPECT_EQ(w.KeyWaveNumber, 133);
    EXPECT_EQ(w.KeyValues[KeyValue::Volume], 6);
    EXPECT_EQ(w.KeyValues[KeyValue::FineTune], -4);
    EXPECT_EQ(w.KeyValues[KeyValue::NoteShift], 6);
    EXPECT_EQ(w.KeyValues[KeyValue::Pan], 9);

    w.KeyValues[KeyValue::Volume] = 90;
    w.KeyValues[KeyValue::Pan] = -31;
    w.KeyWaveNumber = 127;
    // Moving from 40 to 41 writes key 40 back. Wave 127 goes as 0 and 127, volume as 90, and pan
    // -31 as 0, while the other bytes stay as read.
    Drum_Store_And_Load_Key(w, 40, 41, 1);
    const auto at = w.DrumVoiceEdit.b.begin() + 98 + 8 * 4;
    EXPECT_EQ((std::vector<Byte>(at, at + 8)), (std::vector<Byte>{66, 1, 0, 127, 90, 60, 70, 0}));
    Drum_Store_And_Load_Key(w, 41, 40, 1);
    EXPECT_EQ(w.KeyValues[KeyValue::Volume], 90);
    EXPECT_EQ(w.KeyWaveNumber, 127);
}

TEST_F(DrumKeyRecordTest, AnSY99SetReadsTheOuterKeysAndTheWaveBytesFromTheExtension) {
    // Key 30: the whole record at extension position 389.
    Put(99 + 388, Record(9));
    // With 2 as the last argument, the outer key 30 is read from the extension. Its volume byte is
    // base + 1 = 10.
    Drum_Store_And_Load_Key(w, -1, 30, 2);
    EXPECT_EQ(w.KeyValues[KeyValue::Volume], 10);
    w.KeyValues[KeyValue::Volume] = 77;
    Drum_Store_And_Load_Key(w, 30, 31, 2);
    EXPECT_EQ(w.SY99DrumExtraEdit[99 + 388 + 4], 77);
    Drum_Store_And_Load_Key(w, 31, 30, 2);
    EXPECT_EQ(w.KeyValues[KeyValue::Volume], 77);

    // Key 96: message offset 578, its wave bytes from positions 361-363.
    const std::array<Byte, 8> r = Record(20);
    // Key 96's record starts at 98 + 8 × 60 = 578 in the message.
    std::copy(r.begin(), r.end(), w.DrumVoiceEdit.b.begin() + 578);
    w.SY99DrumExtraEdit[99 + 360] = 4;
    w.SY99DrumExtraEdit[99 + 361] = 0;
    w.SY99DrumExtraEdit[99 + 362] = 111;
    // The extension's source and wave bytes (4, 0, 111) win over the record's own source 1 and
    // wave 128 + 20. The volume, 21, still comes from the message.
    Drum_Store_And_Load_Key(w, 30, 96, 2);
    EXPECT_EQ(w.KeyValues[KeyValue::Source], 4);
    EXPECT_EQ(w.KeyWaveNumber, 111);
    EXPECT_EQ(w.KeyValues[KeyValue::Volume], 21);
    w.KeyWaveNumber = 154;
    // Wave 154 is stored as 1 and 26 in both the message record and the extension.
    Drum_Store_And_Load_Key(w, 96, 60, 2);
    EXPECT_EQ(w.DrumVoiceEdit[578 + 2], 1);
    EXPECT_EQ(w.DrumVoiceEdit[578 + 3], 26);
    EXPECT_EQ(w.SY99DrumExtraEdit[99 + 361], 1);
    EXPECT_EQ(w.SY99DrumExtraEdit[99 + 362], 26);
    EXPECT_EQ(w.SY99DrumExtraEdit[99 + 363], 0) << "the effect input stays";
}

TEST(DrumValueScrollRangeTest, EachCellGivesItsRange) {
    struct Case {
        int page, cell, synth, slider, bottom, top;
        double width;
    };
    // The parameter cells 7-10 go as high as the type's row lets each slot:
    // row 9 (its slot 3 a number 0-99).
    const int row = 9;
    // Each parameter slot's top comes from the value format of row 9 at that slot.
    const auto top = [row](int slot) { return SY77EffectValueTop(EffectValueFormat(row, slot)); };
    const Case cases[] = {
        {0, 0, 1, 0, 36, 96, 5},     {0, 0, 2, 0, 28, 103, 5},   {0, 1, 1, 0, 0, 127, 5},    {0, 2, 1, 0, -48, 36, 5},
        {0, 3, 2, 0, -64, 63, 5},    {0, 4, 1, 0, -31, 31, 5},   {1, 4, 1, 0, 0, 3, 5},      {1, 5, 1, 1, 0, 100, 8},
        {1, 6, 1, 1, 0, 100, 8},     {1, 7, 1, 1, 0, top(1), 8}, {1, 8, 1, 1, 0, top(2), 8}, {1, 9, 1, 1, 0, 99, 8},
        {1, 10, 1, 1, 0, top(4), 8}, {2, 21, 1, 0, 0, 127, 5},   {2, 22, 1, 0, 0, 121, 5},   {2, 23, 1, 0, 0, 127, 5},
    };
    for (const Case& c : cases) {
        const DrumScrollRange r = DrumValueScrollRange(c.page, c.cell, c.synth, row);
        SCOPED_TRACE(testing::Message() << "page " << c.page << " cell " << c.cell);
        EXPECT_EQ(r.slider, c.slider);
        EXPECT_EQ(r.bottom, c.bottom);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.width, c.width);
    }
    // Page 0's cell 12 has no range, so its top stays empty.
    EXPECT_FALSE(DrumValueScrollRange(0, 12, 1, 0).top.has_value());
}

TEST(DrumCellTextTest, NotesControllersAndNumbersBothWays) {
    // The globals are reset before and after, so the message boxes and initialised tables do not
    // leak into other tests.
    ResetAllState();
    FakeUi ui;
    Sys().ui = &ui;
    Initialise_Globals("/nonexistent/");
    // Key 60 shows as "C3" and reads back as 60.
    EXPECT_EQ(Drum_Value_Text(0, 60, 0, 0), "C3");
    EXPECT_EQ(Drum_Text_Value(0, "C3", 0, 0), 60);
    EXPECT_EQ(Drum_Value_Text(0, -12, 2, 0), "-12");
    // Cell 1 pads 64 to " 64". Reading a value back trims the spaces around it.
    EXPECT_EQ(Drum_Value_Text(0, 64, 1, 0), " 64");
    EXPECT_EQ(Drum_Text_Value(0, "  -12 ", 2, 0), -12);
    EXPECT_EQ(Drum_Text_Value(2, "001  Modulation Wheel", 22, 0), 1);
    EXPECT_EQ(Drum_Value_Text(2, 1, 22, 0), "001  Modulation Wheel");
    // A stored controller without a name shows its number alone and reads back.
    EXPECT_EQ(Drum_Value_Text(2, 125, 22, 0), "125");
    EXPECT_EQ(Drum_Text_Value(2, "125", 22, 0), 125);
    EXPECT_TRUE(ui.boxes.empty());

    // Unknown text reads as 0 and raises one message box, and that happens for each of the two
    // cells.
    EXPECT_EQ(Drum_Text_Value(0, "X9", 0, 0), 0);
    EXPECT_EQ(Drum_Text_Value(2, "bogus", 22, 0), 0);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Can't find Note X9");
    EXPECT_EQ(ui.boxes[1].text, "Can't find Controller bogus");
    ResetAllState();
}

// With the simulated synthesizer on the virtual bus.
class SendDrumParameterTest : public LiveEditFixture {
protected:
    void StartDrum(int model) { ASSERT_NO_FATAL_FAILURE(Start(model, 10)); }
    DrumEditorState window;
};

TEST_F(SendDrumParameterTest, AKeyValueReachesTheVoiceAndTheSynthesizerWithItsAudition) {
    StartDrum(SynthSY77);
    // Page 0, key 40, kind 0, index 2 is the note shift: -48 goes as 0x10 on parameter 5 for key
    // 0x28 and is auditioned with a sounding note-on.
    Send_Drum_Parameter(window, 0, 40, 0, 2, -48);
    ASSERT_GE(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].bytes, (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x04, 0x28, 0x00, 0x05, 0x00, 0x10, 0xF7}));
    bool noteHeard = false;
    for (const Arrival& a : arrivals) noteHeard |= a.bytes.size() == 3 && (a.bytes[0] & 0xF0) == 0x90 && a.bytes[2] > 0;
    EXPECT_TRUE(noteHeard);
    // Offset 6 of key 40's record is the note shift, and it now holds 0x10.
    EXPECT_EQ(Loaded().CurDrumVoice[98 + 8 * 4 + 6], 0x10);
    ExpectSameEditBuffers();
}

TEST_F(SendDrumParameterTest, AnSY99WaveAndAnOuterKeyLandInTheExtension) {
    StartDrum(SynthSY99);
    // The key extension starts at byte 99 of the SY99 extra message, which
    // follows the 588-byte drum voice message: key 60's 6-byte slot holds its
    // wave (source, bit 7, bits 0-6), key 30's 11-byte slot its whole key
    // data, the volume at slot byte 4.
    constexpr std::size_t Extension = 588 + 99;
    // Key 60's slot starts 6 × 24 bytes into the extension. Its byte 0 is the source, so + 1 is
    // the wave's high byte.
    constexpr std::size_t Key60WaveHigh = Extension + 6 * (60 - 36) + 1;
    // Key 28's 11-byte slot starts at position 367, which is index 366. Key 30 is two slots on,
    // and its volume is at slot byte 4.
    constexpr std::size_t Key30Volume = Extension + 366 + 11 * (30 - 28) + 4;
    const Bytes before = Packed();
    ASSERT_EQ(before.size(), 588u + 632u);
    // This guard makes sure the sends below really change these bytes, rather than finding them
    // already set.
    ASSERT_FALSE(before[Key60WaveHigh] == 1 && before[Key60WaveHigh + 1] == 26 && before[Key30Volume] == 55)
        << "the voice held these values already";

    // Kind 1 with index 1 carries bit 7, so 26 here means wave 128 + 26.
    Send_Drum_Parameter(window, 0, 60, 1, 1, 26);  // wave 154
    Send_Drum_Parameter(window, 0, 30, 0, 1, 55);  // key 30's volume
    const Bytes after = Packed();
    EXPECT_EQ(after[Key60WaveHigh], 1);
    EXPECT_EQ(after[Key60WaveHigh + 1], 26);
    EXPECT_EQ(after[Key30Volume], 55);
    // The simulated synthesizer holds the same packed layout, so the same indices are checked
    // there.
    ASSERT_EQ(sim->EditBuffer().size(), after.size());
    EXPECT_EQ(sim->EditBuffer()[Key60WaveHigh], 1);
    EXPECT_EQ(sim->EditBuffer()[Key60WaveHigh + 1], 26);
    EXPECT_EQ(sim->EditBuffer()[Key30Volume], 55);
    ExpectSameEditBuffers();
}

TEST_F(SendDrumParameterTest, AResetSendsWithoutAudition) {
    StartDrum(SynthSY77);
    {
        ResetRunning reset;
        Send_Drum_Parameter(window, 0, 60, 0, 1, 100);
    }
    // Under a Reset there is exactly one arrival: volume 100 (0x64) on parameter 3 for key 0x3C,
    // with no audition note.
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].bytes, (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x04, 0x3C, 0x00, 0x03, 0x00, 0x64, 0xF7}));
}

TEST_F(SendDrumParameterTest, TheKeyChangeMessageChangesNoVoiceByte) {
    StartDrum(SynthSY99);
    const Bytes before = sim->EditBuffer();
    std::vector<Byte> m = KeyChangeMessage(0, 40, 100);
    ASSERT_TRUE(Send_Sysex(m));
    ASSERT_FALSE(sim->parameterChanges.empty());
    // The simulator records the key change with sub2 1 but changes no byte of its edit buffer.
    EXPECT_EQ(sim->parameterChanges.back().sub2, 1);
    EXPECT_EQ(sim->EditBuffer(), before);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

using namespace test;

class DrumAuditionTest : public LiveEditFixture {
protected:
    void SetUp() override {
        LiveEditFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start(SynthSY77, 10));
    }
    // Gives the tests the bus's send counter and its list of refused attempts.
    VirtualMidiBus& Bus() { return static_cast<VirtualMidiDevices*>(Sys().midi)->Bus(); }
};

TEST_F(DrumAuditionTest, AKeyChangeShowsTheKeyAndPlaysItOnceAndNothingWithTheOutputOff) {
    Midi().MidiOutputOn = -1;
    const Bytes before = sim->EditBuffer();
    // Key 40 (0x28) is shown with volume 100 (0x64), then played once as a note-on and a note-off
    // at velocity 0.
    Send_Drum_Key_Change(40, 100);
    EXPECT_EQ(Received(), (std::vector<MidiBytes>{{0xF0, 0x43, 0x10, 0x34, 0x04, 0x28, 0x01, 0x00, 0x00, 0x64, 0xF7},
                                                  {0x90, 0x28, 0x64},
                                                  {0x90, 0x28, 0x00}}));
    EXPECT_EQ(sim->EditBuffer(), before);

    arrivals.clear();
    Midi().MidiOutputOn = 0;
    // With the output at 0, the key change sends nothing and plays nothing.
    Send_Drum_Key_Change(41, 100);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(DrumAuditionTest, PlayingAKeyRisesInVelocityWithPausesOneToTwenty) {
    Midi().MidiOutputOn = 0;  // played whether or not the output is on
    Play_Drum_Key(60);
    ASSERT_EQ(arrivals.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        const auto on = static_cast<std::size_t>(2 * i);
        // Four hits at velocities 60, 80, 100 and 120 (60 + 20 × i), each followed by its note-off
        // at velocity 0.
        EXPECT_EQ(arrivals[on].bytes, (MidiBytes{0x90, 0x3C, static_cast<Byte>(60 + 20 * i)}));
        EXPECT_EQ(arrivals[on + 1].bytes, (MidiBytes{0x90, 0x3C, 0x00}));
        const double held = arrivals[on + 1].seconds - arrivals[on].seconds;
        EXPECT_GE(held, NoteOnPauseMs / 1000.0);
        // Each note is held for at least NoteOnPauseMs and less than five clock steps longer than
        // that.
        EXPECT_LT(held, NoteOnPauseMs / 1000.0 + 5 * ClockStep);
        if (i < 3) {
            EXPECT_GE(arrivals[on + 2].seconds - arrivals[on + 1].seconds, NoteOffPauseMs / 1000.0);
        }
    }
}

TEST_F(DrumAuditionTest, AFailedSendStopsThePlayingWithOneWarning) {
    // Refusing the attempt two past the current count lets one message arrive. Playing then stops
    // and raises exactly one warning box.
    Bus().refuseAttempts = {Bus().sendAttempts + 2};
    services.ui.boxes.clear();
    Play_Drum_Key(60);
    EXPECT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(services.ui.boxes.size(), 1u);
}

}  // namespace
}  // namespace corvane
