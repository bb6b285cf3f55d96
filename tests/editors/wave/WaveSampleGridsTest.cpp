/*
 * Checks the grid helpers that need no model. These are the column headings, the row-number texts
 * and the cell texts read from waveform and sample header bytes. They also include each column's
 * value limits, converting a value to its cell text and back, and the test of whether a sample
 * lies in a waveform's range. The top-row and cell-offset sums and the window layout at 15 twips
 * per pixel are covered last. SetUp initialises the globals because key cells take their text from
 * the program's note names.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editors/wave/WaveSampleData.h"
#include "editors/wave/WaveSampleGrids.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

// The note names are the program's globals.
class WaveSampleGrids : public ::testing::Test {
protected:
    void SetUp() override { Initialise_Globals("/nonexistent/"); }
};

TEST_F(WaveSampleGrids, HeadingsRowNumbersAndLimits) {
    EXPECT_STREQ(ColumnHeadings[0][1], "Wave Name");
    EXPECT_STREQ(ColumnHeadings[0][2], "From");
    EXPECT_STREQ(ColumnHeadings[0][3], "To");
    const char* sample[] = {"Sample Name", "Orig. Key", "Low Key", "High Key", "Vol.", "Pitch", "Loop Type", "Loop Mode"};
    for (int c = 1; c <= 8; ++c) EXPECT_STREQ(ColumnHeadings[1][c], sample[c - 1]) << c;
    // Row numbers carry a leading blank.
    EXPECT_EQ(Wave_Row_Number_Text(1), " 1");
    EXPECT_EQ(Wave_Row_Number_Text(99), " 99");

    // The limits are checked for each grid and column with 12 passed as the third argument. The
    // waveform "From" and "To" columns run from 0 to that 12. Keys run 1 to 127, volume 0 to 127
    // and pitch -5376 to 5376. Loop type runs 0 to 3 and loop mode 0 to 1.
    struct Case { int grid, col, lo, hi; };
    for (const Case c : {Case{0, 2, 0, 12}, Case{0, 3, 0, 12}, Case{1, 2, 1, 127}, Case{1, 3, 1, 127}, Case{1, 4, 1, 127},
                         Case{1, 5, 0, 127}, Case{1, 6, -5376, 5376}, Case{1, 7, 0, 3}, Case{1, 8, 0, 1}}) {
        const CellLimits l = CellValueLimits(c.grid, c.col, 12);
        EXPECT_EQ(l.lowest, c.lo) << c.grid << "/" << c.col;
        EXPECT_EQ(l.highest, c.hi) << c.grid << "/" << c.col;
    }
}

TEST_F(WaveSampleGrids, WaveformCellTexts) {
    WaveformHeader w;
    // The name's eighth byte is a control byte.
    std::memcpy(w.data() + WaveformHeader::Name, "Strings\x01", 8);
    EXPECT_EQ(Waveform_Cell_Text(w, 1), "Strings ");  // a control byte shows as a blank
    // A first or last sample of 0 shows as "--".
    EXPECT_EQ(Waveform_Cell_Text(w, 2), "--");
    EXPECT_EQ(Waveform_Cell_Text(w, 3), "--");
    w[WaveformHeader::FirstSample] = 3;
    w[WaveformHeader::LastSample] = 5;
    EXPECT_EQ(Waveform_Cell_Text(w, 2), "3");
    EXPECT_EQ(Waveform_Cell_Text(w, 3), "5");
    w[WaveformHeader::Name] = 0xC8;
    EXPECT_EQ(Waveform_Cell_Text(w, 1).substr(0, 2), " t");
}

TEST_F(WaveSampleGrids, SampleCellTexts) {
    const auto& names = ProgramGlobals().NoteNames;
    SampleHeader s;
    // Writes a three-byte key code at a key field's offset.
    const auto keyCode = [&](std::size_t at, Byte b0, Byte b1, Byte b2) {
        s[at] = b0;
        s[at + 1] = b1;
        s[at + 2] = b2;
    };
    // Key codes (20, 0, 0) and (20, 0, 85) are keys 61 and 62, as Key_Code_To_Number's test shows.
    // So the low key reads "C#3" and the high key "D3".
    keyCode(SampleHeader::LowKey, 20, 0, 0);
    keyCode(SampleHeader::HighKey, 20, 0, 85);
    EXPECT_EQ(Sample_Cell_Text(s, 0, 3), names[61]);
    EXPECT_EQ(Sample_Cell_Text(s, 0, 3), "C#3");
    EXPECT_EQ(Sample_Cell_Text(s, 0, 4), "D3");
    keyCode(SampleHeader::HighKey, 20, 1, 43);
    EXPECT_EQ(Sample_Cell_Text(s, 0, 4), "D#3");
    keyCode(SampleHeader::HighKey, 127, 127, 127);  // past NoteNames
    EXPECT_EQ(Sample_Cell_Text(s, 0, 4), "");
    keyCode(SampleHeader::HighKey, 45, 0, 0);  // 136: an empty entry
    EXPECT_EQ(Sample_Cell_Text(s, 0, 4), "");
    s[SampleHeader::OrigKey] = 60;
    EXPECT_EQ(Sample_Cell_Text(s, 0, 2), "C3");

    // Volume is shown inverted: a stored 0 shows as 127 and a stored 127 shows as 0.
    s[SampleHeader::Volume] = 0;
    EXPECT_EQ(Sample_Cell_Text(s, 0, 5), "127");
    s[SampleHeader::Volume] = 127;
    EXPECT_EQ(Sample_Cell_Text(s, 0, 5), "0");
    // The pitch column shows the offset passed in, not the header's pitch bytes.
    EXPECT_EQ(Sample_Cell_Text(s, -128, 6), "-128");
    EXPECT_EQ(Sample_Cell_Text(s, 40, 6), "40");

    struct Loop { Byte b; const char* type; const char* mode; };
    // Each loop byte gives its Loop Type text, but a Loop Mode text only for the loop types. The
    // "Once" types leave the mode cell empty.
    for (const Loop l : {Loop{0, "Fwd Once", ""}, Loop{1, "Fwd Once", ""}, Loop{2, "Fwd Loop", "Normal"},
                         Loop{3, "Fwd Loop", "Alternate"}, Loop{4, "Bwd Once", ""}, Loop{6, "Bwd Loop", "Normal"},
                         Loop{7, "Bwd Loop", "Alternate"}}) {
        s[SampleHeader::LoopBits] = l.b;
        EXPECT_EQ(Sample_Cell_Text(s, 0, 7), l.type) << int(l.b);
        EXPECT_EQ(Sample_Cell_Text(s, 0, 8), l.mode) << int(l.b);
    }
}

// Each field read from its offset in the synthesizer's header messages: a
// waveform's name 32-39, first sample 40, last sample 41; a sample's name
// 32-39, high key 41-43, "Orig. Key" 44, pitch bytes 46-48, loop byte 49,
// volume 51, low key 53-55. The bytes the editor leaves unread (40, 45, 50,
// 52 of a sample, the checksums) change nothing shown.
TEST_F(WaveSampleGrids, EveryFieldIsReadFromItsOffset) {
    // Runs once with every byte not set below at 0 and again at 0x55. A field read from any other
    // offset would then change a shown text between the two runs.
    for (const Byte unread : {Byte{0}, Byte{0x55}}) {
        SCOPED_TRACE(int(unread));
        WaveformHeader w;
        w.b.fill(unread);
        std::memcpy(w.data() + 32, "Strings1", 8);
        w[40] = 3;
        w[41] = 5;
        EXPECT_EQ(Waveform_Cell_Text(w, 1), "Strings1");
        EXPECT_EQ(Waveform_Cell_Text(w, 2), "3");
        EXPECT_EQ(Waveform_Cell_Text(w, 3), "5");

        SampleHeader s;
        s.b.fill(unread);
        std::memcpy(s.data() + 32, "Piano  A", 8);
        s[41] = 20, s[42] = 1, s[43] = 43;  // high key 63
        s[44] = 60;
        s[46] = 40, s[47] = 1, s[48] = 0;  // 40 x 256 + 1 x 128 + 0
        s[49] = 7;
        s[51] = 27;
        s[53] = 20, s[54] = 0, s[55] = 85;  // low key 62
        // Volume 27 shows as 127 − 27 = 100. The pitch column shows the -128 passed in.
        const char* const shown[] = {"Piano  A", "C3", "D3", "D#3", "100", "-128", "Bwd Loop", "Alternate"};
        for (int c = 1; c <= 8; ++c) EXPECT_EQ(Sample_Cell_Text(s, -128, c), shown[c - 1]) << c;
        EXPECT_EQ(Sample_Pitch_Bytes(s), 10368);
    }
}

// A name shows its eight characters as stored, from the blank to the
// tilde, in both grids.
TEST_F(WaveSampleGrids, ANameShowsEveryCharacterFromBlankToTildeAsStored) {
    // The names cover the blank, the tilde, and punctuation, letters and digits between them.
    for (const char* name : {"~Tilde~ ", " !\"#$%&'", "{|}~ABC ", "azAZ09@`"}) {
        SCOPED_TRACE(name);
        WaveformHeader w;
        SampleHeader s;
        std::memcpy(w.data() + WaveformHeader::Name, name, 8);
        std::memcpy(s.data() + SampleHeader::Name, name, 8);
        EXPECT_EQ(Waveform_Cell_Text(w, 1), name);
        EXPECT_EQ(Sample_Cell_Text(s, 0, 1), name);
    }
}

TEST_F(WaveSampleGrids, ValueToTextAndBack) {
    // A waveform value of 0 shows as "--" and other values get a leading blank. The name column
    // has no value text.
    EXPECT_EQ(Wave_Value_To_Text(0, 2, 0), "--");
    EXPECT_EQ(Wave_Value_To_Text(0, 3, 7), " 7");
    EXPECT_EQ(Wave_Value_To_Text(0, 1, 7), "");
    EXPECT_EQ(Wave_Value_To_Text(1, 2, 60), "C3");
    EXPECT_EQ(Wave_Value_To_Text(1, 5, 5), " 5");
    // Pitch shows its sign and no leading blank.
    EXPECT_EQ(Wave_Value_To_Text(1, 6, -128), "-128");
    EXPECT_EQ(Wave_Value_To_Text(1, 7, 3), "Bwd Loop");
    EXPECT_EQ(Wave_Value_To_Text(1, 8, 1), "Alternate");
    EXPECT_EQ(Wave_Value_To_Text(1, 1, 1), "");

    struct Case { int grid, col; const char* text; int value; };
    // Text back to value: note names run from "C-2" (0) to "G8" (127). An empty or unknown text
    // gives 0, as do "--" and a name column. A leading blank is accepted.
    for (const Case c : {Case{1, 2, "C-2", 0}, Case{1, 3, "C#-2", 1}, Case{1, 4, "A-1", 21}, Case{1, 2, "C3", 60},
                         Case{1, 3, "G8", 127}, Case{1, 4, "", 0}, Case{1, 7, "Bwd Loop", 3},
                         Case{1, 8, "Alternate", 1}, Case{1, 8, "", 0}, Case{1, 7, "Loop?", 0},
                         Case{1, 5, " 100", 100}, Case{1, 6, "-128", -128}, Case{0, 2, "--", 0},
                         Case{0, 3, " 12", 12}, Case{0, 2, "3", 3}, Case{0, 1, "Strings", 0}}) {
        EXPECT_EQ(Note_Name_To_Number(c.grid, c.col, c.text), c.value) << c.grid << "/" << c.col << " " << c.text;
    }
    // Every key from 0 to 127 survives the trip to its note name and back.
    for (int key = 0; key <= 127; ++key)
        EXPECT_EQ(Note_Name_To_Number(1, 2, Wave_Value_To_Text(1, 2, key)), key) << key;
}

// Wave_Get_Sample_Limits(first, last, n, out) returns 0 and sets out to last when n lies in
// first..last. Otherwise it returns -1 and leaves out as it was. A first sample of 0 refuses each
// n tried, even 1 and 5, which lie within 1..7.
TEST_F(WaveSampleGrids, SampleLimitsOfTheChosenWaveform) {
    for (int n : {3, 5, 7}) {
        int last = 0;
        EXPECT_EQ(Wave_Get_Sample_Limits(3, 7, n, last), 0) << n;
        EXPECT_EQ(last, 7);
    }
    for (int n : {2, 8}) {
        int last = -5;
        EXPECT_EQ(Wave_Get_Sample_Limits(3, 7, n, last), -1) << n;
        EXPECT_EQ(last, -5);
    }
    for (int n : {0, 1, 5, 99}) {
        int last = 0;
        EXPECT_EQ(Wave_Get_Sample_Limits(0, 7, n, last), -1) << n;
    }
}

TEST_F(WaveSampleGrids, TopRowAndCellOffsets) {
    // The top row is the row less 7, and at least 1, since eight rows show.
    EXPECT_EQ(Wave_Top_Row(9), 2);
    EXPECT_EQ(Wave_Top_Row(8), 1);
    EXPECT_EQ(Wave_Top_Row(1), 1);
    EXPECT_EQ(Wave_Top_Row(64), 57);
    // Row 1, column 1: border, number column and heading row with their lines.
    WaveCellCorner p = Wave_Cell_Offset(1, 1, 1, 15, 15);
    // The 15-twip border, the 330-twip number column and its 15-twip line put column 1 at 360. The
    // 500-twip heading row and its lines put row 1 at 530.
    EXPECT_DOUBLE_EQ(p.x, 15 + 330 + 15);
    EXPECT_DOUBLE_EQ(p.y, 15 + 500 + 15);
    // Row 20 scrolled to the last of eight visible rows.
    p = Wave_Cell_Offset(1, 20, 3, 15, 15);
    // With top row 13, row 20 is the eighth visible row, seven 325-twip rows below row 1's 530.
    EXPECT_DOUBLE_EQ(p.x, 360 + 1015 + 630);
    EXPECT_DOUBLE_EQ(p.y, 530 + 7 * 325);
}

// At 15 twips per pixel the waveform grid spans 225 to 2620, and its row slider starts at 2620.
// The sample grid starts 250 twips later, at 2870, and ends at 9420, where its own row slider
// starts.
TEST_F(WaveSampleGrids, LayoutAtFifteenTwipsPerPixel) {
    const WaveLayout l = Wave_Layout(15, 15);
    EXPECT_DOUBLE_EQ(l.grid[0].width, 2395);
    EXPECT_DOUBLE_EQ(l.grid[0].height, 3175);
    EXPECT_DOUBLE_EQ(l.grid[1].width, 6550);
    EXPECT_DOUBLE_EQ(l.grid[1].height, 3175);
    EXPECT_DOUBLE_EQ(l.grid[0].left, 225);
    EXPECT_DOUBLE_EQ(l.grid[1].left, 2870);
    EXPECT_DOUBLE_EQ(l.grid[0].top, 500);
    EXPECT_NEAR(l.panel.width, 9690.95, 1e-9);
    EXPECT_DOUBLE_EQ(l.panel.height, 3810);
    EXPECT_NEAR(l.windowWidth, 10175.4975, 1e-9);
    EXPECT_DOUBLE_EQ(l.windowHeight, 4762.5);
    EXPECT_DOUBLE_EQ(l.rowSlider[0].left, 2620);
    EXPECT_DOUBLE_EQ(l.rowSlider[1].left, 9420);
    for (int g = 0; g < 2; ++g) {
        EXPECT_DOUBLE_EQ(l.rowSlider[g].top, 998.5);
        EXPECT_DOUBLE_EQ(l.rowSlider[g].height, 2667.5);
        EXPECT_DOUBLE_EQ(l.rowSlider[g].width, 200);
    }
    EXPECT_DOUBLE_EQ(l.resetButton.top, 4035);
    EXPECT_NEAR(l.resetButton.left, 5045.475, 1e-9);
    EXPECT_DOUBLE_EQ(l.label[0].left, 575);
    // The sample grid's label stands a third of the way across that grid.
    EXPECT_DOUBLE_EQ(l.label[1].left, 2870 + 6550.0 / 3);
}

}  // namespace
}  // namespace corvane
