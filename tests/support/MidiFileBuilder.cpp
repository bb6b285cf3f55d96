/*
 * Builds Standard MIDI file bytes. Each track method appends its delta as a variable-length
 * quantity and then the event's bytes to the track's buffer, and returns the track so that calls
 * chain. Tempo and End are written through Meta. MidiFileBytes then writes the header chunk and
 * wraps each track's bytes in an MTrk chunk that carries their length; it adds no end-of-track
 * event itself.
 */
#include "support/MidiFileBuilder.h"

namespace corvane::test {

namespace {

void Append(MidiBytes& to, const MidiBytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// Writes `value` big-endian in `bytes` bytes; for example, 6 over 4 bytes gives 00 00 00 06.
void Number(MidiBytes& to, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) to.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

// Seven bits per byte, most significant first, with the top bit set on every byte but the last.
// For example, 200 gives 48h, then 1 is left, which puts 81h in front: 81 48. Zero gives a single
// 00.
MidiBytes Quantity(std::uint32_t value) {
    MidiBytes out{static_cast<std::uint8_t>(value & 0x7F)};
    while (value >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    return out;
}

MidiFileTrack& MidiFileTrack::Event(std::uint32_t delta, const MidiBytes& event) {
    Append(bytes, Quantity(delta));
    Append(bytes, event);
    return *this;
}

MidiFileTrack& MidiFileTrack::Tempo(std::uint32_t delta, std::uint32_t usPerQuarter) {
    // The tempo takes three bytes, so any bits above 24 are dropped; 500000 gives 07 A1 20.
    return Meta(delta, 0x51,
                {static_cast<std::uint8_t>(usPerQuarter >> 16), static_cast<std::uint8_t>(usPerQuarter >> 8),
                 static_cast<std::uint8_t>(usPerQuarter)});
}

MidiFileTrack& MidiFileTrack::Sysex(std::uint32_t delta, const MidiBytes& body, std::uint8_t kind) {
    Append(bytes, Quantity(delta));
    bytes.push_back(kind);
    Append(bytes, Quantity(static_cast<std::uint32_t>(body.size())));
    Append(bytes, body);
    return *this;
}

MidiFileTrack& MidiFileTrack::Meta(std::uint32_t delta, std::uint8_t type, const MidiBytes& data) {
    Append(bytes, Quantity(delta));
    bytes.push_back(0xFF);
    bytes.push_back(type);
    Append(bytes, Quantity(static_cast<std::uint32_t>(data.size())));
    Append(bytes, data);
    return *this;
}

MidiFileTrack& MidiFileTrack::End(std::uint32_t delta) {
    return Meta(delta, 0x2F, {});
}

MidiBytes MidiFileBytes(int format, std::uint16_t division, const std::vector<MidiFileTrack>& tracks) {
    MidiBytes out{'M', 'T', 'h', 'd'};
    Number(out, 6, 4);
    Number(out, static_cast<std::uint32_t>(format), 2);
    Number(out, static_cast<std::uint32_t>(tracks.size()), 2);
    Number(out, division, 2);
    for (const MidiFileTrack& t : tracks) {
        Append(out, {'M', 'T', 'r', 'k'});
        Number(out, static_cast<std::uint32_t>(t.bytes.size()), 4);
        Append(out, t.bytes);
    }
    return out;
}

}  // namespace corvane::test
