#pragma once
// The wave and sample editor's windows for tests without widgets: the
// editor's sequences run on the grids' model itself, or on nothing.
#include "editors/wave/WaveSampleEditor.h"
#include "editors/wave/WaveSampleGridsModel.h"

namespace corvane::test {

class WaveModelWindow final : public WaveSampleWindow {
public:
    WaveSampleGridsModel* model = nullptr;
    void Wave_Layout_Editor() override { model->Wave_Layout_Editor(); }
    void Wave_Fill_Grids(int count, int mode) override { model->Wave_Fill_Grids(count, mode); }
    void Set_Grid_Column(int grid, int column) override { model->Set_Grid_Column(grid, column); }
    void Wave_Select_Cell(int grid, int initial) override { model->Wave_Select_Cell(grid, initial); }
    void Set_Sample_Row_Max(int max) override { model->RowSliderMax[1] = max; }
    void Show_Window() override {}
    void Close_Window() override {}
    void Wave_Send_Edited_Names() override { model->Wave_Send_Edited_Names(); }
    WaveListOpener Wave_List_Opener(bool) override { return {}; }
};

// A window that shows nothing: for tests of the editor's sequences alone.
class NoWaveWindow final : public WaveSampleWindow {
public:
    void Wave_Layout_Editor() override {}
    void Wave_Fill_Grids(int, int) override {}
    void Set_Grid_Column(int, int) override {}
    void Wave_Select_Cell(int, int) override {}
    void Set_Sample_Row_Max(int) override {}
    void Show_Window() override {}
    void Close_Window() override {}
    void Wave_Send_Edited_Names() override {}
    WaveListOpener Wave_List_Opener(bool) override { return {}; }
};

}  // namespace corvane::test
