#pragma once
// The wave and sample editor over JACK against the simulated SY99 running as
// its own program (12 samples, 64 waveforms): the fixture of the wave
// editor's JACK tests.
#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editors/wave/WaveSampleEditor.h"
#include "librarian/ExpectedNames.h"
#include "librarian/NamesFiles.h"
#include "midi/jack/JackTestSupport.h"
#include "support/HalfSpeedClock.h"
#include "support/TempDir.h"

namespace corvane::test {

// The bytes of a line the simulator prints after its first word.
inline std::vector<int> SimLineBytes(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::vector<int> out;
    for (int b; in >> b;) out.push_back(b);
    return out;
}

class JackWaveFixture : public JackEndToEnd {
protected:
    // The simulator as the program knows it.
    static SimSynth Same() { return SimSynth({.model = 2, .samples = 12, .waveforms = 64}); }

    // Connects to the simulator started as `sim` under `name`; the program
    // folder is this test's, holding the wave sample file the simulator's
    // content gives.
    void StartOn(SimProcess& sim, const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(ConnectTo(sim, name, SynthSY99));
        ProgramGlobals().ProgramDir = dir.path();
        Sys().clock = &clock;
        dir.Write(WavSampsFileName, ExpectedWavSamps(Same()));
    }

    // Opens the editor. A message lost by a busy server shows as a question
    // or a failure: the opening is run again, at most three times.
    void Open(WaveSampleEditor& editor) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Receive(SIZE_MAX, 200);
            s.ui.boxes.clear();
            s.ui.answers = {MsgAnswer::No};
            editor.Initialise_Wave_Sample_Editor(0);
            if (editor.Tag == WaveTagShown && s.ui.boxes.empty()) break;
        }
    }

    // The simulator's header ("sample N", "waveform N") as it holds it once
    // it has taken what was sent: asked again until byte `at` is `expected`,
    // 500 times at the most (ten seconds and more: a guard against a hang).
    static std::vector<int> SettledHeader(SimProcess& sim, const std::string& which, std::size_t at, int expected) {
        std::vector<int> header;
        for (int attempt = 0; attempt < 500; ++attempt) {
            header = SimLineBytes(sim.Ask(which));
            if (header.size() > at && header[at] == expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return header;
    }

    HalfSpeedClock clock;  // outlives the closing of the devices
    TempDir dir;
};

}  // namespace corvane::test
