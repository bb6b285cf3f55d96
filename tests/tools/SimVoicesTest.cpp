// The voices the simulated synthesizer holds from its start are voices a
// real unit could hold: opened as a set and loaded for editing, every value
// the editor windows show of them lies within the range the windows offer;
// they have names of their own, the four-element voices sit in bank D, every
// mode is there, and the drum voices are kits a musician would play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LoadedVoiceTest.h"
#include "editors/drum/DrumEditorModel.h"
#include "librarian/BankDReorganise.h"
#include "support/SimSynth.h"

namespace corvane {
namespace {

using namespace test;

class SimVoicesTest : public LoadedVoiceTest {
protected:
    // The voices of a memory type, memory 0 to 63, as one set.
    static std::vector<Byte> Bank(const SimSynth& sim, int memoryType) {
        std::vector<Byte> set;
        for (int n = 0; n < 64; ++n) {
            const std::optional<MidiBytes> v = sim.Voice(memoryType, n);
            EXPECT_TRUE(v.has_value()) << n;
            if (v) set.insert(set.end(), v->begin(), v->end());
        }
        return set;
    }

    // Each key of the drum voice loaded, as the drum editor shows it: a kit
    // tuned near the keys' own pitches, every key sounding and playing a
    // wave of its own.
    void ExpectAPlayableKit(int model) {
        auto w = std::make_unique<DrumEditorState>();
        DrumEditorModel(*w).Initialise();
        std::set<int> waves;
        for (int key : DrumKeys(*DrumCellOfCall(DrumPage::Key, 0, DrumKind::List, 0), model)) {
            SCOPED_TRACE("key " + std::to_string(key));
            Drum_Store_And_Load_Key(*w, -1, key, model);
            EXPECT_GE(w->KeyValues[KeyValue::Volume], 64) << "volume";
            EXPECT_LE(std::abs(w->KeyValues[KeyValue::NoteShift]), 12) << "note shift";
            EXPECT_LE(std::abs(w->KeyValues[KeyValue::FineTune]), 16) << "fine tune";
            EXPECT_NE(w->KeyValues[KeyValue::Output], 0) << "output group";
            waves.insert(w->KeyValues[KeyValue::Source] * 256 + w->KeyWaveNumber);
        }
        EXPECT_EQ(waves.size(), DrumKeys(*DrumCellOfCall(DrumPage::Key, 0, DrumKind::List, 0), model).size());
    }
};

TEST_F(SimVoicesTest, EveryVoiceOfBothModelsLiesWithinTheEditorsRangesAndIsOneAUnitCouldHold) {
    for (int model : {SynthSY77, SynthSY99}) {
        SCOPED_TRACE(model == SynthSY77 ? "SY77" : "SY99");
        const SimSynth sim(SimSynthConfig{.model = model});
        for (int memoryType : {SimInternal, SimPreset1, SimPreset2}) {
            SCOPED_TRACE("memory type " + std::to_string(memoryType));
            Restart();
            prog.Write("bank.syx", Bank(sim, memoryType));
            OpenSet("bank.syx", model);
            ASSERT_EQ(VoiceSet().VoiceCount(), 64);
            std::set<std::string> names;
            std::set<int> modes;
            for (int v = 1; v <= 64; ++v) {
                const std::string name = VoiceSet().VoiceNames.at(static_cast<std::size_t>(v));
                SCOPED_TRACE("memory " + std::to_string(v - 1) + " \"" + name + "\"");
                EXPECT_TRUE(names.insert(name).second) << "a name of its own";
                EXPECT_EQ(name.find("VC"), std::string::npos);
                EditVoice(v);
                if (HasFatalFailure()) return;
                const int mode = Loaded().CurVoiceMode;
                modes.insert(mode);
                if (v <= 48) {
                    EXPECT_FALSE(IsOversizeVoiceMode(mode)) << "four elements outside bank D";
                }
                ExpectEveryValueInItsRange(model);
                if (mode == DrumMode) ExpectAPlayableKit(model);
            }
            EXPECT_EQ(modes.size(), static_cast<std::size_t>(VoiceModeCount)) << "every mode";
        }
        // The edit buffer's voice too.
        Restart();
        prog.Write("edit.syx", sim.EditBuffer());
        OpenSet("edit.syx", model);
        EditVoice(1);
        ExpectEveryValueInItsRange(model);
    }
}

}  // namespace
}  // namespace corvane
