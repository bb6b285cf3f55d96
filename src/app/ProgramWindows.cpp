#include "app/ProgramWindows.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "editors/algorithm/ui/AFMAlgorithm_Editor.h"
#include "editors/algorithm/ui/Display_Algorithms.h"
#include "editors/common/ui/Common_Editor.h"
#include "editors/common/ui/Mode_Editor.h"
#include "editors/common/ui/SY99EffectsHost.h"
#include "editors/drum/ui/Drum_Editor.h"
#include "editors/effects/ui/Effects_LFOCont.h"
#include "editors/effects/ui/SY99_Effects.h"
#include "editors/element/ui/AFMOscillator_Editor.h"
#include "editors/element/ui/AFMSensitivity_Editor.h"
#include "editors/element/ui/AWM_Editor.h"
#include "editors/element/ui/FilterEditorWindow.h"
#include "editors/element/ui/LfoEditorWindows.h"
#include "editors/graph/ui/GraphEditorWindow.h"
#include "editors/shared/ui/ChoiceControls.h"
#include "editors/wave/ui/Wave_Sample_Editor.h"
#include "librarian/ui/SY_Buffer.h"
#include "librarian/ui/SaveAll_Dialog.h"
#include "midi/FrontPanel.h"
#include "midi/SysexEditor.h"
#include "midi/ui/Front_panel.h"
#include "midi/ui/MidiManager.h"
#include "midi/ui/Sysex_Data_Input.h"
#include "platform/WindowTable.h"
#include "shell/VoiceList.h"
#include "shell/ui/PlayMidifile.h"
#include "shell/ui/Tavro_Dialog.h"
#include "shell/ui/Voice_List.h"
#include "shell/ui/WindowRegistry.h"

namespace corvane {

namespace {

// Makes the window of a design; the registry it is made in is there for a
// window that asks after another.
using MakeWindow = QWidget* (*)(const WindowDesign& design, WindowRegistry& windows);

template <class Window>
QWidget* Make(const WindowDesign&, WindowRegistry&) {
    return new Window;
}

QWidget* MakeSY99Effects(const WindowDesign&, WindowRegistry& windows) {
    return new SY99_Effects([&windows] { return windows.IsLoaded(EffectsLfoWindowName); });
}

// The wave and sample editor, whose opener is the loaded drum editor (a drum
// voice) or AWM element editor with its wave list.
QWidget* MakeWaveSampleEditor(const WindowDesign&, WindowRegistry& windows) {
    return new Wave_Sample_Editor([&windows](bool drumVoice) {
        WaveListOpener opener;
        if (drumVoice) {
            if (auto* w = qobject_cast<Drum_Editor*>(windows.Window("Drum_Editor")))
                opener = {w, w->Combo2->ListIndex()};
        } else if (auto* w = qobject_cast<AWM_Editor*>(windows.Window("AWM_Editor"))) {
            opener = {w, w->Combo2->ListIndex()};
        }
        return opener;
    });
}

// The ten graph windows: one class, made for the design's GraphKind.
QWidget* MakeGraphWindow(const WindowDesign& design, WindowRegistry&) {
    return new GraphEditorWindow(design);
}

struct WindowMaker {
    std::string_view name;
    MakeWindow make;
};

// The windows by their names; the graph windows are made by their kind.
const WindowMaker WindowMakers[] = {
    {PatchViewName, Make<SY_Buffer>},
    {SaveAllDialogName, Make<SaveAll_Dialog>},
    {"Mode_Editor", Make<Mode_Editor>},
    {"Common_Editor", Make<Common_Editor>},
    {"Drum_Editor", Make<Drum_Editor>},
    {"AFMSensitivity_Editor", Make<AFMSensitivity_Editor>},
    {"AFMOscillator_Editor", Make<AFMOscillator_Editor>},
    {TavroDialogName, Make<Tavro_Dialog>},
    {MidiManagerName, Make<MIDI_Manager_Form>},
    {SysexDataInputName, Make<Sysex_Data_Input>},
    {FrontPanelName, Make<Front_panel>},
    {VoiceListName, Make<Voice_List>},
    {"AFMAlgorithm_Editor", Make<AFMAlgorithm_Editor>},
    {AlgorithmChartsName, Make<Display_Algorithms>},
    {PlayerWindowName, Make<Play_midifile>},
    {SY99EffectsWindowName, MakeSY99Effects},
    {"AWM_Editor", Make<AWM_Editor>},
    {"AFMFilter_Editor", Make<AFMFilter_Editor>},
    {"AWMFilter_Editor", Make<AWMFilter_Editor>},
    {"AFMLFO_Editor", Make<AFMLFO_Editor>},
    {"AWMLFO_Editor", Make<AWMLFO_Editor>},
    {EffectsLfoWindowName, Make<Effects_LFOCont>},
    {"Wave_Sample_Editor", MakeWaveSampleEditor},
};

MakeWindow MakerOf(std::string_view name) {
    for (const WindowMaker& m : WindowMakers)
        if (m.name == name) return m.make;
    const WindowDesign* design = FindWindowDesign(name);
    if (design && design->graphKind >= 0) return MakeGraphWindow;
    return nullptr;
}

}  // namespace

void RegisterProgramWindows(WindowRegistry& windows) {
    for (const WindowDesign& design : ProgramWindows) {
        const MakeWindow make = MakerOf(design.name);
        // Every window of the table has its class; one without would be a
        // toolbar button that opens nothing.
        if (!make) throw std::logic_error("No window class for " + std::string(design.name));
        windows.Register(design, [make, &design, &windows] { return make(design, windows); });
    }
}

}  // namespace corvane
