#pragma once
// The wave and sample editor's window for tests without widgets: the
// editor's sequences run on the grids' model itself.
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
    WaveListOpener Wave_List_Opener(bool) override { return {}; }
};

}  // namespace corvane::test
