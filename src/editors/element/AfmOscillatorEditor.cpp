/*
 * Specializes the grid editor model for the oscillator table. An operator's coarse and fine cells
 * share one frequency readout, shown in whichever of the pair DisplayInFine picks. Detune is
 * decoded from its sign-offset storage, a wave value sets the operator's wave picture, and each
 * send or selection presses remote switches that select the operator on the synth. Cell_Click and
 * Command1_Click hold CurrentCell at NoSelectedCell while they work and set it again at the end.
 */
#include "editors/element/AfmOscillatorEditor.h"

#include <algorithm>
#include <initializer_list>

#include "editors/element/OscillatorFrequency.h"
#include "midi/MidiSenders.h"
#include "platform/WindowTable.h"

namespace corvane {

namespace {

namespace R = OscillatorRow;

constexpr char FixedInitial = 'F';
// Detune as the record holds it: 0-15 up, 16 + d for d down.
constexpr int DetuneSign = 16;

const WindowDesign& OscillatorDesign() {
    return *FindWindowDesign("AFMOscillator_Editor");
}

bool IsFrequencyRow(int row) {
    return row == R::Coarse || row == R::Fine;
}

std::size_t At(int cell) {
    return static_cast<std::size_t>(cell);
}

std::string Switches(std::initializer_list<int> numbers) {
    std::string s;
    for (const int n : numbers) s += static_cast<char>(n);
    return s;
}

template <std::size_t N>
std::string SwitchRun(const int (&numbers)[N]) {
    std::string s;
    for (const int n : numbers) s += static_cast<char>(n);
    return s;
}

}  // namespace

AFMOscillatorModel::AFMOscillatorModel()
    : GridEditorModel(OscillatorDesign(), AfmOscillatorCells(), OscillatorValueNames(), OscillatorSections()) {}

OperatorFrequency AFMOscillatorModel::Frequency(int op) const {
    // A cell with no value counts as 0.
    const auto value = [this](int cell) { return CellValue[At(cell)].value_or(0); };
    return {value(OscillatorCell(op, R::Coarse)), value(OscillatorCell(op, R::Fine))};
}

bool AFMOscillatorModel::Is_Fixed(int op) const {
    // A mode whose text starts with 'F' is taken as fixed frequency.
    return Cell_Text(OscillatorCell(op, R::Mode)).starts_with(FixedInitial);
}

float AFMOscillatorModel::Display_Value(int op) const {
    const OperatorFrequency f = Frequency(op);
    return Operator_Frequency(Is_Fixed(op), f.coarse, f.fine);
}

std::string AFMOscillatorModel::Frequency_Text(int op) const {
    return Frequency_Display(Display_Value(op), Is_Fixed(op));
}

std::string AFMOscillatorModel::Cell_Text(int cell) const {
    const int row = RowOfCell(cell);
    if (!IsFrequencyRow(row)) return GridEditorModel::Cell_Text(cell);
    const int op = OperatorOfCell(cell);
    // The readout appears where the row being Fine matches the flag. With the flag false the
    // coarse cell shows the frequency and the fine cell is empty.
    const bool here = (row == R::Fine) == DisplayInFine[static_cast<std::size_t>(op - 1)];
    return here ? Frequency_Text(op) : std::string();
}

void AFMOscillatorModel::Show_Wave_Picture(int wave, int cell) {
    // A wave outside 1 to LastWave sets the picture to 0.
    WavePicture[static_cast<std::size_t>(OperatorOfCell(cell) - 1)] = wave >= 1 && wave <= LastWave ? wave : 0;
}

void AFMOscillatorModel::Value_Shown(int cell, int value) {
    if (RowOfCell(cell) == R::Wave) Show_Wave_Picture(value, cell);
}

void AFMOscillatorModel::After_Send(int cell, int /*value*/) {
    Key_Number_On_Synth(OscillatorPage);
    Send_Remote_Switches(Switches({OperatorSelectSwitch(OperatorOfCell(cell))}));
}

int AFMOscillatorModel::Decoded_Value(int cell, int stored) const {
    if (RowOfCell(cell) != R::Detune) return GridEditorModel::Decoded_Value(cell, stored);
    // A stored value above 16 gives 16 - stored; for example 20 gives -4. Values up to 16 come
    // back unchanged.
    return stored > DetuneSign ? DetuneSign - stored : stored;
}

void AFMOscillatorModel::Show_All_Values() {
    // Every readout goes back into the coarse cells before all values are shown and sent again.
    DisplayInFine.fill(false);
    for (int cell = 0; cell < OscillatorCellCount; ++cell) Show_And_Send_Value(Copy_Value(cell), cell);
}

std::optional<int> AFMOscillatorModel::Slider_Value_Of(int cell) {
    const int row = RowOfCell(cell);
    const int op = OperatorOfCell(cell);
    if (IsFrequencyRow(row)) {
        const OperatorFrequency f = Frequency(op);
        // The coarse slider shows Counted_Coarse for the operator's mode; the fine slider shows
        // the stored fine value.
        return row == R::Coarse ? Counted_Coarse(Is_Fixed(op), f.coarse) : f.fine;
    }
    const std::optional<int> value = Selection_Value(cell);
    if (!value || IsListCell(cell)) return value;
    // A number beyond the row's bounds: the cell shows the bound it is
    // brought to (nothing is sent until the slider moves).
    const int held = std::clamp(*value, int{CellMin[At(cell)]}, int{CellMax[At(cell)]});
    // For example, 40 in a 0-31 row is set to 31.
    if (held != *value) Set_Cell_Value(cell, held);
    return held;
}

void AFMOscillatorModel::Press_Selection_Switches(int cell) {
    Send_Remote_Switches(Switches({OperatorSelectSwitch(OperatorOfCell(cell))}));
    const int row = RowOfCell(cell);
    // The cursor runs follow the operator select, and only for the frequency rows.
    if (row == R::Coarse) Send_Remote_Switches(SwitchRun(CoarseCursorSwitches));
    if (row == R::Fine) Send_Remote_Switches(SwitchRun(FineCursorSwitches));
}

void AFMOscillatorModel::Cell_Click(int cell) {
    const Changing changing(*this);
    if (cell < 0 || cell >= CellCount()) return;
    // Clicking the current cell again only presses its switches once more.
    if (cell == CurrentCell) {
        Press_Selection_Switches(cell);
        return;
    }
    const int previous = CurrentCell;
    const int row = RowOfCell(cell);
    const int op = OperatorOfCell(cell);
    // Cleared while the bounds and value change, and left cleared if the cell has no value.
    CurrentCell = NoSelectedCell;
    Set_Slider_Bounds(cell);
    const std::optional<int> value = Slider_Value_Of(cell);
    if (!value) return;
    if (IsFrequencyRow(row)) {
        // The display moves to the clicked cell of the pair.
        DisplayInFine[static_cast<std::size_t>(op - 1)] = row == R::Fine;
        // Moving within one operator's pair (from fine cell + 1 to coarse, or from coarse cell - 1
        // to fine) also moves the synth's cursor.
        if (row == R::Coarse && previous == cell + 1) Send_Remote_Switches(Switches({FineToCoarseSwitch}));
        if (row == R::Fine && previous == cell - 1) Send_Remote_Switches(Switches({CoarseToFineSwitch}));
    }
    Set_Slider_Value(*value);
    Slider.visible = true;
    CurrentCell = static_cast<std::int16_t>(cell);
    Press_Selection_Switches(cell);
}

// A selected fine cell is remembered as its coarse cell. CurrentCell is then set to the fine cell,
// so Cell_Click sees previous == cell + 1 and sends FineToCoarseSwitch. For example, cell 9
// (operator 2's fine cell) becomes 8.
void AFMOscillatorModel::Command1_Click() {
    const Changing changing(*this);
    int remembered = CurrentCell;
    CurrentCell = NoSelectedCell;
    const bool fine = remembered != NoSelectedCell && RowOfCell(remembered) == R::Fine;
    if (fine) --remembered;  // every display goes back into the coarse cells
    {
        // ResetRunning covers only the pass over every value.
        const ResetRunning running;
        Show_All_Values();
    }
    if (fine) {
        CurrentCell = static_cast<std::int16_t>(remembered + 1);
        Cell_Click(remembered);
        return;
    }
    if (remembered == NoSelectedCell) return;
    Set_Slider_Bounds(remembered);
    const std::optional<int> value = Slider_Value_Of(remembered);
    if (!value) return;
    Set_Slider_Value(*value);
    CurrentCell = static_cast<std::int16_t>(remembered);
}

bool AFMOscillatorModel::Slider_Has_Focus() const {
    // True only while a coarse or fine cell is selected.
    return CurrentCell != NoSelectedCell && IsFrequencyRow(RowOfCell(CurrentCell));
}

}  // namespace corvane
