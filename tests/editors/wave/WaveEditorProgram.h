#pragma once
// The program as the wave and sample editor's tests without widgets start
// it: globals read from the temporary program folder `dir`, which holds a
// blank SY99 names file, the wave names read, MIDI in and out off, and the
// open set an SY99 one.
#include "librarian/NamesFiles.h"
#include "librarian/WaveNames.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane::test {

inline void StartWaveEditorProgram(const TempDir& dir) {
    Initialise_Globals(dir.path());
    Initialise_Wave_Names();
    Midi().MidiOutputOn = -1;
    Midi().MidiInputOn = -1;
    VoiceSet().FileSynthType = SynthSY99;
    dir.Write(Sy99NamesFileName, Bytes(3584, ' '));
}

}  // namespace corvane::test
