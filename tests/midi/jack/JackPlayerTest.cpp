// The MIDI file player over a real MIDI system: a song played through the
// program's sequencer on JACK into the simulated synthesizer, which tells the
// notes it heard. Skipped when no JACK server answers (test.sh starts one).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "midi/MidiMenus.h"
#include "midi/jack/JackTestSupport.h"
#include "platform/MidiFileSequencer.h"
#include "shell/MidiFilePlayer.h"
#include "support/MidiFileBuilder.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

TEST_F(JackEndToEnd, AMidiFilePlaysThroughThePlayerIntoTheSynthesizer) {
    const std::string name = Name("Player Sim");
    SimProcess sim({"--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));

    // 500 ticks a quarter at 500 ms: 1 ms a tick, then 0.5 ms from tick 300.
    test::MidiFileTrack tempo, notes;
    tempo.Tempo(0, 500000).Tempo(300, 250000).End(220);
    notes.Event(100, {0x90, 60, 100}).Event(100, {60, 0}).Event(50, {0x90, 64, 90}).Event(150, {0x80, 64, 0});
    notes.Event(0, {0x90, 67, 80}).Event(100, {0x90, 67, 0}).End();
    test::TempDir dir;
    dir.Write("jack.mid", test::MidiFileBytes(1, 500, {tempo, notes}));
    ProgramGlobals().ProgramDir = dir.path();

    // The program's sequencer on the real clock, pumped by its own thread;
    // the test takes the notices when they come.
    SteadyClock steady;
    Sys().clock = &steady;
    MidiFileSequencer sequencer(Sys());
    const SequencerPumpThread pump(sequencer);
    std::mutex mutex;
    std::condition_variable noticed;
    bool notice = false;
    sequencer.SetNoticeWaker([&] {
        std::lock_guard lock(mutex);
        notice = true;
        noticed.notify_one();
    });
    Sys().sequencer = &sequencer;
    Wiring& w = ProgramWiring();
    w.Load_Play_midifile = Play_midifile_Load;
    w.Unload_Play_midifile = Play_midifile_Unload;
    w.Close_Midi_File_Device = [] { Close_Midi_File_Device(); };

    Midi_Control_Menu(MidiFilePlayerSwitch);
    EXPECT_EQ(Midi().MidiOutHandle, 0u);
    s.ui.dialogPaths.push_back(dir.File("jack.mid"));
    Play_midifile_Midifile_Click();
    ASSERT_EQ(Play_midifile_Form().FileName, dir.File("jack.mid"));
    EXPECT_EQ(Play_midifile_Form().Label2, "0.4");
    // A loaded machine can make JACK drop a period's MIDI now and then: the
    // song is played again, up to three times, until it is heard whole.
    const std::string song = " 60:100 60:0 64:90 64:0 67:80 67:0";
    bool heardWhole = false;
    std::string heard;
    for (int attempt = 0; attempt < 3 && !heardWhole; ++attempt) {
        const std::string before = sim.Ask("notes");
        Play_midifile_Prev_Click();
        s.ui.status.clear();
        Play_midifile_Play_Click();
        // Bounds against a hang only: the song lasts 0.4 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (s.ui.status.rfind("Finished playing ", 0) != 0 && std::chrono::steady_clock::now() < deadline) {
            {
                std::unique_lock lock(mutex);
                noticed.wait_until(lock, deadline, [&] { return notice; });
                notice = false;
            }
            Play_midifile_Take_Notices();
        }
        ASSERT_EQ(s.ui.status, "Finished playing " + dir.File("jack.mid"));
        Play_midifile_StatusUpdate();
        EXPECT_EQ(Play_midifile_Form().Label3, "0.41");
        // What crossed JACK may still be on its way: a loaded machine slows
        // JACK's periods down.
        const auto heardBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string now;
        while (!heardWhole && std::chrono::steady_clock::now() < heardBy) {
            now = sim.Ask("notes");
            heardWhole = now == before + song;
            if (!heardWhole) driver->WaitNotification(std::chrono::milliseconds(20));
        }
        if (!heardWhole) heard += "\nattempt " + std::to_string(attempt + 1) + ": " + before + " | " + now;
    }
    EXPECT_TRUE(heardWhole) << heard;

    // Closed, the player gives the output back.
    Midi_Control_Menu(MidiFilePlayerSwitch);
    EXPECT_EQ(sequencer.Mode(), SequencerModeNotOpen);
    EXPECT_NE(Midi().MidiOutHandle, 0u);
    EXPECT_EQ(Midi().MidiOutputOn, -1);
    Sys().sequencer = nullptr;
    Sys().clock = &s.clock;
}

}  // namespace
}  // namespace corvane
