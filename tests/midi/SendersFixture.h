#pragma once
// The MIDI output open on the virtual bus with the simulated synthesizer on
// it, the fake clock and the monitor logging: the fixture of the tests of the
// senders and of what the MIDI monitor sends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "midi/MidiMonitor.h"
#include "midi/MidiSenders.h"
#include "platform/ModuleState.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane::test {

constexpr const char* SendersDevice = "SY99";

class SendersFixture : public ::testing::Test {
public:
    // The synthesizer has device number 3 and receives on rxChannel.
    explicit SendersFixture(int rxChannel = 0)
        : sim{{.model = 2, .deviceNumber = 3, .rxChannel = rxChannel}, &s.clock} {
        ResetAllState();
        Midi().SynthDeviceNo = 3;
        Midi().SynthRxChannel = static_cast<std::int16_t>(rxChannel);
        s.clock.stepPerRead = 0.001;
        s.ui.checked[MenuItem::MidiShowManager] = true;
        Sys().midi = &midi;
        bus().AddDevice(SendersDevice);
        sim.Attach(bus(), SendersDevice);
        bus().SetReceiver(SendersDevice, [this](const MidiBytes& m) {
            times.push_back(s.clock.now);
            sim.Receive(m);
        });
        midi.OutOpen(Midi().MidiOutHandle, SendersDevice);
        Midi().MidiOutputOn = -1;
    }
    ~SendersFixture() override { ResetAllState(); }

    VirtualMidiBus& bus() { return midi.Bus(); }
    const std::vector<MidiBytes>& Sent() { return bus().Sent(SendersDevice); }
    std::vector<std::pair<int, int>> Notes() {
        std::vector<std::pair<int, int>> n;
        for (const auto& note : sim.notes) n.emplace_back(note.note, note.velocity);
        return n;
    }
    // The log's lines, newest first.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        const std::string& log = MIDI_Manager().Messages;
        for (std::size_t at = 0; at < log.size();) {
            const std::size_t end = log.find("\r\n", at);
            lines.push_back(log.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    void Change(int g, int a, int b, int p, int h, int v, int audition) {
        high = static_cast<std::int16_t>(h);
        low = static_cast<std::int16_t>(v);
        Send_Parameter_Change(static_cast<std::int16_t>(g), static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                              static_cast<std::int16_t>(p), high, low, static_cast<std::int16_t>(audition));
    }

    ScopedServices s;
    VirtualMidiDevices midi;
    SimSynth sim;
    std::vector<double> times;  // the clock when each message reached the device
    std::int16_t high = 0, low = 0;
};

}  // namespace corvane::test
