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
    // The number of the page the Voice List shows (its page label, 1 for
    // voices 1-64); empty or without the window, 1.
    std::function<int()> Voice_List_Page;
    // The librarian's sending of the voice at a byte offset of a set file
    // (of that VoiceMode) to the synthesizer's edit buffer.
    std::function<void(const std::string& path, std::int32_t offset, std::int16_t mode)> Send_Voice_To_Edit_Buffer;

    // The editor windows: closing them by group and kind (the toolbar's
    // Unload_Editors), closing the wave and sample editor (which may ask
    // about its own data), refilling the graph editors' element limit tables.
    std::function<void(int group, int kind)> Unload_Editors;
    std::function<void()> Unload_Wave_Sample_Editor;
    std::function<void()> Init_Param_Max_Tables;

    // The program's single-instance windows by their names (the shell's
    // window table), for the logic that opens and closes them: Show_Window
    // loads a window and shows it, modeless and active; Show_Window_Minimised
    // loads it and shows it minimised; Unload_Window closes it when it is
    // open (its own closing may keep it open).
    std::function<void(const std::string& name)> Show_Window;
    std::function<void(const std::string& name)> Show_Window_Minimised;
    std::function<void(const std::string& name)> Unload_Window;
    // The graph editors' Open_Graph_Editor on the named graph window, loaded
    // first: true when the window is shown. Empty, no graph window opens
    // (false).
    std::function<bool(std::int16_t kind, std::int16_t element, const std::string& window)> Open_Graph_Editor;
    // The graph engine's building of the graphs of a kind for an element in
    // the named graph window (definition, values, layout, drawing): true when
    // they could be drawn. Empty, the graphs always draw.
    std::function<bool(std::int16_t kind, std::int16_t element, const std::string& window)> Build_Graphs;

    // The MIDI windows. Show_Midi_Configure shows the device dialog modally
    // and returns when OK or Cancel hid it; empty, it counts as Cancel.
    // Unload_MIDI_Manager closes the MIDI monitor's window (the monitor's own
    // Unload_MIDI_Manager runs it); MIDI_Manager_Changed shows the monitor's
    // state (MidiMonitor.h) anew after it changed.
    std::function<void()> Show_Midi_Configure;
    std::function<void()> Unload_Midi_Configure;
    std::function<void()> Unload_MIDI_Manager;
    std::function<void()> MIDI_Manager_Changed;
    // A busy wait (Delay_Seconds, Wait_Milliseconds) is about to keep the
    // interface from running: the MIDI monitor's window shows now the lines
    // it would have shown at the end of its frame.
    std::function<void()> Busy_Wait_Starting;
    // The MIDI monitor's Send menu: the one-message editor for a ParamGroup
    // (Prepare_Sysex_Template). Empty, no editor opens.
    std::function<void(std::int16_t group)> Prepare_Sysex_Template;
    // The front panel (Front_panel): shown, not modal; unloaded. Its unload
    // unticks "Show &Front Panel".
    std::function<void()> Show_Front_Panel;
    std::function<void()> Unload_Front_Panel;
    // The MIDI file player (Play_midifile): its load, which takes the MIDI
    // output while the output is on, and its unload, which gives it back;
    // Close_Midi_File_Device stops and closes the player's sequencer.
    std::function<void()> Load_Play_midifile;
    std::function<void()> Unload_Play_midifile;
    std::function<void()> Close_Midi_File_Device;

    // The main window's Edit menu following the focus of the Voice List and
    // of PatchView's lists (Set_Edit_Menu_State: enable -1 or 0, the
    // window's name, list index 0 PatchView's synth list or the Voice List,
    // 1 PatchView's buffer list), and PatchView's Get: the download of the
    // patches selected in the synth list.
    std::function<void(std::int32_t enable, const std::string& window, std::int16_t listIndex)> Set_Edit_Menu_State;
    // The File menu's Save, Save As, Save Voice and Print Voice List items
    // enabled (non-zero) or disabled (0) together, as the Voice List opens
    // and closes.
    std::function<void(std::int32_t on)> Enable_File_Menu;
    std::function<void()> PatchView_Get;
    // PatchView as the Edit menu drives it: Press_PatchView_Get presses its
    // "&Get" button; Show_PatchView_Lists shows both lists from their models
    // again (after an edit of the patch buffer or a download rewrote them)
    // and, with focusSynthList, gives the synth list the focus; Select_PatchView_Option
    // selects its option Option3D1 `option` as a click would (0, 2, 3 the
    // memory, 4 voices, 5 multis). Each does nothing while PatchView is not
    // loaded.
    std::function<void()> Press_PatchView_Get;
    std::function<void(bool focusSynthList)> Show_PatchView_Lists;
    std::function<void(int option)> Select_PatchView_Option;

    // The MIDI input (MidiReceive.h). Dump_Complete: the packets a download
    // expected are in the receive store (the store, its bytes held). Empty,
    // the completed-dumps handling (DumpComplete.h) answers it; filled, it
    // takes that handling's place (the receive path's tests observe the
    // completion with it). Start_Midi_Input_Loop starts the
    // program's timer that runs Midi_Input_Loop_Turn on the GUI thread until
    // a turn finds the input closed; empty, no loop runs (a test turns it).
    std::function<void(const std::uint8_t* store, std::int32_t length)> Dump_Complete;
    std::function<void()> Start_Midi_Input_Loop;

    // Downloads (DumpRequests.h). Handle_Dump_Packet: a download's step after
    // every packet that arrives (code, memory number, packet number within
    // the request, memory type, PacketsPerRequest); PatchView lists single
    // patches and takes names. Save_Received_Dumps: a download's time-out
    // saving a receive store (code, store, bytes held, mode "Direct"); empty,
    // the completed-dumps handling's own Save_Received_Dumps asks and saves,
    // filled, it takes its place (the downloads' tests observe it).
    // Store_Patch_Name: lists a name from the last packet in PatchView (name
    // length, start counting from 1, kind, memory number, packet number).
    // Show_PatchView_Data_Type: selects PatchView's data-type option
    // (Option3D1 4 voices, 5 multis) and shows PatchView.
    std::function<void(std::int16_t code, int memoryNumber, int packet, int memoryType, std::int32_t packetsPerRequest)>
        Handle_Dump_Packet;
    std::function<void(std::int16_t code, const std::uint8_t* store, std::int32_t length, const std::string& mode)>
        Save_Received_Dumps;
    std::function<void(int length, int start, const std::string& kind, int memoryNumber, int packet)> Store_Patch_Name;
    std::function<void(int option)> Show_PatchView_Data_Type;
    // The first-run names download's notice frmInitWarning: shown (true) or
    // unloaded (false, nothing when it is not open).
    std::function<void(bool shown)> Show_frmInitWarning;
    // The Voice List's drop of PatchView's synth list: the options PatchView
    // has chosen (dataType: the data-type option, 4 voices, 5 multis;
    // memoryType: the memory option, 0, 2 or 3), both left as they are when
    // PatchView is not open; and the synth list taking the focus.
    std::function<void(int& dataType, std::int16_t& memoryType)> PatchView_Options;
    std::function<void()> Focus_PatchView_Synth_List;

    // The MIDI start-up (MidiStartup.h). Load_Window loads a window by its
    // name (the shell's window table) without showing it: false when it is
    // not there afterwards; Window_Tag and Set_Window_Tag read and write the
    // Tag of a loaded window ("" when it is not loaded). Show_Memory_Usage
    // writes the memory load into the memory panel; Place_Synth_Label puts
    // Status_Label 3 gapTwips right of the status line, visible;
    // Exit_Program runs the program's exit sequence.
    std::function<bool(const std::string& name)> Load_Window;
    std::function<std::string(const std::string& name)> Window_Tag;
    std::function<void(const std::string& name, const std::string& tag)> Set_Window_Tag;
    std::function<void()> Show_Memory_Usage;
    std::function<void(int gapTwips)> Place_Synth_Label;
    std::function<void()> Exit_Program;

    // The File menu's "&Print Voice List..." item.
    std::function<void()> Print_Voice_List;
    // A click on the Midi menu's Send submenu item (0 "64 Voi&ces", 1 "&File...").
    std::function<void(std::int16_t item)> Send_Sub_Menu_Click;
    // The Midi menu's "Se&ttings..." item: shows Midi_Settings modally.
    std::function<void()> Show_Midi_Settings;
};

// The one instance.
Wiring& ProgramWiring();

// Runs a slot when it is filled.
template <class Signature, class... Args>
void CallIfWired(const std::function<Signature>& slot, Args&&... args) {
    if (slot) slot(std::forward<Args>(args)...);
}

}  // namespace corvane
