/*
 * Keeps the SY99 effects window's state, which lives in one ModuleState object. The module fills
 * that state from the loaded voice and turns the window's events into sends. Load_SY99_Effects
 * picks the element or drum path and, during a Reset, restores the saved copies.
 * Load_SY99_Effects_Form then fills the input rows, the levels, both type grids, the routing and
 * the cell editors, in that order. The loaded voice's EventsBusy acts as a shared guard. It is -1
 * while code changes controls and -2 while types are being filled, and most handlers return or
 * skip their send while it is set. ResetInProgress set to -1 marks both a Reset and a type change.
 */
#include "editors/effects/SY99EffectsEditor.h"

#include <algorithm>
#include <cstdlib>

#include "editors/drum/DrumEditor.h"
#include "editors/shared/EditorCells.h"
#include "librarian/WaveNames.h"
#include "midi/MidiSenders.h"
#include "platform/ModuleState.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/effecttables/EffectNames.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/effecttables/EffectValueDisplay.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

using I = std::int16_t;
// Matches GridsBusy in the grid code, so a raise on either side blocks the other.
constexpr I EditorBusy = -1;
// Only the link-option handler tells this value apart. It redraws but does not send.
constexpr I FillingTypes = -2;
constexpr I EditorResetting = -1;

// Columns before this one are the inputs that a drum key has too.
constexpr int ScalingColumn = static_cast<int>(SY99InputColumn::LevelScaling);
constexpr int EditorDrumInputBytes = 3;
constexpr int ShownKeyDefault = 60;
constexpr std::size_t DrumKeyBytes = DrumKeyData::Size;

// Where each effect's type and ten two-byte values begin in the block.
constexpr std::array<std::size_t, 2> EffectAt = {SY99EffectBlock::Effect1, SY99EffectBlock::Effect2};

int Clamped(int v, int low, int high) {
    return std::clamp(v, low, high);
}

std::size_t EffectsAt(int i) {
    return static_cast<std::size_t>(i);
}

std::size_t EffectsAt(SY99InputColumn c) {
    return static_cast<std::size_t>(c);
}

// The row of an input column in the voice shown; a drum voice's level
// scaling column (hidden) keeps an element's.
const EditorCell& InputRowShown(int column) {
    // SY99InputRow gives null for the drum kind's level scaling column, and the element row's
    // codec is used instead.
    const auto c = static_cast<SY99InputColumn>(column);
    const EditorCell* row = SY99InputRow(c, SY99Effects().Drum);
    return row ? *row : *SY99InputRow(c, false);
}

// An input cell's value of a stored byte.
int InputShown(int column, int stored) {
    return DecodeCell(InputRowShown(column).codec, stored);
}

int ElementInputCount(int mode) {
    // A drum voice reports the drum input count rather than an element count.
    if (mode == DrumMode) return SY99DrumInputCount;
    // A mode whose element count is 0 still shows one row.
    return std::clamp(ElementCountOfMode(mode), 1, 4);
}

// The parameter names, empty value cells and units of the type effect e
// shows; with `sendDefaults` each slot's default is shown and, when it has
// a text, sent (EventsBusy held at -1 around it otherwise).
void Show_Type_Grid(int e, bool sendDefaults) {
    SY99EffectsState& s = SY99Effects();
    LoadedVoice& lv = Loaded();
    SY99ParameterGrid& g = s.Grids[static_cast<std::size_t>(e)];
    const int index = s.TypeIndex[static_cast<std::size_t>(e)];
    // List index -1, which means no type, gives TypeRow 0, and every slot then shows the table's
    // entries for row 0.
    g.TypeRow = index >= 0 ? SY99ListFirstRow + index : 0;
    for (int j = 0; j < SY99GridRows; ++j) {
        const EffectSlot slot = EffectSlotOf(g.TypeRow, j + 1);
        g.Grid.SetText(j, SY99NameCol, slot.name);
        g.Grid.SetText(j, SY99ValueCol, "");
        g.Grid.SetText(j, SY99UnitCol, slot.unit);
    }
    if (!sendDefaults || g.TypeRow == 0) return;
    const auto& defaults = EffectTables().EffectDefaultValues[static_cast<std::size_t>(g.TypeRow)];
    for (int j = 0; j < SY99GridRows; ++j) {
        const int raw = defaults[static_cast<std::size_t>(j + 1)];
        // Defaults are raw values, and the Init mode takes slider positions, so raw + 1 is passed.
        // For example, a default of 0 becomes position 1.
        const SY99ValueConversion shown = Convert_SY99_Effect_Value(g.TypeRow, j + 1, SY99ValueMode::Init, raw + 1);
        g.Grid.SetText(j, SY99ValueCol, shown.text);
        // A slot whose default shows no text is treated as unused and is not sent.
        if (shown.text.empty()) continue;
        lv.EventsBusy = 0;
        Send_Effect_Parameter(SY99ParameterRow(e, j), raw);
        lv.EventsBusy = EditorBusy;
    }
}

// Places effect e's cell editor on row 0, or hides it when no type shows.
void Place_Editor(int e) {
    SY99ParameterGrid& g = SY99Effects().Grids[static_cast<std::size_t>(e)];
    // With no type the editor is hidden and parked on row 0's value cell. The next type change
    // then starts from there.
    if (g.TypeRow == 0) {
        g.Editor.PanelVisible = false;
        g.Editor.SliderVisible = false;
        g.CellEditorCol = SY99ValueCol;
        g.CellEditorRow = 0;
        return;
    }
    g.Place_Cell_Editor_First();
}

void Draw_Routing() {
    SY99EffectsState& s = SY99Effects();
    const int mode = Loaded().CurSY99EffectBlock[SY99EffectBlock::LinkMode];
    // The drawing uses the rows shown as its columns, so a drum voice draws one column.
    s.Routing = Draw_SY99_Effect_Routing(s.Routing, mode, s.InputRows, s.TypeIndex[0], s.TypeIndex[1]);
    // Mode values above parallel are drawn as parallel, but no option button is selected for them.
    s.LinkOption = mode <= SY99LinkParallel ? mode : -1;
}

// The shown drum key in the first input row, the send matrix's first
// column, the key's note and wave names and the key selector.
void Show_Drum_Key(int key) {
    SY99EffectsState& s = SY99Effects();
    const auto& b = s.DrumKeyBuffer;
    s.NoteName = ProgramGlobals().NoteNames[static_cast<std::size_t>(key)];
    const int source = b[DrumKeyByte::WaveSource];
    // The wave number is bit 0 of WaveHigh times 128 plus WaveLow. For example, high 1 and low 5
    // give 133.
    const int number = (b[DrumKeyByte::WaveHigh] & 1) * 128 + b[DrumKeyByte::WaveLow];
    s.WaveName.clear();
    const auto& names = WaveNames().Sy99WaveNames;
    // A source or number outside the name tables leaves the wave name empty rather than indexing
    // past them.
    if (source < Sy99SourceCount && number + 1 < static_cast<int>(names[0].size())) {
        s.WaveName = names[static_cast<std::size_t>(source)][static_cast<std::size_t>(number + 1)];
        // Trailing blanks are cut from the stored name.
        s.WaveName.erase(s.WaveName.find_last_not_of(' ') + 1);
    }
    s.KeySelector = key;
    for (int c = 0; c < ScalingColumn; ++c)
        s.InputValues[0][EffectsAt(c)] = InputShown(c, b[DrumKeyByte::SendLines + 1 + EffectsAt(c)]);
    s.SendLines[0] = b[DrumKeyByte::SendLines];
}

// A key's three input bytes in the drum extra message `extra`.
Byte* DrumKeyInputs(SY99DrumExtraMsg& extra, int key) {
    // Relies on DrumKeySlots, which Load_SY99_Effects fills when a drum voice loads.
    return extra.data() + SY99DrumExtraMsg::Extension + static_cast<std::size_t>(SY99Effects().DrumKeySlots[static_cast<std::size_t>(key)]);
}

}  // namespace

SY99EffectsState& SY99Effects() {
    return ModuleState<SY99EffectsState>();
}

void Clear_SY99_Effects() {
    SY99Effects() = SY99EffectsState{};
}

std::string SY99InputCellText(int row, SY99InputColumn column) {
    if (row < 0 || row >= SY99InputRows) return {};
    const std::optional<int> v = SY99Effects().InputValues[EffectsAt(row)][EffectsAt(column)];
    if (!v) return {};
    // A value that the row's text table cannot show gives an empty cell.
    return CellValueText(InputRowShown(static_cast<int>(column)).text, *v).value_or("");
}

int SY99InputSliderValue(SY99InputColumn column) {
    const SY99EffectsState& s = SY99Effects();
    // The stored selection is clamped here too, so a stale row cannot index outside the four input
    // rows.
    const int row = std::clamp(s.SelectedInputRow[EffectsAt(column)], 0, SY99InputRows - 1);
    const EditorCell& cell = SY99InputColumnRow(column);
    return Clamped(s.InputValues[EffectsAt(row)][EffectsAt(column)].value_or(0), cell.low, cell.high);
}

const EditorCell& SY99InputColumnRow(SY99InputColumn column) {
    return InputRowShown(static_cast<int>(column));
}

std::string SY99LevelCellText(SY99Level level) {
    const EditorCell& cell = SY99LevelRow(level);
    return CellValueText(cell.text, SY99Effects().Levels[static_cast<std::size_t>(level)]).value_or("");
}

int SY99LevelSliderValue(SY99Level level) {
    const EditorCell& cell = SY99LevelRow(level);
    return Clamped(SY99Effects().Levels[static_cast<std::size_t>(level)], cell.low, cell.high);
}

bool SY99SendLineTicked(int column, int sendLine) {
    if (column < 0 || column >= SY99InputRows || sendLine < 1 || sendLine > SY99SendLines) return false;
    return (SY99Effects().SendLines[EffectsAt(column)] >> (sendLine - 1) & 1) != 0;
}

std::int16_t Load_SY99_Effects() {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    const bool resetting = lv.ResetInProgress != 0;
    Initialise_Effect_Tables();
    s.Drum = lv.CurVoiceMode == DrumMode;
    const int count = ElementInputCount(lv.CurVoiceMode);
    if (s.Drum) {
        // Every key's input offset is cached for DrumKeyInputs and Initialise_Drum_Note.
        for (int k = SY99LowestDrumKey; k <= SY99HighestDrumKey; ++k)
            s.DrumKeySlots[static_cast<std::size_t>(k)] = SY99DrumKeyInputAt(k);
        if (lv.CurrentDrumNote < SY99LowestDrumKey || lv.CurrentDrumNote > SY99HighestDrumKey)
            lv.CurrentDrumNote = ShownKeyDefault;
    }

    if (resetting && !s.Drum) {
        // A Reset of an element voice restores the whole effect block, but only the inputs of
        // elements 1 to count.
        lv.CurSY99EffectBlock = lv.CurSY99EffectBlockSaved;
        for (int i = 1; i <= count; ++i)
            lv.CurSY99EffectInputs[static_cast<std::size_t>(i)] = lv.CurSY99EffectInputsSaved[static_cast<std::size_t>(i)];
    } else if (resetting) {
        // The saved drum extra message begins with the effect block, so its first Size bytes
        // replace CurSY99EffectBlock.
        std::copy_n(lv.CurSY99DrumExtraSaved.data(), SY99EffectBlock::Size, lv.CurSY99EffectBlock.data());
        // The key inputs come back everywhere this window's edits went: the
        // loaded voice and the drum editor's copy.
        SY99DrumExtraMsg& edit = DrumEditor().SY99DrumExtraEdit;
        for (int k = SY99LowestDrumKey; k <= SY99HighestDrumKey; ++k) {
            const Byte* from = DrumKeyInputs(lv.CurSY99DrumExtraSaved, k);
            std::copy_n(from, EditorDrumInputBytes, DrumKeyInputs(lv.CurSY99DrumExtra, k));
            std::copy_n(from, EditorDrumInputBytes, DrumKeyInputs(edit, k));
        }
        // The restored inputs then reach CurSY99EffectInputs, which is what the form shows and
        // resends.
        Take_SY99_Drum_Key_Inputs(lv.CurSY99DrumExtraSaved);
    } else if (s.Drum) {
        // Group 8 edits land in CurSY99EffectBlock itself: only the keys'
        // inputs are taken from the drum voice.
        Take_SY99_Drum_Key_Inputs(lv.CurSY99DrumExtra);
    }

    // A drum voice shows a single input row, the current key, whatever count is.
    Load_SY99_Effects_Form(s.Drum ? 1 : count);
    if (s.Drum) {
        // EventsBusy is held at -1 so that showing the key fires no slider or line sends.
        lv.EventsBusy = EditorBusy;
        Initialise_Drum_Note(lv.CurrentDrumNote);
        s.ShownDrumNote = lv.CurrentDrumNote;
        Show_Drum_Key(lv.CurrentDrumNote);
        lv.EventsBusy = 0;
    }
    s.EffectInputCount = static_cast<I>(count);
    return s.EffectInputCount;
}

void Load_SY99_Effects_Form(int rows) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    const SY99EffectBlock& block = lv.CurSY99EffectBlock;
    // A window that a Reset loads (the drum editor's Reset shows it again
    // after it was closed) has no place of its own to keep.
    s.PlaceWindow = lv.ResetInProgress == 0 || !s.Placed;
    s.Placed = true;
    Show_SY99_Effect_Inputs(rows);

    for (int i = 0; i < SY99Levels; ++i) {
        const EditorCell& cell = SY99LevelRow(static_cast<SY99Level>(i));
        // A level's byte sits at its parameter number plus the block offset, the same mapping the
        // resend uses.
        s.Levels[EffectsAt(i)] = block[static_cast<std::size_t>(cell.address.parameter) + SY99BlockOffsetOfParameter];
    }

    for (int e = 0; e < 2; ++e) {
        // Raised for each effect in turn, so a link-option event caused by filling is redrawn but
        // not sent.
        lv.EventsBusy = FillingTypes;
        const int type = block[EffectAt[static_cast<std::size_t>(e)]];
        // A stored type beyond the list means no type is shown.
        s.TypeIndex[static_cast<std::size_t>(e)] = type < SY99TypeCount ? type : -1;
        Show_Type_Grid(e, false);
    }
    // Grid.Row moves below while -1 stands, so SY99_Grid_Cell_Changed ignores them and the editor
    // stays put.
    lv.EventsBusy = EditorBusy;
    for (int e = 0; e < 2; ++e) {
        SY99ParameterGrid& g = s.Grids[static_cast<std::size_t>(e)];
        const std::size_t at = EffectAt[static_cast<std::size_t>(e)] + 1;
        g.Grid.Col = SY99ValueCol;
        for (int j = 0; j < SY99GridRows; ++j) {
            // The two stored bytes, high and low, form a 14-bit raw value, and 1 is added to make
            // a position. High 1 and low 10 give 128 + 10 + 1 = 139.
            const int position = block[at + 2 * static_cast<std::size_t>(j)] * 128 + block[at + 2 * static_cast<std::size_t>(j) + 1] + 1;
            g.Grid.Row = j;
            g.Grid.SetText(j, SY99ValueCol, Convert_SY99_Effect_Value(g.TypeRow, j + 1, SY99ValueMode::New, position).text);
        }
    }
    Draw_Routing();
    // The editors are placed last, after every value text is in place, because a placement reads
    // its cell's text.
    for (int e = 0; e < 2; ++e) Place_Editor(e);
    // Clears the -1 that the value loop and the grid moves left standing.
    lv.EventsBusy = 0;
}

void Show_SY99_Effect_Inputs(int rows) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    lv.EventsBusy = EditorBusy;
    // Rows are clamped between 1 and SY99InputRows. The drum path passes 1.
    const int n = std::clamp(rows, 1, SY99InputRows);
    s.InputRows = n;
    s.ColumnHeads = s.Drum ? "  Lev   Vel" : "  Lev  Vel  Sc";
    s.NoteName.clear();
    s.WaveName.clear();
    if (s.Drum) s.KeySelector = lv.CurrentDrumNote;
    // A drum voice's single row is the current key's inputs. Element rows start at element 1.
    const int first = s.Drum ? lv.CurrentDrumNote : 1;
    for (int r = 0; r < SY99InputRows; ++r) {
        auto& values = s.InputValues[EffectsAt(r)];
        // Every row is cleared first, so rows at or beyond n show empty cells and no ticked lines.
        values = {};
        s.ElementKinds[EffectsAt(r)].clear();
        if (r >= n) {
            s.SendLines[EffectsAt(r)] = 0;
            continue;
        }
        const SY99EffectInput& in = lv.CurSY99EffectInputs[EffectsAt(first + r)];
        if (!s.Drum) s.ElementKinds[EffectsAt(r)] = lv.SlotElementKind[EffectsAt(r + 1)];
        for (int c = 0; c < SY99InputColumns; ++c) {
            if (s.Drum && c == ScalingColumn) continue;
            // Byte 0 of an input holds the send lines, so column c reads byte c + 1.
            values[EffectsAt(c)] = InputShown(c, in[EffectsAt(c + 1)]);
        }
        s.SendLines[EffectsAt(r)] = in[0];
    }
    // Each column's selected cell lies in a row shown.
    for (int& row : s.SelectedInputRow)
        if (row < 0 || row >= n) row = 0;
}

// Fills DrumKeyBuffer with the key's data, its wave choice and its three effect inputs. The buffer
// stays all-zero for a key outside 28-103.
void Initialise_Drum_Note(int key) {
    SY99EffectsState& s = SY99Effects();
    s.DrumKeyBuffer = {};
    if (key < SY99LowestDrumKey || key > SY99HighestDrumKey) return;
    const DrumEditorState& drum = DrumEditor();
    const Byte* inputs = drum.SY99DrumExtraEdit.data() + SY99DrumExtraMsg::Extension +
                         static_cast<std::size_t>(s.DrumKeySlots[static_cast<std::size_t>(key)]);
    if (key >= DrumVoiceMsg::FirstKey && key <= DrumVoiceMsg::LastKey) {
        // A key that the drum voice message holds takes its key data from the drum editor's voice
        // copy.
        std::copy_n(drum.DrumVoiceEdit.data() + DrumVoiceMsg::Key(key), DrumKeyBytes, s.DrumKeyBuffer.begin());
        // The SY99 wave choice stands before the key's inputs.
        std::copy_n(inputs - EditorDrumInputBytes, EditorDrumInputBytes, s.DrumKeyBuffer.begin() + DrumKeyByte::WaveSource);
        std::copy_n(inputs, EditorDrumInputBytes, s.DrumKeyBuffer.begin() + DrumKeyByte::SendLines);
        return;
    }
    // For the other keys, the extension itself holds the whole key entry ending just before the
    // inputs, and the copy runs on to fill the buffer.
    std::copy_n(inputs - DrumKeyBytes, s.DrumKeyBuffer.size(), s.DrumKeyBuffer.begin());
}

void Set_SY99_Effect_Type(int e, int listIndex) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    // Ignored unless EventsBusy is 0, so types set while loading never reach here as user changes.
    if (e < 0 || e > 1 || listIndex < 0 || listIndex >= SY99TypeCount || lv.EventsBusy != 0) return;
    const I resetWas = lv.ResetInProgress;
    // Marks the change as a Reset for Send_Effect_Parameter's third argument, and for the
    // send-lines handler, which stores ticks but does not send them.
    lv.ResetInProgress = EditorResetting;
    lv.EventsBusy = EditorBusy;
    s.TypeIndex[static_cast<std::size_t>(e)] = listIndex;
    // Defaults go out first, each with EventsBusy briefly 0. The type itself is sent after the
    // routing is redrawn.
    Show_Type_Grid(e, true);
    Place_Editor(e);
    Draw_Routing();
    lv.EventsBusy = 0;
    Send_Effect_Parameter(SY99TypeRow(e), listIndex);
    lv.EventsBusy = 0;
    // Puts back whatever Reset state was there before, so a type change inside a running Reset
    // leaves it running.
    lv.ResetInProgress = resetWas;
}

void SY99_Grid_Cell_Changed(int e, int row, int col) {
    if (e < 0 || e > 1 || Loaded().EventsBusy < 0) return;
    SY99ParameterGrid& g = SY99Effects().Grids[static_cast<std::size_t>(e)];
    // Positions outside the grid and grids with no type leave Grid.Row and Grid.Col as they were.
    if (g.TypeRow == 0 || !g.Grid.Inside(row, col)) return;  // no type: no editor to move
    g.Grid.Row = row;
    g.Grid.Col = col;
    g.Grid_Current_Cell_Changed();
}

void SY99_Grid_Value_Changed(int e, int row, int raw) {
    if (e < 0 || e > 1 || row < 0 || row >= SY99GridRows) return;
    // No guard on EventsBusy here. Callers decide when a value counts as an edit.
    Send_Effect_Parameter(SY99ParameterRow(e, row), raw);
}

void SY99_Grid_Slider_Changed(int e, int position) {
    if (e < 0 || e > 1 || Loaded().EventsBusy == EditorBusy) return;
    SY99ParameterGrid& g = SY99Effects().Grids[EffectsAt(e)];
    // Slider_Changed also returns nothing during a move or on a row without a parameter, so no
    // send goes out then.
    if (const std::optional<int> raw = g.Slider_Changed(position)) SY99_Grid_Value_Changed(e, g.CellEditorRow, *raw);
}

void SY99_Input_Slider_Changed(SY99InputColumn column, int value) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (lv.EventsBusy == EditorBusy) return;
    const EditorCell* cell = SY99InputRow(column, s.Drum);
    if (!cell) return;  // a drum key has no level scaling
    // A drum voice always edits its one row. An element voice edits the column's selected row,
    // which must be shown.
    const int row = s.Drum ? 0 : s.SelectedInputRow[EffectsAt(column)];
    if (row < 0 || row >= s.InputRows) return;
    const int shown = Clamped(value, cell->low, cell->high);
    s.InputValues[EffectsAt(row)][EffectsAt(column)] = shown;
    // The drum buffer keeps the encoded byte, so a key switch can write it back to the drum
    // editor's copy.
    if (s.Drum)
        s.DrumKeyBuffer[DrumKeyByte::SendLines + 1 + EffectsAt(column)] =
            static_cast<Byte>(EncodeCell(cell->codec, shown).low);
    // The sub-offset is the current key for a drum voice. For element row r it is
    // SY99ElementSubStep * r.
    Send_Effect_Parameter(*cell, shown, s.Drum ? lv.CurrentDrumNote : SY99ElementSubStep * row);
}

void SY99_Level_Slider_Changed(SY99Level level, int value) {
    if (Loaded().EventsBusy == EditorBusy) return;
    const EditorCell& cell = SY99LevelRow(level);
    const int v = Clamped(value, cell.low, cell.high);
    SY99Effects().Levels[static_cast<std::size_t>(level)] = v;
    Send_Effect_Parameter(cell, v);
}

void SY99_Input_Cell_Click(int row, SY99InputColumn column) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (row < 0 || row >= s.InputRows || (s.Drum && column == SY99InputColumn::LevelScaling)) return;
    lv.EventsBusy = EditorBusy;
    // Only the selection changes. The column's slider then reads its value through
    // SY99InputSliderValue.
    s.SelectedInputRow[EffectsAt(column)] = row;
    lv.EventsBusy = 0;
}

void SY99_Send_Line_Click(int column, int sendLine, bool ticked) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (column < 0 || column >= SY99InputRows || sendLine < 1 || sendLine > SY99SendLines) return;
    int& lines = s.SendLines[EffectsAt(column)];
    const int bit = 1 << (sendLine - 1);
    // The tick is stored even while busy or during a Reset, so the shown state always follows the
    // checkbox.
    lines = ticked ? lines | bit : lines & ~bit;
    if (lv.EventsBusy == EditorBusy || lv.ResetInProgress == EditorResetting) return;
    // Columns past the rows in use have no element or key to send to.
    if (column >= s.InputRows) return;
    if (s.Drum) s.DrumKeyBuffer[DrumKeyByte::SendLines] = static_cast<Byte>(s.SendLines[0]);
    // Drum lines go to the current key. Element lines take their address from the column's row,
    // with no offset.
    Send_Effect_Parameter(SY99SendLinesRow(column, s.Drum), lines, s.Drum ? lv.CurrentDrumNote : 0);
}

void SY99_Link_Option_Click(int mode) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (lv.EventsBusy == EditorBusy || mode < SY99LinkOff || mode > SY99LinkParallel) return;
    s.LinkOption = mode;
    s.Routing = Draw_SY99_Effect_Routing(s.Routing, mode, s.InputRows, s.TypeIndex[0], s.TypeIndex[1]);
    if (lv.EventsBusy != FillingTypes) Send_Effect_Parameter(SY99LinkModeRow(), mode);
}

void SY99_Drum_Key_Changed(int key) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (!s.Drum || lv.EventsBusy == EditorBusy) return;
    const int k = Clamped(key, SY99LowestDrumKey, SY99HighestDrumKey);
    lv.EventsBusy = EditorBusy;
    // 0 means no key has been shown yet, so the current key is taken as the one to save.
    if (s.ShownDrumNote == 0) s.ShownDrumNote = lv.CurrentDrumNote;
    // Saves the shown key's edited inputs into the drum editor's copy before the buffer is
    // refilled for the new key.
    if (s.ShownDrumNote >= SY99LowestDrumKey && s.ShownDrumNote <= SY99HighestDrumKey)
        std::copy_n(s.DrumKeyBuffer.begin() + DrumKeyByte::SendLines, EditorDrumInputBytes,
                    DrumKeyInputs(DrumEditor().SY99DrumExtraEdit, s.ShownDrumNote));
    lv.CurrentDrumNote = static_cast<I>(k);
    s.ShownDrumNote = static_cast<I>(k);
    Initialise_Drum_Note(k);
    Show_Drum_Key(k);
    lv.EventsBusy = 0;
    // The key is played only when MidiOutputOn is -1. Otherwise the change is shown without sound.
    if (Midi().MidiOutputOn != -1) return;
    // Played like the audition note after an edit: straight to the output,
    // without a line in the MIDI monitor or a box when the output refuses.
    Key_Number_On_Synth(SY99DrumKeyPage);
    Send_Short_Direct(NoteOnStatus, static_cast<Byte>(k), SY99DrumKeyVelocity);
    Send_Short_Direct(NoteOffStatus, static_cast<Byte>(k), 0);
}

void Reset_SY99_Effects() {
    LoadedVoice& lv = Loaded();
    // Load_SY99_Effects reads this to restore the saved copies instead of keeping the edits.
    lv.ResetInProgress = EditorResetting;
    const I count = Load_SY99_Effects();
    // The restored part is sent only when MidiOutputOn is non-zero. Its count is the one the load
    // returned.
    if (Midi().MidiOutputOn != 0) Send_SY99_Effects(count);
    lv.ResetInProgress = 0;
}

}  // namespace corvane
