// Editing in the wave and sample editor's grids, on the model over the
// simulated SY99 (device 0, the fake clock): what each value and name
// character sends, what the synthesizer's headers then hold, the loop byte
// kept in step, the key clamps, a "From" or "To" sent and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "editors/wave/WaveEditorProgram.h"
#include "editors/wave/WaveModelWindow.h"
#include "editors/wave/WaveSampleCells.h"
#include "editors/wave/WaveSampleGridsModel.h"
#include "librarian/ExpectedNames.h"
#include "librarian/NamesFiles.h"
#include "librarian/WaveNames.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {
namespace {

using test::Bytes;
using test::MidiBytes;
using test::SimSynth;

// The synthesizer's pitch bytes of every sample at pitch parameter 0.
constexpr int PitchAtZero = 10368;  // (40, 1, 0): a ceiling of 4992

using ModelWindow = test::WaveModelWindow;

MidiBytes WaveChange(int number, int kind, int parameter, int high, int low) {
    return {0xF0, 0x43, 0x10, 0x34, 0x0E, static_cast<Byte>(number), static_cast<Byte>(kind),
            static_cast<Byte>(parameter), static_cast<Byte>(high), static_cast<Byte>(low), 0xF7};
}

// The synthesizer's key code read as the key it stands for.
int KeyAt(const MidiBytes& m, std::size_t at) {
    return static_cast<int>(std::lround(3.0 * m[at] + (127.0 * m[at + 1] + m[at + 2]) / 85.0 + 1.0));
}

// 12 samples and 64 waveforms: waveform 1 runs from sample 1 to 12,
// waveform 4 has none. Every sample reads PitchAtZero at parameter 0 and
// holds pitch -128, volume 127; rows are given the keys, loop bytes and
// names the cases need.
class WaveSampleEditingTest : public test::SimSynthBusTest {
protected:
    WaveSampleEditingTest() {
        test::StartWaveEditorProgram(dir);
        window.model = &model;
    }

    void SetSample(int row, const std::vector<std::pair<std::size_t, int>>& bytes) {
        MidiBytes m = *sim->Sample(row - 1);
        for (const auto& [at, value] : bytes) m[at] = static_cast<Byte>(value);
        SetMessageChecksum(m.data(), m.size());
        sim->SetSample(row - 1, m);
    }
    void SetKeys(int row, int low, int high) {
        const auto l = Key_Number_To_Code(low);
        const auto h = Key_Number_To_Code(high);
        SetSample(row, {{53, l[0]}, {54, l[1]}, {55, l[2]}, {41, h[0]}, {42, h[1]}, {43, h[2]}});
    }
    void SetWaveform(int row, int from, int to) {
        MidiBytes w = *sim->Waveform(row - 1);
        w[WaveformHeader::FirstSample] = static_cast<Byte>(from);
        w[WaveformHeader::LastSample] = static_cast<Byte>(to);
        SetMessageChecksum(w.data(), w.size());
        sim->SetWaveform(row - 1, w);
    }

    // The synthesizer set up, the file in step, the editor opened; nothing
    // received yet.
    void Open() {
        test::SimSynthConfig config;
        config.samples = 12;
        config.waveforms = 64;
        Connect(config);
        for (int row = 2; row <= test::UserWaveformCount; ++row) SetWaveform(row, 0, 0);
        SetWaveform(1, 1, 12);
        for (int row = 1; row <= 12; ++row) SetSample(row, {{46, 40}, {47, 1}, {48, 0}, {51, 0}, {49, 2}});
        SetKeys(1, 40, 80);
        SetSample(4, {{49, 1}});
        SetSample(5, {{49, 3}});
        SetSample(6, {{49, 6}});
        SetKeys(7, 50, 60);
        SetKeys(8, 60, 70);
        SetSample(9, {{32, ' '}, {33, ' '}, {34, ' '}, {35, ' '}, {36, ' '}, {37, ' '}, {38, ' '}, {39, ' '}});
        SetKeys(10, 1, 127);
        SetKeys(11, 1, 127);
        SetKeys(12, 1, 127);
        for (int n = 0; n < 12; ++n) sim->Receive(WaveChange(n, 6, 4, 41, 0));  // pitch -128
        dir.Write(WavSampsFileName, test::ExpectedWavSamps(*sim));
        editor.Initialise_Wave_Sample_Editor(0);
        ASSERT_EQ(editor.Tag, WaveTagShown);
        ASSERT_TRUE(s.ui.boxes.empty());
        sim->received.clear();
    }

    // Makes a cell current as a click does.
    void Choose(int g, int row, int col) { model.Move_To(g, row, col); }

    std::vector<MidiBytes> WaveChanges() const {
        std::vector<MidiBytes> out;
        for (const MidiBytes& m : sim->received)
            if (m.size() == 11 && m[3] == 0x34 && m[4] == 0x0E) out.push_back(m);
        return out;
    }
    int Requests(const char* id) const {
        int n = 0;
        for (const MidiBytes& m : sim->received)
            if (m.size() == 31 && (m[2] & 0xF0) == 0x20 &&
                std::string(m.begin() + 4, m.begin() + 14) == id)
                ++n;
        return n;
    }
    Byte LoopByte(int row) const { return WaveSamples().SampleHeaders[static_cast<std::size_t>(row - 1)][49]; }

    test::TempDir dir;
    ModelWindow window;
    WaveSampleEditor editor{window};
    WaveSampleGridsModel model{editor};
    const EditorGrid& sampleGrid() const { return model.grids[1]; }
    const EditorGrid& waveGrid() const { return model.grids[0]; }
};

// The simulator as it starts, opened as it is: waveform 1 names its first
// sample, whose row the sample grid takes; every sample's keys are notes.
TEST_F(WaveSampleEditingTest, TheSimulatorAsItStartsShowsItsSamplesAndTheirKeys) {
    Connect({.samples = 12, .waveforms = 4});
    dir.Write(WavSampsFileName, test::ExpectedWavSamps(*sim));
    editor.Initialise_Wave_Sample_Editor(0);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    EXPECT_EQ(waveGrid().Text(1, 2), "1");
    EXPECT_EQ(waveGrid().Text(1, 3), "3");
    EXPECT_TRUE(model.sampleGridEnabled);
    EXPECT_EQ(sampleGrid().Row, 1);
    for (int row = 1; row <= 12; ++row) {
        for (int col : {2, 3, 4}) EXPECT_NE(sampleGrid().Text(row, col), "") << row << "/" << col;
        EXPECT_EQ(sampleGrid().Text(row, 6), "0") << row;
    }
    // Waveform 1's three samples share the keys C-1 to B7.
    EXPECT_EQ(sampleGrid().Text(1, 3), "C-1");
    EXPECT_EQ(sampleGrid().Text(3, 4), "B7");
}

// The rows' parameters and value bytes by grid and column (a name's
// character by its position), a loop type or mode beside the loop byte it
// finds (`held`).
TEST(WaveSampleCellsTest, EachColumnsParameterAndValueBytes) {
    struct Sent {
        int parameter, high, low;
    };
    struct Case {
        int grid, column, position, value, held;
        Sent sent;
    };
    const Case cases[] = {
        {0, 1, 0, 'Q', 0, {0, 0, 'Q'}},  {0, 1, 7, 'R', 0, {7, 0, 'R'}},       {0, 2, 0, 5, 0, {8, 0, 5}},
        {0, 3, 0, 12, 0, {9, 0, 12}},    {1, 1, 0, 'A', 0, {30, 0, 'A'}},      {1, 1, 7, ' ', 0, {37, 0, ' '}},
        {1, 2, 0, 60, 0, {2, 0, 60}},    {1, 3, 0, 62, 0, {28, 0, 62}},        {1, 4, 0, 127, 0, {0, 0, 127}},
        {1, 5, 0, 100, 0, {18, 0, 100}}, {1, 6, 0, -128, 0, {4, 0x29, 0}},     {1, 6, 0, 0, 0, {4, 0x2A, 0}},
        {1, 6, 0, -5376, 0, {4, 0, 0}},  {1, 6, 0, 20000, 0, {4, 0x7F, 0x7F}}, {1, 6, 0, -9000, 0, {4, 0, 0}},
        {1, 7, 0, 1, 1, {8, 0, 3}},      {1, 7, 0, 2, 0, {8, 0, 4}},           {1, 7, 0, 2, 3, {8, 0, 4}},
        {1, 7, 0, 3, 5, {8, 0, 7}},      {1, 8, 0, 1, 6, {8, 0, 7}},           {1, 8, 0, 0, 2, {8, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid << "/" << c.column << " position " << c.position << " value "
                                        << c.value << " held " << c.held);
        const EditorCell* row = c.column == NameCol ? WaveNameRow(c.grid, c.position) : WaveValueRow(c.grid, c.column);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->address.group, 14);
        EXPECT_EQ(row->address.sub2, c.grid == 0 ? 5 : 6);
        EXPECT_EQ(row->address.parameter, c.sent.parameter);
        EXPECT_EQ(EncodeCell(row->codec, c.value, c.held),
                  (StoredValue{static_cast<std::int16_t>(c.sent.high), static_cast<std::int16_t>(c.sent.low)}));
    }
    EXPECT_EQ(WaveValueRow(0, 4), nullptr);
    EXPECT_EQ(WaveNameRow(1, 8), nullptr);
    EXPECT_EQ(WaveValueRow(1, NameCol), nullptr);

    // The loop byte kept: a type keeps the mode bit (a once type too), a mode the type bits.
    const EditorCell& type = *WaveValueRow(1, 7);
    const EditorCell& mode = *WaveValueRow(1, 8);
    EXPECT_EQ(KeptCell(type.codec, 1, 1).low, 3);
    EXPECT_EQ(KeptCell(type.codec, 2, 3).low, 5);
    EXPECT_EQ(KeptCell(mode.codec, 1, 6).low, 7);
    EXPECT_EQ(KeptCell(mode.codec, 0, 7).low, 6);

    EXPECT_EQ(Wave_Clamped_Key(3, 62, 60), 60);
    EXPECT_EQ(Wave_Clamped_Key(3, 58, 60), 58);
    EXPECT_EQ(Wave_Clamped_Key(4, 58, 60), 60);
    EXPECT_EQ(Wave_Clamped_Key(4, 62, 60), 62);
    EXPECT_EQ(Wave_Clamped_Key(3, 62, 0), 62);           // a high key of 0 bounds nothing
    EXPECT_EQ(Wave_Clamped_Key(4, 2, std::nullopt), 2);  // nor does an empty low key

    EXPECT_EQ(Wave_Name_Codes("AB"), (std::array<int, 8>{65, 66, 32, 32, 32, 32, 32, 32}));
    EXPECT_EQ(Wave_Name_Box_Text("A\x01" "B\xC8~ CDEFGHIJ"), "AB~ CDEF");
}

// The header store: each row's value kept in the field of its waveform or
// sample header as the synthesizer keeps it (a key as its key code, the
// volume as 127 - v, the pitch as the reading at parameter 0 less the
// parameter), read back as it was written; every row names a field, and an
// address of none reads nothing and writes nothing.
TEST(WaveSampleCellsTest, TheHeaderStoreKeepsEachFieldAsTheSynthesizerDoes) {
    const WaveSampleState saved = WaveSamples();
    WaveSampleState& st = WaveSamples();
    st.PitchCeilings[5] = 4992;
    for (const EditorCell& row : WaveSampleCells) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.store, &WaveHeaderStore);
        EXPECT_TRUE(Cell_Value(row, 5).has_value()) << "parameter " << row.address.parameter;
    }
    const auto store = [](const EditorCell& row, int value) {
        const CellChange c = Cell_Change(row, value, 5);
        Wave_Store_Cell(c.address, c.value);
        return Cell_Value(row, 5);
    };
    const SampleHeader& h = st.SampleHeaders[5];
    EXPECT_EQ(store(*WaveValueRow(SampleGrid, LowKeyCol), 62), 62);
    EXPECT_EQ((std::array<Byte, 3>{h[53], h[54], h[55]}), (std::array<Byte, 3>{20, 0, 85}));
    EXPECT_EQ(store(*WaveValueRow(SampleGrid, HighKeyCol), 63), 63);
    EXPECT_EQ((std::array<Byte, 3>{h[41], h[42], h[43]}), (std::array<Byte, 3>{20, 1, 43}));
    EXPECT_EQ(store(*WaveValueRow(SampleGrid, VolumeCol), 100), 100);
    EXPECT_EQ(h[51], 27);
    EXPECT_EQ(store(*WaveValueRow(SampleGrid, PitchCol), -128), -128);
    EXPECT_EQ(Sample_Pitch_Bytes(h), 5120);  // (20, 0, 0)
    EXPECT_EQ(store(*WaveValueRow(SampleGrid, OrigKeyCol), 60), 60);
    EXPECT_EQ(h[44], 60);
    EXPECT_EQ(store(*WaveNameRow(SampleGrid, 3), 'Z'), 'Z');
    EXPECT_EQ(h[35], 'Z');
    EXPECT_EQ(store(*WaveValueRow(WaveGrid, ToCol), 9), 9);
    EXPECT_EQ(st.WaveformHeaders[5][41], 9);
    EXPECT_EQ(store(*WaveNameRow(WaveGrid, 7), '!'), '!');
    EXPECT_EQ(st.WaveformHeaders[5][39], '!');
    // A value sent to another field leaves the loop byte.
    st.SampleHeaders[5][49] = 7;
    store(*WaveValueRow(SampleGrid, VolumeCol), 5);
    EXPECT_EQ(h[49], 7);

    const WaveSampleState before = st;
    for (const ParamAddress at : {ParamAddress{14, 64, 6, 18}, ParamAddress{14, -1, 5, 8}, ParamAddress{14, 0, 6, 1},
                                  ParamAddress{14, 0, 6, 38}, ParamAddress{14, 0, 7, 0}, ParamAddress{3, 0, 6, 18}}) {
        EXPECT_FALSE(Wave_Stored_Value(at)) << at.group << " " << at.sub1 << " " << at.sub2 << " " << at.parameter;
        Wave_Store_Cell(at, {0, 1});
    }
    EXPECT_TRUE(st.SampleHeaders == before.SampleHeaders && st.WaveformHeaders == before.WaveformHeaders);
    WaveSamples() = saved;
}

TEST_F(WaveSampleEditingTest, VolumeAndPitchGoOutAsTheirBytes) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Choose(1, 3, 5);
    model.Wave_Scroll_Change(1, 100);
    EXPECT_EQ(WaveChanges(), (std::vector<MidiBytes>{WaveChange(2, 6, 0x12, 0x00, 0x64)}));
    EXPECT_EQ((*sim->Sample(2))[51], 27);
    EXPECT_EQ(model.valueEditors[1].PanelCaption, " 100");
    EXPECT_EQ(sampleGrid().Text(3, 5), " 100");

    sim->received.clear();
    Choose(1, 1, 6);
    EXPECT_EQ(model.valueEditors[1].SliderTop, 4992);
    model.Wave_Scroll_Change(1, 0);
    model.Wave_Scroll_Change(1, -128);
    EXPECT_EQ(WaveChanges(), (std::vector<MidiBytes>{WaveChange(0, 6, 4, 0x2A, 0), WaveChange(0, 6, 4, 0x29, 0)}));
    const MidiBytes m = *sim->Sample(0);
    EXPECT_EQ(m[46] * 256 + m[47] * 128 + m[48], PitchAtZero - 5248);
    EXPECT_EQ(sampleGrid().Text(1, 6), "-128");
}

TEST_F(WaveSampleEditingTest, LoopTypeAndModeKeepTheLoopByteInStep) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Byte 1 ("Fwd Once", mode bit set) to "Fwd Loop".
    Choose(1, 4, 7);
    model.Wave_Scroll_Change(1, 1);
    EXPECT_EQ(sampleGrid().Text(4, 7), "Fwd Loop");
    EXPECT_EQ(sampleGrid().Text(4, 8), "Alternate");
    EXPECT_EQ(WaveChanges().back(), WaveChange(3, 6, 8, 0, 3));
    EXPECT_EQ(LoopByte(4), 3);
    EXPECT_EQ((*sim->Sample(3))[49], 3);

    // Byte 3 to "Bwd Once": no mode shown or sent, the bit kept; back to "Bwd Loop".
    Choose(1, 5, 7);
    model.Wave_Scroll_Change(1, 2);
    EXPECT_EQ(sampleGrid().Text(5, 8), "");
    EXPECT_EQ(WaveChanges().back(), WaveChange(4, 6, 8, 0, 4));
    EXPECT_EQ(LoopByte(5), 5);
    EXPECT_EQ((*sim->Sample(4))[49], 4);
    model.Wave_Scroll_Change(1, 3);
    EXPECT_EQ(sampleGrid().Text(5, 8), "Alternate");
    EXPECT_EQ(WaveChanges().back(), WaveChange(4, 6, 8, 0, 7));
    EXPECT_EQ((*sim->Sample(4))[49], 7);

    // Byte 6 ("Bwd Loop" "Normal"): mode "Alternate".
    Choose(1, 6, 8);
    EXPECT_EQ(model.valueEditors[1].PanelCaption, "Normal");
    model.Wave_Scroll_Change(1, 1);
    EXPECT_EQ(WaveChanges().back(), WaveChange(5, 6, 8, 0, 7));
    EXPECT_EQ(LoopByte(6), 7);
    EXPECT_EQ((*sim->Sample(5))[49], 7);
    EXPECT_EQ(sampleGrid().Text(6, 8), "Alternate");
}

TEST_F(WaveSampleEditingTest, AKeyPastTheOtherIsHeldThereWhileTheSliderStays) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Choose(1, 7, 3);  // "High Key" C3
    model.Wave_Scroll_Change(1, 62);
    EXPECT_EQ(model.valueEditors[1].PanelCaption, "C3");
    EXPECT_EQ(sampleGrid().Text(7, 3), "C3");
    EXPECT_EQ(model.EditValue[1], 60);
    EXPECT_EQ(model.valueEditors[1].SliderValue, 62);
    EXPECT_EQ(WaveChanges(), (std::vector<MidiBytes>{WaveChange(6, 6, 0x1C, 0, 0x3C)}));
    EXPECT_EQ(KeyAt(*sim->Sample(6), 53), 60);

    sim->received.clear();
    Choose(1, 8, 4);  // "Low Key" C3
    model.Wave_Scroll_Change(1, 58);
    EXPECT_EQ(model.valueEditors[1].PanelCaption, "C3");
    EXPECT_EQ(sampleGrid().Text(8, 4), "C3");
    EXPECT_EQ(model.valueEditors[1].SliderValue, 58);
    EXPECT_EQ(WaveChanges(), (std::vector<MidiBytes>{WaveChange(7, 6, 0x00, 0, 0x3C)}));
    // Within its bound a key goes as it is.
    model.Wave_Scroll_Change(1, 65);
    EXPECT_EQ(model.valueEditors[1].PanelCaption, "F3");
    EXPECT_EQ(WaveChanges().back(), WaveChange(7, 6, 0x00, 0, 65));
}

// A name box's keys by their key codes: Backspace and 32 to 126 edit the
// name whatever text the key carries, End, Home and the arrows (35-40) move
// on, a key that typed a name character edits it whatever its code; any
// other key does neither.
TEST(NameKeyOfTest, KeyCodesEditOrMoveOnWhateverTextTheKeysCarry) {
    struct Case {
        const char* key;
        int code;
        char32_t typed;
        NameKey kind;
    };
    const Case cases[] = {
        {"Backspace", 8, 8, NameKey::Edit},
        {"blank", 32, ' ', NameKey::Edit},
        {"Page Up", 33, 0, NameKey::Edit},
        {"End", 35, 0, NameKey::End},
        {"Home", 36, 0, NameKey::Home},
        {"Left", 37, 0, NameKey::Left},
        {"Up", 38, 0, NameKey::Up},
        {"Right", 39, 0, NameKey::Right},
        {"Down", 40, 0, NameKey::Down},
        {"Shift+Insert", 45, 0, NameKey::Edit},
        {"Shift+Del", 46, 0, NameKey::Edit},
        {"V let go with Ctrl held", 'V', 0x16, NameKey::Edit},
        {"V let go after Ctrl", 'V', 'v', NameKey::Edit},
        {"F15", 126, 0, NameKey::Edit},
        {"a key of no code typing \"(\"", 0, '(', NameKey::Edit},
        {"a key of no code typing \"~\"", 0, '~', NameKey::Edit},
        {"Shift alone", 0, 0, NameKey::Other},
        {"a key typing an accented letter", 0, 0xE9, NameKey::Other},
        {"code 7", 7, 0, NameKey::Other},
        {"code 127", 127, 0, NameKey::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(NameKeyOf(c.code, c.typed), c.kind) << c.key;
}

TEST_F(WaveSampleEditingTest, TypedNamesSendAllEightCharactersAtEachRelease) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Choose(1, 9, 1);
    model.Edit1_GotFocus(1);
    for (const char* typed : {"A", "AB"}) {
        sim->received.clear();
        model.Edit1_Edited(1, typed);
        EXPECT_FALSE(model.Edit1_KeyUp(1, NameKey::Edit));
        std::vector<MidiBytes> expected;
        const auto codes = Wave_Name_Codes(typed);
        for (int i = 0; i < 8; ++i) expected.push_back(WaveChange(8, 6, 0x1E + i, 0, codes[static_cast<std::size_t>(i)]));
        EXPECT_EQ(WaveChanges(), expected) << typed;
        EXPECT_EQ(sampleGrid().Text(9, 1), typed);
    }
    const MidiBytes sample = *sim->Sample(8);
    EXPECT_EQ(std::string(sample.begin() + 32, sample.begin() + 40), "AB      ");
    // A key that edits nothing sends nothing.
    sim->received.clear();
    EXPECT_FALSE(model.Edit1_KeyUp(1, NameKey::Other));
    EXPECT_TRUE(WaveChanges().empty());

    // A waveform's name: parameters 0 to 7 of kind 05h.
    Choose(0, 1, 1);
    model.Edit1_GotFocus(0);
    model.Edit1_Edited(0, "PIANO");
    EXPECT_TRUE(model.Edit1_KeyUp(0, NameKey::Down));
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(changes[static_cast<std::size_t>(i)][6], 0x05);
        EXPECT_EQ(changes[static_cast<std::size_t>(i)][7], i);
    }
    EXPECT_EQ(waveGrid().Text(1, 1), "PIANO");
    const MidiBytes wave = *sim->Waveform(0);
    EXPECT_EQ(std::string(wave.begin() + 32, wave.begin() + 40), "PIANO   ");
}

// A name box's key that leaves the name as the header holds it sends nothing,
// on any row up to the last (64) of either grid; a name changed on the last
// row goes out for memory number 63, and going on from it sends it no more.
TEST_F(WaveSampleEditingTest, AnUnchangedNameIsNotSentOnAnyRowAndAChangedOneOnTheLastIs) {
    test::SimSynthConfig config;
    config.samples = WaveTableRecords;
    config.waveforms = test::UserWaveformCount;
    Connect(config);
    SetWaveform(1, 1, WaveTableRecords);  // waveform 1 takes in every sample
    dir.Write(WavSampsFileName, test::ExpectedWavSamps(*sim));
    editor.Initialise_Wave_Sample_Editor(0);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    ASSERT_EQ(WaveSamples().SampleCount, WaveTableRecords);

    struct Case {
        int grid, row;
        NameKey key;
    };
    const std::vector<Case> unchanged = {
        {1, 1, NameKey::Edit},  {1, 9, NameKey::Down},  {1, 63, NameKey::Right},
        {1, 64, NameKey::Edit}, {1, 64, NameKey::Up},   {0, 1, NameKey::Edit},
        {0, 9, NameKey::Left},  {0, 64, NameKey::Edit}, {0, 64, NameKey::End},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << ", row " << c.row << ", key "
                                        << static_cast<int>(c.key));
        Choose(c.grid, c.row, 1);
        ASSERT_EQ(model.grids[c.grid].Row, c.row);
        model.Edit1_GotFocus(c.grid);
        ASSERT_FALSE(model.nameBoxes[c.grid].text.empty());
        sim->received.clear();
        model.Edit1_Edited(c.grid, model.nameBoxes[c.grid].text);
        model.Edit1_KeyUp(c.grid, c.key);
        EXPECT_TRUE(WaveChanges().empty());
    }

    for (int g : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "grid " << g);
        const int kind = g == 0 ? 5 : 6;
        const int firstParameter = g == 0 ? 0 : 30;
        Choose(g, 64, 1);
        model.Edit1_GotFocus(g);
        sim->received.clear();
        model.Edit1_Edited(g, "LAST 64");
        EXPECT_FALSE(model.Edit1_KeyUp(g, NameKey::Edit));
        std::vector<MidiBytes> expected;
        const auto codes = Wave_Name_Codes("LAST 64");
        for (int i = 0; i < 8; ++i)
            expected.push_back(WaveChange(63, kind, firstParameter + i, 0, codes[static_cast<std::size_t>(i)]));
        EXPECT_EQ(WaveChanges(), expected);
        const MidiBytes header = g == 0 ? *sim->Waveform(63) : *sim->Sample(63);
        EXPECT_EQ(std::string(header.begin() + 32, header.begin() + 40), "LAST 64 ");
        EXPECT_EQ(model.grids[g].Text(64, 1), "LAST 64");
        sim->received.clear();
        EXPECT_TRUE(model.Edit1_KeyUp(g, NameKey::Up));
        EXPECT_TRUE(WaveChanges().empty());
    }
}

// A name changed in a box without a key of its own (the box's menu, a
// middle-click) goes out, once and to its own row, whenever the box gives
// it up: the box losing the keyboard, and before the editor reads the
// synthesizer (a "From" read back, a Reset, the closing, whose file then
// holds the name); it is committed to its cell then, and the grid's current
// cell stays where it was. A name the synthesizer holds already, and a name
// the box only shows, go nowhere that way.
TEST_F(WaveSampleEditingTest, ANameEditedWithoutAKeyGoesWhenTheBoxGivesItUpAndOnlyThen) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto synthName = [&](int g, int row) {
        const MidiBytes m = g == 0 ? *sim->Waveform(row - 1) : *sim->Sample(row - 1);
        return std::string(m.begin() + 32, m.begin() + 40);
    };
    // The name changes sent, and where in what arrived the first of them
    // and the first dump request stand.
    const auto nameChanges = [&] {
        std::vector<MidiBytes> out;
        for (const MidiBytes& m : WaveChanges())
            if ((m[6] == 5 && m[7] < 8) || (m[6] == 6 && m[7] >= 30)) out.push_back(m);
        return out;
    };
    const auto firstAt = [&](const std::function<bool(const MidiBytes&)>& is) {
        for (std::size_t i = 0; i < sim->received.size(); ++i)
            if (is(sim->received[i])) return i;
        return sim->received.size();
    };
    const auto isName = [](const MidiBytes& m) { return m.size() == 11 && m[4] == 0x0E && m[6] == 5 && m[7] < 8; };
    const auto isRequest = [](const MidiBytes& m) { return m.size() == 31 && (m[2] & 0xF0) == 0x20; };
    struct Case {
        const char* gives;
        int g, row, col;  // the cell current while the box holds the name
        std::function<void()> giveUp;
    };
    const std::vector<Case> cases = {
        {"the sample box loses the keyboard", 1, 2, 1, [&] { EXPECT_TRUE(model.Edit1_LostFocus(1)); }},
        {"the waveform box loses the keyboard", 0, 5, 1, [&] { EXPECT_TRUE(model.Edit1_LostFocus(0)); }},
        {"its row's \"From\" moved and read back", 0, 1, 2, [&] { model.Wave_Scroll_Change(0, 2); }},
        {"a Reset", 0, 6, 1, [&] { editor.Initialise_Wave_Sample_Editor(-1); }},
        {"the closing", 0, 7, 1,
         [&] {
             s.ui.answers = {MsgAnswer::Yes};
             EXPECT_TRUE(editor.Form_QueryUnload());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gives);
        Choose(c.g, c.row, c.col);
        const std::string pasted = c.g == 0 ? "PASTE W" : "PASTE S";
        model.Edit1_Edited(c.g, pasted);
        sim->received.clear();
        s.ui.boxes.clear();
        c.giveUp();
        const auto changes = nameChanges();
        EXPECT_EQ(changes.size(), 8u);
        for (const MidiBytes& m : changes) EXPECT_EQ(m[5], c.row - 1);
        EXPECT_EQ(synthName(c.g, c.row), pasted + " ");
        if (c.g == 0) {
            EXPECT_LT(firstAt(isName), firstAt(isRequest)) << "sent before the download";
        }
        if (std::string(c.gives) == "a Reset") {
            EXPECT_EQ(waveGrid().Text(c.row, 1), "WAVE  06") << "the file's name shows again";
        } else if (std::string(c.gives) == "the closing") {
            ASSERT_EQ(s.ui.boxes.size(), 1u);
            EXPECT_EQ(s.ui.boxes[0].text, WaveSaveQuestion);
            const auto file = dir.Read(WavSampsFileName);
            const std::size_t at = WaveformAreaOffset + 6 * WaveformHeader::Size + 32;
            EXPECT_EQ(std::string(file.begin() + static_cast<std::ptrdiff_t>(at),
                                  file.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                      pasted + " ");
        } else {
            // (read back with the synthesizer's trailing blank after a "From")
            EXPECT_EQ(Wave_Name_Codes(model.grids[c.g].Text(c.row, 1)), Wave_Name_Codes(pasted))
                << "committed to its cell";
            EXPECT_EQ(model.grids[c.g].Row, c.row);
            EXPECT_EQ(model.grids[c.g].Col, c.col);
        }
        // Given up once: nothing more goes.
        sim->received.clear();
        model.Edit1_LostFocus(c.g);
        model.Wave_Send_Edited_Names();
        EXPECT_TRUE(nameChanges().empty());
    }

    // A name edited into what the synthesizer holds goes nowhere (waveform
    // 1 chosen, whose samples the sample grid takes).
    Choose(0, 1, 2);
    Choose(1, 3, 1);
    ASSERT_EQ(model.grids[1].Row, 3);
    model.Edit1_Edited(1, synthName(1, 3));
    sim->received.clear();
    model.Edit1_LostFocus(1);
    EXPECT_TRUE(nameChanges().empty());
    // After the Reset the waveform box on row 6 shows the file's name, which
    // the synthesizer does not hold: shown, not edited, it goes nowhere by
    // the box being left, Enter or another cell.
    Choose(0, 6, 1);
    ASSERT_EQ(model.nameBoxes[0].text, "WAVE  06");
    sim->received.clear();
    model.Edit1_LostFocus(0);
    model.Wave_Send_Edited_Names();
    model.Edit1_Enter(0);
    Choose(0, 8, 1);
    EXPECT_TRUE(nameChanges().empty());
    EXPECT_EQ(synthName(0, 6), "PASTE W ");
}

// What a name box leaves out is a name the synthesizer is known to hold, as
// last read from it or sent to it, not the file's: after a rename and a
// Reset (which shows the file's names again) a key release sends the file's
// name; so does one on a name the file has otherwise than the synthesizer
// when the opening's offer to update the file was declined. A name the
// synthesizer holds still goes nowhere.
TEST_F(WaveSampleEditingTest, TheNameLeftOutIsTheOneTheSynthesizerHoldsNotTheFilesOne) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto synthName = [&](int g, int row) {
        const MidiBytes m = g == 0 ? *sim->Waveform(row - 1) : *sim->Sample(row - 1);
        return std::string(m.begin() + 32, m.begin() + 40);
    };
    for (int g : {1, 0}) {
        SCOPED_TRACE(g == 0 ? "waveform 1" : "sample 1");
        Choose(g, 1, 1);
        const std::string asFiled = model.nameBoxes[g].text;
        ASSERT_EQ(asFiled.size(), 8u);
        model.Edit1_Edited(g, "RENAMED");
        model.Edit1_KeyUp(g, NameKey::Edit);
        ASSERT_EQ(synthName(g, 1), "RENAMED ");
        editor.Initialise_Wave_Sample_Editor(-1);
        Choose(g, 2, 1);
        Choose(g, 1, 1);
        ASSERT_EQ(model.nameBoxes[g].text, asFiled);
        sim->received.clear();
        EXPECT_FALSE(model.Edit1_KeyUp(g, NameKey::Edit));
        EXPECT_EQ(WaveChanges().size(), 8u);
        EXPECT_EQ(synthName(g, 1), asFiled);
        sim->received.clear();
        EXPECT_TRUE(model.Edit1_KeyUp(g, NameKey::Down));
        EXPECT_TRUE(WaveChanges().empty());
    }

    // The file names waveform 5 otherwise; its update declined.
    auto file = test::ExpectedWavSamps(*sim);
    const std::size_t at = WaveformAreaOffset + 4 * WaveformHeader::Size + 32;
    for (std::size_t i = 0; i < 8; ++i) file[at + i] = static_cast<Byte>("FILED 05"[i]);
    dir.Write(WavSampsFileName, file);
    WaveModelWindow otherWindow;
    WaveSampleEditor other{otherWindow};
    WaveSampleGridsModel otherModel{other};
    otherWindow.model = &otherModel;
    s.ui.answers = {MsgAnswer::No};
    other.Initialise_Wave_Sample_Editor(0);
    ASSERT_EQ(other.Tag, WaveTagShown);
    otherModel.Move_To(0, 5, 1);
    ASSERT_EQ(otherModel.nameBoxes[0].text, "FILED 05");
    sim->received.clear();
    EXPECT_TRUE(otherModel.Edit1_KeyUp(0, NameKey::Right));
    EXPECT_EQ(WaveChanges().size(), 8u);
    EXPECT_EQ(synthName(0, 5), "FILED 05");
    otherModel.Move_To(0, 6, 1);
    sim->received.clear();
    EXPECT_TRUE(otherModel.Edit1_KeyUp(0, NameKey::Right));
    EXPECT_TRUE(WaveChanges().empty()) << "waveform 6, as the synthesizer has it";
}

TEST_F(WaveSampleEditingTest, FromToZeroSwitchesTheSampleSideOffAndANumberOn) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Choose(0, 1, 2);
    model.Wave_Scroll_Change(0, 0);
    EXPECT_EQ(WaveChanges().front(), WaveChange(0, 5, 8, 0, 0));
    EXPECT_EQ(Requests(IdWaveform), 64);
    EXPECT_EQ(model.valueEditors[0].PanelCaption, "--");
    EXPECT_EQ(waveGrid().Text(1, 2), "--");
    EXPECT_EQ(waveGrid().Row, 1);
    EXPECT_EQ(waveGrid().Col, 2);
    EXPECT_FALSE(model.sampleGridEnabled);
    EXPECT_FALSE(model.sampleLabelEnabled);
    EXPECT_FALSE(model.nameBoxes[1].visible);
    EXPECT_FALSE(model.valueEditors[1].PanelVisible);
    EXPECT_FALSE(model.valueEditors[1].SliderVisible);
    EXPECT_FALSE(model.valueEditorEnabled1);
    EXPECT_EQ((*sim->Waveform(0))[40], 0);

    model.Wave_Scroll_Change(0, 5);
    EXPECT_EQ(model.valueEditors[0].PanelCaption, " 5");
    EXPECT_EQ(waveGrid().Text(1, 2), "5");
    EXPECT_TRUE(model.sampleGridEnabled);
    EXPECT_TRUE(model.sampleLabelEnabled);
    EXPECT_TRUE(model.valueEditorEnabled1);
    EXPECT_TRUE(model.valueEditors[1].PanelVisible);
    EXPECT_EQ(sampleGrid().Row, 5);  // the sample grid follows the new first sample
    EXPECT_EQ(editor.GridEventsBusy, 0);
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(WaveSampleEditingTest, AFailedReadBackWarnsAndKeepsTheOldCells) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Choose(0, 1, 3);
    sim->dropReplies = {sim->repliesSent + 20};
    model.Wave_Scroll_Change(0, 9);
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text,
              "Couldn't update waveforms from MIDI - reopen the wave/sample editor and try again");
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(model.valueEditors[0].PanelCaption, " 9");
    EXPECT_EQ(waveGrid().Text(1, 3), "12");
    EXPECT_EQ((*sim->Waveform(0))[41], 9);  // it was sent
    EXPECT_EQ(editor.GridEventsBusy, 0);
}

TEST_F(WaveSampleEditingTest, DragStepsDuringAReadBackNeitherReenterNorLoseTheLastValue) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Choose(0, 1, 3);
    sim->wireSpeed = true;
    int step = 10;
    int nested = 0;
    s.ui.onDoEvents = [&] {
        if (!editor.Downloading() || step < 7) return;
        ++nested;
        const std::size_t sent = sim->received.size();
        model.Wave_Scroll_Change(0, step--);  // 10, 9, 8, 7 arrive while the first reads back
        EXPECT_EQ(sim->received.size(), sent) << "nothing sent in the middle of a reading";
    };
    model.Wave_Scroll_Change(0, 11);
    s.ui.onDoEvents = nullptr;
    EXPECT_EQ(nested, 4);
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], WaveChange(0, 5, 9, 0, 11));
    EXPECT_EQ(changes[1], WaveChange(0, 5, 9, 0, 7));
    EXPECT_EQ(model.EditValue[0], 7);
    EXPECT_EQ(model.valueEditors[0].PanelCaption, " 7");
    EXPECT_EQ(model.valueEditors[0].SliderValue, 7);
    EXPECT_EQ(waveGrid().Text(1, 3), "7");
    EXPECT_EQ((*sim->Waveform(0))[41], 7);
    EXPECT_EQ(editor.GridEventsBusy, 0);
}

TEST_F(WaveSampleEditingTest, NothingIsSentDuringTheFirstSelection) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Choose(1, 3, 5);
    editor.InitialSelection = -1;
    model.Wave_Scroll_Change(1, 90);
    model.Edit1_Edited(1, "X");
    model.Edit1_KeyUp(1, NameKey::Edit);
    EXPECT_TRUE(WaveChanges().empty());
    editor.InitialSelection = 0;
    // An event raised while the window fills or places does nothing.
    editor.GridEventsBusy = -1;
    model.Wave_Scroll_Change(1, 80);
    editor.GridEventsBusy = 0;
    EXPECT_TRUE(WaveChanges().empty());
}

TEST_F(WaveSampleEditingTest, ThePitchSliderIsTallHangingDownThenRaised) {
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int row : {1, 4, 5, 9}) {
        SCOPED_TRACE(row);
        Choose(1, row, 6);
        const CellEditorState& ed = model.valueEditors[1];
        EXPECT_EQ(ed.Slider.height, 3 * ed.Panel.height);
        EXPECT_EQ(ed.SliderTop, 4992);
        EXPECT_EQ(ed.SliderBottom, -5376);
        const int cellTop = ed.Panel.top - 30;
        if (row <= 4) {
            EXPECT_EQ(ed.Slider.top, ed.Panel.top);
        } else {
            EXPECT_EQ(ed.Slider.top, static_cast<int>(std::lround(cellTop - 0.65 * ed.Slider.height)));
        }
    }
    Choose(1, 9, 5);
    EXPECT_EQ(model.valueEditors[1].Slider.height, model.valueEditors[1].Panel.height);
}

// Every value column of both grids: values at both ends of its range and
// between go out as their parameter and bytes, and the synthesizer's header
// holds that value in its field (keys through their key codes, the volume as
// 127 - v, the pitch as the reading at parameter 0 less the parameter) with
// no other byte of the header moved.
TEST_F(WaveSampleEditingTest, EveryValueColumnReachesTheSynthesizersHeader) {
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Column {
        int grid, column, row;
        int parameter;
        std::vector<int> values;
        std::vector<std::size_t> field;  // the header bytes it writes
        int (*readBack)(const MidiBytes& header);
    };
    const std::vector<Column> columns = {
        {0, 2, 4, 8, {12, 0, 6}, {40}, [](const MidiBytes& m) { return int{m[40]}; }},
        {0, 3, 4, 9, {0, 12, 6}, {41}, [](const MidiBytes& m) { return int{m[41]}; }},
        {1, 2, 10, 2, {1, 127, 64}, {44}, [](const MidiBytes& m) { return int{m[44]}; }},
        {1, 3, 11, 28, {1, 127, 64}, {53, 54, 55}, [](const MidiBytes& m) { return KeyAt(m, 53); }},
        {1, 4, 12, 0, {127, 1, 64}, {41, 42, 43}, [](const MidiBytes& m) { return KeyAt(m, 41); }},
        {1, 5, 3, 18, {0, 127, 64}, {51}, [](const MidiBytes& m) { return 127 - m[51]; }},
        {1, 6, 2, 4, {-5376, 4992, 0}, {46, 47, 48},
         [](const MidiBytes& m) { return PitchAtZero - 5376 - (m[46] * 256 + m[47] * 128 + m[48]); }},
        {1, 7, 6, 8, {0, 3, 1}, {49}, [](const MidiBytes& m) { return m[49] >> 1; }},
        {1, 8, 6, 8, {1, 0}, {49}, [](const MidiBytes& m) { return m[49] & 1; }},
    };
    for (const Column& c : columns) {
        for (const int value : c.values) {
            SCOPED_TRACE(testing::Message() << "grid " << c.grid << " column " << c.column << " value " << value);
            Choose(c.grid == 1 ? 0 : 1, 1, 2);  // waveform 1: every sample row can be chosen
            Choose(c.grid, c.row, c.column);
            ASSERT_EQ(model.SelectedCol[c.grid], c.column);
            const int number = c.row - 1;
            const MidiBytes before = c.grid == 0 ? *sim->Waveform(number) : *sim->Sample(number);
            sim->received.clear();
            model.Wave_Scroll_Change(c.grid, value);
            const auto changes = WaveChanges();
            ASSERT_FALSE(changes.empty());
            const MidiBytes& sent = changes.front();
            EXPECT_EQ(sent[5], number);
            EXPECT_EQ(sent[6], c.grid == 0 ? 5 : 6);
            EXPECT_EQ(sent[7], c.parameter);
            const int q = sent[8] * 128 + sent[9];
            if (c.column == 6 && c.grid == 1) {
                EXPECT_EQ(q, value + 5376);
            } else if (c.grid == 1 && c.column >= 7) {
                EXPECT_EQ(c.column == 7 ? q >> 1 : q & 1, value);
            } else {
                EXPECT_EQ(q, value);
            }
            const MidiBytes after = c.grid == 0 ? *sim->Waveform(number) : *sim->Sample(number);
            EXPECT_EQ(c.readBack(after), value);
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t i = 0; i + 2 < after.size(); ++i) {
                const bool inField = std::find(c.field.begin(), c.field.end(), i) != c.field.end();
                if (!inField) {
                    EXPECT_EQ(after[i], before[i]) << "byte " << i;
                }
            }
            // The cell shows the value read back, and holds it as the headers do.
            const std::string text = model.grids[c.grid].Text(c.row, c.column);
            EXPECT_EQ(Note_Name_To_Number(c.grid, c.column, text), value) << text;
            EXPECT_EQ(model.CellValue(c.grid, c.row, c.column), value);
            EXPECT_EQ(Cell_Value(*WaveValueRow(c.grid, c.column), number), value);
        }
    }
}

// Waveform 1 names samples the synthesizer has not (past the samples there
// are, past the sample grid's rows): the opening leaves no blank row chosen
// and no editor on it, a value step or a name typed there sends nothing, and
// a later move onto a blank row is refused as well.
TEST_F(WaveSampleEditingTest, SamplesThatDoNotExistAreNeverChosenNorSent) {
    struct Case {
        int samples, from, to;
    };
    for (const Case c : {Case{1, 80, 80}, Case{1, 2, 2}, Case{3, 5, 9}, Case{1, 120, 120}}) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples, waveform 1 from " << c.from << " to " << c.to);
        test::SimSynthConfig config;
        config.samples = c.samples;
        Connect(config);
        SetWaveform(1, c.from, c.to);
        dir.Write(WavSampsFileName, test::ExpectedWavSamps(*sim));
        ModelWindow opened;
        WaveSampleEditor openedEditor{opened};
        WaveSampleGridsModel m{openedEditor};
        opened.model = &m;
        openedEditor.Initialise_Wave_Sample_Editor(0);
        ASSERT_EQ(openedEditor.Tag, WaveTagShown);
        sim->received.clear();

        const EditorGrid& samples = m.grids[1];
        EXPECT_LE(samples.Row, c.samples);
        EXPECT_NE(samples.Text(samples.Row, samples.Col), "");
        EXPECT_FALSE(m.valueEditors[1].SliderVisible);
        EXPECT_FALSE(m.valueEditors[1].PanelVisible);
        EXPECT_FALSE(m.nameBoxes[1].visible);
        m.Wave_Scroll_Change(1, 5);
        m.Edit1_Edited(1, "X");
        m.Edit1_KeyUp(1, NameKey::Edit);
        EXPECT_TRUE(WaveChanges().empty());
        m.Move_To(1, c.samples + 1, 2);
        EXPECT_LE(samples.Row, c.samples);
        m.Wave_Scroll_Change(1, 6);
        EXPECT_TRUE(WaveChanges().empty());
        for (int row = c.samples + 1; row < samples.Rows; ++row)
            for (int col = 1; col < samples.Cols; ++col) ASSERT_EQ(samples.Text(row, col), "") << row << "/" << col;
    }
}

// A value sent is no edit of the voice: the loaded voice is not marked
// changed, no audition note follows, and the change goes out whatever the
// state of the MIDI output and the voice editors' busy flag.
TEST_F(WaveSampleEditingTest, AValueSentLeavesTheVoiceAloneAndGoesOutWhateverTheOutputsState) {
    ASSERT_NO_FATAL_FAILURE(Open());
    VoiceSet().VoiceChanged = 0;
    VoiceSet().FileChanged = 0;
    Loaded().EventsBusy = -1;
    Midi().MidiOutputOn = 0;
    Choose(1, 3, 5);
    model.Wave_Scroll_Change(1, 100);
    model.Edit1_GotFocus(1);
    model.Edit1_Edited(1, "N");
    model.Edit1_KeyUp(1, NameKey::Edit);
    EXPECT_EQ(WaveChanges().size(), 1u + 8u);
    EXPECT_EQ((*sim->Sample(2))[51], 27);
    EXPECT_EQ((*sim->Sample(2))[32], 'N');
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    for (const MidiBytes& m : sim->received) EXPECT_NE(m[0] & 0xF0, 0x90) << "a note was played";
}

}  // namespace
}  // namespace corvane
