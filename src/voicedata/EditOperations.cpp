#include "voicedata/EditOperations.h"

#include <algorithm>
#include <cmath>

#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "voicedata/EditItems.h"
#include "voicedata/Globals.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

bool IsBuffer(const std::string& tag) {
    return tag == TagSYBuffer;
}

void Warn(const std::string& text) {
    ShowMessage(text, MsgIcon::Exclamation);
}

// The model used for the lengths of the target's items.
int ModelOf(const std::string& tag) {
    const int m = IsBuffer(tag) ? Midi().SynthType : VoiceSet().FileSynthType;
    return m == SynthSY99 ? SynthSY99 : SynthSY77;
}

const char* ModelName(int model) {
    return model == SynthSY99 ? "SY99" : "SY77";
}

// Voices to be inserted into the open set must be whole voices of the
// set's own model. The clip's items are counted in the model they came in.
bool VoicesFitTheSet(const Byte* bytes, std::size_t count, int itemModel) {
    const int voices = CountVoicesIn(bytes, count, itemModel);
    if (voices == -1) ShowNotVoiceData();
    if (voices == -2) Warn("Error reading voice data ");
    if (voices < 0) return false;
    const int setModel = ModelOf(TagVoiceList);
    if (itemModel != setModel) {
        Warn(std::string("The voices to paste are in ") + ModelName(itemModel) + " format but the open set is in " +
             ModelName(setModel) + " format");
        return false;
    }
    return true;
}

// What a paste inserts: the clip store, or the whole patch buffer when the
// clip store is empty. After the last item (the buffer list with no entry
// selected) a paste takes the clip store only: the whole buffer would
// otherwise be appended to itself.
struct PasteSource {
    const Byte* bytes = nullptr;
    std::size_t count = 0;
    int model = 1;
};

PasteSource PasteSourceFor(bool atEnd) {
    const EditState& es = Edits();
    if (es.ClipStoreUsed > 0) return {es.ClipStore.data(), static_cast<std::size_t>(es.ClipStoreUsed), es.clipModel};
    if (atEnd) return {};
    const PatchBufferState& pb = PatchBuffer();
    const int model = Midi().SynthType == SynthSY99 ? SynthSY99 : SynthSY77;
    if (pb.allocated && pb.SYBufferUsed > 0)
        return {pb.SYBufferStore.data(), static_cast<std::size_t>(pb.SYBufferUsed), model};
    return {};
}

void ClearClipStore() {
    EditState& es = Edits();
    es.ClipStore.clear();
    es.ClipStoreUsed = 0;
    es.clipExists = true;
    es.clipModel = ModelOf(es.target);
    Sys().ui->SetMenuEnabled(MenuItem::EditPaste, false);
}

void AddToClipStore(const Byte* item, std::size_t length) {
    EditState& es = Edits();
    es.ClipStore.insert(es.ClipStore.end(), item, item + length);
    es.ClipStoreUsed = static_cast<std::int32_t>(es.ClipStore.size());
    Sys().ui->SetMenuEnabled(MenuItem::EditPaste, true);
}

// Builds the new stream. -1 when the edit cannot be made (a message has
// been shown); an insert that is refused refuses the whole edit, so that
// nothing is written and nothing marked changed.
int PerformEdit(int op, const Byte* source, std::size_t length, const EditSnapshot& snap, const Byte* bytes,
                std::size_t count, std::vector<Byte>& out) {
    Ui& ui = *Sys().ui;
    const bool buffer = IsBuffer(Edits().target);
    ui.SetStatus("Please wait ");
    const bool progress = !buffer && ShowFileProgress(-1, static_cast<std::int32_t>(length)) == -1;
    const int step = std::max(1, static_cast<int>(std::nearbyint(static_cast<double>(length) / 1000000.0 * 64)));
    const int voices = VoiceSet().VoiceCount();
    const BusyPointer busy;

    const int n = snap.Count();
    const int cur = snap.Current();
    PasteSource paste;
    if (op == EditOpPaste) paste = PasteSourceFor(cur == n + 1);
    if (op == EditOpCut || op == EditOpCopy) ClearClipStore();

    auto finishProgress = [&] {
        if (progress) ShowFileProgress(0, static_cast<std::int32_t>(length));
    };
    const bool inserts = op == EditOpPaste || op == EditOpInsert || op == EditOpInsertReceived;
    // An insert or a removal needs a current item in 1..n+1: outside it the
    // edit would report success having put in or taken out nothing.
    if ((inserts || op == EditOpRemoveCurrent) && (cur < 1 || cur > n + 1)) {
        finishProgress();
        Warn("Edit operation failed");
        return -1;
    }
    // Checks what goes in before the current item (or at the end).
    auto insertionOk = [&](const Byte* b, std::size_t c, int model, bool atEnd) {
        if (c == 0) return true;
        if (!buffer) return VoicesFitTheSet(b, c, model);
        // In the patch buffer a paste before an entry takes voices only; at
        // the end it takes the clip as it is.
        return atEnd || op != EditOpPaste || CountClipVoices(b, c, model) >= 0;
    };

    const Byte* insert = op == EditOpPaste ? paste.bytes : bytes;
    const std::size_t insertCount = op == EditOpPaste ? paste.count : count;
    // Received patches come in the synthesizer's model; a stored voice in the set's.
    const int insertModel = op == EditOpPaste            ? paste.model
                            : op == EditOpInsertReceived ? ModelOf(TagSYBuffer)
                                                         : ModelOf(Edits().target);
    if (inserts && !insertionOk(insert, insertCount, insertModel, cur == n + 1)) {
        finishProgress();
        return -1;
    }

    out.clear();
    out.reserve(length + (inserts ? insertCount : 0));
    for (int i = 1; i <= n; ++i) {
        const auto from = static_cast<std::size_t>(snap.offset[static_cast<std::size_t>(i)]);
        const auto to = static_cast<std::size_t>(snap.offset[static_cast<std::size_t>(i + 1)]);
        if (from > to || to > length) {
            finishProgress();
            Warn("Edit operation failed");
            return -1;
        }
        const Byte* item = source + from;
        const std::size_t itemLength = to - from;
        const bool selected = snap.mark[static_cast<std::size_t>(i)] == -1;
        if (i == cur && inserts) out.insert(out.end(), insert, insert + insertCount);
        if (i == cur && op == EditOpRemoveCurrent) {
            // left out
        } else if (!selected || op == EditOpPaste || op == EditOpRemoveCurrent || inserts) {
            out.insert(out.end(), item, item + itemLength);
        } else if (op == EditOpCut || op == EditOpCopy) {
            AddToClipStore(item, itemLength);
            if (op == EditOpCopy) out.insert(out.end(), item, item + itemLength);
        }  // a selected item of a delete is left out
        if (progress && voices > 0 && (i - 1) % step == 0) SetFileProgress(100.0 * i / voices);
    }
    if (cur == n + 1 && inserts) out.insert(out.end(), insert, insert + insertCount);
    finishProgress();
    return static_cast<int>(out.size());
}

// Puts the new stream into the patch buffer and rebuilds its list.
void StoreSYBufferItems(const std::vector<Byte>& stream, const std::vector<std::int32_t>& offsets,
                        const std::vector<std::string>& texts) {
    PatchBufferState& pb = PatchBuffer();
    ReplaceSYBufferContent(stream.data(), stream.size());
    const int current = Edits().snapshot.Current();
    pb.SetIndex(current, offsets, static_cast<std::int32_t>(stream.size()), texts);
    PatchListModel& list = pb.List1[1];
    list.Clear();
    for (const std::string& text : texts) list.InsertRow(0, text);
    if (list.ListCount() == 0) {
        pb.synthListFocused = true;
    } else {
        const int row = std::clamp(list.ListCount() - current, 0, list.ListCount() - 1);
        list.selected[static_cast<std::size_t>(row)] = true;
        list.listIndex = row;
    }
}

// Writes the new stream over the working copy once it is known to index.
// A stream that does not index is not written: the set stays as it was.
int WriteWorkingCopy(int op, const std::vector<Byte>& stream) {
    VoiceSetIndex check;
    const int synth = VoiceSet().FileSynthType == SynthSY99 ? SynthSY99 : SynthSY77;
    if (stream.empty() || IndexVoiceSet(stream.data(), stream.size(), synth, check) < 1) {
        Warn("Error reading voice data ");
        return -1;
    }
    if (!Sys().files->ReplaceFileContents(WorkingCopyPath(), stream.data(), stream.size())) {
        Warn("Couldn't open edit file");
        return -1;
    }
    if (BuildVoiceIndex(WorkingCopyPath(), synth) < 1) {
        Warn("Error reading voice data ");
        return -1;
    }
    VoiceSetState& vs = VoiceSet();
    int current = vs.VoiceIndex[0].mark;
    if (op != EditOpRemoveCurrent && current > vs.VoiceCount()) current = vs.VoiceCount();
    vs.VoiceIndex[0].mark = current;
    // The re-index keeps marks by row. Once items were taken out or put in,
    // those rows hold other voices: no voice stays selected that the user did
    // not select (a following delete would take it).
    if (op == EditOpCut || op == EditOpPaste || op == EditOpDelete || op == EditOpInsertReceived)
        for (std::size_t row = 1; row < vs.VoiceIndex.size(); ++row) vs.VoiceIndex[row].mark = 0;
    RefreshVoiceList((std::max(current, 1) - 1) / 64 + 1, current, op);
    return 0;
}

int FinishEdit(int op, const std::vector<Byte>& stream) {
    std::vector<std::int32_t> offsets;
    std::vector<std::string> texts;
    const std::string& target = Edits().target;
    if (ParseSysexItems(stream.data(), stream.size(), ModelOf(target), offsets, texts) < 0) return -1;
    if (IsBuffer(target)) {
        StoreSYBufferItems(stream, offsets, texts);
        return 0;
    }
    if (WriteWorkingCopy(op, stream) != 0) return -1;
    // A drop of received voices changes the set as a paste does.
    if (VoiceSet().FileChanged == 0 &&
        (op == EditOpCut || op == EditOpPaste || op == EditOpDelete || op == EditOpInsertReceived))
        VoiceSet().FileChanged = -1;
    return 0;
}

// Replaces the whole working copy of a one-voice set by a stored voice.
int ReplaceOnlyVoice(const Byte* bytes, std::int32_t count) {
    const int synth = VoiceSet().FileSynthType == SynthSY99 ? SynthSY99 : SynthSY77;
    VoiceSetIndex check;
    if (count <= 0 || IndexVoiceSet(bytes, static_cast<std::size_t>(count), synth, check) != 1) {
        Warn("Error reading voice data ");
        return -1;
    }
    if (!Sys().files->ReplaceFileContents(WorkingCopyPath(), bytes, static_cast<std::size_t>(count))) {
        Warn("Couldn't open edit file");
        return -1;
    }
    return BuildVoiceIndex(WorkingCopyPath(), synth) == 1 ? 0 : -1;
}

// The edits of the open set that move its voices about: the store of the
// loaded voice itself (taking it out and putting it back) and a copy do not.
bool ChangesTheSetsVoices(const std::string& tag, int op) {
    return !IsBuffer(tag) && (op == EditOpCut || op == EditOpPaste || op == EditOpDelete || op == EditOpInsertReceived);
}

}  // namespace

EditState& Edits() {
    return ModuleState<EditState>();
}

std::string EditOpName(int op) {
    switch (op) {
        case EditOpCut: return "cut";
        case EditOpCopy: return "copy";
        case EditOpPaste:
        case EditOpInsert:
        case EditOpInsertReceived: return "paste";
        case EditOpDelete:
        case EditOpRemoveCurrent: return "delete";
        default: return "Error";
    }
}

void SnapshotEditSelection() {
    const BusyPointer busy;
    EditState& es = Edits();
    EditSnapshot& s = es.snapshot;
    s = EditSnapshot{};
    if (IsBuffer(es.target)) {
        PatchBufferState& pb = PatchBuffer();
        const int n = pb.EntryCount();
        const PatchListModel& list = pb.List1[1];
        s.offset.assign(static_cast<std::size_t>(n + 2), 0);
        s.mark.assign(static_cast<std::size_t>(n + 2), 0);
        s.labels.assign(static_cast<std::size_t>(n + 1), std::string());
        s.offset[0] = n;
        for (int k = 1; k <= n + 1; ++k) s.offset[static_cast<std::size_t>(k)] = pb.IndexAt(k);
        // The list shows entry k in row n - k.
        for (int k = 1; k <= n; ++k) {
            const int row = n - k;
            if (row >= 0 && row < list.ListCount() && list.selected[static_cast<std::size_t>(row)])
                s.mark[static_cast<std::size_t>(k)] = -1;
            if (static_cast<std::size_t>(k) < pb.SYBufferLabels.size())
                s.labels[static_cast<std::size_t>(k)] = pb.SYBufferLabels[static_cast<std::size_t>(k)];
        }
        s.mark[0] = list.listIndex < 0 ? n + 1 : list.ListCount() - list.listIndex;
        pb.Index(-1) = s.mark[0];
    } else {
        const VoiceSetState& vs = VoiceSet();
        for (const VoiceIndexRow& row : vs.VoiceIndex) {
            s.offset.push_back(row.offset);
            s.mark.push_back(row.mark);
        }
        const auto rows = static_cast<std::size_t>(s.Count() + 2);
        s.offset.resize(rows, 0);
        s.mark.resize(rows, 0);
    }
}

int ConfirmEdit(int op, const EditSnapshot& snapshot) {
    if (op < EditOpCut || op > EditOpInsertReceived) {
        Warn("Invalid edit request - try again ");
        return -1;
    }
    if ((op == EditOpCut || op == EditOpDelete) && !IsBuffer(Edits().target)) {
        const int n = snapshot.Count();
        int selected = 0;
        for (int i = 1; i <= n; ++i) selected += snapshot.mark[static_cast<std::size_t>(i)] == -1;
        if (n > 0 && selected == n) {
            Warn("You must leave at least one item in the file");
            return -1;
        }
    }
    if (Sys().ui->MenuChecked(MenuItem::OptionsConfirmEdit) && op != EditOpRemoveCurrent && op != EditOpInsert &&
        Edits().DragActive == 0) {
        if (ShowMessage("Are you sure you want to " + EditOpName(op) + " the selected item(s)", MsgIcon::Question,
                        MsgButtons::YesNoCancel) != MsgAnswer::Yes)
            return -1;
    }
    return 0;
}

int EditVoiceData(const std::string& tag, int op, const Byte* bytes, std::int32_t count) {
    const OneVoiceQuestion once;
    EditState& es = Edits();
    es.target = tag;
    const bool buffer = IsBuffer(tag);

    const bool oneVoiceStore = es.storeIntoOneVoiceSet;
    es.storeIntoOneVoiceSet = false;
    if (!buffer && VoiceSet().VoiceCount() == 1) {
        if (op == EditOpRemoveCurrent) {
            es.storeIntoOneVoiceSet = true;
            return 0;
        }
        if (op == EditOpInsert && oneVoiceStore) return ReplaceOnlyVoice(bytes, count);
    }

    SnapshotEditSelection();
    if (ConfirmEdit(op, es.snapshot) != 0) return -1;
    // An edit that moves, takes out or puts in voices of the set first asks
    // about the changed loaded voice, while it still stands at its place:
    // Yes stores it there, No gives its changes up, Cancel (or a failed
    // store) leaves the set alone. A store rewrote the working copy and the
    // edit state: the edit is taken from the set as it now stands.
    if (ChangesTheSetsVoices(tag, op)) {
        const std::int16_t changedBefore = VoiceSet().VoiceChanged;
        if (!StoreChangedVoiceFirst()) return -1;
        if (changedBefore != 0) {
            es.target = tag;
            SnapshotEditSelection();
        }
    }

    // The source stream.
    ViewPtr view;
    const Byte* source = nullptr;
    std::size_t length = 0;
    if (buffer) {
        const PatchBufferState& pb = PatchBuffer();
        if (!pb.allocated) return -1;
        source = pb.SYBufferStore.data();
        length = static_cast<std::size_t>(pb.SYBufferUsed);
    } else {
        view = Sys().files->MapFileView(WorkingCopyPath(), AccessRead);
        if (!view) {
            Warn("Couldn't open edit file");
            return -1;
        }
        source = view->data();
        length = view->size();
    }

    std::vector<Byte> stream;
    const int made =
        PerformEdit(op, source, length, es.snapshot, bytes, count > 0 ? static_cast<std::size_t>(count) : 0, stream);
    if (view) Sys().files->UnmapView(view);
    if (made < 0) return -1;

    if (FinishEdit(op, stream) != 0) {
        Warn("The edit operation couldn't be completed");
        return -1;
    }
    return 0;
}

}  // namespace corvane
