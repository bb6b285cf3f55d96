// The real MIDI back end on a machine without a MIDI system: no devices, the
// device set-up runs off-line and nothing crashes.
#include <gtest/gtest.h>

#include "midi/MidiDeviceSetup.h"
#include "platform/ModuleState.h"
#include "platform/rtmidi/RtMidiDevices.h"
#include "support/ScopedServices.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

TEST(RtMidiDevices, NoMidiSystemMeansNoDevicesAndNoCrash) {
    ResetAllState();
    test::ScopedServices s;
    s.clock.stepPerRead = 0.01;
    std::int32_t outCount = -9, inCount = -9;

    // Neither an ALSA sequencer nor JACK.
    MidiSystemOptions none;
    none.alsaSequencer = "/nonexistent/snd/seq";
    none.allowJack = false;
    EXPECT_EQ(ChooseMidiSystem(none), MidiSystemApi::None);
    auto devices = CreateSystemMidiDevices(none);
    Sys().midi = devices.get();
    EXPECT_EQ(List_Midi_Devices(outCount, inCount), NoOutputListed);
    EXPECT_EQ(outCount, 0);
    EXPECT_EQ(inCount, 0);
    Sys().midi = nullptr;
    EXPECT_EQ(List_Midi_Devices(outCount, inCount), NoOutputListed);
    EXPECT_EQ(Open_Midi_Devices(0, 0), -1);
    Close_Midi_Devices(-1);
    EXPECT_EQ(Midi().MidiInputOn, 0);
    ResetAllState();
}

}  // namespace
}  // namespace corvane
