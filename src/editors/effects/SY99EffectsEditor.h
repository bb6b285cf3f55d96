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
#include <string>

#include "editors/effects/SY99EffectGrids.h"
#include "editors/effects/SY99EffectMessages.h"
#include "editors/effects/SY99EffectRouting.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/effecttables/EffectTypeIndex.h"

namespace corvane {

// The window's control indices.
namespace SY99Cell {
constexpr int KeySelector = 2;     // VScroll1(2)
constexpr int FirstInputSlider = 3;  // VScroll1(3)-(5): input level, key velocity, level scaling
constexpr int FirstInputCell = 20;   // Label2(20 + 3r + c), r the row, c the column
constexpr int LastInputCell = 31;
constexpr int FirstLevel = 10;  // Label2 and VScroll1 (10)-(16): levels, mix, wet:dry
constexpr int LastLevel = 16;
constexpr int Levels = LastLevel - FirstLevel + 1;
constexpr int FirstOutput = 15;  // the wet:dry cells
}  // namespace SY99Cell

constexpr int SY99LowestDrumKey = 28;
constexpr int SY99HighestDrumKey = 103;
// The drum voice's EffectInputCount: its highest key.
constexpr std::int16_t SY99DrumInputCount = 103;
constexpr int SY99InputLevelTop = 127;
constexpr int SY99SignedTop = 7;
constexpr int SY99LevelTop = 100;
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

    std::array<SY99ParameterGrid, 2> Grids{SY99ParameterGrid(0), SY99ParameterGrid(1)};
    // The selected cell of each input column, and the send matrix ticks.
    SY99EffectsView View;

    // Drum voice: each key's three effect-input bytes, as an offset in the
    // SY99DrumKeyExtension (keys 28-103); the key shown and its bytes.
    std::array<int, 104> DrumKeySlots{};
    std::array<Byte, 11> DrumKeyBuffer{};
    std::int16_t ShownDrumNote = 0;

    // The "Input" frame.
    std::string ColumnHeads;                                // Label2(36)
    std::array<std::string, 4> ElementKinds;                // Label2(64 + r)
    std::array<std::array<std::string, 3>, 4> InputCaptions;  // Label2(20 + 3r + c)
    std::array<int, 3> InputSlider{};                       // VScroll1(3)-(5)
    std::string NoteName;                                   // Label2(60), drum voice
    std::string WaveName;                                   // Label2(61), drum voice
    int KeySelector = SY99LowestDrumKey;                    // VScroll1(2)

    // "Routing and Levels".
    std::array<std::string, SY99Cell::Levels> LevelCaptions;  // Label2(10)-(16)
    std::array<int, SY99Cell::Levels> LevelSlider{};          // VScroll1(10)-(16)
    SY99RoutingControls Routing;

    // "Parameters": the type lists' indices, -1 for none (a type byte past
    // the list).
    std::array<int, 2> TypeIndex{-1, -1};
    // "Mode": the option ticked, -1 for none (a link mode past "Parallel").
    int LinkOption = -1;

    // Whether the filling asked the window to take its designed place (not
    // during a Reset).
    bool PlaceWindow = false;
};

// The one window's state, and a fresh one (the window's load).
SY99EffectsState& SY99Effects();
void Clear_SY99_Effects();

// The texts of the cells: an input level "100 ", a signed value "+3 ",
// "-3 ", zero " 0 "; a level " 64"; a wet:dry balance " 35 : 65",
// " 100 : ".
std::string InputLevelText(int value);
std::string SignedInputText(int value);
std::string LevelText(int value);
std::string WetDryText(int value);
// The number a cell's caption begins with, its sign included (0 for none).
int LeadingCaptionNumber(const std::string& caption);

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
// A slider moved to `value` by the user: VScroll1(index), index 0-1 and 3-16.
void SY99_Slider_Changed(int index, int value);
// A click on input cell Label2(cell): it becomes its column's selected cell.
void SY99_Input_Cell_Click(int cell);
// Check3D1(box) became ticked or clear.
void SY99_Send_Box_Click(int box, bool ticked);
// Option3D1(mode) was chosen.
void SY99_Link_Option_Click(int mode);
// The drum key selector moved to `key`: the shown key's inputs go back to
// the drum editor's copy, the key is shown, and played while the MIDI
// output is on (page 220 keyed, note-on at velocity 80, note-off).
void SY99_Drum_Key_Changed(int key);
// Reset: the effect part of the voice as read, every control filled again,
// and (with the MIDI output on) the whole effect part resent.
void Reset_SY99_Effects();

}  // namespace corvane
