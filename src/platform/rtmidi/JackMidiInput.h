#pragma once
// A JACK MIDI input port that the program reads itself. RtMidi's JACK input
// joins the pieces of a system-exclusive message until its F7h arrives: a
// message that never ends reached the program as nothing while RtMidi's copy
// of it grew without bound, and a message cut short held back everything
// after it. This port hands every JACK MIDI event over as it arrives, so the
// driver's rules for pieces (full buffers, cut short by a status byte) and
// its cap on waiting input apply.
//
// Threads: JACK's process thread only copies the period's events into a ring
// buffer; a thread of the port's own hands them to the receiver in order.
#include <memory>
#include <string>

#include "platform/MidiDriver.h"

namespace corvane {

// Opens a JACK client named `clientName` (JACK makes it unique) with one MIDI
// input port `portName`, and connects the output port `source` (a full JACK
// port name, "client:port") to it; with `source` empty the port waits for
// other programs to connect. Null when there is no JACK server, the port
// cannot be made or the connection fails. Never starts a server.
std::unique_ptr<MidiInPort> OpenJackMidiInput(const std::string& clientName, const std::string& portName,
                                              const std::string& source, MidiReceiver receive);

}  // namespace corvane
