#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        Wiring& w = ProgramWiring();
        w.Initialise_Algorithm_Table = [this] { order.push_back("algorithms"); };
        w.Initialise_Wave_Names = [this] {
            // The wave names come after the other tables.
            order.push_back(ProgramGlobals().CutoffFreqTexts[127].empty() ? "waves-early" : "waves");
        };
        w.Show_Main_Window = [this] { order.push_back("show"); };
        Initialise_Globals("/opt/corvane");
    }
    void TearDown() override { ResetAllState(); }
    std::vector<std::string> order;
};

TEST_F(GlobalsTest, CallsOtherSubsystemsInOrder) {
    EXPECT_EQ(order, (std::vector<std::string>{"algorithms", "waves", "show"}));
}

TEST_F(GlobalsTest, ProgramDirAlwaysEndsWithOneSeparator) {
    EXPECT_EQ(ProgramGlobals().ProgramDir, "/opt/corvane/");
    EXPECT_EQ(ProgramGlobals().HelpFile, "/opt/corvane/Corvane.html");
    Initialise_Globals("/opt/corvane/");
    EXPECT_EQ(ProgramGlobals().ProgramDir, "/opt/corvane/");
}

TEST_F(GlobalsTest, StartValues) {
    const Globals& g = ProgramGlobals();
    EXPECT_EQ(g.CurrentFileTitle, "");
    EXPECT_EQ(Midi().DumpsExpected, -1);
    EXPECT_EQ(g.NewLine, "\r\n");
    EXPECT_EQ(g.MidiInBufferCount, 3);
    EXPECT_EQ(g.MidiInBufferSize, 2048);
    EXPECT_EQ(g.SysexStoreStep, 16384);
    EXPECT_EQ(Midi().SynthDeviceNo, -1);
    EXPECT_EQ(Midi().SynthTxChannel, -1);
    EXPECT_EQ(Midi().SynthRxChannel, -1);
    EXPECT_EQ(g.RequestMemoryType, 0);
    EXPECT_EQ(g.LastEditorButton, -1);
}

TEST_F(GlobalsTest, NoteNames) {
    const struct {
        int note;
        const char* name;
    } cases[] = {{0, "C-2"}, {3, "D#-2"}, {9, "A-2"},  {11, "B-2"},  {12, "C-1"}, {24, "C0"},
                 {59, "B2"}, {60, "C3"},  {127, "G8"}, {128, "G#8"}, {129, ""},   {150, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ProgramGlobals().NoteNames[static_cast<std::size_t>(c.note)], c.name) << c.note;
}

TEST_F(GlobalsTest, CutoffTexts) {
    const auto& t = ProgramGlobals().CutoffFreqTexts;
    EXPECT_EQ(t[0], "0.000");
    EXPECT_EQ(t[65], "950.3");
    EXPECT_EQ(t[66], "1.000");
    EXPECT_EQ(t[1], t[66]);
    EXPECT_EQ(t[2], t[77]);
    EXPECT_EQ(t[127], "22.43");
    for (const auto& s : t) EXPECT_EQ(s.size(), 5u) << s;
}

TEST_F(GlobalsTest, GraphParamNumbers) {
    const auto& t = ProgramGlobals().GraphParamNumbers;
    const struct {
        int entry, value;
    } cases[] = {{0, 0},   {1, 13},  {2, 0},   {3, 1},   {8, 6},   {9, 14},   {15, 11},  {16, 0},   {20, 27},
                 {28, 35}, {32, 1},  {43, 9},  {52, 3},  {65, 15}, {70, 1},   {71, 17},  {78, 24},  {81, 80},
                 {85, 84}, {90, 85}, {91, 86}, {102, 6}, {105, 9}, {113, 14}, {121, 88}, {128, 95}, {200, 0}};
    for (const auto& c : cases) EXPECT_EQ(t[static_cast<std::size_t>(c.entry)], c.value) << c.entry;
}

TEST_F(GlobalsTest, MidiMessageNames) {
    EXPECT_EQ(ProgramGlobals().MidiChannelMessageNames[1], "Note Off");
    EXPECT_EQ(ProgramGlobals().MidiChannelMessageNames[8], "System Message");
    EXPECT_EQ(ProgramGlobals().MidiSystemMessageNames[1], "System Exclusive");
    EXPECT_EQ(ProgramGlobals().MidiSystemMessageNames[8], "System Exclusive End");
    EXPECT_EQ(ProgramGlobals().MidiSystemMessageNames[15], "Active Sensing");
    EXPECT_EQ(ProgramGlobals().MidiSystemMessageNames[16], "System Reset");
}

TEST_F(GlobalsTest, VoiceLengthTable) {
    const auto& t = ProgramGlobals().VoiceLengthTable;
    const std::vector<int> voices = {466, 832, 1564, 466, 832, 221, 342, 584, 587, 1074, 588};
    const std::vector<int> extras = {108, 115, 129, 108, 115, 108, 115, 129, 115, 129, 632};
    for (std::size_t m = 0; m < 11; ++m) {
        EXPECT_EQ(t[m], voices[m]);
        EXPECT_EQ(t[11 + m], extras[m]);
    }
    EXPECT_EQ(t[31], 203);
    EXPECT_EQ(t[41], 145);
    EXPECT_EQ(t[42], 58);
    EXPECT_EQ(t[43], 44);
    int nonzero = 0;
    for (auto v : t) nonzero += v != 0;
    EXPECT_EQ(nonzero, 26);
}

}  // namespace
}  // namespace corvane
