// The filter windows' model on the real "GrandPiano" voice (mode 8: slot 1
// "Afm1", slot 2 "Awm1") and on built mode-9 voices: what opening shows,
// keys and sends, the cutoff texts, the type's follow-up on its cutoff, the
// refused cutoff under "thru", the high-pass top, the signed sensitivities,
// Reset and the cutoffs handed to the cutoff scaling windows.
#include <gtest/gtest.h>

#include "editors/element/FilterEditor.h"
#include "midi/LiveEditSupport.h"
#include "shell/EditorToolbar.h"
#include "support/AuditionNote.h"
#include "support/Fixtures.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using namespace test;
namespace F = FilterCell;

// AfmElement bytes: filter 1's cutoff, the LFO cutoff sensitivity.
constexpr int AfmCutoff1 = 297;
constexpr int AfmLfoCutoffSensitivity = 356;
constexpr int AwmResonance = 85;

// A group-9 change of device 0.
MidiBytes FilterChange(int sub1, int parameter, int value) {
    return {0xF0, 0x43,
            0x10, 0x34,
            0x09, static_cast<std::uint8_t>(sub1),
            0x00, static_cast<std::uint8_t>(parameter),
            0x00, static_cast<std::uint8_t>(value),
            0xF7};
}
using test::AuditionNote;

class FilterEditorTest : public LiveEditFixture {
protected:
    void SetUp() override {
        LiveEditFixture::SetUp();
        Initialise_Globals(prog.path());  // CutoffFreqTexts
        Midi().SynthDeviceNo = 0;
        Midi().SynthRxChannel = 0;
    }
    // The real voice with the element of toolbar button `button` chosen and
    // an editor button pressed.
    void OpenGrandPiano(int button) {
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
        Choose(button);
    }
    void Choose(int button) {
        Load_Voice_Editor(button);
        Loaded().EditorLoading = -1;
    }
    FilterEditorModel& Open(const FilterWindowDesign& design) {
        auto& slot = design.kind == ElementKind::Awm ? awm : afm;
        slot = std::make_unique<FilterEditorModel>(design);
        slot->Form_Load({});
        return *slot;
    }
    void Forget() {
        arrivals.clear();
        sim->remoteSwitches.clear();
        sim->keyedPages.clear();
    }
    // A value stored and sent as a window before this one would have.
    void Store(const FilterWindowDesign& design, int cell, int value) {
        const auto rows = design.kind == ElementKind::Awm ? AwmFilterCells() : AfmFilterCells();
        Send_Element_Cell(rows[static_cast<std::size_t>(cell)], value, design.kind);
    }

    std::unique_ptr<FilterEditorModel> afm, awm;
};

TEST(CutoffTextTest, CutoffsReadInHertzUpTo65AndInKilohertzFrom66AndReadBack) {
    ResetAllState();
    Initialise_Globals("/tmp/");
    struct Case {
        int cutoff;
        const char* text;
    };
    for (const Case c : {Case{0, "0.000 Hz (000)"}, Case{40, "264.3 Hz (040)"}, Case{65, "950.3 Hz (065)"},
                         Case{66, "1.000kHz (066)"}, Case{114, "11.64kHz (114)"}, Case{127, "22.43kHz (127)"},
                         Case{128, "22.43kHz (127)"}, Case{-1, "0.000 Hz (000)"}})
        EXPECT_EQ(Cutoff_Text(c.cutoff), c.text) << c.cutoff;
    for (int c = 0; c <= 127; ++c) {
        ASSERT_EQ(Cutoff_Text(c).size(), 14u) << c;
        EXPECT_EQ(Cutoff_Of_Text(Cutoff_Text(c)), c);
    }
    EXPECT_EQ(Cutoff_Of_Text(ThruCutoffText), std::nullopt);
    EXPECT_EQ(Cutoff_Of_Text(""), std::nullopt);
    EXPECT_EQ(Cutoff_Of_Text("5.693kHz (1"), 1);
    ResetAllState();
}

TEST_F(FilterEditorTest, OpeningShowsTheRealVoicesFiltersKeysItsPageOnceAndSendsNothing) {
    struct Case {
        int button;
        const FilterWindowDesign& design;
        const char* caption;
        std::vector<std::string> texts;
        std::vector<int> switches;
        std::array<int, 2> cutoffs;  // FilterCutoffs of filters 1 and 2
    };
    const Case cases[] = {
        {2,
         AfmFilterWindow,
         "Elem.1 AFM Filter   ",
         {"HPF", "264.3 Hz (040)", "EG", "LPF", "22.43kHz (127)", "EG", " 0", " 0", " 0"},
         {27, 38, 40, 45, 36},
         {40, 127}},
        {3,
         AwmFilterWindow,
         "Elem.2 AWM Filter  ",
         {"thru", "  ----------", "EG", "LPF", "5.693kHz (100)", "EG", " 0", " 6", " 0"},
         {27, 38, 42, 41, 36},
         {24, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design.name);
        ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(c.button));
        Forget();
        FilterEditorModel& m = Open(c.design);
        EXPECT_EQ(m.Caption, c.caption);
        EXPECT_EQ(m.Cell_Texts(), c.texts);
        EXPECT_TRUE(ParameterChanges().empty());
        EXPECT_EQ(sim->remoteSwitches, c.switches);
        EXPECT_EQ(sim->keyedPages, std::vector<int>{m.Design().synthPage});
        EXPECT_EQ(m.CurrentCell, F::Type1);
        EXPECT_TRUE(m.Slider.visible);
        EXPECT_EQ(FilterCutoffs(c.design.cutoffs, Filter1Cutoff), c.cutoffs[0]);
        EXPECT_EQ(FilterCutoffs(c.design.cutoffs, Filter2Cutoff), c.cutoffs[1]);
        EXPECT_EQ(m.CellMax, (std::vector<std::int16_t>{2, 127, 2, 1, 127, 2, 99, 7, 7}));
        EXPECT_EQ(m.CellMin, (std::vector<std::int16_t>{0, 0, 0, 0, 0, 0, 0, -7, -7}));
        EXPECT_EQ(m.ValueNames, (std::vector<std::string>{"Cutoff Type", "thru", "LPF", "HPF", "Cutoff Frequency",
                                                          "Cutoff Control", "EG", "LFO", "EG-VA"}));
        // Each list cell's names, value 0 first.
        const std::pair<int, std::vector<const char*>> lists[] = {{F::Type1, {"thru", "LPF", "HPF"}},
                                                                  {F::Control1, {"EG", "LFO", "EG-VA"}},
                                                                  {F::Type2, {"thru", "LPF"}},
                                                                  {F::Control2, {"EG", "LFO", "EG-VA"}}};
        for (const auto& [cell, names] : lists)
            for (std::size_t v = 0; v < names.size(); ++v)
                EXPECT_EQ(m.Cell_Text_To_Value(names[v], cell), static_cast<int>(v)) << cell << " " << names[v];
    }
}

// LPF to HPF at cutoff 127: the type goes out with its note, then the
// cutoff brought to 114 without a note, so that the voice, the synthesizer
// and the cell agree; the cutoff cell then offers 0 to 114.
TEST_F(FilterEditorTest, AHighPassTypeBringsACutoffAbove114DownAndSendsItWithoutANote) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    Store(AfmFilterWindow, F::Type1, 1);
    Store(AfmFilterWindow, F::Cutoff1, 127);
    FilterEditorModel& m = Open(AfmFilterWindow);
    ASSERT_EQ(m.Cell_Text(F::Type1), "LPF");
    Forget();

    m.Slider_Change(2);
    EXPECT_EQ(m.Cell_Text(F::Type1), "HPF");
    EXPECT_EQ(m.Cell_Text(F::Cutoff1), "11.64kHz (114)");
    EXPECT_EQ(FilterCutoffs(AfmCutoffs, Filter1Cutoff), 114);
    const std::vector<MidiBytes> expected = {FilterChange(0, 0, 2), AuditionNote[0], AuditionNote[1], AuditionNote[2],
                                             FilterChange(0, 1, 114)};
    EXPECT_EQ(Received(), expected);
    EXPECT_EQ(Loaded().AfmEditBuffer[AfmCutoff1], 114);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    m.Cell_Click(F::Cutoff1);
    EXPECT_EQ(m.Slider.top, 114);
    EXPECT_EQ(m.Slider.bottom, 0);
    EXPECT_EQ(m.Slider.value, 114);
    EXPECT_EQ(m.CellMax[F::Cutoff1], 127) << "the table stays";

    // Back to LPF the cutoff stays at 114 and sends nothing more for it.
    m.Cell_Click(F::Type1);
    Forget();
    m.Slider_Change(1);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{FilterChange(0, 0, 1)});
    EXPECT_EQ(m.Cell_Text(F::Cutoff1), "11.64kHz (114)");
    m.Cell_Click(F::Cutoff1);
    EXPECT_EQ(m.Slider.top, 127);
}

TEST_F(FilterEditorTest, AThruFilterRefusesItsCutoffAndShowsItAgainWhenItReturns) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    Store(AfmFilterWindow, F::Type1, 1);
    Store(AfmFilterWindow, F::Cutoff1, 90);
    FilterEditorModel& m = Open(AfmFilterWindow);
    const std::string shown = m.Cell_Text(F::Cutoff1);
    ASSERT_EQ(shown, "3.417kHz (090)");

    Forget();
    m.Slider_Change(0);
    EXPECT_EQ(m.Cell_Text(F::Cutoff1), "  ----------");
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{FilterChange(0, 0, 0)});
    EXPECT_EQ(FilterCutoffs(AfmCutoffs, Filter1Cutoff), 90);
    m.Cell_Click(F::Cutoff1);
    EXPECT_EQ(m.CurrentCell, F::Type1) << "the click changes nothing";
    EXPECT_EQ(m.Slider.value, 0);

    m.Slider_Change(1);
    EXPECT_EQ(m.Cell_Text(F::Cutoff1), shown);

    // A trough click above the thumb: from "thru" straight to "HPF" (a
    // step of 5 stopped at the top end), the cutoff at most 114.
    m.Slider_Change(0);
    Store(AfmFilterWindow, F::Cutoff1, 120);  // a cutoff dragged in meanwhile
    FilterCutoffs(AfmCutoffs, Filter1Cutoff) = 120;
    Forget();
    m.Slider_Change(m.Slider.value + 5);
    EXPECT_EQ(m.Slider.value, 2);
    EXPECT_EQ(m.Cell_Text(F::Type1), "HPF");
    EXPECT_EQ(m.Cell_Text(F::Cutoff1), "11.64kHz (114)");
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{FilterChange(0, 0, 2), FilterChange(0, 1, 114)}));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // Filter 2 offers "thru" and "LPF" only.
    m.Cell_Click(F::Type2);
    EXPECT_EQ(m.Slider.top, 1);
    EXPECT_EQ(m.Slider.bottom, 0);
    m.Slider_Change(5);
    EXPECT_EQ(m.Cell_Text(F::Type2), "LPF");
}

// A type byte without a name (a damaged file) shows an empty cell, which a
// selection does not take; its cutoff is shown and can be chosen (only
// "thru" refuses it) with all of 0-127 (only "HPF" lowers the top).
TEST_F(FilterEditorTest, ATypeWithoutANameShowsAnEmptyCellAndLeavesItsCutoffFree) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    Store(AfmFilterWindow, F::Type1, 3);
    Store(AfmFilterWindow, F::Cutoff1, 120);
    FilterEditorModel& m = Open(AfmFilterWindow);
    EXPECT_EQ(m.Cell_Text(F::Type1), "");
    EXPECT_EQ(m.Cell_Text(F::Cutoff1), Cutoff_Text(120));
    EXPECT_EQ(m.CurrentCell, NoSelectedCell) << "the first cell has no name";
    m.Cell_Click(F::Cutoff1);
    EXPECT_EQ(m.CurrentCell, F::Cutoff1);
    EXPECT_EQ(m.Slider.top, 127);
    EXPECT_EQ(m.Slider.value, 120);
    m.Cell_Click(F::Type1);
    EXPECT_EQ(m.CurrentCell, NoSelectedCell);
}

TEST_F(FilterEditorTest, SensitivitiesTravelInSignAndMagnitude) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    Store(AfmFilterWindow, F::LfoCutoffSensitivity, 0);
    Loaded().AfmEditBuffer[AfmLfoCutoffSensitivity] = 8;  // reads 0
    FilterEditorModel& m = Open(AfmFilterWindow);
    EXPECT_EQ(m.Cell_Text(F::LfoCutoffSensitivity), " 0");

    m.Cell_Click(F::VelocitySensitivity);
    Forget();
    m.Slider_Change(-3);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{FilterChange(2, 51, 11)});
    EXPECT_EQ(Notes(), AuditionNote);
    EXPECT_EQ(m.Cell_Text(F::VelocitySensitivity), "-3");

    // A stored 11 reads -3, and a cell showing -1 is selected at -1.
    Store(AfmFilterWindow, F::LfoCutoffSensitivity, -1);
    FilterEditorModel& again = Open(AfmFilterWindow);
    EXPECT_EQ(again.Cell_Text(F::VelocitySensitivity), "-3");
    again.Cell_Click(F::LfoCutoffSensitivity);
    EXPECT_EQ(again.CurrentCell, F::LfoCutoffSensitivity);
    EXPECT_EQ(again.Slider.value, -1);
}

// Mode 9: two AFM elements in slots 1 and 2, two AWM elements in slots 3 and 4.
TEST_F(FilterEditorTest, TheAwmWindowAddsThreeToItsSubAddressesAtItsElementsSlot) {
    Start(SynthSY77, 9);
    Choose(4);  // slot 3
    ASSERT_EQ(Loaded().CurrentElement, 3);
    Store(AwmFilterWindow, F::Control2, 0);  // a built voice may hold any byte there
    FilterEditorModel& m = Open(AwmFilterWindow);
    m.Cell_Click(F::Resonance);
    Forget();
    m.Slider_Change(40);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{FilterChange(0x45, 50, 40)});
    EXPECT_EQ(Loaded().AwmEditBuffer[AwmResonance], 40);
    m.Cell_Click(F::Control2);
    m.Slider_Change(2);
    EXPECT_EQ(ParameterChanges().back(), FilterChange(0x44, 2, 2));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Reset with cell 7 current: nine changes without notes (the type
// follow-ups among them send nothing), then cell 0 current with the slider
// at its value.
TEST_F(FilterEditorTest, ResetResendsTheNineOpeningValuesQuietlyAndEndsOnCellZero) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    FilterEditorModel& m = Open(AfmFilterWindow);
    const std::vector<std::string> opened = m.Cell_Texts();
    m.Slider_Change(1);  // HPF to LPF
    m.Cell_Click(F::Cutoff1);
    m.Slider_Change(127);
    m.Cell_Click(F::VelocitySensitivity);
    m.Slider_Change(-5);
    Forget();

    m.Command1_Click();
    const std::vector<MidiBytes> expected = {FilterChange(0, 0, 2),  FilterChange(0, 1, 40),  FilterChange(0, 2, 0),
                                             FilterChange(1, 0, 1),  FilterChange(1, 1, 127), FilterChange(1, 2, 0),
                                             FilterChange(2, 50, 0), FilterChange(2, 51, 0),  FilterChange(2, 52, 0)};
    EXPECT_EQ(ParameterChanges(), expected);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Loaded().ResetInProgress, 0);
    EXPECT_EQ(m.Cell_Texts(), opened);
    EXPECT_EQ(m.CurrentCell, F::Type1);
    EXPECT_EQ(m.Slider.top, 2);
    EXPECT_EQ(m.Slider.value, 2);
    EXPECT_EQ(FilterCutoffs(AfmCutoffs, Filter1Cutoff), 40);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A Reset that leaves the current cutoff above a restored high-pass top, or
// under a restored "thru", never puts the slider beyond its bounds.
TEST_F(FilterEditorTest, ResetKeepsTheSliderWithinItsBounds) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    Store(AfmFilterWindow, F::Cutoff1, 127);  // under HPF, as a file may hold it
    FilterEditorModel& m = Open(AfmFilterWindow);
    EXPECT_EQ(m.Cell_Text(F::Cutoff1), "22.43kHz (127)");
    m.Cell_Click(F::Cutoff1);
    EXPECT_EQ(m.Cell_Text(F::Cutoff1), "11.64kHz (114)") << "brought to the top when selected";
    EXPECT_EQ(m.Slider.value, 114);
    EXPECT_EQ(FilterCutoffs(AfmCutoffs, Filter1Cutoff), 114);
    m.Command1_Click();
    EXPECT_EQ(m.CurrentCell, F::Type1);
    EXPECT_LE(m.Slider.value, m.Slider.top);
    EXPECT_GE(m.Slider.value, m.Slider.bottom);

    // The AWM filter 1 opened as "thru": switched on, its cutoff moved and
    // current, then Reset: the cutoff cell shows dashes again and keeps the
    // cutoff the window opened with; the slider ends beside "thru".
    Choose(3);
    FilterEditorModel& a = Open(AwmFilterWindow);
    a.Slider_Change(1);
    a.Cell_Click(F::Cutoff1);
    ASSERT_EQ(a.CurrentCell, F::Cutoff1);
    a.Slider_Change(30);
    a.Command1_Click();
    EXPECT_EQ(a.Cell_Text(F::Type1), "thru");
    EXPECT_EQ(a.Cell_Text(F::Cutoff1), "  ----------");
    EXPECT_EQ(FilterCutoffs(AwmCutoffs, Filter1Cutoff), 24);
    EXPECT_EQ(a.CurrentCell, F::Type1);
    EXPECT_EQ(a.Slider.top, 2);
    EXPECT_EQ(a.Slider.value, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Each window's opening sets only its own cutoffs; "Scaling" hands over what
// the window shows, or remembers for a "thru" filter.
TEST_F(FilterEditorTest, EachWindowHandsItsOwnTwoCutoffsToItsScalingKind) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(3));
    FilterEditorModel& a = Open(AwmFilterWindow);
    Choose(2);
    FilterEditorModel& f = Open(AfmFilterWindow);
    EXPECT_EQ(FilterCutoffs(AwmCutoffs, Filter1Cutoff), 24);
    EXPECT_EQ(FilterCutoffs(AwmCutoffs, Filter2Cutoff), 100);

    f.Hand_Cutoffs_To_Scaling();
    a.Hand_Cutoffs_To_Scaling();
    EXPECT_EQ(Scaling_Cutoffs(AfmCutoffScalingKind), (std::array<std::int16_t, 2>{40, 127}));
    EXPECT_EQ(Scaling_Cutoffs(AwmCutoffScalingKind), (std::array<std::int16_t, 2>{24, 100}));

    // A cutoff shown from outside shows in its cell and is its filter's
    // cutoff; a type cell is not written, and nothing is sent.
    Forget();
    f.Show_Cutoff(F::Cutoff2, 66);
    f.Show_Cutoff(F::Type2, 2);
    EXPECT_EQ(f.Cell_Text(F::Cutoff2), "1.000kHz (066)");
    EXPECT_EQ(FilterCutoffs(AfmCutoffs, Filter2Cutoff), 66);
    EXPECT_EQ(f.Cell_Text(F::Type2), "LPF");
    EXPECT_TRUE(arrivals.empty());
}

// The cutoff scaling windows find the filter window of their element while
// it is open, and none once it has closed; a window opened in its place is
// the one found.
TEST_F(FilterEditorTest, TheOpenFilterWindowOfEachElementIsFoundUntilItCloses) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(3));
    EXPECT_EQ(Open_Filter_Editor(ElementKind::Afm), nullptr);
    FilterEditorModel& a = Open(AwmFilterWindow);
    Choose(2);
    FilterEditorModel& f = Open(AfmFilterWindow);
    EXPECT_EQ(Open_Filter_Editor(ElementKind::Afm), &f);
    EXPECT_EQ(Open_Filter_Editor(ElementKind::Awm), &a);
    EXPECT_EQ(Open_Filter_Editor(ElementKind::None), nullptr);
    FilterEditorModel& again = Open(AfmFilterWindow);
    EXPECT_EQ(Open_Filter_Editor(ElementKind::Afm), &again) << "the window loaded in its place";
    afm.reset();
    EXPECT_EQ(Open_Filter_Editor(ElementKind::Afm), nullptr);
    EXPECT_EQ(Open_Filter_Editor(ElementKind::Awm), &a);
    awm.reset();
    EXPECT_EQ(Open_Filter_Editor(ElementKind::Awm), nullptr);
}

}  // namespace
}  // namespace corvane
