// The names rebuild over JACK, from the simulated SY99 running as its own
// program: both files in the program folder, byte for byte as their layouts
// say.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "librarian/ExpectedNames.h"
#include "librarian/NamesDownload.h"
#include "librarian/NamesFiles.h"
#include "librarian/PatchBufferDownloads.h"
#include "midi/jack/JackTestSupport.h"
#include "platform/Clock.h"
#include "support/HalfSpeedClock.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

using test::HalfSpeedClock;

class JackNamesRebuild : public JackEndToEnd {
protected:
    HalfSpeedClock clock;  // outlives the closing of the devices
    test::TempDir dir;
};

TEST_F(JackNamesRebuild, AnSY99RebuildWritesEveryNameAndHeaderWhereTheLayoutSays) {
    const std::string name = Name("Names Sim");
    // Samples in memory numbers 0-61 only, all 64 waveforms.
    SimProcess sim({"--model", "99", "--samples", "62", "--waveforms", "64", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Midi().SynthType = SynthSY99;
    ASSERT_TRUE(ConnectionAnswers());
    // What the simulator holds.
    const test::SimSynth same({.model = 2, .samples = 62, .waveforms = 64});
    const std::vector<std::string> shortfall{"Only  62 patches  were received out of  64 expected."};

    ProgramGlobals().ProgramDir = dir.path();
    ProgramWiring().Handle_Dump_Packet = Handle_Dump_Packet;
    ProgramWiring().Store_Patch_Name = Store_Patch_Name;
    Sys().clock = &clock;
    // A server not run synchronously drops the MIDI of a client that misses
    // its cycle on a busy machine (or while other clients join it): a
    // rebuild that lost a message (it shows in the files or in a further
    // shortfall) is run again, as the first-run offer would after a failure;
    // at most five times, while the test's time allows.
    std::vector<std::string> boxes;
    int rebuilds = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(80);
    while (rebuilds < 5 && (rebuilds == 0 || std::chrono::steady_clock::now() < giveUp)) {
        ++rebuilds;
        Receive(SIZE_MAX, 200);  // late replies of an earlier attempt
        s.ui.boxes.clear();
        ASSERT_EQ(Update_PatchView(NamesRebuild, 0, Loaded().EventsBusy), 0);
        boxes.clear();
        for (const auto& b : s.ui.boxes) boxes.push_back(b.text);
        if (boxes == shortfall && dir.Read(Sy99NamesFileName) == test::ExpectedNamesFile(same) &&
            dir.Read(WavSampsFileName) == test::ExpectedWavSamps(same))
            break;
    }
    RecordProperty("rebuilds", rebuilds);
    EXPECT_EQ(s.ui.status, NamesCompleteStatus);
    EXPECT_EQ(Loaded().EventsBusy, 0);
    EXPECT_EQ(boxes, shortfall);

    const auto names = dir.Read(Sy99NamesFileName);
    ASSERT_EQ(names.size(), 3584u);
    EXPECT_EQ(test::FirstDifference(names, test::ExpectedNamesFile(same)), "");
    const auto wavSamps = dir.Read(WavSampsFileName);
    ASSERT_EQ(wavSamps.size(), 6528u);
    EXPECT_EQ(test::FirstDifference(wavSamps, test::ExpectedWavSamps(same)), "");
}

}  // namespace
}  // namespace corvane
