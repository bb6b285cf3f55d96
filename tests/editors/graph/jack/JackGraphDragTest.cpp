// A marker and a base level dragged in the graph windows' models, end to
// end: every drag-over and drop crosses the machine's JACK server to the
// simulated synthesizer as its own program, whose edit buffer dumped back
// then equals the loaded voice.
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphDrag.h"
#include "editors/graph/GraphEditor.h"
#include "editors/graph/GraphPoints.h"
#include "midi/jack/JackTestSupport.h"
#include "midi/jack/JackVoiceEditing.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceStore.h"

namespace corvane {
namespace {

TEST_F(JackEndToEnd, DraggedPointsAndBaseLevelsLeaveTheSynthesizerHoldingTheLoadedVoice) {
    std::vector<Byte> voice;
    test::TempDir dir;
    std::int16_t mode = 0;
    ASSERT_NO_FATAL_FAILURE(test::OpenRealVoiceOnItsFirstElement(dir, voice, mode));  // "Afm1", then its EG button
    Init_Param_Max_Tables();
    ProgramGlobals().LastEditorButton = 8;  // the EG button: the element's edit buffer goes back into the voice

    const std::string name = Name("Graph Drag Sim");
    SimProcess sim({"--model", "77", "--name", name});
    ASSERT_NO_FATAL_FAILURE(ConnectTo(sim, name, SynthSY77));
    Midi().SynthRxChannel = 0;
    SendLong(voice);

    // Operator 2's rate 2 marker dragged over three places and dropped.
    GraphWindowModel envelope(GraphKind::AfmEg);
    std::string caption = "AFM EG  ";
    Build_Graph_Definition(GraphKind::AfmEg, 1);
    Load_Graph_Values(GraphKind::AfmEg);
    ASSERT_TRUE(Init_Graph_Editor(envelope, caption, 6, GraphKind::AfmEg, {}));
    const int marker = GraphMarkerIndex(2, 3);
    ASSERT_TRUE(Graph_Marker_MouseDown(envelope, marker, DragButton));
    const GraphDragSource source{"Marker", marker, "2"};
    for (double x : {60.0, 90.0, 130.0}) Graph_DragOver(envelope, source, x, 20 + x / 10);
    Graph_DragDrop(envelope, source, 110, 33);

    // Operator 1's output level dragged up and dropped.
    GraphWindowModel level(GraphKind::AfmLevel);
    caption = "AFM Output ";
    Build_Graph_Definition(GraphKind::AfmLevel, 1);
    Load_Graph_Values(GraphKind::AfmLevel);
    ASSERT_TRUE(Init_Graph_Editor(level, caption, 6, GraphKind::AfmLevel, {}));
    ASSERT_TRUE(Int_level_MouseDown(level, 1, DragButton));
    for (double y : {70.0, 80.0}) Graph_DragOver(level, {"Intercept", 1, ""}, 100, y);
    Graph_DragDrop(level, {"Intercept", 1, ""}, 100, 85.5);

    CommitEditorBuffers(mode);
    std::vector<Byte> expected;
    ASSERT_GE(BuildVoiceBulkMessage(expected, mode), 0);
    ASSERT_FALSE(std::equal(expected.begin() + 32, expected.end() - 2, voice.begin() + 32)) << "the drags changed it";
    const std::vector<MidiBytes> got = EditBufferDump();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].size(), expected.size());
    EXPECT_TRUE(std::equal(got[0].begin() + 32, got[0].end() - 2, expected.begin() + 32));
}

}  // namespace
}  // namespace corvane
