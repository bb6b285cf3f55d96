#pragma once
// The drum voice editor without its window: its pages, the table from a
// control to the parameter it sends (DrumParamMap), the sender, where each
// key's record lies in the window's copies of the drum voice, how the shown
// key is packed back and read, the ranges of its value sliders and the texts
// of its value cells.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editors/common/CommonParameters.h"
#include "editors/common/sy77effects/SY77EffectUnits.h"
#include "editors/shared/ParamDescriptorTable.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

// DrumEditorPage: the index in the window's page list.
namespace DrumPage {
constexpr int Key = 0;
constexpr int Effects = 1;
constexpr int Controller = 2;
}  // namespace DrumPage
inline constexpr std::array<const char*, 3> DrumPageNames = {"Wave Note Data ", "Modulation/Reverb Effects",
                                                             "Voice Controller And Volume"};
// The titles printed before the key page's value cells 1-4 (row 0 unused).
inline constexpr std::array<const char*, 5> KeyCellTitles = {"", "Volume Level", "Note Shift  ", "Fine Tune   ",
                                                             "Static Pan  "};
constexpr const char* DrumEditorCaptionText = "Drum Voice Editor";
constexpr const char* DrumEditorTag = "Drum";
// The synthesizer page keyed when the window opens.
constexpr int DrumKeySynthPage = 274;
// The synthesizer pages of the SY77 effect units 0-3: 214, 216, 218, 220.
constexpr int EffectUnitSynthPage = 214;

// DrumControlKind: what sort of control sends.
namespace DrumKind {
constexpr int ValueCell = 0;     // Label1
constexpr int List = 1;          // Combo2 (wave) on the key page, Combo1(2) (effect type) on the effects page
constexpr int WaveSource = 2;    // Option3D1
constexpr int CheckBox = 3;      // Check1
constexpr int OutputButton = 4;  // Option1
}  // namespace DrumKind

// The Label1 cells of the key page.
namespace DrumCell {
constexpr int Key = 0;
constexpr int Volume = 1;
constexpr int NoteShift = 2;
constexpr int FineTune = 3;
constexpr int Pan = 4;
constexpr int EffectMode = 4;  // on the effects page
constexpr int Depth = 21;
constexpr int Controller = 22;
constexpr int OverallVolume = 23;
}  // namespace DrumCell

// The keys of each model.
constexpr int SY77FirstKey = 36;
constexpr int SY77LastKey = 96;
constexpr int SY99FirstKey = 28;
constexpr int SY99LastKey = 103;
constexpr int FirstDrumKeyShown = 60;

// DrumParamMap (page 0-2, unit 0-3, kind 0-4, index 0-23).
using DrumParamCells = ParamDescriptorTable<IndexRange{0, 2}, IndexRange{0, 3}, IndexRange{0, 4}, IndexRange{0, 23}>;
std::span<const ParamDescriptorRun> DrumParamRuns();
// The parameter number of a cell (0 for a cell not listed), NoParamNumber
// outside the subscripts.
std::int16_t DrumParamMap(int page, int unit, int kind, int index);

// KeySlotStart: the 1-based position of key k's slot in the SY99 key
// extension (keys 28-103); 0 for any other key.
int KeySlotStart(int key);

// KeyValues entries.
namespace KeyValue {
constexpr int Alternate = 0;  // 0 or 64
constexpr int Output = 1;     // 0-3
constexpr int Flags = 2;
constexpr int Source = 3;
constexpr int Volume = 4;
constexpr int FineTune = 5;   // signed
constexpr int NoteShift = 6;  // signed
constexpr int Pan = 7;        // signed
}  // namespace KeyValue
constexpr int AlternateBit = 64;
// Where the drum voice message holds its SY77 effect block, and the
// controller page's bytes.
constexpr std::size_t SY77EffectsInDrumVoice = 43;
constexpr std::size_t ControllerDepthByte = 90, ControllerNumberByte = 89, OverallVolumeByte = 95;
constexpr int OutputBits = 3;
constexpr int ShiftOffset = 64;  // note shift and fine tune
constexpr int PanOffset = 31;

struct DrumEditorState {
    // The window's copies of the drum voice message and of its SY99 extra
    // message; the pages show them and the shown key goes back into them on
    // a key change; they never go back into the loaded voice.
    DrumVoiceMsg DrumVoiceEdit;
    SY99DrumExtraMsg SY99DrumExtraEdit;
    std::int16_t SelectedCell = 0;
    std::int16_t ShownPage = 0;
    std::int16_t SelectedEffectCell = 5;
    std::int16_t PreviousEffectUnit = 0;
    // The SY77 effect unit whose button is down (NoUnitPressed before the
    // first press); the unit buttons mirror it.
    std::int16_t PressedUnit = NoUnitPressed;
    std::array<std::int16_t, 11> EffectUnitValues{};
    std::array<std::int16_t, 11> KeyValues{};
    std::int32_t KeyWaveNumber = 0;
    std::array<Byte, 8> KeyRecordBuffer{};
    std::int16_t PreviousKey = 0;
    // Whether the "Alternate" box is ticked at the moment (an output button
    // sends the flags byte with it).
    bool AlternateTicked = false;
    // The controller page's depth, controller number and overall volume.
    std::array<std::int16_t, 3> ControllerValues{};
};
// The one drum editor's state (the SY99 effects window reads its copies).
DrumEditorState& DrumEditor();

// What Send_Drum_Parameter sends for a value shown by (page, key or unit,
// kind, index), through the call's row; a call without a row sends
// nothing (parameter NoParamNumber).
ParamChangeFields DrumParameterChange(int page, int keyOrUnit, int kind, int index, int value, bool alternateTicked);
// Sends it through the row of its call (Send_Drum_Cell); nothing for a
// call without one. Result: always 0.
std::int16_t Send_Drum_Parameter(const DrumEditorState& w, std::int16_t page, std::int16_t keyOrUnit,
                                 std::int16_t kind, std::int16_t index, std::int16_t value);
// Sends a row of the drum editor with the value it shows through the kit's
// sender (stored in the loaded voice, auditioned unless a Reset runs), a
// key page's row at `key`.
void Send_Drum_Cell(const EditorCell& row, int shown, int key);

// Whether a key's whole record lies in the SY99 key extension.
bool KeyInExtension(int key, int fileSynthType);
// Writes the shown values back as the previous key's record (nothing when it
// is 0 or less) and reads the new key's record into KeyValues and
// KeyWaveNumber.
void Drum_Store_And_Load_Key(DrumEditorState& w, int previousKey, int newKey, int fileSynthType);

// The message that makes the synthesizer show a key: a Drum Set change of
// the key with second sub-address 01h, carrying its volume.
std::vector<Byte> KeyChangeMessage(int deviceNo, int key, int volume);

// What a key change sends while the MIDI output is on: the key-change
// message, then the key at velocity 100 and at once at 0. Nothing with the
// output off.
void Send_Drum_Key_Change(int key, int volume);

// Plays a key four times at velocities 60, 80, 100 and 120, each followed by
// velocity 0, whether or not the output is on; the pause after a note-on is a
// twentieth of the pause after its note-off. Stops at the first send that
// fails (its warning already shown) and logs "Output Failed" (OutputFailedText).
constexpr int NoteOnPauseMs = 5;
constexpr int NoteOffPauseMs = 100;
void Play_Drum_Key(int key);

// The range a cell gives its slider (none: it keeps the range), the slider
// (VScroll1(1) for cells 5-19) and its width.
struct DrumScrollRange {
    int slider = 0;
    std::optional<int> bottom, top;
    double width = 5;
};
DrumScrollRange DrumValueScrollRange(int page, int cell, int fileSynthType, int effectRow);

// The message texts of the conversions.
constexpr const char* NoNoteText = "Can't find Note ";
constexpr const char* NoControllerText = "Can't find Controller ";
constexpr int NoEffectText = 9999;

// The text a cell shows for a value on a page, and back. The controller
// cell shows a number without a ControllerNames row (above 121) as its three
// digits alone, and reads that back without a message.
std::string Drum_Value_Text(int page, double value, int cell, int effectRow);
std::int16_t Drum_Text_Value(int page, const std::string& text, int cell, int effectRow);

}  // namespace corvane
