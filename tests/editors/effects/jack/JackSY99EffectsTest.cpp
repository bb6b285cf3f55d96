// The SY99 effects window's Reset resend end to end: a drum voice's whole
// effect part crosses the machine's JACK server to the simulated
// synthesizer as its own program, which takes the messages in the order
// they were sent, and its edit buffer dumped back then holds the voice.
#include <sstream>

#include "editors/effects/SY99EffectMessages.h"
#include "editors/effects/SY99EffectsEditor.h"
#include "midi/MidiSenders.h"
#include "midi/jack/JackTestSupport.h"
#include "support/VoiceBuilder.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/SynthType.h"

namespace corvane {
namespace {

TEST_F(JackEndToEnd, ADrumVoicesEffectPartResentReachesTheSynthesizerInOrder) {
    const std::string name = Name("Effects Sim");
    SimProcess sim({"--model", "99", "--name", name});
    ASSERT_NO_FATAL_FAILURE(ConnectTo(sim, name, SynthSY99));

    // The synthesizer's edit buffer holds a drum voice; the loaded voice is
    // that voice with another effect part (block and every key's input).
    test::VoiceSpec spec;
    spec.mode = DrumMode;
    spec.model = SynthSY99;
    spec.seed = 3;
    spec.memoryType = test::SimEditBuffer;
    VoiceRecords records = test::BuildVoiceRecords(spec);
    const auto held = test::SplitSysex(JoinVoiceMessage(records));
    ASSERT_EQ(held.size(), 2u);
    for (const MidiBytes& m : held) SendLong(m);
    SY99DrumExtraMsg& extra = records.sy99Drum;
    for (std::size_t at = 33; at <= 94; ++at) extra[at] = static_cast<Byte>((extra[at] + 41) % 100);
    for (int k = 28; k <= 103; ++k)
        for (std::size_t j = 0; j < 3; ++j) {
            Byte& b = extra[SY99DrumExtraMsg::Extension + static_cast<std::size_t>(SY99DrumKeyInputAt(k)) + j];
            b = static_cast<Byte>((b + 5 + j) % 16);
        }
    const auto voice = test::SplitSysex(JoinVoiceMessage(records));
    ASSERT_NE(voice[1], held[1]);

    VoiceSet().FileSynthType = SynthSY99;
    Loaded().CurVoiceMode = DrumMode;
    Loaded().CurSY99DrumExtra = extra;
    std::copy_n(extra.data(), SY99EffectBlock::Size, Loaded().CurSY99EffectBlock.data());
    Take_SY99_Drum_Key_Inputs(extra);
    const auto messages = SY99EffectPartMessages(103);
    ASSERT_EQ(messages.size(), 270u);
    Send_SY99_Effects(103);

    // The edit buffer asked for after the resend holds the voice's data.
    MidiBytes request = VoiceRequest("LM  0040VC", test::SimEditBuffer);
    ASSERT_TRUE(Send_Sysex(request));
    const auto got = Receive(2);
    ASSERT_EQ(got.size(), 2u);
    for (std::size_t m = 0; m < 2; ++m) {
        ASSERT_EQ(got[m].size(), voice[m].size()) << m;
        // The data, between the head and the checksum.
        EXPECT_TRUE(std::equal(got[m].begin() + 32, got[m].end() - 2, voice[m].begin() + 32)) << "message " << m;
    }

    // In the order sent.
    std::ostringstream expected;
    expected << "changes";
    for (const auto& m : messages)
        for (std::size_t i = 4; i <= 9; ++i) expected << ' ' << int{m[i]};
    EXPECT_EQ(sim.Ask("changes"), expected.str());
}

TEST_F(JackEndToEnd, AFourElementVoicesResetPutsBackTheEffectPartAsRead) {
    const std::string name = Name("Effects Reset Sim");
    SimProcess sim({"--model", "99", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Midi().SynthType = SynthSY99;
    Midi().SynthDeviceNo = 0;
    Midi().MidiOutputOn = -1;
    ASSERT_TRUE(ConnectionAnswers());

    // The synthesizer's edit buffer holds the voice as edited; the voice as
    // read had another effect part (block and every element's input).
    test::VoiceSpec spec;
    spec.mode = 9;
    spec.model = SynthSY99;
    spec.seed = 5;
    spec.memoryType = test::SimEditBuffer;
    const VoiceRecords edited = test::BuildVoiceRecords(spec);
    const auto held = test::SplitSysex(JoinVoiceMessage(edited));
    for (const MidiBytes& m : held) SendLong(m);
    VoiceRecords asRead = edited;
    for (std::size_t at = 33; at <= 94; ++at) asRead.sy99Effect[at] = static_cast<Byte>((asRead.sy99Effect[at] + 37) % 100);
    for (auto& input : asRead.sy99Inputs)
        for (std::size_t j = 0; j < 4; ++j) input[j] = static_cast<Byte>((input[j] + 3 + j) % 16);
    const auto voice = test::SplitSysex(JoinVoiceMessage(asRead));
    ASSERT_EQ(voice.size(), held.size());

    VoiceSet().FileSynthType = SynthSY99;
    Loaded().CurVoiceMode = 9;
    Loaded().CurSY99EffectBlock = edited.sy99Effect;
    Loaded().CurSY99EffectBlockSaved = asRead.sy99Effect;
    for (std::size_t e = 0; e < 4; ++e) Loaded().CurSY99EffectInputsSaved[e + 1] = asRead.sy99Inputs[e];
    Reset_SY99_Effects();
    EXPECT_EQ(Loaded().CurSY99EffectBlock, asRead.sy99Effect);

    MidiBytes request = VoiceRequest("LM  0040VC", test::SimEditBuffer);
    ASSERT_TRUE(Send_Sysex(request));
    const auto got = Receive(voice.size());
    ASSERT_EQ(got.size(), voice.size());
    for (std::size_t m = 0; m < voice.size(); ++m) {
        ASSERT_EQ(got[m].size(), voice[m].size()) << m;
        EXPECT_TRUE(std::equal(got[m].begin() + 32, got[m].end() - 2, voice[m].begin() + 32)) << "message " << m;
    }
}

}  // namespace
}  // namespace corvane
