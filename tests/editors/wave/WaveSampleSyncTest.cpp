/*
 * Runs the wave and sample editor against a simulated SY99 on a virtual MIDI bus, with the program
 * folder in a temporary directory. Initialise_Wave_Sample_Editor(0) downloads the samples and
 * waveforms into an image through a scratch file and compares it with WAVSAMPS.DAT, offering an
 * update when they differ. It then reads and sends each sample's pitch, and lays out and shows the
 * window; a failure sets Tag to WaveTagFailed. A value of -1 resets,
 * Wave_Send_Parameter_And_Reload sends one change and reloads the waveforms, and Form_QueryUnload
 * closes with an offer to save. The fixture is the editor's window and records each call it gets
 * as a line in calls.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editors/wave/WaveEditorProgram.h"
#include "editors/wave/WaveSampleCells.h"
#include "editors/wave/WaveSampleEditor.h"
#include "editors/wave/WaveSampleGridsModel.h"
#include "librarian/ExpectedNames.h"
#include "librarian/NamesFiles.h"
#include "librarian/WaveNames.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiSenders.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {
namespace {

using test::Bytes;
using test::MidiBytes;
using test::SimSynth;

// Returns bytes at through at + n − 1 of a message as text. The caller checks the message's length
// first.
std::string Text(const MidiBytes& m, std::size_t at, std::size_t n) {
    return std::string(m.begin() + static_cast<std::ptrdiff_t>(at), m.begin() + static_cast<std::ptrdiff_t>(at + n));
}

// A drum or AWM editor's wave list.
class OpenerList final : public WaveComboWindow {
public:
    std::vector<std::string> items;
    int listIndex = -1;
    // Keeps the items and the selection only when the fill says the list is filled.
    void Show_Wave_List(const WaveListFill& fill) override {
        if (!fill.listed) return;
        items = fill.items;
        listIndex = fill.selected;
    }
};

// Files whose scratch-file steps fail on demand.
class ScratchFaults final : public Files {
public:
    // With failOpen set, opening the scratch file returns handle 0. failWriteAt names the one
    // write position that fails; -2 is used for no failing write.
    bool failOpen = false;
    std::int64_t failWriteAt = -2;  // the position of the write that fails
    int OpenFileHandle(const std::string& path, std::uint32_t access, std::uint32_t share, std::uint32_t disposition,
                       std::uint32_t flags) override {
        if (failOpen && path.ends_with(WaveScratchFileName)) return 0;
        return Files::OpenFileHandle(path, access, share, disposition, flags);
    }
    bool WriteAt(int handle, std::int64_t position, const void* buffer, std::size_t count) override {
        if (position == failWriteAt) return false;
        return Files::WriteAt(handle, position, buffer, count);
    }
};

// The editor over a window that records what the sequences ask of it, with
// the simulated SY99 on device 0 and the program folder a temporary one.
class WaveSampleSyncTest : public test::SimSynthBusTest, public WaveSampleWindow {
protected:
    // Starts the program in the temporary folder. The opener's list index of 5 lets a test see
    // that the refilled list keeps its position.
    WaveSampleSyncTest() {
        test::StartWaveEditorProgram(dir);
        opener.listIndex = 5;
    }

    // Connects a simulator holding the given number of samples and 64 waveforms.
    SimSynth& Synth(int samples) {
        test::SimSynthConfig config;
        config.samples = samples;
        config.waveforms = 64;
        return Connect(config);
    }
    // The synthesizer's configuration written as "WAVSAMPS.DAT".
    void FileOfSynth() { dir.Write(WavSampsFileName, test::ExpectedWavSamps(*sim)); }

    // Requests the synthesizer received for an identifier.
    int Requests(const char* id) const {
        int n = 0;
        // A request is a 31-byte message whose byte 2 has 2 in its high nibble and whose bytes 4
        // to 13 hold the identifier.
        for (const MidiBytes& m : sim->received)
            if (m.size() == 31 && (m[2] & 0xF0) == 0x20 && Text(m, 4, 10) == id) ++n;
        return n;
    }
    // These are the editor's parameter changes: 11-byte messages with 0x34 and 0x0E at bytes 3 and
    // 4, the form ParameterChangeBytes produces below.
    std::vector<MidiBytes> WaveChanges() const {
        std::vector<MidiBytes> out;
        for (const MidiBytes& m : sim->received)
            if (m.size() == 11 && m[3] == 0x34 && m[4] == 0x0E) out.push_back(m);
        return out;
    }
    // Texts of the message boxes shown, in order.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& b : s.ui.boxes) texts.push_back(b.text);
        return texts;
    }

    // WaveSampleWindow.
    void Wave_Layout_Editor() override { calls.push_back("layout"); }
    void Wave_Fill_Grids(int count, int mode) override {
        calls.push_back("fill " + std::to_string(count) + " " + std::to_string(mode));
    }
    void Set_Grid_Column(int grid, int column) override {
        // Records GridEventsBusy as it stands during the call, so the opening's order of flag and
        // column can be checked.
        calls.push_back("column " + std::to_string(grid) + " " + std::to_string(column) + " busy " +
                        std::to_string(editor.GridEventsBusy));
    }
    void Wave_Select_Cell(int grid, int initial) override {
        calls.push_back("select " + std::to_string(grid) + " " + std::to_string(initial));
    }
    void Set_Sample_Row_Max(int max) override { calls.push_back("rows " + std::to_string(max)); }
    void Show_Window() override { calls.push_back("show"); }
    // A close asked of the window runs the editor's unload. Its result is kept for the re-entrance
    // test.
    void Close_Window() override {
        calls.push_back("close");
        closedFully = editor.Form_QueryUnload();
    }
    // No name box here holds a name to send.
    void Wave_Send_Edited_Names() override {}
    // Reports which opener was asked for. With openerOpen false it answers an empty opener, as for
    // one that has closed.
    WaveListOpener Wave_List_Opener(bool drumVoice) override {
        calls.push_back(drumVoice ? "opener drum" : "opener awm");
        return openerOpen ? WaveListOpener{&opener, opener.listIndex} : WaveListOpener{};
    }

    test::TempDir dir;
    WaveSampleEditor editor{*this};
    std::vector<std::string> calls;
    OpenerList opener;
    bool openerOpen = true;
    bool closedFully = false;
};

// The three-byte key codes map to keys 61, 62 and 63. Every key from 1 to 127 survives the trip to
// a code and back.
TEST(WaveSampleDataTest, KeyCodesPitchBytesAndMessages) {
    EXPECT_EQ(Key_Code_To_Number(20, 0, 0), 61);
    EXPECT_EQ(Key_Code_To_Number(20, 0, 85), 62);
    EXPECT_EQ(Key_Code_To_Number(20, 1, 43), 63);
    for (int key = 1; key <= 127; ++key) {
        const auto c = Key_Number_To_Code(key);
        EXPECT_EQ(Key_Code_To_Number(c[0], c[1], c[2]), key) << key;
    }
    // 40 × 256 + 1 × 128 + 0 = 10368 and 20 × 256 = 5120.
    EXPECT_EQ(Pitch_Bytes_Value(40, 1, 0), 10368);
    EXPECT_EQ(Pitch_Bytes_Value(20, 0, 0), 5120);
    // The pitch row's value bytes.
    const CellCodec pitch = WaveValueRow(SampleGrid, PitchCol)->codec;
    EXPECT_EQ(EncodeCell(pitch, -128), (StoredValue{0x29, 0x00}));
    EXPECT_EQ(EncodeCell(pitch, 0), (StoredValue{0x2A, 0x00}));
    EXPECT_EQ(EncodeCell(pitch, -5376), (StoredValue{0, 0}));
    EXPECT_EQ(EncodeCell(pitch, 11007), (StoredValue{0x7F, 0x7F}));
    // Within -5376 .. min(ceiling, 11007).
    struct Case {
        int pitch, ceiling, kept;
    };
    for (const Case c : {Case{-128, 4992, -128}, Case{5000, 4992, 4992}, Case{-9000, 4992, -5376},
                         Case{20000, 27391, 11007}, Case{0, -5376, -5376}})
        EXPECT_EQ(Clamp_Pitch(c.pitch, c.ceiling), c.kept) << c.pitch << " " << c.ceiling;
    // Waveform 3's first sample 5 through its row.
    const CellChange from = Cell_Change(*WaveformRowOf(8), 5, 2);
    EXPECT_EQ(ParameterChangeBytes(0, from.address.group, from.address.sub1, from.address.sub2, from.address.parameter,
                                   from.value.high, from.value.low, false),
              (std::vector<Byte>{0xF0, 0x43, 0x10, 0x34, 0x0E, 0x02, 0x05, 0x08, 0x00, 0x05, 0xF7}));
    // The loop byte 7: type 3 ("Bwd Loop"), mode 1 ("Alternate"), and made again of them.
    const CellCodec type = WaveValueRow(SampleGrid, LoopTypeCol)->codec;
    const CellCodec mode = WaveValueRow(SampleGrid, LoopModeCol)->codec;
    EXPECT_EQ(DecodeCell(type, 7), 3);
    EXPECT_EQ(DecodeCell(mode, 7), 1);
    // The loop byte is built in two steps: the type is encoded into 0, then the mode into that
    // result's low byte, which gives 7 back.
    EXPECT_EQ(EncodeCell(mode, 1, EncodeCell(type, 3, 0).low).low, 7);
    // Volume is stored inverted.
    EXPECT_EQ(VolumeOf(0), 127);
    EXPECT_EQ(WaveValueRow(SampleGrid, LowKeyCol)->address.parameter, 28);
    EXPECT_EQ(WaveNameRow(SampleGrid, 0)->address.parameter, 30);
}

// The editor's messages, questions and status texts as written, leading
// blank and spaces before question marks included; the tests of what the
// editor shows compare with these.
TEST(WaveSampleEditorTexts, EveryTextAsWritten) {
    const std::pair<std::string_view, std::string_view> texts[] = {
        {WaveInitFailedText, "Can't initialise the editor - try resetting your SYnth or restarting Corvane"},
        {WavePitchFailedText, " Sample data not available from MIDI - try resetting your SYnth or restarting Corvane"},
        {WaveUpdateQuestion,
         "Your current SY wave and sample configuration does not match Corvane's data. Do you want to update Corvane ?"},
        {WaveSaveQuestion, "Do you want to save the changes you made to your wave and sample data ?"},
        {WaveReloadFailedText, "Couldn't update waveforms from MIDI - reopen the wave/sample editor and try again"},
        {WaveInitialisingStatus, "Initialising - please wait"},
        {ReadyText, "Ready"},
        {WaveTagFailed, "True"},
        {WaveTagShown, "False"},
    };
    for (const auto& [text, written] : texts) EXPECT_EQ(text, written);
}

// With the file matching the synthesizer, the opening shows no box at all.
TEST_F(WaveSampleSyncTest, OpeningWithTheFileInStepAsksNothingAndSetsEachPitch) {
    Synth(12);
    FileOfSynth();
    editor.Initialise_Wave_Sample_Editor(0);

    EXPECT_EQ(editor.Tag, WaveTagShown);
    EXPECT_TRUE(Boxes().empty());
    // 12 samples and a 13th asked in vain, then the 64 waveforms; the pitch
    // reading asks for the 12 samples again.
    EXPECT_EQ(Requests(IdSample), 13 + 12);
    EXPECT_EQ(Requests(IdWaveform), 64);
    const WaveSampleState& st = WaveSamples();
    EXPECT_EQ(st.SampleCount, 12);
    EXPECT_EQ(st.FromToHighest, 12);

    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 24u);
    // The first twelve changes set each sample's pitch parameter to the stored bytes 0, 0 before
    // its pitch is read. The last twelve send each sample's pitch back with the same bytes 0x06
    // and 0x04 at positions 6 and 7.
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(changes[static_cast<std::size_t>(n)],
                  (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x0E, static_cast<Byte>(n), 0x06, 0x04, 0x00, 0x00, 0xF7}));
        const MidiBytes& set = changes[static_cast<std::size_t>(12 + n)];
        EXPECT_EQ(set[5], n);
        EXPECT_EQ(set[7], 0x04);
    }
    // The synthesizer holds the file's pitches again, so the closing finds no change.
    EXPECT_EQ(test::FirstDifference(test::ExpectedWavSamps(*sim), dir.Read(WavSampsFileName)), "");

    // The download's own "Ready" comes before the opening's.
    const auto& statuses = s.ui.statuses;
    const auto init = std::find(statuses.begin(), statuses.end(), WaveInitialisingStatus);
    ASSERT_NE(init, statuses.end());
    EXPECT_NE(std::find(statuses.begin(), init, ReadyText), init);
    EXPECT_EQ(statuses.back(), ReadyText);
    // The download leaves no scratch file and nothing in the sysex store.
    EXPECT_FALSE(dir.Exists(WaveScratchFileName));
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
    // The sample rows are set before the layout. The column is set with grid events held off (busy
    // -1) before the first selection, and the window is shown last.
    EXPECT_EQ(calls, (std::vector<std::string>{"rows 12", "layout", "fill 12 0", "column 0 2 busy -1", "select 0 -1",
                                               "show"}));
    EXPECT_EQ(editor.InitialSelection, 0);
    EXPECT_EQ(editor.GridEventsBusy, 0);
    EXPECT_EQ(editor.ValueCol, (std::array<int, 2>{2, 2}));

    // Closing: nothing changed, nothing asked.
    EXPECT_TRUE(editor.Form_QueryUnload());
    EXPECT_TRUE(Boxes().empty());
}

// The simulator as it starts holds every sample at pitch 0: the opening
// shows 0 and sends it back.
TEST_F(WaveSampleSyncTest, TheSimulatorsSamplesOpenAtPitchZero) {
    SimSynth& synth = Synth(12);
    FileOfSynth();
    editor.Initialise_Wave_Sample_Editor(0);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 24u);
    // Stored 0x2A, 0 is 42 × 128 = 5376, which is offset 0. The simulator's parameter ends at
    // 5376.
    for (int n = 0; n < 12; ++n) {
        const auto i = static_cast<std::size_t>(n);
        EXPECT_EQ(WaveSamples().PitchOffsets[i], 0) << n;
        EXPECT_EQ(WaveSamples().PitchCeilings[i], 5376) << n;
        EXPECT_EQ(changes[12 + i][8], 0x2A) << n;
        EXPECT_EQ(changes[12 + i][9], 0x00) << n;
        EXPECT_EQ(synth.SamplePitchParameter(n), 5376) << n;
    }
}

TEST_F(WaveSampleSyncTest, PitchIsMeasuredAgainstTheReadingAtParameterZero) {
    SimSynth& synth = Synth(12);
    // The synthesizer's sample 0 at pitch parameter 0: (40, 1, 0); the file's record (20, 0, 0).
    MidiBytes sample = *synth.Sample(0);
    sample[46] = 40, sample[47] = 1, sample[48] = 0;
    SetMessageChecksum(sample.data(), sample.size());
    synth.SetSample(0, sample);
    Bytes file = test::ExpectedWavSamps(synth);
    file[46] = 20, file[47] = 0, file[48] = 0;
    dir.Write(WavSampsFileName, file);
    s.ui.answers.push_back(MsgAnswer::No);  // keep the file

    editor.Initialise_Wave_Sample_Editor(0);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    EXPECT_EQ(Boxes(), std::vector<std::string>{WaveUpdateQuestion});
    // The numbers agree with ceiling = reading − 5376 and offset = reading − file − 5376. Here
    // that gives 10368 − 5376 = 4992 and 10368 − 5120 − 5376 = −128.
    EXPECT_EQ(WaveSamples().PitchCeilings[0], 4992);
    EXPECT_EQ(WaveSamples().PitchOffsets[0], -128);
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 24u);
    // The offset −128 goes out as 0x29, 0x00, and the synthesizer ends up holding the file's pitch
    // bytes (20, 0, 0).
    EXPECT_EQ(changes[12][8], 0x29);
    EXPECT_EQ(changes[12][9], 0x00);
    const MidiBytes held = *synth.Sample(0);
    EXPECT_EQ((std::vector<int>{held[46], held[47], held[48]}), (std::vector<int>{20, 0, 0}));
}

TEST_F(WaveSampleSyncTest, APitchBeyondWhatCanBeSentIsKeptAtItsBound) {
    SimSynth& synth = Synth(2);
    // (synthesizer at parameter 0, file): far below -5376, far above 11007.
    const int pitches[2][2][3] = {{{10, 0, 0}, {127, 1, 127}}, {{127, 1, 127}, {0, 0, 0}}};
    for (int n = 0; n < 2; ++n) {
        MidiBytes sample = *synth.Sample(n);
        std::copy(pitches[n][0], pitches[n][0] + 3, sample.begin() + 46);
        SetMessageChecksum(sample.data(), sample.size());
        synth.SetSample(n, sample);
    }
    Bytes file = test::ExpectedWavSamps(synth);
    for (int n = 0; n < 2; ++n)
        std::copy(pitches[n][1], pitches[n][1] + 3, file.begin() + 58 * n + 46);
    dir.Write(WavSampsFileName, file);
    s.ui.answers.push_back(MsgAnswer::No);  // a record kept that gives any value
    editor.Initialise_Wave_Sample_Editor(0);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    // Sample 0 reads (10, 0, 0) = 2560, giving a ceiling of 2560 − 5376. Its offset falls below
    // the range, so it is kept at PitchLowest and sent as 0, 0. Sample 1 reads 32767 against a
    // file value of 0, so its offset is kept at PitchHighest and sent as 0x7F, 0x7F.
    EXPECT_EQ(WaveSamples().PitchCeilings[0], 2560 - 5376);
    EXPECT_EQ(WaveSamples().PitchOffsets[0], PitchLowest);
    EXPECT_EQ(WaveSamples().PitchCeilings[1], 32767 - 5376);
    EXPECT_EQ(WaveSamples().PitchOffsets[1], PitchHighest);
    const auto changes = WaveChanges();
    // Two samples give two zeroing changes and two pitch changes.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ((std::vector<int>{changes[2][8], changes[2][9]}), (std::vector<int>{0, 0}));
    EXPECT_EQ((std::vector<int>{changes[3][8], changes[3][9]}), (std::vector<int>{0x7F, 0x7F}));
}

TEST_F(WaveSampleSyncTest, TheLastValidSampleRecordGivesTheCount) {
    Synth(64);
    FileOfSynth();
    editor.Initialise_Wave_Sample_Editor(0);
    EXPECT_EQ(WaveSamples().SampleCount, 64);
    // Returns 63, the index of the last valid sample record, one less than the count.
    EXPECT_EQ(editor.Load_Wave_Sample_Data(-1), 63);
}

TEST_F(WaveSampleSyncTest, FailuresOfTheOpeningSetTheTagTrue) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* box;
        MsgIcon icon;
        int requests;  // sample requests made; -1 not checked
    };
    // A missing or empty file fails before any sample is requested; a silent synthesizer fails
    // after its first request.
    const std::vector<Case> cases = {
        {"file missing", [] {}, WaveInitFailedText, MsgIcon::Critical, 0},
        {"empty file", [this] { dir.Write(WavSampsFileName, {}); }, WaveInitFailedText,
         MsgIcon::Critical, 0},
        {"silent synthesizer",
         [this] {
             FileOfSynth();
             sim->silent = true;
         },
         WaveInitFailedText, MsgIcon::Critical, 1},
        {"record 0 not valid",
         [this] {
             Bytes file = test::ExpectedWavSamps(*sim);
             // Record 0 no longer begins with F0h.
             file[0] = 0;
             dir.Write(WavSampsFileName, file);
             s.ui.answers.push_back(MsgAnswer::No);
         },
         WaveInitFailedText, MsgIcon::Critical, -1},
        {"pitch reading short",
         [this] {
             FileOfSynth();
             // The opening's replies: 12 samples and 64 waveforms; the 5th
             // sample of the pitch reading is lost.
             sim->dropReplies = {76 + 5};
         },
         WavePitchFailedText, MsgIcon::Exclamation, -1},
    };
    // Each case starts from no file, no boxes, a new simulator, an empty Tag and no recorded
    // calls.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir.File(WavSampsFileName));
        s.ui.boxes.clear();
        Synth(12);
        c.arrange();
        editor.Tag.clear();
        calls.clear();
        editor.Initialise_Wave_Sample_Editor(0);
        EXPECT_EQ(editor.Tag, WaveTagFailed);
        ASSERT_FALSE(s.ui.boxes.empty());
        EXPECT_EQ(s.ui.boxes.back().text, c.box);
        EXPECT_EQ(s.ui.boxes.back().icon, c.icon);
        if (c.requests >= 0) {
            EXPECT_EQ(Requests(IdSample), c.requests);
        }
        // A failed opening never shows the window and leaves no scratch file and no stored sysex.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "show"), 0);
        EXPECT_FALSE(dir.Exists(WaveScratchFileName));
        EXPECT_EQ(Midi().SysexStoreUsed, 0);
    }
}

TEST_F(WaveSampleSyncTest, ADifferingFileIsOfferedAndTheOpenersListRefilled) {
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        SimSynth& synth = Synth(12);
        Bytes file = test::ExpectedWavSamps(synth);
        // Waveform headers begin at byte 3712 of the file, with the name at 32 within a header.
        // One changed byte makes the file and the synthesizer differ.
        file[3712 + 32] = 'Z';  // waveform 1's name
        dir.Write(WavSampsFileName, file);
        s.ui.boxes.clear();
        s.ui.answers = {answer};
        opener.items.clear();
        // With CurVoiceMode 10 the opener asked for is the drum editor's, as the check of calls
        // below expects.
        Loaded().CurVoiceMode = 10;
        editor.Initialise_Wave_Sample_Editor(0);

        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, WaveUpdateQuestion);
        EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
        const Bytes now = dir.Read(WavSampsFileName);
        // Yes rewrites the file from the synthesizer and loads its name. No keeps the file and its
        // 'Z'.
        EXPECT_EQ(now, answer == MsgAnswer::Yes ? test::ExpectedWavSamps(synth) : file);
        EXPECT_EQ(WaveSamples().WaveformHeaders[0][32], answer == MsgAnswer::Yes ? 'W' : 'Z');
        // The drum editor's list holds the user waveforms at its position.
        EXPECT_NE(std::find(calls.begin(), calls.end(), "opener drum"), calls.end());
        EXPECT_EQ(opener.items.size(), 64u);
        // The opener's list gets the 64 waveform names and keeps its index of 5.
        EXPECT_EQ(opener.listIndex, 5);
        EXPECT_EQ(opener.items[0].substr(0, 8), answer == MsgAnswer::Yes ? "WAVE  01" : "ZAVE  01");
        EXPECT_EQ(editor.Tag, WaveTagShown);
    }
}

// An opener that is gone gets no list, and the opening still succeeds.
TEST_F(WaveSampleSyncTest, AnOpenerClosedDuringTheDownloadIsSkipped) {
    SimSynth& synth = Synth(12);
    Bytes file = test::ExpectedWavSamps(synth);
    file[3712 + 32] = 'Z';
    dir.Write(WavSampsFileName, file);
    s.ui.answers = {MsgAnswer::No};
    openerOpen = false;
    editor.Initialise_Wave_Sample_Editor(0);
    EXPECT_TRUE(opener.items.empty());
    EXPECT_EQ(editor.Tag, WaveTagShown);
}

TEST_F(WaveSampleSyncTest, AShortFileIsReadWhereItHasBytesAndGrowsOnAnUpdate) {
    SimSynth& synth = Synth(12);
    Bytes file = test::ExpectedWavSamps(synth);
    file.resize(100);
    dir.Write(WavSampsFileName, file);
    s.ui.answers = {MsgAnswer::No};
    editor.Initialise_Wave_Sample_Editor(0);
    // Records 0 and 1 begin with F0h (1 cut short, the rest zeros); record 2 is past the end.
    EXPECT_EQ(WaveSamples().SampleCount, 2);
    // Answering No leaves the short file exactly as it was.
    EXPECT_EQ(dir.Read(WavSampsFileName), file);

    // Answering Yes writes the full image and counts all 12 samples.
    s.ui.answers = {MsgAnswer::Yes};
    editor.Initialise_Wave_Sample_Editor(0);
    EXPECT_EQ(dir.Read(WavSampsFileName), test::ExpectedWavSamps(synth));
    EXPECT_EQ(WaveSamples().SampleCount, 12);
}

TEST_F(WaveSampleSyncTest, AFailedUpdateKeepsTheOldFile) {
    SimSynth& synth = Synth(12);
    Bytes file = test::ExpectedWavSamps(synth);
    file[3712 + 32] = 'Z';
    dir.Write(WavSampsFileName, file);
    // The file is made read-only, so writing it after a Yes fails and the opening fails with it.
    ASSERT_EQ(::chmod(dir.File(WavSampsFileName).c_str(), 0444), 0);

    s.ui.answers = {MsgAnswer::Yes};
    editor.Initialise_Wave_Sample_Editor(0);
    EXPECT_EQ(editor.Tag, WaveTagFailed);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{WaveUpdateQuestion, WaveInitFailedText}));

    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::Yes};
    // Closing with Yes still returns true after the save fails. The file keeps its old bytes, read
    // once its permissions are restored.
    EXPECT_TRUE(editor.Form_QueryUnload());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{WaveSaveQuestion, WaveSaveFailedText}));
    EXPECT_EQ(s.ui.boxes.back().icon, MsgIcon::Exclamation);
    ::chmod(dir.File(WavSampsFileName).c_str(), 0644);
    EXPECT_EQ(dir.Read(WavSampsFileName), file);
}

TEST_F(WaveSampleSyncTest, TheImageHoldsTheSamplesReceivedThenTheWaveforms) {
    SimSynth& synth = Synth(10);
    std::int32_t samples = 0, waves = 0;
    const WaveImage image = Dump_Wave_Samples_To_Temp(samples, waves);
    EXPECT_EQ(samples, 10);
    EXPECT_EQ(waves, 64);
    ASSERT_EQ(image.size(), WavSampsFileSize);
    EXPECT_EQ(image, test::ExpectedWavSamps(synth));
    // Sample records of 58 bytes come first, so ten samples end at byte 10 × 58 − 1 = 579. The
    // room up to 3712 = 64 × 58 stays zero. The table of 44-byte waveform headers starts at 3712.
    EXPECT_EQ(image[579], 0xF7);
    EXPECT_TRUE(std::all_of(image.begin() + 580, image.begin() + 3712, [](Byte b) { return b == 0; }));
    EXPECT_EQ(image[3712], 0xF0);
    EXPECT_EQ(image[3712 + 64 * 44 - 1], 0xF7);
    EXPECT_FALSE(dir.Exists(WaveScratchFileName));
    EXPECT_EQ(s.ui.status, ReadyText);
}

// The simulator as an SY99 answers all 64 entries of its waveform table,
// whatever number of waveforms it holds: the editor opens with any number of
// samples and waveforms. With no sample at all there is nothing to edit, and
// the opening says so.
TEST_F(WaveSampleSyncTest, AnSY99OfAnyNumberOfSamplesAndWaveformsOpensTheEditor) {
    struct Case {
        int samples, waveforms;
    };
    for (const Case c : {Case{1, 0}, Case{1, 64}, Case{12, 1}, Case{12, 6}, Case{64, 0}, Case{64, 64}}) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples, " << c.waveforms << " waveforms");
        Connect({.samples = c.samples, .waveforms = c.waveforms});
        FileOfSynth();
        s.ui.boxes.clear();
        s.ui.answers = {MsgAnswer::No, MsgAnswer::No};  // a time-out's offers, were one asked, declined
        editor.Tag.clear();
        editor.Initialise_Wave_Sample_Editor(0);
        EXPECT_EQ(editor.Tag, WaveTagShown);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(WaveSamples().SampleCount, c.samples);
        for (int i = 0; i < 64; ++i) {
            const WaveformHeader& h = WaveSamples().WaveformHeaders[static_cast<std::size_t>(i)];
            EXPECT_EQ(h[0], 0xF0) << i;
            EXPECT_EQ(std::string(h.data() + 32, h.data() + 40) == "        ", i >= c.waveforms) << i;
        }
    }
    Connect({.samples = 0, .waveforms = 6});
    FileOfSynth();
    s.ui.boxes.clear();
    editor.Initialise_Wave_Sample_Editor(0);
    EXPECT_EQ(editor.Tag, WaveTagFailed);
    EXPECT_EQ(Boxes(), std::vector<std::string>{WaveInitFailedText});
}

// The waveform table cut short at its time-out (the 11th header lost): what
// arrived makes the image when the user keeps it at the time-out's dialog
// (whether or not a file is then written), the whole table when the user
// fetches it again there; given up there, nothing usable arrived.
TEST_F(WaveSampleSyncTest, AWaveformTableCutShortIsUsedWhenTheUserKeepsIt) {
    // The path given to the Save dialog in the kept-and-saved case.
    const std::string savedFile = dir.File("kept.syx");
    struct Case {
        const char* what;
        std::vector<MsgAnswer> answers;
        std::vector<std::string> savePaths;
        int waves;  // -1: the download failed
    };
    const std::vector<Case> cases = {
        {"kept and saved", {MsgAnswer::Yes}, {savedFile}, 10},
        {"kept, the Save dialog cancelled", {MsgAnswer::Yes}, {""}, 10},
        {"fetched again", {MsgAnswer::No, MsgAnswer::Yes}, {}, 64},
        {"given up", {MsgAnswer::No, MsgAnswer::No}, {}, -1},
        {"cancelled", {MsgAnswer::Cancel}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimSynth& synth = Synth(12);
        synth.dropReplies = {12 + 11};  // the 12 samples' replies, then waveform 10's
        s.ui.boxes.clear();
        s.ui.answers.assign(c.answers.begin(), c.answers.end());
        s.ui.dialogPaths.assign(c.savePaths.begin(), c.savePaths.end());
        std::int32_t samples = 0, waves = 0;
        const WaveImage image = Dump_Wave_Samples_To_Temp(samples, waves);
        ASSERT_FALSE(Boxes().empty());
        // The time-out's box starts with the number of dumps received and their type; rfind at 0
        // tests that prefix.
        EXPECT_EQ(Boxes()[0].rfind(" 10 sysex dumps have been received of type: all waveforms", 0), 0u) << Boxes()[0];
        EXPECT_EQ(waves, c.waves);
        if (c.waves < 0) {
            EXPECT_EQ(samples, -1);
            EXPECT_TRUE(image.empty());
        } else {
            EXPECT_EQ(samples, 12);
            Bytes expected = test::ExpectedWavSamps(synth);
            // Bytes past the waveforms received are zero in the image.
            std::fill(expected.begin() + 3712 + 44 * c.waves, expected.end(), Byte{0});
            EXPECT_EQ(test::FirstDifference(image, expected), "");
        }
        EXPECT_EQ(Midi().SysexStoreUsed, 0);
        EXPECT_FALSE(dir.Exists(WaveScratchFileName));
    }
    // Only the kept-and-saved case gives a path, so the file exists because of it.
    EXPECT_TRUE(dir.Exists("kept.syx"));

    // At the opening, the table kept differs from the file: the editor
    // offers it, and opens.
    Synth(12).dropReplies = {12 + 11};
    // The file is written from the simulator's full table, so the short table kept differs from
    // it.
    FileOfSynth();
    s.ui.boxes.clear();
    // Yes keeps the short table at the time-out, and No declines the update offered next.
    s.ui.answers = {MsgAnswer::Yes, MsgAnswer::No};
    s.ui.dialogPaths.clear();
    editor.Initialise_Wave_Sample_Editor(0);
    EXPECT_EQ(editor.Tag, WaveTagShown);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1], WaveUpdateQuestion);
}

TEST_F(WaveSampleSyncTest, AFailedScratchFileStepCountsAsNoAnswer) {
    ScratchFaults faults;
    // The failing Files replaces the system's for this test and is put back at its end.
    Files* saved = Sys().files;
    Sys().files = &faults;
    struct Case {
        const char* what;
        bool failOpen;
        std::int64_t failWriteAt;
        int waveformRequests;
    };
    // If creating the scratch file or its first write, at 0, fails, the dump ends before any
    // waveform is asked for. A failing write at 3712, the waveform table's place, comes after all
    // 64 requests.
    for (const Case c : {Case{"create", true, -2, 0}, Case{"fill", false, 0, 0},
                         Case{"waveforms", false, 3712, 64}}) {
        SCOPED_TRACE(c.what);
        Synth(12);
        faults.failOpen = c.failOpen;
        faults.failWriteAt = c.failWriteAt;
        std::int32_t samples = 0, waves = 0;
        EXPECT_TRUE(Dump_Wave_Samples_To_Temp(samples, waves).empty());
        EXPECT_EQ(samples, -1);
        EXPECT_EQ(waves, -1);
        EXPECT_EQ(Requests(IdWaveform), c.waveformRequests);
        EXPECT_FALSE(dir.Exists(WaveScratchFileName));
        EXPECT_EQ(Midi().SysexStoreUsed, 0);
    }
    Sys().files = saved;
}

TEST_F(WaveSampleSyncTest, AFirstSampleChangeReloadsTheWaveformsAndReachesTheFileOnClosing) {
    SimSynth& synth = Synth(12);
    FileOfSynth();
    editor.Initialise_Wave_Sample_Editor(0);
    synth.received.clear();
    calls.clear();

    // Sends waveform index 2, parameter 8, value 5. The change goes out first, then all 64
    // waveforms are fetched again. Header byte 40 takes the new first sample and the grids are
    // refilled in mode 1.
    EXPECT_EQ(editor.Wave_Send_Parameter_And_Reload(2, 8, 5), 0);
    ASSERT_FALSE(synth.received.empty());
    EXPECT_EQ(synth.received[0], (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x0E, 0x02, 0x05, 0x08, 0x00, 0x05, 0xF7}));
    EXPECT_EQ(Requests(IdWaveform), 64);
    EXPECT_EQ(WaveSamples().WaveformHeaders[2][40], 5);
    EXPECT_EQ((*synth.Waveform(2))[40], 5);
    EXPECT_EQ(calls, std::vector<std::string>{"fill 12 1"});
    EXPECT_EQ(s.ui.status, ReadyText);
    EXPECT_EQ(Midi().SysexStoreUsed, 0);

    // A dropped reply: -1, the headers and grid kept, no dialog.
    calls.clear();
    // The tenth reply of the next reload is dropped.
    synth.dropReplies = {synth.repliesSent + 10};
    ASSERT_EQ((*synth.Waveform(2))[41], 3);
    // Sends parameter 9 with value 7, but the reload fails. The header keeps 3, the last value
    // read back, and no refill or box follows, though the synthesizer took the 7.
    EXPECT_EQ(editor.Wave_Send_Parameter_And_Reload(2, 9, 7), -1);
    EXPECT_EQ(WaveSamples().WaveformHeaders[2][41], 3);  // the last value read back
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
    EXPECT_FALSE(s.ui.busy);

    s.ui.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(editor.Form_QueryUnload());
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, WaveSaveQuestion);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question);
    const Bytes file = dir.Read(WavSampsFileName);
    // Waveform 2's header starts at 3712 + 2 × 44 = 3800, so its bytes 40 and 41 are file bytes
    // 3840 and 3841. They hold 5 and the 7 the synthesizer kept.
    EXPECT_EQ(file[3840], 5);
    EXPECT_EQ(file[3841], 7);
    EXPECT_EQ(file, test::ExpectedWavSamps(synth));
}

TEST_F(WaveSampleSyncTest, ResetAsksNothingAndSendsOnlyThePitches) {
    SimSynth& synth = Synth(12);
    FileOfSynth();
    editor.Initialise_Wave_Sample_Editor(0);
    synth.received.clear();
    calls.clear();
    // A change the file does not hold: Reset still asks nothing.
    ASSERT_EQ(WaveSamples().WaveformHeaders[0][40], 1);
    // Sets waveform 0's first sample to 3 on the synthesizer only.
    ASSERT_EQ(editor.Wave_Send_Parameter_And_Reload(0, 8, 3), 0);
    synth.received.clear();
    calls.clear();

    // Reset reads only the samples' pitches again and sends the 24 pitch changes. It asks nothing
    // and lays nothing out, and the waveform header comes back to the file's value.
    editor.Initialise_Wave_Sample_Editor(-1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(editor.Tag, WaveTagShown);
    EXPECT_EQ(Requests(IdWaveform), 0);
    EXPECT_EQ(Requests(IdSample), 12);
    const auto changes = WaveChanges();
    ASSERT_EQ(changes.size(), 24u);
    for (const MidiBytes& m : changes) {
        EXPECT_EQ(m[6], 0x06);
        EXPECT_EQ(m[7], 0x04);
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "layout"), 0);
    EXPECT_EQ(WaveSamples().WaveformHeaders[0][40], 1);  // the file's value again
}

TEST_F(WaveSampleSyncTest, ClosingWithTheSynthesizerSilentAsksNothing) {
    SimSynth& synth = Synth(12);
    FileOfSynth();
    editor.Initialise_Wave_Sample_Editor(0);
    // With the synthesizer silent, closing returns true, shows no box and leaves the file as it
    // was.
    synth.silent = true;
    const Bytes before = dir.Read(WavSampsFileName);
    EXPECT_TRUE(editor.Form_QueryUnload());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(dir.Read(WavSampsFileName), before);
    EXPECT_FALSE(dir.Exists(WaveScratchFileName));
}

TEST_F(WaveSampleSyncTest, EventsDuringADownloadDoNothingAndACloseRunsOnceAfterwards) {
    SimSynth& synth = Synth(12);
    FileOfSynth();
    int asked = 0;
    // Acts only once, at the first event-loop turn while the download runs.
    s.ui.onDoEvents = [&] {
        if (!editor.Downloading() || asked++ > 0) return;
        // A close, a Reset and an edit while the opening downloads.
        EXPECT_FALSE(editor.Form_QueryUnload());
        EXPECT_FALSE(editor.Form_QueryUnload());
        const std::size_t sent = synth.received.size();
        editor.Initialise_Wave_Sample_Editor(-1);
        EXPECT_EQ(editor.Wave_Send_Parameter_And_Reload(0, 8, 1), WaveEditorBusy);
        EXPECT_EQ(synth.received.size(), sent);
    };
    editor.Initialise_Wave_Sample_Editor(0);
    s.ui.onDoEvents = nullptr;
    EXPECT_EQ(editor.Tag, WaveTagShown);
    // The close asked for runs once, after the window has been shown, and then succeeds.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "close"), 1);
    EXPECT_EQ(calls.back(), "close");
    EXPECT_TRUE(closedFully);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "show"), 1);
}

TEST_F(WaveSampleSyncTest, SliderStepsDuringAReloadAtWireSpeedNeitherReenterNorLoseTheLastValue) {
    SimSynth& synth = Synth(12);
    FileOfSynth();
    editor.Initialise_Wave_Sample_Editor(0);
    synth.wireSpeed = true;
    calls.clear();
    // Steps 6, 7 and 8 of a drag arrive while the reload of 5 runs.
    int step = 6;
    s.ui.onDoEvents = [&] {
        if (!editor.Downloading() || step > 8) return;
        const std::size_t sent = synth.received.size();
        // Each step arriving during the reload is refused as busy and sends nothing.
        EXPECT_EQ(editor.Wave_Send_Parameter_And_Reload(2, 8, step++), WaveEditorBusy);
        EXPECT_EQ(synth.received.size(), sent);
    };
    EXPECT_EQ(editor.Wave_Send_Parameter_And_Reload(2, 8, 5), 0);
    s.ui.onDoEvents = nullptr;
    EXPECT_EQ(step, 9);
    // 5, then the last step once its reload had ended; the grid filled after each.
    const auto changes = WaveChanges();
    // After the opening's 24, only 5 and the last step, 8, go out; 6 and 7 never do. Each send is
    // followed by its own 64 requests and its own fill.
    ASSERT_EQ(changes.size(), 24u + 2u);
    EXPECT_EQ(changes[24][9], 5);
    EXPECT_EQ(changes[25][9], 8);
    EXPECT_EQ(Requests(IdWaveform), 64 + 64 + 64);
    EXPECT_EQ(calls, (std::vector<std::string>{"fill 12 1", "fill 12 1"}));
    EXPECT_EQ(WaveSamples().WaveformHeaders[2][40], 8);
    EXPECT_EQ((*synth.Waveform(2))[40], 8);
    // The reload's code has a row of its own.
    ASSERT_NE(FindDumpType(DumpCode::WaveformReload), nullptr);
    EXPECT_STREQ(FindDumpType(DumpCode::WaveformReload)->id, IdWaveform);
}

}  // namespace
}  // namespace corvane
