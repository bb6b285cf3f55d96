#pragma once
// The wave and sample editor window's state: its two grids, the name box,
// value display and value slider of each, the row sliders and the choice of
// a cell. The window mirrors it; the grids' cell-change event is Move_To.
#include <array>
#include <string>

#include "editors/shared/EditorGrid.h"
#include "editors/wave/WaveSampleEditor.h"
#include "editors/wave/WaveSampleGrids.h"

namespace corvane {

struct WaveNameBox {
    std::string text;
    TwipsRect place;
    bool visible = false;
    bool enabled = true;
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

    std::array<EditorGrid, 2> grids;
    std::array<CellEditorState, 2> valueEditors;  // Panel3D2 and VScroll2
    std::array<WaveNameBox, 2> nameBoxes;         // Edit1
    std::array<int, 2> TopRow{1, 1};
    std::array<int, 2> RowSliderValue{1, 1};
    std::array<int, 2> RowSliderMax{64, 1};
    std::array<int, 3> SelectedRow{};
    std::array<int, 3> SelectedCol{};
    std::array<int, 3> EditValue{};
    bool sampleGridEnabled = true;
    bool sampleLabelEnabled = true;
    bool valueEditorEnabled1 = true;  // VScroll2(1)
    WaveLayout layout;
    bool laidOut = false;

private:
    // Makes a cell current without the event (as while GridEventsBusy is -1).
    void SetCurrent(int g, int row, int col);
    WaveSampleEditor& editor_;
};

}  // namespace corvane
