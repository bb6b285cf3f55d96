#include "editors/effects/SY99EffectsEditor.h"

#include <algorithm>
#include <cstdlib>

#include "editors/common/CommonParameters.h"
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
constexpr I EditorBusy = -1;
constexpr I FillingTypes = -2;
constexpr I EditorResetting = -1;

constexpr int InputColumns = 3;
constexpr int FirstTypeList = 5;  // Combo1(5), Combo1(6)
constexpr int LevelColumn = 0;
constexpr int ScalingColumn = 2;
constexpr int EditorDrumInputBytes = 3;
constexpr int ShownKeyDefault = 60;
constexpr std::size_t DrumKeyBytes = DrumKeyData::Size;

// The block offsets of the level cells Label2(10)-(16).
constexpr std::array<std::size_t, SY99Cell::Levels> LevelOffsets = {55, 56, 78, 79, 80, 81, 82};
// Where each effect's type and ten two-byte values begin in the block.
constexpr std::array<std::size_t, 2> EffectAt = {SY99EffectBlock::Effect1, SY99EffectBlock::Effect2};

int Clamped(int v, int low, int high) {
    return std::clamp(v, low, high);
}

// The range of an input column's slider: the input level 0-127, the signed
// columns -7 to +7.
int InputBottom(int column) {
    return column == LevelColumn ? 0 : -SY99SignedTop;
}
int InputTop(int column) {
    return column == LevelColumn ? SY99InputLevelTop : SY99SignedTop;
}

// An input column's shown value of a stored byte, and its caption.
int InputShown(int column, int stored) {
    return column == LevelColumn ? stored : Convert_Signed_Value(stored, SY99SignedTop, SignedDecode);
}
std::string InputCaption(int column, int shown) {
    return column == LevelColumn ? InputLevelText(shown) : SignedInputText(shown);
}

std::int16_t Send(int kind, int index, int value) {
    I i = static_cast<I>(index);
    return Send_Effect_Parameter(SY99Effects().View, CommonTab::Effects, SY99EffectsElement, static_cast<I>(kind), i,
                                 static_cast<I>(value));
}

int ElementInputCount(int mode) {
    if (mode == DrumMode) return SY99DrumInputCount;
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
        const SY99ValueConversion shown = Convert_SY99_Effect_Value(g.TypeRow, j + 1, SY99ValueMode::Init, raw + 1);
        g.Grid.SetText(j, SY99ValueCol, shown.text);
        if (shown.text.empty()) continue;
        lv.EventsBusy = 0;
        Send(CommonKind::Effect1Grid + e, j, raw);
        lv.EventsBusy = EditorBusy;
    }
}

// Places effect e's cell editor on row 0, or hides it when no type shows.
void Place_Editor(int e) {
    SY99ParameterGrid& g = SY99Effects().Grids[static_cast<std::size_t>(e)];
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
    s.Routing = Draw_SY99_Effect_Routing(s.Routing, mode, s.InputRows, s.TypeIndex[0], s.TypeIndex[1]);
    s.LinkOption = mode <= SY99LinkParallel ? mode : -1;
}

// The shown drum key in the first input row, the send matrix's first
// column, the key's note and wave names and the key selector.
void Show_Drum_Key(int key) {
    SY99EffectsState& s = SY99Effects();
    const auto& b = s.DrumKeyBuffer;
    s.NoteName = ProgramGlobals().NoteNames[static_cast<std::size_t>(key)];
    const int source = b[DrumKeyByte::WaveSource];
    const int number = (b[DrumKeyByte::WaveHigh] & 1) * 128 + b[DrumKeyByte::WaveLow];
    s.WaveName.clear();
    const auto& names = WaveNames().Sy99WaveNames;
    if (source < Sy99SourceCount && number + 1 < static_cast<int>(names[0].size())) {
        s.WaveName = names[static_cast<std::size_t>(source)][static_cast<std::size_t>(number + 1)];
        s.WaveName.erase(s.WaveName.find_last_not_of(' ') + 1);
    }
    s.KeySelector = key;
    for (int c = 0; c < 2; ++c) {
        const int shown = InputShown(c, b[DrumKeyByte::SendLines + 1 + static_cast<std::size_t>(c)]);
        s.InputCaptions[0][static_cast<std::size_t>(c)] = InputCaption(c, shown);
        s.InputSlider[static_cast<std::size_t>(c)] = Clamped(shown, InputBottom(c), InputTop(c));
    }
    s.View.SetSendMask(0, b[DrumKeyByte::SendLines]);
}

// A key's three input bytes in the drum extra message `extra`.
Byte* DrumKeyInputs(SY99DrumExtraMsg& extra, int key) {
    return extra.data() + SY99DrumExtraMsg::Extension + static_cast<std::size_t>(SY99Effects().DrumKeySlots[static_cast<std::size_t>(key)]);
}

}  // namespace

SY99EffectsState& SY99Effects() {
    return ModuleState<SY99EffectsState>();
}

void Clear_SY99_Effects() {
    SY99Effects() = SY99EffectsState{};
}

std::string InputLevelText(int value) {
    if (value == 0) return " 0 ";
    return std::to_string(value) + " ";
}

std::string SignedInputText(int value) {
    if (value == 0) return " 0 ";
    return (value > 0 ? "+" : "-") + std::to_string(std::abs(value)) + " ";
}

std::string LevelText(int value) {
    return " " + std::to_string(value);
}

std::string WetDryText(int value) {
    // " ##0 :" then " ###": a right side of 0 (or below, a damaged byte)
    // shows nothing after its blank.
    std::string text = " " + std::to_string(value) + " : ";
    if (100 - value > 0) text += std::to_string(100 - value);
    return text;
}

int LeadingCaptionNumber(const std::string& caption) {
    std::size_t i = caption.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    int sign = 1;
    if (caption[i] == '+' || caption[i] == '-') {
        if (caption[i] == '-') sign = -1;
        ++i;
    }
    int n = 0;
    for (; i < caption.size() && caption[i] >= '0' && caption[i] <= '9' && n < 100000; ++i) n = n * 10 + (caption[i] - '0');
    return sign * n;
}

std::int16_t Load_SY99_Effects() {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    const bool resetting = lv.ResetInProgress != 0;
    Initialise_Effect_Tables();
    Build_Param_Number_Table();
    s.Drum = lv.CurVoiceMode == DrumMode;
    const int count = ElementInputCount(lv.CurVoiceMode);
    if (s.Drum) {
        for (int k = SY99LowestDrumKey; k <= SY99HighestDrumKey; ++k)
            s.DrumKeySlots[static_cast<std::size_t>(k)] = SY99DrumKeyInputAt(k);
        if (lv.CurrentDrumNote < SY99LowestDrumKey || lv.CurrentDrumNote > SY99HighestDrumKey)
            lv.CurrentDrumNote = ShownKeyDefault;
    }

    if (resetting && !s.Drum) {
        lv.CurSY99EffectBlock = lv.CurSY99EffectBlockSaved;
        for (int i = 1; i <= count; ++i)
            lv.CurSY99EffectInputs[static_cast<std::size_t>(i)] = lv.CurSY99EffectInputsSaved[static_cast<std::size_t>(i)];
    } else if (resetting) {
        std::copy_n(lv.CurSY99DrumExtraSaved.data(), SY99EffectBlock::Size, lv.CurSY99EffectBlock.data());
        // The key inputs come back everywhere this window's edits went: the
        // loaded voice and the drum editor's copy.
        SY99DrumExtraMsg& edit = DrumEditor().SY99DrumExtraEdit;
        for (int k = SY99LowestDrumKey; k <= SY99HighestDrumKey; ++k) {
            const Byte* from = DrumKeyInputs(lv.CurSY99DrumExtraSaved, k);
            std::copy_n(from, EditorDrumInputBytes, DrumKeyInputs(lv.CurSY99DrumExtra, k));
            std::copy_n(from, EditorDrumInputBytes, DrumKeyInputs(edit, k));
        }
        Take_SY99_Drum_Key_Inputs(lv.CurSY99DrumExtraSaved);
    } else if (s.Drum) {
        // Group 8 edits land in CurSY99EffectBlock itself: only the keys'
        // inputs are taken from the drum voice.
        Take_SY99_Drum_Key_Inputs(lv.CurSY99DrumExtra);
    }

    Load_SY99_Effects_Form(s.Drum ? 1 : count);
    if (s.Drum) {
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
    s.PlaceWindow = lv.ResetInProgress == 0;
    Show_SY99_Effect_Inputs(rows);

    for (int i = 0; i < SY99Cell::Levels; ++i) {
        const int v = block[LevelOffsets[static_cast<std::size_t>(i)]];
        s.LevelCaptions[static_cast<std::size_t>(i)] =
            SY99Cell::FirstLevel + i >= SY99Cell::FirstOutput ? WetDryText(v) : LevelText(v);
        s.LevelSlider[static_cast<std::size_t>(i)] = Clamped(v, 0, SY99LevelTop);
    }

    for (int e = 0; e < 2; ++e) {
        lv.EventsBusy = FillingTypes;
        const int type = block[EffectAt[static_cast<std::size_t>(e)]];
        s.TypeIndex[static_cast<std::size_t>(e)] = type < SY99TypeCount ? type : -1;
        Show_Type_Grid(e, false);
    }
    lv.EventsBusy = EditorBusy;
    for (int e = 0; e < 2; ++e) {
        SY99ParameterGrid& g = s.Grids[static_cast<std::size_t>(e)];
        const std::size_t at = EffectAt[static_cast<std::size_t>(e)] + 1;
        g.Grid.Col = SY99ValueCol;
        for (int j = 0; j < SY99GridRows; ++j) {
            const int position = block[at + 2 * static_cast<std::size_t>(j)] * 128 + block[at + 2 * static_cast<std::size_t>(j) + 1] + 1;
            g.Grid.Row = j;
            g.Grid.SetText(j, SY99ValueCol, Convert_SY99_Effect_Value(g.TypeRow, j + 1, SY99ValueMode::New, position).text);
        }
    }
    Draw_Routing();
    for (int e = 0; e < 2; ++e) Place_Editor(e);
    lv.EventsBusy = 0;
}

void Show_SY99_Effect_Inputs(int rows) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    lv.EventsBusy = EditorBusy;
    const int n = std::clamp(rows, 1, SY99Control::InputRows);
    s.InputRows = n;
    s.ColumnHeads = s.Drum ? "  Lev   Vel" : "  Lev  Vel  Sc";
    s.NoteName.clear();
    s.WaveName.clear();
    if (s.Drum) s.KeySelector = lv.CurrentDrumNote;
    const int first = s.Drum ? lv.CurrentDrumNote : 1;
    for (int r = 0; r < SY99Control::InputRows; ++r) {
        auto& captions = s.InputCaptions[static_cast<std::size_t>(r)];
        captions = {};
        s.ElementKinds[static_cast<std::size_t>(r)].clear();
        if (r >= n) {
            s.View.SetSendMask(r, 0);
            continue;
        }
        const SY99EffectInput& in = lv.CurSY99EffectInputs[static_cast<std::size_t>(first + r)];
        if (!s.Drum) s.ElementKinds[static_cast<std::size_t>(r)] = lv.SlotElementKind[static_cast<std::size_t>(r + 1)];
        for (int c = 0; c < InputColumns; ++c) {
            if (s.Drum && c == ScalingColumn) continue;
            captions[static_cast<std::size_t>(c)] = InputCaption(c, InputShown(c, in[static_cast<std::size_t>(c + 1)]));
        }
        s.View.SetSendMask(r, in[0]);
    }
    // Each column's slider stands at its selected cell's value.
    for (int c = 0; c < InputColumns; ++c) {
        auto& row = s.View.SelectedInputRow[static_cast<std::size_t>(c)];
        if (row < 0 || row >= n) row = 0;
        const SY99EffectInput& in = lv.CurSY99EffectInputs[static_cast<std::size_t>(first + row)];
        s.InputSlider[static_cast<std::size_t>(c)] =
            Clamped(InputShown(c, in[static_cast<std::size_t>(c + 1)]), InputBottom(c), InputTop(c));
    }
}

void Initialise_Drum_Note(int key) {
    SY99EffectsState& s = SY99Effects();
    s.DrumKeyBuffer = {};
    if (key < SY99LowestDrumKey || key > SY99HighestDrumKey) return;
    const DrumEditorState& drum = DrumEditor();
    const Byte* inputs = drum.SY99DrumExtraEdit.data() + SY99DrumExtraMsg::Extension +
                         static_cast<std::size_t>(s.DrumKeySlots[static_cast<std::size_t>(key)]);
    if (key >= DrumVoiceMsg::FirstKey && key <= DrumVoiceMsg::LastKey) {
        std::copy_n(drum.DrumVoiceEdit.data() + DrumVoiceMsg::Key(key), DrumKeyBytes, s.DrumKeyBuffer.begin());
        // The SY99 wave choice stands before the key's inputs.
        std::copy_n(inputs - EditorDrumInputBytes, EditorDrumInputBytes, s.DrumKeyBuffer.begin() + DrumKeyByte::WaveSource);
        std::copy_n(inputs, EditorDrumInputBytes, s.DrumKeyBuffer.begin() + DrumKeyByte::SendLines);
        return;
    }
    std::copy_n(inputs - DrumKeyBytes, s.DrumKeyBuffer.size(), s.DrumKeyBuffer.begin());
}

void Set_SY99_Effect_Type(int e, int listIndex) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (e < 0 || e > 1 || listIndex < 0 || listIndex >= SY99TypeCount || lv.EventsBusy != 0) return;
    const I resetWas = lv.ResetInProgress;
    lv.ResetInProgress = EditorResetting;
    lv.EventsBusy = EditorBusy;
    s.TypeIndex[static_cast<std::size_t>(e)] = listIndex;
    Show_Type_Grid(e, true);
    Place_Editor(e);
    Draw_Routing();
    lv.EventsBusy = 0;
    Send(CommonKind::List, FirstTypeList + e, listIndex);
    lv.EventsBusy = 0;
    lv.ResetInProgress = resetWas;
}

void SY99_Grid_Cell_Changed(int e, int row, int col) {
    if (e < 0 || e > 1 || Loaded().EventsBusy < 0) return;
    SY99ParameterGrid& g = SY99Effects().Grids[static_cast<std::size_t>(e)];
    if (g.TypeRow == 0 || !g.Grid.Inside(row, col)) return;  // no type: no editor to move
    g.Grid.Row = row;
    g.Grid.Col = col;
    g.Grid_Current_Cell_Changed();
}

void SY99_Grid_Value_Changed(int e, int row, int raw) {
    if (e < 0 || e > 1 || row < 0 || row >= SY99GridRows) return;
    Send(CommonKind::Effect1Grid + e, row, raw);
}

void SY99_Slider_Changed(int index, int value) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (lv.EventsBusy == EditorBusy) return;
    if (index == 0 || index == 1) {
        SY99ParameterGrid& g = s.Grids[static_cast<std::size_t>(index)];
        if (const std::optional<int> raw = g.Slider_Changed(value)) SY99_Grid_Value_Changed(index, g.CellEditorRow, *raw);
        return;
    }
    if (index == SY99Cell::KeySelector) return SY99_Drum_Key_Changed(value);
    if (index >= SY99Cell::FirstInputSlider && index < SY99Cell::FirstInputSlider + InputColumns) {
        const int c = index - SY99Cell::FirstInputSlider;
        if (s.Drum && c == ScalingColumn) return;
        const int row = s.Drum ? 0 : s.View.SelectedInputRow[static_cast<std::size_t>(c)];
        if (row < 0 || row >= s.InputRows) return;
        const int shown = Clamped(value, InputBottom(c), InputTop(c));
        s.InputSlider[static_cast<std::size_t>(c)] = shown;
        const int stored = c == LevelColumn ? shown : Convert_Signed_Value(shown, SY99SignedTop, SignedEncode);
        int sendIndex = index;
        if (s.Drum) {
            s.DrumKeyBuffer[DrumKeyByte::SendLines + 1 + static_cast<std::size_t>(c)] = static_cast<Byte>(stored);
            sendIndex = index + SY99Control::FirstDrumInput - SY99Control::FirstElementInput;
        }
        s.InputCaptions[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = InputCaption(c, shown);
        Send(CommonKind::BarMarker, sendIndex, stored);
        return;
    }
    if (index >= SY99Cell::FirstLevel && index <= SY99Cell::LastLevel) {
        const int v = Clamped(value, 0, SY99LevelTop);
        const auto i = static_cast<std::size_t>(index - SY99Cell::FirstLevel);
        s.LevelSlider[i] = v;
        s.LevelCaptions[i] = index >= SY99Cell::FirstOutput ? WetDryText(v) : LevelText(v);
        Send(CommonKind::BarMarker, index, v);
    }
}

void SY99_Input_Cell_Click(int cell) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (cell < SY99Cell::FirstInputCell || cell > SY99Cell::LastInputCell) return;
    const int c = (cell - SY99Cell::FirstInputCell) % InputColumns;
    const int r = (cell - SY99Cell::FirstInputCell) / InputColumns;
    if (r >= s.InputRows || (s.Drum && c == ScalingColumn)) return;
    lv.EventsBusy = EditorBusy;
    s.View.SelectedInputRow[static_cast<std::size_t>(c)] = static_cast<I>(r);
    const std::string& caption = s.InputCaptions[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    s.InputSlider[static_cast<std::size_t>(c)] = Clamped(LeadingCaptionNumber(caption), InputBottom(c), InputTop(c));
    lv.EventsBusy = 0;
}

void SY99_Send_Box_Click(int box, bool ticked) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (box < 0 || box >= static_cast<int>(s.View.SendTicks.size())) return;
    s.View.SendTicks[static_cast<std::size_t>(box)] = ticked;
    if (lv.EventsBusy == EditorBusy || lv.ResetInProgress == EditorResetting) return;
    const int column = box % SY99Control::SendColumns;
    if (column >= s.InputRows) return;
    int index = column;
    if (s.Drum) {
        s.DrumKeyBuffer[DrumKeyByte::SendLines] = static_cast<Byte>(s.View.SendMask(0));
        index = column + SY99Control::DrumSendColumn;
    }
    Send(CommonKind::SendMatrix, index, box);
}

void SY99_Link_Option_Click(int mode) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (lv.EventsBusy == EditorBusy || mode < SY99LinkOff || mode > SY99LinkParallel) return;
    s.LinkOption = mode;
    s.Routing = Draw_SY99_Effect_Routing(s.Routing, mode, s.InputRows, s.TypeIndex[0], s.TypeIndex[1]);
    if (lv.EventsBusy != FillingTypes) Send(CommonKind::LinkMode, 0, mode);
}

void SY99_Drum_Key_Changed(int key) {
    LoadedVoice& lv = Loaded();
    SY99EffectsState& s = SY99Effects();
    if (!s.Drum) return;
    const int k = Clamped(key, SY99LowestDrumKey, SY99HighestDrumKey);
    lv.EventsBusy = EditorBusy;
    if (s.ShownDrumNote == 0) s.ShownDrumNote = lv.CurrentDrumNote;
    if (s.ShownDrumNote >= SY99LowestDrumKey && s.ShownDrumNote <= SY99HighestDrumKey)
        std::copy_n(s.DrumKeyBuffer.begin() + DrumKeyByte::SendLines, EditorDrumInputBytes,
                    DrumKeyInputs(DrumEditor().SY99DrumExtraEdit, s.ShownDrumNote));
    lv.CurrentDrumNote = static_cast<I>(k);
    s.ShownDrumNote = static_cast<I>(k);
    Initialise_Drum_Note(k);
    Show_Drum_Key(k);
    lv.EventsBusy = 0;
    if (Midi().MidiOutputOn != -1) return;
    // Played like the audition note after an edit: straight to the output,
    // without a line in the MIDI monitor or a box when the output refuses.
    Key_Number_On_Synth(SY99DrumKeyPage);
    Send_Short_Direct(NoteOnStatus, static_cast<Byte>(k), SY99DrumKeyVelocity);
    Send_Short_Direct(NoteOffStatus, static_cast<Byte>(k), 0);
}

void Reset_SY99_Effects() {
    LoadedVoice& lv = Loaded();
    lv.ResetInProgress = EditorResetting;
    const I count = Load_SY99_Effects();
    if (Midi().MidiOutputOn != 0) Send_SY99_Effects(count);
    lv.ResetInProgress = 0;
}

}  // namespace corvane
