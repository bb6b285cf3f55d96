#include "librarian/PatchView.h"

#include <algorithm>
#include <vector>

#include "librarian/NamesDownload.h"
#include "librarian/NamesFiles.h"
#include "librarian/PatchBufferDownloads.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiReceive.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "platform/WindowTable.h"
#include "platform/Wiring.h"
#include "shell/ShellLogic.h"
#include "voicedata/EditOperations.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

// How the synth list shows each NameKind: the names file's section.
struct KindView {
    int columns;
    int rows;
    int width;          // bytes a name
    int firstByte;      // of bank 0
    int bankStride;     // bytes a bank
    bool preset1, preset2;  // memory options enabled
};
constexpr std::array<KindView, 4> KindViews{{
    {4, 64, 10, 0, 640, true, true},
    {1, 16, 20, 1920, 320, true, false},
    {4, 64, 8, 2560, 0, false, false},
    {4, 64, 8, 3072, 0, false, false},
}};

// The requests of Get and Get All, one memory number each.
struct PatchRequest {
    std::int16_t code;
    bool perModel;  // expected and packets per request: SynthType
    std::int32_t packets;
    const char* sy77Id;
    const char* sy99Id;
    bool chosenMemory;  // the selected memory option, else internal
    std::int32_t timeoutMs;
};
constexpr PatchRequest VoiceRequest{DumpCode::SingleVoice, true, 0, IdVoice, IdSY99Extra, true, 2000};
constexpr PatchRequest MultiRequest{DumpCode::SingleMulti, true, 0, IdMulti, IdSY99Multi, true, 2000};
// A Sample Dump Standard dump: the wait times its packets itself and ends it
// at the first time-out after the header.
constexpr PatchRequest SdsRequest{DumpCode::SdsSample, false, 1000000, IdSample, IdSample, false, 100};
constexpr PatchRequest SampleMessageRequest{DumpCode::SampleMessage, false, 1, IdSample, IdSample, false, 1000};
constexpr PatchRequest WaveformRequest{DumpCode::SingleWaveform, false, 1, IdWaveform, IdWaveform, false, 2000};

// Where the sample message holds its name: 8 characters from byte 33.
constexpr int SampleNameLength = 8;
constexpr int SampleNameStart = 33;

constexpr int GetAllVoiceTypes[] = {0, 2, 3};
constexpr int GetAllMultiTypes[] = {0, 2};

std::int16_t& EventsBusy() { return Loaded().EventsBusy; }

bool Sy77() { return Midi().SynthType == SynthSY77; }

std::string ShownNamesFilePath() {
    return ProgramGlobals().ProgramDir + (Sy77() ? Sy77NamesFileName : Sy99NamesFileName);
}

void ShowWindowState() { CallIfWired(ProgramWiring().Show_PatchView_Lists, false); }

bool IsMemoryOption(int index) { return index == OptionInternal || index == OptionPreset1 || index == OptionPreset2; }
bool IsKindOption(int index) { return index >= OptionVoice && index < PatchViewOptionCount; }

// Selects an option of its panel without running the click.
void Mark(int index) {
    PatchViewState& st = PatchView();
    const bool memory = IsMemoryOption(index);
    for (int i = 0; i < PatchViewOptionCount; ++i)
        if (IsMemoryOption(i) == memory) st.selected[static_cast<std::size_t>(i)] = i == index;
}

// A name field as the list shows it: the bytes of the names file, dashes
// for a name whose first byte is 0 or that lies beyond the file's end, and
// blanks where the file cannot be read.
std::string FieldText(const std::vector<std::uint8_t>* file, std::size_t at, int width) {
    const auto n = static_cast<std::size_t>(width);
    if (!file) return std::string(n, ' ');
    if (at >= file->size() || (*file)[at] == 0) return std::string(n, '-');
    std::string name(n, ' ');
    for (std::size_t i = 0; i < n && at + i < file->size(); ++i) name[i] = static_cast<char>((*file)[at + i]);
    return name;
}

// The names file, or none when it cannot be read.
bool ReadNamesFile(std::vector<std::uint8_t>& file) {
    return Sys().files->FileExists(ShownNamesFilePath()) && Sys().files->ReadWholeFile(ShownNamesFilePath(), file);
}

void FillSynthList(int firstByte, int rows, int width) {
    std::vector<std::uint8_t> file;
    const bool read = ReadNamesFile(file);
    PatchListModel& list = PatchBuffer().List1[0];
    list.Clear();
    for (int i = 0; i < rows; ++i)
        list.InsertRow(i, FieldText(read ? &file : nullptr, static_cast<std::size_t>(firstByte + i * width), width));
}

// One request and its wait. takeBack: a patch whose last packet never came
// leaves the buffer again (a sample's two requests take back together).
std::int32_t Request(const PatchRequest& r, int memoryType, int memoryNumber, bool takeBack = true) {
    const std::int32_t model = PacketsPerPatch();
    const std::int32_t packets = r.perModel ? model : r.packets;
    std::int32_t timeoutMs = r.timeoutMs;
    const std::int32_t result =
        Request_And_Wait(packets, r.code, packets, BulkFormat, Sy77() ? r.sy77Id : r.sy99Id,
                         static_cast<Byte>(r.chosenMemory ? memoryType : 0), memoryNumber, memoryNumber, timeoutMs,
                         false);
    if (takeBack) Take_Back_Partial_Patch();
    return result;
}

bool NoSample(const std::string& row) { return Trimmed(row).empty() || row == EmptySampleName; }

// A sample: its Sample Dump Standard dump, then its sample message, listed
// once both came. False when the dump's header did not come; a sample
// message that did not come lists nothing and takes the sample's bytes back.
bool GetSample(int memoryOption, int number) {
    if (Request(SdsRequest, 0, number, false) < 0) {
        Take_Back_Partial_Patch();
        return false;
    }
    const std::int32_t before = PatchBuffer().SYBufferCount;
    if (!PatchView().closing) Request(SampleMessageRequest, 0, number, false);
    const std::string& last = Midi().LastSysexText;
    const bool arrived = PatchBuffer().SYBufferCount > before && last.size() == SampleHeader::Size &&
                         HasIdentifier(reinterpret_cast<const Byte*>(last.data()), last.size(), IdSample);
    if (arrived) {
        Add_Buffer_Patch_Entry(SampleNameLength, SampleNameStart, "SA", number, 1, memoryOption, 1);
    } else {
        Take_Back_Partial_Patch();
    }
    return true;
}

// One row of the synth list fetched as ShownKind says; false when it failed
// (a voice or multi that did not come whole, a sample whose dump header did
// not come).
bool GetRow(int kind, int memoryOption, int row) {
    switch (kind) {
        case NameVoices: return Request(VoiceRequest, memoryOption, row) >= 0;
        case NameMultis: return Request(MultiRequest, memoryOption, row) >= 0;
        case NameSamples: return GetSample(memoryOption, row);
        default: Request(WaveformRequest, 0, row); return true;
    }
}

// Rows a kind's request skips: empty sample slots; for waveforms also the
// slots holding the internal wave.
bool SkippedRow(int kind, const std::string& row) {
    if (kind == NameSamples) return NoSample(row);
    if (kind == NameWaveforms) return NoSample(row) || row == InternalWaveName;
    return false;
}

// Runs a command with the hourglass, and its common end.
class CommandRun {
public:
    CommandRun() {
        PatchView().commandRunning = true;
        Sys().ui->SetBusy(true);
    }
    ~CommandRun() {
        PatchView().commandRunning = false;
        Sys().ui->SetBusy(false);
        Reset_Sysex_Receive();
    }
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;
};

void ShowOptions(int kindOption, int memoryOption) {
    Select_PatchView_Option(kindOption);
    Select_PatchView_Option(memoryOption);
    // Selecting an option already selected runs nothing: the names are
    // read again all the same.
    Option3D1_Click(kindOption);
    ShowWindowState();
}

void GetAll() {
    PatchViewState& st = PatchView();
    Ui& ui = *Sys().ui;
    ui.SetStatus(st.internalOnly ? GettingAllInternalStatus : GettingAllStatus);
    const int kindOption = Selected_Kind_Option();
    const int memoryOption = Selected_Memory_Option();
    // One request a memory number: a patch that does not come skips only itself.
    for (int m : GetAllVoiceTypes) {
        if (st.internalOnly && m != 0) break;
        for (int i = 0; i < KindViews[NameVoices].rows && !st.closing; ++i) Request(VoiceRequest, m, i);
    }
    st.BufferSaved = 0;
    for (int m : GetAllMultiTypes) {
        if (st.internalOnly && m != 0) break;
        for (int i = 0; i < KindViews[NameMultis].rows && !st.closing; ++i) Request(MultiRequest, m, i);
    }
    if (!Sy77() && !st.closing) {
        if (ShowMessage(SamplesQuestion, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes) {
            Option3D1_Click(OptionSample);
            ShowWindowState();
            const std::vector<std::string> rows = PatchBuffer().List1[0].rows;
            for (int i = 0; i < static_cast<int>(rows.size()) && !st.closing; ++i)
                if (!SkippedRow(NameSamples, rows[static_cast<std::size_t>(i)])) GetSample(OptionInternal, i);
        }
        if (!st.closing) {
            Option3D1_Click(OptionWaveform);
            ShowWindowState();
            const std::vector<std::string> rows = PatchBuffer().List1[0].rows;
            for (int i = 0; i < static_cast<int>(rows.size()) && !st.closing; ++i)
                if (!SkippedRow(NameWaveforms, rows[static_cast<std::size_t>(i)])) Request(WaveformRequest, 0, i);
        }
    }
    if (st.closing) return;
    ui.SetStatus(AllDownloadedStatus);
    ShowOptions(kindOption, memoryOption);
}

void Refresh(int code) {
    PatchViewState& st = PatchView();
    const int kindOption = Selected_Kind_Option();
    const int memoryOption = Selected_Memory_Option();
    for (;;) {
        if (Update_PatchView(code, memoryOption, EventsBusy()) != -1) break;
        if (st.closing) return;
        const MsgAnswer a = ShowMessage(NamesErrorText, MsgIcon::Exclamation, MsgButtons::AbortRetryIgnore);
        if (a == MsgAnswer::Retry) continue;
        if (a == MsgAnswer::Abort) {
            CallIfWired(ProgramWiring().Unload_Window, std::string(PatchViewName));
            return;
        }
        break;
    }
    if (!st.closing) ShowOptions(kindOption, memoryOption);
}

void SavePatches() {
    const PatchBufferState& pb = PatchBuffer();
    if (pb.List1[1].ListCount() == 0) return;
    // Only a file written counts as saved: a cancelled or failed save keeps
    // the question at closing.
    if (Save_Patch_Buffer(pb.SYBufferStore.data(), WriteDirectMode, pb.SYBufferUsed)) PatchView().BufferSaved = -1;
}

void Clear() {
    if (PatchBuffer().List1[1].ListCount() == 0) return;
    if (ShowMessage(ClearQuestion, MsgIcon::Question, MsgButtons::YesNoCancel) != MsgAnswer::Yes) return;
    Clear_Patch_Buffer();
    Sys().ui->SetStatus("");
    PatchView().BufferSaved = -1;
}

}  // namespace

PatchViewState& PatchView() { return ModuleState<PatchViewState>(); }

void Select_PatchView_Option(int index) {
    if (index < 0 || index >= PatchViewOptionCount || index == 1) return;
    const bool was = PatchView().selected[static_cast<std::size_t>(index)];
    Mark(index);
    if (!was) Option3D1_Click(index);
}

int Selected_Kind_Option() {
    const PatchViewState& st = PatchView();
    for (int i = OptionVoice; i < PatchViewOptionCount; ++i)
        if (st.selected[static_cast<std::size_t>(i)]) return i;
    return OptionVoice;
}

int Selected_Memory_Option() {
    const PatchViewState& st = PatchView();
    for (int i : {OptionInternal, OptionPreset1, OptionPreset2})
        if (st.selected[static_cast<std::size_t>(i)]) return i;
    return OptionInternal;
}

void Option3D1_Click(int index) {
    std::int16_t& busy = EventsBusy();
    if (busy == -1) return;
    busy = -1;
    PatchViewState& st = PatchView();
    if (IsMemoryOption(index)) {
        // The kind stays as it is while Waveform is selected.
        for (int k = NameVoices; k <= NameSamples; ++k)
            if (st.selected[static_cast<std::size_t>(OptionVoice + k)]) st.ShownKind = k;
        ProgramGlobals().RequestMemoryType = static_cast<std::int16_t>(index);
    } else if (IsKindOption(index)) {
        st.ShownKind = index - OptionVoice;
        if (st.ShownKind == NameMultis && st.selected[OptionPreset2]) Mark(OptionPreset1);
        if (st.ShownKind == NameSamples || st.ShownKind == NameWaveforms) Mark(OptionInternal);
    }
    const int memory = Selected_Memory_Option();
    st.ShownBank = memory == OptionInternal ? 0 : memory - 1;

    const KindView& view = KindViews[static_cast<std::size_t>(std::clamp(st.ShownKind, 0, 3))];
    st.listColumns = view.columns;
    st.enabled[OptionPreset1] = view.preset1;
    st.enabled[OptionPreset2] = view.preset2;
    Mark(OptionVoice + st.ShownKind);
    if (view.bankStride == 0) st.ShownBank = 0;
    FillSynthList(view.firstByte + view.bankStride * st.ShownBank, view.rows, view.width);
    busy = 0;
}

int Load_Patch_Names() {
    const char* namesFile = Sy77() ? Sy77NamesFileName : Sy99NamesFileName;
    if (Check_Name_Files(NamesRebuild, namesFile, WavSampsFileName)) {
        Reset_Sysex_Receive();
        return -1;
    }
    FillSynthList(0, KindViews[NameVoices].rows, KindViews[NameVoices].width);
    return 0;
}

int PatchView_Load() {
    PatchViewState& st = PatchView();
    st = PatchViewState{};
    PatchBufferState& pb = PatchBuffer();
    pb.List1[1].Clear();
    if (AllocSYBuffer(ProgramGlobals().SysexStoreStep)) {
        ShowMessage(NoPatchBufferText, MsgIcon::None, MsgButtons::Ok);
        return -2;
    }
    pb.patchViewLoaded = true;
    st.loaded = true;
    st.ShownBank = 0;
    if (Load_Patch_Names() == -1) return -1;
    st.enabled.fill(true);
    st.enabled[1] = false;
    Select_PatchView_Option(OptionInternal);
    Select_PatchView_Option(OptionVoice);
    if (Sy77()) st.enabled[OptionSample] = st.enabled[OptionWaveform] = false;
    PatchListModel& synth = pb.List1[0];
    std::fill(synth.selected.begin(), synth.selected.end(), false);
    if (synth.ListCount() > 0) synth.selected[0] = true;
    st.BufferSaved = 0;
    Sys().ui->SetBusy(false);
    return 0;
}

bool PatchView_Commands_Free() {
    return !PatchView().commandRunning && Midi().DumpWaitsRunning == 0;
}

void PatchView_Get() {
    if (!PatchView_Commands_Free()) return;
    PatchViewState& st = PatchView();
    Ui& ui = *Sys().ui;
    const CommandRun run;
    ui.SetStatus(GettingPatchesStatus);
    const int memoryOption = Selected_Memory_Option();
    const int kind = st.ShownKind;
    const PatchListModel& list = PatchBuffer().List1[0];
    const int rows = std::min(list.ListCount(), KindViews[static_cast<std::size_t>(std::clamp(kind, 0, 3))].rows);
    for (int row = 0; row < rows && !st.closing; ++row) {
        // Get skips empty sample slots only: a waveform chosen is asked for.
        if (!list.selected[static_cast<std::size_t>(row)] ||
            (kind == NameSamples && NoSample(list.rows[static_cast<std::size_t>(row)])))
            continue;
        if (GetRow(kind, memoryOption, row) || st.closing) continue;
        if (ShowMessage(RequestFailedText, MsgIcon::Critical, MsgButtons::YesNo, 1, RequestFailedTitle) !=
            MsgAnswer::Yes)
            break;
        // Again from the row that failed: the rows before it are listed once.
        Reset_Sysex_Receive();
        --row;
    }
    if (st.closing) return;
    st.BufferSaved = 0;
    ui.SetStatus(ReadyText);
}

void PatchView_Command_Click(int index) {
    if (index == CommandClose) {
        CallIfWired(ProgramWiring().Unload_Window, std::string(PatchViewName));
        return;
    }
    if (index == CommandGet) {
        CallIfWired(ProgramWiring().PatchView_Get);
        return;
    }
    if (!PatchView_Commands_Free()) return;
    PatchViewState& st = PatchView();
    const CommandRun run;
    switch (index) {
        case CommandSavePatches: SavePatches(); break;
        case CommandRefreshList: Refresh(Selected_Kind_Option() - 3); break;
        case CommandRefreshAll: Refresh(st.internalOnly ? NamesOneMemoryType : NamesRebuild); break;
        case CommandGetAll: GetAll(); break;
        case CommandClear: Clear(); break;
        default: break;
    }
}

void PatchView_Drop(int index, const std::string& sourceTag) {
    Edits().DragActive = 0;
    if (sourceTag == TagSYSource && index == 1) CallIfWired(ProgramWiring().PatchView_Get);
}

void PatchView_Unload() {
    PatchViewState& st = PatchView();
    PatchBufferState& pb = PatchBuffer();
    if (st.commandRunning) {
        // The running command stops before its next request, and what its
        // request still brings goes nowhere near the buffer.
        st.closing = true;
        Reset_Sysex_Receive();
    }
    if (st.loaded && pb.List1[1].ListCount() > 0 && st.BufferSaved == 0)
        Save_Patch_Buffer(pb.SYBufferStore.data(), WriteMode, pb.SYBufferUsed);
    ReleaseSYBuffer();
    pb.patchViewLoaded = false;
    st.loaded = false;
    CallIfWired(ProgramWiring().Set_Edit_Menu_State, 0, std::string(PatchViewName), std::int16_t{0});
    Sys().ui->SetCaption(PlainCaption);
    Sys().ui->SetStatus(ReadyText);
}

}  // namespace corvane
