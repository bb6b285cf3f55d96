#include "shell/EditorToolbar.h"

#include <string_view>
#include <utility>

#include "platform/Services.h"
#include "platform/UiGuards.h"
#include "platform/Wiring.h"
#include "shell/VoiceList.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/VoiceStore.h"

namespace corvane {

namespace {

constexpr const char* DrumEditCaption = "Drum Edit";
constexpr const char* LoadingEditorText = "Loading Editor  - Please Wait";
constexpr const char* ModeEditorName = "Mode_Editor";

// The editor buttons that only an AFM element has, and the button of the
// sensitivity editor, which is the wave editor for an AWM element.
constexpr int AlgorithmButton = 6;
constexpr int OscillatorButton = 7;
constexpr int EnvelopeButton = 8;
constexpr int SensitivityButton = 10;
constexpr int EditorButtonsFrame = 2;

// True while an editor button closes its windows to load them anew (see
// Editor_Button_Click).
bool closingToReopen = false;

std::int16_t CurrentElementType() {
    return Loaded().ElementIsAwm != 0 ? ElementAwm : ElementAfm;
}

void ShowWindow(const std::string& name) {
    CallIfWired(ProgramWiring().Show_Window, name);
}

void UnloadWindow(const std::string& name) {
    CallIfWired(ProgramWiring().Unload_Window, name);
}

// Closes the window when it is open and shows it anew.
void ShowAnew(const std::string& name) {
    UnloadWindow(name);
    ShowWindow(name);
}

// The editor buttons an element of the type has: 6 and 7 for AFM only, and
// button 10 captioned for its type.
void ShowEditorButtonsOf(std::int16_t elementType) {
    Ui& ui = *Sys().ui;
    const bool afm = elementType == ElementAfm;
    ui.SetEditorButtonVisible(AlgorithmButton, afm);
    ui.SetEditorButtonVisible(OscillatorButton, afm);
    ui.SetEditorButtonCaption(SensitivityButton, afm ? "Sens" : "Wave");
}

// Makes the element of the slot of element button `button` current and shows
// the editor buttons of its type ("Afm" or "Awm" by the button's caption).
void SelectElement(int button) {
    Ui& ui = *Sys().ui;
    LoadedVoice& lv = Loaded();
    lv.EditorLoading = 0;
    ui.SetEditorFrameVisible(EditorButtonsFrame, false);
    lv.CurrentElement = static_cast<std::int16_t>(button - 1);
    Select_Element_Buffer(lv.CurVoiceMode, lv.CurrentElement);
    const std::string caption = ui.EditorButtonCaption(button);
    const char type = caption.size() > 1 ? caption[1] : '\0';
    if (type == 'f') {
        ShowEditorButtonsOf(ElementAfm);
        lv.ElementIsAwm = 0;
        lv.CurrentAfmElement = lv.CurrentElement;
        Unload_Editors(1, -1);
        CallIfWired(ProgramWiring().Show_Window_Minimised, std::string(AlgorithmChartsName));
        ui.SetMenuChecked(MenuItem::OptionsShowAlgorithms, true);
    } else if (type == 'w') {
        ShowEditorButtonsOf(ElementAwm);
        lv.CurrentAwmElement = lv.CurrentElement;
        lv.ElementIsAwm = -1;
        Unload_Editors(1, 0);
    }
    ui.SetEditorFrameVisible(EditorButtonsFrame, true);
    ui.FocusEditorButton(lv.ElementIsAwm != 0 ? EnvelopeButton : AlgorithmButton);
    ui.SetStatus(TrimmedRight(lv.CurVoiceName) + " element ( " + caption +
                 " )  editor selected :  press a button on the right of the toolbar to begin editing");
}

// Opens the window of editor button `button` for the current element: false
// when it is a graph window whose graphs could not be drawn.
bool OpenEditorWindow(int button) {
    const char* name = ToolbarEditorWindow(button, CurrentElementType());
    if (!name) return true;
    const WindowDesign* design = FindWindowDesign(name);
    if (design && design->graphKind >= 0) {
        const auto& open = ProgramWiring().Open_Graph_Editor;
        return open && open(design->graphKind, Loaded().CurrentElement, name);
    }
    ShowWindow(name);
    return true;
}

}  // namespace

std::string EditCaption(const std::string& voiceName) {
    return "Corvane - Voice Editor and Librarian : (Edit - " + voiceName + " )";
}

const char* ToolbarEditorWindow(int button, std::int16_t elementType) {
    for (const ToolbarEditor& e : ToolbarEditors)
        if (e.button == button) return elementType == ElementAwm ? e.awm : e.afm;
    return nullptr;
}

bool ClosedByEditorGroup(const WindowDesign& design, int group, int kind, std::int16_t elementType) {
    if (design.group == EditorGroup::None) return false;
    if (group == -1) return !(kind == -2 && std::string_view(design.name) == ModeEditorName);
    if (group == 0) return design.group == EditorGroup::Common;
    if (design.group != EditorGroup::Element) return false;
    if (group == 1)
        return design.elementType == NoElement || design.elementType == (kind == -1 ? ElementAfm : ElementAwm);
    if (group >= FirstEditorButton && group < EditorButtonCount)
        return design.editorButton == group && design.elementType == elementType;
    return false;
}

void Unload_Editors(int group, int kind) {
    Sys().ui->SetStatus("");
    const std::int16_t type = CurrentElementType();
    for (const WindowDesign& design : ProgramWindows)
        if (ClosedByEditorGroup(design, group, kind, type)) UnloadWindow(design.name);
}

void Load_Voice_Editor(int button) {
    Ui& ui = *Sys().ui;
    LoadedVoice& lv = Loaded();
    if (ProgramGlobals().LastEditorButton != -1 && VoiceSet().VoiceChanged != 0) CommitEditorBuffers(lv.CurVoiceMode);
    if (button == ModeButton) {
        ui.SetStatus("Loading Voice Mode Editor - Please Wait ");
        ShowAnew(ModeEditorName);
    } else if (button == CommonButton) {
        const bool drum = ui.EditorButtonCaption(CommonButton) == DrumEditCaption;
        const std::string kind = drum ? "Drum" : "Voice Common";
        ui.SetStatus("Loading " + kind + " Editor - Please Wait ");
        ShowAnew(drum ? "Drum_Editor" : "Common_Editor");
        ui.SetStatus(lv.CurVoiceName + kind + " editor loaded : Click on a tab to view data.");
    } else if (button >= FirstElementButton && button < FirstEditorButton) {
        SelectElement(button);
    }
}

void Editor_Button_Click(int button) {
    if (button < 0 || button >= EditorButtonCount) return;
    Ui& ui = *Sys().ui;
    ui.SetStatus("");
    const BusyPointer busy;
    ui.SetCaption(EditCaption(Loaded().CurVoiceName));
    if (button < FirstEditorButton) {
        Load_Voice_Editor(button);
        ProgramGlobals().LastEditorButton = static_cast<std::int16_t>(button);
        return;
    }
    Loaded().EditorLoading = -1;
    // Closing the button's window may bring another window to the front, of
    // either element type: its activation leaves the element and the toolbar
    // as the button found them, so that the button loads its window again
    // for the element that was current when it was pressed. The window it
    // loads is activated as it shows.
    const bool closing = std::exchange(closingToReopen, true);
    Unload_Editors(button, 0);
    closingToReopen = closing;
    ui.SetStatus(LoadingEditorText);
    // A graph window that cannot be drawn has said so; the status line keeps
    // the loading text.
    if (!OpenEditorWindow(button)) return;
    ui.SetStatus("Ready");
}

void Set_Editor_Toolbar(std::int16_t elementType, std::int16_t button) {
    LoadedVoice& lv = Loaded();
    if (lv.EditorLoading != -1 || closingToReopen) return;
    Ui& ui = *Sys().ui;
    ui.SetEditorFrameVisible(EditorButtonsFrame, false);
    if (elementType == ElementAfm) {
        lv.ElementIsAwm = 0;
        lv.CurrentElement = lv.CurrentAfmElement;
        ShowEditorButtonsOf(ElementAfm);
    } else if (elementType == ElementAwm) {
        lv.ElementIsAwm = -1;
        lv.CurrentElement = lv.CurrentAwmElement;
        ShowEditorButtonsOf(ElementAwm);
    }
    ui.SetEditorFrameVisible(EditorButtonsFrame, true);
    ui.FocusEditorButton(button);
    ui.SetStatus("Ready");
}

void Set_Library_Caption(const std::string& windowTag, const std::string& currentEntry) {
    if (windowTag == VoiceListTag) Sys().ui->SetCaption(LibraryCaptionStart + currentEntry + " )");
}

}  // namespace corvane
