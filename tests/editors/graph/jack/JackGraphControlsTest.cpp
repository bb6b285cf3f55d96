// A rate scaling bar of the AFM filter envelope window end to end: its change
// crosses the machine's JACK server to the simulated synthesizer as its own
// program, whose edit buffer dumped back then equals the loaded voice.
#include "editors/graph/GraphControls.h"
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphWindowModel.h"
#include "midi/jack/JackTestSupport.h"
#include "midi/jack/JackVoiceEditing.h"
#include "voicedata/VoiceStore.h"

namespace corvane {
namespace {

TEST_F(JackEndToEnd, AFilterEnvelopesRateScalingReachesTheSynthesizer) {
    std::vector<Byte> voice;
    test::TempDir dir;
    std::int16_t mode = 0;
    ASSERT_NO_FATAL_FAILURE(test::OpenRealVoiceOnItsFirstElement(dir, voice, mode));  // "Afm1"
    ProgramGlobals().LastEditorButton = 13;  // its filter window's button, which opens the filter envelope

    const std::string name = Name("Controls Sim");
    SimProcess sim({"--model", "77", "--name", name});
    ASSERT_NO_FATAL_FAILURE(ConnectTo(sim, name, SynthSY77));
    Midi().SynthRxChannel = 0;
    SendLong(voice);

    GraphWindowModel window(GraphKind::AfmFilterEg);
    GraphControlsModel controls(window);
    controls.Form_Load();
    const int moved = controls.RateScaling[1] == -3 ? -4 : -3;
    controls.Set_Rate_Scaling(1, moved);
    ASSERT_EQ(Loaded().AfmEditBuffer[AfmElement::Filter2 + 16], 8 - moved);

    CommitEditorBuffers(mode);
    std::vector<Byte> expected;
    ASSERT_GE(BuildVoiceBulkMessage(expected, mode), 0);
    ASSERT_EQ(expected.size(), voice.size());
    EXPECT_FALSE(std::equal(expected.begin(), expected.end(), voice.begin()));
    const std::vector<MidiBytes> got = EditBufferDump();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].size(), expected.size());
    EXPECT_TRUE(std::equal(got[0].begin() + 32, got[0].end(), expected.begin() + 32));
}

}  // namespace
}  // namespace corvane
