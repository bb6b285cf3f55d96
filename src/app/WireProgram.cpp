// How the program is joined: every slot of the Wiring that has something to
// run in the program is filled here, and nowhere else.
#include "app/WireProgram.h"

#include "editors/algorithm/AlgorithmTable.h"
#include "librarian/WaveNames.h"
#include "midi/ui/MidiConfigure.h"
#include "platform/Wiring.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"

namespace corvane {

void WireProgram(Shell& shell) {
    Wiring& w = ProgramWiring();
    Corvane_Startup_Form* mainWindow = &shell.MainWindow();

    // Start-up.
    w.Initialise_Algorithm_Table = Initialise_Algorithm_Table;
    w.Initialise_Wave_Names = Initialise_Wave_Names;
    w.Show_Main_Window = [mainWindow] { mainWindow->PlaceAndShow(); };

    // MIDI. There is no MIDI monitor window, front panel or MIDI file player
    // yet: Unload_Midi_Configure (the dialog closes itself),
    // Unload_MIDI_Manager, MIDI_Manager_Changed, Show_Front_Panel,
    // Unload_Front_Panel, Load_Play_midifile, Unload_Play_midifile and
    // Close_Midi_File_Device stay empty.
    w.Show_Midi_Configure = [mainWindow] { ShowMidiConfigure(mainWindow); };

    // The Voice List and the editor windows come later: ShowVoiceList,
    // Unload_Voice_List, SetVoiceListMinimised, ShowVoiceListCaption,
    // Unload_Editors, Unload_Wave_Sample_Editor and Init_Param_Max_Tables
    // stay empty until they do.
}

}  // namespace corvane
