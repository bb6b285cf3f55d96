// Editing in the wave and sample editor's grids: the value slider, the
// sending of every value and name character through the cells' rows, and
// the name box.
#include <algorithm>

#include "editors/shared/EditorGuards.h"
#include "editors/wave/WaveSampleCells.h"
#include "editors/wave/WaveSampleGridsModel.h"
#include "voicedata/Messages.h"

namespace corvane {

void WaveSampleGridsModel::Switch_Sample_Side(bool on) {
    CellEditorState& ed = valueEditors[SampleGrid];
    WaveNameBox& box = nameBoxes[SampleGrid];
    sampleGridEnabled = on;
    sampleLabelEnabled = on;
    valueEditorEnabled1 = on;
    if (!on) {
        ed.SliderVisible = false;
        ed.PanelVisible = false;
        box.visible = false;
    } else if (grids[SampleGrid].Col == NameCol) {
        box.enabled = true;
        box.visible = true;
    } else {
        ed.SliderVisible = true;
        ed.PanelVisible = true;
    }
}

std::string WaveSampleGridsModel::Wave_Value_To_Text(int g, int value) {
    const int col = grids[g].Col;
    if (g == WaveGrid && (col == FromCol || col == ToCol)) Switch_Sample_Side(value != 0);
    return corvane::Wave_Value_To_Text(g, col, value);
}

// The editors stand on a chosen cell of the grid and its row holds a header
// the synthesizer has (a waveform 1-64, a sample 1 to SampleCount): nothing
// is shown or sent for any other row, nor before any choice.
bool WaveSampleGridsModel::Editing_A_Header(int g) const {
    const int row = grids[g].Row;
    const int rows = g == WaveGrid ? WaveTableRecords : std::min(WaveSamples().SampleCount, WaveTableRecords);
    return SelectedRow[g] != 0 && row >= 1 && row <= rows;
}

void WaveSampleGridsModel::Wave_Scroll_Change(int g, int value) {
    if (!Editing_A_Header(g)) return;
    CellEditorState& ed = valueEditors[g];
    // The slider stays where the user put it, whatever a clamp shows.
    ed.SliderValue = value;
    if (g == WaveGrid && reloading_) {
        // A step of a drag while the waveform table is read back.
        reloading_->lastValue = value;
        editor_.Wave_Send_Parameter_And_Reload(reloading_->waveform, reloading_->parameter, value);
        return;
    }
    if (editor_.GridEventsBusy == FlagRaised || editor_.Downloading()) return;
    EditorGrid& grid = grids[g];
    {
        ScopedFlag<std::int16_t> busy(editor_.GridEventsBusy, FlagRaised, FlagLowered);
        if (grid.Col == NameCol) SetCurrent(g, grid.Row, editor_.ValueCol[g]);
        const int row = grid.Row;
        const int col = grid.Col;
        EditValue[g] = value;

        if (const EditorCell* fromTo = g == WaveGrid ? WaveValueRow(g, col) : nullptr) {
            // Parameter 8 for "From", 9 for "To".
            const int parameter = fromTo->address.parameter;
            reloading_ = ReloadStep{row - 1, parameter, value};
            const int result = editor_.Wave_Send_Parameter_And_Reload(row - 1, parameter, value);
            EditValue[g] = reloading_->lastValue;  // the last step was sent last
            reloading_.reset();
            if (result == -1) ShowMessage(WaveReloadFailedText, MsgIcon::Exclamation, MsgButtons::Ok);
            editor_.GridEventsBusy = FlagRaised;  // the refill lowered it
            SetCurrent(g, row, col);
        }

        ed.PanelCaption = Wave_Value_To_Text(g, EditValue[g]);
        if (g == SampleGrid) {
            SetCell(g, row, col, EditValue[g], ed.PanelCaption);
            switch (col) {
                case LowKeyCol:
                case HighKeyCol: {
                    // Held at the row's other key: the display, the cell and
                    // the value sent, not the slider.
                    const int other = col == LowKeyCol ? HighKeyCol : LowKeyCol;
                    const int key = Wave_Clamped_Key(col, value, CellValue(g, row, other));
                    if (key != value) {
                        EditValue[g] = key;
                        ed.PanelCaption = Wave_Value_To_Text(g, key);
                        SetCell(g, row, col, key, ed.PanelCaption);
                    }
                    break;
                }
                case LoopTypeCol:
                    // A looping type shows the mode the loop byte holds, a once type none.
                    if (value % 2 != 0) {
                        const int mode = LoopModeOfRow(row);
                        SetCell(g, row, LoopModeCol, mode, LoopModeTexts[static_cast<std::size_t>(mode)]);
                    } else {
                        SetCell(g, row, LoopModeCol, std::nullopt, "");
                    }
                    break;
                default:
                    break;
            }
            Wave_Send_Parameter(g, EditValue[g], 0);
        }
    }
    Wave_Sync_Sample_Grid(g, 0);
}

int WaveSampleGridsModel::Wave_Send_Parameter(int g, int value, int subValue) {
    if (editor_.InitialSelection != 0) return 0;
    const EditorGrid& grid = grids[g];
    const EditorCell* row = grid.Col == NameCol ? WaveNameRow(g, subValue) : WaveValueRow(g, grid.Col);
    if (!row || !Editing_A_Header(g)) return 0;
    Send_Wave_Cell(*row, value, grid.Row - 1);
    return 0;
}

void WaveSampleGridsModel::Edit1_GotFocus(int g) {
    if (editor_.GridEventsBusy == FlagRaised) return;
    const ScopedFlag<std::int16_t> busy(editor_.GridEventsBusy, FlagRaised, FlagLowered);
    SetCurrent(g, grids[g].Row, NameCol);
}

void WaveSampleGridsModel::Edit1_Edited(int g, std::string_view text) {
    nameBoxes[g].text = Wave_Name_Box_Text(text);
    nameBoxes[g].edited = true;
}

void WaveSampleGridsModel::Wave_Send_Name(int g) {
    WaveNameBox& box = nameBoxes[g];
    box.edited = false;
    // A name the synthesizer holds already (a moving key, an edit that
    // changed nothing) is not sent again.
    const auto codes = Wave_Name_Codes(box.text);
    if (Synth_Holds_Name(g, grids[g].Row - 1, codes)) return;
    for (int i = 0; i < static_cast<int>(codes.size()); ++i)
        Wave_Send_Parameter(g, codes[static_cast<std::size_t>(i)], i);
}

void WaveSampleGridsModel::Wave_Send_Edited_Name(int g) {
    if (nameBoxes[g].edited) Wave_Send_Name(g);
}

bool WaveSampleGridsModel::Wave_Give_Up_Name(int g) {
    if (!nameBoxes[g].edited || SelectedRow[g] == 0) return false;
    EditorGrid& grid = grids[g];
    const int row = grid.Row, col = grid.Col;
    // The box stands on the name of the row chosen last.
    SetCurrent(g, SelectedRow[g], NameCol);
    grid.SetText(grid.Row, NameCol, nameBoxes[g].text);
    Wave_Send_Name(g);
    SetCurrent(g, row, col);
    return true;
}

void WaveSampleGridsModel::Edit1_Enter(int g) {
    EditorGrid& grid = grids[g];
    // The box edits the name: its column is the current one.
    SetCurrent(g, grid.Row, NameCol);
    grid.SetText(grid.Row, NameCol, nameBoxes[g].text);
    // A name changed without a key (the box's menu, a middle-click) goes
    // out as it is committed.
    Wave_Send_Edited_Name(g);
}

bool WaveSampleGridsModel::Edit1_KeyUp(int g, NameKey key) {
    if (key == NameKey::Other) return false;
    // The cell takes the box's text and the name goes out, whatever the
    // box's text was made by; a moving key then leaves the focus to the
    // grid, which takes the key.
    EditorGrid& grid = grids[g];
    SetCurrent(g, grid.Row, NameCol);
    grid.SetText(grid.Row, NameCol, nameBoxes[g].text);
    Wave_Send_Name(g);
    return key != NameKey::Edit;
}

bool WaveSampleGridsModel::Edit1_LostFocus(int g) {
    if (editor_.GridEventsBusy == FlagRaised || editor_.Downloading()) return false;
    return Wave_Give_Up_Name(g);
}

void WaveSampleGridsModel::Wave_Send_Edited_Names() {
    for (int g = 0; g < 2; ++g) Wave_Give_Up_Name(g);
}

NameKey NameKeyOf(int keyCode, char32_t typed) {
    switch (keyCode) {
        case NameKeyEnd: return NameKey::End;
        case NameKeyHome: return NameKey::Home;
        case NameKeyLeft: return NameKey::Left;
        case NameKeyUp: return NameKey::Up;
        case NameKeyRight: return NameKey::Right;
        case NameKeyDown: return NameKey::Down;
        default: break;
    }
    const bool editingCode =
        keyCode == NameKeyBackspace || (keyCode >= LowestNameCharacter && keyCode <= HighestNameCharacter);
    const bool nameCharacter = typed >= LowestNameCharacter && typed <= HighestNameCharacter;
    return editingCode || nameCharacter ? NameKey::Edit : NameKey::Other;
}

}  // namespace corvane
