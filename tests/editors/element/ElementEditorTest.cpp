// What every element editor window shares: the sign-magnitude rule of
// signed values, the element caption with its page keyed on the
// synthesizer, and the toolbar state set when a window is activated.
#include <gtest/gtest.h>

#include <string>

#include "editors/element/ElementEditor.h"
#include "editors/shared/EditorCells.h"
#include "midi/LiveEditSupport.h"
#include "shell/EditorToolbar.h"
#include "voicedata/LoadedVoice.h"

namespace corvane {
namespace {

using namespace test;

struct SignedCase {
    int value, direction, expected;
};

TEST(SignedValueTest, ConvertSignedValueEncodesAndDecodesAroundBoundSeven) {
    const SignedCase cases[] = {
        // Encoding: -1 to -7 as 9 to 15, others unchanged.
        {-1, 0, 9},
        {-7, 0, 15},
        {5, 0, 5},
        {0, 0, 0},
        // Decoding: above the bound back to negative, 8 reads as 0, a negative value -1.
        {9, 1, -1},
        {15, 1, -7},
        {8, 1, 0},
        {7, 1, 7},
        {-3, 1, -1},
        // Any other direction.
        {5, 2, 0},
        {-1, 2, 0},
    };
    for (const SignedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " direction " << c.direction);
        EXPECT_EQ(Convert_Signed_Value(c.value, 7, static_cast<std::int16_t>(c.direction)), c.expected);
        EXPECT_EQ(
            Editor_Convert_Signed_Value(static_cast<std::int16_t>(c.value), 7, static_cast<std::int16_t>(c.direction)),
            c.expected)
            << "one rule for both";
    }
    // A 32-bit value beyond the 16-bit range is held at its ends, not wrapped.
    EXPECT_EQ(Convert_Signed_Value(70000, 7, 1), 8 - 32767);
    EXPECT_EQ(Convert_Signed_Value(-70000, 7, 1), -1);
}

TEST(SignedValueTest, EditorDecodeSignedValueDecodesWhateverTheDirection) {
    const SignedCase cases[] = {
        {-3, 0, -3}, {12, 0, -4}, {12, 1, -4}, {-3, 1, -1}, {7, 0, 7}, {8, 1, 0}, {15, 5, -7},
    };
    for (const SignedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " direction " << c.direction);
        EXPECT_EQ(
            Editor_Decode_Signed_Value(static_cast<std::int16_t>(c.value), 7, static_cast<std::int16_t>(c.direction)),
            c.expected);
    }
}

// The eighteen element windows as the window table gives them, each with its
// caption (its blanks at the end included), ElementType, EditorButton,
// SynthPageNumber, family and, for a graph window, its GraphKind (the Tag).
TEST(ElementFamilyTest, TheWindowTableGivesEighteenElementWindowsEightOfThemGrids) {
    struct Row {
        const char* name;
        const char* caption;
        int elementType, editorButton, page;
        ElementFamily family;
        int graphKind;
    };
    constexpr ElementFamily Grid = ElementFamily::Grid, Graph = ElementFamily::Graph;
    const Row rows[] = {
        {"AFMAlgorithm_Editor", "AFM Algorithm ", 0, 6, 231, Grid, -1},
        {"AFMOscillator_Editor", "AFM Oscillator ", 0, 7, 235, Grid, -1},
        {"AFMEG_Editor", "AFM EG  ", 0, 8, 236, Graph, 0},
        {"AFMLevel_Editor", "AFM Output ", 0, 9, 241, Graph, 1},
        {"AFMSensitivity_Editor", "AFM Sensitivity  ", 0, 10, 243, Grid, -1},
        {"AFMLFO_Editor", "AFM LFO ", 0, 11, 244, Grid, -1},
        {"AFMPitchEG_Editor", "AFM Pitch EG ", 0, 12, 246, Graph, 2},
        {"AFMFilter_Editor", "AFM Filter   ", 0, 13, 249, Grid, -1},
        {"AFMFilterEG_Editor", "AFM Filter EG", 0, 13, 253, Graph, 3},
        {"AFMFilterSC_Editor", "AFM Filter Cutoff Scaling ", 0, 13, 251, Graph, 4},
        {"AWM_Editor", "AWM Wave & Sensitivity  ", 1, 10, 257, Grid, -1},
        {"AWMEG_Editor", "AWM EG", 1, 8, 258, Graph, 5},
        {"AWMOutput_Editor", "AWM Output ", 1, 9, 259, Graph, 6},
        {"AWMLFO_Editor", "AWM LFO ", 1, 11, 261, Grid, -1},
        {"AWMPitchEG_Editor", "AWM Pitch EG", 1, 12, 262, Graph, 7},
        {"AWMFilter_Editor", "AWM Filter  ", 1, 13, 265, Grid, -1},
        {"AWMFilterEG_Editor", "AWM Filter EG ", 1, 13, 269, Graph, 8},
        {"AWMFilterSC_Editor", "AWM Filter Cutoff Scaling ", 1, 13, 267, Graph, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const WindowDesign* d = FindWindowDesign(r.name);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->caption, nullptr);
        EXPECT_EQ(std::string(d->caption), r.caption);
        EXPECT_EQ(d->elementType, r.elementType);
        EXPECT_EQ(d->editorButton, r.editorButton);
        EXPECT_EQ(d->synthPage, r.page);
        EXPECT_EQ(FamilyOf(*d), r.family);
        EXPECT_EQ(d->graphKind, r.graphKind);
    }
    // No other window of the table is an element window.
    int elementWindows = 0;
    for (const WindowDesign& d : ProgramWindows) elementWindows += FamilyOf(d) != ElementFamily::None;
    EXPECT_EQ(elementWindows, 18);
    EXPECT_EQ(FamilyOf(*FindWindowDesign("Display_Algorithms")), ElementFamily::None);
}

class ElementContextTest : public LiveEditFixture {
protected:
    void SetUp() override {
        LiveEditFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start(SynthSY77, 9));  // slots 1, 2 AFM; 3, 4 AWM
        sim->remoteSwitches.clear();
        sim->keyedPages.clear();
    }
    FakeUi& ui() { return services.ui; }
};

TEST_F(ElementContextTest, ElementCaptionPutsTheSlotBeforeTheCaptionOnceAndKeysThePageEachTime) {
    Loaded().CurrentElement = 2;
    const std::string caption = Set_Element_Caption("AFM Filter   ", 249);
    EXPECT_EQ(caption, "Elem.2 AFM Filter   ");
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 40, 45, 36}));

    // Again: the caption stays, the page is keyed again.
    Loaded().CurrentElement = 3;
    EXPECT_EQ(Set_Element_Caption(caption, 249), caption);
    EXPECT_EQ(sim->keyedPages, (std::vector<int>{249, 249}));

    // With the output off nothing is keyed; the caption is still made.
    sim->remoteSwitches.clear();
    Midi().MidiOutputOn = 0;
    EXPECT_EQ(Set_Element_Caption("AWM LFO ", 261), "Elem.3 AWM LFO ");
    EXPECT_TRUE(sim->remoteSwitches.empty());
}

TEST_F(ElementContextTest, ActivationMakesTheWindowsTypeCurrentOnlyAfterAnEditorButton) {
    LoadedVoice& lv = Loaded();
    lv.CurrentAfmElement = 1;
    lv.CurrentAwmElement = 3;
    lv.CurrentElement = 1;
    lv.ElementIsAwm = 0;
    ui().SetEditorButtonCaption(10, "Sens");
    ui().SetEditorButtonVisible(6, true);
    ui().SetEditorButtonVisible(7, true);

    // After an element button: nothing changes.
    lv.EditorLoading = 0;
    ui().frameChanges.clear();
    Set_Editor_Toolbar(ElementAwm, 11);
    EXPECT_EQ(lv.CurrentElement, 1);
    EXPECT_EQ(lv.ElementIsAwm, 0);
    EXPECT_TRUE(ui().frameChanges.empty());
    EXPECT_EQ(ui().EditorButtonCaption(10), "Sens");

    // After an editor button: the AWM slot chosen last becomes current.
    lv.EditorLoading = -1;
    ui().focusedButton = -1;
    Set_Editor_Toolbar(ElementAwm, 11);
    EXPECT_EQ(lv.ElementIsAwm, -1);
    EXPECT_EQ(lv.CurrentElement, 3);
    EXPECT_FALSE(ui().buttonVisible[6]);
    EXPECT_FALSE(ui().buttonVisible[7]);
    EXPECT_EQ(ui().EditorButtonCaption(10), "Wave");
    EXPECT_EQ(ui().focusedButton, 11);
    EXPECT_EQ(ui().status, "Ready");
    EXPECT_EQ(ui().frameChanges, (std::vector<std::pair<int, bool>>{{2, false}, {2, true}}));

    // And back to the AFM type.
    Set_Editor_Toolbar(ElementAfm, 13);
    EXPECT_EQ(lv.ElementIsAwm, 0);
    EXPECT_EQ(lv.CurrentElement, 1);
    EXPECT_TRUE(ui().buttonVisible[6]);
    EXPECT_TRUE(ui().buttonVisible[7]);
    EXPECT_EQ(ui().EditorButtonCaption(10), "Sens");
    EXPECT_EQ(ui().focusedButton, 13);

    // A type other than 0 or 1: the panel hidden and shown, the focus moved,
    // "Ready"; the element context as it was.
    ui().frameChanges.clear();
    ui().status.clear();
    Set_Editor_Toolbar(2, 9);
    EXPECT_EQ(lv.ElementIsAwm, 0);
    EXPECT_EQ(lv.CurrentElement, 1);
    EXPECT_TRUE(ui().buttonVisible[6]);
    EXPECT_EQ(ui().EditorButtonCaption(10), "Sens");
    EXPECT_EQ(ui().focusedButton, 9);
    EXPECT_EQ(ui().status, "Ready");
    EXPECT_EQ(ui().frameChanges, (std::vector<std::pair<int, bool>>{{2, false}, {2, true}}));
}

}  // namespace
}  // namespace corvane
