#pragma once
// The names download: fetches the names of the synthesizer's voices, multis,
// samples and waveforms, kind by kind and memory type by memory type, lists
// them in PatchView's synth list model and writes them into the names file
// ("SY99NAMS.DAT" or "SY77NAMS.DAT"); a rebuild on an SY99 also keeps the
// sample and waveform header messages in "WAVSAMPS.DAT".
//
// The files are built in memory and replace the old ones whole at the end:
// a rebuild replaces both only when every kind ended without a MIDI error
// and something was received; an update of single kinds rewrites its
// fields in the existing names file (none when there is no file yet).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// NamesUpdateCode: what a names download fetches.
constexpr int NamesRebuild = -1;      // every kind in every memory type, files anew
constexpr int NamesVoices = 1;        // one kind in the chosen memory type ...
constexpr int NamesMultis = 2;
constexpr int NamesSamples = 3;
constexpr int NamesWaveforms = 4;
constexpr int NamesOneMemoryType = 10;  // every kind in the chosen memory type

// NameKind.
enum NameKind { NameVoices = 0, NameMultis = 1, NameSamples = 2, NameWaveforms = 3 };

// One kind's row of the download table.
struct NamesKindRow {
    std::int16_t DumpTypeCode;
    const char* sy77HeaderId;  // "" where an SY77 has no such kind
    const char* sy99HeaderId;
    bool packetsPerModel;  // packets per request: SynthType (voices, multis) or 1
    int lastMemoryNumber;
    int nameWidth;
    int firstRebuildMemoryType, lastRebuildMemoryType;
    bool chosenMemoryType;  // a single update takes the caller's memory type, else 0
    std::int32_t sectionOffset;
    const char* kindText;
    std::int32_t timeoutMs;
};

constexpr std::array<NamesKindRow, 4> NamesKinds{{
    {50, IdVoice, IdSY99Extra, true, 63, 10, 0, 3, true, 0, " voice", 4000},
    {51, IdMulti, IdSY99Multi, true, 15, 20, 0, 2, true, 1920, " multi ", 2000},
    {52, "", IdSample, false, 63, 8, 0, 0, false, 2560, " sample ", 50},
    {53, "", IdWaveform, false, 63, 8, 0, 0, false, 3072, " waveform ", 2000},
}};

constexpr std::int32_t Sy77NamesFileSize = 2560;
constexpr std::int32_t Sy99NamesFileSize = 3584;
constexpr const char* EmptySampleName = "--------";
constexpr const char* NamesCompleteStatus = "PatchView update complete";
constexpr const char* MidiReadErrorStatus = "MIDI read error";

// NamesDownloadRequest: the kind being fetched, as the table gives it for
// the connected model, with the running update's code and memory type.
struct NamesDownloadRequest {
    std::int16_t DumpTypeCode = 0;
    int NamesUpdateCode = 0;
    std::string DumpHeaderId;
    std::int32_t packetsPerRequest = 1;
    int lastMemoryNumber = 0;
    int nameWidth = 0;
    int firstMemoryType = 0, lastMemoryType = 0;
    int chosenMemoryType = 0;
    std::int32_t sectionOffset = 0;
    std::string kindText;
    std::int32_t timeoutMs = 0;
};

// The request for a kind, for the connected model (SynthType).
NamesDownloadRequest Make_Names_Request(NameKind kind, int what, int memoryType);

struct NamesDownloadState {
    NamesDownloadRequest request;  // kept between updates
    // The download's files as they are being built; WavSampsHandle is
    // nonzero while a rebuild writes "WAVSAMPS.DAT" (its write position is
    // wavSampsPosition).
    std::vector<std::uint8_t> namesFile;
    bool namesFileWritable = false;  // false: an update with no names file writes nothing
    std::vector<std::uint8_t> wavSamps;
    int WavSampsHandle = 0;
    std::size_t wavSampsPosition = 0;
    std::int32_t rebuildReceived = 0;
    // PatchView's options as the download set them: the kind option
    // Option3D1(4 + NameKind), the memory option Option3D1(memory type), and
    // the synth list's column count.
    int kindOption = 0;
    int memoryOption = 0;
    int listColumns = 4;
};
NamesDownloadState& NamesDownload();

// 0 when every kind asked for was fetched and written, -1 when a kind
// failed (a MIDI read error, or a names file that could not be read or
// written). busy is EventsBusy: -1 while it runs, 0 on return.
int Update_PatchView(int what, int memoryType, std::int16_t& busy);

// One kind of the request kept in NamesDownload(): 0, or -1 after a MIDI
// read error.
int Get_All_Patch_Names(const NamesDownloadRequest& r);

// Lists the name of the last packet (LastSysexText) in PatchView's synth
// list, for the first packet of a memory number only: `length` characters
// from the 1-based `start`, control bytes as blanks; "--------" for the kind
// "No Sample". The list holds one row a memory number: the name takes row
// `memoryNumber` (the memory number its message names), also when that row
// was listed empty before. A rebuild also keeps sample and waveform messages.
void Store_Patch_Name(int length, int start, const std::string& kind, int memoryNumber, int packet);

// Appends a whole sample ("SA", 58 bytes, "LM  0040SA") or waveform ("WV",
// 44 bytes, "LM  0040WV") header message to "WAVSAMPS.DAT" being built;
// anything else, or a message that would pass its area, is left out.
void Write_Name_Record(const std::string& kind, int memoryNumber, const std::string& message);

}  // namespace corvane
