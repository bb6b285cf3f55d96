#pragma once
// How the program is joined. A call that runs against the build order (a
// lower subsystem calling a window or a later subsystem) is one function slot
// here; src/app/WireProgram.cpp fills every slot at start-up, and a test sets
// the slots it needs. A logic file calls the functions of its own subsystem
// and of the subsystems below it directly, never through a slot.
//
// The Wiring lives with the platform seams because that is the one library
// every other links, and its slots carry standard types only. ResetAllState()
// empties every slot; an empty slot does nothing unless its note says more.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace corvane {

struct Wiring {
    // Start-up (Initialise_Globals), in this order: the algorithm editor's
    // table, the librarian's wave names, then the main window shown and
    // placed, its status bar laid out and "OFF" in the synth-type label.
    std::function<void()> Initialise_Algorithm_Table;
    std::function<void()> Initialise_Wave_Names;
    std::function<void()> Show_Main_Window;

    // The Voice List window.
    std::function<void(int& page, int voice)> ShowVoiceList;
    std::function<void()> Unload_Voice_List;
    // Minimised (true) or in its normal state (false).
    std::function<void(bool minimised)> SetVoiceListMinimised;
    // Its caption for the open set's name.
    std::function<void()> ShowVoiceListCaption;

    // The editor windows: closing them by group and kind, closing the wave
    // and sample editor (which may ask about its own data), refilling the
    // graph editors' element limit tables.
    std::function<void(int group, int kind)> Unload_Editors;
    std::function<void()> Unload_Wave_Sample_Editor;
    std::function<void()> Init_Param_Max_Tables;

    // The MIDI windows and menus. Show_Midi_Configure shows the device dialog
    // modally and returns when OK or Cancel hid it; empty, it counts as
    // Cancel. Enable_Midi_Menus enables and ticks (-1) or disables and
    // unticks (0) the MIDI menus and shows or hides the MIDI monitor; empty,
    // the device set-up switches the menu items itself. Unload_MIDI_Manager
    // closes the MIDI monitor's window (the monitor's own Unload_MIDI_Manager
    // runs it); MIDI_Manager_Changed shows the monitor's state (MidiMonitor.h)
    // anew after it changed.
    std::function<void()> Show_Midi_Configure;
    std::function<void()> Unload_Midi_Configure;
    std::function<void(int state)> Enable_Midi_Menus;
    std::function<void()> Unload_MIDI_Manager;
    std::function<void()> MIDI_Manager_Changed;

    // PatchView, until the parts it calls are built: the main window's Edit
    // menu following the focus of its lists (Set_Edit_Menu_State: enable -1
    // or 0, the window's name, list index 0 the synth list or 1 the buffer
    // list), and Get's download of the patches selected in the synth list.
    std::function<void(std::int32_t enable, const std::string& window, std::int16_t listIndex)> Set_Edit_Menu_State;
    std::function<void()> PatchView_Get;
};

// The one instance.
Wiring& ProgramWiring();

// Runs a slot when it is filled.
template <class Signature, class... Args>
void CallIfWired(const std::function<Signature>& slot, Args&&... args) {
    if (slot) slot(std::forward<Args>(args)...);
}

}  // namespace corvane
