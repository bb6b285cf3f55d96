#include "voicedata/ModeChange.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"

namespace corvane {

namespace {

constexpr int SlotCount = 4;

bool ValidMode(int mode) {
    return mode >= 0 && mode <= DrumMode;
}

// The element bits of a mode: AFM elements in bits 0-3, AWM elements in 4-7.
int ElementBits(int mode) {
    if (mode == DrumMode) return 0;
    const VoiceLayout& layout = LayoutOfMode(mode);
    return ((1 << layout.afmCount) - 1) | (((1 << layout.awmCount) - 1) << 4);
}

// Reads `length` bytes at `at` of a program data file; false when the file
// cannot be read or is too short to hold them.
bool ReadDataFile(const std::string& name, std::int64_t at, std::size_t length, std::vector<Byte>& out) {
    ViewPtr view = Sys().files->MapFileView(ProgramGlobals().ProgramDir + name, AccessRead);
    if (!view || view->size() < static_cast<std::size_t>(at) + length) return false;
    out.assign(view->data() + at, view->data() + at + static_cast<std::int64_t>(length));
    return true;
}

void ShowMissing(const std::string& name) {
    ShowMessage("A file:" + ProgramGlobals().ProgramDir + name + " needed to change mode cannot be found or opened",
                MsgIcon::Critical);
}

template <std::size_t N>
void CopyFrom(Record<N>& record, const std::vector<Byte>& from, std::size_t at) {
    std::memcpy(record.data(), from.data() + at, N);
}

// The per-slot SY99 data of the loaded voice.
struct SY99Slots {
    std::array<SY99EffectInput, SlotCount + 1> inputs{};
    std::array<SY99ElementWave, SlotCount + 1> waves{};
};

SY99Slots TakeSY99Slots(const LoadedVoice& lv) {
    SY99Slots s;
    for (std::size_t slot = 1; slot <= SlotCount; ++slot) {
        s.inputs[slot] = lv.CurSY99EffectInputs[slot];
        s.waves[slot] = lv.CurSY99ElementWaves[slot];
    }
    return s;
}

void SetSY99Default(LoadedVoice& lv, std::size_t slot) {
    std::memcpy(lv.CurSY99EffectInputs[slot].data(), SY99DefaultInput, SY99EffectInput::Size);
    std::memcpy(lv.CurSY99ElementWaves[slot].data(), SY99DefaultWave, SY99ElementWave::Size);
}

// The slot of an element in a mode, 0 when the mode lacks it.
int SlotOf(int mode, SlotElement element) {
    for (int s = 1; s <= ElementCountOfMode(mode); ++s) {
        const SlotElement e = ElementOfSlot(mode, s);
        if (e.kind == element.kind && e.number == element.number) return s;
    }
    return 0;
}

// The SY99 data is kept by slot, and the slots list AFM elements before AWM
// elements: a change of the AFM count renumbers the AWM elements' slots. An
// element both modes have takes its data to its new slot, and an element new
// to the voice whose slot that data left gets the defaults, so no element
// ends up with another's effect inputs and wave.
void MoveSY99DataWithElements(LoadedVoice& lv, int newMode, int oldMode, const SY99Slots& before) {
    if (oldMode == DrumMode || newMode == DrumMode) return;
    const int oldCount = ElementCountOfMode(oldMode);
    for (int s = 1; s <= ElementCountOfMode(newMode); ++s) {
        const auto slot = static_cast<std::size_t>(s);
        const int from = SlotOf(oldMode, ElementOfSlot(newMode, s));
        if (from != 0) {
            if (from == s) continue;
            lv.CurSY99EffectInputs[slot] = before.inputs[static_cast<std::size_t>(from)];
            lv.CurSY99ElementWaves[slot] = before.waves[static_cast<std::size_t>(from)];
        } else if (s <= oldCount && SlotOf(newMode, ElementOfSlot(oldMode, s)) != 0) {
            SetSY99Default(lv, slot);
        }
    }
}

// A voice message head in `mode`: the mode byte and the byte count of its
// message (the head of a voice in another mode carries the other's count).
void SetHeadMode(Byte* head, int mode, std::size_t messageLength) {
    head[VoiceHeader::Mode] = static_cast<Byte>(mode);
    SetByteCount(head, messageLength);
}

void MakeDrumVoice(LoadedVoice& lv, const std::vector<Byte>& drum, const std::vector<Byte>* sy99Extra) {
    const bool fromDrum = lv.CurVoiceMode == DrumMode;
    // The whole record from the initial drum voice (frame, identifier,
    // every field, the drum keys), then the voice's own head and what it
    // shares with the common block.
    VoiceHeader head = lv.CurVoiceHeader;
    if (fromDrum) std::memcpy(head.data(), lv.CurDrumVoice.data(), VoiceHeader::Size);
    SetHeadMode(head.data(), DrumMode, DrumVoiceMsg::Size);
    CopyFrom(lv.CurDrumVoice, drum, 0);
    std::memcpy(lv.CurDrumVoice.data(), head.data(), VoiceHeader::Size);
    lv.CurVoiceHeader = head;
    if (!fromDrum) {
        const VoiceCommon& c = lv.CurVoiceCommon;
        std::memcpy(lv.CurDrumVoice.data() + DrumVoiceMsg::Effects, c.data(), SY77EffectBlock::Size);
        lv.CurDrumVoice[89] = c[45];
        lv.CurDrumVoice[90] = c[46];
        lv.CurDrumVoice[95] = c[52];
        lv.CurDrumVoice[96] = c[53];
        lv.CurDrumVoice[97] = c[54];
    }
    if (sy99Extra) {
        SetHeadMode(lv.CurSY99EffectBlock.data(), DrumMode, SY99DrumExtraMsg::Size);
        CopyFrom(lv.CurSY99DrumExtra, *sy99Extra, 0);
        std::memcpy(lv.CurSY99DrumExtra.data(), lv.CurSY99EffectBlock.data(), SY99EffectBlock::Size);
    }
    VoiceSet().FileChanged = -1;
    VoiceSet().VoiceChanged = -1;
}

void FillElements(LoadedVoice& lv, int newMode, int elementMask, int sy99Mask, const std::vector<Byte>& mode8) {
    // The initial mode 8 voice: AFM element 1 (header 0), AWM element 1 (header 1).
    const VoiceRecords t = UnpackVoiceRecord(mode8.data(), 8, false);
    auto& table = lv.ChecksumTable;
    for (int bit = 0; bit < 8; ++bit) {
        if ((elementMask & (1 << bit)) == 0) continue;
        const bool afm = bit < 4;
        const int number = bit % 4 + 1;
        const auto e = static_cast<std::size_t>(number);
        const auto row = static_cast<std::size_t>(afm ? ChecksumRowOfAfm(number) : ChecksumRowOfAwm(number));
        // The voice had this element before: it keeps its data.
        if (table[row][0] != 0 || lv.ElementHeld[row] == -1) continue;
        lv.ElementHeld[row] = -1;
        if (afm) {
            lv.CurAfmElements[e] = t.afm[0];
            lv.CurAfmElementHeaders[e] = t.elementHeaders[0];
            table[row][0] = Fingerprint(lv.CurAfmElements[e]);
            table[row][1] = Fingerprint(lv.CurAfmElementHeaders[e]);
        } else {
            lv.CurAwmElements[e] = t.awm[0];
            lv.CurAwmElementHeaders[e] = t.elementHeaders[1];
            table[row][0] = Fingerprint(lv.CurAwmElements[e]);
            table[row][1] = Fingerprint(lv.CurAwmElementHeaders[e]);
        }
    }
    if (lv.CurVoiceMode == DrumMode) {
        // A drum voice has no common block: the initial one, under the
        // voice's own head. Nothing of an earlier voice stays in it.
        std::memcpy(lv.CurVoiceHeader.data(), lv.CurDrumVoice.data(), VoiceHeader::Size);
        lv.CurVoiceCommon = t.common;
        lv.CurVoiceCommonSaved = lv.CurVoiceCommon;
    }
    SetHeadMode(lv.CurVoiceHeader.data(), newMode, static_cast<std::size_t>(LayoutOfMode(newMode).length));
    if (sy99Mask == SY77SetMask) return;
    SetHeadMode(lv.CurSY99EffectBlock.data(), newMode, static_cast<std::size_t>(SY99ExtraLengthOfMode(newMode)));
    for (int bit = 0; bit < SlotCount; ++bit)
        if (sy99Mask & (1 << bit)) SetSY99Default(lv, static_cast<std::size_t>(bit + 1));
}

}  // namespace

int ElementMaskOfChange(int newMode, int oldMode) {
    if (newMode == DrumMode) return DrumElementMask;
    return ElementBits(newMode) & ~ElementBits(oldMode);
}

int SY99MaskOfChange(int newMode, int oldMode, int fileSynthType) {
    if (fileSynthType != SynthSY99) return SY77SetMask;
    if (newMode == DrumMode) return DrumElementMask;
    const int oldCount = ElementCountOfMode(oldMode);  // 0 for a drum voice
    int mask = 0;
    for (int n = oldCount + 1; n <= ElementCountOfMode(newMode); ++n) mask |= 1 << (n - 1);
    return mask;
}

int Load_Mode_Init_Data(int newMode, int elementMask, int sy99Mask) {
    if (!ValidMode(newMode)) return -1;
    const bool drum = elementMask == DrumElementMask;
    std::vector<Byte> init, sy99Extra;
    const bool read = drum ? ReadDataFile(AllInitFileName, AllInitDrumAt, DrumVoiceMsg::Size, init)
                           : ReadDataFile(AllInitFileName, AllInitMode8At, LayoutOfMode(8).length, init);
    if (!read) {
        ShowMissing(AllInitFileName);
        return -1;
    }
    const bool sy99Drum = drum && sy99Mask != SY77SetMask;
    if (sy99Drum && !ReadDataFile(SY99DrumFileName, SY99DrumExtraAt, SY99DrumExtraMsg::Size, sy99Extra)) {
        ShowMissing(SY99DrumFileName);
        return -1;
    }

    LoadedVoice& lv = Loaded();
    if (drum)
        MakeDrumVoice(lv, init, sy99Drum ? &sy99Extra : nullptr);
    else
        FillElements(lv, newMode, elementMask, sy99Mask, init);
    return 0;
}

int Change_Voice_Mode(int newMode, int oldMode) {
    if (VoiceSet().VoiceChanged == -1) CommitEditorBuffers(oldMode);
    if (!ValidMode(newMode) || !ValidMode(oldMode)) return -1;
    LoadedVoice& lv = Loaded();
    const int synth = VoiceSet().FileSynthType;
    const SY99Slots before = TakeSY99Slots(lv);
    if (Load_Mode_Init_Data(newMode, ElementMaskOfChange(newMode, oldMode),
                            SY99MaskOfChange(newMode, oldMode, synth)) != 0)
        return -1;
    if (synth == SynthSY99) MoveSY99DataWithElements(lv, newMode, oldMode, before);
    lv.CurVoiceMode = static_cast<std::int16_t>(newMode);

    std::vector<Byte> message;
    const int sum = BuildVoiceBulkMessage(message, newMode);
    auto& table = lv.ChecksumTable;
    table[ChecksumRowVoice][0] = static_cast<std::int16_t>(sum);
    table[ChecksumRowVoice][1] = static_cast<std::int16_t>(Calc_Checksum(message.data(), VoiceHeader::Size, 1, 0));
    table[ChecksumRowVoice][2] =
        newMode == DrumMode
            ? 0
            : static_cast<std::int16_t>(Calc_Checksum(message.data() + VoiceHeader::Size, VoiceCommon::Size, 1, 0));
    table[ChecksumRowStructure][ChecksumColStructure] = -2;
    // The edit buffers were committed into the old layout; their slots are
    // gone with it.
    lv.AfmEditSlot = 0;
    lv.AwmEditSlot = 0;
    return 0;
}

}  // namespace corvane
