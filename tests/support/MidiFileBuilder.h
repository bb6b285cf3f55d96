#pragma once
// Standard MIDI files built by the tests, byte by byte as the format lays
// them out.
#include <cstdint>
#include <vector>

#include "support/VirtualMidi.h"

namespace corvane::test {

// A variable-length quantity.
MidiBytes Quantity(std::uint32_t value);

// The events of one track chunk; each comes `delta` ticks after the one
// before.
struct MidiFileTrack {
    MidiBytes bytes;  // the chunk's contents

    // An event as it stands in the file after its delta (a channel message
    // may leave out its status byte: running status).
    MidiFileTrack& Event(std::uint32_t delta, const MidiBytes& event);
    MidiFileTrack& Tempo(std::uint32_t delta, std::uint32_t usPerQuarter);
    // F0h, the length, then `body` (which ends with F7h when the message is
    // whole); `kind` F7h writes an escape or continuation event.
    MidiFileTrack& Sysex(std::uint32_t delta, const MidiBytes& body, std::uint8_t kind = 0xF0);
    MidiFileTrack& Meta(std::uint32_t delta, std::uint8_t type, const MidiBytes& data);
    MidiFileTrack& End(std::uint32_t delta = 0);
};

// The header chunk and the track chunks.
MidiBytes MidiFileBytes(int format, std::uint16_t division, const std::vector<MidiFileTrack>& tracks);

}  // namespace corvane::test
