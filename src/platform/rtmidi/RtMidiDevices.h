#pragma once
// The machine's MIDI devices through RtMidi: ALSA when its sequencer device
// is there, else JACK when a JACK server answers, else no devices at all (the
// program then runs off-line).
#include <memory>
#include <string>

#include "platform/MidiDriver.h"

namespace corvane {

enum class MidiSystemApi { None, Alsa, Jack };

struct MidiSystemOptions {
    // The ALSA sequencer device; ALSA is used only when it can be opened.
    std::string alsaSequencer = "/dev/snd/seq";
    bool allowJack = true;
    // How long a JACK server may take to accept a client before it counts as
    // not there.
    int jackAnswerMs = 2000;
    // The client name the machine's MIDI system shows for the program.
    std::string clientName = "Corvane";
};

// True when a JACK server is running and accepts a client within limitMs;
// never starts a server. A server that does not answer in time counts as
// not there.
bool JackServerAnswers(int limitMs = 2000);

// Which MIDI system the options lead to on this machine now.
MidiSystemApi ChooseMidiSystem(const MidiSystemOptions& options);

// The port system of an API (None: a system without ports).
std::unique_ptr<MidiPortSystem> CreateRtMidiPortSystem(MidiSystemApi api, const std::string& clientName);

// The program's MIDI devices. The MIDI system is chosen when they are first
// counted or opened.
std::unique_ptr<MidiDevices> CreateSystemMidiDevices(const MidiSystemOptions& options = {});

// Ports that other programs connect to (the simulated synthesizer's): an
// input port that hands what arrives to `receive`, and an output port.
// Null when the port cannot be made.
std::unique_ptr<MidiInPort> OpenRtMidiVirtualInput(MidiSystemApi api, const std::string& clientName,
                                                   const std::string& portName, MidiReceiver receive);
std::unique_ptr<MidiOutPort> OpenRtMidiVirtualOutput(MidiSystemApi api, const std::string& clientName,
                                                     const std::string& portName);

}  // namespace corvane
