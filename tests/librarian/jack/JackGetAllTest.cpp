// A get-all run with the default ticks over JACK, on the real clock, from
// the simulated SY99 running as its own program: the file saved at its end
// holds what the simulator sent, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "librarian/GetAllData.h"
#include "midi/MidiReceive.h"
#include "midi/jack/JackTestSupport.h"
#include "platform/Clock.h"
#include "support/TempDir.h"

namespace corvane {
namespace {

// The dialog's boxes with their start ticks, and what the run shows in it.
class TickedAtStart : public GetAllView {
public:
    TickedAtStart() {
        for (const GetAllItem& item : GetAllItems) ticked[item.code] = item.tickedAtStart;
    }
    bool Ticked(std::int16_t code) override { return ticked[code]; }
    void SetTicked(std::int16_t code, bool t) override { ticked[code] = t; }
    void ShowResult(std::int16_t code, const std::string& text) override { results[code] = text; }
    void SetCaption(const std::string& text) override { caption = text; }
    void Close() override { closed = true; }

    std::map<std::int16_t, bool> ticked;
    std::map<std::int16_t, std::string> results;
    std::string caption;
    bool closed = false;
};

MidiBytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return MidiBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class JackGetAll : public JackEndToEnd {
protected:
    SteadyClock realClock;  // outlives the closing of the devices
};

TEST_F(JackGetAll, TheDefaultRunOfAnSY99SavesWhatTheSimulatorSent) {
    test::TempDir dir;
    const std::string name = Name("Get All Sim");
    const std::string record = dir.File("sent.syx");
    SimProcess sim({"--model", "99", "--name", name, "--record", record});
    ASSERT_TRUE(sim.WaitReady());
    ASSERT_TRUE(OpenPortsOf(name));
    Midi().SynthType = SynthSY99;
    ASSERT_TRUE(ConnectionAnswers());
    Sys().clock = &realClock;

    // 64 voices and 16 multis of two messages each, the sequencer setup and
    // the system setup.
    constexpr std::size_t Whole = 128 + 32 + 1 + 1;
    // A request or an answer that a busy server lets fall (a client late for
    // its period loses that period's MIDI) ends its kind, as a time-out in a
    // run raises no dialog: such a run is made again, as the user would.
    MidiBytes sent, saved;
    TickedAtStart view;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::size_t before = ReadFile(record).size();
        ASSERT_EQ(Reset_Sysex_Receive(), 0);
        s.ui.boxes.clear();
        s.ui.answers = {MsgAnswer::Yes};
        s.ui.dialogPaths = {dir.File("all.syx")};
        GetAllState state;
        view = TickedAtStart();
        const GetAllOutcome outcome = Get_All_Run(state, view);
        const MidiBytes recorded = ReadFile(record);
        sent.assign(recorded.begin() + static_cast<long>(before), recorded.end());
        saved = outcome == GetAllOutcome::Offered ? ReadFile(dir.File("all.syx")) : MidiBytes();
        if (test::SplitSysex(saved).size() == Whole) break;
    }

    EXPECT_TRUE(saved == sent) << "a file of " << saved.size() << " bytes, " << sent.size() << " sent";
    const auto messages = test::SplitSysex(saved);
    ASSERT_EQ(messages.size(), Whole);
    EXPECT_EQ(std::string(messages[160].begin() + 6, messages[160].begin() + 16), "LM  8101SS");
    EXPECT_EQ(std::string(messages[161].begin() + 6, messages[161].begin() + 16), "LM  8101SY");
    EXPECT_EQ(view.results[5].rfind(" 128  sysex received (", 0), 0u) << view.results[5];
    EXPECT_EQ(view.results[6].rfind(" 32  sysex received (", 0), 0u) << view.results[6];
    EXPECT_EQ(view.results.size(), 4u);
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text.rfind("Download of selected data completed successfully", 0), 0u)
        << s.ui.boxes[0].text;
    EXPECT_EQ(view.caption,
              Get_All_Size_Caption(static_cast<std::int32_t>(saved.size()), static_cast<std::int32_t>(Whole)));
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(Midi().SysexCollectState, 0);
}

}  // namespace
}  // namespace corvane
