// The MIDI start-up over JACK: the device dialog answered by the test, the
// simulated synthesizer running as its own program, the real clock.
#include <gtest/gtest.h>

#include <string>

#include "midi/MidiStartup.h"
#include "midi/jack/JackTestSupport.h"
#include "platform/Clock.h"

namespace corvane {
namespace {

class JackStartup : public JackEndToEnd {
protected:
    SteadyClock realClock;  // outlives the devices' close
};

TEST_F(JackStartup, DetectsAnSY99AtDeviceZero) {
    const std::string name = Name("Startup Sim");
    SimProcess sim({"--model", "99", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    Sys().clock = &realClock;
    int loops = 0, exits = 0;
    ProgramWiring().Start_Midi_Input_Loop = [&loops] { ++loops; };
    ProgramWiring().Exit_Program = [&exits] { ++exits; };
    ChoosePortsInDialog(name + " In:", name + " Out:");
    // A connection too new to carry the first request shows the no-synth
    // box: set up again.
    s.ui.answers = {MsgAnswer::Retry, MsgAnswer::Retry, MsgAnswer::Abort};
    Start_Midi();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(Midi().SynthType, SynthSY99);
    EXPECT_EQ(Midi().SynthDeviceNo, 0);
    EXPECT_EQ(s.ui.synthLabel, "SY99");
    EXPECT_EQ(s.ui.status, WelcomeText);
}

}  // namespace
}  // namespace corvane
