/*
 * Turns the bytes of a standard MIDI file into a MidiFileSong. ReadMidiFile checks the header
 * chunk and the division, then gives each MTrk chunk to ReadTrack through a ByteReader bounded to
 * that chunk, skipping chunks with other ids. ReadTrack appends events whose times are still
 * ticks, and gathers set-tempo changes from every track into one shared list. Once all tracks are
 * read, the events are stable-sorted by tick and a TickClock turns each tick, asked in rising
 * order, into microseconds, refusing any time past MaxSongUs. Every refusal goes through Fail, so
 * a failed read leaves the song empty.
 */
#include "platform/MidiFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/MidiDevices.h"

namespace corvane {

namespace {

constexpr std::array<char, 4> HeaderChunkId = {'M', 'T', 'h', 'd'};
constexpr std::array<char, 4> TrackChunkId = {'M', 'T', 'r', 'k'};
constexpr std::uint32_t HeaderLength = 6;

// Event kinds inside a track.
constexpr std::uint8_t MetaEventByte = 0xFF;
constexpr std::uint8_t SysexEventByte = 0xF0;
constexpr std::uint8_t EscapeEventByte = 0xF7;
constexpr std::uint8_t EndOfTrackType = 0x2F;
constexpr std::uint8_t SetTempoType = 0x51;

constexpr std::uint32_t DefaultTempo = 500000;  // microseconds a quarter note: 120 beats a minute
// MaxSongMilliseconds is 0x7FFFFFFF, so this is about 2.1e12 microseconds, far inside 64 bits.
constexpr std::uint64_t MaxSongUs = MaxSongMilliseconds * 1000;

// Big-endian reads within [0, size).
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Left() const { return size_ - pos_; }
    std::size_t Pos() const { return pos_; }
    bool AtEnd() const { return pos_ >= size_; }

    bool Byte(std::uint8_t& b) {
        if (pos_ >= size_) return false;
        b = data_[pos_++];
        return true;
    }
    // Reads `bytes` bytes, most significant first: 01 E0 gives 480. When too few bytes remain it
    // returns false without moving the position.
    bool Number(int bytes, std::uint32_t& v) {
        if (Left() < static_cast<std::size_t>(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v = (v << 8) | data_[pos_++];
        return true;
    }
    // A variable-length quantity: at most four bytes, seven bits each.
    bool Quantity(std::uint32_t& v) {
        // Each byte adds seven bits, and a clear top bit ends the quantity: 81 00 gives 128.
        v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            v = (v << 7) | (b & 0x7Fu);
            if (!(b & 0x80)) return true;
        }
        // Four bytes that all have the top bit set make no valid quantity.
        return false;
    }
    bool Id(const std::array<char, 4>& id) {
        if (Left() < 4 || std::memcmp(data_ + pos_, id.data(), 4) != 0) return false;
        pos_ += 4;
        return true;
    }
    bool Skip(std::size_t n) {
        if (Left() < n) return false;
        pos_ += n;
        return true;
    }
    const std::uint8_t* Here() const { return data_ + pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

struct TempoChange {
    std::uint64_t tick;
    std::uint32_t tempo;
};

// The events of one track chunk, their times in ticks; its end tick.
bool ReadTrack(ByteReader r, MidiFileSong& song, std::vector<TempoChange>& tempos, std::uint64_t& endTick,
               std::string& why) {
    // Deltas are below 2^28 each, so the 64-bit sum cannot overflow in any track that fits
    // MaxMidiFileBytes.
    std::uint64_t tick = 0;
    // Only a channel status byte sets this, so running status survives meta and system-exclusive
    // events between channel messages.
    std::uint8_t running = 0;
    while (!r.AtEnd()) {
        std::uint32_t delta = 0;
        std::uint8_t status = 0;
        // The comma expression stores the reason and then yields false.
        if (!r.Quantity(delta) || !r.Byte(status)) return (why = "an event cut short"), false;
        tick += delta;
        if (status == MetaEventByte) {
            std::uint8_t type = 0;
            std::uint32_t length = 0;
            if (!r.Byte(type) || !r.Quantity(length) || r.Left() < length) return (why = "a meta event cut short"), false;
            // End-of-track stops the track here. endTick becomes this event's tick, and any bytes
            // after it in the chunk are ignored.
            if (type == EndOfTrackType) break;
            if (type == SetTempoType && length >= 3) {
                const std::uint8_t* t = r.Here();
                // The tempo is three bytes, most significant first: 07 A1 20 gives 500000. Shorter
                // set-tempo events are skipped.
                tempos.push_back({tick, (std::uint32_t{t[0]} << 16) | (std::uint32_t{t[1]} << 8) | t[2]});
            }
            // This cannot fail, because Left() >= length was checked above.
            r.Skip(length);
            continue;
        }
        if (status == SysexEventByte || status == EscapeEventByte) {
            std::uint32_t length = 0;
            if (!r.Quantity(length) || r.Left() < length) return (why = "a system-exclusive event cut short"), false;
            if (length > 0) {
                MidiFileEvent e;
                e.timeUs = tick;
                e.offset = static_cast<std::uint32_t>(song.bytes.size());
                // An F0h event gets its F0 byte back, since the file's length counts only the
                // bytes after it. An F7h event, whether a continuation or an escape, is passed on
                // exactly as stored. Its message stays 0, which is how the sequencer tells byte
                // events apart.
                if (status == SysexEventByte) song.bytes.push_back(SysexEventByte);
                song.bytes.insert(song.bytes.end(), r.Here(), r.Here() + length);
                e.length = static_cast<std::uint32_t>(song.bytes.size()) - e.offset;
                song.events.push_back(e);
            }
            r.Skip(length);
            continue;
        }
        // 0xF0, 0xF7 and 0xFF were handled above, so this refuses 0xF1 through 0xFE.
        if (status > 0xF0) return (why = "a system status byte in a track"), false;
        std::uint32_t message = status;
        std::uint8_t data = 0;
        int dataBytes = 0;
        // Under running status this byte is already the first data byte. Example: running 90h
        // followed by 3C 40 gives 3C90h here, and the loop then reads only 40, giving 403C90h.
        if (status < 0x80) {
            if (running == 0) return (why = "a data byte without a status"), false;
            message = running | (std::uint32_t{status} << 8);
            dataBytes = 1;
        } else {
            running = status;
        }
        // This is the message's length including its status byte, so the loop reads length - 1
        // data bytes in total.
        const int length = ShortMessageLength(static_cast<std::uint8_t>(message & 0xFF));
        for (; dataBytes < length - 1; ++dataBytes) {
            if (!r.Byte(data)) return (why = "a channel message cut short"), false;
            if (data & 0x80) return (why = "a status byte among data bytes"), false;
            // Data byte n is placed at bits 8(n+1), above the status byte.
            message |= std::uint32_t{data} << (8 * (dataBytes + 1));
        }
        MidiFileEvent e;
        e.timeUs = tick;
        e.message = message;
        song.events.push_back(e);
    }
    // This is the tick of the last event, or of end-of-track when one was found.
    endTick = tick;
    return true;
}

// Ticks to microseconds.
class TickClock {
public:
    // Metrical: ticks a quarter note, with the tempo map.
    TickClock(std::uint32_t ticksPerQuarter, std::vector<TempoChange> tempos)
        : metrical_(true), division_(ticksPerQuarter), tempos_(std::move(tempos)) {
        // Tempo changes are appended in track order, and the stable sort keeps that order. Where
        // changes share a tick, ToUs applies them one after another, so the last one wins.
        std::stable_sort(tempos_.begin(), tempos_.end(),
                         [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    }
    // Time code: microseconds = ticks x num / den.
    TickClock(std::uint64_t num, std::uint64_t den) : metrical_(false), num_(num), den_(den) {}

    // Ticks asked for in rising order. False when the time is beyond the
    // longest song.
    bool ToUs(std::uint64_t tick, std::uint64_t& us) {
        if (!metrical_) {
            // The check is done in double first, so the exact 64-bit product tick × num cannot
            // overflow below. Example: 25 frames with 40 ticks a frame gives num 1000000 and den
            // 1000, so tick 2500 becomes 2500000 µs.
            if (static_cast<double>(tick) * static_cast<double>(num_) / static_cast<double>(den_) >
                static_cast<double>(MaxSongUs))
                return false;
            us = tick * num_ / den_;
            return true;
        }
        // For each tempo change at or before this tick, time is accumulated up to the change at
        // the old tempo, and then the new tempo takes over. Because ticks are asked in rising
        // order, next_ and segmentTick_ only move forward.
        while (next_ < tempos_.size() && tempos_[next_].tick <= tick) {
            if (!Advance(tempos_[next_].tick)) return false;
            tempo_ = tempos_[next_++].tempo;
        }
        if (!Advance(tick)) return false;
        // Example: with division 480 and tempo 500000, tick 960 gives scaledUs_ 4.8e8, and
        // dividing by 480 gives 1000000 µs.
        us = scaledUs_ / division_;
        return true;
    }

private:
    // Moves the segment start to `tick` at the present tempo.
    bool Advance(std::uint64_t tick) {
        // The difference is never negative, because the ticks asked and the tempo ticks crossed
        // are all at or after segmentTick_.
        const std::uint64_t ticks = tick - segmentTick_;
        // Checked in floating point first: the exact product then fits.
        if (static_cast<double>(scaledUs_) + static_cast<double>(ticks) * static_cast<double>(tempo_) >
            static_cast<double>(MaxSongUs) * static_cast<double>(division_))
            return false;
        scaledUs_ += ticks * tempo_;
        segmentTick_ = tick;
        return true;
    }

    bool metrical_;
    std::uint64_t division_ = 1;
    std::vector<TempoChange> tempos_;
    std::size_t next_ = 0;
    std::uint64_t tempo_ = DefaultTempo;
    std::uint64_t segmentTick_ = 0;
    std::uint64_t scaledUs_ = 0;  // microseconds x division at segmentTick_: exact
    std::uint64_t num_ = 1, den_ = 1;
};

bool Fail(MidiFileSong& song, std::string* why, const std::string& reason) {
    song = MidiFileSong{};
    if (why) *why = reason;
    return false;
}

}  // namespace

bool ReadMidiFile(const std::uint8_t* data, std::size_t size, MidiFileSong& song, std::string* why) {
    song = MidiFileSong{};
    // The size is refused before anything is parsed.
    if (size > MaxMidiFileBytes) return Fail(song, why, "larger than any song");
    ByteReader r(data, size);
    std::uint32_t headerLength = 0, format = 0, tracks = 0, division = 0;
    // Header lengths above 6 are accepted, and the extra header bytes are skipped.
    if (!r.Id(HeaderChunkId) || !r.Number(4, headerLength) || headerLength < HeaderLength || !r.Number(2, format) ||
        !r.Number(2, tracks) || !r.Number(2, division) || !r.Skip(headerLength - HeaderLength))
        return Fail(song, why, "no header chunk");
    if (format > 1) return Fail(song, why, "format " + std::to_string(format));
    if (tracks == 0) return Fail(song, why, "no tracks");

    std::uint64_t frameNum = 0, frameDen = 0;
    if (division & 0x8000) {
        // Time code: frames a second (as a negative number) and ticks a frame.
        const int fps = -static_cast<std::int8_t>(division >> 8);
        const std::uint64_t ticksPerFrame = division & 0xFF;
        if (ticksPerFrame == 0 || (fps != 24 && fps != 25 && fps != 29 && fps != 30))
            return Fail(song, why, "an unknown time-code division");
        // 29 is 30000/1001 frames a second: 1001000000 / 30000 = 100100 / 3.
        frameNum = fps == 29 ? 100100 : 1000000;
        // For the other rates, µs = tick × 1000000 / (fps × ticks a frame).
        frameDen = fps == 29 ? 3 * ticksPerFrame : static_cast<std::uint64_t>(fps) * ticksPerFrame;
    } else if (division == 0) {
        // A metrical division of 0 would make TickClock divide by zero.
        return Fail(song, why, "a division of 0 ticks");
    }

    std::vector<TempoChange> tempos;
    std::uint64_t endTick = 0;
    std::string reason;
    // found counts only MTrk chunks, so other chunk types do not use up the header's count.
    // Anything after the last counted track is ignored.
    for (std::uint32_t found = 0; found < tracks;) {
        std::uint32_t length = 0;
        std::array<char, 4> id{};
        // Eight bytes cover the id and the length, so the Number call below cannot fail.
        if (r.Left() < 8) return Fail(song, why, "fewer tracks than the header names");
        std::memcpy(id.data(), r.Here(), 4);
        r.Skip(4);
        r.Number(4, length);
        if (r.Left() < length) return Fail(song, why, "a chunk cut short");
        if (id == TrackChunkId) {
            std::uint64_t trackEnd = 0;
            // A reader bounded to this chunk stops a track from running into the next chunk.
            if (!ReadTrack(ByteReader(r.Here(), length), song, tempos, trackEnd, reason))
                return Fail(song, why, "track " + std::to_string(found + 1) + ": " + reason);
            // The song ends where its longest track ends.
            endTick = std::max(endTick, trackEnd);
            ++found;
        }
        r.Skip(length);
    }

    // Merged: events of one tick keep the order of their tracks.
    std::stable_sort(song.events.begin(), song.events.end(),
                     [](const MidiFileEvent& a, const MidiFileEvent& b) { return a.timeUs < b.timeUs; });
    // frameDen is nonzero only for a time-code division.
    const auto clock =
        frameDen ? std::make_unique<TickClock>(frameNum, frameDen) : std::make_unique<TickClock>(division, tempos);
    // Times are converted in place, from ticks to microseconds. The sort above gives the rising
    // order that ToUs needs.
    for (MidiFileEvent& e : song.events)
        if (!clock->ToUs(e.timeUs, e.timeUs)) return Fail(song, why, "longer than any song");
    // endTick is at least every event's tick, so the rising order still holds for this last call.
    if (!clock->ToUs(endTick, song.lengthUs)) return Fail(song, why, "longer than any song");
    song.format = static_cast<int>(format);
    song.tracks = static_cast<int>(tracks);
    return true;
}

}  // namespace corvane
