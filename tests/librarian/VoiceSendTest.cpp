// A voice of the open set sent to the synthesizer's edit buffer: the
// simulated SY77 or SY99 on the virtual bus, the working copy in a folder of
// its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "librarian/VoiceSend.h"
#include "platform/ModuleState.h"
#include "support/Fixtures.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceIndex.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::Bytes;
using test::MidiBytes;

// Page 230 keyed on the panel: the page key, the digits 2, 3, 0, the end key.
const std::vector<int> Page230Switches = {27, 38, 39, 34, 36};

class VoiceSendTest : public test::SimSynthBusTest {
public:
    VoiceSendTest() {
        ProgramGlobals().ProgramDir = dir.path();
        Midi().SynthDeviceNo = 2;
    }

    // The set becomes the working copy of a set of that model, with the
    // simulated synthesizer of the same model listening.
    void Open(const Bytes& set, int model) {
        dir.Write(WorkingCopyName, set);
        VoiceSet().FileSynthType = static_cast<std::int16_t>(model);
        ASSERT_GT(BuildVoiceIndex(WorkingCopyPath(), model), 0);
        Connect({.model = model, .deviceNumber = 2});
    }
    void Send(int voice) {
        const VoiceIndexRow& row = VoiceSet().VoiceIndex[static_cast<std::size_t>(voice)];
        const Byte mode = dir.Read(WorkingCopyName)[static_cast<std::size_t>(row.offset) + 32];
        Send_Voice_To_Edit_Buffer(WorkingCopyPath(), row.offset, mode);
    }
    const std::vector<MidiBytes>& Sent() { return bus().Sent(Device); }
    // The long messages sent before the page keys.
    std::vector<MidiBytes> Dumps() {
        std::vector<MidiBytes> dumps;
        for (const MidiBytes& m : Sent())
            if (m.size() > 11) dumps.push_back(m);
        return dumps;
    }

    test::TempDir dir;
};

// What a voice record of the set must become in the edit buffer: memory
// type 7Fh, the device number, a checksum of its own; nothing else changes.
MidiBytes AsEditBufferDump(Bytes message, int device) {
    message[2] = static_cast<Byte>(device);
    message[30] = 0x7F;
    SetMessageChecksum(message.data(), message.size());
    return message;
}

TEST_F(VoiceSendTest, AnSY77VoiceReachesTheEditBufferWithItsMemoryNumberThenPage230) {
    test::VoiceSpec spec{.mode = 5, .model = 1, .name = "STRINGS", .seed = 7, .memoryType = 0, .memoryNumber = 5};
    const Bytes voice = test::BuildVoice(spec);
    const Bytes set = test::Concat({test::BuildVoice(0, 1, "FIRST", 1), voice});
    Open(set, 1);
    Send(2);

    ASSERT_EQ(Dumps().size(), 1u);
    EXPECT_EQ(Dumps()[0], AsEditBufferDump(voice, 2));
    EXPECT_EQ(Dumps()[0][31], 5) << "the memory number goes as stored";
    EXPECT_EQ(sim->EditBuffer(), AsEditBufferDump(voice, 2));
    EXPECT_EQ(sim->badChecksums, 0);
    EXPECT_EQ(sim->keyedPages, std::vector<int>{230});
    EXPECT_EQ(sim->remoteSwitches, Page230Switches);
    EXPECT_EQ(dir.Read(WorkingCopyName), set) << "sending never changes the working copy";
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(VoiceSendTest, TheRealSY77VoiceReachesTheEditBufferByteForByteButItsMemoryType) {
    Bytes real;
    ASSERT_TRUE(test::ReadFixture(test::RealSY77Voice, real));
    Open(real, 1);
    Send(1);
    EXPECT_EQ(sim->EditBuffer(), AsEditBufferDump(real, 2));
    EXPECT_EQ(sim->badChecksums, 0);
    EXPECT_EQ(sim->keyedPages, std::vector<int>{230});
}

TEST_F(VoiceSendTest, AnSY99VoiceGoesAsTwoMessagesEachForTheEditBuffer) {
    const Bytes drum = test::BuildVoice(10, 2, "DRUMS", 4);
    const Bytes set = test::Concat({test::BuildVoice(8, 2, "FIRST", 1), drum});
    Open(set, 2);
    Send(2);

    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].size(), 588u);
    EXPECT_EQ(dumps[1].size(), 632u);
    EXPECT_EQ(dumps[0], AsEditBufferDump(test::Slice(drum, 0, 588), 2));
    EXPECT_EQ(dumps[1], AsEditBufferDump(test::Slice(drum, 588, 632), 2));
    EXPECT_EQ(sim->EditBuffer(), test::Concat({dumps[0], dumps[1]}));
    EXPECT_EQ(sim->badChecksums, 0);
    EXPECT_EQ(sim->keyedPages, std::vector<int>{230});
    EXPECT_EQ(dir.Read(WorkingCopyName), set);
}

TEST_F(VoiceSendTest, NothingIsSentOrKeyedWhenTheVoiceCannotGo) {
    struct Case {
        const char* name;
        std::function<void(VoiceSendTest&)> spoil;
    };
    const Case cases[] = {
        {"the output off", [](VoiceSendTest&) { Midi().MidiOutputOn = 0; }},
        {"no working copy", [](VoiceSendTest& t) { Sys().files->DeleteFile(t.dir.File(WorkingCopyName)); }},
        {"a working copy cut short inside the record",
         [](VoiceSendTest& t) {
             Bytes b = t.dir.Read(WorkingCopyName);
             b.resize(b.size() - 100);
             t.dir.Write(WorkingCopyName, b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(test::BuildSet(2, {0, 7}), 2);
        c.spoil(*this);
        const std::size_t before = Sent().size();
        Send_Voice_To_Edit_Buffer(WorkingCopyPath(), VoiceSet().VoiceIndex[2].offset, 7);
        EXPECT_EQ(Sent().size(), before);
        EXPECT_TRUE(sim->keyedPages.empty());
        EXPECT_TRUE(s.ui.boxes.empty());
        Midi().MidiOutputOn = -1;
    }
}

TEST_F(VoiceSendTest, EveryRefusedMessageSaysOutputFailedAndThePageIsStillKeyed) {
    Open(test::BuildSet(2, {1}), 2);
    bus().refuseAttempts = {1, 2};  // the voice and its SY99 extra message
    Send(1);
    ASSERT_EQ(s.ui.boxes.size(), 2u);
    for (const MsgBoxRequest& box : s.ui.boxes) {
        EXPECT_EQ(box.text, "Output Failed");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
    }
    EXPECT_TRUE(Dumps().empty());
    EXPECT_EQ(sim->keyedPages, std::vector<int>{230});
}

TEST(SendVoiceDump, SetsTheEditBufferAndTheChecksumInPlace) {
    ResetAllState();
    test::ScopedServices s;
    Bytes message = test::BuildVoice(3, 1, "PLUCK", 9);
    message[30] = 0;
    message[message.size() - 2] = 0;  // a wrong checksum
    Bytes expected = message;
    expected[30] = 0x7F;
    SetMessageChecksum(expected.data(), expected.size());
    // Without an output the send fails, after the message was made ready.
    EXPECT_EQ(Send_Voice_Dump(message), -1);
    EXPECT_EQ(message, expected);
    EXPECT_TRUE(s.ui.Showed("Output Failed"));

    Bytes tooShort(20, 0x10);
    const Bytes kept = tooShort;
    EXPECT_EQ(Send_Voice_Dump(tooShort), -1);
    EXPECT_EQ(tooShort, kept);
    ResetAllState();
}

}  // namespace
}  // namespace corvane
