/*
 * Defines the AWM element window's parameter rows, with SY77 and SY99 variants of the wave rows,
 * and finds a row by its call for the synth type of the open voice set. The model shows five
 * cells. Fine and note each have their own slider, and the three sensitivity cells share one
 * slider. Beside the cells are a frequency mode option, a rate velocity check, wave source buttons
 * and a wave list. A slider move goes through VScroll1_Change and Show_Cell_Value to
 * Label1_Change, which sends only when the cell's text changed. Nothing is sent unless a cell is
 * current or a reset is in progress. Selection clears CurrentCell while it moves values and
 * restores it last.
 */
#include "editors/element/AwmEditor.h"

#include <algorithm>

#include "base/NumberText.h"
#include "editors/element/ElementEditor.h"
#include "editors/shared/EditorGuards.h"
#include "platform/WindowTable.h"
#include "platform/Wiring.h"
#include "voicedata/Messages.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {

namespace {

// Every AWM row's address uses this group.
constexpr std::int16_t AwmGroup = 7;

// The call {0, 0, group, index} is the key AwmRow matches on. The address carries group 7 and the
// synthesizer parameter.
constexpr EditorCell Cell(const char* name, int group, int index, int parameter, int low, int high, CellCodec codec,
                          CellTextRule text, std::uint8_t sets = InBothSets) {
    return {name,
            {0, 0, static_cast<std::int16_t>(group), static_cast<std::int16_t>(index)},
            {AwmGroup, 0, 0, static_cast<std::int16_t>(parameter)},
            static_cast<std::int16_t>(low),
            static_cast<std::int16_t>(high),
            codec,
            text,
            sets};
}

namespace G = AwmControl;

// The five cells first, in cell order.
constexpr std::array<EditorCell, 12> AwmRowCells = {{
    Cell("frequency fine", G::Cells, AwmCell::Fine, 4, -64, 63, OffsetCodec(64), NumberRule),
    Cell("fixed note", G::Cells, AwmCell::Note, 3, 0, 127, PlainCodec, NoteNameRule),
    Cell("key velocity sensitivity", G::Cells, AwmCell::KeyVelocity, 96, -7, 7, SignMagnitudeCodec(7), NumberRule),
    Cell("amplitude modulation sensitivity", G::Cells, AwmCell::AmplitudeModulation, 98, -7, 7, SignMagnitudeCodec(7),
         NumberRule),
    Cell("pitch modulation sensitivity", G::Cells, AwmCell::PitchModulation, 5, 0, 7, PlainCodec, NumberRule),
    // SY77: 0 preset, 1 card, 2 AFM; SY99: 0 "Preset 1", 1 card, 2 AFM,
    // 3 internal, 4 "Preset 2".
    Cell("wave source", G::Wave, G::WaveSource, 0, 0, 2, PlainCodec, NoTextRule, InSY77Set),
    Cell("wave source", G::Wave, G::WaveSource, 0, 0, 4, PlainCodec, NoTextRule, InSY99Set),
    // SY77: the 112 presets; SY99: up to the 155 of "Preset 1".
    Cell("wave number", G::Wave, G::WaveNumber, 1, 0, 111, PlainCodec, NoTextRule, InSY77Set),
    Cell("wave number", G::Wave, G::WaveNumber, 1, 0, 154, PlainCodec, NoTextRule, InSY99Set),
    Cell("rate velocity switch", G::RateVelocity, 0, 97, 0, 1, PlainCodec, NoTextRule),
    Cell("frequency mode (Normal)", G::FrequencyMode, 0, 2, 0, 1, PlainCodec, NoTextRule),
    Cell("frequency mode (Fixed : Note =)", G::FrequencyMode, 1, 2, 0, 1, PlainCodec, NoTextRule),
}};

// AwmElement bytes the window reads for the wave of an SY77 set.
constexpr std::size_t SourceByte = 0;
// On an SY77 the wave position is this byte alone. On an SY99 it is 128 × ElementWaveCopy[1] +
// ElementWaveCopy[2], so bytes 1 and 26 give position 154.
constexpr std::size_t WaveLowByte = 2;
constexpr std::size_t FrequencyModeByte = 3;
constexpr std::size_t RateVelocityByte = 110;
constexpr int FixedNoteMode = 1;
constexpr int LastNote = 127;
constexpr int WaveHighStep = 128;
// Index of the "Preset 2" source in WaveSourceEnabled.
constexpr int Preset2Source = 4;
// Command1 index of the button that opens the wave sample editor; index 0 is Reset.
constexpr int EditButton = 1;

const WindowDesign& AwmDesign() {
    static const WindowDesign* design = FindWindowDesign("AWM_Editor");
    return *design;
}

// The set bit for the open file's synth type. Any other type gives InBothSets, and AwmRow then
// returns the first row in table order whose sets share a bit with it.
std::uint8_t OpenSet() {
    const int type = VoiceSet().FileSynthType;
    if (type == SynthSY77) return InSY77Set;
    if (type == SynthSY99) return InSY99Set;
    return InBothSets;
}

}  // namespace

std::span<const EditorCell> AwmEditorCells() {
    return AwmRowCells;
}

// Linear search in table order. Returns nullptr when no row matches, and then both callers below
// do nothing or give 0.
const EditorCell* AwmRow(int group, int index) {
    const DescriptorAt call{0, 0, static_cast<std::int16_t>(group), static_cast<std::int16_t>(index)};
    for (const EditorCell& row : AwmRowCells)
        if (row.call == call && (row.sets & OpenSet()) != 0) return &row;
    return nullptr;
}

std::int16_t AwmParamNumbers(int group, int index) {
    const EditorCell* row = AwmRow(group, index);
    return row ? row->address.parameter : 0;
}

void Send_AWM_Row(int group, int index, int value) {
    if (const EditorCell* row = AwmRow(group, index)) Send_Element_Cell(*row, value, ElementKind::Awm);
}

// Only the first AwmCell::Count rows are grid cells; the wave and switch rows are sent through
// Send_AWM_Row alone.
AwmEditorModel::AwmEditorModel() : GridEditorModel(AwmDesign(), AwmEditorCells().first(AwmCell::Count), {}) {}

// Any number other than the sensitivity slider is clamped into Fine..Note, so an out-of-range k
// falls on the nearest fixed slider. The fixed slider numbers equal their cells' numbers.
GridSlider& AwmEditorModel::SliderAt(int k) {
    if (k == AwmSliderNo::Sensitivity) return Slider;
    return FixedSliders[static_cast<std::size_t>(std::clamp(k, AwmSliderNo::Fine, AwmSliderNo::Note))];
}

const GridSlider& AwmEditorModel::SliderAt(int k) const {
    if (k == AwmSliderNo::Sensitivity) return Slider;
    return FixedSliders[static_cast<std::size_t>(std::clamp(k, AwmSliderNo::Fine, AwmSliderNo::Note))];
}

// The sensitivity slider is always enabled; a fixed slider only when its own flag is set.
bool AwmEditorModel::SliderEnabled(int k) const {
    return k == AwmSliderNo::Sensitivity ||
           FixedSliders[static_cast<std::size_t>(std::clamp(k, AwmSliderNo::Fine, AwmSliderNo::Note))].enabled;
}

// Every cell other than fine and note writes through the shared sensitivity slider.
int AwmEditorModel::SliderOf(int cell) {
    if (cell == AwmCell::Fine) return AwmSliderNo::Fine;
    return cell == AwmCell::Note ? AwmSliderNo::Note : AwmSliderNo::Sensitivity;
}

void AwmEditorModel::Initialise_Own_Tables() {
    const LoadedVoice& lv = Loaded();
    // The wave entry of the element the window edits (as the parameter
    // changes write it).
    const int slot = lv.AwmEditSlot != 0 ? lv.AwmEditSlot : lv.CurrentElement;
    if (slot >= 0 && static_cast<std::size_t>(slot) < lv.CurSY99ElementWaves.size())
        ElementWaveCopy = lv.CurSY99ElementWaves[static_cast<std::size_t>(slot)].b;
    // The shared slider stays hidden until Select_AWM_Cell puts it beside a sensitivity cell.
    Slider.visible = false;
}

void AwmEditorModel::Form_Load(const std::function<void()>& show) {
    const Changing changing(*this);
    CurrentCell = NoSelectedCell;
    Initialise_Editor();
    Show_All_Values();
    // Here the window is shown before the caption is set and the first cell is selected.
    if (show) show();
    Caption = Set_Element_Caption(Caption, Design().synthPage);
    // Selecting key velocity is the step that makes a cell current, so only changes after it are
    // sent.
    Select_AWM_Cell(AwmCell::KeyVelocity);
}

bool AwmEditorModel::Sending() const {
    return CurrentCell != NoSelectedCell || Loaded().ResetInProgress != 0;
}

// Called with no cell current, both at opening and in a Reset. Each fixed slider's bounds come
// from the cell of the same number.
void AwmEditorModel::Show_All_Values() {
    for (int c = 0; c < AwmCell::Count; ++c) Show_Cell_Value(c, Copy_Value(c));
    for (int k = AwmSliderNo::Fine; k <= AwmSliderNo::Note; ++k) {
        GridSlider& s = FixedSliders[static_cast<std::size_t>(k)];
        s.top = CellMax[static_cast<std::size_t>(k)];
        s.bottom = CellMin[static_cast<std::size_t>(k)];
    }
    Set_Slider(AwmSliderNo::Fine, Copy_Value(AwmCell::Fine));

    // Only byte value 1 means fixed note; any other value shows Normal.
    Set_Option1(ElementCopy[FrequencyModeByte] == FixedNoteMode ? AwmFrequencyMode::FixedNote
                                                                : AwmFrequencyMode::Normal);
    // Only byte value 1 checks the box.
    Set_Check1(ElementCopy[RateVelocityByte] == 1 ? 1 : 0);
    EditEnabled = false;

    const int type = VoiceSet().FileSynthType;
    int source = 0;
    int position = 0;
    if (type == SynthSY77) {
        source = ElementCopy[SourceByte];
        position = ElementCopy[WaveLowByte];
    } else {
        source = ElementWaveCopy[0];
        position = WaveHighStep * ElementWaveCopy[1] + ElementWaveCopy[2];
    }
    // The source button follows the stored source only when the list was filled, or when no list
    // has been shown yet.
    if (Fill_List(source, position) || ListSource == -1) Set_Option3D1(WaveSourceButton(type, source));
}

// Any cell without a value reads as 0. For the note cell, the text is also shown in a message
// first.
int AwmEditorModel::Value_Of_Cell(int cell) {
    const std::optional<int> value = CellValue[static_cast<std::size_t>(cell)];
    if (cell == AwmCell::Note && (!value || *value < 0 || *value > LastNote)) {
        // The note's name is none of notes 0-127 (G#8 for 128, nothing above).
        ShowMessage(AwmNoNoteText + Cell_Text(cell), MsgIcon::None, MsgButtons::Ok);
        return 0;
    }
    return value.value_or(0);
}

// Sending depends on the text changing, so a value that shows the same text as before is not sent
// again.
void AwmEditorModel::Show_Cell_Value(int cell, int value) {
    const std::string before = Cell_Text(cell);
    Set_Cell_Value(cell, value);
    if (Cell_Text(cell) != before) Label1_Change(cell);
}

void AwmEditorModel::Label1_Change(int cell) {
    if (!Sending()) return;
    Send_AWM_Parameter(AwmControl::Cells, cell, Value_Of_Cell(cell));
    // The cell shows what the voice now holds (a damaged byte as it was kept).
    if (const std::optional<int> held = Held_Value(cell)) Set_Cell_Value(cell, *held);
}

void AwmEditorModel::Send_AWM_Parameter(int group, int index, int value) {
    if (!Sending()) return;
    Send_AWM_Row(group, index, value);
}

// Clamped to the slider's bounds, so for fine (-64..63) a value of 70 becomes 63. VScroll1_Change
// runs only when the slider really moves.
void AwmEditorModel::Set_Slider(int k, int value) {
    GridSlider& s = SliderAt(k);
    const int held = std::clamp(value, s.bottom, s.top);
    if (held == s.value) return;
    s.value = held;
    VScroll1_Change(k);
}

// FocusSerial rises on every call, so a repeated request for the same control still counts as a
// new one.
void AwmEditorModel::Give_Focus(int control) {
    Focus = control;
    ++FocusSerial;
}

// Cells outside 0..AwmCell::Count-1 are ignored.
void AwmEditorModel::Select_AWM_Cell(int cell) {
    if (cell < 0 || cell >= AwmCell::Count) return;
    const int k = SliderOf(cell);
    // Slider 2 leaves the sensitivity cell it stood beside, whichever cell
    // is current now (a slider taking the focus makes its own cell current
    // first).
    if (SensitivitySliderCell != NoSelectedCell) {
        Give_Focus(FocusRateVelocity);
        Slider.visible = false;
        SensitivitySliderCell = NoSelectedCell;
    }
    // With no cell current, the clamp and slider moves below only show values; VScroll1_Change
    // sends nothing until the last line makes the cell current.
    CurrentCell = NoSelectedCell;
    GridSlider& s = SliderAt(k);
    s.top = CellMax[static_cast<std::size_t>(cell)];
    s.bottom = CellMin[static_cast<std::size_t>(cell)];
    const int value = Value_Of_Cell(cell);
    const int held = std::clamp(value, s.bottom, s.top);
    // A byte beyond the cell's bounds never reaches the slider: the cell
    // shows the bound (nothing is sent while no cell is current).
    if (held != value) Show_Cell_Value(cell, held);
    Set_Slider(k, held);
    // The shared slider remembers which sensitivity cell it writes into.
    if (k == AwmSliderNo::Sensitivity) SensitivitySliderCell = cell;
    s.visible = true;
    // Selecting the note cell re-enables its slider, which Option1_Click turns on and off with the
    // mode.
    if (k != AwmSliderNo::Sensitivity) FixedSliders[static_cast<std::size_t>(k)].enabled = true;
    Give_Focus(k);
    CurrentCell = static_cast<std::int16_t>(cell);
}

void AwmEditorModel::Label1_Click(int index) {
    const Changing changing(*this);
    if (index < 0 || index >= AwmCell::Count) return;  // a caption
    // No click while no cell is current, as during opening, a Reset or a selection in progress.
    if (CurrentCell == NoSelectedCell) return;
    if (index == AwmCell::Note && !NoteEnabled) return;  // a disabled cell takes no click
    Select_AWM_Cell(index);
}

void AwmEditorModel::Slider_Change(int k, int value) {
    const Changing changing(*this);
    // Hidden or disabled sliders and unknown numbers ignore the change.
    if (k < 0 || k >= AwmSliderCount || !SliderAt(k).visible || !SliderEnabled(k)) return;
    Set_Slider(k, value);
}

void AwmEditorModel::VScroll1_Change(int k) {
    if (CurrentCell == NoSelectedCell) return;
    const int value = SliderAt(k).value;
    // Each slider writes only into its own cell.
    if (k == AwmSliderNo::Fine) Show_Cell_Value(AwmCell::Fine, value);
    if (k == AwmSliderNo::Note) Show_Cell_Value(AwmCell::Note, value);
    if (k == AwmSliderNo::Sensitivity && SensitivitySliderCell != NoSelectedCell)
        Show_Cell_Value(SensitivitySliderCell, value);
}

void AwmEditorModel::VScroll1_GotFocus(int k) {
    const Changing changing(*this);
    // inGotFocus_ stops the selection this starts from re-entering through a further focus event.
    if (inGotFocus_ || k < 0 || k >= AwmSliderCount) return;
    if (!SliderAt(k).visible || !SliderEnabled(k)) return;
    Focus = k;
    // Focusing the sensitivity slider only records the focus; its cell is already current.
    if (k == AwmSliderNo::Sensitivity) return;
    const ScopedFlag<bool> busy(inGotFocus_, true, false);
    // CurrentCell is set to the slider's own cell first, so Label1_Click passes its
    // no-current-cell check.
    CurrentCell = static_cast<std::int16_t>(k);
    Label1_Click(k);
}

void AwmEditorModel::Set_Option1(int index) {
    // Option1_Click runs only on a real change of mode.
    if (FrequencyMode == index) return;
    FrequencyMode = index;
    Option1_Click(index);
}

void AwmEditorModel::Option1_Choose(int index) {
    const Changing changing(*this);
    if (index == AwmFrequencyMode::Normal || index == AwmFrequencyMode::FixedNote) Set_Option1(index);
}

void AwmEditorModel::Option1_Click(int index) {
    // Turning fixed on enables the note cell and selects it, provided a cell is current. The mode
    // is then sent as 1 or 0 through the row of that option index.
    const bool fixed = index == AwmFrequencyMode::FixedNote;
    NoteEnabled = fixed;
    FixedSliders[1].enabled = fixed;
    if (fixed) Label1_Click(AwmCell::Note);
    Send_AWM_Parameter(AwmControl::FrequencyMode, index, fixed ? 1 : 0);
}

void AwmEditorModel::Set_Check1(int value) {
    if (RateVelocity == value) return;
    RateVelocity = value;
    Check1_Click();
}

void AwmEditorModel::Check1_Choose(int value) {
    const Changing changing(*this);
    // Any nonzero value counts as checked.
    Set_Check1(value != 0 ? 1 : 0);
}

void AwmEditorModel::Check1_Click() {
    RateVelocityCaption = RateVelocity != 0 ? RateVelocityOnCaption : RateVelocityOffCaption;
    Send_AWM_Parameter(AwmControl::RateVelocity, 0, RateVelocity != 0 ? 1 : 0);
}

void AwmEditorModel::Set_Option3D1(int source) {
    if (WaveSource == source) return;
    WaveSource = source;
    // A negative source is stored, but no list is refilled.
    if (source >= 0) Option3D1_Click(source);
}

void AwmEditorModel::Option3D1_Choose(int source) {
    const Changing changing(*this);
    // A source outside the SY99 buttons, or a disabled one, is ignored.
    if (source < 0 || source >= Sy99SourceCount || !WaveSourceEnabled[static_cast<std::size_t>(source)]) return;
    Set_Option3D1(source);
}

void AwmEditorModel::Option3D1_Click(int source) {
    if (CurrentCell == NoSelectedCell) return;
    // The refill tries to keep the list's current position.
    Fill_List(source, WaveIndex);
}

bool AwmEditorModel::Fill_List(int source, int position) {
    const std::optional<WaveListFill> fill = Wave_List_Fill(source, position);
    if (fill) {
        if (fill->listed) ListSource = source;
        Take_Wave_List(*fill);
        if (fill->listed) return true;
    }
    // Refused ("Internal" without its wave data): the list still holds the
    // names of its source, whose button goes on again without a send, so
    // that no source is sent with a number from another list.
    if (ListSource != -1) WaveSource = WaveSourceButton(VoiceSet().FileSynthType, ListSource);
    return false;
}

// The enable flags given are applied even when the list itself is not replaced.
void AwmEditorModel::Take_Wave_List(const WaveListFill& fill) {
    const Changing changing(*this);
    if (fill.userWaves) WaveSourceEnabled[Sy99UserWaveSource] = *fill.userWaves;
    if (fill.preset2) WaveSourceEnabled[Preset2Source] = *fill.preset2;
    if (fill.edit) EditEnabled = *fill.edit;
    if (!fill.listed) return;
    WaveItems = fill.items;
    WaveIndex = fill.selected;
    ++WaveListFills;
    // The list was just filled: any entry selected is a change of selection.
    if (WaveIndex >= 0) Combo2_Click();
}

void AwmEditorModel::Combo2_Choose(int position) {
    const Changing changing(*this);
    // Choosing the entry already selected sends nothing.
    if (position < 0 || position >= static_cast<int>(WaveItems.size()) || position == WaveIndex) return;
    WaveIndex = position;
    Combo2_Click();
}

void AwmEditorModel::Combo2_Click() {
    // While no cell is current, as when a list is filled during opening, the choice is only shown.
    if (CurrentCell == NoSelectedCell) return;
    Send_Wave_Choice();
}

void AwmEditorModel::Send_Wave_Choice() {
    if (WaveIndex < 0 || WaveIndex >= static_cast<int>(WaveItems.size())) return;
    const int type = VoiceSet().FileSynthType;
    int source = 0;
    std::optional<int> number = WaveIndex;
    // On an SY77 the source follows the item's first letter: 'A' gives source 2 with no wave
    // number, 'C' gives 1, anything else 0. The number is the list position, so an item starting
    // with 'C' at position 5 sends source 1 and then number 5.
    if (type == SynthSY77) {
        const std::string& item = WaveItems[static_cast<std::size_t>(WaveIndex)];
        const char first = item.empty() ? ' ' : item.front();
        if (first == 'A') {
            source = 2;
            number.reset();
        } else if (first == 'C') {
            source = 1;
        }
    } else if (type == SynthSY99) {
        // On an SY99 the source comes from the source buttons; with no button on, nothing is sent.
        // Other synth types send nothing.
        if (WaveSource < 0) return;
        source = WaveSource;
    } else {
        return;
    }
    Send_AWM_Parameter(AwmControl::Wave, AwmControl::WaveSource, source);
    if (number) Send_AWM_Parameter(AwmControl::Wave, AwmControl::WaveNumber, *number);
}

void AwmEditorModel::Command1_Click() {
    const Changing changing(*this);
    const int remembered = CurrentCell;
    // With no cell current, anything sent during the Reset goes out only through Sending's
    // ResetInProgress test.
    CurrentCell = NoSelectedCell;
    {
        const ResetRunning running;
        Show_All_Values();
        // The wave shown goes out too, so that the voice and the synthesizer
        // hold it again rather than the last one chosen.
        Send_Wave_Choice();
    }
    // If the note cell was current but the mode read back is no longer fixed, key velocity is
    // selected instead.
    if (remembered == AwmCell::Note && FrequencyMode != AwmFrequencyMode::FixedNote) {
        Select_AWM_Cell(AwmCell::KeyVelocity);
        return;
    }
    if (remembered == NoSelectedCell) return;
    const int k = SliderOf(remembered);
    // Moves the remembered cell's slider while no cell is current, so nothing is sent; the cell is
    // made current again afterwards.
    Set_Slider(k, Value_Of_Cell(remembered));
    CurrentCell = static_cast<std::int16_t>(remembered);
}

void AwmEditorModel::Command1_Click(int index) {
    if (index == 0) {
        Command1_Click();
        return;
    }
    // Only the Edit button remains, and it works only while enabled; other indices are ignored.
    if (index != EditButton || !EditEnabled) return;
    Open_Wave_Sample_Editor();
}

void AwmEditorModel::Form_QueryUnload() {
    // Closing the window also calls the wired unload of the wave sample editor, if one is wired.
    CallIfWired(ProgramWiring().Unload_Wave_Sample_Editor);
}

}  // namespace corvane
