#pragma once
// The AWM wave and sensitivity window's model (AWM_Editor): the wave source
// and wave of the AWM element being edited, its frequency mode with the
// fixed note, its fine tuning, key velocity, amplitude modulation and pitch
// modulation sensitivity and its rate velocity switch, each sent at once.
//
// It stands on the grid frame (GridEditorModel) with five value cells
// (Label1 0-4) but three value sliders: slider 0 beside the fine cell,
// slider 1 beside the note cell, both fixed, and slider 2, which moves
// beside whichever sensitivity cell (2-4) is selected. The frame's Slider
// is slider 2. Besides the cells it has the wave list (Combo2, list position
// = wave number), the source option buttons (WaveSource, index = source), the
// frequency mode buttons (Option1), the rate velocity check box (Check1) and
// the buttons "Reset " and "Edit" (Command1 0 and 1).
//
// A value reaches the voice and the synthesizer when a cell's text changes
// (Label1_Change), a mode or source button is chosen, the box is ticked or a
// wave is chosen in the list, and only while a cell is current or a Reset
// runs. The list is filled by the librarian's filling (Wave_List_Fill),
// which the model takes; the wave and sample editor refills it through the
// window (a WaveComboWindow), which hands the filling to the model.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editors/element/GridEditorModel.h"
#include "editors/shared/WaveEditorOpening.h"
#include "librarian/WaveNames.h"

namespace corvane {

// The value cells, Label1(0) to (4); Label1 21, 23, 25 and 27 are their
// captions, which do nothing when clicked.
namespace AwmCell {
constexpr int Fine = 0;
constexpr int Note = 1;
constexpr int KeyVelocity = 2;
constexpr int AmplitudeModulation = 3;
constexpr int PitchModulation = 4;
constexpr int Count = 5;
}  // namespace AwmCell

// The control groups of AwmParamNumbers: the cells (by cell), the wave (0
// source, 1 number), the rate velocity switch, the frequency mode (by
// button).
namespace AwmControl {
constexpr int Cells = 0;
constexpr int Wave = 1;
constexpr int RateVelocity = 3;
constexpr int FrequencyMode = 4;
constexpr int WaveSource = 0;
constexpr int WaveNumber = 1;
}  // namespace AwmControl

// The window's value sliders (Slider 0-2): beside the fine cell, beside
// the note cell, and the one that moves beside the sensitivity cell chosen.
namespace AwmSliderNo {
constexpr int Fine = 0;
constexpr int Note = 1;
constexpr int Sensitivity = 2;
}  // namespace AwmSliderNo
constexpr int AwmSliderCount = 3;

// The frequency mode buttons (Option1 0 "Normal", 1 "Fixed : Note =").
namespace AwmFrequencyMode {
constexpr int None = -1;
constexpr int Normal = 0;
constexpr int FixedNote = 1;
}  // namespace AwmFrequencyMode
// The Tag and the size of the window, in twips.
constexpr const char* AwmEditorTag = "31";
constexpr int AwmEditorWidth = 8700;
constexpr int AwmEditorHeight = 3630;
constexpr const char* AwmNoNoteText = "Can't find Note ";
constexpr const char* RateVelocityOffCaption = "Rate Velocity Switch (Off)";
constexpr const char* RateVelocityOnCaption = "Rate Velocity Switch (On)";

// Every value the window sends, as rows of the kit: the five cells first
// (cell n is row n), then the wave source and number (a row for each model:
// their ranges differ), the rate velocity switch and the two frequency mode
// buttons. A row's call is (0, 0, control group, control index).
std::span<const EditorCell> AwmEditorCells();
// The row of a control for the open set's model; null for none.
const EditorCell* AwmRow(int group, int index);
// The parameter number of a control (group 7); 0 for a control the window
// does not have.
std::int16_t AwmParamNumbers(int group, int index);
// Sends a control's value through its row and the kit's element sender (the
// AWM element the window edits): a fine tuning as value + 64, a sensitivity
// of cells 2 and 3 in sign and magnitude (bound 7), a wave number above 127
// as value div 128 and value mod 128. Nothing for a control without a row.
void Send_AWM_Row(int group, int index, int value);

// A slider of the window (Slider 0-2) beyond the frame's: enabled or not.
struct AwmSlider : GridSlider {
    bool enabled = true;
};

class AwmEditorModel : public GridEditorModel {
public:
    AwmEditorModel();

    // The state the window shows, beyond the frame's (CellValue, Caption,
    // CurrentCell, Slider = the sensitivity slider).
    std::array<Byte, SY99ElementWave::Size> ElementWaveCopy{};
    std::array<AwmSlider, 2> FixedSliders;       // the fine and the note slider
    bool NoteEnabled = false;                    // the note cell, disabled in the design
    int FrequencyMode = AwmFrequencyMode::None;  // the frequency mode button on
    int RateVelocity = 0;                        // the rate velocity switch: 1 ticked
    std::string RateVelocityCaption = RateVelocityOffCaption;
    int WaveSource = -1;  // the wave source button on (its source), -1 none
    std::array<bool, Sy99SourceCount> WaveSourceEnabled{true, true, true, true, true};
    bool EditEnabled = false;  // "Edit", the wave and sample editor's button
    // The wave list (list position = wave number) and its entry selected.
    std::vector<std::string> WaveItems;
    int WaveIndex = -1;
    // Counts the fillings of the list (to show it anew only when it changed).
    int WaveListFills = 0;
    // The source whose names the list holds (-1 before the first filling).
    int ListSource = -1;
    // The sensitivity cell the sensitivity slider stands beside, -1 while it
    // is hidden.
    int SensitivitySliderCell = NoSelectedCell;
    // Where the window gives the keyboard focus: a slider (AwmSliderNo) or
    // the rate velocity switch (FocusRateVelocity); FocusSerial counts the
    // times it was given.
    static constexpr int FocusRateVelocity = -2;
    int Focus = -1;
    int FocusSerial = 0;

    // A slider by its number (AwmSliderNo; the sensitivity slider is the
    // frame's Slider).
    GridSlider& SliderAt(int k);
    const GridSlider& SliderAt(int k) const;
    bool SliderEnabled(int k) const;
    // The slider of a cell: the fine, the note, or for cells 2-4 the
    // sensitivity slider.
    static int SliderOf(int cell);
    int SliderCell() const override { return SensitivitySliderCell; }

    // Opening: CurrentCell -1, Initialise_Editor, Show_All_Values (nothing
    // sent), `show`, the element caption with page 257, then the key
    // velocity cell selected (Select_AWM_Cell).
    void Form_Load(const std::function<void()>& show) override;
    // Every value from the opening copies; CurrentCell stays -1 throughout, so
    // only a running Reset sends what changes.
    void Show_All_Values() override;
    // Selects a cell (0-4): its slider takes the cell's bounds and value and
    // the focus; slider 2 moves beside a sensitivity cell. Also for the
    // current cell; sends nothing.
    void Select_AWM_Cell(int cell);
    // A send of a control's value; nothing while no cell is current and no
    // Reset runs.
    void Send_AWM_Parameter(int group, int index, int value);

    // Events, as the window raises them from the user's actions.
    void Label1_Click(int index);
    // The frame's cell click and slider change, as Label1_Click and slider 2.
    void Cell_Click(int cell) override { Label1_Click(cell); }
    using GridEditorModel::VScroll1_Change;
    void VScroll1_Change() override { VScroll1_Change(AwmSliderNo::Sensitivity); }
    // The user moved slider k to `value`; nothing for a hidden or disabled
    // slider or a value it holds.
    void Slider_Change(int k, int value);
    void VScroll1_Change(int k);
    void VScroll1_GotFocus(int k);
    // A click on an option button or the check box, or a choice in the list:
    // nothing for a disabled control or the state it shows.
    void Option1_Choose(int index);
    void Option3D1_Choose(int source);
    void Check1_Choose(int value);
    void Combo2_Choose(int position);
    // 0 Reset, 1 Edit.
    using GridEditorModel::Command1_Click;
    void Command1_Click() override;
    void Command1_Click(int index);
    // Closing the window, whatever the reason: Wave_Sample_Editor goes too.
    void Form_QueryUnload();

    // The handlers of the controls' changes. Label1_Change: a cell's text
    // changed; its value is sent (while a cell is current or a Reset runs)
    // and the cell then shows what the voice holds.
    void Label1_Change(int cell);
    void Option1_Click(int index);
    void Option3D1_Click(int source);
    void Check1_Click();

    // A filling of the wave list taken: the controls it switched and, when
    // it listed, its entries and selection; an entry selected is then a pick
    // (Combo2_Click). The source the list holds is left as it was.
    void Take_Wave_List(const WaveListFill& fill);
    // A pick in the list: the wave the list and buttons show is sent (while
    // a cell is current).
    void Combo2_Click();

protected:
    void Initialise_Own_Tables() override;

private:
    bool Sending() const;
    // A cell shows a value: its change event runs when its text changes.
    void Show_Cell_Value(int cell, int value);
    // The value of a cell for its slider or a send: a note that is none of
    // notes 0-127 shows "Can't find Note " with its text and counts as 0.
    int Value_Of_Cell(int cell);
    // A slider's value, held within its bounds; its change event runs when
    // it moves.
    void Set_Slider(int k, int value);
    void Give_Focus(int control);
    void Set_Option1(int index);
    void Set_Check1(int value);
    void Set_Option3D1(int source);
    // Fills the list for `source` at `position`, which it then holds; when
    // the filling is refused, the button of the source the list still holds
    // is on again. True when the list was filled.
    bool Fill_List(int source, int position);
    // Sends the wave the list and buttons show: by the first letter of the
    // item in an SY77 set, by the source button in an SY99 set.
    void Send_Wave_Choice();

    bool inGotFocus_ = false;
};

}  // namespace corvane
