#pragma once
// The main window's editor toolbar without the window: the clicks of
// Editor_Button 0-13, which open the editor windows of the loaded voice,
// closing editor windows by EditorGroup, and the Library form of the main
// window's caption. The windows themselves are reached by name through the
// Wiring (Show_Window, Unload_Window, Open_Graph_Editor).
#include <array>
#include <cstdint>
#include <string>

#include "platform/WindowTable.h"

namespace corvane {

// Editor_Button numbers (EditorButton), 0 to EditorButtonCount - 1.
constexpr int ModeButton = 0;
constexpr int CommonButton = 1;        // "Common", or "Drum Edit" for a drum voice
constexpr int FirstElementButton = 2;  // element slots 1-4 on buttons 2-5
constexpr int FirstEditorButton = 6;   // the editors of the current element, 6-13
constexpr int EditorButtonCount = 14;

// What an editor button opens for an AFM and for an AWM element (null: the
// button is hidden for that type). A graph window (one with a GraphKind in
// the window table) opens through Open_Graph_Editor with its kind.
struct ToolbarEditor {
    std::int16_t button;
    const char* afm;
    const char* awm;
};

inline constexpr std::array<ToolbarEditor, 8> ToolbarEditors = {{
    {6, "AFMAlgorithm_Editor", nullptr},
    {7, "AFMOscillator_Editor", nullptr},
    {8, "AFMEG_Editor", "AWMEG_Editor"},
    {9, "AFMLevel_Editor", "AWMOutput_Editor"},
    {10, "AFMSensitivity_Editor", "AWM_Editor"},
    {11, "AFMLFO_Editor", "AWMLFO_Editor"},
    {12, "AFMPitchEG_Editor", "AWMPitchEG_Editor"},
    {13, "AFMFilter_Editor", "AWMFilter_Editor"},
}};

// The window editor button `button` (6-13) opens for an element of
// `elementType` (ElementAfm or ElementAwm); null when it opens none.
const char* ToolbarEditorWindow(int button, std::int16_t elementType);

// True when Unload_Editors(group, kind) closes the window of `design`, with
// the current element of `elementType` (ElementAfm or ElementAwm).
bool ClosedByEditorGroup(const WindowDesign& design, int group, int kind, std::int16_t elementType);

// Clears the status line, then closes the windows of the EditorGroup in the
// order of the window table: -1 every editor window (Mode_Editor not when
// kind is -2) and Display_Algorithms last; 0 Common_Editor, Effects_LFOCont
// and Drum_Editor; 1 the AFM element editors (kind -1) or the AWM ones (any
// other kind), then Display_Algorithms; 6-13 the windows of that button for
// the current element type (ElementIsAwm); any other group nothing.
// Wave_Sample_Editor, PatchView and the Voice List are never closed here.
void Unload_Editors(int group, int kind);

// The click of Editor_Button `button` (0-13): the status line cleared, the
// hourglass until the click is handled, the caption in its Edit form; 0-5
// Load_Voice_Editor and LastEditorButton; 6-13 the editor window of the
// current element (EditorLoading -1, that button's windows closed first;
// a window their closing brings to the front changes neither the current
// element nor the toolbar).
// An editor window whose graphs cannot be drawn ends the click at once,
// leaving "Loading Editor  - Please Wait". Other numbers do nothing.
void Editor_Button_Click(int button);

// Buttons 0-5: commits the work of the editor chosen before when the voice
// changed, then opens the mode editor (0) or the common or drum editor (1)
// anew, or makes the element of slot button - 1 current (2-5) and shows the
// editor buttons of its type.
void Load_Voice_Editor(int button);

// The activation of an element editor window of `elementType` opened by
// editor button `button`: only while EditorLoading is -1 (from an editor
// button until the next element button) and no editor button is closing
// its windows to load them again, the panel of editor buttons is
// hidden; for ElementAfm or ElementAwm that type's slot chosen last
// (CurrentAfmElement, CurrentAwmElement) becomes CurrentElement, with
// ElementIsAwm, buttons 6 and 7 and the caption of button 10 ("Sens",
// "Wave") as an element button of that type sets them (any other type
// changes none of these); the panel is shown again, button `button` takes
// the focus and the status line reads "Ready".
void Set_Editor_Toolbar(std::int16_t elementType, std::int16_t button);

// The main window's caption in its Edit form for the loaded voice's name
// (all ten characters).
std::string EditCaption(const std::string& voiceName);

// The head of the caption's Library form as a change of the Voice List's
// window state writes it (two blanks before the colon).
constexpr const char* LibraryCaptionStart = "Corvane - Voice Editor and Librarian  : (Library - ";

// The main window's caption in its Library form, for a window tagged
// "Voice List" whose list's current entry is `currentEntry`; any other
// window changes nothing.
void Set_Library_Caption(const std::string& windowTag, const std::string& currentEntry);

}  // namespace corvane
