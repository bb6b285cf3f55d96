#pragma once
// The synthesizer's user waveform and sample headers as the wave and sample
// editor reads and writes them: the key code, pitch bytes and volume byte of
// a sample header (its loop byte is read through the kit's loop codecs), the
// image of "WAVSAMPS.DAT" and the wave and sample parameter change's group
// (14).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "librarian/NamesFiles.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

// Records in each table; pitch slots by sample index (0 To 98).
constexpr int WaveTableRecords = WavSampsRecordCount;
constexpr int PitchSlotCount = 99;
// Characters of a waveform's or a sample's name.
constexpr int WaveNameLength = 8;
// The codes of a name's characters as shown and sent (any other byte shows as a
// blank).
constexpr int LowestNameCharacter = 32;
constexpr int HighestNameCharacter = 126;

// The scratch file of a download, in the program folder.
constexpr const char* WaveScratchFileName = "WSAMPS.TMP";

// A record holds a message when its first byte is F0h.
inline bool IsWaveRecordValid(const Byte* record) {
    return record[0] == 0xF0;
}

// Key code: three bytes b0, b1, b2 for the key 3 x b0 + (127 x b1 + b2) / 85 + 1,
// rounded to the nearest whole number.
int Key_Code_To_Number(Byte b0, Byte b1, Byte b2);
// The code the synthesizer stores for key n (1 or more): (0, 0), (0, 85) and
// (1, 43) after b0 = (n - 1) \ 3.
std::array<Byte, 3> Key_Number_To_Code(int key);

// Pitch bytes of a sample header: P = b46 x 256 + b47 x 128 + b48.
int Pitch_Bytes_Value(Byte b46, Byte b47, Byte b48);
int Sample_Pitch_Bytes(const SampleHeader& header);

// The pitch parameter is the pitch value + PitchBias in two 7-bit bytes, so
// only PitchLowest to PitchHighest can be sent.
constexpr int PitchBias = 5376;
constexpr int PitchLowest = -PitchBias;
constexpr int PitchHighest = 16383 - PitchBias;  // 11007
// A pitch brought within PitchLowest .. min(ceiling, PitchHighest).
int Clamp_Pitch(int pitch, int ceiling);

// Volume is stored as 127 - volume.
constexpr int VolumeOf(Byte stored) {
    return 127 - (stored & 0x7F);
}

// The image of "WAVSAMPS.DAT": WavSampsFileSize bytes, the sample header
// messages from 0, the waveform header messages from WaveformAreaOffset.
using WaveImage = std::vector<Byte>;

// The wave and sample parameter change: F0h 43h 10h+n 34h 0Eh, the waveform
// or sample number (0-63), 05h or 06h, the parameter, the value's high and
// low 7 bits, F7h (its cells: WaveSampleCells).
constexpr Byte WaveParamGroup = 0x0E;
constexpr Byte WaveformKind = 0x05;
constexpr Byte SampleKind = 0x06;

}  // namespace corvane
