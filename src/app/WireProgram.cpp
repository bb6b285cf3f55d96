// How the program is joined: every slot of the Wiring that has something to
// run in the program is filled here, and nowhere else.
#include "app/WireProgram.h"

#include "app/ProgramWindows.h"
#include "editors/algorithm/AlgorithmTable.h"
#include "librarian/WaveNames.h"
#include "midi/ui/MidiConfigure.h"
#include "midi/ui/MidiInputLoop.h"
#include "platform/Wiring.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "shell/ui/WindowRegistry.h"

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
    // The input loop's turns run on a timer of the main window's.
    auto* inputLoop = new MidiInputLoopTimer(mainWindow);
    w.Start_Midi_Input_Loop = [inputLoop] { inputLoop->Start(); };
    // Dump_Complete stays empty until the completed-dumps handling comes:
    // a completed download is then left in the receive store as it is.

    // The windows of the later subsystems, by name in the main window's
    // registry. Storing a voice closes the wave and sample editor first.
    WindowRegistry& windows = mainWindow->Windows();
    RegisterProgramWindows(windows);
    w.Unload_Wave_Sample_Editor = [&windows] { windows.Unload("Wave_Sample_Editor"); };

    // The Voice List, the toolbar's closing of editors by group and the
    // Edit menu come later: ShowVoiceList, Unload_Voice_List,
    // SetVoiceListMinimised, ShowVoiceListCaption, Unload_Editors,
    // Init_Param_Max_Tables and Set_Edit_Menu_State stay empty until they
    // do, and so does PatchView_Get until PatchView downloads.
}

}  // namespace corvane
