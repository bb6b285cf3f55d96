// The voices the program's data files give a musician to start from: a new
// set's INIT_VOICE ("$SY77INIT.Dat", "$SY99INIT.Dat") and the initial voice
// of every mode ("Allinit.dat", "Extra.dat", "$99Drum.dat"), from which a
// mode change takes the elements it adds. Each is opened and loaded for
// editing as the user does it (File, New or the Open dialog, then the voice
// chosen in the Voice List), and every value the editor windows show of it
// is read through the windows' own rows: each lies within the range its
// window offers. Each voice also sounds (every carrier of an AFM element and
// every AWM element at a level above 0, with an attack) and is neutral
// (no key scaling, pitch and filter envelopes at their centre, no detuning).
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

namespace corvane {
namespace {

using namespace test;

// The sub-addresses a voice-wide row is read at: its own, or a drum key's
// at every key of the set's model, or an element's SY99 effect input at
// every element of the voice.
std::vector<int> OwnSubAddress(const EditorCell&, int) {
    return {0};
}
std::vector<int> DrumKeys(const EditorCell& c, int model) {
    if (c.address.group != ParamGroup::DrumKey) return {0};
    std::vector<int> keys;
    const bool sy77 = model == SynthSY77;
    for (int k = sy77 ? SY77FirstKey : SY99FirstKey; k <= (sy77 ? SY77LastKey : SY99LastKey); ++k) keys.push_back(k);
    return keys;
}
std::vector<int> SY99EffectsSubOffsets(const EditorCell& c, int model) {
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

const std::vector<WindowRows>& Windows() {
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

std::string Describe(const EditorCell& c, int subOffset) {
    std::ostringstream s;
    s << c.name << " (" << c.call[0] << "," << c.call[1] << "," << c.call[2] << "," << c.call[3] << ") group "
      << c.address.group << " sub-address " << c.address.sub1 + subOffset << " parameter " << c.address.parameter;
    return s.str();
}

// The data files in a program folder of their own, a set opened from them
// and each of its voices loaded for editing in turn.
class InitialVoicesTest : public ::testing::Test {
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

    // The voice sounds and starts from neutral settings.
    void ExpectAudibleAndNeutral(int model) {
        LoadedVoice& lv = Loaded();
        if (lv.CurVoiceMode == DrumMode) {
            const EditorCell* fine = DrumCellOfCall(DrumPage::Key, 0, DrumKind::ValueCell, DrumCell::FineTune);
            const EditorCell* pan = DrumCellOfCall(DrumPage::Key, 0, DrumKind::ValueCell, DrumCell::Pan);
            const EditorCell* shift = DrumCellOfCall(DrumPage::Key, 0, DrumKind::ValueCell, DrumCell::NoteShift);
            const EditorCell* volume = DrumCellOfCall(DrumPage::Key, 0, DrumKind::ValueCell, DrumCell::Volume);
            for (int key : DrumKeys(*fine, model)) {
                SCOPED_TRACE("key " + std::to_string(key));
                EXPECT_EQ(Cell_Value(*fine, key), 0);
                EXPECT_EQ(Cell_Value(*pan, key), 0);
                EXPECT_EQ(Cell_Value(*shift, key), 0);
                EXPECT_GT(Cell_Value(*volume, key).value_or(0), 0);
            }
            return;
        }
        int elements = 0;
        ForEachElement(ElementKind::Afm, [&](int slot, int) {
            SCOPED_TRACE("AFM element in slot " + std::to_string(slot));
            ++elements;
            const int algorithm = lv.AfmEditBuffer[AfmElement::Common] + 1;
            const std::vector<int> carriers = Algorithm_Chart(algorithm).carriers;
            EXPECT_FALSE(carriers.empty()) << "algorithm " << algorithm;
            for (int op : carriers) {
                SCOPED_TRACE("carrier OP" + std::to_string(op));
                EXPECT_GT(PointValue(GraphKind::AfmLevel, op, 0), 0) << "output level";
                EXPECT_EQ(PointValue(GraphKind::AfmEg, op, 1), 0) << "hold before the attack";
                EXPECT_GT(PointValue(GraphKind::AfmEg, op, 2), 0) << "attack rate";
                EXPECT_GT(PointValue(GraphKind::AfmEg, op, 10), 0) << "attack level";
            }
            for (int op = 1; op <= 6; ++op)
                for (int p = 9; p <= 12; ++p) EXPECT_EQ(PointValue(GraphKind::AfmLevel, op, p), 0) << "OP" << op;
            for (int p = 9; p <= 13; ++p) EXPECT_EQ(PointValue(GraphKind::AfmPitchEg, 1, p), 64) << "pitch EG";
            for (int f = 1; f <= 2; ++f) {
                for (int p = 9; p <= 15; ++p) EXPECT_EQ(PointValue(GraphKind::AfmFilterEg, f, p), 64) << "filter EG";
                for (int p = 9; p <= 12; ++p) EXPECT_EQ(PointValue(GraphKind::AfmFilterScaling, f, p), 0);
            }
            // The operators' routing is the algorithm's own, as the algorithm
            // editor sets it when the algorithm is chosen (last: choosing it
            // writes the voice).
            const AfmElement element = lv.AfmEditBuffer;
            RoutingGrid grid;
            grid.ElementCopy = element;
            Load_AFMAlgorithm_Grid(grid);
            Change_Algorithm(grid, algorithm);
            for (int n = 1; n <= 6; ++n)
                for (int byte = RoutingByte::InputSourceHigh; byte <= RoutingByte::InputVolume; ++byte)
                    EXPECT_EQ(element[AfmElement::Operator(n) + static_cast<std::size_t>(byte)],
                              grid.OperatorByte(byte, n))
                        << "OP" << n << " byte " << byte;
        });
        ForEachElement(ElementKind::Awm, [&](int slot, int subOffset) {
            SCOPED_TRACE("AWM element in slot " + std::to_string(slot));
            ++elements;
            EXPECT_GT(PointValue(GraphKind::AwmOutput, 1, 0), 0) << "level";
            EXPECT_GT(PointValue(GraphKind::AwmEg, 1, 1), 0) << "attack rate";
            for (int p = 9; p <= 12; ++p) EXPECT_EQ(PointValue(GraphKind::AwmOutput, 1, p), 0);
            for (int p = 9; p <= 13; ++p) EXPECT_EQ(PointValue(GraphKind::AwmPitchEg, 1, p), 64) << "pitch EG";
            for (int f = 1; f <= 2; ++f) {
                for (int p = 9; p <= 15; ++p) EXPECT_EQ(PointValue(GraphKind::AwmFilterEg, f, p), 64) << "filter EG";
                for (int p = 9; p <= 12; ++p) EXPECT_EQ(PointValue(GraphKind::AwmFilterScaling, f, p), 0);
            }
            const EditorCell* fine = AwmRow(0, AwmCell::Fine);
            ASSERT_NE(fine, nullptr);
            EXPECT_EQ(Cell_Value(*fine, subOffset), 0) << "fine tune";
        });
        EXPECT_EQ(elements, lv.CurElementCount);
    }

    void CheckEveryVoice(int model) {
        const int count = VoiceSet().VoiceCount();
        ASSERT_GT(count, 0);
        for (int v = 1; v <= count; ++v) {
            SCOPED_TRACE("voice " + std::to_string(v) + " \"" + VoiceSet().VoiceNames.at(static_cast<std::size_t>(v)) +
                         "\"");
            EditVoice(v);
            if (HasFatalFailure()) return;
            ExpectEveryValueInItsRange(model);
            ExpectAudibleAndNeutral(model);
        }
    }

    ScopedServices services;
    TempDir prog;
};

TEST_F(InitialVoicesTest, ANewSetsInitVoiceIsAudibleNeutralAndWithinEveryEditorsRanges) {
    for (int model : {SynthSY77, SynthSY99}) {
        SCOPED_TRACE(model == SynthSY77 ? "SY77" : "SY99");
        Restart();
        NewSet(model);
        ASSERT_EQ(VoiceSet().VoiceCount(), 1);
        ASSERT_EQ(VoiceSet().VoiceNames[1], "INIT_VOICE");
        CheckEveryVoice(model);
        EXPECT_EQ(Loaded().CurVoiceMode, 3);  // one AFM element, poly
    }
}

TEST_F(InitialVoicesTest, TheInitialVoiceOfEveryModeIsAudibleNeutralAndWithinEveryEditorsRanges) {
    const struct {
        const char* file;
        int model;
        int voices;
    } sets[] = {{"Allinit.dat", SynthSY77, VoiceModeCount},
                {"Extra.dat", SynthSY99, VoiceModeCount},
                {"$99Drum.dat", SynthSY99, 1}};
    for (const auto& s : sets) {
        SCOPED_TRACE(s.file);
        Restart();
        OpenSet(s.file, s.model);
        ASSERT_EQ(VoiceSet().VoiceCount(), s.voices);
        CheckEveryVoice(s.model);
    }
}

}  // namespace
}  // namespace corvane
