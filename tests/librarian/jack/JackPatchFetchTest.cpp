// A single patch fetched into the patch buffer over JACK, from the simulated
// SY99 running as its own program, on the real clock.
#include <gtest/gtest.h>

#include <string>

#include "librarian/PatchBufferDownloads.h"
#include "voicedata/buffer/PatchBuffer.h"
#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiReceive.h"
#include "midi/jack/JackTestSupport.h"
#include "platform/Clock.h"
#include "support/VoiceBuilder.h"

namespace corvane {
namespace {

class JackPatchFetch : public JackEndToEnd {
protected:
    SteadyClock realClock;  // outlives the closing of the devices
};

TEST_F(JackPatchFetch, AnSY99VoiceFetchedIntoThePatchBufferIsListedAndIndexedAsSent) {
    const std::string name = Name("Patch Sim");
    SimProcess sim({"--model", "99", "--name", name});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Midi().SynthType = SynthSY99;
    // The voice as the simulator holds it and sends it.
    test::SimSynth same({.model = 2});
    const MidiBytes voice = *same.Voice(test::SimPreset1, 7);
    MidiBytes sent;
    for (auto part : test::SplitSysex(voice)) {
        part[BulkDumpMessage::MemoryType] = MemoryPreset1;
        part[BulkDumpMessage::MemoryNumber] = 7;
        SetMessageChecksum(part.data(), part.size());
        sent.insert(sent.end(), part.begin(), part.end());
    }

    Sys().clock = &realClock;
    ASSERT_EQ(Reset_Sysex_Receive(), 0);
    ASSERT_FALSE(AllocSYBuffer(ProgramGlobals().SysexStoreStep));
    ProgramWiring().Handle_Dump_Packet = Handle_Dump_Packet;
    // The new ports may take a moment to carry the answer: the request is
    // made again, as PatchView's Get does, after taking back what came in part.
    std::int32_t result = DumpFailed;
    for (int attempt = 0; attempt < 3 && result != 0; ++attempt) {
        Take_Back_Partial_Patch();
        std::int32_t timeoutMs = 2000;
        result = Request_And_Wait(2, DumpCode::SingleVoice, 2, BulkFormat, IdSY99Extra, MemoryPreset1, 7, 7, timeoutMs,
                                  false);
    }
    ASSERT_EQ(result, 0);

    const PatchBufferState& pb = PatchBuffer();
    ASSERT_EQ(pb.EntryCount(), 1);
    ASSERT_EQ(pb.List1[1].ListCount(), 1);
    EXPECT_EQ(pb.List1[1].rows[0], "(VC 2  8)   " + test::VoiceName(sent.data()));
    EXPECT_EQ(pb.SYBufferLabels[1], pb.List1[1].rows[0]);
    EXPECT_EQ(pb.IndexAt(1), 0);
    EXPECT_EQ(pb.IndexAt(2), pb.SYBufferUsed);
    EXPECT_TRUE(MidiBytes(pb.SYBufferStore.begin(), pb.SYBufferStore.begin() + pb.SYBufferUsed) == sent)
        << pb.SYBufferUsed << " bytes held, " << sent.size() << " sent";
}

}  // namespace
}  // namespace corvane
