// The AFM sensitivity window's model on the real "GrandPiano" voice (slot 1
// "Afm1"): opening, the texts of stored bytes, what a slider step sends
// (the shared byte 25 of the P Mod Sens rows above all), selection with
// no refusal, and Reset with the remembered cell current throughout.
#include <gtest/gtest.h>

#include <algorithm>

#include "editors/element/AfmSensitivity.h"
#include "editors/element/AfmSensitivityLayout.h"
#include "midi/LiveEditSupport.h"
#include "midi/MidiSenders.h"
#include "shell/EditorToolbar.h"
#include "support/AuditionNote.h"
#include "support/Fixtures.h"

namespace corvane {
namespace {

using namespace test;
namespace SensRow = AfmSensitivityRow;

constexpr int OperatorGroup(int op) {
    return 6 + 16 * (6 - op);
}
constexpr std::int16_t KeyVelocityParameter = 0x11;
constexpr std::int16_t RateVelocityParameter = 0x24;
constexpr std::int16_t AModSensParameter = 0x10;
constexpr std::int16_t SwitchBitsParameter = 0x18;  // byte 25
constexpr std::int16_t EgRateScalingParameter = 0x0F;

MidiBytes OperatorChange(int op, int parameter, int value, int sub1 = 0) {
    return {0xF0,
            0x43,
            0x10,
            0x34,
            static_cast<std::uint8_t>(OperatorGroup(op)),
            static_cast<std::uint8_t>(sub1),
            0x00,
            static_cast<std::uint8_t>(parameter),
            0x00,
            static_cast<std::uint8_t>(value),
            0xF7};
}
using test::AuditionNote;
// Page 243 keyed by remote switches.
const std::vector<int> PageSwitches = {27, 38, 40, 39, 36};

class AfmSensitivityTest : public LiveEditFixture {
protected:
    // The real voice with its AFM element (slot 1) chosen and an editor
    // button pressed.
    void SetUp() override {
        LiveEditFixture::SetUp();
        Bytes voice;
        ASSERT_TRUE(ReadFixture(RealSY77Voice, voice));
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY77, voice));
        Load_Voice_Editor(2);
        ASSERT_EQ(Loaded().CurrentElement, 1);
        ASSERT_EQ(Loaded().ElementIsAwm, 0);
        Loaded().EditorLoading = -1;
    }
    AfmSensitivityModel& Open() {
        window = std::make_unique<AfmSensitivityModel>();
        window->Form_Load({});
        Forget();
        return *window;
    }
    void Forget() {
        arrivals.clear();
        sim->remoteSwitches.clear();
        sim->keyedPages.clear();
    }
    // A byte of operator `op` stored as another window (or the synthesizer)
    // left it, in the edit buffer and the synthesizer alike.
    static void StoreByte(int op, std::int16_t parameter, int byte) {
        std::int16_t high = 0;
        auto low = static_cast<std::int16_t>(byte);
        Send_Parameter_Change(static_cast<std::int16_t>(OperatorGroup(op)), 0, -1, parameter, high, low, 0);
    }
    static Byte OperatorByte(int op, std::size_t offset) {
        return Loaded().AfmEditBuffer[AfmElement::Operator(op) + offset];
    }

    std::unique_ptr<AfmSensitivityModel> window;
};

TEST_F(AfmSensitivityTest, OpeningSendsNothingKeysItsPageAndShowsItselfLastWithKeyVelocitySelected) {
    Forget();
    window = std::make_unique<AfmSensitivityModel>();
    int currentWhenShown = -2;
    GridSlider sliderWhenShown;
    std::vector<int> switchesWhenShown;
    window->Form_Load([&] {
        currentWhenShown = window->CurrentCell;
        sliderWhenShown = window->Slider;
        switchesWhenShown = sim->remoteSwitches;
    });
    const AfmSensitivityModel& w = *window;

    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(sim->remoteSwitches, PageSwitches);
    EXPECT_EQ(sim->keyedPages, std::vector<int>{243});
    EXPECT_EQ(switchesWhenShown, PageSwitches) << "the page is keyed before the window shows itself";
    EXPECT_EQ(currentWhenShown, AfmSensitivityCell(1, SensRow::KeyVelocity));
    EXPECT_EQ(sliderWhenShown.top, 7);
    EXPECT_EQ(sliderWhenShown.bottom, -7);
    EXPECT_EQ(sliderWhenShown.value, 7);
    EXPECT_EQ(w.Caption, "Elem.1 AFM Sensitivity  ");
    EXPECT_EQ(w.ElementCopy, std::vector<Byte>(Loaded().AfmEditBuffer.b.begin(), Loaded().AfmEditBuffer.b.end()));
    const std::vector<std::string> texts = w.Cell_Texts();
    const std::vector<std::string> op1(texts.begin(), texts.begin() + SensRow::Count);
    EXPECT_EQ(op1, (std::vector<std::string>{" 7", "Off", " 0", " 3", " 2"}));
    EXPECT_EQ(w.Cell_Text(AfmSensitivityCell(4, SensRow::RateVelocity)), "On");
    std::vector<std::string> names(21);
    names[0] = "Rate Velocity", names[1] = "Off", names[2] = "On";
    EXPECT_EQ(w.ValueNames, names);
}

// Every operator's five cells, OP1 to OP6, follow their rows: the stored
// byte shows as its row's text, the text reads back as the value the slider
// takes between the row's bounds, and a step goes out as the operator's
// group, the row's parameter and the row's byte. The rate velocity cells
// show and read "Off" and "On" in every column.
TEST_F(AfmSensitivityTest, EveryOperatorsCellsFollowTheirRows) {
    struct RowCase {
        int row;
        std::int16_t parameter;
        std::size_t offset;  // in the operator's block
        int low, high;
        int stored;          // the byte as the voice holds it
        const char* text;    // as the cell shows it
        int value;           // as the text reads back
        int stepTo;          // a slider step to this value ...
        const char* stepText;
        int sentByte;        // ... sends this byte
    };
    const RowCase rows[] = {
        {SensRow::KeyVelocity, KeyVelocityParameter, 17, -7, 7, 12, "-4", -4, 5, " 5", 5},
        {SensRow::RateVelocity, RateVelocityParameter, 42, 0, 1, 0, "Off", 0, 1, "On", 1},
        {SensRow::AModSens, AModSensParameter, 16, 0, 7, 5, " 5", 5, 2, " 2", 2},
        // Bits 2-4 of byte 25 (3), beside the frequency mode bit (set).
        {SensRow::PModSens, SwitchBitsParameter, AfmOperator::SwitchBits, 0, 7, 0x0D, " 3", 3, 6, " 6", 0x19},
        {SensRow::EgRateScaling, EgRateScalingParameter, 15, -7, 7, 3, " 3", 3, -2, "-2", 10},
    };
    // Rate velocity "On" where the row's case has "Off", in every other
    // column, so that each column shows both as stored and after a step.
    auto stored = [](const RowCase& r, int op) {
        return r.row == SensRow::RateVelocity && op % 2 == 0 ? 1 - r.stored : r.stored;
    };
    for (int op = 1; op <= AfmOperators; ++op)
        for (const RowCase& r : rows) StoreByte(op, r.parameter, stored(r, op));
    AfmSensitivityModel& w = Open();

    for (int op = 1; op <= AfmOperators; ++op)
        for (const RowCase& r : rows) {
            SCOPED_TRACE(testing::Message() << "OP" << op << " row " << r.row);
            const int cell = AfmSensitivityCell(op, r.row);
            const bool flipped = stored(r, op) != r.stored;
            const char* text = flipped ? r.stepText : r.text;
            const int value = flipped ? r.stepTo : r.value;
            const char* stepText = flipped ? r.text : r.stepText;
            const int stepTo = flipped ? r.value : r.stepTo;
            const int sentByte = flipped ? r.value : r.sentByte;
            EXPECT_EQ(w.Cell_Text(cell), text);
            EXPECT_EQ(w.Cell_Text_To_Value(text, cell), value);

            Forget();
            w.Cell_Click(cell);
            EXPECT_TRUE(arrivals.empty());
            EXPECT_EQ(w.CurrentCell, cell);
            EXPECT_EQ(w.Slider.top, r.high);
            EXPECT_EQ(w.Slider.bottom, r.low);
            EXPECT_EQ(w.Slider.value, value);

            w.Slider_Change(stepTo);
            EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{OperatorChange(op, r.parameter, sentByte)});
            EXPECT_EQ(w.Cell_Text(cell), stepText);
            EXPECT_EQ(w.Cell_Text_To_Value(stepText, cell), stepTo);
            EXPECT_EQ(OperatorByte(op, r.offset), sentByte);
        }
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Every stored byte shows through its row; the signed rows go out in
// sign-magnitude form, parameter 11h or 0Fh of the operator's group.
TEST_F(AfmSensitivityTest, SignedRowsShowTheirStoredBytesAndSendNegativeValuesAboveEight) {
    struct Case {
        int stored;
        const char* text;
    };
    const Case cases[] = {{12, "-4"}, {8, " 0"}, {9, "-1"}, {15, "-7"}, {7, " 7"}, {0, " 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreByte(2, KeyVelocityParameter, c.stored);
        StoreByte(5, EgRateScalingParameter, c.stored);
        AfmSensitivityModel& w = Open();
        EXPECT_EQ(w.Cell_Text(AfmSensitivityCell(2, SensRow::KeyVelocity)), c.text);
        EXPECT_EQ(w.Cell_Text(AfmSensitivityCell(5, SensRow::EgRateScaling)), c.text);
    }

    StoreByte(1, KeyVelocityParameter, 12);
    StoreByte(6, EgRateScalingParameter, 3);
    AfmSensitivityModel& w = Open();
    w.Command1_Click();
    ASSERT_GE(ParameterChanges().size(), 1u);
    EXPECT_EQ(ParameterChanges()[0], OperatorChange(1, KeyVelocityParameter, 0x0C)) << "-4 goes out as it came";

    Forget();
    w.Slider_Change(-7);
    w.Slider_Change(7);
    w.Cell_Click(AfmSensitivityCell(6, SensRow::EgRateScaling));
    w.Slider_Change(-1);
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{OperatorChange(1, KeyVelocityParameter, 0x0F),
                                                          OperatorChange(1, KeyVelocityParameter, 0x07),
                                                          OperatorChange(6, EgRateScalingParameter, 0x09)}));
    EXPECT_EQ(w.Cell_Text(AfmSensitivityCell(6, SensRow::EgRateScaling)), "-1");
    EXPECT_EQ(OperatorByte(1, 17), 7);
    EXPECT_EQ(OperatorByte(6, 15), 9);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// Byte 25 holds the frequency mode (bit 0) and the pitch envelope switch
// (bit 1) beside P Mod Sens (bits 2-4): a change keeps the others as the
// edit buffer holds them when it is sent.
TEST_F(AfmSensitivityTest, PModSensIsSentAsTheWholeByteWithTheOtherBitsKept) {
    StoreByte(3, SwitchBitsParameter, 0x03);
    AfmSensitivityModel& w = Open();
    const int cell = AfmSensitivityCell(3, SensRow::PModSens);
    EXPECT_EQ(w.Cell_Text(cell), " 0");
    w.Cell_Click(cell);
    EXPECT_TRUE(arrivals.empty());
    w.Slider_Change(5);
    const MidiBytes expected = {0xF0, 0x43, 0x10, 0x34, 0x36, 0x00, 0x00, 0x18, 0x00, 0x17, 0xF7};
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{expected});
    EXPECT_EQ(Notes(), AuditionNote);
    EXPECT_EQ(w.Cell_Text(cell), " 5");
    EXPECT_EQ(OperatorByte(3, AfmOperator::SwitchBits), 0x17);

    // Another window changes bits 0 and 1 after this one opened (as the
    // oscillator window does): the next step and Reset keep them.
    StoreByte(3, SwitchBitsParameter, 0x16);
    Forget();
    w.Slider_Change(6);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{OperatorChange(3, SwitchBitsParameter, 0x1A)});
    StoreByte(3, SwitchBitsParameter, 0x19);
    w.Cell_Click(AfmSensitivityCell(1, SensRow::KeyVelocity));  // a cell Reset does not move
    Forget();
    w.Command1_Click();
    const auto sent = ParameterChanges();
    EXPECT_EQ(sent.size(), 30u);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), OperatorChange(3, SwitchBitsParameter, 0x01)), 1)
        << "P Mod Sens 0 as the window opened, bits 0 and 1 as the buffer holds them now";
    EXPECT_EQ(OperatorByte(3, AfmOperator::SwitchBits), 0x01);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST_F(AfmSensitivityTest, AValueBeyondItsRowIsShownAndBroughtToTheBoundWhenSelected) {
    StoreByte(2, AModSensParameter, 12);
    AfmSensitivityModel& w = Open();
    const int cell = AfmSensitivityCell(2, SensRow::AModSens);
    EXPECT_EQ(w.Cell_Text(cell), " 12");
    w.Cell_Click(cell);
    EXPECT_EQ(w.Cell_Text(cell), " 7");
    EXPECT_EQ(w.Slider.top, 7);
    EXPECT_EQ(w.Slider.bottom, 0);
    EXPECT_EQ(w.Slider.value, 7);
    EXPECT_EQ(w.CurrentCell, cell);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(OperatorByte(2, 16), 12) << "nothing stored until the slider moves";
}

TEST_F(AfmSensitivityTest, RateVelocityRunsBetweenOffAndOnAndMinusOneIsAValueLikeAnyOther) {
    StoreByte(1, EgRateScalingParameter, 9);  // -1
    AfmSensitivityModel& w = Open();
    const int rate = AfmSensitivityCell(1, SensRow::RateVelocity);
    w.Cell_Click(rate);
    EXPECT_EQ(w.Slider.top, 1);
    EXPECT_EQ(w.Slider.bottom, 0);
    EXPECT_EQ(w.Slider.value, 0);
    w.Slider_Change(1);
    w.Slider_Change(2);  // past the top: held at 1
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{OperatorChange(1, RateVelocityParameter, 1)});
    EXPECT_EQ(w.Cell_Text(rate), "On");
    EXPECT_EQ(OperatorByte(1, 42), 1);

    const int scaling = AfmSensitivityCell(1, SensRow::EgRateScaling);
    ASSERT_EQ(w.Cell_Text(scaling), "-1");
    w.Cell_Click(scaling);
    EXPECT_EQ(w.CurrentCell, scaling);
    EXPECT_EQ(w.Slider.value, -1);
    EXPECT_EQ(w.Slider.top, 7);
    EXPECT_EQ(w.Slider.bottom, -7);

    Forget();
    const std::vector<std::string> texts = w.Cell_Texts();
    const GridSlider slider = w.Slider;
    w.Cell_Click(scaling);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(w.Cell_Texts(), texts);
    EXPECT_EQ(w.CurrentCell, scaling);
    EXPECT_EQ(w.Slider.value, slider.value);
}

// A rate velocity byte other than 0 or 1 has no name: its cell is empty and
// its selection ends with no cell current; every other cell's text reads
// back as a value of its row, so each of them is selected.
TEST_F(AfmSensitivityTest, ARateVelocityByteWithoutANameShowsEmptyAndEveryOtherCellIsSelected) {
    StoreByte(4, RateVelocityParameter, 2);
    StoreByte(2, KeyVelocityParameter, 9);
    StoreByte(6, 16, 12);
    AfmSensitivityModel& w = Open();
    const int odd = AfmSensitivityCell(4, SensRow::RateVelocity);
    EXPECT_EQ(w.Cell_Text(odd), "");
    for (int cell = 0; cell < AfmSensitivityCellCount; ++cell) {
        SCOPED_TRACE(cell);
        w.Cell_Click(cell);
        if (cell == odd) {
            EXPECT_EQ(w.CurrentCell, NoSelectedCell);
            continue;
        }
        EXPECT_EQ(w.CurrentCell, cell);
        EXPECT_GE(w.Slider.value, w.CellMin[static_cast<std::size_t>(cell)]);
        EXPECT_LE(w.Slider.value, w.CellMax[static_cast<std::size_t>(cell)]);
        EXPECT_EQ(w.Cell_Text_To_Value(w.Cell_Text(cell), cell), w.Slider.value);
    }
    EXPECT_TRUE(arrivals.empty());

    // With no cell current the slider sends nothing; Reset sends the byte
    // as it was, leaving no cell current.
    w.Cell_Click(odd);
    w.Slider_Change(0);
    EXPECT_TRUE(arrivals.empty());
    w.Command1_Click();
    const auto sent = ParameterChanges();
    EXPECT_EQ(sent.size(), 30u);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), OperatorChange(4, RateVelocityParameter, 2)), 1);
    EXPECT_EQ(w.CurrentCell, NoSelectedCell);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(AfmSensitivityTest, ResetSendsThirtyChangesOperatorByOperatorWithoutNotesAndKeepsTheCell) {
    AfmSensitivityModel& w = Open();
    const int cell = AfmSensitivityCell(2, SensRow::AModSens);
    w.Cell_Click(cell);
    const std::string opened = w.Cell_Text(cell);
    const int openedValue = w.Slider.value;
    w.Slider_Change(openedValue == 7 ? 6 : 7);
    w.Slider_Change(openedValue);  // back where it opened: Reset moves no slider
    Forget();

    w.Command1_Click();
    const auto sent = ParameterChanges();
    ASSERT_EQ(sent.size(), 30u);
    const int parameters[SensRow::Count] = {KeyVelocityParameter, RateVelocityParameter, AModSensParameter,
                                            SwitchBitsParameter, EgRateScalingParameter};
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[static_cast<std::size_t>(i)][4], OperatorGroup(i / SensRow::Count + 1));
        EXPECT_EQ(sent[static_cast<std::size_t>(i)][7], parameters[i % SensRow::Count]);
    }
    EXPECT_EQ(sent.front()[4], 0x56);
    EXPECT_EQ(sent.back()[4], 0x06);
    EXPECT_EQ(sent.back()[7], 0x0F);
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Loaded().ResetInProgress, 0);
    EXPECT_EQ(w.CurrentCell, cell);
    EXPECT_EQ(w.Cell_Text(cell), opened);
    EXPECT_EQ(w.Slider.value, openedValue);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The remembered cell stays current through the refill, so when setting the
// slider back moves it, the value goes out once more, with its note.
TEST_F(AfmSensitivityTest, ResetWithAMovedRateVelocitySendsItsOpeningValueOnceMoreWithTheNote) {
    AfmSensitivityModel& w = Open();
    const int cell = AfmSensitivityCell(4, SensRow::RateVelocity);
    ASSERT_EQ(w.Cell_Text(cell), "On");
    w.Cell_Click(cell);
    w.Slider_Change(0);
    ASSERT_EQ(w.Cell_Text(cell), "Off");
    Forget();

    w.Command1_Click();
    const auto sent = ParameterChanges();
    ASSERT_EQ(sent.size(), 31u);
    EXPECT_EQ(sent[static_cast<std::size_t>(cell)], OperatorChange(4, RateVelocityParameter, 1));
    EXPECT_EQ(sent.back(), OperatorChange(4, RateVelocityParameter, 1));
    EXPECT_EQ(Notes(), AuditionNote);
    EXPECT_EQ(Received().back(), AuditionNote.back()) << "the note follows the last change";
    EXPECT_EQ(w.CurrentCell, cell);
    EXPECT_EQ(w.Cell_Text(cell), "On");
    EXPECT_EQ(w.Slider.value, 1);
    EXPECT_EQ(OperatorByte(4, 42), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// The second AFM element of a voice: its changes carry sub-address 20h and
// land in that element.
TEST_F(AfmSensitivityTest, TheSecondAfmElementIsAddressedAtItsSlot) {
    ASSERT_NO_FATAL_FAILURE(Start(SynthSY77, 1));
    ASSERT_EQ(ElementOfSlot(1, 2).kind, ElementKind::Afm);
    Load_Voice_Editor(3);
    ASSERT_EQ(Loaded().CurrentElement, 2);
    Loaded().EditorLoading = -1;
    AfmSensitivityModel& w = Open();
    EXPECT_EQ(w.Caption, "Elem.2 AFM Sensitivity  ");
    const int cell = AfmSensitivityCell(5, SensRow::PModSens);
    w.Cell_Click(cell);
    const int v = w.Slider.value == 7 ? 6 : w.Slider.value + 1;
    const int held = OperatorByte(5, AfmOperator::SwitchBits);
    w.Slider_Change(v);
    EXPECT_EQ(ParameterChanges(),
              std::vector<MidiBytes>{OperatorChange(5, SwitchBitsParameter, (held & 0x63) | (v << 2), 0x20)});
    EXPECT_EQ((OperatorByte(5, AfmOperator::SwitchBits) >> 2) & 7, v);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

TEST(AfmSensitivityLayoutTest, CellsStandInOperatorColumnsAndSensitivityRows) {
    EXPECT_EQ(AfmSensitivityCellRect(0), (TwipsRect{2055, 450, 615, 315}));
    EXPECT_EQ(AfmSensitivityCellRect(AfmSensitivityCell(2, SensRow::RateVelocity)), (TwipsRect{2655, 750, 615, 315}));
    EXPECT_EQ(AfmSensitivityCellRect(29), (TwipsRect{5055, 1650, 615, 315}));
    const auto cells = AfmSensitivityCells();
    ASSERT_EQ(cells.size(), 30u);
    EXPECT_EQ(cells[AfmSensitivityCell(3, SensRow::PModSens)].address.group, 0x36);
    EXPECT_EQ(cells[AfmSensitivityCell(3, SensRow::PModSens)].address.parameter, 24);
    EXPECT_EQ(cells[AfmSensitivityCell(6, SensRow::EgRateScaling)].address.group, 0x06);
}

}  // namespace
}  // namespace corvane
