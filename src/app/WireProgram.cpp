// How the program is joined: every slot of the Wiring that has something to
// run in the program is filled here, and nowhere else.
#include "app/WireProgram.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramWindows.h"
#include "editors/algorithm/AlgorithmTable.h"
#include "editors/graph/ui/GraphOpener.h"
#include "librarian/VoiceSend.h"
#include "librarian/ui/SY_Buffer.h"
#include "librarian/WaveNames.h"
#include "midi/ui/MidiConfigure.h"
#include "midi/ui/MidiInputLoop.h"
#include "midi/ui/MidiManager.h"
#include "platform/Wiring.h"
#include "platform/ui/Forms.h"
#include "shell/EditorToolbar.h"
#include "shell/MainMenus.h"
#include "shell/VoiceList.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "shell/ui/Voice_List.h"
#include "shell/ui/WindowRegistry.h"

namespace corvane {

void WireProgram(Shell& shell) {
    Wiring& w = ProgramWiring();
    Corvane_Startup_Form* mainWindow = &shell.MainWindow();

    // Start-up.
    w.Initialise_Algorithm_Table = Initialise_Algorithm_Table;
    w.Initialise_Wave_Names = Initialise_Wave_Names;
    w.Show_Main_Window = [mainWindow] { mainWindow->PlaceAndShow(); };

    // MIDI. There is no front panel or MIDI file player yet:
    // Unload_Midi_Configure (the dialog closes itself), Show_Front_Panel,
    // Unload_Front_Panel, Load_Play_midifile, Unload_Play_midifile and
    // Close_Midi_File_Device stay empty; so does the MIDI monitor's
    // Prepare_Sysex_Template until the one-message editor comes.
    w.Show_Midi_Configure = [mainWindow] { ShowMidiConfigure(mainWindow); };
    // The input loop's turns run on a timer of the main window's.
    auto* inputLoop = new MidiInputLoopTimer(mainWindow);
    w.Start_Midi_Input_Loop = [inputLoop] { inputLoop->Start(); };
    // Dump_Complete and Save_Received_Dumps stay empty: the MIDI subsystem's
    // own completed-dumps handling answers them. Handle_Dump_Packet and
    // Store_Patch_Name stay empty until PatchView lists downloaded patches
    // and names.

    // The windows of the later subsystems, by name in the main window's
    // registry. Storing a voice closes the wave and sample editor first.
    WindowRegistry& windows = mainWindow->Windows();
    RegisterProgramWindows(windows);
    w.Unload_Wave_Sample_Editor = [&windows] { windows.Unload("Wave_Sample_Editor"); };
    // The MIDI monitor's window shows its state; any change loads it
    // (hidden, until the state shows it). The MIDI devices may close after
    // the main window has gone (at the end of a test): the monitor went with
    // it, and a change then has no window to show.
    const QPointer<WindowRegistry> registry(&windows);
    w.MIDI_Manager_Changed = [registry] {
        if (!registry) return;
        if (auto* monitor = qobject_cast<MIDI_Manager_Form*>(registry->Load(MidiManagerName))) monitor->Refresh();
    };
    w.Unload_MIDI_Manager = [registry] {
        if (registry) registry->Unload(MidiManagerName);
    };
    w.Show_Window = [&windows](const std::string& name) { windows.Show(name); };
    w.Show_Window_Minimised = [&windows](const std::string& name) { ShowFormMinimised(windows.Load(name)); };
    w.Unload_Window = [&windows](const std::string& name) { windows.Unload(name); };
    w.Open_Graph_Editor = [&windows](std::int16_t kind, std::int16_t element, const std::string& name) {
        return Open_Graph_Editor(kind, element, windows.Load(name));
    };
    // PatchView as the downloads and the Edit and Receive menus drive it. A
    // single voice or multi is downloaded from PatchView: the download
    // chooses its data-type option and shows it.
    w.Select_PatchView_Option = [&windows](int option) {
        if (auto* patchView = windows.WindowAs<SY_Buffer>(PatchViewName))
            patchView->Option3D1[option]->setChecked(true);
    };
    w.Show_PatchView_Data_Type = [&windows](int option) {
        windows.Load(PatchViewName);
        CallIfWired(ProgramWiring().Select_PatchView_Option, option);
        windows.Show(PatchViewName);
    };
    w.Press_PatchView_Get = [&windows] {
        if (auto* patchView = windows.WindowAs<SY_Buffer>(PatchViewName)) patchView->Command1[0]->click();
    };
    w.Show_PatchView_Lists = [&windows](bool focusSynthList) {
        auto* patchView = windows.WindowAs<SY_Buffer>(PatchViewName);
        if (!patchView) return;
        patchView->ShowLists();
        if (focusSynthList) patchView->List1[0]->setFocus();
    };

    // The editor toolbar closes the editor windows by group.
    w.Unload_Editors = Unload_Editors;

    // The MIDI start-up loads PatchView and reads its Tag, shows the memory
    // load, places the synth-type label and may end the program.
    w.Load_Window = [&windows](const std::string& name) { return windows.Load(name) != nullptr; };
    w.Window_Tag = [&windows](const std::string& name) {
        QWidget* window = windows.Window(name);
        return window ? TagOf(window).toStdString() : std::string();
    };
    w.Set_Window_Tag = [&windows](const std::string& name, const std::string& tag) {
        if (QWidget* window = windows.Window(name)) SetTag(window, QString::fromStdString(tag));
    };
    w.Show_Memory_Usage = [mainWindow] { mainWindow->Show_Memory_Usage(); };
    w.Place_Synth_Label = [mainWindow](int gapTwips) { mainWindow->PlaceSynthLabel(gapTwips); };
    w.Exit_Program = [&shell] { shell.Exit_Program(); };

    // The Voice List: created and centred by its first showing; the others
    // act on it only while it is open.
    w.ShowVoiceList = [&windows](int& page, int voice) {
        if (auto* list = qobject_cast<Voice_List*>(windows.Load(VoiceListName))) list->ShowVoiceList(page, voice);
    };
    w.Unload_Voice_List = [&windows] { windows.Unload(VoiceListName); };
    w.SetVoiceListMinimised = [&windows](bool minimised) {
        if (auto* list = windows.WindowAs<Voice_List>(VoiceListName)) list->SetMinimised(minimised);
    };
    w.ShowVoiceListCaption = [&windows] {
        if (auto* list = windows.WindowAs<Voice_List>(VoiceListName)) list->ShowVoiceListCaption();
    };
    // A voice chosen in the Voice List goes to the synthesizer.
    w.Send_Voice_To_Edit_Buffer = Send_Voice_To_Edit_Buffer;

    // The File and Edit menus follow the Voice List and PatchView.
    w.Set_Edit_Menu_State = Set_Edit_Menu_State;
    w.Enable_File_Menu = Enable_File_Menu;
    // The graph editors' limit tables come later: Init_Param_Max_Tables stays
    // empty until they do, and so does PatchView_Get until PatchView
    // downloads.
}

}  // namespace corvane
