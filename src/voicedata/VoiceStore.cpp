#include "voicedata/VoiceStore.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "platform/Wiring.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

namespace {

constexpr const char* UpdateErrorText = "Error in updating buffer";
constexpr const char* CantBuildText = "Can't read Voice to Output String";
constexpr const char* SaveFailedText = "Save Failed ";
constexpr const char* InsertFailedText =
    "Couldn't save voice - save the file with a new name to avoid corrupting the original";
constexpr const char* PlaceLostText =
    "The voice being edited is no longer at its place in the open file, so it could not be saved";

// The toolbar button of the common or drum editor.
constexpr int CommonButton = 1;

// Commits the headers of the slots, as the common editor changed them, into
// the headers by element number.
bool CommitSlotHeaders(LoadedVoice& lv, int mode) {
    auto& table = lv.ChecksumTable;
    for (int s = 1; s <= lv.CurElementCount && s <= 4; ++s) {
        const auto slot = static_cast<std::size_t>(s);
        const std::int16_t f = Fingerprint(lv.SlotElementHeaders[slot]);
        table[slot][2] = f;
        const std::string& kind = lv.SlotElementKind[slot];
        const SlotElement e = ElementOfSlot(mode, s);
        const auto number = static_cast<std::size_t>(e.number);
        if (kind == "Afm" && e.kind == ElementKind::Afm) {
            lv.CurAfmElementHeaders[number] = lv.SlotElementHeaders[slot];
            table[static_cast<std::size_t>(ChecksumRowOfAfm(e.number))][1] = f;
        } else if (kind == "Awm" && e.kind == ElementKind::Awm) {
            lv.CurAwmElementHeaders[number] = lv.SlotElementHeaders[slot];
            table[static_cast<std::size_t>(ChecksumRowOfAwm(e.number))][1] = f;
        } else {
            ShowMessage(UpdateErrorText, MsgIcon::None);
            return false;
        }
    }
    return true;
}

// Commits each element edit buffer into the element of the slot it was
// loaded from (nothing for a buffer that holds no element of the voice):
// false, after the box, when that slot holds no element of the buffer's kind.
bool CommitElementBuffers(LoadedVoice& lv, int mode) {
    auto& table = lv.ChecksumTable;
    for (ElementKind kind : {ElementKind::Afm, ElementKind::Awm}) {
        const int slot = EditSlotOf(lv, kind);
        if (slot == 0) continue;
        const SlotElement e = ElementOfSlot(mode, slot);
        const bool afm = kind == ElementKind::Afm;
        if (slot < 1 || slot > 4 || e.kind != kind || lv.SlotElementKind[static_cast<std::size_t>(slot)] != KindText(kind)) {
            ShowMessage(UpdateErrorText, MsgIcon::None);
            return false;
        }
        const auto number = static_cast<std::size_t>(e.number);
        if (afm) {
            table[static_cast<std::size_t>(ChecksumRowOfAfm(e.number))][0] = Fingerprint(lv.AfmEditBuffer);
            lv.CurAfmElements[number] = lv.AfmEditBuffer;
        } else {
            table[static_cast<std::size_t>(ChecksumRowOfAwm(e.number))][0] = Fingerprint(lv.AwmEditBuffer);
            lv.CurAwmElements[number] = lv.AwmEditBuffer;
        }
    }
    return true;
}

// The records of the loaded voice in `mode`, in message order.
VoiceRecords RecordsOfLoadedVoice(LoadedVoice& lv, int mode, bool sy99) {
    VoiceRecords r;
    r.mode = mode;
    r.hasSY99Extra = sy99;
    if (mode == DrumMode) {
        r.drum = lv.CurDrumVoice;
        std::memcpy(r.header.data(), lv.CurDrumVoice.data(), VoiceHeader::Size);
        if (sy99) {
            std::memcpy(lv.CurSY99DrumExtra.data(), lv.CurSY99EffectBlock.data(), SY99EffectBlock::Size);
            r.sy99Drum = lv.CurSY99DrumExtra;
        }
        return r;
    }
    r.header = lv.CurVoiceHeader;
    r.common = lv.CurVoiceCommon;
    const VoiceLayout& layout = LayoutOfMode(mode);
    for (int s = 1; s <= layout.elementCount; ++s) {
        const SlotElement e = ElementOfSlot(mode, s);
        const auto i = static_cast<std::size_t>(s - 1);
        const auto number = static_cast<std::size_t>(e.number);
        if (e.kind == ElementKind::Afm) {
            r.elementHeaders[i] = lv.CurAfmElementHeaders[number];
            r.afm[number - 1] = lv.CurAfmElements[number];
        } else {
            r.elementHeaders[i] = lv.CurAwmElementHeaders[number];
            r.awm[number - 1] = lv.CurAwmElements[number];
        }
    }
    if (sy99) {
        r.sy99Effect = lv.CurSY99EffectBlock;
        for (int s = 1; s <= layout.elementCount; ++s) {
            const auto slot = static_cast<std::size_t>(s);
            r.sy99Inputs[slot - 1] = lv.CurSY99EffectInputs[slot];
            r.sy99Waves[slot - 1] = lv.CurSY99ElementWaves[slot];
        }
    }
    return r;
}

// The as-read copies take the working copies that went into a message.
void TakeAsRead(LoadedVoice& lv, int mode, bool sy99) {
    if (mode == DrumMode) {
        lv.CurDrumVoiceSaved = lv.CurDrumVoice;
        if (sy99) lv.CurSY99DrumExtraSaved = lv.CurSY99DrumExtra;
        return;
    }
    if (!sy99) return;
    lv.CurSY99EffectBlockSaved = lv.CurSY99EffectBlock;
    for (int s = 1; s <= ElementCountOfMode(mode); ++s) {
        const auto slot = static_cast<std::size_t>(s);
        lv.CurSY99EffectInputsSaved[slot] = lv.CurSY99EffectInputs[slot];
        lv.CurSY99ElementWavesSaved[slot] = lv.CurSY99ElementWaves[slot];
    }
}

}  // namespace

int CommitEditorBuffers(int mode) {
    LoadedVoice& lv = Loaded();
    const int button = ProgramGlobals().LastEditorButton;
    if (button == -1) return CommitDone;
    if (button == CommonButton && mode == DrumMode) {
        lv.CurDrumVoiceSaved = lv.CurDrumVoice;
        if (VoiceSet().FileSynthType == SynthSY99) {
            std::memcpy(lv.CurSY99DrumExtra.data(), lv.CurSY99EffectBlock.data(), SY99EffectBlock::Size);
            lv.CurSY99DrumExtraSaved = lv.CurSY99DrumExtra;
        }
        return CommitDrumVoice;
    }
    // The slot headers hold the voice's element headers as loaded, changed by
    // the common editor and by the AWM output window (its base level): they
    // go back whichever editor's button came last, so that neither change is
    // lost when the voice is stored (a drum voice has none).
    if (mode != DrumMode && !CommitSlotHeaders(lv, mode)) return CommitDone;
    // Element windows of both types may be open whichever button came last
    // (an element button, the common or the mode editor's): each edit buffer
    // goes back to its own element.
    if (!CommitElementBuffers(lv, mode)) return CommitDone;
    lv.ChecksumTable[ChecksumRowVoice][1] = Fingerprint(lv.CurVoiceHeader);
    lv.ChecksumTable[ChecksumRowVoice][2] = Fingerprint(lv.CurVoiceCommon);
    return CommitDone;
}

int BuildVoiceBulkMessage(std::vector<Byte>& message, int mode) {
    message.clear();
    if (mode < 0 || mode > DrumMode) {
        ShowMessage(CantBuildText, MsgIcon::None);
        return 0;
    }
    LoadedVoice& lv = Loaded();
    const bool sy99 = VoiceSet().FileSynthType == SynthSY99;
    if (mode == DrumMode) {
        lv.CurElementCount = 0;
    } else {
        lv.CurVoiceHeader[VoiceHeader::Mode] = static_cast<Byte>(mode);
        lv.ChecksumTable[ChecksumRowVoice][1] = Fingerprint(lv.CurVoiceHeader);
        lv.ChecksumTable[ChecksumRowVoice][2] = Fingerprint(lv.CurVoiceCommon);
    }
    message = JoinVoiceMessage(RecordsOfLoadedVoice(lv, mode, sy99));
    TakeAsRead(lv, mode, sy99);
    const auto length = static_cast<std::size_t>(LayoutOfMode(mode).length);
    int sum = message[length - 2];
    if (message.size() > length) sum += message[message.size() - 2];
    return sum;
}

bool SameVoiceRecord(const std::vector<Byte>& a, const std::vector<Byte>& b) {
    if (a.size() != b.size() || a.size() < VoiceHeader::Size) return false;
    const int mode = a[VoiceHeader::Mode];
    if (mode >= VoiceModeCount) return a == b;
    const auto length = static_cast<std::size_t>(LayoutOfMode(mode).length);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool checksum = i == length - 2 || (a.size() > length && i == a.size() - 2);
        if (!checksum && a[i] != b[i]) return false;
    }
    return true;
}

int LoadedVoicePlace() {
    const LoadedVoice& lv = Loaded();
    const auto& index = VoiceSet().VoiceIndex;
    const int n = VoiceSet().VoiceCount();
    if (n < 1 || index.size() < static_cast<std::size_t>(n) + 2 || lv.RecordAsRead.empty()) return 0;
    std::vector<Byte> set;
    if (!Sys().files->ReadWholeFile(WorkingCopyPath(), set)) return 0;
    auto holds = [&](int v) {
        const auto from = static_cast<std::size_t>(index[static_cast<std::size_t>(v)].offset);
        const auto to = static_cast<std::size_t>(index[static_cast<std::size_t>(v) + 1].offset);
        if (from > to || to > set.size() || to - from != lv.RecordAsRead.size()) return false;
        const std::vector<Byte> record(set.begin() + static_cast<long>(from), set.begin() + static_cast<long>(to));
        return SameVoiceRecord(record, lv.RecordAsRead);
    };
    if (lv.VoicePlace >= 1 && lv.VoicePlace <= n && holds(lv.VoicePlace)) return lv.VoicePlace;
    // The set was edited around the voice: it counts as found only where it
    // stands once, never by a guess between equal voices.
    int found = 0;
    for (int v = 1; v <= n; ++v) {
        if (!holds(v)) continue;
        if (found != 0) return 0;
        found = v;
    }
    return found;
}

namespace {

// After a store that failed: the working copy is written back as it was.
// When even that fails and the voice is missing from it, the voice is
// recorded as lost and the set counts as changed (it no longer matches the
// user's file). name and record: the voice as the set held it.
int PutBackAfterFailedStore(const std::vector<Byte>& before, int voice, const std::string& name,
                            std::vector<Byte> record, int result) {
    VoiceSetState& vs = VoiceSet();
    Files& files = *Sys().files;
    const std::string wc = WorkingCopyPath();
    const bool putBack = files.ReplaceFileContents(wc, before.data(), before.size());
    std::vector<Byte> now;
    const bool whole = putBack || (files.ReadWholeFile(wc, now) && now == before);
    BuildVoiceIndex(wc, vs.FileSynthType);
    if (whole) return result;
    vs.Lost.names.push_back(name);
    vs.Lost.place = voice;
    vs.Lost.record = std::move(record);
    vs.FileChanged = -1;
    return StorePutBackFailed;
}

}  // namespace

int StoreVoiceInWorkingCopy(const std::vector<Byte>& message, int voice) {
    VoiceSetState& vs = VoiceSet();
    if (voice < 1 || voice > vs.VoiceCount() || message.empty()) return StoreRemoveFailed;
    Files& files = *Sys().files;
    const std::string wc = WorkingCopyPath();
    // The set as it stands, to put back should the insert fail after the
    // voice was taken out: a failed store never loses the voice.
    std::vector<Byte> before;
    if (!files.ReadWholeFile(wc, before)) return StoreRemoveFailed;
    const auto row = static_cast<std::size_t>(voice);
    const auto from = static_cast<std::size_t>(vs.VoiceIndex[row].offset);
    const auto to = static_cast<std::size_t>(vs.VoiceIndex[row + 1].offset);
    const std::string name = row < vs.VoiceNames.size() ? vs.VoiceNames[row] : std::string();
    const std::int32_t listCurrent = vs.VoiceIndex[0].mark;
    vs.VoiceIndex[0].mark = voice;
    int result = StoreDone;
    if (EditVoiceData(TagVoiceList, EditOpRemoveCurrent) != 0)
        result = StoreRemoveFailed;
    else if (EditVoiceData(TagVoiceList, EditOpInsert, message.data(), static_cast<std::int32_t>(message.size())) != 0)
        result = StoreInsertFailed;
    if (result != StoreDone) {
        std::vector<Byte> record;
        if (from <= to && to <= before.size())
            record.assign(before.begin() + static_cast<long>(from), before.begin() + static_cast<long>(to));
        result = PutBackAfterFailedStore(before, voice, name, std::move(record), result);
    }
    // The list keeps the voice it showed as current.
    if (!vs.VoiceIndex.empty()) vs.VoiceIndex[0].mark = listCurrent;
    return result;
}

int PutBackLostVoice(const std::vector<Byte>& message) {
    VoiceSetState& vs = VoiceSet();
    const int place = std::min(vs.Lost.place, vs.VoiceCount() + 1);
    if (place < 1 || message.empty()) return StoreInsertFailed;
    const std::int32_t listCurrent = vs.VoiceIndex[0].mark;
    vs.VoiceIndex[0].mark = place;
    const bool inserted =
        EditVoiceData(TagVoiceList, EditOpInsert, message.data(), static_cast<std::int32_t>(message.size())) == 0;
    if (!vs.VoiceIndex.empty()) vs.VoiceIndex[0].mark = listCurrent;
    if (!inserted) return StoreInsertFailed;
    // That one is back; any lost before it stays missing.
    if (!vs.Lost.names.empty()) vs.Lost.names.pop_back();
    vs.Lost.place = 0;
    vs.Lost.record.clear();
    return StoreDone;
}

bool LoadedVoiceIsLost() {
    const LostVoice& lost = VoiceSet().Lost;
    return lost.place != 0 && !lost.record.empty() && SameVoiceRecord(Loaded().RecordAsRead, lost.record);
}

namespace {

// The answer of the running action (OneVoiceQuestion): depth counts the
// actions open, answered whether the question came, mayGo its result.
struct VoiceQuestionState {
    int depth = 0;
    bool answered = false;
    bool mayGo = true;
};

VoiceQuestionState& VoiceQuestion() {
    return ModuleState<VoiceQuestionState>();
}

bool AskAndStoreVoice(std::int16_t ask);

}  // namespace

OneVoiceQuestion::OneVoiceQuestion() {
    VoiceQuestionState& q = VoiceQuestion();
    if (q.depth++ == 0) q.answered = false;
}

OneVoiceQuestion::~OneVoiceQuestion() {
    VoiceQuestionState& q = VoiceQuestion();
    if (q.depth > 0 && --q.depth == 0) q.answered = false;
}

void ForgetVoiceQuestionAnswer() {
    VoiceQuestion().answered = false;
}

bool SaveVoiceToFile(std::int16_t ask) {
    if (Loaded().VoiceLoaded != -1) return true;  // no voice: nothing to store
    const bool asks = ask == SaveVoiceAskYesNo || ask == SaveVoiceAskYesNoCancel;
    VoiceQuestionState& q = VoiceQuestion();
    if (asks && q.depth > 0 && q.answered) return q.mayGo;
    const bool mayGo = AskAndStoreVoice(ask);
    if (asks && q.depth > 0) {
        q.answered = true;
        q.mayGo = mayGo;
    }
    return mayGo;
}

namespace {

bool AskAndStoreVoice(std::int16_t ask) {
    LoadedVoice& lv = Loaded();
    Ui& ui = *Sys().ui;
    const Wiring& wiring = ProgramWiring();

    MsgAnswer answer = MsgAnswer::Yes;
    if (ask == SaveVoiceAskYesNo || ask == SaveVoiceAskYesNoCancel) {
        if (ask == SaveVoiceAskYesNo) CallIfWired(wiring.SetVoiceListMinimised, false);
        const std::string name = ask == SaveVoiceAskYesNo ? TrimmedRight(lv.CurVoiceName) : lv.CurVoiceName;
        answer = ShowMessage(name + " has changed" + NL() + " Save Changes ?", MsgIcon::Question,
                             ask == SaveVoiceAskYesNo ? MsgButtons::YesNo : MsgButtons::YesNoCancel);
    } else if (ask != SaveVoiceNoQuestion) {
        return false;
    }
    if (answer == MsgAnswer::No) {
        VoiceSet().VoiceChanged = 0;
        return true;
    }
    if (answer != MsgAnswer::Yes) return false;

    // The status line is put back on every failure; a voice stored or found
    // unchanged leaves it as it stands.
    StatusLineKept kept;
    ui.SetStatus("Saving " + lv.CurVoiceName);
    CallIfWired(wiring.Unload_Wave_Sample_Editor);
    const int mode = lv.CurVoiceHeader[VoiceHeader::Mode];
    CommitEditorBuffers(mode);
    std::vector<Byte> message;
    const int sum = BuildVoiceBulkMessage(message, mode);
    if (message.empty()) return false;
    // Unchanged means every byte as it stands in the set (checksums aside: a
    // wrong checksum the user chose to keep is no change), unless the
    // structure changed. Edits that cancel out in the sum are still stored.
    // A voice the working copy lost in a failed store goes back in whatever
    // its bytes.
    const bool lost = LoadedVoiceIsLost();
    const bool structureChanged = lv.ChecksumTable[ChecksumRowStructure][ChecksumColStructure] < 0;
    if (!lost && !structureChanged && SameVoiceRecord(message, lv.RecordAsRead)) {
        kept.LeaveAsIs();
        return true;
    }

    ui.SetStatus(" Please Wait - Saving Voice ");
    const int place = lost ? VoiceSet().Lost.place : LoadedVoicePlace();
    if (place == 0) {
        ShowMessage(PlaceLostText, MsgIcon::Exclamation);
        return false;
    }
    const int stored = lost ? PutBackLostVoice(message) : StoreVoiceInWorkingCopy(message, place);
    if (stored != StoreDone) {
        // After a failed insert the set has been put back, or has lost the
        // voice (which stays loaded with its changes, to be stored again):
        // the warning to save under another name stays.
        if (stored == StoreInsertFailed || stored == StorePutBackFailed)
            ShowMessage(InsertFailedText, MsgIcon::Critical);
        else
            ShowMessage(SaveFailedText, MsgIcon::Exclamation);
        return false;
    }
    ui.SetStatus(" Voice Saved ");
    kept.LeaveAsIs();
    VoiceSet().VoiceChanged = 0;
    // The working copy now differs from the user's file.
    VoiceSet().FileChanged = -1;
    if (ask != SaveVoiceNoQuestion) CallIfWired(wiring.SetVoiceListMinimised, true);
    lv.ChecksumTable[ChecksumRowVoice][0] = static_cast<std::int16_t>(sum);
    lv.RecordAsRead = std::move(message);
    lv.VoicePlace = place;
    return true;
}

}  // namespace

}  // namespace corvane
