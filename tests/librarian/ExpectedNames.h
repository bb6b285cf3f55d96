#pragma once
// What a names rebuild must write for a simulated synthesizer, worked out
// from the files' layouts (not from the program's tables), for byte-for-byte
// checks: the names file ("SY99NAMS.DAT" 3584 bytes, "SY77NAMS.DAT" 2560)
// and the SY99's "WAVSAMPS.DAT".
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/SimSynth.h"
#include "support/VoiceBuilder.h"

namespace corvane::test {

// The name field of a message: `width` bytes from `at`, bytes outside
// 32-126 as blanks.
inline std::string ExpectedName(const MidiBytes& message, std::size_t at, std::size_t width) {
    std::string name(width, ' ');
    for (std::size_t i = 0; i < width && at + i < message.size(); ++i) {
        const auto c = message[at + i];
        name[i] = c >= 32 && c <= 126 ? static_cast<char>(c) : ' ';
    }
    return name;
}

// The names file after a rebuild. A voice, multi or waveform memory that
// does not answer ends its memory type (its field and the later ones stay
// unwritten); a sample that does not answer is "--------". The file ends
// behind the last field written.
inline Bytes ExpectedNamesFile(const SimSynth& synth) {
    Bytes file;
    auto put = [&file](std::size_t at, const std::string& name) {
        if (file.size() < at + name.size()) file.resize(at + name.size(), 0);
        std::copy(name.begin(), name.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    };
    const int voiceTypes[] = {SimInternal, SimPreset1, SimPreset2};
    for (int j = 0; j < 3; ++j)
        for (int m = 0; m < 64; ++m) {
            const auto voice = synth.Voice(voiceTypes[j], m);
            if (!voice) break;
            put(static_cast<std::size_t>(j * 640 + m * 10), ExpectedName(*voice, 33, 10));
        }
    const int multiTypes[] = {SimInternal, SimPreset1};
    for (int j = 0; j < 2; ++j)
        for (int m = 0; m < 16; ++m) {
            const auto multi = synth.Multi(multiTypes[j], m);
            if (!multi) break;
            put(static_cast<std::size_t>(1920 + j * 320 + m * 20), ExpectedName(*multi, 32, 20));
        }
    if (synth.Model() == 1) return file;
    for (int m = 0; m < 64; ++m) {
        const auto sample = synth.Sample(m);
        put(static_cast<std::size_t>(2560 + m * 8), sample ? ExpectedName(*sample, 32, 8) : "--------");
    }
    for (int m = 0; m < 64; ++m) {
        const auto waveform = synth.Waveform(m);
        if (!waveform) break;
        put(static_cast<std::size_t>(3072 + m * 8), ExpectedName(*waveform, 32, 8));
    }
    return file;
}

// "WAVSAMPS.DAT" after a rebuild on an SY99: the sample header messages back
// to back from 0, zero bytes up to 3711, waveform i at 3712 + 44 i.
inline Bytes ExpectedWavSamps(const SimSynth& synth) {
    Bytes file(6528, 0);
    std::size_t at = 0;
    for (int m = 0; m < 64; ++m)
        if (const auto sample = synth.Sample(m)) {
            std::copy(sample->begin(), sample->end(), file.begin() + static_cast<std::ptrdiff_t>(at));
            at += sample->size();
        }
    for (int m = 0; m < 64; ++m) {
        const auto waveform = synth.Waveform(m);
        if (!waveform) break;
        std::copy(waveform->begin(), waveform->end(), file.begin() + static_cast<std::ptrdiff_t>(3712 + 44 * m));
    }
    return file;
}

// "" when the two are equal, else their sizes or the first offset where
// they differ.
inline std::string FirstDifference(const Bytes& got, const Bytes& want) {
    const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    if (g == got.end() && w == want.end()) return {};
    const auto at = static_cast<std::size_t>(g - got.begin());
    std::string text = std::to_string(got.size()) + " bytes, " + std::to_string(want.size()) + " expected";
    if (g != got.end() && w != want.end())
        text += "; first difference at " + std::to_string(at) + ": " + std::to_string(*g) + ", expected " +
                std::to_string(*w);
    return text;
}

}  // namespace corvane::test
