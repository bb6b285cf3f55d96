// The drum editor's effects page (SY77 set) and controller page, and the
// SY99 set's effects window, driven through the window's controls with the
// simulated synthesizer listening on the virtual bus (device 0, the fake
// clock).
#include "base/Geometry.h"
#include "editors/drum/ui/Drum_EditorFixture.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/effecttables/EffectTables.h"

namespace corvane {
namespace {

using namespace test;

// The tail of the status line the window shows once a unit is pressed. The tests join it to the
// unit's name, as in "Modulation Effect 1" plus this text.
constexpr const char* DrumUnitStatus = " selected. Click on values to change focus or on list box to change effect";
// The drum record offset where the effect block starts. Block byte n is at EffectsAt + n, both
// when a test builds the voice and when it reads Loaded().CurDrumVoice back.
constexpr std::size_t EffectsAt = DrumVoiceMsg::Effects;

// Opens SY77 or SY99 drum voices with chosen effect and voice bytes, then drives their effects and
// controller pages.
class Drum_EditorPagesTest : public Drum_EditorTest {
protected:
    // A drum voice whose effect block is zero but for `effects` (block
    // byte, value), with these voice bytes set as well.
    Drum_Editor* Open(int model, std::initializer_list<std::pair<int, int>> effects,
                      std::initializer_list<std::pair<int, int>> voiceBytes = {}) {
        // The records start as the live-edit spec builds them for the model in drum mode. The two
        // loops below then overwrite only the bytes a test names.
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(model, DrumMode));
        // Clears the whole effect block first, so nothing but the listed bytes is set. With byte 0
        // also left at 0, the mode is 0 (Straight Through) unless a test sets it.
        for (std::size_t i = 0; i < SY77EffectBlock::Size; ++i) r.drum[EffectsAt + i] = 0;
        for (auto [at, value] : effects) r.drum[EffectsAt + static_cast<std::size_t>(at)] = static_cast<Byte>(value);
        // Voice bytes are absolute record offsets and are written after the effect bytes, so a
        // voice byte that falls inside the effect block wins.
        for (auto [at, value] : voiceBytes) r.drum[static_cast<std::size_t>(at)] = static_cast<Byte>(value);
        StartWith(model, JoinVoiceMessage(r));
        Drum_Editor* w = ShowDrumEditor();
        // Drops the traffic the opening produced, so each test's ParameterChanges(), Notes() and
        // keyed pages hold only what its own steps cause.
        Forget();
        return w;
    }
    // Combo1[0] is the page list. Setting its index switches pages the same way a pick from the
    // list does.
    static void ShowPage(Drum_Editor* w, int page) { w->Combo1[0]->SetListIndex(page); }
    // The controller page's cells go out as Change(0x02, parameter, value). Below, 0x38 is the
    // controller, 0x39 the depth and 0x3F the overall volume.
    static MidiBytes VoiceChange(int parameter, int value) { return Change(0x02, parameter, value); }
};

TEST_F(Drum_EditorPagesTest, ModeZeroSelectsTheModeCellAndShowsNoUnit) {
    // With an all-zero effect block, the mode byte is 0.
    Drum_Editor* w = Open(SynthSY77, {});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Effects);
    EXPECT_EQ(ui().status, "Effects Mode 0 - Straight Through - Selected");
    EXPECT_EQ(w->Label1(DrumCell::EffectMode)->CaptionText(), " 0");
    EXPECT_EQ(w->State().SelectedCell, DrumCell::EffectMode);
    // The mode slider (VScroll1[0]) runs from 0 at Bottom to 3 at Top.
    EXPECT_TRUE(w->VScroll1[0]->isVisible());
    EXPECT_EQ(w->VScroll1[0]->Top(), 3);
    EXPECT_EQ(w->VScroll1[0]->Bottom(), 0);
    // Mode 0 has no units, so every unit button is hidden along with Picture3.
    for (QAbstractButton* unit : w->GroupPush3D1) EXPECT_FALSE(unit->isVisible());
    EXPECT_FALSE(w->Picture3->isVisible());
    // Only showing the page, not moving a control, so nothing goes out.
    EXPECT_TRUE(ParameterChanges().empty());
}

TEST_F(Drum_EditorPagesTest, ModeTwoWithNoUnitPressedShowsUnitZeroAndSendsNothing) {
    // Unit 0: Chorus (type 1), balance 30, level 90; unit 2 of type 2.
    Drum_Editor* w =
        Open(SynthSY77, {{0, 2}, {1, 1}, {2, 30}, {3, 90}, {4, 5}, {5, 6}, {6, 7}, {15, 2}, {16, 40}, {27, 1}});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Effects);
    // No unit was pressed, yet unit 0 shows as pressed and its type list (Combo1[2]) stands at
    // type 1 of its five entries.
    EXPECT_TRUE(w->GroupPush3D1[0]->isChecked());
    EXPECT_EQ(w->Combo1[2]->ListCount(), 5);
    EXPECT_EQ(w->Combo1[2]->ListIndex(), 1);
    EXPECT_EQ(w->ShownEffectTypeRow(), 41);
    EXPECT_EQ(w->Label1(CommonCell::EffectBalance)->CaptionText(), " 30");
    EXPECT_EQ(w->Label1(CommonCell::EffectLevel)->CaptionText(), " 90");
    EXPECT_TRUE(w->Check1[0]->isChecked());
    EXPECT_EQ(w->Check1[0]->text(), "Stereo Mix 1");
    EXPECT_EQ(w->Check1[1]->text(), "Stereo Mix 2");
    // The balance is the chosen effect cell, so the effect slider VScroll1[1] holds the balance,
    // 30.
    EXPECT_EQ(w->State().SelectedEffectCell, CommonCell::EffectBalance);
    EXPECT_EQ(w->VScroll1[1]->Value(), 30);
    // Showing the unit is no edit: nothing goes out, the voice stays as read.
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(VoiceSet().VoiceChanged, 0);
    EXPECT_EQ(VoiceSet().FileChanged, 0);
    EXPECT_EQ(ui().status, std::string("Modulation Effect 1") + DrumUnitStatus);
    ExpectSameEditBuffers();

    // Opened again, the window has no unit pressed and no cell chosen yet,
    // whatever the one before had: unit 0 again, at its balance.
    Press(w, 2);
    ClickCell(w, CommonCell::EffectLevel);
    // Confirms the level really was chosen, so the balance found after reopening shows a return to
    // the opening state rather than an unchanged default.
    ASSERT_EQ(w->State().SelectedEffectCell, CommonCell::EffectLevel);
    // w is fetched again from ShowDrumEditor, and every check that follows uses the returned
    // window.
    w = ShowDrumEditor();
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Effects);
    EXPECT_TRUE(w->GroupPush3D1[0]->isChecked());
    EXPECT_FALSE(w->GroupPush3D1[2]->isChecked());
    EXPECT_EQ(w->State().SelectedEffectCell, CommonCell::EffectBalance);
    EXPECT_EQ(w->VScroll1[1]->Value(), 30);
    EXPECT_EQ(ui().status, std::string("Modulation Effect 1") + DrumUnitStatus);
}

TEST_F(Drum_EditorPagesTest, TheModeSliderSendsTheModeWhicheverUnitIsPressed) {
    // Mode 1, with unit 2's type 2 at byte 15 and a unit 3 type of 3 at byte 21.
    Drum_Editor* w = Open(SynthSY77, {{0, 1}, {15, 2}, {16, 40}, {17, 50}, {21, 3}});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Effects);
    // Unit 3 first, then unit 1. The mode message must be the same whichever unit is pressed.
    for (int unit : {3, 1}) {
        SCOPED_TRACE(unit);
        Press(w, unit);
        // Moving to 1 before Forget makes the step to 2 a change from a known value, whatever the
        // previous pass left.
        w->VScroll1[0]->SetValue(1);
        Forget();
        w->VScroll1[0]->SetValue(2);
        // Byte 7 holds the parameter (0, the mode byte of the block) and byte 9 the value (2). No
        // unit number appears anywhere in the message.
        EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{{0xF0, 0x43, 0x10, 0x34, 0x08, 0x00, 0x00, 0x00, 0x00,
                                                               0x02, 0xF7}}));
        EXPECT_EQ(ui().status, "Effects Mode  2 Selected");
        EXPECT_EQ(w->Label1(DrumCell::EffectMode)->CaptionText(), " 2");
    }
    // Mode 3 hides the second stereo mix box.
    w->VScroll1[0]->SetValue(3);
    EXPECT_FALSE(w->Check1[1]->isVisible());
    w->VScroll1[0]->SetValue(0);
    for (QAbstractButton* unit : w->GroupPush3D1) EXPECT_FALSE(unit->isVisible());
    // The slider writes the mode into the loaded voice: after the final move to 0, block byte 0
    // reads 0.
    EXPECT_EQ(Loaded().CurDrumVoice[EffectsAt], 0);
    ExpectSameEditBuffers();
}

TEST_F(Drum_EditorPagesTest, EachUnitSendsToItsOwnParametersAndTheBoxesToTheirs) {
    Drum_Editor* w = Open(SynthSY77, {{0, 1}, {8, 1}, {9, 20}, {15, 2}, {16, 40}, {17, 50}});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Effects);
    // The shared fixture check presses each unit and moves each control. It expects the unit's
    // status to end in DrumUnitStatus.
    ExpectEachUnitSendsToItsOwnParameters(w, DrumUnitStatus);
}

TEST_F(Drum_EditorPagesTest, AParameterCellKeysTheUnitsPageAndOtherCellsKeyNothing) {
    // Mode 2. Unit 2 has type 2 and values at bytes 16-18, and byte 18 = 1 is its first parameter.
    Drum_Editor* w = Open(SynthSY77, {{0, 2}, {15, 2}, {16, 40}, {17, 50}, {18, 1}});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Effects);
    Press(w, 2);
    Forget();
    // Balance, level and the mode cell are clicked with unit 2 pressed. None of them keys a page
    // on the simulator.
    for (int cell : {CommonCell::EffectBalance, CommonCell::EffectLevel, DrumCell::EffectMode}) ClickCell(w, cell);
    EXPECT_TRUE(sim->keyedPages.empty());
    // Only the first effect parameter cell keys a page, and with unit 2 pressed that page is 218.
    ClickCell(w, CommonCell::FirstEffectParameter);
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{218}));
    // A unit pressed while a parameter cell is the selected effect cell keys its page.
    Forget();
    Press(w, 0);
    Press(w, 2);
    // Pressing unit 0 and then unit 2 leaves one keyed page in all, 218, the same page the click
    // keyed for unit 2. The presses send no parameter change.
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{218}));
    EXPECT_TRUE(ParameterChanges().empty());
    // A type chosen while the parameter cell is selected keys nothing. Reverb
    // Effect 1's type (parameter 15) goes out as 3 with its audition note,
    // then the defaults of reverb type 3 that the panel now shows, 15, 9 and
    // 10, as its parameters 1-3 (18-20) without another note.
    Forget();
    // Type list index 3 for the pressed unit 2.
    w->Combo1[2]->SetListIndex(3);
    ASSERT_EQ(w->State().SelectedEffectCell, CommonCell::FirstEffectParameter);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x0F, 3), EffectChange(0x12, 15),
                                                          EffectChange(0x13, 9), EffectChange(0x14, 10)}));
    // Pins the raw message once: 0x0F (15, unit 2's type byte) at byte 7, value 3 at byte 9. The
    // EffectChange comparisons above therefore rest on a known layout.
    EXPECT_EQ(ParameterChanges()[0], (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x08, 0x00, 0x00, 0x0F, 0x00, 0x03, 0xF7}));
    EXPECT_EQ(Notes(), Audition());
    EXPECT_TRUE(sim->keyedPages.empty());
}

TEST_F(Drum_EditorPagesTest, ATypeChangeShowsAndSendsTheTypesDefaults) {
    // Mode 1, unit 0 of type 1 with balance and level both 50.
    Drum_Editor* w = Open(SynthSY77, {{0, 1}, {1, 1}, {2, 50}, {3, 50}});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Effects);
    // The balance stays selected, and no page is keyed.
    const auto defaults = ExpectStereoFlangeSendsItsDefaults(w, CommonCell::EffectBalance);
    EXPECT_TRUE(sim->keyedPages.empty());
    EXPECT_EQ(w->VScroll1[1]->Value(), 50) << "beside the balance, with its value";
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(Loaded().CurDrumVoice[EffectsAt + 3 + static_cast<std::size_t>(slot)], defaults[slot]);
    // A parameter moved afterwards goes out with its text.
    Forget();
    ClickCell(w, CommonCell::FirstEffectParameter);
    const int top = w->VScroll1[1]->Top();
    // Sets the slider to its top, or to one below the top when the default already sits there.
    // That keeps the move a real change: a default equal to Top gives Top - 1.
    w->VScroll1[1]->SetValue(defaults[1] == top ? top - 1 : top);
    ASSERT_EQ(ParameterChanges().size(), 1u);
    // Byte 7 is the parameter number: 4, unit 0's first parameter byte, matching slot 1 above.
    EXPECT_EQ(ParameterChanges()[0][7], 4);
    EXPECT_EQ(w->Label1(CommonCell::FirstEffectParameter)->CaptionText(),
              w->Drum_Value_Text(w->VScroll1[1]->Value(), CommonCell::FirstEffectParameter));
    ExpectSameEditBuffers();
}

TEST_F(Drum_EditorPagesTest, ResetOfTheEffectsPageResendsTheShownUnitAsRead) {
    // Mode 2, balance 30, level 40, first stereo mix box on.
    Drum_Editor* w = Open(SynthSY77, {{0, 2}, {2, 30}, {3, 40}, {27, 1}});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Effects);
    ClickCell(w, CommonCell::EffectBalance);
    // Moves the balance away from its read value, to 33.
    w->VScroll1[1]->SetValue(33);
    Forget();
    // Command2 is Reset. It sends the balance back as read (block byte 2, value 30) with no
    // audition note.
    w->Command2->click();
    EXPECT_TRUE(Sent(EffectChange(2, 30)));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(w->Label1(CommonCell::EffectBalance)->CaptionText(), " 30");
    ExpectSameEditBuffers();
}

TEST_F(Drum_EditorPagesTest, TheControllerPageShowsAndSendsItsThreeCells) {
    // Record bytes 89 (controller 7), 90 (depth 100) and 95 (overall volume 110).
    Drum_Editor* w = Open(SynthSY77, {}, {{89, 7}, {90, 100}, {95, 110}});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Controller);
    EXPECT_EQ(w->Label1(DrumCell::Depth)->CaptionText(), " 100");
    EXPECT_EQ(w->Label1(DrumCell::Controller)->CaptionText(), "007  Main Volume");
    EXPECT_EQ(w->Label1(DrumCell::OverallVolume)->CaptionText(), " 110");
    for (int c = DrumCell::Depth; c <= DrumCell::OverallVolume; ++c) EXPECT_TRUE(w->Label1(c)->isVisible()) << c;
    // The page opens on the overall volume cell, so the slider starts at 110.
    EXPECT_EQ(w->State().SelectedCell, DrumCell::OverallVolume);
    EXPECT_EQ(w->VScroll1[0]->Value(), 110);
    EXPECT_TRUE(ParameterChanges().empty());

    struct Case {
        int cell, value, parameter;
        const char* caption;
    };
    // Each case clicks its cell, then moves the slider to the value. The two controller cases go
    // 121 then 1, so the second is also a change.
    const Case cases[] = {{DrumCell::OverallVolume, 127, 0x3F, " 127"},
                          {DrumCell::Depth, 0, 0x39, " 0"},
                          {DrumCell::Controller, 121, 0x38, "121  Aftertouch"},
                          {DrumCell::Controller, 1, 0x38, "001  Modulation Wheel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        ClickCell(w, c.cell);
        Forget();
        w->VScroll1[0]->SetValue(c.value);
        EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{VoiceChange(c.parameter, c.value)}));
        // Every controller page edit is auditioned with a note.
        EXPECT_FALSE(Notes().empty());
        EXPECT_EQ(w->Label1(c.cell)->CaptionText(), c.caption);
    }
    // The last case left the controller cell chosen, and its slider tops out at 121.
    EXPECT_EQ(w->VScroll1[0]->Top(), 121);
    // Byte 89 holds the controller, 90 the depth and 95 the volume, so each keeps the last value
    // sent: 1, 0 and 127.
    EXPECT_EQ(Loaded().CurDrumVoice[89], 1);
    EXPECT_EQ(Loaded().CurDrumVoice[90], 0);
    EXPECT_EQ(Loaded().CurDrumVoice[95], 127);
    ExpectSameEditBuffers();
}

// The controller page's three cells with their sizes and places and its
// headings, in Picture1's scale of 100 x 110.
TEST_F(Drum_EditorPagesTest, TheControllerPageCellsAndHeadingsStandWhereTheTableSays) {
    Drum_Editor* w = Open(SynthSY77, {});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Controller);
    const DrawingSurface* p = w->Picture1;
    struct Cell {
        int cell;
        double x, y, width, height;
    };
    // Left, top, width and height in Picture1's units. Each is checked to within half a unit.
    const Cell cells[] = {{DrumCell::Depth, 35, 18, 8, 7},
                          {DrumCell::Controller, 53, 18, 45, 7},
                          {DrumCell::OverallVolume, 35, 48, 8, 7}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.cell);
        const ValueCell* cell = w->Label1(c.cell);
        EXPECT_TRUE(cell->isVisible());
        EXPECT_NEAR(p->Left(cell), c.x, 0.5);
        EXPECT_NEAR(p->Top(cell), c.y, 0.5);
        EXPECT_NEAR(p->Width(cell), c.width, 0.5);
        EXPECT_NEAR(p->Height(cell), c.height, 0.5);
    }
    std::vector<std::string> printed;
    for (const DrawingSurface::PrintedText& t : p->Printed()) printed.push_back(t.text.toStdString());
    // Sorting compares the set of printed headings without depending on the order they were
    // printed in.
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, (std::vector<std::string>{"Assignment", "Depth", "Overall Voice Volume", "Volume Low Limit"}));
    // Each heading where the table prints it: its ink starts at x and lies on
    // the line below y.
    struct Heading {
        const char* text;
        double x, y;
    };
    const Heading headings[] = {
        {"Depth", 34, 10}, {"Assignment", 65, 10}, {"Volume Low Limit", 3, 20}, {"Overall Voice Volume", 3, 50}};
    // Pixels per unit on each axis, e.g. a 500 pixel wide picture gives 5 per unit. Dividing the
    // ink rectangle by these gives the table's units.
    const double unitX = p->width() / 100.0, unitY = p->height() / 110.0;
    for (const Heading& h : headings) {
        SCOPED_TRACE(h.text);
        const auto found = std::find_if(p->Printed().begin(), p->Printed().end(),
                                        [&](const DrawingSurface::PrintedText& t) { return t.text == h.text; });
        ASSERT_NE(found, p->Printed().end());
        // The ink's left edge is allowed 1.5 units of slack, since glyphs start a little inside
        // their text box.
        EXPECT_NEAR(found->ink.left() / unitX, h.x, 1.5);
        // The ink's top lies from half a unit above y to 7 units below, i.e. on the line under the
        // heading's y.
        EXPECT_GE(found->ink.top() / unitY, h.y - 0.5);
        EXPECT_LE(found->ink.top() / unitY, h.y + 7);
    }
}

TEST_F(Drum_EditorPagesTest, ControllerResetSendsTheBytesAsReadInOrderWithoutANote) {
    // Controller 11, depth 64, overall volume 100.
    Drum_Editor* w = Open(SynthSY77, {}, {{89, 11}, {90, 64}, {95, 100}});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Controller);
    ClickCell(w, DrumCell::Depth);
    w->VScroll1[0]->SetValue(5);
    Forget();
    w->Command2->click();
    // Reset sends depth first, then the controller, then the volume: not the record order 89, 90,
    // 95. Each value is as read.
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{VoiceChange(0x39, 64), VoiceChange(0x38, 11), VoiceChange(0x3F, 100)}));
    EXPECT_TRUE(Notes().empty());
    // Reset returns to the opening cell as well, even though the depth cell was chosen.
    EXPECT_EQ(w->State().SelectedCell, DrumCell::OverallVolume);
    EXPECT_EQ(w->Label1(DrumCell::Depth)->CaptionText(), " 64");
    ExpectSameEditBuffers();
}

TEST_F(Drum_EditorPagesTest, AControllerAboveTheNamedOnesShowsItsNumberAndAsksNothing) {
    // A controller number above the slider's top of 121.
    Drum_Editor* w = Open(SynthSY77, {}, {{89, 125}});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Controller);
    // No name to show, so the caption is the bare number, without the padded three-digit form.
    EXPECT_EQ(w->Label1(DrumCell::Controller)->CaptionText(), "125");
    ClickCell(w, DrumCell::Controller);
    EXPECT_TRUE(ui().boxes.empty());
    // The slider waits at its top, 121. Placing it there sends nothing and raises no message box.
    EXPECT_EQ(w->VScroll1[0]->Value(), 121);
    EXPECT_TRUE(ParameterChanges().empty());
    w->Command2->click();
    EXPECT_TRUE(ui().boxes.empty());
    // Reset still sends the byte as read, 125, not the slider's 121.
    EXPECT_TRUE(Sent(VoiceChange(0x38, 125)));
    ExpectSameEditBuffers();
}

TEST_F(Drum_EditorPagesTest, SY99EffectsWindowTakesPageOneAndGoesWithPagesZeroAndTwo) {
    Drum_Editor* w = Open(SynthSY99, {});
    ASSERT_NE(w, nullptr);
    // The editor's height on the key page, before any page switch.
    const int full = w->height();
    ShowPage(w, DrumPage::Effects);
    // On an SY99 set the effects page shrinks the editor to Px(1000) and loads the separate
    // SY99_Effects window.
    EXPECT_EQ(w->height(), Px(1000));
    EXPECT_TRUE(windows().IsLoaded("SY99_Effects"));
    ShowPage(w, DrumPage::Key);
    EXPECT_EQ(w->height(), full);
    EXPECT_FALSE(windows().IsLoaded("SY99_Effects"));
    ShowPage(w, DrumPage::Effects);
    // Going to the controller page, like going to the key page, restores the full height and
    // unloads the effects window.
    ShowPage(w, DrumPage::Controller);
    EXPECT_EQ(w->height(), full);
    EXPECT_FALSE(windows().IsLoaded("SY99_Effects"));
}

TEST_F(Drum_EditorPagesTest, ClosingTheEditorClosesItsEffectWindows) {
    Drum_Editor* w = Open(SynthSY99, {});
    ASSERT_NE(w, nullptr);
    ShowPage(w, DrumPage::Effects);
    // Opens the controller/LFO window beside the effects window, so both are loaded when the
    // editor is unloaded.
    ASSERT_NE(windows().Show("Effects_LFOCont"), nullptr);
    ASSERT_TRUE(windows().Unload("Drum_Editor"));
    EXPECT_FALSE(windows().IsLoaded("Effects_LFOCont"));
    EXPECT_FALSE(windows().IsLoaded("SY99_Effects"));
}

}  // namespace
}  // namespace corvane
