#pragma once
// A standard MIDI file read into one list of events in playing order, each at
// its time from the start of the song.
//
// Read: formats 0 and 1 (every track merged, events of one tick in track
// order), metrical divisions with the tempo map of set-tempo events from any
// track, and time-code divisions (24, 25, 29.97 and 30 frames a second, where
// set-tempo events change nothing); running status, kept across meta and
// system-exclusive events; system-exclusive events, split ones (F0h then
// F7h continuation events) and F7h escapes, each passed on as the bytes it
// holds. Chunks of other types are skipped.
//
// Refused: anything else — a file that does not begin with a header chunk,
// format 2, no tracks, a division of 0 ticks, an unknown frame rate, fewer
// track chunks than the header names, a chunk or an event cut short by the
// end of its chunk or file, a data byte with no running status, a system
// common or real-time status byte inside a track, a song longer than
// MaxSongMilliseconds, or more than MaxMidiFileBytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// Larger files are refused unread: a song this size is already far beyond
// any real one, and its events are held in memory whole.
constexpr std::size_t MaxMidiFileBytes = 8u << 20;
// The longest song played: its positions are milliseconds in 31 bits.
constexpr std::uint64_t MaxSongMilliseconds = 0x7FFFFFFF;

struct MidiFileEvent {
    std::uint64_t timeUs = 0;    // microseconds from the start of the song
    std::uint32_t message = 0;   // a channel message packed status byte lowest; 0 for bytes
    std::uint32_t offset = 0;    // the bytes of a system-exclusive or escape event,
    std::uint32_t length = 0;    // in MidiFileSong::bytes
};

struct MidiFileSong {
    std::vector<MidiFileEvent> events;  // in playing order
    std::vector<std::uint8_t> bytes;    // the system-exclusive and escape bytes of the events
    std::uint64_t lengthUs = 0;         // the end of the longest track
    int format = 0;
    int tracks = 0;
};

// Reads a whole file's bytes: true and the song, or false (the song is then
// empty) with the reason in `why` when it is given.
bool ReadMidiFile(const std::uint8_t* data, std::size_t size, MidiFileSong& song, std::string* why = nullptr);

}  // namespace corvane
