// The SY99 effects window's state and events without its widgets, on a live
// edit with the simulated synthesizer listening: what opening shows, what a
// type change, a slider, a cell click, a send box and the link mode send, the
// drum key selector with its note, Reset, and stored bytes beyond the
// controls' ranges.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/drum/DrumEditor.h"
#include "editors/effects/SY99EffectsEditor.h"
#include "librarian/WaveNames.h"
#include "midi/LiveEditSupport.h"
#include "midi/MidiMonitor.h"
#include "support/AuditionNote.h"
#include "support/ParameterChange.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using namespace test;

MidiBytes EditorEffectChange(int parameter, int value) {
    return ParameterChange(8, 0, parameter, value / 128, value % 128);
}
using test::AuditionNote;

// Block bytes of a known effect part: Serial, EFFECT 1 "01: Reverb Hall",
// EFFECT 2 type index 5, every value raw 0, levels 10-70 (wet:dry 60, 70).
void KnownBlock(Byte* block) {
    std::fill(block + 33, block + 95, Byte{0});
    block[33] = 1;
    block[34] = 0;
    block[57] = 5;
    const int levels[] = {55, 56, 78, 79, 80, 81, 82};
    for (int i = 0; i < 7; ++i) block[levels[i]] = static_cast<Byte>(10 * (i + 1));
}

class SY99EffectsEditorTest : public LiveEditFixture {
protected:
    // A voice of `mode` with the known block and each element's input
    // (send lines e, level 10 e, velocity +e, scaling -e); `change` edits
    // the records further.
    template <class F>
    void Open(int mode, F change) {
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY99, mode));
        if (mode == DrumMode) {
            KnownBlock(r.sy99Drum.data());
        } else {
            KnownBlock(r.sy99Effect.data());
            for (int e = 0; e < 4; ++e) {
                r.sy99Inputs[static_cast<std::size_t>(e)] = {};
                r.sy99Inputs[static_cast<std::size_t>(e)][0] = static_cast<Byte>(e + 1);
                r.sy99Inputs[static_cast<std::size_t>(e)][1] = static_cast<Byte>(10 * (e + 1));
                r.sy99Inputs[static_cast<std::size_t>(e)][2] = static_cast<Byte>(e + 1);
                r.sy99Inputs[static_cast<std::size_t>(e)][3] = static_cast<Byte>(8 + e + 1);
            }
        }
        change(r);
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY99, JoinVoiceMessage(r)));
        Initialise_Wave_Names();
        if (mode == DrumMode) {
            // What the drum editor holds when it shows the effects page.
            DrumEditor().DrumVoiceEdit = Loaded().CurDrumVoiceSaved;
            DrumEditor().SY99DrumExtraEdit = Loaded().CurSY99DrumExtraSaved;
            Loaded().CurrentDrumNote = 60;
        }
        LoadWindow();
    }
    // The window's load: a fresh state, the grids laid out, then filled.
    static void LoadWindow() {
        Clear_SY99_Effects();
        auto& grids = SY99Effects().Grids;
        for (auto& g : grids) std::fill(g.Grid.RowHeight.begin(), g.Grid.RowHeight.end(), 195);
        Layout_SY99_Effect_Grids(grids);
        Load_SY99_Effects();
    }
    void Open(int mode) {
        Open(mode, [](VoiceRecords&) {});
    }
    SY99EffectsState& S() { return SY99Effects(); }
    // The texts of an input row, the input sliders, the level texts.
    static std::array<std::string, 3> InputTexts(int row) {
        std::array<std::string, 3> t;
        for (int c = 0; c < 3; ++c)
            t[static_cast<std::size_t>(c)] = SY99InputCellText(row, static_cast<SY99InputColumn>(c));
        return t;
    }
    static std::array<int, 3> InputSliders() {
        std::array<int, 3> v{};
        for (int c = 0; c < 3; ++c)
            v[static_cast<std::size_t>(c)] = SY99InputSliderValue(static_cast<SY99InputColumn>(c));
        return v;
    }
    static std::array<std::string, 7> LevelTexts() {
        std::array<std::string, 7> t;
        for (int l = 0; l < 7; ++l) t[static_cast<std::size_t>(l)] = SY99LevelCellText(static_cast<SY99Level>(l));
        return t;
    }
    void Forget() {
        arrivals.clear();
        sim->notes.clear();
        sim->keyedPages.clear();
    }
    std::vector<MidiBytes> ShortMessages() const {
        std::vector<MidiBytes> out;
        for (const Arrival& a : arrivals)
            if (a.bytes.size() == 3) out.push_back(a.bytes);
        return out;
    }
};

TEST_F(SY99EffectsEditorTest, AFourElementVoiceOpensOnRowZeroOfBothGridsSendingNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(9));
    EXPECT_EQ(S().EffectInputCount, 4);
    EXPECT_EQ(S().InputRows, 4);
    EXPECT_TRUE(S().PlaceWindow);
    EXPECT_EQ(S().ColumnHeads, "  Lev  Vel  Sc");
    for (int e = 0; e < 2; ++e) {
        const SY99ParameterGrid& g = S().Grids[static_cast<std::size_t>(e)];
        EXPECT_EQ(g.CellEditorRow, 0);
        EXPECT_EQ(g.CellEditorCol, 1);
        EXPECT_TRUE(g.Editor.PanelVisible);
        EXPECT_EQ(g.Editor.Panel.top, g.Grid.Top + 15);
    }
    EXPECT_EQ(S().TypeIndex, (std::array<int, 2>{0, 5}));
    EXPECT_EQ(S().Grids[0].Grid.Text(0, 0), EffectSlotOf(50, 1).name);
    EXPECT_EQ(S().LinkOption, 1);
    // Element 2's input: send lines 2, level 20, velocity +2, scaling -2.
    EXPECT_EQ(InputTexts(1), (std::array<std::string, 3>{"20 ", "+2 ", "-2 "}));
    EXPECT_EQ(InputSliders(), (std::array<int, 3>{10, 1, -1}));
    EXPECT_EQ(S().SendLines[1], 2);
    EXPECT_EQ(LevelTexts(), (std::array<std::string, 7>{" 10", " 20", " 30", " 40", " 50", " 60 : 40", " 70 : 30"}));
    EXPECT_EQ(SY99LevelSliderValue(SY99Level::Output2WetDry), 70);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(Loaded().EventsBusy, 0);
}

TEST_F(SY99EffectsEditorTest, ATwoElementVoiceShowsTwoRowsAndTwoSendColumns) {
    ASSERT_NO_FATAL_FAILURE(Open(8));
    EXPECT_EQ(S().EffectInputCount, 2);
    EXPECT_EQ(S().InputRows, 2);
    EXPECT_TRUE(SY99InputCellText(2, SY99InputColumn::InputLevel).empty());
    for (int line = 0; line < 4; ++line)
        for (int column = 2; column < 4; ++column)
            EXPECT_FALSE(S().Routing.Check[static_cast<std::size_t>(4 * line + column)]) << line << column;
    EXPECT_TRUE(S().Routing.Check[1]);
    // A click on row 3 of a two-row voice chooses nothing.
    SY99_Input_Cell_Click(2, SY99InputColumn::InputLevel);
    EXPECT_EQ(S().SelectedInputRow[0], 0);
}

// The number of effect inputs of each voice mode, which Reset resends: one
// element in modes 0, 3 and 5, two in 1, 4, 6 and 8, four in 2, 7 and 9,
// and 103 (the highest key) for a drum voice; the input rows follow.
TEST_F(SY99EffectsEditorTest, EachVoiceModeGivesItsNumberOfInputs) {
    const int counts[] = {1, 2, 4, 1, 2, 1, 2, 4, 2, 4, 103};
    for (int mode = 0; mode <= DrumMode; ++mode) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        ASSERT_NO_FATAL_FAILURE(Open(mode));
        EXPECT_EQ(S().EffectInputCount, counts[mode]);
        EXPECT_EQ(S().InputRows, mode == DrumMode ? 1 : counts[mode]);
    }
}

TEST_F(SY99EffectsEditorTest, ATypeChangeSendsItsDefaultsThenTheTypeWithoutANote) {
    ASSERT_NO_FATAL_FAILURE(Open(9));
    Forget();
    Set_SY99_Effect_Type(0, 21);  // "22: Aural Exciter"
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EditorEffectChange(0x22, 9), EditorEffectChange(0x24, 0x48),
                                                          EditorEffectChange(0x26, 0x50), EditorEffectChange(0x28, 0),
                                                          EditorEffectChange(0x21, 0x15)}));
    EXPECT_TRUE(Notes().empty());
    for (int row = 4; row < 10; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_TRUE(S().Grids[0].Grid.Text(row, col).empty()) << row << col;
    EXPECT_EQ(S().Grids[0].CellEditorRow, 0);
    EXPECT_EQ(Loaded().ResetInProgress, 0);
    EXPECT_EQ(Loaded().EventsBusy, 0);
    ExpectSameEditBuffers();
}

TEST_F(SY99EffectsEditorTest, AGridSliderShowsItsTextAndSendsTheRawValueWithTheNote) {
    ASSERT_NO_FATAL_FAILURE(Open(9));
    SY99_Grid_Cell_Changed(0, 3, 0);  // a click on row 3's name
    EXPECT_EQ(S().Grids[0].CellEditorRow, 3);
    Forget();
    SY99_Grid_Slider_Changed(0, 301);
    EXPECT_EQ(S().Grids[0].Editor.PanelCaption, "   30.1");
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(8, 0, 0x28, 0x02, 0x2C)}));
    EXPECT_EQ(Notes(), AuditionNote);
    ExpectSameEditBuffers();
}

TEST_F(SY99EffectsEditorTest, AnInputColumnEditsTheCellClickedLastInIt) {
    ASSERT_NO_FATAL_FAILURE(Open(9));
    SY99_Input_Cell_Click(2, SY99InputColumn::KeyVelocity);  // element 3's key velocity
    EXPECT_EQ(S().SelectedInputRow[1], 2);
    EXPECT_EQ(SY99InputSliderValue(SY99InputColumn::KeyVelocity), 3);
    EXPECT_TRUE(ParameterChanges().empty());
    Forget();
    SY99_Input_Slider_Changed(SY99InputColumn::KeyVelocity, -3);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(3, 0x40, 0x0B, 0, 0x0B)}));
    EXPECT_EQ(SY99InputCellText(2, SY99InputColumn::KeyVelocity), "-3 ");
    EXPECT_EQ(SY99InputCellText(0, SY99InputColumn::KeyVelocity), "+1 ");
    EXPECT_EQ(SY99InputCellText(3, SY99InputColumn::KeyVelocity), "+4 ");
    EXPECT_EQ(SY99InputSliderValue(SY99InputColumn::KeyVelocity), -3);
    // The level column still edits element 1.
    Forget();
    SY99_Input_Slider_Changed(SY99InputColumn::InputLevel, 0);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(3, 0x00, 0x0A, 0, 0)}));
    EXPECT_EQ(SY99InputCellText(0, SY99InputColumn::InputLevel), " 0 ");
    // A value past the column's range goes out at its end.
    Forget();
    SY99_Input_Slider_Changed(SY99InputColumn::KeyVelocity, -9);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{ParameterChange(3, 0x40, 0x0B, 0, 15)}));
    ExpectSameEditBuffers();
}

TEST_F(SY99EffectsEditorTest, LevelsAndWetDryShowTheirTextsAndSend) {
    ASSERT_NO_FATAL_FAILURE(Open(9));
    struct Case {
        SY99Level level;
        int value;
        const char* text;
        int parameter;
    };
    using L = SY99Level;
    for (const Case& c : {Case{L::Output1WetDry, 35, " 35 : 65", 0x50}, Case{L::Output1WetDry, 0, " 0 : 100", 0x50},
                          Case{L::Output2WetDry, 100, " 100 : ", 0x51}, Case{L::Effect1Level1, 64, " 64", 0x36},
                          Case{L::Effect2MixLevel, 7, " 7", 0x4D}}) {
        Forget();
        SY99_Level_Slider_Changed(c.level, c.value);
        EXPECT_EQ(SY99LevelCellText(c.level), c.text);
        EXPECT_EQ(SY99LevelSliderValue(c.level), c.value);
        EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EditorEffectChange(c.parameter, c.value)}));
    }
    ExpectSameEditBuffers();
}

// While the window fills its own controls (EventsBusy -1) a slider's move
// changes and sends nothing; the drum key selector keeps its key.
TEST_F(SY99EffectsEditorTest, NoSliderActsWhileTheWindowFillsItsControls) {
    for (const int mode : {9, DrumMode}) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(Open(mode));
        Forget();
        Loaded().EventsBusy = -1;
        SY99_Level_Slider_Changed(SY99Level::Effect1Level1, 99);
        SY99_Input_Slider_Changed(SY99InputColumn::InputLevel, 99);
        SY99_Grid_Slider_Changed(0, 5);
        SY99_Drum_Key_Changed(61);
        Loaded().EventsBusy = 0;
        EXPECT_TRUE(arrivals.empty());
        EXPECT_EQ(SY99LevelCellText(SY99Level::Effect1Level1), " 10");
        EXPECT_NE(SY99InputSliderValue(SY99InputColumn::InputLevel), 99);
        if (mode == DrumMode) {
            EXPECT_EQ(Loaded().CurrentDrumNote, 60);
            EXPECT_EQ(S().KeySelector, 60);
        }
    }
}

TEST_F(SY99EffectsEditorTest, TheSendBoxesAndTheLinkModeSend) {
    ASSERT_NO_FATAL_FAILURE(Open(9));
    // Element 3: lines 2 and 4 ticked, 1 and 3 clear.
    SY99_Send_Line_Click(2, 1, false);
    SY99_Send_Line_Click(2, 3, false);
    Forget();
    SY99_Send_Line_Click(2, 2, true);
    SY99_Send_Line_Click(2, 4, true);
    const auto sent = ParameterChanges();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], ParameterChange(3, 0x40, 9, 0, 0x0A));
    EXPECT_EQ(S().SendLines[2], 0b1010);
    EXPECT_TRUE(SY99SendLineTicked(2, 2) && SY99SendLineTicked(2, 4));
    EXPECT_FALSE(SY99SendLineTicked(2, 1) || SY99SendLineTicked(2, 3) || SY99SendLineTicked(3, 2));
    EXPECT_FALSE(SY99SendLineTicked(4, 1) || SY99SendLineTicked(2, 5));
    Forget();
    SY99_Link_Option_Click(2);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EditorEffectChange(0x20, 2)}));
    EXPECT_EQ(S().Routing.Effect2Top, SY99Effect2ParallelTop);
    // Nothing while a Reset runs.
    Forget();
    Loaded().ResetInProgress = -1;
    SY99_Send_Line_Click(0, 1, false);
    Loaded().ResetInProgress = 0;
    EXPECT_TRUE(ParameterChanges().empty());
    ExpectSameEditBuffers();
}

TEST_F(SY99EffectsEditorTest, ResetRefillsInPlaceThenResendsTheWholeEffectPart) {
    ASSERT_NO_FATAL_FAILURE(Open(9));
    SY99_Level_Slider_Changed(SY99Level::Effect1Level1, 99);
    SY99_Input_Cell_Click(3, SY99InputColumn::LevelScaling);  // element 4's scaling
    SY99_Input_Slider_Changed(SY99InputColumn::LevelScaling, 6);
    Set_SY99_Effect_Type(1, 40);
    Forget();
    Reset_SY99_Effects();
    EXPECT_FALSE(S().PlaceWindow);
    EXPECT_EQ(SY99LevelCellText(SY99Level::Effect1Level1), " 10");
    EXPECT_EQ(S().TypeIndex[1], 5);
    // The column keeps its selected cell, and its slider shows that cell.
    EXPECT_EQ(S().SelectedInputRow[2], 3);
    EXPECT_EQ(SY99InputSliderValue(SY99InputColumn::LevelScaling), -4);
    EXPECT_EQ(ParameterChanges().size(), 58u);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Loaded().ResetInProgress, 0);
    ExpectSameEditBuffers();

    // With the output off the window is refilled and nothing is sent.
    SY99_Level_Slider_Changed(SY99Level::Effect1Level1, 99);
    Midi().MidiOutputOn = 0;
    Forget();
    Reset_SY99_Effects();
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(SY99LevelCellText(SY99Level::Effect1Level1), " 10");
    EXPECT_EQ(Loaded().CurSY99EffectBlock[55], 10);
}

TEST_F(SY99EffectsEditorTest, AWindowLoadedDuringAResetTakesItsPlaceAndItsOwnResetKeepsIt) {
    // The drum editor's Reset shows the window again after it was closed.
    for (const int mode : {9, DrumMode}) {
        ASSERT_NO_FATAL_FAILURE(Open(mode));
        Loaded().ResetInProgress = -1;
        LoadWindow();
        Loaded().ResetInProgress = 0;
        EXPECT_TRUE(S().PlaceWindow) << mode;
        Reset_SY99_Effects();
        EXPECT_FALSE(S().PlaceWindow) << mode;
    }
}

TEST_F(SY99EffectsEditorTest, TheDrumKeySelectorHandsBackTheShownKeyAndPlaysTheNewOne) {
    ASSERT_NO_FATAL_FAILURE(Open(DrumMode));
    EXPECT_EQ(S().EffectInputCount, 103);
    EXPECT_EQ(S().InputRows, 1);
    EXPECT_EQ(S().ColumnHeads, "  Lev   Vel");
    EXPECT_EQ(S().KeySelector, 60);
    EXPECT_EQ(S().NoteName, ProgramGlobals().NoteNames[60]);
    EXPECT_EQ(S().DrumKeySlots[60], 147);
    // Key 60's inputs edited: send line 1, level 100.
    S().SendLines[0] = 0;
    SY99_Send_Line_Click(0, 1, true);
    SY99_Input_Slider_Changed(SY99InputColumn::InputLevel, 100);
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{ParameterChange(4, 60, 7, 0, 1), ParameterChange(4, 60, 8, 0, 100)}));
    EXPECT_EQ(S().DrumKeyBuffer[DrumKeyByte::SendLines], 1);
    EXPECT_EQ(S().DrumKeyBuffer[DrumKeyByte::InputLevel], 100);
    const Byte velocity = S().DrumKeyBuffer[DrumKeyByte::KeyVelocity];

    Forget();
    SY99_Drum_Key_Changed(61);
    const Byte* at60 = DrumEditor().SY99DrumExtraEdit.data() + SY99DrumExtraMsg::Extension + 147;
    EXPECT_EQ((std::vector<Byte>(at60, at60 + 3)), (std::vector<Byte>{1, 100, velocity}));
    EXPECT_EQ(Loaded().CurrentDrumNote, 61);
    EXPECT_EQ(S().NoteName, "C#3");
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{220}));
    EXPECT_EQ(ShortMessages(), (std::vector<MidiBytes>{{0x90, 0x3D, 0x50}, {0x80, 0x3D, 0x00}}));
    EXPECT_TRUE(ParameterChanges().empty());

    Midi().MidiOutputOn = 0;
    Forget();
    SY99_Drum_Key_Changed(62);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(S().NoteName, ProgramGlobals().NoteNames[62]);
}

// A key velocity set on key 60 goes to the drum editor's copy as its stored
// byte (sign and magnitude, -3 as 11) when another key is chosen, and shows
// again, with its sign, when key 60 comes back.
TEST_F(SY99EffectsEditorTest, ADrumKeysVelocityComesBackWithItsSignAfterAKeyChange) {
    ASSERT_NO_FATAL_FAILURE(Open(DrumMode));
    Midi().MidiOutputOn = 0;
    const Byte* at60 = DrumEditor().SY99DrumExtraEdit.data() + SY99DrumExtraMsg::Extension + 147;
    const struct {
        int velocity;
        Byte stored;
        const char* text;
    } cases[] = {{-3, 11, "-3 "}, {-7, 15, "-7 "}, {-1, 9, "-1 "}, {5, 5, "+5 "}, {0, 0, " 0 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.velocity);
        SY99_Input_Cell_Click(0, SY99InputColumn::KeyVelocity);
        SY99_Input_Slider_Changed(SY99InputColumn::KeyVelocity, c.velocity);
        EXPECT_EQ(S().DrumKeyBuffer[DrumKeyByte::KeyVelocity], c.stored);
        SY99_Drum_Key_Changed(61);
        EXPECT_EQ(at60[2], c.stored) << "handed back to the drum editor";
        SY99_Drum_Key_Changed(60);
        EXPECT_EQ(SY99InputCellText(0, SY99InputColumn::KeyVelocity), c.text);
        EXPECT_EQ(SY99InputSliderValue(SY99InputColumn::KeyVelocity), c.velocity);
    }
}

// The key's note-on and note-off go straight to the output, as the audition
// notes after an edit do: the MIDI monitor lists neither, and an output
// that refuses them raises no box (the window shows no message) and leaves
// the key chosen.
TEST_F(SY99EffectsEditorTest, TheDrumKeysNoteGoesStraightToTheOutputUnloggedAndUnreported) {
    ASSERT_NO_FATAL_FAILURE(Open(DrumMode));
    services.ui.SetMenuChecked(MenuItem::MidiShowManager, true);
    MIDI_Manager().Messages.clear();
    Forget();
    SY99_Drum_Key_Changed(61);
    EXPECT_EQ(ShortMessages(), (std::vector<MidiBytes>{{0x90, 0x3D, 0x50}, {0x80, 0x3D, 0x00}}));
    EXPECT_EQ(MIDI_Manager().Messages.find("Short Msg"), std::string::npos) << MIDI_Manager().Messages;

    const std::string status = services.ui.status;
    static_cast<VirtualMidiDevices*>(Sys().midi)->Bus().sendResult = MIDIERR_NOTREADY;
    SY99_Drum_Key_Changed(62);
    EXPECT_TRUE(services.ui.boxes.empty());
    EXPECT_EQ(services.ui.status, status);
    EXPECT_EQ(Loaded().CurrentDrumNote, 62);
    EXPECT_EQ(S().NoteName, ProgramGlobals().NoteNames[62]);
}

TEST_F(SY99EffectsEditorTest, ADrumKeyShowsItsWaveNameAndAnExtraKeyItsWholeRecord) {
    ASSERT_NO_FATAL_FAILURE(Open(DrumMode));
    // Key 28's record and inputs lie in the extension: wave 0/5.
    Byte* at28 = DrumEditor().SY99DrumExtraEdit.data() + SY99DrumExtraMsg::Extension + 366;
    at28[1] = 0;
    at28[2] = 0;
    at28[3] = 5;
    at28[8] = 3;
    at28[9] = 77;
    at28[10] = 10;  // -2
    Midi().MidiOutputOn = 0;
    SY99_Drum_Key_Changed(28);
    EXPECT_EQ(S().WaveName, [] {
        std::string n = WaveNames().Sy99WaveNames[0][6];
        return n.erase(n.find_last_not_of(' ') + 1);
    }());
    EXPECT_EQ(SY99InputCellText(0, SY99InputColumn::InputLevel), "77 ");
    EXPECT_EQ(SY99InputCellText(0, SY99InputColumn::KeyVelocity), "-2 ");
    EXPECT_TRUE(SY99InputCellText(0, SY99InputColumn::LevelScaling).empty());
    EXPECT_EQ(SY99InputSliderValue(SY99InputColumn::KeyVelocity), -2);
    EXPECT_EQ(S().SendLines[0], 3);
    // A wave number past the names shows none.
    at28[1] = 4;
    at28[2] = 1;
    at28[3] = 127;
    SY99_Drum_Key_Changed(29);
    SY99_Drum_Key_Changed(28);
    EXPECT_TRUE(S().WaveName.empty());
}

TEST_F(SY99EffectsEditorTest, DrumEffectEditsSurviveLeavingThePageAndResetRestoresKeyInputsEverywhere) {
    ASSERT_NO_FATAL_FAILURE(Open(DrumMode));
    const int asRead = Loaded().CurSY99DrumExtraSaved[SY99DrumExtraMsg::Extension + 148];
    SY99_Level_Slider_Changed(SY99Level::Effect1Level1, 50);
    ASSERT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EditorEffectChange(0x36, 50)}));
    // The drum editor's page change copies the voice, and the window opens anew.
    DrumEditor().SY99DrumExtraEdit = Loaded().CurSY99DrumExtra;
    Clear_SY99_Effects();
    Load_SY99_Effects();
    EXPECT_EQ(SY99LevelCellText(SY99Level::Effect1Level1), " 50");
    EXPECT_EQ(SY99LevelSliderValue(SY99Level::Effect1Level1), 50);

    SY99_Input_Slider_Changed(SY99InputColumn::InputLevel, 100);
    ASSERT_EQ(Loaded().CurSY99DrumExtra[SY99DrumExtraMsg::Extension + 148], 100);
    Forget();
    Reset_SY99_Effects();
    EXPECT_EQ(ParameterChanges().size(), 270u);
    EXPECT_EQ(Loaded().CurSY99DrumExtra[SY99DrumExtraMsg::Extension + 148], asRead);
    EXPECT_EQ(DrumEditor().SY99DrumExtraEdit[SY99DrumExtraMsg::Extension + 148], asRead);
    EXPECT_EQ(S().DrumKeyBuffer[DrumKeyByte::InputLevel], asRead);
    EXPECT_EQ(SY99InputCellText(0, SY99InputColumn::InputLevel), InputLevelText(asRead));
    EXPECT_EQ(SY99LevelCellText(SY99Level::Effect1Level1), " 10");
    ExpectSameEditBuffers();
}

TEST_F(SY99EffectsEditorTest, BytesBeyondTheControlsShowWithoutCrashOrSend) {
    ASSERT_NO_FATAL_FAILURE(Open(9, [](VoiceRecords& r) {
        r.sy99Effect[34] = 70;   // EFFECT 1 type past the list
        r.sy99Effect[33] = 3;    // link mode past "Parallel"
        r.sy99Effect[55] = 120;  // a level past 100
        r.sy99Effect[81] = 110;  // a wet:dry past 100
        r.sy99Inputs[0][1] = 127;
        r.sy99Inputs[0][2] = 8;  // no code of the sign rule: reads as 0
    }));
    EXPECT_EQ(S().TypeIndex[0], -1);
    EXPECT_EQ(S().Grids[0].TypeRow, 0);
    for (int row = 0; row < 10; ++row) EXPECT_TRUE(S().Grids[0].Grid.Text(row, 0).empty());
    EXPECT_FALSE(S().Grids[0].Editor.PanelVisible);
    EXPECT_EQ(S().LinkOption, -1);
    EXPECT_EQ(S().Routing.Effect2Top, SY99Effect2ParallelTop);
    EXPECT_EQ(SY99LevelCellText(SY99Level::Effect1Level1), " 120");
    EXPECT_EQ(SY99LevelSliderValue(SY99Level::Effect1Level1), 100);
    EXPECT_EQ(SY99LevelCellText(SY99Level::Output1WetDry), " 110 : ");
    EXPECT_EQ(SY99LevelSliderValue(SY99Level::Output1WetDry), 100);
    EXPECT_EQ(SY99InputCellText(0, SY99InputColumn::KeyVelocity), " 0 ");
    EXPECT_EQ(SY99InputSliderValue(SY99InputColumn::InputLevel), 127);
    // A grid without a type takes no editor; nothing was sent.
    SY99_Grid_Cell_Changed(0, 2, 1);
    EXPECT_FALSE(S().Grids[0].Editor.PanelVisible);
    SY99_Grid_Slider_Changed(0, 5);
    EXPECT_TRUE(arrivals.empty());
}

}  // namespace
}  // namespace corvane
