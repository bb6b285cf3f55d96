// The SY99 effects window's messages: each control's change goes out as its
// parameter change with the audition note, lands in the loaded voice and
// in the simulated synthesizer, whose edit buffer then equals the loaded
// voice; Reset's resend of the whole effect part goes out in parameter
// order without storing anything or playing a note.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/common/CommonParameters.h"
#include "editors/effects/SY99EffectMessages.h"
#include "editors/shared/EditorGuards.h"
#include "midi/LiveEditSupport.h"
#include "midi/MidiSenders.h"
#include "support/ParameterChange.h"

namespace corvane {
namespace {

using namespace test;


// One control changed in a voice of a mode, with the window's selection and
// ticks as the case sets them.
struct ControlCase {
    const char* what;
    int mode;
    int kind, index, value;
    SY99EffectsView view;
    int drumKey;
    MidiBytes expected;
    int indexAfter;  // the caller's control index after the call
};

SY99EffectsView Selecting(int column, int row) {
    SY99EffectsView v;
    v.SelectedInputRow[static_cast<std::size_t>(column)] = static_cast<std::int16_t>(row);
    return v;
}

SY99EffectsView Ticking(int column, int mask) {
    SY99EffectsView v;
    v.SetSendMask(column, mask);
    return v;
}

int Code(int signedValue) {
    return Editor_Convert_Signed_Value(static_cast<std::int16_t>(signedValue), 7, SignedEncode);
}

const std::vector<ControlCase>& ControlCases() {
    static const std::vector<ControlCase> cases = {
        {"EFFECT 1 row 3 at raw 300", 0, 8, 3, 300, {}, 0, ParameterChange(8, 0, 0x28, 0x02, 0x2C), 3},
        {"EFFECT 2 row 0 at raw 5", 0, 9, 0, 5, {}, 0, ParameterChange(8, 0, 0x39, 0, 5), 0},
        {"EFFECT 2 row 9 at the top", 0, 9, 9, 16383, {}, 0, ParameterChange(8, 0, 75, 127, 127), 9},
        {"link mode Serial", 0, 7, 0, 1, {}, 0, ParameterChange(8, 0, 0x20, 0, 1), 0},
        {"Output 2 wet:dry 35", 0, 2, 16, 35, {}, 0, ParameterChange(8, 0, 0x51, 0, 0x23), 16},
        {"Effect 1 level 1", 0, 2, 10, 100, {}, 0, ParameterChange(8, 0, 54, 0, 100), 10},
        {"EFFECT 2 type index 5", 0, 1, 6, 5, {}, 0, ParameterChange(8, 0, 0x38, 0, 5), 6},
        {"EFFECT 1 type index 62", 0, 1, 5, 62, {}, 0, ParameterChange(8, 0, 33, 0, 62), 5},
        {"element 3 key velocity -3", 9, 2, 4, Code(-3), Selecting(1, 2), 0, ParameterChange(3, 0x40, 0x0B, 0, 0x0B), 4},
        {"element 4 input level", 9, 2, 3, 127, Selecting(0, 3), 0, ParameterChange(3, 0x60, 10, 0, 127), 3},
        {"element 1 level scaling +7", 9, 2, 5, 7, Selecting(2, 0), 0, ParameterChange(3, 0, 0x0C, 0, 7), 5},
        // The mask comes from the boxes, whatever value the caller passes.
        {"element 3 send lines 2 and 4", 9, 6, 2, 99, Ticking(2, 0b1010), 0, ParameterChange(3, 0x40, 9, 0, 0x0A), 2},
        {"element 3 all send lines", 9, 6, 2, 0, Ticking(2, 0b1111), 0, ParameterChange(3, 0x40, 9, 0, 0x0F), 2},
        {"drum key 60 send line 1", DrumMode, 6, 3, 0, Ticking(0, 1), 60, ParameterChange(4, 0x3C, 7, 0, 1), 0},
        {"drum key 60 input level 100", DrumMode, 2, 6, 100, {}, 60, ParameterChange(4, 0x3C, 8, 0, 0x64), 6},
        {"drum key 28 velocity -7", DrumMode, 2, 7, Code(-7), {}, 28, ParameterChange(4, 28, 9, 0, 15), 7},
        {"drum key 103 input level", DrumMode, 2, 6, 1, {}, 103, ParameterChange(4, 103, 8, 0, 1), 6},
    };
    return cases;
}

class SY99EffectMessagesTest : public LiveEditFixture {
protected:
    void StartSY99(int mode) {
        ASSERT_NO_FATAL_FAILURE(Start(SynthSY99, mode));
        Build_Param_Number_Table();
    }

    std::int16_t Send(int kind, int index, int value, const SY99EffectsView& view = {}) {
        auto i = static_cast<std::int16_t>(index);
        EXPECT_EQ(Send_Effect_Parameter(view, CommonTab::Effects, SY99EffectsElement, static_cast<std::int16_t>(kind),
                                        i, static_cast<std::int16_t>(value)),
                  0);
        return i;
    }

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

TEST_F(SY99EffectMessagesTest, EachControlSendsItsChangeWhichBothEditBuffersHold) {
    for (const ControlCase& c : ControlCases()) {
        for (const bool resetting : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (resetting ? " during a Reset" : ""));
            ASSERT_NO_FATAL_FAILURE(StartSY99(c.mode));
            Loaded().CurrentDrumNote = static_cast<std::int16_t>(c.drumKey);
            std::int16_t indexAfter = 0;
            {
                std::optional<ResetRunning> reset;
                if (resetting) reset.emplace();
                indexAfter = Send(c.kind, c.index, c.value, c.view);
            }
            EXPECT_EQ(indexAfter, c.indexAfter);
            EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{c.expected});
            // The audition note on the key shown (key 60 for a voice of elements).
            const int key = c.mode == DrumMode ? c.drumKey : 60;
            EXPECT_EQ(SoundedKeys(), resetting ? std::vector<int>{} : std::vector<int>{key});
            ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
        }
    }
}

TEST_F(SY99EffectMessagesTest, AGridValueIsStoredInItsTwoBlockBytes) {
    StartSY99(0);
    Send(CommonKind::Effect1Grid, 3, 300);
    EXPECT_EQ(Loaded().CurSY99EffectBlock[41], 0x02);
    EXPECT_EQ(Loaded().CurSY99EffectBlock[42], 0x2C);
}

TEST_F(SY99EffectMessagesTest, ADrumKeysInputLandsInItsKeyExtensionSlot) {
    StartSY99(DrumMode);
    Loaded().CurrentDrumNote = 60;
    Send(CommonKind::SendMatrix, SY99Control::DrumSendColumn, 0, Ticking(0, 1));
    Send(CommonKind::BarMarker, SY99Control::FirstDrumInput, 100);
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

// Whether a voice is a drum voice is the loaded voice's mode: the same call
// goes to element 1 in a voice of elements and to the key in a drum voice.
TEST_F(SY99EffectMessagesTest, TheVoicesModeTellsADrumVoice) {
    StartSY99(0);
    Send(CommonKind::SendMatrix, 0, 0, Ticking(0, 0b0101));
    StartSY99(DrumMode);
    Loaded().CurrentDrumNote = 40;
    Send(CommonKind::SendMatrix, SY99Control::DrumSendColumn, 0, Ticking(0, 0b0101));
    EXPECT_EQ(sim->parameterChanges.size(), 1u);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ParameterChange(4, 40, 7, 0, 5)});
}

// Calls the window never makes send nothing: an input column of the other
// kind of voice, a control without a parameter.
TEST_F(SY99EffectMessagesTest, ACallWithoutAParameterOrColumnSendsNothing) {
    StartSY99(9);
    Send(CommonKind::BarMarker, SY99Control::FirstDrumInput, 5);  // a drum key's column
    Send(CommonKind::BarMarker, 8, 5);
    Send(CommonKind::ValueCell, 0, 5);
    Send(CommonKind::LinkMode, 1, 1);
    StartSY99(DrumMode);
    Loaded().CurrentDrumNote = 60;
    Send(CommonKind::BarMarker, SY99Control::FirstElementInput, 5);  // an element's column
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_TRUE(Notes().empty());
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
        Send(CommonKind::Effect1Grid, 0, 1000);
        Send(CommonKind::Effect2Grid, 9, 17);
        Send(CommonKind::LinkMode, 0, 2);
        Send(CommonKind::BarMarker, 16, 3);
        if (mode == DrumMode) {
            Send(CommonKind::BarMarker, SY99Control::FirstDrumInput, 77);
        } else {
            Send(CommonKind::BarMarker, SY99Control::FirstElementInput + 1, Code(-5), Selecting(1, 3));
            Send(CommonKind::SendMatrix, 1, 0, Ticking(1, 0b0110));
        }
        // A controller's and the effect LFO's edits, as their window sends them.
        for (const int p : {83, 86, 90, 93}) {
            std::int16_t high = 0, low = 5;
            Send_Parameter_Change(ParamGroup::Effects, 0, 0, static_cast<std::int16_t>(p), high, low, -1);
        }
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

TEST(SY99EffectsViewTest, ASendMaskIsTheTickedLinesOfItsColumn) {
    SY99EffectsView v;
    v.SendTicks[2] = true;       // line 1 of column 2
    v.SendTicks[4 + 2] = false;  // line 2
    v.SendTicks[8 + 2] = true;   // line 3
    v.SendTicks[12 + 1] = true;  // line 4 of column 1
    EXPECT_EQ(v.SendMask(2), 0b0101);
    EXPECT_EQ(v.SendMask(1), 0b1000);
    EXPECT_EQ(v.SendMask(0), 0);
    v.SetSendMask(3, 0b1001);
    EXPECT_TRUE(v.SendTicks[3] && v.SendTicks[15] && !v.SendTicks[7] && !v.SendTicks[11]);
    EXPECT_EQ(v.SendMask(4), 0);
}

}  // namespace
}  // namespace corvane
