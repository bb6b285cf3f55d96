#include "editors/element/AfmOscillatorEditor.h"

#include <algorithm>
#include <initializer_list>

#include "editors/element/OscillatorFrequency.h"
#include "midi/MidiSenders.h"
#include "shell/WindowTable.h"
#include "voicedata/ParamChange.h"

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

bool AFMOscillatorModel::Is_Fixed(int op) const {
    const std::string& mode = CellText[At(OscillatorCell(op, R::Mode))];
    return !mode.empty() && mode.front() == FixedInitial;
}

float AFMOscillatorModel::Display_Value(int op) const {
    const OperatorFrequency& f = OperatorFreq[static_cast<std::size_t>(op - 1)];
    return Operator_Frequency(Is_Fixed(op), static_cast<int>(f.coarse), static_cast<int>(f.fine));
}

std::string AFMOscillatorModel::Frequency_Text(int cell, int value) {
    const int op = OperatorOfCell(cell);
    OperatorFrequency& f = OperatorFreq[static_cast<std::size_t>(op - 1)];
    (RowOfCell(cell) == R::Coarse ? f.coarse : f.fine) = static_cast<float>(value);
    return Frequency_Display(Display_Value(op), Is_Fixed(op));
}

void AFMOscillatorModel::Show_Wave_Picture(int wave, int cell) {
    WavePicture[static_cast<std::size_t>(OperatorOfCell(cell) - 1)] = wave >= 1 && wave <= LastWave ? wave : 0;
}

std::string AFMOscillatorModel::Format_And_Send_Value(int value, int cell) {
    const int row = RowOfCell(cell);
    const int op = OperatorOfCell(cell);
    std::string text = IsFrequencyRow(row) ? Frequency_Text(cell, value) : Value_Text(cell, value);
    if (row == R::Mode && CurrentCell != NoSelectedCell && Loaded().ResetInProgress != FlagRaised) {
        // The display is worked out again in the mode now shown, in the
        // cell of the pair that holds it.
        CellText[At(cell)] = text;
        const OperatorFrequency& f = OperatorFreq[static_cast<std::size_t>(op - 1)];
        const int fineCell = OscillatorCell(op, R::Fine);
        if (CellText[At(fineCell)].empty()) {
            const int coarseCell = OscillatorCell(op, R::Coarse);
            CellText[At(coarseCell)] = Frequency_Text(coarseCell, static_cast<int>(f.coarse));
        } else {
            CellText[At(fineCell)] = Frequency_Text(fineCell, static_cast<int>(f.fine));
        }
    }
    if (row == R::Wave) Show_Wave_Picture(value, cell);
    // The frame's rule of sending (a cell current or a Reset running); its
    // own text of the value is not the one shown for a coarse or fine cell.
    GridEditorModel::Format_And_Send_Value(value, cell);
    // A send may have left the voice holding another coarse or fine than the
    // one given (After_Send): the display shows what it holds.
    if (IsFrequencyRow(row)) text = Frequency_Display(Display_Value(op), Is_Fixed(op));
    return text;
}

void AFMOscillatorModel::Take_Held_Frequency(int cell) {
    // A byte of a damaged file above 127 cannot travel as it stands: the
    // voice keeps its low seven bits. OperatorFreq then follows the voice,
    // so that the display and the slider show what the synthesizer holds.
    const std::optional<int> element = ElementSubAddress(Loaded(), ElementKind::Afm);
    if (!element) return;
    const std::optional<int> held = Cell_Value(Row(cell), *element);
    if (!held) return;
    OperatorFrequency& f = OperatorFreq[static_cast<std::size_t>(OperatorOfCell(cell) - 1)];
    (RowOfCell(cell) == R::Coarse ? f.coarse : f.fine) = static_cast<float>(*held);
}

void AFMOscillatorModel::After_Send(int cell, int /*value*/) {
    if (IsFrequencyRow(RowOfCell(cell))) Take_Held_Frequency(cell);
    Key_Number_On_Synth(OscillatorPage);
    Send_Remote_Switches(Switches({OperatorSelectSwitch(OperatorOfCell(cell))}));
}

int AFMOscillatorModel::Copy_Value(int cell) const {
    const int value = GridEditorModel::Copy_Value(cell);
    if (RowOfCell(cell) != R::Detune) return value;
    // 16 itself (a down detune of 0) is shown as it stands, as 16.
    const ParamAddress a = Row(cell).address;
    const auto stored = ReadElementParamValue(ElementCopy, a.group, a.sub1, a.sub2, a.parameter);
    if (!stored) return value;
    return *stored > DetuneSign ? DetuneSign - *stored : *stored;
}

void AFMOscillatorModel::Show_All_Values() {
    for (int op = 1; op <= OscillatorOperators; ++op) CellText[At(OscillatorCell(op, R::Fine))].clear();
    for (int op = 1; op <= OscillatorOperators; ++op) {
        OperatorFrequency& f = OperatorFreq[static_cast<std::size_t>(op - 1)];
        f.coarse = static_cast<float>(Copy_Value(OscillatorCell(op, R::Coarse)));
        f.fine = static_cast<float>(Copy_Value(OscillatorCell(op, R::Fine)));
    }
    for (int cell = 0; cell < OscillatorCellCount; ++cell) {
        std::string text = Format_And_Send_Value(Copy_Value(cell), cell);
        if (RowOfCell(cell) != R::Fine) CellText[At(cell)] = std::move(text);
    }
    // Each coarse cell's display once more, now that the fine went out too:
    // during a Reset the voice may hold another fine than the copy's (a
    // damaged byte); otherwise this is the display already shown.
    for (int op = 1; op <= OscillatorOperators; ++op)
        CellText[At(OscillatorCell(op, R::Coarse))] = Frequency_Display(Display_Value(op), Is_Fixed(op));
}

std::int16_t AFMOscillatorModel::Cell_Text_To_Value(std::string_view text, int cell) const {
    const std::int16_t value = GridEditorModel::Cell_Text_To_Value(text, cell);
    if (IsListCell(cell)) return value;
    return std::clamp(value, CellMin[At(cell)], CellMax[At(cell)]);
}

std::optional<int> AFMOscillatorModel::Selection_Value(int cell) {
    const int row = RowOfCell(cell);
    const int op = OperatorOfCell(cell);
    if (IsFrequencyRow(row)) {
        const OperatorFrequency& f = OperatorFreq[static_cast<std::size_t>(op - 1)];
        return row == R::Coarse ? Counted_Coarse(Is_Fixed(op), static_cast<int>(f.coarse)) : static_cast<int>(f.fine);
    }
    const std::string& text = CellText[At(cell)];
    const int value = Cell_Text_To_Value(text, cell);
    if (IsListCell(cell)) return value == -1 ? std::nullopt : std::optional<int>(value);
    // A number beyond the row's bounds: the cell shows the bound it is
    // brought to (nothing is sent until the slider moves).
    if (GridEditorModel::Cell_Text_To_Value(text, cell) != value) CellText[At(cell)] = Value_Text(cell, value);
    return value;
}

void AFMOscillatorModel::Press_Selection_Switches(int cell) {
    Send_Remote_Switches(Switches({OperatorSelectSwitch(OperatorOfCell(cell))}));
    const int row = RowOfCell(cell);
    if (row == R::Coarse) Send_Remote_Switches(SwitchRun(CoarseCursorSwitches));
    if (row == R::Fine) Send_Remote_Switches(SwitchRun(FineCursorSwitches));
}

void AFMOscillatorModel::Cell_Click(int cell) {
    if (cell < 0 || cell >= CellCount()) return;
    if (cell == CurrentCell) {
        Press_Selection_Switches(cell);
        return;
    }
    const int previous = CurrentCell;
    const int row = RowOfCell(cell);
    const int op = OperatorOfCell(cell);
    CurrentCell = NoSelectedCell;
    Set_Slider_Bounds(cell);
    const std::optional<int> value = Selection_Value(cell);
    if (!value) return;
    if (IsFrequencyRow(row)) {
        if (CellText[At(cell)].empty()) {
            // The display moves to the clicked cell of the pair.
            CellText[At(cell)] = Frequency_Display(Display_Value(op), Is_Fixed(op));
            CellText[At(row == R::Coarse ? cell + 1 : cell - 1)].clear();
        }
        if (row == R::Coarse && previous == cell + 1) Send_Remote_Switches(Switches({FineToCoarseSwitch}));
        if (row == R::Fine && previous == cell - 1) Send_Remote_Switches(Switches({CoarseToFineSwitch}));
    }
    Set_Slider_Value(*value);
    VScroll1.visible = true;
    CurrentCell = static_cast<std::int16_t>(cell);
    Press_Selection_Switches(cell);
}

void AFMOscillatorModel::VScroll1_Change() {
    if (CurrentCell == NoSelectedCell) return;
    const int cell = CurrentCell;
    CellText[At(cell)] = Format_And_Send_Value(VScroll1.value, cell);
}

void AFMOscillatorModel::Command1_Click() {
    int remembered = CurrentCell;
    CurrentCell = NoSelectedCell;
    const bool fine = remembered != NoSelectedCell && RowOfCell(remembered) == R::Fine;
    if (fine) --remembered;  // every display goes back into the coarse cells
    {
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
    const std::optional<int> value = Selection_Value(remembered);
    if (!value) return;
    Set_Slider_Value(*value);
    CurrentCell = static_cast<std::int16_t>(remembered);
}

bool AFMOscillatorModel::Slider_Has_Focus() const {
    return CurrentCell != NoSelectedCell && IsFrequencyRow(RowOfCell(CurrentCell));
}

}  // namespace corvane
