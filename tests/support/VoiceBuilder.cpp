/*
 * Builds test messages for the synth's voice, multi, waveform, sample and Sample Dump Standard
 * formats, as byte vectors. A voice starts from blank records, gets its memory slot and name, and
 * has its remaining data bytes filled from a seed; JoinVoiceMessage then assembles these into the
 * message. The other builders start from a zeroed frame made by Head, write their fields and set
 * the checksum last, after every other byte is in place. Sets and multis are plain concatenations
 * of single messages.
 */
#include "support/VoiceBuilder.h"

#include <cstdio>
#include <cstring>

namespace corvane::test {

namespace {

// Each byte is (seed*31 + tag*17 + i*7) % 128, so different tags make records of one voice differ.
// With seed 1 and tag 2, byte 0 is 65 and byte 1 is 72. Bytes before `from` are left as they are.
template <std::size_t N>
void Fill(Record<N>& r, int seed, int tag, std::size_t from = 0) {
    for (std::size_t i = from; i < N; ++i) r[i] = static_cast<Byte>((seed * 31 + tag * 17 + static_cast<int>(i) * 7) % 128);
}

// Pads with spaces to exactly `width` bytes and cuts longer text. No terminator is written.
void PutText(Byte* at, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) at[i] = static_cast<Byte>(i < text.size() ? text[i] : ' ');
}

// The frame is zero apart from the fields written here, so a caller needs only to add its own
// fields and then the checksum.
Bytes Head(std::size_t length, const char* id, int memoryType, int memoryNumber) {
    Bytes m(length, 0);
    m[0] = SysexStart;
    m[1] = YamahaId;
    m[3] = BulkFormat;
    SetByteCount(m.data(), length);
    std::memcpy(m.data() + IdOffset, id, IdLength);
    m[30] = static_cast<Byte>(memoryType);
    m[31] = static_cast<Byte>(memoryNumber);
    return m;
}

}  // namespace

VoiceRecords BuildVoiceRecords(const VoiceSpec& s) {
    VoiceRecords r = BlankVoiceRecords(s.mode, s.model == 2);
    r.header[VoiceHeader::MemoryType] = static_cast<Byte>(s.memoryType);
    r.header[VoiceHeader::MemoryNumber] = static_cast<Byte>(s.memoryNumber);
    PutText(r.header.data() + VoiceHeader::Name, s.name, VoiceHeader::NameLength);
    if (s.mode == DrumMode) {
        // The fill starts after the header, and the header is then copied over the start of the
        // record, so the drum record carries the same slot and name as the header.
        Fill(r.drum, s.seed, 1, VoiceHeader::Size);
        std::memcpy(r.drum.data(), r.header.data(), VoiceHeader::Size);
        // Set after the fill, which would otherwise overwrite the end byte.
        r.drum[DrumVoiceMsg::End] = SysexEnd;
    } else {
        Fill(r.common, s.seed, 2);
        for (int i = 0; i < 4; ++i) {
            // Tags 10, 20 and 30 plus the element index keep all twelve element records distinct.
            Fill(r.elementHeaders[static_cast<std::size_t>(i)], s.seed, 10 + i);
            Fill(r.afm[static_cast<std::size_t>(i)], s.seed, 20 + i);
            Fill(r.awm[static_cast<std::size_t>(i)], s.seed, 30 + i);
        }
    }
    if (r.hasSY99Extra) {
        r.sy99Effect[30] = static_cast<Byte>(s.memoryType);
        r.sy99Effect[31] = static_cast<Byte>(s.memoryNumber);
        // Filling from LinkMode leaves bytes 30 and 31 with the slot just written.
        Fill(r.sy99Effect, s.seed, 40, SY99EffectBlock::LinkMode);
        for (int i = 0; i < 4; ++i) {
            Fill(r.sy99Inputs[static_cast<std::size_t>(i)], s.seed, 50 + i);
            Fill(r.sy99Waves[static_cast<std::size_t>(i)], s.seed, 60 + i);
        }
        if (s.mode == DrumMode) {
            // The SY99 drum extra begins as a copy of the effect block. Only the bytes from
            // Extension onward get their own pattern.
            std::memcpy(r.sy99Drum.data(), r.sy99Effect.data(), SY99EffectBlock::Size);
            Fill(r.sy99Drum, s.seed, 70, SY99DrumExtraMsg::Extension);
            r.sy99Drum[SY99DrumExtraMsg::End] = SysexEnd;
        }
    }
    return r;
}

Bytes BuildVoice(const VoiceSpec& spec) {
    return JoinVoiceMessage(BuildVoiceRecords(spec));
}

Bytes BuildVoice(int mode, int model, const std::string& name, int seed) {
    VoiceSpec s;
    s.mode = mode;
    s.model = model;
    s.name = name;
    s.seed = seed;
    return BuildVoice(s);
}

Bytes BuildSet(int model, const std::vector<int>& modes) {
    Bytes set;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        char name[32];
        // For example, i = 0 gives "VOICE 001".
        std::snprintf(name, sizeof name, "VOICE %03zu", i + 1);
        VoiceSpec s;
        s.mode = modes[i];
        s.model = model;
        s.name = name;
        s.seed = static_cast<int>(i) + 1;
        // Wraps after 64 voices, so the 65th voice gets memory number 0 again.
        s.memoryNumber = static_cast<int>(i % 64);
        Bytes v = BuildVoice(s);
        set.insert(set.end(), v.begin(), v.end());
    }
    return set;
}

Bytes BuildMixedSet(int model, int count) {
    std::vector<int> modes;
    // The modes cycle, so every mode appears once `count` reaches VoiceModeCount.
    for (int i = 0; i < count; ++i) modes.push_back(i % VoiceModeCount);
    return BuildSet(model, modes);
}

Bytes BuildMulti(int model, const std::string& name, int memoryNumber, int memoryType) {
    Bytes m = Head(203, IdMulti, memoryType, memoryNumber);
    PutText(m.data() + MultiHeader::Name, name, MultiHeader::NameLength);
    // The fill stops at 201, leaving the last two bytes of the frame for SetMessageChecksum.
    for (std::size_t i = MultiHeader::Size; i < 201; ++i) m[i] = static_cast<Byte>((memoryNumber + i) % 128);
    SetMessageChecksum(m.data(), m.size());
    if (model == 2) {
        Bytes add = Head(145, IdSY99Multi, memoryType, memoryNumber);
        for (std::size_t i = 32; i < 143; ++i) add[i] = static_cast<Byte>((memoryNumber * 3 + i) % 128);
        SetMessageChecksum(add.data(), add.size());
        m.insert(m.end(), add.begin(), add.end());
    }
    return m;
}

Bytes BuildWaveform(int memoryNumber, const std::string& name, int firstSample, int lastSample) {
    Bytes m = Head(WaveformHeader::Size, IdWaveform, 0, memoryNumber);
    PutText(m.data() + WaveformHeader::Name, name, WaveformHeader::NameLength);
    m[WaveformHeader::FirstSample] = static_cast<Byte>(firstSample);
    m[WaveformHeader::LastSample] = static_cast<Byte>(lastSample);
    SetMessageChecksum(m.data(), m.size());
    return m;
}

Bytes BuildSample(int memoryNumber, const std::string& name, int memoryType) {
    Bytes m = Head(SampleHeader::Size, IdSample, memoryType, memoryNumber);
    PutText(m.data() + SampleHeader::Name, name, SampleHeader::NameLength);
    // OrigKey and Volume are written after this fill, so their values stand even if the fill
    // reaches them.
    for (std::size_t i = 40; i < SampleHeader::Checksum; ++i) m[i] = static_cast<Byte>((memoryNumber + i * 5) % 128);
    m[SampleHeader::OrigKey] = 60;
    m[SampleHeader::Volume] = 27;  // volume 100
    SetMessageChecksum(m.data(), m.size());
    return m;
}

Bytes BuildSdsSample(int sampleNumber, int packets, int channel) {
    // Dump header: F0 7E cc 01 ss ss ee f f f g g g h h h i i i j F7.
    Bytes m = {0xF0, 0x7E, static_cast<Byte>(channel), 0x01, static_cast<Byte>(sampleNumber & 0x7F),
               static_cast<Byte>((sampleNumber >> 7) & 0x7F), 16, 0x00, 0x40, 0x00, 0x00, 0x20, 0x00,
               0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x7F, 0xF7};
    for (int p = 0; p < packets; ++p) {
        // Data packet: F0 7E cc 02 kk <120 data bytes> checksum F7; the
        // checksum is the XOR of 7E through the last data byte.
        Bytes packet = {0xF0, 0x7E, static_cast<Byte>(channel), 0x02, static_cast<Byte>(p & 0x7F)};
        // Each packet is 5 + 120 + 2 = 127 bytes. Packet numbers wrap at 128 through the mask
        // above.
        for (int i = 0; i < 120; ++i) packet.push_back(static_cast<Byte>((p + i) % 128));
        Byte x = 0;
        // Starts at index 1, so 0xF0 is left out of the XOR.
        for (std::size_t i = 1; i < packet.size(); ++i) x ^= packet[i];
        packet.push_back(x & 0x7F);
        packet.push_back(0xF7);
        m.insert(m.end(), packet.begin(), packet.end());
    }
    return m;
}

Bytes Slice(const Bytes& b, std::size_t at, std::size_t n) {
    // Expects at + n to be no more than b.size().
    return Bytes(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

Bytes Concat(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::string VoiceName(const Byte* message) {
    // Returns all NameLength bytes untrimmed, including the padding spaces that PutText wrote.
    return std::string(reinterpret_cast<const char*>(message + VoiceHeader::Name), VoiceHeader::NameLength);
}

}  // namespace corvane::test
