// The input loop's timer on the GUI thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "midi/ui/MidiInputLoop.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

class MidiInputLoopTest : public ::testing::Test {
protected:
    MidiInputLoopTest() {
        ResetAllState();
        // A turn an earlier test left posted runs now, with no loop to run.
        QCoreApplication::processEvents();
        Initialise_Globals("/tmp/");
        s.clock.stepPerRead = 0.001;
        Sys().midi = &midi;
        midi.Bus().AddDevice("Synth");
        timer = new MidiInputLoopTimer(&owner);
        ProgramWiring().Start_Midi_Input_Loop = [this] { timer->Start(); };
        ProgramWiring().Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
            received.emplace_back(store, store + length);
            Reset_Sysex_Receive();
        };
    }
    ~MidiInputLoopTest() override {
        Close_Midi_Devices(-1);
        ResetAllState();
    }

    void Open() {
        std::int32_t outs = 0, ins = 0;
        List_Midi_Devices(outs, ins);
        ASSERT_EQ(Open_Midi_Devices(0, 0), 0);
        Reset_Sysex_Receive();
    }

    test::ScopedServices s;
    test::VirtualMidiDevices midi;
    QObject owner;
    MidiInputLoopTimer* timer = nullptr;
    std::vector<test::MidiBytes> received;
};

TEST_F(MidiInputLoopTest, RunsWhileTheInputIsOpenAndStopsWhenItCloses) {
    Midi_Input_Loop();
    EXPECT_FALSE(timer->IsRunning());  // the input is closed: no loop
    Open();
    Midi_Input_Loop();
    EXPECT_TRUE(timer->IsRunning());

    const test::MidiBytes m = {0xF0, 0x43, 0x10, 0x34, 0xF7};
    midi.Bus().Deliver("Synth", m);
    // The Qt event loop runs the turns: what arrives is taken in.
    for (int i = 0; i < 200 && received.empty(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], m);

    Close_Midi_Devices(-1);
    timer->Tick();
    EXPECT_FALSE(timer->IsRunning());
    Open();
    Midi_Input_Loop();
    EXPECT_TRUE(timer->IsRunning());
}

TEST_F(MidiInputLoopTest, ANewSetUpFromInsideTheLoopKeepsTheOneLoopRunning) {
    Open();
    Midi_Input_Loop();
    // Configure: the devices close and open again inside an event handler.
    Close_Midi_Devices(-1);
    Open();
    Midi_Input_Loop();
    timer->Tick();
    EXPECT_TRUE(timer->IsRunning());
    midi.Bus().Deliver("Synth", {0xF0, 0x01, 0xF7});
    timer->Tick();
    EXPECT_EQ(received.size(), 1u);
}

// What the input queued before the loop started wakes nothing (the input
// had no waker yet): the start runs the first turn, which takes it at the
// next round of the event loop, with no later message to wake the loop.
TEST_F(MidiInputLoopTest, TheStartTakesWhatCameBeforeIt) {
    Open();
    const test::MidiBytes early = {0xF0, 0x43, 0x10, 0x34, 0x01, 0xF7};
    midi.Bus().Deliver("Synth", early);
    ASSERT_FALSE(MidiInputTurnPosted());
    Midi_Input_Loop();
    EXPECT_TRUE(MidiInputTurnPosted());
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], early);
    EXPECT_FALSE(MidiInputTurnPosted());
    EXPECT_FALSE(timer->FallbackScheduled());
}

// The loop sleeps while nothing arrives: a turn runs when the input has
// queued something, and otherwise once a slice at most. Each turn reads the
// clock; over a third of a second of an idle event loop only a few do.
TEST_F(MidiInputLoopTest, SleepsWhileNothingArrivesAndWakesWhenSomethingDoes) {
    Open();
    Midi_Input_Loop();
    QCoreApplication::processEvents();  // the first turn
    // Nothing waits: no turn is due, not even the fallback.
    EXPECT_FALSE(MidiInputTurnPosted());
    EXPECT_FALSE(timer->FallbackScheduled());
    const int readsBefore = s.clock.reads;
    QEventLoop idle;
    QTimer::singleShot(350, &idle, &QEventLoop::quit);
    idle.exec();
    EXPECT_LE(s.clock.reads - readsBefore, 16) << "the loop ran turns with nothing to take";

    // What arrives is taken at the next round of the event loop, not a
    // slice later.
    const test::MidiBytes m = {0xF0, 0x43, 0x10, 0x34, 0xF7};
    midi.Bus().Deliver("Synth", m);
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], m);
}

// A turn that ends at its slice with input left hands the rest to the next
// turn at once, once the interface has run.
TEST_F(MidiInputLoopTest, ATurnCutOffByItsSliceLeavesTheRestToTheNextTurnAtOnce) {
    Open();
    Midi_Input_Loop();
    QCoreApplication::processEvents();
    s.clock.stepPerRead = 0.060;  // a slice passes within two readings
    for (int i = 0; i < 6; ++i) midi.Bus().Deliver("Synth", {0xF0, 0x01, static_cast<std::uint8_t>(i), 0xF7});
    for (int i = 0; i < 6 && received.size() < 6; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), 6u);
}

// The same with short messages, whose buffers give the driver nothing to
// wake the loop with: each turn takes what a slice allows, and the turn
// after it is posted at once, not left to a fallback.
TEST_F(MidiInputLoopTest, ShortMessagesCutOffByASliceGoToTheNextTurnAtOnce) {
    s.ui.checked[MenuItem::MidiShowManager] = true;
    Set_Monitor_Option(OptionShowIncoming, true);
    Midi().SynthTxChannel = 0;
    Open();
    Midi_Input_Loop();
    QCoreApplication::processEvents();
    test::MidiBytes notes;
    for (int i = 0; i < 250; ++i) notes.insert(notes.end(), {0x90, 0x3C, static_cast<std::uint8_t>(1 + i % 100)});
    midi.Bus().Deliver("Synth", notes);
    // The lines logged since the last call: a turn's are never cut.
    const auto logged = [] {
        std::string& log = MIDI_Manager().Messages;
        std::size_t lines = 0;
        for (std::size_t at = log.find("Note On"); at != std::string::npos; at = log.find("Note On", at + 1)) ++lines;
        log.clear();
        return lines;
    };
    // The turn the delivery posted, then the ones each turn posts: about
    // a hundred messages a turn (the clock moves 1 ms a reading).
    std::vector<std::size_t> taken;
    for (int turn = 0; turn < 5 && MidiInputTurnPosted(); ++turn) {
        QCoreApplication::processEvents();
        EXPECT_FALSE(timer->FallbackScheduled()) << turn;
        taken.push_back(logged());
    }
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_GE(taken[0], 95u);
    EXPECT_GE(taken[1], 95u);
    EXPECT_EQ(taken[0] + taken[1] + taken[2], 250u);
}

// A message held back while a download waited is taken by the fallback
// turn, which comes a slice after the last turn at the latest; once nothing
// is held back, the loop schedules nothing.
TEST_F(MidiInputLoopTest, HeldBackMessagesAreTakenBySliceAfterTheDownload) {
    Open();
    Midi_Input_Loop();
    QCoreApplication::processEvents();
    const test::MidiBytes held = {0xF0, 0x43, 0x00, 0x7A, 0xF7};
    const test::MidiBytes later = {0xF0, 0x43, 0x00, 0x7B, 0xF7};
    {
        ++Midi().DumpWaitsRunning;
        MidiInputLoopPause download;
        Hold_Unasked_Sysex(held.data(), static_cast<std::int32_t>(held.size()));
        midi.Bus().Deliver("Synth", later);
        // A turn while the download waits (its own event handling ran it).
        QCoreApplication::processEvents();
        EXPECT_TRUE(received.empty());
        EXPECT_TRUE(timer->FallbackScheduled());
        EXPECT_LE(timer->FallbackIntervalMs(), static_cast<int>(MidiInputSliceMs));
        timer->Tick();  // the fallback, still inside the download
        EXPECT_TRUE(received.empty());
        EXPECT_TRUE(timer->FallbackScheduled());
        --Midi().DumpWaitsRunning;
    }
    // The download has ended: the fallback turn is still due, no later than
    // a slice from the last turn, and takes both.
    ASSERT_TRUE(timer->FallbackScheduled());
    EXPECT_LE(timer->FallbackIntervalMs(), static_cast<int>(MidiInputSliceMs));
    timer->Tick();
    EXPECT_EQ(received, (std::vector<test::MidiBytes>{held, later}));
    EXPECT_FALSE(timer->FallbackScheduled());
    EXPECT_FALSE(MidiInputTurnPosted());
}

}  // namespace
}  // namespace corvane
