#pragma once
// The byte layouts of the voice records and of the bulk messages that carry
// them. Every record is a plain byte image of the bulk data: it is copied into
// and out of a message byte for byte. Offsets count from 0 inside each record;
// a two-byte value stores its high part first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane {

using Byte = std::uint8_t;

// Protocol bytes.
constexpr Byte SysexStart = 0xF0;
constexpr Byte SysexEnd = 0xF7;
constexpr Byte YamahaId = 0x43;
constexpr Byte BulkFormat = 0x7A;
constexpr Byte ParamChangeFormat = 0x34;
// The highest value of a data byte.
constexpr int MaxDataByte = 0x7F;

// Identifiers at offset 6 of a bulk message.
constexpr const char* IdVoice = "LM  8101VC";
constexpr const char* IdSY99Extra = "LM  0040VC";
constexpr const char* IdMulti = "LM  8101MU";
constexpr const char* IdSY99Multi = "LM  0040MU";
constexpr const char* IdWaveform = "LM  0040WV";
constexpr const char* IdSample = "LM  0040SA";
constexpr std::size_t IdOffset = 6;
constexpr std::size_t IdLength = 10;

// A fixed-size byte record.
template <std::size_t N>
struct Record {
    static constexpr std::size_t Size = N;
    std::array<Byte, N> b{};

    Byte& operator[](std::size_t i) { return b[i]; }
    const Byte& operator[](std::size_t i) const { return b[i]; }
    Byte* data() { return b.data(); }
    const Byte* data() const { return b.data(); }
    static constexpr std::size_t size() { return N; }
    bool operator==(const Record&) const = default;
};

// The head of every voice message (also the first 43 bytes of a drum voice).
struct VoiceHeader : Record<43> {
    static constexpr std::size_t ByteCount = 4;  // two bytes, high first
    static constexpr std::size_t Identifier = 6;
    static constexpr std::size_t MemoryType = 30;
    static constexpr std::size_t MemoryNumber = 31;
    static constexpr std::size_t Mode = 32;  // VoiceMode 0-10: group 2 parameter 0
    static constexpr std::size_t Name = 33;  // ten characters: group 2 parameters 1-10
    static constexpr std::size_t NameLength = 10;
};

// The SY77 effect settings, inside VoiceCommon at 0 and DrumVoiceMsg at 43.
struct SY77EffectBlock : Record<29> {
    static constexpr std::size_t EffectMode = 0;
    static constexpr std::size_t ModUnit1 = 1;  // type, balance, output level, four parameters
    static constexpr std::size_t ModUnit2 = 8;
    static constexpr std::size_t ReverbUnit1 = 15;  // type, balance, output level, three parameters
    static constexpr std::size_t ReverbUnit2 = 21;
    static constexpr std::size_t StereoMix1 = 27;
    static constexpr std::size_t StereoMix2 = 28;
};

// The common block of a voice that is not a drum voice. Byte k is group 2
// parameter k + 11; in an SY77 set bytes 0-28 are also group 8 parameters 0-28.
struct VoiceCommon : Record<55> {
    static constexpr std::size_t Effects = 0;  // SY77EffectBlock
    static constexpr std::size_t Singles18 = 29;
    static constexpr std::size_t Singles8 = 47;
};

// One per element; byte k is group 3 parameter k.
struct ElementHeader : Record<9> {
    static constexpr std::size_t Level = 0;
    static constexpr std::size_t Detune = 1;     // sign and magnitude, bound 7
    static constexpr std::size_t NoteShift = 2;  // value + 64
    static constexpr std::size_t NoteLimitLow = 3;
    static constexpr std::size_t NoteLimitHigh = 4;
    static constexpr std::size_t VelocityLimitLow = 5;
    static constexpr std::size_t VelocityLimitHigh = 6;
    static constexpr std::size_t Pan = 7;
    static constexpr std::size_t OutputAndMicroTune = 8;  // bit 0 micro-tune switch, bits 1-2 output group
};

// One operator of an AFM element.
struct AfmOperator : Record<45> {
    static constexpr std::size_t SwitchBits = 25;  // bit 0, bit 1, bits 2-4
    static constexpr std::size_t Group12 = 30;     // bytes 34-41: four two-byte values
    static constexpr std::size_t Last3 = 42;
};

// One filter of an element (each element has two).
struct FilterBlock : Record<29> {
    static constexpr std::size_t TwoByteValues = 21;  // 21-22, 23-24, 25-26, 27-28
};

// One AFM element: six operators (operator 6 first) and 87 common bytes.
struct AfmElement : Record<357> {
    static constexpr std::size_t OperatorSize = 45;
    static constexpr std::size_t Common = 270;
    static constexpr std::size_t Filter1 = 296;
    static constexpr std::size_t Filter2 = 325;
    static constexpr std::size_t AfterFilters = 354;  // group 9 parameters 50-52
    // The offset of operator op (1-6).
    static constexpr std::size_t Operator(int op) { return static_cast<std::size_t>(6 - op) * OperatorSize; }
};

// One AWM element.
struct AwmElement : Record<112> {
    static constexpr std::size_t WaveNumber = 1;  // two bytes
    static constexpr std::size_t Filter1 = 27;
    static constexpr std::size_t Filter2 = 56;
    static constexpr std::size_t AfterFilters = 85;  // group 9 parameters 50-52
    static constexpr std::size_t Group7From79 = 88;  // group 7 parameters 79-87
    static constexpr std::size_t Group12 = 97;       // 97-100 single, then four two-byte values
    static constexpr std::size_t Last3 = 109;
};

// One drum key.
struct DrumKeyData : Record<8> {
    static constexpr std::size_t Flags = 0;  // bit 6 alternate group, bits 0-1 output
    static constexpr std::size_t WaveSource = 1;
    static constexpr std::size_t WaveHigh = 2;  // bit 7 of the wave number
    static constexpr std::size_t WaveLow = 3;   // bits 0-6
    static constexpr std::size_t Volume = 4;
    static constexpr std::size_t FineTune = 5;
    static constexpr std::size_t NoteShift = 6;
    static constexpr std::size_t Pan = 7;
};

// The whole voice message of a drum voice (VoiceMode 10).
struct DrumVoiceMsg : Record<588> {
    static constexpr std::size_t Effects = 43;  // SY77EffectBlock
    static constexpr std::size_t Field17 = 72;
    static constexpr std::size_t Keys = 98;  // 61 DrumKeyData, keys 36-96
    static constexpr int FirstKey = 36;
    static constexpr int LastKey = 96;
    static constexpr std::size_t Checksum = 586;
    static constexpr std::size_t End = 587;
    static constexpr std::size_t Key(int key) { return Keys + 8 * static_cast<std::size_t>(key - FirstKey); }
};

// The first 99 bytes of every SY99 extra message. In an SY99 set group 8
// parameter p writes byte p + 1.
struct SY99EffectBlock : Record<99> {
    static constexpr std::size_t Mode = 32;
    static constexpr std::size_t LinkMode = 33;
    static constexpr std::size_t Effect1 = 34;  // type, then ten two-byte values
    static constexpr std::size_t Effect2 = 57;
};

// The SY99 effect input of one element (a drum key uses the first three bytes).
struct SY99EffectInput : Record<4> {};
// The SY99 wave choice of one element: source, wave bit 7, wave bits 0-6.
struct SY99ElementWave : Record<3> {};

// The per-key SY99 data of a drum voice.
struct SY99DrumKeyExtension : Record<531> {
    // Keys 36-96: six bytes (wave source, wave high, wave low, three effect-input bytes).
    static constexpr std::size_t MainKey(int key) { return 6 * static_cast<std::size_t>(key - 36); }
    // Keys 28-35 and 97-103: eleven bytes (a whole DrumKeyData, three effect-input bytes).
    static constexpr std::size_t ExtraKey(int key) {
        return key <= 35 ? 366 + 11 * static_cast<std::size_t>(key - 28)
                         : 454 + 11 * static_cast<std::size_t>(key - 97);
    }
};

// The whole SY99 extra message of a drum voice.
struct SY99DrumExtraMsg : Record<632> {
    static constexpr std::size_t Extension = 99;
    static constexpr std::size_t Checksum = 630;
    static constexpr std::size_t End = 631;
};

// The head of a multi message.
struct MultiHeader : Record<52> {
    static constexpr std::size_t MemoryType = 30;
    static constexpr std::size_t MemoryNumber = 31;
    static constexpr std::size_t Name = 32;  // 20 characters
    static constexpr std::size_t NameLength = 20;
};

// One user waveform header, a whole "LM  0040WV" message.
struct WaveformHeader : Record<44> {
    static constexpr std::size_t MemoryType = 30;
    static constexpr std::size_t MemoryNumber = 31;
    static constexpr std::size_t Name = 32;  // 8 characters
    static constexpr std::size_t NameLength = 8;
    static constexpr std::size_t FirstSample = 40;
    static constexpr std::size_t LastSample = 41;
    static constexpr std::size_t Checksum = 42;
    static constexpr std::size_t End = 43;
};

// One user sample header, a whole "LM  0040SA" message.
struct SampleHeader : Record<58> {
    static constexpr std::size_t MemoryType = 30;
    static constexpr std::size_t MemoryNumber = 31;
    static constexpr std::size_t Name = 32;  // 8 characters
    static constexpr std::size_t NameLength = 8;
    static constexpr std::size_t HighKey = 41;  // three-byte key code
    static constexpr std::size_t OrigKey = 44;
    static constexpr std::size_t Pitch = 46;  // 46-48
    static constexpr std::size_t LoopBits = 49;
    static constexpr std::size_t Volume = 51;  // stored as 127 - volume
    static constexpr std::size_t LowKey = 53;  // three-byte key code
    static constexpr std::size_t Checksum = 56;
    static constexpr std::size_t End = 57;
};

// Where the records of a voice message of one VoiceMode lie.
struct VoiceLayout {
    int elementCount;  // 1, 2 or 4; 0 for a drum voice
    int afmCount;
    int awmCount;
    int headers;   // offset of the first ElementHeader
    int afmData;   // offset of the first AfmElement (-1: none)
    int awmData;   // offset of the first AwmElement (-1: none)
    int checksum;  // offset of the checksum byte
    int length;    // VoiceLengthTable[mode]

    constexpr int HeaderAt(int i) const { return headers + 9 * i; }  // i from 0
    constexpr int AfmAt(int i) const { return afmData + 357 * i; }
    constexpr int AwmAt(int i) const { return awmData + 112 * i; }
};

constexpr int VoiceModeCount = 11;
constexpr int DrumMode = 10;

// The layout of a voice message of VoiceMode 0-10.
const VoiceLayout& LayoutOfMode(int mode);
// The element count of a mode: 1, 2 or 4 (0 for a drum voice).
int ElementCountOfMode(int mode);
// The number of AFM elements of a mode (the AWM elements follow them).
int AfmCountOfMode(int mode);

// Where the records of an SY99 extra message lie for a voice of n elements.
struct SY99ExtraLayout {
    int inputs;    // 99: n SY99EffectInput
    int waves;     // 99 + 4n: n SY99ElementWave
    int checksum;  // 99 + 7n
    int length;    // 99 + 7n + 2
};
SY99ExtraLayout LayoutOfSY99Extra(int elementCount);
// The length of the SY99 extra message of a voice of VoiceMode 0-10 (0 for a
// mode outside them).
int SY99ExtraLengthOfMode(int mode);

// VoiceLengthTable as the program keeps it: entries 0-100.
using VoiceLengthArray = std::array<std::int16_t, 101>;
// The table's values (entries 0-21, 31, 41, 42, 43; all others 0).
VoiceLengthArray MakeVoiceLengthTable();
constexpr int MultiLengthEntry = 31;
constexpr int SY99MultiAdditionEntry = 41;
constexpr int SampleLengthEntry = 42;
constexpr int WaveformLengthEntry = 43;

// The bytes one voice of VoiceMode `mode` takes in a set of the given model
// (1 SY77, 2 SY99): [m] + (model - 1) x [11 + m].
int VoiceSpan(int mode, int synthType);

// The bulk checksum of data[start-1 .. len-1-endOffset] (start counts from 1):
// (-sum) And 7Fh; 0 for an empty range.
int Calc_Checksum(const Byte* data, std::size_t len, long start, long endOffset);
int Calc_Checksum(const std::string& text, long start, long endOffset);

// Writes the checksum of a whole message (identifier to last data byte) at
// length - 2 and F7h at length - 1.
void SetMessageChecksum(Byte* message, std::size_t length);
// True when a whole message's checksum byte matches its bytes.
bool MessageChecksumOk(const Byte* message, std::size_t length);

// True when the identifier at offset 6 of a message reads `id` (the message
// must hold at least 16 bytes).
bool HasIdentifier(const Byte* message, std::size_t available, const char* id);

// The two byte-count bytes of a message head built from nothing: the length
// of the data from the identifier to the last data byte, high 7 bits first.
void SetByteCount(Byte* message, std::size_t length);

}  // namespace corvane
