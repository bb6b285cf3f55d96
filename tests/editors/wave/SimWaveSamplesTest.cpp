// The simulated synthesizer's user headers under the wave and sample
// parameter change: each field where its header holds it, nothing else moved.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/SimSynth.h"

namespace corvane {
namespace {

using test::MidiBytes;
using test::SimSynth;

MidiBytes Change(int number, int kind, int parameter, int high, int low) {
    return {0xF0, 0x43, 0x10, 0x34, 0x0E, static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(kind),
            static_cast<std::uint8_t>(parameter), static_cast<std::uint8_t>(high), static_cast<std::uint8_t>(low),
            0xF7};
}

TEST(SimWaveSamplesTest, EachParameterReachesItsBytesAlone) {
    struct Case {
        int kind, parameter, high, low;
        std::vector<std::pair<std::size_t, int>> bytes;  // (offset, value) expected
    };
    const std::vector<Case> cases = {
        {5, 0, 0, 'Q', {{32, 'Q'}}},
        {5, 7, 0, 'R', {{39, 'R'}}},
        {5, 8, 0, 5, {{40, 5}}},
        {5, 9, 0, 9, {{41, 9}}},
        {6, 0, 0, 60, {{41, 19}, {42, 1}, {43, 43}}},  // key 60: 3 x 19 + 3
        {6, 2, 0, 64, {{44, 64}}},
        {6, 8, 0, 7, {{49, 7}}},
        {6, 18, 0, 100, {{51, 27}}},  // volume 127 - v
        {6, 28, 0, 61, {{53, 20}, {54, 0}, {55, 0}}},
        {6, 28, 0, 62, {{53, 20}, {54, 0}, {55, 85}}},
        {6, 30, 0, 'A', {{32, 'A'}}},
        {6, 37, 0, 'B', {{39, 'B'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " parameter " << c.parameter);
        SimSynth sim({.model = 2, .samples = 3, .waveforms = 3});
        const MidiBytes before = c.kind == 5 ? *sim.Waveform(1) : *sim.Sample(1);
        sim.Receive(Change(1, c.kind, c.parameter, c.high, c.low));
        const MidiBytes after = c.kind == 5 ? *sim.Waveform(1) : *sim.Sample(1);
        ASSERT_EQ(after.size(), before.size());
        MidiBytes expected = before;
        for (const auto& [at, value] : c.bytes) expected[at] = static_cast<std::uint8_t>(value);
        // The data bytes: only the field moved (the checksum follows it).
        EXPECT_TRUE(std::equal(after.begin(), after.end() - 2, expected.begin()));
        EXPECT_EQ(after.back(), 0xF7);
        // Other headers untouched.
        EXPECT_EQ(*sim.Sample(0), SimSynth({.model = 2, .samples = 3, .waveforms = 3}).Sample(0));
    }
}

TEST(SimWaveSamplesTest, PitchBytesAreTheReadingAtZeroLessTheParameter) {
    SimSynth sim({.model = 2, .samples = 1});
    MidiBytes sample = *sim.Sample(0);
    sample[46] = 40, sample[47] = 1, sample[48] = 0;  // 10368 at parameter 0
    sim.SetSample(0, sample);
    const auto pitch = [&] {
        const MidiBytes m = *sim.Sample(0);
        return std::vector<int>{m[46], m[47], m[48]};
    };
    sim.Receive(Change(0, 6, 4, 41, 0));  // 5248
    EXPECT_EQ(pitch(), (std::vector<int>{20, 0, 0}));
    EXPECT_EQ(sim.SamplePitchParameter(0), 5248);
    sim.Receive(Change(0, 6, 4, 0, 0));
    EXPECT_EQ(pitch(), (std::vector<int>{40, 1, 0}));
    sim.Receive(Change(0, 6, 4, 0x2A, 0x7F));  // 5503: 4865
    EXPECT_EQ(pitch(), (std::vector<int>{19, 0, 1}));
}

// The headers the simulator holds from its start are those of real samples:
// key codes of notes, each sample's keys a zone that the other samples of its
// waveform continue, pitch 0 with pitch bytes that follow the pitch
// parameter; every waveform it holds names samples, and every sample is
// named by one.
TEST(SimWaveSamplesTest, ItsOwnHeadersAreThoseOfRealSamples) {
    const auto key = [](const MidiBytes& m, std::size_t at) {
        const std::pair<int, int> low{m[at + 1], m[at + 2]};
        EXPECT_TRUE(low == std::make_pair(0, 0) || low == std::make_pair(0, 85) || low == std::make_pair(1, 43)) << at;
        return 3 * m[at] + (low.first == 0 ? low.second / 85 : 2) + 1;
    };
    const auto pitchBytes = [](const MidiBytes& m) { return m[46] * 256 + m[47] * 128 + m[48]; };
    for (const auto& [samples, waveforms] :
         {std::pair{12, 64}, std::pair{8, 8}, std::pair{12, 4}, std::pair{1, 6}, std::pair{3, 0}, std::pair{0, 6},
          std::pair{64, 64}}) {
        SCOPED_TRACE(testing::Message() << samples << " samples, " << waveforms << " waveforms");
        SimSynth sim({.model = 2, .samples = samples, .waveforms = waveforms});
        std::vector<bool> named(static_cast<std::size_t>(samples), false);
        for (int w = 0; w < test::UserWaveformCount; ++w) {
            const MidiBytes m = *sim.Waveform(w);
            if (w >= waveforms || samples == 0) {
                EXPECT_EQ(m[40], 0) << w;
                EXPECT_EQ(m[41], 0) << w;
                continue;
            }
            ASSERT_GE(m[40], 1) << w;
            ASSERT_LE(m[40], m[41]) << w;
            ASSERT_LE(m[41], samples) << w;
            for (int s = m[40]; s <= m[41]; ++s) named[static_cast<std::size_t>(s - 1)] = true;
            // Its samples' zones follow one another.
            for (int s = m[40]; s < m[41]; ++s) EXPECT_EQ(key(*sim.Sample(s), 53), key(*sim.Sample(s - 1), 41) + 1);
        }
        for (int s = 0; s < samples; ++s) {
            const MidiBytes m = *sim.Sample(s);
            const int low = key(m, 53), high = key(m, 41);
            EXPECT_GE(low, 1) << s;
            EXPECT_LE(low, m[44]) << s;
            EXPECT_LE(m[44], high) << s;
            EXPECT_LE(high, 127) << s;
            EXPECT_TRUE(named[static_cast<std::size_t>(s)] || waveforms == 0) << s;
            EXPECT_EQ(sim.SamplePitchParameter(s), test::SimPitchCentre) << s;
            EXPECT_EQ(pitchBytes(m), test::SimPitchBytesAtZero - test::SimPitchCentre) << s;
        }
    }
    SimSynth sim({.model = 2, .samples = 2});
    sim.Receive(Change(1, 6, 4, 0, 0));
    EXPECT_EQ(pitchBytes(*sim.Sample(1)), test::SimPitchBytesAtZero);
    sim.Receive(Change(1, 6, 4, 0x2A, 0x40));  // pitch 64
    EXPECT_EQ(pitchBytes(*sim.Sample(1)), test::SimPitchBytesAtZero - 5376 - 64);
}

// An SY99's user waveform table always has its 64 entries: whatever number of
// waveforms it holds, every request is answered, the entries it does not hold
// as empty headers (blank name, no first or last sample), which take a change
// as any other entry. An SY77 has no such table.
TEST(SimWaveSamplesTest, AnSY99AnswersEveryEntryOfItsWaveformTable) {
    const auto request = [](int number) {
        MidiBytes m(31, 0);
        m[0] = 0xF0, m[1] = 0x43, m[2] = 0x20, m[3] = 0x7A;
        std::memcpy(m.data() + 4, "LM  0040WV", 10);
        m[29] = static_cast<std::uint8_t>(number);
        m[30] = 0xF7;
        return m;
    };
    for (const int held : {0, 1, 6, 64}) {
        SCOPED_TRACE(testing::Message() << held << " waveforms");
        SimSynth sim({.model = 2, .waveforms = held});
        std::vector<MidiBytes> replies;
        sim.send = [&](const MidiBytes& m) { replies.push_back(m); };
        for (int n = 0; n < 64; ++n) sim.Receive(request(n));
        ASSERT_EQ(replies.size(), 64u);
        for (int n = 0; n < 64; ++n) {
            const MidiBytes& m = replies[static_cast<std::size_t>(n)];
            ASSERT_EQ(m.size(), 44u);
            EXPECT_EQ(std::string(m.begin() + 6, m.begin() + 16), "LM  0040WV");
            EXPECT_EQ(m[31], n);
            const std::string name(m.begin() + 32, m.begin() + 40);
            char heldName[24];
            std::snprintf(heldName, sizeof heldName, "WAVE  %02d", n + 1);
            EXPECT_EQ(name, n < held ? std::string(heldName) : std::string(8, ' ')) << n;
            EXPECT_EQ(m[40], 0);
            EXPECT_EQ(m[41], 0);
            EXPECT_EQ(m, *sim.Waveform(n));
        }
        sim.Receive(Change(63, 5, 8, 0, 3));
        EXPECT_EQ((*sim.Waveform(63))[40], 3);
    }
    SimSynth sy77({.model = 1, .waveforms = 6});
    int answered = 0;
    sy77.send = [&](const MidiBytes&) { ++answered; };
    for (int n = 0; n < 64; ++n) sy77.Receive(request(n));
    EXPECT_EQ(answered, 0);
}

}  // namespace
}  // namespace corvane
