// The sequencer over the virtual MIDI bus on the fake clock: what it sends
// and when, how a play stops, its notices, and its errors.
#include <gtest/gtest.h>

#include <utility>

#include "platform/MidiFileSequencer.h"
#include "support/MidiFileBuilder.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VirtualMidi.h"

namespace corvane {
namespace {

using test::MidiBytes;
using test::MidiFileBytes;
using test::MidiFileTrack;

// The one device on the virtual bus; Open with any other name reports SequencerBadDeviceId.
constexpr const char* Device = "Synth";
using Sent = std::pair<std::uint32_t, MidiBytes>;  // the clock in ms, the bytes

// Each test gets a fresh bus holding that device, whose receiver logs every message with the
// fixture's clock value, so expectations are (ms, bytes) lists in the order sent.
class SequencerTest : public ::testing::Test {
protected:
    SequencerTest() {
        // Routes the sequencer's port openings to this bus; seq is already built by now, since
        // members come before the body, and the error test clears this pointer to make Open fail.
        Sys().midi = &midi;
        midi.Bus().AddDevice(Device);
        // Logs `now`, not the service clock, so At must keep the two equal.
        midi.Bus().SetReceiver(Device, [this](const MidiBytes& m) { sent.emplace_back(now, m); });
        At(0);
    }

    void At(std::uint32_t ms) {
        now = ms;
        s.clock.SetMilliseconds(ms);
    }
    // Moves the clock on one millisecond at a time to `ms`, pumping at each.
    void PumpTo(std::uint32_t ms) {
        // Pumps only after each step, never at the starting ms, so tests call Pump themselves
        // right after Play to send what is due at that instant.
        while (now < ms) {
            At(now + 1);
            seq.Pump();
        }
    }
    std::string File(const MidiBytes& bytes, const std::string& name = "song.mid") {
        dir.Write(name, bytes);
        return dir.File(name);
    }
    // Drains the queue, so each call sees only notices queued since the last one.
    std::vector<SequencerNotice> Notices() {
        std::vector<SequencerNotice> got;
        SequencerNotice n;
        while (seq.TakeNotice(n)) got.push_back(n);
        return got;
    }
    // Reads 0 for a device whose port was never opened.
    std::size_t PortsOpen() { return midi.Bus().openOutputs.count(Device) ? midi.Bus().openOutputs[Device] : 0; }

    // Declared before seq, so the services exist when seq is built from Sys() and are destroyed
    // after it.
    test::ScopedServices s;
    test::VirtualMidiDevices midi;
    test::TempDir dir;
    MidiFileSequencer seq{Sys()};
    std::uint32_t now = 0;
    std::vector<Sent> sent;
};

// A format-1 song at 480 ticks a quarter: 500 ms a quarter, 250 ms from
// tick 960 (1000 ms); 1500 ms long.
MidiBytes TempoChangeSong() {
    // The notes track in ticks: 0, 480 (500 ms), 960 (1000 ms), 1440 (1000 + 480 ticks at 250 ms a
    // quarter = 1250 ms), then 1920 (1500 ms, its end).
    MidiFileTrack tempo, notes;
    tempo.Tempo(0, 500000).Tempo(960, 250000).End(960);
    // {60, 0} has no status byte and runs on from 0x90, so it goes out as 0x90 60 0; the
    // system-exclusive data goes out with 0xF0 in front.
    notes.Event(0, {0xC0, 5}).Event(0, {0x90, 60, 100}).Event(480, {60, 0}).Sysex(0, {0x43, 0x10, 0xF7});
    notes.Event(480, {0x90, 62, 90}).Event(480, {0x80, 62, 0}).Event(480, {0x90, 64, 1}).End();
    return MidiFileBytes(1, 480, {tempo, notes});
}

TEST_F(SequencerTest, PlaysEveryEventInOrderAtItsTime) {
    ASSERT_EQ(seq.Open(File(TempoChangeSong()), Device), SequencerNoError);
    // 960 ticks at 500 ms a quarter make 1000 ms, and 960 more at 250 ms make 500.
    EXPECT_EQ(seq.Length(), 1500u);
    EXPECT_EQ(seq.Mode(), SequencerModeStopped);
    // Open holds the port before any Play.
    EXPECT_EQ(PortsOpen(), 1u);

    ASSERT_EQ(seq.Play(), SequencerNoError);
    EXPECT_EQ(seq.Mode(), SequencerModePlaying);
    seq.Pump();
    // Going past 1500 shows that nothing follows the end and that the play stops itself there.
    PumpTo(1600);
    const std::vector<Sent> expected = {
        {0, {0xC0, 5}},       {0, {0x90, 60, 100}}, {500, {0x90, 60, 0}},    {500, {0xF0, 0x43, 0x10, 0xF7}},
        {1000, {0x90, 62, 90}}, {1250, {0x80, 62, 0}}, {1500, {0x90, 64, 1}}, {1500, {0x80, 64, 0}},
    };
    // The last note, still on at the end, is ended there.
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(seq.Mode(), SequencerModeStopped);
    EXPECT_EQ(seq.Position(), 1500u);
    EXPECT_EQ(Notices(), std::vector<SequencerNotice>{SequencerNotice::Finished});
}

TEST_F(SequencerTest, StopEndsItsNotesAndThePedalAndPlayGoesOnFromThere) {
    MidiFileTrack t;
    // At 96 ticks a quarter and the default 500 ms a quarter, the note-off is due at 500 ms, the
    // song's end, so the stop at 300 ms comes first.
    t.Event(0, {0x90, 60, 100}).Event(0, {0x91, 60, 100}).Event(0, {0xB0, 64, 127}).Event(96, {0x90, 60, 0}).End();
    ASSERT_EQ(seq.Open(File(MidiFileBytes(0, 96, {t})), Device), SequencerNoError);
    seq.Play();
    seq.Pump();
    PumpTo(300);
    // Each sounding note gets a note-off with velocity 0 and the held pedal a value of 0, all of
    // channel 0's before channel 1's.
    EXPECT_EQ(seq.Stop(), SequencerNoError);
    const std::vector<Sent> stopped = {
        {0, {0x90, 60, 100}}, {0, {0x91, 60, 100}}, {0, {0xB0, 64, 127}},
        {300, {0x80, 60, 0}}, {300, {0xB0, 64, 0}}, {300, {0x81, 60, 0}},
    };
    EXPECT_EQ(sent, stopped);
    EXPECT_EQ(seq.Position(), 300u);
    EXPECT_EQ(seq.Mode(), SequencerModeStopped);
    EXPECT_EQ(Notices(), std::vector<SequencerNotice>{SequencerNotice::Finished});

    // Stopped, the clock runs on; the play goes on from 300 ms.
    PumpTo(1000);
    sent.clear();
    seq.Play();
    PumpTo(1200);
    // Song time 500 ms falls 200 ms after clock 1000, and the notes Stop ended are not sent again.
    EXPECT_EQ(sent, (std::vector<Sent>{{1200, {0x90, 60, 0}}}));
    // The song already ended at clock 1200, so the Finished below comes from that end.
    EXPECT_EQ(seq.Stop(), SequencerNoError);  // stopped already: nothing more
    EXPECT_EQ(Notices(), std::vector<SequencerNotice>{SequencerNotice::Finished});
}

// The pedal is held at 64 to 127: a stop, or a jump while playing, lets it
// go; below 64 it is up and nothing is sent for it.
TEST_F(SequencerTest, APedalHeldFrom64IsLetGoAtAStopAndAtAJump) {
    struct Case {
        std::uint8_t pedal;
        bool jump;
        std::vector<Sent> afterThePedal;
    };
    const Case cases[] = {
        {64, false, {{300, {0xB0, 64, 0}}}},
        {64, true, {{300, {0xB0, 64, 0}}}},
        {127, true, {{300, {0xB0, 64, 0}}}},
        {63, false, {}},
        {63, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pedal " << int{c.pedal} << (c.jump ? ", a jump" : ", Stop"));
        MidiFileTrack t;
        // 960 ticks at 96 a quarter is 5000 ms, so the play is still going at 300 ms.
        t.Event(0, {0xB0, 64, c.pedal}).End(960);
        // The previous case left the fixture clock at 300.
        At(0);
        ASSERT_EQ(seq.Open(File(MidiFileBytes(0, 96, {t})), Device), SequencerNoError);
        // Drops what the previous case's Close sent.
        sent.clear();
        seq.Play();
        seq.Pump();
        PumpTo(300);
        // Play with a position while playing is the jump.
        if (c.jump)
            seq.Play(0);
        else
            seq.Stop();
        std::vector<Sent> expected = {{0, {0xB0, 64, c.pedal}}};
        expected.insert(expected.end(), c.afterThePedal.begin(), c.afterThePedal.end());
        EXPECT_EQ(sent, expected);
        seq.Close();
    }
}

TEST_F(SequencerTest, PlaysFromAndToAPositionAndSeeksWhileStopped) {
    ASSERT_EQ(seq.Open(File(TempoChangeSong()), Device), SequencerNoError);
    ASSERT_EQ(seq.Play(500, 1100), SequencerNoError);
    EXPECT_EQ(seq.Position(), 500u);
    seq.Pump();
    PumpTo(200);
    // 200 ms of clock on from 500 ms of song.
    EXPECT_EQ(seq.Position(), 700u);
    // Events at 500 ms go; those before do not.
    EXPECT_EQ(sent, (std::vector<Sent>{{0, {0x90, 60, 0}}, {0, {0xF0, 0x43, 0x10, 0xF7}}}));
    sent.clear();
    // At 1100 ms the play ends: note 62, started at 1000 ms, is ended.
    PumpTo(600);
    EXPECT_EQ(seq.Mode(), SequencerModeStopped);
    EXPECT_EQ(seq.Position(), 1100u);
    EXPECT_EQ(sent, (std::vector<Sent>{{500, {0x90, 62, 90}}, {600, {0x80, 62, 0}}}));
    EXPECT_EQ(Notices(), std::vector<SequencerNotice>{SequencerNotice::Finished});

    EXPECT_EQ(seq.Seek(250), SequencerNoError);
    EXPECT_EQ(seq.Position(), 250u);
    // A position past the end is held to the length, 1500.
    EXPECT_EQ(seq.Seek(99999), SequencerNoError);
    EXPECT_EQ(seq.Position(), 1500u);
    // A jump while playing ends the notes of the play it replaces.
    seq.Play(0);
    // Sends the events at 0 ms at clock 600, turning note 60 on.
    seq.Pump();
    sent.clear();
    seq.Play(1000);
    // No Finished is queued, since the play goes on.
    EXPECT_EQ(sent, (std::vector<Sent>{{600, {0x80, 60, 0}}}));
    EXPECT_TRUE(Notices().empty());
    // A seek while playing stops the play and queues Finished.
    seq.Seek(0);
    EXPECT_EQ(seq.Mode(), SequencerModeStopped);
    EXPECT_EQ(Notices(), std::vector<SequencerNotice>{SequencerNotice::Finished});
}

TEST_F(SequencerTest, StatusUpdatesComeEveryIntervalAndOnceWhenNotTaken) {
    ASSERT_EQ(seq.Open(File(TempoChangeSong()), Device), SequencerNoError);
    int wakes = 0;
    seq.SetNoticeWaker([&] { ++wakes; });
    seq.SetUpdateInterval(50);
    // Updates run without a play, counted from clock 0.
    PumpTo(49);
    EXPECT_TRUE(Notices().empty());
    PumpTo(50);
    EXPECT_EQ(Notices(), std::vector<SequencerNotice>{SequencerNotice::StatusUpdate});
    PumpTo(200);
    // Updates fell due at 100, 150 and 200, but one waited untaken, so only one is queued and the
    // waker is called once more, two calls in all.
    EXPECT_EQ(Notices(), std::vector<SequencerNotice>{SequencerNotice::StatusUpdate});
    EXPECT_EQ(wakes, 2);
    // An interval of 0 turns updates off.
    seq.SetUpdateInterval(0);
    PumpTo(400);
    EXPECT_TRUE(Notices().empty());
    // Close drops what was not taken.
    seq.SetUpdateInterval(10);
    PumpTo(420);
    seq.Close();
    EXPECT_TRUE(Notices().empty());
}

TEST_F(SequencerTest, ReportsErrorsByNumber) {
    const std::string good = File(TempoChangeSong());
    dir.Write("text.mid", {'h', 'e', 'l', 'l', 'o'});
    MidiBytes huge = TempoChangeSong();
    // Zeros pad the good song past the size limit.
    huge.resize(MaxMidiFileBytes + 1);
    dir.Write("huge.mid", huge);

    // Stop and Close on nothing open succeed; Play and Seek do not.
    EXPECT_EQ(seq.Stop(), SequencerNoError);
    EXPECT_EQ(seq.Close(), SequencerNoError);
    EXPECT_EQ(seq.Play(), SequencerNotOpen);
    EXPECT_EQ(seq.Seek(0), SequencerNotOpen);
    EXPECT_EQ(seq.Mode(), SequencerModeNotOpen);
    EXPECT_EQ(seq.Length(), 0u);
    EXPECT_EQ(seq.Position(), 0u);

    EXPECT_EQ(seq.Open(dir.File("missing.mid"), Device), SequencerInvalidFile);
    EXPECT_EQ(seq.Open(dir.File("text.mid"), Device), SequencerInvalidFile);
    EXPECT_EQ(seq.Open(dir.File("huge.mid"), Device), SequencerInvalidFile);
    EXPECT_EQ(seq.Open(dir.path(), Device), SequencerInvalidFile);
    EXPECT_EQ(seq.Open(good, "No such device"), SequencerBadDeviceId);
    // Makes the bus refuse the device's port.
    midi.Bus().outputOpenResult[Device] = MMSYSERR_ALLOCATED;
    EXPECT_EQ(seq.Open(good, Device), SequencerDeviceFailed);
    midi.Bus().outputOpenResult.clear();
    Sys().midi = nullptr;
    EXPECT_EQ(seq.Open(good, Device), SequencerDeviceFailed);
    Sys().midi = &midi;
    // No failed Open leaves the sequencer open or a port held.
    EXPECT_EQ(seq.Mode(), SequencerModeNotOpen);
    EXPECT_EQ(PortsOpen(), 0u);
}

TEST_F(SequencerTest, OpeningAgainClosesAndReleaseLeavesNothingPlaying) {
    const std::string first = File(TempoChangeSong(), "first.mid");
    MidiFileTrack t;
    // Channel 2 note 70; 192 ticks at 96 a quarter is 1000 ms.
    t.Event(0, {0x92, 70, 5}).End(192);
    const std::string second = File(MidiFileBytes(0, 96, {t}), "second.mid");
    ASSERT_EQ(seq.Open(first, Device), SequencerNoError);
    seq.Play();
    seq.Pump();
    // Opening while the first song plays ends its note 60 and reopens the port, so one is still
    // open.
    ASSERT_EQ(seq.Open(second, Device), SequencerNoError);
    EXPECT_EQ(PortsOpen(), 1u);
    EXPECT_EQ(seq.Length(), 1000u);
    EXPECT_EQ(seq.Mode(), SequencerModeStopped);
    // The first song's notes were ended before its port closed.
    EXPECT_EQ(sent.back(), (Sent{0, {0x80, 60, 0}}));

    seq.Play();
    seq.Pump();
    // Ends the sounding note 70 and closes the port.
    seq.Release();
    EXPECT_EQ(seq.Mode(), SequencerModeNotOpen);
    EXPECT_EQ(PortsOpen(), 0u);
    EXPECT_EQ(sent.back(), (Sent{0, {0x82, 70, 0}}));
    const std::size_t count = sent.size();
    PumpTo(3000);
    EXPECT_EQ(sent.size(), count);
}

TEST_F(SequencerTest, ASongOfNoLengthEndsAtOnce) {
    MidiFileTrack t;
    t.End();
    ASSERT_EQ(seq.Open(File(MidiFileBytes(0, 96, {t})), Device), SequencerNoError);
    EXPECT_EQ(seq.Length(), 0u);
    seq.Play();
    // The first pump finds the end already reached.
    seq.Pump();
    EXPECT_EQ(seq.Mode(), SequencerModeStopped);
    EXPECT_EQ(Notices(), std::vector<SequencerNotice>{SequencerNotice::Finished});
}

}  // namespace
}  // namespace corvane
