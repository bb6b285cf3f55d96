// How the program is joined: every slot of the Wiring that has something to
// run in the program is filled here, and nowhere else.
#include "app/WireProgram.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProgramWindows.h"
#include "editors/algorithm/AlgorithmTable.h"
#include "editors/graph/GraphPoints.h"
#include "editors/graph/ui/GraphOpener.h"
#include "librarian/NamesDownload.h"
#include "librarian/PatchBufferDownloads.h"
#include "librarian/PatchView.h"
#include "librarian/VoiceSend.h"
#include "librarian/WaveNames.h"
#include "librarian/ui/SY_Buffer.h"
#include "librarian/ui/frmInitWarning.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/FrontPanel.h"
#include "midi/SysexEditor.h"
#include "midi/ui/MidiConfigure.h"
#include "midi/ui/MidiInputLoop.h"
#include "midi/ui/MidiManager.h"
#include "platform/Wiring.h"
#include "platform/ui/Forms.h"
#include "shell/EditorToolbar.h"
#include "shell/FileSend.h"
#include "shell/MainMenus.h"
#include "shell/MidiFilePlayer.h"
#include "shell/VoiceList.h"
#include "shell/VoiceListPrint.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Midi_Settings.h"
#include "shell/ui/PlayMidifile.h"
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

    // MIDI. Unload_Midi_Configure stays empty: the dialog closes itself.
    w.Show_Midi_Configure = [mainWindow] { ShowMidiConfigure(mainWindow); };
    // The input loop's turns run on a timer of the main window's.
    auto* inputLoop = new MidiInputLoopTimer(mainWindow);
    w.Start_Midi_Input_Loop = [inputLoop] { inputLoop->Start(); };
    // Dump_Complete and Save_Received_Dumps stay empty: the MIDI subsystem's
    // own completed-dumps handling answers them. Every packet a download
    // stores goes to the patch buffer's handling, which lists single patches;
    // the names download takes the names.
    w.Handle_Dump_Packet = Handle_Dump_Packet;
    w.Store_Patch_Name = Store_Patch_Name;
    w.Show_frmInitWarning = [mainWindow](bool shown) { Show_frmInitWarning(mainWindow->MdiArea(), shown); };

    // The windows of the later subsystems and the MIDI file player, by name
    // in the main window's registry. Storing a voice closes the wave and
    // sample editor first.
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
    w.Busy_Wait_Starting = [registry] {
        if (!registry) return;
        if (auto* monitor = registry->WindowAs<MIDI_Manager_Form>(MidiManagerName)) monitor->ShowLogNow();
    };
    // The MIDI file player: likewise, once the main window has gone there is
    // no player to unload when the devices close.
    w.Load_Play_midifile = [registry] {
        if (registry) Load_Play_midifile(*registry);
    };
    w.Unload_Play_midifile = [registry] {
        if (registry) Unload_Play_midifile(*registry);
    };
    w.Close_Midi_File_Device = [] { Close_Midi_File_Device(); };
    w.Show_Window = [&windows](const std::string& name) { windows.Show(name); };
    // The MIDI monitor's Send menu opens the one-message editor; Midi >
    // Options shows and unloads the front panel, and so does the closing of
    // the MIDI devices, which may come after the main window has gone.
    w.Prepare_Sysex_Template = Prepare_Sysex_Template;
    w.Show_Front_Panel = [registry] {
        if (registry) registry->Show(FrontPanelName);
    };
    w.Unload_Front_Panel = [registry] {
        if (registry) registry->Unload(FrontPanelName);
    };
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
        // A PatchView without names (the first-run download put off) goes again.
        QWidget* patchView = windows.Load(PatchViewName);
        if (!patchView) return;
        if (TagOf(patchView) == PatchViewNoNamesTag) {
            windows.Unload(PatchViewName);
            return;
        }
        CallIfWired(ProgramWiring().Select_PatchView_Option, option);
        windows.Show(PatchViewName);
    };
    // The Voice List's drop of PatchView's synth list reads its options and
    // may give that list the focus.
    w.PatchView_Options = [&windows](int& dataType, std::int16_t& memoryType) {
        auto* patchView = windows.WindowAs<SY_Buffer>(PatchViewName);
        if (!patchView) return;
        for (int option : {PatchViewVoiceOption, PatchViewMultiOption})
            if (patchView->Option3D1[option]->isChecked()) dataType = option;
        for (int option : {MemoryInternal, MemoryPreset1, MemoryPreset2})
            if (patchView->Option3D1[option]->isChecked()) memoryType = static_cast<std::int16_t>(option);
    };
    w.Focus_PatchView_Synth_List = [&windows] {
        if (auto* patchView = windows.WindowAs<SY_Buffer>(PatchViewName)) patchView->List1[0]->setFocus();
    };
    // Get, from its button, a drop of synth rows on the buffer list and the
    // Edit menu's Copy.
    w.PatchView_Get = PatchView_Get;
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
    w.Voice_List_Page = [&windows] {
        const auto* list = windows.WindowAs<Voice_List>(VoiceListName);
        return list ? list->Page() : 1;
    };
    // A voice chosen in the Voice List goes to the synthesizer.
    w.Send_Voice_To_Edit_Buffer = Send_Voice_To_Edit_Buffer;
    // File, Print Voice List.
    w.Print_Voice_List = Print_Voice_List;

    // The Midi menu's Send submenu: the page of the Voice List to the
    // synthesizer's voice memory, or any file to the MIDI output; its
    // settings dialog.
    w.Send_Sub_Menu_Click = [](std::int16_t item) {
        if (item == 0) Send_Voice_Set();
        if (item == 1) Send_File_To_Midi();
    };
    w.Show_Midi_Settings = [mainWindow] { ShowMidiSettings(mainWindow); };

    // The File and Edit menus follow the Voice List and PatchView.
    w.Set_Edit_Menu_State = Set_Edit_Menu_State;
    w.Enable_File_Menu = Enable_File_Menu;
    // The graph engine: the element limit table refilled at every element
    // taken into the edit buffers, the graphs built as a window opens.
    w.Init_Param_Max_Tables = Init_Param_Max_Tables;
    w.Build_Graphs = [](std::int16_t kind, std::int16_t element, const std::string&) {
        return Build_Graphs(kind, element);
    };
}

}  // namespace corvane
