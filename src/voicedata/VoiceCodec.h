#pragma once
// Cutting a voice message (and, in an SY99 set, its extra message) into its
// records, and joining the records into messages again.
#include <array>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

struct VoiceRecords {
    int mode = 0;
    VoiceHeader header;
    VoiceCommon common;  // not used by a drum voice
    std::array<ElementHeader, 4> elementHeaders{};
    std::array<AfmElement, 4> afm{};
    std::array<AwmElement, 4> awm{};
    DrumVoiceMsg drum;  // a drum voice's whole message (its head equals `header`)

    bool hasSY99Extra = false;
    SY99EffectBlock sy99Effect;
    std::array<SY99EffectInput, 4> sy99Inputs{};
    std::array<SY99ElementWave, 4> sy99Waves{};
    SY99DrumExtraMsg sy99Drum;  // a drum voice's whole extra message
};

enum CutResult {
    CutOk = 0,
    CutTooShort = -1,  // fewer bytes than the message's length
    CutBadFrame = -2,  // F0h 43h .. 7Ah, identifier or closing F7h wrong
    CutBadMode = -3,   // mode byte above 10
    CutBadExtra = -4,  // the SY99 extra message is missing, short or malformed
};

// True when `available` bytes at `data` begin with a whole voice message
// whose frame bytes agree with its mode's length; `mode` receives the mode.
CutResult CheckVoiceFrame(const Byte* data, std::size_t available, int& mode);
// The same for an SY99 extra message of a voice of that mode.
CutResult CheckSY99ExtraFrame(const Byte* data, std::size_t available, int mode);

// Cuts the voice message at `data` (and its SY99 extra message after it when
// withSY99Extra) into records. Nothing is read past `available`.
CutResult CutVoiceMessage(const Byte* data, std::size_t available, bool withSY99Extra, VoiceRecords& out);

// Cuts a record into records without looking at its frame: the voice message
// of VoiceMode `mode` (0-10) at `data` and, when withSY99Extra, its SY99 extra
// message right after it. The caller has the whole record: LayoutOfMode(mode)
// .length bytes, plus SY99ExtraLengthOfMode(mode) with the extra message.
VoiceRecords UnpackVoiceRecord(const Byte* data, int mode, bool withSY99Extra);

// Records of a blank voice of a mode: the frame bytes, identifiers, mode
// byte and byte counts of the voice message (and of its SY99 extra message
// when withSY99Extra) set, every other byte 0, the name ten blanks.
VoiceRecords BlankVoiceRecords(int mode, bool withSY99Extra);

// Joins the records into the voice message (and its extra message when the
// records carry one), with fresh checksums.
std::vector<Byte> JoinVoiceMessage(const VoiceRecords& records);

}  // namespace corvane
