#pragma once
// The wave and sample editor window's state: its two grids (each value
// cell's number as its row decoded it, beside the text shown), the name
// box, value display and value slider of each, the row sliders and the
// choice of a cell. The window mirrors it; the grids' cell-change event is
// Move_To.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/shared/EditorGrid.h"
#include "editors/wave/WaveSampleEditor.h"
#include "editors/wave/WaveSampleGrids.h"

namespace corvane {

// A "From" or "To" sent whose waveform table did not come back.
constexpr const char* WaveReloadFailedText =
    "Couldn't update waveforms from MIDI - reopen the wave/sample editor and try again";

// A key released in a name box: one that edits its text (a character,
// Backspace, Delete), one that moves on to the grid, or any other.
enum class NameKey { Edit, End, Home, Left, Up, Right, Down, Other };

// Key codes a name box tells apart: Backspace, and End, Home and the arrows,
// with which it moves on to the grid.
constexpr int NameKeyBackspace = 8;
constexpr int NameKeyEnd = 35, NameKeyHome = 36, NameKeyLeft = 37, NameKeyUp = 38, NameKeyRight = 39, NameKeyDown = 40;
// A released key by its key code (Backspace 8; 32 to 126: the blank, Page
// Up to Help, a letter's or digit's code, the function keys; 0 for a key of
// none of these) and the character it typed (0 for none): Backspace and
// every code from 32 to 126 edit the name whatever text the key carries
// (Shift+Insert and Ctrl+V paste with none, V released before Ctrl carries
// 16h), End, Home and the arrows among them move on to the grid, and a key
// that typed a name character edits it too. Any other key (a modifier on its
// own) does neither.
NameKey NameKeyOf(int keyCode, char32_t typed);

struct WaveNameBox {
    std::string text;
    TwipsRect place;
    bool visible = false;
    bool enabled = true;
    // The text was changed in the box since it took its cell's name, and has
    // not been sent since.
    bool edited = false;
};

class WaveSampleGridsModel {
public:
    explicit WaveSampleGridsModel(WaveSampleEditor& editor);

    // Shapes, row numbers, headings (the first opening only, by the layout).
    void Wave_Setup_Grids();
    // Sizes and places everything at 15 twips a pixel (the first opening).
    void Wave_Layout_Editor();
    // Mode 0 both grids (then row 1, column 1 current in each), 1 the
    // waveform grid. Sample rows from count + 1 on are blanked.
    void Wave_Fill_Grids(int count, int mode);
    // The grid's cell-change event: the current cell moved (by the user or
    // by code) runs Wave_Select_Cell(g, InitialSelection).
    void Move_To(int g, int row, int col);
    void Set_Grid_Column(int g, int col) { Move_To(g, grids[g].Row, col); }
    void Set_Grid_Row(int g, int row) { Move_To(g, row, grids[g].Col); }
    void Wave_Select_Cell(int g, int initial);
    void Wave_Sync_Sample_Grid(int g, int initial);
    void Wave_Place_Cell_Editor(int g);
    // The chosen waveform's range (the value display standing in for the
    // cell it edits): 0 with last set, or -1.
    int Wave_Get_Sample_Limits(int number, int& last) const;
    // The top-left of the grid's current cell in the container; scrolls the
    // grid so that the row is visible.
    WaveCellCorner Wave_Get_Cell_Position(int g);
    // The row slider VScroll1(g): its Change and Scroll move the row.
    void Row_Slider_Moved(int g, int value);
    // A click on the value display Panel3D2(g) chooses the cell it stands
    // on, as a click on that cell does (the window gives the grid the
    // keyboard).
    void Panel3D2_Click(int g) { Move_To(g, grids[g].Row, editor_.ValueCol[g]); }

    // Editing (WaveSampleEditing.cpp).
    // The value slider VScroll2(g) moved to `value` (its Change, and its
    // Scroll at each step of a drag): the value shown and sent, a "From"
    // or "To" sent and the waveform table read back.
    void Wave_Scroll_Change(int g, int value);
    // Sends the value (a name character: its code, at position subValue)
    // of the grid's current cell through its row, which keeps it in the
    // headers (a loop type or mode beside the other field of the loop
    // byte); 0. Nothing while InitialSelection is not 0, nor for a row of
    // no header the synthesizer has.
    int Wave_Send_Parameter(int g, int value, int subValue);
    // The text of a value in the grid's current column; on the waveform
    // grid a first or last sample of 0 switches the sample side off, any
    // other on.
    std::string Wave_Value_To_Text(int g, int value);
    // The name box Edit1(g): it takes the focus (its grid's name column
    // current), its text is edited (characters 32-126 taken; by a key, the
    // box's menu or a middle-click), Enter commits the text to the name cell
    // (the window gives the grid the focus and swallows the key), a key is
    // released: an editing or moving key commits the text to the cell and
    // sends the 8 characters, unless the synthesizer is known to hold that
    // name already (as last read from it or sent to it, not as the file
    // has it); a moving key then returns true, the window giving the grid
    // the focus and the key.
    //
    // A name changed without a key of its own (the box's menu, a
    // middle-click) goes out whenever the box gives it up: Enter, another
    // cell chosen, the box losing the keyboard, and before the editor
    // downloads or closes (Wave_Send_Edited_Names); it is committed to its
    // cell then, and sent unless the synthesizer holds it. A name the box
    // only shows (as the file has it after a Reset) is not sent that way.
    void Edit1_GotFocus(int g);
    void Edit1_Edited(int g, std::string_view text);
    void Edit1_Enter(int g);
    bool Edit1_KeyUp(int g, NameKey key);
    // Nothing while the window's events are held off (GridEventsBusy, a
    // download). True when the name was given up.
    bool Edit1_LostFocus(int g);
    void Wave_Send_Edited_Names();

    // The number of a value cell as its row decoded it, or as the value
    // editor left it there: none for an empty cell (a blank sample row, a key
    // code that names no key, the "Loop Mode" of a once type), a name or a
    // cell outside the grid.
    std::optional<int> CellValue(int g, int row, int col) const;

    std::array<EditorGrid, 2> grids;
    std::array<CellEditorState, 2> valueEditors;  // Panel3D2 and VScroll2
    std::array<WaveNameBox, 2> nameBoxes;         // Edit1
    std::array<int, 2> TopRow{1, 1};
    std::array<int, 2> RowSliderValue{1, 1};
    std::array<int, 2> RowSliderMax{64, 1};
    std::array<int, 3> SelectedRow{};
    std::array<int, 3> SelectedCol{};
    std::array<int, 3> EditValue{};
    bool sampleGridEnabled = true;  // Grid1(1) and its row slider VScroll1(1)
    bool sampleLabelEnabled = true;
    bool valueEditorEnabled1 = true;  // VScroll2(1)
    WaveLayout layout;
    bool laidOut = false;

private:
    // Makes a cell current without the event (as while GridEventsBusy is -1).
    void SetCurrent(int g, int row, int col);
    // A choice not made: the grid's current cell back on the one the
    // editors stand on (row 1, column 1 before any).
    void Stay_On_Previous_Cell(int g);
    void Switch_Sample_Side(bool on);
    bool Editing_A_Header(int g) const;
    // Writes a value cell: its number and the text shown for it.
    void SetCell(int g, int row, int col, std::optional<int> value, std::string_view text);
    // The loop mode the loop byte of the sample on a row holds.
    int LoopModeOfRow(int row) const;
    // Sends the name box's 8 characters for the grid's current row (its
    // name the current column), unless the synthesizer is known to hold that
    // name already; the box's edit is sent either way.
    void Wave_Send_Name(int g);
    // The box's name committed to its cell (the grid's current one) and
    // sent, when it was edited and not sent since.
    void Wave_Send_Edited_Name(int g);
    // The same from wherever the grid's current cell stands: the name goes
    // to the cell the box stands on, which stays current no longer than the
    // sending. True when it went (or the synthesizer held it).
    bool Wave_Give_Up_Name(int g);

    // The waveform table being read back after a "From" or "To" step:
    // further steps of the drag go to the editor, which sends the last once
    // that reading ends.
    struct ReloadStep {
        int waveform, parameter, lastValue;
    };
    std::optional<ReloadStep> reloading_;
    std::array<std::vector<std::optional<int>>, 2> values_;  // row by row, as the grids' texts
    WaveSampleEditor& editor_;
};

}  // namespace corvane
