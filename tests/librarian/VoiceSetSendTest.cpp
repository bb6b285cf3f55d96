// The page the Voice List shows sent to the synthesizer's voice memory: the
// simulated SY77 or SY99 on the virtual bus, the working copy in a folder of
// its own, the page given by the Wiring's Voice_List_Page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "librarian/VoiceSend.h"
#include "midi/state/MidiState.h"
#include "platform/Wiring.h"
#include "support/SimSynth.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {
namespace {

using test::Bytes;
using test::MidiBytes;

constexpr const char* Caption = "Select a voice - double click to edit";

class VoiceSetSendTest : public test::SimSynthBusTest {
public:
    using SimSynthBusTest::bus;

    VoiceSetSendTest() {
        ProgramGlobals().ProgramDir = dir.path();
        Midi().SynthDeviceNo = 2;
        ProgramWiring().Voice_List_Page = [this] { return page; };
        s.ui.SetStatus(Caption);
    }

    // The set becomes the working copy of a set of that model, with the
    // simulated synthesizer of the same model listening, its memory empty.
    void Open(const Bytes& set, int model) {
        dir.Write(WorkingCopyName, set);
        VoiceSet().FileSynthType = static_cast<std::int16_t>(model);
        ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), model), 0);
        Connect({.model = model, .deviceNumber = 2, .internalVoices = 0});
    }
    // Voice p's record as the working copy holds it.
    Bytes Record(int p) {
        const auto& index = VoiceSet().VoiceIndex;
        const auto at = static_cast<std::size_t>(index[static_cast<std::size_t>(p)].offset);
        const auto end = static_cast<std::size_t>(index[static_cast<std::size_t>(p) + 1].offset);
        return test::Slice(dir.Read(WorkingCopyName), at, end - at);
    }
    const std::vector<MidiBytes>& Sent() { return bus().Sent(Device); }

    test::TempDir dir;
    int page = 1;
};

// What a record of the set must become in voice memory `memory`: in each of
// its messages the device number, memory type 0, the memory number and a
// checksum of its own; nothing else changes.
Bytes AsMemoryDump(const Bytes& record, int device, int memory) {
    Bytes out;
    for (MidiBytes message : test::SplitSysex(record)) {
        message[2] = static_cast<Byte>(device);
        message[30] = 0;
        message[31] = static_cast<Byte>(memory);
        SetMessageChecksum(message.data(), message.size());
        out.insert(out.end(), message.begin(), message.end());
    }
    return out;
}

TEST_F(VoiceSetSendTest, APageGoesIntoTheSynthesizersMemoriesOneRecordAMessage) {
    // A set of 70: page 1 holds voices 1-64, page 2 voices 65-70. Some voices
    // are stored for the edit buffer or a preset bank, and still land in
    // the memory of their place in the page.
    std::vector<Bytes> voices;
    for (int v = 1; v <= 70; ++v)
        voices.push_back(test::BuildVoice({.mode = (v - 1) % 11,
                                           .model = 1,
                                           .name = "V" + std::to_string(v),
                                           .seed = v,
                                           .memoryType = v % 3 == 0   ? 0x7F
                                                         : v % 3 == 1 ? 2
                                                                      : 0,
                                           .memoryNumber = v % 64}));
    const Bytes set = test::Concat(voices);
    struct Case {
        int page;
        int first, count;
    };
    for (const Case c : {Case{2, 65, 6}, Case{1, 1, 64}}) {
        SCOPED_TRACE(c.page);
        Open(set, 1);
        page = c.page;
        const std::size_t before = Sent().size();
        s.ui.statuses.clear();
        s.ui.busyChanges.clear();
        Send_Voice_Set();

        ASSERT_EQ(Sent().size() - before, static_cast<std::size_t>(c.count));
        for (int k = 1; k <= c.count; ++k) {
            const Bytes expected = AsMemoryDump(Record(c.first + k - 1), 2, k - 1);
            EXPECT_EQ(Sent()[before + static_cast<std::size_t>(k) - 1], expected) << "voice " << k;
            EXPECT_EQ(sim->Voice(0, k - 1), expected) << "memory " << k - 1;
        }
        EXPECT_EQ(sim->badChecksums, 0);
        EXPECT_TRUE(s.ui.boxes.empty());
        ASSERT_GE(s.ui.statuses.size(), 2u);
        EXPECT_EQ(s.ui.statuses.front(), "Please Wait - Sending Voice(s) to MIDI");
        EXPECT_EQ(s.ui.statuses[s.ui.statuses.size() - 2],
                  c.count == 6 ? "Voice  6 sent to MIDI" : "Voice  64 sent to MIDI");
        EXPECT_EQ(s.ui.status, Caption);
        EXPECT_EQ(s.ui.busyChanges, (std::vector<bool>{true, false}));
        EXPECT_EQ(dir.Read(WorkingCopyName), set) << "sending never changes the working copy";
    }
}

TEST_F(VoiceSetSendTest, AnSY99VoiceGoesWithItsSY99PartAsOneMessage) {
    const Bytes set = test::BuildMixedSet(2, 11);  // modes 0-10, the drum voice last
    Open(set, 2);
    Send_Voice_Set();

    ASSERT_EQ(Sent().size(), 11u);
    EXPECT_EQ(Sent()[10].size(), 1220u) << "a drum voice: 588 and 632 bytes";
    for (int k = 1; k <= 11; ++k) {
        const Bytes expected = AsMemoryDump(Record(k), 2, k - 1);
        ASSERT_EQ(test::SplitSysex(expected).size(), 2u);
        EXPECT_EQ(Sent()[static_cast<std::size_t>(k) - 1], expected);
        EXPECT_EQ(sim->Voice(0, k - 1), expected);
    }
    EXPECT_EQ(sim->badChecksums, 0);
    EXPECT_EQ(s.ui.status, Caption);
}

TEST_F(VoiceSetSendTest, WithoutAnOpenSetItSaysSoAndSendsNothing) {
    Connect({.model = 1, .deviceNumber = 2});
    s.ui.statuses.clear();
    Send_Voice_Set();
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, "Please open a file before sending data");
    EXPECT_EQ(s.ui.boxes[0].title, "No data to send");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(s.ui.statuses.empty()) << "the status line is not touched";
    EXPECT_TRUE(s.ui.busyChanges.empty());
}

TEST_F(VoiceSetSendTest, AFailureStopsTheSendWithItsMessageAndPutsTheCaptionBack) {
    struct Case {
        const char* name;
        std::function<void(VoiceSetSendTest&)> spoil;
        const char* message;
        std::size_t sent;  // the voices sent before it
    };
    const Case cases[] = {
        {"the output refuses voice 3", [](VoiceSetSendTest& t) { t.bus().refuseAttempts = {3}; }, "Output Failed", 2},
        {"no working copy", [](VoiceSetSendTest& t) { Sys().files->DeleteFile(t.dir.File(WorkingCopyName)); },
         "Can't setup voice data to send - try restarting Corvane", 0},
        {"a working copy cut short inside voice 4",
         [](VoiceSetSendTest& t) {
             Bytes b = t.dir.Read(WorkingCopyName);
             b.resize(static_cast<std::size_t>(VoiceSet().VoiceIndex[4].offset) + 100);
             t.dir.Write(WorkingCopyName, b);
         },
         "Can't setup voice data to send - try restarting Corvane", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(test::BuildSet(2, {0, 1, 2, 7, 9}), 2);
        c.spoil(*this);
        s.ui.boxes.clear();
        s.ui.SetStatus(Caption);
        Send_Voice_Set();

        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, c.message);
        EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Critical);
        std::size_t held = 0;
        for (int m = 0; m < 5; ++m)
            if (sim->Voice(0, m)) ++held;
        EXPECT_EQ(held, c.sent) << "no voice after the failure is sent";
        EXPECT_EQ(s.ui.status, Caption);
        EXPECT_FALSE(s.ui.busy);
        bus().refuseAttempts.clear();
    }
}

}  // namespace
}  // namespace corvane
