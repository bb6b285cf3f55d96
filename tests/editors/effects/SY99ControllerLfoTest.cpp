// The SY99 effect controllers and LFO window without its widgets: its tables,
// the texts of its values and back, where its cell editors stand, what a
// slider step sends, Reset, and bytes beyond the cells' ranges; on a live
// edit with the simulated synthesizer listening.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "editors/effects/SY99ControllerLfo.h"
#include "editors/effects/SY99EffectsEditor.h"
#include "midi/LiveEditSupport.h"
#include "support/AuditionNote.h"
#include "support/OfferedDestinations.h"
#include "support/VoiceBuilder.h"
#include "voicedata/VoiceCodec.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using namespace test;

// The 11-byte effect parameter message the tests compare against: parameter at byte 7, value at
// byte 9, byte 8 zero.
MidiBytes EffectChange(int parameter, int value) {
    return {0xF0, 0x43, 0x10, 0x34, 0x08, 0x00, 0x00, static_cast<Byte>(parameter), 0x00, static_cast<Byte>(value), 0xF7};
}
using test::AuditionNote;

// Block offsets 83-94 as a test sets them: controller 1 (destination,
// source, minimum, maximum), controller 2, the LFO's wave, speed, delay and
// phase.
using Twelve = std::array<int, 12>;
// Controller 1: destination 5, source 122, range 10-90. Controller 2: destination 13, source 30,
// range 0-99. LFO: wave 3, speed 40, delay 50, phase 100.
constexpr Twelve Known = {5, 122, 10, 90, 13, 30, 0, 99, 3, 40, 50, 100};

// Every source 0-124 as listed: the number with three digits (010 in entry
// 30, 121 in 122-124), two blanks and its name; the named entries, the
// "Non-Assigned LSB" run 32-63 (32 with three trailing blanks) and every
// other entry "Non-Assigned Number". Then every destination and LFO wave.
TEST(SY99ControllerTables, SourcesAreTheControllerNamesButForTheirOwnEntries) {
    // Only entries whose text differs from the generic pattern. Entries 122-124 reuse the number
    // 121, and entry 30 reads "010".
    const std::map<int, std::string> named = {
        {0, "000  Off"},
        {1, "001  Modulation Wheel"},
        {2, "002  Breath Controller"},
        {4, "004  Foot Controller"},
        {5, "005  (Portamento Time)"},
        {6, "006  Data Entry"},
        {7, "007  Main Volume"},
        {8, "008  Balance Control"},
        {10, "010  Panpot"},
        {11, "011  Expression"},
        {16, "016  General Purpose Controller 1"},
        {17, "017  General Purpose Controller 2"},
        {18, "018  General Purpose Controller 3"},
        {19, "019  General Purpose Controller 4"},
        {30, "010  Non-Assigned Number"},
        {32, "032  Non-Assigned LSB   "},
        {64, "064  Sustain"},
        {65, "065  Portamento Switch"},
        {66, "066  (Sostenuto)"},
        {67, "067  (Soft Pedal)"},
        {69, "069  (Hold 2)"},
        {80, "080  General Purpose Controller 5"},
        {81, "081  General Purpose Controller 6"},
        {82, "082  General Purpose Controller 7"},
        {83, "083  General Purpose Controller 8"},
        {91, "091  (Ex Effect Depth)"},
        {92, "092  (Tremolo Depth)"},
        {93, "093  (Chorus Depth)"},
        {94, "094  (Celeste Depth)"},
        {95, "095  (Phaser Depth)"},
        {96, "096  Increment Switch"},
        {97, "097  Decrement Switch"},
        {98, "098  Non-Reg. P/N LSB"},
        {99, "099  Non-Reg. P/N MSB"},
        {100, "100  Reg. P/N LSB"},
        {101, "101  Reg. P/N MSB"},
        {121, "121  Aftertouch"},
        {122, "121  Velocity"},
        {123, "121  Key Scale"},
        {124, "121  LFO"},
    };
    for (int n = 0; n <= 124; ++n) {
        char number[8];
        // "%03d  " gives the three-digit number and two blanks, e.g. "045  " for 45.
        std::snprintf(number, sizeof number, "%03d  ", n);
        const auto it = named.find(n);
        const std::string want = it != named.end()       ? it->second
                                 : n >= 33 && n <= 63 ? number + std::string("Non-Assigned LSB")
                                                      : number + std::string("Non-Assigned Number");
        EXPECT_EQ(ControllerDeviceNames(n), want) << n;
    }
    // Entries outside 0-124 give an empty text.
    for (const int n : {125, -1}) EXPECT_EQ(ControllerDeviceNames(n), "") << n;

    // The 33 destination names match the shared DestinationName helper.
    for (int d = 0; d < 33; ++d) EXPECT_EQ(ControllerDestNames[static_cast<std::size_t>(d)], DestinationName(d)) << d;
    const char* const waves[] = {"Triangle", "Saw Down", "Saw Up", "Square", "Sine", "Sample&Hold"};
    for (std::size_t w = 0; w < 6; ++w) EXPECT_EQ(LfoWaveNames[w], waves[w]) << w;
}

TEST(SY99ControllerTables, AvailabilityRangesAndParameters) {
    // DestAvailable(type, destination): type 0 does not offer destination 5 but does offer 6.
    EXPECT_FALSE(DestAvailable(0, 5));
    EXPECT_TRUE(DestAvailable(0, 6));
    EXPECT_TRUE(DestAvailable(5, 0));
    EXPECT_FALSE(DestAvailable(46, 17));  // "111111111110111110000011011111111"
    EXPECT_FALSE(DestAvailable(47, 15));  // "111111111110111010000011011111111"
    EXPECT_TRUE(DestAvailable(47, 16));
    EXPECT_FALSE(DestAvailable(62, 2));
    // Type -1 stands for no type, and every destination is then available.
    EXPECT_TRUE(DestAvailable(-1, 5)) << "no type: every destination";
    // Destination 33 is past the last one, so it is never available.
    EXPECT_FALSE(DestAvailable(0, 33));
    // Destination 32 is offered by every type, 0 through 62.
    for (int v = 0; v <= 62; ++v) EXPECT_TRUE(DestAvailable(v, 32)) << v;

    // Grid 0 is indexed by column: destination 32, source 124, minimum and maximum 99.
    EXPECT_EQ(ControllerCellMax(0, 1), 32);
    EXPECT_EQ(ControllerCellMax(0, 2), 124);
    EXPECT_EQ(ControllerCellMax(0, 3), 99);
    EXPECT_EQ(ControllerCellMax(0, 4), 99);
    // Grid 1 is indexed by row: wave 5, speed and delay 99, phase 100. The grid 0 heading column
    // gives -1.
    EXPECT_EQ(ControllerCellMax(1, 0), 5);
    EXPECT_EQ(ControllerCellMax(1, 1), 99);
    EXPECT_EQ(ControllerCellMax(1, 2), 99);
    EXPECT_EQ(ControllerCellMax(1, 3), 100);
    EXPECT_EQ(ControllerCellMax(0, 0), -1);

    // The twelve cells' parameters, 82-93: controllers 1 and 2 by column
    // ("Parameter", "Device", "Minimum", "Maximum"), the LFO by row.
    struct Cell {
        int grid, row, col, parameter;
    };
    // Controller r, column c maps to 82 + 4(r - 1) + (c - 1), e.g. row 2, column 3 is 88. LFO row
    // r maps to 90 + r.
    for (const Cell c : {Cell{0, 1, 1, 82}, Cell{0, 1, 2, 83}, Cell{0, 1, 3, 84}, Cell{0, 1, 4, 85},
                         Cell{0, 2, 1, 86}, Cell{0, 2, 2, 87}, Cell{0, 2, 3, 88}, Cell{0, 2, 4, 89},
                         Cell{1, 0, 0, 90}, Cell{1, 1, 0, 91}, Cell{1, 2, 0, 92}, Cell{1, 3, 0, 93}})
        EXPECT_EQ(ControllerCellParameter(c.grid, c.row, c.col), c.parameter) << c.grid << "/" << c.row << "/" << c.col;
    // Heading cells have no parameter: -1.
    EXPECT_EQ(ControllerCellParameter(0, 0, 1), -1);
    EXPECT_EQ(ControllerCellParameter(0, 1, 0), -1);
}

// Loads the controllers and LFO from a live-edit SY99 voice, then drives the cells and sliders
// through the window's handlers.
class SY99ControllerLfoTest : public LiveEditFixture {
protected:
    void Open(int mode, const Twelve& values, int effect1Type = 0) {
        VoiceRecords r = BuildVoiceRecords(LiveEditSpec(SynthSY99, mode));
        // Drum voices keep the block in the SY99 drum record; other modes keep it in the SY99
        // effect record.
        Byte* block = mode == DrumMode ? r.sy99Drum.data() : r.sy99Effect.data();
        // Values[i] goes to block byte 83 + i, which is sent as parameter 82 + i (see the Reset
        // test).
        for (std::size_t i = 0; i < values.size(); ++i) block[83 + i] = static_cast<Byte>(values[i]);
        ASSERT_NO_FATAL_FAILURE(StartWith(SynthSY99, JoinVoiceMessage(r)));
        Clear_SY99_Effects();
        // Effect 1 gets the given type list index (-1 for none), effect 2 gets index 5.
        SY99Effects().TypeIndex = {effect1Type, 5};
        // Starts from a blank window state, so nothing from an earlier Open carries over.
        ControllerLfo() = ControllerLfoState{};
        Load_Controllers_And_LFO();
    }
    ControllerLfoState& S() { return ControllerLfo(); }
    // The user makes (row, col) current.
    void Click(int grid, int row, int col) { Controller_Cell_Changed(grid, row, col); }
    const CellEditorState& Editor(int grid) { return S().Editors[static_cast<std::size_t>(grid)]; }
};

TEST_F(SY99ControllerLfoTest, OpeningLaysTheGridsOutAndFillsThemSendingNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(0, Known));
    const EditorGrid& c = S().Grids[0];
    const EditorGrid& l = S().Grids[1];
    // Sizes are in twips. The controller grid is five columns wide and three rows high, at 255
    // twips each.
    EXPECT_EQ(c.Width, 7342);
    EXPECT_EQ(c.Height, 840);
    EXPECT_EQ(c.ColWidth, (std::vector<int>{750, 2000, 3000, 750, 750}));
    EXPECT_EQ(l.Width, 1275);
    EXPECT_EQ(l.Height, 1045);
    EXPECT_EQ(c.RowHeight, (std::vector<int>{255, 255, 255}));
    const char* const heads[] = {"Parameter", "Device", "Minimum", "Maximum"};
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(c.Text(0, col), heads[col - 1]) << col;
    const char* const rowHeads[] = {"Controller", "1", "2"};
    for (int row = 0; row <= 2; ++row) EXPECT_EQ(c.Text(row, 0), rowHeads[row]) << row;
    // Destination 5 is not offered by type 0, so the cell shows dashes.
    EXPECT_EQ(c.Text(1, 1), "------");
    // Source byte 122 shows the text of entry 122, which carries the number 121.
    EXPECT_EQ(c.Text(1, 2), "121  Velocity");
    EXPECT_EQ(c.Text(1, 3), " 10");
    EXPECT_EQ(c.Text(2, 1), "Effect2 Parameter 1");
    EXPECT_EQ(c.Text(2, 2), "010  Non-Assigned Number");
    EXPECT_EQ(l.Text(0, 0), "Square");
    // Delay byte 50 shows as "free".
    EXPECT_EQ(l.Text(3, 0), "free");
    // The wave picture follows the wave byte, 3.
    EXPECT_EQ(S().WavePicture, 3);
    // The editors on controller 1's "Parameter" and on "Wave".
    EXPECT_EQ(S().CellEditorRow, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(S().CellEditorCol, (std::array<int, 2>{1, 0}));
    // The destination slider starts at the byte's 5 even though the cell shows dashes.
    EXPECT_EQ(Editor(0).SliderValue, 5);
    EXPECT_EQ(Editor(0).SliderTop, 32);
    EXPECT_EQ(Editor(0).PanelCaption, " ------");
    EXPECT_EQ(Editor(1).SliderValue, 3);
    EXPECT_EQ(Editor(1).SliderTop, 5);
    // Loading leaves the grid event guard at 0 and sends nothing.
    EXPECT_EQ(S().GridEventsBusy, 0);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(SY99ControllerLfoTest, TheEditorsStandOverTheirCells) {
    ASSERT_NO_FATAL_FAILURE(Open(0, Known));
    // The panel's left edge for columns 1-4.
    const int xs[] = {870, 2870, 5885, 6650};
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 4; ++col) {
            Click(0, row, col);
            const int width = ControllerColWidths[static_cast<std::size_t>(col)];
            // Row 1 sits at 645 and row 2 at 915, 270 apart. The panel is 225 narrower than its
            // column and 255 high.
            EXPECT_EQ(Editor(0).Panel, (TwipsRect{xs[col - 1], row == 1 ? 645 : 915, width - 225, 255})) << row << col;
            EXPECT_EQ(Editor(0).Slider,
                      (TwipsRect{xs[col - 1] + width - 200, row == 1 ? 645 : 915, 200, 255}));
            EXPECT_EQ(Editor(0).SliderTop, ControllerCellMax(0, col));
        }
    // The LFO editor's tops for rows 0-3: 375 plus 270 per row.
    const int ys[] = {375, 645, 915, 1185};
    for (int row = 0; row < 4; ++row) {
        Click(1, row, 0);
        EXPECT_EQ(Editor(1).Panel, (TwipsRect{1800, ys[row], 1025, 255}));
        EXPECT_EQ(Editor(1).SliderTop, ControllerCellMax(1, row));
    }
    // A heading takes no editor.
    Click(0, 0, 2);
    EXPECT_EQ(S().CellEditorRow[0], 2);
    EXPECT_EQ(S().Grids[0].Row, 2);
    EXPECT_TRUE(arrivals.empty());
}

// Every one of the 63 types offers exactly the destinations of its line of
// the table written out by hand: in the text a cell is filled with, and in
// what the panel shows as the slider goes through every destination. Each
// controller follows its own effect's type (controller 1 EFFECT 1,
// controller 2 EFFECT 2), whatever the other effect's type offers.
TEST_F(SY99ControllerLfoTest, EachTypeOffersExactlyTheDestinationsOfItsLine) {
    std::array<int, 63> lines{};
    for (const OfferedLine& line : OfferedByType)
        for (int v = line.first; v <= line.last; ++v) ++lines[static_cast<std::size_t>(v)];
    for (int v = 0; v < 63; ++v) ASSERT_EQ(lines[static_cast<std::size_t>(v)], 1) << "type list index " << v;
    EXPECT_FALSE(DestinationOffered(20, 0));
    EXPECT_FALSE(DestinationOffered(21, 0));

    ASSERT_NO_FATAL_FAILURE(Open(0, Known));
    // Output off, so the thousands of slider steps below put nothing on the bus.
    Midi().MidiOutputOn = 0;
    for (int type = 0; type < 63; ++type) {
        // The other effect gets a different type on each pass, e.g. 40 pairs with 8. Since 31 is
        // not a multiple of 63, it never equals type.
        const int other = (type + 31) % 63;
        for (int r = 1; r <= 2; ++r) {
            SCOPED_TRACE(testing::Message() << "type list index " << type << ", controller " << r);
            SY99Effects().TypeIndex = r == 1 ? std::array<int, 2>{type, other} : std::array<int, 2>{other, type};
            Click(0, r, 1);
            // Each of the 33 destinations is checked three ways: availability, the cell's text,
            // and the panel's caption after the slider moves to it.
            for (int d = 0; d < 33; ++d) {
                EXPECT_EQ(DestAvailable(type, d), DestinationOffered(type, d)) << "destination " << d;
                EXPECT_EQ(Controller_Value_Text(0, r, 1, d), OfferedText(type, d)) << "destination " << d;
                Controller_Slider_Changed(0, d);
                EXPECT_EQ(Editor(0).PanelCaption, "  " + OfferedText(type, d)) << "destination " << d;
            }
        }
    }
}

TEST_F(SY99ControllerLfoTest, ADestinationNotOfferedShowsDashesAndIsSentAllTheSame) {
    ASSERT_NO_FATAL_FAILURE(Open(0, Known));
    // Destination 6 is offered for type 0. It goes out as parameter 0x52 (82) with an audition
    // note.
    Controller_Slider_Changed(0, 6);
    EXPECT_EQ(Editor(0).PanelCaption, "  Effect1 Parameter 7");
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x52, 6)}));
    EXPECT_EQ(Notes(), AuditionNote);
    // The cell shows its new text once the editor leaves it.
    EXPECT_EQ(S().Grids[0].Text(1, 1), "------");
    arrivals.clear();
    // Destination 5 is not offered, so the panel shows dashes, yet value 5 is still sent.
    Controller_Slider_Changed(0, 5);
    EXPECT_EQ(Editor(0).PanelCaption, "  ------");
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x52, 5)}));
    Click(0, 1, 3);
    EXPECT_EQ(S().Grids[0].Text(1, 1), "------");
    // Back on it, "------" reads as the value last shown.
    Click(0, 1, 1);
    // Back on the cell, the dashes read as 5, the last value shown.
    EXPECT_EQ(Editor(0).SliderValue, 5);
    ExpectSameEditBuffers();
}

TEST_F(SY99ControllerLfoTest, EachCellReadsItsTextBack) {
    ASSERT_NO_FATAL_FAILURE(Open(0, Known));
    Click(0, 1, 2);
    // "121  Velocity" reads back as 122, the entry it belongs to, not as the 121 it prints.
    EXPECT_EQ(Editor(0).SliderValue, 122);
    Click(0, 2, 2);
    // "010  Non-Assigned Number" reads back as 30.
    EXPECT_EQ(Editor(0).SliderValue, 30);
    Click(0, 2, 4);
    EXPECT_EQ(Editor(0).SliderValue, 99);
    Click(1, 3, 0);
    EXPECT_EQ(Editor(1).SliderValue, 100);
    // The phase cell's slider tops out at 100, and its read value 100 sits there.
    EXPECT_EQ(Editor(1).SliderTop, 100);
    Controller_Slider_Changed(1, 99);
    EXPECT_EQ(Editor(1).PanelCaption, "   99");
    // Phase is parameter 0x5D (93).
    EXPECT_EQ(ParameterChanges(), (std::vector<MidiBytes>{EffectChange(0x5D, 99)}));
    // The wave's picture follows the slider.
    Click(1, 0, 0);
    Controller_Slider_Changed(1, 4);
    EXPECT_EQ(S().WavePicture, 4);
    EXPECT_EQ(Editor(1).PanelCaption, "  Sine");
    // The phase cell now shows the 99 it was given, without the editor's leading blanks.
    EXPECT_EQ(S().Grids[1].Text(3, 0), "99");
    ExpectSameEditBuffers();
}

TEST_F(SY99ControllerLfoTest, OneGridsSliderLeavesTheOtherGridsEditorAlone) {
    ASSERT_NO_FATAL_FAILURE(Open(0, Known));
    Click(0, 2, 3);
    const CellEditorState before = Editor(0);
    // Moves the LFO slider while grid 0's editor is on row 2, column 3.
    Controller_Slider_Changed(1, 1);
    EXPECT_EQ(Editor(0).PanelCaption, before.PanelCaption);
    EXPECT_EQ(Editor(0).Panel, before.Panel);
    EXPECT_EQ(S().CellEditorRow[0], 2);
    // The wave cell keeps its old text while its own editor is still on it.
    EXPECT_EQ(S().Grids[1].Text(0, 0), "Square");
}

TEST_F(SY99ControllerLfoTest, ResetSendsTheTwelveValuesAsReadWithoutANote) {
    // The same check for a normal voice and a drum voice, whose blocks sit in different records.
    for (int mode : {0, DrumMode}) {
        SCOPED_TRACE(mode);
        ASSERT_NO_FATAL_FAILURE(Open(mode, Known));
        Click(0, 2, 3);
        // Changes controller 2's minimum (parameter 88) and the LFO speed, so Reset has edits to
        // undo.
        Controller_Slider_Changed(0, 44);
        Click(1, 1, 0);
        Controller_Slider_Changed(1, 7);
        arrivals.clear();
        Reset_Controllers_And_LFO();
        std::vector<MidiBytes> expected;
        // All twelve values as read, in parameter order 82-93.
        for (std::size_t i = 0; i < Known.size(); ++i) expected.push_back(EffectChange(82 + static_cast<int>(i), Known[i]));
        EXPECT_EQ(ParameterChanges(), expected);
        EXPECT_TRUE(Notes().empty());
        // Controller 2's minimum shows its read 0 again.
        EXPECT_EQ(S().Grids[0].Text(2, 3), " 0");
        // The editors go back to their opening cells.
        EXPECT_EQ(S().CellEditorRow, (std::array<int, 2>{1, 0}));
        EXPECT_EQ(S().CellEditorCol, (std::array<int, 2>{1, 0}));
        // The reset flag is cleared again once Reset finishes.
        EXPECT_EQ(Loaded().ResetInProgress, 0);
        ExpectSameEditBuffers();
    }
}

TEST_F(SY99ControllerLfoTest, AfterTheEffectsWindowsResetTheRestoredValuesShowSendingNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(0, Known));
    // Changes controller 1's destination to 9.
    Controller_Slider_Changed(0, 9);
    // Puts the saved block back the way the effects window's Reset would.
    Loaded().CurSY99EffectBlock = Loaded().CurSY99EffectBlockSaved;
    arrivals.clear();
    // Redisplays from the block: the restored destination 5 shows as dashes, and nothing is sent.
    Show_Controllers_And_LFO();
    EXPECT_EQ(S().Grids[0].Text(1, 1), "------");
    EXPECT_EQ(Editor(0).SliderValue, 5);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(SY99ControllerLfoTest, BytesBeyondTheirCellsShowTheirNumberAndWaitAtTheNearerEnd) {
    // Source 127, minimum 120, controller 2 destination 40, wave 9 and phase 101 lie beyond their
    // cells' tops. Effect 1 has no type.
    ASSERT_NO_FATAL_FAILURE(Open(0, {5, 127, 120, 0, 40, 0, 0, 0, 9, 0, 0, 101}, -1));
    EXPECT_EQ(S().Grids[0].Text(1, 1), "Effect1 Parameter 6") << "no type: every destination named";
    EXPECT_EQ(S().Grids[0].Text(1, 2), " 127");
    EXPECT_EQ(S().Grids[0].Text(1, 3), " 120");
    // Destination 40 is past the 33 names, so it shows as a bare number, like the other
    // out-of-range bytes.
    EXPECT_EQ(S().Grids[0].Text(2, 1), " 40");
    EXPECT_EQ(S().Grids[1].Text(0, 0), " 9");
    // Wave 9 has no picture, so the picture is -1.
    EXPECT_EQ(S().WavePicture, -1);
    EXPECT_EQ(S().Grids[1].Text(3, 0), " 101");
    EXPECT_EQ(Editor(0).SliderValue, 5);
    // The wave slider waits at its top, 5.
    EXPECT_EQ(Editor(1).SliderValue, 5);
    Click(0, 2, 1);
    EXPECT_EQ(Editor(0).SliderValue, 32);
    Click(0, 1, 3);
    EXPECT_EQ(Editor(0).SliderValue, 99);
    EXPECT_TRUE(arrivals.empty());
    // A text in no list reads by its leading number, within range.
    EXPECT_EQ(Controller_Text_Value(0, 1, 2, "77 something"), 77);
    // A text with no number reads as 0.
    EXPECT_EQ(Controller_Text_Value(1, 0, 0, "Wobble"), 0);
    // 250 is above the phase's top and is held to 100.
    EXPECT_EQ(Controller_Text_Value(1, 3, 0, "250"), 100);
}

}  // namespace
}  // namespace corvane
