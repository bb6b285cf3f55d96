// The sequencer as the program runs it: pumped by a thread of its own on the
// real clock. It plays, pauses (Stop, then Play on from there), stops at the
// end and reports its position; while nothing plays the thread sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/MidiFileSequencer.h"
#include "support/MidiFileBuilder.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VirtualMidi.h"

namespace corvane {
namespace {

using test::MidiBytes;
using namespace std::chrono_literals;

constexpr const char* PumpDevice = "Synth";

// Four notes NoteMs apart, one after the other (100 ticks a quarter at
// 100 ms a quarter: a tick a millisecond). The notes are far enough apart
// that a loaded machine pauses the song within the note it means to.
constexpr std::uint32_t NoteMs = 300;
constexpr std::uint32_t SongMs = 4 * NoteMs;

MidiBytes FourNotes() {
    test::MidiFileTrack t;
    t.Tempo(0, 100000).Event(0, {0x90, 60, 100});
    for (std::uint8_t n = 0; n < 3; ++n)
        t.Event(NoteMs, {0x80, static_cast<std::uint8_t>(60 + n), 0})
            .Event(0, {0x90, static_cast<std::uint8_t>(61 + n), 100});
    t.Event(NoteMs, {0x80, 63, 0}).End();
    return test::MidiFileBytes(0, 100, {t});
}

// Long enough for a wake the thread still had due (a note apart at the
// most) to have come on a loaded machine; a thread that polls wakes many
// times over it.
constexpr auto Settle = 1s;

class SequencerPumpThreadTest : public ::testing::Test {
protected:
    SequencerPumpThreadTest() {
        Sys().clock = &clock;
        Sys().midi = &midi;
        midi.Bus().AddDevice(PumpDevice);
        // Called on the pump thread.
        midi.Bus().SetReceiver(PumpDevice, [this](const MidiBytes& m) {
            const std::lock_guard lock(mutex);
            sent.push_back({clock.Milliseconds(), m});
        });
        dir.Write("song.mid", FourNotes());
    }

    struct Sent {
        std::uint32_t ms;
        MidiBytes bytes;
    };
    std::vector<Sent> SentSoFar() {
        const std::lock_guard lock(mutex);
        return sent;
    }
    // Waits (at most 20 seconds, a guard against a hang) until `done` holds.
    template <typename Done>
    bool WaitFor(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // The pumps the thread makes over `time`.
    std::uint64_t PumpsOver(std::chrono::milliseconds time) {
        const std::uint64_t before = pump->Pumps();
        std::this_thread::sleep_for(time);
        return pump->Pumps() - before;
    }

    test::ScopedServices s;
    SteadyClock clock;
    test::VirtualMidiDevices midi;
    test::TempDir dir;
    std::mutex mutex;
    std::vector<Sent> sent;
    MidiFileSequencer seq{Sys()};
    std::unique_ptr<SequencerPumpThread> pump = std::make_unique<SequencerPumpThread>(seq);
};

TEST_F(SequencerPumpThreadTest, PlaysPausesGoesOnAndReportsItsPosition) {
    ASSERT_TRUE(WaitFor([&] { return pump->Pumps() >= 1; }));
    EXPECT_EQ(PumpsOver(200ms), 0u) << "nothing is open";
    ASSERT_EQ(seq.Open(dir.File("song.mid"), PumpDevice), SequencerNoError);
    EXPECT_EQ(PumpsOver(200ms), 0u) << "open, not playing";

    const std::uint32_t started = clock.Milliseconds();
    ASSERT_EQ(seq.Play(), SequencerNoError);
    ASSERT_TRUE(WaitFor([&] { return SentSoFar().size() >= 3; }));  // the second note has begun
    const std::uint32_t early = seq.Position();
    std::this_thread::sleep_for(20ms);
    EXPECT_GT(seq.Position(), early);

    // Paused: the note sounding is ended, and nothing more is sent.
    ASSERT_EQ(seq.Stop(), SequencerNoError);
    const std::uint32_t at = seq.Position();
    EXPECT_EQ(seq.Mode(), SequencerModeStopped);
    SequencerNotice notice{};
    ASSERT_TRUE(seq.TakeNotice(notice));
    EXPECT_EQ(notice, SequencerNotice::Finished);
    EXPECT_GE(at, NoteMs);
    EXPECT_LT(at, SongMs);
    const std::size_t atPause = SentSoFar().size();
    EXPECT_EQ(SentSoFar().back().bytes[0], 0x80);
    std::this_thread::sleep_for(Settle);  // at most one wake left from the play
    EXPECT_EQ(PumpsOver(250ms), 0u) << "paused";
    EXPECT_EQ(SentSoFar().size(), atPause);
    EXPECT_EQ(seq.Position(), at);

    // On from there to the end, each note no earlier than its time.
    const std::uint32_t resumed = clock.Milliseconds();
    ASSERT_EQ(seq.Play(), SequencerNoError);
    ASSERT_TRUE(WaitFor([&] { return seq.TakeNotice(notice); }));
    EXPECT_EQ(notice, SequencerNotice::Finished);
    EXPECT_EQ(seq.Mode(), SequencerModeStopped);
    EXPECT_EQ(seq.Position(), SongMs);
    std::vector<int> ons;
    for (const Sent& m : SentSoFar()) {
        if (m.bytes[0] != 0x90) continue;
        ons.push_back(m.bytes[1]);
        // Where the song stood when the note went out.
        const std::uint32_t songMs = m.ms < resumed ? m.ms - started : at + (m.ms - resumed);
        EXPECT_GE(songMs, static_cast<std::uint32_t>(ons.size() - 1) * NoteMs) << "note " << int(m.bytes[1]);
    }
    EXPECT_EQ(ons, (std::vector<int>{60, 61, 62, 63}));
    std::this_thread::sleep_for(Settle);
    EXPECT_EQ(PumpsOver(200ms), 0u) << "at the end";
}

TEST_F(SequencerPumpThreadTest, StatusUpdatesWakeItWhileStoppedAndEndWithTheirInterval) {
    ASSERT_EQ(seq.Open(dir.File("song.mid"), PumpDevice), SequencerNoError);
    seq.SetUpdateInterval(20);
    SequencerNotice notice{};
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(WaitFor([&] { return seq.TakeNotice(notice); }));
        EXPECT_EQ(notice, SequencerNotice::StatusUpdate);
    }
    seq.SetUpdateInterval(0);
    std::this_thread::sleep_for(Settle);
    EXPECT_EQ(PumpsOver(200ms), 0u);
    // Closed while the thread sleeps: it goes at once when asked.
    seq.Close();
    pump.reset();
}

}  // namespace
}  // namespace corvane
