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

#include <memory>
#include <string>
#include <vector>

#include "LoadedVoiceTest.h"
#include "editors/drum/DrumEditorModel.h"

namespace corvane {
namespace {

using namespace test;

class InitialVoicesTest : public LoadedVoiceTest {
protected:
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

    // The values the generator's description of its voice names (the
    // comment above InitialVoice): every envelope attacks at once (no hold)
    // to full level and holds it while the key is down (an AFM operator's
    // loop point on level 4; an AWM envelope in mode "Normal" with full
    // levels 2 and 3 and no decay from level 3, rate 4 of 0); the pitch
    // envelope ranges 8 octaves (AFM) and 2 octaves (AWM); both filters
    // "thru" with the cutoff open; every drum key on both outputs playing a
    // preset wave of its own, key k wave k - 28.
    struct Promise {
        const char* what;
        std::function<std::optional<int>(int graph, int subOffset)> read;
        int graphs;  // read at graphs 1 to `graphs` (operators, filters)
        std::function<int(int graph)> value;
    };
    static std::function<std::optional<int>(int, int)> Point(int kind, int point) {
        return [=](int graph, int) -> std::optional<int> { return PointValue(kind, graph, point); };
    }
    static std::function<std::optional<int>(int, int)> Control(int kind, std::int16_t control) {
        return [=](int graph, int subOffset) {
            const EditorCell* row = GraphControlRow(kind, control, control == GraphControl::LoopMarker ? graph : 0);
            return row ? Cell_Value(*row, subOffset) : std::nullopt;
        };
    }
    static std::function<std::optional<int>(int, int)> Filter(std::span<const EditorCell> rows, int type1) {
        // Filter 1's cell, or filter 2's three cells on.
        return [=](int graph, int subOffset) {
            return Cell_Value(rows[static_cast<std::size_t>(type1 + 3 * (graph - 1))], subOffset);
        };
    }
    static std::function<int(int)> Is(int v) {
        return [=](int) { return v; };
    }

    void ExpectThePromisedValues(int model) {
        using namespace GraphKind;
        static const std::vector<Promise> afm = {
            {"hold before the attack", Point(AfmEg, 1), 6, Is(0)},
            {"attack rate", Point(AfmEg, 2), 6, Is(63)},
            {"level 1", Point(AfmEg, 10), 6, Is(63)},
            {"level 2", Point(AfmEg, 11), 6, Is(63)},
            {"level 3", Point(AfmEg, 12), 6, Is(63)},
            {"level 4", Point(AfmEg, 13), 6, Is(63)},
            {"release rate 1", Point(AfmEg, 6), 6, Is(63)},
            {"release level 1", Point(AfmEg, 14), 6, Is(0)},
            {"loop point (level 4)", Control(AfmEg, GraphControl::LoopMarker), 6, Is(3)},
            {"output level (the carrier of algorithm 1 only)", Point(AfmLevel, 0), 6,
             [](int op) { return op == 1 ? 127 : 0; }},
            {"pitch EG range (8 octaves)", Control(AfmPitchEg, GraphControl::Choice), 1, Is(0)},
            {"filter type (thru)", Filter(AfmFilterCells(), FilterCell::Type1), 2, Is(0)},
            {"filter cutoff (open)", Filter(AfmFilterCells(), FilterCell::Cutoff1), 2, Is(127)},
        };
        static const std::vector<Promise> awm = {
            {"EG mode (Normal)", Control(AwmEg, GraphControl::Choice), 1, Is(NormalModeChoice)},
            {"attack rate", Point(AwmEg, 1), 1, Is(63)},
            {"decay rate 1", Point(AwmEg, 2), 1, Is(63)},
            {"decay rate 2", Point(AwmEg, 3), 1, Is(63)},
            {"rate 4 (no decay from level 3 while the key is down)", Point(AwmEg, 4), 1, Is(0)},
            {"release rate", Point(AwmEg, 5), 1, Is(63)},
            {"level 2", Point(AwmEg, 10), 1, Is(63)},
            {"level 3", Point(AwmEg, 11), 1, Is(63)},
            {"output level", Point(AwmOutput, 0), 1, Is(127)},
            {"pitch EG range (2 octaves)", Control(AwmPitchEg, GraphControl::Choice), 1, Is(1)},
            {"filter type (thru)", Filter(AwmFilterCells(), FilterCell::Type1), 2, Is(0)},
            {"filter cutoff (open)", Filter(AwmFilterCells(), FilterCell::Cutoff1), 2, Is(127)},
        };
        const auto check = [](const std::vector<Promise>& promises, int subOffset) {
            for (const Promise& p : promises)
                for (int g = 1; g <= p.graphs; ++g)
                    EXPECT_EQ(p.read(g, subOffset), p.value(g)) << p.what << ", graph " << g;
        };
        LoadedVoice& lv = Loaded();
        if (lv.CurVoiceMode == DrumMode) {
            // Each key as the drum editor shows it (an SY99 key's wave from
            // the key extension).
            auto w = std::make_unique<DrumEditorState>();
            DrumEditorModel(*w).Initialise();
            for (int key : DrumKeys(*DrumCellOfCall(DrumPage::Key, 0, DrumKind::List, 0), model)) {
                SCOPED_TRACE("key " + std::to_string(key));
                Drum_Store_And_Load_Key(*w, -1, key, model);
                EXPECT_EQ(w->KeyValues[KeyValue::Source], 0) << "wave source (preset)";
                EXPECT_EQ(w->KeyWaveNumber, key - 28) << "wave number";
                EXPECT_EQ(w->KeyValues[KeyValue::Flags], 3) << "both outputs, no alternate group";
                EXPECT_EQ(w->KeyValues[KeyValue::Volume], 127) << "volume";
            }
            return;
        }
        ForEachElement(ElementKind::Afm, [&](int slot, int subOffset) {
            SCOPED_TRACE("AFM element in slot " + std::to_string(slot));
            check(afm, subOffset);
        });
        ForEachElement(ElementKind::Awm, [&](int slot, int subOffset) {
            SCOPED_TRACE("AWM element in slot " + std::to_string(slot));
            check(awm, subOffset);
        });
    }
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

TEST_F(InitialVoicesTest, EveryStartingVoiceHoldsTheValuesItsGeneratorDescribes) {
    const struct {
        const char* file;  // null: a new set's INIT_VOICE
        int model;
    } sets[] = {{nullptr, SynthSY77},
                {nullptr, SynthSY99},
                {"Allinit.dat", SynthSY77},
                {"Extra.dat", SynthSY99},
                {"$99Drum.dat", SynthSY99}};
    for (const auto& s : sets) {
        SCOPED_TRACE(s.file ? s.file : s.model == SynthSY77 ? "new SY77 set" : "new SY99 set");
        Restart();
        if (s.file)
            OpenSet(s.file, s.model);
        else
            NewSet(s.model);
        for (int v = 1; v <= VoiceSet().VoiceCount(); ++v) {
            SCOPED_TRACE("voice " + std::to_string(v));
            EditVoice(v);
            if (HasFatalFailure()) return;
            ExpectThePromisedValues(s.model);
        }
    }
}

}  // namespace
}  // namespace corvane
