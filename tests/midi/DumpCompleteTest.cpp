// Completed downloads and dumps sent from the synthesizer's panel, against
// the simulated synthesizer on the virtual bus with the fake clock: what is
// asked, what is saved, and that the receive state is idle afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "midi/DumpComplete.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "platform/Wiring.h"
#include "support/SimSynth.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;
using test::PanelDump;

// Concatenates the messages in order, so a dump the panel sends as several messages can be
// compared byte for byte with the one file it is saved to; an empty list gives no bytes.
MidiBytes Joined(const std::vector<MidiBytes>& messages) {
    MidiBytes all;
    for (const auto& m : messages) all.insert(all.end(), m.begin(), m.end());
    return all;
}

// Reads in binary so no byte is translated; a file that cannot be opened reads as no bytes, so
// comparing it with a sent dump fails the expectation instead of throwing.
MidiBytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return MidiBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PanelTest : public test::SimSynthBusTest {
protected:
    // The synthesizer sends from its panel; the program's idle loop takes
    // what arrives until nothing more comes.
    MidiBytes Send(PanelDump what) {
        // The simulator's messages are joined before Idle runs, so the caller holds exactly what
        // was sent, not what the program kept of it.
        const MidiBytes sent = Joined(sim->SendFromPanel(what));
        Idle();
        return sent;
    }
    void Idle() {
        // Stops only after five polls in a row took nothing; any poll that takes a message sets
        // the count back to zero, so a stream that is still arriving is drained to its end.
        for (int quiet = 0; quiet < 5;) {
            bool taken = false;
            Poll_Midi_Input(taken);
            quiet = taken ? 0 : quiet + 1;
        }
    }
    // Yes to the save question and this file name in the Save dialog.
    std::string SaveAs(const std::string& name) {
        // Queues Yes for the save question and this path for the Save dialog, and returns the same
        // path so the test can read back what was written.
        s.ui.answers = {MsgAnswer::Yes};
        s.ui.dialogPaths = {dir.File(name)};
        return dir.File(name);
    }
    // The state the receive code must return to after every dump, answered or not: no dump type,
    // empty store, no waits or pause running, no busy flag, and the expected count back at 1, not
    // 0.
    void ExpectIdle() const {
        EXPECT_EQ(Midi().CurrentDumpType, DumpCode::Idle);
        EXPECT_EQ(Midi().SysexStoreUsed, 0);
        EXPECT_EQ(Midi().DumpsReceived, 0);
        EXPECT_EQ(Midi().DumpsExpected, 1);
        EXPECT_EQ(Midi().SysexCollectState, 0);
        EXPECT_EQ(Midi().DumpWaitsRunning, 0);
        EXPECT_EQ(Midi().InputLoopPaused, 0);
        EXPECT_FALSE(s.ui.busy);
    }
    // Builds the exact question text, with two blanks before the CR LF and a blank before ")"; for
    // example "single voice(s)" with "466 bytes" ends in "(466 bytes ) ? ".
    static std::string Question(const std::string& name, const std::string& size) {
        return "Download of " + name + " completed successfully  \r\nDo you want to save this data (" + size +
               " ) ? ";
    }

    test::TempDir dir;
};

TEST_F(PanelTest, AShortMessageIsLoggedAndNothingElse) {
    // The MIDI manager menu item is checked so that the short message is written to the monitor's
    // log.
    s.ui.checked[MenuItem::MidiShowManager] = true;
    Connect({.model = 1});
    bus().Deliver(Device, {0xF0, 0x43, 0x10, 0x7A, 0x01, 0x02, 0x03, 0xF7});
    Idle();
    // rfind at position 0 tests that the log starts with the line, which gives the eight bytes in
    // decimal, F0h being 240 and F7h 247.
    EXPECT_EQ(MIDI_Manager().Messages.rfind("Short Sysex Received : 240 67 16 122 1 2 3 247", 0), 0u)
        << MIDI_Manager().Messages;
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_TRUE(s.ui.dialogs.empty());
    ExpectIdle();
}

TEST_F(PanelTest, AnSY77SingleVoiceIsOfferedAndSavedAsSent) {
    Connect({.model = 1});
    const std::string path = SaveAs("voice.syx");
    const MidiBytes sent = Send(PanelDump::SingleVoice);
    // A single SY77 voice arrives as 466 bytes; the question, the file and the status's padded "(
    // 466 bytes )" all give that size.
    ASSERT_EQ(sent.size(), 466u);
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, Question("single voice(s)", "466 bytes"));
    EXPECT_EQ(s.ui.boxes[0].title, "Save Download");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question);
    EXPECT_TRUE(s.ui.StatusShown("Download completed successfully"));
    EXPECT_EQ(ReadFile(path), sent);
    EXPECT_EQ(s.ui.status, "voice.syx saved (  466 bytes )");
    ExpectIdle();
}

TEST_F(PanelTest, AnSY99SingleVoiceWaitsForItsSY99PartAndAsksOnceForBoth) {
    Connect({.model = 2});
    const std::string path = SaveAs("voice99.syx");
    const MidiBytes sent = Send(PanelDump::SingleVoice);
    // The SY99 sends the voice as two messages, yet only one question follows, and it is asked
    // after both have come in.
    ASSERT_EQ(test::SplitSysex(sent).size(), 2u);
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].title, "Save Download");
    EXPECT_NE(s.ui.boxes[0].text.find("single voice(s)"), std::string::npos);
    EXPECT_EQ(ReadFile(path), sent);
    ExpectIdle();
}

TEST_F(PanelTest, AnSY99SingleVoiceWithoutItsPartTimesOutAfterTwoSeconds) {
    Connect({.model = 2});
    // The simulator withholds a reply, so only one of the two messages comes; the two No answers
    // cover any question asked when the wait ends.
    sim->dropReplies = {2};
    s.ui.answers = {MsgAnswer::No, MsgAnswer::No};
    const double start = s.clock.now;
    Send(PanelDump::SingleVoice);
    // Measured on the fake clock: the wait for the missing part lasts at least two seconds before
    // the status reports one dump received.
    EXPECT_GE(s.clock.now - start, 2.0);
    EXPECT_TRUE(s.ui.StatusShown("At timeout  1 sysex dumps had been received"));
    ExpectIdle();
}

TEST_F(PanelTest, AnSY77BankWithoutMultisIsOfferedAfterTheMultisTimeOut) {
    Connect({.model = 1});
    const std::string path = SaveAs("bank.syx");
    const MidiBytes sent = Send(PanelDump::Bank);
    // A bank is 64 voice messages; the multis never follow, so the single question comes only
    // after their wait runs out, and none comes after the 64th voice.
    ASSERT_EQ(test::SplitSysex(sent).size(), 64u);
    EXPECT_TRUE(s.ui.StatusShown("Download of all voices completed"));
    ASSERT_EQ(s.ui.boxes.size(), 1u);  // none after the 64th voice
    EXPECT_NE(s.ui.boxes[0].text.find("Download of all internal voices completed"), std::string::npos);
    EXPECT_EQ(ReadFile(path), sent);
    ExpectIdle();
}

TEST_F(PanelTest, ABankSentWhileADownloadWaitsIsOfferedWholeOnceTheWaitHasEnded) {
    // The system setup asked for completes on its first message while the
    // wait still waits for a second; then the panel sends a bank of voices.
    Connect({.model = 1});
    // The first No answers the system setup's question and the Yes answers the bank's, which must
    // not be asked until the wait has ended.
    s.ui.answers = {MsgAnswer::No, MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("bank.syx")};
    MidiBytes sent;
    // Wraps the completion handler: the real handler runs first, then, on its first call only, the
    // panel sends a bank while Request_And_Wait is still waiting for its second message; sent
    // being empty marks that first call.
    ProgramWiring().Dump_Complete = [&](const std::uint8_t* store, std::int32_t length) {
        const bool first = sent.empty();
        Dump_Complete(store, length);
        if (first) sent = Joined(sim->SendFromPanel(PanelDump::Bank));
    };
    std::int32_t timeout = 2000;
    Request_And_Wait(1, DumpCode::SystemSetup, 2, BulkFormat, IdSystemSetup, MemoryInternal, 0, 0, timeout, false);
    ASSERT_EQ(test::SplitSysex(sent).size(), 64u);
    ASSERT_EQ(s.ui.boxes.size(), 1u) << "nothing but the setup's question inside the wait";
    EXPECT_NE(s.ui.boxes[0].text.find("system setup"), std::string::npos) << s.ui.boxes[0].text;
    // While the wait still runs, the bank is held back unasked rather than mixed into the setup's
    // download.
    EXPECT_FALSE(Midi().HeldSysex.empty());

    // Once the wait has ended, the idle loop gives the held bytes to the receive code, which
    // offers them as one whole bank and empties the hold.
    Idle();
    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_NE(s.ui.boxes[1].text.find("Download of all internal voices completed"), std::string::npos)
        << s.ui.boxes[1].text;
    EXPECT_EQ(ReadFile(dir.File("bank.syx")), sent);
    EXPECT_TRUE(Midi().HeldSysex.empty());
    ExpectIdle();
}

// Every other kind the panel sends: the name its question gives, whether a
// download's progress named it first, and the file equal to what was sent.
TEST_F(PanelTest, EveryKindSentFromThePanelIsOfferedUnderItsName) {
    struct Case {
        PanelDump what;
        int model;
        std::string name;
        // Whether a status line starting "Downloading <name>" was shown before the question.
        bool progress;  // "Downloading <name>..." came first
    };
    const Case cases[] = {
        {PanelDump::MasterControl, 2, "master control data", true},
        {PanelDump::SystemSetup, 1, "system setup", false},
        {PanelDump::BankWithMultis, 1, "all internal voices and multis ", true},
        {PanelDump::BankWithMultis, 2, "all internal voices and multis ", true},
        {PanelDump::SingleMulti, 1, "single multi(s)", false},
        {PanelDump::SingleMulti, 2, "single multi(s)", true},  // its wait for the SY99 part
        {PanelDump::Pan, 1, "Pan data", true},
        {PanelDump::MicroTuning, 1, "all internal Microtuning data", true},
        {PanelDump::SequencerSetup, 1, "sequencer setup", false},
        {PanelDump::SequencerWithSong, 2, "current song, patterns and sequencer setup data ", false},
        {PanelDump::SequencerWithSong, 1, "all sequencer data ", false},
    };
    // Each case connects its own model and clears the boxes and statuses, so the count of one
    // question and the progress check see only that case; the names with a trailing blank must
    // match the question's prefix exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " SY" + (c.model == 1 ? "77" : "99"));
        Connect({.model = c.model});
        s.ui.boxes.clear();
        s.ui.statuses.clear();
        const std::string path = SaveAs("kind.syx");
        const MidiBytes sent = Send(c.what);
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text.rfind("Download of " + c.name + " completed successfully", 0), 0u)
            << s.ui.boxes[0].text;
        const bool progressShown = std::any_of(s.ui.statuses.begin(), s.ui.statuses.end(), [&](const auto& t) {
            return t.rfind("Downloading " + c.name, 0) == 0;
        });
        // The progress line must be absent where the kind finishes without a wait, as much as
        // present where it waits.
        EXPECT_EQ(progressShown, c.progress);
        EXPECT_EQ(ReadFile(path), sent);
        ExpectIdle();
    }
}

// Kinds whose end nothing announces: they end at their time-out and ask
// there.
TEST_F(PanelTest, WaveformsSamplesAndUnknownDumpsEndAtTheirTimeOut) {
    struct Case {
        PanelDump what;
        std::string question;
    };
    // Each question starts with a blank and is matched as a prefix of the first box.
    const Case cases[] = {
        {PanelDump::Waveforms, " 3 sysex dumps have been received of type: all waveforms"},
        {PanelDump::SdsSample, " 5 sample packets have been received."},
        {PanelDump::Unknown, " 1 sysex dump(s) had been received at timeout."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        Connect({.model = 2});
        // Each case connects again and stores the same three waveforms of 300 bytes, each filled
        // with its own index, and one sample, so that what the panel sends is the same in every
        // case.
        for (int i = 0; i < 3; ++i)
            sim->SetWaveform(i, test::BuildBulkMessage(IdWaveform, 0, i, MidiBytes(300, static_cast<std::uint8_t>(i))));
        sim->SetSdsSample(0, test::BuildSdsSample(0, 4));
        s.ui.boxes.clear();
        const std::string path = SaveAs("timeout.syx");
        const MidiBytes sent = Send(c.what);
        // A time-out may ask more than once; only the first question is checked.
        ASSERT_FALSE(s.ui.boxes.empty());
        EXPECT_EQ(s.ui.boxes[0].text.rfind(c.question, 0), 0u) << s.ui.boxes[0].text;
        EXPECT_EQ(ReadFile(path), sent);
        ExpectIdle();
    }
}

// The late answer of a request that timed out is dropped once: the same
// dump sent again afterwards, or after another download began, is a dump
// sent unasked.
TEST_F(PanelTest, ALateAnswerIsDroppedOnceAndANewDownloadForgetsItsRequest) {
    Connect({.model = 2});
    // The dump the simulator would send in answer to a request for waveform 7, kept to be
    // delivered late by hand.
    const MidiBytes late = *sim->Waveform(7);
    const std::string unasked = " 1 sysex dumps have been received of type: all waveforms";
    // The simulator is silenced so the request gets no answer and Request_And_Wait returns 0 after
    // its 500 ms; the receive state is then reset, as after any failed download.
    const auto timeOut = [this](int memory) {
        sim->silent = true;
        std::int32_t timeout = 500;
        EXPECT_EQ(
            Request_And_Wait(1, DumpCode::WaveformReload, 1, BulkFormat, IdWaveform, 0, memory, memory, timeout, false),
            0);
        sim->silent = false;
        Reset_Sysex_Receive();
    };
    // Delivers the late dump with two No answers queued and returns the first question's leading
    // text, or an empty string when no question was asked at all.
    const auto arrives = [this, &late, &unasked] {
        s.ui.boxes.clear();
        s.ui.answers = {MsgAnswer::No, MsgAnswer::No};
        bus().Deliver(Device, late);
        Idle();
        ExpectIdle();
        return s.ui.boxes.empty() ? std::string() : s.ui.boxes[0].text.substr(0, unasked.size());
    };

    timeOut(7);
    // The first arrival after the time-out is taken as the late answer to that request and dropped
    // without a question.
    EXPECT_EQ(arrives(), "") << "the late answer";
    // The request is forgotten once its answer has been dropped, so the same bytes again are a
    // dump sent unasked.
    EXPECT_EQ(arrives(), unasked) << "the same dump again";

    timeOut(7);
    std::int32_t timeout = 500;
    // A request for waveform 3 that succeeds, returning 1, replaces the timed-out request for 7,
    // so the late 7 that follows is unasked.
    EXPECT_EQ(Request_And_Wait(1, DumpCode::WaveformReload, 1, BulkFormat, IdWaveform, 0, 3, 3, timeout, false), 1);
    Reset_Sysex_Receive();
    EXPECT_EQ(arrives(), unasked) << "after another download";
}

TEST(DumpSize, BytesUpToAThousandThenKilobytesRoundedHalfToEven) {
    const struct {
        std::int32_t length, value;
        std::string unit;
    } cases[] = {{0, 0, "bytes"},     {466, 466, "bytes"}, {1000, 1000, "bytes"}, {1001, 1, "kb"},
                 {1500, 2, "kb"},     {2500, 2, "kb"},     {3500, 4, "kb"},       {18640, 19, "kb"}};
    for (const auto& c : cases) {
        const DumpSize size = Dump_Size(c.length);
        EXPECT_EQ(size.value, c.value) << c.length;
        EXPECT_EQ(size.unit, c.unit) << c.length;
    }
}

TEST_F(PanelTest, TheQuestionsGiveTheSizeAndEveryAnswerEmptiesTheStore) {
    const MidiBytes data(2500, 0x11);
    s.ui.answers = {MsgAnswer::No};
    // Only 1500 of the 2500 bytes are passed, so the question gives 1.5 kb rounded to 2 kb; after
    // No the status reads "Ready".
    Save_Received_Dumps(DumpCode::SystemSetup, data.data(), 1500, "Direct");
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, Question("system setup", "2 kb"));
    EXPECT_EQ(s.ui.status, "Ready");
    ExpectIdle();

    s.ui.answers = {MsgAnswer::No};
    // With no dump type the question is the one about saving patches before closing, titled "Save
    // Patches", and it gives the size in bytes.
    Save_Received_Dumps(DumpCode::Idle, data.data(), 1000, "Direct");
    EXPECT_EQ(s.ui.boxes[1].text, "Save downloaded patches before closing Patchview (1000 bytes )? ");
    EXPECT_EQ(s.ui.boxes[1].title, "Save Patches");
    EXPECT_EQ(s.ui.boxes[1].icon, MsgIcon::Question);

    // A name that cannot be created.
    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("nowhere/x.syx")};
    s.ui.statuses.clear();
    // The directory in the path does not exist, so after the save question a second box reports
    // the failure, and no status claims a file was saved.
    Save_Received_Dumps(DumpCode::SystemSetup, data.data(), 2500, "Direct");
    ASSERT_EQ(s.ui.boxes.size(), 4u);
    EXPECT_EQ(s.ui.boxes[2].text, Question("system setup", "2 kb"));
    EXPECT_EQ(s.ui.boxes[3].text, "Couldn't save sysex dumps");
    for (const auto& t : s.ui.statuses) EXPECT_EQ(t.find(" saved ("), std::string::npos) << t;
    ExpectIdle();

    // A cancelled dialog empties the status line and the memory panel.
    s.ui.answers = {MsgAnswer::Yes};
    // An empty path stands for a cancelled dialog: nothing is written, and the status line and the
    // memory panel are both cleared.
    s.ui.dialogPaths = {""};
    s.ui.progress = "Internal";
    Save_Received_Dumps(DumpCode::SystemSetup, data.data(), 10, "Direct");
    EXPECT_EQ(s.ui.status, "");
    EXPECT_EQ(s.ui.progress, "");
    ExpectIdle();
}

// "Save Download" offers the Save dialog's name: a pattern given back (by a
// desktop's own dialog) writes nothing and brings the dialog back.
TEST_F(PanelTest, ASaveDownloadNeverWritesAFileNamedByAPattern) {
    const MidiBytes data(100, 0x11);
    // Run twice: four pattern names followed by a real name, then the same four followed by a
    // cancel.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "then a name" : "then cancelled");
        s.ui.dialogs.clear();
        s.ui.answers = {MsgAnswer::Yes};
        s.ui.dialogPaths = {dir.File("*.DAT"), dir.File("dump?.syx"), dir.File("*.d\\a0t"), dir.File("a|*.syx\\"),
                            named ? dir.File("dump.syx") : ""};
        Save_Received_Dumps(DumpCode::SystemSetup, data.data(), 100, "Direct");
        // Each of the four patterns brings the dialog back, so the dialog opens five times; the
        // directory then holds only dump.syx, or nothing at all after a cancel.
        EXPECT_EQ(s.ui.dialogs.size(), 5u);
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            written.push_back(entry.path().filename().string());
        EXPECT_EQ(written, named ? std::vector<std::string>{"dump.syx"} : std::vector<std::string>{});
        ExpectIdle();
    }
}

// Blanks around the name given in the Save dialog are part of the file's
// name: a download, PatchView's patches or a dump saved direct are written
// to the file chosen, never over the file of the name without them.
TEST_F(PanelTest, ADumpSavedUnderANameWithBlanksWritesTheFileChosenAndNoOther) {
    const MidiBytes data(100, 0x11);
    const MidiBytes other(10, 0x22);
    struct Road {
        const char* what;
        std::function<void()> save;
        std::string done;  // the status after the file's name
    };
    // The same check runs through three ways to save: a download, patches at closing, and a dump
    // saved direct with its own status text.
    const std::vector<Road> roads = {
        {"Save Download", [&] { Save_Received_Dumps(DumpCode::SystemSetup, data.data(), 100, "Direct"); },
         " saved (  100 bytes )"},
        {"Save Patches", [&] { Save_Received_Dumps(DumpCode::Idle, data.data(), 100, "Direct"); },
         " saved (  100 bytes )"},
        {"saved direct", [&] { Save_Dump_To_Chosen_File(data.data(), 100, " created ( "); }, " created (  100 bytes )"},
    };
    for (const Road& road : roads) {
        // Each name is the plain name with a leading blank, a trailing blank, or both.
        for (const std::string name : {" dump.syx", "dump.syx ", " dump.syx "}) {
            SCOPED_TRACE(std::string(road.what) + ": \"" + name + "\"");
            // The directory is emptied and dump.syx is rewritten with the other bytes on every
            // run, so a save that dropped the blanks would overwrite it and be caught.
            for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry);
            dir.Write("dump.syx", other);
            s.ui.answers = {MsgAnswer::Yes};
            s.ui.dialogPaths = {dir.File(name)};
            road.save();
            EXPECT_EQ(ReadFile(dir.File(name)), data);
            EXPECT_EQ(ReadFile(dir.File("dump.syx")), other) << "another file was replaced";
            // The status begins with the name exactly as chosen, blanks included.
            EXPECT_EQ(s.ui.status, name + road.done);
            // Resets the receive state so that the next run starts from idle whatever this save
            // left behind.
            Reset_Sysex_Receive();
        }
    }
}

// Only the bytes that are there are read.
TEST(ClassifyUnsolicited, TheFirstRowWhoseBytesAreThereAndMatchWins) {
    auto bulk = [](const char* id, int memoryType, std::size_t length) {
        // Builds a bulk message with 40 data bytes and cuts it to the given length, so that a row
        // can test how many bytes the classifier reads.
        MidiBytes m = test::BuildBulkMessage(id, memoryType, 0, MidiBytes(40, 1));
        m.resize(length);
        return m;
    };
    const struct {
        MidiBytes message;
        std::int16_t synth;
        UnsolicitedAction action;
        std::int16_t code;
        // Defaults to zero and is checked only for the two kinds of passive wait that need a
        // total.
        std::int32_t expected = 0;  // the expected total of a passive wait for the rest
    } cases[] = {
        {MidiBytes(11, 0xF0), 2, UnsolicitedAction::ShortMessage, DumpCode::Idle},
        {{0xF0, 0x7E, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0xF7}, 2, UnsolicitedAction::PassiveSample, 23, 1000000},
        {bulk(IdVoice, 0, 80), 1, UnsolicitedAction::Passive, 27},
        {bulk(IdSY99Extra, 0, 80), 2, UnsolicitedAction::Passive, 27},
        {bulk(IdVoice, 127, 80), 2, UnsolicitedAction::PassiveSingle, 21, 1},
        {bulk(IdSY99Extra, 2, 80), 2, UnsolicitedAction::PassiveSingle, 21, 1},
        {bulk(IdSY99Extra, 3, 80), 1, UnsolicitedAction::SaveDirect, 7},
        {bulk(IdVoice, 127, 80), 1, UnsolicitedAction::SaveDirect, 7},
        {bulk(IdVoice, 127, 80), 0, UnsolicitedAction::SaveDirect, 7},
        {bulk(IdMulti, 0, 80), 1, UnsolicitedAction::Passive, 6},
        {bulk(IdSY99Multi, 0, 80), 2, UnsolicitedAction::Passive, 6},
        {bulk(IdSY99Multi, 3, 80), 2, UnsolicitedAction::PassiveSingle, 22, 2},
        {bulk(IdMulti, 127, 80), 2, UnsolicitedAction::PassiveSingle, 22, 2},
        {bulk(IdSY99Multi, 2, 80), 0, UnsolicitedAction::SaveDirect, 8},
        {bulk(IdMulti, 2, 80), 1, UnsolicitedAction::SaveDirect, 8},
        {bulk("LM  KSEQ  ", 0, 80), 1, UnsolicitedAction::Passive, 10},
        {bulk("LM  NSEQ  ", 0, 80), 1, UnsolicitedAction::Passive, 12},
        {bulk("LM  8101PN", 0, 80), 1, UnsolicitedAction::Passive, 3},
        {bulk("LM  8101MT", 0, 80), 1, UnsolicitedAction::Passive, 4},
        {bulk("LM  8101SY", 0, 80), 1, UnsolicitedAction::SaveDirect, 2},
        {bulk("LM  0040MS", 0, 80), 1, UnsolicitedAction::Passive, 9},
        {bulk("LM  8101SS", 0, 80), 1, UnsolicitedAction::Sequencer, 11},
        {bulk(IdWaveform, 0, 80), 1, UnsolicitedAction::Passive, 26},
        {bulk("LM  9999ZZ", 0, 80), 1, UnsolicitedAction::Passive, 95},
        // Cut short: a voice without its memory type is unrecognised, as is
        // any 20-byte message that tests offset 30; an identifier alone is
        // enough where only the identifier counts.
        {bulk(IdVoice, 127, 20), 1, UnsolicitedAction::Passive, 95},
        {bulk(IdVoice, 0, 30), 1, UnsolicitedAction::Passive, 95},
        {bulk(IdMulti, 0, 20), 2, UnsolicitedAction::Passive, 95},
        {bulk("LM  8101SY", 0, 16), 1, UnsolicitedAction::SaveDirect, 2},
        {bulk("LM  8101SY", 0, 15), 1, UnsolicitedAction::Passive, 95},
        {MidiBytes(20, 0x00), 1, UnsolicitedAction::Passive, 95},
    };
    // Code 95 with Passive is the outcome the rows call unrecognised; the identifier rows show it
    // needs 16 bytes, since "LM  8101SY" is still recognised at 16 and not at 15.
    for (const auto& c : cases) {
        const UnsolicitedClass got =
            Classify_Unsolicited(c.message.data(), static_cast<std::int32_t>(c.message.size()), c.synth);
        EXPECT_EQ(got.action, c.action) << c.code << " of " << c.message.size() << " bytes";
        EXPECT_EQ(got.code, c.code) << c.message.size() << " bytes";
        // The expected total is compared only where the action waits for a given number of further
        // dumps or packets.
        if (c.action == UnsolicitedAction::PassiveSingle || c.action == UnsolicitedAction::PassiveSample) {
            EXPECT_EQ(got.expected, c.expected) << c.code;
        }
    }
}

// Stray bytes, cut-off and mutated messages arriving while idle: whatever
// they start ends, and the receive state is idle again.
TEST_F(PanelTest, RandomAndMutatedStreamsLeaveTheReceiveStateIdle) {
    Connect({.model = 2});
    // A fixed seed makes the 60 rounds the same on every run, so a failing round can be repeated.
    std::mt19937 random(1906);
    std::vector<MidiBytes> samples;
    // Real panel dumps are recorded to serve as material for cutting and mutating.
    for (PanelDump what : {PanelDump::SingleVoice, PanelDump::MasterControl, PanelDump::SystemSetup}) {
        for (const auto& m : sim->SendFromPanel(what)) samples.push_back(m);
    }
    // The simulator is silenced so that nothing it answers mixes with the stream under test, and
    // Idle drains the recorded dumps before the first round.
    sim->silent = true;
    Idle();
    for (int round = 0; round < 60; ++round) {
        MidiBytes bytes;
        switch (round % 3) {
            case 0:  // random bytes, sometimes inside F0h .. F7h
                // Up to 119 random bytes; on odd rounds, that is every sixth round starting at
                // round 3, they are wrapped in F0h and F7h.
                bytes.resize(random() % 120);
                for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
                if (round % 2) {
                    bytes.insert(bytes.begin(), 0xF0);
                    bytes.push_back(0xF7);
                }
                break;
            case 1: {  // a message cut off
                const MidiBytes& m = samples[random() % samples.size()];
                // keep is below the message's size, so the tail with its F7h is always dropped
                // before a new F7h ends it; a keep of 0 sends F7h alone.
                const std::size_t keep = random() % m.size();
                bytes.assign(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(keep));
                bytes.push_back(0xF7);
                break;
            }
            default: {  // a message with some data bytes changed
                bytes = samples[random() % samples.size()];
                // Positions run from 1 to size minus 2, sparing the F0h and the F7h, and values
                // below 128 stay data bytes, so the message keeps its frame but loses its content.
                for (int k = 0; k < 4; ++k) bytes[1 + random() % (bytes.size() - 2)] = random() % 128;
                break;
            }
        }
        s.ui.answers.clear();
        for (int k = 0; k < 4; ++k)
            s.ui.answers.push_back(std::array{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}[random() % 3]);
        // Half the rounds cancel the Save dialog; the other half write to the same file.
        s.ui.dialogPaths = {random() % 2 ? "" : dir.File("random.syx")};
        bus().Deliver(Device, bytes);
        Idle();
        // Labels any failure of ExpectIdle with the round, so it can be found under the fixed
        // seed.
        SCOPED_TRACE(round);
        ExpectIdle();
    }
}

}  // namespace
}  // namespace corvane
