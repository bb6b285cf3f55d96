#pragma once
// Voices loaded for editing as the user does it (File, New or the Open
// dialog, then the voice chosen in the Voice List) and read through the
// editor windows' own rows: each value a window shows, the range it offers
// for it, the points of the graph windows.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "editors/algorithm/AlgorithmCells.h"
#include "editors/algorithm/AlgorithmCharts.h"
#include "editors/algorithm/AlgorithmTable.h"
#include "editors/algorithm/RoutingEdits.h"
#include "editors/algorithm/RoutingGrid.h"
#include "editors/common/CommonEditorCells.h"
#include "editors/common/CommonParameters.h"
#include "editors/common/ModeEditor.h"
#include "editors/drum/DrumEditor.h"
#include "editors/drum/DrumEditorCells.h"
#include "editors/effects/SY99ControllerCells.h"
#include "editors/effects/SY99EffectCells.h"
#include "editors/element/AfmOscillatorCells.h"
#include "editors/element/AfmSensitivity.h"
#include "editors/element/AwmEditor.h"
#include "editors/element/FilterEditor.h"
#include "editors/element/LfoEditors.h"
#include "editors/graph/GraphControls.h"
#include "editors/graph/GraphPoints.h"
#include "editors/shared/EditorCells.h"
#include "platform/ModuleState.h"
#include "shell/VoiceList.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceFiles.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane::test {

// The sub-addresses a voice-wide row is read at: its own, or a drum key's
// at every key of the set's model, or an element's SY99 effect input at
// every element of the voice.
inline std::vector<int> OwnSubAddress(const EditorCell&, int) {
    return {0};
}
inline std::vector<int> DrumKeys(const EditorCell& c, int model) {
    if (c.address.group != ParamGroup::DrumKey) return {0};
    std::vector<int> keys;
    const bool sy77 = model == SynthSY77;
    for (int k = sy77 ? SY77FirstKey : SY99FirstKey; k <= (sy77 ? SY77LastKey : SY99LastKey); ++k) keys.push_back(k);
    return keys;
}
inline std::vector<int> SY99EffectsSubOffsets(const EditorCell& c, int model) {
    const LoadedVoice& lv = Loaded();
    if (c.address.group == ParamGroup::DrumKey)
        return lv.CurVoiceMode == DrumMode ? DrumKeys(c, model) : std::vector<int>{};
    if (c.address.group != ParamGroup::ElementHeader || c.call[2] == CommonKind::SendMatrix) return {0};
    if (lv.CurVoiceMode == DrumMode) return {};
    std::vector<int> elements;
    for (int e = 0; e < lv.CurElementCount; ++e) elements.push_back(32 * e);
    return elements;
}

// A window's rows and where they are read: the voice's own rows (element
// None) at their sub-addresses, or an element window's at each element of
// its kind, chosen on the toolbar in turn.
struct WindowRows {
    const char* window;
    std::span<const EditorCell> rows;
    ElementKind element;
    std::vector<int> (*subOffsets)(const EditorCell& c, int model) = OwnSubAddress;
    bool drum = false;  // the window of a drum voice (else of the other modes)
    bool both = false;  // the window of every voice
};

inline const std::vector<WindowRows>& Windows() {
    static const std::vector<WindowRows> windows = {
        {"Common_Editor", CommonEditorCells(), ElementKind::None},
        {"Mode_Editor", ModeEditorCells(), ElementKind::None, OwnSubAddress, false, true},
        {"Drum_Editor", DrumEditorCells(), ElementKind::None, DrumKeys, true},
        {"SY99_Effects", SY99EffectCells(), ElementKind::None, SY99EffectsSubOffsets, false, true},
        {"Effects_LFOCont", SY99ControllerCells(), ElementKind::None, OwnSubAddress, false, true},
        {"AFMAlgorithm_Editor", AlgorithmEditorCells(), ElementKind::Afm},
        {"AFMOscillator_Editor", AfmOscillatorCells(), ElementKind::Afm},
        {"AFMSensitivity_Editor", AfmSensitivityCells(), ElementKind::Afm},
        {"AFMFilter_Editor", AfmFilterCells(), ElementKind::Afm},
        {"AFMLFO_Editor", AfmLfoCells(), ElementKind::Afm},
        {"AFM envelope window controls", AfmGraphControlRows(), ElementKind::Afm},
        {"AFM graph window points", AfmGraphPointCells(), ElementKind::Afm},
        {"AWM_Editor", AwmEditorCells(), ElementKind::Awm},
        {"AWMFilter_Editor", AwmFilterCells(), ElementKind::Awm},
        {"AWMLFO_Editor", AwmLfoCells(), ElementKind::Awm},
        {"AWM envelope window controls", AwmGraphControlRows(), ElementKind::Awm},
        {"AWM graph window points", AwmGraphPointCells(), ElementKind::Awm},
    };
    return windows;
}

inline std::string Describe(const EditorCell& c, int subOffset) {
    std::ostringstream s;
    s << c.name << " (" << c.call[0] << "," << c.call[1] << "," << c.call[2] << "," << c.call[3] << ") group "
      << c.address.group << " sub-address " << c.address.sub1 + subOffset << " parameter " << c.address.parameter;
    return s.str();
}

// The data files in a program folder of their own, a set opened (from them
// or from a file of the test's) and each of its voices loaded for editing in
// turn, its values read through the editor windows' own rows.
class LoadedVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        ASSERT_TRUE(WriteProgramDataFiles(prog.path()));
        Initialise_Globals(prog.path());
        Initialise_Algorithm_Table();
        Build_Param_Number_Table();
    }
    void TearDown() override { ResetAllState(); }
    // A fresh program for each set: checking a voice writes it (choosing
    // its algorithm again).
    void Restart() {
        TearDown();
        SetUp();
    }

    // File, New with a synthesizer of the set's model connected (no
    // conversion is offered).
    void NewSet(int model) {
        Midi().SynthType = static_cast<std::int16_t>(model);
        ASSERT_EQ(LoadVoiceFile(model == SynthSY77 ? LoadNewSY77 : LoadNewSY99), LoadOk);
        ASSERT_EQ(VoiceSet().FileSynthType, model);
    }
    // A data file chosen in the Open dialog.
    void OpenSet(const std::string& name, int model) {
        Midi().SynthType = static_cast<std::int16_t>(model);
        services.ui.dialogPaths.push_back(prog.File(name));
        ASSERT_EQ(LoadVoiceFile(LoadFromDialog), LoadOk) << name;
        ASSERT_EQ(VoiceSet().FileSynthType, model);
    }
    // Voice v (from 1) of the open set, clicked in the Voice List.
    void EditVoice(int v) {
        std::string type;
        ASSERT_EQ(
            Edit_Selected_Voice(WorkingCopyPath(), v, VoiceSet().VoiceNames.at(static_cast<std::size_t>(v)), type, -1),
            1)
            << "voice " << v;
    }

    // Runs `check` with each element of a kind chosen on the toolbar (once
    // with no element for ElementKind::None), with the sub-address its
    // windows send with.
    static void ForEachElement(ElementKind kind, const std::function<void(int slot, int subOffset)>& check) {
        LoadedVoice& lv = Loaded();
        if (kind == ElementKind::None) return check(0, 0);
        for (int slot = 1; slot <= 4; ++slot) {
            if (ElementOfSlot(lv.CurVoiceMode, slot).kind != kind) continue;
            lv.CurrentElement = static_cast<std::int16_t>(slot);
            Select_Element_Buffer(lv.CurVoiceMode, slot);
            check(slot, ElementSubAddress(lv, kind).value_or(0));
        }
    }

    // Whether a window offers a value of a row: within the range of the row
    // or of another row of the same value (the buttons of one option, a
    // row each).
    static bool Offered(const WindowRows& w, const EditorCell& row, int v) {
        for (const EditorCell& c : w.rows)
            if (c.address.group == row.address.group && c.address.sub1 == row.address.sub1 &&
                c.address.sub2 == row.address.sub2 && c.address.parameter == row.address.parameter &&
                c.codec == row.codec && v >= c.low && v <= c.high)
                return true;
        return false;
    }

    // Every value of the loaded voice that a window shows lies within the
    // range the window offers for it.
    void ExpectEveryValueInItsRange(int model) {
        const LoadedVoice& lv = Loaded();
        const bool drum = lv.CurVoiceMode == DrumMode;
        int read = 0;
        for (const WindowRows& w : Windows()) {
            if (!w.both && w.drum != drum) continue;
            ForEachElement(w.element, [&](int, int elementOffset) {
                for (const EditorCell& c : w.rows) {
                    if ((c.sets & (model == SynthSY77 ? InSY77Set : InSY99Set)) == 0) continue;
                    const std::vector<int> offsets =
                        w.element == ElementKind::None ? w.subOffsets(c, model) : std::vector<int>{elementOffset};
                    for (int offset : offsets) {
                        if (c.address.group == ParamGroup::ElementHeader &&
                            (c.address.sub1 + offset) / 32 + 1 > lv.CurElementCount)
                            continue;
                        const std::optional<int> v = Cell_Value(c, offset);
                        if (!v) continue;
                        ++read;
                        EXPECT_TRUE(Offered(w, c, *v)) << w.window << ": " << Describe(c, offset) << " shows " << *v
                                                       << ", outside " << c.low << " to " << c.high;
                    }
                }
            });
        }
        EXPECT_GT(read, 100);
    }

    // The shown value of a graph point of the element chosen last.
    static int PointValue(int kind, int graph, int point) {
        const GraphPointRow* row = GraphPointRowOf(kind, graph, point);
        EXPECT_NE(row, nullptr) << kind << "," << graph << "," << point;
        if (!row) return -1000;
        if (row->rule == PointRule::Constant) return row->constant;
        const int offset = ElementSubAddress(Loaded(), ElementOfKind(kind)).value_or(0);
        return Cell_Value(row->cell, offset).value_or(-1000);
    }

    ScopedServices services;
    TempDir prog;
};

}  // namespace corvane::test
