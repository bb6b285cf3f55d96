// The LFO windows' models on the real "GrandPiano" voice (slot 1 "Afm1",
// slot 2 "Awm1") and on a four-element voice (slots 1 and 2 AFM): what they
// show and key at opening, what a step sends, the wave pictures, the slider
// limits, reading texts back, the two endings of Reset, and wave bytes that
// have no name.
#include <gtest/gtest.h>

#include "editors/element/LfoEditors.h"
#include "midi/LiveEditSupport.h"
#include "shell/EditorToolbar.h"
#include "support/AuditionNote.h"
#include "support/Fixtures.h"
#include "voicedata/VoiceStore.h"

namespace corvane {
namespace {

using namespace test;
namespace LfoC = LfoCell;

constexpr int AfmGroup = 0x05;
constexpr int AwmGroup = 0x07;

MidiBytes ElementChange(int group, int slot, int parameter, int value) {
    return {0xF0,
            0x43,
            0x10,
            0x34,
            static_cast<std::uint8_t>(group),
            static_cast<std::uint8_t>(32 * (slot - 1)),
            0x00,
            static_cast<std::uint8_t>(parameter),
            0x00,
            static_cast<std::uint8_t>(value),
            0xF7};
}
using test::AuditionNote;

// AfmElement bytes of the LFO cells.
constexpr std::size_t AfmMainSpeedByte = 283;
constexpr std::size_t AfmMainWaveByte = 288;
constexpr std::size_t AfmSubWaveByte = 291;
constexpr std::size_t AfmSubModeByte = 293;

class LfoEditorsTest : public LiveEditFixture {
protected:
    // The real voice opened, the element of `button` chosen on the toolbar
    // and an editor button pressed.
    void OpenGrandPiano(std::int16_t button) {
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
        Choose(button);
    }
    void Choose(std::int16_t button) {
        Load_Voice_Editor(button);
        Loaded().EditorLoading = -1;
    }
    // Opens a window's model; nothing recorded before it opens.
    template <class Model>
    Model& Open() {
        Forget();
        auto model = std::make_unique<Model>();
        Model& m = *model;
        model->Form_Load({});
        grid = std::move(model);
        return m;
    }
    void Forget() {
        arrivals.clear();
        sim->remoteSwitches.clear();
        sim->keyedPages.clear();
    }
    // A value stored and sent as an earlier window would have.
    static void Store(std::span<const EditorCell> rows, int cell, int value, ElementKind kind) {
        Send_Element_Cell(rows[static_cast<std::size_t>(cell)], value, kind);
    }

    std::unique_ptr<LfoEditorModel> grid;
};

TEST_F(LfoEditorsTest, TheAfmWindowOpensOnSlotOneShowingItsValuesAndKeyingPage244) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    AfmLfoModel& m = Open<AfmLfoModel>();
    EXPECT_EQ(m.Caption, "Elem.1 AFM LFO ");
    EXPECT_EQ(m.Cell_Texts(), (std::vector<std::string>{"Triangle", " 65", " 0", " 0", " 0", " 0", " 0", "Triangle",
                                                        " 80", "Delay", " 0", " 0"}));
    EXPECT_EQ(m.WaveImages, (std::vector<int>{0, 0}));
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 40, 40, 36}));
    EXPECT_EQ(sim->keyedPages, std::vector<int>{244});
    EXPECT_EQ(m.CurrentCell, LfoC::Wave);
    EXPECT_EQ(m.Slider.value, 0);
    EXPECT_TRUE(m.Slider.visible);
}

TEST_F(LfoEditorsTest, TheAwmWindowOpensOnSlotTwoShowingItsValuesAndKeyingPage261) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(3));
    AwmLfoModel& m = Open<AwmLfoModel>();
    EXPECT_EQ(m.Caption, "Elem.2 AWM LFO ");
    ASSERT_EQ(m.CellCount(), AwmLfoCellCount);
    EXPECT_EQ(m.Cell_Text(LfoC::Speed), " 54");
    EXPECT_EQ(m.Cell_Text(LfoC::DelayTime), " 19");
    EXPECT_EQ(m.WaveImages.size(), 1u);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(sim->remoteSwitches, (std::vector<int>{27, 38, 42, 37, 36}));
    EXPECT_EQ(sim->keyedPages, std::vector<int>{261});
    EXPECT_EQ(m.CurrentCell, LfoC::Wave);
}

// Slot 2 of a four-element voice is its second AFM element: the main LFO
// speed goes to sub-address 20h and lands in that element's byte 283.
TEST_F(LfoEditorsTest, AStepInTheSecondAfmElementGoesToItsSubAddressAndByte) {
    Start(SynthSY77, 9);
    Choose(3);
    ASSERT_EQ(Loaded().CurrentElement, 2);
    ASSERT_EQ(ElementOfSlot(9, 2).kind, ElementKind::Afm);
    AfmLfoModel& m = Open<AfmLfoModel>();
    EXPECT_EQ(m.Caption, "Elem.2 AFM LFO ");
    m.Cell_Click(LfoC::Speed);
    EXPECT_TRUE(ParameterChanges().empty()) << "selecting sends nothing";
    m.Slider_Change(50);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(AfmGroup, 2, 0x0D, 0x32)});
    EXPECT_EQ(Notes(), AuditionNote);
    EXPECT_EQ(m.Cell_Text(LfoC::Speed), " 50");
    EXPECT_EQ(Loaded().AfmEditBuffer[AfmMainSpeedByte], 50);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Every main wave sent as its place in the list, with its own picture; the
// AWM window sends it in group 7 as parameter 23, the AFM window in group 5
// as parameter 18.
TEST_F(LfoEditorsTest, TheMainWaveIsSentAsItsPlaceAndShowsItsOwnPicture) {
    const char* const names[] = {"Triangle", "Saw Down", "Saw Up", "Square", "Sine", "Sample&Hold"};
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(3));
    AwmLfoModel& awm = Open<AwmLfoModel>();
    awm.Slider_Change(4);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(AwmGroup, 2, 0x17, 0x04)});
    EXPECT_EQ(awm.Cell_Text(LfoC::Wave), "Sine");
    EXPECT_EQ(awm.WaveImages[0], 4);

    Choose(2);
    AfmLfoModel& afm = Open<AfmLfoModel>();
    for (int v : {5, 4, 3, 2, 1, 0}) {
        Forget();
        afm.Slider_Change(v);
        EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(AfmGroup, 1, 0x12, v)});
        EXPECT_EQ(afm.Cell_Text(LfoC::Wave), names[v]);
        EXPECT_EQ(afm.WaveImages, (std::vector<int>{v, 0})) << "the sub wave's picture stays";
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The sub wave list has four names; its pictures are those of the same
// shapes among the six: Square Image1(3), Sample&Hold Image1(5).
TEST_F(LfoEditorsTest, TheSubWaveReadsItsOwnListAndShowsTheSameShapesPicture) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    Store(AfmLfoCells(), LfoC::SubWave, 2, ElementKind::Afm);
    AfmLfoModel& m = Open<AfmLfoModel>();
    EXPECT_EQ(m.Cell_Text(LfoC::SubWave), "Square");
    EXPECT_EQ(m.WaveImages[1], 3);

    m.Cell_Click(LfoC::SubWave);
    EXPECT_EQ(m.Slider.value, 2);
    EXPECT_EQ(m.Slider.top, 3);
    EXPECT_EQ(m.Slider.bottom, 0);
    m.Slider_Change(3);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{ElementChange(AfmGroup, 1, 0x15, 0x03)});
    EXPECT_EQ(m.Cell_Text(LfoC::SubWave), "Sample&Hold");
    EXPECT_EQ(m.WaveImages, (std::vector<int>{0, 5}));
    m.Slider_Change(4);
    EXPECT_EQ(m.Slider.value, 3) << "3 is the top";

    const std::pair<const char*, int> shapes[] = {{"Triangle", 0}, {"Saw Down", 1}, {"Square", 3}};
    for (int v = 2; v >= 0; --v) {
        m.Slider_Change(v);
        EXPECT_EQ(m.Cell_Text(LfoC::SubWave), shapes[v].first);
        EXPECT_EQ(m.WaveImages[1], shapes[v].second);
    }
    EXPECT_EQ(Loaded().AfmEditBuffer[AfmSubWaveByte], 0);
}

TEST_F(LfoEditorsTest, EachCellOffersItsOwnRangeOnTheSlider) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    const int afmTops[] = {5, 99, 99, 127, 127, 127, 99, 3, 99, 1, 99, 127};
    AfmLfoModel& afm = Open<AfmLfoModel>();
    for (int c = AfmLfoCellCount - 1; c >= 0; --c) {
        afm.Cell_Click(c);
        EXPECT_EQ(afm.CurrentCell, c);
        EXPECT_EQ(afm.Slider.top, afmTops[c]) << c;
        EXPECT_EQ(afm.Slider.bottom, 0) << c;
    }
    afm.Cell_Click(LfoC::SubDecayMode);
    afm.Slider_Change(1);
    EXPECT_EQ(afm.Cell_Text(LfoC::SubDecayMode), "Decay");
    afm.Slider_Change(2);
    EXPECT_EQ(afm.Cell_Text(LfoC::SubDecayMode), "Decay");
    EXPECT_EQ(Loaded().AfmEditBuffer[AfmSubModeByte], 1);

    Choose(3);
    AwmLfoModel& awm = Open<AwmLfoModel>();
    for (int c = AwmLfoCellCount - 1; c >= 0; --c) {
        awm.Cell_Click(c);
        EXPECT_EQ(awm.Slider.top, afmTops[c]) << c;
        EXPECT_EQ(awm.Slider.bottom, 0) << c;
    }
    EXPECT_TRUE(ParameterChanges().empty()) << "selecting sends nothing";
}

TEST_F(LfoEditorsTest, ACellsTextReadsBackAsItsPlaceInItsOwnSection) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    AfmLfoModel& m = Open<AfmLfoModel>();
    struct Case {
        int cell;
        const char* text;
        int value;
    };
    const Case cases[] = {
        {LfoC::Wave, "Sample&Hold", 5},
        {LfoC::SubWave, "Sample&Hold", 3},
        {LfoC::Wave, "Square", 3},
        {LfoC::SubWave, "Square", 2},
        {LfoC::SubWave, "Saw Up", -1},
        {LfoC::SubWave, "Sine", -1},
        {LfoC::SubDecayMode, "Delay", 0},
        {LfoC::SubDecayMode, "Decay", 1},
        {LfoC::SubDecayMode, "Triangle", -1},
        {LfoC::Wave, "Sub LFO Waves", -1},
        {LfoC::Wave, "", -1},
        {LfoC::Speed, " 42", 42},
        {LfoC::SubPModDepth, " 127", 127},
    };
    for (const Case& c : cases) EXPECT_EQ(m.Cell_Text_To_Value(c.text, c.cell), c.value) << c.cell << " " << c.text;

    // ValueNames whole: the AFM window's three sections, the AWM window's one.
    const std::vector<std::string> mainWaves = {"Main LFO Waves", "Triangle", "Saw Down",   "Saw Up",
                                                "Square",         "Sine",     "Sample&Hold"};
    std::vector<std::string> afmNames = mainWaves;
    for (const char* n : {"", "", "", "Sub LFO Waves", "Triangle", "Saw Down", "Square", "Sample&Hold", "", "", "",
                          "Sub LFO Modes", "Delay", "Decay"})
        afmNames.emplace_back(n);
    EXPECT_EQ(m.ValueNames, afmNames);
    Choose(3);
    EXPECT_EQ(Open<AwmLfoModel>().ValueNames, mainWaves);
}

// Reset with the wave cell current after the slider moved: every value once
// as opened, no note; the wave cell stays current with the slider at the
// opening wave. The AWM window then sends that wave once more with the
// note, the AFM window nothing more.
TEST_F(LfoEditorsTest, ResetResendsTheOpeningValuesAndEndsByTheWindowsOwnRule) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    struct Case {
        std::int16_t button;
        int group, slot;
        std::span<const EditorCell> rows;
        bool sendsTheWaveAgain;
    };
    const Case cases[] = {{2, AfmGroup, 1, AfmLfoCells(), false}, {3, AwmGroup, 2, AwmLfoCells(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Choose(c.button);
        grid.reset();
        Forget();
        if (c.button == 2)
            grid = std::make_unique<AfmLfoModel>();
        else
            grid = std::make_unique<AwmLfoModel>();
        LfoEditorModel& m = *grid;
        m.Form_Load({});
        const std::vector<std::string> opened = m.Cell_Texts();
        const std::vector<int> pictures = m.WaveImages;
        const int wave = m.Slider.value;
        ASSERT_EQ(m.CurrentCell, LfoC::Wave);
        m.Slider_Change(3);
        m.Slider_Change(4);
        Forget();

        m.Command1_Click();
        std::vector<MidiBytes> expected;
        for (const EditorCell& row : c.rows) {
            const auto at = static_cast<std::size_t>(row.call[0]);
            expected.push_back(ElementChange(c.group, c.slot, row.address.parameter,
                                             m.Cell_Text_To_Value(opened[at], static_cast<int>(at))));
        }
        if (c.sendsTheWaveAgain) expected.push_back(ElementChange(c.group, c.slot, c.rows[0].address.parameter, wave));
        EXPECT_EQ(ParameterChanges(), expected);
        EXPECT_EQ(Notes(), c.sendsTheWaveAgain ? AuditionNote : std::vector<MidiBytes>{});
        EXPECT_EQ(Loaded().ResetInProgress, 0);
        EXPECT_EQ(m.Cell_Texts(), opened);
        EXPECT_EQ(m.WaveImages, pictures);
        EXPECT_EQ(m.CurrentCell, LfoC::Wave);
        EXPECT_EQ(m.Slider.value, wave);
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());

        // A Reset right after another sends each value once more, and the
        // slider, already at the opening wave, sends nothing further.
        Forget();
        m.Command1_Click();
        EXPECT_EQ(ParameterChanges().size(), c.rows.size());
        EXPECT_TRUE(Notes().empty());
    }
}

// A list byte with no name (main wave 6, sub wave 4, decay mode 2) shows an
// empty cell, and a wave cell no picture; a nameless first cell is not
// selected at opening.
TEST_F(LfoEditorsTest, AListByteWithNoNameShowsAnEmptyCellAndNoPicture) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    Store(AfmLfoCells(), LfoC::Wave, 6, ElementKind::Afm);
    Store(AfmLfoCells(), LfoC::SubWave, 4, ElementKind::Afm);
    Store(AfmLfoCells(), LfoC::SubDecayMode, 2, ElementKind::Afm);
    ASSERT_EQ(Loaded().AfmEditBuffer[AfmMainWaveByte], 6);
    AfmLfoModel& afm = Open<AfmLfoModel>();
    EXPECT_EQ(afm.Cell_Text(LfoC::Wave), "");
    EXPECT_EQ(afm.Cell_Text(LfoC::SubWave), "");
    EXPECT_EQ(afm.Cell_Text(LfoC::SubDecayMode), "");
    EXPECT_EQ(afm.WaveImages, (std::vector<int>{NoWaveImage, NoWaveImage}));
    EXPECT_EQ(afm.CurrentCell, NoSelectedCell);
    afm.Cell_Click(LfoC::SubWave);
    EXPECT_EQ(afm.CurrentCell, NoSelectedCell);
    afm.Slider_Change(1);
    EXPECT_TRUE(ParameterChanges().empty());

    // However the user comes to it, the nameless cell is not selected.
    afm.Cell_Click(LfoC::Speed);
    afm.Cell_Click(LfoC::Wave);
    EXPECT_EQ(afm.CurrentCell, NoSelectedCell);

    Choose(3);
    Store(AwmLfoCells(), LfoC::Wave, 9, ElementKind::Awm);
    AwmLfoModel& awm = Open<AwmLfoModel>();
    EXPECT_EQ(awm.Cell_Text(LfoC::Wave), "");
    EXPECT_EQ(awm.WaveImages[0], NoWaveImage);
    awm.Cell_Click(LfoC::Speed);
    awm.Command1_Click();
    EXPECT_EQ(ParameterChanges().size(), 7u) << "the nameless wave is resent as it is";
    EXPECT_EQ(ParameterChanges()[0], ElementChange(AwmGroup, 2, 0x17, 9));
    EXPECT_EQ(awm.WaveImages[0], NoWaveImage);
}

// A speed byte of 147 (a damaged file) goes out at Reset as 1 and 19, of
// which the voice keeps 19: the cell then shows 19, and a selection keeps it.
TEST_F(LfoEditorsTest, ADamagedSpeedShowsWhatTheVoiceHoldsAfterReset) {
    ASSERT_NO_FATAL_FAILURE(OpenGrandPiano(2));
    Loaded().AfmEditBuffer[AfmMainSpeedByte] = 147;
    AfmLfoModel& m = Open<AfmLfoModel>();
    EXPECT_EQ(m.Cell_Text(LfoC::Speed), " 147");
    m.Command1_Click();
    ASSERT_EQ(Loaded().AfmEditBuffer[AfmMainSpeedByte], 19);
    EXPECT_EQ(m.Cell_Text(LfoC::Speed), " 19");
    m.Cell_Click(LfoC::Speed);
    EXPECT_EQ(m.Cell_Text(LfoC::Speed), " 19");
    EXPECT_EQ(m.Slider.value, 19);
}

TEST(LfoWavePictures, TheSubWavesTakeThePicturesOfTheSameShapes) {
    const int main[] = {0, 1, 2, 3, 4, 5, NoWaveImage, NoWaveImage};
    const int sub[] = {0, 1, 3, 5, NoWaveImage, NoWaveImage, NoWaveImage, NoWaveImage};
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(MainWaveImage(v), main[v]) << v;
        EXPECT_EQ(SubWaveImage(v), sub[v]) << v;
    }
    EXPECT_EQ(MainWaveImage(-1), NoWaveImage);
    EXPECT_EQ(SubWaveImage(-1), NoWaveImage);
}

}  // namespace
}  // namespace corvane
