// The common editor's Effects tab on an SY77 set, driven through its real
// controls with the simulated synthesizer listening: the mode cell and its
// slider, the unit buttons and their panel, the type list with its
// defaults, the Stereo Mix boxes and Reset; and the SY99 set's window.
#include "base/Geometry.h"
#include "base/NumberText.h"
#include "editors/common/sy77effects/SY77EffectUnits.h"
#include "editors/common/ui/Common_EditorFixture.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/effecttables/EffectTables.h"
#include <QPointer>

namespace corvane {
namespace {

using namespace test;

constexpr const char* CommonUnitStatus =
    " selected. Click on data to change values or on list box to change effect";

class Common_EditorEffectsTest : public Common_EditorTest {
protected:
    // An SY77 voice whose effect block starts with these bytes (mode first).
    void OpenEffects(std::initializer_list<std::pair<int, int>> bytes) {
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY77, 0));
        for (int i = 0; i < 29; ++i) r.common[static_cast<std::size_t>(i)] = 0;
        for (auto [at, value] : bytes) r.common[static_cast<std::size_t>(at)] = static_cast<Byte>(value);
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, JoinVoiceMessage(r)));
        Forget();
    }
    Common_Editor* ShowEffectsTab() {
        Common_Editor* w = ShowEditor();
        if (!w) return nullptr;
        Forget();
        ClickTab(w, CommonTab::Effects);
        return w;
    }
};

TEST_F(Common_EditorEffectsTest, ModeZeroSelectsTheModeCellAndShowsNoUnit) {
    ASSERT_NO_FATAL_FAILURE(OpenEffects({}));
    Common_Editor* w = ShowEffectsTab();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{212}));
    EXPECT_EQ(ui().status, "Effects Mode 0 - Straight Through - Selected");
    EXPECT_EQ(w->Label1(CommonCell::EffectMode)->CaptionText(), " 0");
    EXPECT_TRUE(w->Label1(CommonCell::EffectMode)->isVisible());
    EXPECT_EQ(w->State().SelectedCell, CommonCell::EffectMode);
    EXPECT_TRUE(w->VScroll1[0]->isVisible());
    EXPECT_EQ(w->VScroll1[0]->Top(), 3);
    EXPECT_EQ(w->VScroll1[0]->Bottom(), 0);
    for (QAbstractButton* unit : w->GroupPush3D1) EXPECT_FALSE(unit->isVisible());
    for (CheckBox* box : w->Check1) EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(w->Picture3->isVisible());
    EXPECT_TRUE(ParameterChanges().empty());
}

TEST_F(Common_EditorEffectsTest, ModeTwoWithNoUnitPressedShowsUnitZeroAndSendsNothing) {
    // Unit 0: Chorus (type 1, row 41), balance 30, level 90, parameters 5, 6, 7.
    ASSERT_NO_FATAL_FAILURE(OpenEffects({{0, 2}, {1, 1}, {2, 30}, {3, 90}, {4, 5}, {5, 6}, {6, 7}, {27, 1}}));
    Common_Editor* w = ShowEffectsTab();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->GroupPush3D1[0]->isChecked());
    EXPECT_EQ(w->PressedEffectUnit(), 0);
    EXPECT_EQ(w->Combo1[2]->ListCount(), 5);
    EXPECT_EQ(w->Combo1[2]->ListIndex(), 1);
    EXPECT_EQ(w->ShownEffectTypeRow(), 41);
    EXPECT_EQ(w->Label1(CommonCell::EffectBalance)->CaptionText(), " 30");
    EXPECT_EQ(w->Label1(CommonCell::EffectLevel)->CaptionText(), " 90");
    EXPECT_TRUE(w->Label1(CommonCell::FirstEffectParameter)->isVisible());
    EXPECT_FALSE(w->Label1(CommonCell::LastEffectParameter)->isVisible());
    EXPECT_TRUE(w->Check1[0]->isChecked());
    EXPECT_TRUE(w->Check1[1]->isVisible());
    EXPECT_EQ(w->State().SelectedEffectCell, CommonCell::EffectBalance);
    EXPECT_EQ(w->VScroll1[1]->Value(), 30);
    EXPECT_EQ(ui().status, std::string("Modulation Effect 1") + CommonUnitStatus);
    // Showing the unit is no edit: nothing goes out, the voice stays as read.
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    ExpectSameEditBuffers();
}

// The real "GrandPiano" (mode 1): unit 0 is "00: Through" with balance 56 and
// level 100, hidden behind its type list. Opening the tab, and coming back
// to it with another unit pressed, sends nothing and leaves the voice
// unchanged; the values still go out once the user moves one.
TEST_F(Common_EditorEffectsTest, OpeningTheTabSendsNothingWhicheverUnitShows) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    ASSERT_EQ(Loaded().CurVoiceCommon[0], 1);
    ASSERT_EQ(Loaded().CurVoiceCommon[1], 0);
    Common_Editor* w = ShowEffectsTab();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->GroupPush3D1[0]->isChecked());
    EXPECT_EQ(w->Combo1[2]->ListIndex(), 0);
    EXPECT_TRUE(ParameterChanges().empty());

    // Unit 2 pressed, another tab and back: unit 2 shows again.
    Press(w, 2);
    ClickTab(w, CommonTab::Level);
    Forget();
    ClickTab(w, CommonTab::Effects);
    EXPECT_TRUE(w->GroupPush3D1[2]->isChecked());
    EXPECT_EQ(w->Label1(CommonCell::EffectBalance)->CaptionText(), NumberText(int{Loaded().CurVoiceCommon[16]}));
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);

    ClickCell(w, CommonCell::EffectBalance);
    w->VScroll1[1]->SetValue(41);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(16, 41)}));
    ExpectSameEditBuffers();
}

TEST_F(Common_EditorEffectsTest, TheModeSliderSendsTheModeWhicheverUnitIsPressedAndMovesTheUnits) {
    ASSERT_NO_FATAL_FAILURE(OpenEffects({{0, 1}, {15, 2}, {16, 40}, {17, 50}}));
    Common_Editor* w = ShowEffectsTab();
    ASSERT_NE(w, nullptr);
    Press(w, 3);
    ASSERT_EQ(w->PressedEffectUnit(), 3);
    const QPoint inMode1 = w->GroupPush3D1[3]->pos();
    Forget();
    w->VScroll1[0]->SetValue(2);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0, 2)}));
    EXPECT_EQ(w->Label1(CommonCell::EffectMode)->CaptionText(), " 2");
    EXPECT_NE(w->GroupPush3D1[3]->pos(), inMode1);
    // Mode 3 has no Stereo Mix 2; mode 0 hides the units and the panel.
    w->VScroll1[0]->SetValue(3);
    EXPECT_FALSE(w->Check1[1]->isVisible());
    EXPECT_TRUE(w->Check1[0]->isVisible());
    w->VScroll1[0]->SetValue(0);
    for (QAbstractButton* unit : w->GroupPush3D1) EXPECT_FALSE(unit->isVisible());
    EXPECT_FALSE(w->Picture3->isVisible());
    EXPECT_EQ(ParameterChanges().back(), EffectChange(0, 0));
    ExpectSameEditBuffers();
}

TEST_F(Common_EditorEffectsTest, EachUnitSendsToItsOwnParametersAndTheBoxesToTheirs) {
    // Unit 1 Chorus, unit 2 type 2, mode 1.
    ASSERT_NO_FATAL_FAILURE(OpenEffects({{0, 1}, {8, 1}, {9, 20}, {15, 2}, {16, 40}, {17, 50}}));
    Common_Editor* w = ShowEffectsTab();
    ASSERT_NE(w, nullptr);
    ExpectEachUnitSendsToItsOwnParameters(w, CommonUnitStatus);
}

TEST_F(Common_EditorEffectsTest, ATypeChangeSendsTheDefaultsItShowsWithOneNote) {
    ASSERT_NO_FATAL_FAILURE(OpenEffects({{0, 1}, {1, 1}, {2, 50}, {3, 50}}));
    Common_Editor* w = ShowEffectsTab();
    ASSERT_NE(w, nullptr);
    // The first parameter cell is selected.
    const auto defaults = ExpectStereoFlangeSendsItsDefaults(w, CommonCell::FirstEffectParameter);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Loaded().CurVoiceCommon[3 + slot], defaults[slot]);
    ExpectSameEditBuffers();
}

TEST_F(Common_EditorEffectsTest, ResetResendsTheShownUnitTheBoxesAndTheOtherUnitsAsRead) {
    ASSERT_NO_FATAL_FAILURE(OpenEffects({{0, 2}, {2, 30}, {3, 40}, {16, 60}, {17, 70}, {27, 1}, {28, 0}}));
    Common_Editor* w = ShowEffectsTab();
    ASSERT_NE(w, nullptr);
    // Edit unit 2's balance and the boxes, then unit 0's balance.
    Press(w, 2);
    ClickCell(w, CommonCell::EffectBalance);
    w->VScroll1[1]->SetValue(61);
    QTest::mouseClick(w->Check1[0], Qt::LeftButton);
    Press(w, 0);
    ClickCell(w, CommonCell::EffectBalance);
    w->VScroll1[1]->SetValue(33);
    Forget();

    QTest::mouseClick(w->Command2, Qt::LeftButton);
    const auto sent = ParameterChanges();
    EXPECT_NE(std::find(sent.begin(), sent.end(), EffectChange(2, 30)), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), EffectChange(0x1B, 1)), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), EffectChange(0x1C, 0)), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), EffectChange(0x10, 60)), sent.end());
    EXPECT_TRUE(Notes().empty());
    EXPECT_TRUE(w->Check1[0]->isChecked());
    // Unit 2, not shown, went back as read as well: it shows the balance the
    // synthesizer was sent.
    Press(w, 2);
    EXPECT_EQ(w->Label1(CommonCell::EffectBalance)->CaptionText(), " 60");
    ExpectSameEditBuffers();
}

TEST_F(Common_EditorEffectsTest, SY99EffectsShrinkTheWindowUntilTheyClose) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY99, 0));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->height(), Px(6168));
    ClickTab(w, CommonTab::Effects);
    ASSERT_TRUE(windows().IsLoaded("SY99_Effects"));
    EXPECT_EQ(w->height(), Px(1350));
    EXPECT_FALSE(w->Panel3D1[0]->isVisible());
    EXPECT_TRUE(w->Command2->isVisible());

    // Reset on the tab closes the window and opens it anew.
    QPointer<QWidget> first = windows().Window("SY99_Effects");
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    ASSERT_TRUE(windows().IsLoaded("SY99_Effects"));
    EXPECT_NE(windows().Window("SY99_Effects"), first.data());
    EXPECT_EQ(w->height(), Px(1350));

    // It stays while Effects_LFOCont is loaded; "Level" closes both.
    ASSERT_NE(windows().Show("Effects_LFOCont"), nullptr);
    EXPECT_FALSE(windows().Unload("SY99_Effects"));
    EXPECT_EQ(w->height(), Px(1350));
    ClickTab(w, CommonTab::Level);
    EXPECT_FALSE(windows().IsLoaded("Effects_LFOCont"));
    EXPECT_FALSE(windows().IsLoaded("SY99_Effects"));
    EXPECT_EQ(w->height(), Px(6168));
    EXPECT_TRUE(w->Panel3D1[0]->isVisible());
}

TEST_F(Common_EditorEffectsTest, ClosingTheEditorClosesItsEffectWindowsFirst) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY99, 0));
    Common_Editor* w = ShowEditor();
    ASSERT_NE(w, nullptr);
    ClickTab(w, CommonTab::Effects);
    ASSERT_NE(windows().Show("Effects_LFOCont"), nullptr);
    // The toolbar's group 0 closes the editors; the SY99 window goes with its host.
    Unload_Editors(0, 0);
    EXPECT_FALSE(windows().IsLoaded(CommonEditorName));
    EXPECT_FALSE(windows().IsLoaded("Effects_LFOCont"));
    EXPECT_FALSE(windows().IsLoaded("SY99_Effects"));
}

}  // namespace
}  // namespace corvane
