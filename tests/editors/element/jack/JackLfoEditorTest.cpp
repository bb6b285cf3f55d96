// The AFM LFO window's model end to end: a slider step in the real
// "GrandPiano" voice crosses the machine's JACK server to the simulated
// synthesizer as its own program, and its edit buffer dumped back then holds
// the voice as the program holds it.
#include "editors/element/LfoEditors.h"
#include "midi/jack/JackTestSupport.h"
#include "midi/jack/JackVoiceEditing.h"
#include "voicedata/VoiceStore.h"

namespace corvane {
namespace {

TEST_F(JackEndToEnd, AnLfoSliderStepReachesTheSynthesizersEditBuffer) {
    std::vector<Byte> voice;
    test::TempDir dir;
    std::int16_t mode = 0;
    ASSERT_NO_FATAL_FAILURE(test::OpenRealVoiceOnItsFirstElement(dir, voice, mode));  // "Afm1", then its LFO button
    ProgramGlobals().LastEditorButton = 11;

    const std::string name = Name("Lfo Sim");
    SimProcess sim({"--model", "77", "--name", name});
    ASSERT_NO_FATAL_FAILURE(ConnectTo(sim, name, SynthSY77));
    Midi().SynthRxChannel = 0;
    SendLong(voice);  // the synthesizer's edit buffer holds the voice

    AfmLfoModel window;
    window.Form_Load({});
    window.Cell_Click(LfoCell::Speed);
    const int speed = window.Slider.value + 1;
    window.Slider_Change(speed);
    ASSERT_EQ(window.Cell_Text(LfoCell::Speed), " " + std::to_string(speed));

    CommitEditorBuffers(mode);
    std::vector<Byte> expected;
    ASSERT_GE(BuildVoiceBulkMessage(expected, mode), 0);
    ASSERT_NE(expected, voice);
    const std::vector<MidiBytes> got = EditBufferDump();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].size(), expected.size());
    // The data, between the head and the checksum.
    EXPECT_TRUE(std::equal(got[0].begin() + 32, got[0].end() - 2, expected.begin() + 32));
    // Page 244 keyed when the window opened, then the one step.
    std::string changes = "changes";
    for (int key : {27, 38, 40, 40, 36}) changes += " 13 32 32 " + std::to_string(key) + " 32 64";
    EXPECT_EQ(sim.Ask("changes"), changes + " 5 0 0 13 0 " + std::to_string(speed));
}

}  // namespace
}  // namespace corvane
