#pragma once
// What the MIDI file player's tests stand on: a fresh program state with a
// temporary program folder, the program's MIDI devices open on one virtual
// device that records what it receives and when, the sequencer on them with
// commands that can be made to fail, and the fake clock in whole
// milliseconds. Messages and menus go to the Ui fake.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "midi/MidiDeviceSetup.h"
#include "midi/state/MidiState.h"
#include "platform/MidiFileSequencer.h"
#include "platform/ModuleState.h"
#include "support/FaultySequencer.h"
#include "support/ScopedServices.h"
#include "support/TempDir.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"

namespace corvane::test {

class PlayerTestBench {
public:
    static constexpr const char* Device = "SY99";
    using Sent = std::pair<std::uint32_t, MidiBytes>;  // the clock in ms, the bytes

    PlayerTestBench() {
        ResetAllState();
        ProgramGlobals().ProgramDir = dir.path();
        ProgramGlobals().MidiInBufferCount = 3;
        ProgramGlobals().MidiInBufferSize = 2048;
        ProgramGlobals().SysexStoreStep = 16384;
        Sys().midi = &midi;
        Sys().sequencer = &sequencer;
        midi.Bus().AddDevice(Device);
        midi.Bus().SetReceiver(Device, [this](const MidiBytes& m) { sent.emplace_back(now, m); });
        std::int32_t outs = 0, ins = 0;
        List_Midi_Devices(outs, ins);
        Midi().MidiOutDeviceId = 0;
        Midi().MidiInDeviceId = 0;
        s.clock.stepPerRead = 0.01;  // the device set-up's pauses end
        opened = Open_Midi_Devices(0, 0) == 0;
        s.clock.stepPerRead = 0;
        At(0);
    }
    ~PlayerTestBench() {
        s.clock.stepPerRead = 0.01;
        Close_Midi_Devices(-1);
        real.SetNoticeWaker(nullptr);
        ResetAllState();
    }
    PlayerTestBench(const PlayerTestBench&) = delete;
    PlayerTestBench& operator=(const PlayerTestBench&) = delete;

    void At(std::uint32_t ms) {
        now = ms;
        s.clock.SetMilliseconds(ms);
    }
    // Moves the clock on a millisecond at a time to `ms`, pumping the
    // sequencer at each and running `each` after it.
    void RunTo(std::uint32_t ms, const std::function<void()>& each) {
        while (now < ms) {
            At(now + 1);
            real.Pump();
            if (each) each();
        }
    }
    // A file in the program folder; its path.
    std::string File(const MidiBytes& bytes, const std::string& name = "song.mid") {
        dir.Write(name, bytes);
        return dir.File(name);
    }
    std::size_t PortsOpen() {
        auto& open = midi.Bus().openOutputs;
        return open.count(Device) ? static_cast<std::size_t>(open[Device]) : 0;
    }

    ScopedServices s;
    TempDir dir;
    VirtualMidiDevices midi;
    MidiFileSequencer real{Sys()};
    FaultySequencer sequencer{real};
    bool opened = false;
    std::uint32_t now = 0;
    std::vector<Sent> sent;
};

}  // namespace corvane::test
