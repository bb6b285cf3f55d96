#pragma once
// The librarian's files in the program folder that hold what the connected
// synthesizer reported: the names files and the SY99's user sample and
// waveform configuration, "WAVSAMPS.DAT".
#include <cstddef>
#include <string>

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

// The first-run offer: when the names file (and, with an SY99 connected,
// the second file) is missing from the program folder, asks to download the
// names now and runs the download (Update_PatchView with `what`) under the
// notice frmInitWarning, offering retries after a failure. False when the
// files are there or the download ended without error; true while the names
// are still missing (the user deferred, cancelled or gave up).
bool Check_Name_Files(int what, const std::string& namesFile, const std::string& secondFile);

constexpr const char* InitTitle = "Corvane Initialisation";
constexpr const char* DeferredTitle = "Initialisation Deferred";
constexpr const char* ReadyTitle = "Ready to download";
constexpr const char* NamesRetryText = "An error occured whilst getting names - try again ?";

// 0 when "SY99NAMS.DAT" is in the program folder and "WAVSAMPS.DAT" too, or
// when the download the first-run offer ran ended without error; -1
// otherwise. -1 at once, with no offer, while the MIDI input or output is
// off, and with an SY77 connected: its download would fetch that model's
// names, never the SY99's.
int Check_SY99_Name_Files();

}  // namespace corvane
