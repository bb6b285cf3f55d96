// The wave and sample editor's opening and closing over JACK, against the
// simulated SY99 running as its own program: "WAVSAMPS.DAT" in step, each
// pitch set back to the file's, and a first sample changed on the
// synthesizer reaching the file when the closing's question is answered Yes.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "editors/wave/WaveModelWindow.h"
#include "editors/wave/WaveSampleEditor.h"
#include "editors/wave/jack/JackWaveFixture.h"
#include "librarian/NamesFiles.h"

namespace corvane {
namespace {

using NoWindow = test::NoWaveWindow;

using JackWaveSample = test::JackWaveFixture;

TEST_F(JackWaveSample, OpeningAndClosingKeepTheFileInStepWithTheSynthesizer) {
    const std::string name = Name("Wave Sim");
    SimProcess sim({"--model", "99", "--samples", "12", "--waveforms", "64", "--name", name});
    ASSERT_NO_FATAL_FAILURE(StartOn(sim, name));

    NoWindow window;
    WaveSampleEditor editor(window);
    Open(editor);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_EQ(WaveSamples().SampleCount, 12);
    // Each sample holds the file's pitch bytes again (the simulator's own
    // pitch, not the reading's 0).
    const auto file = dir.Read(WavSampsFileName);
    const std::vector<int> firstSample = SettledHeader(sim, "sample 1", 46, file[46]);
    ASSERT_EQ(firstSample.size(), 58u);
    for (std::size_t i = 46; i <= 48; ++i) EXPECT_EQ(firstSample[i], file[i]) << i;

    // Waveform 3's first sample becomes 5.
    int result = -1;
    for (int attempt = 0; attempt < 3 && result != 0; ++attempt) {
        Receive(SIZE_MAX, 200);
        result = editor.Wave_Send_Parameter_And_Reload(2, 8, 5);
    }
    ASSERT_EQ(result, 0);
    EXPECT_EQ(WaveSamples().WaveformHeaders[2][40], 5);
    EXPECT_EQ(test::SimLineBytes(sim.Ask("waveform 3")).at(40), 5);

    Receive(SIZE_MAX, 200);
    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(editor.Form_QueryUnload());
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, WaveSaveQuestion);
    const auto saved = dir.Read(WavSampsFileName);
    ASSERT_EQ(saved.size(), 6528u);
    EXPECT_EQ(saved[3840], 5);
    EXPECT_FALSE(dir.Exists(WaveScratchFileName));
}

// The simulator as an SY99 holding one sample and six waveforms answers all
// 64 entries of its waveform table: the editor opens, the entries past the
// six empty.
TEST_F(JackWaveSample, AnSY99WithOneSampleAndSixWaveformsOpensTheEditor) {
    const std::string name = Name("Wave Few Sim");
    SimProcess sim({"--model", "99", "--samples", "1", "--waveforms", "6", "--name", name});
    ASSERT_NO_FATAL_FAILURE(StartOn(sim, name));
    dir.Write(WavSampsFileName, test::ExpectedWavSamps(test::SimSynth({.model = 2, .samples = 1, .waveforms = 6})));

    NoWindow window;
    WaveSampleEditor editor(window);
    Open(editor);
    ASSERT_EQ(editor.Tag, WaveTagShown);
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_EQ(WaveSamples().SampleCount, 1);
    for (std::size_t i = 0; i < 64; ++i) {
        const WaveformHeader& h = WaveSamples().WaveformHeaders[i];
        EXPECT_EQ(h[0], 0xF0) << i;
        EXPECT_EQ(std::string(h.data() + 32, h.data() + 40) == "        ", i >= 6) << i;
    }
    const std::vector<int> empty = test::SimLineBytes(sim.Ask("waveform 41"));
    ASSERT_EQ(empty.size(), 44u);
    EXPECT_EQ(empty[40], 0);
    EXPECT_EQ(empty[41], 0);
}

}  // namespace
}  // namespace corvane
