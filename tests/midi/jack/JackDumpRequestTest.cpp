// A download over JACK: the dump requests' own wait, on the real clock,
// against the simulated synthesizer running as its own program.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiReceive.h"
#include "midi/jack/JackTestSupport.h"
#include "platform/Clock.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

class JackDownload : public JackEndToEnd {
protected:
    SteadyClock realClock;
};

TEST_F(JackDownload, AnSY99BankArrivesWholeThroughTheDumpRequestsWait) {
    const std::string name = Name("Download Sim");
    SimProcess sim({"--model", "99", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Midi().SynthType = SynthSY99;
    ASSERT_TRUE(ConnectionAnswers());

    // The waits time out on the real clock.
    Sys().clock = &realClock;
    ASSERT_EQ(Reset_Sysex_Receive(), 0);
    int packets = 0;
    ProgramWiring().Handle_Dump_Packet = [&packets](std::int16_t, int, int, int, std::int32_t) { ++packets; };
    // The completion is left out: the bank stays in the store for the checks.
    ProgramWiring().Dump_Complete = [](const std::uint8_t*, std::int32_t) {};
    EXPECT_EQ(Request_Dump(DumpCode::AllVoices, false), 128);
    EXPECT_EQ(packets, 128);
    const auto messages =
        test::SplitSysex(MidiBytes(Midi().SysexStore.begin(), Midi().SysexStore.begin() + Midi().SysexStoreUsed));
    ASSERT_EQ(messages.size(), 128u);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const auto& m = messages[i];
        EXPECT_TRUE(MessageChecksumOk(m.data(), m.size())) << i;
        EXPECT_EQ(std::string(m.begin() + 6, m.begin() + 16), i % 2 ? "LM  0040VC" : "LM  8101VC") << i;
        EXPECT_EQ(m[31], i / 2) << i;
    }
    EXPECT_TRUE(s.ui.boxes.empty());
}

// The simulator asked to answer at the wire's speed: the system setup takes
// at least what its bytes take to cross a MIDI wire, which the user waits for.
TEST_F(JackDownload, AtTheWiresSpeedTheSystemSetupTakesItsBytesTime) {
    const std::string name = Name("Wire Sim");
    SimProcess sim({"--model", "77", "--name", name, "--wire-speed"});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Midi().SynthType = SynthSY77;
    ASSERT_TRUE(ConnectionAnswers());

    test::SimSynthConfig config;
    config.model = 1;
    test::SimSynth same(config);
    const std::size_t bytes = same.SystemSetup().size();

    Sys().clock = &realClock;
    ASSERT_EQ(Reset_Sysex_Receive(), 0);
    ProgramWiring().Dump_Complete = [](const std::uint8_t*, std::int32_t) {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_GT(Request_Dump(DumpCode::SystemSetup, false), 0);
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited.count(), static_cast<double>(bytes) / test::SimSynth::WireBytesPerSecond);
    EXPECT_EQ(static_cast<std::size_t>(Midi().SysexStoreUsed), bytes);
    EXPECT_TRUE(s.ui.boxes.empty()) << (s.ui.boxes.empty() ? "" : s.ui.boxes[0].text);
}

// A bank sent from the simulator's panel over JACK, unasked: the program
// waits for the rest, then for the multis, and saves what was sent.
TEST_F(JackDownload, ABankSentFromThePanelIsSavedAsSent) {
    const std::string name = Name("Panel Sim");
    SimProcess sim({"--model", "77", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Midi().SynthType = SynthSY77;
    ASSERT_TRUE(ConnectionAnswers());

    test::SimSynthConfig config;
    config.model = 1;
    test::SimSynth same(config);
    MidiBytes bank;
    for (const auto& m : same.SendFromPanel(test::PanelDump::Bank)) bank.insert(bank.end(), m.begin(), m.end());

    Sys().clock = &realClock;
    ASSERT_EQ(Reset_Sysex_Receive(), 0);
    test::TempDir dir;
    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("panel.syx")};
    sim.Tell("panel bank");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (s.ui.boxes.empty() && std::chrono::steady_clock::now() < end) {
        Poll_Midi_Input();
        driver->WaitNotification(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_NE(s.ui.boxes[0].text.find("all internal voices"), std::string::npos) << s.ui.boxes[0].text;
    std::ifstream in(dir.File("panel.syx"), std::ios::binary);
    const MidiBytes saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(saved == bank) << "a file of " << saved.size() << " bytes, " << bank.size() << " sent";
    EXPECT_EQ(Midi().CurrentDumpType, DumpCode::Idle);
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
}

}  // namespace
}  // namespace corvane
