#pragma once
// The wave and sample editor's state for the run: the user waveform and
// sample headers read, each sample's pitch reading, and the names the
// synthesizer is known to hold, learnt from the headers it sends and from
// the name characters sent to it. The cells (WaveSampleCells) read and write
// the headers; the editor (WaveSampleEditor) fills them.
#include <array>
#include <cstdint>

#include "editors/wave/WaveSampleData.h"

namespace corvane {

// The headers for the whole run (they outlive the window) and the window's
// variables that keep their values from one opening to the next.
struct WaveSampleState {
    std::array<WaveformHeader, WaveTableRecords> WaveformHeaders{};
    std::array<SampleHeader, WaveTableRecords> SampleHeaders{};
    std::array<std::int32_t, PitchSlotCount> PitchOffsets{};
    std::array<std::int32_t, PitchSlotCount> PitchCeilings{};
    std::int32_t SampleCount = 0;  // sample rows, 1 to 64 once opened
    // The highest "From" and "To" value of the cell limits: SampleCount.
    std::int32_t FromToHighest = 0;
    // The names the synthesizer is known to hold, by grid (0 the waveforms,
    // 1 the samples) and record: each character's code as last read from it
    // or sent to it (a byte outside 32-126 read as a blank, as the grids show
    // it), 0 where none is known. The headers above are the file's after an
    // opening or a Reset, which need not be what the synthesizer holds.
    std::array<std::array<std::array<int, WaveNameLength>, WaveTableRecords>, 2> SynthNames{};
};
WaveSampleState& WaveSamples();

// A header read from the synthesizer (a whole message; none unless it begins
// with F0h): its name is known to be the one the synthesizer holds for that
// record of the grid's table; a record that is none leaves its name unknown.
void Know_Synth_Name(int grid, int number, const Byte* record);
// A name character sent (position 0-7, its code).
void Know_Sent_Name_Character(int grid, int number, int position, int code);
// Whether the synthesizer is known to hold these 8 character codes as the
// name of that record.
bool Synth_Holds_Name(int grid, int number, const std::array<int, WaveNameLength>& codes);

}  // namespace corvane
