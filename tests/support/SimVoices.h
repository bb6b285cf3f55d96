#pragma once
// The voices a simulated SY77 or SY99 holds from its start: voices a real
// unit could hold, each value within what the synthesizer (and the editor
// windows) allow. Each memory bank has sixteen kinds of voice (a piano, an
// electric piano, strings, a bass, a drum kit ...) in banks A to C, in turn,
// three times, and sixteen more in bank D, which alone holds the voices of
// four elements (modes 2, 7 and 9). Between them the banks hold every mode.
// A drum kit plays the preset drum and percussion waves; an SY99's voices
// have their effects at work, each kind its own (a hall for a piano, a
// rotary speaker for an organ ...), the parameters those its types start from.
//
// A voice is named after its kind and a digit that tells the banks apart:
// "Grand 1", "Grand 2" and "Grand 3" are the pianos of banks A, B and C of
// the internal memory, "Grand 4" to "Grand 6" those of preset 1, "Grand 7" to
// "Grand 9" those of preset 2; in bank D the digit is 1 (internal), 2
// (preset 1) or 3 (preset 2).
#include <string>

#include "support/VirtualMidi.h"

namespace corvane::test {

// The voice message of memory `number` (0-63) of a memory type (SimInternal,
// SimPreset1 or SimPreset2) of the model (1 SY77, 2 SY99: followed by its
// extra message), with the memory type and number in its head.
MidiBytes SimMemoryVoice(int model, int memoryType, int number);
// Its mode and name.
int SimMemoryVoiceMode(int number);
std::string SimMemoryVoiceName(int memoryType, int number);

// The voice in the edit buffer at the start: "INIT VOICE", one AFM element
// (mode 0), the program's own initial voice.
MidiBytes SimEditBufferVoice(int model);

}  // namespace corvane::test
