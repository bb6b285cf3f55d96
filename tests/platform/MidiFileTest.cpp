// The standard MIDI file reader: what it reads (formats 0 and 1, the tempo
// map, time-code divisions, running status, system-exclusive events) and
// what it refuses.
#include <gtest/gtest.h>

#include <utility>

#include "platform/MidiFile.h"
#include "support/MidiFileBuilder.h"

namespace corvane {
namespace {

using test::MidiBytes;
using test::MidiFileBytes;
using test::MidiFileTrack;

using Timed = std::pair<std::uint64_t, MidiBytes>;  // microseconds, the bytes sent

// A short message is packed in e.message, status in the low byte, and its length comes from the
// status; when e.message is 0 the bytes are the slice of song.bytes at e.offset of e.length bytes.
std::vector<Timed> EventsOf(const MidiFileSong& song) {
    std::vector<Timed> out;
    for (const MidiFileEvent& e : song.events) {
        MidiBytes bytes;
        if (e.message) {
            const int n = ShortMessageLength(static_cast<std::uint8_t>(e.message));
            // Byte i is bits 8i to 8i+7, so the status comes out first.
            for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(e.message >> (8 * i)));
        } else {
            bytes.assign(song.bytes.begin() + e.offset, song.bytes.begin() + e.offset + e.length);
        }
        out.emplace_back(e.timeUs, bytes);
    }
    return out;
}

MidiFileSong Read(const MidiBytes& file) {
    MidiFileSong song;
    std::string why;
    // EXPECT rather than ASSERT, so a failed read shows why and the test goes on with what song
    // holds.
    EXPECT_TRUE(ReadMidiFile(file.data(), file.size(), song, &why)) << why;
    return song;
}

TEST(MidiFile, FormatOneMergesItsTracksOnTheTempoMap) {
    // 480 ticks a quarter: 500 ms a quarter, then 250 ms from tick 960.
    MidiFileTrack tempo, first, second;
    tempo.Tempo(0, 500000).Tempo(960, 250000).End(960);
    first.Event(0, {0xC0, 5}).Event(0, {0x90, 60, 100}).Event(480, {60, 0}).Event(480, {0x90, 62, 90});
    first.Event(480, {0x80, 62, 0}).End();
    second.Event(960, {0x91, 64, 80}).Event(0, {0xB1, 64, 127}).End(960);
    // first's ticks 960 and 1440 fall at 1000 and 1250 ms; second's two events are at tick 960,
    // 1000 ms, and its end at tick 1920, 1500 ms.
    const MidiFileSong song = Read(MidiFileBytes(1, 480, {tempo, first, second}));

    const std::vector<Timed> expected = {
        {0, {0xC0, 5}},           {0, {0x90, 60, 100}},        {500000, {0x90, 60, 0}},     {1000000, {0x90, 62, 90}},
        {1000000, {0x91, 64, 80}}, {1000000, {0xB1, 64, 127}}, {1250000, {0x80, 62, 0}},
    };
    // At 1000000 us first's note comes before second's: ties keep track order.
    EXPECT_EQ(EventsOf(song), expected);
    // The latest track end, second's, sets the length.
    EXPECT_EQ(song.lengthUs, 1500000u);
    EXPECT_EQ(song.format, 1);
    // The tempo track is counted.
    EXPECT_EQ(song.tracks, 3);
}

TEST(MidiFile, FormatZeroKeepsRunningStatusAndPassesSystemExclusiveBytesOn) {
    // 100 ticks a quarter at the default 120 beats a minute: 5 ms a tick.
    MidiFileTrack t;
    // The meta event at tick 10 (50 ms) is not an event of the song and keeps running status, so
    // {61, 100} plays as 0x90 61 100.
    t.Event(0, {0x90, 60, 100}).Meta(10, 0x01, {'h', 'i'}).Event(0, {61, 100});  // across a meta event
    // Tick 20 is 100 ms; the system-exclusive event does not end running status either.
    t.Sysex(10, {0x43, 0x10, 0xF7}).Event(0, {62, 100});                          // across a whole message
    // Ticks 25 and 30 fall at 125 and 150 ms; the 0xF7 packet carries the rest raw, without 0xF0.
    t.Sysex(5, {0x43, 0x11}).Sysex(5, {0x22, 0xF7}, 0xF7);                        // one message in two packets
    // An 0xF7 packet passes a lone 0xF8 on raw; an empty system-exclusive event gives nothing; the
    // end at tick 34 makes 170 ms.
    t.Sysex(0, {0xF8}, 0xF7).Sysex(0, {}).End(4);                                 // an escape; nothing
    const MidiFileSong song = Read(MidiFileBytes(0, 100, {t}));

    const std::vector<Timed> expected = {
        {0, {0x90, 60, 100}},         {50000, {0x90, 61, 100}},  {100000, {0xF0, 0x43, 0x10, 0xF7}},
        {100000, {0x90, 62, 100}},    {125000, {0xF0, 0x43, 0x11}}, {150000, {0x22, 0xF7}},
        {150000, {0xF8}},
    };
    EXPECT_EQ(EventsOf(song), expected);
    EXPECT_EQ(song.lengthUs, 170000u);
}

// Under a time-code division a tick lasts one second over frames a second times ticks a frame,
// whatever the tempo.
TEST(MidiFile, TimeCodeDivisionsCountFramesAndIgnoreTheTempo) {
    struct Case {
        std::uint16_t division;
        std::uint32_t ticks;
        std::uint64_t us;
    };
    // For the last case 29.97 frames of 100 ticks are 2997 ticks a second, so 3 ticks last 3000000
    // / 2997 us, 1001 when rounded down.
    const Case cases[] = {
        {0xE728, 1000, 1000000},  // 25 frames of 40 ticks: 1 ms a tick
        {0xE250, 2400, 1000000},  // 30 frames of 80 ticks
        {0xE804, 96, 1000000},    // 24 frames of 4 ticks
        {0xE364, 3, 1001},        // 29.97 frames of 100 ticks: 3 ticks are 1001 us
    };
    for (const Case& c : cases) {
        MidiFileTrack t;
        // The tempo of 1 s a quarter is there only to show it has no effect.
        t.Tempo(0, 1000000).Event(c.ticks, {0x90, 60, 1}).End();
        const MidiFileSong song = Read(MidiFileBytes(0, c.division, {t}));
        ASSERT_EQ(song.events.size(), 1u) << std::hex << c.division;
        EXPECT_EQ(song.events[0].timeUs, c.us) << std::hex << c.division;
        EXPECT_EQ(song.lengthUs, c.us);
    }
}

TEST(MidiFile, OtherChunksLongerHeadersAndMissingTrackEndsAreRead) {
    MidiFileTrack t;
    t.Event(0, {0x90, 60, 1}).Event(96, {0x80, 60, 0});  // no end-of-track event
    MidiBytes file = MidiFileBytes(0, 96, {t});
    // A header two bytes longer, then an unknown chunk before the track.
    file[7] = 8;
    // Then a chunk named XYZW of 3 bytes, which the reader skips.
    file.insert(file.begin() + 14, {0xAA, 0xBB, 'X', 'Y', 'Z', 'W', 0, 0, 0, 3, 1, 2, 3});
    const MidiFileSong song = Read(file);
    ASSERT_EQ(song.events.size(), 2u);
    // Without an end event, the last event, 96 ticks at the default 500 ms a quarter, sets the
    // length.
    EXPECT_EQ(song.lengthUs, 500000u);
}

TEST(MidiFile, RefusesWhatIsNotAStandardMidiFileItCanPlay) {
    MidiFileTrack note;
    note.Event(0, {0x90, 60, 1}).End(10);
    const MidiBytes good = MidiFileBytes(1, 96, {note});
    // In good, 7 is the header length's low byte, 9 the format's, 11 the track count's, and 21 the
    // low byte of the track chunk's length.
    auto with = [&](std::size_t at, std::uint8_t value) {
        MidiBytes f = good;
        f[at] = value;
        return f;
    };
    auto track = [](const MidiBytes& events, std::uint16_t division = 96) {
        MidiFileTrack t;
        t.bytes = events;
        return MidiFileBytes(0, division, {t});
    };
    MidiFileTrack slow;
    // One tick a quarter at about 16.8 s a quarter, with the largest four-byte delta, puts the
    // note over 4 billion seconds in.
    slow.Tempo(0, 0xFFFFFF).Event(0x0FFFFFFF, {0x90, 60, 1}).End();

    const std::vector<std::pair<const char*, MidiBytes>> cases = {
        {"nothing", {}},
        {"another kind of file", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}},
        {"a header too short", with(7, 5)},
        {"format 2", with(9, 2)},
        {"no tracks", with(11, 0)},
        {"more tracks than chunks", with(11, 2)},
        {"a division of 0", track({0x00, 0xFF, 0x2F, 0x00}, 0)},
        {"23 frames a second", track({0x00, 0xFF, 0x2F, 0x00}, 0xE928)},
        {"0 ticks a frame", track({0x00, 0xFF, 0x2F, 0x00}, 0xE700)},
        {"a chunk longer than the file", with(21, 0x40)},
        {"a note cut short", track({0x00, 0x90, 60})},
        {"a data byte with no status", track({0x00, 60, 1})},
        {"a status byte among data bytes", track({0x00, 0x90, 60, 0x90})},
        {"a system common message", track({0x00, 0xF2, 1, 1})},
        {"a real-time message", track({0x00, 0xF8})},
        {"a delta of five bytes", track({0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 1})},
        {"a meta event longer than its track", track({0x00, 0xFF, 0x01, 0x05, 'a'})},
        {"a system-exclusive event longer than its track", track({0x00, 0xF0, 0x05, 0x43})},
        {"a song of years", MidiFileBytes(0, 1, {slow})},
    };
    // Each refusal must give a reason and leave the song with no events.
    for (const auto& [name, file] : cases) {
        MidiFileSong song;
        std::string why;
        EXPECT_FALSE(ReadMidiFile(file.data(), file.size(), song, &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
        EXPECT_TRUE(song.events.empty()) << name;
    }

    MidiBytes huge = good;
    huge.resize(MaxMidiFileBytes + 1);
    MidiFileSong song;
    // The reason pointer may be left out.
    EXPECT_FALSE(ReadMidiFile(huge.data(), huge.size(), song));
}

TEST(MidiFile, EveryFileCutShortIsRefused) {
    MidiFileTrack tempo, notes;
    tempo.Tempo(0, 400000).End(100);
    notes.Event(0, {0x90, 60, 1}).Sysex(10, {0x43, 0xF7}).Event(10, {60, 0}).End();
    const MidiBytes file = MidiFileBytes(1, 96, {tempo, notes});
    MidiFileSong song;
    // The whole file reads, so each refusal below comes from the cut alone.
    ASSERT_TRUE(ReadMidiFile(file.data(), file.size(), song));
    // Every length from 0 bytes to one short of the whole is tried.
    for (std::size_t n = 0; n < file.size(); ++n)
        EXPECT_FALSE(ReadMidiFile(file.data(), n, song)) << "cut to " << n << " bytes";
}

}  // namespace
}  // namespace corvane
