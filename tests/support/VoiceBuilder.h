#pragma once
// Builds the messages the tests feed the program: voices of every VoiceMode
// for an SY77 or an SY99 set (an SY99 voice followed by its "LM  0040VC"
// extra message), multis, waveform and sample headers and Sample Dump
// Standard samples, all with correct frame bytes and checksums.
//
// Record bytes other than the frame, identifier, mode and name follow a
// pattern of the seed, so that two voices built with different seeds differ
// in every record, and every byte stays within 0-127.
#include <cstdint>
#include <string>
#include <vector>

#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceRecords.h"

namespace corvane::test {

using Bytes = std::vector<Byte>;

struct VoiceSpec {
    int mode = 0;
    int model = 1;  // 1 SY77 (voice message alone), 2 SY99 (followed by its extra message)
    std::string name = "TEST VOICE";
    int seed = 0;
    int memoryType = 0;
    int memoryNumber = 0;
};

// The records of a voice (so that a test can change a byte before joining).
VoiceRecords BuildVoiceRecords(const VoiceSpec& spec);
// The voice message, with its extra message for an SY99.
Bytes BuildVoice(const VoiceSpec& spec);
Bytes BuildVoice(int mode, int model, const std::string& name = "TEST VOICE", int seed = 0);

// A set of voices of the given modes, named "VOICE 001", "VOICE 002", ...
// with seeds 1, 2, ... and memory numbers 0, 1, ...
Bytes BuildSet(int model, const std::vector<int>& modes);
// A set of `count` voices of every mode in turn (0, 1, ..., 10, 0, ...).
Bytes BuildMixedSet(int model, int count);

// A multi message (203 bytes, "LM  8101MU"); for an SY99 followed by its
// 145-byte addition ("LM  0040MU").
Bytes BuildMulti(int model, const std::string& name, int memoryNumber, int memoryType = 0);
// A waveform header message (44 bytes, "LM  0040WV").
Bytes BuildWaveform(int memoryNumber, const std::string& name, int firstSample, int lastSample);
// A sample header message (58 bytes, "LM  0040SA").
Bytes BuildSample(int memoryNumber, const std::string& name, int memoryType = 0);
// A Sample Dump Standard sample: the 21-byte dump header, then `packets`
// data packets of 127 bytes each.
Bytes BuildSdsSample(int sampleNumber, int packets, int channel = 0);

// n bytes of b from offset at.
Bytes Slice(const Bytes& b, std::size_t at, std::size_t n);
// The bytes of a record.
template <std::size_t N>
Bytes Of(const Record<N>& r) {
    return Bytes(r.b.begin(), r.b.end());
}

// Joins byte strings.
Bytes Concat(const std::vector<Bytes>& parts);
// The ten-character name field of a voice message.
std::string VoiceName(const Byte* message);

}  // namespace corvane::test
