#pragma once
// The SY99 effects window's road to the synthesizer. Each control's value
// goes out through its row (SY99EffectCells.h): group 8 the effect block, 3
// an element's effect input, 4 a drum key's. Send_SY99_Effects sends the
// whole effect part again after a Reset, without storing it.
#include <cstdint>
#include <vector>

#include "editors/effects/SY99EffectCells.h"
#include "voicedata/VoiceRecords.h"

namespace corvane {

// The window's one sender: `shown` through its row of SY99EffectCells to
// the kit's sender, which stores it in the loaded voice and sends it, at
// `subOffset` added to the row's sub-address (an element's input row at
// 32 x (element - 1), a drum key's row at the key), with the audition note
// unless a Reset runs. Nothing for a drum key's row in a voice of elements,
// nor for an element's row in a drum voice.
void Send_Effect_Parameter(const EditorCell& row, int shown, int subOffset = 0);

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
