#pragma once
// What the MIDI file player's tests stand on: the program's MIDI devices open
// on the virtual bus (VirtualMidiTest), its one device recording what it
// receives and when, a temporary program folder, the sequencer on the
// devices with commands that can be made to fail, and the fake clock
// standing still but for At, in whole milliseconds.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MidiFileSequencer.h"
#include "support/FaultySequencer.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"

namespace corvane::test {

class PlayerTestBench : public VirtualMidiTest {
public:
    using Sent = std::pair<std::uint32_t, MidiBytes>;  // the clock in ms, the bytes

protected:
    PlayerTestBench() {
        ProgramGlobals().ProgramDir = dir.path();
        // The devices chosen as the device dialog leaves them.
        Midi().MidiOutDeviceId = 0;
        Midi().MidiInDeviceId = 0;
        Sys().sequencer = &sequencer;
        bus().SetReceiver(Device, [this](const MidiBytes& m) { sent.emplace_back(now, m); });
        s.clock.stepPerRead = 0;
        At(0);
    }
    ~PlayerTestBench() override {
        // The devices close, and a player still open unloads, while its
        // sequencer and the records are still here; the close pauses on the
        // clock.
        s.clock.stepPerRead = 0.01;
        Close_Midi_Devices(-1);
        real.SetNoticeWaker(nullptr);
        bus().SetReceiver(Device, nullptr);
        Sys().sequencer = nullptr;
    }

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
        auto& open = bus().openOutputs;
        return open.count(Device) ? static_cast<std::size_t>(open[Device]) : 0;
    }

    TempDir dir;
    MidiFileSequencer real{Sys()};
    FaultySequencer sequencer{real};
    std::uint32_t now = 0;
    std::vector<Sent> sent;
};

}  // namespace corvane::test
