// The grid frame of the element windows, on a test grid of the AWM element
// in slot 2 of the real "GrandPiano" voice: what opening, selecting a cell,
// moving the slider and Reset send, values beyond a cell's bounds or names,
// and where an edit lands when the toolbar has chosen another element since.
#include <gtest/gtest.h>

#include "base/NumberText.h"
#include "editors/element/TestGrid.h"
#include "support/AuditionNote.h"
#include "voicedata/ParamChange.h"
#include "voicedata/VoiceStore.h"

namespace corvane {
namespace {

using namespace test;
namespace GridC = TestGridCell;

MidiBytes AwmSlot2Change(int parameter, int value) {
    return {0xF0, 0x43,
            0x10, 0x34,
            0x07, 0x20,
            0x00, static_cast<std::uint8_t>(parameter),
            0x00, static_cast<std::uint8_t>(value),
            0xF7};
}
using test::AuditionNote;

class GridEditorModelTest : public TestGridOn<LiveEditFixture> {
protected:
    void SetUp() override {
        TestGridOn<LiveEditFixture>::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenGrandPianoAwm());
    }
    // Opens the test grid; nothing recorded before or while it opens.
    GridEditorModel& Open() {
        grid = MakeTestGrid();
        grid->Form_Load({});
        Forget();
        return *grid;
    }
    void Forget() {
        arrivals.clear();
        sim->remoteSwitches.clear();
        sim->keyedPages.clear();
    }
    const AwmElement& Awm() const { return Loaded().AwmEditBuffer; }

    std::unique_ptr<GridEditorModel> grid;
};

TEST_F(GridEditorModelTest, OpeningSendsNothingKeysItsPageOnceAndSelectsTheFirstCell) {
    Forget();
    grid = MakeTestGrid();
    std::vector<int> switchesWhenShown{-1};
    grid->Form_Load([&] { switchesWhenShown = sim->remoteSwitches; });
    GridEditorModel& g = *grid;

    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_TRUE(switchesWhenShown.empty()) << "the window shows itself before its page is keyed";
    EXPECT_EQ(sim->remoteSwitches, TestGridPageSwitches);
    EXPECT_EQ(sim->keyedPages, std::vector<int>{261});
    EXPECT_EQ(g.Caption, "Elem.2 AWM Test Grid ");
    EXPECT_EQ(g.ElementCopy, std::vector<Byte>(Awm().b.begin(), Awm().b.end()));
    EXPECT_EQ(g.Cell_Text(GridC::LfoSpeed), " 54");
    EXPECT_EQ(g.Cell_Text(GridC::RateVelocity), Awm()[AwmRateVelocityByte] == 1 ? "On" : "Off");
    EXPECT_EQ(g.Cell_Text(GridC::KeyVelocity),
              NumberText(Editor_Convert_Signed_Value(Awm()[AwmKeyVelocityByte], 7, SignedDecode)));
    EXPECT_EQ(g.CurrentCell, GridC::RateVelocity);
    EXPECT_EQ(g.Slider.top, 1);
    EXPECT_EQ(g.Slider.bottom, 0);
    EXPECT_EQ(g.Slider.value, Awm()[AwmRateVelocityByte]);
}

TEST_F(GridEditorModelTest, SliderStepsSendAtOnceAndResetResendsTheOpeningValuesQuietly) {
    Store(GridC::LfoSpeed, 50);
    GridEditorModel& g = Open();
    const std::vector<std::string> opened = g.Cell_Texts();

    g.Cell_Click(GridC::LfoSpeed);
    EXPECT_EQ(g.Slider.top, 99);
    EXPECT_EQ(g.Slider.bottom, 0);
    EXPECT_EQ(g.Slider.value, 50);
    EXPECT_TRUE(arrivals.empty()) << "selecting sends nothing";

    g.Slider_Change(51);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmSlot2Change(0x12, 0x33)});
    EXPECT_EQ(Notes(), AuditionNote);
    EXPECT_EQ(g.Cell_Text(GridC::LfoSpeed), " 51");
    EXPECT_EQ(Awm()[AwmLfoSpeedByte], 51);

    g.Cell_Click(GridC::KeyVelocity);
    Forget();
    g.Slider_Change(-3);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmSlot2Change(0x60, 0x0B)});
    EXPECT_EQ(g.Cell_Text(GridC::KeyVelocity), "-3");
    const GridSlider before = g.Slider;

    // A click on the current cell does nothing.
    Forget();
    g.Cell_Click(GridC::KeyVelocity);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(g.CurrentCell, GridC::KeyVelocity);
    EXPECT_EQ(g.Slider.value, before.value);

    // Reset: each value once as opened, no note; the same cell current with
    // the slider at its opening value.
    g.Command1_Click();
    const int openedKeyVelocity = Editor_Convert_Signed_Value(g.ElementCopy[AwmKeyVelocityByte], 7, SignedDecode);
    EXPECT_EQ(ParameterChanges(),
              (std::vector<MidiBytes>{AwmSlot2Change(97, g.ElementCopy[AwmRateVelocityByte]), AwmSlot2Change(0x12, 50),
                                      AwmSlot2Change(0x60, g.ElementCopy[AwmKeyVelocityByte])}));
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(Loaded().ResetInProgress, 0);
    EXPECT_EQ(g.Cell_Texts(), opened);
    EXPECT_EQ(g.CurrentCell, GridC::KeyVelocity);
    EXPECT_EQ(g.Slider.value, openedKeyVelocity);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A file may hold any byte: a value beyond a cell's bounds shows as it is,
// and a selection brings it to the nearest bound without sending.
TEST_F(GridEditorModelTest, AValueBeyondTheBoundsIsBroughtToTheNearestOneWhenSelected) {
    Store(GridC::LfoSpeed, 120);
    Store(GridC::KeyVelocity, -8);  // stored 16
    ASSERT_EQ(Awm()[AwmKeyVelocityByte], 16);
    GridEditorModel& g = Open();
    EXPECT_EQ(g.Cell_Text(GridC::LfoSpeed), " 120");
    EXPECT_EQ(g.Cell_Text(GridC::KeyVelocity), "-8");

    g.Cell_Click(GridC::LfoSpeed);
    EXPECT_EQ(g.Cell_Text(GridC::LfoSpeed), " 99");
    EXPECT_EQ(g.Slider.value, 99);
    EXPECT_EQ(g.CurrentCell, GridC::LfoSpeed);
    g.Cell_Click(GridC::KeyVelocity);
    EXPECT_EQ(g.Cell_Text(GridC::KeyVelocity), "-7");
    EXPECT_EQ(g.Slider.value, -7);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(Awm()[AwmLfoSpeedByte], 120) << "nothing stored until the slider moves";

    g.Slider_Change(-6);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmSlot2Change(0x60, 14)});
}

// A damaged byte that cannot travel as it stands (a speed of 147 goes as
// 1 and 19, and the voice keeps 19): once a Reset has sent it, the cell
// shows what the voice then holds, and a selection puts the slider there
// without bringing anything to a bound.
TEST_F(GridEditorModelTest, ADamagedByteShowsWhatTheVoiceHoldsOnceSent) {
    Loaded().AwmEditBuffer[AwmLfoSpeedByte] = 147;
    GridEditorModel& g = Open();
    EXPECT_EQ(g.Cell_Text(GridC::LfoSpeed), " 147") << "shown as it is until it is sent";

    g.Command1_Click();
    ASSERT_EQ(Awm()[AwmLfoSpeedByte], 19);
    EXPECT_EQ(g.Cell_Text(GridC::LfoSpeed), " 19");
    Forget();
    g.Cell_Click(GridC::LfoSpeed);
    EXPECT_EQ(g.Cell_Text(GridC::LfoSpeed), " 19");
    EXPECT_EQ(g.Slider.value, 19);
    EXPECT_TRUE(arrivals.empty());
    g.Slider_Change(20);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmSlot2Change(0x12, 20)});
    EXPECT_EQ(g.Cell_Text(GridC::LfoSpeed), " 20");
}

// A list byte with no name shows an empty cell, whether the names end at an
// empty entry or at the end of ValueNames; its selection ends with no cell
// current, and the slider then sends nothing. A Reset then sends every value
// and leaves no cell current.
TEST_F(GridEditorModelTest, AListValueWithoutANameShowsAnEmptyCellAndEndsTheSelection) {
    Store(GridC::RateVelocity, 2);
    for (const bool endedByEmptyEntry : {true, false}) {
        SCOPED_TRACE(endedByEmptyEntry);
        std::vector<std::string> names{"Rate Velocity", "Off", "On"};
        if (endedByEmptyEntry) names.push_back("");
        Forget();
        GridEditorModel g(TestGridDesign, TestGridRows, names, {0});
        g.Form_Load({});
        EXPECT_EQ(g.Cell_Text(GridC::RateVelocity), "");
        EXPECT_EQ(g.Cell_Text_To_Value("", GridC::RateVelocity), -1);
        EXPECT_EQ(g.CurrentCell, NoSelectedCell) << "the first cell has no name";
        g.Slider_Change(0);
        g.Slider_Change(1);
        EXPECT_TRUE(ParameterChanges().empty());

        g.Command1_Click();
        EXPECT_EQ(ParameterChanges(),
                  (std::vector<MidiBytes>{AwmSlot2Change(97, 2), AwmSlot2Change(0x12, 54),
                                          AwmSlot2Change(0x60, g.ElementCopy[AwmKeyVelocityByte])}));
        EXPECT_TRUE(Notes().empty());
        EXPECT_EQ(g.CurrentCell, NoSelectedCell);

        g.Cell_Click(GridC::LfoSpeed);
        EXPECT_EQ(g.CurrentCell, GridC::LfoSpeed);
    }
}

// The model says once that it changed after each event it handles,
// whatever it did within it (a Reset selects its cell again), and not
// while it only shows.
TEST_F(GridEditorModelTest, EachEventSaysOnceThatTheModelChanged) {
    grid = MakeTestGrid();
    int changes = 0;
    std::vector<std::string> shownWhenChanged;
    grid->Changed = [&] {
        ++changes;
        shownWhenChanged = grid->Cell_Texts();
    };
    grid->Form_Load({});
    EXPECT_EQ(changes, 1);
    GridEditorModel& g = *grid;
    const auto once = [&](const char* event, auto&& f) {
        changes = 0;
        f();
        EXPECT_EQ(changes, 1) << event;
        EXPECT_EQ(shownWhenChanged, g.Cell_Texts()) << event << ": the change is said after it is made";
    };
    once("a click", [&] { g.Cell_Click(GridC::LfoSpeed); });
    once("a slider step", [&] { g.Slider_Change(40); });
    once("Reset", [&] { g.Command1_Click(); });
    changes = 0;
    EXPECT_EQ(g.Cell_Text(GridC::LfoSpeed), " 54");
    EXPECT_EQ(changes, 0);
}

TEST_F(GridEditorModelTest, CellTextsReadBackThroughTheCellsSectionOrAsNumbers) {
    GridEditorModel& g = Open();
    struct Case {
        int cell;
        const char* text;
        int value;
    };
    const Case cases[] = {
        {GridC::RateVelocity, "Off", 0}, {GridC::RateVelocity, "On", 1}, {GridC::RateVelocity, "Rate Velocity", -1},
        {GridC::RateVelocity, "on", -1}, {GridC::LfoSpeed, " 12", 12},   {GridC::LfoSpeed, "  7", 7},
        {GridC::KeyVelocity, "-3", -3},  {GridC::KeyVelocity, "-1", -1}, {GridC::LfoSpeed, "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(g.Cell_Text_To_Value(c.text, c.cell), c.value) << c.text;
}

// An element window addresses its changes with the slot its own type's
// buffer was loaded from: after the AFM element's button, a step in the
// still open AWM grid goes to slot 2 and is stored in the AWM element.
TEST_F(GridEditorModelTest, AStepAfterTheOtherTypesElementButtonStillLandsInTheWindowsElement) {
    GridEditorModel& g = Open();
    Load_Voice_Editor(2);  // "Afm1"
    ASSERT_EQ(Loaded().CurrentElement, 1);
    g.Cell_Click(GridC::LfoSpeed);
    Forget();
    g.Slider_Change(60);
    EXPECT_EQ(ParameterChanges(), std::vector<MidiBytes>{AwmSlot2Change(0x12, 60)});
    ASSERT_TRUE(SaveVoiceToFile(SaveVoiceNoQuestion));
    EXPECT_EQ(Loaded().CurAwmElements[1][AwmLfoSpeedByte], 60);
    ASSERT_NO_FATAL_FAILURE(ExpectSameEditBuffers());
}

// A window's copy of its element reads every parameter as the edit buffer
// it was taken from does.
TEST_F(GridEditorModelTest, AnElementCopyReadsEveryParameterAsItsEditBufferDoes) {
    const LoadedVoice& lv = Loaded();
    const std::vector<Byte> afm(lv.AfmEditBuffer.b.begin(), lv.AfmEditBuffer.b.end());
    const std::vector<Byte> awm(lv.AwmEditBuffer.b.begin(), lv.AwmEditBuffer.b.end());
    struct Address {
        int group, sub1;
        const std::vector<Byte>* copy;
    };
    std::vector<Address> addresses = {{5, 0, &afm}, {7, 0x20, &awm}};
    for (int k = 0; k < 6; ++k) addresses.push_back({6 + 16 * k, 0, &afm});
    for (int kind = 0; kind < 6; ++kind) addresses.push_back({9, kind, kind < 3 ? &afm : &awm});
    int read = 0;
    for (const Address& a : addresses) {
        for (int p = 0; p <= 100; ++p) {
            SCOPED_TRACE(testing::Message() << "group " << a.group << " sub " << a.sub1 << " parameter " << p);
            const auto g = static_cast<std::int16_t>(a.group);
            const auto s = static_cast<std::int16_t>(a.sub1);
            const auto q = static_cast<std::int16_t>(p);
            const auto fromBuffer = ReadParamValue(g, s, 0, q);
            EXPECT_EQ(ReadElementParamValue(*a.copy, g, s, 0, q), fromBuffer);
            read += fromBuffer.has_value();
            const std::vector<Byte>& other = a.copy == &afm ? awm : afm;
            EXPECT_FALSE(ReadElementParamValue(other, g, s, 0, q)) << "the other type's record holds none";
        }
    }
    EXPECT_GT(read, 300);
}

}  // namespace
}  // namespace corvane
