#pragma once
// The MIDI windows as the user sees them, loaded through the program's own
// wiring over the main window, with the MIDI devices open on the virtual bus
// where the simulated synthesizer listens; what they show in boxes goes to
// the Ui fake.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <memory>
#include <string>
#include <vector>

#include "app/WireProgram.h"
#include "midi/MidiDeviceSetup.h"
#include "platform/ModuleState.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Shell.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/TempDir.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane::test {

class MidiWindowsFixture : public ::testing::Test {
protected:
    // The synthesizer on the bus device `device`; the program knows its
    // device number and receive channel.
    MidiWindowsFixture(const char* device, SimSynthConfig config)
        : device_(device), sim(config, &services.clock), config_(config) {}

    void SetUp() override {
        ResetAllState();
        shell = std::make_unique<Shell>(dir.path(), "n");
        WireProgram(*shell);
        Sys().ui = &services.ui;
        Sys().midi = &midi;
        services.clock.stepPerRead = 0.001;
        Globals& g = ProgramGlobals();
        g.MidiInBufferCount = 3;
        g.MidiInBufferSize = 2048;
        g.SysexStoreStep = 16384;
        Midi().SynthDeviceNo = static_cast<std::int16_t>(config_.deviceNumber);
        Midi().SynthRxChannel = static_cast<std::int16_t>(config_.rxChannel);
        bus().AddDevice(device_);
        sim.Attach(bus(), device_);
        std::int32_t outs = 0, ins = 0;
        List_Midi_Devices(outs, ins);
        ASSERT_EQ(Open_Midi_Devices(0, 0), 0);
    }
    void TearDown() override {
        Close_Midi_Devices(-1);
        shell.reset();
        ResetAllState();  // no slot may call into the closed window
    }

    VirtualMidiBus& bus() { return midi.Bus(); }
    const std::vector<MidiBytes>& Sent() { return bus().Sent(device_); }
    WindowRegistry& windows() { return shell->MainWindow().Windows(); }
    // Deletes the windows that closed.
    void GoneLater() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private:
    std::string device_;

protected:
    ScopedServices services;
    TempDir dir;
    std::unique_ptr<Shell> shell;
    VirtualMidiDevices midi;
    SimSynth sim;

private:
    SimSynthConfig config_;
};

}  // namespace corvane::test
