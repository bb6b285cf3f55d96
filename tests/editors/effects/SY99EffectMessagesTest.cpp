// The SY99 effects window's rows and messages: each row's change goes out
// as its parameter change with the audition note, lands in the loaded voice
// and in the simulated synthesizer, whose edit buffer then equals the loaded
// voice; the rows are the window's cells of the parameter table, with the
// window's texts; Reset's resend of the whole effect part goes out in
// parameter order without storing anything or playing a note.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editors/common/CommonParameters.h"
#include "editors/effects/SY99ControllerCells.h"
#include "editors/effects/SY99EffectMessages.h"
#include "editors/shared/EditorGuards.h"
#include "midi/LiveEditSupport.h"
#include "midi/MidiSenders.h"
#include "support/ParameterChange.h"

namespace corvane {
namespace {

using namespace test;

// One row sent in a voice of a mode with a shown value, at an element's
// sub-address or a drum key.
struct SY99RowCase {
    const char* what;
    int mode;
    const EditorCell& row;
    int shown;
    int subOffset;
    MidiBytes expected;
};

const EditorCell& Input(SY99InputColumn column, bool drumKey = false) {
    return *SY99InputRow(column, drumKey);
}

const std::vector<SY99RowCase>& SY99RowCases() {
    using C = SY99InputColumn;
    static const std::vector<SY99RowCase> cases = {
        {"EFFECT 1 row 3 at raw 300", 0, SY99ParameterRow(0, 3), 300, 0, ParameterChange(8, 0, 0x28, 0x02, 0x2C)},
        {"EFFECT 2 row 0 at raw 5", 0, SY99ParameterRow(1, 0), 5, 0, ParameterChange(8, 0, 0x39, 0, 5)},
        {"EFFECT 2 row 9 at the top", 0, SY99ParameterRow(1, 9), 16383, 0, ParameterChange(8, 0, 75, 127, 127)},
        {"link mode Serial", 0, SY99LinkModeRow(), 1, 0, ParameterChange(8, 0, 0x20, 0, 1)},
        {"Output 2 wet:dry 35", 0, SY99LevelRow(SY99Level::Output2WetDry), 35, 0, ParameterChange(8, 0, 0x51, 0, 0x23)},
        {"Effect 1 level 1", 0, SY99LevelRow(SY99Level::Effect1Level1), 100, 0, ParameterChange(8, 0, 54, 0, 100)},
        {"Effect 2 mix level", 0, SY99LevelRow(SY99Level::Effect2MixLevel), 7, 0, ParameterChange(8, 0, 77, 0, 7)},
        {"EFFECT 2 type index 5", 0, SY99TypeRow(1), 5, 0, ParameterChange(8, 0, 0x38, 0, 5)},
        {"EFFECT 1 type index 62", 0, SY99TypeRow(0), 62, 0, ParameterChange(8, 0, 33, 0, 62)},
        {"element 3 key velocity -3", 9, Input(C::KeyVelocity), -3, 64, ParameterChange(3, 0x40, 0x0B, 0, 0x0B)},
        {"element 4 input level", 9, Input(C::InputLevel), 127, 96, ParameterChange(3, 0x60, 10, 0, 127)},
        {"element 1 level scaling +7", 9, Input(C::LevelScaling), 7, 0, ParameterChange(3, 0, 0x0C, 0, 7)},
        {"element 2 level scaling -1", 9, Input(C::LevelScaling), -1, 32, ParameterChange(3, 0x20, 0x0C, 0, 9)},
        {"element 3 send lines 2 and 4", 9, SY99SendLinesRow(2, false), 0b1010, 0,
         ParameterChange(3, 0x40, 9, 0, 0x0A)},
        {"element 3 all send lines", 9, SY99SendLinesRow(2, false), 0b1111, 0, ParameterChange(3, 0x40, 9, 0, 0x0F)},
        {"element 4 send line 1", 9, SY99SendLinesRow(3, false), 1, 0, ParameterChange(3, 0x60, 9, 0, 1)},
        {"drum key 60 send line 1", DrumMode, SY99SendLinesRow(0, true), 1, 60, ParameterChange(4, 0x3C, 7, 0, 1)},
        {"drum key 60 input level 100", DrumMode, Input(C::InputLevel, true), 100, 60,
         ParameterChange(4, 0x3C, 8, 0, 0x64)},
        {"drum key 28 velocity -7", DrumMode, Input(C::KeyVelocity, true), -7, 28, ParameterChange(4, 28, 9, 0, 15)},
        {"drum key 103 input level", DrumMode, Input(C::InputLevel, true), 1, 103, ParameterChange(4, 103, 8, 0, 1)},
    };
    return cases;
}

class SY99EffectMessagesTest : public LiveEditFixture {
protected:
    void StartSY99(int mode) { ASSERT_NO_FATAL_FAILURE(Start(SynthSY99, mode)); }

    // The note-on messages that sounded (a velocity above 0).
    std::vector<int> SoundedKeys() const {
        std::vector<int> keys;
        for (const MidiBytes& n : Notes())
            if (n[2] > 0) keys.push_back(n[1]);
        return keys;
    }

    // The parameter numbers of messages, in order.
    static std::vector<int> Parameters(const std::vector<MidiBytes>& messages) {
        std::vector<int> p;
        for (const MidiBytes& m : messages) p.push_back(m[7]);
        return p;
    }

    // The parameters 32-93 the resend names, in order: a 14-bit value once.
    static std::vector<int> EffectBlockParameters() {
        std::vector<int> p;
        for (int n = 32; n <= 93; ++n) {
            const bool lowByte = (n >= 35 && n <= 53 && n % 2 == 1) || (n >= 58 && n <= 76 && n % 2 == 0);
            if (!lowByte) p.push_back(n);
        }
        return p;
    }
};

TEST_F(SY99EffectMessagesTest, EachRowSendsItsChangeWhichBothEditBuffersHold) {
    for (const SY99RowCase& c : SY99RowCases()) {
        for (const bool resetting : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (resetting ? " during a Reset" : ""));
            ASSERT_NO_FATAL_FAILURE(StartSY99(c.mode));
            if (c.mode == DrumMode) Loaded().CurrentDrumNote = static_cast<std::int16_t>(c.subOffset);
            {
                std::optional<ResetRunning> reset;
                if (resetting) reset.emplace();
                Send_Effect_Parameter(c.row, c.shown, c.subOffset);
            }
            EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{c.expected});
            // The audition note on the key shown (key 60 for a voice of elements).
            const int key = c.mode == DrumMode ? c.subOffset : 60;
            EXPECT_EQ(SoundedKeys(), resetting ? std::vector<int>{} : std::vector<int>{key});
            ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
        }
    }
}

TEST_F(SY99EffectMessagesTest, AGridValueIsStoredInItsTwoBlockBytes) {
    StartSY99(0);
    Send_Effect_Parameter(SY99ParameterRow(0, 3), 300);
    EXPECT_EQ(Loaded().CurSY99EffectBlock[41], 0x02);
    EXPECT_EQ(Loaded().CurSY99EffectBlock[42], 0x2C);
    // A value below 128 still names its high byte, 0.
    Send_Effect_Parameter(SY99ParameterRow(0, 3), 5);
    EXPECT_EQ(ParameterChanges().back(), ParameterChange(8, 0, 0x28, 0, 5));
    EXPECT_EQ(Loaded().CurSY99EffectBlock[41], 0);
    EXPECT_EQ(Loaded().CurSY99EffectBlock[42], 5);
    ExpectSameEditBuffers();
}

TEST_F(SY99EffectMessagesTest, ADrumKeysInputLandsInItsKeyExtensionSlot) {
    StartSY99(DrumMode);
    Loaded().CurrentDrumNote = 60;
    Send_Effect_Parameter(SY99SendLinesRow(0, true), 1, 60);
    Send_Effect_Parameter(Input(SY99InputColumn::InputLevel, true), 100, 60);
    // 1-based positions 148 and 149 of the key extension.
    const auto& extra = Loaded().CurSY99DrumExtra;
    EXPECT_EQ(extra[SY99DrumExtraMsg::Extension + 147], 1);
    EXPECT_EQ(extra[SY99DrumExtraMsg::Extension + 148], 100);
    EXPECT_EQ(SY99DrumKeyInputAt(60), 147);
    EXPECT_EQ(SY99DrumKeyInputAt(36), 3);
    EXPECT_EQ(SY99DrumKeyInputAt(96), 363);
    EXPECT_EQ(SY99DrumKeyInputAt(28), 374);
    EXPECT_EQ(SY99DrumKeyInputAt(97), 462);
    EXPECT_EQ(SY99DrumKeyInputAt(103), 528);
    EXPECT_EQ(SY99DrumKeyInputAt(27), -1);
    EXPECT_EQ(SY99DrumKeyInputAt(104), -1);
}

// Whether a voice is a drum voice is the loaded voice's mode: a drum key's
// row sends nothing in a voice of elements, an element's row nothing in a
// drum voice (the window never sends either).
TEST_F(SY99EffectMessagesTest, ARowOfTheOtherKindOfVoiceSendsNothing) {
    StartSY99(9);
    Send_Effect_Parameter(SY99SendLinesRow(0, true), 5, 40);
    Send_Effect_Parameter(Input(SY99InputColumn::InputLevel, true), 5, 40);
    StartSY99(DrumMode);
    Loaded().CurrentDrumNote = 40;
    Send_Effect_Parameter(SY99SendLinesRow(0, false), 5);
    Send_Effect_Parameter(Input(SY99InputColumn::InputLevel), 5);
    Send_Effect_Parameter(Input(SY99InputColumn::LevelScaling), 5);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_TRUE(Notes().empty());
    Send_Effect_Parameter(SY99SendLinesRow(0, true), 5, 40);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ParameterChange(4, 40, 7, 0, 5)});
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The rows are the cells of ParamNumberTable under tab 9, element 4: each
// row's call finds its parameter there (the send matrix of every element
// uses parameter 9, which the table lists under column 0 only), and each
// cell of the table has its row, in the group the cell's run names.
TEST(SY99EffectCellsTest, TheRowsAreTheSY99CellsOfTheParameterTable) {
    ResetAllState();
    Build_Param_Number_Table();
    std::set<std::pair<std::vector<int>, int>> rows;
    for (const EditorCell& c : SY99EffectCells()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call[0], CommonTab::Effects);
        EXPECT_EQ(c.call[1], SY99EffectsElement);
        EXPECT_TRUE(rows.insert({{c.call.begin(), c.call.end()}, c.address.group}).second) << "a row listed twice";
        const bool elementSendLines =
            c.call[2] == CommonKind::SendMatrix && c.address.group == ParamGroup::ElementHeader;
        if (!elementSendLines) {
            EXPECT_EQ(ParamNumberTable(c.call[0], c.call[1], c.call[2], c.call[3]), c.address.parameter);
        } else {
            EXPECT_EQ(c.address.parameter, 9);
            EXPECT_EQ(c.address.sub1, 32 * c.call[3]);
        }
        EXPECT_LE(c.low, c.high);
    }
    EXPECT_EQ(rows.size(), 40u);
    for (const ParamDescriptorRun& run : ParamNumberRuns())
        for (int i = 0; i < run.count; ++i) {
            const DescriptorAt at = run.CellAt(i);
            if (at[0] != CommonTab::Effects || at[1] != SY99EffectsElement) continue;
            EXPECT_TRUE(rows.count({{at.begin(), at.end()}, run.group}))
                << "no row for (" << at[2] << "," << at[3] << ") in group " << run.group;
        }
    ResetAllState();
}

// The rows by what they are.
TEST(SY99EffectCellsTest, EachNamedRowIsTheOneItNames) {
    EXPECT_EQ(SY99LinkModeRow().address.parameter, 32);
    EXPECT_EQ(SY99TypeRow(0).address.parameter, 33);
    EXPECT_EQ(SY99TypeRow(1).address.parameter, 56);
    // Each grid row names the parameter of its value's high byte.
    const int effect1[] = {34, 36, 38, 40, 42, 44, 46, 48, 50, 52};
    const int effect2[] = {57, 59, 61, 63, 65, 67, 69, 71, 73, 75};
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(SY99ParameterRow(0, r).address.parameter, effect1[r]) << "EFFECT 1 row " << r;
        EXPECT_EQ(SY99ParameterRow(1, r).address.parameter, effect2[r]) << "EFFECT 2 row " << r;
        for (int e = 0; e < 2; ++e) {
            EXPECT_EQ(SY99ParameterRow(e, r).address.group, 8) << e << "/" << r;
            EXPECT_EQ(SY99ParameterRow(e, r).address.sub1, 0) << e << "/" << r;
        }
    }
    const int levels[] = {54, 55, 77, 78, 79, 80, 81};
    for (int l = 0; l < SY99Levels; ++l)
        EXPECT_EQ(SY99LevelRow(static_cast<SY99Level>(l)).address.parameter, levels[l]) << l;
    for (int c = 0; c < SY99InputColumns; ++c) {
        const EditorCell& row = Input(static_cast<SY99InputColumn>(c));
        EXPECT_EQ(row.address.group, ParamGroup::ElementHeader);
        EXPECT_EQ(row.address.parameter, 10 + c);
    }
    EXPECT_EQ(Input(SY99InputColumn::InputLevel, true).address.parameter, 8);
    EXPECT_EQ(Input(SY99InputColumn::KeyVelocity, true).address.parameter, 9);
    EXPECT_EQ(SY99InputRow(SY99InputColumn::LevelScaling, true), nullptr);
    EXPECT_EQ(SY99SendLinesRow(0, true).address.group, ParamGroup::DrumKey);
    EXPECT_EQ(SY99SendLinesRow(3, true).address.parameter, 7);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(SY99SendLinesRow(j, false).address.sub1, 32 * j);
}

// The cells' texts and how they read back, as the window shows them.
TEST(SY99EffectCellsTest, TheCellTextsOfTheInputsLevelsAndWetDry) {
    struct Case {
        CellTextRule rule;
        int value;
        const char* text;
    };
    for (const Case& c :
         {Case{InputLevelRule, 100, "100 "}, Case{InputLevelRule, 0, " 0 "}, Case{SignedInputRule, 3, "+3 "},
          Case{SignedInputRule, -3, "-3 "}, Case{SignedInputRule, 0, " 0 "}, Case{NumberRule, 64, " 64"},
          Case{WetDryRule, 35, " 35 : 65"}, Case{WetDryRule, 0, " 0 : 100"}, Case{WetDryRule, 100, " 100 : "},
          Case{WetDryRule, 110, " 110 : "}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CellValueText(c.rule, c.value), c.text);
        EXPECT_EQ(CellTextValue(c.rule, c.text), c.value);
    }
    EXPECT_EQ(LeadingSignedNumber("  "), std::nullopt);
    EXPECT_EQ(LeadingSignedNumber("-"), std::nullopt);
    EXPECT_EQ(LeadingSignedNumber(" +7 "), 7);
}

TEST_F(SY99EffectMessagesTest, TheResendNamesEveryParameterInOrderAndChangesNothing) {
    struct ResendCase {
        int mode, count;
        std::size_t messages;
    };
    for (const ResendCase& c :
         {ResendCase{0, 1, 46}, ResendCase{8, 2, 50}, ResendCase{9, 4, 58}, ResendCase{DrumMode, 103, 270}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        ASSERT_NO_FATAL_FAILURE(StartSY99(c.mode));
        if (c.mode == DrumMode) Take_SY99_Drum_Key_Inputs(Loaded().CurSY99DrumExtra);
        const Bytes before = Packed();
        VoiceSet().VoiceChanged = 0;
        {
            ResetRunning reset;
            Send_SY99_Effects(static_cast<std::int16_t>(c.count));
        }
        const std::vector<MidiBytes> sent = ParameterChanges();
        ASSERT_EQ(sent.size(), c.messages);
        std::vector<int> expected = EffectBlockParameters();
        ASSERT_EQ(expected.size(), 42u);
        const int first = c.mode == DrumMode ? 28 : 1;
        const int last = c.mode == DrumMode ? 103 : c.count;
        for (int e = first; e <= last; ++e)
            for (int p : c.mode == DrumMode ? std::vector<int>{7, 8, 9} : std::vector<int>{9, 10, 11, 12})
                expected.push_back(p);
        EXPECT_EQ(Parameters(sent), expected);
        for (std::size_t i = 0; i < sent.size(); ++i) {
            const MidiBytes& m = sent[i];
            const int group = i < 42 ? 8 : c.mode == DrumMode ? 4 : 3;
            const int sub1 = i < 42               ? 0
                             : c.mode == DrumMode ? 28 + static_cast<int>(i - 42) / 3
                                                  : 32 * (static_cast<int>(i - 42) / 4);
            EXPECT_EQ(m[4], group) << i;
            EXPECT_EQ(m[5], sub1) << i;
        }
        EXPECT_TRUE(Notes().empty());
        EXPECT_EQ(VoiceSet().VoiceChanged, 0) << "the resend stores nothing";
        EXPECT_EQ(Packed(), before);
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }
}

// A Reset puts back the effect part as read, controllers and effect LFO
// included, and resends it: the synthesizer then holds the voice as read,
// also the controller and LFO edits the voice no longer holds.
TEST_F(SY99EffectMessagesTest, TheResendAfterARestoreBringsBackEveryEditedByte) {
    for (const int mode : {9, DrumMode}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        ASSERT_NO_FATAL_FAILURE(StartSY99(mode));
        const Bytes asRead = Packed();
        Loaded().CurrentDrumNote = 36;
        Send_Effect_Parameter(SY99ParameterRow(0, 0), 1000);
        Send_Effect_Parameter(SY99ParameterRow(1, 9), 17);
        Send_Effect_Parameter(SY99LinkModeRow(), 2);
        Send_Effect_Parameter(SY99LevelRow(SY99Level::Output2WetDry), 3);
        if (mode == DrumMode) {
            Send_Effect_Parameter(Input(SY99InputColumn::InputLevel, true), 77, 36);
        } else {
            Send_Effect_Parameter(Input(SY99InputColumn::KeyVelocity), -5, 96);
            Send_Effect_Parameter(SY99SendLinesRow(1, false), 0b0110);
        }
        // A controller's and the effect LFO's edits, as their window sends them.
        for (const EditorCell& c : SY99ControllerCells())
            if (c.address.parameter % 3 == 0) Send_Cell(c, 5, -1);
        ASSERT_NE(sim->EditBuffer(), asRead);

        // The window's Reset: the as-read effect part copied back.
        LoadedVoice& lv = Loaded();
        if (mode == DrumMode) {
            lv.CurSY99DrumExtra = lv.CurSY99DrumExtraSaved;
            std::copy_n(lv.CurSY99DrumExtra.data(), SY99EffectBlock::Size, lv.CurSY99EffectBlock.data());
            Take_SY99_Drum_Key_Inputs(lv.CurSY99DrumExtraSaved);
        } else {
            lv.CurSY99EffectBlock = lv.CurSY99EffectBlockSaved;
            for (std::size_t e = 1; e <= 4; ++e) lv.CurSY99EffectInputs[e] = lv.CurSY99EffectInputsSaved[e];
        }
        ResetRunning reset;
        Send_SY99_Effects(mode == DrumMode ? 103 : 4);
        EXPECT_EQ(Packed(), asRead);
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }
}

// A byte above 127 in the loaded voice (a damaged voice) has no message.
TEST_F(SY99EffectMessagesTest, ADamagedByteIsLeftOutOfTheResend) {
    StartSY99(0);
    Loaded().CurSY99EffectBlock[41] = 200;  // parameter 40's high byte
    Loaded().CurSY99EffectBlock[90] = 128;  // parameter 89
    Loaded().CurSY99EffectInputs[1][2] = 255;
    const auto messages = SY99EffectPartMessages(1);
    EXPECT_EQ(messages.size(), 43u);
    for (const auto& m : messages) {
        EXPECT_TRUE(std::all_of(m.begin() + 1, m.end() - 1, [](Byte b) { return b <= 127; }));
        EXPECT_NE(m[7], 40);
        EXPECT_NE(m[7], 89);
        EXPECT_FALSE(m[4] == 3 && m[7] == 11);
    }
}

}  // namespace
}  // namespace corvane
