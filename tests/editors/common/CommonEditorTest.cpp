// The voice common editor without its window: the copy of the common data
// from both sources, the sliders' ranges, the value texts both ways with
// their messages, and what a changed cell sends.
#include <gtest/gtest.h>

#include <vector>

#include "editors/common/CommonEditor.h"
#include "editors/common/CommonEditorCells.h"
#include "editors/common/CommonTextTables.h"
#include "platform/ModuleState.h"
#include "support/ScopedServices.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/effecttables/EffectValueDisplay.h"
#include "voicedata/effecttables/EffectValueFormats.h"

namespace corvane {
namespace {

using test::ScopedServices;

// State is reset in both the constructor and the destructor, so each test starts with an empty
// loaded voice and leaves none behind; `services` records the message boxes asked for.
class CommonEditorTest : public ::testing::Test {
protected:
    CommonEditorTest() { ResetAllState(); }
    ~CommonEditorTest() override { ResetAllState(); }

    // The message boxes requested so far, in order; tests index them by the order of the calls
    // that caused them.
    const std::vector<MsgBoxRequest>& boxes() const { return services.ui.boxes; }

    ScopedServices services;
};

// Headers that tell their source: byte 0 names the array, byte 1 the entry.
ElementHeader Marked(int source, int entry) {
    // Only bytes 0 and 1 are set; the rest keep ElementHeader's default, so two headers made by
    // Marked with the same arguments compare equal.
    ElementHeader h;
    h[0] = static_cast<Byte>(source);
    h[1] = static_cast<Byte>(entry);
    return h;
}

TEST_F(CommonEditorTest, APageChangeCopiesTheWorkingDataAndAResetTheDataAsReadByElementNumber) {
    // Markers for byte 0 of each header, so a copied header shows which array it came from.
    constexpr int Slot = 1, Afm = 2, Awm = 3;
    LoadedVoice& lv = Loaded();
    // Working and saved byte 52 differ (90 against 64), so the copied value shows which block was
    // read.
    lv.CurVoiceCommon[52] = 90;
    lv.CurVoiceCommonSaved[52] = 64;
    // Entries 1 to 4 of each array are filled, one per element.
    for (int i = 1; i <= 4; ++i) {
        lv.SlotElementHeaders[static_cast<std::size_t>(i)] = Marked(Slot, i);
        lv.CurAfmElementHeaders[static_cast<std::size_t>(i)] = Marked(Afm, i);
        lv.CurAwmElementHeaders[static_cast<std::size_t>(i)] = Marked(Awm, i);
    }
    struct Case {
        int mode;
        std::vector<std::pair<int, int>> asRead;  // (source, entry) of elements 1 to n
    };
    // For each voice mode, the arrays and entries the reset reads elements 1 to n from: AFM
    // entries come first, then AWM entries, each counted from 1.
    const Case cases[] = {
        {0, {{Afm, 1}}},
        {4, {{Afm, 1}, {Afm, 2}}},
        {2, {{Afm, 1}, {Afm, 2}, {Afm, 3}, {Afm, 4}}},
        {5, {{Awm, 1}}},
        {7, {{Awm, 1}, {Awm, 2}, {Awm, 3}, {Awm, 4}}},
        {8, {{Afm, 1}, {Awm, 1}}},
        {9, {{Afm, 1}, {Afm, 2}, {Awm, 1}, {Awm, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        lv.CurVoiceMode = static_cast<std::int16_t>(c.mode);
        CommonEditorState w;
        Common_Load_Common_Data(w, -1);
        EXPECT_EQ(w.CommonEdit[52], 90);
        // A page change takes element headers 1 to n from the slot headers in order, whatever the
        // mode.
        for (std::size_t e = 1; e <= c.asRead.size(); ++e) EXPECT_EQ(w.ElementHeadersEdit[e], Marked(Slot, static_cast<int>(e)));

        // The state is cleared before the reset pass, so no header left from the page change can
        // pass the checks.
        w = CommonEditorState{};
        // With ResettingPage at -1 the saved common byte (64) is copied instead of the working one
        // (90).
        w.ResettingPage = -1;
        Common_Load_Common_Data(w, -1);
        EXPECT_EQ(w.CommonEdit[52], 64);
        for (std::size_t e = 1; e <= c.asRead.size(); ++e)
            EXPECT_EQ(w.ElementHeadersEdit[e], Marked(c.asRead[e - 1].first, c.asRead[e - 1].second)) << e;
        // Elements past the mode's count stay default-constructed headers.
        for (std::size_t e = c.asRead.size() + 1; e <= 4; ++e) EXPECT_EQ(w.ElementHeadersEdit[e], ElementHeader{});
    }
    // A drum voice has no elements here; the common block is still copied.
    lv.CurVoiceMode = DrumMode;
    CommonEditorState w;
    // With 0 as the second argument and no reset flag, the saved byte 64 is copied, not the
    // working 90.
    Common_Load_Common_Data(w, 0);
    EXPECT_EQ(w.CommonEdit[52], 64);
    EXPECT_EQ(w.ElementHeadersEdit[1], ElementHeader{});
}

TEST_F(CommonEditorTest, InitialisationSetsTheListPagesSliderTopsAndClearsTheEffectUnit) {
    CommonEditorState w;
    // Set beforehand so the zero checked below proves that initialisation cleared the unit.
    w.EffectUnitValues[3] = 9;
    InitialiseCommonEditorState(w);
    // The list pages' slider tops are their last word: Output Select runs 0 to 3 ("off" to "both")
    // and Micro Tuning 0 to 1.
    EXPECT_EQ(w.PageScrollTop[CommonTab::OutputSelect], 3);
    EXPECT_EQ(w.PageScrollTop[CommonTab::MicroTuning], 1);
    EXPECT_EQ(w.PageScrollTop[CommonTab::Pan], 0);
    EXPECT_EQ(w.PageScrollBottom[CommonTab::OutputSelect], 0);
    EXPECT_EQ(w.EffectUnitValues[3], 0);
}

TEST_F(CommonEditorTest, EachCellGetsItsSliderAndRange) {
    struct Case {
        int cell, slider;
        std::optional<int> bottom, top;
        double width;
    };
    // Row 9 of the effect types: slots 1 and 2 a text list, slot 3 a number 0-99.
    const int row = 9;
    // Cells 0, 3 and 31 have no range; cells 7, 8 and 10 (slots 1, 2 and 4) take their top from
    // row 9's format, while cell 9 (slot 3) is fixed at 0 to 99.
    const Case cases[] = {
        {4, 0, 0, 3, 5},
        {5, 1, 0, 100, 8},
        {6, 1, 0, 100, 8},
        {7, 1, 0, SY77EffectValueTop(EffectValueFormat(row, 1)), 8},
        {8, 1, 0, SY77EffectValueTop(EffectValueFormat(row, 2)), 8},
        {9, 1, 0, 99, 8},
        {10, 1, 0, SY77EffectValueTop(EffectValueFormat(row, 4)), 8},
        {21, 0, 0, 12, 5},
        {22, 0, -12, 12, 5},
        {23, 0, 0, 127, 5},
        {24, 0, 0, 127, 5},
        {25, 0, 0, 127, 5},
        {26, 0, 0, 127, 5},
        {27, 0, 0, 127, 5},
        {28, 0, 0, 127, 5},
        {29, 0, 0, 127, 5},
        {30, 0, 0, 127, 5},
        {0, 0, std::nullopt, std::nullopt, 5},
        {3, 0, std::nullopt, std::nullopt, 5},
        {31, 0, std::nullopt, std::nullopt, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const CommonScrollRange r = CommonValueScrollRange(c.cell, row);
        EXPECT_EQ(r.slider, c.slider);
        EXPECT_EQ(r.bottom, c.bottom);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.width, c.width);
    }
    // The flag moves type 2 from row 2 to row 42.
    EXPECT_EQ(SY77EffectTypeRow(2, true), 42);
    EXPECT_EQ(SY77EffectTypeRow(2, false), 2);
}

TEST_F(CommonEditorTest, TheWordPagesShowTheirWordsAndReadThemBack) {
    struct Case {
        int tab, value;
        const char* text;
    };
    const Case cases[] = {
        {CommonTab::OutputSelect, 0, "off"}, {CommonTab::OutputSelect, 2, "grp2"}, {CommonTab::OutputSelect, 3, "both"},
        {CommonTab::MicroTuning, 0, "off"},  {CommonTab::MicroTuning, 1, "on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each word page reads its own word back to the value shown: "grp2" gives 2 both ways.
        EXPECT_EQ(Common_Value_Text(c.tab, c.value, 1, 1, "", 0), c.text);
        EXPECT_EQ(Common_Text_Value(c.tab, c.text, 1, 0), c.value);
    }
    // Blanks around a word are trimmed before it is looked up.
    EXPECT_EQ(Common_Text_Value(CommonTab::OutputSelect, " grp1 ", 0, 0), 1) << "blanks around it";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CommonEditorTest, AWordNotInItsListAndAWordWithoutACellSelectedBringTheirBoxes) {
    // Matching is case-sensitive: "ON" is not "on", so -1 comes back with an exclamation box
    // naming the word.
    EXPECT_EQ(Common_Text_Value(CommonTab::MicroTuning, "ON", 2, 0), -1) << "compared exactly";
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "ON is not valid data, please re-enter ");
    EXPECT_EQ(boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes()[0].buttons, MsgButtons::Ok);

    // With -1 as the fourth argument the text is "Error", and the box names the fifth argument's
    // text.
    EXPECT_EQ(Common_Value_Text(CommonTab::OutputSelect, 1, 2, -1, "grp2", 0), "Error");
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, " Couldn't Locate String for grp2");
    EXPECT_EQ(boxes()[1].icon, MsgIcon::None);
    EXPECT_EQ(boxes()[1].buttons, MsgButtons::Ok);
}

TEST_F(CommonEditorTest, OtherCellsShowAndReadPlainNumbersAndEffectParametersTheirTexts) {
    // Plain numbers take a leading blank when positive and a minus sign when negative, so 12 is "
    // 12" and -12 is "-12".
    EXPECT_EQ(Common_Value_Text(CommonTab::Controllers, 12, 21, 21, "", 0), " 12");
    EXPECT_EQ(Common_Value_Text(CommonTab::Controllers, -12, 22, 22, "", 0), "-12");
    // 200 is read back unchecked although the controller depth tops at 127; the range is left to
    // the slider.
    EXPECT_EQ(Common_Text_Value(CommonTab::Controllers, " 200", 23, 0), 200);
    EXPECT_EQ(Common_Text_Value(CommonTab::Controllers, "-7", 22, 0), -7);
    EXPECT_EQ(Common_Value_Text(CommonTab::Effects, 100, 5, 0, "", 9), " 100") << "an effect balance";

    // Row 9: slot 3 (cell 9) a plain number, slot 1 (cell 7) a text list.
    EXPECT_EQ(Common_Value_Text(CommonTab::Effects, 50, 9, 0, "", 9), " 50");
    EXPECT_EQ(Common_Text_Value(CommonTab::Effects, " 50", 9, 9), 50);
    // The code for row 9's slot 1 is at or below LastSY77List, so that cell shows texts from its
    // list rather than a number.
    const int code = EffectValueFormat(9, 1);
    ASSERT_LE(code, EffectDisplayCode::LastSY77List);
    const std::string text = Common_Value_Text(CommonTab::Effects, 2, 7, 0, "", 9);
    EXPECT_EQ(text, SY77EffectValueText(code, 2));
    EXPECT_EQ(Common_Text_Value(CommonTab::Effects, text, 7, 9), 2);
    // Unlike the word pages, an effect text not in its list gives -1 without a box.
    EXPECT_EQ(Common_Text_Value(CommonTab::Effects, "no such text", 7, 9), -1);
    EXPECT_TRUE(boxes().empty()) << "an effect text not in its list gives -1 silently";
}

TEST_F(CommonEditorTest, AControllerByteWithoutARowShowsItsNumberAlone) {
    // Numbers are padded to three digits with two blanks before the name; from 122 up, the digits
    // stand alone.
    EXPECT_EQ(ControllerCellText(1), "001  Modulation Wheel");
    EXPECT_EQ(ControllerCellText(121), "121  Aftertouch");
    EXPECT_EQ(ControllerCellText(122), "122");
    EXPECT_EQ(ControllerCellText(127), "127");
    EXPECT_EQ(ControllerCellText(5), "005  (Portamento Time)");
}

TEST_F(CommonEditorTest, AChangedCellSendsWhatItsPageMakesOfIt) {
    CommonEditorState w;
    // A cell is selected, as a change sends nothing without one.
    w.SelectedCell = 21;
    struct Case {
        int tab, cell;
        int held;  // the number the cell was given
        int slider0;
        std::optional<CommonSend> sent;
    };
    // The third field, kind, is left 0 here; the loop checks kind against ValueCell instead.
    const auto send = [](int tab, int element, int index, int value) {
        return std::optional<CommonSend>(CommonSend{static_cast<std::int16_t>(tab), static_cast<std::int16_t>(element),
                                                    0, static_cast<std::int16_t>(index),
                                                    static_cast<std::int16_t>(value)});
    };
    // Level, Output Select, Micro Tuning and the value cell 22 send the slider's value; the pan
    // and controller cells send the number the cell was given, and a number with no text there
    // (pan 96, controller 125) sends nothing, as does Detune.
    const Case cases[] = {
        {CommonTab::Level, 0, 64, 70, send(0, 0, 0, 70)},
        {CommonTab::PitchDepth, 0, 5, 5, send(7, 0, 0, 5)},
        {CommonTab::Portamento, 0, 9, 9, send(8, 0, 0, 9)},
        {CommonTab::Pan, 1, 0, 7, send(5, 1, 1, 0)},    // "I1 "
        {CommonTab::Pan, 3, 20, 0, send(5, 3, 3, 20)},  // "I21- Center"
        {CommonTab::Pan, 0, 95, 0, send(5, 0, 0, 95)},  // "P64 - Right And Left 2"
        {CommonTab::Pan, 0, 96, 0, std::nullopt},       // no name: an empty cell
        {CommonTab::OutputSelect, 2, 1, 2, send(6, 2, 2, 2)},
        {CommonTab::MicroTuning, 1, 0, 1, send(10, 1, 1, 1)},
        {CommonTab::Controllers, 22, 3, -5, send(11, 0, 22, -5)},
        {CommonTab::Controllers, 33, 1, 0, send(11, 0, 33, 1)},      // "001  Modulation Wheel"
        {CommonTab::Controllers, 40, 121, 0, send(11, 0, 40, 121)},  // "121  Aftertouch"
        {CommonTab::Controllers, 33, 125, 0, std::nullopt},          // "125": no row
        {CommonTab::Detune, 0, 3, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << " " << c.cell << " holding " << c.held);
        // Records the number the cell was given, which the pan and controller cells send in place
        // of the slider's.
        Keep_Common_Cell(w, c.tab, c.cell, c.held);
        const auto got = CommonCellChange(w, c.tab, c.cell, c.slider0, 0, 0);
        ASSERT_EQ(got.has_value(), c.sent.has_value());
        // A case expected to send nothing stops after the has_value check.
        if (!got) continue;
        EXPECT_EQ(got->tab, c.sent->tab);
        EXPECT_EQ(got->element, c.sent->element);
        EXPECT_EQ(got->kind, CommonKind::ValueCell);
        EXPECT_EQ(got->index, c.sent->index);
        EXPECT_EQ(got->value, c.sent->value);
    }
}

TEST_F(CommonEditorTest, ACellChangedWhileAPageFillsSendsOnlyDuringAReset) {
    CommonEditorState w;
    w.SelectedCell = -1;
    // No selected cell: nothing is sent.
    EXPECT_FALSE(CommonCellChange(w, CommonTab::Level, 0, 64, 0, 0));
    w.SelectedCell = 0;
    // The page-loading flag stops even a selected cell, and it stays raised for the rest of the
    // test, so the Reset below sends with it raised and no cell selected.
    Loaded().EditorPageLoading = -1;
    EXPECT_FALSE(CommonCellChange(w, CommonTab::Level, 0, 64, 0, 0));

    // A Reset sends the word pages' and the controller values the cells were
    // given, not the slider's.
    w.ResettingPage = -1;
    w.SelectedCell = -1;
    // For Level the slider's 64 is sent.
    const auto level = CommonCellChange(w, CommonTab::Level, 0, 64, 0, 0);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->value, 64);
    // The word page sends the 3 the cell was given, although the slider argument is 0.
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::OutputSelect, 1, 3), "both");
    const auto output = CommonCellChange(w, CommonTab::OutputSelect, 1, 0, 0, 0);
    ASSERT_TRUE(output);
    EXPECT_EQ(output->value, 3);
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::Controllers, 25, 99), " 99");
    const auto depth = CommonCellChange(w, CommonTab::Controllers, 25, 0, 0, 0);
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->value, 99);
}

TEST_F(CommonEditorTest, AClickedCellTakesTheListTheSliderOrNothingByItsPage) {
    struct Case {
        int tab, cell;
        CommonCellEditing editing;
    };
    using E = CommonCellEditing;
    // Pan cells 0 to 3 and the controller cells 33 to 40 take the list; the controller values 21
    // to 32, the word pages and the effect cells 4 to 10 take the slider; Pan cell 4, Effects cell
    // 3 and the single-value pages take nothing.
    const Case cases[] = {
        {CommonTab::Pan, 0, E::List},
        {CommonTab::Pan, 3, E::List},
        {CommonTab::Pan, 4, E::None},
        {CommonTab::Controllers, 33, E::List},
        {CommonTab::Controllers, 40, E::List},
        {CommonTab::Controllers, 21, E::Slider},
        {CommonTab::Controllers, 32, E::Slider},
        {CommonTab::OutputSelect, 2, E::Slider},
        {CommonTab::MicroTuning, 0, E::Slider},
        {CommonTab::Effects, 4, E::Slider},
        {CommonTab::Effects, 10, E::Slider},
        {CommonTab::Effects, 3, E::None},
        {CommonTab::Level, 0, E::None},
        {CommonTab::Portamento, 0, E::None},
    };
    for (const Case& c : cases) EXPECT_EQ(Common_Cell_Editing(c.tab, c.cell), c.editing) << c.tab << " " << c.cell;
    // Common_List_Cells gives cells 0 to 1 for the pan page with 2, and 33 to 40 for the
    // controller page with 4.
    EXPECT_EQ(Common_List_Cells(CommonTab::Pan, 2).first, 0);
    EXPECT_EQ(Common_List_Cells(CommonTab::Pan, 2).last, 1);
    EXPECT_EQ(Common_List_Cells(CommonTab::Controllers, 4).first, 33);
    EXPECT_EQ(Common_List_Cells(CommonTab::Controllers, 4).last, 40);
}

// The list stands on the row of the value a cell holds; a cell showing no
// row's text (a damaged pan shown empty, a controller above 121 shown as its
// digits, a number another page gave the cell) takes no list.
TEST_F(CommonEditorTest, AListStandsOnTheRowOfTheValueTheCellShows) {
    CommonEditorState w;
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::Level, 0, 64), " 64");
    // Cell 0 shows the Level page's " 64", which is no pan text, so the pan page finds no row for
    // it.
    EXPECT_FALSE(Common_List_Row(w, CommonTab::Pan, 0)) << "the voice volume is no pan";
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::Pan, 0, 40), std::string(*PanText(40)));
    EXPECT_EQ(Common_List_Row(w, CommonTab::Pan, 0), 40);
    // 100 is past the last pan row (95), so the cell is shown empty and takes no list.
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::Pan, 1, 100), "");
    EXPECT_FALSE(Common_List_Row(w, CommonTab::Pan, 1));
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::Controllers, 33, 125), "125");
    EXPECT_FALSE(Common_List_Row(w, CommonTab::Controllers, 33));
    // A named controller's row is its number: "007  Main Volume" stands on row 7.
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::Controllers, 34, 7), "007  Main Volume");
    EXPECT_EQ(Common_List_Row(w, CommonTab::Controllers, 34), 7);
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::OutputSelect, 2, 2), "grp2");
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::MicroTuning, 3, 1), "on");
    EXPECT_EQ(Show_Common_Cell(w, CommonTab::Controllers, 22, -12), "-12");
    // Pan rows 0-31 are the internal pans, which bring the "Edit" button.
    EXPECT_TRUE(IsInternalPanRow(0));
    EXPECT_TRUE(IsInternalPanRow(31));
    EXPECT_FALSE(IsInternalPanRow(32));
    EXPECT_FALSE(IsInternalPanRow(-1));
}

TEST_F(CommonEditorTest, ASliderStartsFromTheValueItsCellShows) {
    CommonEditorState w;
    // The slider gets the 200 the cell shows, not a clamped value.
    Show_Common_Cell(w, CommonTab::Controllers, 23, 200);
    EXPECT_EQ(Common_Slider_Value(w, CommonTab::Controllers, 23, 0), 200) << "brought into range by the slider";
    Show_Common_Cell(w, CommonTab::OutputSelect, 1, 3);
    EXPECT_EQ(Common_Slider_Value(w, CommonTab::OutputSelect, 1, 0), 3);
    w.CommonEdit[0] = 3;
    // The mode cell reads CommonEdit[0]; the other effect cells read EffectUnitValues at the cell
    // number minus 4: balance (cell 5) reads index 1, and slot 1 (cell 7) reads index 3.
    EXPECT_EQ(Common_Slider_Value(w, CommonTab::Effects, CommonCell::EffectMode, 9), 3);
    w.EffectUnitValues[1] = 80;
    EXPECT_EQ(Common_Slider_Value(w, CommonTab::Effects, CommonCell::EffectBalance, 9), 80);
    // Row 9's slot 1 (cell 7) is a text list: a value past its end shows no
    // text, reads back as -1 and puts the slider at its bottom.
    w.EffectUnitValues[3] = 2;
    EXPECT_EQ(Common_Slider_Value(w, CommonTab::Effects, 7, 9), 2);
    // One past the list's top has no text, so the slider value comes back as -1, and no box is
    // shown.
    w.EffectUnitValues[3] = static_cast<std::int16_t>(EffectParameterTop(9, 7) + 1);
    EXPECT_EQ(Common_Slider_Value(w, CommonTab::Effects, 7, 9), -1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CommonEditorTest, AnEffectCellSendsForTheUnitPressedAndKeepsItsValue) {
    CommonEditorState w;
    w.SelectedCell = 0;
    // The last argument is the unit pressed and becomes the element; the mode sends the slider's
    // 2.
    const auto mode = CommonCellChange(w, CommonTab::Effects, 4, 2, 0, 3);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->element, 3);
    EXPECT_EQ(mode->value, 2);
    // The balance sends the fourth argument, 80, and keeps it in EffectUnitValues[1] (cell 5 minus
    // 4).
    const auto balance = CommonCellChange(w, CommonTab::Effects, 5, 0, 80, 2);
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->element, 2);
    EXPECT_EQ(balance->index, 5);
    EXPECT_EQ(balance->value, 80);
    EXPECT_EQ(w.EffectUnitValues[1], 80);
    // A Reset sends the value the unit holds, whatever the slider shows.
    w.ResettingPage = -1;
    w.EffectUnitValues[6] = 7;
    // During a Reset, cell 10 sends EffectUnitValues[6] (7) and ignores the 50 given, leaving the
    // stored value unchanged.
    const auto parameter = CommonCellChange(w, CommonTab::Effects, 10, 0, 50, 1);
    ASSERT_TRUE(parameter);
    EXPECT_EQ(parameter->value, 7);
    EXPECT_EQ(w.EffectUnitValues[6], 7);
}

// The twelve tabs in the strip's order: caption, the page each draws, and
// the page keyed on the synthesizer when it is shown.
TEST_F(CommonEditorTest, TheTabsAreTheTwelveOfTheTableWithTheirPagesAndSynthPages) {
    struct Tab {
        const char* caption;
        CommonPage page;
        int synthPage;
    };
    // Listed in the strip's order; the synthesizer page numbers run 202 to 210, then 212, 221 and
    // 225.
    const Tab tabs[CommonEditorTabCount] = {
        {"Level", CommonPage::ElementBars, 202},          {"Detune", CommonPage::ElementBars, 203},
        {"Note Shift", CommonPage::ElementBars, 204},     {"Note Limit", CommonPage::ElementBars, 205},
        {"Velocity Limit", CommonPage::ElementBars, 206}, {"Pan", CommonPage::ElementList, 207},
        {"Output Select", CommonPage::ElementList, 208},  {"Pitch Depth", CommonPage::SingleValue, 209},
        {"Portamento", CommonPage::SingleValue, 210},     {"Effects", CommonPage::Effects, 212},
        {"Micro Tuning", CommonPage::ElementList, 221},   {"Controllers", CommonPage::Controllers, 225},
    };
    for (int t = 0; t < CommonEditorTabCount; ++t) {
        SCOPED_TRACE(t);
        const CommonEditorTabDesign& d = CommonEditorTabs[static_cast<std::size_t>(t)];
        EXPECT_STREQ(d.caption, tabs[t].caption);
        EXPECT_EQ(d.page, tabs[t].page);
        EXPECT_EQ(d.SynthPageNumber, tabs[t].synthPage);
    }
}

// The three pages of one voice value: where the text is printed, the text
// with its blanks, the CommonEdit byte the cell shows and the slider's top.
TEST_F(CommonEditorTest, EachSingleValuePageHasItsTextPlaceByteAndTop) {
    struct Page {
        int tab;
        double x, y;
        const char* text;
        std::size_t byte;
        int top;
    };
    // Byte 52 is the common byte the first test copies; each page's slider top matches its
    // CommonCellRange high.
    const Page pages[] = {
        {CommonTab::Level, 25, 3, "Voice Volume   ", 52, 127},
        {CommonTab::PitchDepth, 20, 50, "Voice Random Pitch Depth   ", 48, 7},
        {CommonTab::Portamento, 20, 50, "Portamento Time =  ", 50, 127},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.tab);
        const SingleValuePage* page = SingleValuePageOf(p.tab);
        ASSERT_NE(page, nullptr);
        EXPECT_DOUBLE_EQ(page->x, p.x);
        EXPECT_DOUBLE_EQ(page->y, p.y);
        EXPECT_STREQ(page->text, p.text);
        EXPECT_EQ(page->byte, p.byte);
        const CellRange range = CommonCellRange(p.tab, 0, CommonKind::ValueCell, 0);
        EXPECT_EQ(range.low, 0);
        EXPECT_EQ(range.high, p.top);
    }
    // Detune draws element bars, so it has no single-value page.
    EXPECT_EQ(SingleValuePageOf(CommonTab::Detune), nullptr);
}

// The ten rows of the Controllers page: value cell, its VoiceCommon byte and
// range; controller cell and its byte (rows 1 and 2 have none).
TEST_F(CommonEditorTest, TheControllersPageRowsHaveTheirCellsBytesAndRanges) {
    struct Row {
        int valueCell;
        std::size_t valueByte;
        int bottom, top;
        int controllerCell;
        std::size_t controllerByte;
    };
    // From row 3 on, the value bytes run 32, 34, ..., 46 and each controller byte is one below its
    // value byte (row 3: 32 and 31); rows 1 and 2 use bytes 29 and 30 and have controller cell 0.
    const Row rows[10] = {
        {21, 29, 0, 12, 0, 0},    {22, 30, -12, 12, 0, 0},  {23, 32, 0, 127, 33, 31}, {24, 34, 0, 127, 34, 33},
        {25, 36, 0, 127, 35, 35}, {26, 38, 0, 127, 36, 37}, {27, 40, 0, 127, 37, 39}, {28, 42, 0, 127, 38, 41},
        {29, 44, 0, 127, 39, 43}, {30, 46, 0, 127, 40, 45},
    };
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r + 1);
        const ControllerRow& got = ControllerRows[static_cast<std::size_t>(r)];
        EXPECT_EQ(got.valueCell, rows[r].valueCell);
        EXPECT_EQ(got.valueByte, rows[r].valueByte);
        EXPECT_EQ(got.controllerCell, rows[r].controllerCell);
        // A row with controller cell 0 has no controller byte, so its byte is not compared.
        if (rows[r].controllerCell != 0) {
            EXPECT_EQ(got.controllerByte, rows[r].controllerByte);
        }
        // The range is asked for with row 0, and the cells checked here all give fixed ranges.
        const CommonScrollRange range = CommonValueScrollRange(rows[r].valueCell, 0);
        EXPECT_EQ(range.bottom, rows[r].bottom);
        EXPECT_EQ(range.top, rows[r].top);
    }
}

// Every value cell and control of the voice pages offers the range its row
// gives, top to bottom; the effect parameters' tops follow the unit's type
// (their slider), the type lists run over the unit's kind of types.
TEST_F(CommonEditorTest, EachCellAndControlOffersTheRangeOfItsRow) {
    struct Row {
        const char* what;
        int tab, element, kind, index;
        int bottom, top;
    };
    namespace K = CommonKind;
    namespace T = CommonTab;
    // An option button's range is its own value alone: Fingered is 0 to 0 and Fulltime 1 to 1.
    std::vector<Row> rows = {
        {"voice volume", T::Level, 0, K::ValueCell, 0, 0, 127},
        {"pitch depth", T::PitchDepth, 0, K::ValueCell, 0, 0, 7},
        {"portamento time", T::Portamento, 0, K::ValueCell, 0, 0, 127},
        {"Fingered", T::Portamento, 0, K::OptionButton, 0, 0, 0},
        {"Fulltime", T::Portamento, 0, K::OptionButton, 1, 1, 1},
        {"Stereo Mix 1", T::Effects, 0, K::CheckBox, 0, 0, 1},
        {"Stereo Mix 2", T::Effects, 0, K::CheckBox, 1, 0, 1},
        {"micro tuning table", T::MicroTuning, 0, K::List, 1, 0, 65},
        {"pitch bend wheel", T::Controllers, 0, K::ValueCell, 21, 0, 12},
        {"after touch pitch bend", T::Controllers, 0, K::ValueCell, 22, -12, 12},
    };
    for (int e = 0; e < 4; ++e) {
        // The per-element tops agree with the texts: pan ends at 95, the last named row, and
        // controllers end at 121.
        rows.push_back({"pan", T::Pan, e, K::ValueCell, e, 0, 95});
        rows.push_back({"output select", T::OutputSelect, e, K::ValueCell, e, 0, 3});
        rows.push_back({"micro-tune switch", T::MicroTuning, e, K::ValueCell, e, 0, 1});
    }
    for (int cell = 23; cell <= 30; ++cell)
        rows.push_back({"controller depth", T::Controllers, 0, K::ValueCell, cell, 0, 127});
    for (int cell = 33; cell <= 40; ++cell)
        rows.push_back({"controller", T::Controllers, 0, K::ValueCell, cell, 0, 121});
    for (int u = 0; u < 4; ++u) {
        rows.push_back({"effect mode", T::Effects, u, K::ValueCell, 4, 0, 3});
        rows.push_back({"effect balance", T::Effects, u, K::ValueCell, 5, 0, 100});
        rows.push_back({"output level", T::Effects, u, K::ValueCell, 6, 0, 100});
        // Units 0 and 1 offer types 0 to 4, and units 2 and 3 types 0 to 40.
        rows.push_back({"effect type", T::Effects, u, K::List, 2, 0, u < 2 ? 4 : 40});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.what << " (" << r.tab << ", " << r.element << ", " << r.kind << ", "
                                        << r.index << ")");
        const CellRange range = CommonCellRange(r.tab, r.element, r.kind, r.index);
        EXPECT_EQ(range.low, r.bottom);
        EXPECT_EQ(range.high, r.top);
    }
    // The parameters 1-4 of a modulation unit, 1-3 of a reverb unit, from 0.
    for (int u = 0; u < 4; ++u)
        for (int cell = 7; cell <= (u < 2 ? 10 : 9); ++cell) {
            ASSERT_NE(CommonCellOfCall(T::Effects, u, K::ValueCell, cell), nullptr) << u << " " << cell;
            EXPECT_EQ(CommonCellRange(T::Effects, u, K::ValueCell, cell).low, 0) << u << " " << cell;
        }
}

}  // namespace
}  // namespace corvane
