#include "editors/wave/WaveSampleState.h"

#include <algorithm>

#include "platform/ModuleState.h"

namespace corvane {

WaveSampleState& WaveSamples() {
    return ModuleState<WaveSampleState>();
}

namespace {

// A character of a known name none is known of.
constexpr int UnknownCharacter = 0;

// The known name of a record, none for a grid or record outside the tables.
std::array<int, WaveNameLength>* SynthName(int grid, int number) {
    if (grid < 0 || grid > 1 || number < 0 || number >= WaveTableRecords) return nullptr;
    return &WaveSamples().SynthNames[static_cast<std::size_t>(grid)][static_cast<std::size_t>(number)];
}

}  // namespace

void Know_Synth_Name(int grid, int number, const Byte* record) {
    auto* name = SynthName(grid, number);
    if (!name) return;
    if (!IsWaveRecordValid(record)) {
        name->fill(UnknownCharacter);
        return;
    }
    // Waveform and sample headers both hold their name at the same place.
    static_assert(WaveformHeader::Name == SampleHeader::Name);
    for (std::size_t i = 0; i < name->size(); ++i) {
        const int code = record[WaveformHeader::Name + i];
        (*name)[i] = code >= LowestNameCharacter && code <= HighestNameCharacter ? code : ' ';
    }
}

void Know_Sent_Name_Character(int grid, int number, int position, int code) {
    auto* name = SynthName(grid, number);
    if (name && position >= 0 && position < WaveNameLength) (*name)[static_cast<std::size_t>(position)] = code;
}

bool Synth_Holds_Name(int grid, int number, const std::array<int, WaveNameLength>& codes) {
    const auto* name = SynthName(grid, number);
    return name && std::find(name->begin(), name->end(), UnknownCharacter) == name->end() && *name == codes;
}

}  // namespace corvane
