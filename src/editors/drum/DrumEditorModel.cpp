/*
 * Keeps the drum editor's page values in a DrumEditorState held by reference and reads the global
 * loaded voice, voice set and MIDI state. Each control change passes through Send, which narrows
 * the arguments to 16 bits for Send_Drum_Parameter. ShownPage decides what a cell number means in
 * Value_Of_Cell and Cell_Changed. SelectedCell set to NoSelectedCell stops most senders unless a
 * Reset is running. Key changes call Drum_Store_And_Load_Key through Show_Key, which writes the
 * previous key's shown values back before loading the next key's. Bulk resends raise
 * ResetInProgress for their duration so the kit's sender stores the values without auditioning
 * them.
 */
#include "editors/drum/DrumEditorModel.h"

#include <span>

#include "editors/common/CommonEditor.h"
#include "editors/shared/EditorGuards.h"
#include "midi/MidiSenders.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/effecttables/EffectParamLayout.h"
#include "voicedata/midistate/MidiState.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {

namespace {

constexpr int WaveBankSize = 128;  // a wave number's bits 0-6; bit 7 goes as the high value byte

// Any nonzero ResetInProgress counts as a Reset. The bulk senders below raise this flag
// themselves.
bool Resetting() {
    return Loaded().ResetInProgress != 0;
}

// Returns a writable view of the window's copy, starting at byte 43 and spanning the SY77 block's
// size. Writes through it change DrumVoiceEdit, not the loaded voice.
std::span<std::uint8_t> EffectBlock(DrumEditorState& w) {
    return {w.DrumVoiceEdit.b.data() + SY77EffectsInDrumVoice, SY77EffectBlock::Size};
}

// The entry of KeyValues a key page cell shows (cells 1-4), -1 for none.
int KeyValueOfCell(int cell) {
    // Cell 0, the key, maps to -1 here. Callers handle it before asking for a KeyValues entry.
    switch (cell) {
        case DrumCell::Volume: return KeyValue::Volume;
        case DrumCell::NoteShift: return KeyValue::NoteShift;
        case DrumCell::FineTune: return KeyValue::FineTune;
        case DrumCell::Pan: return KeyValue::Pan;
        default: return -1;
    }
}

// Cells 21-23 are depth, controller and overall volume. They index ControllerValues as 0-2.
bool IsControllerCell(int cell) {
    return cell >= DrumCell::Depth && cell <= DrumCell::OverallVolume;
}

bool IsEffectSettingCell(int cell) {
    return cell >= CommonCell::EffectBalance && cell <= CommonCell::LastEffectParameter;
}

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

int DrumEditorModel::FileSynthType() const {
    return VoiceSet().FileSynthType;
}

void DrumEditorModel::Send(int page, int keyOrUnit, int kind, int index, int value) const {
    Send_Drum_Parameter(state_, static_cast<std::int16_t>(page), static_cast<std::int16_t>(keyOrUnit),
                        static_cast<std::int16_t>(kind), static_cast<std::int16_t>(index),
                        static_cast<std::int16_t>(value));
}

// The state is cleared first, so KeyValues is all zero until a key is loaded. PreviousKey 0 means
// the first Show_Key writes nothing back.
void DrumEditorModel::Initialise() {
    state_ = DrumEditorState{};
    LoadedVoice& lv = Loaded();
    lv.CurDrumVoice = lv.CurDrumVoiceSaved;
    state_.DrumVoiceEdit = lv.CurDrumVoiceSaved;
    if (FileSynthType() == SynthSY99) {
        lv.CurSY99DrumExtra = lv.CurSY99DrumExtraSaved;
        // On an SY99 set, the leading SY99EffectBlock::Size bytes of the extra message seed the
        // loaded voice's SY99 effect block.
        std::copy(lv.CurSY99DrumExtra.b.begin(), lv.CurSY99DrumExtra.b.begin() + SY99EffectBlock::Size,
                  lv.CurSY99EffectBlock.b.begin());
        state_.SY99DrumExtraEdit = lv.CurSY99DrumExtraSaved;
    }
    lv.CurrentDrumNote = FirstDrumKeyShown;
    state_.PreviousKey = 0;
}

void DrumEditorModel::Announce_Opening() const {
    // Only a MidiOutputOn of -1 lets the announcement go out.
    if (Midi().MidiOutputOn != -1) return;
    Key_Number_On_Synth(DrumKeySynthPage);
    // The volume comes from KeyValues, which Initialise leaves at 0 until a key's record has been
    // read.
    std::vector<Byte> m = KeyChangeMessage(Midi().SynthDeviceNo, FirstDrumKeyShown, state_.KeyValues[KeyValue::Volume]);
    Send_Sysex(m);
}

void DrumEditorModel::Change_Page(int page) {
    const LoadedVoice& lv = Loaded();
    // During a Reset or while a page loads (EditorPageLoading nonzero), both copies come from the
    // as-read buffers. This applies on an SY77 set too.
    if (Resetting() || lv.EditorPageLoading != 0) {
        state_.DrumVoiceEdit = lv.CurDrumVoiceSaved;
        state_.SY99DrumExtraEdit = lv.CurSY99DrumExtraSaved;
    } else {
        state_.DrumVoiceEdit = lv.CurDrumVoice;
        state_.SY99DrumExtraEdit = lv.CurSY99DrumExtra;
    }
    state_.ShownPage = static_cast<std::int16_t>(page);
    state_.SelectedCell = NoSelectedCell;
}

void DrumEditorModel::Follow_Loaded_Voice() {
    state_.DrumVoiceEdit = Loaded().CurDrumVoice;
    state_.SY99DrumExtraEdit = Loaded().CurSY99DrumExtra;
}

// A Reset always lets a change send. Otherwise the change sends only when EditorPageLoading is not
// -1 and some cell is selected.
bool DrumEditorModel::Cell_Change_Sends() const {
    return Resetting() || (Loaded().EditorPageLoading != -1 && state_.SelectedCell != NoSelectedCell);
}

int DrumEditorModel::Value_Of_Cell(int cell) const {
    switch (state_.ShownPage) {
        case DrumPage::Key:
            if (cell == DrumCell::Key) return Loaded().CurrentDrumNote;
            if (const int entry = KeyValueOfCell(cell); entry >= 0) return state_.KeyValues[At(entry)];
            return 0;
        case DrumPage::Effects:
            if (cell == DrumCell::EffectMode) return EffectBlock(state_)[SY77EffectModeByte];
            // A setting cell c reads entry c - 4. For example, cell 7 reads EffectUnitValues[3],
            // the entry Send_List_Choice uses for slot 1.
            if (IsEffectSettingCell(cell)) return state_.EffectUnitValues[At(cell - DrumCell::EffectMode)];
            return 0;
        case DrumPage::Controller:
            return IsControllerCell(cell) ? state_.ControllerValues[At(cell - DrumCell::Depth)] : 0;
        default: return 0;
    }
}

void DrumEditorModel::Cell_Changed(int cell, int slider, int effectSlider) {
    if (!Cell_Change_Sends()) return;
    switch (state_.ShownPage) {
        case DrumPage::Key: {
            const int key = Loaded().CurrentDrumNote;
            if (cell == DrumCell::Key) {
                Send_Drum_Key_Change(key, state_.KeyValues[KeyValue::Volume]);
                return;
            }
            if (KeyValueOfCell(cell) < 0) return;
            // The flag is refreshed from the key's alternate entry before sending, so the send
            // sees the current alternate state.
            state_.AlternateTicked = state_.KeyValues[KeyValue::Alternate] != 0;
            Send(DrumPage::Key, key, DrumKind::ValueCell, cell, Value_Of_Cell(cell));
            return;
        }
        case DrumPage::Effects: {
            if (cell == DrumCell::EffectMode) {
                // The mode as its cell shows it: the slider's, kept in the
                // block first, or the block's while a Reset draws the page.
                Send(DrumPage::Effects, 0, DrumKind::ValueCell, cell, Value_Of_Cell(cell));
                return;
            }
            if (!IsEffectSettingCell(cell)) return;
            auto& value = state_.EffectUnitValues[At(cell - DrumCell::EffectMode)];
            // During a Reset the stored value stands and the slider's position is ignored.
            if (!Resetting()) value = static_cast<std::int16_t>(effectSlider);
            Send(DrumPage::Effects, SY77SendingUnit(state_.PressedUnit), DrumKind::ValueCell, cell, value);
            return;
        }
        case DrumPage::Controller: Send_Controller_Cell(cell, slider); return;
        default: return;
    }
}

bool DrumEditorModel::Selects_On_Click(int cell) const {
    const int page = state_.ShownPage;
    return page == DrumPage::Key || page == DrumPage::Controller ||
           (page == DrumPage::Effects && cell >= DrumCell::EffectMode);
}

void DrumEditorModel::Select_Cell(int cell, bool keyPage) {
    const int page = state_.ShownPage;
    // The cell goes to one of two selections, depending on which slider its range uses (slider 1
    // or not).
    if (DrumValueScrollRange(page, cell, FileSynthType(), 0).slider == 1)
        state_.SelectedEffectCell = static_cast<std::int16_t>(cell);
    else
        state_.SelectedCell = static_cast<std::int16_t>(cell);
    // A parameter cell shows the unit's page on the synthesizer.
    if (keyPage && page == DrumPage::Effects && cell >= CommonCell::FirstEffectParameter &&
        cell <= CommonCell::LastEffectParameter)
        Key_Number_On_Synth(EffectUnitSynthPage + 2 * SY77SendingUnit(state_.PressedUnit));
}

void DrumEditorModel::Show_First_Key() {
    LoadedVoice& lv = Loaded();
    if (lv.CurrentDrumNote == 0) lv.CurrentDrumNote = FirstDrumKeyShown;
    const int key = lv.CurrentDrumNote;
    // A previous key of -1 writes nothing back, so only the new key's record is read.
    Show_Key(-1, key);
    if (Resetting()) {
        // The wave source and list send nothing while the page fills, a
        // Reset included, so the key's wave as read is sent here: without it
        // a wave chosen before the Reset would stay in the voice and on the
        // synthesizer while the page shows the one as read. The stored
        // number goes (bit 7 as the high byte), not the list position, which
        // a shorter list may have lowered.
        Send(DrumPage::Key, key, DrumKind::WaveSource, 0, state_.KeyValues[KeyValue::Source]);
        const int wave = state_.KeyWaveNumber;
        // The wave number is split into list index and value. For example, 140 goes as index 1 and
        // value 12.
        Send(DrumPage::Key, key, DrumKind::List, wave / WaveBankSize, wave % WaveBankSize);
    }
    // Selecting cell 0 opens the SelectedCell gate for the controls that follow.
    state_.SelectedCell = 0;
}

void DrumEditorModel::Show_Key(int previousKey, int newKey) {
    Drum_Store_And_Load_Key(state_, previousKey, newKey, FileSynthType());
    if (KeyShown) KeyShown();
}

void DrumEditorModel::Choose_Key(int key) {
    LoadedVoice& lv = Loaded();
    // The selection is cleared while KeyShown refills the controls, so they send nothing outside a
    // Reset. It is then set to the key cell so Cell_Changed can pass its gate.
    state_.SelectedCell = NoSelectedCell;
    // The old key is captured before CurrentDrumNote is overwritten, because its shown values must
    // be stored under it.
    state_.PreviousKey = lv.CurrentDrumNote;
    lv.CurrentDrumNote = static_cast<std::int16_t>(key);
    Show_Key(state_.PreviousKey, key);
    state_.SelectedCell = DrumCell::Key;
    Cell_Changed(DrumCell::Key, key, 0);
}

// Only the stored value changes; nothing is sent. Cells other than 1-4 are ignored.
void DrumEditorModel::Set_Key_Value(int cell, int value) {
    if (const int entry = KeyValueOfCell(cell); entry >= 0)
        state_.KeyValues[At(entry)] = static_cast<std::int16_t>(value);
}

void DrumEditorModel::Choose_Wave(int position) {
    if (state_.SelectedCell == NoSelectedCell || position < 0) return;
    state_.KeyWaveNumber = position;
    // Only an SY99 set splits off bit 7. For example, position 140 sends high 1 and value 12.
    const int high = FileSynthType() == SynthSY99 && position >= WaveBankSize ? 1 : 0;
    Send(DrumPage::Key, Loaded().CurrentDrumNote, DrumKind::List, high, position - WaveBankSize * high);
}

bool DrumEditorModel::Choose_Source(int source) {
    if (state_.SelectedCell == NoSelectedCell) return false;
    state_.KeyValues[KeyValue::Source] = static_cast<std::int16_t>(source);
    Send(DrumPage::Key, Loaded().CurrentDrumNote, DrumKind::WaveSource, 0, source);
    return true;
}

void DrumEditorModel::Choose_Output(int group) {
    if (state_.SelectedCell == NoSelectedCell && !Resetting()) return;
    if (state_.ShownPage != DrumPage::Key) return;
    auto& kv = state_.KeyValues;
    // During a Reset the stored group is kept, and the pressed button only chooses the row index.
    if (!Resetting()) kv[KeyValue::Output] = static_cast<std::int16_t>(group);
    // For example, group 2 with Alternate ticked makes flags 2 | 64 = 66.
    kv[KeyValue::Flags] = static_cast<std::int16_t>(kv[KeyValue::Output] | kv[KeyValue::Alternate]);
    state_.AlternateTicked = kv[KeyValue::Alternate] != 0;
    Send(DrumPage::Key, Loaded().CurrentDrumNote, DrumKind::OutputButton, group, kv[KeyValue::Output]);
}

bool DrumEditorModel::Tick_Box(int index, int value) {
    if (state_.SelectedCell == NoSelectedCell && !Resetting()) return false;
    if (state_.ShownPage == DrumPage::Key) {
        auto& kv = state_.KeyValues;
        // A ticked box (value 1) stores 64 and an unticked box stores 0. The whole flags byte then
        // goes out.
        kv[KeyValue::Alternate] = static_cast<std::int16_t>(AlternateBit * value);
        kv[KeyValue::Flags] = static_cast<std::int16_t>(kv[KeyValue::Output] | kv[KeyValue::Alternate]);
        state_.AlternateTicked = value != 0;
        Send(DrumPage::Key, Loaded().CurrentDrumNote, DrumKind::CheckBox, index, kv[KeyValue::Flags]);
        return true;
    }
    // Off the key page, the box is sent with unit 0 and then written into the window's effect
    // block.
    Send(state_.ShownPage, 0, DrumKind::CheckBox, index, value);
    Keep_Stereo_Mix(EffectBlock(state_), index, value);
    return true;
}

void DrumEditorModel::Keep_Effect_Mode(int mode) {
    corvane::Keep_Effect_Mode(EffectBlock(state_), mode);
}

void DrumEditorModel::Send_List_Choice(int list, int listIndex, int defaultsRow) {
    if (!Resetting() && state_.SelectedCell == NoSelectedCell) return;
    const int page = state_.ShownPage;
    // The unit argument carries the shown key on the key page and the pressed unit's sending
    // number on the effects page.
    const int unit = page == DrumPage::Key       ? Loaded().CurrentDrumNote
                     : page == DrumPage::Effects ? SY77SendingUnit(state_.PressedUnit)
                                                 : 0;
    Send(page, unit, DrumKind::List, list, listIndex);
    if (defaultsRow == 0) return;
    // The defaults the panel now shows go out as well, without another note,
    // so that the page, the loaded voice and the synthesizer agree.
    const ScopedFlag<std::int16_t> quiet(Loaded().ResetInProgress, FlagRaised);
    // Slot s goes to cell FirstEffectParameter + s - 1 with EffectUnitValues[s + 2]. For example,
    // slot 1 takes entry 3.
    for (int slot = 1; slot <= SY77SlotCount(defaultsRow); ++slot)
        Send(DrumPage::Effects, unit, DrumKind::ValueCell, CommonCell::FirstEffectParameter + slot - 1,
             state_.EffectUnitValues[At(slot + 2)]);
}

void DrumEditorModel::Finish_Effects_Reset() {
    const std::span<const std::uint8_t> block = EffectBlock(state_);
    // When the mode byte is 0, no unit counts as shown (-1).
    const int shown = block[SY77EffectModeByte] > 0 ? SY77SendingUnit(state_.PressedUnit) : -1;
    const ScopedFlag<std::int16_t> quiet(Loaded().ResetInProgress, FlagRaised);
    // Both Stereo Mix bytes go first, taken from the window's block while the Reset flag is
    // raised.
    for (int i = 0; i < 2; ++i)
        Send(DrumPage::Effects, 0, DrumKind::CheckBox, i, block[StereoMixByte + static_cast<std::size_t>(i)]);
    // SY77ResetSends compares the page's block with the loaded voice's working block to decide
    // what it sends.
    const std::span<const std::uint8_t> held(Loaded().CurDrumVoice.b.data() + SY77EffectsInDrumVoice,
                                             SY77EffectBlock::Size);
    for (const SY77UnitSend& s : SY77ResetSends(block, held, shown))
        Send(DrumPage::Effects, s.unit, s.typeList ? DrumKind::List : DrumKind::ValueCell, s.control, s.value);
}

void DrumEditorModel::Show_Controller_Values() {
    const DrumVoiceMsg& voice = state_.DrumVoiceEdit;
    // The bytes are read in the order of cells 21-23, so depth comes from byte 90, controller from
    // 89 and volume from 95.
    state_.ControllerValues = {voice.b[ControllerDepthByte], voice.b[ControllerNumberByte], voice.b[OverallVolumeByte]};
}

void DrumEditorModel::Set_Controller_Value(int cell, int value) {
    if (IsControllerCell(cell)) state_.ControllerValues[At(cell - DrumCell::Depth)] = static_cast<std::int16_t>(value);
}

void DrumEditorModel::Send_Controller_Cell(int cell, int slider) const {
    if (!IsControllerCell(cell)) return;
    // The controller number comes from ControllerValues (entry 1). Depth and volume come from the
    // slider.
    const int value = cell == DrumCell::Controller ? Value_Of_Cell(cell) : slider;
    Send(DrumPage::Controller, 0, DrumKind::ValueCell, cell, value);
}

}  // namespace corvane
