// The common editor's rules for its SY77 effects and portamento controls,
// without the window: what a type choice, a Stereo Mix box, a portamento
// mode button and the end of a Reset send, with the simulated synthesizer on
// the virtual bus (device 0, the fake clock).
#include <algorithm>

#include "editors/common/CommonEditor.h"
#include "editors/common/sy77effects/SY77EffectUnits.h"
#include "editors/shared/EditorGuards.h"
#include "midi/LiveEditSupport.h"
#include "voicedata/effecttables/EffectParamLayout.h"
#include "voicedata/effecttables/EffectTables.h"

namespace corvane {
namespace {

using namespace test;

class CommonEffectsRulesTest : public LiveEditFixture {
protected:
    // An SY77 voice of mode 0 open, its common block in the window's copy,
    // a cell selected; nothing received.
    void SetUp() override {
        LiveEditFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start(SynthSY77, 0));
        Initialise_Effect_Tables();
        Build_Param_Number_Table();
        w.CommonEdit = Loaded().CurVoiceCommon;
        w.SelectedCell = 0;
        arrivals.clear();
    }
    static MidiBytes Change(int group, int parameter, int value) {
        return {0xF0, 0x43, 0x10, 0x34, static_cast<Byte>(group), 0, 0, static_cast<Byte>(parameter), 0,
                static_cast<Byte>(value), 0xF7};
    }
    CommonEditorState w;
};

TEST_F(CommonEffectsRulesTest, ATypeGoesOutForThePressedUnitThenItsDefaultsWithoutANote) {
    w.PressedUnit = 1;
    const int row = SY77UnitTypeRow(1, 3);
    Load_Effect_Type_Defaults(row, w.EffectUnitValues);
    Send_SY77_Effect_Type(w, 3, row);
    std::vector<MidiBytes> expected = {Change(ParamGroup::Effects, 8, 3)};
    for (int slot = 1; slot <= SY77SlotCount(row); ++slot)
        expected.push_back(Change(ParamGroup::Effects, 10 + slot, w.EffectUnitValues[std::size_t(slot + 2)]));
    EXPECT_EQ(ParameterChanges(), expected);
    // The type's audition is heard before its defaults, which play none.
    EXPECT_FALSE(Notes().empty());
    const auto defaults =
        std::find_if(arrivals.begin(), arrivals.end(), [&](const Arrival& a) { return a.bytes == expected[1]; });
    ASSERT_NE(defaults, arrivals.end());
    for (auto a = defaults; a != arrivals.end(); ++a) EXPECT_NE(a->bytes.size(), 3u);
    EXPECT_EQ(w.ResettingPage, 0);

    // "00: Through" keeps no parameters and sends the type alone.
    arrivals.clear();
    Send_SY77_Effect_Type(w, 0, 0);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(ParamGroup::Effects, 8, 0)});
    for (std::size_t i = 3; i <= 6; ++i) EXPECT_EQ(w.EffectUnitValues[i], 0) << i;
    ExpectSameEditBuffers();
}

// "02: Stereo Flange" (row 42) is the one type with a default in all four
// parameter slots, so that each of entries 3 to 6 is seen to go back to 0
// when the unit is set to "00: Through"; balance and level stay.
TEST_F(CommonEffectsRulesTest, ThroughClearsEveryParameterEntryOfTheUnit) {
    w.PressedUnit = 0;
    const int row = SY77UnitTypeRow(0, 2);
    ASSERT_EQ(row, 42);
    Load_Effect_Type_Defaults(row, w.EffectUnitValues);
    w.EffectUnitValues[1] = 30;
    w.EffectUnitValues[2] = 90;
    for (std::size_t i = 3; i <= 6; ++i) ASSERT_NE(w.EffectUnitValues[i], 0) << i;
    Send_SY77_Effect_Type(w, 0, 0);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(ParamGroup::Effects, 1, 0)});
    for (std::size_t i = 3; i <= 6; ++i) EXPECT_EQ(w.EffectUnitValues[i], 0) << i;
    EXPECT_EQ(w.EffectUnitValues[1], 30);
    EXPECT_EQ(w.EffectUnitValues[2], 90);
}

// The end of a Reset: the boxes, the units not shown whole, then what of
// the shown unit the loaded voice holds otherwise, each byte as the window
// holds it (as read), without a note; afterwards the voice and the
// synthesizer hold the window's block.
TEST_F(CommonEffectsRulesTest, TheEndOfAResetSendsTheBoxesTheOtherUnitsAndWhatTheShownUnitNeeds) {
    w.CommonEdit[SY77EffectModeByte] = 2;
    w.CommonEdit[StereoMixByte] = 1;
    w.CommonEdit[StereoMixByte + 1] = 0;
    w.PressedUnit = 2;
    // Every unit's bytes differ from the loaded voice's.
    for (int unit = 0; unit < SY77EffectUnitCount; ++unit) {
        const SY77UnitBytes at = SY77UnitLayout[std::size_t(unit)];
        for (int i = 0; i < at.count; ++i)
            w.CommonEdit[std::size_t(at.first + i)] =
                static_cast<Byte>(Loaded().CurVoiceCommon[std::size_t(at.first + i)] ^ 1);
    }
    const auto window = w.CommonEdit;
    const auto unitSends = [&](int unit) {
        std::vector<MidiBytes> out;
        const SY77UnitBytes at = SY77UnitLayout[std::size_t(unit)];
        for (int i = 0; i < at.count; ++i)
            out.push_back(Change(ParamGroup::Effects, at.first + i, window[std::size_t(at.first + i)]));
        return out;
    };
    Finish_SY77_Effects_Reset(w);
    // The boxes, then units 0, 1 and 3, then unit 2, shown, whose type the
    // voice holds otherwise: all of it.
    std::vector<MidiBytes> expected{Change(ParamGroup::Effects, 27, 1), Change(ParamGroup::Effects, 28, 0)};
    for (int unit : {0, 1, 3, 2}) {
        const auto sends = unitSends(unit);
        expected.insert(expected.end(), sends.begin(), sends.end());
    }
    EXPECT_EQ(ParameterChanges(), expected);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(w.CommonEdit, window) << "the window keeps what it shows";
    // The units and boxes (the mode is the page's filling's to send).
    for (std::size_t n = 1; n < SY77EffectBlock::Size; ++n) EXPECT_EQ(Loaded().CurVoiceCommon[n], window[n]) << n;
    ExpectSameEditBuffers();

    // The shown unit's type as the voice holds it: only its bytes held
    // otherwise go (its level and its third parameter here).
    w.CommonEdit[17] = static_cast<Byte>(w.CommonEdit[17] ^ 2);
    w.CommonEdit[20] = static_cast<Byte>(w.CommonEdit[20] ^ 2);
    arrivals.clear();
    Finish_SY77_Effects_Reset(w);
    expected = {Change(ParamGroup::Effects, 27, 1), Change(ParamGroup::Effects, 28, 0)};
    for (int unit : {0, 1, 3}) {
        const auto sends = unitSends(unit);
        expected.insert(expected.end(), sends.begin(), sends.end());
    }
    expected.push_back(Change(ParamGroup::Effects, 17, w.CommonEdit[17]));
    expected.push_back(Change(ParamGroup::Effects, 20, w.CommonEdit[20]));
    EXPECT_EQ(ParameterChanges(), expected);
    for (std::size_t n = 1; n < SY77EffectBlock::Size; ++n) EXPECT_EQ(Loaded().CurVoiceCommon[n], w.CommonEdit[n]) << n;
    ExpectSameEditBuffers();
}

TEST_F(CommonEffectsRulesTest, PortamentoModesAndStereoMixBoxesWaitWhileTheWindowFillsItself) {
    w.SelectedCell = NoSelectedCell;
    Choose_Portamento_Mode(w, CommonTab::Portamento, 1);
    Tick_Stereo_Mix(w, CommonTab::Effects, 0, 1);
    EXPECT_TRUE(arrivals.empty());
    {
        const ResettingFlag reset(w.ResettingPage);
        const PageLoading loading;
        Tick_Stereo_Mix(w, CommonTab::Effects, 0, 1);
        EXPECT_TRUE(arrivals.empty()) << "a box set while a page loads, even in a Reset";
        Choose_Portamento_Mode(w, CommonTab::Portamento, 1);
    }
    w.SelectedCell = 0;
    Choose_Portamento_Mode(w, CommonTab::Portamento, 0);
    Tick_Stereo_Mix(w, CommonTab::Effects, 1, 1);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{Change(ParamGroup::VoiceCommon, 60, 1),
                                                          Change(ParamGroup::VoiceCommon, 60, 0),
                                                          Change(ParamGroup::Effects, 28, 1)}));
    EXPECT_EQ(w.CommonEdit[StereoMixByte + 1], 1) << "kept for the page's next drawing";
    ExpectSameEditBuffers();
}

}  // namespace
}  // namespace corvane
