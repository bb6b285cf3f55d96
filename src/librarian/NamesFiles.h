#pragma once
// The librarian's files in the program folder that hold what the connected
// synthesizer reported: the names files and the SY99's user sample and
// waveform configuration, "WAVSAMPS.DAT".
#include <cstddef>

#include "voicedata/VoiceRecords.h"

namespace corvane {

constexpr const char* Sy99NamesFileName = "SY99NAMS.DAT";
constexpr const char* Sy77NamesFileName = "SY77NAMS.DAT";
constexpr const char* WavSampsFileName = "WAVSAMPS.DAT";

// "WAVSAMPS.DAT": complete bulk dump messages (F0h to F7h) as received. From
// offset 0 the sample header messages (SampleHeader) back to back, at most
// 64, zero bytes after the last up to 3711; from 3712 the 64 waveform header
// messages (WaveformHeader) in memory-number order. Zero bytes wherever no
// message was written.
constexpr int WavSampsRecordCount = 64;
constexpr std::size_t WaveformAreaOffset = WavSampsRecordCount * SampleHeader::Size;
constexpr std::size_t WavSampsFileSize = WaveformAreaOffset + WavSampsRecordCount * WaveformHeader::Size;
static_assert(WaveformAreaOffset == 3712 && WavSampsFileSize == 6528);

// 0 when "SY99NAMS.DAT" is in the program folder and, with an SY99
// connected, "WAVSAMPS.DAT" too; -1 otherwise, and at once while the MIDI
// input or output is off. With an SY77 connected it is -1 as well: the
// names download would fetch that model's names, never the SY99's.
// Where the names are missing while the MIDI is on, this is the place for
// the first-run offer to download them; until the names download exists it
// answers -1 as if the user had deferred.
int Check_SY99_Name_Files();

}  // namespace corvane
