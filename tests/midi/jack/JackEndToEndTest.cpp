// The program's MIDI devices over a real MIDI system: JACK, with the
// simulated synthesizer running as its own program. Skipped when no JACK
// server answers (test.sh starts one).
#include <gtest/gtest.h>

#include "midi/MidiSenders.h"
#include "midi/jack/JackTestSupport.h"

namespace corvane {
namespace {

TEST_F(JackEndToEnd, SysexAndChannelMessagesCrossIntactInOrder) {
    const std::string name = Name("Echo Sim");
    SimProcess sim({"--echo", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));

    // The new connection is made: a tune request comes back. One is sent
    // again only when the first is lost, not merely late on a loaded machine
    // (a late echo would come before the messages below).
    bool connected = false;
    for (int attempt = 0; attempt < 3 && !connected; ++attempt) {
        devices->OutShortMsg(Midi().MidiOutHandle, 0xF6);
        connected = !Receive(1, 3000).empty();
    }
    ASSERT_TRUE(connected);

    const MidiBytes voice = Sysex(1564, 1), change = Sysex(11, 2);
    SendLong(voice);
    devices->OutShortMsg(Midi().MidiOutHandle, 0x403C90);
    SendLong(change);
    devices->OutShortMsg(Midi().MidiOutHandle, 0x05C3);
    devices->OutShortMsg(Midi().MidiOutHandle, 0xF6);
    SendLong(voice);

    const auto got = Receive(6);
    const std::vector<MidiBytes> expected = {voice, {0x90, 0x3C, 0x40}, change, {0xC3, 0x05}, {0xF6}, voice};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "message " << i;
}

TEST_F(JackEndToEnd, TheSY99AnswersItsVoiceRequestAndTheSY77StaysSilent) {
    const MidiBytes request = VoiceRequest("LM  0040VC", 2);

    {
        const std::string name = Name("SY99 Sim");
        SimProcess sim({"--model", "99", "--name", name});
        ASSERT_TRUE(sim.WaitReady());
        ASSERT_TRUE(OpenPortsOf(name));
        // A request sent while the new connection is still being made can be
        // lost on the way; the synthesizer answers each one, so ask again.
        std::vector<MidiBytes> got;
        for (int attempt = 0; attempt < 3 && got.empty(); ++attempt) {
            SendLong(request);
            got = Receive(2);
        }
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(std::string(got[0].begin() + 6, got[0].begin() + 16), "LM  8101VC");
        EXPECT_EQ(std::string(got[1].begin() + 6, got[1].begin() + 16), "LM  0040VC");
        for (const auto& m : got) EXPECT_TRUE(MessageChecksumOk(m.data(), m.size()));
        Close_Midi_Devices(-1);
    }
    const std::string name = Name("SY77 Sim");
    SimProcess sim({"--model", "77", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    SendLong(request);
    EXPECT_TRUE(Receive(1, 500).empty());
}

TEST_F(JackEndToEnd, AParameterChangeReachesTheSynthesizersEditBuffer) {
    const std::string name = Name("Edit Sim");
    SimProcess sim({"--model", "99", "--device", "4", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Loaded() = LoadedVoice{};
    Midi().SynthDeviceNo = 3;
    Midi().SynthRxChannel = 0;

    // The first character of the edit buffer's voice name (group 2 parameter
    // 1), then the edit buffer asked for; the device byte of each is put in
    // by the senders. Sent again while the new connection is being made.
    MidiBytes request = VoiceRequest("LM  8101VC", 127);
    std::vector<MidiBytes> got;
    for (int attempt = 0; attempt < 3 && got.empty(); ++attempt) {
        std::int16_t high = 0, low = 'Q';
        Send_Parameter_Change(2, 0, 0, 1, high, low, 0);
        ASSERT_TRUE(Send_Sysex(request));
        got = Receive(1);
    }
    ASSERT_EQ(got.size(), 1u);
    ASSERT_GT(got[0].size(), VoiceHeader::Name + 10);
    EXPECT_EQ(std::string(got[0].begin() + VoiceHeader::Name, got[0].begin() + VoiceHeader::Name + 10), "QNIT VOICE");
    EXPECT_TRUE(MessageChecksumOk(got[0].data(), got[0].size()));
    EXPECT_EQ(Loaded().CurVoiceHeader[VoiceHeader::Name], 'Q');
}

}  // namespace
}  // namespace corvane
