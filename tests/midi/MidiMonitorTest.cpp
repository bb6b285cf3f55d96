// The MIDI monitor's program-wide state: its options, log, caption and
// enabled items, as the senders and the input path use them.
#include <gtest/gtest.h>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

// Each test starts and ends from a reset program state, so the first MIDI_Manager() call in a test
// loads the monitor afresh; the two wiring hooks count what reaches the window.
class MonitorTest : public ::testing::Test {
protected:
    MonitorTest() {
        ResetAllState();
        s.clock.stepPerRead = 0.01;
        // Log_Midi_Message adds lines only while this menu item is ticked, so the fixture ticks it
        // for the logging tests.
        s.ui.checked[MenuItem::MidiShowManager] = true;
        ProgramWiring().MIDI_Manager_Changed = [this] { ++changes; };
        ProgramWiring().Unload_MIDI_Manager = [this] { ++windowUnloads; };
    }
    ~MonitorTest() override { ResetAllState(); }

    test::ScopedServices s;
    int changes = 0, windowUnloads = 0;
};

// Option numbers 0 and 5 lie outside the monitor's options and read as false rather than failing.
TEST_F(MonitorTest, AFirstReferenceLoadsTheDesignedState) {
    const MidiMonitor& m = MIDI_Manager();
    EXPECT_TRUE(m.loaded);
    EXPECT_EQ(m.Caption, "Midi Manager");
    EXPECT_TRUE(m.Messages.empty());
    EXPECT_TRUE(Monitor_Option(OptionSendAsSysex));
    EXPECT_FALSE(Monitor_Option(OptionSendAsKeyPress));
    EXPECT_FALSE(Monitor_Option(OptionShowIncoming));
    EXPECT_TRUE(Monitor_Option(OptionShowOutgoing));
    EXPECT_FALSE(Monitor_Option(0));
    EXPECT_FALSE(Monitor_Option(5));
    for (bool enabled : m.Menu_Main_Enabled) EXPECT_TRUE(enabled);
    EXPECT_TRUE(m.Command1_Enabled);
}

// Eight setters run but only six notices arrive, so two calls, option 9 among them, change nothing
// the window is told of.
TEST_F(MonitorTest, ChangesReachTheWindowAndAnUnloadStartsAfresh) {
    Set_Monitor_Option(OptionSendAsKeyPress, true);
    Set_Monitor_Option(OptionSendAsSysex, false);
    Set_Monitor_Option(9, true);  // no such option: nothing
    Set_Monitor_Caption("3 sysex received ");
    Set_Monitor_Menu_Enabled(MonitorMenuChannel, false);
    Set_Monitor_Menu_Enabled(7, false);
    Set_Monitor_Send_Enabled(false);
    Log_Midi_Message("one");
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(MIDI_Manager().Caption, "3 sysex received ");
    EXPECT_FALSE(MIDI_Manager().Menu_Main_Enabled[MonitorMenuChannel]);
    EXPECT_TRUE(MIDI_Manager().Menu_Main_Enabled[MonitorMenuSend]);
    EXPECT_FALSE(MIDI_Manager().Command1_Enabled);

    // Unloading drops every change, so the next reference reloads the designed defaults checked
    // below.
    Unload_MIDI_Manager();
    EXPECT_EQ(windowUnloads, 1);
    EXPECT_TRUE(Monitor_Option(OptionSendAsSysex));
    EXPECT_FALSE(Monitor_Option(OptionSendAsKeyPress));
    EXPECT_EQ(MIDI_Manager().Caption, "Midi Manager");
    EXPECT_TRUE(MIDI_Manager().Messages.empty());
    EXPECT_TRUE(MIDI_Manager().Command1_Enabled);
}

// Closing the devices with the output on also unloads the monitor window and empties its log.
TEST_F(MonitorTest, ClosingTheDevicesUnloadsTheMonitor) {
    Log_Midi_Message("kept until the close");
    Midi().MidiOutputOn = -1;
    Close_Midi_Devices(-1);
    EXPECT_EQ(windowUnloads, 1);
    EXPECT_TRUE(MIDI_Manager().Messages.empty());
}

// New lines go in front with "\r\n" after each, and a line logged while the monitor is hidden is
// dropped, not kept for later.
TEST_F(MonitorTest, LinesGoInFrontOnlyWhileTheMonitorIsShown) {
    Log_Midi_Message("first");
    Log_Midi_Message("second");
    EXPECT_EQ(MIDI_Manager().Messages, "second\r\nfirst\r\n");

    s.ui.checked[MenuItem::MidiShowManager] = false;
    Log_Midi_Message("hidden");
    EXPECT_EQ(MIDI_Manager().Messages, "second\r\nfirst\r\n");
    s.ui.checked[MenuItem::MidiShowManager] = true;
    Log_Midi_Message("shown again");
    EXPECT_EQ(MIDI_Manager().Messages, "shown again\r\nsecond\r\nfirst\r\n");
}

// Worked trace: 9999 characters is under the 10000 cut, so "a\r\n" goes in front of all of it,
// giving 10002; at 10002 the next line keeps only the newest 1024, which are "a\r\n" and 1021 of
// the 'n's.
TEST_F(MonitorTest, ALogOf10000CharactersKeepsItsNewest1024) {
    std::string& log = MIDI_Manager().Messages;
    log = std::string(1024, 'n') + std::string(9999 - 1024, 'o');
    Log_Midi_Message("a");
    EXPECT_EQ(log.size(), 10002u);  // 9999 kept whole

    Log_Midi_Message("b");
    EXPECT_EQ(log, "b\r\n" + std::string("a\r\n") + std::string(1024 - 3, 'n'));
}

// Each change of the log says what went in front and how much of the log
// before it stayed behind: the window shows that alone.
TEST_F(MonitorTest, EachChangeRecordsWhatWentInFrontAndWhatStayed) {
    // added is the new line plus its "\r\n", capped at 32000; kept is how much of the old log
    // follows it, at most 32000 minus added. Example: 31990 + 2 = 31992 added leaves 8 of the 500
    // kept.
    struct Case {
        std::size_t before;  // characters logged before
        std::size_t line;    // the new line's length
        std::size_t added, kept;
    };
    const Case cases[] = {
        {0, 5, 7, 0},            // the first line
        {9999, 3, 5, 9999},      // under the cut: all stays
        {10000, 3, 5, 1024},     // at the cut: the newest 1024 stay
        {31000, 3, 5, 1024},     // a log over the cut, however long
        {500, 31990, 31992, 8},  // the box's limit cuts the log's end
        {500, 40000, 32000, 0},  // ... and a longer line's own end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.line));
        // Unloading starts each case from a fresh monitor, so LogChanges is compared with the
        // count read just before the call.
        Unload_MIDI_Manager();
        MIDI_Manager().Messages = std::string(c.before, 'o');
        const std::uint64_t count = MIDI_Manager().LogChanges;
        const std::string old = MIDI_Manager().Messages;
        Log_Midi_Message(std::string(c.line, 'n'));
        const MidiMonitor& m = MIDI_Manager();
        EXPECT_EQ(m.LogChanges, count + 1);
        EXPECT_EQ(m.LogAdded, c.added);
        EXPECT_EQ(m.LogKept, c.kept);
        ASSERT_EQ(m.Messages.size(), c.added + c.kept);
        // Comparing only the first added characters covers the capped case, where the line's
        // "\r\n" and its end are cut.
        EXPECT_EQ(m.Messages.substr(0, c.added), (std::string(c.line, 'n') + "\r\n").substr(0, c.added));
        EXPECT_EQ(m.Messages.substr(c.added), old.substr(0, c.kept));
    }
}

// An empty byte count gives the prefix alone, with no trailing blank.
TEST_F(MonitorTest, ALongMessagesLineListsItsBytesInDecimalEachFollowedByABlank) {
    const std::uint8_t bytes[] = {0xF0, 0x43, 0, 9, 10, 99, 100, 255, 0xF7};
    EXPECT_EQ(LongMessageLogText("Long Sysex sent: ", bytes, std::size(bytes)),
              "Long Sysex sent: 240 67 0 9 10 99 100 255 247 ");
    EXPECT_EQ(LongMessageLogText("Long Sysex recd: ", bytes, 0), "Long Sysex recd: ");
}

// A line of 40000 characters is cut to its first 32000 and leaves no room for any older line.
TEST_F(MonitorTest, TheLogHoldsAtMost32000CharactersTheNewestFirst) {
    Log_Midi_Message("old");
    Log_Midi_Message(std::string(31990, 'x'));
    EXPECT_EQ(MIDI_Manager().Messages, std::string(31990, 'x') + "\r\nold\r\n");
    Log_Midi_Message(std::string(40000, 'y'));
    EXPECT_EQ(MIDI_Manager().Messages, std::string(32000, 'y'));
}

}  // namespace
}  // namespace corvane
