#pragma once
// The SY99 effect controllers and effect LFO window without its widgets:
// its tables, the texts of its twelve values (group 8 parameters 82-93,
// block offsets 83-94), the two grids with their cell editors in twips, and
// what filling, a click on a cell, a slider step and Reset do and send.
//
// Grid 0, "Controllers": 3 rows x 5 columns, row 0 and column 0 headings;
// row r (1, 2) is controller r, columns 1-4 its "Parameter", "Device",
// "Minimum" and "Maximum". Grid 1, "LFO": 4 rows x 1 column, "Wave",
// "Speed", "Delay Time", "Initial Phase". Every value is one byte (value
// high byte 0); a slider runs from 0 (bottom) to the cell's largest value.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editors/effects/SY99ControllerCells.h"
#include "editors/shared/EditorGrid.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

constexpr int ControllerDestCount = 33;     // destinations 0-32
constexpr int ControllerDeviceCount = 125;  // sources 0-124
constexpr int LfoWaveCount = 6;
constexpr int ControllerGrid = 0;
constexpr int LfoGrid = 1;
constexpr int ControllerGridRows = 3;
constexpr int ControllerCols = 5;
constexpr int LfoRows = 4;
constexpr int LfoCols = 1;

// ControllerDestNames (0-32).
inline constexpr std::array<std::string_view, ControllerDestCount> ControllerDestNames = {
    "Effect1 Parameter 1", "Effect1 Parameter 2", "Effect1 Parameter 3", "Effect1 Parameter 4",
    "Effect1 Parameter 5", "Effect1 Parameter 6", "Effect1 Parameter 7", "Effect1 Parameter 8",
    "Effect1 Parameter 9", "Effect1 Parameter 10", "Effect1 Level 1",    "Effect1 Level 2",
    "Effect2 Mix Level",   "Effect2 Parameter 1", "Effect2 Parameter 2", "Effect2 Parameter 3",
    "Effect2 Parameter 4", "Effect2 Parameter 5", "Effect2 Parameter 6", "Effect2 Parameter 7",
    "Effect2 Parameter 8", "Effect2 Parameter 9", "Effect2 Parameter 10", "Effect2 Level 1",
    "Effect2 Level 2",     "Output 1 Wet:Dry",    "Output 2 Wet:Dry",    "Control 1 Minimum",
    "Control 1 Maximum",   "LFO Wave",            "LFO Speed",           "LFO Delay",
    "LFO Phase"};

// LfoWaveNames (0-5), in the order of the wave pictures.
inline constexpr std::array<std::string_view, LfoWaveCount> LfoWaveNames = {"Triangle", "Saw Down", "Saw Up",
                                                                            "Square",   "Sine",     "Sample&Hold"};

// ControllerDeviceNames (0-124): the common editor's ControllerNames, but
// for entry 0 "000  Off", 30 "010  Non-Assigned Number" and 122-124 the
// sources under number 121 ("121  Velocity", "121  Key Scale", "121  LFO").
// Empty outside 0-124.
std::string_view ControllerDeviceNames(int n);

// DestAvailability: whether destination d (0-32) is offered with the SY99
// type of list index v (0-62). With no type (an index outside 0-62) every
// destination is.
bool DestAvailable(int listIndex, int destination);

// ControllerCellMax: the largest value of a cell, by grid and by column
// (grid 0, columns 1-4) or row (grid 1, rows 0-3); -1 for no value cell.
int ControllerCellMax(int grid, int index);

// The group 8 parameter of a value cell: 77 + 4r + c for controller r,
// column c; 90 + k for LFO row k; -1 for any other cell.
int ControllerCellParameter(int grid, int row, int col);

// The window's geometry (twips, in the frame that holds each grid).
inline constexpr std::array<int, ControllerCols> ControllerColWidths = {750, 2000, 3000, 750, 750};
constexpr int LfoColWidth = 1250;
constexpr int ControllerRowHeight = 255;
constexpr TwipsRect ControllerGridPlace{90, 360, 7342, 840};
constexpr TwipsRect LfoGridPlace{1800, 360, 1275, 1045};
constexpr int ControllerPanelShorter = 225;  // the panel leaves the cell's right end to the slider
constexpr int ControllerSliderWidth = 200;

struct ControllerLfoState {
    std::array<EditorGrid, 2> Grids{EditorGrid(ControllerGridRows, ControllerCols), EditorGrid(LfoRows, LfoCols)};
    std::array<CellEditorState, 2> Editors{};
    std::array<int, 2> CellEditorCol{1, 0};
    std::array<int, 2> CellEditorRow{1, 0};
    std::array<int, 3> LastDestination{};  // by controller row 1, 2
    std::int16_t GridEventsBusy = 0;
    int WavePicture = -1;  // the LFO wave pictured by Image2, -1 none
};

ControllerLfoState& ControllerLfo();

// The text of a value in a cell ("New" and "In"): a destination not
// offered with its effect's type (the effects window's type list index as
// the text is made) "------"; a value past its cell's list or
// range its number behind a blank. Records LastDestination and the wave
// picture as it goes.
std::string Controller_Value_Text(int grid, int row, int col, int value);
// The value a cell's text stands for ("Out"), leading blanks ignored; a text
// in no list reads by its leading number, brought within the cell's range.
int Controller_Text_Value(int grid, int row, int col, const std::string& text);

// Fills the window: on opening (ResetInProgress 0) from CurSY99EffectBlock,
// laying the grids out first; during a Reset from the voice as read
// (CurSY99EffectBlockSaved, or the first 99 bytes of CurSY99DrumExtraSaved
// for a drum voice), sending each value. The editors end on controller 1's
// "Parameter" and on "Wave".
void Load_Controllers_And_LFO();
// Shows the values the loaded voice holds again, sending nothing (after the
// effects window's Reset has resent them).
void Show_Controllers_And_LFO();
// Moves grid g's editor to (newCol, newRow); unless first placement, the
// cell it leaves first takes the panel's caption without leading blanks.
// Returns the slider's value for the new cell.
int Move_Controller_Cell_Editor(int grid, int& currentCol, int& currentRow, int newCol, int newRow,
                                bool firstPlacement);
// The user made (row, col) grid g's current cell: the editor moves there
// (a heading cell is refused, the editor's own cell becoming current again).
void Controller_Cell_Changed(int grid, int row, int col);
// The user moved grid g's slider to `value`: the panel shows it, and it is
// sent (not while a Reset runs).
void Controller_Slider_Changed(int grid, int value);
// Reset: the values as read shown and sent again.
void Reset_Controllers_And_LFO();

}  // namespace corvane
