// The voices the simulated synthesizer holds from its start are voices a
// real unit could hold: opened as a set and loaded for editing, every value
// the editor windows show of them lies within the range the windows offer;
// they have names of their own, the four-element voices sit in bank D, every
// mode is there, the drum voices are kits a musician would play on the
// drum and percussion waves, and an SY99's voices have effects at work.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "LoadedVoiceTest.h"
#include "editors/drum/DrumEditorModel.h"
#include "librarian/BankDReorganise.h"
#include "librarian/WavePresetLists.h"
#include "support/SimSynth.h"
#include "voicedata/effecttables/EffectValueDisplay.h"
#include "voicedata/effecttables/EffectValueFormats.h"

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

    // A preset wave as the wave list names it (numbered from 1).
    static std::string PresetWaveText(int model, int wave) {
        const auto list = model == SynthSY77 ? std::span<const std::string_view>(Sy77PresetWaveTexts)
                                             : std::span<const std::string_view>(Sy99Preset1WaveTexts);
        if (wave < 1 || static_cast<std::size_t>(wave) > list.size()) return "wave " + std::to_string(wave);
        return "\"" + std::string(list[static_cast<std::size_t>(wave - 1)]) + "\"";
    }

    // Each key of the drum voice loaded, as the drum editor shows it: a kit
    // tuned near the keys' own pitches, every key sounding a drum or
    // percussion wave of the preset list (the SY77's waves 93 to 112, the
    // SY99's "Preset 1" waves 86 to 155, as the wave lists number them), and
    // a sound of its own: a wave, or a tuning of it, no other key plays.
    void ExpectAPlayableKit(int model) {
        const bool sy77 = model == SynthSY77;
        const int firstDrumWave = sy77 ? 93 : 86;
        const int lastDrumWave = sy77 ? 112 : 155;
        auto w = std::make_unique<DrumEditorState>();
        DrumEditorModel(*w).Initialise();
        std::set<std::tuple<int, int, int, int>> sounds;
        for (int key : DrumKeys(*DrumCellOfCall(DrumPage::Key, 0, DrumKind::List, 0), model)) {
            SCOPED_TRACE("key " + std::to_string(key));
            Drum_Store_And_Load_Key(*w, -1, key, model);
            EXPECT_GE(w->KeyValues[KeyValue::Volume], 64) << "volume";
            EXPECT_LE(std::abs(w->KeyValues[KeyValue::NoteShift]), 12) << "note shift";
            EXPECT_LE(std::abs(w->KeyValues[KeyValue::FineTune]), 16) << "fine tune";
            EXPECT_NE(w->KeyValues[KeyValue::Output], 0) << "output group";
            const int wave = w->KeyWaveNumber + 1;
            EXPECT_EQ(w->KeyValues[KeyValue::Source], 0) << "a preset wave";
            EXPECT_TRUE(wave >= firstDrumWave && wave <= lastDrumWave) << "plays " << PresetWaveText(model, wave);
            sounds.insert({w->KeyValues[KeyValue::Source], w->KeyWaveNumber, w->KeyValues[KeyValue::NoteShift],
                           w->KeyValues[KeyValue::FineTune]});
        }
        EXPECT_EQ(sounds.size(), DrumKeys(*DrumCellOfCall(DrumPage::Key, 0, DrumKind::List, 0), model).size())
            << "keys that sound alike";
    }

    // The SY99 effects of the voice loaded, as the effects window shows
    // them: the two effects linked (not "Off"); each effect's parameters
    // within the steps its type offers, and not every one at its lowest;
    // each effect heard at its first level, and both outputs carrying some
    // of it (a wet share above 0).
    static void ExpectEffectsAtWork() {
        EXPECT_NE(Cell_Value(SY99LinkModeRow()).value_or(0), 0) << "link mode Off";
        for (int e = 0; e < SY99EffectCount; ++e) {
            SCOPED_TRACE("EFFECT " + std::to_string(e + 1));
            const int row = SY99TypeIndex(Cell_Value(SY99TypeRow(e)).value_or(-1));
            ASSERT_NE(row, NoEffectTypeIndex) << "type";
            int parameters = 0;
            int lowest = 0;
            for (int slot = 1; slot <= SY99ParameterSlots; ++slot) {
                const int steps = SY99_Effect_Value_Steps(EffectValueFormat(row, slot));
                if (steps <= 0) continue;
                const int v = Cell_Value(SY99ParameterRow(e, slot - 1)).value_or(-1);
                ++parameters;
                if (v == 0) ++lowest;
                EXPECT_TRUE(v >= 0 && v < steps) << "parameter " << slot << " at " << v << " of " << steps << " steps";
            }
            EXPECT_LT(lowest, parameters) << "every parameter at its lowest";
        }
        for (SY99Level level :
             {SY99Level::Effect1Level1, SY99Level::Effect2Level1, SY99Level::Output1WetDry, SY99Level::Output2WetDry})
            EXPECT_GT(Cell_Value(SY99LevelRow(level)).value_or(0), 0) << SY99LevelRow(level).name;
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
                if (model == SynthSY99) ExpectEffectsAtWork();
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
