// The simulated synthesizer: what it answers, what it takes in, and what it
// records.
#include <gtest/gtest.h>

#include <cstring>

#include "support/FakeClock.h"
#include "support/SimSynth.h"
#include "support/VoiceBuilder.h"

namespace corvane {
namespace {

using test::MidiBytes;
using test::SimSynth;
using test::SimSynthConfig;

// Byte 2 is 0x20 plus the device number (device 3 gives 0x23), the 10-character identifier is at 4
// to 13, bytes 14 to 27 stay zero, memory type and number at 28 and 29.
MidiBytes DumpRequest(int device, const char* id, int memoryType, int memoryNumber) {
    MidiBytes m(31, 0);
    m[0] = 0xF0;
    m[1] = 0x43;
    m[2] = static_cast<std::uint8_t>(0x20 + device);
    m[3] = 0x7A;
    std::memcpy(m.data() + 4, id, 10);
    m[28] = static_cast<std::uint8_t>(memoryType);
    m[29] = static_cast<std::uint8_t>(memoryNumber);
    m[30] = 0xF7;
    return m;
}

// Byte 2 is 0x10 plus the device number; the value goes to byte 9 while byte 8 stays 0, which the
// layout test overwrites with the high byte.
MidiBytes ParamChange(int device, int group, int sub1, int parameter, int value) {
    return {0xF0,
            0x43,
            static_cast<std::uint8_t>(0x10 + device),
            0x34,
            static_cast<std::uint8_t>(group),
            static_cast<std::uint8_t>(sub1),
            0,
            static_cast<std::uint8_t>(parameter),
            0,
            static_cast<std::uint8_t>(value),
            0xF7};
}

// Replies carry their identifier two bytes later than requests, at offset 6, behind the two
// byte-count bytes.
std::string Id(const MidiBytes& m) {
    return std::string(reinterpret_cast<const char*>(m.data() + 6), 10);
}

// The clock is declared before the synthesizer, so it exists when the synthesizer is built with
// its address; `send` captures replies here instead of a bus.
struct Sim {
    explicit Sim(SimSynthConfig c = {}) : synth(c, &clock) {
        synth.send = [this](const MidiBytes& m) { replies.push_back(m); };
    }
    test::FakeClock clock;
    SimSynth synth;
    std::vector<MidiBytes> replies;
};

TEST(SimSynthTest, TheSY99AnswersItsVoiceRequestWithTwoMessagesTheSY77StaysSilent) {
    Sim sy99({.model = 2});
    sy99.synth.Receive(DumpRequest(0, "LM  0040VC", 2, 0));
    ASSERT_EQ(sy99.replies.size(), 2u);
    EXPECT_EQ(Id(sy99.replies[0]), "LM  8101VC");
    EXPECT_EQ(Id(sy99.replies[1]), "LM  0040VC");
    for (const auto& r : sy99.replies) {
        EXPECT_TRUE(MessageChecksumOk(r.data(), r.size()));
        EXPECT_EQ(r[2], 0x00);
        // Bytes 30 and 31 of a reply repeat the requested memory type and number.
        EXPECT_EQ(r[30], 2);  // preset 1
        EXPECT_EQ(r[31], 0);
    }
    // The voice as it holds it.
    EXPECT_EQ(sy99.replies, test::SplitSysex(*sy99.synth.Voice(test::SimPreset1, 0)));

    Sim sy77({.model = 1});
    sy77.synth.Receive(DumpRequest(0, "LM  0040VC", 2, 0));
    EXPECT_TRUE(sy77.replies.empty());
    // Both answer the plain voice request with the voice alone.
    sy77.synth.Receive(DumpRequest(0, "LM  8101VC", 0, 5));
    sy99.replies.clear();
    sy99.synth.Receive(DumpRequest(0, "LM  8101VC", 0, 5));
    ASSERT_EQ(sy77.replies.size(), 1u);
    ASSERT_EQ(sy99.replies.size(), 1u);
    // The requested memory number 5 is echoed at byte 31.
    EXPECT_EQ(sy77.replies[0][31], 5);
}

TEST(SimSynthTest, AnswersOnlyRequestsAddressedToItsDeviceNumber) {
    struct Case {
        int device;
        int asked;
        bool answers;
    };
    const Case cases[] = {{3, 3, true},
                          {3, 0, false},
                          {test::SimDeviceAll, 0, true},
                          {test::SimDeviceAll, 15, true},
                          {test::SimDeviceOff, 0, false}};
    for (const auto& c : cases) {
        Sim sim({.deviceNumber = c.device});
        sim.synth.Receive(DumpRequest(c.asked, "LM  8101VC", 0, 0));
        EXPECT_EQ(sim.replies.size(), c.answers ? 1u : 0u) << c.device << " asked " << c.asked;
        // For ordinary device numbers byte 2 of the reply is the device number itself; the guard
        // skips this check for values of 16 and above.
        if (c.answers && c.device < 16) {
            EXPECT_EQ(sim.replies[0][2], c.device);
        }
    }
}

TEST(SimSynthTest, EveryKindOfDumpIsFramedAndEmptySlotsStaySilent) {
    Sim sim({.model = 2, .deviceNumber = 4});
    // A waveform in entry 3, a sample in entry 7 and a cleared voice at 9 give the cases below
    // both filled and empty slots.
    sim.synth.SetWaveform(3, test::BuildWaveform(3, "WAVE 3", 0, 1));
    sim.synth.SetSample(7, test::BuildSample(7, "SAMPLE 7"));
    sim.synth.ClearVoice(0, 9);
    struct Case {
        const char* id;
        int type, number;
        std::size_t replies;
        const char* firstId;  // of the first reply
    };
    const Case cases[] = {
        {"LM  8101SY", 0, 0, 1, "LM  8101SY"},
        {"LM  8101MU", 0, 2, 1, "LM  8101MU"},
        {"LM  0040MU", 0, 2, 2, "LM  8101MU"},
        {"LM  8101PN", 0, 31, 1, "LM  8101PN"},
        {"LM  8101PN", 2, 0, 1, "LM  8101PN"},
        {"LM  8101MT", 0, 1, 1, "LM  8101MT"},
        {"LM  0040MS", 0, 0, 1, "LM  0040MS"},
        {"LM  0040WV", 0, 3, 1, "LM  0040WV"},
        // Every entry of an SY99's user waveform table answers, an empty one too.
        {"LM  0040WV", 0, 4, 1, "LM  0040WV"},
        {"LM  0040SA", 0, 7, 1, "LM  0040SA"},
        {"LM  0040SA", 0, 8, 0, ""},
        {"LM  8101VC", 0, 9, 0, ""},
        {"LM  8101VC", 127, 0, 1, "LM  8101VC"},
    };
    for (const auto& c : cases) {
        sim.replies.clear();
        sim.synth.Receive(DumpRequest(4, c.id, c.type, c.number));
        ASSERT_EQ(sim.replies.size(), c.replies) << c.id << " " << c.number;
        for (const auto& r : sim.replies) {
            EXPECT_EQ(r.front(), 0xF0);
            EXPECT_EQ(r.back(), 0xF7);
            EXPECT_EQ(r[2], 4);
            EXPECT_EQ(r[30], c.type);
            EXPECT_EQ(r[31], c.number);
            EXPECT_TRUE(MessageChecksumOk(r.data(), r.size())) << c.id;
            // The byte count: the bytes from the identifier to the last data byte.
            EXPECT_EQ(r[4] * 128 + r[5], static_cast<int>(r.size()) - 8) << c.id;
        }
        if (c.replies) {
            EXPECT_EQ(Id(sim.replies[0]), c.firstId);
        }
    }
}

TEST(SimSynthTest, SequencerAndSampleDumpStandardRequests) {
    Sim sim({.model = 2, .deviceNumber = 1});
    // This request has its own short form without memory type or number, and is answered with one
    // message.
    const MidiBytes setupRequest = {0xF0, 0x43, 0x21, 0x7E, 'L', 'M', ' ', ' ', '8', '1', '0', '1', 'S', 'S', 0xF7};
    sim.synth.Receive(setupRequest);
    ASSERT_EQ(sim.replies.size(), 1u);
    EXPECT_EQ(Id(sim.replies[0]), "LM  8101SS");

    sim.replies.clear();
    sim.synth.SetSdsSample(2, test::BuildSdsSample(2, 3, 1));
    // Sample Dump Standard request for sample 2 on device 1; the reply is a dump header (byte 3 =
    // 01h) followed by 127-byte data packets.
    sim.synth.Receive({0xF0, 0x7E, 0x01, 0x03, 0x02, 0x00, 0xF7});
    ASSERT_EQ(sim.replies.size(), 4u);  // the dump header and three packets
    EXPECT_EQ(sim.replies[0][3], 0x01);
    EXPECT_EQ(sim.replies[1].size(), 127u);
    sim.replies.clear();
    sim.synth.Receive({0xF0, 0x7E, 0x01, 0x03, 0x05, 0x00, 0xF7});  // no such sample
    EXPECT_TRUE(sim.replies.empty());
}

TEST(SimSynthTest, SystemSetupCarriesTheChannelsAndTakesParameterChanges) {
    Sim sim({.rxChannel = 5, .txChannel = 9});
    // Byte 84 is the switch; 79 and 80 carry the transmit and receive channels.
    sim.synth.SetSystemSetupByte(84, 1);
    sim.synth.Receive(DumpRequest(0, "LM  8101SY", 0, 0));
    ASSERT_EQ(sim.replies.size(), 1u);
    EXPECT_EQ(sim.replies[0][79], 9);
    EXPECT_EQ(sim.replies[0][80], 5);
    EXPECT_EQ(sim.replies[0][84], 1);
    // Group 15 (System Setup) parameter 34h, value 0: the switch at offset 84.
    sim.synth.Receive(ParamChange(0, 15, 0, 0x34, 0));
    EXPECT_EQ(sim.synth.SystemSetup()[84], 0);
    // The checksum is recomputed after a parameter change, so the stored message stays valid.
    EXPECT_TRUE(MessageChecksumOk(sim.synth.SystemSetup().data(), sim.synth.SystemSetup().size()));
}

TEST(SimSynthTest, ParameterChangesReachTheEditBuffer) {
    Sim sim;
    // Name and common block sit at 32 plus the parameter: parameter 1 writes byte 33, parameter 11
    // byte 43.
    sim.synth.Receive(ParamChange(0, 2, 0, 1, 'Z'));  // first character of the name
    sim.synth.Receive(ParamChange(0, 2, 0, 11, 42));  // first byte of the common block
    // The synthesizer is on device 0, so a change for device 1 neither changes the buffer nor
    // lands in parameterChanges.
    sim.synth.Receive(ParamChange(1, 2, 0, 2, 'Q'));  // another device: ignored
    const MidiBytes voice = test::SplitSysex(sim.synth.EditBuffer())[0];
    EXPECT_EQ(voice[33], 'Z');
    EXPECT_EQ(voice[34], 'N');
    EXPECT_EQ(voice[43], 42);
    EXPECT_TRUE(MessageChecksumOk(voice.data(), voice.size()));
    ASSERT_EQ(sim.synth.parameterChanges.size(), 2u);
    EXPECT_EQ(sim.synth.parameterChanges[1].parameter, 11);
}

// The edit buffer's voice takes a change of every group where the voice
// layouts put it: the message offsets below are worked out by hand from the
// layouts, apart from the simulator's table. Only the bytes listed (and the
// checksum of the message they are in) change.
TEST(SimSynthTest, ParameterChangesOfEveryVoiceGroupLandWhereTheLayoutsPutThem) {
    // `part` selects a message of the split edit buffer and `at` a byte offset within it.
    struct Write {
        int part;  // 0 the voice message, 1 the SY99 extra message
        std::size_t at;
        int value;
    };
    struct Case {
        int model, mode, group, sub1, parameter, high, low;
        std::vector<Write> writes;
    };
    // A two-byte value writes the high byte at `at` and the low at at + 1; an empty list means the
    // change must leave the voice untouched.
    const Case cases[] = {
        // The name and the common block.
        {1, 0, 2, 0, 3, 0, 'X', {{0, 35, 'X'}}},
        {1, 0, 2, 0, 45, 0, 9, {{0, 77, 9}}},
        {2, 10, 2, 0, 63, 0, 9, {{0, 95, 9}}},
        {2, 10, 2, 0, 56, 0, 9, {{0, 89, 9}}},
        {1, 10, 2, 0, 64, 0, 9, {{0, 97, 9}}},
        // Element headers (byte 98 + 9 x (slot - 1) + parameter) and the
        // SY99 effect inputs, by element slot.
        {1, 9, 3, 0, 0, 0, 9, {{0, 98, 9}}},
        {2, 8, 3, 32, 7, 0, 9, {{0, 114, 9}}},
        {1, 2, 3, 64, 2, 0, 9, {{0, 118, 9}}},
        {1, 9, 3, 96, 8, 0, 9, {{0, 133, 9}}},
        {1, 0, 3, 32, 0, 0, 9, {}},  // no second element
        {2, 9, 3, 64, 10, 0, 9, {{1, 108, 9}}},
        {1, 9, 3, 64, 10, 0, 9, {}},
        // AFM element common and operators: operator 1 of mode 0's element
        // (at 107) from 225, operator 6 from 0.
        {1, 0, 5, 0, 7, 0, 9, {{0, 384, 9}}},
        {1, 0, 0x56, 0, 19, 1, 5, {{0, 351, 1}, {0, 352, 5}}},
        {1, 0, 6, 0, 24, 0, 9, {{0, 132, 9}}},
        {1, 9, 0x26, 32, 35, 2, 3, {{0, 491 + 90 + 40, 2}, {0, 491 + 90 + 41, 3}}},
        {1, 5, 5, 0, 7, 0, 9, {}},  // no AFM element there
        // AWM elements: mode 9's slot 3 at 848, slot 4 at 960; the SY99
        // wave of slot 3 at 99 + 16 + 6.
        {1, 9, 7, 96, 93, 1, 2, {{0, 1063, 1}, {0, 1064, 2}}},
        {2, 9, 7, 64, 1, 1, 2, {{0, 849, 1}, {0, 850, 2}, {1, 122, 1}, {1, 123, 2}}},
        {2, 9, 7, 64, 0, 0, 9, {{0, 848, 9}, {1, 121, 9}}},
        {1, 5, 7, 0, 85, 0, 9, {{0, 107 + 94, 9}}},
        {1, 0, 7, 0, 0, 0, 9, {}},  // no AWM element there
        // Filters: mode 9's AFM filter 2 of slot 2, AWM filter common of slot 3.
        {1, 9, 9, 33, 22, 2, 7, {{0, 491 + 325 + 23, 2}, {0, 491 + 325 + 24, 7}}},
        {1, 9, 9, 64 + 5, 51, 0, 9, {{0, 848 + 86, 9}}},
        {1, 9, 9, 64 + 6, 3, 0, 9, {}},
        // Effects.
        {1, 0, 8, 0, 5, 0, 9, {{0, 48, 9}}},
        {1, 10, 8, 0, 28, 0, 9, {{0, 71, 9}}},
        {2, 0, 8, 0, 34, 3, 100, {{1, 35, 3}, {1, 36, 100}}},
        {2, 0, 8, 0, 33, 0, 9, {{1, 34, 9}}},
        {2, 10, 8, 0, 75, 1, 2, {{1, 76, 1}, {1, 77, 2}}},
        {2, 0, 8, 0, 35, 0, 9, {}},
        // Drum keys.
        {1, 10, 4, 60, 3, 0, 100, {{0, 294, 100}}},
        {2, 10, 4, 40, 8, 0, 9, {{1, 127, 9}}},
        {2, 10, 4, 40, 5, 0, 9, {{0, 136, 9}}},
        {2, 10, 4, 40, 2, 1, 3, {{0, 132, 1}, {0, 133, 3}, {1, 124, 1}, {1, 125, 3}}},
        {2, 10, 4, 30, 2, 1, 3, {{1, 489, 1}, {1, 490, 3}}},
        {2, 10, 4, 103, 9, 0, 9, {{1, 553 + 66 + 10, 9}}},
        {1, 10, 4, 30, 2, 1, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " mode " << c.mode << " group " << c.group << " sub "
                                        << c.sub1 << " parameter " << c.parameter);
        Sim sim({.model = c.model});
        test::VoiceSpec spec;
        spec.mode = c.mode;
        spec.model = c.model;
        spec.seed = 3;
        spec.memoryType = test::SimEditBuffer;
        sim.synth.Receive(test::BuildVoice(spec));
        auto expected = test::SplitSysex(sim.synth.EditBuffer());
        for (const Write& w : c.writes) {
            // The seeded voice must differ at each listed byte, or a missing write would still
            // match.
            ASSERT_NE(expected[static_cast<std::size_t>(w.part)][w.at], w.value) << "no change to see";
            expected[static_cast<std::size_t>(w.part)][w.at] = static_cast<std::uint8_t>(w.value);
        }
        for (auto& part : expected) SetMessageChecksum(part.data(), part.size());
        MidiBytes m = ParamChange(0, c.group, c.sub1, c.parameter, c.low);
        // ParamChange leaves byte 8 at 0, so the high byte is set by hand here.
        m[8] = static_cast<std::uint8_t>(c.high);
        sim.synth.Receive(m);
        EXPECT_EQ(test::SplitSysex(sim.synth.EditBuffer()), expected);
    }
}

TEST(SimSynthTest, RemoteSwitchesKeyAPageAndNotesAreRecorded) {
    Sim sim({.rxChannel = 2});
    // Ten remote switch messages; the synthesizer records every one and keys two pages from them.
    for (int sw : {27, 38, 38, 37, 36, 27, 34, 34, 43, 36}) {
        sim.synth.Receive({0xF0, 0x43, 0x10, 0x34, 0x0D, 0x20, 0x20, static_cast<std::uint8_t>(sw), 0x20, 0x40, 0xF7});
    }
    EXPECT_EQ(sim.synth.keyedPages, (std::vector<int>{221, 7}));
    EXPECT_EQ(sim.synth.remoteSwitches.size(), 10u);

    // Running channel messages on channel 2 (the receive channel) and channel 0: only the three
    // channel-2 note messages become notes, the note-off recorded with velocity 0 rather than its
    // 64, while all five messages go into channelMessages.
    sim.synth.Receive({0x92, 60, 45, 0x92, 60, 0, 0x82, 61, 64, 0x90, 62, 45, 0xC2, 5});
    ASSERT_EQ(sim.synth.notes.size(), 3u);
    EXPECT_EQ(sim.synth.notes[0].note, 60);
    EXPECT_EQ(sim.synth.notes[0].velocity, 45);
    EXPECT_EQ(sim.synth.notes[2].velocity, 0);  // the note-off
    EXPECT_EQ(sim.synth.channelMessages.size(), 5u);
    EXPECT_EQ(sim.synth.channelMessages[4], (MidiBytes{0xC2, 5}));
}

TEST(SimSynthTest, BulkDumpsGoIntoMemoryOrTheEditBuffer) {
    Sim sim({.model = 2});
    test::VoiceSpec spec;
    spec.mode = 8;
    spec.model = 2;
    spec.name = "SENT VOICE";
    // Memory type 127 addresses the edit buffer, type 0 with a number the internal voice memory.
    spec.memoryType = 127;
    const MidiBytes edit = test::BuildVoice(spec);
    sim.synth.Receive(edit);
    EXPECT_EQ(sim.synth.EditBuffer(), edit);

    spec.memoryType = 0;
    spec.memoryNumber = 12;
    const MidiBytes stored = test::BuildVoice(spec);
    sim.synth.Receive(stored);
    EXPECT_EQ(sim.synth.Voice(0, 12), stored);

    MidiBytes bad = test::BuildWaveform(5, "BAD", 0, 0);
    // One flipped data byte spoils the checksum: the dump is counted and rejected, leaving the
    // empty entry.
    bad[35] ^= 1;
    sim.synth.Receive(bad);
    EXPECT_EQ(sim.synth.badChecksums, 1);
    EXPECT_EQ(sim.synth.Waveform(5), test::BuildWaveform(5, "", 0, 0));  // still the empty entry
    // What it took in, it gives back.
    sim.synth.Receive(DumpRequest(0, "LM  0040VC", 0, 12));
    ASSERT_EQ(sim.replies.size(), 2u);
    EXPECT_EQ(test::Concat(sim.replies), stored);
}

TEST(SimSynthTest, SilentLateAndDroppedReplies) {
    Sim silent;
    silent.synth.silent = true;
    silent.synth.Receive(DumpRequest(0, "LM  8101VC", 0, 0));
    EXPECT_TRUE(silent.replies.empty());
    // A silent synthesizer still records what it received.
    EXPECT_EQ(silent.synth.received.size(), 1u);

    Sim late({.model = 2});
    late.synth.replyDelaySeconds = 0.5;
    // With the 0.5-second delay both replies fall due together: none at 0.4, both at 0.5, each
    // handed out only by Poll.
    late.synth.spaceReplies = false;  // both due at once
    late.synth.Receive(DumpRequest(0, "LM  0040VC", 0, 0));
    EXPECT_TRUE(late.replies.empty());
    late.clock.Advance(0.4);
    late.synth.Poll();
    EXPECT_TRUE(late.replies.empty());
    late.clock.Advance(0.1);
    late.synth.Poll();
    EXPECT_EQ(late.replies.size(), 2u);

    Sim drop({.model = 2});
    // Reply number 2 across all requests is dropped: the second message of voice 0, so three of
    // four arrive.
    drop.synth.dropReplies = {2};
    drop.synth.Receive(DumpRequest(0, "LM  0040VC", 0, 0));
    drop.synth.Receive(DumpRequest(0, "LM  0040VC", 0, 1));
    ASSERT_EQ(drop.replies.size(), 3u);
    EXPECT_EQ(Id(drop.replies[0]), "LM  8101VC");
    EXPECT_EQ(Id(drop.replies[1]), "LM  8101VC");  // the SY99 part of voice 0 never came
}

// A late reply of several packets comes packet by packet, each when its
// bytes have crossed the wire after the one before.
TEST(SimSynthTest, LateRepliesAreSpacedAsTheWireSpacesThem) {
    Sim sim({.model = 2});
    sim.synth.SetSdsSample(0, test::BuildSdsSample(0, 3, 0));
    sim.synth.replyDelaySeconds = 0.2;
    sim.synth.Receive({0xF0, 0x7E, 0x00, 0x03, 0x00, 0x00, 0xF7});  // a header and three packets of 127 bytes
    sim.synth.Receive(DumpRequest(0, "LM  0040VC", 0, 0));          // a voice and its SY99 part, behind them
    const std::vector<MidiBytes> voice = test::SplitSysex(*sim.synth.Voice(test::SimInternal, 0));
    ASSERT_EQ(voice.size(), 2u);
    // The header counts 0 bytes so it falls due at the 0.2-second delay itself; each later message
    // falls due once its own bytes have crossed the wire after the one before.
    const double bytes[] = {
        0, 127, 127, 127, static_cast<double>(voice[0].size()), static_cast<double>(voice[1].size())};
    double due = 0.2;
    for (std::size_t i = 0; i < 6; ++i) {
        due += bytes[i] / SimSynth::WireBytesPerSecond;
        // Just before each due time no new reply may appear, just after it exactly one more.
        sim.clock.now = due - 0.001;
        sim.synth.Poll();
        EXPECT_EQ(sim.replies.size(), i) << i;
        sim.clock.now = due + 1e-9;
        sim.synth.Poll();
        EXPECT_EQ(sim.replies.size(), i + 1) << i;
    }
}

// At the wire's speed a reply comes when its bytes have crossed the wire,
// one message after the other; off, it comes at once.
TEST(SimSynthTest, AtTheWiresSpeedEachReplyTakesItsBytesTime) {
    Sim sim({.model = 2});
    sim.synth.wireSpeed = true;
    sim.synth.Receive(DumpRequest(0, "LM  0040VC", 0, 0));  // a voice and its SY99 part
    const std::vector<MidiBytes> voice = test::SplitSysex(*sim.synth.Voice(test::SimInternal, 0));
    ASSERT_EQ(voice.size(), 2u);
    double due = 0;
    for (const MidiBytes& part : voice) {
        // With no delay the first part falls due after its own bytes, the second after both parts'
        // bytes.
        due += static_cast<double>(part.size()) / SimSynth::WireBytesPerSecond;
        const std::size_t before = sim.replies.size();
        sim.clock.now = due - 0.001;
        sim.synth.Poll();
        EXPECT_EQ(sim.replies.size(), before);
        sim.clock.now = due + 1e-9;
        sim.synth.Poll();
        EXPECT_EQ(sim.replies.size(), before + 1);
    }
    // A request after a pause starts its reply then.
    sim.clock.now = 10;
    sim.synth.Receive(DumpRequest(0, "LM  0040VC", 0, 0));
    // The new reply is timed from time 10, not from the end of the earlier replies.
    sim.clock.now = 10 + static_cast<double>(voice[0].size()) / SimSynth::WireBytesPerSecond + 1e-9;
    sim.synth.Poll();
    EXPECT_EQ(sim.replies.size(), 3u);

    // Without wireSpeed both replies arrive at once during Receive.
    Sim fast({.model = 2});
    fast.synth.Receive(DumpRequest(0, "LM  0040VC", 0, 0));
    EXPECT_EQ(fast.replies.size(), 2u);
}

TEST(SimSynthTest, AnswersTheProgramOverTheVirtualDevice) {
    test::FakeClock clock;
    test::VirtualMidiDevices midi;
    midi.Bus().AddDevice("SY99");
    SimSynth sim({.model = 2}, &clock);
    sim.Attach(midi.Bus(), "SY99");
    sim.replyDelaySeconds = 0.35;

    MidiHandle in = 0, out = 0;
    ASSERT_EQ(midi.InOpen(in, "SY99"), 0);
    ASSERT_EQ(midi.OutOpen(out, "SY99"), 0);
    std::vector<std::uint8_t> blocks[3];
    MidiHeader headers[3];
    // Three 2048-byte input buffers are queued before input starts; each long reply fills one
    // buffer.
    for (int i = 0; i < 3; ++i) {
        blocks[i].assign(2048, 0);
        headers[i].lpData = blocks[i].data();
        headers[i].dwBufferLength = 2048;
        midi.InPrepareHeader(in, &headers[i]);
        midi.InAddBuffer(in, &headers[i]);
    }
    midi.InStart(in);
    MidiBytes request = DumpRequest(0, "LM  0040VC", 2, 0);
    MidiHeader h;
    h.lpData = request.data();
    h.dwBufferLength = 31;
    midi.OutPrepareHeader(out, &h);
    ASSERT_EQ(midi.OutLongMsg(out, &h), 0);

    std::vector<MidiBytes> got;
    MidiInNotification n;
    // Ten-millisecond steps, at most 100 of them (one second), until both long-data notifications
    // have been read.
    for (int polls = 0; polls < 100 && got.size() < 2; ++polls) {
        clock.Advance(0.01);
        while (midi.InPeekNotification(n))
            if (n.id == MM_MIM_LONGDATA)
                got.emplace_back(n.header->lpData, n.header->lpData + n.header->dwBytesRecorded);
    }
    ASSERT_EQ(got.size(), 2u);
    // Neither reply may come before the 0.35-second delay.
    EXPECT_GE(clock.now, 0.35);
    EXPECT_EQ(Id(got[0]), "LM  8101VC");
    EXPECT_EQ(Id(got[1]), "LM  0040VC");
}

}  // namespace
}  // namespace corvane
