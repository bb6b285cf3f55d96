#pragma once
// The voice opened for editing: its record buffers (working copies beside the
// copies as read), the element edit buffers, the element slots of the editor
// toolbar, the block fingerprints and the editing state every editor reads.
//
// Index conventions: element headers and element data are kept by element
// number 1-4 within their kind (AFM or AWM), the slots by toolbar slot 1-4
// (buttons 2-5); entry 0 of those arrays is not used.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// Rows 0-12, columns 0-2 of block fingerprints; see ChecksumRow* below.
using ChecksumArray = std::array<std::array<std::int16_t, 3>, 13>;

// Rows and entries of ChecksumTable with a meaning of their own.
constexpr int ChecksumRowVoice = 0;       // (0,0) voice checksum, (0,1) header, (0,2) common block
constexpr int ChecksumRowAfmEdit = 9;     // (9,0) AfmEditBuffer when the current slot is AFM
constexpr int ChecksumRowAwmEdit = 10;    // (10,0) AwmEditBuffer when the current slot is AWM
constexpr int ChecksumRowSY99 = 11;       // (11,0) checksum of the SY99 extra message, 0 in an SY77 set
constexpr int ChecksumRowStructure = 10;  // (10,2): -2 after a mode change, -1 after an algorithm change
constexpr int ChecksumColStructure = 2;
// Rows of the element fingerprints: AFM element e at e, AWM element e at e + 4.
constexpr int ChecksumRowOfAfm(int element) {
    return element;
}
constexpr int ChecksumRowOfAwm(int element) {
    return element + 4;
}

struct LoadedVoice {
    // The voice message's head; no copy as read. Byte 32 is the mode.
    VoiceHeader CurVoiceHeader;
    VoiceCommon CurVoiceCommon;
    VoiceCommon CurVoiceCommonSaved;

    // By element number 1-4 within the kind; no copies as read.
    std::array<ElementHeader, 5> CurAfmElementHeaders{};
    std::array<ElementHeader, 5> CurAwmElementHeaders{};
    std::array<AfmElement, 5> CurAfmElements{};
    std::array<AwmElement, 5> CurAwmElements{};

    // By toolbar slot 1-4: the element headers in slot order (the common
    // editor and the parameter changes of group 3 write them) and each
    // slot's kind, "Afm" or "Awm" ("" for an unused slot).
    std::array<ElementHeader, 5> SlotElementHeaders{};
    std::array<std::string, 5> SlotElementKind{};

    // The element being edited.
    AfmElement AfmEditBuffer;
    AwmElement AwmEditBuffer;

    DrumVoiceMsg CurDrumVoice;
    DrumVoiceMsg CurDrumVoiceSaved;

    SY99EffectBlock CurSY99EffectBlock;
    SY99EffectBlock CurSY99EffectBlockSaved;
    // Working: 1-4 by element slot, 28-103 by drum key. As read: 1-4.
    std::array<SY99EffectInput, 121> CurSY99EffectInputs{};
    std::array<SY99EffectInput, 5> CurSY99EffectInputsSaved{};
    // Entries 0-80; 1-4 used, by element slot.
    std::array<SY99ElementWave, 81> CurSY99ElementWaves{};
    std::array<SY99ElementWave, 81> CurSY99ElementWavesSaved{};
    SY99DrumExtraMsg CurSY99DrumExtra;
    SY99DrumExtraMsg CurSY99DrumExtraSaved;

    ChecksumArray ChecksumTable{};
    // -1 where the element buffers of a ChecksumTable element row (1-4 AFM,
    // 5-8 AWM) hold an element of the loaded voice, read or added by a mode
    // change: a recorded fingerprint of 0 cannot tell this, real data may
    // sum to it. Cleared with the rows when a voice is loaded.
    std::array<std::int16_t, 9> ElementHeld{};

    std::int16_t CurVoiceMode = 0;     // VoiceMode of the loaded voice (10: drum voice)
    std::int16_t VoiceModeAsRead = 0;  // the mode the voice was read with (the mode editor's Reset)
    std::string CurVoiceName;          // ten characters, padded with blanks
    std::int16_t CurElementCount = 0;  // 1, 2 or 4; 1 for a loaded drum voice, 0 once it is packed

    // -1 from a successful read until the next load starts. The voice
    // checksum in (0,0) cannot tell this: a real voice may sum to 0.
    std::int16_t VoiceLoaded = 0;

    // The loaded voice's own place in the open set: its voice number (0 when
    // the read offset is at no row of the index), and its record (voice
    // message and SY99 extra message) as it stands there, as read or as last
    // stored. Storing compares the rebuilt record with it and writes the
    // voice back at this place, whatever voice the Voice List shows as current.
    std::int32_t VoicePlace = 0;
    std::vector<Byte> RecordAsRead;

    // Editing state.
    std::int16_t CurrentElement = 0;     // element slot 1-4 being edited
    std::int16_t ElementIsAwm = 0;       // -1 when the current element is an AWM element
    std::int16_t CurrentAfmElement = 0;  // the slot last chosen for an AFM element
    std::int16_t CurrentAwmElement = 0;  // the slot last chosen for an AWM element
    // The element slot (1-4) AfmEditBuffer and AwmEditBuffer were loaded from
    // (Select_Element_Buffer), 0 while a buffer holds no element of the
    // voice: cleared when a voice loads and when its mode changes. Storing
    // writes each buffer back to its own slot, and an element window sends
    // with its own type's slot, whichever element was chosen last.
    std::int16_t AfmEditSlot = 0;
    std::int16_t AwmEditSlot = 0;
    std::int16_t CurrentDrumNote = 0;    // the drum key being edited, 28-103
    std::int16_t EditorLoading = 0;      // -1 from an editor button until the next element button
    // Guards: -1 while an editor reloads and resends its values; negative
    // while a window fills its own controls (no change is stored or sent);
    // -1 while a page of the common or drum editor is being filled.
    std::int16_t ResetInProgress = 0;
    std::int16_t EventsBusy = 0;
    std::int16_t EditorPageLoading = 0;
};

// The one instance.
LoadedVoice& Loaded();

// The bulk checksum of a whole record, its fingerprint in ChecksumTable.
template <std::size_t N>
std::int16_t Fingerprint(const Record<N>& record) {
    return static_cast<std::int16_t>(Calc_Checksum(record.data(), N, 1, 0));
}

// The element in one toolbar slot (1-4) of a voice of a VoiceMode.
enum class ElementKind { None, Afm, Awm };
struct SlotElement {
    ElementKind kind = ElementKind::None;
    int number = 0;  // 1-4 within its kind
};
// None for a slot the mode does not have, a drum voice or a mode outside 0-9.
SlotElement ElementOfSlot(int mode, int slot);
// "Afm" or "Awm" ("" for None).
std::string KindText(ElementKind kind);

// The slot the edit buffer of an element kind was loaded from (AfmEditSlot,
// AwmEditSlot); 0 for none.
int EditSlotOf(const LoadedVoice& lv, ElementKind kind);
// The first sub-address an element editor of that kind sends with:
// 32 x (slot - 1); none while its buffer holds no element.
std::optional<int> ElementSubAddress(const LoadedVoice& lv, ElementKind kind);

}  // namespace corvane
