// The AWM wave and sensitivity window's model on the real "GrandPiano" voice
// (its AWM element in slot 2) and on built AWM voices of both models: what
// opening shows, what each cell, slider, button and wave choice sends, the
// guards of its three sliders, Reset, and the wave list's refusal.
#include <gtest/gtest.h>

#include <algorithm>

#include "editors/element/AwmEditor.h"
#include "editors/element/TestGrid.h"
#include "librarian/WaveNames.h"
#include "platform/Wiring.h"
#include "support/AuditionNote.h"
#include "support/NamesFilesFixture.h"

namespace corvane {
namespace {

using namespace test;
namespace C = AwmCell;

MidiBytes AwmChange(int slot, int parameter, int high, int low) {
    return {0xF0,
            0x43,
            0x10,
            0x34,
            0x07,
            static_cast<std::uint8_t>(32 * (slot - 1)),
            0x00,
            static_cast<std::uint8_t>(parameter),
            static_cast<std::uint8_t>(high),
            static_cast<std::uint8_t>(low),
            0xF7};
}
using test::AuditionNote;
// Page 257 keyed by remote switches.
const std::vector<int> AwmPageSwitches = {27, 38, 41, 43, 36};

constexpr int FineParam = 4, NoteParam = 3, ModeParam = 2, KeyVelocityParam = 0x60, RateVelocityParam = 0x61;
constexpr int SourceParam = 0, NumberParam = 1;

class AwmEditorTest : public TestGridOn<LiveEditFixture> {
protected:
    void SetUp() override {
        TestGridOn<LiveEditFixture>::SetUp();
        Initialise_Wave_Names();
    }
    // The real voice, its AWM element (slot 2) chosen.
    void OpenGrandPiano() {
        ASSERT_NO_FATAL_FAILURE(OpenGrandPianoAwm());
        slot_ = 2;
    }
    // A built voice of one AWM element (slot 1) in a set of `model`; an SY99
    // with its names files in the program folder.
    void StartAwmVoice(int model) {
        if (model == SynthSY99) WriteNamesFiles(prog);
        ASSERT_NO_FATAL_FAILURE(Start(model, 5));
        Load_Voice_Editor(2);
        ASSERT_EQ(Loaded().ElementIsAwm, -1);
        Loaded().EditorLoading = -1;
        slot_ = 1;
    }
    AwmEditorModel& Open() {
        editor = std::make_unique<AwmEditorModel>();
        editor->Form_Load({});
        Forget();
        return *editor;
    }
    void Forget() {
        arrivals.clear();
        sim->remoteSwitches.clear();
        sim->keyedPages.clear();
        services.ui.boxes.clear();
    }
    MidiBytes Change(int parameter, int value) const { return AwmChange(slot_, parameter, value >> 7, value & 127); }
    const AwmElement& Awm() const { return Loaded().AwmEditBuffer; }

    std::unique_ptr<AwmEditorModel> editor;
    int slot_ = 2;
};

TEST_F(AwmEditorTest, OpeningTheRealVoiceShowsItsAwmElementSendsNothingAndSelectsKeyVelocity) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    Forget();
    editor = std::make_unique<AwmEditorModel>();
    std::vector<int> switchesWhenShown{-1};
    editor->Form_Load([&] { switchesWhenShown = sim->remoteSwitches; });
    const AwmEditorModel& e = *editor;

    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_TRUE(Notes().empty());
    EXPECT_TRUE(switchesWhenShown.empty());
    EXPECT_EQ(sim->remoteSwitches, AwmPageSwitches);
    EXPECT_EQ(e.Caption, "Elem.2 AWM Wave & Sensitivity  ");
    EXPECT_EQ(e.Cell_Texts(), (std::vector<std::string>{" 0", "C3", " 6", e.Cell_Text(C::AmplitudeModulation), " 3"}));
    EXPECT_FALSE(e.NoteEnabled);
    EXPECT_FALSE(e.FixedSliders[1].enabled);
    EXPECT_EQ(e.FrequencyMode, 0);
    EXPECT_EQ(e.RateVelocityCaption, Awm()[110] == 1 ? "Rate Velocity Switch (On)" : "Rate Velocity Switch (Off)");
    EXPECT_EQ(e.WaveSource, 0);
    EXPECT_EQ(e.WaveIndex, 0);
    EXPECT_EQ(e.WaveItems.size(), 112u);
    EXPECT_EQ(e.ListSource, 0);
    // SY77: "Internal", "Preset 2" and "Edit" off.
    EXPECT_FALSE(e.WaveSourceEnabled[3]);
    EXPECT_FALSE(e.WaveSourceEnabled[4]);
    EXPECT_FALSE(e.EditEnabled);

    EXPECT_EQ(e.CurrentCell, C::KeyVelocity);
    EXPECT_EQ(e.SensitivitySliderCell, C::KeyVelocity);
    EXPECT_TRUE(e.Slider.visible);
    EXPECT_EQ(e.Slider.top, 7);
    EXPECT_EQ(e.Slider.bottom, -7);
    EXPECT_EQ(e.Slider.value, 6);
    EXPECT_EQ(e.Focus, 2);
    EXPECT_EQ(e.FixedSliders[0].top, 63);
    EXPECT_EQ(e.FixedSliders[0].bottom, -64);
    EXPECT_EQ(e.FixedSliders[0].value, 0);
    EXPECT_EQ(e.FixedSliders[1].top, 127);
    EXPECT_EQ(AwmParamNumbers(AwmControl::Cells, C::KeyVelocity), 96);
    EXPECT_EQ(AwmParamNumbers(AwmControl::FrequencyMode, 1), 2);
    EXPECT_EQ(AwmParamNumbers(2, 0), 0) << "an empty entry";
}

// Each cell's slider sends its own value, encoded as the element holds it.
TEST_F(AwmEditorTest, SliderStepsSendTheirCellsValuesEncodedWithAnAuditionNote) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    AwmEditorModel& e = Open();
    struct Case {
        int cell, value, parameter, sent;
        const char* text;
    };
    const Case cases[] = {
        {C::Fine, -64, FineParam, 0x00, "-64"},
        {C::Fine, 63, FineParam, 0x7F, " 63"},
        {C::KeyVelocity, -7, KeyVelocityParam, 0x0F, "-7"},
        {C::KeyVelocity, 7, KeyVelocityParam, 0x07, " 7"},
        {C::AmplitudeModulation, -1, 0x62, 0x09, "-1"},
        {C::PitchModulation, 0, 5, 0x00, " 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        e.Label1_Click(c.cell);
        Forget();
        e.Slider_Change(AwmEditorModel::SliderOf(c.cell), c.value);
        EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(c.parameter, c.sent)});
        EXPECT_EQ(Notes(), AuditionNote);
        EXPECT_EQ(e.Cell_Text(c.cell), c.text);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(AwmEditorTest, AStoredKeyVelocityOf10ShowsMinus2) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    Send_AWM_Row(AwmControl::Cells, C::KeyVelocity, -2);
    ASSERT_EQ(Awm()[109], 10);
    EXPECT_EQ(Open().Cell_Text(C::KeyVelocity), "-2");
}

// Selecting the fine or note cell after a sensitivity cell hides slider 2,
// also when slider 0 takes the focus (its cell made current first): slider 2
// can then send nothing, least of all into the fine cell. Captions take no
// click; the current cell selected again sends nothing.
TEST_F(AwmEditorTest, TheFineAndNoteSlidersStandAloneAndSlider2GoesWithItsSensitivityCell) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    AwmEditorModel& e = Open();

    e.Label1_Click(C::AmplitudeModulation);
    EXPECT_EQ(e.Slider.top, 7);
    EXPECT_EQ(e.Slider.bottom, -7);
    e.Label1_Click(C::PitchModulation);
    EXPECT_EQ(e.SensitivitySliderCell, C::PitchModulation);
    EXPECT_EQ(e.Slider.top, 7);
    EXPECT_EQ(e.Slider.bottom, 0);
    EXPECT_EQ(e.Slider.value, 3);

    for (const int caption : {21, 23, 25, 27}) e.Label1_Click(caption);
    EXPECT_EQ(e.CurrentCell, C::PitchModulation);
    EXPECT_EQ(e.SensitivitySliderCell, C::PitchModulation);

    e.VScroll1_GotFocus(0);
    EXPECT_EQ(e.CurrentCell, C::Fine);
    EXPECT_FALSE(e.Slider.visible);
    EXPECT_EQ(e.SensitivitySliderCell, NoSelectedCell);
    EXPECT_EQ(e.Focus, 0);
    e.Slider_Change(2, 6);
    EXPECT_TRUE(arrivals.empty()) << "a hidden slider sends nothing";
    EXPECT_EQ(e.Cell_Text(C::Fine), " 0");

    // Slider 0 again: its cell selected again, nothing sent.
    e.Label1_Click(C::Fine);
    e.VScroll1_GotFocus(0);
    EXPECT_TRUE(arrivals.empty());
    e.Slider_Change(0, 5);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(FineParam, 69)});
    EXPECT_EQ(e.Cell_Text(C::PitchModulation), " 3");

    // A disabled note cell and slider take nothing.
    Forget();
    e.Label1_Click(C::Note);
    e.VScroll1_GotFocus(1);
    e.Slider_Change(1, 70);
    EXPECT_EQ(e.CurrentCell, C::Fine);
    EXPECT_TRUE(arrivals.empty());

    // The sensitivity cell again, then the current one once more.
    e.Label1_Click(C::KeyVelocity);
    e.Label1_Click(C::KeyVelocity);
    EXPECT_EQ(e.SensitivitySliderCell, C::KeyVelocity);
    EXPECT_TRUE(e.Slider.visible);
    EXPECT_EQ(e.Focus, 2);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(AwmEditorTest, FrequencyModeAndRateVelocitySwitchSendAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    AwmEditorModel& e = Open();

    e.Option1_Choose(1);
    EXPECT_TRUE(e.NoteEnabled);
    EXPECT_TRUE(e.FixedSliders[1].enabled);
    EXPECT_EQ(e.CurrentCell, C::Note);
    EXPECT_FALSE(e.Slider.visible);
    EXPECT_EQ(e.FixedSliders[1].value, 60);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(ModeParam, 1)});
    EXPECT_EQ(Notes(), AuditionNote);

    Forget();
    e.Slider_Change(1, 62);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(NoteParam, 62)});
    EXPECT_EQ(e.Cell_Text(C::Note), "D3");

    Forget();
    e.Option1_Choose(0);
    EXPECT_FALSE(e.NoteEnabled);
    EXPECT_FALSE(e.FixedSliders[1].enabled);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(ModeParam, 0)});
    Forget();
    e.Slider_Change(1, 64);
    e.Option1_Choose(0);
    EXPECT_TRUE(arrivals.empty());

    const int ticked = Awm()[110] == 1 ? 0 : 1;
    e.Check1_Choose(ticked);
    EXPECT_EQ(e.RateVelocityCaption, ticked ? "Rate Velocity Switch (On)" : "Rate Velocity Switch (Off)");
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{Change(RateVelocityParam, ticked)});
    e.Check1_Choose(1 - ticked);
    e.Check1_Choose(1);
    EXPECT_EQ(e.RateVelocityCaption, "Rate Velocity Switch (On)");
    EXPECT_EQ(Awm()[110], 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Reset sends what changed since opening (and the wave shown), without a
// note; a note cell current under a mode now "Normal" gives way to the key
// velocity cell.
TEST_F(AwmEditorTest, ResetSendsWhatChangedAndTheWaveShownWithoutANote) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    const int source = Awm()[0], number = Awm()[2];
    AwmEditorModel& e = Open();

    e.Slider_Change(2, -3);
    Forget();
    e.Command1_Click(0);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{Change(KeyVelocityParam, 6), Change(SourceParam, source),
                                                          Change(NumberParam, number)}));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Loaded().ResetInProgress, 0);
    EXPECT_EQ(e.Cell_Text(C::Fine), " 0");
    EXPECT_EQ(e.Cell_Text(C::KeyVelocity), " 6");
    EXPECT_EQ(e.CurrentCell, C::KeyVelocity);
    EXPECT_EQ(e.Slider.value, 6);

    // Normal changed to Fixed with the note cell current, and another wave.
    e.Option1_Choose(1);
    e.Slider_Change(1, 72);
    e.Combo2_Choose(20);
    Forget();
    e.Command1_Click(0);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{Change(NoteParam, 60), Change(ModeParam, 0),
                                                          Change(SourceParam, source), Change(NumberParam, number)}));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(e.WaveIndex, number);
    EXPECT_FALSE(e.NoteEnabled);
    EXPECT_EQ(e.CurrentCell, C::KeyVelocity);
    EXPECT_EQ(e.SensitivitySliderCell, C::KeyVelocity);
    EXPECT_TRUE(e.Slider.visible);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    // A Reset with the fine cell current keeps it; slider 0 stands at its value.
    e.Label1_Click(C::Fine);
    e.Slider_Change(0, -10);
    Forget();
    e.Command1_Click(0);
    EXPECT_EQ(ParameterChanges().front(), Change(FineParam, 64));
    EXPECT_EQ(e.CurrentCell, C::Fine);
    EXPECT_EQ(e.FixedSliders[0].value, 0);
}

// The rate velocity switch changed since opening goes back with the Reset:
// ticked or not as it opened, its caption with it, and sent (parameter 97)
// without a note; unchanged, it sends nothing.
TEST_F(AwmEditorTest, ResetSetsTheRateVelocitySwitchBackAndSendsItWithoutANote) {
    for (const int opened : {0, 1}) {
        SCOPED_TRACE(opened);
        ASSERT_NO_FATAL_FAILURE(StartAwmVoice(SynthSY77));
        Store(TestGridCell::RateVelocity, opened);
        AwmEditorModel& e = Open();
        ASSERT_EQ(e.RateVelocity, opened);
        const MidiBytes switchBack = Change(RateVelocityParam, opened);

        e.Check1_Choose(1 - opened);
        ASSERT_EQ(Awm()[110], 1 - opened);
        Forget();
        e.Command1_Click(0);
        const std::vector<MidiBytes> sent = ParameterChanges();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), switchBack), 1);
        EXPECT_TRUE(Notes().empty());
        EXPECT_EQ(e.RateVelocity, opened);
        EXPECT_EQ(e.RateVelocityCaption, opened ? "Rate Velocity Switch (On)" : "Rate Velocity Switch (Off)");
        EXPECT_EQ(Awm()[110], opened);
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

        // Nothing changed since: the Reset sends no switch.
        Forget();
        e.Command1_Click(0);
        for (const MidiBytes& m : ParameterChanges()) EXPECT_NE(m[7], RateVelocityParam);
        EXPECT_EQ(e.RateVelocity, opened);
    }
}

TEST_F(AwmEditorTest, Sy77WaveChoicesSendSourceAndNumberByTheItemsFirstLetter) {
    ASSERT_NO_FATAL_FAILURE(StartAwmVoice(SynthSY77));
    AwmEditorModel& e = Open();

    e.Option3D1_Choose(1);  // "Card", the list at its opening wave
    ASSERT_EQ(e.WaveItems.size(), 2u);
    ASSERT_EQ(e.WaveItems[1].front(), 'C');
    Forget();
    e.Combo2_Choose(1);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{AwmChange(1, 0, 0, 1), AwmChange(1, 1, 0, 1)}));
    EXPECT_EQ(Received()[0], (MidiBytes{0xF0, 0x43, 0x10, 0x34, 0x07, 0x00, 0x00, 0x00, 0x00, 0x01, 0xF7}));

    // The presets, at 100; then "Card": the second of the two, sent the same.
    e.Option3D1_Choose(0);
    e.Combo2_Choose(100);
    EXPECT_EQ(ParameterChanges().back(), AwmChange(1, 1, 0, 100));
    Forget();
    e.Option3D1_Choose(1);
    EXPECT_EQ(e.WaveIndex, 1);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{AwmChange(1, 0, 0, 1), AwmChange(1, 1, 0, 1)}));

    // "AFM" lists nothing on an SY77: nothing is sent.
    Forget();
    e.Option3D1_Choose(2);
    EXPECT_TRUE(e.WaveItems.empty());
    EXPECT_TRUE(arrivals.empty());
    // A disabled source takes no click.
    e.Option3D1_Choose(4);
    EXPECT_EQ(e.WaveSource, 2);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(AwmEditorTest, Sy99WaveNumbersAbove127TakeTheHighByteAndShowAgainOnReopening) {
    ASSERT_NO_FATAL_FAILURE(StartAwmVoice(SynthSY99));
    AwmEditorModel& e = Open();
    e.Option3D1_Choose(0);
    ASSERT_EQ(e.WaveItems.size(), 155u);
    Forget();
    e.Combo2_Choose(130);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{AwmChange(1, 0, 0, 0), AwmChange(1, 1, 1, 2)}));
    EXPECT_EQ(Loaded().CurSY99ElementWaves[1].b, (std::array<Byte, 3>{0, 1, 2}));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

    EXPECT_EQ(Open().WaveIndex, 130);
    EXPECT_EQ(editor->WaveSource, 0);
    editor->Combo2_Choose(5);
    EXPECT_EQ(Open().WaveIndex, 5);

    // Choosing "Preset 2": the source button's index is the source sent.
    Forget();
    editor->Option3D1_Choose(4);
    EXPECT_EQ(editor->WaveItems.size(), 112u);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{AwmChange(1, 0, 0, 4), AwmChange(1, 1, 0, 5)}));
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// "Internal" without the synthesizer's wave data: the filler warns and keeps
// the list, and the button of the source it holds goes on again, sending
// nothing; a Reset then still sends the source of the list it shows.
TEST_F(AwmEditorTest, InternalRefusedByTheFillerSelectsTheListsSourceAgainAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartAwmVoice(SynthSY99));
    prog.Write(WavSampsFileName, Bytes(10, 0));
    AwmEditorModel& e = Open();
    e.Option3D1_Choose(0);
    e.Combo2_Choose(40);
    Forget();

    ASSERT_TRUE(e.WaveSourceEnabled[3]) << "a synthesizer is connected";
    e.Option3D1_Choose(3);
    EXPECT_EQ(e.WaveSource, 0);
    EXPECT_EQ(e.ListSource, 0);
    EXPECT_EQ(e.WaveIndex, 40);
    EXPECT_EQ(e.WaveItems.size(), 155u);
    EXPECT_TRUE(arrivals.empty());
    ASSERT_EQ(services.ui.boxes.size(), 1u);
    EXPECT_EQ(services.ui.boxes[0].text,
              "Can't locate internal waveform data - try re-initialising SY_Buffer on startup");
    EXPECT_FALSE(e.EditEnabled);

    // With the wave data there, "Internal" lists the 64 waves and "Edit" is on.
    WriteNamesFiles(prog);
    Forget();
    e.Option3D1_Choose(3);
    EXPECT_EQ(e.WaveSource, 3);
    EXPECT_EQ(e.WaveItems.size(), 64u);
    EXPECT_TRUE(e.EditEnabled);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{AwmChange(1, 0, 0, 3), AwmChange(1, 1, 0, 40)}));
}

// A pitch modulation byte of 147 (a damaged file): selected, the cell shows
// the bound it is brought to; a Reset then sends 147 again (its text
// changed back), of which the voice keeps 19, and the cell shows 19.
TEST_F(AwmEditorTest, ADamagedByteShowsWhatTheVoiceHoldsOnceAResetSentIt) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano());
    constexpr std::size_t PitchModulationByte = 6;
    Loaded().AwmEditBuffer[PitchModulationByte] = 147;
    AwmEditorModel& e = Open();
    EXPECT_EQ(e.Cell_Text(C::PitchModulation), " 147");
    e.Label1_Click(C::PitchModulation);
    EXPECT_EQ(e.Cell_Text(C::PitchModulation), " 7");
    EXPECT_TRUE(ParameterChanges().empty());
    e.Slider_Change(2, 6);
    EXPECT_EQ(Awm()[PitchModulationByte], 6);

    Forget();
    e.Command1_Click(0);
    ASSERT_FALSE(ParameterChanges().empty());
    EXPECT_EQ(ParameterChanges().front(), AwmChange(2, 5, 1, 19)) << "then the wave shown";
    EXPECT_EQ(Awm()[PitchModulationByte], 19);
    EXPECT_EQ(e.Cell_Text(C::PitchModulation), " 19");
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A fixed note above 127 has no name among notes 0-127: selecting its cell
// says so and takes 0.
TEST_F(AwmEditorTest, ANoteWithoutANameSaysSoAndCountsAs0) {
    ASSERT_NO_FATAL_FAILURE(StartAwmVoice(SynthSY77));
    Send_AWM_Row(AwmControl::FrequencyMode, 1, 1);
    Loaded().AwmEditBuffer[4] = 128;
    AwmEditorModel& e = Open();
    EXPECT_EQ(e.Cell_Text(C::Note), "G#8");
    EXPECT_TRUE(services.ui.boxes.empty()) << "nothing is taken from it while it opens";
    e.Label1_Click(C::Note);
    ASSERT_EQ(services.ui.boxes.size(), 1u);
    EXPECT_EQ(services.ui.boxes[0].text, "Can't find Note G#8");
    EXPECT_EQ(e.FixedSliders[1].value, 0);
    EXPECT_EQ(e.CurrentCell, C::Note);
    EXPECT_TRUE(arrivals.empty());
    e.Slider_Change(1, 1);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmChange(1, NoteParam, 0, 1)});
    EXPECT_EQ(e.Cell_Text(C::Note), "C#-2");
}

// "Edit" loads the wave and sample editor and unloads it again when its
// Tag reports a failed initialisation; closing the window closes it.
TEST_F(AwmEditorTest, EditLoadsTheWaveEditorAndClosingUnloadsIt) {
    ASSERT_NO_FATAL_FAILURE(StartAwmVoice(SynthSY99));
    std::vector<std::string> done;
    std::string tag = "False";
    Wiring& w = ProgramWiring();
    w.Load_Window = [&](const std::string& name) {
        done.push_back("Load " + name);
        return true;
    };
    w.Window_Tag = [&](const std::string&) { return tag; };
    w.Show_Window = [&](const std::string& name) { done.push_back("Show " + name); };
    w.Unload_Window = [&](const std::string& name) { done.push_back("Unload " + name); };
    w.Unload_Wave_Sample_Editor = [&] { done.push_back("Unload_Wave_Sample_Editor"); };

    AwmEditorModel& e = Open();
    e.Command1_Click(1);
    EXPECT_TRUE(done.empty()) << "\"Edit\" is off";
    e.Option3D1_Choose(3);
    ASSERT_TRUE(e.EditEnabled);
    e.Command1_Click(1);
    EXPECT_EQ(done, (std::vector<std::string>{"Load Wave_Sample_Editor", "Show Wave_Sample_Editor"}));
    done.clear();
    tag = "True";
    e.Command1_Click(1);
    EXPECT_EQ(done, (std::vector<std::string>{"Load Wave_Sample_Editor", "Unload Wave_Sample_Editor"}));
    done.clear();
    e.Form_QueryUnload();
    EXPECT_EQ(done, std::vector<std::string>{"Unload_Wave_Sample_Editor"});
}

}  // namespace
}  // namespace corvane
