// PatchView's Get over JACK, from the simulated SY99 running as its own
// program, on the real clock: two voices of preset 1 chosen in the synth
// list and listed in the buffer list.
#include <gtest/gtest.h>

#include <string>

#include "librarian/PatchBufferDownloads.h"
#include "librarian/PatchView.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "midi/DumpFormats.h"
#include "midi/MidiReceive.h"
#include "midi/jack/JackTestSupport.h"
#include "platform/Clock.h"
#include "support/NamesFilesFixture.h"
#include "support/TempDir.h"
#include "support/VoiceBuilder.h"

namespace corvane {
namespace {

class JackPatchViewGet : public JackEndToEnd {
protected:
    SteadyClock realClock;  // outlives the closing of the devices
    test::TempDir dir;
};

// The voice as the simulator holds it and sends it from memory type 2.
MidiBytes SentVoice(int number) {
    test::SimSynth same({.model = 2});
    MidiBytes sent;
    for (auto part : test::SplitSysex(*same.Voice(test::SimPreset1, number))) {
        part[BulkDumpMessage::MemoryType] = MemoryPreset1;
        part[BulkDumpMessage::MemoryNumber] = static_cast<Byte>(number);
        SetMessageChecksum(part.data(), part.size());
        sent.insert(sent.end(), part.begin(), part.end());
    }
    return sent;
}

TEST_F(JackPatchViewGet, TwoPreset1VoicesChosenInTheSynthListAreListedAsSent) {
    const std::string name = Name("PatchView Sim");
    SimProcess sim({"--model", "99", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Midi().SynthType = SynthSY99;
    // Only once the new ports carry an answer: an answer arriving after its
    // request gave up would be taken for the next row's.
    ASSERT_TRUE(ConnectionAnswers());
    ProgramGlobals().ProgramDir = dir.path();
    test::WriteNamesFiles(dir);
    ProgramWiring().Handle_Dump_Packet = Handle_Dump_Packet;

    Sys().clock = &realClock;
    ASSERT_EQ(Reset_Sysex_Receive(), 0);
    ASSERT_EQ(PatchView_Load(), 0);
    Select_PatchView_Option(OptionPreset1);
    PatchListModel& synth = PatchBuffer().List1[0];
    std::fill(synth.selected.begin(), synth.selected.end(), false);
    synth.selected[7] = synth.selected[9] = true;
    // The new ports may take a moment to carry the answers: the question
    // after a failed request is answered Yes, which asks for that row again.
    s.ui.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No};
    PatchView_Get();

    const MidiBytes first = SentVoice(7), second = SentVoice(9);
    const PatchBufferState& pb = PatchBuffer();
    ASSERT_EQ(pb.EntryCount(), 2);
    ASSERT_EQ(pb.List1[1].ListCount(), 2);
    EXPECT_EQ(pb.List1[1].rows[0], "(VC 2  10)   " + test::VoiceName(second.data()));
    EXPECT_EQ(pb.List1[1].rows[1], "(VC 2  8)   " + test::VoiceName(first.data()));
    MidiBytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_TRUE(MidiBytes(pb.SYBufferStore.begin(), pb.SYBufferStore.begin() + pb.SYBufferUsed) == both)
        << pb.SYBufferUsed << " bytes held, " << both.size() << " sent";
    EXPECT_EQ(s.ui.status, "Ready");
    PatchView_Unload();
    EXPECT_FALSE(pb.allocated);
}

}  // namespace
}  // namespace corvane
