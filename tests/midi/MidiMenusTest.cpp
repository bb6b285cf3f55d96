// The MIDI menus and the device switches, on the virtual bus, with a front
// panel and a MIDI file player that stand in for their windows.
#include <gtest/gtest.h>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMenus.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiSenders.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

// The one device every test in this file lists, opens and sends to.
constexpr const char* Device = "SY99";

// The player's load and unload as its window does them: the load takes the
// output while it is on, the unload closes the sequencer, unticks its item
// through the menu and gives the output back.
struct FakePlayer {
    bool loaded = false;
    bool unloading = false;
    int sequencerCloses = 0;

    // With the output on, the load marks the output as closed and held by the player, then turns
    // it off through the menu switch. With the output already off it records 0, so the unload will
    // not turn it back on.
    void Load() {
        loaded = true;
        MidiState& ms = Midi();
        if (ms.MidiOutputOn) {
            ms.PlayerClosedOutput = -1;
            ms.PlayerHoldsOutput = -1;
            Midi_Control_Menu(MidiOutputSwitch);
        } else {
            ms.PlayerClosedOutput = 0;
        }
    }
    // The unloading flag makes a nested call, reached while the menu switch below is still
    // running, return at once. Loaded is cleared only after the switch returns.
    void Unload() {
        if (!loaded || unloading) return;
        unloading = true;
        ++sequencerCloses;
        Midi_Control_Menu(MidiFilePlayerSwitch);
        // The output is switched back only when the load was the one that took it.
        if (Midi().PlayerClosedOutput == -1) Midi_Control_Menu(MidiOutputSwitch);
        loaded = false;
        unloading = false;
    }
};

class MidiMenusTest : public ::testing::Test {
protected:
    MidiMenusTest() {
        ResetAllState();
        ProgramGlobals().MidiInBufferCount = 3;
        ProgramGlobals().MidiInBufferSize = 2048;
        ProgramGlobals().SysexStoreStep = 16384;
        // The fixture fixes the synth's device number and receive channel before any test sends.
        Midi().SynthDeviceNo = 3;
        Midi().SynthRxChannel = 0;
        s.clock.stepPerRead = 0.01;
        Sys().midi = &midi;

        Wiring& w = ProgramWiring();
        w.Show_Front_Panel = [this] { frontPanel = true; };
        // The front-panel unload also unticks its menu item, as the panel's own window would.
        w.Unload_Front_Panel = [this] {
            frontPanel = false;
            s.ui.checked[MenuItem::MidiShowFrontPanel] = false;
        };
        w.Load_Play_midifile = [this] { player.Load(); };
        w.Unload_Play_midifile = [this] { player.Unload(); };
        // Closing the MIDI file device counts as one sequencer close of the player.
        w.Close_Midi_File_Device = [this] { ++player.sequencerCloses; };
        // The monitor unload records whether the monitor was still visible when it ran.
        w.Unload_MIDI_Manager = [this] { monitorShownAtUnload = MIDI_Manager().visible; };

        bus().AddDevice(Device);
        std::int32_t outs = 0, ins = 0;
        List_Midi_Devices(outs, ins);
        Midi().MidiOutDeviceId = 0;
        Midi().MidiInDeviceId = 0;
        // The fixture lists the one device and opens it as input and output 0. Pending
        // notifications are then drained, so each test sees only what it causes.
        EXPECT_EQ(Open_Midi_Devices(0, 0), 0);
        MidiInNotification n;
        while (midi.InPeekNotification(n)) {
        }
    }
    ~MidiMenusTest() override {
        // Closing first is harmless when a test has already closed, because a second close does
        // nothing.
        Close_Midi_Devices(-1);
        ResetAllState();
    }

    test::VirtualMidiBus& bus() { return midi.Bus(); }
    // Looking an item up through operator[] adds it to the map. Tests that need an item never to
    // have been touched check count instead.
    bool Ticked(MenuItem item) { return s.ui.checked[item]; }
    bool Enabled(MenuItem item) { return s.ui.MenuEnabled(item); }
    // The bus decides whether the device is open, regardless of the program's flags.
    bool OutputOpen() { return bus().openOutputs.count(Device) > 0; }

    // An edit of element 1's output (group 3, parameter 8) with its audition
    // note: stored, sent, auditioned and the page keyed while the output is
    // on. The number of messages the device received.
    std::size_t Edit(int value) {
        const std::size_t before = bus().Sent(Device).size();
        std::int16_t high = 0, low = static_cast<std::int16_t>(value);
        // The value goes in as the low part with high 0. The test checks that the edit is stored
        // in SlotElementHeaders[2][8] whatever the output state, then counts what reached the
        // device.
        Send_Parameter_Change(3, 32, 0, 8, high, low, -1);
        EXPECT_EQ(Loaded().SlotElementHeaders[2][8], value);
        return bus().Sent(Device).size() - before;
    }

    // Bytes sent by the synthesizer arrive at the program's input.
    bool InputArrives() {
        // All notifications are drained so none is left for a later check. The result is true if
        // any of them is short data.
        bus().Deliver(Device, {0x90, 0x3C, 0x40});
        MidiInNotification n;
        bool arrived = false;
        while (midi.InPeekNotification(n)) arrived = arrived || n.id == MM_MIM_DATA;
        return arrived;
    }

    // Send, front panel, player and settings in the main menu, and send, channel and command in
    // the monitor, follow the output state. Receive stays enabled either way.
    void ExpectOutputItems(bool on) {
        for (MenuItem item :
             {MenuItem::MidiSend, MenuItem::MidiShowFrontPanel, MenuItem::MidiShowPlayer, MenuItem::MidiSettings})
            EXPECT_EQ(Enabled(item), on) << static_cast<int>(item);
        EXPECT_EQ(MIDI_Manager().Menu_Main_Enabled[MonitorMenuSend], on);
        EXPECT_EQ(MIDI_Manager().Menu_Main_Enabled[MonitorMenuChannel], on);
        EXPECT_EQ(MIDI_Manager().Command1_Enabled, on);
        EXPECT_TRUE(MIDI_Manager().Menu_Main_Enabled[MonitorMenuReceive]);
        EXPECT_TRUE(Enabled(MenuItem::MidiReceive));
    }

    test::ScopedServices s;
    test::VirtualMidiDevices midi;
    bool frontPanel = false;
    FakePlayer player;
    bool monitorShownAtUnload = false;
};

TEST_F(MidiMenusTest, OpeningSwitchesTheMenusOnAndClosingOff) {
    for (MenuItem item : {MenuItem::MidiSend, MenuItem::MidiReceive, MenuItem::MidiOptions, MenuItem::MidiSettings})
        EXPECT_TRUE(Enabled(item));
    for (MenuItem item : {MenuItem::MidiInput, MenuItem::MidiOutput, MenuItem::MidiShowManager}) {
        EXPECT_TRUE(Ticked(item));
        EXPECT_TRUE(Enabled(item));
    }
    // The configure item is never written, neither by opening nor by closing.
    EXPECT_EQ(s.ui.enabled.count(MenuItem::MidiConfigure), 0u);
    EXPECT_EQ(s.ui.checked.count(MenuItem::MidiConfigure), 0u);
    EXPECT_TRUE(MIDI_Manager().visible);

    Midi_Control_Menu(FrontPanelSwitch);
    ASSERT_TRUE(frontPanel);
    EXPECT_TRUE(Ticked(MenuItem::MidiShowFrontPanel));
    // Closing also unloads the front panel, which unticks it, and hides the monitor before the
    // monitor's own unload runs.
    Close_Midi_Devices(-1);

    for (MenuItem item : {MenuItem::MidiSend, MenuItem::MidiReceive, MenuItem::MidiOptions, MenuItem::MidiSettings})
        EXPECT_FALSE(Enabled(item));
    for (MenuItem item : {MenuItem::MidiInput, MenuItem::MidiOutput, MenuItem::MidiShowManager}) {
        EXPECT_FALSE(Ticked(item));
        EXPECT_FALSE(Enabled(item));
    }
    EXPECT_EQ(s.ui.enabled.count(MenuItem::MidiConfigure), 0u);
    EXPECT_FALSE(frontPanel);
    EXPECT_FALSE(Ticked(MenuItem::MidiShowFrontPanel));
    EXPECT_FALSE(monitorShownAtUnload);
}

TEST_F(MidiMenusTest, ClosingTheDevicesUnloadsThePlayerWithoutReopeningTheOutput) {
    // Loading the player with the output on closes the output. The close below then unloads the
    // player, whose unload would switch the output back on; it must stay closed.
    Midi_Control_Menu(MidiFilePlayerSwitch);
    ASSERT_TRUE(player.loaded);
    Close_Midi_Devices(-1);
    EXPECT_FALSE(player.loaded);
    EXPECT_FALSE(Ticked(MenuItem::MidiShowPlayer));
    EXPECT_FALSE(OutputOpen());
    EXPECT_EQ(Midi().MidiOutputOn, 0);
    EXPECT_EQ(Midi().MidiOutHandle, 0u);
    EXPECT_FALSE(Ticked(MenuItem::MidiOutput));
}

TEST_F(MidiMenusTest, InputOffStopsTheDeviceButNotTheInputLoop) {
    // Switched off, the device stops delivering, but MidiInputOn stays -1. Only the receive items
    // in the menu and the monitor are disabled.
    Midi_Control_Menu(MidiInputSwitch);
    EXPECT_FALSE(InputArrives());
    EXPECT_EQ(Midi().MidiInputOn, -1);
    EXPECT_FALSE(Ticked(MenuItem::MidiInput));
    EXPECT_FALSE(Enabled(MenuItem::MidiReceive));
    EXPECT_FALSE(MIDI_Manager().Menu_Main_Enabled[MonitorMenuReceive]);
    // The output side is left as it was.
    EXPECT_TRUE(Enabled(MenuItem::MidiSend));

    Midi_Control_Menu(MidiInputSwitch);
    EXPECT_TRUE(InputArrives());
    EXPECT_TRUE(Ticked(MenuItem::MidiInput));
    EXPECT_TRUE(Enabled(MenuItem::MidiReceive));
    EXPECT_TRUE(MIDI_Manager().Menu_Main_Enabled[MonitorMenuReceive]);
}

TEST_F(MidiMenusTest, OutputOffSendsNothingAndKeepsTheDeviceUntilThePlayerHeldIt) {
    Midi_Control_Menu(FrontPanelSwitch);
    // The player has never held the output, so switching off only clears the flag. The device
    // stays open, the switch stays enabled, and the front panel is unloaded.
    Midi_Control_Menu(MidiOutputSwitch);
    EXPECT_EQ(Midi().MidiOutputOn, 0);
    EXPECT_TRUE(OutputOpen());
    EXPECT_FALSE(Ticked(MenuItem::MidiOutput));
    EXPECT_TRUE(Enabled(MenuItem::MidiOutput));
    ExpectOutputItems(false);
    EXPECT_FALSE(frontPanel);

    // The edit is stored; no message, audition note or page goes out.
    EXPECT_EQ(Edit(5), 0u);
    Key_Number_On_Synth(221);
    Play_Audition_Arpeggio();
    // Neither the key number nor the audition arpeggio tries a send while the output is off.
    EXPECT_EQ(bus().sendAttempts, 0);

    Midi_Control_Menu(MidiOutputSwitch);
    EXPECT_EQ(Midi().MidiOutputOn, -1);
    EXPECT_TRUE(Ticked(MenuItem::MidiOutput));
    ExpectOutputItems(true);
    EXPECT_EQ(Edit(6), 9u);  // the change, three audition messages, five switches
}

TEST_F(MidiMenusTest, ThePlayerHoldsTheOutputWhileItsWindowIsOpen) {
    Midi_Control_Menu(FrontPanelSwitch);
    // With the output on, the player takes it: the device is closed and the output switch, send
    // and front panel are disabled. The player's own item stays enabled.
    Midi_Control_Menu(MidiFilePlayerSwitch);
    ASSERT_TRUE(player.loaded);
    EXPECT_TRUE(Ticked(MenuItem::MidiShowPlayer));
    EXPECT_FALSE(OutputOpen());
    EXPECT_EQ(Midi().MidiOutHandle, 0u);
    EXPECT_EQ(Midi().MidiOutputOn, 0);
    EXPECT_FALSE(Ticked(MenuItem::MidiOutput));
    EXPECT_FALSE(Enabled(MenuItem::MidiOutput));
    EXPECT_FALSE(Enabled(MenuItem::MidiSend));
    EXPECT_FALSE(Enabled(MenuItem::MidiShowFrontPanel));
    EXPECT_FALSE(Ticked(MenuItem::MidiShowFrontPanel));
    EXPECT_FALSE(frontPanel);
    EXPECT_TRUE(Enabled(MenuItem::MidiShowPlayer));
    EXPECT_FALSE(MIDI_Manager().Command1_Enabled);
    // Not even tried on the closed device.
    const int attempts = bus().sendAttempts;
    // The closed device is not even tried; the attempt count does not change.
    EXPECT_EQ(Edit(5), 0u);
    EXPECT_EQ(bus().sendAttempts, attempts);

    // Unloading the player reopens the output and restores every output item; the edit then sends
    // 9 messages again.
    Midi_Control_Menu(MidiFilePlayerSwitch);
    EXPECT_FALSE(player.loaded);
    EXPECT_GE(player.sequencerCloses, 1);
    EXPECT_FALSE(Ticked(MenuItem::MidiShowPlayer));
    EXPECT_TRUE(OutputOpen());
    EXPECT_EQ(Midi().MidiOutputOn, -1);
    EXPECT_TRUE(Ticked(MenuItem::MidiOutput));
    EXPECT_TRUE(Enabled(MenuItem::MidiOutput));
    ExpectOutputItems(true);
    EXPECT_EQ(Edit(6), 9u);

    // Switched off later: the device is closed, and the switch stays usable.
    Midi_Control_Menu(MidiOutputSwitch);
    EXPECT_FALSE(OutputOpen());
    EXPECT_EQ(Midi().MidiOutputOn, 0);
    EXPECT_FALSE(Ticked(MenuItem::MidiOutput));
    EXPECT_TRUE(Enabled(MenuItem::MidiOutput));
    ExpectOutputItems(false);
    Midi_Control_Menu(MidiOutputSwitch);
    EXPECT_TRUE(OutputOpen());
    EXPECT_EQ(Edit(7), 9u);
}

TEST_F(MidiMenusTest, AReopenTheDeviceRefusesLeavesTheOutputOff) {
    struct Road {
        const char* name;
        void (*takeOutput)();
        void (*giveBack)();
    };
    const Road roads[] = {
        {"the player closes", [] { Midi_Control_Menu(MidiFilePlayerSwitch); },
         [] { Midi_Control_Menu(MidiFilePlayerSwitch); }},
        {"switched on after the player", [] { Midi_Control_Menu(MidiOutputSwitch); },
         [] { Midi_Control_Menu(MidiOutputSwitch); }},
    };
    // The player has held the output once, so that switching off closes it.
    Midi_Control_Menu(MidiFilePlayerSwitch);
    Midi_Control_Menu(MidiFilePlayerSwitch);
    ASSERT_TRUE(OutputOpen());
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        road.takeOutput();
        ASSERT_FALSE(OutputOpen());
        // With the device refusing the reopen, the giving-back step leaves the output off and
        // unticked but switchable, with the refusal's text in the status line.
        bus().outputOpenResult[Device] = MMSYSERR_ALLOCATED;
        road.giveBack();
        EXPECT_EQ(Midi().MidiOutputOn, 0);
        EXPECT_EQ(Midi().MidiOutHandle, 0u);
        EXPECT_FALSE(Ticked(MenuItem::MidiOutput));
        EXPECT_TRUE(Enabled(MenuItem::MidiOutput));
        EXPECT_EQ(s.ui.status, "MultiMedia System Error : A MIDI Device you have selected is already allocated ");
        ExpectOutputItems(false);
        EXPECT_EQ(Edit(5), 0u);

        // Once the device can be had, the switch brings the output back.
        bus().outputOpenResult.clear();
        // Clearing the refusal lets the output switch reopen the device and send again.
        Midi_Control_Menu(MidiOutputSwitch);
        EXPECT_EQ(Midi().MidiOutputOn, -1);
        EXPECT_TRUE(Ticked(MenuItem::MidiOutput));
        ExpectOutputItems(true);
        EXPECT_EQ(Edit(6), 9u);
    }
}

TEST_F(MidiMenusTest, AHiddenMonitorLogsNothingAndShowsItsLogAgain) {
    Log_Midi_Message("before");
    Midi_Control_Menu(MidiManagerSwitch);
    EXPECT_FALSE(MIDI_Manager().visible);
    EXPECT_FALSE(Ticked(MenuItem::MidiShowManager));
    // Lines logged while the monitor is hidden are dropped. Showing it again keeps the earlier
    // text, each line ending in "\r\n".
    Log_Midi_Message("while hidden");
    EXPECT_EQ(MIDI_Manager().Messages, "before\r\n");

    Midi_Control_Menu(MidiManagerSwitch);
    EXPECT_TRUE(MIDI_Manager().visible);
    EXPECT_TRUE(Ticked(MenuItem::MidiShowManager));
    EXPECT_EQ(MIDI_Manager().Messages, "before\r\n");
}

TEST_F(MidiMenusTest, TheFrontPanelAndPlayerSwitchesLoadAndUnload) {
    Midi_Control_Menu(FrontPanelSwitch);
    EXPECT_TRUE(frontPanel);
    Midi_Control_Menu(FrontPanelSwitch);
    EXPECT_FALSE(frontPanel);
    EXPECT_FALSE(Ticked(MenuItem::MidiShowFrontPanel));

    // A player opened while the output is off leaves the output alone.
    Midi_Control_Menu(MidiOutputSwitch);
    Midi_Control_Menu(MidiFilePlayerSwitch);
    EXPECT_TRUE(player.loaded);
    EXPECT_EQ(Midi().PlayerClosedOutput, 0);
    EXPECT_EQ(Midi().PlayerHoldsOutput, 0);
    Midi_Control_Menu(MidiFilePlayerSwitch);
    EXPECT_FALSE(player.loaded);
    EXPECT_EQ(Midi().MidiOutputOn, 0);
    EXPECT_TRUE(OutputOpen());
}

TEST_F(MidiMenusTest, ItemsAndSidesOutsideTheirRangesDoNothing) {
    const auto checked = s.ui.checked;
    const auto enabled = s.ui.enabled;
    const MidiMonitor monitor = MIDI_Manager();
    // Items -1, 5, 6 and 32767, and sides 0, 3 and -1, are outside the ranges. Each call is
    // ignored: menus, monitor, output and input all compare equal to the copies taken before.
    for (int item : {-1, 5, 6, 32767}) Midi_Control_Menu(static_cast<std::int16_t>(item));
    for (std::int32_t side : {0, 3, -1}) Set_Midi_Menus_State(side, 0);
    EXPECT_EQ(s.ui.checked, checked);
    EXPECT_EQ(s.ui.enabled, enabled);
    EXPECT_EQ(MIDI_Manager().visible, monitor.visible);
    EXPECT_EQ(MIDI_Manager().Menu_Main_Enabled, monitor.Menu_Main_Enabled);
    EXPECT_EQ(Midi().MidiOutputOn, -1);
    EXPECT_TRUE(OutputOpen());
    EXPECT_TRUE(InputArrives());
}

TEST_F(MidiMenusTest, AnyNonZeroStateCountsAsOn) {
    Set_Midi_Menus_State(MidiOutputSide, 0);
    // Values 1 and 7 both act as on, ticking the switch and enabling the items on that side.
    Set_Midi_Menus_State(MidiOutputSide, 1);
    ExpectOutputItems(true);
    EXPECT_TRUE(Ticked(MenuItem::MidiOutput));
    Set_Midi_Menus_State(MidiInputSide, 0);
    Set_Midi_Menus_State(MidiInputSide, 7);
    EXPECT_TRUE(Ticked(MenuItem::MidiInput));
    EXPECT_TRUE(Enabled(MenuItem::MidiReceive));
}

}  // namespace
}  // namespace corvane
