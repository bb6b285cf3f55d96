// Choosing, opening and closing the MIDI devices, on the virtual bus.
#include <gtest/gtest.h>

#include <functional>

#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

class DeviceSetupTest : public ::testing::Test {
protected:
    DeviceSetupTest() {
        // ResetAllState runs here and again in the destructor, so globals left by one test never
        // reach the next.
        ResetAllState();
        // Three input buffers of 2048 bytes and a store step of 16384:
        // OpeningStartsTheInputWithItsBuffersAndReceiveStore checks headers 1 to 3 and a receive
        // store of exactly 16384.
        ProgramGlobals().MidiInBufferCount = 3;
        ProgramGlobals().MidiInBufferSize = 2048;
        ProgramGlobals().SysexStoreStep = 16384;
        s.clock.stepPerRead = 0.01;
        // Every test talks to this fixture's virtual devices; ListResultsByTheDevicesPresent
        // points Sys().midi elsewhere for a while and puts it back.
        Sys().midi = &midi;
        // The two unload hooks only count their calls, so tests can check how often opening and
        // closing unload the monitor and the dialog.
        ProgramWiring().Unload_MIDI_Manager = [this] { ++monitorUnloads; };
        ProgramWiring().Unload_Midi_Configure = [this] { ++dialogUnloads; };
    }
    ~DeviceSetupTest() override { ResetAllState(); }

    test::VirtualMidiBus& bus() { return midi.Bus(); }
    // The dialog's output and input combo lists; item 0 of each is "<None>" after every listing.
    MidiConfigureList& outs() { return Midi().Midi_Configure.Combo1[ConfigureOutputList]; }
    MidiConfigureList& ins() { return Midi().Midi_Configure.Combo1[ConfigureInputList]; }

    // Both counts start at -9, so a test sees if List_Midi_Devices leaves one unwritten. The
    // counts go to outCount and inCount, and the listing's result code is returned.
    int List() {
        std::int32_t o = -9, i = -9;
        const int r = List_Midi_Devices(o, i);
        outCount = o;
        inCount = i;
        return r;
    }

    // The user's part of the dialog: notes what was preselected, picks the
    // entries of these texts and presses OK (until OK lets the dialog go).
    void ChooseInDialog(std::vector<std::pair<std::string, std::string>> picks) {
        // The picks are captured by value because the hook runs later, inside Select_Midi_Devices.
        // The texts shown before any pick are kept in preselected. A pick whose text is in neither
        // list leaves that list's index as it was.
        ProgramWiring().Show_Midi_Configure = [this, picks] {
            preselected = {outs().Text(), ins().Text()};
            for (const auto& [out, in] : picks) {
                for (int k = 0; k < outs().ListCount(); ++k)
                    if (outs().items[static_cast<std::size_t>(k)] == out) outs().listIndex = k;
                for (int k = 0; k < ins().ListCount(); ++k)
                    if (ins().items[static_cast<std::size_t>(k)] == in) ins().listIndex = k;
                // A refused OK moves on to the next pair, so one call can walk the dialog through
                // its warnings, as ExactlyOneNoneKeepsTheDialogOpen does.
                if (Midi_Configure_OK()) return;
            }
            FAIL() << "the dialog never closed";
        };
    }

    // List, choose one pair, select, then open with the ids the selection stored. -9 tells a
    // refused or off-line selection apart from an open failure, which returns -1.
    int ChooseAndOpen(const std::string& out, const std::string& in) {
        List();
        ChooseInDialog({{out, in}});
        if (Select_Midi_Devices() != 0) return -9;
        return Open_Midi_Devices(Midi().MidiOutDeviceId, Midi().MidiInDeviceId);
    }

    test::ScopedServices s;
    test::VirtualMidiDevices midi;
    std::int32_t outCount = 0, inCount = 0;
    int monitorUnloads = 0, dialogUnloads = 0;
    // The output and input texts the dialog showed when it opened, before any pick.
    std::pair<std::string, std::string> preselected;
};

// Codes 1 to 11 and 64 to 68 have their own texts. 12, 63, 69 and -1 fall outside both runs and
// get the out-of-range text. Every non-zero code also sets the status line with the same text
// after the prefix.
TEST_F(DeviceSetupTest, ErrorTextsAndTheStatusLine) {
    struct Case {
        int code;
        const char* text;
    };
    // The whole table, and the codes round it that are out of range.
    const Case cases[] = {
        {1, "Unspecified error"},         {2, "Device ID out of range"},
        {3, "Driver failed enable"},      {4, "A MIDI Device you have selected is already allocated "},
        {5, "Device handle is invalid"},  {6, "No device driver present"},
        {7, "Memory allocation error"},   {8, "Unsupported function"},
        {9, "Error value out of range"},  {10, "Invalid flags passed"},
        {11, "Invalid parameter passed"}, {12, "Error Code Out Of Range"},
        {63, "Error Code Out Of Range"},  {64, "Header Not prepared"},
        {65, "Something still playing"},  {66, "No current map"},
        {67, "Hardware is still busy"},   {68, "Port no longer connected"},
        {69, "Error Code Out Of Range"},  {-1, "Error Code Out Of Range"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Midi_Error_Text(static_cast<std::int16_t>(c.code)), c.text);
        EXPECT_EQ(s.ui.status, std::string("MultiMedia System Error : ") + c.text);
    }
    // The status is set to a marker first, so the test can show that code 0 returns an empty text
    // and writes no status.
    s.ui.status = "before";
    EXPECT_EQ(Midi_Error_Text(0), "");
    EXPECT_EQ(s.ui.status, "before");
}

TEST_F(DeviceSetupTest, ListResultsByTheDevicesPresent) {
    struct Case {
        const char* what;
        std::function<void(test::VirtualMidiBus&)> setup;
        int result, outs, ins;
    };
    // The mapper counts as one extra output but no input. With two devices and a mapper there are
    // 3 outputs and 2 inputs. With inputs only, the mapper alone makes the result
    // NoOutputWithMapper and outCount 1.
    const Case cases[] = {
        {"no device at all", [](auto&) {}, NoOutputListed, 0, 0},
        {"both", [](auto& b) { b.AddDevice("SY99 MIDI 1"); }, DevicesListed, 1, 1},
        {"no input", [](auto& b) { b.AddDevice("Out only", false, true); }, NoInputDevice, 1, 0},
        {"inputs only, with the mapper",
         [](auto& b) {
             b.AddDevice("In only", true, false);
             b.mapper = "Microsoft MIDI Mapper";
         },
         NoOutputWithMapper, 1, 1},
        {"inputs only, no mapper", [](auto& b) { b.AddDevice("In only", true, false); }, NoOutputListed, 0, 1},
        {"mapper and devices",
         [](auto& b) {
             b.AddDevice("A");
             b.AddDevice("B");
             b.mapper = "Microsoft MIDI Mapper";
         },
         DevicesListed, 3, 2},
    };
    for (const auto& c : cases) {
        // Each case gets its own device set, so no device carries over between cases; Sys().midi
        // is set back to the fixture's devices after the loop.
        test::VirtualMidiDevices fresh;
        Sys().midi = &fresh;
        c.setup(fresh.Bus());
        EXPECT_EQ(List(), c.result) << c.what;
        EXPECT_EQ(outCount, c.outs) << c.what;
        EXPECT_EQ(inCount, c.ins) << c.what;
        // The output list holds one entry per output plus the leading "<None>".
        EXPECT_EQ(outs().ListCount(), c.outs + 1) << c.what;
        EXPECT_EQ(outs().items[0], "<None>");
        EXPECT_EQ(ins().items[0], "<None>");
        // Whatever devices are present, listing leaves the output id at -2 and the input id at -1.
        EXPECT_EQ(Midi().MidiOutDeviceId, -2);
        EXPECT_EQ(Midi().MidiInDeviceId, -1);
    }
    // None of these listings opens a message box; only unreadable devices do.
    EXPECT_TRUE(s.ui.boxes.empty());
    Sys().midi = &midi;
}

TEST_F(DeviceSetupTest, AnUnreadableDeviceIsReportedAndTheOthersKeepTheirIdentity) {
    bus().AddDevice("Broken");
    bus().AddDevice("SY99 MIDI");
    // Reading the capabilities fails in both directions for this device, so each direction reports
    // once: two boxes, the first with no title, plus the status line.
    bus().failInputCaps.insert("Broken");
    bus().failOutputCaps.insert("Broken");
    EXPECT_EQ(List(), DevicesListed);
    EXPECT_EQ(outCount, 1);
    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[0].text, "No device driver present");
    EXPECT_EQ(s.ui.boxes[0].title, "");
    EXPECT_EQ(s.ui.status, "MultiMedia System Error : No device driver present");

    // The entry after the unreadable device still opens the device it names.
    ChooseInDialog({{"SY99 MIDI", "SY99 MIDI"}});
    ASSERT_EQ(Select_Midi_Devices(), 0);
    // The id is 1, the device's place on the bus, even though the unreadable device before it was
    // left out of the lists.
    EXPECT_EQ(Midi().MidiOutDeviceId, 1);
    EXPECT_EQ(Midi().MidiInDeviceId, 1);
    ASSERT_EQ(Open_Midi_Devices(Midi().MidiOutDeviceId, Midi().MidiInDeviceId), 0);
    EXPECT_EQ(bus().openInputs.count("SY99 MIDI"), 1u);
    EXPECT_EQ(bus().openOutputs.count("SY99 MIDI"), 1u);
    EXPECT_TRUE(bus().openInputs.count("Broken") == 0 && bus().openOutputs.count("Broken") == 0);
}

TEST_F(DeviceSetupTest, ADeviceIsOpenedByNameEvenWhenTheListHasChangedSince) {
    bus().AddDevice("Other");
    bus().AddDevice("SY77 Port");
    List();
    ChooseInDialog({{"SY77 Port", "SY77 Port"}});
    ASSERT_EQ(Select_Midi_Devices(), 0);
    // "SY77 Port" drops from bus number 1 to 0, so the stored id 1 no longer counts to it; the
    // open still reaches it, which shows it goes by name.
    bus().RemoveDevice("Other");  // device numbers now count differently
    ASSERT_EQ(Open_Midi_Devices(Midi().MidiOutDeviceId, Midi().MidiInDeviceId), 0);
    EXPECT_EQ(bus().openOutputs.count("SY77 Port"), 1u);
}

TEST_F(DeviceSetupTest, TheFirstShowingOffersAPairTheNextOnesTheRememberedChoice) {
    bus().AddDevice("Keyboard In", true, false);
    bus().AddDevice("Synth Out", false, true);
    bus().AddDevice("USB MIDI Interface 1");
    bus().AddDevice("USB MIDI Interface 2");
    // First showing, with nothing remembered. The inputs in bus order are "Keyboard In", then the
    // two interfaces. "Keyboard In" shares no 12-character prefix with any output. "USB MIDI
    // Interface 1" matches the output of the same name, the first output with that prefix, so both
    // lists open on it.
    List();
    ChooseInDialog({{"Synth Out", "Keyboard In"}});
    ASSERT_EQ(Select_Midi_Devices(), 0);
    // The first input whose first 12 characters match an output's.
    EXPECT_EQ(preselected, std::make_pair(std::string("USB MIDI Interface 1"), std::string("USB MIDI Interface 1")));

    // Second showing: the choice accepted last time is offered instead of the pair rule.
    List();
    ChooseInDialog({{"Synth Out", "Keyboard In"}});
    ASSERT_EQ(Select_Midi_Devices(), 0);
    EXPECT_EQ(preselected, std::make_pair(std::string("Synth Out"), std::string("Keyboard In")));

    // A remembered device that is gone is not offered again.
    bus().RemoveDevice("Keyboard In");
    // With the remembered input gone, the pair rule picks again. Both set to "<None>" makes the
    // selection return -1.
    List();
    ChooseInDialog({{"<None>", "<None>"}});
    EXPECT_EQ(Select_Midi_Devices(), -1);
    EXPECT_EQ(preselected, std::make_pair(std::string("USB MIDI Interface 1"), std::string("USB MIDI Interface 1")));
}

// Names that differ in their twelfth character are no pair; alike in the
// first twelve they are, whatever follows.
TEST_F(DeviceSetupTest, APairNeedsTheFirstTwelveCharactersAlike) {
    struct Case {
        std::string in, out;
        bool paired;
    };
    // "Interface 1A" is exactly twelve characters. The first case differs there, at A against B.
    // The second case is alike through those twelve and differs only at the thirteenth.
    const Case cases[] = {{"Interface 1A In", "Interface 1B Out", false},
                          {"Interface 1A In", "Interface 1A-Out", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in + " / " + c.out);
        bus().AddDevice(c.in, true, false);
        bus().AddDevice(c.out, false, true);
        // The remembered choice is cleared each round, so the preselection comes from the pair
        // rule alone.
        Midi().LastDeviceChoice.reset();
        List();
        ChooseInDialog({{"<None>", "<None>"}});
        // The result is not checked here; only what the dialog showed matters.
        Select_Midi_Devices();
        EXPECT_EQ(preselected, c.paired ? std::make_pair(c.out, c.in)
                                        : std::make_pair(std::string("<None>"), std::string("<None>")));
        // Both devices are removed, so the next case's bus holds only its own pair.
        bus().RemoveDevice(c.in);
        bus().RemoveDevice(c.out);
    }
}

TEST_F(DeviceSetupTest, ExactlyOneNoneKeepsTheDialogOpen) {
    bus().AddDevice("SY99");
    List();
    // Output with no input, then input with no output: each is refused with one box. The third
    // pair is accepted, so exactly two boxes appear.
    ChooseInDialog({{"SY99", "<None>"}, {"<None>", "SY99"}, {"SY99", "SY99"}});
    ASSERT_EQ(Select_Midi_Devices(), 0);
    ASSERT_EQ(s.ui.boxes.size(), 2u);
    EXPECT_EQ(s.ui.boxes[0].title, "MIDI selection error");
    EXPECT_EQ(s.ui.boxes[0].text,
              "You must choose a MIDI input  AND a MIDI output device for Corvane to work properly. Select  other "
              "device or set both selections to <None> to work off-line");
    // Both ids are 0, the bus number of the only device.
    EXPECT_EQ(Midi().MidiOutDeviceId, 0);
    EXPECT_EQ(Midi().MidiInDeviceId, 0);
}

// The warning needs two lists with devices: an input list left with "<None>"
// alone (its device unreadable) lets an output be chosen by itself.
TEST_F(DeviceSetupTest, WithNoInputListedAnOutputAloneIsNoHalfChoice) {
    bus().AddDevice("Broken In", true, false);
    bus().AddDevice("Synth Out", false, true);
    bus().failInputCaps.insert("Broken In");
    ASSERT_EQ(List(), DevicesListed);
    // The input list holds only "<None>" because its one device could not be read.
    ASSERT_EQ(ins().ListCount(), 1);
    // The boxes from the unreadable input are cleared, so the check below sees only the dialog's
    // own warnings.
    s.ui.boxes.clear();
    ChooseInDialog({{"Synth Out", "<None>"}});
    EXPECT_EQ(Select_Midi_Devices(), 0);
    EXPECT_TRUE(s.ui.boxes.empty()) << "no selection warning";
    EXPECT_EQ(Midi().MidiOutDeviceId, 0);
    // The output gets bus number 0. The input stays at -1, the listing's value, because nothing
    // was chosen.
    EXPECT_EQ(Midi().MidiInDeviceId, -1);
}

TEST_F(DeviceSetupTest, BothNoneOrCancelGoesOffLineAndClosesTheDevices) {
    bus().AddDevice("SY99");
    ASSERT_EQ(ChooseAndOpen("SY99", "SY99"), 0);
    List();
    // Choosing "<None>" for both while the devices are open stops the input and closes the open
    // device.
    ChooseInDialog({{"<None>", "<None>"}});
    EXPECT_EQ(Select_Midi_Devices(), -1);
    EXPECT_EQ(Midi().MidiInputOn, 0);
    EXPECT_TRUE(bus().openInputs.empty());

    List();
    // Cancel also returns -1. Unlike the both-"<None>" case, it leaves both ids at -2.
    ProgramWiring().Show_Midi_Configure = [] { Midi_Configure_Cancel(); };
    EXPECT_EQ(Select_Midi_Devices(), -1);
    EXPECT_EQ(Midi().MidiOutDeviceId, -2);
    EXPECT_EQ(Midi().MidiInDeviceId, -2);
}

TEST_F(DeviceSetupTest, TheMapperOpensDeviceMinusOne) {
    bus().AddDevice("SY77");
    bus().mapper = "Microsoft MIDI Mapper";
    // The mapper is opened as output device -1, and MapperListed becomes -1. The status line takes
    // each name from its own list's text.
    ASSERT_EQ(ChooseAndOpen("Microsoft MIDI Mapper", "SY77"), 0);
    // Each device is named by its own list.
    EXPECT_EQ(s.ui.status, "SY77opened for input and MIDI started. Microsoft MIDI Mapper opened for output");
    EXPECT_EQ(Midi().MidiOutDeviceId, -1);
    EXPECT_EQ(Midi().MapperListed, -1);
    EXPECT_EQ(bus().openOutputs.count("Microsoft MIDI Mapper"), 1u);
    EXPECT_EQ(outs().Text(), "Microsoft MIDI Mapper");
    // Closing with -1 also closes the mapper output.
    Close_Midi_Devices(-1);
    EXPECT_TRUE(bus().openOutputs.empty());
}

TEST_F(DeviceSetupTest, OpeningStartsTheInputWithItsBuffersAndReceiveStore) {
    bus().AddDevice("SY99 Port");
    ASSERT_EQ(ChooseAndOpen("SY99 Port", "SY99 Port"), 0);
    // "Please Wait" is the first status; the final one names the input and the output.
    EXPECT_EQ(s.ui.statuses.front(), "Please Wait");
    EXPECT_EQ(s.ui.status, "SY99 Portopened for input and MIDI started. SY99 Port opened for output");
    EXPECT_EQ(Midi().MidiInputOn, -1);
    EXPECT_EQ(Midi().MidiOutputOn, -1);
    EXPECT_EQ(Midi().SysexStoreSize, 16384);
    EXPECT_EQ(Midi().SysexStoreUsed, 0);
    // The menus switched on, the monitor shown.
    EXPECT_TRUE(s.ui.enabled[MenuItem::MidiSend]);
    EXPECT_TRUE(s.ui.checked[MenuItem::MidiInput]);
    EXPECT_TRUE(MIDI_Manager().visible);
    EXPECT_EQ(dialogUnloads, 1);
    // Headers 1 to 3, one for each of the three buffers; each address entry points at its own
    // header, and each header is prepared and queued for input.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Midi().MidiInHeaderAddrs[static_cast<std::size_t>(i)],
                  &Midi().MidiInHeaders[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Midi().MidiInHeaders[static_cast<std::size_t>(i)].dwFlags, MHDR_PREPARED | MHDR_INQUEUE);
    }

    // The input is started: a message fills the first buffer.
    bus().Deliver("SY99 Port", {0xF0, 0x43, 0x00, 0xF7});
    MidiInNotification n;
    ASSERT_TRUE(midi.InPeekNotification(n));
    EXPECT_EQ(n.id, MM_MIM_OPEN);
    ASSERT_TRUE(midi.InPeekNotification(n));
    EXPECT_EQ(n.id, MM_MIM_LONGDATA);
    EXPECT_EQ(n.header, Midi().MidiInHeaderAddrs[1]);
    EXPECT_EQ(n.header->dwBytesRecorded, 4u);
}

// Opening a device that is not in the lists fails as any open failure does:
// -1 after "Please Wait", no message, nothing opened, MIDI still off. The
// numbers run 0 to the count of devices listed less one.
class DeviceNumberPastTheListTest : public DeviceSetupTest {
protected:
    struct Case {
        const char* what;
        std::int32_t output, input;
    };
    // Two inputs and two outputs listed (no mapper): devices 0 and 1.
    static constexpr Case Cases[] = {
        {"the input number is the count of inputs", 0, 2},
        {"the output number is the count of outputs", 2, 0},
        {"both numbers are the counts", 2, 2},
    };

    // Statuses are cleared first, so "Please Wait" must be the only status the failed open writes.
    // The dialog is not unloaded, because that unload only follows a successful open.
    void ExpectNothingOpened(const Case& c) {
        SCOPED_TRACE(c.what);
        s.ui.statuses.clear();
        EXPECT_EQ(Open_Midi_Devices(c.output, c.input), -1);
        EXPECT_EQ(s.ui.statuses, std::vector<std::string>{"Please Wait"});
        EXPECT_TRUE(s.ui.boxes.empty());
        EXPECT_TRUE(bus().openInputs.empty());
        EXPECT_TRUE(bus().openOutputs.empty());
        EXPECT_EQ(Midi().MidiInHandle, 0u);
        EXPECT_EQ(Midi().MidiOutHandle, 0u);
        EXPECT_EQ(Midi().MidiInputOn, 0);
        EXPECT_EQ(Midi().MidiOutputOn, 0);
        EXPECT_EQ(dialogUnloads, 0);
    }
};

TEST_F(DeviceNumberPastTheListTest, ADeviceNumberEqualToTheCountOpensNothing) {
    bus().AddDevice("SY77 Port");
    bus().AddDevice("SY99 Port");
    ASSERT_EQ(List(), DevicesListed);
    ASSERT_EQ(inCount, 2);
    ASSERT_EQ(outCount, 2);
    for (const Case& c : Cases) ExpectNothingOpened(c);
    // Past the list, the output name is empty, and opening output 2 directly returns
    // MMSYSERR_BADDEVICEID without touching the bus.
    EXPECT_EQ(Midi_Output_Device_Name(2), "");
    EXPECT_EQ(Open_Midi_Output(2), MMSYSERR_BADDEVICEID);
    EXPECT_TRUE(bus().openOutputs.empty());
}

// A device that came after the listing, where a longer list once stood, is
// not reached by a number past the list as it now is.
TEST_F(DeviceNumberPastTheListTest, ADeviceThatCameAfterTheListingIsNotOpenedByANumberPastTheList) {
    bus().AddDevice("SY77 Port");
    bus().AddDevice("SY99 Port");
    bus().AddDevice("Came Later");
    ASSERT_EQ(List(), DevicesListed);
    ASSERT_EQ(inCount, 3);
    // Listing again after the removal leaves a count of 2. The device then comes back at bus
    // number 2, but the numbers are checked against the last listing, so 2 is still refused.
    bus().RemoveDevice("Came Later");
    ASSERT_EQ(List(), DevicesListed);
    ASSERT_EQ(inCount, 2);
    bus().AddDevice("Came Later");
    for (const Case& c : Cases) ExpectNothingOpened(c);
    EXPECT_EQ(Midi_Output_Device_Name(2), "");
}

TEST_F(DeviceSetupTest, AnInputThatCannotOpenFailsWithNothingLeftOpen) {
    bus().AddDevice("SY99");
    bus().inputOpenResult["SY99"] = MMSYSERR_ALLOCATED;
    // A refused input open fails the whole open: no output is tried or left open, and both on
    // flags stay 0.
    EXPECT_EQ(ChooseAndOpen("SY99", "SY99"), -1);
    EXPECT_TRUE(bus().openInputs.empty());
    EXPECT_TRUE(bus().openOutputs.empty());
    EXPECT_EQ(Midi().MidiInputOn, 0);
    EXPECT_EQ(Midi().MidiOutputOn, 0);
}

TEST_F(DeviceSetupTest, WhenTheOutputCannotOpenTheInputIsClosedAgain) {
    bus().AddDevice("SY99");
    bus().outputOpenResult["SY99"] = MMSYSERR_ALLOCATED;
    EXPECT_EQ(ChooseAndOpen("SY99", "SY99"), -1);
    EXPECT_TRUE(bus().openInputs.empty());
    EXPECT_EQ(Midi().MidiInHandle, 0u);
    // The device can be had again at the next try.
    bus().outputOpenResult.clear();
    EXPECT_EQ(ChooseAndOpen("SY99", "SY99"), 0);
}

TEST_F(DeviceSetupTest, BuffersThatCannotBeHadLeaveTheDevicesForTheCloseThatFollows) {
    bus().AddDevice("SY99");
    // With no input buffers, the open fails after the output is already on. Output stays on and
    // input off until the close below.
    ProgramGlobals().MidiInBufferCount = 0;
    EXPECT_EQ(ChooseAndOpen("SY99", "SY99"), -1);
    EXPECT_EQ(Midi().MidiOutputOn, -1);
    EXPECT_EQ(Midi().MidiInputOn, 0);
    // Close_Midi_Devices cleans up a half-open state: both devices shut and the output flag goes
    // back to 0.
    Close_Midi_Devices(-1);
    EXPECT_TRUE(bus().openInputs.empty());
    EXPECT_TRUE(bus().openOutputs.empty());
    EXPECT_EQ(Midi().MidiOutputOn, 0);
}

TEST_F(DeviceSetupTest, ClosingReturnsToOffLineAndASecondCloseDoesNothing) {
    bus().AddDevice("SY77");
    ASSERT_EQ(ChooseAndOpen("SY77", "SY77"), 0);
    // PlayerClosedOutput is set so the test can show that closing clears it.
    Midi().PlayerClosedOutput = -1;
    s.ui.statuses.clear();
    Close_Midi_Devices(-1);
    // Closing writes exactly these two statuses, labels the synth "OFF", frees the receive store
    // and buffers, and unloads the monitor once.
    EXPECT_EQ(s.ui.statuses, (std::vector<std::string>{"MIDI input and output devices closed", "Ready"}));
    EXPECT_EQ(s.ui.synthLabel, "OFF");
    EXPECT_EQ(s.ui.caption, "Corvane - Voice Editor and Librarian  ");
    EXPECT_EQ(Midi().MidiInputOn, 0);
    EXPECT_EQ(Midi().MidiOutputOn, 0);
    EXPECT_EQ(Midi().PlayerClosedOutput, 0);
    EXPECT_EQ(Midi().MidiInHandle, 0u);
    EXPECT_EQ(Midi().MidiOutHandle, 0u);
    EXPECT_EQ(Midi().SysexStoreSize, 0);
    EXPECT_TRUE(Midi().SysexStore.empty());
    for (const auto& h : Midi().MidiInHeaders) EXPECT_EQ(h.lpData, nullptr);
    EXPECT_TRUE(bus().openInputs.empty());
    EXPECT_TRUE(bus().openOutputs.empty());
    // The menus switched off.
    EXPECT_FALSE(s.ui.enabled[MenuItem::MidiSend]);
    EXPECT_FALSE(s.ui.checked[MenuItem::MidiOutput]);
    EXPECT_EQ(monitorUnloads, 1);

    s.ui.statuses.clear();
    // A second close finds nothing open, so it writes no status and does not unload the monitor
    // again.
    Close_Midi_Devices(-1);
    EXPECT_TRUE(s.ui.statuses.empty());
    EXPECT_EQ(monitorUnloads, 1);

    // Nothing of the closed input is left to be taken but its close.
    MidiInNotification n;
    std::vector<int> ids;
    // All buffers were taken back before the close, so no remaining notification carries a header;
    // only the open and the close are queued.
    while (midi.InPeekNotification(n)) {
        EXPECT_EQ(n.header, nullptr);
        ids.push_back(n.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{MM_MIM_OPEN, MM_MIM_CLOSE}));
}

TEST_F(DeviceSetupTest, DialogPlacementInTwips) {
    // For these three twip sizes the dialog lands 6300 from the top and 4000 from the left.
    const TwipPoint p = Midi_Configure_Placement(12000, 9000, 6700);
    EXPECT_EQ(p.top, 6300);
    EXPECT_EQ(p.left, 4000);
}

}  // namespace
}  // namespace corvane
