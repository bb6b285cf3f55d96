// Get all SY data without its window: which items an SY77 can be asked for,
// what a run requests and shows, what it offers for saving, and the boxes
// that tick each other, against the simulated synthesizer on the virtual bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "librarian/GetAllData.h"
#include "midi/DumpComplete.h"
#include "midi/DumpFormats.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
#include "support/VoiceBuilder.h"
#include "voicedata/Messages.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

// The dialog as the run sees it: ticks, results, caption, closing.
class FakeGetAllView final : public GetAllView {
public:
    explicit FakeGetAllView(GetAllState& state) : state_(state) {}
    bool Ticked(std::int16_t code) override { return ticked[code]; }
    void SetTicked(std::int16_t code, bool t) override {
        if (ticked[code] == t) return;
        ticked[code] = t;
        Get_All_Check_Click(state_, *this, code);  // as the box's handler
    }
    void ShowResult(std::int16_t code, const std::string& text) override { results.emplace_back(code, text); }
    void SetCaption(const std::string& c) override { caption = c; }
    void Close() override { closed = true; }

    std::map<std::int16_t, bool> ticked;
    std::vector<std::pair<std::int16_t, std::string>> results;
    std::string caption;
    bool closed = false;

private:
    GetAllState& state_;
};

class GetAllDataTest : public test::SimSynthBusTest {
protected:
    // The dump requests sent, by identifier, in order.
    std::vector<std::string> RequestedIds() {
        std::vector<std::string> ids;
        for (const auto& m : bus().Sent(Device))
            if (m.size() >= 14 && m[3] == BulkFormat) ids.emplace_back(m.begin() + 4, m.begin() + 14);
        return ids;
    }
    // Keeps every message the simulator sends, in order, in `replies`.
    void RecordReplies() {
        auto send = sim->send;
        sim->send = [this, send](const test::MidiBytes& m) {
            replies.insert(replies.end(), m.begin(), m.end());
            send(m);
        };
    }
    // The save question of a run whose every wait ended on its answer, for
    // the replies recorded.
    std::string CompletedQuestion() const {
        const DumpSize size = Dump_Size(static_cast<std::int32_t>(replies.size()));
        return "Download of selected data completed successfully  " + NL() + "Do you want to save this data (" +
               std::to_string(size.value) + " " + size.unit + " ) ? ";
    }
    GetAllState state;
    FakeGetAllView view{state};
    test::MidiBytes replies;
};

TEST(GetAllItemEnabled, TheSY99ItemsAreOffOnlyForAnSY77) {
    for (const GetAllItem& item : GetAllItems) {
        EXPECT_TRUE(Get_All_Item_Enabled(item.code, SynthSY99)) << item.code;
        EXPECT_TRUE(Get_All_Item_Enabled(item.code, SynthNone)) << item.code;
        EXPECT_EQ(Get_All_Item_Enabled(item.code, SynthSY77), !item.sy99Only) << item.code;
    }
    for (std::int16_t code : {std::int16_t{33}, std::int16_t{34}, std::int16_t{31}, std::int16_t{9}}) EXPECT_FALSE(Get_All_Item_Enabled(code, SynthSY77)) << code;
    EXPECT_FALSE(Get_All_Item_Enabled(7, SynthSY99)) << "no such item";
}

TEST_F(GetAllDataTest, AnSY77RunAsksForNoSY99ItemShowsEachResultAndOffersTheWholeStore) {
    Connect({.model = 1});
    RecordReplies();
    for (const GetAllItem& item : GetAllItems) view.ticked[item.code] = false;
    for (std::int16_t code : {std::int16_t{6}, std::int16_t{9}, std::int16_t{31}, std::int16_t{2}}) view.ticked[code] = true;  // 9 and 31: SY99 only
    test::TempDir dir;
    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("all.syx")};

    EXPECT_EQ(Get_All_Run(state, view), GetAllOutcome::Offered);
    const std::vector<std::string> ids = RequestedIds();
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) EXPECT_TRUE(id == "LM  8101MU" || id == "LM  8101SY") << id;
    EXPECT_EQ(ids.back(), "LM  8101SY") << "in the items' order";
    ASSERT_EQ(view.results.size(), 2u);
    EXPECT_EQ(view.results[0].first, 6);
    EXPECT_EQ(view.results[1].first, 2);
    EXPECT_EQ(view.results[1].second.rfind(" 1  sysex received (", 0), 0u) << view.results[1].second;
    for (const auto& [code, text] : view.results) EXPECT_EQ(text.find("timed out"), std::string::npos) << text;
    // Every wait ended on its answer: the texts of a completed download.
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, CompletedQuestion());
    EXPECT_TRUE(s.ui.StatusShown("Download completed successfully"));
    EXPECT_EQ(view.caption, Get_All_Size_Caption(static_cast<std::int32_t>(replies.size()),
                                                 static_cast<std::int32_t>(test::SplitSysex(replies).size())));
    EXPECT_EQ(dir.Read("all.syx"), replies);
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(Midi().SysexCollectState, SysexCollectIdle);
    EXPECT_FALSE(state.running);
}

// An answer that comes a whole time-out late (a link or MIDI server stalled
// that long) ends its kind there: the kinds after it are asked for all the
// same, and when the late answer comes during a later kind's wait it is kept
// where it came, and only a message of the kind asked for ends that wait.
// The saved file is every message sent, in the items' order. The item whose
// wait timed out says so in its result, and the save question says that the
// download ended short, names that item and still offers what came.
struct LateAnswerCase {
    int model;         // 1 SY77, 2 SY99
    const char* kind;  // the held answer's kind letters and memory number
    int memory;
    double seconds;            // the sequencer setup's time-out is 1 s, a voice's and a multi's 2 s
    std::size_t voices;        // voice messages the run gets, the late ones included
    std::size_t multis;        // ... multi messages
    std::int16_t timedOut;     // the item whose wait timed out
    const char* timedOutName;  // ... as the save question names it
    int counts[4];             // the counts of the labels of voices, multis, sequencer and system setup
};

void PrintTo(const LateAnswerCase& c, std::ostream* os) {
    *os << "SY" << (c.model == 1 ? "77 " : "99 ") << c.kind << " " << c.memory << " held " << c.seconds << " s";
}

class GetAllLateAnswerTest : public GetAllDataTest, public ::testing::WithParamInterface<LateAnswerCase> {};

TEST_P(GetAllLateAnswerTest, IsKeptWhereItCameAndTheRunSaysItEndedShort) {
    const LateAnswerCase& c = GetParam();
    Connect({.model = c.model});
    sim->heldAnswers = {{c.kind, c.memory, c.seconds}};
    RecordReplies();
    for (const GetAllItem& item : GetAllItems) view.ticked[item.code] = item.tickedAtStart;
    test::TempDir dir;
    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("all.syx")};

    ASSERT_EQ(Get_All_Run(state, view), GetAllOutcome::Offered);
    EXPECT_EQ(sim->PendingReplies(), 0u) << "every answer came before the run ended";
    const test::MidiBytes saved = dir.Read("all.syx");
    EXPECT_TRUE(saved == replies) << "every message sent, in its order: " << saved.size() << " of "
                                  << replies.size() << " bytes";
    const auto messages = test::SplitSysex(saved);
    ASSERT_EQ(messages.size(), c.voices + c.multis + 2);
    const auto id = [&](std::size_t i) { return std::string(messages[i].begin() + 6, messages[i].begin() + 16); };
    const bool sy99 = c.model == 2;
    for (std::size_t i = 0; i < c.voices; ++i) EXPECT_EQ(id(i), sy99 && i % 2 ? "LM  0040VC" : "LM  8101VC") << i;
    for (std::size_t i = c.voices; i < c.voices + c.multis; ++i)
        EXPECT_EQ(id(i), sy99 && (i - c.voices) % 2 ? "LM  0040MU" : "LM  8101MU") << i;
    EXPECT_EQ(id(c.voices + c.multis), "LM  8101SS");
    EXPECT_EQ(id(c.voices + c.multis + 1), "LM  8101SY");

    // Each label counts what came during its item's wait; only the item
    // whose wait timed out says so.
    ASSERT_EQ(view.results.size(), 4u);
    const std::int16_t codes[] = {5, 6, 11, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& text = view.results[i].second;
        EXPECT_EQ(view.results[i].first, codes[i]);
        EXPECT_EQ(text.rfind(NumberText(c.counts[i]) + "  sysex received (", 0), 0u) << text;
        if (codes[i] == c.timedOut) {
            EXPECT_EQ(text.substr(text.find(" bytes)")), " bytes) - timed out") << text;
        } else {
            EXPECT_EQ(text.find("timed out"), std::string::npos) << text;
        }
    }
    // Never "completed successfully": the question names the item and still
    // offers what came, Yes and No.
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    const DumpSize size = Dump_Size(static_cast<std::int32_t>(replies.size()));
    EXPECT_EQ(s.ui.boxes[0].text, "Download of selected data ended short - timed out: " + std::string(c.timedOutName) +
                                      NL() + "Do you want to save the data that came (" + std::to_string(size.value) +
                                      " " + size.unit + " ) ? ");
    EXPECT_EQ(s.ui.boxes[0].title, "Save Download");
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Question);
    EXPECT_TRUE(s.ui.StatusShown("Download ended short - timed out"));
    for (const std::string& status : s.ui.statuses)
        EXPECT_EQ(status.find("completed successfully"), std::string::npos) << status;
    EXPECT_EQ(s.ui.status, "all.syx saved ( " + NumberText(static_cast<std::int64_t>(replies.size())) + " bytes )");
    // Nothing is left to arrive alone and be offered again.
    for (bool taken = true; taken;) Poll_Midi_Input(taken);
    EXPECT_EQ(s.ui.boxes.size(), 1u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Held, GetAllLateAnswerTest,
    ::testing::Values(
        // The sequencer setup late: it comes during the system setup's wait.
        LateAnswerCase{2, "SS", 0, 1.2, 128, 32, 11, "Sequencer Setup", {128, 32, 0, 2}},
        LateAnswerCase{2, "SS", 0, 1.5, 128, 32, 11, "Sequencer Setup", {128, 32, 0, 2}},
        LateAnswerCase{2, "SS", 0, 1.9, 128, 32, 11, "Sequencer Setup", {128, 32, 0, 2}},
        // Multi 5 late: the multis end there, and its messages come during
        // the sequencer setup's wait, ahead of the sequencer setup.
        LateAnswerCase{2, "MU", 5, 2.5, 128, 12, 6, "All Internal Multis", {128, 10, 3, 1}},
        LateAnswerCase{1, "MU", 5, 2.5, 64, 6, 6, "All Internal Multis", {64, 5, 2, 1}},
        // Voice 10 late: the voices end there, and its messages come during
        // the first multi's wait, ahead of that multi.
        LateAnswerCase{2, "VC", 10, 2.5, 22, 32, 5, "All Internal Voices", {20, 34, 1, 1}},
        LateAnswerCase{1, "VC", 10, 2.5, 11, 16, 5, "All Internal Voices", {10, 17, 1, 1}}));
// clang-format on

// A song's messages, a Sample Dump Standard sample's packets and the SY99
// sample headers end where the synthesizer stops sending, which only their
// time-out finds, and an empty sample slot answers nothing: none of those
// waits ends its item short, and the run completes as one without them.
TEST_F(GetAllDataTest, TheTimeOutsThatFindAKindsEndLeaveTheRunComplete) {
    Connect({.model = 2, .samples = 2});
    for (int i = 0; i < 2; ++i) sim->SetSdsSample(i, test::BuildSdsSample(i, 3));
    sim->SetSequencerData("LM  KSEQ  ", {test::BuildBulkMessage("LM  KSEQ  ", 0, 0, test::MidiBytes(300, 5), 0x0A),
                                         test::BuildBulkMessage("LM  KSEQ  ", 0, 1, test::MidiBytes(200, 6), 0x0A)});
    RecordReplies();
    for (const GetAllItem& item : GetAllItems) view.ticked[item.code] = false;
    for (std::int16_t code : {std::int16_t{33}, std::int16_t{34}, std::int16_t{10}, std::int16_t{2}})
        view.ticked[code] = true;
    test::TempDir dir;
    s.ui.answers = {MsgAnswer::Yes};
    s.ui.dialogPaths = {dir.File("all.syx")};

    ASSERT_EQ(Get_All_Run(state, view), GetAllOutcome::Offered);
    ASSERT_EQ(view.results.size(), 4u);
    const std::pair<std::int16_t, const char*> labels[] = {{33, " 8  sysex received ("},
                                                           {34, " 2  sysex received ("},
                                                           {10, " 2  sysex received ("},
                                                           {2, " 1  sysex received ("}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view.results[i].first, labels[i].first);
        EXPECT_EQ(view.results[i].second.rfind(labels[i].second, 0), 0u) << view.results[i].second;
        EXPECT_EQ(view.results[i].second.find("timed out"), std::string::npos) << view.results[i].second;
    }
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, CompletedQuestion());
    EXPECT_TRUE(s.ui.StatusShown("Download completed successfully"));
    EXPECT_TRUE(dir.Read("all.syx") == replies);
}

// The waveforms' answers name their memory numbers, and outside a run
// whatever else comes is taken back out of the store; in a run the last pan,
// a whole time-out late, stays where it came, ahead of the first waveform.
TEST_F(GetAllDataTest, ALateAnswerDuringTheWaveformsWaitIsKeptToo) {
    Connect({.model = 2, .waveforms = 4});
    sim->heldAnswers = {{"PN", 31, 2.3}};
    RecordReplies();
    for (const GetAllItem& item : GetAllItems) view.ticked[item.code] = false;
    view.ticked[3] = view.ticked[31] = true;
    test::TempDir dir;
    s.ui.answers = {MsgAnswer::Yes, MsgAnswer::Yes};  // the pan memory: Internal
    s.ui.dialogPaths = {dir.File("all.syx")};

    ASSERT_EQ(Get_All_Run(state, view), GetAllOutcome::Offered);
    const test::MidiBytes saved = dir.Read("all.syx");
    EXPECT_TRUE(saved == replies) << saved.size() << " of " << replies.size() << " bytes";
    const auto messages = test::SplitSysex(saved);
    ASSERT_EQ(messages.size(), 32u + 64u);
    EXPECT_EQ(std::string(messages[31].begin() + 6, messages[31].begin() + 16), "LM  8101PN");
    EXPECT_EQ(messages[31][31], 31);
    EXPECT_EQ(std::string(messages[32].begin() + 6, messages[32].begin() + 16), "LM  0040WV");
    ASSERT_EQ(view.results.size(), 2u);
    EXPECT_EQ(view.results[0].second.rfind(" 31  sysex received (", 0), 0u) << view.results[0].second;
    EXPECT_EQ(view.results[1].second.rfind(" 65  sysex received (", 0), 0u) << view.results[1].second;
}

TEST_F(GetAllDataTest, NothingTickedSaysSoAndLeavesTheDialogOpen) {
    Connect({.model = 2});
    for (const GetAllItem& item : GetAllItems) view.ticked[item.code] = false;
    EXPECT_EQ(Get_All_Run(state, view), GetAllOutcome::NothingReceived);
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, NoItemsText);
    EXPECT_EQ(s.ui.boxes[0].title, NoItemsTitle);
    EXPECT_TRUE(RequestedIds().empty());
    EXPECT_FALSE(view.closed);
    EXPECT_EQ(Midi().SysexCollectState, SysexCollectIdle);
    EXPECT_TRUE(Get_All_Cancel(state)) << "no run: cancel closes";
}

// Ticking the song item warns that only the song selected on the synthesizer
// comes, unless the synthesizer is known to be an SY77.
TEST_F(GetAllDataTest, TickingTheSongItemWarnsUnlessTheSynthesizerIsAnSY77) {
    const struct {
        std::int16_t synthType;
        bool warned;
    } cases[] = {{SynthNone, true}, {SynthSY99, true}, {SynthSY77, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("SynthType " + std::to_string(c.synthType));
        Midi().SynthType = c.synthType;
        view.ticked = {};
        s.ui.boxes.clear();
        s.ui.answers = {MsgAnswer::Cancel};
        view.SetTicked(GetAllSongCode, true);
        ASSERT_EQ(s.ui.boxes.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(s.ui.boxes[0].title, SongDownloadTitle);
        }
        EXPECT_TRUE(view.ticked[GetAllSongCode]) << "Cancel changes nothing";
    }
}

TEST_F(GetAllDataTest, TheSampleItemsTickEachOther) {
    Midi().SynthType = SynthSY99;
    // Yes to the SDS question ticks the SY99 samples and shows the notice.
    s.ui.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    view.SetTicked(GetAllSdsCode, true);
    EXPECT_TRUE(view.ticked[GetAllSY99SamplesCode]);
    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[0].title, SdsDownloadTitle);
    EXPECT_EQ(s.ui.boxes[1].title, SdsNoticeTitle);

    // No: both boxes cleared, without asking again.
    view.ticked = {};
    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::No};
    view.SetTicked(GetAllSdsCode, true);
    EXPECT_FALSE(view.ticked[GetAllSdsCode]);
    EXPECT_FALSE(view.ticked[GetAllSY99SamplesCode]);
    EXPECT_EQ(s.ui.boxes.size(), 1u);

    // The SY99 samples alone ask to take the SDS samples along.
    s.ui.boxes.clear();
    s.ui.answers = {MsgAnswer::Yes};
    view.SetTicked(GetAllSY99SamplesCode, true);
    EXPECT_TRUE(view.ticked[GetAllSdsCode]);
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, SY99SamplesQuestion);
}

}  // namespace
}  // namespace corvane
