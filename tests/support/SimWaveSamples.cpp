// The simulated synthesizer's user waveform and sample headers under the
// wave and sample parameter change (group 14), by a table of its own.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "support/SimSynth.h"
#include "support/VoiceBuilder.h"
#include "voicedata/VoiceRecords.h"

namespace corvane::test {

namespace {

enum class Field { Name, Byte, Key, Volume, Pitch };
struct WaveRow {
    int kind;       // 5 waveform, 6 sample
    int parameter;  // the first of `count`
    int count;
    Field field;
    std::size_t at;  // offset in the header message
};
constexpr WaveRow WaveRows[] = {
    {5, 0, 8, Field::Name, 32},   {5, 8, 1, Field::Byte, 40},   {5, 9, 1, Field::Byte, 41},
    {6, 0, 1, Field::Key, 41},    {6, 2, 1, Field::Byte, 44},   {6, 4, 1, Field::Pitch, 46},
    {6, 8, 1, Field::Byte, 49},   {6, 18, 1, Field::Volume, 51}, {6, 28, 1, Field::Key, 53},
    {6, 30, 8, Field::Name, 32},
};

// The synthesizer's key code of key n: 3 x b0 + 1, + 2, + 3 as (0, 0), (0, 85), (1, 43).
void PutKey(MidiBytes& m, std::size_t at, int key) {
    const int k = std::max(key, 1) - 1;
    static constexpr std::uint8_t Low[3][2] = {{0, 0}, {0, 85}, {1, 43}};
    m[at] = static_cast<std::uint8_t>(std::min(k / 3, 127));
    m[at + 1] = Low[k % 3][0];
    m[at + 2] = Low[k % 3][1];
}

int PitchBytes(const MidiBytes& m) {
    return m[46] * 256 + m[47] * 128 + m[48];
}

void PutPitchBytes(MidiBytes& m, int p) {
    m[46] = static_cast<std::uint8_t>(p / 256);
    m[47] = static_cast<std::uint8_t>((p / 128) % 2);
    m[48] = static_cast<std::uint8_t>(p % 128);
}

// The keys the simulator's own samples share.
constexpr int LowestKey = 12;
constexpr int HighestKey = 119;

// The samples a waveform of the simulator's own names, from 1 (0: none):
// with no more waveforms than samples the samples are split into one run
// each, in order; with more, waveform i names sample i % samples + 1 alone.
std::pair<int, int> SampleRun(int waveform, int samples, int waveforms) {
    if (samples <= 0 || waveforms <= 0) return {0, 0};
    if (waveforms > samples) return {waveform % samples + 1, waveform % samples + 1};
    return {waveform * samples / waveforms + 1, (waveform + 1) * samples / waveforms};
}

}  // namespace

void SimSynth::BuildWaveSamples() {
    const int samples = std::clamp(config_.samples, 0, UserWaveformCount);
    const int waveforms = std::clamp(config_.waveforms, 0, UserWaveformCount);
    // Each sample plays a zone of the keys of the run it belongs to: the
    // zones of a run share the keyboard from its lowest key to its highest,
    // each with its original key in its middle. A sample of no run, or alone
    // in it, plays every key.
    std::vector<std::pair<int, int>> zone(static_cast<std::size_t>(samples), {LowestKey, HighestKey});
    for (int w = 0; w < std::min(samples, waveforms); ++w) {
        const auto [first, last] = SampleRun(w, samples, waveforms);
        const int n = last - first + 1;
        for (int k = 0; k < n; ++k) {
            const int low = LowestKey + k * (HighestKey - LowestKey + 1) / n;
            const int high = LowestKey + (k + 1) * (HighestKey - LowestKey + 1) / n - 1;
            zone[static_cast<std::size_t>(first - 1 + k)] = {low, high};
        }
    }
    for (int i = 0; i < samples; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "SAMPL %02d", i + 1);
        MidiBytes m = BuildSample(i, name);
        // The bytes the header leaves to the synthesizer are 0.
        for (const int unused : {40, 45, 50, 52}) m[static_cast<std::size_t>(unused)] = 0;
        const auto [low, high] = zone[static_cast<std::size_t>(i)];
        PutKey(m, SampleHeader::LowKey, low);
        PutKey(m, SampleHeader::HighKey, high);
        m[SampleHeader::OrigKey] = static_cast<std::uint8_t>((low + high) / 2);
        // At its own pitch (pitch 0): the pitch parameter's middle.
        PutPitchBytes(m, SimPitchBytesAtZero - SimPitchCentre);
        samplePitch_[i] = SimPitchCentre;
        // Every third sample plays once ("Fwd Once"), the others loop
        // forwards ("Fwd Loop", "Normal").
        m[SampleHeader::LoopBits] = i % 3 == 2 ? 0 : 2;
        SetMessageChecksum(m.data(), m.size());
        samples_[i] = m;
    }
    for (int i = 0; i < waveforms; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "WAVE  %02d", i + 1);
        const auto [first, last] = SampleRun(i, samples, waveforms);
        waveforms_[i] = BuildWaveform(i, name, first, last);
    }
}

int SimSynth::SamplePitchParameter(int number) const {
    auto it = samplePitch_.find(number);
    return it == samplePitch_.end() ? 0 : it->second;
}

void SimSynth::ApplyWaveParameter(const SimParameterChange& c) {
    Slots& slots = c.sub2 == 5 ? waveforms_ : samples_;
    auto slot = slots.find(c.sub1);
    // An empty entry of the waveform table takes its change as any other.
    if (slot == slots.end() && c.sub2 == 5)
        if (auto empty = Waveform(c.sub1)) slot = slots.emplace(c.sub1, *empty).first;
    if (slot == slots.end()) return;
    MidiBytes& m = slot->second;
    for (const WaveRow& r : WaveRows) {
        if (r.kind != c.sub2 || c.parameter < r.parameter || c.parameter >= r.parameter + r.count) continue;
        const std::size_t width = r.field == Field::Key || r.field == Field::Pitch ? 3
                                  : r.field == Field::Name                         ? 8
                                                                                   : 1;
        // Never on the checksum or F7h.
        if (m.size() < r.at + width + 2) return;
        const auto v = static_cast<std::uint8_t>(c.value2);
        switch (r.field) {
            case Field::Name: m[r.at + static_cast<std::size_t>(c.parameter - r.parameter)] = v; break;
            case Field::Byte: m[r.at] = v; break;
            case Field::Volume: m[r.at] = static_cast<std::uint8_t>(127 - std::min<int>(v, 127)); break;
            case Field::Key: PutKey(m, r.at, v); break;
            case Field::Pitch: {
                // The bytes at parameter 0, less the parameter.
                const int zero = PitchBytes(m) + SamplePitchParameter(c.sub1);
                const int q = c.value1 * 128 + c.value2;
                samplePitch_[c.sub1] = q;
                // Bytes that already stand for the pitch are kept as they are.
                if (zero - q == PitchBytes(m)) return;
                PutPitchBytes(m, std::clamp(zero - q, 0, 32767));
                break;
            }
        }
        SetMessageChecksum(m.data(), m.size());
        return;
    }
}

}  // namespace corvane::test
