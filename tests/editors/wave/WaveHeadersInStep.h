#pragma once
// The simulated SY99's user waveform and sample headers and the program's
// copy of them in step, as the wave and sample editor's opening leaves them
// (64 samples, every pitch measured), and the synthesizer's headers read as
// its panel shows them, by rules of the test's own: a key code as the key it
// stands for, the volume as 127 less its byte, the pitch as the reading at
// pitch parameter 0 less the pitch bytes, the loop byte as its type and its
// mode.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "editors/shared/EditorCells.h"
#include "editors/wave/WaveSampleEditor.h"
#include "support/SimSynth.h"
#include "support/VoiceBuilder.h"

namespace corvane::test {

// Every sample's pitch bytes at pitch parameter 0: (63, 1, 127), a ceiling
// of 11007, so that every pitch -5376 to 5376 has its bytes.
constexpr int WaveStepPitchAtZero = 16383;

inline void SetWaveHeadersInStep(SimSynth& sim) {
    WaveSampleState& st = WaveSamples();
    for (int n = 0; n < WaveTableRecords; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "SAMP%04d", n % 10000);
        MidiBytes sample = BuildSample(n, name);
        sample[SampleHeader::Pitch] = WaveStepPitchAtZero / 256;
        sample[SampleHeader::Pitch + 1] = 1;
        sample[SampleHeader::Pitch + 2] = WaveStepPitchAtZero % 128;
        sample[SampleHeader::LoopBits] = 2;  // "Fwd Loop", "Normal"
        SetMessageChecksum(sample.data(), sample.size());
        sim.SetSample(n, sample);
        std::snprintf(name, sizeof name, "WAVE%04d", n % 10000);
        const MidiBytes waveform = BuildWaveform(n, name, 1, WaveTableRecords);
        sim.SetWaveform(n, waveform);
        const auto i = static_cast<std::size_t>(n);
        std::copy(sample.begin(), sample.end(), st.SampleHeaders[i].b.begin());
        std::copy(waveform.begin(), waveform.end(), st.WaveformHeaders[i].b.begin());
        st.PitchCeilings[i] = WaveStepPitchAtZero - 5376;
        st.PitchOffsets[i] = -5376;
    }
    st.SampleCount = WaveTableRecords;
    st.FromToHighest = WaveTableRecords;
}

// The fields of the synthesizer's header under a wave and sample parameter
// change's address: one value, two for the loop byte (type, mode).
inline std::vector<int> WaveHeaderPanel(const SimSynth& sim, const ParamAddress& at) {
    const auto header = at.sub2 == 5 ? sim.Waveform(at.sub1) : sim.Sample(at.sub1);
    if (!header) return {};
    const MidiBytes& m = *header;
    const auto key = [&](std::size_t k) {
        return static_cast<int>(std::lround(3.0 * m[k] + (127.0 * m[k + 1] + m[k + 2]) / 85.0 + 1.0));
    };
    const int p = at.parameter;
    if (at.sub2 == 5) {
        if (p >= 0 && p < 8) return {m[32 + static_cast<std::size_t>(p)]};
        if (p == 8) return {m[40]};
        if (p == 9) return {m[41]};
        return {};
    }
    switch (p) {
        case 0: return {key(41)};
        case 2: return {m[44]};
        case 4: return {WaveStepPitchAtZero - (m[46] * 256 + m[47] * 128 + m[48]) - 5376};
        case 8: return {(m[49] >> 1) & 3, m[49] & 1};
        case 18: return {127 - m[51]};
        case 28: return {key(53)};
        default: break;
    }
    if (p >= 30 && p < 38) return {m[32 + static_cast<std::size_t>(p - 30)]};
    return {};
}

}  // namespace corvane::test
