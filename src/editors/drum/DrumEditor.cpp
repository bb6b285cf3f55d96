/*
 * Maps the drum editor's (page, unit or key, kind, index) calls onto parameter cells through a
 * descriptor table built at compile time, and from a cell builds or sends parameter changes. It
 * moves a key's 8-byte record between the edit buffers: keys in the SY77 range go into
 * DrumVoiceEdit, and the extension keys of an SY99 file go into SY99DrumExtraEdit. It also sends
 * key-change and audition notes, and gives each cell its slider range and its text in both
 * directions.
 */
#include "editors/drum/DrumEditor.h"

#include "editors/drum/DrumEditorCells.h"

#include <algorithm>
#include <limits>

#include "base/NumberText.h"
#include "editors/common/CommonEditor.h"
#include "editors/common/CommonTextTables.h"
#include "editors/shared/EditorCells.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiSenders.h"
#include "platform/ModuleState.h"
#include "platform/Services.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/Messages.h"
#include "voicedata/effecttables/EffectValueDisplay.h"
#include "voicedata/effecttables/EffectValueFormats.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

using G = ParamDescriptorRun;
constexpr std::int16_t Key = ParamGroup::DrumKey;
constexpr std::int16_t Fx = ParamGroup::Effects;
constexpr std::int16_t Common = ParamGroup::VoiceCommon;

// The 43 cells, as (page, unit, kind, index).
constexpr std::array<ParamDescriptorRun, 21> DrumParamRows = {{
    {{0, 0, 0, 1}, {}, 1, 3, 0, Key},  // volume
    {{0, 0, 0, 2}, {}, 1, 5, 0, Key},  // note shift
    {{0, 0, 0, 3}, {}, 1, 4, 0, Key},  // fine tune
    {{0, 0, 0, 4}, {}, 1, 6, 0, Key},  // static pan
    {{0, 0, 1, 0}, {}, 1, 2, 0, Key},  // wave number
    {{0, 0, 2, 0}, {}, 1, 1, 0, Key},  // wave source
    {{0, 0, 3, 0}, {}, 1, 0, 0, Key},  // flags from "Alternate"
    {{0, 0, 4, 0}, {0, 0, 0, 1}, 4, 0, 0, Key},  // flags from the output buttons
    {{1, 0, 1, 2}, {}, 1, 1, 0, Fx},   // types
    {{1, 1, 1, 2}, {}, 1, 8, 0, Fx},
    {{1, 2, 1, 2}, {0, 1, 0, 0}, 2, 15, 6, Fx},
    {{1, 0, 0, 5}, {0, 1, 0, 0}, 2, 2, 7, Fx},  // modulation units: balance to parameter 4
    {{1, 0, 0, 6}, {0, 1, 0, 0}, 2, 3, 7, Fx},
    {{1, 0, 0, 7}, {0, 0, 0, 1}, 4, 4, 1, Fx},
    {{1, 1, 0, 7}, {0, 0, 0, 1}, 4, 11, 1, Fx},
    {{1, 2, 0, 5}, {0, 0, 0, 1}, 5, 16, 1, Fx},  // reverb unit 1: balance to parameter 3
    {{1, 3, 0, 5}, {0, 0, 0, 1}, 5, 22, 1, Fx},  // reverb unit 2
    {{1, 0, 3, 0}, {0, 0, 0, 1}, 2, 27, 1, Fx},  // Stereo Mix 1 and 2
    {{1, 0, 0, 4}, {}, 1, 0, 0, Fx},             // effect mode
    {{2, 0, 0, 21}, {}, 1, 57, 0, Common},
    {{2, 0, 0, 22}, {0, 0, 0, 1}, 2, 56, 7, Common},  // controller 56, overall volume 63
}};

// DrumParamMap answers every lookup from this table, so a call with no matching run gets the
// table's empty answer.
constexpr DrumParamCells DrumParamTable = BuildDescriptorTable<DrumParamCells>(DrumParamRows);

// Clamps into the int16 range, so 40000 gives 32767 and -40000 gives -32768.
std::int16_t Held16(int v) {
    return static_cast<std::int16_t>(
        std::clamp(v, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
}

constexpr int MainSlotLength = 6;
constexpr int ExtraSlotLength = 11;
constexpr int LowExtraStart = 367;
constexpr int HighExtraStart = 455;
constexpr int KeyChangeSub2 = 1;
constexpr int SY99Set = 2;
constexpr int LastNoteName = 103;
constexpr Byte KeyChangeVelocity = 100;

bool IsSY99(int fileSynthType) {
    return fileSynthType == SY99Set;
}

// The 0-based offset of a key's slot in SY99DrumExtraEdit.
std::size_t SlotOffset(int key) {
    return SY99DrumExtraMsg::Extension + static_cast<std::size_t>(KeySlotStart(key) - 1);
}

bool EffectParameterCell(int page, int cell) {
    return page == DrumPage::Effects && cell > CommonCell::EffectLevel;
}

// Parameters are numbered from the level cell, so cell EffectLevel+1 asks for the effect row's
// parameter 1.
int DisplayCode(int effectRow, int cell) {
    return EffectValueFormat(effectRow, cell - CommonCell::EffectLevel);
}

// The number is rounded half to even, so 2.5 gives 2 and 3.5 gives 4.
int NumberOfText(const std::string& text) {
    return RoundHalfEven(LeadingNumber(Trimmed(text)));
}

}  // namespace

std::span<const ParamDescriptorRun> DrumParamRuns() {
    return DrumParamRows;
}

std::int16_t DrumParamMap(int page, int unit, int kind, int index) {
    return DrumParamTable(page, unit, kind, index);
}

// SY77 keys take 6-byte slots from position 1, so SY77FirstKey+2 gives 13. Keys below them take
// 11-byte slots from 367, so SY99FirstKey+1 gives 378. Keys above take 11-byte slots from 455, so
// SY77LastKey+1 gives 455. Any other key gives 0.
int KeySlotStart(int key) {
    if (key >= SY77FirstKey && key <= SY77LastKey) return MainSlotLength * (key - SY77FirstKey) + 1;
    if (key >= SY99FirstKey && key < SY77FirstKey) return ExtraSlotLength * (key - SY99FirstKey) + LowExtraStart;
    if (key > SY77LastKey && key <= SY99LastKey) return ExtraSlotLength * (key - SY77LastKey - 1) + HighExtraStart;
    return 0;
}

DrumEditorState& DrumEditor() {
    return ModuleState<DrumEditorState>();
}

namespace {

// The row of a call: the key page's rows stand under unit 0, its wave list's
// under index 0 (the list's index carries the wave number's bit 7).
const EditorCell* RowOfCall(int page, int keyOrUnit, int kind, int index) {
    if (page == DrumPage::Key) return DrumCellOfCall(page, 0, kind, kind == DrumKind::List ? 0 : index);
    return DrumCellOfCall(page, keyOrUnit, kind, index);
}

// The value a call shows through its row: the wave list's index and value
// join into the wave number.
int ShownOfCall(int page, int kind, int index, int value) {
    // The list's index is bit 7 of the wave number, so index 1 with value 5 gives 133.
    return page == DrumPage::Key && kind == DrumKind::List ? index * 128 + value : value;
}

int SubOffsetOfCall(int page, int keyOrUnit) {
    // Only key-page cells carry the key in their address; other pages always address with 0.
    return page == DrumPage::Key ? keyOrUnit : 0;
}

}  // namespace

// Builds the fields without sending them. The alternate bit goes in as extra bits of the encoded
// value, so the flags byte carries the output group and Alternate together.
ParamChangeFields DrumParameterChange(int page, int keyOrUnit, int kind, int index, int value, bool alternateTicked) {
    ParamChangeFields f;
    const EditorCell* row = RowOfCall(page, keyOrUnit, kind, index);
    if (!row) {
        f.parameter = NoParamNumber;  // no cell: nothing is sent
        return f;
    }
    const ParamAddress a = CellAddress(*row, SubOffsetOfCall(page, keyOrUnit));
    // The output group goes into the flags byte beside the alternate group.
    const StoredValue v = EncodeCell(row->codec, ShownOfCall(page, kind, index, value), alternateTicked ? AlternateBit : 0);
    f.group = a.group;
    f.sub1 = a.sub1;
    f.sub2 = a.sub2;
    f.parameter = a.parameter;
    f.high = v.high;
    f.low = v.low;
    return f;
}

std::int16_t Send_Drum_Parameter(const DrumEditorState&, std::int16_t page, std::int16_t keyOrUnit, std::int16_t kind,
                                 std::int16_t index, std::int16_t value) {
    // A call that matches no row sends nothing, and the result is 0 either way.
    if (const EditorCell* row = RowOfCall(page, keyOrUnit, kind, index))
        Send_Drum_Cell(*row, ShownOfCall(page, kind, index, value), SubOffsetOfCall(page, keyOrUnit));
    return 0;
}

void Send_Drum_Cell(const EditorCell& row, int shown, int key) {
    // Changes are auditioned (-1) except while a reset runs (ResetInProgress -1), when the
    // audition flag is 0.
    const std::int16_t audition = Loaded().ResetInProgress == -1 ? 0 : -1;
    // The key offset only applies to rows of the drum key group.
    Send_Cell(row, shown, audition, row.address.group == ParamGroup::DrumKey ? key : 0);
}

bool KeyInExtension(int key, int fileSynthType) {
    return IsSY99(fileSynthType) && (key < SY77FirstKey || key > SY77LastKey);
}

// The record's bytes are flags, source, wave bit 7, the wave's low 7 bits, volume, then fine tune,
// note shift and pan with their offsets added. For example, wave 200 is stored as 1 and 72.
// Nothing is stored while previousKey is 0 or less.
void Drum_Store_And_Load_Key(DrumEditorState& w, int previousKey, int newKey, int fileSynthType) {
    auto& rec = w.KeyRecordBuffer;
    auto& kv = w.KeyValues;
    if (previousKey > 0) {
        rec[0] = static_cast<Byte>(kv[KeyValue::Flags]);
        rec[1] = static_cast<Byte>(kv[KeyValue::Source]);
        rec[2] = (w.KeyWaveNumber & 128) != 0 ? 1 : 0;
        rec[3] = static_cast<Byte>(w.KeyWaveNumber & 127);
        rec[4] = static_cast<Byte>(kv[KeyValue::Volume]);
        rec[5] = static_cast<Byte>(kv[KeyValue::FineTune] + ShiftOffset);
        rec[6] = static_cast<Byte>(kv[KeyValue::NoteShift] + ShiftOffset);
        rec[7] = static_cast<Byte>(kv[KeyValue::Pan] + PanOffset);
        if (KeyInExtension(previousKey, fileSynthType)) {
            std::copy(rec.begin(), rec.end(), w.SY99DrumExtraEdit.b.begin() + static_cast<std::ptrdiff_t>(SlotOffset(previousKey)));
        } else if (previousKey >= SY77FirstKey && previousKey <= SY77LastKey) {
            std::copy(rec.begin(), rec.end(),
                      w.DrumVoiceEdit.b.begin() + static_cast<std::ptrdiff_t>(DrumVoiceMsg::Key(previousKey)));
            // On an SY99 file an SY77-range key also keeps its source and wave bytes (record bytes
            // 1-3) in its extension slot.
            if (IsSY99(fileSynthType))
                std::copy(rec.begin() + 1, rec.begin() + 4,
                          w.SY99DrumExtraEdit.b.begin() + static_cast<std::ptrdiff_t>(SlotOffset(previousKey)));
        }
    }
    if (KeyInExtension(newKey, fileSynthType)) {
        const auto at = w.SY99DrumExtraEdit.b.begin() + static_cast<std::ptrdiff_t>(SlotOffset(newKey));
        std::copy(at, at + 8, rec.begin());
    } else if (newKey >= SY77FirstKey && newKey <= SY77LastKey) {
        const auto at = w.DrumVoiceEdit.b.begin() + static_cast<std::ptrdiff_t>(DrumVoiceMsg::Key(newKey));
        std::copy(at, at + 8, rec.begin());
        // These three bytes then replace the voice copy, so the extension slot's source and wave
        // win over the voice.
        if (IsSY99(fileSynthType)) {
            const auto slot = w.SY99DrumExtraEdit.b.begin() + static_cast<std::ptrdiff_t>(SlotOffset(newKey));
            std::copy(slot, slot + 3, rec.begin() + 1);
        }
    }
    // A new key outside both ranges copies nothing, so the values come from whatever the buffer
    // last held.
    kv[KeyValue::Alternate] = static_cast<std::int16_t>(rec[0] & AlternateBit);
    kv[KeyValue::Output] = static_cast<std::int16_t>(rec[0] & OutputBits);
    kv[KeyValue::Flags] = rec[0];
    kv[KeyValue::Source] = rec[1];
    // Joins the two wave bytes again, so 1 and 72 give 200.
    w.KeyWaveNumber = (rec[2] & 1) * 128 + rec[3];
    kv[KeyValue::Volume] = rec[4];
    kv[KeyValue::FineTune] = static_cast<std::int16_t>(rec[5] - ShiftOffset);
    kv[KeyValue::NoteShift] = static_cast<std::int16_t>(rec[6] - ShiftOffset);
    kv[KeyValue::Pan] = static_cast<std::int16_t>(rec[7] - PanOffset);
}

// An 11-byte parameter change for the key's volume. Only the device number's low nibble is used,
// so device 17 gives 0x11. The key and the volume are cut to 7 bits.
std::vector<Byte> KeyChangeMessage(int deviceNo, int key, int volume) {
    return {SysexStart,
            YamahaId,
            static_cast<Byte>(0x10 + (deviceNo & 0x0F)),
            ParamChangeFormat,
            static_cast<Byte>(ParamGroup::DrumKey),
            static_cast<Byte>(key & MaxDataByte),
            KeyChangeSub2,
            0,
            0,
            static_cast<Byte>(volume & MaxDataByte),
            SysexEnd};
}

void Send_Drum_Key_Change(int key, int volume) {
    // Nothing is sent unless MIDI output is on (-1).
    if (Midi().MidiOutputOn != -1) return;
    std::vector<Byte> m = KeyChangeMessage(Midi().SynthDeviceNo, key, volume);
    Send_Sysex(m);
    const Byte note = static_cast<Byte>(key & MaxDataByte);
    // The velocity-0 note-on ends the note, so the key sounds once after its change.
    Send_Short_Message(NoteOnStatus, note, KeyChangeVelocity);
    Send_Short_Message(NoteOnStatus, note, 0);
}

void Play_Drum_Key(int key) {
    const Byte note = static_cast<Byte>(key & MaxDataByte);
    // Four hits at velocities 60, 80, 100 and 120, each released by a velocity-0 note-on. The
    // first send that fails is logged and ends the run.
    for (int i = 1; i <= 4; ++i) {
        if (!Send_Short_Message(NoteOnStatus, note, static_cast<Byte>(40 + 20 * i))) {
            Log_Midi_Message(OutputFailedText);
            return;
        }
        Wait_Milliseconds(*Sys().clock, NoteOnPauseMs);
        if (!Send_Short_Message(NoteOnStatus, note, 0)) {
            Log_Midi_Message(OutputFailedText);
            return;
        }
        Wait_Milliseconds(*Sys().clock, NoteOffPauseMs);
    }
}

DrumScrollRange DrumValueScrollRange(int page, int cell, int fileSynthType, int effectRow) {
    DrumScrollRange r;
    // Balance up to LastSecondSlider use the second slider. Balance up to the last effect
    // parameter get width 8, and the other cells get 5.
    r.slider = cell >= CommonCell::EffectBalance && cell <= CommonCell::LastSecondSlider ? 1 : 0;
    r.width = cell >= CommonCell::EffectBalance && cell <= CommonCell::LastEffectParameter ? 8 : 5;
    if (page == DrumPage::Key && cell == DrumCell::Key) {
        // The key cell chooses a key of the model.
        r.bottom = IsSY99(fileSynthType) ? SY99FirstKey : SY77FirstKey;
        r.top = IsSY99(fileSynthType) ? SY99LastKey : SY77LastKey;
        return r;
    }
    // A cell with no row keeps the range's defaults.
    if (const EditorCell* row = DrumCellOfCall(page, 0, DrumKind::ValueCell, cell)) {
        r.bottom = row->low;
        r.top = row->high;
        // A parameter slot goes as high as the shown effect type lets it.
        if (page == DrumPage::Effects && cell >= CommonCell::FirstEffectParameter &&
            cell <= CommonCell::LastEffectParameter)
            r.top = EffectParameterTop(effectRow, cell);
    }
    return r;
}

std::string Drum_Value_Text(int page, double value, int cell, int effectRow) {
    if (EffectParameterCell(page, cell)) {
        const int code = DisplayCode(effectRow, cell);
        // List codes take the rounded value, so 2.5 shows as entry 2. Higher codes show the plain
        // number.
        if (code <= EffectDisplayCode::LastSY77List) return SY77EffectValueText(code, RoundHalfEven(value));
        return NumberText(value);
    }
    if (page == DrumPage::Key && cell == DrumCell::Key) {
        // A value with no note name shows as empty text.
        return NoteNameText(RoundHalfEven(value)).value_or("");
    }
    if (page == DrumPage::Controller && cell == DrumCell::Controller)
        return ControllerCellText(RoundHalfEven(value));
    return NumberText(value);
}

std::int16_t Drum_Text_Value(int page, const std::string& text, int cell, int effectRow) {
    if (EffectParameterCell(page, cell)) {
        const int code = DisplayCode(effectRow, cell);
        // Numeric codes read the leading number. List text the list lacks gives NoEffectText
        // instead of a value.
        if (code > EffectDisplayCode::LastSY77List) return Held16(NumberOfText(text));
        if (const auto v = SY77EffectTextValue(code, text)) return Held16(*v);
        return NoEffectText;
    }
    if (page == DrumPage::Key && cell == DrumCell::Key) {
        // Only names up to LastNoteName are accepted. An unknown name is reported and gives 0.
        if (const auto n = NoteOfName(text, LastNoteName)) return Held16(*n);
        ShowMessage(NoNoteText + text, MsgIcon::None, MsgButtons::Ok);
        return 0;
    }
    if (page == DrumPage::Controller && cell == DrumCell::Controller) {
        // Names are tried in order from 0, so the first controller whose name matches wins. Text
        // matching no name and not exactly three digits is reported and gives 0.
        for (int c = 0; c <= LastControllerName; ++c)
            if (ControllerText(c) == std::optional<std::string_view>(text)) return Held16(c);
        // A stored number without a name shows as its three digits alone.
        if (text.size() == 3 && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            return Held16(ControllerValueOfText(text));
        ShowMessage(NoControllerText + text, MsgIcon::None, MsgButtons::Ok);
        return 0;
    }
    return Held16(NumberOfText(text));
}

}  // namespace corvane
