#pragma once
// The SY99 effects window's road to the synthesizer. Each control names
// itself as the common editor's cells do, (tab 9, element 4, control kind,
// control index); Send_Effect_Parameter turns one control's value into a
// parameter change (group 8 the effect block, 3 an element's effect input,
// 4 a drum key's) and hands it to Send_Parameter_Change, which stores it in
// the loaded voice, sends it and plays the audition note. Send_SY99_Effects
// sends the whole effect part again after a Reset, without storing it.
#include <array>
#include <cstdint>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// The control kinds and indices of the window (CommonKind of
// CommonParameters.h, under CommonTab::Effects and SY99EffectsElement).
namespace SY99Control {
constexpr int InputColumns = 3;       // input level, key velocity, level scaling
constexpr int FirstElementInput = 3;  // kind 2, indices 3-5: an element's input column
constexpr int FirstDrumInput = 6;     // kind 2, indices 6-7: a drum key's level and velocity
constexpr int DrumInputs = 2;
constexpr int DrumSendColumn = 3;  // kind 6: the drum key's send matrix (column 0 + 3)
constexpr int SendLines = 4;
constexpr int SendColumns = 4;  // elements 1-4; a drum voice uses column 0
constexpr int InputRows = 4;    // element rows of the input columns
}  // namespace SY99Control

// What the senders read of the window: the selected row of each input
// column, and the send matrix check boxes Check3D1(0)-(15), box
// 4 x (s - 1) + j being send line s of column j. Whether the voice is a drum
// voice is the loaded voice's mode (CurVoiceMode 10), not the window's.
struct SY99EffectsView {
    std::array<std::int16_t, SY99Control::InputColumns> SelectedInputRow{};  // 0-3
    std::array<bool, SY99Control::SendLines * SY99Control::SendColumns> SendTicks{};

    // The send lines ticked in a column as a mask, bit s - 1 for line s.
    std::int16_t SendMask(int column) const;
    void SetSendMask(int column, int mask);
};

// Sends one control's value: `value` is the control's own (a level, a list
// index, a mode, a sign-magnitude code, a raw 14-bit grid value; a send
// matrix's mask is taken from the view's ticks instead). A drum key's send
// matrix lowers the caller's index by 3, to its column. The audition note
// is asked for unless ResetInProgress is set. Nothing is sent for a call
// with no parameter, or an input column the voice's kind has not (an
// element's on a drum voice, a drum key's on a normal voice). Result: 0.
std::int16_t Send_Effect_Parameter(const SY99EffectsView& window, std::int16_t tab, std::int16_t element,
                                   std::int16_t kind, std::int16_t& index, std::int16_t value);

// The messages of the whole effect part of the loaded voice, device number
// n: group 8 parameters 32 to 93 (a two-byte value as one message naming its
// high byte), then the effect input of elements 1 to `count` (parameters
// 9-12) or, for a drum voice, of keys 28 to `count` (parameters 7-9), all
// from CurSY99EffectBlock and CurSY99EffectInputs. A stored byte above 127
// (a damaged voice) gives no message.
std::vector<std::vector<Byte>> SY99EffectPartMessages(int count);

// Sends those messages one after the other through Send_Sysex: nothing is
// stored and no note is played. `count` is the window's EffectInputCount
// (1, 2 or 4 elements; 103 for a drum voice).
void Send_SY99_Effects(std::int16_t count);

// The offset in the SY99DrumKeyExtension of a key's three effect-input
// bytes (keys 28-103); -1 for any other key.
int SY99DrumKeyInputAt(int key);

// The effect inputs of every drum key 28-103 (bytes 0-2 of their entries of
// CurSY99EffectInputs) taken from a drum extra message, as the window does
// when it loads (from CurSY99DrumExtra) and on Reset (from the as-read copy).
void Take_SY99_Drum_Key_Inputs(const SY99DrumExtraMsg& extra);

}  // namespace corvane
