// The page the Voice List shows sent to the synthesizer's voice memory: the
// simulated SY77 or SY99 on the virtual bus, the working copy in a folder of
// its own, the page given by the Wiring's Voice_List_Page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "librarian/BankDReorganise.h"
#include "librarian/VoiceSend.h"
#include "platform/Wiring.h"
#include "support/SimSynth.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::Bytes;
using test::MidiBytes;

// The status line the fixture puts up; each send test checks that Send_Voice_Set shows this text
// again once it has finished or failed.
constexpr const char* Caption = "Select a voice - double click to edit";

// Fixture on the simulated synthesizer bus whose Voice List page comes from the member `page`, so
// a test picks the page that Send_Voice_Set sends by assigning to it.
class VoiceSetSendTest : public test::SimSynthBusTest {
public:
    using SimSynthBusTest::bus;

    // The working copy is found under ProgramDir, so pointing it at the temporary folder keeps
    // every test on its own files; device number 2 matches the deviceNumber that Open gives the
    // simulated synthesizer.
    VoiceSetSendTest() {
        ProgramGlobals().ProgramDir = dir.path();
        Midi().SynthDeviceNo = 2;
        // The lambda captures `this` and reads `page` at each call, so a later `page = 2` takes
        // effect without wiring it again.
        ProgramWiring().Voice_List_Page = [this] { return page; };
        s.ui.SetStatus(Caption);
    }

    // The set becomes the working copy of a set of that model, with the
    // simulated synthesizer of the same model listening, its memory empty.
    void Open(const Bytes& set, int model) {
        // ASSERT_GT stops the test when the index holds no voice; Connect then gives a fresh
        // synthesizer with no internal voices, so any memory that holds a voice afterwards was
        // filled by the send.
        dir.Write(WorkingCopyName, set);
        VoiceSet().FileSynthType = static_cast<std::int16_t>(model);
        ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), model), 0);
        Connect({.model = model, .deviceNumber = 2, .internalVoices = 0});
    }
    // Voice p's record as the working copy holds it.
    Bytes Record(int p) {
        // Voices are numbered from 1, and a record ends where the next row starts; for the last
        // voice that is the extra end row of the index (70 voices have rows up to 71).
        const auto& index = VoiceSet().VoiceIndex;
        const auto at = static_cast<std::size_t>(index[static_cast<std::size_t>(p)].offset);
        const auto end = static_cast<std::size_t>(index[static_cast<std::size_t>(p) + 1].offset);
        return test::Slice(dir.Read(WorkingCopyName), at, end - at);
    }
    const std::vector<MidiBytes>& Sent() { return bus().Sent(Device); }

    test::TempDir dir;
    // Page 1 unless a test changes it.
    int page = 1;
};

// What a record of the set must become in voice memory `memory`: in each of
// its messages the device number, memory type 0, the memory number and a
// checksum of its own; nothing else changes.
Bytes AsMemoryDump(const Bytes& record, int device, int memory) {
    // The loop variable is a copy of each split message, so `record` itself is left as it was; an
    // SY99 record gives two messages and both get the same memory number.
    Bytes out;
    for (MidiBytes message : test::SplitSysex(record)) {
        message[2] = static_cast<Byte>(device);
        message[30] = 0;
        message[31] = static_cast<Byte>(memory);
        SetMessageChecksum(message.data(), message.size());
        out.insert(out.end(), message.begin(), message.end());
    }
    return out;
}

// Memory numbers count from the start of the page: on page 2, voice 65 goes to memory 0 and voice
// 70 to memory 5.
TEST_F(VoiceSetSendTest, APageGoesIntoTheSynthesizersMemoriesOneRecordAMessage) {
    // A set of 70: page 1 holds voices 1-64, page 2 voices 65-70. Some voices
    // are stored for the edit buffer or a preset bank, and still land in
    // the memory of their place in the page.
    std::vector<Bytes> voices;
    // Mode runs 0-10 over the voices; a mode of 2, 7 or 9 outside bank D (slot in page below 49)
    // is raised by one, so every four-element voice is already in bank D and the send asks no
    // question. Example: v = 3 has mode 2 at slot 3 and becomes mode 3; v = 52 has mode 7 at slot
    // 52 and keeps it.
    for (int v = 1; v <= 70; ++v) {
        // A four-element voice (modes 2, 7, 9) lies in bank D of its page.
        const int mode = (v - 1) % 11;
        const bool oversize = mode == 2 || mode == 7 || mode == 9;
        voices.push_back(test::BuildVoice({.mode = oversize && (v - 1) % 64 < 48 ? mode + 1 : mode,
                                           .model = 1,
                                           .name = "V" + std::to_string(v),
                                           .seed = v,
                                           .memoryType = v % 3 == 0   ? 0x7F
                                                         : v % 3 == 1 ? 2
                                                                      : 0,
                                           .memoryNumber = v % 64}));
    }
    // The stored memory types (7Fh, 2, 0 by v % 3) and memory numbers (v % 64) are values that the
    // sent messages must replace.
    const Bytes set = test::Concat(voices);
    struct Case {
        int page;
        int first, count;
    };
    // Page 2 runs first; Open writes the working copy again and reconnects before each case.
    for (const Case c : {Case{2, 65, 6}, Case{1, 1, 64}}) {
        SCOPED_TRACE(c.page);
        Open(set, 1);
        page = c.page;
        // Sent() keeps every message since the fixture began, so counts and positions are taken
        // from `before`.
        const std::size_t before = Sent().size();
        s.ui.statuses.clear();
        s.ui.busyChanges.clear();
        Send_Voice_Set();

        // On an SY77 each voice is one message, so the count equals the number of voices on the
        // page.
        ASSERT_EQ(Sent().size() - before, static_cast<std::size_t>(c.count));
        for (int k = 1; k <= c.count; ++k) {
            const Bytes expected = AsMemoryDump(Record(c.first + k - 1), 2, k - 1);
            EXPECT_EQ(Sent()[before + static_cast<std::size_t>(k) - 1], expected) << "voice " << k;
            EXPECT_EQ(sim->Voice(0, k - 1), expected) << "memory " << k - 1;
        }
        EXPECT_EQ(sim->badChecksums, 0);
        EXPECT_TRUE(s.ui.boxes.empty());
        // The last status is the caption put back, so the one before it reports the last voice
        // sent.
        ASSERT_GE(s.ui.statuses.size(), 2u);
        EXPECT_EQ(s.ui.statuses.front(), "Please Wait - Sending Voice(s) to MIDI");
        EXPECT_EQ(s.ui.statuses[s.ui.statuses.size() - 2],
                  c.count == 6 ? "Voice  6 sent to MIDI" : "Voice  64 sent to MIDI");
        EXPECT_EQ(s.ui.status, Caption);
        // Busy is switched on once at the start and off once at the end.
        EXPECT_EQ(s.ui.busyChanges, (std::vector<bool>{true, false}));
        EXPECT_EQ(dir.Read(WorkingCopyName), set) << "sending never changes the working copy";
    }
}

// 48 plain voices fill banks A-C, so no four-element voice needs moving and the 59 voices go
// without a question.
TEST_F(VoiceSetSendTest, AnSY99VoiceGoesWithItsSY99PartAsOneMessage) {
    // Modes 0-10 in bank D (slots 49-59), the drum voice last.
    std::vector<int> modes(48, 0);
    for (int m = 0; m <= 10; ++m) modes.push_back(m);
    const Bytes set = test::BuildSet(2, modes);
    Open(set, 2);
    Send_Voice_Set();

    ASSERT_EQ(Sent().size(), 59u);
    // The last voice is the drum voice, its two messages sent together in one bus message.
    EXPECT_EQ(Sent()[58].size(), 1220u) << "a drum voice: 588 and 632 bytes";
    for (int k = 1; k <= 59; ++k) {
        const Bytes expected = AsMemoryDump(Record(k), 2, k - 1);
        // Every SY99 record splits into two messages, each carrying the same memory number.
        ASSERT_EQ(test::SplitSysex(expected).size(), 2u);
        EXPECT_EQ(Sent()[static_cast<std::size_t>(k) - 1], expected);
        EXPECT_EQ(sim->Voice(0, k - 1), expected);
    }
    EXPECT_EQ(sim->badChecksums, 0);
    EXPECT_EQ(s.ui.status, Caption);
}

// Only Connect is called: no working copy is written and no voice index is built.
TEST_F(VoiceSetSendTest, WithoutAnOpenSetItSaysSoAndSendsNothing) {
    Connect({.model = 1, .deviceNumber = 2});
    s.ui.statuses.clear();
    Send_Voice_Set();
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, "Please open a file before sending data");
    EXPECT_EQ(s.ui.boxes[0].title, "No data to send");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(s.ui.statuses.empty()) << "the status line is not touched";
    EXPECT_TRUE(s.ui.busyChanges.empty());
}

// `sent` is checked by counting the simulated memories that hold a voice, not by counting bus
// messages.
TEST_F(VoiceSetSendTest, AFailureStopsTheSendWithItsMessageAndPutsTheCaptionBack) {
    struct Case {
        const char* name;
        std::function<void(VoiceSetSendTest&)> spoil;
        const char* message;
        std::size_t sent;  // the voices sent before it
    };
    const Case cases[] = {
        {"the output refuses voice 3", [](VoiceSetSendTest& t) { t.bus().refuseAttempts = {3}; }, "Output Failed", 2},
        {"no working copy", [](VoiceSetSendTest& t) { Sys().files->DeleteFile(t.dir.File(WorkingCopyName)); },
         "Can't setup voice data to send - try restarting Corvane", 0},
        {"a working copy cut short inside voice 4",
         [](VoiceSetSendTest& t) {
             Bytes b = t.dir.Read(WorkingCopyName);
             // The file ends 100 bytes into voice 4, so voices 1-3 are complete and go out before
             // the failure.
             b.resize(static_cast<std::size_t>(VoiceSet().VoiceIndex[4].offset) + 100);
             t.dir.Write(WorkingCopyName, b);
         },
         "Can't setup voice data to send - try restarting Corvane", 3},
    };
    // Open is called for each case, so each starts with a fresh working copy and empty synthesizer
    // memories.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(test::BuildSet(2, {0, 1, 3, 4, 5}), 2);
        c.spoil(*this);
        s.ui.boxes.clear();
        // The caption is put back by hand so each case starts from it, whatever the case before
        // left.
        s.ui.SetStatus(Caption);
        Send_Voice_Set();

        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, c.message);
        EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Critical);
        // The set has five voices, so memories 0-4 are the only ones a send could have filled.
        std::size_t held = 0;
        for (int m = 0; m < 5; ++m)
            if (sim->Voice(0, m)) ++held;
        EXPECT_EQ(held, c.sent) << "no voice after the failure is sent";
        EXPECT_EQ(s.ui.status, Caption);
        EXPECT_FALSE(s.ui.busy);
        // Cleared so the next case's sends are not refused.
        bus().refuseAttempts.clear();
    }
}

// ---- The bank D check before a page is sent ----

class BankDTest : public VoiceSetSendTest {
public:
    // Opens a set of the given modes, the answers of its boxes scripted.
    void OpenModes(const std::vector<int>& modes, int model = 1) {
        // `before` keeps the bytes as opened so each test can show the working copy unchanged or
        // compare moved records; boxes are cleared so only the reorganise boxes are counted.
        Open(test::BuildSet(model, modes), model);
        before = dir.Read(WorkingCopyName);
        s.ui.boxes.clear();
    }
    // The scripted answers are taken in order, one by each box shown.
    void Answer(std::initializer_list<MsgAnswer> a) { s.ui.answers.assign(a.begin(), a.end()); }
    std::string Name(int p) { return VoiceSet().VoiceNames[static_cast<std::size_t>(p)]; }
    std::int32_t Offset(int p) { return VoiceSet().VoiceIndex[static_cast<std::size_t>(p)].offset; }
    // Reads the record from the bytes as opened through the offsets that KeepOldIndex saved, so it
    // must be called between OpenModes and Reorganise_Voice_Set, which rewrites VoiceIndex.
    Bytes OldRecord(int p) {
        return test::Slice(before, static_cast<std::size_t>(oldOffsets[static_cast<std::size_t>(p)]),
                           static_cast<std::size_t>(oldOffsets[static_cast<std::size_t>(p) + 1] -
                                                    oldOffsets[static_cast<std::size_t>(p)]));
    }
    void KeepOldIndex() {
        oldOffsets.clear();
        for (const auto& row : VoiceSet().VoiceIndex) oldOffsets.push_back(row.offset);
    }
    Bytes before;
    std::vector<std::int32_t> oldOffsets;
};

// Slots are numbered from 1: Modes(64, {{49, 2}}) gives 64 voices of the filler mode with mode 2
// at modes[48].
std::vector<int> Modes(int count, std::initializer_list<std::pair<int, int>> slotModes, int filler = 0) {
    std::vector<int> modes(static_cast<std::size_t>(count), filler);
    for (auto [slot, mode] : slotModes) modes[static_cast<std::size_t>(slot) - 1] = mode;
    return modes;
}

// The first set has its four-element voices only in bank D (49, 50, 64); the second has 30 voices
// and none of modes 2, 7 or 9, so neither has anything to move.
TEST_F(BankDTest, APageWithoutFourElementVoicesInBanksAToCPassesWithoutAQuestion) {
    for (const auto& modes : {Modes(64, {{49, 2}, {50, 7}, {64, 9}}), Modes(30, {{1, 10}, {30, 8}})}) {
        OpenModes(modes);
        EXPECT_EQ(Reorganise_Voice_Set(0), ReorganiseNothingToDo);
        EXPECT_TRUE(s.ui.boxes.empty());
        EXPECT_EQ(dir.Read(WorkingCopyName), before);
    }
}

// Answers: reorganise, replace the set, send. Slot 2 takes the first bank D voice (49) and slot 40
// the next (50).
TEST_F(BankDTest, YesYesExchangesEachFourElementVoiceWithAFreeBankDVoice) {
    OpenModes(Modes(64, {{2, 2}, {40, 7}}));
    KeepOldIndex();
    const auto oldNames = VoiceSet().VoiceNames;
    Answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    std::vector<std::pair<int, int>> shown;
    ProgramWiring().ShowVoiceList = [&](int p, int v) { shown.emplace_back(p, v); };
    EXPECT_EQ(Reorganise_Voice_Set(0), ReorganiseSendAsAnswered);

    ASSERT_EQ(s.ui.boxes.size(), 3u);
    const std::string& nl = NL();
    EXPECT_EQ(s.ui.boxes[0].text, "There are some voices in Banks A-C of this " + nl +
                                      "set that require extra SYnth memory" + nl +
                                      "and must be placed in Bank D before sending to MIDI." + nl + nl +
                                      "Do you want to reorganise the voice set ?" + nl);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(s.ui.boxes[1].text, "Do you want to replace your current voice set with the reorganised version");
    EXPECT_EQ(s.ui.boxes[1].title, "Corvane");
    EXPECT_EQ(s.ui.boxes[2].text, "Send this voice set to SYnth ");
    EXPECT_EQ(s.ui.boxes[2].icon, MsgIcon::Question);

    // Each exchange swaps both the records in the working copy and the names in VoiceNames.
    for (auto [a, b] : {std::pair{2, 49}, std::pair{40, 50}}) {
        EXPECT_EQ(Record(a), OldRecord(b)) << a;
        EXPECT_EQ(Record(b), OldRecord(a)) << b;
        EXPECT_EQ(Name(a), oldNames[static_cast<std::size_t>(b)]);
        EXPECT_EQ(Name(b), oldNames[static_cast<std::size_t>(a)]);
    }
    EXPECT_EQ(Record(1), OldRecord(1));
    EXPECT_EQ(Record(51), OldRecord(51));
    // An exchange only swaps records, so the file size stays the same.
    EXPECT_EQ(dir.Read(WorkingCopyName).size(), before.size());
    EXPECT_EQ(VoiceSet().FileChanged, -1);
    // ShowVoiceList is called once, with page 1.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 0}})) << "the Voice List shown again at the page";
}

// Voice 2 is 1564 bytes and 49 is 466, so everything between moves back by 1564 - 466 = 1098
// bytes.
TEST_F(BankDTest, TheExchangeMovesTheRecordsBetweenAndNothingElse) {
    // Voice 2 of 1564 bytes exchanges with voice 49 of 466: slots 3-49 start
    // 1098 bytes earlier; slot 50 and the voices after the page keep theirs.
    int small = -1;
    // Looks for a mode whose SY77 voice is 466 bytes to use as the filler for every other slot.
    for (int m = 0; m <= 10 && small < 0; ++m)
        if (test::BuildVoice(m, 1).size() == 466) small = m;
    ASSERT_GE(small, 0);
    OpenModes(Modes(70, {{2, 2}}, small));
    KeepOldIndex();
    // No to sending still leaves the rewritten working copy and returns ReorganiseDeclined.
    Answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No});
    EXPECT_EQ(Reorganise_Voice_Set(0), ReorganiseDeclined);

    ASSERT_EQ(Record(2).size(), 466u);
    ASSERT_EQ(Record(49).size(), 1564u);
    for (int k = 3; k <= 49; ++k) EXPECT_EQ(Offset(k), oldOffsets[static_cast<std::size_t>(k)] - 1098) << k;
    // Rows up to 71 include the end row of the 70 voices.
    for (int k = 50; k <= 71; ++k) EXPECT_EQ(Offset(k), oldOffsets[static_cast<std::size_t>(k)]) << k;
    const Bytes after = dir.Read(WorkingCopyName);
    const auto pageEnd = static_cast<std::size_t>(oldOffsets[65]);
    // Everything from the end of page 1 (the old offset of voice 65) onward must match byte for
    // byte.
    EXPECT_EQ(test::Slice(after, pageEnd, after.size() - pageEnd), test::Slice(before, pageEnd, before.size() - pageEnd));
    for (int k = 1; k <= 64; ++k)
        EXPECT_EQ(Record(k), OldRecord(k == 2 ? 49 : k == 49 ? 2 : k)) << k;
    EXPECT_EQ(VoiceSet().FileChanged, -1);
}

// Voices 49 and 50 are four-element themselves, so slot 1 is exchanged with 51 and they stay in
// place.
TEST_F(BankDTest, ThePartnerIsTheFirstBankDVoiceThatIsNotItselfOversize) {
    OpenModes(Modes(64, {{1, 7}, {49, 2}, {50, 9}}));
    KeepOldIndex();
    Answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    EXPECT_EQ(Reorganise_Voice_Set(0), ReorganiseSendAsAnswered);
    EXPECT_EQ(Record(51), OldRecord(1));
    EXPECT_EQ(Record(1), OldRecord(51));
    EXPECT_EQ(Record(49), OldRecord(49));
    EXPECT_EQ(Record(50), OldRecord(50));
}

// With too few bank D voices a single warning decides: Yes sends unchanged, No or Cancel sends
// nothing; the working copy and FileChanged stay as opened in every case.
TEST_F(BankDTest, WithoutRoomInBankDItWarnsAndSendsUnchangedOnlyOnYes) {
    const std::string& nl = NL();
    const std::string opening = "There are some voices in Banks A-C of this " + nl +
                                "set that require extra SYnth memory" + nl +
                                "and must be placed in Bank D before sending to MIDI." + nl + nl;
    const std::string closing = "Send to MIDI anyway ? " + nl + "(checksum errors will occur)";
    struct Case {
        std::vector<int> modes;
        std::string text;
    };
    // The second set has 50 voices, so bank D holds only 49 and 50, two places for three
    // four-element voices.
    const Case cases[] = {
        {Modes(40, {{3, 2}}),
         opening + nl +
             "As there are no voices in Bank D of this Set, you should transfer the oversize voices to another set "
             "or file before sending them to your SYnth." +
             nl + nl + closing},
        {Modes(50, {{3, 2}, {10, 7}, {20, 9}}),
         opening + "There are more such voices ( 3)" + nl + "than in the whole of Bank D." + nl + nl +
             "You should transfer the excess voices to another set or file." + nl + "The set can then be reorganised." +
             nl + nl + closing},
    };
    for (const Case& c : cases) {
        for (auto [answer, result] : {std::pair{MsgAnswer::Yes, ReorganiseSendAnyway},
                                      std::pair{MsgAnswer::No, ReorganiseDeclined},
                                      std::pair{MsgAnswer::Cancel, ReorganiseDeclined}}) {
            OpenModes(c.modes);
            Answer({answer});
            EXPECT_EQ(Reorganise_Voice_Set(0), result);
            ASSERT_EQ(s.ui.boxes.size(), 1u);
            EXPECT_EQ(s.ui.boxes[0].text, c.text);
            EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(dir.Read(WorkingCopyName), before);
            EXPECT_EQ(VoiceSet().FileChanged, 0);
        }
    }
}

// Reorganise_Voice_Set is given 64, the voices before page 2; of voices 113-116 in its bank D, 113
// is four-element, so voice 65 goes to 114.
TEST_F(BankDTest, OnTheLastPageOnlyTheVoicesPresentCount) {
    // 116 voices: page 2 holds 52, bank D four of them (113-116).
    OpenModes(Modes(116, {{65, 9}, {113, 2}}));
    KeepOldIndex();
    Answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    std::vector<std::pair<int, int>> shown;
    ProgramWiring().ShowVoiceList = [&](int p, int v) { shown.emplace_back(p, v); };
    EXPECT_EQ(Reorganise_Voice_Set(64), ReorganiseSendAsAnswered);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question) << "C is 4: room for one";
    EXPECT_EQ(Record(65), OldRecord(114));
    EXPECT_EQ(Record(114), OldRecord(65));
    // The name moves with the record, so slot 114 now carries the name voice 65 had.
    EXPECT_EQ(Trimmed(Name(114)), "VOICE 065");
    EXPECT_EQ(VoiceSet().VoiceCount(), 116);
    // Page 1 lies before the old offset of voice 65 and stays byte for byte as it was.
    EXPECT_EQ(test::Slice(dir.Read(WorkingCopyName), 0, static_cast<std::size_t>(oldOffsets[65])),
              test::Slice(before, 0, static_cast<std::size_t>(oldOffsets[65])));
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{2, 0}}));
}

// On an SY99 set each record is two messages, and both move together into slots 49, 50 and 51.
TEST_F(BankDTest, AnSY99VoiceMovesWithItsExtraMessage) {
    OpenModes(Modes(64, {{5, 9}, {6, 2}, {7, 7}}), 2);
    KeepOldIndex();
    Answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    EXPECT_EQ(Reorganise_Voice_Set(0), ReorganiseSendAsAnswered);
    for (auto [a, b] : {std::pair{5, 49}, std::pair{6, 50}, std::pair{7, 51}}) {
        EXPECT_EQ(Record(b), OldRecord(a));
        EXPECT_EQ(test::SplitSysex(Record(b)).size(), 2u);
    }
    EXPECT_EQ(Record(49).size(), 1203u);
    EXPECT_EQ(Record(50).size(), 1693u);
    EXPECT_EQ(Record(51).size(), 713u);
}

// The replace question comes only after Yes to reorganising, and the send question follows Yes or
// No to replacing; the working copy and names stay as opened in each case.
TEST_F(BankDTest, OnlyYesToReplaceChangesTheSet) {
    // Kept in its old order after No to the replace question, the set still
    // counts as changed; a Cancel there or a No to reorganising leaves it so.
    struct Case {
        std::vector<MsgAnswer> answers;
        std::int16_t result;
        int fileChanged;
    };
    const Case cases[] = {{{MsgAnswer::Yes, MsgAnswer::Cancel}, ReorganiseDeclined, 0},
                          {{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes}, ReorganiseSendAsAnswered, -1},
                          {{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No}, ReorganiseDeclined, -1},
                          {{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}, ReorganiseDeclined, -1},
                          {{MsgAnswer::No}, ReorganiseDeclined, 0}};
    // One box is shown for each scripted answer, so the answer count is also the box count.
    for (const auto& [answers, result, fileChanged] : cases) {
        OpenModes(Modes(64, {{2, 2}}));
        VoiceSet().FileChanged = 0;
        const auto names = VoiceSet().VoiceNames;
        s.ui.answers.assign(answers.begin(), answers.end());
        EXPECT_EQ(Reorganise_Voice_Set(0), result);
        EXPECT_EQ(s.ui.boxes.size(), answers.size());
        EXPECT_EQ(dir.Read(WorkingCopyName), before);
        EXPECT_EQ(VoiceSet().VoiceNames, names);
        EXPECT_EQ(VoiceSet().FileChanged, fileChanged) << answers.size();
    }
}

// Slots 49-52 are the whole of bank D here, and four four-element voices fill it exactly, slot k
// exchanged with 48 + k.
TEST_F(BankDTest, AsManyBankDVoicesAsFourElementVoicesIsRoomEnough) {
    // 52 voices: four-element voices in slots 1-4, four plain ones in 49-52.
    OpenModes(Modes(52, {{1, 2}, {2, 7}, {3, 9}, {4, 2}}));
    KeepOldIndex();
    Answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    EXPECT_EQ(Reorganise_Voice_Set(0), ReorganiseSendAsAnswered);
    ASSERT_EQ(s.ui.boxes.size(), 3u);
    EXPECT_NE(s.ui.boxes[0].text.find("Do you want to reorganise the voice set ?"), std::string::npos);
    EXPECT_EQ(s.ui.boxes[0].text.find("more such voices"), std::string::npos);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Record(k), OldRecord(48 + k)) << k;
        EXPECT_EQ(Record(48 + k), OldRecord(k)) << k;
    }
}

// Fails the replacement of the working copy.
class RefusingFiles : public Files {
public:
    // Every replacement of a file's contents reports failure.
    bool ReplaceFileContents(const std::string&, const std::uint8_t*, std::size_t) override { return false; }
};

// The working copy cannot be written back, so the exchange is undone in memory too: offsets, names
// and FileChanged keep their values from before the call.
TEST_F(BankDTest, AWorkingCopyThatCannotBeWrittenBackLeavesTheSetAsItWas) {
    OpenModes(Modes(64, {{2, 2}}));
    KeepOldIndex();
    const auto names = VoiceSet().VoiceNames;
    RefusingFiles refusing;
    Files* own = Sys().files;
    Sys().files = &refusing;
    Answer({MsgAnswer::Yes, MsgAnswer::Yes});
    EXPECT_EQ(Reorganise_Voice_Set(0), ReorganiseCannotRead);
    // The fixture's Files is put back before the ASSERT below, which could end the test early.
    Sys().files = own;
    ASSERT_EQ(s.ui.boxes.size(), 3u);
    EXPECT_EQ(s.ui.boxes[2].text, "Can't setup voice data to send - try restarting Corvane");
    EXPECT_EQ(dir.Read(WorkingCopyName), before);
    EXPECT_EQ(VoiceSet().VoiceNames, names);
    for (int k = 1; k <= 65; ++k) EXPECT_EQ(Offset(k), oldOffsets[static_cast<std::size_t>(k)]);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
}

// A voice loaded from slot 2 must follow its record to slot 49, both in Loaded() and in
// LoadedVoicePlace().
TEST_F(BankDTest, ALoadedVoiceThatMovesIsStoredAtItsNewPlace) {
    OpenModes(Modes(64, {{2, 2}}));
    Loaded().RecordAsRead = Record(2);
    Loaded().VoicePlace = 2;
    Answer({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No});
    Reorganise_Voice_Set(0);
    EXPECT_EQ(Loaded().VoicePlace, 49);
    EXPECT_EQ(LoadedVoicePlace(), 49);
}

TEST_F(BankDTest, TheSimulatedSY99ReceivesEveryFourElementVoiceInBankD) {
    // The four-element voices start in slots 1, 17, 33 and 48, all in banks A-C.
    const std::vector<int> modes = Modes(64, {{1, 2}, {17, 7}, {33, 9}, {48, 2}});
    Open(test::BuildSet(2, modes), 2);
    s.ui.answers.assign({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    Send_Voice_Set();
    EXPECT_EQ(Sent().size(), 64u);
    EXPECT_EQ(sim->badChecksums, 0);
    for (int m = 0; m < 64; ++m) {
        ASSERT_TRUE(sim->Voice(0, m)) << m;
        // Byte 32 of a record is its mode, so after the exchange only memories 48-51 hold a
        // four-element voice.
        const int mode = (*sim->Voice(0, m))[32];
        EXPECT_EQ(mode == 2 || mode == 7 || mode == 9, m >= 48 && m <= 51) << m;
    }

    // Cancel to replace sends nothing; sent anyway, the synthesizer refuses them.
    Open(test::BuildSet(2, modes), 2);
    // Yes to reorganising, then Cancel to replacing.
    s.ui.answers.assign({MsgAnswer::Yes, MsgAnswer::Cancel});
    const std::size_t sent = Sent().size();
    Send_Voice_Set();
    EXPECT_EQ(Sent().size(), sent);
    // Forty voices leave no bank D, so Yes to the warning sends the four-element voice unchanged
    // and the simulated synthesizer counts one bad checksum.
    Open(test::BuildSet(2, Modes(40, {{3, 2}})), 2);
    s.ui.answers.assign({MsgAnswer::Yes});
    Send_Voice_Set();
    EXPECT_EQ(sim->badChecksums, 1);
}

}  // namespace
}  // namespace corvane
