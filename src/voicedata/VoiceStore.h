#pragma once
// Bringing the edits of the loaded voice back into the open set: committing
// the editor buffers into the loaded voice, packing it into its bulk
// message(s) with fresh checksums, and storing it at its place in the
// working copy.
#include <cstdint>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// Results of CommitEditorBuffers.
constexpr int CommitDone = 0;
constexpr int CommitDrumVoice = -2;

// Writes the work of the editor last chosen on the toolbar (ProgramGlobals().LastEditorButton:
// -1 none, 1 the common or drum editor, 2-5 element slots 1-4) back into the
// loaded voice of `mode` and refreshes the fingerprints of ChecksumTable.
// CommitDone, or CommitDrumVoice after committing a drum voice.
int CommitEditorBuffers(int mode);

// Packs the loaded voice, in `mode`, into its voice message and, in an SY99
// set, the SY99 extra message after it, with fresh checksums. Returns the sum
// of the checksums written (0-254); a mode outside 0-10 shows "Can't read
// Voice to Output String" and returns 0 with an empty message. The as-read
// copies of the drum voice and the SY99 blocks take the working copies.
int BuildVoiceBulkMessage(std::vector<Byte>& message, int mode);

// SaveVoiceAsk values.
constexpr std::int16_t SaveVoiceNoQuestion = 0;
constexpr std::int16_t SaveVoiceAskYesNoCancel = -1;
constexpr std::int16_t SaveVoiceAskYesNo = -2;

// Offers to store the loaded voice and stores it at its own place in the
// working copy when it differs from the record there (or its structure
// changed). True when the loaded voice may go: stored, unchanged, the answer
// No, or no voice loaded. False when it must stay: Cancel, an ask value
// other than 0, -1 and -2, or a store that failed (after its message; the
// working copy and VoiceChanged are then as they were).
bool SaveVoiceToFile(std::int16_t ask);

// One action of the user on the set (choosing or opening a voice, a rename,
// an edit of the set, a drop on the Voice List) asks about the changed loaded
// voice at most once: while the outermost of these lives, the first answer
// to SaveVoiceToFile's question stands for every later ask (-1 or -2) of the
// action, without a second question; a Yes that found the voice as stored
// counts as answered. Actions nest; the outermost one holds the answer.
class OneVoiceQuestion {
public:
    OneVoiceQuestion();
    ~OneVoiceQuestion();
    OneVoiceQuestion(const OneVoiceQuestion&) = delete;
    OneVoiceQuestion& operator=(const OneVoiceQuestion&) = delete;
};

// A voice newly loaded within the action is asked about anew.
void ForgetVoiceQuestionAnswer();

// The loaded voice's place in the open set now: its remembered voice number
// while the working copy holds the voice there as read or last stored, else
// the one voice of the set that does; 0 when there is no such voice or more
// than one.
int LoadedVoicePlace();

// True when two voice records differ at most in their checksum bytes.
bool SameVoiceRecord(const std::vector<Byte>& a, const std::vector<Byte>& b);

// Results of StoreVoiceInWorkingCopy.
constexpr int StoreDone = 0;
constexpr int StoreRemoveFailed = -1;  // the voice could not be taken out
constexpr int StoreInsertFailed = -2;  // taken out, but the message could not go in: the set is put back
// Taken out, and neither the message nor the set as it was could be written:
// the working copy lacks the voice, which VoiceSet().Lost then describes.
constexpr int StorePutBackFailed = -3;

// Stores a voice in the working copy at its place: the edit operations take
// the voice out and insert the message where it was. A store that fails
// leaves the working copy as it was, or, when even that write fails, records
// the voice as lost (StorePutBackFailed).
int StoreVoiceInWorkingCopy(const std::vector<Byte>& message, int voiceNumber);

// Inserts the message of the lost voice (VoiceSet().Lost) at its place.
// StoreDone (the set is whole again) or StoreInsertFailed (still lost).
int PutBackLostVoice(const std::vector<Byte>& message);

// True when the loaded voice is the one the working copy lost.
bool LoadedVoiceIsLost();

}  // namespace corvane
