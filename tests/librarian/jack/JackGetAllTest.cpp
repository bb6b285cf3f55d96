// A get-all run with the default ticks over JACK, on the real clock, from
// the simulated SY99 running as its own program: the file saved at its end
// holds what the simulator sent, byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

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
    // A run with the default ticks against a simulated SY99 started with
    // `simArgs`: the file it saves holds what the simulator sent, byte for
    // byte, in the items' order, with its voices, multis, sequencer setup and
    // system setup. `timedOut`: the item whose wait the simulator's held
    // answer times out (0: none), which its result and the save question
    // name; with none, the question is that of a completed download.
    void DefaultRunSavesWhatTheSimulatorSent(std::vector<std::string> simArgs, std::int16_t timedOut = 0) {
        test::TempDir dir;
        const std::string name = Name("Get All Sim");
        const std::string record = dir.File("sent.syx");
        for (const char* a : {"--model", "99", "--name"}) simArgs.emplace_back(a);
        simArgs.push_back(name);
        simArgs.insert(simArgs.end(), {"--record", record});
        SimProcess sim(simArgs);
        ASSERT_TRUE(sim.WaitReady());
        ASSERT_TRUE(OpenPortsOf(name));
        Midi().SynthType = SynthSY99;
        ASSERT_TRUE(ConnectionAnswers());
        Sys().clock = &realClock;

        // 64 voices and 16 multis of two messages each, the sequencer setup
        // and the system setup.
        constexpr std::size_t Whole = 128 + 32 + 1 + 1;
        // A request or an answer that a busy server lets fall (a client late
        // for its period loses that period's MIDI) ends its kind, as a
        // time-out in a run raises no dialog: such a run is made again, as
        // the user would, once what the last one asked for has all come and
        // been taken out of the input, so that no answer of one attempt
        // reaches the next. So is a run in which a wait other than the one
        // held back timed out, though its answer then came in time for the
        // file.
        MidiBytes sent, saved;
        TickedAtStart view;
        std::string failures;
        const auto timedOutItems = [&view] {
            std::string items;
            for (const auto& [code, text] : view.results)
                if (text.find("timed out") != std::string::npos) items += " " + std::to_string(code);
            return items;
        };
        const std::string expectedTimedOut = timedOut ? " " + std::to_string(timedOut) : "";
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (attempt > 0) {
                ASSERT_NO_FATAL_FAILURE(WaitQuiet(sim, record));
            }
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
            const std::size_t got = test::SplitSysex(saved).size();
            if (got == Whole && saved == sent && timedOutItems() == expectedTimedOut) break;
            failures += "attempt " + std::to_string(attempt) + ": " + std::to_string(got) + " messages saved, " +
                        std::to_string(test::SplitSysex(sent).size()) + " sent" +
                        (saved == sent ? "" : ", the file differs from what was sent") +
                        ", timed out:" + timedOutItems() + "\n";
        }

        EXPECT_TRUE(saved == sent) << "a file of " << saved.size() << " bytes, " << sent.size() << " sent\n"
                                   << failures;
        const auto messages = test::SplitSysex(saved);
        ASSERT_EQ(messages.size(), Whole) << failures;
        EXPECT_EQ(std::string(messages[160].begin() + 6, messages[160].begin() + 16), "LM  8101SS");
        EXPECT_EQ(std::string(messages[161].begin() + 6, messages[161].begin() + 16), "LM  8101SY");
        EXPECT_EQ(view.results[5].rfind(" 128  sysex received (", 0), 0u) << view.results[5];
        EXPECT_EQ(view.results[6].rfind(" 32  sysex received (", 0), 0u) << view.results[6];
        EXPECT_EQ(view.results.size(), 4u);
        EXPECT_EQ(timedOutItems(), expectedTimedOut) << failures;
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        const std::string start =
            timedOut ? "Download of selected data ended short - timed out: " + Get_All_Item_Name(timedOut) + "\r\n"
                     : std::string("Download of selected data completed successfully  \r\n");
        EXPECT_EQ(s.ui.boxes[0].text.rfind(start, 0), 0u) << s.ui.boxes[0].text;
        EXPECT_EQ(view.caption,
                  Get_All_Size_Caption(static_cast<std::int32_t>(saved.size()), static_cast<std::int32_t>(Whole)));
        EXPECT_TRUE(view.closed);
        EXPECT_EQ(Midi().SysexCollectState, 0);
    }

    // Waits until the simulator holds no reply back and has sent nothing
    // for a while, then takes whatever is still on its way out of the input.
    void WaitQuiet(SimProcess& sim, const std::string& record) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::size_t size = ReadFile(record).size();
        for (int quiet = 0; quiet < 5;) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the simulator never fell quiet";
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::size_t now = ReadFile(record).size();
            quiet = sim.Ask("pending") == "pending 0" && now == size ? quiet + 1 : 0;
            size = now;
        }
        Receive(std::numeric_limits<std::size_t>::max(), 500);
    }

    SteadyClock realClock;  // outlives the closing of the devices
};

TEST_F(JackGetAll, TheDefaultRunOfAnSY99SavesWhatTheSimulatorSent) {
    DefaultRunSavesWhatTheSimulatorSent({});
}

// The sequencer setup's answer held 1.5 s, half as long again as its
// time-out: it comes during the system setup's wait, and is kept in its
// place; the sequencer setup's result and the save question say that its
// wait timed out.
TEST_F(JackGetAll, AnAnswerLateByAWholeTimeOutIsSavedInItsPlace) {
    DefaultRunSavesWhatTheSimulatorSent({"--hold", "SS:0:1.5"}, 11);
}

}  // namespace
}  // namespace corvane
