// The editor toolbar without its window: the windows it opens and closes by
// name go into the Ui fake's log, beside the status texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "shell/EditorToolbar.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceLoader.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

using Lines = std::vector<std::string>;
using test::Of;

// The eight AWM element editor windows, in the order in which a group close is expected to unload
// them; everyEditor below relies on this order.
const Lines AwmEditors = {"AWMEG_Editor",      "AWMOutput_Editor", "AWM_Editor",         "AWMLFO_Editor",
                          "AWMPitchEG_Editor", "AWMFilter_Editor", "AWMFilterEG_Editor", "AWMFilterSC_Editor"};
// The ten AFM element editor windows, in the same expected unload order; together with AwmEditors
// they make 18 names.
const Lines AfmEditors = {"AFMAlgorithm_Editor",   "AFMOscillator_Editor", "AFMEG_Editor",      "AFMLevel_Editor",
                          "AFMSensitivity_Editor", "AFMLFO_Editor",        "AFMPitchEG_Editor", "AFMFilter_Editor",
                          "AFMFilterEG_Editor",    "AFMFilterSC_Editor"};

// Turns window names into the exact lines the Unload_Window hook from SetUp writes, so an expected
// close list can be compared directly with ui().log.
Lines Unloads(const Lines& names) {
    Lines out;
    for (const std::string& n : names) out.push_back("Unload " + n);
    return out;
}

// Concatenates the parts in order; an empty part adds nothing, so a case that closes nothing
// leaves only the leading "Status: " line.
Lines Join(const std::vector<Lines>& parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Runs the toolbar against the Ui fake from ScopedServices, with a temporary folder as the program
// folder; every window call is rerouted into the fake's log.
class EditorToolbarTest : public ::testing::Test {
protected:
    // State is reset before the globals are initialised from the temporary folder. The hooks are
    // assigned afterwards, so each window action becomes one log line, such as "Show Mode_Editor"
    // or "Unload AWM_Editor".
    void SetUp() override {
        ResetAllState();
        Initialise_Globals(prog.path());
        Wiring& w = ProgramWiring();
        w.Show_Window = [this](const std::string& n) { ui().log.push_back("Show " + n); };
        w.Show_Window_Minimised = [this](const std::string& n) { ui().log.push_back("Minimised " + n); };
        w.Unload_Window = [this](const std::string& n) { ui().log.push_back("Unload " + n); };
        // Logs kind and element after the name, for example "Graph AWMEG_Editor 5 2". It returns
        // graphsDraw, so a test can make the graph window fail to draw.
        w.Open_Graph_Editor = [this](std::int16_t kind, std::int16_t element, const std::string& n) {
            ui().log.push_back("Graph " + n + " " + std::to_string(kind) + " " + std::to_string(element));
            return graphsDraw;
        };
    }
    // Resets again so that the loaded voice and the changed wiring do not carry over into the next
    // test.
    void TearDown() override { ResetAllState(); }
    test::FakeUi& ui() { return services.ui; }

    // Opens the one voice of a set of `model` for editing, as a double click
    // in the Voice List does; the log starts empty.
    void LoadVoice(int model, int mode, const std::string& name = "PIANO") {
        // The working copy holds one voice of the given mode, model and name; FileSynthType is set
        // before indexing so that the index is built for that model.
        prog.Write(WorkingCopyName, test::BuildVoice(mode, model, name, 7));
        VoiceSet().FileSynthType = static_cast<std::int16_t>(model);
        // Indexing has to find at least one voice and the editors have to set up before the logs
        // are cleared, so the tests see only what their own clicks produce.
        ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), model), 0);
        ASSERT_EQ(SetupVoiceEditors(WorkingCopyPath(), mode, 0, 0), SetupOk);
        // The log, status list and busy changes start empty, so checks on them cover only the
        // test's clicks.
        ui().log.clear();
        ui().statuses.clear();
        ui().busyChanges.clear();
    }
    // The log without the status lines and captions.
    Lines Windows() const {
        // Keeps only the window lines (Show, Unload, Minimised, Graph), dropping every status and
        // caption line.
        Lines out;
        for (const std::string& l : services.ui.log)
            if (!l.starts_with("Status: ") && !l.starts_with("Caption: ")) out.push_back(l);
        return out;
    }

    test::ScopedServices services;
    test::TempDir prog;
    bool graphsDraw = true;
};

// For each group and kind, with the current element set to AWM or AFM, the test expects one
// "Status: " line that clears the status, followed by the listed unloads in table order.
TEST_F(EditorToolbarTest, UnloadEditorsClosesEachGroupInTheTableOrderAfterClearingTheStatusLine) {
    // Group -1 is expected to close every one of these windows. With kind -2 it skips the first
    // entry, Mode_Editor, as the third case shows.
    const Lines everyEditor = Join({{"Mode_Editor", "Common_Editor", "Effects_LFOCont", "Drum_Editor", "SY99_Effects"},
                                    AwmEditors,
                                    AfmEditors,
                                    {"Display_Algorithms"}});
    struct Case {
        int group, kind;
        bool awm;  // the current element
        Lines closed;
    };
    // Traced from the cases: group 1 with AWM current and kind -1 closes the AFM set plus the
    // charts, and with AFM current and kind 0 or 5 closes the AWM set. Groups 6 and 7 close
    // nothing while an AWM element is current. Groups 2, 5, 14 and -2 close nothing at all.
    const Case cases[] = {
        {-1, 0, false, everyEditor},
        {-1, 0, true, everyEditor},
        {-1, -2, false, Lines(everyEditor.begin() + 1, everyEditor.end())},
        {0, 0, false, {"Common_Editor", "Effects_LFOCont", "Drum_Editor"}},
        {1, -1, true, Join({AfmEditors, {"Display_Algorithms"}})},
        {1, 0, false, Join({AwmEditors, {"Display_Algorithms"}})},
        {1, 5, false, Join({AwmEditors, {"Display_Algorithms"}})},
        {13, 0, true, {"AWMFilter_Editor", "AWMFilterEG_Editor", "AWMFilterSC_Editor"}},
        {13, 0, false, {"AFMFilter_Editor", "AFMFilterEG_Editor", "AFMFilterSC_Editor"}},
        {6, 0, true, {}},
        {7, 0, true, {}},
        {6, 0, false, {"AFMAlgorithm_Editor"}},
        {7, 0, false, {"AFMOscillator_Editor"}},
        {8, 0, true, {"AWMEG_Editor"}},
        {8, 0, false, {"AFMEG_Editor"}},
        {9, 0, false, {"AFMLevel_Editor"}},
        {9, 0, true, {"AWMOutput_Editor"}},
        {10, 0, true, {"AWM_Editor"}},
        {10, 0, false, {"AFMSensitivity_Editor"}},
        {11, 0, false, {"AFMLFO_Editor"}},
        {11, 0, true, {"AWMLFO_Editor"}},
        {12, -1, false, {"AFMPitchEG_Editor"}},
        {12, 0, true, {"AWMPitchEG_Editor"}},
        {2, 0, false, {}},
        {5, 0, true, {}},
        {14, 0, false, {}},
        {-2, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "," + std::to_string(c.kind) + (c.awm ? " AWM" : " AFM"));
        // ElementIsAwm uses -1 for true and 0 for false.
        Loaded().ElementIsAwm = c.awm ? -1 : 0;
        // The status starts non-empty, so the expected "Status: " line shows that it was cleared
        // before anything closed.
        ui().status = "something";
        ui().log.clear();
        Unload_Editors(c.group, c.kind);
        EXPECT_EQ(ui().log, Join({{"Status: "}, Unloads(c.closed)}));
    }
}

// The group close must skip these three windows for every group from -1 to 13 and every kind from
// -2 to 0, even with an AWM element.
TEST_F(EditorToolbarTest, TheWaveEditorPatchViewAndTheDialogsAreNeverClosedByGroup) {
    for (const char* name : {"Wave_Sample_Editor", "SY_Buffer", "SaveAll_Dialog"}) {
        const WindowDesign* design = FindWindowDesign(name);
        ASSERT_NE(design, nullptr) << name;
        for (int group = -1; group <= 13; ++group)
            for (int kind : {-2, -1, 0})
                EXPECT_FALSE(ClosedByEditorGroup(*design, group, kind, ElementAwm)) << name << " " << group;
    }
}

// Every element window carries its caption, which names its type, and the
// synthesizer page it keys; no other window has either.
TEST(WindowTableTest, EachElementWindowHasItsCaptionAndSynthesizerPage) {
    // A window counts as an element window only when it is in the Element group and has an element
    // type other than NoElement.
    int elementWindows = 0;
    for (const WindowDesign& d : ProgramWindows) {
        SCOPED_TRACE(d.name);
        const bool element = d.group == EditorGroup::Element && d.elementType != NoElement;
        if (!element) {
            EXPECT_EQ(d.caption, nullptr);
            EXPECT_EQ(d.synthPage, -1);
            continue;
        }
        ++elementWindows;
        ASSERT_NE(d.caption, nullptr);
        // The caption's first three letters must match the window's element type, "AFM" or "AWM".
        EXPECT_EQ(std::string(d.caption).substr(0, 3), d.elementType == ElementAfm ? "AFM" : "AWM");
        // Every element window's synthesizer page lies between 231 and 269 inclusive.
        EXPECT_GE(d.synthPage, 231);
        EXPECT_LE(d.synthPage, 269);
    }
    // 18 equals the eight AWM and ten AFM names listed at the top.
    EXPECT_EQ(elementWindows, 18);
    // STREQ compares whole captions, so their trailing blanks are part of what is checked.
    EXPECT_STREQ(FindWindowDesign("AFMFilter_Editor")->caption, "AFM Filter   ");
    EXPECT_EQ(FindWindowDesign("AFMFilter_Editor")->synthPage, 249);
    EXPECT_STREQ(FindWindowDesign("AWM_Editor")->caption, "AWM Wave & Sensitivity  ");
    EXPECT_EQ(FindWindowDesign("AWMFilterEG_Editor")->synthPage, 269);
}

// On SY99 mode 9, button 5 (captioned "Awm2") selects slot 4, which holds AWM element 2. The click
// hides buttons 6 and 7, captions button 10 "Wave", focuses 8 and closes the AWM editors.
TEST_F(EditorToolbarTest, AnAwmElementButtonShowsTheAwmEditorButtonsAndClosesTheAwmEditors) {
    LoadVoice(SynthSY99, 9);
    ui().SetEditorButtonVisible(6, true);
    ui().SetEditorButtonVisible(7, true);
    // EditorLoading is set to -1 before the click, so the expected 0 afterwards shows that the
    // click reset it.
    Loaded().EditorLoading = -1;
    ASSERT_EQ(ui().buttonCaption[5], "Awm2");

    Editor_Button_Click(5);

    const LoadedVoice& lv = Loaded();
    // Buttons 6 and 7 are hidden for AWM, matching the group-close cases where groups 6 and 7 have
    // no AWM window.
    EXPECT_FALSE(ui().buttonVisible[6] || ui().buttonVisible[7]);
    EXPECT_EQ(ui().buttonCaption[10], "Wave");
    EXPECT_EQ(ui().focusedButton, 8);
    EXPECT_TRUE(ui().frameVisible[2]);
    // Only unloads are expected: for an AWM element the algorithm charts are not reopened
    // minimised, unlike in the AFM test.
    EXPECT_EQ(Windows(), Unloads(Join({AwmEditors, {"Display_Algorithms"}})));
    EXPECT_EQ(ui().status,
              "PIANO element ( Awm2 )  editor selected :  press a button on the right of the toolbar to "
              "begin editing");
    EXPECT_EQ(ui().caption, "Corvane - Voice Editor and Librarian : (Edit - PIANO      )");
    EXPECT_EQ(lv.ElementIsAwm, -1);
    EXPECT_EQ(lv.CurrentElement, 4);
    EXPECT_EQ(lv.CurrentAwmElement, 4);
    EXPECT_EQ(lv.EditorLoading, 0);
    // The edit buffer must be a copy of the chosen element's data, and the AWM-edit row of the
    // checksum table must hold that buffer's fingerprint.
    EXPECT_EQ(Of(lv.AwmEditBuffer), Of(lv.CurAwmElements[2])) << "slot 4 of mode 9 is AWM element 2";
    EXPECT_EQ(lv.ChecksumTable[ChecksumRowAwmEdit][0], Fingerprint(lv.AwmEditBuffer));
    EXPECT_EQ(ProgramGlobals().LastEditorButton, 5);
    EXPECT_FALSE(ui().checked[MenuItem::OptionsShowAlgorithms]);
    // The click sets busy once and clears it once.
    EXPECT_EQ(ui().busyChanges, (std::vector<bool>{true, false}));
}

// On SY77 mode 8, button 2 selects AFM element 1. It shows buttons 6 and 7, recaptions button 10
// from "Wave" to "Sens", focuses 6 and reopens Display_Algorithms minimised after the unloads.
TEST_F(EditorToolbarTest, AnAfmElementButtonShowsAllEditorButtonsAndTheAlgorithmChartsMinimised) {
    LoadVoice(SynthSY77, 8);
    ui().SetEditorButtonVisible(6, false);
    ui().SetEditorButtonVisible(7, false);
    ui().SetEditorButtonCaption(10, "Wave");
    // The flag starts as AWM, so the expected 0 afterwards shows that the click switched it to
    // AFM.
    Loaded().ElementIsAwm = -1;

    Editor_Button_Click(2);

    const LoadedVoice& lv = Loaded();
    EXPECT_TRUE(ui().buttonVisible[6] && ui().buttonVisible[7]);
    EXPECT_EQ(ui().buttonCaption[10], "Sens");
    EXPECT_EQ(ui().focusedButton, 6);
    EXPECT_TRUE(ui().frameVisible[2]);
    EXPECT_EQ(Windows(), Join({Unloads(Join({AfmEditors, {"Display_Algorithms"}})), {"Minimised Display_Algorithms"}}));
    EXPECT_TRUE(ui().checked[MenuItem::OptionsShowAlgorithms]);
    EXPECT_EQ(ui().status,
              "PIANO element ( Afm1 )  editor selected :  press a button on the right of the toolbar to "
              "begin editing");
    EXPECT_EQ(lv.ElementIsAwm, 0);
    EXPECT_EQ(lv.CurrentElement, 1);
    EXPECT_EQ(lv.CurrentAfmElement, 1);
    EXPECT_EQ(Of(lv.AfmEditBuffer), Of(lv.CurAfmElements[1]));
}

// Each case first picks the element with button 3 (AWM) or 2 (AFM) and clears the log, then
// presses one editor button. It expects the unloads of that button's windows for the type,
// followed by the Show or Graph line.
TEST_F(EditorToolbarTest, EditorButtonsOpenTheWindowOfTheCurrentElementType) {
    struct Case {
        bool awm;
        int button;
        Lines windows;  // after the button's own windows are closed
    };
    const Case cases[] = {
        {false, 6, {"Show AFMAlgorithm_Editor"}},
        {false, 7, {"Show AFMOscillator_Editor"}},
        {false, 8, {"Graph AFMEG_Editor 0 1"}},
        {false, 9, {"Graph AFMLevel_Editor 1 1"}},
        {false, 10, {"Show AFMSensitivity_Editor"}},
        {false, 11, {"Show AFMLFO_Editor"}},
        {false, 12, {"Graph AFMPitchEG_Editor 2 1"}},
        {false, 13, {"Show AFMFilter_Editor"}},
        {true, 6, {}},
        {true, 7, {}},
        {true, 8, {"Graph AWMEG_Editor 5 2"}},
        {true, 9, {"Graph AWMOutput_Editor 6 2"}},
        {true, 10, {"Show AWM_Editor"}},
        {true, 11, {"Show AWMLFO_Editor"}},
        {true, 12, {"Graph AWMPitchEG_Editor 7 2"}},
        {true, 13, {"Show AWMFilter_Editor"}},
    };
    // In this SY99 mode 8 voice, button 2 picks an AFM element and button 3 an AWM element; the
    // graph lines show them as elements 1 and 2.
    LoadVoice(SynthSY99, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + (c.awm ? " AWM" : " AFM"));
        Editor_Button_Click(c.awm ? 3 : 2);
        ui().log.clear();
        Editor_Button_Click(c.button);
        // The expected unloads are taken from ProgramWindows: each Element-group window with this
        // button and type, in table order.
        Lines closed;
        for (const WindowDesign& d : ProgramWindows)
            if (d.group == EditorGroup::Element && d.editorButton == c.button &&
                d.elementType == (c.awm ? ElementAwm : ElementAfm))
                closed.push_back(d.name);
        EXPECT_EQ(Windows(), Join({Unloads(closed), c.windows}));
        // Each click must end on "Ready" with EditorLoading at -1. LastEditorButton stays on the
        // element button, because editor buttons do not overwrite it.
        EXPECT_EQ(ui().statuses.back(), "Ready");
        EXPECT_EQ(Loaded().EditorLoading, -1);
        EXPECT_EQ(ProgramGlobals().LastEditorButton, c.awm ? 3 : 2) << "kept by the editor buttons";
    }
}

// When the graph window cannot be drawn, the log stops at the Graph call, so the loading text is
// the last status. Busy is still set and cleared once.
TEST_F(EditorToolbarTest, AGraphWindowThatCannotBeDrawnEndsTheClickWithTheLoadingText) {
    LoadVoice(SynthSY99, 8);
    Editor_Button_Click(3);
    ui().log.clear();
    ui().busyChanges.clear();
    // With this false, the Open_Graph_Editor hook from SetUp reports that drawing failed.
    graphsDraw = false;
    Editor_Button_Click(8);
    EXPECT_EQ(ui().log, (Lines{"Status: ", "Caption: Corvane - Voice Editor and Librarian : (Edit - PIANO      )",
                               "Status: ", "Unload AWMEG_Editor", "Status: Loading Editor  - Please Wait",
                               "Graph AWMEG_Editor 5 2"}));
    EXPECT_FALSE(ui().busy);
    EXPECT_EQ(ui().busyChanges, (std::vector<bool>{true, false}));
}

// Two presses in a row must each unload and show Mode_Editor again, even though the first press
// already opened it.
TEST_F(EditorToolbarTest, TheModeButtonReopensTheModeEditorEachTime) {
    LoadVoice(SynthSY77, 8);
    for (int press = 0; press < 2; ++press) {
        ui().log.clear();
        Editor_Button_Click(0);
        EXPECT_EQ(ui().log, (Lines{"Status: ", "Caption: Corvane - Voice Editor and Librarian : (Edit - PIANO      )",
                                   "Status: Loading Voice Mode Editor - Please Wait ", "Unload Mode_Editor",
                                   "Show Mode_Editor"}));
        EXPECT_EQ(ProgramGlobals().LastEditorButton, 0);
    }
}

// The common button opens Common_Editor for the SY77 mode 8 voice and Drum_Editor for the SY99
// mode 10 voice. The status list starts with an empty status, then the loading text, then the
// loaded text.
TEST_F(EditorToolbarTest, TheCommonButtonOpensTheCommonOrTheDrumEditorAnew) {
    LoadVoice(SynthSY77, 8);
    Editor_Button_Click(1);
    EXPECT_EQ(Windows(), (Lines{"Unload Common_Editor", "Show Common_Editor"}));
    EXPECT_EQ(ui().statuses, (Lines{"", "Loading Voice Common Editor - Please Wait ",
                                    "PIANO     Voice Common editor loaded : Click on a tab to view data."}));
    EXPECT_EQ(ProgramGlobals().LastEditorButton, 1);

    // Loading again clears the log and statuses, so the second set of checks covers only the drum
    // click.
    LoadVoice(SynthSY99, 10, "DRUMS");
    Editor_Button_Click(1);
    EXPECT_EQ(Windows(), (Lines{"Unload Drum_Editor", "Show Drum_Editor"}));
    EXPECT_EQ(ui().statuses, (Lines{"", "Loading Drum Editor - Please Wait ",
                                    "DRUMS     Drum editor loaded : Click on a tab to view data."}));
}

// A parameter change is written to the slot's element headers at once, but it reaches
// CurAfmElementHeaders only when a later button press commits an editor chosen earlier, and only
// while VoiceChanged is -1.
TEST_F(EditorToolbarTest, AToolbarButtonCommitsTheEditorChosenBeforeOnlyAfterAChange) {
    LoadVoice(SynthSY77, 8);
    LoadedVoice& lv = Loaded();
    const Byte before = lv.CurAfmElementHeaders[1][2];
    // Using 55, or 56 when the byte already holds 55, makes sure the new value always differs from
    // before.
    const auto changed = static_cast<std::int16_t>(before == 55 ? 56 : 55);

    // An edit before any button: nothing of an editor to commit yet.
    ApplyParamChange(3, 0, 0, 2, 0, changed);
    // The edit reaches the slot copy and flags the set as changed, while the current AFM headers
    // still hold the old value.
    ASSERT_EQ(lv.SlotElementHeaders[1][2], changed);
    ASSERT_EQ(VoiceSet().VoiceChanged, -1);
    Editor_Button_Click(1);
    EXPECT_EQ(lv.CurAfmElementHeaders[1][2], before);

    // An edit in the common editor is committed when the next button is pressed.
    VoiceSet().VoiceChanged = 0;
    Editor_Button_Click(1);
    EXPECT_EQ(lv.CurAfmElementHeaders[1][2], before) << "no change, no commit";
    VoiceSet().VoiceChanged = -1;
    Editor_Button_Click(1);
    EXPECT_EQ(lv.CurAfmElementHeaders[1][2], changed);
}

// After AWM element 3 is picked, its edit buffer is changed and the set is marked changed. Picking
// AFM element 2 must then copy the buffer back into CurAwmElements[1].
TEST_F(EditorToolbarTest, AnElementEditorsChangesAreCommittedWhenAnotherElementIsChosen) {
    LoadVoice(SynthSY99, 8);
    Editor_Button_Click(3);
    LoadedVoice& lv = Loaded();
    // XOR with 1 flips the lowest bit, so the byte always differs from what it was.
    lv.AwmEditBuffer[0] = static_cast<Byte>(lv.AwmEditBuffer[0] ^ 1);
    VoiceSet().VoiceChanged = -1;
    Editor_Button_Click(2);
    EXPECT_EQ(Of(lv.CurAwmElements[1]), Of(lv.AwmEditBuffer));
}

// Every window the toolbar table names for a button and element type must exist in ProgramWindows
// and carry that same button and type. A null entry means the button has no window for that type.
TEST_F(EditorToolbarTest, TheToolbarTableOpensWindowsOfItsOwnButtonAndType) {
    for (const ToolbarEditor& e : ToolbarEditors) {
        for (std::int16_t type : {ElementAfm, ElementAwm}) {
            const char* name = ToolbarEditorWindow(e.button, type);
            if (!name) continue;
            const WindowDesign* d = FindWindowDesign(name);
            ASSERT_NE(d, nullptr) << name;
            EXPECT_EQ(d->editorButton, e.button) << name;
            EXPECT_EQ(d->elementType, type) << name;
        }
    }
    // Button 5 has no AFM window.
    EXPECT_EQ(ToolbarEditorWindow(5, ElementAfm), nullptr);
}

// Only the "Voice List" window sets the library caption; any other name, including an empty one,
// leaves it as it was.
TEST_F(EditorToolbarTest, TheLibraryCaptionIsOnlyForTheVoiceList) {
    ui().caption = "before";
    Set_Library_Caption("SY PatchView", "A01 Piano");
    Set_Library_Caption("", "A01 Piano");
    EXPECT_EQ(ui().caption, "before");
    Set_Library_Caption("Voice List", "A01 GrandPiano");
    EXPECT_EQ(ui().caption, "Corvane - Voice Editor and Librarian  : (Library - A01 GrandPiano )");
}

}  // namespace
}  // namespace corvane
