#pragma once
// The voice index of a voice set: where each voice record begins, and its
// name. The open set's index lives in VoiceSet().VoiceIndex / VoiceSet().VoiceNames; a
// file that is only a candidate (being opened) is indexed into a
// VoiceSetIndex of its own, so that a refused open leaves the open set's
// index untouched.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

// An index built apart from the open set: rows 0..n+1 and names 0..n, laid
// out as VoiceSet().VoiceIndex and VoiceSet().VoiceNames.
struct VoiceSetIndex {
    std::vector<VoiceIndexRow> rows;
    std::vector<std::string> names;
    int Count() const { return rows.empty() ? 0 : rows[0].offset; }
};

// The smallest voice record of any set: an SY77 voice of mode 5.
constexpr std::size_t SmallestVoiceRecord = 221;

// Walks `size` bytes of a voice set of model fileSynthType (1 SY77, 2 SY99)
// record by record. A record is the voice message of its mode's length (an
// SY99 set adds the extra message's length); its byte 1 must be 43h, its mode
// byte 0-10 and its last byte F7h. Nothing past `size` is read.
//
// Returns n >= 1 and fills out with every voice of the set; 0 for no bytes;
// -1 for a malformed set (out then holds the rows and names walked so far,
// without the end row). progressStep > 0 updates the progress bar at voices
// 1, 1 + step, 1 + 2 x step, ...
int IndexVoiceSet(const Byte* data, std::size_t size, int fileSynthType, VoiceSetIndex& out, int progressStep = 0);

// Indexes the file at path into out, with the status text and the progress
// bar of a long walk. The same results as IndexVoiceSet; -1 also when the
// file cannot be mapped.
int IndexVoiceFile(const std::string& path, int fileSynthType, VoiceSetIndex& out);

// Makes idx the open set's index. The marks of rows that exist in both keep
// their values when keepMarks (a re-index of the same set), as does row 0's
// mark (the current voice) in any case.
void CommitVoiceIndex(VoiceSetIndex&& idx, bool keepMarks);

// Indexes the file at path as the open set (VoiceSet().VoiceIndex, VoiceSet().VoiceNames).
// Returns n, 0 for a file of 0 bytes (the index is then empty), -1 when the
// file cannot be mapped or is malformed: the rows and names the walk reached
// are then written over the tables, everything else kept.
int BuildVoiceIndex(const std::string& path, int fileSynthType);

// The element-layout text of voice `voice` of the working copy at path, with
// its byte offset and mode; "Error" (mode left as it was) for a mode above 10,
// a voice outside the index, a header the file does not hold whole, or a
// working copy that cannot be read.
std::string GetVoiceTypeText(const std::string& path, int voice, std::int32_t& offset, std::int16_t& mode);

// EditOp values that RefreshVoiceList tells apart.
constexpr int EditOpFileOpened = -1;

// Sets the current voice and brings the Voice List up to date after a change
// of the set. Always returns 0.
int RefreshVoiceList(int page, int voice, int editOp);

}  // namespace corvane
