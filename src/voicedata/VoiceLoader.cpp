#include "voicedata/VoiceLoader.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/ModeChange.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"

namespace corvane {

namespace {

constexpr const char* CantReadText = "Can't read Voice to Buffer";
constexpr const char* CorruptedText =
    "File appears to be corrupted - if you are editing DO NOT SAVE the file with the present name. Reload the file "
    "and reenter your editing changes";
constexpr const char* VoiceChecksumQuestion = "Checksum error - fix it?";
constexpr const char* SY99ChecksumQuestion =
    "SY99 additional voice data contains a checksum error - do you want to fix it?";
constexpr const char* ChecksumNotFixedText = "The checksum could not be corrected in the working copy";

// Toolbar buttons of the element slots 1-4.
constexpr int FirstSlotButton = 2;
constexpr int LoaderSlotCount = 4;

// The name field of a head: trailing blanks removed, padded again to ten.
std::string NameOf(const Byte* field) {
    std::string name(reinterpret_cast<const char*>(field), VoiceHeader::NameLength);
    name.erase(name.find_last_not_of(' ') + 1);
    name.resize(VoiceHeader::NameLength, ' ');
    return name;
}

// Writes the right checksum byte over a wrong one in the set file; the rest
// of the file stays as it is.
bool FixChecksumByte(const std::string& setFile, std::int64_t position, Byte checksum) {
    Files& files = *Sys().files;
    const int handle = files.OpenFileHandle(setFile);
    if (handle == 0) return false;
    const bool written = files.WriteAt(handle, position, &checksum, 1);
    return files.CloseFileHandle(handle) == -1 && written;
}

// Tests one message of the record whose checksum, computed from its data, is
// `computed`. Returns false for a corrupted message. A wrong checksum in a
// well-framed message is offered for correction: Yes corrects the byte in the
// set file, No leaves it; the loading goes on either way.
bool CheckMessage(const std::vector<Byte>& record, std::size_t start, std::size_t length, int computed,
                  const char* question, const std::string& setFile, std::int64_t fileOffset) {
    const std::size_t checksumAt = start + length - 2;
    if (record[checksumAt] == computed) return true;
    if (record[start] != SysexStart || record[start + length - 1] != SysexEnd) {
        ShowMessage(CorruptedText, MsgIcon::Critical);
        return false;
    }
    if (ShowMessage(question, MsgIcon::Exclamation, MsgButtons::YesNo) == MsgAnswer::Yes) {
        if (FixChecksumByte(setFile, fileOffset + static_cast<std::int64_t>(checksumAt), static_cast<Byte>(computed)))
            VoiceSet().FileChanged = -1;
        else
            ShowMessage(ChecksumNotFixedText, MsgIcon::Exclamation);
    }
    return true;
}

// Takes the elements (or the drum voice) of the records into the buffers,
// with their fingerprints.
void TakeElements(LoadedVoice& lv, const VoiceRecords& r) {
    if (r.mode == DrumMode) {
        lv.CurDrumVoiceSaved = r.drum;
        return;
    }
    auto& table = lv.ChecksumTable;
    const VoiceLayout& layout = LayoutOfMode(r.mode);
    // The headers lie in message order, AFM elements before AWM elements.
    for (int i = 1; i <= layout.afmCount; ++i) {
        const auto e = static_cast<std::size_t>(i);
        lv.CurAfmElementHeaders[e] = r.elementHeaders[e - 1];
        lv.CurAfmElements[e] = r.afm[e - 1];
        table[e][1] = Fingerprint(lv.CurAfmElementHeaders[e]);
        table[e][0] = Fingerprint(lv.CurAfmElements[e]);
        lv.ElementHeld[e] = -1;
    }
    for (int i = 1; i <= layout.awmCount; ++i) {
        const auto e = static_cast<std::size_t>(i);
        const auto row = static_cast<std::size_t>(ChecksumRowOfAwm(i));
        lv.CurAwmElementHeaders[e] = r.elementHeaders[static_cast<std::size_t>(layout.afmCount + i - 1)];
        lv.CurAwmElements[e] = r.awm[e - 1];
        table[row][1] = Fingerprint(lv.CurAwmElementHeaders[e]);
        table[row][0] = Fingerprint(lv.CurAwmElements[e]);
        lv.ElementHeld[row] = -1;
    }
}

// Takes the SY99 extra message of the records into the buffers: as read,
// and (but for a drum voice) as the working copies too.
void TakeSY99Part(LoadedVoice& lv, const VoiceRecords& r) {
    if (r.mode == DrumMode) {
        lv.CurSY99DrumExtraSaved = r.sy99Drum;
        return;
    }
    lv.CurSY99EffectBlockSaved = r.sy99Effect;
    lv.CurSY99EffectBlock = lv.CurSY99EffectBlockSaved;
    for (int i = 1; i <= ElementCountOfMode(r.mode); ++i) {
        const auto e = static_cast<std::size_t>(i);
        lv.CurSY99EffectInputsSaved[e] = r.sy99Inputs[e - 1];
        lv.CurSY99ElementWavesSaved[e] = r.sy99Waves[e - 1];
        lv.CurSY99EffectInputs[e] = lv.CurSY99EffectInputsSaved[e];
        lv.CurSY99ElementWaves[e] = lv.CurSY99ElementWavesSaved[e];
    }
}

// Copies the record out of the set file; false when it cannot be had whole.
bool CopyRecord(const std::string& setFile, std::int64_t offset, std::size_t size, std::vector<Byte>& record) {
    Globals& g = ProgramGlobals();
    g.SetView = Sys().files->MapFileView(setFile, AccessRead);
    if (!g.SetView) return false;
    const bool inside = offset >= 0 && static_cast<std::uint64_t>(offset) + size <= g.SetView->size();
    if (inside) {
        const auto* from = g.SetView->data() + offset;
        record.assign(from, from + size);
    }
    Sys().files->UnmapView(g.SetView);
    return inside;
}

// The voice of the open set's index that begins at `offset`, 0 for none.
std::int32_t VoiceNumberAt(std::int64_t offset) {
    const auto& index = VoiceSet().VoiceIndex;
    const int n = VoiceSet().VoiceCount();
    for (int v = 1; v <= n && static_cast<std::size_t>(v) < index.size(); ++v)
        if (index[static_cast<std::size_t>(v)].offset == offset) return v;
    return 0;
}

// The element buttons emptied, disabled and hidden.
void HideSlotButtons(Ui& ui) {
    for (int b = FirstSlotButton; b < FirstSlotButton + LoaderSlotCount; ++b) {
        ui.SetEditorButtonCaption(b, "");
        ui.SetEditorButtonEnabled(b, false);
        ui.SetEditorButtonVisible(b, false);
    }
}

// Fills the element slots of a voice that is not a drum voice and shows its
// toolbar: "Common" (which takes the focus) and one button per element
// ("Afm1", "Awm1", ...).
void SetupElementSlots(LoadedVoice& lv, Ui& ui, int mode) {
    lv.CurVoiceHeader[VoiceHeader::Mode] = static_cast<Byte>(mode);
    lv.CurVoiceName = NameOf(lv.CurVoiceHeader.data() + VoiceHeader::Name);
    for (int s = 1; s <= LoaderSlotCount; ++s) lv.SlotElementKind[static_cast<std::size_t>(s)].clear();
    for (int s = 1; s <= lv.CurElementCount; ++s) {
        const auto slot = static_cast<std::size_t>(s);
        const SlotElement e = ElementOfSlot(mode, s);
        const auto number = static_cast<std::size_t>(e.number);
        lv.SlotElementHeaders[slot] =
            e.kind == ElementKind::Afm ? lv.CurAfmElementHeaders[number] : lv.CurAwmElementHeaders[number];
        lv.ChecksumTable[slot][2] = Fingerprint(lv.SlotElementHeaders[slot]);
        lv.SlotElementKind[slot] = KindText(e.kind);
        ui.SetEditorButtonEnabled(FirstSlotButton + s - 1, true);
        ui.SetEditorButtonCaption(FirstSlotButton + s - 1, KindText(e.kind) + std::to_string(e.number));
    }
    ui.SetEditorButtonCaption(1, "Common");
    ui.SetEditorFrameVisible(0, true);
    ui.SetEditorFrameVisible(1, true);
    ui.SetEditorFrameVisible(2, false);
    for (int b = FirstSlotButton; b < FirstSlotButton + LoaderSlotCount; ++b)
        if (ui.EditorButtonCaption(b).starts_with("A")) ui.SetEditorButtonVisible(b, true);
    ui.SetToolbarVisible(true);
    ui.SetToolbarEnabled(true);
    ui.FocusEditorButton(1);
}

void SetupDrumVoice(LoadedVoice& lv, Ui& ui) {
    lv.CurVoiceName = NameOf(lv.CurDrumVoiceSaved.data() + VoiceHeader::Name);
    ui.SetEditorFrameVisible(1, false);
    ui.SetEditorFrameVisible(2, false);
    ui.SetEditorFrameVisible(0, true);
    ui.SetToolbarEnabled(true);
    ui.SetToolbarVisible(true);
    ui.SetEditorButtonCaption(1, "Drum Edit");
    ui.SetStatus(lv.CurVoiceName + " loaded : click drum edit to edit voice");
    lv.CurElementCount = 1;
    lv.CurDrumVoice = lv.CurDrumVoiceSaved;
    if (VoiceSet().FileSynthType == SynthSY99) {
        lv.CurSY99DrumExtra = lv.CurSY99DrumExtraSaved;
        std::memcpy(lv.CurSY99EffectBlock.data(), lv.CurSY99DrumExtra.data(), SY99EffectBlock::Size);
    }
}

}  // namespace

int Read_Voice_To_Buffer(const std::string& setFile, int m, std::int64_t offset) {
    if (m < 0 || m > DrumMode) {
        ShowMessage(CantReadText, MsgIcon::None);
        return -1;
    }
    const int synth = VoiceSet().FileSynthType;
    const auto length = static_cast<std::size_t>(LayoutOfMode(m).length);
    // The SY99 extra message that follows the voice in an SY99 set.
    const std::size_t w = synth == SynthSY99 ? static_cast<std::size_t>(SY99ExtraLengthOfMode(m)) : 0;
    std::vector<Byte> record;
    if ((synth != SynthSY77 && synth != SynthSY99) || !CopyRecord(setFile, offset, length + w, record)) {
        ShowMessage(CantReadText, MsgIcon::None);
        return -1;
    }

    const VoiceRecords r = UnpackVoiceRecord(record.data(), m, w > 0);
    LoadedVoice& lv = Loaded();
    lv.VoiceModeAsRead = static_cast<std::int16_t>(m);
    auto& table = lv.ChecksumTable;
    lv.CurVoiceHeader = r.header;
    table[0][1] = Fingerprint(lv.CurVoiceHeader);
    lv.CurVoiceName = NameOf(lv.CurVoiceHeader.data() + VoiceHeader::Name);
    if (m < DrumMode) {
        lv.CurVoiceCommonSaved = r.common;
        table[0][2] = Fingerprint(lv.CurVoiceCommonSaved);
        lv.CurVoiceCommon = lv.CurVoiceCommonSaved;
    }
    TakeElements(lv, r);
    if (w > 0) TakeSY99Part(lv, r);

    // The voice checksum from the identifier to the last data byte of the
    // voice message; the SY99 part's own from its identifier on.
    const int voiceSum = Calc_Checksum(record.data(), length, 7, 2);
    table[0][0] = static_cast<std::int16_t>(voiceSum);
    if (!CheckMessage(record, 0, length, voiceSum, VoiceChecksumQuestion, setFile, offset)) return -1;
    if (w > 0) {
        const int partSum = Calc_Checksum(record.data() + length, w, 7, 2);
        table[ChecksumRowSY99][0] = static_cast<std::int16_t>(partSum);
        if (!CheckMessage(record, length, w, partSum, SY99ChecksumQuestion, setFile, offset)) return -1;
    }
    lv.VoiceLoaded = -1;
    lv.RecordAsRead = std::move(record);
    lv.VoicePlace = VoiceNumberAt(offset);
    return 0;
}

bool StoreChangedVoiceFirst() {
    return Loaded().VoiceLoaded != -1 || VoiceSet().VoiceChanged != -1 || SaveVoiceToFile(SaveVoiceAskYesNoCancel);
}

int SetupVoiceEditors(const std::string& setFile, int m, int changeModeFlag, std::int64_t offset) {
    LoadedVoice& lv = Loaded();
    const int loadedMode = lv.CurVoiceHeader[VoiceHeader::Mode];
    if (changeModeFlag == -1) {
        if (m != loadedMode && Change_Voice_Mode(m, loadedMode) == -1) return SetupFailed;
    } else {
        // Cancel (or a failed store) keeps the loaded voice and its changes.
        if (!StoreChangedVoiceFirst()) return SetupCancelled;
        for (int row = 0; row <= ChecksumRowSY99; ++row) lv.ChecksumTable[static_cast<std::size_t>(row)].fill(0);
        lv.ElementHeld.fill(0);
        lv.AfmEditSlot = 0;
        lv.AwmEditSlot = 0;
        lv.VoiceLoaded = 0;
        if (Read_Voice_To_Buffer(setFile, m, offset) == -1) return SetupFailed;
        // The buffers now hold the voice as the set holds it: nothing of it
        // is unsaved, and a later question of the action is about this voice.
        VoiceSet().VoiceChanged = 0;
        ForgetVoiceQuestionAnswer();
    }
    if (m < 0 || m > DrumMode) return SetupFailed;

    Ui& ui = *Sys().ui;
    HideSlotButtons(ui);
    lv.CurElementCount = static_cast<std::int16_t>(ElementCountOfMode(m));
    lv.CurVoiceMode = static_cast<std::int16_t>(m);
    if (m == DrumMode)
        SetupDrumVoice(lv, ui);
    else
        SetupElementSlots(lv, ui, m);
    return SetupOk;
}

void Select_Element_Buffer(int mode, int slot) {
    CallIfWired(ProgramWiring().Init_Param_Max_Tables);
    LoadedVoice& lv = Loaded();
    Ui& ui = *Sys().ui;
    if (mode < 0 || mode >= DrumMode) {
        ShowMessage("Can't Identify Voice Type", MsgIcon::Exclamation);
    } else {
        // A one-element mode takes its element whatever the slot.
        const int taken = ElementCountOfMode(mode) == 1 ? 1 : slot;
        const SlotElement e = ElementOfSlot(mode, taken);
        const auto number = static_cast<std::size_t>(e.number);
        if (e.kind == ElementKind::Afm) {
            lv.AfmEditBuffer = lv.CurAfmElements[number];
            lv.AfmEditSlot = static_cast<std::int16_t>(taken);
        }
        if (e.kind == ElementKind::Awm) {
            lv.AwmEditBuffer = lv.CurAwmElements[number];
            lv.AwmEditSlot = static_cast<std::int16_t>(taken);
        }
    }
    lv.ChecksumTable[ChecksumRowAfmEdit][0] = 0;
    lv.ChecksumTable[ChecksumRowAwmEdit][0] = 0;
    const std::string caption =
        slot >= 1 && slot <= LoaderSlotCount ? ui.EditorButtonCaption(FirstSlotButton + slot - 1) : std::string();
    if (caption.starts_with("Afm"))
        lv.ChecksumTable[ChecksumRowAfmEdit][0] = Fingerprint(lv.AfmEditBuffer);
    else if (caption.starts_with("Awm"))
        lv.ChecksumTable[ChecksumRowAwmEdit][0] = Fingerprint(lv.AwmEditBuffer);
    else
        ShowMessage("Checksum can't be calculated for " + caption.substr(0, 3), MsgIcon::None);
}

}  // namespace corvane
