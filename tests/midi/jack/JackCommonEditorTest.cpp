// The voice common editor's sender end to end: a controller chosen on the
// Controllers page reaches the simulated synthesizer's edit buffer over the
// machine's JACK server, and the edit buffer dumped back holds it.
#include "editors/common/CommonEditor.h"
#include "midi/jack/JackTestSupport.h"
#include "midi/MidiSenders.h"

namespace corvane {
namespace {

TEST_F(JackEndToEnd, AControllerChosenOnTheControllersPageReachesTheSynthesizer) {
    const std::string name = Name("Common Sim");
    SimProcess sim({"--model", "77", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Loaded() = LoadedVoice{};
    Midi().SynthDeviceNo = 0;
    Midi().SynthRxChannel = 0;
    Build_Param_Number_Table();
    CommonEditorState window;
    window.SelectedCell = 21;

    // "001  Modulation Wheel" for the pitch modulation's controller cell;
    // sent again while the new connection is being made.
    MidiBytes request = VoiceRequest("LM  8101VC", 127);
    std::vector<MidiBytes> got;
    Keep_Common_Cell(window, CommonTab::Controllers, 33, 1);
    const auto change = CommonCellChange(window, CommonTab::Controllers, 33, 0, 0, 0);
    ASSERT_TRUE(change);
    for (int attempt = 0; attempt < 3 && got.empty(); ++attempt) {
        Send_Common_Parameter(window, change->tab, change->element, change->kind, change->index, change->value);
        ASSERT_TRUE(Send_Sysex(request));
        for (const MidiBytes& m : Receive(4))
            if (m.size() > 100) got.push_back(m);
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(MessageChecksumOk(got[0].data(), got[0].size()));
    EXPECT_EQ(got[0][VoiceHeader::Size + 31], 1) << "byte 74 of the voice";
    EXPECT_EQ(Loaded().CurVoiceCommon[31], 1);
}

}  // namespace
}  // namespace corvane
