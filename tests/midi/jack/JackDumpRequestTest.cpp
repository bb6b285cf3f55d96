// A download over JACK: the dump requests' own wait, on the real clock,
// against the simulated synthesizer running as its own program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiReceive.h"
#include "midi/jack/JackTestSupport.h"
#include "platform/Clock.h"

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
    // Asked until the new connection carries the answer.
    std::vector<MidiBytes> got;
    for (int attempt = 0; attempt < 3 && got.empty(); ++attempt) {
        SendLong(VoiceRequest("LM  8101VC", 0));
        got = Receive(1);
    }
    ASSERT_EQ(got.size(), 1u);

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

}  // namespace
}  // namespace corvane
