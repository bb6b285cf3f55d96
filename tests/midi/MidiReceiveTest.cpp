// The input path: notifications taken from the driver of the virtual bus,
// packets stored in the receive stores, completion and the input loop's
// turns on the fake clock.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiInputText.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/VirtualMidi.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;

MidiBytes Sysex(std::size_t length, int seed) {
    MidiBytes m(length);
    m.front() = 0xF0;
    for (std::size_t i = 1; i + 1 < length; ++i) m[i] = static_cast<std::uint8_t>((seed * 5 + i * 3) % 128);
    m.back() = 0xF7;
    return m;
}

// The monitor's log, oldest line first. A log cut to its newest characters
// ends in part of a line, which is its oldest.
std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    const std::string& log = MIDI_Manager().Messages;
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = log.find("\r\n", at);
        lines.insert(lines.begin(), log.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

class ReceiveTest : public test::VirtualMidiTest {
protected:
    ReceiveTest() {
        ProgramWiring().Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
            completed.emplace_back(store, store + length);
            pausedDuringCompletion = Midi().InputLoopPaused;
        };
    }
    void Deliver(const MidiBytes& bytes) { bus().Deliver(Device, bytes); }
    // Polls until the queue is empty; the ids of what was taken.
    std::vector<int> PollAll() {
        std::vector<int> ids;
        bool taken = true;
        while (true) {
            const int id = Poll_Midi_Input(taken);
            if (!taken) return ids;
            ids.push_back(id);
        }
    }
    void StartDownload(std::int16_t type, std::int32_t expected) {
        Midi().CurrentDumpType = type;
        Midi().DumpsExpected = expected;
    }

    std::vector<MidiBytes> completed;
    int pausedDuringCompletion = 0;
};

TEST_F(ReceiveTest, TimingClockAndActiveSensingLeaveTheQueueAndShowNothing) {
    Set_Monitor_Option(OptionShowIncoming, true);
    for (int tx : {8, 14}) {  // their lower four bits would pass the channel test
        Midi().SynthTxChannel = static_cast<std::int16_t>(tx);
        Deliver({0xF8});
        Deliver({0xFE});
        bool taken = false;
        EXPECT_EQ(Poll_Midi_Input(taken), 0);
        EXPECT_TRUE(taken);
        EXPECT_EQ(Poll_Midi_Input(taken), 0);
        EXPECT_TRUE(taken);
        EXPECT_EQ(Poll_Midi_Input(taken), 0);
        EXPECT_FALSE(taken);  // the queue is empty
    }
    EXPECT_EQ(MIDI_Manager().Messages, "");
}

TEST_F(ReceiveTest, AMessageWhileIdleCompletesAtOnceWithTheStoreHoldingExactlyIt) {
    EXPECT_EQ(Midi().CurrentDumpType, DumpTypeIdle);
    const MidiBytes m = Sysex(466, 1);
    Deliver(m);
    EXPECT_EQ(Poll_Midi_Input(), MM_MIM_LONGDATA);
    EXPECT_EQ(Midi().DumpsReceived, 1);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], m);
    EXPECT_EQ(Midi().LastSysexText, std::string(m.begin(), m.end()));
    EXPECT_EQ(pausedDuringCompletion, 1);  // the loop keeps away from the completion's dialogs
    EXPECT_EQ(Midi().InputLoopPaused, 0);
}

TEST_F(ReceiveTest, CountedOnlyOrCollectingNothingCompletesAndTheCaptionCounts) {
    struct Case {
        std::int16_t type, collect;
    };
    for (const Case c : {Case{27, 0}, Case{5, -1}, Case{5, -3}}) {
        Reset_Sysex_Receive();
        StartDownload(c.type, 2);
        Midi().SysexCollectState = c.collect;
        for (int i = 1; i <= 3; ++i) {
            Deliver(Sysex(100, i));
            PollAll();
            EXPECT_EQ(MIDI_Manager().Caption, std::to_string(i) + " sysex received ") << c.type << " " << c.collect;
        }
        EXPECT_EQ(Midi().DumpsReceived, 3);
        EXPECT_TRUE(completed.empty()) << c.type << " " << c.collect;
    }
}

TEST_F(ReceiveTest, TheDetectionCountsAndDoesNothingElse) {
    StartDownload(42, 2);
    Set_Monitor_Caption("unchanged");
    for (int i = 1; i <= 2; ++i) Deliver(Sysex(200, i));
    PollAll();
    EXPECT_EQ(Midi().DumpsReceived, 2);
    EXPECT_EQ(MIDI_Manager().Caption, "unchanged");
    EXPECT_TRUE(completed.empty());
}

TEST_F(ReceiveTest, ASinglePatchLandsInThePatchBufferAndTheCaptionComesBackAtTheExpectedCount) {
    ASSERT_FALSE(AllocSYBuffer(16384));
    StartDownload(7, 2);
    const MidiBytes voice = Sysex(466, 1), extra = Sysex(140, 2);
    Deliver(voice);
    PollAll();
    EXPECT_EQ(MIDI_Manager().Caption, "1 sysex received ");
    Deliver(extra);
    PollAll();
    EXPECT_EQ(MIDI_Manager().Caption, "Midi Manager");
    EXPECT_EQ(PatchBuffer().SYBufferCount, 2);
    EXPECT_EQ(MidiBytes(PatchBuffer().SYBufferStore.begin(),
                        PatchBuffer().SYBufferStore.begin() + PatchBuffer().SYBufferUsed),
              test::Concat({voice, extra}));
    EXPECT_EQ(Midi().DumpsReceived, 0);
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
    EXPECT_TRUE(completed.empty());
}

// The dump-type sets, each whole: where the one packet that a download of
// each type expects goes, and what its arrival does.
TEST_F(ReceiveTest, EachDumpTypeStoresAndCompletesAsItsSetSays) {
    const std::set<int> singlePatches = {7, 8, 13, 14, 16};
    const std::set<int> detection = {41, 42, 43};
    const std::set<int> countedOnly = {27};
    const std::set<int> silent = {0, 7, 8, 13, 14, 16, 20, 31, 32, 33, 34, 50, 51, 52, 53};
    ASSERT_FALSE(AllocSYBuffer(16384));
    std::vector<int> types;
    for (int t = 0; t <= 99; ++t) types.push_back(t);
    types.push_back(198);
    for (const int type : types) {
        SCOPED_TRACE(type);
        Reset_Sysex_Receive();
        completed.clear();
        StartDownload(static_cast<std::int16_t>(type), 1);
        Set_Monitor_Caption("before");
        const std::int32_t patches = PatchBuffer().SYBufferCount;
        const MidiBytes m = Sysex(100, type);
        Deliver(m);
        PollAll();

        const bool patch = singlePatches.contains(type);
        EXPECT_EQ(PatchBuffer().SYBufferCount, patches + (patch ? 1 : 0));
        EXPECT_EQ(Midi().DumpsReceived, patch ? 0 : 1);
        EXPECT_EQ(Midi().SysexStoreUsed, patch ? 0 : 100);
        std::string caption = "before";
        bool completes = false;
        if (detection.contains(type)) {
        } else if (countedOnly.contains(type)) {
            caption = "1 sysex received ";
        } else if (silent.contains(type)) {
            caption = "Midi Manager";
        } else {
            completes = true;
        }
        EXPECT_EQ(MIDI_Manager().Caption, caption);
        EXPECT_EQ(completed, completes ? std::vector<MidiBytes>{m} : std::vector<MidiBytes>{});
    }
}

TEST_F(ReceiveTest, ThePacketsOfAStoreThatCannotTakeThemAreLostButTheInputGoesOn) {
    s.ui.checked[MenuItem::MidiShowManager] = true;
    StartDownload(7, 1);  // PatchView has taken no block
    for (int i = 0; i < 5; ++i) Deliver(Sysex(466, i));
    PollAll();
    EXPECT_EQ(PatchBuffer().SYBufferCount, 0);
    EXPECT_EQ(LogLines(), std::vector<std::string>(5, InvalidBufferText));
    // Every buffer went back: a download that can be stored still arrives.
    StartDownload(5, 3);
    for (int i = 0; i < 3; ++i) Deliver(Sysex(466, i));
    PollAll();
    EXPECT_EQ(Midi().DumpsReceived, 3);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(ReceiveTest, TheNinthPacketOf2048BytesGrowsTheStoreAndAResetShrinksIt) {
    StartDownload(5, 100);
    for (int i = 1; i <= 9; ++i) {
        Deliver(Sysex(2048, i));
        PollAll();
        EXPECT_EQ(Midi().SysexStoreSize, i <= 8 ? 16384 : 32768) << i;
    }
    EXPECT_EQ(Midi().SysexStoreUsed, 9 * 2048);
    EXPECT_EQ(Midi().SysexStore.size(), 32768u);

    ProgramGlobals().MidiInBufferSize = 100;
    EXPECT_EQ(Reset_Sysex_Receive(), 0);
    EXPECT_EQ(Midi().SysexStoreSize, 16384);
    EXPECT_EQ(Midi().SysexStore.size(), 16384u);
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
    EXPECT_EQ(Midi().DumpsReceived, 0);
    EXPECT_EQ(Midi().DumpsExpected, 1);
    EXPECT_EQ(Midi().CurrentDumpType, DumpTypeIdle);
    EXPECT_EQ(Midi().LastSysexText, "");
    EXPECT_EQ(ProgramGlobals().MidiInBufferSize, 2048);

    Close_Midi_Devices(-1);
    StartDownload(5, 64);
    Midi().DumpsReceived = 7;
    EXPECT_EQ(Reset_Sysex_Receive(), 0);
    EXPECT_EQ(Midi().DumpsExpected, 64);
    EXPECT_EQ(Midi().CurrentDumpType, 5);
    EXPECT_EQ(Midi().DumpsReceived, 7);
    EXPECT_TRUE(Midi().SysexStore.empty());
}

TEST_F(ReceiveTest, ReceivedLongMessagesAreLoggedByteForByteWhenIncomingMessagesAreShown) {
    s.ui.checked[MenuItem::MidiShowManager] = true;
    Deliver({0xF0, 0x43, 0x10, 0xF7});
    PollAll();
    EXPECT_EQ(MIDI_Manager().Messages, "");  // not ticked
    Set_Monitor_Option(OptionShowIncoming, true);
    Deliver({0xF0, 0x43, 0x10, 0x34, 0xF7});
    PollAll();
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Long Sysex recd: 240 67 16 52 247 "});
}

TEST_F(ReceiveTest, AfterEmptyReturnsAndALongErrorABankStillArrivesWhole) {
    s.ui.checked[MenuItem::MidiShowManager] = true;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(midi.ReturnEmptyBuffer(Midi().MidiInHandle));
        EXPECT_EQ(Poll_Midi_Input(), MM_MIM_LONGDATA);
    }
    ASSERT_TRUE(midi.ReturnLongError(Midi().MidiInHandle));
    EXPECT_EQ(Poll_Midi_Input(), MM_MIM_LONGERROR);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{InvalidBufferText, InvalidBufferText, InvalidBufferText, LongErrorText}));

    StartDownload(5, 64);
    const MidiBytes bank = test::BuildMixedSet(1, 64);
    Deliver(bank);
    PollAll();
    EXPECT_EQ(Midi().DumpsReceived, 64);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], bank);
}

TEST_F(ReceiveTest, AMessageCutShortIsNotStoredAndTheNoteAfterItArrives) {
    Set_Monitor_Option(OptionShowIncoming, true);
    s.ui.checked[MenuItem::MidiShowManager] = true;
    Midi().SynthTxChannel = 0;
    StartDownload(5, 64);
    Deliver({0xF0, 0x43, 0x00, 0x7A, 0x01});
    Deliver({0x90, 0x3C, 0x40});
    EXPECT_EQ(PollAll(), (std::vector<int>{MM_MIM_LONGERROR, MM_MIM_DATA}));
    EXPECT_EQ(Midi().DumpsReceived, 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{LongErrorText, "Note On  C3 velocity  64 on channel  1"}));
}

TEST_F(ReceiveTest, ABufferThatIsNotOursIsLeftAlone) {
    std::vector<std::uint8_t> block(64, 0xF0);
    MidiHeader foreign;
    foreign.lpData = block.data();
    foreign.dwBufferLength = 64;
    foreign.dwBytesRecorded = 64;
    foreign.dwFlags = MHDR_DONE;
    MidiInNotification n;
    n.id = MM_MIM_LONGDATA;
    n.header = &foreign;
    EXPECT_EQ(Midi_LongData_Returned(n), -1);
    EXPECT_EQ(foreign.dwFlags, MHDR_DONE);
    EXPECT_EQ(foreign.dwBytesRecorded, 64u);
    EXPECT_EQ(Midi().DumpsReceived, 0);
}

TEST_F(ReceiveTest, ACompletionThatClosesOrReopensTheDevicesLeavesTheirBuffersAlone) {
    ProgramWiring().Dump_Complete = [](const std::uint8_t*, std::int32_t) { Close_Midi_Devices(-1); };
    Deliver(Sysex(100, 1));
    EXPECT_EQ(Poll_Midi_Input(), MM_MIM_LONGDATA);
    EXPECT_EQ(Midi().MidiInHandle, 0u);

    std::int32_t outs = 0, ins = 0;
    List_Midi_Devices(outs, ins);
    ASSERT_EQ(Open_Midi_Devices(0, 0), 0);
    Reset_Sysex_Receive();
    ProgramWiring().Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
        completed.emplace_back(store, store + length);
        Close_Midi_Devices(-1);
        std::int32_t o = 0, i = 0;
        List_Midi_Devices(o, i);
        Open_Midi_Devices(0, 0);
        Reset_Sysex_Receive();
    };
    PollAll();
    Deliver(Sysex(100, 2));
    PollAll();
    ASSERT_EQ(completed.size(), 1u);
    // The reopened input has its three buffers: three messages at once all
    // arrive.
    ProgramWiring().Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
        completed.emplace_back(store, store + length);
        Reset_Sysex_Receive();
    };
    for (int i = 3; i <= 5; ++i) Deliver(Sysex(100, i));
    PollAll();
    ASSERT_EQ(completed.size(), 4u);
    EXPECT_EQ(completed.back(), Sysex(100, 5));
}

TEST_F(ReceiveTest, RandomAndCutOffStreamsNeverLeaveTheInputDeaf) {
    Set_Monitor_Option(OptionShowIncoming, true);
    s.ui.checked[MenuItem::MidiShowManager] = true;
    Midi().SynthTxChannel = 0;
    ProgramWiring().Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
        completed.emplace_back(store, store + length);
        Reset_Sysex_Receive();
    };
    std::mt19937 random(1234);
    const std::uint8_t frequent[] = {0xF0, 0xF7, 0x90, 0xF8, 0xB0, 0xC0, 0xFE};
    for (int round = 0; round < 300; ++round) {
        MidiBytes stream(random() % 3000);
        for (auto& b : stream)
            b = random() % 8 == 0 ? frequent[random() % std::size(frequent)] : static_cast<std::uint8_t>(random());
        for (std::size_t at = 0; at < stream.size();) {
            const std::size_t n = std::min<std::size_t>(1 + random() % 700, stream.size() - at);
            Deliver(MidiBytes(stream.begin() + at, stream.begin() + at + n));
            at += n;
        }
        if (round % 50 == 7) midi.ReturnLongError(Midi().MidiInHandle);
        if (round % 50 == 9) midi.ReturnEmptyBuffer(Midi().MidiInHandle);
        if (round % 3 == 0) PollAll();
        Midi().CurrentDumpType = static_cast<std::int16_t>(random() % 100);
        Midi().DumpsExpected = static_cast<std::int32_t>(random() % 4);
    }
    PollAll();
    Reset_Sysex_Receive();
    completed.clear();
    const MidiBytes m = Sysex(300, 9);
    Deliver(m);
    PollAll();
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], m);
}

// The input loop's turns.

TEST_F(ReceiveTest, ATurnTakesEverythingQueuedAndTheLoopStartsOnce) {
    int starts = 0;
    ProgramWiring().Start_Midi_Input_Loop = [&] { ++starts; };
    Midi_Input_Loop();
    Midi_Input_Loop();  // a new set-up inside the running loop keeps the one loop
    EXPECT_EQ(starts, 1);
    for (int i = 0; i < 5; ++i) Deliver({0x90, 0x3C, static_cast<std::uint8_t>(0x40 + i)});
    Deliver(Sysex(100, 1));
    EXPECT_TRUE(Midi_Input_Loop_Turn());
    EXPECT_EQ(completed.size(), 1u);
    MidiInNotification n;
    EXPECT_FALSE(midi.InPeekNotification(n));

    Close_Midi_Devices(-1);
    EXPECT_FALSE(Midi_Input_Loop_Turn());  // the loop has ended: its timer stops
    EXPECT_FALSE(Midi().InputLoopRunning);
    Midi_Input_Loop();
    EXPECT_EQ(starts, 1);  // closed: nothing to run
    std::int32_t outs = 0, ins = 0;
    List_Midi_Devices(outs, ins);
    ASSERT_EQ(Open_Midi_Devices(0, 0), 0);
    Midi_Input_Loop();
    EXPECT_EQ(starts, 2);
}

TEST_F(ReceiveTest, ATurnEndsAfter100MillisecondsAlsoAcrossTheWrapOfTheClock) {
    for (const double start : {10.0, (4294967296.0 - 50.0) / 1000.0}) {
        s.clock.now = start;
        MidiBytes notes;
        for (int i = 0; i < 500; ++i) notes.insert(notes.end(), {0x90, 0x3C, 0x40});
        Deliver(notes);
        EXPECT_TRUE(Midi_Input_Loop_Turn());
        int left = 0;
        MidiInNotification n;
        while (midi.InPeekNotification(n)) ++left;
        // One clock reading a poll, a millisecond each.
        EXPECT_GE(500 - left, 95) << start;
        EXPECT_LE(500 - left, 105) << start;
    }
}

TEST_F(ReceiveTest, ATurnTakesNothingWhileAWaitPollsTheInputItself) {
    Deliver(Sysex(100, 1));
    {
        MidiInputLoopPause wait;
        EXPECT_TRUE(Midi_Input_Loop_Turn());
        EXPECT_TRUE(completed.empty());
        EXPECT_EQ(Poll_Midi_Input(), MM_MIM_LONGDATA);  // the wait's own poll
    }
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(Midi().InputLoopPaused, 0);
}

// When each turn asks for the next one: at once after a turn cut off by its
// slice (short messages, whose buffers wake nothing, and long ones alike), a
// slice later only while something waits that no input announces, and
// otherwise not until the input queues something.
TEST_F(ReceiveTest, EachTurnSaysWhenTheNextIsDue) {
    // Each completion empties the store, as the program's does.
    ProgramWiring().Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
        completed.emplace_back(store, store + length);
        Reset_Sysex_Receive();
    };
    s.ui.checked[MenuItem::MidiShowManager] = true;
    Set_Monitor_Option(OptionShowIncoming, true);
    Midi().SynthTxChannel = 0;
    // The turns it takes to empty the queue: what each took (lines of the
    // log), and when each asked for the next.
    struct Turn {
        std::size_t taken;
        MidiInputNext next;
    };
    const auto turns = [&] {
        std::vector<Turn> done;
        for (int i = 0; i < 10; ++i) {
            MIDI_Manager().Messages.clear();  // a turn's lines are never cut
            MidiInputNext next = MidiInputNext::Fallback;
            EXPECT_TRUE(Midi_Input_Loop_Turn(next));
            done.push_back({LogLines().size(), next});
            if (next != MidiInputNext::AtOnce) break;
        }
        return done;
    };

    // Nothing queued.
    std::vector<Turn> t = turns();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].next, MidiInputNext::Input);

    // 250 note messages: a clock reading a poll, a millisecond each, so a
    // turn takes about 100 and asks for the next at once.
    MidiBytes notes;
    for (int i = 0; i < 250; ++i) notes.insert(notes.end(), {0x90, 0x3C, static_cast<std::uint8_t>(1 + i % 100)});
    Deliver(notes);
    t = turns();
    ASSERT_EQ(t.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(t[i].next, MidiInputNext::AtOnce) << i;
        EXPECT_GE(t[i].taken, 95u) << i;
        EXPECT_LE(t[i].taken, 105u) << i;
    }
    EXPECT_EQ(t[0].taken + t[1].taken + t[2].taken, 250u);
    EXPECT_EQ(t[2].next, MidiInputNext::Input);

    // Long messages the same: each a line of the log.
    for (int i = 0; i < 150; ++i) Deliver(Sysex(8, i));
    t = turns();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].next, MidiInputNext::AtOnce);
    EXPECT_EQ(t[1].next, MidiInputNext::Input);
    EXPECT_EQ(completed.size(), 150u);
}

// A message held back while a download waits, and input that comes while
// the loop is paused, are taken by the fallback turn, the first turn after
// the download has ended; until then every turn asks for the fallback.
TEST_F(ReceiveTest, WhatADownloadHoldsBackIsTakenByTheFirstTurnAfterIt) {
    // Each completion empties the store, as the program's does.
    ProgramWiring().Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
        completed.emplace_back(store, store + length);
        Reset_Sysex_Receive();
    };
    const MidiBytes held = Sysex(20, 7);
    const MidiBytes queued = Sysex(30, 8);
    {
        ++Midi().DumpWaitsRunning;
        MidiInputLoopPause download;
        Hold_Unasked_Sysex(held.data(), static_cast<std::int32_t>(held.size()));
        Deliver(queued);
        for (int i = 0; i < 3; ++i) {
            MidiInputNext next = MidiInputNext::Input;
            EXPECT_TRUE(Midi_Input_Loop_Turn(next));
            EXPECT_EQ(next, MidiInputNext::Fallback);
        }
        EXPECT_TRUE(completed.empty());
        --Midi().DumpWaitsRunning;
    }
    MidiInputNext next = MidiInputNext::Fallback;
    EXPECT_TRUE(Midi_Input_Loop_Turn(next));
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_EQ(completed[0], held);
    EXPECT_EQ(completed[1], queued);
    EXPECT_TRUE(Midi().HeldSysex.empty());
    EXPECT_EQ(next, MidiInputNext::Input);
}

// More held-back messages than a slice takes: the turn cut off by its slice
// hands the rest to the next turn at once, as it does with queued input,
// not to the fallback a slice later; the held ones keep their place before
// what was queued meanwhile.
TEST_F(ReceiveTest, HeldBackMessagesLeftAtASlicesEndGoToTheNextTurnAtOnce) {
    // Each completion empties the store, as the program's does.
    ProgramWiring().Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
        completed.emplace_back(store, store + length);
        Reset_Sysex_Receive();
    };
    std::vector<MidiBytes> expected;
    for (int i = 0; i < 150; ++i) expected.push_back(Sysex(12, i));
    const MidiBytes queued = Sysex(30, 999);
    {
        ++Midi().DumpWaitsRunning;
        MidiInputLoopPause download;
        for (const MidiBytes& m : expected) Hold_Unasked_Sysex(m.data(), static_cast<std::int32_t>(m.size()));
        Deliver(queued);
        --Midi().DumpWaitsRunning;
    }
    expected.push_back(queued);
    // A clock reading a poll, a millisecond each: a turn takes about 100.
    std::vector<MidiInputNext> next;
    std::vector<std::size_t> heldLeft;
    for (int turn = 0; turn < 5; ++turn) {
        next.push_back(MidiInputNext::Input);
        EXPECT_TRUE(Midi_Input_Loop_Turn(next.back()));
        heldLeft.push_back(Midi().HeldSysex.size());
        if (next.back() != MidiInputNext::AtOnce) break;
    }
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0], MidiInputNext::AtOnce);
    EXPECT_GE(heldLeft[0], 40u);
    EXPECT_LE(heldLeft[0], 60u);
    EXPECT_EQ(next[1], MidiInputNext::Input);
    EXPECT_EQ(heldLeft[1], 0u);
    EXPECT_EQ(completed, expected);
}

// Store growth and bounds.

TEST_F(ReceiveTest, AppendingNeverReadsPastTheBufferNorWritesPastTheStore) {
    std::vector<std::uint8_t> data(16, 0x11);
    MidiHeader h;
    h.lpData = data.data();
    h.dwBufferLength = 16;
    struct Case {
        std::int32_t step, count, used;
        std::int32_t expectUsed, expectCapacity;
    };
    const Case cases[] = {
        {16384, 1000, 0, 16, 16392},  // a count beyond the buffer: what the buffer holds
        {4, 16, 6, 22, 24},           // a packet longer than one step grows by several
        {4, 0, 6, 6, 8},              // nothing to add
    };
    for (const Case& c : cases) {
        ProgramGlobals().SysexStoreStep = c.step;
        std::vector<std::uint8_t> block(8, 0);
        std::int32_t used = c.used, capacity = 8;
        ASSERT_EQ(Append_Sysex(true, block, c.count, used, capacity, h), 0) << c.count;
        EXPECT_EQ(used, c.expectUsed);
        EXPECT_EQ(capacity, c.expectCapacity);
        EXPECT_EQ(static_cast<std::int32_t>(block.size()), capacity);
        EXPECT_EQ(Midi().LastSysexText.size(), static_cast<std::size_t>(c.expectUsed - c.used));
    }
    std::vector<std::uint8_t> block(8);
    std::int32_t used = 0, capacity = 8;
    EXPECT_EQ(Append_Sysex(false, block, 4, used, capacity, h), -1);  // no block
    EXPECT_EQ(Append_Sysex(true, block, -1, used, capacity, h), -1);
    used = capacity = 0x7FFFFFF8;  // a count that would pass the largest size
    EXPECT_EQ(Append_Sysex(true, block, 16, used, capacity, h), -1);
    EXPECT_EQ(used, 0x7FFFFFF8);
}

// The decoding of short messages and device events.

struct ShortCase {
    MidiInMessage id;
    std::uint32_t message;
    int txChannel;
    const char* line;  // "" for nothing
};

TEST(ShowShortMessage, EveryKindOfLine) {
    test::ScopedServices s;
    ResetAllState();
    Initialise_Globals("/tmp/");
    s.ui.checked[MenuItem::MidiShowManager] = true;
    Set_Monitor_Option(OptionShowIncoming, true);
    const ShortCase cases[] = {
        {MM_MIM_DATA, 0x003C90, 0, "Note Off  C3 velocity  0 on channel  1"},
        {MM_MIM_DATA, 0x003C91, 0, ""},  // another channel
        {MM_MIM_DATA, 0x003C91, 1, "Note Off  C3 velocity  0 on channel  2"},
        {MM_MIM_DATA, 0x403C90, 0, "Note On  C3 velocity  64 on channel  1"},
        {MM_MIM_DATA, 0x403C80, 0, "Note Off  C3 velocity  64 on channel  1"},
        {MM_MIM_DATA, 0x2040A5, 5, "Key Aftertouch  E3 velocity  32 on channel  6"},
        {MM_MIM_DATA, 0x6407B0, 0, "Control Change Status  176  Data1   7 Data2  100  on channel  1"},
        {MM_MIM_DATA, 0x4000EF, 15, "Pitch Bend Status  224  Data1   0 Data2  64  on channel  16"},
        {MM_MIM_DATA, 0x0005C0, 0, "Program Change Status  192 Data1   5 on channel  1"},
        {MM_MIM_DATA, 0x0030D2, 2, "Channel Aftertouch Status  208 Data1   48 on channel  3"},
        {MM_MIM_DATA, 0x0012F1, 1, "MTC Quarter Frame Data1  18"},
        {MM_MIM_DATA, 0x0201F2, 2, "Song Position Pointer Data1  1 Data 2  2"},
        {MM_MIM_DATA, 0x0005F3, 3, "Song Select Data1  5"},
        {MM_MIM_DATA, 0x0000F6, 6, "Tune Request"},
        {MM_MIM_DATA, 0x0000FA, 10, "Start"},
        {MM_MIM_DATA, 0x0000FF, 15, "System Reset"},
        {MM_MIM_DATA, 0x0000F6, 0, ""},   // a system message is shown only on its "channel"
        {MM_MIM_DATA, 0x0000F8, 8, ""},   // timing clock
        {MM_MIM_DATA, 0x0000FE, 14, ""},  // active sensing
        {MM_MIM_DATA, 0x403C90, -1, ""},  // no transmit channel known
        {MM_MIM_ERROR, 0x00003C, 0, "Short MIDI Message:  60   0 caused an error on device   1"},
        {MM_MIM_ERROR, 0x0000F7, 0, ""},
        {MM_MIM_OPEN, 0, -1, "MIDI Input Device Opened"},
        {MM_MIM_CLOSE, 0, -1, "MIDI Input Device Closed"},
    };
    for (const ShortCase& c : cases) {
        MIDI_Manager().Messages.clear();
        Midi().SynthTxChannel = static_cast<std::int16_t>(c.txChannel);
        MidiInNotification n;
        n.id = c.id;
        n.message = c.message;
        n.handle = 1;
        Show_Short_Message(n);
        EXPECT_EQ(MIDI_Manager().Messages, std::string(c.line) + (*c.line ? "\r\n" : "")) << std::hex << c.message;
    }
    Set_Monitor_Option(OptionShowIncoming, false);
    MIDI_Manager().Messages.clear();
    Show_Short_Message({MM_MIM_OPEN, 1, 0, nullptr, 0});
    EXPECT_EQ(MIDI_Manager().Messages, "");
    ResetAllState();
}

}  // namespace
}  // namespace corvane
