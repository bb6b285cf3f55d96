// The drum editor's model without its window: what each change of a
// control sends, when it sends nothing, and the copies it keeps, with the
// simulated synthesizer on the virtual bus (device 0, the fake clock).
#include <algorithm>

#include "editors/common/CommonEditor.h"
#include "editors/common/sy77effects/SY77EffectUnits.h"
#include "editors/drum/DrumEditorModel.h"
#include "editors/shared/EditorGuards.h"
#include "midi/LiveEditSupport.h"
#include "voicedata/effecttables/EffectParamLayout.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using namespace test;

// Each test gets a fresh state and model; m is declared after state, so state is already
// constructed when m is built from it. Swapping the two member lines would hand m an unconstructed
// state.
class DrumEditorModelTest : public LiveEditFixture {
protected:
    // A drum voice of `model` opened as the window opens it: the copies
    // taken, key 60 shown on the key page with nothing selected yet;
    // nothing received.
    void Open(int model) {
        // Inside a void helper, ASSERT returns only from Open. Callers therefore wrap Open in
        // ASSERT_NO_FATAL_FAILURE so that a failed Start also stops the test.
        ASSERT_NO_FATAL_FAILURE(Start(model, DrumMode));
        // Here -1 counts as the output being on: the opening test sets 0 and then sees nothing
        // sent and no page keyed.
        Midi().MidiOutputOn = -1;
        m.Initialise();
        {
            // The guard lives only for this block, so the page change and the first key shown send
            // nothing. It ends before the clearing below.
            const PageLoading loading;
            m.Change_Page(DrumPage::Key);
            m.Show_First_Key();
        }
        // Clearing the arrivals and keyed pages here means each test sees only the traffic its own
        // calls cause.
        arrivals.clear();
        sim->keyedPages.clear();
    }
    // Frames an 11-byte parameter change: the sysex start, three fixed bytes, group, sub1, sub2,
    // parameter, value high, value low, and the end byte. sub2 is the last argument but goes on
    // the wire before the parameter number.
    static MidiBytes Change(int group, int sub1, int parameter, int high, int low, int sub2 = 0) {
        return {0xF0,
                0x43,
                0x10,
                0x34,
                static_cast<Byte>(group),
                static_cast<Byte>(sub1),
                static_cast<Byte>(sub2),
                static_cast<Byte>(parameter),
                static_cast<Byte>(high),
                static_cast<Byte>(low),
                0xF7};
    }
    // For a key, sub1 carries the key number itself, so key 60 goes as byte 60.
    static MidiBytes KeyChange(int key, int parameter, int high, int low, int sub2 = 0) {
        return Change(ParamGroup::DrumKey, key, parameter, high, low, sub2);
    }
    // The volume sits at offset 4 of a key's record, after the flags, source and two wave bytes.
    int VolumeAt(const DrumVoiceMsg& voice, int key) const { return voice.b[DrumVoiceMsg::Key(key) + 4]; }

    DrumEditorState state;
    DrumEditorModel m{state};
};

TEST_F(DrumEditorModelTest, OpeningShowsKey60OnTheSynthesizerOnlyWhileTheOutputIsOn) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    EXPECT_EQ(Loaded().CurrentDrumNote, 60);
    // Announcing keys the synthesizer's page and sends key 60 with sub2 1 and the key's stored
    // volume as the value, but it plays no note.
    m.Announce_Opening();
    EXPECT_EQ(sim->keyedPages, std::vector<int>{274});
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{KeyChange(60, 0, 0, VolumeAt(Loaded().CurDrumVoice, 60), 1)});
    EXPECT_TRUE(Notes().empty());

    arrivals.clear();
    sim->keyedPages.clear();
    // With the output at 0, the same announcement neither sends nor keys a page.
    Midi().MidiOutputOn = 0;
    m.Announce_Opening();
    EXPECT_TRUE(arrivals.empty());
    EXPECT_TRUE(sim->keyedPages.empty());
}

TEST_F(DrumEditorModelTest, KeyCellsSendTheNumbersTheyHoldAsTheKeyRecordStoresThem) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    // A selected cell is what lets Cell_Changed send; with NoSelectedCell the same calls stay
    // silent (see the next-but-two test).
    state.SelectedCell = 0;
    struct Case {
        int cell, value, parameter, sent;
    };
    // Each case is cell, shown value, parameter and sent byte. Note shift and fine tune go as
    // value + 64 (-48 → 16 = 0x10, 36 → 100 = 0x64, 63 → 127). Pan goes as value + 31 (-31 → 0, 31
    // → 62 = 0x3E). Volume goes unchanged.
    const Case cases[] = {{2, -48, 5, 0x10}, {2, 36, 5, 0x64}, {3, -64, 4, 0}, {3, 63, 4, 0x7F},
                          {4, -31, 6, 0},    {4, 31, 6, 0x3E}, {1, 90, 3, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell << " value " << c.value);
        arrivals.clear();
        m.Set_Key_Value(c.cell, c.value);
        EXPECT_EQ(m.Value_Of_Cell(c.cell), c.value);
        // One parameter change per edit, for key 60, and every edit is also auditioned with a
        // note.
        m.Cell_Changed(c.cell, 0, 0);
        EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{KeyChange(60, c.parameter, 0, c.sent)});
        EXPECT_FALSE(Notes().empty());
    }
    ExpectSameEditBuffers();
}

TEST_F(DrumEditorModelTest, TheFlagsByteJoinsTheOutputGroupAndTheAlternateBitAndStaysWithItsKey) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    state.SelectedCell = 0;
    // Clearing the alternate, choosing output 0 and then ticking the alternate leaves the flags at
    // 64 + 0 before the traced changes.
    m.Tick_Box(0, 0);
    m.Choose_Output(0);
    m.Tick_Box(0, 1);
    arrivals.clear();
    m.Choose_Output(2);
    // The flags byte joins both parts: output 2 plus alternate 64 gives 66. Only the first message
    // is checked because more may follow it.
    EXPECT_EQ(ParameterChanges().at(0), KeyChange(60, 0, 0, 66));
    m.Choose_Output(3);
    arrivals.clear();
    m.Tick_Box(0, 0);
    // Output 3 with the alternate cleared gives 3; ticking it again gives 64 + 3 = 67, the last
    // change sent.
    EXPECT_EQ(ParameterChanges().at(0), KeyChange(60, 0, 0, 3));
    m.Tick_Box(0, 1);
    EXPECT_EQ(ParameterChanges().back(), KeyChange(60, 0, 0, 67));

    m.Choose_Output(2);
    int shown = 0;
    // KeyShown counts each time a key is shown, so moving to 61 and back to 60 must show a key
    // twice.
    m.KeyShown = [&shown] { ++shown; };
    m.Choose_Key(61);
    m.Choose_Key(60);
    EXPECT_EQ(shown, 2);
    // After the round trip through key 61, key 60 reads back output 2 and alternate 64, so storing
    // and reloading a key keeps both parts of its flags.
    EXPECT_EQ(state.KeyValues[KeyValue::Output], 2);
    EXPECT_EQ(state.KeyValues[KeyValue::Alternate], 64);
    ExpectSameEditBuffers();
}

TEST_F(DrumEditorModelTest, AnotherKeyIsAnnouncedAndPlayedAndChangesNoVoiceByte) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY99));
    state.SelectedCell = 0;
    const Bytes before = sim->EditBuffer();
    // Choosing key 40 remembers 60 as the previous key and shows 40 in cell 0. It sends one key
    // change with sub2 1 and the key's volume, then a note-on at velocity 100 and a note-off at
    // velocity 0.
    m.Choose_Key(40);
    EXPECT_EQ(Loaded().CurrentDrumNote, 40);
    EXPECT_EQ(state.PreviousKey, 60);
    EXPECT_EQ(m.Value_Of_Cell(0), 40);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{KeyChange(40, 0, 0, state.KeyValues[KeyValue::Volume], 1)});
    EXPECT_EQ(Notes(), (std::vector<MidiBytes>{{0x90, 40, 100}, {0x90, 40, 0}}));
    // The key change only points the synthesizer at another key; its edit buffer stays byte for
    // byte as it was.
    EXPECT_EQ(sim->EditBuffer(), before);
}

TEST_F(DrumEditorModelTest, AWavePositionGoesAsBitSevenAndBitsZeroToSix) {
    const struct {
        int model, position, high, low;
    } cases[] = {{SynthSY99, 128, 1, 0}, {SynthSY99, 127, 0, 127}, {SynthSY99, 154, 1, 26}, {SynthSY77, 100, 0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " position " << c.position);
        // Open runs again for each case, starting that model and reinitialising the same fixture
        // state and model.
        ASSERT_NO_FATAL_FAILURE(Open(c.model));
        state.SelectedCell = 0;
        m.Choose_Wave(c.position);
        EXPECT_EQ(state.KeyWaveNumber, c.position);
        EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{KeyChange(60, 2, c.high, c.low)});
        ExpectSameEditBuffers();
    }
}

TEST_F(DrumEditorModelTest, NothingSendsWhileTheWindowFillsItsControlsButAResetSendsAllButTheWave) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    const auto everyControl = [this] {
        m.Choose_Wave(5);
        // Choose_Source returns false in both runs, and the source value is left as it was.
        EXPECT_FALSE(m.Choose_Source(1));
        m.Choose_Output(1);
        m.Tick_Box(0, 1);
        m.Set_Key_Value(DrumCell::Volume, 90);
        m.Cell_Changed(DrumCell::Volume, 0, 0);
    };
    // The source is kept so that the end of the test can show the reset's Choose_Source did not
    // change it.
    const int source = state.KeyValues[KeyValue::Source];
    state.SelectedCell = NoSelectedCell;
    everyControl();
    EXPECT_TRUE(arrivals.empty());
    {
        state.SelectedCell = 0;
        const PageLoading loading;
        m.Cell_Changed(DrumCell::Volume, 0, 0);
        EXPECT_TRUE(arrivals.empty()) << "a cell's text set while a page loads";
    }
    state.SelectedCell = NoSelectedCell;
    {
        const ResetRunning reset;
        everyControl();
    }
    const auto sent = ParameterChanges();
    // Under a Reset with no cell selected, the five controls send exactly three changes, and the
    // last is volume 90 on parameter 3.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], KeyChange(60, 3, 0, 90));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(state.KeyValues[KeyValue::Source], source);
    ExpectSameEditBuffers();
}

TEST_F(DrumEditorModelTest, ATypeChoiceSendsTheTypeThenItsDefaultsWithoutANote) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    m.Change_Page(DrumPage::Effects);
    state.PressedUnit = 1;
    // Unit 1's type row for type value 2. Its defaults are then loaded into the work array, with
    // slot n's value at index n + 2.
    const int row = SY77UnitTypeRow(1, 2);
    state.EffectUnitValues[0] = 2;
    Load_Effect_Type_Defaults(row, state.EffectUnitValues);
    // With no cell selected and no Reset running, the choice sends nothing.
    m.Send_List_Choice(2, 2, row);
    EXPECT_TRUE(arrivals.empty()) << "no cell selected and no Reset";

    state.SelectedCell = 0;
    m.Send_List_Choice(2, 2, row);
    std::vector<MidiBytes> expected = {Change(ParamGroup::Effects, 0, 8, 0, 2)};
    // Unit 1's type is parameter 8 and its slot n is parameter 10 + n. For example, slot 1 goes as
    // parameter 11 with the value from index 3 of the work array.
    for (int slot = 1; slot <= SY77SlotCount(row); ++slot)
        expected.push_back(Change(ParamGroup::Effects, 0, 10 + slot, 0, state.EffectUnitValues[std::size_t(slot + 2)]));
    EXPECT_EQ(ParameterChanges(), expected);
    // The type's audition is heard before its defaults, which play none.
    const auto defaults =
        std::find_if(arrivals.begin(), arrivals.end(), [&](const Arrival& a) { return a.bytes == expected[1]; });
    ASSERT_NE(defaults, arrivals.end());
    // From the first default onward no 3-byte message may arrive, so any note belongs to the type
    // alone.
    for (auto a = defaults; a != arrivals.end(); ++a) EXPECT_NE(a->bytes.size(), 3u);
    // The defaults leave no Reset marked as in progress.
    EXPECT_EQ(Loaded().ResetInProgress, 0);
    ExpectSameEditBuffers();
}

TEST_F(DrumEditorModelTest, TheModeAndTheStereoMixBoxesSendAndStayInTheEffectBlock) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    m.Change_Page(DrumPage::Effects);
    state.SelectedCell = 0;
    // The mode is kept in the cell first; Cell_Changed then sends it as effects parameter 0 with
    // value 2.
    m.Keep_Effect_Mode(2);
    EXPECT_EQ(m.Value_Of_Cell(DrumCell::EffectMode), 2);
    m.Cell_Changed(DrumCell::EffectMode, 0, 0);
    // Ticking the second Stereo Mix box returns true, sends parameter 28 with value 1, and stores
    // 1 in the block's second box byte.
    EXPECT_TRUE(m.Tick_Box(1, 1));
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{Change(ParamGroup::Effects, 0, 0, 0, 2),
                                                          Change(ParamGroup::Effects, 0, 28, 0, 1)}));
    EXPECT_EQ(state.DrumVoiceEdit.b[SY77EffectsInDrumVoice + StereoMixByte + 1], 1);

    // A setting cell keeps the slider's value in the work array, except in a
    // Reset, which sends the work array's.
    arrivals.clear();
    state.PressedUnit = 2;
    // For unit 2, balance is parameter 16 (type 15 + 1). The slider's 40 is kept at index 1 of the
    // work array and sent.
    m.Cell_Changed(CommonCell::EffectBalance, 0, 40);
    EXPECT_EQ(state.EffectUnitValues[1], 40);
    {
        const ResetRunning reset;
        // The slider's 70 is ignored here: the Reset sends the 40 already in the work array.
        m.Cell_Changed(CommonCell::EffectBalance, 0, 70);
    }
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{Change(ParamGroup::Effects, 0, 16, 0, 40),
                                                          Change(ParamGroup::Effects, 0, 16, 0, 40)}));
    ExpectSameEditBuffers();
}

// The end of an effects page Reset sends, without a note, the Stereo Mix
// switches and then every unit the page does not show as the page's copy
// holds it, type first: all four in mode 0, all but the pressed unit in
// modes 1-3 (unit 0 while none is pressed); then what of the shown unit the
// loaded voice holds otherwise.
TEST_F(DrumEditorModelTest, TheEndOfAnEffectsResetSendsTheBoxesTheUnitsNotShownAndWhatTheShownOneNeeds) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    {
        const ResetRunning reset;
        // Running the page change under a Reset makes it the page a Reset is filling.
        m.Change_Page(DrumPage::Effects);
    }
    // Byte n of the page's block holds n + 1 (block parameter n) but for
    // the mode and the boxes.
    std::uint8_t* block = state.DrumVoiceEdit.b.data() + SY77EffectsInDrumVoice;
    // Because byte n holds n + 1, every expected change below is simply parameter n with value n +
    // 1.
    for (std::size_t n = 1; n < StereoMixByte; ++n) block[n] = static_cast<std::uint8_t>(n + 1);
    // The two Stereo Mix boxes, 1 and 0, are sent first as parameters 27 and 28.
    block[StereoMixByte] = 1;
    block[StereoMixByte + 1] = 0;
    struct Case {
        int mode, pressed;
        std::vector<int> units;
    };
    // Mode 0 sends all four units. Mode 2 with unit 2 pressed leaves unit 2 out. Mode 3 with none
    // pressed leaves unit 0 out.
    for (const Case& c : {Case{0, 2, {0, 1, 2, 3}}, Case{2, 2, {0, 1, 3}}, Case{3, NoUnitPressed, {1, 2, 3}}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", unit " << c.pressed << " pressed");
        block[SY77EffectModeByte] = static_cast<std::uint8_t>(c.mode);
        state.PressedUnit = static_cast<std::int16_t>(c.pressed);
        arrivals.clear();
        m.Finish_Effects_Reset();
        std::vector<MidiBytes> expected{Change(ParamGroup::Effects, 0, 27, 0, 1),
                                        Change(ParamGroup::Effects, 0, 28, 0, 0)};
        for (int unit : c.units) {
            // SY77UnitLayout gives each unit's first block parameter and its byte count, so the
            // expected changes run over that unit's bytes in order.
            const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(unit)];
            for (int n = at.first; n < at.first + at.count; ++n)
                expected.push_back(Change(ParamGroup::Effects, 0, n, 0, n + 1));
        }
        EXPECT_EQ(ParameterChanges(), expected);
        EXPECT_TRUE(Notes().empty());
        EXPECT_EQ(Loaded().ResetInProgress, 0);
    }
    // The shown unit goes too where the voice holds it otherwise: after
    // the units not shown, its bytes held otherwise, all of it when that is
    // its type. The voice and the synthesizer then hold the page's block.
    struct Shown {
        const char* what;
        std::vector<int> voiceOtherwise, sent;
    };
    const std::vector<Shown> shown = {
        {"balance and parameter 2", {9, 12}, {9, 12}},
        {"type (to Through)", {8}, {8, 9, 10, 11, 12, 13, 14}},
    };
    block[SY77EffectModeByte] = 2;
    state.PressedUnit = 1;
    for (const Shown& c : shown) {
        SCOPED_TRACE(c.what);
        // The previous pass leaves the voice equal to the block (checked below). Zeroing these
        // bytes therefore makes them the only place the voice differs for this case. For unit 1,
        // zeroing type byte 8 sends all of 8-14, while zeroing 9 and 12 sends just those two.
        for (int n : c.voiceOtherwise) Loaded().CurDrumVoice[DrumVoiceMsg::Effects + static_cast<std::size_t>(n)] = 0;
        arrivals.clear();
        m.Finish_Effects_Reset();
        std::vector<MidiBytes> expected{Change(ParamGroup::Effects, 0, 27, 0, 1),
                                        Change(ParamGroup::Effects, 0, 28, 0, 0)};
        for (int unit : {0, 2, 3}) {
            const SY77UnitBytes at = SY77UnitLayout[static_cast<std::size_t>(unit)];
            for (int n = at.first; n < at.first + at.count; ++n)
                expected.push_back(Change(ParamGroup::Effects, 0, n, 0, n + 1));
        }
        for (int n : c.sent) expected.push_back(Change(ParamGroup::Effects, 0, n, 0, n + 1));
        EXPECT_EQ(ParameterChanges(), expected);
        EXPECT_TRUE(Notes().empty());
        // The units and boxes (the mode is the page's filling's to send).
        for (std::size_t n = 1; n < SY77EffectBlock::Size; ++n)
            EXPECT_EQ(Loaded().CurDrumVoice[DrumVoiceMsg::Effects + n], block[n]) << "byte " << n;
        ExpectSameEditBuffers();
    }
}

TEST_F(DrumEditorModelTest, TheControllerGoesAsTheCellHoldsItTheDepthAndVolumeAsTheSliderHoldsThem) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    m.Change_Page(DrumPage::Controller);
    // A stored controller above the named ones is shown and sent as its number.
    state.DrumVoiceEdit.b[ControllerNumberByte] = 125;
    state.DrumVoiceEdit.b[ControllerDepthByte] = 10;
    state.DrumVoiceEdit.b[OverallVolumeByte] = 100;
    m.Show_Controller_Values();
    EXPECT_EQ(m.Value_Of_Cell(DrumCell::Depth), 10);
    EXPECT_EQ(m.Value_Of_Cell(DrumCell::Controller), 125);
    EXPECT_EQ(m.Value_Of_Cell(DrumCell::OverallVolume), 100);
    // The controller goes as its cell holds it: 125 is sent on parameter 56 and the 121 passed in
    // is ignored.
    m.Send_Controller_Cell(DrumCell::Controller, 121);
    // The depth goes as the slider holds it: 7 on parameter 57.
    m.Send_Controller_Cell(DrumCell::Depth, 7);
    // Setting the cell to 1 and changing it with the cell selected sends 1 on parameter 56.
    m.Set_Controller_Value(DrumCell::Controller, 1);
    state.SelectedCell = DrumCell::Controller;
    m.Cell_Changed(DrumCell::Controller, 0, 0);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{Change(ParamGroup::VoiceCommon, 0, 56, 0, 125),
                                                          Change(ParamGroup::VoiceCommon, 0, 57, 0, 7),
                                                          Change(ParamGroup::VoiceCommon, 0, 56, 0, 1)}));
}

TEST_F(DrumEditorModelTest, AClickSelectsEveryKeyAndControllerCellAndTheEffectsCellsFromTheMode) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    EXPECT_TRUE(m.Selects_On_Click(DrumCell::Key));
    m.Change_Page(DrumPage::Controller);
    EXPECT_TRUE(m.Selects_On_Click(DrumCell::Depth));
    m.Change_Page(DrumPage::Effects);
    // On the effects page, cell 3 does not select on a click, while the mode cell does.
    EXPECT_FALSE(m.Selects_On_Click(3));
    EXPECT_TRUE(m.Selects_On_Click(DrumCell::EffectMode));

    // A parameter cell keys its unit's page (unit 0 while none is pressed),
    // balance, level and mode key none; the setting cells take the second
    // slider, leaving the selected cell as it was.
    state.SelectedCell = 0;
    // With no unit pressed, the first parameter cell keys unit 0's page. Balance and mode add no
    // keyed page.
    m.Select_Cell(CommonCell::FirstEffectParameter, true);
    m.Select_Cell(CommonCell::EffectBalance, true);
    m.Select_Cell(DrumCell::EffectMode, true);
    state.PressedUnit = 3;
    // With unit 3 pressed, the last parameter cell keys that unit's page; the call with false adds
    // no keyed page.
    m.Select_Cell(CommonCell::LastEffectParameter, true);
    m.Select_Cell(CommonCell::LastEffectParameter, false);
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{214, 220}));
    // Only the mode cell took the selection; the effect cells are followed by SelectedEffectCell
    // instead.
    EXPECT_EQ(state.SelectedEffectCell, CommonCell::LastEffectParameter);
    EXPECT_EQ(state.SelectedCell, DrumCell::EffectMode);
}

TEST_F(DrumEditorModelTest, APageShowsTheVoiceAsSentAndAResetAsRead) {
    ASSERT_NO_FATAL_FAILURE(Open(SynthSY77));
    const int asRead = VolumeAt(state.DrumVoiceEdit, 60);
    // Picks an edited volume that differs from the one read, so the two can be told apart.
    const int edited = asRead == 90 ? 91 : 90;
    state.SelectedCell = 0;
    m.Set_Key_Value(DrumCell::Volume, edited);
    m.Cell_Changed(DrumCell::Volume, 0, 0);
    EXPECT_EQ(VolumeAt(state.DrumVoiceEdit, 60), asRead) << "nothing copies the shown key back but a key change";
    // Leaving the key page writes the shown key back into the page's copy and clears the
    // selection.
    m.Change_Page(DrumPage::Controller);
    EXPECT_EQ(VolumeAt(state.DrumVoiceEdit, 60), edited);
    EXPECT_EQ(state.SelectedCell, NoSelectedCell);
    {
        const ResetRunning reset;
        // A page change under a Reset reloads the copy as read, discarding the sent edit.
        m.Change_Page(DrumPage::Key);
    }
    EXPECT_EQ(VolumeAt(state.DrumVoiceEdit, 60), asRead);
    EXPECT_EQ(m.ShownPage(), DrumPage::Key);
    // Following the loaded voice brings the edit back, because the loaded voice already holds what
    // was sent.
    m.Follow_Loaded_Voice();
    EXPECT_EQ(VolumeAt(state.DrumVoiceEdit, 60), edited);
}

}  // namespace
}  // namespace corvane
