#pragma once
// JACK MIDI ports that the program reads and writes itself, on a JACK client
// that several ports share.
//
// A JACK client runs on every cycle of the server while it is active, so the
// program's input and output share one client: one thread wakes a cycle, not
// one a port.
//
// Input: RtMidi's JACK input joins the pieces of a system-exclusive message
// until its F7h arrives: a message that never ends reached the program as
// nothing while RtMidi's copy of it grew without bound, and a message cut
// short held back everything after it. This input hands every JACK MIDI event
// over as it arrives, so the driver's rules for pieces (full buffers, cut
// short by a status byte) and its cap on waiting input apply.
//
// Output: JACK carries each cycle's MIDI in one buffer of the port's size.
// What is sent goes into a ring, and each cycle takes from it what fits in
// that cycle's buffer, in order, leaving the rest for the cycles after: a
// flood of long messages is spread over the cycles the server actually runs
// and nothing is dropped. A message longer than a buffer goes in pieces; the
// receiving side joins system-exclusive data up to its F7h. A send waits for
// room in the ring; a server that runs no cycle for a few seconds counts as
// stalled, and the send fails instead of waiting for ever.
//
// Threads: JACK's process thread only copies between the ports and the rings;
// a thread of each input's own hands what arrived to its receiver in order.
#include <chrono>
#include <memory>
#include <string>

#include "platform/MidiDriver.h"

namespace corvane {

// A JACK client of the program's own (JACK makes its name unique). It stays
// open while any port opened on it does.
class JackMidiClient;

// Opens and activates a client; null when no JACK server answers. Never
// starts a server.
std::shared_ptr<JackMidiClient> OpenJackMidiClient(const std::string& clientName);

// True when a port of that full name ("client:port") is there now.
bool JackPortExists(const JackMidiClient& client, const std::string& name);

// An input port `portName` on the client, connected from the output port
// `source` (a full JACK port name, "client:port"); with `source` empty it
// waits for other programs to connect. Null when the port cannot be made or
// the connection fails.
std::unique_ptr<MidiInPort> OpenJackMidiInput(const std::shared_ptr<JackMidiClient>& client,
                                              const std::string& portName, const std::string& source,
                                              MidiReceiver receive);

// How long a server may run no cycle before a send that waits for it fails.
inline constexpr std::chrono::milliseconds JackStallLimit{5000};

// An output port `portName` on the client, connected to the input port
// `destination` (a full JACK port name); with `destination` empty it waits
// for other programs to connect. Null when the port cannot be made or the
// connection fails. A send fails once the server has run no cycle for
// `stallLimit` while it waits.
std::unique_ptr<MidiOutPort> OpenJackMidiOutput(const std::shared_ptr<JackMidiClient>& client,
                                                const std::string& portName, const std::string& destination,
                                                std::chrono::milliseconds stallLimit = JackStallLimit);

}  // namespace corvane
