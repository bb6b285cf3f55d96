#pragma once
// The MIDI monitor's lines for what the input brings besides long data:
// channel and system messages from the synthesizer's transmit channel, and
// the input device's open, close and error notifications.
#include "platform/MidiDevices.h"

namespace corvane {

// Writes the notification's line into the monitor's log (Log_Midi_Message)
// while "Show Incoming MIDI Messa&ges" is ticked. A short message is shown
// only when the lower four bits of its status byte equal SynthTxChannel
// (system messages included); a Note On of velocity 0 is shown as a Note Off;
// timing clock and active sensing are never shown; an error of status F7h
// neither.
void Show_Short_Message(const MidiInNotification& notification);

}  // namespace corvane
