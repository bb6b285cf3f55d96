/*
 * Keeps one MidiState for the whole run behind MS(), and ResetMidiState restores every default.
 */
#include "midi/MidiState.h"

namespace corvane {

namespace {
MidiState& Instance() {
    static MidiState s;
    return s;
}
}  // namespace

MidiState& MS() {
    return Instance();
}

void ResetMidiState() {
    Instance() = MidiState{};
}

}  // namespace corvane
