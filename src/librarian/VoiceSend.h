#pragma once
// Putting voices of the open set into the synthesizer: one voice into its
// edit buffer, as every choice in the Voice List does, or the page the Voice
// List shows into its voice memory. The records are read from the working
// copy; sending never changes it.
#include <cstdint>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// The page the synthesizer is made to show after a voice reached its edit
// buffer.
constexpr int EditBufferVoicePage = 230;
// The synthesizer's voice memory: 64 memories, banks A-D of 16; a page of
// the Voice List is as many voices.
constexpr int VoiceMemories = 64;
constexpr const char* NoDataToSendText = "Please open a file before sending data";
constexpr const char* NoDataToSendTitle = "No data to send";
constexpr const char* SendingVoicesText = "Please Wait - Sending Voice(s) to MIDI";
constexpr const char* CannotSetUpVoicesText = "Can't setup voice data to send - try restarting Corvane";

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

// The Send submenu's "64 Voi&ces": the page the Voice List shows (set
// numbers s + 1 to s + 64, s = (page - 1) x 64; fewer on the last page) goes
// to the synthesizer's voice memory after the bank D check, voice k of the
// page into memory k - 1. Each record goes out as one long message (in an
// SY99 set the voice message and its SY99 extra message together), each
// message with the device number, memory type 0, the memory number and its
// own checksum. The status line counts the voices sent and shows its
// caption again at the end. Without an open set "Please open a file before
// sending data"; a refused send stops at that voice with "Output Failed"; a
// working copy that cannot be read, or a record the index does not find
// whole in it, stops with "Can't setup voice data to send - try restarting
// Corvane".
void Send_Voice_Set();

}  // namespace corvane
