#pragma once
// PatchView's logic, without its window: the option state of its two option
// panels and the refill of the synth list from the names file, its load and
// unload, and its seven commands (Get, Close, Save Patches, Refresh List,
// Get All, Clear, Refresh All Lists) with the drop of synth rows on the
// buffer list. The lists are the patch buffer's list models
// (voicedata/buffer/PatchBuffer.h); the window shows them and this state
// again whenever Show_PatchView_Lists is called.
#include <array>
#include <cstdint>
#include <string>

namespace corvane {

// Option3D1 indices: the memory options are the memory types they fetch
// (there is no 1); the kind option of NameKind k is 4 + k.
constexpr int OptionInternal = 0;
constexpr int OptionPreset1 = 2;
constexpr int OptionPreset2 = 3;
constexpr int OptionVoice = 4;
constexpr int OptionMulti = 5;
constexpr int OptionSample = 6;
constexpr int OptionWaveform = 7;
constexpr int PatchViewOptionCount = 8;

// Command1 indices.
enum PatchViewCommand {
    CommandGet = 0,
    CommandClose = 1,
    CommandSavePatches = 2,
    CommandRefreshList = 3,
    CommandGetAll = 4,
    CommandClear = 5,
    CommandRefreshAll = 6,
};

// The form's Tag.
constexpr const char* PatchViewLoadedTag = "False";
constexpr const char* PatchViewNoNamesTag = "True";

constexpr const char* NoPatchBufferText = "No memory available for patch buffer";
constexpr const char* GettingPatchesStatus = "Getting patches  - please wait ";
constexpr const char* RequestFailedText = "Sysex request failed - do you want to try again ?";
constexpr const char* RequestFailedTitle = "Sysex Message Failure";
constexpr const char* NamesErrorText = "An error occured whilst getting names";
constexpr const char* GettingAllInternalStatus = "Getting all internal patches - please wait ";
constexpr const char* GettingAllStatus = "Getting all patches - please wait ";
constexpr const char* SamplesQuestion =
    "Are you sure you want to include samples - they take a lot longer to download than other patches. Click yes "
    "to proceed or no to skip samples";
constexpr const char* AllDownloadedStatus = "All patches downloaded";
constexpr const char* ClearQuestion = "Are you sure you want to clear the buffer";
// The synthesizer's name of a waveform slot that holds its internal wave.
constexpr const char* InternalWaveName = "INT-WAVE";

struct PatchViewState {
    int ShownKind = 0;     // NameKind shown in the synth list
    int ShownBank = 0;     // 0 internal, 1 preset 1, 2 preset 2
    int BufferSaved = 0;   // -1 once a file was written or the buffer cleared
    std::array<bool, PatchViewOptionCount> selected{};
    std::array<bool, PatchViewOptionCount> enabled{};
    int listColumns = 4;
    bool internalOnly = true;  // Check1 "I&nternal Memory Only"
    // A command runs (its requests let the window's events through); the
    // window closes while one runs: it stops before its next request.
    bool commandRunning = false;
    bool closing = false;
    bool loaded = false;
};
PatchViewState& PatchView();

// Selects an option as a click does: the others of its panel are cleared
// and, when it was not selected yet, Option3D1_Click runs.
void Select_PatchView_Option(int index);
// The selected kind option (4-7) and memory option (0, 2, 3).
int Selected_Kind_Option();
int Selected_Memory_Option();

// The refill of the synth list for the option clicked. Nothing while
// EventsBusy is -1.
void Option3D1_Click(int index);

// The names file of the connected model, read at load: 64 voice names from
// the start of the file into the synth list. -1 when the names are missing
// (the first-run offer put off or failed), else 0.
int Load_Patch_Names();

// The load: a fresh buffer block, the names, Internal and Voice selected.
// 0 when ready, -1 when the names are missing (the Tag becomes "True"), -2
// when no buffer block could be had (after its message: the window closes).
int PatchView_Load();

// Command1_Click, every button of the window: Close unloads the window
// (Unload_Window), Get runs the Wiring's PatchView_Get. Commands other than
// Close do nothing while a download runs.
void PatchView_Command_Click(int index);

// Get: the selected rows of the synth list fetched into the patch buffer.
void PatchView_Get();

// A drop on one of the lists (0 synth, 1 buffer) of a list whose Tag is
// sourceTag: synth rows dropped on the buffer list run Get.
void PatchView_Drop(int index, const std::string& sourceTag);

// Whether the commands take a click now (no command and no download runs).
bool PatchView_Commands_Free();

// The unload: a running command stops (nothing more requested or appended),
// unsaved entries are offered for saving, the block is released and the
// Edit menu's items disabled.
void PatchView_Unload();

}  // namespace corvane
