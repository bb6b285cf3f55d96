// The AFM envelope window's model end to end: opened on the real
// "GrandPiano" voice and reset, every point crosses the machine's JACK
// server to the simulated synthesizer as its own program, whose edit buffer
// dumped back then still holds the voice.
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphEditor.h"
#include "editors/graph/GraphPoints.h"
#include "midi/jack/JackTestSupport.h"
#include "midi/jack/JackVoiceEditing.h"
#include "voicedata/VoiceStore.h"

namespace corvane {
namespace {

TEST_F(JackEndToEnd, TheAfmEnvelopesResetLeavesTheSynthesizerHoldingTheVoice) {
    std::vector<Byte> voice;
    test::TempDir dir;
    std::int16_t mode = 0;
    ASSERT_NO_FATAL_FAILURE(test::OpenRealVoiceOnItsFirstElement(dir, voice, mode));  // "Afm1", then its EG button
    Init_Param_Max_Tables();

    const std::string name = Name("Graph Sim");
    SimProcess sim({"--model", "77", "--name", name});
    ASSERT_NO_FATAL_FAILURE(ConnectTo(sim, name, SynthSY77));
    Midi().SynthRxChannel = 0;
    SendLong(voice);

    GraphWindowModel window(GraphKind::AfmEg);
    std::string caption = "AFM EG  ";
    Build_Graph_Definition(GraphKind::AfmEg, 1);
    Load_Graph_Values(GraphKind::AfmEg);
    ASSERT_TRUE(Init_Graph_Editor(window, caption, 6, GraphKind::AfmEg, {}));
    ASSERT_TRUE(Reset_Graph_Editor(window, caption, {}));

    CommitEditorBuffers(mode);
    std::vector<Byte> expected;
    ASSERT_GE(BuildVoiceBulkMessage(expected, mode), 0);
    const std::vector<MidiBytes> got = EditBufferDump();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].size(), voice.size());
    EXPECT_TRUE(std::equal(got[0].begin() + 32, got[0].end() - 2, voice.begin() + 32));
    EXPECT_TRUE(std::equal(expected.begin() + 32, expected.end() - 2, voice.begin() + 32));
}

}  // namespace
}  // namespace corvane
