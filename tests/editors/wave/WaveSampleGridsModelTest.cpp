/*
 * Drives WaveSampleGridsModel, whose grid 0 lists waveforms and grid 1 samples, through a window
 * double whose calls reach the model. SetUp fills the global WaveSamples state with 12 samples and
 * 64 waveforms and replays the editor's opening sequence. It also keeps a copy of that state,
 * which TearDown puts back so no test sees another's edits. Each test then moves with
 * Move_To(grid, row, column). It checks which cell is chosen, the cell texts, the value editors
 * and name boxes laid on the chosen cell, and whether the sample grid is enabled.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editors/shared/EditorCells.h"
#include "editors/wave/WaveModelWindow.h"
#include "editors/wave/WaveSampleGridsModel.h"
#include "voicedata/Globals.h"

namespace corvane {
namespace {

using NoWindow = test::WaveModelWindow;

class WaveSampleGridsModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The note names that key cells show come from the program's globals, so these are set up
        // before any grid is filled.
        Initialise_Globals("/nonexistent/");
        saved = WaveSamples();
        auto& st = WaveSamples();
        // Starts from a default state, so only the fields set below hold values.
        st = WaveSampleState{};
        st.SampleCount = 12;
        st.FromToHighest = 12;
        // Waveform w (row w + 1) gets the blank-padded name. Each of the first twelve gets sample
        // w + 1 as both its first and last sample. The rest hold 0, which shows as "--" and
        // switches the sample side off.
        for (int w = 0; w < 64; ++w) {
            std::memcpy(st.WaveformHeaders[w].data() + WaveformHeader::Name, "Wave    ", 8);
            st.WaveformHeaders[w][WaveformHeader::FirstSample] = static_cast<Byte>(w < 12 ? w + 1 : 0);
            st.WaveformHeaders[w][WaveformHeader::LastSample] = static_cast<Byte>(w < 12 ? w + 1 : 0);
        }
        // Waveform row 3 spans samples 3 to 7, the range the refusal test checks.
        st.WaveformHeaders[2][WaveformHeader::FirstSample] = 3;
        st.WaveformHeaders[2][WaveformHeader::LastSample] = 7;
        // Every sample gets original key 60, shown as "C3", and the bytes 0 and 42 at the start of
        // its low and high key codes. Its pitch ceiling is 4992, which becomes the pitch slider's
        // top.
        for (int s = 0; s < 12; ++s) {
            std::memcpy(st.SampleHeaders[s].data() + SampleHeader::Name, "Sample  ", 8);
            st.SampleHeaders[s][SampleHeader::OrigKey] = 60;
            st.SampleHeaders[s][SampleHeader::LowKey] = 0;
            st.SampleHeaders[s][SampleHeader::HighKey] = 42;
            st.PitchCeilings[s] = 4992;
        }
        st.SampleHeaders[0][SampleHeader::LoopBits] = 4;  // "Bwd Once": no loop mode
        // Sample row 2's loop byte 7 shows "Bwd Loop" and "Alternate", so its Loop Mode cell can
        // be chosen.
        st.SampleHeaders[1][SampleHeader::LoopBits] = 7;
        window.model = &model;
        // The opening sequence, as the editor runs it after loading.
        window.Wave_Layout_Editor();
        // Fills both grids for 12 samples in mode 0, the count and mode the sync test records at
        // the opening.
        model.Wave_Fill_Grids(12, 0);
        editor.ValueCol = {2, 2};
        // GridEventsBusy is -1 only while the column is set, and InitialSelection is -1 only for
        // the first selection. This matches the "column 0 2 busy -1" and "select 0 -1" steps of
        // the recorded opening.
        editor.InitialSelection = -1;
        editor.GridEventsBusy = -1;
        model.Set_Grid_Column(0, 2);
        editor.GridEventsBusy = 0;
        model.Wave_Select_Cell(0, -1);
        editor.InitialSelection = 0;
    }
    void TearDown() override { WaveSamples() = saved; }

    WaveSampleState saved;
    // Declared in build order, since members initialise top to bottom: the editor takes the window
    // and the model takes the editor. SetUp then points the window at the model.
    NoWindow window;
    WaveSampleEditor editor{window};
    WaveSampleGridsModel model{editor};
    // Index 0 is the waveform grid and 1 the sample grid, as SelectedRow, TopRow and the other
    // per-grid arrays are indexed in these tests.
    const EditorGrid& wave() const { return model.grids[0]; }
    const EditorGrid& sample() const { return model.grids[1]; }
};

// The opening picks row 1, "From", of the waveform grid. That waveform's first sample, 1, then
// picks sample row 1 and its "Orig. Key". Rows past SampleCount (13 on) show only their number,
// and the waveform value slider runs from 0 to FromToHighest, 12.
TEST_F(WaveSampleGridsModelTest, OpeningChoosesWaveformOnesFirstSample) {
    EXPECT_EQ(wave().Text(0, 1), "Wave Name");
    EXPECT_EQ(sample().Text(0, 8), "Loop Mode");
    EXPECT_EQ(wave().Text(64, 0), " 64");
    EXPECT_EQ(sample().Text(99, 0), " 99");
    EXPECT_EQ(sample().Text(13, 0), " 13");
    for (int c = 1; c < 9; ++c) EXPECT_EQ(sample().Text(13, c), "") << c;
    EXPECT_EQ(model.RowSliderMax[1], 12);
    EXPECT_EQ(wave().Row, 1);
    EXPECT_EQ(wave().Col, 2);
    EXPECT_EQ(model.SelectedRow[0], 1);
    EXPECT_EQ(model.SelectedCol[0], 2);
    EXPECT_EQ(model.valueEditors[0].PanelCaption, "1");
    EXPECT_TRUE(model.valueEditors[0].PanelVisible);
    EXPECT_EQ(model.valueEditors[0].SliderTop, 12);
    EXPECT_EQ(model.valueEditors[0].SliderBottom, 0);
    EXPECT_EQ(model.nameBoxes[0].text, "Wave    ");
    EXPECT_EQ(sample().Row, 1);
    EXPECT_EQ(model.SelectedRow[1], 1);
    EXPECT_EQ(model.SelectedCol[1], 2);
    EXPECT_EQ(model.valueEditors[1].PanelCaption, "C3");
    EXPECT_EQ(model.EditValue[1], 60);
    EXPECT_TRUE(model.sampleGridEnabled);
    // The editors' places: the name box inside the name cell, the display and
    // slider on "From" of row 1.
    EXPECT_EQ(model.nameBoxes[0].place, (TwipsRect{225 + 15 + 345 + 30, 500 + 15 + 515 + 30, 940, 250}));
    EXPECT_EQ(model.valueEditors[0].Panel, (TwipsRect{225 + 15 + 345 + 1015 + 30, 500 + 530 + 30, 310, 280}));
    // The slider sits 15 twips to the right of the 310-wide display.
    EXPECT_EQ(model.valueEditors[0].Slider.left, model.valueEditors[0].Panel.left + 310 + 15);
}

// Eight rows are visible, so the top row is the chosen row less 7, but never above row 1. Row 9
// gives 2, row 8 gives 1 and row 64 gives 57.
TEST_F(WaveSampleGridsModelTest, TopRowFollowsTheChosenRow) {
    for (auto [row, top] : {std::pair{9, 2}, {8, 1}, {64, 57}, {12, 5}}) {
        model.Move_To(0, row, 1);
        EXPECT_EQ(model.TopRow[0], top) << row;
        EXPECT_EQ(model.RowSliderValue[0], row);
    }
}

// Choosing waveform row 3's "From" brings the sample grid to sample 3. Only sample rows 3 to 7 can
// then be chosen, and a refused row leaves the last accepted row, 7, chosen.
TEST_F(WaveSampleGridsModelTest, SampleRowsOutsideTheWaveformsRangeAreRefused) {
    model.Move_To(0, 3, 2);  // From 3, To 7
    EXPECT_EQ(sample().Row, 3);
    for (int row : {3, 5, 7}) {
        model.Move_To(1, row, 5);
        EXPECT_EQ(model.SelectedRow[1], row);
    }
    for (int row : {2, 8}) {
        model.Move_To(1, row, 5);
        EXPECT_EQ(model.SelectedRow[1], 7) << row;
        EXPECT_EQ(sample().Row, 7) << row;
    }
    model.Move_To(0, 3, 3);  // its "To"
    EXPECT_EQ(sample().Row, 7);
}

// Waveform row 20 holds 0 as its first and last sample, so its "From" shows "--". The sample grid
// is disabled with its editors hidden, and moves into it change nothing until a waveform with
// samples is chosen.
TEST_F(WaveSampleGridsModelTest, AWaveformWithoutSamplesSwitchesTheSampleSideOff) {
    model.Move_To(0, 20, 2);
    EXPECT_EQ(model.valueEditors[0].PanelCaption, "--");
    EXPECT_FALSE(model.sampleGridEnabled);
    EXPECT_FALSE(model.valueEditors[1].PanelVisible);
    EXPECT_FALSE(model.valueEditors[1].SliderVisible);
    EXPECT_FALSE(model.nameBoxes[1].visible);
    const int before = model.SelectedRow[1];
    model.Move_To(1, 2, 2);
    EXPECT_EQ(model.SelectedRow[1], before);
    model.Move_To(0, 5, 1);  // the name: follows "From"
    EXPECT_TRUE(model.sampleGridEnabled);
    EXPECT_EQ(sample().Row, 5);
}

// Moving away from a cell writes the name box's text or the value display's caption back into the
// cell that was left.
TEST_F(WaveSampleGridsModelTest, LeavingACellWritesItsEditorBack) {
    model.Move_To(0, 1, 1);
    model.nameBoxes[0].text = "Piano   ";
    model.Move_To(0, 2, 1);
    EXPECT_EQ(wave().Text(1, 1), "Piano   ");
    model.Move_To(1, 2, 5);
    model.valueEditors[1].PanelCaption = "99";
    model.Move_To(1, 2, 6);
    EXPECT_EQ(sample().Text(2, 5), "99");
}

// Sample row 1's loop byte 4 leaves its Loop Mode cell empty, so moving there keeps column 5. On
// sample row 2 the mode "Alternate" has the value 1.
TEST_F(WaveSampleGridsModelTest, EmptyCellsAreNotChosen) {
    model.Move_To(0, 1, 2);  // sample 1: "Bwd Once"
    model.Move_To(1, 1, 5);
    model.Move_To(1, 1, 8);
    EXPECT_EQ(model.SelectedCol[1], 5);
    EXPECT_EQ(sample().Col, 5);
    model.Move_To(0, 2, 2);
    model.Move_To(1, 2, 8);
    EXPECT_EQ(model.SelectedCol[1], 8);
    EXPECT_EQ(model.valueEditors[1].PanelCaption, "Alternate");
    EXPECT_EQ(model.EditValue[1], 1);
}

// On sample row 4, a pitch offset of 6000 lies above the ceiling 4992, so the display keeps its
// text but the slider is pinned at its top. Original key 0 lies below the key slider's bottom of
// 1, so the slider stands at 1 while the value stays 0.
TEST_F(WaveSampleGridsModelTest, OutOfRangeValuesPutTheSliderAtTheNearestBound) {
    WaveSamples().SampleHeaders[3][SampleHeader::LowKey] = 60;  // key 181: an empty cell
    WaveSamples().PitchOffsets[3] = 6000;
    WaveSamples().SampleHeaders[3][SampleHeader::OrigKey] = 0;
    model.Wave_Fill_Grids(12, 0);
    model.Move_To(0, 4, 2);
    EXPECT_EQ(sample().Text(4, 3), "");
    model.Move_To(1, 4, 6);
    EXPECT_EQ(model.valueEditors[1].PanelCaption, "6000");
    EXPECT_EQ(model.valueEditors[1].SliderTop, 4992);
    EXPECT_EQ(model.valueEditors[1].SliderValue, 4992);
    // The pitch slider is three display heights tall.
    EXPECT_EQ(model.valueEditors[1].Slider.height, 3 * 280);
    model.Move_To(1, 4, 2);
    EXPECT_EQ(model.EditValue[1], 0);
    EXPECT_EQ(model.valueEditors[1].SliderValue, 1);
    // Passing through the cell without a change leaves its text unclamped.
    EXPECT_EQ(sample().Text(4, 6), "6000");
}

// A key code that names no key shows an empty cell, and the cell is read
// as it shows: it cannot be chosen, the value editor laid on it through its
// row's name stands at the slider's bottom with an empty display, and it
// bounds the row's other key nothing.
TEST_F(WaveSampleGridsModelTest, AKeyThatNamesNoKeyIsAnEmptyCellThatBoundsNothing) {
    WaveSamples().SampleHeaders[3][SampleHeader::LowKey] = 60;  // key 181
    model.Wave_Fill_Grids(12, 0);
    model.Move_To(0, 3, 2);  // samples 3 to 7
    // The empty Low Key cell of row 4 is refused, so column 5 stays chosen, and the cell reads as
    // having no value.
    model.Move_To(1, 4, 5);
    model.Move_To(1, 4, 3);
    EXPECT_EQ(model.SelectedCol[1], 5);
    EXPECT_EQ(model.CellValue(1, 4, 3), std::nullopt);

    model.Move_To(1, 3, 3);  // the value editor on "Low Key"
    model.Move_To(1, 4, 1);  // ... of the row whose low key is empty
    EXPECT_EQ(model.valueEditors[1].PanelCaption, "");
    EXPECT_EQ(model.EditValue[1], 0);
    EXPECT_EQ(model.valueEditors[1].SliderValue, 1);

    model.Move_To(1, 4, 4);  // "High Key" G8
    // With the low key empty nothing bounds the high key, so a scroll to 2 is taken and written to
    // the cell.
    model.Wave_Scroll_Change(1, 2);
    EXPECT_EQ(model.EditValue[1], 2);
    EXPECT_EQ(sample().Text(4, 4), NoteNameText(2));
    EXPECT_EQ(model.CellValue(1, 4, 4), 2);
}

// "From" 20 exceeds the slider's top of 12 and sample row 20 is blank. So the slider stands at 12
// and the sample grid keeps row 2. "To" 120 lies past the grid's 99 rows and is treated the same
// way.
TEST_F(WaveSampleGridsModelTest, FirstAndLastSamplesPastTheGridMoveNothing) {
    // "From" above SampleCount, "To" past the sample grid's 99 rows.
    WaveSamples().WaveformHeaders[6][WaveformHeader::FirstSample] = 20;
    WaveSamples().WaveformHeaders[6][WaveformHeader::LastSample] = 120;
    model.Wave_Fill_Grids(12, 0);
    model.Move_To(0, 2, 2);
    ASSERT_EQ(sample().Row, 2);
    model.Move_To(0, 7, 2);
    EXPECT_EQ(model.valueEditors[0].PanelCaption, "20");
    EXPECT_EQ(model.valueEditors[0].SliderValue, 12);  // the slider's top
    EXPECT_EQ(wave().Text(7, 2), "20");
    EXPECT_EQ(sample().Row, 2);  // row 20 is empty: not chosen
    model.Move_To(0, 7, 3);
    EXPECT_EQ(model.valueEditors[0].PanelCaption, "120");
    EXPECT_EQ(model.valueEditors[0].SliderValue, 12);
    EXPECT_EQ(sample().Row, 2);
    EXPECT_EQ(model.SelectedRow[1], 2);
}

// Refilling with a count of 10 blanks rows 11 and 12, which the opening had filled.
TEST_F(WaveSampleGridsModelTest, ARefillBlanksRowsPastTheSampleCount) {
    WaveSamples().SampleCount = 10;
    model.Wave_Fill_Grids(10, 0);
    EXPECT_EQ(sample().Text(11, 1), "");
    EXPECT_EQ(sample().Text(10, 1), "Sample  ");
}

}  // namespace
}  // namespace corvane
