#pragma once
// The MIDI subsystem's state: devices, switches and the receive stores.
#include <cstdint>

namespace corvane {

struct MidiState {
    // -1 while the MIDI input / output is on, else 0.
    std::int16_t MidiInputOn = 0;
    std::int16_t MidiOutputOn = 0;
};

MidiState& MS();
void ResetMidiState();

}  // namespace corvane
