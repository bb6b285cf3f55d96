#pragma once
// The one edit engine: every cut, copy, paste and delete of voices in the
// open set or of patches in PatchView's patch buffer, every drop into the
// set, and the storing of an edited voice go through EditVoiceData. It
// builds the new stream in memory, checks that it still parses into whole
// items (and, for the open set, that it indexes), writes it back, and
// refreshes the list that shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// EditTargetTag: the Tag of the list an edit applies to.
constexpr const char* TagVoiceList = "VoiceList";    // the working copy
constexpr const char* TagVoiceFocus = "VoiceFocus";  // the working copy (dragged voices)
constexpr const char* TagSYSource = "SYSource";      // the working copy
constexpr const char* TagSYBuffer = "SYBuffer";      // the patch buffer

// EditOp.
constexpr int EditOpCut = 0;
constexpr int EditOpCopy = 1;
constexpr int EditOpPaste = 2;
constexpr int EditOpDelete = 3;
constexpr int EditOpRemoveCurrent = 4;   // the current item, without question
constexpr int EditOpInsert = 5;          // the given bytes before the current item, without question
constexpr int EditOpInsertReceived = 6;  // the given bytes before the current item, with question

// The snapshot an edit works on: (i, 1) offsets of items 1..n with (n+1, 1)
// the stream's end, (0, 1) n; (i, 0) -1 for a selected item, (0, 0) the
// current item.
struct EditSnapshot {
    std::vector<std::int32_t> offset;  // rows 0..n+1
    std::vector<std::int32_t> mark;    // rows 0..n+1
    std::vector<std::string> labels;   // entry texts 1..n (the patch buffer)
    int Count() const { return offset.empty() ? 0 : offset[0]; }
    int Current() const { return mark.empty() ? 0 : mark[0]; }
};

struct EditState {
    // The clip store: the items of the last cut or copy, back to back. It
    // grows as items are added (no fixed size), and remembers the model of
    // the stream its items came from (1 SY77, 2 SY99), so that they are
    // counted in the form they arrived in.
    bool clipExists = false;
    std::vector<Byte> ClipStore;
    std::int32_t ClipStoreUsed = 0;
    int clipModel = 0;

    // Set when EditOp 4 found a one-voice set and left it alone: the EditOp 5
    // that follows then replaces the whole set. A set that has one voice only
    // because EditOp 4 just took the other out is not replaced.
    bool storeIntoOneVoiceSet = false;

    // -1 while entries of a PatchView list are being dragged.
    std::int16_t DragActive = 0;

    // The running edit.
    std::string target;
    EditSnapshot snapshot;
};

EditState& Edits();

// The name EditOpName gives an EditOp for the confirmation question.
std::string EditOpName(int op);

// Runs one edit. bytes and count are used by EditOp 5 and 6 only. Returns -1
// when the edit failed, was refused or was cancelled (the stream is then as
// it was), 0 when it was made.
int EditVoiceData(const std::string& tag, int op, const Byte* bytes = nullptr, std::int32_t count = 0);

// The steps of EditVoiceData, open for tests.
void SnapshotEditSelection();
int ConfirmEdit(int op, const EditSnapshot& snapshot);

}  // namespace corvane
