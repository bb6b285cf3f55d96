// Get all SY data without its window: which items an SY77 can be asked for,
// what a run requests and shows, what it offers for saving, and the boxes
// that tick each other, against the simulated synthesizer on the virtual bus.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "librarian/GetAllData.h"
#include "midi/DumpFormats.h"
#include "support/TempDir.h"
#include "support/VirtualMidiTest.h"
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
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text.rfind("Download of selected data completed successfully", 0), 0u);
    EXPECT_EQ(view.caption, Get_All_Size_Caption(static_cast<std::int32_t>(replies.size()),
                                                 static_cast<std::int32_t>(test::SplitSysex(replies).size())));
    EXPECT_EQ(dir.Read("all.syx"), replies);
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(Midi().SysexCollectState, SysexCollectIdle);
    EXPECT_FALSE(state.running);
}

// An answer that comes a whole time-out late (a link or MIDI server stalled
// that long) ends its kind quietly; when it comes during a later kind's
// wait it is kept where it came, and only a message of the kind asked for
// ends that wait. The saved file is every message sent, in the items' order.
struct LateAnswerCase {
    const char* kind;  // the held answer's kind letters and memory number
    int memory;
    double seconds;            // the sequencer setup's time-out is 1 s, a multi's 2 s
    std::size_t multis;        // multi messages the run gets, the late ones included
    const char* multiResult;   // what the multis' label begins with
    const char* setupResult;   // ... the sequencer setup's
    const char* systemResult;  // ... and the system setup's
};

void PrintTo(const LateAnswerCase& c, std::ostream* os) {
    *os << c.kind << " " << c.memory << " held " << c.seconds << " s";
}

class GetAllLateAnswerTest : public GetAllDataTest, public ::testing::WithParamInterface<LateAnswerCase> {};

TEST_P(GetAllLateAnswerTest, IsKeptWhereItCameAndShiftsNoLaterKind) {
    const LateAnswerCase& c = GetParam();
    Connect({.model = 2});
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
    ASSERT_EQ(messages.size(), 128 + c.multis + 2);
    const auto id = [&](std::size_t i) { return std::string(messages[i].begin() + 6, messages[i].begin() + 16); };
    for (std::size_t i = 0; i < 128; ++i) EXPECT_EQ(id(i), i % 2 ? "LM  0040VC" : "LM  8101VC") << i;
    for (std::size_t i = 128; i < 128 + c.multis; ++i) EXPECT_EQ(id(i), i % 2 ? "LM  0040MU" : "LM  8101MU") << i;
    EXPECT_EQ(id(128 + c.multis), "LM  8101SS");
    EXPECT_EQ(id(129 + c.multis), "LM  8101SY");

    // Each label counts what came during its item's wait.
    ASSERT_EQ(view.results.size(), 4u);
    const std::pair<std::int16_t, const char*> labels[] = {
        {5, " 128  sysex received ("}, {6, c.multiResult}, {11, c.setupResult}, {2, c.systemResult}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view.results[i].first, labels[i].first);
        EXPECT_EQ(view.results[i].second.rfind(labels[i].second, 0), 0u) << view.results[i].second;
    }
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text.rfind("Download of selected data completed successfully", 0), 0u);
    // Nothing is left to arrive alone and be offered again.
    for (bool taken = true; taken;) Poll_Midi_Input(taken);
    EXPECT_EQ(s.ui.boxes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Held, GetAllLateAnswerTest,
    ::testing::Values(
        LateAnswerCase{"SS", 0, 1.2, 32, " 32  sysex received (", " 0  sysex received (", " 2  sysex received ("},
        LateAnswerCase{"SS", 0, 1.5, 32, " 32  sysex received (", " 0  sysex received (", " 2  sysex received ("},
        LateAnswerCase{"SS", 0, 1.9, 32, " 32  sysex received (", " 0  sysex received (", " 2  sysex received ("},
        // Multi 5 late: the multis end there, and its two messages come
        // during the sequencer setup's wait, ahead of the sequencer setup.
        LateAnswerCase{"MU", 5, 2.5, 12, " 10  sysex received (", " 3  sysex received (", " 1  sysex received ("}));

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
