#include "editors/common/ModeEditor.h"

#include "editors/shared/ParamDescriptorTable.h"
#include "midi/MidiSenders.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

namespace {

// The voice mode travels in the voice common group, sub-address 0 0,
// parameter 0, one value byte.
constexpr std::int16_t VoiceModeParameter = 0;
constexpr std::array<EditorCell, 1> ModeCells = {{
    {"voice mode", {}, {ParamGroup::VoiceCommon, 0, 0, VoiceModeParameter}, 0, DrumMode, PlainCodec, NoTextRule},
}};
// Unload_Editors: every editor window (group -1) but the voice mode editor
// (kind -2).
constexpr int AllEditorGroups = -1;
constexpr int SparingModeEditor = -2;

// The option that shows the loaded voice's mode.
int LoadedModeOption() {
    const int mode = Loaded().CurVoiceMode;
    return mode >= 0 && mode < VoiceModeCount ? mode : NoModeOption;
}

}  // namespace

std::span<const EditorCell> ModeEditorCells() {
    return ModeCells;
}

std::string ModeEditorLoadedStatus(const std::string& voiceName) {
    std::string name = voiceName;
    name.resize(VoiceHeader::NameLength, ' ');
    return name + ModeEditorLoadedText;
}

int ModeEditor::BeginLoad() {
    IgnoreModeClick = -1;
    return LoadedModeOption();
}

void ModeEditor::EndLoad() {
    Sys().ui->SetStatus(ModeEditorLoadedStatus(Loaded().CurVoiceName));
    IgnoreModeClick = 0;
}

int ModeEditor::Option1_Click(int index) {
    if (index < 0 || index >= VoiceModeCount) return LoadedModeOption();
    if (IgnoreModeClick == -1) {
        // Only recorded: the voice keeps its mode, and so does the selection.
        const int shown = LoadedModeOption();
        if (shown != NoModeOption) LastModeIndex = static_cast<std::int16_t>(shown);
        return index == shown ? NoModeOption : shown;
    }

    if (SetupVoiceEditors("", index, -1, 0) == SetupFailed) {
        ShowMessage(ModeChangeErrorText, MsgIcon::Exclamation);
        IgnoreModeClick = -1;  // until an option button gets the focus
        return LastModeIndex;
    }

    Send_Cell(ModeCells[0], index, -1);
    CallIfWired(ProgramWiring().Unload_Editors, AllEditorGroups, SparingModeEditor);
    Sys().ui->SetStatus(ModeChangedText);
    VoiceSetState& set = VoiceSet();
    set.VoiceChanged = -1;
    set.FileChanged = -1;
    LastModeIndex = static_cast<std::int16_t>(index);
    return NoModeOption;
}

void ModeEditor::Option1_GotFocus() {
    IgnoreModeClick = 0;
}

int ModeEditor::Command1_Click() {
    IgnoreModeClick = 0;
    const int asRead = Loaded().VoiceModeAsRead;
    return asRead >= 0 && asRead < VoiceModeCount ? asRead : NoModeOption;
}

}  // namespace corvane
