#include "app/ProgramWindows.h"

#include <string_view>

#include "editors/algorithm/ui/Display_Algorithms.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/common/ui/Mode_Editor.h"
#include "editors/common/ui/SY99EffectsStandIn.h"
#include "editors/shared/ui/StandInWindow.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "librarian/ui/SY_Buffer.h"
#include "librarian/ui/SaveAll_Dialog.h"
#include "midi/FrontPanel.h"
#include "midi/SysexEditor.h"
#include "midi/ui/Front_panel.h"
#include "midi/ui/MidiManager.h"
#include "midi/ui/Sysex_Data_Input.h"
#include "shell/VoiceList.h"
#include "shell/WindowTable.h"
#include "shell/ui/PlayMidifile.h"
#include "shell/ui/Tavro_Dialog.h"
#include "shell/ui/Voice_List.h"
#include "shell/ui/WindowRegistry.h"

namespace corvane {

void RegisterProgramWindows(WindowRegistry& windows) {
    for (const WindowDesign& design : ProgramWindows) {
        const std::string_view name = design.name;
        WindowRegistry::Factory make;
        if (name == PatchViewName) {
            make = [] { return new SY_Buffer; };
        } else if (name == SaveAllDialogName) {
            make = [] { return new SaveAll_Dialog; };
        } else if (name == "Mode_Editor") {
            make = [] { return new Mode_Editor; };
        } else if (name == "Common_Editor") {
            make = [] { return new Common_Editor; };
        } else if (name == "Drum_Editor") {
            make = [] { return new Drum_Editor; };
        } else if (name == TavroDialogName) {
            make = [] { return new Tavro_Dialog; };
        } else if (name == MidiManagerName) {
            make = [] { return new MIDI_Manager_Form; };
        } else if (name == SysexDataInputName) {
            make = [] { return new Sysex_Data_Input; };
        } else if (name == FrontPanelName) {
            make = [] { return new Front_panel; };
        } else if (name == VoiceListName) {
            make = [] { return new Voice_List; };
        } else if (name == AlgorithmChartsName) {
            make = [] { return new Display_Algorithms; };
        } else if (name == PlayerWindowName) {
            make = [] { return new Play_midifile; };
        } else if (name == SY99EffectsWindowName) {
            make = [&design, &windows] {
                return new SY99EffectsStandIn(design, [&windows] { return windows.IsLoaded(EffectsLfoWindowName); });
            };
        } else {
            make = [&design] { return new StandInWindow(design); };
        }
        windows.Register(design, std::move(make));
    }
}

}  // namespace corvane
