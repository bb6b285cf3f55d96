#pragma once
// Putting voices of the open set into the synthesizer: one voice into its
// edit buffer, as every choice in the Voice List does. The records are read
// from the working copy; sending never changes it.
#include <cstdint>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// The page the synthesizer is made to show after a voice reached its edit
// buffer.
constexpr int EditBufferVoicePage = 230;
constexpr const char* OutputFailedText = "Output Failed";

// Sends the voice at `offset` of the set file at `path` (its VoiceMode
// `mode`) to the synthesizer's edit buffer: the voice message, then in an
// SY99 set its SY99 extra message, each as a long message of its own, then
// page 230 keyed. Nothing at all while the MIDI output is off, and nothing
// when the file cannot be read or does not hold the whole record there.
void Send_Voice_To_Edit_Buffer(const std::string& path, std::int32_t offset, std::int16_t mode);

// Makes a bulk dump message one for the edit buffer (memory type 7Fh at byte
// 31, counted from 1), writes its new checksum and sends it. 0 sent; -1 after
// "Output Failed" (a refused send), or for a message too short to be a bulk
// dump (nothing sent).
int Send_Voice_Dump(std::vector<Byte>& message);

}  // namespace corvane
