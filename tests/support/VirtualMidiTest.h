#pragma once
// A test of the MIDI subsystem on the virtual bus: the program's state from
// scratch, the fake services with a clock that moves 1 ms at every reading,
// and one device whose output and input the program has opened as it opens
// them, with an empty receive store.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiReceive.h"
#include "platform/ModuleState.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane::test {

class VirtualMidiTest : public ::testing::Test {
public:
    // The name of the bus's one device.
    static constexpr const char* Device = "Synth";

protected:
    VirtualMidiTest() {
        ResetAllState();
        Initialise_Globals("/tmp/");
        s.clock.stepPerRead = 0.001;
        Sys().midi = &midi;
        bus().AddDevice(Device);
        std::int32_t outputs = 0, inputs = 0;
        List_Midi_Devices(outputs, inputs);
        EXPECT_EQ(Open_Midi_Devices(0, 0), 0);
        EXPECT_EQ(Poll_Midi_Input(), MM_MIM_OPEN);
        EXPECT_EQ(Reset_Sysex_Receive(), 0);
    }
    ~VirtualMidiTest() override {
        Close_Midi_Devices(-1);
        ResetAllState();
    }

    VirtualMidiBus& bus() { return midi.Bus(); }
    // What the receive store holds.
    MidiBytes Store() const {
        return MidiBytes(Midi().SysexStore.begin(), Midi().SysexStore.begin() + Midi().SysexStoreUsed);
    }

    ScopedServices s;
    VirtualMidiDevices midi;
};

// ... with the simulated synthesizer on the bus's device.
class SimSynthBusTest : public VirtualMidiTest {
protected:
    // The devices close while the simulators the bus calls are still there.
    ~SimSynthBusTest() override { Close_Midi_Devices(-1); }

    // A simulated synthesizer of the model on the bus, and the program's
    // SynthType its model; it takes the place of the one before (which stays
    // alive: the bus still ticks it).
    SimSynth& Connect(SimSynthConfig config) {
        Midi().SynthType = static_cast<std::int16_t>(config.model);
        sims.push_back(std::make_unique<SimSynth>(config, &s.clock));
        sim = sims.back().get();
        sim->Attach(bus(), Device);
        return *sim;
    }

    std::vector<std::unique_ptr<SimSynth>> sims;
    SimSynth* sim = nullptr;
};

}  // namespace corvane::test
