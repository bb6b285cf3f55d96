#pragma once
// The program's single-instance windows that the shell loads, shows and
// closes by name without knowing their classes: the Voice List, PatchView
// and the get-all dialog of the librarian, the DX7 conversion dialog (opened
// by the Edit menu), the MIDI monitor with its one-message editor and the
// front panel, the MIDI file player, and every editor window with what the
// editor toolbar and the closing of editors by group need to know of it.
// It stands with the seams, beside the Wiring whose window slots take these
// names, so that every subsystem may read a window's design (an element
// editor its caption, element type and synthesizer page) without the shell.
#include <array>
#include <cstdint>
#include <string_view>

namespace corvane {

// How a window is shown.
enum class WindowHosting : std::uint8_t {
    MdiChild,  // a modeless child of the main window
    Modal,     // a dialog: showing it returns when it is closed
    TopLevel,  // a modeless window of its own beside the main window
};

// The narrowest EditorGroup (Unload_Editors) that closes a window; every
// window of a group is also closed by group -1.
enum class EditorGroup : std::uint8_t {
    None,     // never closed by Unload_Editors
    All,      // group -1 only
    Common,   // group 0
    Element,  // group 1 by its element type (both types when it has none),
              // and the group of its editorButton for its element type
};

// ElementType of an element editor window.
constexpr std::int16_t ElementAfm = 0;
constexpr std::int16_t ElementAwm = 1;
constexpr std::int16_t NoElement = -1;

struct WindowDesign {
    const char* name;
    WindowHosting hosting;
    EditorGroup group;
    std::int16_t elementType;   // ElementAfm, ElementAwm or NoElement
    std::int16_t editorButton;  // the Editor_Button that opens it or whose group closes it; -1 none
    std::int16_t graphKind;     // a graph window's GraphKind (its Tag), -1 for the others
    // An element window's caption (its blanks at the end included) and the
    // synthesizer's edit page keyed when it opens; none for the others.
    const char* caption = nullptr;
    std::int16_t synthPage = -1;
};

// Group -1 closes the editor windows in the order of this table.
inline constexpr std::array<WindowDesign, 33> ProgramWindows = {{
    {"Mode_Editor", WindowHosting::MdiChild, EditorGroup::All, NoElement, 0, -1},
    {"Common_Editor", WindowHosting::MdiChild, EditorGroup::Common, NoElement, 1, -1},
    {"Effects_LFOCont", WindowHosting::MdiChild, EditorGroup::Common, NoElement, -1, -1},
    {"Drum_Editor", WindowHosting::MdiChild, EditorGroup::Common, NoElement, 1, -1},
    {"SY99_Effects", WindowHosting::MdiChild, EditorGroup::All, NoElement, -1, -1},
    {"AWMEG_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAwm, 8, 5, "AWM EG", 258},
    {"AWMOutput_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAwm, 9, 6, "AWM Output ", 259},
    {"AWM_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAwm, 10, -1, "AWM Wave & Sensitivity  ", 257},
    {"AWMLFO_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAwm, 11, -1, "AWM LFO ", 261},
    {"AWMPitchEG_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAwm, 12, 7, "AWM Pitch EG", 262},
    {"AWMFilter_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAwm, 13, -1, "AWM Filter  ", 265},
    {"AWMFilterEG_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAwm, 13, 8, "AWM Filter EG ", 269},
    {"AWMFilterSC_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAwm, 13, 9, "AWM Filter Cutoff Scaling ", 267},
    {"AFMAlgorithm_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 6, -1, "AFM Algorithm ", 231},
    {"AFMOscillator_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 7, -1, "AFM Oscillator ", 235},
    {"AFMEG_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 8, 0, "AFM EG  ", 236},
    {"AFMLevel_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 9, 1, "AFM Output ", 241},
    {"AFMSensitivity_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 10, -1, "AFM Sensitivity  ", 243},
    {"AFMLFO_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 11, -1, "AFM LFO ", 244},
    {"AFMPitchEG_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 12, 2, "AFM Pitch EG ", 246},
    {"AFMFilter_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 13, -1, "AFM Filter   ", 249},
    {"AFMFilterEG_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 13, 3, "AFM Filter EG", 253},
    {"AFMFilterSC_Editor", WindowHosting::MdiChild, EditorGroup::Element, ElementAfm, 13, 4, "AFM Filter Cutoff Scaling ", 251},
    {"Display_Algorithms", WindowHosting::MdiChild, EditorGroup::Element, NoElement, -1, -1},
    {"SY_Buffer", WindowHosting::MdiChild, EditorGroup::None, NoElement, -1, -1},
    {"SaveAll_Dialog", WindowHosting::Modal, EditorGroup::None, NoElement, -1, -1},
    {"Wave_Sample_Editor", WindowHosting::MdiChild, EditorGroup::None, NoElement, -1, -1},
    {"Tavro_Dialog", WindowHosting::MdiChild, EditorGroup::None, NoElement, -1, -1},
    {"MIDI_Manager", WindowHosting::TopLevel, EditorGroup::None, NoElement, -1, -1},
    {"Voice_List", WindowHosting::MdiChild, EditorGroup::None, NoElement, -1, -1},
    {"Sysex_Data_Input", WindowHosting::MdiChild, EditorGroup::None, NoElement, -1, -1},
    {"Front_panel", WindowHosting::MdiChild, EditorGroup::None, NoElement, -1, -1},
    {"Play_midifile", WindowHosting::MdiChild, EditorGroup::None, NoElement, -1, -1},
}};

// Names of the windows the shell opens and closes itself.
constexpr const char* PatchViewName = "SY_Buffer";
constexpr const char* SaveAllDialogName = "SaveAll_Dialog";
constexpr const char* TavroDialogName = "Tavro_Dialog";
constexpr const char* AlgorithmChartsName = "Display_Algorithms";

// The design of a window by its name; null for a name not in the table.
constexpr const WindowDesign* FindWindowDesign(std::string_view name) {
    for (const WindowDesign& d : ProgramWindows)
        if (name == d.name) return &d;
    return nullptr;
}

}  // namespace corvane
