// Dump requests and their waits against the simulated synthesizer on the
// virtual bus, with the fake clock: what is requested, what is awaited, and
// what each kind does at its time-out.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/TempDir.h"
#include "support/VirtualMidi.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;

struct Packet {
    int code, memory, packet, memoryType, perRequest;
    bool operator==(const Packet&) const = default;
};

// A device that answers a Sample Dump Standard request for sample 0 with a
// header and data packets, each due a given number of milliseconds after the
// one before it (the first after the request). It lives as long as the bus.
class ScriptedSampleDump {
public:
    ScriptedSampleDump(test::VirtualMidiBus& bus, test::FakeClock& clock) : bus_(bus), clock_(clock) {
        bus_.SetReceiver(test::VirtualMidiTest::Device, [this](const MidiBytes& m) {
            if (m.size() == SdsDumpRequest::Size && m[1] == UniversalNonRealTime) Requested(m[4]);
        });
        bus_.AddTicker([this] { Tick(); });
    }
    // The delays of the next answer; forgets the requests and the packets
    // not yet sent.
    void Script(std::vector<int> delaysMs) {
        delays_ = std::move(delaysMs);
        requests.clear();
        pending_.clear();
    }
    std::vector<std::pair<int, double>> requests;  // sample number, clock (s)

private:
    void Requested(int sample) {
        requests.emplace_back(sample, clock_.now);
        if (sample != 0) return;  // only sample 0 exists
        const MidiBytes dump = test::BuildSdsSample(0, static_cast<int>(delays_.size()) - 1);
        double due = clock_.now;
        const auto parts = test::SplitSysex(dump);
        for (std::size_t i = 0; i < parts.size() && i < delays_.size(); ++i) {
            due += delays_[i] / 1000.0;
            pending_.push_back({due, parts[i]});
        }
    }
    void Tick() {
        while (!pending_.empty() && clock_.now >= pending_.front().first) {
            const MidiBytes m = pending_.front().second;
            pending_.erase(pending_.begin());
            bus_.Deliver(test::VirtualMidiTest::Device, m);
        }
    }
    test::VirtualMidiBus& bus_;
    test::FakeClock& clock_;
    std::vector<int> delays_;
    std::vector<std::pair<double, MidiBytes>> pending_;
};

class DumpTest : public test::SimSynthBusTest {
protected:
    DumpTest() {
        Wiring& hooks = ProgramWiring();
        hooks.Handle_Dump_Packet = [this](std::int16_t code, int memory, int packet, int memoryType,
                                          std::int32_t perRequest) {
            packets.push_back({code, memory, packet, memoryType, perRequest});
            if (onPacket) onPacket();
        };
        hooks.Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
            completed.emplace_back(store, store + length);
        };
        hooks.Save_Received_Dumps = [this](std::int16_t code, const std::uint8_t* store, std::int32_t length,
                                           const std::string& mode) {
            saved.push_back(code);
            savedBytes.assign(store, store + length);
            EXPECT_EQ(mode, "Direct");
        };
        hooks.Show_PatchView_Data_Type = [this](int option) { patchViewOptions.push_back(option); };
    }
    const std::vector<MidiBytes>& Sent() { return bus().Sent(Device); }
    // The dump requests sent, as identifier and memory number.
    std::vector<std::pair<std::string, int>> Requests() {
        std::vector<std::pair<std::string, int>> r;
        for (const auto& m : Sent())
            if (m.size() == DumpRequestMessage::Size)
                r.emplace_back(std::string(m.begin() + 4, m.begin() + 14), m[DumpRequestMessage::MemoryNumber]);
        return r;
    }
    // The voices (and their SY99 parts) of memory numbers first..last as the
    // synthesizer sends them.
    MidiBytes Bank(int first, int last) {
        MidiBytes all;
        for (int i = first; i <= last; ++i) {
            MidiBytes v = *sim->Voice(test::SimInternal, i);
            for (auto& part : test::SplitSysex(v)) {
                part[30] = 0;
                part[31] = static_cast<std::uint8_t>(i);
                SetMessageChecksum(part.data(), part.size());
                all.insert(all.end(), part.begin(), part.end());
            }
        }
        return all;
    }

    std::vector<Packet> packets;
    std::function<void()> onPacket;
    std::vector<MidiBytes> completed;
    std::vector<int> saved;
    MidiBytes savedBytes;
    std::vector<int> patchViewOptions;
    std::unique_ptr<ScriptedSampleDump> scripted;  // on the bus until the end
};

TEST_F(DumpTest, AnSY99BankIsAskedVoiceByVoiceAndBothMessagesOfEachAreAwaited) {
    Connect({.model = 2});
    EXPECT_EQ(Request_Dump(DumpCode::AllVoices, false), 128);

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 64u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(requests[static_cast<std::size_t>(i)], std::make_pair(std::string("LM  0040VC"), i));
    ASSERT_EQ(packets.size(), 128u);
    for (std::size_t i = 0; i < packets.size(); ++i)
        EXPECT_EQ(packets[i], (Packet{5, static_cast<int>(i / 2), static_cast<int>(i % 2) + 1, 0, 2}));
    EXPECT_EQ(Midi().DumpsExpected, 128);
    EXPECT_TRUE(s.ui.StatusShown("Downloading all internal voices ( 64 patches) - please wait "));
    // The 128th packet completed the download, with the bank as sent.
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], Bank(0, 63));
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_FALSE(s.ui.busy);
    EXPECT_EQ(Midi().DumpWaitsRunning, 0);
    EXPECT_EQ(Midi().InputLoopPaused, 0);
}

TEST_F(DumpTest, VoicesAndMultisFromAnSY77AskTheVoicesThenTheMultisAndAMissingMultiEndsQuietly) {
    Connect({.model = 1, .multis = 15});
    EXPECT_EQ(Request_Dump(DumpCode::VoicesAndMultis, false), 79);

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 80u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(requests[static_cast<std::size_t>(i)].first, "LM  8101VC");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(requests[static_cast<std::size_t>(64 + i)], std::make_pair(std::string("LM  8101MU"), i));
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Midi().DumpsExpected, 80);
    EXPECT_EQ(Midi().CurrentDumpType, DumpCode::VoicesAndMultis);
    EXPECT_TRUE(s.ui.StatusShown("Downloading all internal voices and multis  ( 80 patches) - please wait "));
}

TEST_F(DumpTest, AllEightyFromAnSY77CompleteTheDownloadOnce) {
    Connect({.model = 1});
    Request_Dump(DumpCode::VoicesAndMultis, false);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(test::SplitSysex(completed[0]).size(), 80u);
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(DumpTest, ThePanQuestionChoosesTheMemoryOfEveryRequest) {
    struct Case {
        MsgAnswer answer;
        int memoryType;
    };
    for (const Case c : {Case{MsgAnswer::Yes, 0}, Case{MsgAnswer::No, 2}}) {
        SCOPED_TRACE(c.memoryType);
        Connect({.model = 1});
        const std::size_t before = Sent().size();
        s.ui.answers = {c.answer};
        EXPECT_EQ(Request_Dump(DumpCode::Pan, false), 32);
        ASSERT_FALSE(s.ui.boxes.empty());
        EXPECT_EQ(s.ui.boxes.back().text,
                  "Which Pan data memory do you want to download - Internal (YES) or Preset (NO)");
        EXPECT_EQ(s.ui.boxes.back().buttons, MsgButtons::YesNo);
        EXPECT_EQ(Sent().size() - before, 32u);
        for (std::size_t i = before; i < Sent().size(); ++i) EXPECT_EQ(Sent()[i][28], c.memoryType);
        Reset_Sysex_Receive();
    }
    // Passive, or while collecting, nothing is asked.
    const std::size_t boxes = s.ui.boxes.size();
    Midi().SysexCollectState = -1;
    Request_Dump(DumpCode::Pan, false);
    EXPECT_EQ(s.ui.boxes.size(), boxes);
}

TEST_F(DumpTest, EveryKindOfRequestIsBuiltWithTheDeviceNumber) {
    Midi().SynthDeviceNo = 5;
    auto id = [](const char* text) { return MidiBytes(text, text + 10); };
    auto join = [](std::vector<MidiBytes> parts) { return test::Concat(parts); };
    struct Case {
        std::int16_t code;
        int memory;
        Byte format;
        const char* identifier;
        Byte memoryType;
        MidiBytes bytes;
    };
    const Case cases[] = {
        {10, 0, 0x0A, "LM  KSEQ  ", 0, join({{0xF0, 0x43, 0x25, 0x0A}, id("LM  KSEQ  "), {0xF7}})},
        {11, 0, 0x7E, "LM  8101SS", 0, join({{0xF0, 0x43, 0x25, 0x7E}, id("LM  8101SS"), {0xF7}})},
        {12, 0, 0x0A, "LM  NSEQ  ", 0, join({{0xF0, 0x43, 0x25, 0x0A}, id("LM  NSEQ  "), {0xF7}})},
        {33, 17, 0, "", 0, {0xF0, 0x7E, 0x05, 0x03, 17, 0x00, 0xF7}},
        {14, 99, 0, "", 0, {0xF0, 0x7E, 0x05, 0x03, 99, 0x00, 0xF7}},
        {42, 0, 0x7A, "LM  0040VC", 2,
         join({{0xF0, 0x43, 0x25, 0x7A}, id("LM  0040VC"), MidiBytes(14, 0), {0x02, 0x00, 0xF7}})},
        // An empty identifier goes out as blanks.
        {95, 63, 0x7A, "", 0, join({{0xF0, 0x43, 0x25, 0x7A}, id("          "), MidiBytes(14, 0), {0x00, 63, 0xF7}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Build_Dump_Request(c.code, c.memory, c.format, c.identifier, c.memoryType), c.bytes) << c.code;

    // And as sent: the song request through the table.
    Connect({.model = 2, .deviceNumber = 5});
    Request_Dump(DumpCode::SongKseq, false);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], cases[0].bytes);
}

// Every row of the kinds' table as Request_Dump runs it: the identifiers for
// an SY99 and for every other model, the format byte, the memory type and
// numbers, the packets awaited per request, the expected total and the
// time-out.
TEST(DumpTypeTable, EveryKindRunsWithItsRequestsCountsAndTimeOut) {
    constexpr std::int32_t BySynthType = -1;  // the connected model's SynthType
    struct Case {
        int code;
        const char* id;
        const char* sy99Id;
        int format, memoryType, first, last;
        std::int32_t perRequest, expected, sy99Expected, timeoutMs;
    };
    const Case cases[] = {
        {0, "LM  8101VC", "LM  0040VC", 0x7A, 0, 0, 63, BySynthType, 64, 128, 2000},
        {1, "LM  8101MU", "LM  0040MU", 0x7A, 0, 0, 15, BySynthType, 80, 160, 2000},
        {2, "LM  8101SY", "LM  8101SY", 0x7A, 0, 0, 0, 1, 1, 1, 2000},
        {3, "LM  8101PN", "LM  8101PN", 0x7A, 0, 0, 31, 1, 32, 32, 2000},
        {4, "LM  8101MT", "LM  8101MT", 0x7A, 0, 0, 1, 1, 2, 2, 3000},
        {5, "LM  8101VC", "LM  0040VC", 0x7A, 0, 0, 63, BySynthType, 64, 128, 2000},
        {27, "LM  8101VC", "LM  0040VC", 0x7A, 0, 0, 63, BySynthType, 64, 128, 2000},
        {6, "LM  8101MU", "LM  0040MU", 0x7A, 0, 0, 15, BySynthType, 16, 32, 2000},
        {9, "LM  0040MS", "LM  0040MS", 0x7A, 0, 0, 0, 1, 1, 1, 2000},
        {10, "LM  KSEQ  ", "LM  KSEQ  ", 0x0A, 0, 0, 0, 1000, 1000, 1000, 1000},
        {11, "LM  8101SS", "LM  8101SS", 0x7E, 0, 0, 0, 1, 1, 1, 1000},
        {12, "LM  NSEQ  ", "LM  NSEQ  ", 0x0A, 0, 0, 0, 1000, 1000, 1000, 1000},
        {26, "LM  0040WV", "LM  0040WV", 0x7A, 0, 0, 63, 1, 64, 64, 500},
        {31, "LM  0040WV", "LM  0040WV", 0x7A, 0, 0, 63, 1, 64, 64, 500},
        {33, "", "", 0, 0, 0, 99, 1000000, 1000000, 1000000, 3000},  // a Sample Dump Standard request
        {34, "LM  0040SA", "LM  0040SA", 0x7A, 0, 0, 63, 1, 64, 64, 500},
        {41, "LM  8101VC", "LM  8101VC", 0x7A, 0, 0, 0, 1, 1, 1, 350},
        {42, "LM  0040VC", "LM  0040VC", 0x7A, 2, 0, 0, 2, 2, 2, 350},
        {43, "LM  8101SY", "LM  8101SY", 0x7A, 0, 0, 0, 1, 1, 1, 350},
        {95, "", "", 0x7A, 0, 0, 0, 10000, 10000, 10000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const DumpTypeRow* row = FindDumpType(c.code);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->id), c.id);
        EXPECT_EQ(std::string(row->sy99Id), c.sy99Id);
        EXPECT_EQ(row->format, c.format);
        EXPECT_EQ(row->memoryType, c.memoryType);
        EXPECT_EQ(row->firstMemory, c.first);
        EXPECT_EQ(row->lastMemory, c.last);
        if (c.perRequest == BySynthType) {
            EXPECT_EQ(row->perRequest, PerSynthType);
        } else {
            EXPECT_EQ(row->perRequest, c.perRequest);
        }
        EXPECT_EQ(row->expected, c.expected);
        EXPECT_EQ(row->sy99Expected, c.sy99Expected);
        EXPECT_EQ(row->timeoutMs, c.timeoutMs);
    }
}

// Every entry of DumpTypeNames as a download fills it: the names of the
// kinds and of the memory types; every other entry is empty.
TEST_F(DumpTest, EveryKindsNameStandsInItsEntryAndTheOthersAreEmpty) {
    const std::map<int, std::string> names = {
        {0, "all internal voices and multis : first part - voices "},
        {1, "all internal voices and multis "},
        {2, "system setup"},
        {3, "Pan data"},
        {4, "all internal Microtuning data"},
        {5, "all internal voices"},
        {27, "all internal voices"},
        {6, "all internal multis"},
        {7, "single voice(s)"},
        {21, "single voice(s)"},
        {8, "single multi(s)"},
        {22, "single multi(s)"},
        {9, "master control data"},
        {10, "song and pattern data (KSEQ)"},
        {11, "sequencer setup"},
        {12, "songs and pattern data (NSEQ)"},
        {13, "single waveform(s)"},
        {25, "single waveform(s)"},
        {14, "single sample(s)"},
        {23, "single sample(s)"},
        {17, "all sequencer data "},
        {18, "current song, patterns and sequencer setup data "},
        {26, "all waveforms"},
        {31, "all waveforms"},
        {32, "all waveforms and samples"},
        {33, "all SDS format samples"},
        {34, "all SY99 format samples"},
        {41, "first stage initialisation"},
        {42, "second stage initialisation"},
        {43, "synth setup"},
        {46, "internal"},
        {48, "preset 1"},
        {49, "preset 2"},
        {60, "SY99 voice"},
        {95, "unrecognised sysex dumps"},
        {198, "selected data"},
    };
    Midi().DumpTypeNames.fill("stale");
    Init_Dump_Type_Names();
    const auto& table = Midi().DumpTypeNames;
    ASSERT_EQ(table.size(), 301u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto it = names.find(static_cast<int>(i));
        EXPECT_EQ(table[i], it == names.end() ? "" : it->second) << i;
    }
}

TEST_F(DumpTest, TheDetectionReportsNoSynthesizerAfterItsTimeOutWithoutADialog) {
    Connect({.model = 2}).silent = true;
    const double start = s.clock.now;
    EXPECT_EQ(Request_Dump(DumpCode::FindDevice, false), NoSynthAnswered);
    EXPECT_NEAR(s.clock.now - start, 0.350, 0.005);
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_EQ(s.ui.progress, " Initialising ");

    // An SY77 never answers the SY99 request of the second step.
    Connect({.model = 1});
    EXPECT_EQ(Request_Dump(DumpCode::TellModel, false), NoSynthAnswered);
    Reset_Sysex_Receive();
    Connect({.model = 2});
    EXPECT_EQ(Request_Dump(DumpCode::TellModel, false), 2);
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(DumpTest, ASingleVoiceOrMultiIsChosenInPatchViewAndNothingIsSent) {
    Connect({.model = 2});
    s.ui.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    EXPECT_EQ(Request_Dump(DumpCode::SingleVoice, false), 0);
    EXPECT_EQ(Request_Dump(DumpCode::SingleMulti, false), 0);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[0].text, "Please select the voice you want to download from the listing in the PatchView window");
    EXPECT_EQ(s.ui.boxes[0].title, "Single Voice Download");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(s.ui.boxes[1].text, "Please select the multi you want to download from the listing in the PatchView window");
    EXPECT_EQ(s.ui.boxes[1].title, "Single Multi Download");
    // Whatever the answer, PatchView shows voices, then multis.
    EXPECT_EQ(patchViewOptions, (std::vector<int>{4, 5}));
}

TEST_F(DumpTest, CodesWithoutARowRequestNothing) {
    Connect({.model = 2});
    for (int code : {0, 13, 20, 45, 50, 198})
        EXPECT_EQ(Request_Dump(static_cast<std::int16_t>(code), false), 0) << code;
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(s.ui.boxes.empty());
}

// SY77 voices of mode 0 (466 bytes each) in memories 0..count-1; the rest
// stay empty.
void FillMode0Voices(test::SimSynth& synth, int count) {
    for (int i = 0; i < 64; ++i) synth.ClearVoice(test::SimInternal, i);
    for (int i = 0; i < count; ++i)
        synth.SetVoice(test::SimInternal, i,
                       test::BuildVoice({.mode = 0, .model = 1, .name = "VOICE " + std::to_string(i), .seed = i + 1,
                                         .memoryNumber = i}));
}

TEST_F(DumpTest, NothingReceivedAsksToTryAgainAndYesGetsTheWholeDownload) {
    Connect({.model = 1}).dropReplies = {1};
    s.ui.answers = {MsgAnswer::Yes};
    EXPECT_EQ(Request_Dump(6, false), 16);

    EXPECT_TRUE(s.ui.StatusShown("Timeout - no patches received"));
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text,
              "No all internal multis patches had been received at timeout\r\n\r\n"
              "This may be because of a MIDI problem or because there are no patches of this type in your SYnth"
              "\r\n\r\nDo you want to try to get these patches again ?");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question);
    // One request that went unanswered, then the whole download again.
    EXPECT_EQ(Requests().size(), 17u);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(test::SplitSysex(completed[0]).size(), 16u);
    // The retried packets stay for the caller.
    EXPECT_EQ(Midi().DumpsReceived, 16);
    EXPECT_EQ(Store(), completed[0]);
}

TEST_F(DumpTest, PartOfABankIsSavedExactlyAsReceivedAndAnUncreatableNameAsksAgain) {
    test::TempDir dir;
    FillMode0Voices(Connect({.model = 1}), 40);
    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("nowhere/bank.syx"), dir.File("bank.syx")};
    Request_Dump(DumpCode::AllVoices, false);

    EXPECT_TRUE(s.ui.StatusShown("At timeout  40 sysex dumps had been received"));
    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[0].text,
              " 40 sysex dumps have been received of type: all internal voices\r\n\r\n"
              "This is below the maximum number (64) that could be received for this type of patch \r\n\r\n"
              "This may be because of a MIDI problem or because your SYnth's memory for this patch type is only "
              "partly used.\r\n\r\nDo you want to save this data  ( 18.64kb)?");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(s.ui.boxes[1].text, "Couldn't access bank.syx .Please choose another");
    EXPECT_EQ(s.ui.dialogs.size(), 2u);
    EXPECT_EQ(dir.Read("bank.syx"), Bank(0, 39));
    // The created message stays; the store is emptied.
    EXPECT_EQ(s.ui.status, "bank.syx created (  18640 bytes )");
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
    EXPECT_EQ(Midi().CurrentDumpType, DumpCode::Idle);
}

// Blanks around the name given in the Save dialog are part of the file's
// name: the part of a bank is written to the file chosen, never over the
// file of the name without them.
TEST_F(DumpTest, PartOfABankSavedUnderANameWithBlanksWritesTheFileChosenAndNoOther) {
    FillMode0Voices(Connect({.model = 1}), 40);
    for (const std::string name : {" bank.syx", "bank.syx ", " bank.syx "}) {
        SCOPED_TRACE("\"" + name + "\"");
        test::TempDir dir;
        const MidiBytes other(10, 0x22);
        dir.Write("bank.syx", other);
        s.ui.boxes.clear();
        s.ui.answers = {MsgAnswer::Yes};
        s.ui.dialogPaths = {dir.File(name)};
        Request_Dump(DumpCode::AllVoices, false);

        EXPECT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(dir.Read(name), Bank(0, 39));
        EXPECT_EQ(dir.Read("bank.syx"), other) << "another file was replaced";
        EXPECT_EQ(s.ui.status, name + " created (  18640 bytes )");
    }
}

TEST_F(DumpTest, TheTimeOutDialogsTextsAndWhatFollowsEachAnswer) {
    struct Case {
        std::int16_t code;
        std::int32_t received, used;
        std::vector<MsgAnswer> answers;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {95, 3, 1500, {MsgAnswer::No},
         {" 3 sysex dump(s) had been received at timeout.\r\nThe total intended size of the dump can't be "
          "determined \r\nDo you want to save this data  ( 1.5kb)?"}},
        {23, 5, 640, {MsgAnswer::Cancel},
         {" 5 sample packets have been received.  Do you want to save this data  ( 0.64kb)?"}},
        {23, 5, 640, {MsgAnswer::No, MsgAnswer::No},
         {" 5 sample packets have been received.  Do you want to save this data  ( 0.64kb)?",
          "Try again to get single sample(s) ?"}},
        // A cancelled Save dialog saves nothing.
        {2, 1, 200, {MsgAnswer::Yes}, {" 1 sysex dumps have been received of type: system setup\r\n\r\nThis is below "
                                       "the maximum number () that could be received for this type of patch \r\n\r\n"
                                       "This may be because of a MIDI problem or because your SYnth's memory for "
                                       "this patch type is only partly used.\r\n\r\nDo you want to save this data  "
                                       "( 0.2kb)?"}},
        {41, 0, 0, {}, {}},
        {42, 0, 0, {}, {}},
        {52, 2, 100, {}, {}},
    };
    Init_Dump_Type_Names();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Reset_Sysex_Receive();
        s.ui.boxes.clear();
        s.ui.SetStatus("before");
        MidiState& ms = Midi();
        ms.CurrentDumpType = c.code;
        ms.DumpsReceived = c.received;
        ms.DumpsExpected = c.code == 2 ? 0 : 10;
        ms.SysexStoreUsed = c.used;
        s.ui.busy = true;
        s.ui.answers.assign(c.answers.begin(), c.answers.end());
        Handle_Dump_Timeout();

        std::vector<std::string> texts;
        for (const auto& b : s.ui.boxes) texts.push_back(b.text);
        EXPECT_EQ(texts, c.boxes);
        EXPECT_FALSE(s.ui.busy);
        EXPECT_EQ(MIDI_Manager().Caption, "Midi Manager");
        const bool quiet = c.boxes.empty();
        EXPECT_EQ(s.ui.status, quiet ? "before" : "Ready");
        EXPECT_EQ(ms.CurrentDumpType, quiet ? c.code : DumpCode::Idle);
        EXPECT_TRUE(Sent().empty());
    }
}

// The size the save question offers is the bytes received in thousands,
// written as a number: every digit of the fraction stands in its place,
// the zeros after the point too; only zeros at its end are left off.
TEST_F(DumpTest, TheSaveQuestionGivesTheSizeInThousandsOfBytesWithItsZerosAfterThePoint) {
    struct Case {
        std::int32_t used;
        const char* kb;
    };
    const Case cases[] = {
        {12005, " 12.005"}, {12050, " 12.05"},  {12500, " 12.5"}, {12000, " 12"}, {1001, " 1.001"},
        {1010, " 1.01"},    {10203, " 10.203"}, {7, " 0.007"},    {90, " 0.09"},  {999, " 0.999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        Reset_Sysex_Receive();
        s.ui.boxes.clear();
        MidiState& ms = Midi();
        ms.CurrentDumpType = DumpCode::UnsolicitedSample;
        ms.DumpsReceived = 5;
        ms.SysexStoreUsed = c.used;
        s.ui.answers = {MsgAnswer::Cancel};
        Handle_Dump_Timeout();
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, " 5 sample packets have been received.  Do you want to save this data  (" +
                                          std::string(c.kb) + "kb)?");
    }
}

TEST_F(DumpTest, ADroppedReplyThenNoThenTryAgainBringsTheWholeBankToTheCaller) {
    Connect({.model = 1}).dropReplies = {30};
    s.ui.answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_EQ(Request_Dump(DumpCode::AllVoices, false), 64);

    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[1].text, "Try again to get all internal voices ?");
    EXPECT_EQ(s.ui.boxes[1].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(Requests().size(), 30u + 64u);
    EXPECT_EQ(Store(), Bank(0, 63));
    EXPECT_EQ(Midi().DumpsReceived, 64);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(Midi().DumpWaitsRunning, 0);
    EXPECT_EQ(Midi().RetryWaitDepth, 0);
}

TEST_F(DumpTest, ARetryOfTheVoicesPartRunsVoicesAndMultisWholeAndOnlyOnce) {
    Connect({.model = 1}).dropReplies = {11};
    s.ui.answers = {MsgAnswer::No, MsgAnswer::Yes};
    EXPECT_EQ(Request_Dump(DumpCode::VoicesAndMultis, false), 80);

    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[1].text, "Try again to get all internal voices and multis : first part - voices  ?");
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 11u + 80u);
    EXPECT_EQ(requests[11], std::make_pair(std::string("LM  8101VC"), 0));
    EXPECT_EQ(requests.back(), std::make_pair(std::string("LM  8101MU"), 15));
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(test::SplitSysex(completed[0]).size(), 80u);
}

TEST_F(DumpTest, ACancelRequestedStopsTheProgressTextsAndTheDownloadRunsToItsEnd) {
    Connect({.model = 1});
    onPacket = [this] {
        if (packets.size() == 10) Midi().SysexCollectState = -3;
    };
    EXPECT_EQ(Request_Dump(DumpCode::AllVoices, false), 64);
    const auto progress = std::count_if(s.ui.statuses.begin(), s.ui.statuses.end(),
                                        [](const std::string& t) { return t.rfind("Downloading ", 0) == 0; });
    EXPECT_EQ(progress, 10);
    EXPECT_EQ(Requests().size(), 64u);
    EXPECT_EQ(packets.size(), 64u);
    EXPECT_TRUE(completed.empty());  // nothing completes while a cancel is asked for
}

TEST_F(DumpTest, WithNoModelKnownEveryVoiceIsStillAwaitedAndCountedAsOnePatch) {
    Connect({.model = 1}).replyDelaySeconds = 0.05;
    Midi().SynthType = SynthNone;
    EXPECT_EQ(Request_Dump(DumpCode::AllVoices, false), 64);
    EXPECT_EQ(packets.size(), 64u);
    for (const auto& p : packets) EXPECT_EQ(p.perRequest, 1);
    EXPECT_TRUE(s.ui.StatusShown("Downloading all internal voices ( 64 patches) - please wait "));
    EXPECT_EQ(Requests().front().first, "LM  8101VC");
}

TEST_F(DumpTest, APassiveBankWithoutMultisIsSavedAsAllVoicesAfterTheMultisTimeOut) {
    Connect({.model = 1});
    const MidiBytes bank = Bank(0, 63);
    for (const auto& voice : test::SplitSysex(bank)) bus().Deliver(Device, voice);
    // The first voice arrives while idle and completes at once; what handles
    // it starts the passive download with that voice as its first packet.
    EXPECT_EQ(Poll_Midi_Input(), MM_MIM_LONGDATA);
    ASSERT_EQ(completed.size(), 1u);
    Midi().DumpsExpected = 0;

    EXPECT_EQ(Request_Dump(DumpCode::AllVoicesUnsolicited, true), 64);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(packets.size(), 63u);  // the first was there before the wait
    EXPECT_EQ(s.ui.status, "Download of all voices completed");
    EXPECT_EQ(saved, std::vector<int>{5});
    EXPECT_EQ(savedBytes, bank);
    EXPECT_EQ(Midi().CurrentDumpType, DumpCode::AllVoices);
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(DumpTest, ADownloadStartedInsideARunningWaitFailsAtOnceAndSendsNothing) {
    Connect({.model = 1});
    std::vector<std::int32_t> nested;
    onPacket = [&] {
        if (packets.size() != 3) return;
        nested.push_back(Request_Dump(6, false));
        nested.push_back(Request_Dump(DumpCode::Pan, false));
        std::int32_t timeout = 2000;
        nested.push_back(Request_And_Wait(16, 6, 1, BulkFormat, "LM  8101MU", 0, 0, 15, timeout, false));
    };
    EXPECT_EQ(Request_Dump(DumpCode::AllVoices, false), 64);
    EXPECT_EQ(nested, (std::vector<std::int32_t>{-1, -1, -1}));
    for (const auto& r : Requests()) EXPECT_EQ(r.first, "LM  8101VC");
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_EQ(Midi().CurrentDumpType, DumpCode::AllVoices);
    // Once it has ended, the next download runs.
    Reset_Sysex_Receive();
    onPacket = nullptr;
    EXPECT_EQ(Request_Dump(6, false), 16);
}

// At the wire's speed a bank of voices takes what its bytes take to cross
// the wire, which is what the user waits for, and a download asked for
// meanwhile fails at once: nothing re-enters the running wait.
TEST_F(DumpTest, AtTheWiresSpeedABankTakesItsBytesTimeAndNothingReentersMeanwhile) {
    Connect({.model = 1}).wireSpeed = true;
    std::size_t bytes = 0;
    for (int i = 0; i < 64; ++i) bytes += sim->Voice(test::SimInternal, i)->size();
    std::vector<std::int32_t> nested;
    onPacket = [&] {
        if (packets.size() == 32) nested.push_back(Request_Dump(DumpCode::Pan, false));
    };
    const double start = s.clock.now;
    EXPECT_EQ(Request_Dump(DumpCode::AllVoices, false), 64);
    EXPECT_GE(s.clock.now - start, static_cast<double>(bytes) / test::SimSynth::WireBytesPerSecond);
    EXPECT_EQ(packets.size(), 64u);
    EXPECT_EQ(nested, std::vector<std::int32_t>{-1});
    for (const auto& r : Requests()) EXPECT_EQ(r.first, "LM  8101VC");
    EXPECT_TRUE(s.ui.boxes.empty());
}

// The time-out runs from the packet before: a packet that reached the input
// in time counts, however long the program was kept from looking at it
// (here it handles the voice message of memory 10 for 2.5 s, and the 2 s
// time-out has passed when it looks for the SY99 part that came meanwhile).
TEST_F(DumpTest, APacketThatCameInTimeCountsHoweverLateTheWaitLooksAtIt) {
    Connect({.model = 2}).wireSpeed = true;
    onPacket = [&] {
        if (packets.size() != 21) return;
        s.clock.Advance(2.5);
        sim->Poll();
    };
    EXPECT_EQ(Request_Dump(DumpCode::AllVoices, false), 128);
    EXPECT_EQ(packets.size(), 128u);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], Bank(0, 63));
    EXPECT_TRUE(s.ui.boxes.empty());
}

// A wait whose time is up still takes everything that reached the input in
// time before it gives up: an active-sensing byte, a short message and (for
// a wait that names its answer) a dump of another memory number came before
// the answer, and the program looks only once the 500 ms have passed.
TEST_F(DumpTest, AWaitWhoseTimeIsUpTakesEverythingThatCameInTimeBeforeItsAnswer) {
    struct Case {
        std::int16_t code;
        bool named;  // only the waveform asked for answers
    };
    const Case cases[] = {
        {DumpCode::GiveUp, false},
        {DumpCode::SY99Samples, true},
        {DumpCode::LastNames, true},
    };
    Connect({.model = 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Reset_Sysex_Receive();
        packets.clear();
        // By value: the receiver outlives the loop (the devices' reset at the
        // end sends through it).
        bus().SetReceiver(Device, [this, named = c.named](const MidiBytes& m) {
            bus().Deliver(Device, {0xFE});
            bus().Deliver(Device, {0x90, 0x3C, 0x40});
            if (named) bus().Deliver(Device, *sim->Waveform(9));
            sim->Receive(m);
            s.clock.Advance(0.6);
        });
        std::int32_t timeout = 500;
        EXPECT_EQ(Request_And_Wait(1, c.code, 1, BulkFormat, IdWaveform, 0, 3, 3, timeout, false), 1);
        EXPECT_EQ(packets, (std::vector<Packet>{{c.code, 3, 1, 0, 1}}));
        EXPECT_EQ(Store(), *sim->Waveform(3));
    }
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(DumpTest, ASampleDumpGivesItsHeader100MsItsFirstDataPacket3000MsAndEveryLaterOne100Ms) {
    struct Case {
        std::vector<int> delaysMs;  // header, then data packets
        std::size_t packetsOfSample0;
        std::size_t requests;
    };
    const Case cases[] = {
        {{90, 2990, 95, 95}, 4, 2},
        {{110, 10}, 0, 1},        // no header in time: -1 at once
        // A data packet late: the next sample is asked for, and the late
        // packet counts as its header (no acknowledgement paces the dump).
        {{90, 3010}, 1, 3},
        {{90, 2990, 105}, 2, 3},
    };
    Midi().SynthType = SynthSY99;
    scripted = std::make_unique<ScriptedSampleDump>(bus(), s.clock);
    ScriptedSampleDump& device = *scripted;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delaysMs[1]);
        Reset_Sysex_Receive();
        packets.clear();
        s.ui.boxes.clear();
        device.Script(c.delaysMs);
        // Sample 1 never answers: a download of all samples fails there.
        EXPECT_EQ(Request_Dump(DumpCode::SdsAllSamples, false), DumpFailed);
        EXPECT_EQ(std::count_if(packets.begin(), packets.end(), [](const Packet& p) { return p.memory == 0; }),
                  static_cast<long>(c.packetsOfSample0));
        ASSERT_EQ(device.requests.size(), c.requests);
        EXPECT_EQ(device.requests.back().first, static_cast<int>(c.requests) - 1);
        EXPECT_TRUE(s.ui.boxes.empty());
        EXPECT_TRUE(s.ui.StatusShown("Getting sample patch data for sample  1"));
    }
    // While collecting, a sample that does not answer moves on to the next.
    Reset_Sysex_Receive();
    Midi().SysexCollectState = -1;
    device.Script({});
    std::int32_t timeout = 3000;
    EXPECT_EQ(Request_And_Wait(1000000, DumpCode::SdsAllSamples, 1000000, 0, "", 0, 0, 3, timeout, false), 0);
    EXPECT_EQ(device.requests.size(), 4u);
    EXPECT_EQ(timeout, 100);
}

}  // namespace
}  // namespace corvane
