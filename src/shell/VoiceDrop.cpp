#include "shell/VoiceDrop.h"

#include <algorithm>
#include <vector>

#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiReceive.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "shell/VoiceList.h"
#include "voicedata/EditItems.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

std::int32_t& CurrentVoice() {
    VoiceSetState& vs = VoiceSet();
    if (vs.VoiceIndex.empty()) vs.VoiceIndex.resize(1);
    return vs.VoiceIndex[0].mark;
}

void SetFlag(int voice, std::int32_t flag) {
    auto& index = VoiceSet().VoiceIndex;
    if (voice >= 1 && static_cast<std::size_t>(voice) < index.size())
        index[static_cast<std::size_t>(voice)].mark = flag;
}

// Fetches the selected patches of PatchView's synth list as voices and
// inserts those received whole at the drop position.
VoiceDropResult DropSynthVoices() {
    const Wiring& wiring = ProgramWiring();
    Ui& ui = *Sys().ui;
    Globals& g = ProgramGlobals();
    int dataType = 0;
    std::int16_t memoryType = g.RequestMemoryType;
    CallIfWired(wiring.PatchView_Options, dataType, memoryType);
    if (dataType != PatchViewVoiceOption) {
        CallIfWired(wiring.Focus_PatchView_Synth_List);
        ui.SetStatus(VoicesOnlyHint);
        // Nothing is dragged any more: later edits ask their question again.
        Edits().DragActive = 0;
        return VoiceDropResult::EndedEarly;
    }
    Reset_Sysex_Receive();
    ui.SetStatus(GettingPatchesText);
    g.RequestMemoryType = memoryType;

    // One voice a request: its message, and from an SY99 its SY99 part.
    const std::int32_t packets = PacketsPerPatch();
    const char* identifier = FetchIdentifier(Midi().SynthType);
    const std::vector<bool> selected = PatchBuffer().List1[0].selected;
    for (int k = 0; k < SynthListPatches && static_cast<std::size_t>(k) < selected.size(); ++k) {
        if (!selected[static_cast<std::size_t>(k)]) continue;
        std::int32_t timeoutMs = FetchTimeoutMs;
        const std::int32_t received = Request_And_Wait(packets, DumpCode::GiveUp, packets, BulkFormat, identifier,
                                                       static_cast<Byte>(memoryType), k, k, timeoutMs, false);
        if (received == DumpFailed) break;
        ui.DoEvents();
    }

    // A fetch cut off between a voice message and its SY99 part leaves an
    // incomplete voice at the end: the insert would refuse the whole
    // stream, so the voices received whole go in without it.
    const MidiState& ms = Midi();
    const int model = ms.SynthType == SynthSY99 ? SynthSY99 : SynthSY77;
    const std::size_t held = static_cast<std::size_t>(std::max<std::int32_t>(ms.SysexStoreUsed, 0));
    const std::vector<Byte> fetched(
        ms.SysexStore.begin(),
        ms.SysexStore.begin() + static_cast<long>(WholeVoicesLength(ms.SysexStore.data(), held, model)));
    // A set closed while the voices came takes none.
    if (!fetched.empty() && VoiceSet().VoiceCount() > 0)
        EditVoiceData(TagVoiceList, EditOpInsertReceived, fetched.data(), static_cast<std::int32_t>(fetched.size()));
    Reset_Sysex_Receive();
    ui.SetBusy(false);
    return VoiceDropResult::Done;
}

// Moves the selected voices: cut, then pasted at the drop position less
// the voices moved, plus one.
VoiceDropResult MoveSelectedVoices() {
    VoiceSetState& vs = VoiceSet();
    const int n = vs.VoiceCount();
    int selected = 0;
    for (int v = 1; v <= n && static_cast<std::size_t>(v) < vs.VoiceIndex.size(); ++v)
        selected += vs.VoiceIndex[static_cast<std::size_t>(v)].mark == -1;
    // Nothing selected, nothing moves: the paste of an empty clip would put
    // PatchView's whole buffer in.
    if (selected == 0) return VoiceDropResult::Done;
    const int position = MovedVoicesPosition(CurrentVoice(), selected);
    CurrentVoice() = position;
    if (EditVoiceData(TagVoiceFocus, EditOpCut) != 0) return VoiceDropResult::Done;
    CurrentVoice() = position;
    for (std::size_t row = 1; row < vs.VoiceIndex.size(); ++row) vs.VoiceIndex[row].mark = 0;
    SetFlag(position, -1);
    EditVoiceData(TagVoiceFocus, EditOpPaste);
    SetFlag(CurrentVoice(), 0);
    return VoiceDropResult::VoicesMoved;
}

}  // namespace

bool DragTracksAt(float x, float y) {
    return x < DragTrackRight && y < DragTrackBottom;
}

bool EdgePagingDue(std::uint32_t nowMs) {
    return ElapsedMilliseconds(VoiceList().LastAutoScrollTime, nowMs) >= EdgePagingMs;
}

int EdgePage(int markerLeft, float x, int listWidth, int page, int pageCount) {
    const double px = markerLeft - MarkerEdgeShift + static_cast<double>(x);
    if (px > RightEdge * listWidth && page < pageCount) return page + 1;
    if (px < LeftEdge * listWidth && page > 1) return page - 1;
    return 0;
}

int MovedVoicesPosition(int dropPosition, int selectedCount) {
    return std::max(dropPosition - selectedCount + 1, 1);
}

const char* FetchIdentifier(int synthType) {
    return synthType == SynthSY77 ? IdVoice : IdSY99Extra;
}

VoiceDropResult DropOnVoiceList(const std::string& tag) {
    // A move is a cut and a paste: the changed loaded voice is asked about
    // once, before the first of them.
    const OneVoiceQuestion once;
    if (tag == TagSYSource) return DropSynthVoices();
    if (tag == TagSYBuffer) {
        EditVoiceData(TagSYBuffer, EditOpCopy);
        EditVoiceData(TagVoiceList, EditOpPaste);
        // The copy rewrote the buffer list's model: PatchView shows it again.
        CallIfWired(ProgramWiring().Show_PatchView_Lists, false);
        return VoiceDropResult::Done;
    }
    if (tag == TagVoiceFocus) return MoveSelectedVoices();
    return VoiceDropResult::Done;
}

void SetDropPosition(int voice) {
    CurrentVoice() = voice;
}

void SelectMovedVoice(int voice) {
    if (voice < 1) return;
    CurrentVoice() = voice;
    SetFlag(voice, -1);
}

void EndVoiceDrop() {
    Sys().ui->SetStatus("Ready");
    Edits().DragActive = 0;
    VoiceSet().FileChanged = -1;
}

}  // namespace corvane
