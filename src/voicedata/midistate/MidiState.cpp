/*
 * Gives callers the MIDI state through ModuleState<MidiState>().
 */
#include "voicedata/midistate/MidiState.h"

#include "platform/ModuleState.h"

namespace corvane {

MidiState& Midi() {
    return ModuleState<MidiState>();
}

}  // namespace corvane
