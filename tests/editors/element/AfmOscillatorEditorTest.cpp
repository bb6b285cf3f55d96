// The AFM oscillator window's model on the AFM element in slot 1 of the real
// "GrandPiano" voice: what opening, selections, slider steps and Reset send
// and press on the synthesizer, the shared frequency display, and the
// values of a file that have no name or picture.
#include <gtest/gtest.h>

#include <cstdio>

#include "editors/element/AfmOscillatorEditor.h"
#include "editors/element/OperatorSwitchByte.h"
#include "midi/LiveEditSupport.h"
#include "midi/MessageFormats.h"
#include "shell/EditorToolbar.h"
#include "support/Fixtures.h"
#include "voicedata/ParamChange.h"

namespace corvane {
namespace {

using namespace test;
namespace R = OscillatorRow;

constexpr int Op1 = 1, Op2 = 2, Op3 = 3, Op4 = 4, Op6 = 6;
// Page 235 keyed by remote switches.
const std::vector<std::string> PageKeys = {"27", "38", "39", "41", "36"};

std::size_t OperatorByte(int op, std::size_t byte) {
    return AfmElement::Operator(op) + byte;
}

class AfmOscillatorEditorTest : public LiveEditFixture {
protected:
    void SetUp() override {
        LiveEditFixture::SetUp();
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
        Load_Voice_Editor(2);  // "Afm1"
        ASSERT_EQ(Loaded().CurrentElement, 1);
        Loaded().EditorLoading = -1;
    }
    AFMOscillatorModel& Open() {
        osc = std::make_unique<AFMOscillatorModel>();
        osc->Form_Load({});
        Forget();
        return *osc;
    }
    void Forget() {
        arrivals.clear();
        sim->remoteSwitches.clear();
        sim->keyedPages.clear();
    }
    // A value of operator `op` stored and sent before the window opens, as
    // another window would have, so the synthesizer holds it too.
    static void Store(int op, int row, int value) {
        Send_Element_Cell(AfmOscillatorCells()[static_cast<std::size_t>(OscillatorCell(op, row))], value,
                          ElementKind::Afm);
    }
    // A byte of the operator as a file may hold it, whole.
    static void StoreByte(int op, std::int16_t parameter, int value) {
        const EditorCell whole{
            "", {}, {static_cast<std::int16_t>(AfmOperatorGroup(op)), 0, 0, parameter}, 0, 127, PlainCodec, NoTextRule};
        Send_Element_Cell(whole, value, ElementKind::Afm);
    }
    const AfmElement& Afm() const { return Loaded().AfmEditBuffer; }
    std::string Text(int op, int row) const { return osc->Cell_Text(OscillatorCell(op, row)); }
    void Click(int op, int row) { osc->Cell_Click(OscillatorCell(op, row)); }

    // What reached the synthesizer in order: a parameter change as its
    // bytes 4-9 in hex ("56 00 00 25 00 06"), a note-on as "note", a remote
    // switch as its number.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const Arrival& a : arrivals) {
            const MidiBytes& m = a.bytes;
            if (m.size() == 3 && (m[0] & 0xF0) == 0x90) {
                out.push_back("note");
            } else if (m.size() == 11 && m[4] == RemoteSwitchGroup) {
                out.push_back(std::to_string(m[7]));
            } else if (m.size() == 11) {
                char text[32];
                std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", m[4], m[5], m[6], m[7], m[8], m[9]);
                out.push_back(text);
            }
        }
        return out;
    }
    // The first of them ("" when nothing arrived).
    std::string First() const {
        const std::vector<std::string> e = Events();
        return e.empty() ? std::string() : e.front();
    }
    static std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    std::unique_ptr<AFMOscillatorModel> osc;
};

const std::vector<std::string> Note = {"note", "note", "note"};

TEST_F(AfmOscillatorEditorTest, OpeningSendsNothingKeysItsPageAndSelectsOp1sMode) {
    Forget();
    osc = std::make_unique<AFMOscillatorModel>();
    osc->Form_Load({});
    EXPECT_EQ(Events(), Then(PageKeys, {"54"}));
    EXPECT_EQ(sim->keyedPages, std::vector<int>{235});
    EXPECT_EQ(osc->Caption, "Elem.1 AFM Oscillator ");
    EXPECT_EQ(osc->CurrentCell, OscillatorCell(Op1, R::Mode));
    EXPECT_EQ(osc->Slider.top, 1);
    EXPECT_EQ(osc->Slider.bottom, 0);
    EXPECT_EQ(osc->Slider.value, 0);

    const std::vector<std::string> op1 = {"Ratio", "1.00", "", " 0", " 11", "On", " 48"};
    for (int r = 0; r < R::Count; ++r) EXPECT_EQ(Text(Op1, r), op1[static_cast<std::size_t>(r)]) << "row " << r;
    EXPECT_EQ(Text(Op2, R::Detune), "-2");
    EXPECT_EQ(Text(Op3, R::Coarse), "6.00");
    EXPECT_EQ(Text(Op3, R::Detune), "-1");
    for (int op = 1; op <= 6; ++op) EXPECT_EQ(Text(op, R::Fine), "") << "every display stands in its coarse cell";
    EXPECT_EQ(osc->WavePicture[0], 11);
    EXPECT_EQ(osc->Frequency(Op1).coarse, 1);

    // Every operator's seven cells take their row's largest and smallest
    // value: mode, coarse, fine, detune, wave, phase sync, initial phase.
    const std::int16_t largest[] = {1, 31, 99, 15, 16, 1, 127};
    const std::int16_t smallest[] = {0, 0, 0, -15, 1, 0, 0};
    for (int op = 1; op <= 6; ++op)
        for (int r = 0; r < R::Count; ++r) {
            const auto cell = static_cast<std::size_t>(OscillatorCell(op, r));
            EXPECT_EQ(osc->CellMax[cell], largest[r]) << "OP" << op << " row " << r;
            EXPECT_EQ(osc->CellMin[cell], smallest[r]) << "OP" << op << " row " << r;
        }
    std::vector<std::string> names(21);
    names[0] = "Frequency Modes", names[1] = "Ratio", names[2] = "Fixed";
    names[3] = "Phase Sync", names[4] = "Off", names[5] = "On";
    EXPECT_EQ(osc->ValueNames, names);
    for (int op = 1; op <= 6; ++op) {
        SCOPED_TRACE(op);
        EXPECT_EQ(osc->Cell_Text_To_Value("Ratio", OscillatorCell(op, R::Mode)), 0);
        EXPECT_EQ(osc->Cell_Text_To_Value("Fixed", OscillatorCell(op, R::Mode)), 1);
        EXPECT_EQ(osc->Cell_Text_To_Value("Off", OscillatorCell(op, R::PhaseSync)), 0);
        EXPECT_EQ(osc->Cell_Text_To_Value("On", OscillatorCell(op, R::PhaseSync)), 1);
    }
}

TEST_F(AfmOscillatorEditorTest, ASliderStepSendsTheValueThenKeysThePageAndSelectsTheOperator) {
    Store(Op1, R::Coarse, 5);
    AFMOscillatorModel& o = Open();
    EXPECT_EQ(Text(Op1, R::Coarse), "5.00");
    Click(Op1, R::Coarse);
    EXPECT_EQ(o.Slider.value, 5);
    EXPECT_EQ(o.Slider.top, 31);
    Forget();
    o.Slider_Change(6);
    EXPECT_EQ(Events(), Then(Then({"56 00 00 25 00 06"}, Note), Then(PageKeys, {"54"})));
    EXPECT_EQ(Text(Op1, R::Coarse), "6.00");
    EXPECT_EQ(Afm()[OperatorByte(Op1, 43)], 6);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The mode travels as the whole byte 25, its other bits as the edit buffer
// holds them; the display is worked out again where it stands.
TEST_F(AfmOscillatorEditorTest, TheModeIsMergedIntoByte25AndTheDisplayFollowsItWhereItStands) {
    StoreByte(Op6, OperatorSwitchParameter, 0x1C);
    Store(Op6, R::Coarse, 2);
    Store(Op6, R::Fine, 38);
    AFMOscillatorModel& o = Open();
    EXPECT_EQ(Text(Op6, R::Coarse), "2.76");
    Click(Op6, R::Mode);
    Forget();
    o.Slider_Change(1);
    EXPECT_EQ(Events(), Then(Then({"06 00 00 18 00 1D"}, Note), Then(PageKeys, {"59"})));
    EXPECT_EQ(Text(Op6, R::Mode), "Fixed");
    EXPECT_EQ(Text(Op6, R::Coarse), "24.54Hz");
    EXPECT_EQ(Text(Op6, R::Fine), "");

    // The display moved to the fine cell: it is worked out there.
    Click(Op6, R::Fine);
    EXPECT_EQ(Text(Op6, R::Fine), "24.54Hz");
    EXPECT_EQ(Text(Op6, R::Coarse), "");
    Click(Op6, R::Mode);
    Forget();
    o.Slider_Change(0);
    EXPECT_EQ(ParameterChanges(),
              std::vector<MidiBytes>({{0xF0, 0x43, 0x10, 0x34, 0x06, 0x00, 0x00, 0x18, 0x00, 0x1C, 0xF7}}));
    EXPECT_EQ(Text(Op6, R::Fine), "2.76");
    EXPECT_EQ(Text(Op6, R::Coarse), "");
    EXPECT_EQ(Afm()[OperatorByte(Op6, 25)], 0x1C);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(AfmOscillatorEditorTest, DetuneAndWaveTravelInTheirStoredForms) {
    Store(Op3, R::Detune, 3);
    Store(Op3, R::Wave, 5);
    AFMOscillatorModel& o = Open();
    struct Case {
        int row;
        int value;
        const char* change;
        const char* text;
    };
    const Case cases[] = {
        {R::Detune, -1, "36 00 00 1A 00 11", "-1"},  {R::Detune, -15, "36 00 00 1A 00 1F", "-15"},
        {R::Detune, 15, "36 00 00 1A 00 0F", " 15"}, {R::Wave, 1, "36 00 00 17 00 00", " 1"},
        {R::Wave, 16, "36 00 00 17 00 0F", " 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Click(Op3, c.row);
        Forget();
        o.Slider_Change(c.value);
        EXPECT_EQ(First(), c.change);
        EXPECT_EQ(Text(Op3, c.row), c.text);
        if (c.row == R::Wave) {
            EXPECT_EQ(o.WavePicture[2], c.value) << "the picture follows the wave";
        }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A file may hold a detune of 16 (down by 0), a wave byte above 15 and a
// phase sync above 1: shown as they are (the wave with no picture, the
// phase sync as an empty cell) and brought within the row when selected,
// sending nothing.
TEST_F(AfmOscillatorEditorTest, StoredValuesWithoutANameOrPictureShowAsTheyAreUntilSelected) {
    StoreByte(Op2, 26, 17);
    StoreByte(Op3, 26, 31);
    StoreByte(Op4, 26, 16);
    StoreByte(Op4, 23, 16);
    StoreByte(Op2, 25, 2 * 128 + 64);
    AFMOscillatorModel& o = Open();
    EXPECT_EQ(Text(Op2, R::Detune), "-1");
    EXPECT_EQ(Text(Op3, R::Detune), "-15");
    EXPECT_EQ(Text(Op4, R::Detune), " 16");
    EXPECT_EQ(Text(Op4, R::Wave), " 17");
    EXPECT_EQ(o.WavePicture[3], 0);
    EXPECT_EQ(Text(Op2, R::PhaseSync), "");
    EXPECT_EQ(Text(Op2, R::InitialPhase), " 64");

    Click(Op4, R::Detune);
    EXPECT_EQ(Text(Op4, R::Detune), " 15");
    EXPECT_EQ(o.Slider.value, 15);
    EXPECT_EQ(o.CurrentCell, OscillatorCell(Op4, R::Detune));
    Click(Op4, R::Wave);
    EXPECT_EQ(Text(Op4, R::Wave), " 16");
    EXPECT_EQ(o.Slider.value, 16);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(Afm()[OperatorByte(Op4, 28)], 16) << "nothing stored until the slider moves";

    // A phase sync with no name ends the selection: no cell current.
    Click(Op2, R::PhaseSync);
    EXPECT_EQ(o.CurrentCell, NoSelectedCell);
    o.Slider_Change(1);
    EXPECT_TRUE(ParameterChanges().empty());
    // The initial phase keeps the stored phase sync byte beside it.
    Click(Op2, R::InitialPhase);
    Forget();
    o.Slider_Change(65);
    EXPECT_EQ(First(), "46 00 00 19 02 41");
}

TEST_F(AfmOscillatorEditorTest, PhaseSyncAndInitialPhaseShareOneParameter) {
    Store(Op3, R::PhaseSync, 0);
    Store(Op3, R::InitialPhase, 64);
    AFMOscillatorModel& o = Open();
    Click(Op3, R::PhaseSync);
    Forget();
    o.Slider_Change(1);
    EXPECT_EQ(ParameterChanges(),
              std::vector<MidiBytes>({{0xF0, 0x43, 0x10, 0x34, 0x36, 0x00, 0x00, 0x19, 0x01, 0x40, 0xF7}}));
    EXPECT_EQ(Text(Op3, R::PhaseSync), "On");
    Click(Op3, R::InitialPhase);
    Forget();
    o.Slider_Change(65);
    EXPECT_EQ(First(), "36 00 00 19 01 41");
    Click(Op3, R::PhaseSync);
    Forget();
    o.Slider_Change(0);
    EXPECT_EQ(First(), "36 00 00 19 00 41");
    EXPECT_EQ(Afm()[OperatorByte(Op3, 26)], 0);
    EXPECT_EQ(Afm()[OperatorByte(Op3, 27)], 65);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(AfmOscillatorEditorTest, AFixedCoarseAbove4ShowsAndSelectsAs4ButSendsTheSlidersValue) {
    Store(Op4, R::Mode, 1);
    Store(Op4, R::Coarse, 9);
    Store(Op4, R::Fine, 72);
    AFMOscillatorModel& o = Open();
    EXPECT_EQ(Text(Op4, R::Coarse), "5224Hz");
    Click(Op4, R::Coarse);
    EXPECT_EQ(o.Slider.value, 4);
    EXPECT_TRUE(ParameterChanges().empty());
    Forget();
    o.Slider_Change(5);
    EXPECT_EQ(First(), "26 00 00 25 00 05");
    EXPECT_EQ(Text(Op4, R::Coarse), "5224Hz");
    Forget();
    o.Slider_Change(3);
    EXPECT_EQ(First(), "26 00 00 25 00 03");
    EXPECT_EQ(Text(Op4, R::Coarse), "522.4Hz");
}

TEST_F(AfmOscillatorEditorTest, ARatioOperatorWithCoarseAndFine0Shows0500) {
    Store(Op2, R::Coarse, 0);
    Store(Op2, R::Fine, 0);
    AFMOscillatorModel& o = Open();
    EXPECT_EQ(Text(Op2, R::Coarse), "0.500");
    Click(Op2, R::Coarse);
    EXPECT_EQ(o.Slider.value, 0);
}

// The display moves to the cell clicked; the cursor switches bring the
// synthesizer's cursor along.
TEST_F(AfmOscillatorEditorTest, TheDisplayMovesBetweenCoarseAndFineWithTheirSwitches) {
    AFMOscillatorModel& o = Open();
    Click(Op2, R::Coarse);
    const std::string shown = Text(Op2, R::Coarse);
    EXPECT_EQ(Events(), (std::vector<std::string>{"55", "29", "29", "29", "31", "32"}));
    EXPECT_TRUE(o.Slider_Has_Focus());
    Forget();
    Click(Op2, R::Fine);
    EXPECT_EQ(Events(), (std::vector<std::string>{"32", "55", "29", "29", "29", "31", "32", "32"}));
    EXPECT_EQ(Text(Op2, R::Fine), shown);
    EXPECT_EQ(Text(Op2, R::Coarse), "");
    EXPECT_EQ(o.CurrentCell, OscillatorCell(Op2, R::Fine));
    EXPECT_EQ(o.Slider.top, 99);
    EXPECT_EQ(o.Slider.value, o.Frequency(Op2).fine);
    Forget();
    Click(Op2, R::Coarse);
    EXPECT_EQ(Events(), (std::vector<std::string>{"29", "55", "29", "29", "29", "31", "32"}));
    EXPECT_EQ(Text(Op2, R::Coarse), shown);
    EXPECT_EQ(Text(Op2, R::Fine), "");

    // A click on the current coarse cell presses its switches again and
    // sends nothing.
    Forget();
    Click(Op2, R::Coarse);
    EXPECT_EQ(Events(), (std::vector<std::string>{"55", "29", "29", "29", "31", "32"}));
    // Another row presses the operator-select switch alone.
    Forget();
    Click(Op2, R::Detune);
    EXPECT_EQ(Events(), std::vector<std::string>{"55"});
    EXPECT_FALSE(o.Slider_Has_Focus());
}

TEST_F(AfmOscillatorEditorTest, ResetWithAFineCellCurrentResendsEveryValueAndSelectsItsCoarseCell) {
    AFMOscillatorModel& o = Open();
    const std::vector<std::string> opened = o.Cell_Texts();
    Click(Op2, R::Fine);
    o.Slider_Change(10);
    Click(Op3, R::Fine);
    o.Slider_Change(20);
    EXPECT_NE(Text(Op3, R::Fine), "");
    Forget();

    o.Command1_Click();
    std::vector<std::string> expected;
    for (int op = 1; op <= 6; ++op)
        for (int r = 0; r < R::Count; ++r) {
            expected.push_back(Events().at(expected.size()));  // the change itself, checked below
            expected = Then(expected, Then(PageKeys, {std::to_string(53 + op)}));
        }
    expected = Then(expected, {"29", "56", "29", "29", "29", "31", "32"});
    EXPECT_EQ(Events(), expected);
    EXPECT_EQ(ParameterChanges().size(), 42u);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Loaded().ResetInProgress, 0);
    EXPECT_EQ(o.Cell_Texts(), opened) << "every display back in the coarse cells";
    EXPECT_EQ(o.CurrentCell, OscillatorCell(Op3, R::Coarse));
    EXPECT_EQ(o.Slider.value, 6);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    EXPECT_EQ(std::vector<Byte>(Afm().b.begin(), Afm().b.end()), o.ElementCopy);
}

TEST_F(AfmOscillatorEditorTest, ResetWithAnotherCellCurrentLeavesItCurrentAndSendsNothingMore) {
    AFMOscillatorModel& o = Open();
    Click(Op1, R::InitialPhase);
    o.Slider_Change(100);
    Forget();
    o.Command1_Click();
    EXPECT_EQ(ParameterChanges().size(), 42u);
    EXPECT_EQ(Events().size(), 42u * 7);
    EXPECT_EQ(o.CurrentCell, OscillatorCell(Op1, R::InitialPhase));
    EXPECT_EQ(o.Slider.value, 48);
    EXPECT_EQ(Text(Op1, R::InitialPhase), " 48");
}

// A coarse or fine byte above 127 (a damaged file) shows at opening by the
// frequency law as it stands; a Reset sends it, the voice keeps its low
// seven bits, and from then on the display and the slider show what the
// voice holds.
TEST_F(AfmOscillatorEditorTest, ADamagedCoarseOrFineByteShowsOnceSentAsTheVoiceHoldsIt) {
    struct Case {
        int op;
        int coarse, fine;  // the bytes as the file holds them
        const char* opened;
        int heldCoarse, heldFine;
        const char* reset;
    };
    const Case cases[] = {
        {Op2, 147, 0, "147.0", 19, 0, "19.00"},
        {Op3, 1, 200, "3.00", 1, 72, "1.72"},
        {Op4, 130, 150, "325.0", 2, 22, "2.44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        Store(c.op, R::Mode, 0);
        Loaded().AfmEditBuffer.b[OperatorByte(c.op, 43)] = static_cast<Byte>(c.coarse);
        Loaded().AfmEditBuffer.b[OperatorByte(c.op, 44)] = static_cast<Byte>(c.fine);
        AFMOscillatorModel& o = Open();
        EXPECT_EQ(Text(c.op, R::Coarse), c.opened);

        o.Command1_Click();
        EXPECT_EQ(Afm()[OperatorByte(c.op, 43)], c.heldCoarse);
        EXPECT_EQ(Afm()[OperatorByte(c.op, 44)], c.heldFine);
        EXPECT_EQ(Text(c.op, R::Coarse), c.reset);
        EXPECT_EQ(Text(c.op, R::Fine), "");
        Click(c.op, R::Coarse);
        EXPECT_EQ(o.Slider.value, c.heldCoarse);
        Click(c.op, R::Fine);
        EXPECT_EQ(Text(c.op, R::Fine), c.reset);
        EXPECT_EQ(o.Slider.value, c.heldFine);
        ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
    }
}

// Byte 25 holds fields of three editors: the frequency mode (bit 0), the
// pitch EG switch (bit 1) and the P mod sensitivity (bits 2-4). Each is sent
// as the whole byte, merged into the byte as the edit buffer holds it, so
// that none moves another's bits.
TEST_F(AfmOscillatorEditorTest, TheThreeFieldsOfByte25LeaveEachOtherAlone) {
    EXPECT_EQ(AfmOscillatorCells()[static_cast<std::size_t>(OscillatorCell(Op3, R::Mode))].codec, FrequencyModeField);
    struct Field {
        CellCodec codec;
        int value;
    };
    const Field fields[] = {{FrequencyModeField, 1}, {PitchEgSwitchField, 1}, {PModSensField, 5}};
    StoreByte(Op3, OperatorSwitchParameter, 0x00);
    int expected = 0;
    for (const Field& f : fields) {
        const EditorCell row = OperatorSwitchRow("field", {}, Op3, f.codec, NoTextRule);
        Send_Element_Cell(row, f.value, ElementKind::Afm);
        expected |= f.value << f.codec.n;
        EXPECT_EQ(Afm()[OperatorByte(Op3, 25)], expected);
    }
    EXPECT_EQ(expected, 0x17);
    for (const Field& f : fields) {
        const EditorCell row = OperatorSwitchRow("field", {}, Op3, f.codec, NoTextRule);
        Send_Element_Cell(row, 0, ElementKind::Afm);
        expected &= ~(((1 << f.codec.width) - 1) << f.codec.n);
        EXPECT_EQ(Afm()[OperatorByte(Op3, 25)], expected);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

}  // namespace
}  // namespace corvane
