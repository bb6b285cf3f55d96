#pragma once
// The open voice set: its file state and its voice index.
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// One row of VoiceIndex. Row i (1..n): the byte offset of voice i in the
// working copy and its selection mark (-1 selected). Row n + 1: the end
// offset. Row 0: offset = n, the voice count; mark = the current voice.
struct VoiceIndexRow {
    std::int32_t offset = 0;
    std::int32_t mark = 0;
};

// Voices that a failed store took out of the working copy and could not put
// back. The set then lacks them: a save over the open file asks first, naming
// them, and while the last one is still loaded the next store puts it back in
// at its place.
struct LostVoice {
    std::vector<std::string> names;    // every voice lost, as stored; none: the set is whole
    int place = 0;                     // the last one's place (1..n+1), 0 once it cannot go back
    std::vector<std::uint8_t> record;  // the last one's record as the set held it
    bool Any() const { return !names.empty(); }
};

struct VoiceSetState {
    std::int16_t FileSynthType = 0;         // SynthTypeCode of the open set; 0 before the first open
    std::int16_t FileChanged = 0;           // -1 when the working copy differs from the user's file
    std::int16_t VoiceChanged = 0;          // -1 when the loaded voice differs from the working copy
    std::vector<VoiceIndexRow> VoiceIndex;  // rows 0..n+1
    std::vector<std::string> VoiceNames;    // entries 0..n, ten characters each, as stored
    std::int16_t ListUpdating = 0;          // -1 while the Voice List is being filled
    std::string LastOpenFolder;             // the folder last chosen in the Open dialog
    bool ProgressOn = false;                // the progress bar of a file operation is showing
    LostVoice Lost;                         // voices the working copy lost in failed stores

    // The number of voices indexed (row 0's offset), 0 when there is no index.
    int VoiceCount() const { return VoiceIndex.empty() ? 0 : VoiceIndex[0].offset; }
};

VoiceSetState& VoiceSet();

}  // namespace corvane
