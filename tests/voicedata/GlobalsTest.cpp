/*
 * Checks that Initialise_Globals fills the program's global tables, sets its start values and
 * calls the other start-up hooks in a fixed order. The fixture clears all state, swaps three
 * Wiring hooks for lambdas that append a tag to `order`, then runs Initialise_Globals once, so
 * each test reads the tables that call built. StartValues and ProgramDirAlwaysEndsWithOneSeparator
 * call it a second time. Expected tables are either written out literally or rebuilt from a rule
 * or from runs. They are compared entry by entry, with the index streamed into each failure
 * message.
 */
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
        // State is reset before the hooks are installed, so the reset cannot undo them and
        // Initialise_Globals starts from a fresh program.
        ResetAllState();
        Wiring& w = ProgramWiring();
        w.Initialise_Algorithm_Table = [this] { order.push_back("algorithms"); };
        // The hook checks the last cutoff text at the moment it runs: if that entry is still
        // empty, it records "waves-early", and the order test then fails.
        w.Initialise_Wave_Names = [this] {
            // The wave names come after the other tables.
            order.push_back(ProgramGlobals().CutoffFreqTexts[127].empty() ? "waves-early" : "waves");
        };
        w.Show_Main_Window = [this] { order.push_back("show"); };
        // The hooks must already be set here, because each one runs inside this call.
        Initialise_Globals("/opt/corvane");
    }
    // Reset again after each test, so values a test changed do not carry into the next.
    void TearDown() override { ResetAllState(); }
    // Tags appended by the hooks, in the order they ran.
    std::vector<std::string> order;
};

TEST_F(GlobalsTest, CallsOtherSubsystemsInOrder) {
    // A missing, repeated or out-of-order hook makes the vectors differ.
    EXPECT_EQ(order, (std::vector<std::string>{"algorithms", "waves", "show"}));
}

TEST_F(GlobalsTest, ProgramDirAlwaysEndsWithOneSeparator) {
    // Given "/opt/corvane", one separator is appended, and the help file path is the directory
    // plus "Corvane.html".
    EXPECT_EQ(ProgramGlobals().ProgramDir, "/opt/corvane/");
    EXPECT_EQ(ProgramGlobals().HelpFile, "/opt/corvane/Corvane.html");
    // Called again with the separator already present: the result must stay "/opt/corvane/", not
    // gain a second slash.
    Initialise_Globals("/opt/corvane/");
    EXPECT_EQ(ProgramGlobals().ProgramDir, "/opt/corvane/");
}

// Every start value, set again over values left from before.
TEST_F(GlobalsTest, StartValues) {
    Globals& g = ProgramGlobals();
    MidiState& ms = Midi();
    // Each field first gets a value other than its start value, so any field Initialise_Globals
    // leaves alone fails its check instead of passing on a default.
    g.CurrentFileTitle = "old.dat";
    g.CurrentFileDir = "/old/";
    g.NewLine = "\n";
    // Chained assignment sets all three fields to 7.
    g.MidiInBufferCount = g.MidiInBufferSize = g.SysexStoreStep = 7;
    g.RequestMemoryType = g.LastEditorButton = 7;
    g.PrevPointIndex.fill(7);
    ms.DumpsExpected = ms.SynthDeviceNo = ms.SynthTxChannel = ms.SynthRxChannel = 7;
    Initialise_Globals("/opt/corvane");

    EXPECT_EQ(g.ProgramDir, "/opt/corvane/");
    EXPECT_EQ(g.HelpFile, "/opt/corvane/Corvane.html");
    EXPECT_EQ(g.CurrentFileTitle, "");
    EXPECT_EQ(g.CurrentFileDir, "");
    EXPECT_EQ(ms.DumpsExpected, -1);
    EXPECT_EQ(g.NewLine, "\r\n");
    EXPECT_EQ(g.MidiInBufferCount, 3);
    EXPECT_EQ(g.MidiInBufferSize, 2048);
    EXPECT_EQ(g.SysexStoreStep, 16384);
    EXPECT_EQ(ms.SynthDeviceNo, -1);
    EXPECT_EQ(ms.SynthTxChannel, -1);
    EXPECT_EQ(ms.SynthRxChannel, -1);
    EXPECT_EQ(g.RequestMemoryType, 0);
    EXPECT_EQ(g.LastEditorButton, -1);
    // Only entries 1 through 5 are checked; `i` is shown on failure.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(g.PrevPointIndex[static_cast<std::size_t>(i)], 0) << i;
}

// Notes 0-128 by the rule: pitch class, then the octave (n div 12) - 2;
// entries 129-150 empty.
TEST_F(GlobalsTest, NoteNames) {
    // Pitch class names, indexed by n % 12.
    const char* classes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const auto& t = ProgramGlobals().NoteNames;
    ASSERT_EQ(t.size(), 151u);
    for (int n = 0; n <= 150; ++n) {
        // For n = 60: classes[0] is "C" and 60 / 12 - 2 is 3, giving "C3". For n = 11: "B" and 0 -
        // 2, giving "B-2". Integer division makes notes 0-11 octave -2.
        const std::string name = n > 128 ? "" : classes[n % 12] + std::to_string(n / 12 - 2);
        EXPECT_EQ(t[static_cast<std::size_t>(n)], name) << n;
    }
    // Literal spot checks that do not use the rule above, so a mistake shared by that rule and the
    // code under test still shows.
    const struct {
        int note;
        const char* name;
    } examples[] = {{0, "C-2"}, {3, "D#-2"}, {9, "A-2"},  {11, "B-2"},  {12, "C-1"}, {24, "C0"},
                    {59, "B2"}, {60, "C3"},  {127, "G8"}, {128, "G#8"}, {129, ""},   {150, ""}};
    for (const auto& c : examples) EXPECT_EQ(t[static_cast<std::size_t>(c.note)], c.name) << c.note;
}

TEST_F(GlobalsTest, CutoffTexts) {
    // All 128 expected texts are given literally; the size assertion below fails on an extra or
    // missing entry before any element is compared.
    const std::vector<std::string> texts = {
        /*   0-7   */ "0.000", "1.000", "1.756", "3.082", "5.415", "9.506", "16.69", "29.29",
        /*   8-15  */ "51.40", "54.10", "56.98", "59.92", "63.09", "66.38", "69.91", "73.56",
        /*  16-23  */ "77.74", "81.45", "85.81", "90.29", "95.01", "100.1", "105.3", "110.7",
        /*  24-31  */ "116.6", "122.7", "129.1", "136.0", "143.1", "150.7", "158.5", "166.9",
        /*  32-39  */ "175.5", "184.8", "194.6", "204.6", "215.4", "226.7", "238.7", "251.2",
        /*  40-47  */ "264.3", "278.3", "292.8", "308.3", "324.4", "341.4", "359.5", "378.1",
        /*  48-55  */ "398.2", "419.4", "441.1", "464.4", "488.7", "514.1", "541.2", "569.3",
        /*  56-63  */ "599.5", "630.9", "664.5", "699.2", "735.1", "774.3", "814.8", "857.6",
        /*  64-71  */ "902.7", "950.3", "1.000", "1.052", "1.108", "1.167", "1.228", "1.292",
        /*  72-79  */ "1.359", "1.431", "1.507", "1.585", "1.669", "1.756", "1.847", "1.994",
        /*  80-87  */ "2.047", "2.155", "2.269", "2.388", "2.514", "2.643", "2.785", "2.930",
        /*  88-95  */ "3.085", "3.243", "3.417", "3.596", "3.786", "3.982", "4.191", "4.415",
        /*  96-103 */ "4.646", "4.886", "5.144", "5.412", "5.693", "5.996", "6.314", "6.649",
        /* 104-111 */ "6.982", "7.357", "7.732", "8.157", "8.585", "9.015", "9.510", "10.01",
        /* 112-119 */ "10.52", "11.08", "11.64", "12.27", "12.90", "13.61", "14.28", "15.02",
        /* 120-127 */ "15.88", "16.68", "17.61", "18.45", "19.47", "20.59", "21.52", "22.43",
    };
    const auto& t = ProgramGlobals().CutoffFreqTexts;
    ASSERT_EQ(t.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(t[i], texts[i]) << i;
}

// Entries 0-200; every entry no run lists is 0.
TEST_F(GlobalsTest, GraphParamNumbers) {
    const struct {
        // For example, {3, 8, 1} gives entries 3..8 the values 1..6, and {81, 85, 80} gives
        // entries 81..85 the values 80..84.
        int first, last, value;  // entries first..last hold value, value + 1, ...
    } runs[] = {{1, 1, 13},    {2, 2, 0},     {3, 8, 1},     {9, 9, 14},    {10, 15, 6},   {20, 28, 27},
                {32, 35, 1},   {39, 43, 5},   {52, 57, 3},   {59, 65, 9},   {70, 70, 1},   {71, 78, 17},
                {81, 85, 80},  {90, 91, 85},  {102, 105, 6}, {109, 113, 10}, {121, 128, 88}};
    // Entries 0..200 start at 0; entry 0 and gaps such as 16-19 keep it.
    std::vector<int> expected(201, 0);
    for (const auto& r : runs)
        for (int e = r.first; e <= r.last; ++e) expected[static_cast<std::size_t>(e)] = r.value + e - r.first;
    const auto& t = ProgramGlobals().GraphParamNumbers;
    ASSERT_EQ(t.size(), expected.size());
    for (std::size_t e = 0; e < expected.size(); ++e) EXPECT_EQ(t[e], expected[e]) << "entry " << e;
}

TEST_F(GlobalsTest, MidiMessageNames) {
    // Entry 0 is empty in both lists.
    const std::vector<std::string> channel = {"",           "Note Off",       "Note On",
                                              "Key Aftertouch", "Control Change", "Program Change",
                                              "Channel Aftertouch", "Pitch Bend", "System Message"};
    const std::vector<std::string> system = {"",
                                             "System Exclusive",
                                             "MTC Quarter Frame",
                                             "Song Position Pointer",
                                             "Song Select",
                                             "Undefined",
                                             "Undefined",
                                             "Tune Request",
                                             "System Exclusive End",
                                             "Timing Clock",
                                             "Undefined",
                                             "Start",
                                             "Continue",
                                             "Stop",
                                             "Undefined",
                                             "Active Sensing",
                                             "System Reset"};
    const auto& c = ProgramGlobals().MidiChannelMessageNames;
    const auto& s = ProgramGlobals().MidiSystemMessageNames;
    // Both tables are copied into vectors so that == compares them element by element, whatever
    // container the globals use.
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.end()), channel);
    EXPECT_EQ(std::vector<std::string>(s.begin(), s.end()), system);
}

TEST_F(GlobalsTest, VoiceLengthTable) {
    const auto& t = ProgramGlobals().VoiceLengthTable;
    const std::vector<int> voices = {466, 832, 1564, 466, 832, 221, 342, 584, 587, 1074, 588};
    const std::vector<int> extras = {108, 115, 129, 108, 115, 108, 115, 129, 115, 129, 632};
    // Entries 0-10 take the first list and entries 11-21 the second, both indexed by the same m.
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
    // 22 entries checked in the loop plus 4 singles make 26, so any other nonzero entry in the
    // table fails this count.
    EXPECT_EQ(nonzero, 26);
}

}  // namespace
}  // namespace corvane
