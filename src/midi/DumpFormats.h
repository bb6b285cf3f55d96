#pragma once
// Dump requests and the head of a bulk dump as received: their layouts, the
// identifiers and memory types, and every kind of download (DumpTypeCode)
// with the requests, packet counts and time-out it runs with.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "midi/MessageFormats.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

// DumpRequestMessage: 31 bytes, built with 20h + n at offset 2.
struct DumpRequestMessage {
    static constexpr std::size_t Size = DumpRequestLength;
    static constexpr std::size_t Device = DeviceByteOffset;
    static constexpr std::size_t Format = FormatByteOffset;
    static constexpr std::size_t Identifier = 4;  // IdLength characters
    static constexpr std::size_t MemoryType = 28;
    static constexpr std::size_t MemoryNumber = 29;
    static constexpr std::size_t End = 30;
};

// SequencerRequestMessage: 15 bytes, no memory type or number.
struct SequencerRequestMessage {
    static constexpr std::size_t Size = SequencerRequestLength;
    static constexpr std::size_t Device = DeviceByteOffset;
    static constexpr std::size_t Format = FormatByteOffset;
    static constexpr std::size_t Identifier = 4;
    static constexpr std::size_t End = 14;
};

// The MIDI Sample Dump Standard: the universal non-real-time id, and the
// sub-ids of a dump header and of a dump request.
constexpr Byte UniversalNonRealTime = 0x7E;
constexpr Byte SdsDumpHeaderId = 0x01;
constexpr Byte SdsDumpRequestId = 0x03;

// SdsDumpRequest: F0h 7Eh n 03h sample number (0-99) 00h F7h. Offset 2 is the
// device number itself (no base), and stays so when it is sent.
struct SdsDumpRequest {
    static constexpr std::size_t Size = 7;
    static constexpr std::size_t Device = 2;
    static constexpr std::size_t SubId = 3;
    static constexpr std::size_t SampleNumber = 4;
    static constexpr std::size_t SampleNumberHigh = 5;
    static constexpr std::size_t End = 6;
};

// The head of a BulkDumpMessage as received: F0h 43h n format, the byte count
// (high first), the identifier, 14 further bytes, the memory type and number;
// the data, the checksum and F7h follow.
struct BulkDumpMessage {
    static constexpr std::size_t Device = DeviceByteOffset;
    static constexpr std::size_t Format = FormatByteOffset;
    static constexpr std::size_t ByteCount = 4;
    static constexpr std::size_t Identifier = IdOffset;
    // The "V" of "VC": what the synthesizer detection reads.
    static constexpr std::size_t KindLetter = 14;
    static constexpr std::size_t MemoryType = 30;
    static constexpr std::size_t MemoryNumber = 31;
    static constexpr std::size_t Data = 32;
};

// DumpHeaderId values besides those of the voice records (IdVoice,
// IdSY99Extra, IdMulti, IdSY99Multi, IdWaveform, IdSample).
constexpr const char* IdSystemSetup = "LM  8101SY";
constexpr const char* IdPan = "LM  8101PN";
constexpr const char* IdMicroTuning = "LM  8101MT";
constexpr const char* IdMasterControl = "LM  0040MS";
constexpr const char* IdSequencerSetup = "LM  8101SS";
constexpr const char* IdSongKseq = "LM  KSEQ  ";
constexpr const char* IdSongNseq = "LM  NSEQ  ";
// Sequencer requests of "LM  8101SS" carry 7Eh as their format byte.
constexpr Byte SequencerSetupFormat = 0x7E;

// MemoryType: at offset 28 of a request and 30 of a dump. In a received
// voice or multi any value but MemoryInternal marks a single patch.
constexpr Byte MemoryInternal = 0;
constexpr Byte MemoryPreset1 = 2;
constexpr Byte MemoryPreset2 = 3;
constexpr Byte MemoryEditBuffer = 127;

// DumpTypeCode values named where the program branches on them.
namespace DumpCode {
constexpr std::int16_t VoicesPart = 0;  // the voices part of VoicesAndMultis
constexpr std::int16_t VoicesAndMultis = 1;
constexpr std::int16_t SystemSetup = 2;
constexpr std::int16_t Pan = 3;
constexpr std::int16_t MicroTuning = 4;
constexpr std::int16_t AllVoices = 5;
constexpr std::int16_t SingleVoice = 7;
constexpr std::int16_t SingleMulti = 8;
constexpr std::int16_t MasterControl = 9;
constexpr std::int16_t SongKseq = 10;
constexpr std::int16_t SongNseq = 12;
constexpr std::int16_t SingleWaveform = 13;
constexpr std::int16_t SdsSample = 14;
constexpr std::int16_t SampleMessage = 16;  // a sample's header message, after its dump
constexpr std::int16_t GiveUp = 20;
constexpr std::int16_t UnsolicitedSample = 23;
constexpr std::int16_t AllVoicesUnsolicited = 27;
constexpr std::int16_t AllWaveforms = 31;
constexpr std::int16_t WaveformReload = 32;  // the waveforms again, after an edit
constexpr std::int16_t SdsAllSamples = 33;
constexpr std::int16_t SY99Samples = 34;
constexpr std::int16_t FindDevice = 41;
constexpr std::int16_t TellModel = 42;
constexpr std::int16_t ReadChannels = 43;
constexpr std::int16_t Idle = 45;
constexpr std::int16_t FirstNames = 50;
constexpr std::int16_t SampleNames = 52;
constexpr std::int16_t LastNames = 53;
constexpr std::int16_t Unrecognised = 95;
}  // namespace DumpCode

// A per-request or expected count that is the connected model's SynthType
// (1 for an SY77, 2 for an SY99, whose voice and multi requests are answered
// with two messages).
constexpr std::int32_t PerSynthType = -1;

// One row of the DumpTypeCode table: what Request_Dump runs for a code.
struct DumpTypeRow {
    std::int16_t code;
    const char* id;      // the request's identifier for every model but the SY99
    const char* sy99Id;  // ... and for an SY99
    Byte format;         // 7Ah, 0Ah or 7Eh; 0 for a Sample Dump Standard request
    Byte memoryType;
    int firstMemory, lastMemory;
    std::int32_t perRequest;  // packets awaited after each request (PerSynthType)
    std::int32_t expected, sy99Expected;
    std::int32_t timeoutMs;
};

// Codes 7 and 8 ask for PatchView instead (Request_Dump); codes 5 and 27 share
// a row, as do 26 and 31; 32 reloads the waveforms after an edit.
inline constexpr std::array<DumpTypeRow, 21> DumpTypeTable{{
    {0, IdVoice, IdSY99Extra, BulkFormat, MemoryInternal, 0, 63, PerSynthType, 64, 128, 2000},
    {1, IdMulti, IdSY99Multi, BulkFormat, MemoryInternal, 0, 15, PerSynthType, 80, 160, 2000},
    {2, IdSystemSetup, IdSystemSetup, BulkFormat, MemoryInternal, 0, 0, 1, 1, 1, 2000},
    {3, IdPan, IdPan, BulkFormat, MemoryInternal, 0, 31, 1, 32, 32, 2000},
    {4, IdMicroTuning, IdMicroTuning, BulkFormat, MemoryInternal, 0, 1, 1, 2, 2, 3000},
    {5, IdVoice, IdSY99Extra, BulkFormat, MemoryInternal, 0, 63, PerSynthType, 64, 128, 2000},
    {27, IdVoice, IdSY99Extra, BulkFormat, MemoryInternal, 0, 63, PerSynthType, 64, 128, 2000},
    {6, IdMulti, IdSY99Multi, BulkFormat, MemoryInternal, 0, 15, PerSynthType, 16, 32, 2000},
    {9, IdMasterControl, IdMasterControl, BulkFormat, MemoryInternal, 0, 0, 1, 1, 1, 2000},
    {10, IdSongKseq, IdSongKseq, BulkFormatAlt, MemoryInternal, 0, 0, 1000, 1000, 1000, 1000},
    {11, IdSequencerSetup, IdSequencerSetup, SequencerSetupFormat, MemoryInternal, 0, 0, 1, 1, 1, 1000},
    {12, IdSongNseq, IdSongNseq, BulkFormatAlt, MemoryInternal, 0, 0, 1000, 1000, 1000, 1000},
    {26, IdWaveform, IdWaveform, BulkFormat, MemoryInternal, 0, 63, 1, 64, 64, 500},
    {31, IdWaveform, IdWaveform, BulkFormat, MemoryInternal, 0, 63, 1, 64, 64, 500},
    {32, IdWaveform, IdWaveform, BulkFormat, MemoryInternal, 0, 63, 1, 64, 64, 500},
    {33, "", "", 0, MemoryInternal, 0, 99, 1000000, 1000000, 1000000, 3000},
    {34, IdSample, IdSample, BulkFormat, MemoryInternal, 0, 63, 1, 64, 64, 500},
    {41, IdVoice, IdVoice, BulkFormat, MemoryInternal, 0, 0, 1, 1, 1, 350},
    {42, IdSY99Extra, IdSY99Extra, BulkFormat, MemoryPreset1, 0, 0, 2, 2, 2, 350},
    {43, IdSystemSetup, IdSystemSetup, BulkFormat, MemoryInternal, 0, 0, 1, 1, 1, 350},
    {95, "", "", BulkFormat, MemoryInternal, 0, 0, 10000, 10000, 10000, 1000},
}};

// The row of a code, or null for a code without one.
constexpr const DumpTypeRow* FindDumpType(int code) {
    for (const auto& row : DumpTypeTable)
        if (row.code == code) return &row;
    return nullptr;
}

// Waits for a Sample Dump Standard download (codes 14 and 33): the header
// and every later packet get SdsPacketMs, the first data packet (packet 2)
// SdsFirstDataMs.
constexpr std::int32_t SdsPacketMs = 100;
constexpr std::int32_t SdsFirstDataMs = 3000;

// DumpTypeNames, as they stand in its entries; every other entry is empty.
// The memory types' names stand at DumpTypeMemoryNames + MemoryType.
constexpr int DumpTypeNameCount = 301;  // entries 0-300
constexpr int DumpTypeMemoryNames = 46;
struct DumpTypeNameRow {
    std::int16_t code;
    const char* name;
};
inline constexpr std::array<DumpTypeNameRow, 36> DumpTypeNameTable{{
    {0, "all internal voices and multis : first part - voices "},
    {1, "all internal voices and multis "},
    {2, "system setup"},
    {3, "Pan data"},
    {4, "all internal Microtuning data"},
    {5, "all internal voices"},
    {27, "all internal voices"},
    {6, "all internal multis"},
    {7, "single voice(s)"},
    {21, "single voice(s)"},
    {8, "single multi(s)"},
    {22, "single multi(s)"},
    {9, "master control data"},
    {10, "song and pattern data (KSEQ)"},
    {11, "sequencer setup"},
    {12, "songs and pattern data (NSEQ)"},
    {13, "single waveform(s)"},
    {25, "single waveform(s)"},
    {14, "single sample(s)"},
    {23, "single sample(s)"},
    {17, "all sequencer data "},
    {18, "current song, patterns and sequencer setup data "},
    {26, "all waveforms"},
    {31, "all waveforms"},
    {32, "all waveforms and samples"},
    {33, "all SDS format samples"},
    {34, "all SY99 format samples"},
    {41, "first stage initialisation"},
    {42, "second stage initialisation"},
    {43, "synth setup"},
    {46, "internal"},
    {48, "preset 1"},
    {49, "preset 2"},
    {60, "SY99 voice"},
    {95, "unrecognised sysex dumps"},
    {198, "selected data"},
}};

// The name of a code in the table above; empty for any other code.
constexpr std::string_view DumpTypeName(int code) {
    for (const auto& row : DumpTypeNameTable)
        if (row.code == code) return row.name;
    return {};
}

}  // namespace corvane
