#pragma once
// The SY99 effects window without its widgets: what each control shows, the
// filling from the loaded voice (and from the voice as read on Reset), the
// drum key it shows, and what each of its events changes and sends. The
// window (ui/SY99_Effects.h) shows this state and forwards its events here.
//
// Sliders run upside down (their top the largest value); a slider set by
// code raises nothing, so only a user's move sends.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editors/effects/SY99EffectCells.h"
#include "editors/effects/SY99EffectGrids.h"
#include "editors/effects/SY99EffectMessages.h"
#include "editors/effects/SY99EffectRouting.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/effecttables/EffectTypeIndex.h"

namespace corvane {

constexpr int SY99LowestDrumKey = 28;
constexpr int SY99HighestDrumKey = 103;
// The drum voice's EffectInputCount: its highest key.
constexpr std::int16_t SY99DrumInputCount = 103;
// The synthesizer's page keyed before a drum key is played, and its velocity.
constexpr int SY99DrumKeyPage = 220;
constexpr int SY99DrumKeyVelocity = 80;

// DrumKeyBuffer: the shown key's DrumKeyData (0-7) and its three effect
// input bytes (8 send lines, 9 input level, 10 key velocity).
namespace DrumKeyByte {
constexpr std::size_t WaveSource = 1;
constexpr std::size_t WaveHigh = 2;
constexpr std::size_t WaveLow = 3;
constexpr std::size_t SendLines = 8;
constexpr std::size_t InputLevel = 9;
constexpr std::size_t KeyVelocity = 10;
}  // namespace DrumKeyByte

struct SY99EffectsState {
    // What Load_SY99_Effects returned: 1, 2 or 4 elements, 103 for a drum voice.
    std::int16_t EffectInputCount = 0;
    bool Drum = false;
    int InputRows = 0;  // rows of the "Input" frame and columns of the send matrix shown (1 for a drum voice)

    std::array<SY99ParameterGrid, SY99EffectCount> Grids{SY99ParameterGrid(0), SY99ParameterGrid(1)};

    // The "Input" frame: the shown value of each cell by row (element, or
    // the drum key shown) and column, none for a cell not shown (a row past
    // the voice's elements, a drum key's level scaling); the row each
    // column's slider edits.
    std::array<std::array<std::optional<int>, SY99InputColumns>, SY99InputRows> InputValues{};
    std::array<int, SY99InputColumns> SelectedInputRow{};
    // The send matrix: the send lines of each column, bit s - 1 for line s.
    std::array<int, SY99InputRows> SendLines{};

    // Drum voice: each key's three effect-input bytes, as an offset in the
    // SY99DrumKeyExtension (keys 28-103); the key shown and its bytes.
    std::array<int, 104> DrumKeySlots{};
    std::array<Byte, 11> DrumKeyBuffer{};
    std::int16_t ShownDrumNote = 0;

    std::string ColumnHeads;                              // over the input columns
    std::array<std::string, SY99InputRows> ElementKinds;  // "Afm" or "Awm" beside each row
    std::string NoteName;                                 // drum voice: the key's note
    std::string WaveName;                                 // drum voice: the key's wave
    int KeySelector = SY99LowestDrumKey;

    // "Routing and Levels": each level's value as the voice holds it.
    std::array<int, SY99Levels> Levels{};
    SY99RoutingControls Routing;

    // "Parameters": the type lists' indices, -1 for none (a type byte past
    // the list).
    std::array<int, SY99EffectCount> TypeIndex{-1, -1};
    // "Mode": the link mode ticked, -1 for none (a link mode past "Parallel").
    int LinkOption = -1;

    // Whether the filling asked the window to take its designed place: when
    // the window loads, during a Reset as well; a Reset of the loaded window
    // leaves it where it stands.
    bool PlaceWindow = false;
    // Whether the window has taken its place since it loaded.
    bool Placed = false;
};

// The one window's state, and a fresh one (the window's load).
SY99EffectsState& SY99Effects();
void Clear_SY99_Effects();

// What the cells and sliders show, made from the values by their rows: an
// input cell's text (empty for a cell without a value), where an input
// column's slider stands (its selected cell's value, within the row's range)
// and the row that gives it its range; a level's text and slider.
std::string SY99InputCellText(int row, SY99InputColumn column);
int SY99InputSliderValue(SY99InputColumn column);
const EditorCell& SY99InputColumnRow(SY99InputColumn column);
std::string SY99LevelCellText(SY99Level level);
int SY99LevelSliderValue(SY99Level level);
// Whether the send matrix ticks send line s (1-4) of column j (0-3).
bool SY99SendLineTicked(int column, int sendLine);

// The window's load, and Reset's refilling: the input count by voice mode,
// the drum keys' slots, the effect part prepared (Reset: taken back from
// the voice as read), every control filled, the drum key shown. Returns
// EffectInputCount.
std::int16_t Load_SY99_Effects();
// Fills every control from CurSY99EffectBlock and CurSY99EffectInputs, with
// `rows` input rows; nothing is sent.
void Load_SY99_Effects_Form(int rows);
// Fills the "Input" frame and the send matrix.
void Show_SY99_Effect_Inputs(int rows);
// DrumKeyBuffer for key k (28-103) from the drum editor's copies.
void Initialise_Drum_Note(int key);

// The user chose list index `listIndex` of effect e's type list: the grid
// shows the new type, its defaults are sent (those with a value text, in
// slot order, no audition note), then the type. ResetInProgress is left as
// found.
void Set_SY99_Effect_Type(int e, int listIndex);

// Events.
// Grid e's current cell became (row, col).
void SY99_Grid_Cell_Changed(int e, int row, int col);
// Grid e's cell editor took raw value `raw` for `row`: it is sent.
void SY99_Grid_Value_Changed(int e, int row, int raw);
// Grid e's slider moved to `position` by the user: shown and sent.
void SY99_Grid_Slider_Changed(int e, int position);
// An input column's slider moved to `value`: its selected cell shows it and
// it is sent for that element (32 x (element - 1)) or the drum key shown.
void SY99_Input_Slider_Changed(SY99InputColumn column, int value);
// A level slider moved to `value`: shown and sent.
void SY99_Level_Slider_Changed(SY99Level level, int value);
// A click on the input cell of `row` in `column`: it becomes the cell the
// column's slider edits; nothing is sent.
void SY99_Input_Cell_Click(int row, SY99InputColumn column);
// Send line s (1-4) of send matrix column j (0-3) became ticked or clear:
// the column's send lines are sent.
void SY99_Send_Line_Click(int column, int sendLine, bool ticked);
// A link mode was chosen.
void SY99_Link_Option_Click(int mode);
// The drum key selector moved to `key`: the shown key's inputs go back to
// the drum editor's copy, the key is shown, and played while the MIDI
// output is on (page 220 keyed, note-on at velocity 80, note-off). Nothing
// while the window fills its controls.
void SY99_Drum_Key_Changed(int key);
// Reset: the effect part of the voice as read, every control filled again,
// and (with the MIDI output on) the whole effect part resent.
void Reset_SY99_Effects();

}  // namespace corvane
