// Single patches downloaded into the patch buffer, from the simulated
// synthesizer on the virtual bus with the fake clock: each packet the dump
// requests' wait hands on is listed and indexed, an unfinished patch is taken
// back, and the buffer is saved, cleared and released.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "librarian/PatchBufferDownloads.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "platform/Wiring.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::Bytes;
using test::MidiBytes;

constexpr Byte Internal = 0;
constexpr Byte Preset1 = 2;
constexpr Byte Preset2 = 3;

// The buffer list and the index after one packet was handled.
struct AfterPacket {
    // packet is the packet number the handler was given; rows and entries are the buffer list's
    // row count and the index's entry count, both read right after that handler returned.
    int packet, rows, entries;
    // Defaulted equality lets a whole vector of snapshots be checked against an expected list with
    // one EXPECT_EQ.
    bool operator==(const AfterPacket&) const = default;
};

// Fixture for downloads over the simulated synthesizer; the constructor rewires two program hooks
// and allocates the patch buffer before each test body runs.
class PatchDownloadTest : public test::SimSynthBusTest {
protected:
    PatchDownloadTest() {
        Wiring& w = ProgramWiring();
        // Each packet the wait hands on goes through the real Handle_Dump_Packet and then records
        // a snapshot; a nonzero result fails the test, but the snapshot is still taken.
        w.Handle_Dump_Packet = [this](std::int16_t code, int memory, int packet, int memoryType,
                                      std::int32_t perRequest) {
            EXPECT_EQ(Handle_Dump_Packet(code, memory, packet, memoryType, perRequest), 0);
            after.push_back({packet, PatchBuffer().List1[1].ListCount(), PatchBuffer().EntryCount()});
        };
        // Counts redraws of the PatchView lists; the bool argument is ignored.
        w.Show_PatchView_Lists = [this](bool) { ++listsShown; };
        // AllocSYBuffer returns false when it succeeds, so a failed allocation fails every test at
        // setup.
        EXPECT_FALSE(AllocSYBuffer(ProgramGlobals().SysexStoreStep));
    }

    // One patch as PatchView asks for it: code 7 voice, 8 multi, 13 waveform.
    std::int32_t Fetch(std::int16_t code, Byte memoryType, int number) {
        // The message id depends on code and model: waveforms always use IdWaveform, while multis
        // and voices pick the SY77 id or the SY99 one.
        const bool sy77 = Midi().SynthType == SynthSY77;
        const char* id = code == DumpCode::SingleWaveform ? IdWaveform
                         : code == DumpCode::SingleMulti  ? (sy77 ? IdMulti : IdSY99Multi)
                                                          : (sy77 ? IdVoice : IdSY99Extra);
        // Waveforms come as one packet; otherwise the synth type is used as the packet count,
        // which the SY99 voice test shows as two packets.
        const std::int32_t packets = code == DumpCode::SingleWaveform ? 1 : Midi().SynthType;
        std::int32_t timeoutMs = 2000;
        // First and last number are the same, so exactly one patch is requested; the result is 0
        // when it arrives and DumpFailed when a reply is dropped.
        return Request_And_Wait(packets, code, packets, BulkFormat, id, memoryType, number, number, timeoutMs, false);
    }

    // Rows of the buffer list, newest first.
    std::vector<std::string> Rows() const { return PatchBuffer().List1[1].rows; }
    // The bytes of entry k, as the index divides the block.
    Bytes Entry(int k) const {
        const PatchBufferState& pb = PatchBuffer();
        // Entries are numbered from 1 and entry k spans IndexAt(k) up to IndexAt(k+1), so the last
        // entry ends at the cell one past it.
        return Bytes(pb.SYBufferStore.begin() + pb.IndexAt(k), pb.SYBufferStore.begin() + pb.IndexAt(k + 1));
    }
    Bytes Held() const {
        const PatchBufferState& pb = PatchBuffer();
        // Every used byte, including those of a patch cut short that has not been taken back yet.
        return Bytes(pb.SYBufferStore.begin(), pb.SYBufferStore.begin() + pb.SYBufferUsed);
    }
    // Every row has its entry, and the entries run back to back over the bytes held.
    void ExpectListAndIndexAgree() const {
        const PatchBufferState& pb = PatchBuffer();
        const int n = pb.EntryCount();
        EXPECT_EQ(pb.List1[1].ListCount(), n);
        // The first entry starts at byte 0 of the store.
        EXPECT_EQ(pb.IndexAt(1), 0);
        // Strictly rising cells mean no entry is empty and none overlap.
        for (int k = 1; k <= n; ++k) EXPECT_LT(pb.IndexAt(k), pb.IndexAt(k + 1)) << k;
        // The cell after the last entry equals the used count, so no bytes sit outside an entry;
        // with n = 0 this checks that nothing is held.
        EXPECT_EQ(pb.IndexAt(n + 1), pb.SYBufferUsed);
    }

    // One snapshot per handled packet, gathered across every fetch a test makes.
    std::vector<AfterPacket> after;
    int listsShown = 0;
};

// Builds the expected voice message; giving the same arguments to the sim and to an Entry
// comparison checks the stored bytes exactly, and seed varies the voice data.
Bytes Voice(int model, const std::string& name, int memoryType, int number, int seed = 1) {
    return test::BuildVoice(
        {.mode = 0, .model = model, .name = name, .seed = seed, .memoryType = memoryType, .memoryNumber = number});
}

TEST_F(PatchDownloadTest, AnSY77VoiceIsListedAndIndexedInOneCallWithItsMemoryAndName) {
    Connect({.model = 1});
    sim->SetVoice(test::SimInternal, 4, Voice(1, "GrandPiano", Internal, 4));
    sim->SetVoice(test::SimPreset2, 4, Voice(1, "Strings 2 ", Preset2, 4));

    // A model 1 voice is one packet, so the list and the index each gain their first item in the
    // same call: {1, 1, 1}.
    ASSERT_EQ(Fetch(DumpCode::SingleVoice, Internal, 4), 0);
    EXPECT_EQ(after, (std::vector<AfterPacket>{{1, 1, 1}}));
    // The second number in a row is the memory number plus one: memory 4 shows as 5.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"(VC 1  5)   GrandPiano"}));
    EXPECT_GE(listsShown, 1);
    ASSERT_EQ(Fetch(DumpCode::SingleVoice, Preset2, 4), 0);
    // The Preset2 voice arrived last, so it takes row 0.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"(VC 3  5)   Strings 2 ", "(VC 1  5)   GrandPiano"}));
    // Labels are kept by entry number in arrival order, so entry 2 is the Preset2 voice even
    // though its row is 0.
    EXPECT_EQ(PatchBuffer().SYBufferLabels[2], "(VC 3  5)   Strings 2 ");
    EXPECT_EQ(Entry(2), Voice(1, "Strings 2 ", Preset2, 4));
    ExpectListAndIndexAgree();
}

TEST_F(PatchDownloadTest, AnSY99VoiceIsListedAtItsFirstPacketAndIndexedWithItsExtraMessageAtItsSecond) {
    Connect({.model = 2});
    const Bytes voice = Voice(2, "Pad Sweep ", Preset1, 9);
    // 574 bytes is the voice message and its extra message together, which is the entry compared
    // below.
    ASSERT_EQ(voice.size(), 574u);
    sim->SetVoice(test::SimPreset1, 9, voice);

    ASSERT_EQ(Fetch(DumpCode::SingleVoice, Preset1, 9), 0);
    // At packet 1 a row appears but the index still has 0 entries; the entry is added only when
    // packet 2 completes the voice.
    EXPECT_EQ(after, (std::vector<AfterPacket>{{1, 1, 0}, {2, 1, 1}}));
    // The label is built from the voice message's name, not from the bytes
    // the extra message holds there.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"(VC 2  10)   Pad Sweep "}));
    EXPECT_EQ(PatchBuffer().SYBufferLabels[1], Rows()[0]);
    EXPECT_EQ(Entry(1), voice);
    // The count is 2 while there is one entry, so it counts the two packets here.
    EXPECT_EQ(PatchBuffer().SYBufferCount, 2);
    ExpectListAndIndexAgree();
}

TEST_F(PatchDownloadTest, MultisAndWaveformsAreListedWithTheirNamesAndOddNameBytesShowAsBlanks) {
    Connect({.model = 2});
    // A multi whose name holds a 00h and a 7Fh.
    Bytes multi = test::BuildMulti(2, "Split Bass & Brass  ", 15, Preset1);
    // Offsets 6 and 17 of "Split Bass & Brass  " are the 'B' of Bass and the last 's' of Brass,
    // and both show as blanks in the row below.
    multi[MultiHeader::Name + 6] = 0x00;
    multi[MultiHeader::Name + 17] = 0x7F;
    // The checksum is recomputed so the edited message stays well formed for the sim.
    SetMessageChecksum(multi.data(), 203);
    sim->SetMulti(Preset1, 15, multi);
    sim->SetWaveform(6, test::BuildWaveform(6, "Saw\x7FLoop", 0, 10));

    ASSERT_EQ(Fetch(DumpCode::SingleMulti, Preset1, 15), 0);
    ASSERT_EQ(Fetch(DumpCode::SingleWaveform, Internal, 6), 0);
    // The waveform came last, so it is row 0; its 7Fh byte likewise shows as a blank between "Saw"
    // and "Loop".
    EXPECT_EQ(Rows(), (std::vector<std::string>{"(WV 1  7)   Saw Loop", "(MU 2  16)   Split  ass & Bras   "}));
    // Entry 1 is the multi because entries follow arrival order, not row order.
    EXPECT_EQ(Entry(1), multi);
    ExpectListAndIndexAgree();
}

TEST_F(PatchDownloadTest, ANameIsReadOnlyInsideItsMessage) {
    // A waveform message cut short: its end byte F7h falls on the name's
    // fourth character, and the field runs past the message.
    struct Case {
        const char* what;
        std::size_t length;
        const char* row;
    };
    // With 36 bytes the F7h at byte 35 is the name's fourth character, so the name field starts at
    // byte 32 and only "Saw" shows; with 20 bytes the whole 8-character field is past the end and
    // shows as blanks.
    for (const Case& c : {Case{"F7h inside the field", 36, "(WV 1  1)   Saw     "},
                          Case{"ends before the field", 20, "(WV 1  1)           "}}) {
        SCOPED_TRACE(c.what);
        // Clear_Patch_Buffer returns false on success; it empties the buffer between cases.
        ASSERT_FALSE(Clear_Patch_Buffer());
        Bytes m = test::BuildWaveform(0, "SawLoop1", 0, 10);
        m.resize(c.length);
        m.back() = SysexEnd;
        // The truncated message is stored directly, bypassing the bus, so the handler sees bytes
        // the sim would never send.
        ASSERT_EQ(AppendToSYBuffer(m.data(), m.size(), 16384), 0);
        // The handler takes the name from LastSysexText, so it must hold the same cut message.
        Midi().LastSysexText.assign(m.begin(), m.end());
        Handle_Dump_Packet(DumpCode::SingleWaveform, 0, 1, Internal, 1);
        EXPECT_EQ(Rows(), (std::vector<std::string>{c.row}));
        ExpectListAndIndexAgree();
    }
}

TEST_F(PatchDownloadTest, TheNewestPatchIsRowZeroAndEntriesRunBackToBack) {
    Connect({.model = 1});
    Bytes voices;
    for (int i = 0; i < 3; ++i) {
        const Bytes v = Voice(1, "VOICE " + std::to_string(i + 1) + "   ", Internal, i, i + 1);
        sim->SetVoice(test::SimInternal, i, v);
        voices.insert(voices.end(), v.begin(), v.end());
        ASSERT_EQ(Fetch(DumpCode::SingleVoice, Internal, i), 0);
    }
    const PatchBufferState& pb = PatchBuffer();
    EXPECT_EQ(pb.EntryCount(), 3);
    // Row 0 is the label of entry 3, the last one to arrive.
    EXPECT_EQ(Rows()[0], pb.SYBufferLabels[3]);
    EXPECT_EQ(Rows()[0], "(VC 1  3)   VOICE 3   ");
    EXPECT_EQ(pb.IndexAt(1), 0);
    EXPECT_EQ(pb.IndexAt(4), pb.SYBufferUsed);
    // With no row selected, cell -1 holds 4, one past the three entries.
    EXPECT_EQ(pb.IndexAt(-1), 4) << "no row current";
    // Entries follow each other with no gap or header, so the held bytes are the three voices
    // concatenated in fetch order.
    EXPECT_EQ(Held(), voices);
    ExpectListAndIndexAgree();
}

TEST_F(PatchDownloadTest, EachCodeDoesWhatItsRowSays) {
    std::vector<std::string> names;
    // Records each call as "length start kind memory packet" so the cases below can compare them
    // as strings.
    ProgramWiring().Store_Patch_Name = [&names](int length, int start, const std::string& kind, int memory,
                                                int packet) {
        names.push_back(std::to_string(length) + " " + std::to_string(start) + " " + kind + " " +
                        std::to_string(memory) + " " + std::to_string(packet));
    };
    struct Case {
        std::int16_t code;
        int memory, packet;
        const char* status;  // nullptr: none
        const char* name;    // what Store_Patch_Name was given, or nullptr
    };
    const Case cases[] = {
        {14, 5, 3, "Packet No  3 of sample no. 6 received", nullptr},
        {33, 0, 1, "Packet No  1 of sample no. 1 received", nullptr},
        {50, 7, 1, nullptr, "10 34 VC 7 1"},
        {51, 15, 2, nullptr, "20 33 MU 15 2"},
        {52, 63, 1, nullptr, "8 33 SA 63 1"},
        {53, 0, 1, nullptr, "8 33 WV 0 1"},
        {16, 3, 1, nullptr, nullptr},
        {5, 3, 1, nullptr, nullptr},
        {45, 0, 1, nullptr, nullptr},
    };
    // 60 bytes cover every field read below; the widest is 20 bytes from position 33.
    Midi().LastSysexText = std::string(60, 'A');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        s.ui.statuses.clear();
        names.clear();
        EXPECT_EQ(Handle_Dump_Packet(c.code, c.memory, c.packet, Internal, 1), 0);
        // Only codes 14 and 33 report a status, and the sample number is the memory plus one:
        // memory 5 gives sample no. 6.
        EXPECT_EQ(s.ui.statuses, c.status ? std::vector<std::string>{c.status} : std::vector<std::string>{});
        EXPECT_EQ(names, c.name ? std::vector<std::string>{c.name} : std::vector<std::string>{});
        // None of these codes adds a row when called on its own.
        EXPECT_TRUE(Rows().empty());
    }
}

TEST_F(PatchDownloadTest, AVoiceCutShortIsTakenBackAndTheNextStartsWhereTheLastWholeEntryEnded) {
    Connect({.model = 2});
    for (int i = 0; i < 3; ++i) sim->SetVoice(test::SimInternal, i, Voice(2, "VOICE " + std::to_string(i), 0, i, i));
    ASSERT_EQ(Fetch(DumpCode::SingleVoice, Internal, 0), 0);
    const std::int32_t end = PatchBuffer().SYBufferUsed;
    const std::vector<std::string> firstRows = Rows();
    ASSERT_EQ(firstRows.size(), 1u);
    // When the newest entry is whole, nothing is removed and 0 is returned.
    EXPECT_EQ(Take_Back_Partial_Patch(), 0) << "a whole patch stays";
    EXPECT_EQ(PatchBuffer().SYBufferUsed, end);

    // The sim's replies run voice 1 message, voice 1 extra, voice 2 message, voice 2 extra, so
    // reply 4 is the second voice's extra message.
    sim->dropReplies = {4};  // the extra message of the second voice
    EXPECT_EQ(Fetch(DumpCode::SingleVoice, Internal, 1), DumpFailed);
    ASSERT_EQ(Rows().size(), 2u) << "listed at its first packet";
    EXPECT_EQ(Rows()[1], firstRows[0]) << "the newest row first";
    // A return of 1 means one partial patch was removed.
    EXPECT_EQ(Take_Back_Partial_Patch(), 1);
    EXPECT_EQ(Rows(), firstRows) << "the row of the voice cut short goes, the whole one stays";
    ExpectListAndIndexAgree();
    // The cut voice's bytes are gone as well, so the used count is back at the end of the whole
    // entry.
    EXPECT_EQ(PatchBuffer().SYBufferUsed, end);
    EXPECT_GE(listsShown, 3);

    ASSERT_EQ(Fetch(DumpCode::SingleVoice, Internal, 2), 0);
    // The next entry starts exactly where the last whole one ended.
    EXPECT_EQ(PatchBuffer().IndexAt(2), end);
    EXPECT_EQ(Entry(2), Voice(2, "VOICE 2", 0, 2, 2));
    // Only the first 19 characters are compared: the label and the 7-character name.
    EXPECT_EQ(Rows()[0].substr(0, 19), "(VC 1  3)   VOICE 2");
    ExpectListAndIndexAgree();
}

// The entry the user made current in the buffer list stays current while a
// download lists a patch above it and while a patch cut short is taken back;
// the index's cell -1 names it (n minus its row).
TEST_F(PatchDownloadTest, TheCurrentEntryStaysCurrentWhileRowsComeAndGoAboveIt) {
    Connect({.model = 2});
    for (int i = 0; i < 3; ++i) sim->SetVoice(test::SimInternal, i, Voice(2, "VOICE " + std::to_string(i), 0, i, i));
    ASSERT_EQ(Fetch(DumpCode::SingleVoice, Internal, 0), 0);
    PatchListModel& list = PatchBuffer().List1[1];
    // Row 0 is the top row, here the first voice.
    list.listIndex = 0;  // the user picks the first voice
    const std::string current = Rows()[0];

    ASSERT_EQ(Fetch(DumpCode::SingleVoice, Internal, 1), 0);
    // A row listed above shifts the current row down by one.
    ASSERT_EQ(list.listIndex, 1);
    EXPECT_EQ(Rows()[1], current);
    // With n = 2 and the current row at 1, cell -1 gives 2 - 1 = 1.
    EXPECT_EQ(PatchBuffer().IndexAt(-1), 1) << "entry 1, the first voice, is current";

    // Replies 1 to 4 are the first two voices; 5 is the third voice's message and 6 its extra.
    sim->dropReplies = {6};  // the extra message of the third voice
    EXPECT_EQ(Fetch(DumpCode::SingleVoice, Internal, 2), DumpFailed);
    ASSERT_EQ(Rows().size(), 3u);
    // The third voice was listed at its first packet, so the current row moved down to 2; taking
    // it back moves it back to 1.
    EXPECT_EQ(list.listIndex, 2);
    EXPECT_EQ(Take_Back_Partial_Patch(), 1);
    ASSERT_EQ(list.listIndex, 1);
    EXPECT_EQ(Rows()[1], current);
    ExpectListAndIndexAgree();
}

TEST_F(PatchDownloadTest, ASampleIsItsDumpAndItsSampleMessageAndADumpWithoutItsMessageIsTakenBack) {
    Connect({.model = 2});
    const Bytes dump = test::BuildSdsSample(3, 2);
    const Bytes message = test::BuildSample(3, "Piano C3");
    sim->SetSdsSample(3, dump);
    sim->SetSample(3, message);
    auto fetchDump = [] {
        std::int32_t timeoutMs = 0;
        // A zero timeout with an oversized packet count makes the wait hand on the dump's packets
        // without the request completing normally, so the result is ignored.
        return Request_And_Wait(1000000, DumpCode::SdsSample, 1000000, 0, IdSample, Internal, 3, 3, timeoutMs, false);
    };
    // The Get of a sample: its dump, its sample message, then its entry.
    fetchDump();
    // Memory 3 shows as sample no. 4.
    EXPECT_EQ(s.ui.status, "Packet No  3 of sample no. 4 received");
    EXPECT_TRUE(Rows().empty());
    std::int32_t timeoutMs = 1000;
    // Code 16 fetches the sample message; like the direct code 16 case above, it lists nothing by
    // itself.
    ASSERT_EQ(Request_And_Wait(1, 16, 1, BulkFormat, IdSample, Internal, 3, 3, timeoutMs, false), 0);
    EXPECT_TRUE(Rows().empty()) << "a sample is listed by its Get";
    // 8 and 33 are the name length and start that code 52 gives Store_Patch_Name; the entry covers
    // the dump and the sample message together.
    Add_Buffer_Patch_Entry(8, 33, "SA", 3, 1, Internal, 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"(SA 1  4)   Piano C3"}));
    EXPECT_EQ(Entry(1), test::Concat({dump, message}));
    ExpectListAndIndexAgree();

    // A second sample whose message does not come: its dump leaves the block.
    const std::int32_t end = PatchBuffer().SYBufferUsed;
    fetchDump();
    EXPECT_GT(PatchBuffer().SYBufferUsed, end);
    // Take-back returns 0 because no row was listed, yet it still cuts the unlisted dump bytes
    // back to end.
    EXPECT_EQ(Take_Back_Partial_Patch(), 0);
    EXPECT_EQ(PatchBuffer().SYBufferUsed, end);
    ExpectListAndIndexAgree();
}

TEST_F(PatchDownloadTest, AReleasedBufferTakesNothingAndKeepsItsIndexAndClearStartsAfresh) {
    Connect({.model = 1});
    sim->SetVoice(test::SimInternal, 0, Voice(1, "FIRST     ", 0, 0));
    sim->SetVoice(test::SimInternal, 1, Voice(1, "LATE      ", 0, 1));
    ASSERT_EQ(Fetch(DumpCode::SingleVoice, Internal, 0), 0);

    // Release drops the stored bytes and counts but keeps the index and labels, as the next checks
    // show.
    ReleaseSYBuffer();
    PatchBufferState& pb = PatchBuffer();
    EXPECT_FALSE(pb.allocated);
    EXPECT_EQ(pb.SYBufferUsed, 0);
    EXPECT_EQ(pb.SYBufferCount, 0);
    EXPECT_EQ(pb.EntryCount(), 1);
    EXPECT_EQ(pb.SYBufferLabels[1], "(VC 1  1)   FIRST     ");
    // A packet that comes after PatchView closed.
    Fetch(DumpCode::SingleVoice, Internal, 1);
    EXPECT_EQ(after.size(), 2u) << "the wait still handed it on";
    EXPECT_EQ(pb.SYBufferUsed, 0);
    EXPECT_EQ(pb.SYBufferCount, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"(VC 1  1)   FIRST     "}));
    // With nothing held, there is no partial patch to take back.
    EXPECT_EQ(Take_Back_Partial_Patch(), 0);

    // Clear reallocates the store and empties both the list and the index, so the next fetch
    // starts again at entry 1.
    EXPECT_FALSE(Clear_Patch_Buffer());
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(pb.allocated);
    EXPECT_EQ(pb.SYBufferSize, 16384);
    EXPECT_EQ(pb.EntryCount(), 0);
    ASSERT_EQ(Fetch(DumpCode::SingleVoice, Internal, 1), 0);
    EXPECT_EQ(Entry(1), Voice(1, "LATE      ", 0, 1));
    ExpectListAndIndexAgree();
}

// Each save test starts with one 574-byte SY99 voice held and the receive engine reset; statuses
// are cleared so the checks see only the save's own output.
class PatchSaveTest : public PatchDownloadTest {
protected:
    PatchSaveTest() {
        Connect({.model = 2});
        sim->SetVoice(test::SimInternal, 0, Voice(2, "SAVED     ", 0, 0));
        EXPECT_EQ(Fetch(DumpCode::SingleVoice, Internal, 0), 0);
        Reset_Sysex_Receive();  // as PatchView's Get ends
        s.ui.statuses.clear();
    }
    void Save(const char* mode) {
        // Saves the held bytes, from the start of the store up to the used count.
        Save_Patch_Buffer(PatchBuffer().SYBufferStore.data(), mode, PatchBuffer().SYBufferUsed);
    }
    // The receive engine as a download cut off leaves it: a dump type under
    // way and bytes in the store.
    void LeaveEngineBusy() {
        // A dump type that is not idle plus stored bytes, so ExpectReset can show that Save put
        // the engine back even on failure or cancel.
        Midi().CurrentDumpType = DumpCode::SingleVoice;
        Midi().SysexStoreUsed = 12;
    }
    // The receive engine was put back to idle.
    void ExpectReset() {
        EXPECT_EQ(Midi().CurrentDumpType, DumpCode::Idle);
        EXPECT_EQ(Midi().SysexStoreUsed, 0);
    }
    test::TempDir dir;
};

TEST_F(PatchSaveTest, WriteDirectWritesTheBytesHeldAndSaysHowMany) {
    s.ui.dialogPaths = {dir.File("patches.syx")};
    LeaveEngineBusy();
    Save(WriteDirectMode);
    EXPECT_EQ(dir.Read("patches.syx"), Held());
    EXPECT_EQ(Held().size(), 574u);
    // The byte count is padded to five characters: "(  574 bytes )".
    EXPECT_EQ(s.ui.status, "patches.syx created (  574 bytes )");
    EXPECT_TRUE(s.ui.boxes.empty());
    ExpectReset();
}

TEST_F(PatchSaveTest, WriteDirectCancelledOrUnwritable) {
    s.ui.status = "Ready";
    s.ui.progress = "47 %";
    LeaveEngineBusy();
    // A cancelled dialog clears both status and progress, shows no box and still resets the
    // engine.
    Save(WriteDirectMode);  // no path scripted: the dialog is cancelled
    EXPECT_EQ(s.ui.status, "");
    EXPECT_EQ(s.ui.progress, "");
    EXPECT_TRUE(s.ui.boxes.empty());
    ExpectReset();

    // The directory does not exist, so the write fails with an exclamation box and no file is
    // created.
    s.ui.dialogPaths = {dir.File("nowhere/patches.syx")};
    LeaveEngineBusy();
    Save(WriteDirectMode);
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, "Couldn't save sysex dumps");
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(dir.Exists("nowhere/patches.syx"));
    ExpectReset();
}

TEST_F(PatchSaveTest, WriteAsksFirstWithTheEngineIdle) {
    ASSERT_EQ(Midi().CurrentDumpType, DumpCode::Idle);
    // Answering Yes to the question box leads on to the save dialog and writes the held bytes.
    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("closing.syx")};
    Save(WriteMode);
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, "Save downloaded patches before closing Patchview (574 bytes )? ");
    EXPECT_EQ(s.ui.boxes[0].title, "Save Patches");
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(dir.Read("closing.syx"), Held());

    s.ui.answers = {MsgAnswer::No};
    // With No, no dialog is scripted, the status reads "Ready" and the engine stays idle.
    Save(WriteMode);
    EXPECT_EQ(s.ui.status, "Ready");
    ExpectReset();
}

}  // namespace
}  // namespace corvane
