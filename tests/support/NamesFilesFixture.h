#pragma once
// Names files in a program folder, for the windows that open PatchView:
// with them there, PatchView reads its names instead of offering the
// first-run download. Every name tells where it stands.
#include <string>

#include "librarian/NamesFiles.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"

namespace corvane::test {

// Sample slots 0-3 hold samples; waveform 2 is the internal wave.
constexpr int FixtureSamples = 4;
constexpr int FixtureWaveforms = 4;
constexpr int InternalWaveRow = 2;

inline std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
// The names in the names file: "V<bank> <row>", "MULTI <bank> <row>",
// "SAMPLE <row>" and "WAVE <row>" (or "INT-WAVE"), dashes in empty slots.
inline std::string VoiceNameAt(int bank, int row) {
    return Padded("V" + std::to_string(bank) + " " + std::to_string(row), 10);
}
inline std::string MultiNameAt(int bank, int row) {
    return Padded("MULTI " + std::to_string(bank) + " " + std::to_string(row), 20);
}
inline std::string SampleNameAt(int row) {
    return row < FixtureSamples ? Padded("SAMPLE " + std::to_string(row), 8) : std::string(8, '-');
}
inline std::string WaveNameAt(int row) {
    if (row == InternalWaveRow) return "INT-WAVE";
    return row < FixtureWaveforms ? Padded("WAVE " + std::to_string(row), 8) : std::string(8, '-');
}

// The names file of a model: 3584 bytes for an SY99, 2560 for an SY77.
inline Bytes NamesFileBytes(int model) {
    std::string file;
    for (int bank = 0; bank < 3; ++bank)
        for (int row = 0; row < 64; ++row) file += VoiceNameAt(bank, row);
    for (int bank = 0; bank < 2; ++bank)
        for (int row = 0; row < 16; ++row) file += MultiNameAt(bank, row);
    if (model == 2)
        for (int row = 0; row < 128; ++row) file += row < 64 ? SampleNameAt(row) : WaveNameAt(row - 64);
    return Bytes(file.begin(), file.end());
}

// "SY99NAMS.DAT" and a "WAVSAMPS.DAT" of zeros for an SY99 (model 2),
// "SY77NAMS.DAT" for an SY77.
inline void WriteNamesFiles(const TempDir& dir, int model = 2) {
    dir.Write(model == 2 ? Sy99NamesFileName : Sy77NamesFileName, NamesFileBytes(model));
    if (model == 2) dir.Write(WavSampsFileName, Bytes(WavSampsFileSize, 0));
}

}  // namespace corvane::test
