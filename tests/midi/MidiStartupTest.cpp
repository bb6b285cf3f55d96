// The MIDI start-up against the simulated synthesizer on the virtual bus, the
// fake clock and the scripted Ui: the command-line switches, the device
// problems, the detection of the device number, the model and the channels,
// and every ending (on-line, off-line, exit, set up again).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "midi/DumpFormats.h"
#include "midi/DumpRequests.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "midi/MidiStartup.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;

// Name of the bus's one device in most tests; Connect attaches the simulated synthesizer to it and
// Requests reads what the program sent to it.
constexpr const char* StartupDevice = "Synth";
// Window name whose Tag the tests check; the Load_Window hook below records it in `windows` like
// any other window.
constexpr const char* PatchView = "SY_Buffer";
// Title of the box that asks for the model; Titles() is matched against it and NoSynthTitle to
// check which boxes appeared and in what order.
constexpr const char* ModelTitle = "SY77 or SY99 ?";
constexpr const char* NoSynthTitle = "Midi initialisation error";

// Each test builds this fixture once; case loops call Fresh again, so every case starts with new
// state, a new bus and a new Wiring.
class StartupTest : public ::testing::Test {
protected:
    StartupTest() { Fresh(); }
    ~StartupTest() override {
        // Devices are closed while the state still holds them, and only then is the state reset,
        // so nothing opened by a test is left for the next one.
        Close_Midi_Devices(-1);
        ResetAllState();
    }

    // A program from scratch: its state, the bus without devices, the
    // fake Ui's records, and the Wiring of the test.
    void Fresh() {
        // Same order as the destructor; when a case loop calls Fresh a second time, this drops the
        // devices the previous case opened.
        Close_Midi_Devices(-1);
        ResetAllState();
        Initialise_Globals("/tmp/");
        // A new FakeUi discards the statuses, boxes, queued answers, labels and menu flags
        // recorded so far.
        s.ui = test::FakeUi();
        // The fake clock moves on by one millisecond at each read, so the start-up's waits in the
        // silent-device tests end without real time passing.
        s.clock.stepPerRead = 0.001;
        // The old synthesizer is dropped before the bus it was attached to is replaced on the next
        // line.
        sim.reset();
        midi = std::make_unique<test::VirtualMidiDevices>();
        // The code under test reaches MIDI only through Sys().midi, so it now talks to this bus.
        Sys().midi = midi.get();
        windows.clear();
        failLoad = false;
        pick.clear();
        offered.clear();
        editorUnloads.clear();
        labelGaps.clear();
        loopStarts = 0;
        exits = 0;
        // Each hook below replaces a platform action with one that records into the fixture's
        // fields, which the tests then inspect.
        Wiring& w = ProgramWiring();
        // The user confirms the pair the dialog offers.
        // The user confirms the pair the dialog offers, or picks the device
        // `pick` in both lists.
        w.Show_Midi_Configure = [this] {
            // `offered` records the pair the dialog shows before any pick, so it shows what the
            // program chose by itself (e.g. "Other/Other" when that device was added first).
            auto& lists = Midi().Midi_Configure.Combo1;
            offered.push_back(lists[ConfigureOutputList].Text() + "/" + lists[ConfigureInputList].Text());
            // With `pick` set, every list whose items contain it selects that entry; with `pick`
            // empty the dialog's own selection stands.
            for (auto& list : lists)
                for (int i = 0; i < list.ListCount(); ++i)
                    if (!pick.empty() && list.items[static_cast<std::size_t>(i)] == pick) list.listIndex = i;
            // The dialog is always confirmed, never cancelled, so the start-up goes on with
            // whatever pair is now selected.
            Midi_Configure_OK();
        };
        // The Tag "True" marks a failed load when failLoad is set; the hook still returns true, so
        // the failure shows only through the Tag.
        w.Load_Window = [this](const std::string& name) {
            windows[name] = failLoad ? "True" : "";
            return true;
        };
        // A window that is not loaded reads as an empty Tag.
        w.Window_Tag = [this](const std::string& name) { return windows.count(name) ? windows[name] : ""; };
        // A Tag set on a window that is not loaded is ignored, so setting a Tag never loads a
        // window by itself.
        w.Set_Window_Tag = [this](const std::string& name, const std::string& tag) {
            if (windows.count(name)) windows[name] = tag;
        };
        // After an unload, `windows.count(name)` is 0, which is how the tests detect that a window
        // was unloaded.
        w.Unload_Window = [this](const std::string& name) { windows.erase(name); };
        w.Unload_Editors = [this](int group, int kind) { editorUnloads.push_back({group, kind}); };
        // Counted rather than run, so ExpectOnline can require exactly one start and ExpectOffline
        // none.
        w.Start_Midi_Input_Loop = [this] { ++loopStarts; };
        w.Exit_Program = [this] { ++exits; };
        w.Place_Synth_Label = [this](int gap) { labelGaps.push_back(gap); };
    }

    test::VirtualMidiBus& bus() { return midi->Bus(); }

    // The synthesizer on the bus's one device.
    test::SimSynth& Connect(test::SimSynthConfig config) {
        bus().AddDevice(StartupDevice);
        // The new synthesizer reads the fixture's fake clock, so its reply delays follow the same
        // time the start-up sees.
        sim = std::make_unique<test::SimSynth>(config, &s.clock);
        sim->Attach(bus(), StartupDevice);
        return *sim;
    }
    // The dump requests sent, by identifier.
    std::vector<std::string> Requests() {
        // Only messages of the dump request's size count; bytes 4 to 13 hold the 10-character
        // identifier, so the first request reads "LM  8101VC".
        std::vector<std::string> r;
        for (const auto& m : bus().Sent(StartupDevice))
            if (m.size() == DumpRequestMessage::Size) r.emplace_back(m.begin() + 4, m.begin() + 14);
        return r;
    }
    // `rfind(prefix, 0)` can only match at position 0, so this keeps the statuses that begin with
    // the prefix.
    std::vector<std::string> StatusesStarting(const std::string& prefix) const {
        std::vector<std::string> r;
        for (const auto& t : s.ui.statuses)
            if (t.rfind(prefix, 0) == 0) r.push_back(t);
        return r;
    }
    // Titles in the order the boxes were shown, so two equal titles mean the same box appeared
    // twice.
    std::vector<std::string> Titles() const {
        std::vector<std::string> r;
        for (const auto& b : s.ui.boxes) r.push_back(b.title);
        return r;
    }
    // The fake Ui hands these out in order, one per message box; each test queues one answer for
    // each box it expects.
    void Answer(std::vector<MsgAnswer> answers) { s.ui.answers.assign(answers.begin(), answers.end()); }
    // Off-line means input off, no model, the "OFF" label, "Ready", no input loop, no exit, and
    // all four MIDI menus disabled.
    void ExpectOffline() {
        EXPECT_EQ(Midi().MidiInputOn, 0);
        EXPECT_EQ(Midi().SynthType, SynthNone);
        EXPECT_EQ(s.ui.synthLabel, "OFF");
        EXPECT_EQ(s.ui.status, "Ready");
        EXPECT_EQ(loopStarts, 0);
        EXPECT_EQ(exits, 0);
        for (MenuItem item : {MenuItem::MidiSend, MenuItem::MidiReceive, MenuItem::MidiOptions, MenuItem::MidiSettings})
            EXPECT_FALSE(s.ui.enabled[item]);
    }
    // MidiInputOn is -1 when on; the input loop must have started exactly once and the program
    // must not have exited.
    void ExpectOnline(int model) {
        EXPECT_EQ(Midi().MidiInputOn, -1);
        EXPECT_EQ(Midi().SynthType, model);
        EXPECT_EQ(s.ui.status, WelcomeText);
        EXPECT_EQ(loopStarts, 1);
        EXPECT_EQ(exits, 0);
    }

    test::ScopedServices s;
    std::unique_ptr<test::VirtualMidiDevices> midi;
    std::unique_ptr<test::SimSynth> sim;
    // A window is present while loaded; its value is the Tag the program last set.
    std::map<std::string, std::string> windows;  // loaded windows and their Tags
    bool failLoad = false;
    // Device name the configure dialog selects in both lists; empty leaves the default selection.
    std::string pick;
    // One entry per configure dialog shown, as "output/input".
    std::vector<std::string> offered;
    std::vector<std::pair<int, int>> editorUnloads;
    std::vector<int> labelGaps;
    int loopStarts = 0;
    int exits = 0;
};

TEST_F(StartupTest, TheFirstRequestAsksDeviceZeroForItsFirstVoice) {
    Connect({.model = 2});
    Start_Midi();
    ASSERT_FALSE(bus().Sent(StartupDevice).empty());
    // The expected message is 14 fixed bytes, 14 zero bytes, then two zeros and the closing byte:
    // 31 bytes, the same length as SimSynthTest's DumpRequest builds.
    MidiBytes expected = {0xF0, 0x43, 0x20, 0x7A, 0x4C, 0x4D, 0x20, 0x20, 0x38, 0x31, 0x30, 0x31, 0x56, 0x43};
    expected.insert(expected.end(), 14, 0x00);
    expected.insert(expected.end(), {0x00, 0x00, 0xF7});
    EXPECT_EQ(bus().Sent(StartupDevice)[0], expected);
    // Ties the literal bytes to the builder, so a change to Build_Dump_Request's layout shows up
    // here as well as on the bus.
    EXPECT_EQ(Build_Dump_Request(DumpCode::FindDevice, 0, 0x7A, "LM  8101VC", 0), expected);
}

// The program asks device numbers in turn until one answers, so a synthesizer on number n receives
// n + 1 requests and the status shows n + 1 (3 gives 4 requests and "no.  4").
TEST_F(StartupTest, TheDeviceNumberIsFoundByTheRequestItAnswers) {
    struct Case {
        int deviceNumber;
        std::size_t requests;
        const char* lastStatus;
    };
    const Case cases[] = {
        {3, 4, "Please wait - detecting SYxx using device no.  4"},
        {test::SimDeviceAll, 1, "Please wait - detecting SYxx using device no.  1"},
        {15, 16, "Please wait - detecting SYxx using device no.  16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceNumber);
        Fresh();
        Connect({.model = 2, .deviceNumber = c.deviceNumber});
        Start_Midi();
        const auto found = Requests();
        EXPECT_EQ(std::count(found.begin(), found.end(), "LM  8101VC"), static_cast<long>(c.requests));
        const auto waits = StatusesStarting("Please wait - detecting");
        ASSERT_FALSE(waits.empty());
        EXPECT_EQ(waits.back(), c.lastStatus);
        // The stored number is 0-based: one less than the count of requests sent.
        EXPECT_EQ(Midi().SynthDeviceNo, static_cast<int>(c.requests) - 1);
        ExpectOnline(SynthSY99);
    }
}

TEST_F(StartupTest, EachModelIsRecognisedAndLeavesTheProgramOnLine) {
    struct Case {
        int model;
        const char* status;
        const char* label;
        const char* memoryPanel;
    };
    const Case cases[] = {
        {1, "SY77 initialisation completed OK", "SY77", "Init 1 OK "},
        {2, "SY99 initialisation completed OK", "SY99", " Init 2 OK "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Fresh();
        Connect({.model = c.model});
        // Set beforehand so the test can show that the start-up replaces it: after start-up the
        // key-press option is on and the sysex option is off.
        Set_Monitor_Option(OptionSendAsSysex, true);
        // A stale Tag proves the start-up sets "SY Buffer" itself and does not keep what was
        // there.
        windows[PatchView] = "stale";
        Start_Midi();
        EXPECT_TRUE(s.ui.StatusShown(c.status));
        EXPECT_EQ(s.ui.synthLabel, c.label);
        EXPECT_NE(std::find(s.ui.log.begin(), s.ui.log.end(), std::string("Progress: ") + c.memoryPanel),
                  s.ui.log.end());
        ASSERT_TRUE(windows.count(PatchView));
        EXPECT_EQ(windows[PatchView], "SY Buffer");
        EXPECT_TRUE(Monitor_Option(OptionSendAsKeyPress));
        EXPECT_FALSE(Monitor_Option(OptionSendAsSysex));
        EXPECT_TRUE(s.ui.checked[MenuItem::MidiOutput]);
        // One editor unload with the arguments (-1, 0) and no other.
        EXPECT_EQ(editorUnloads, (std::vector<std::pair<int, int>>{{-1, 0}}));
        EXPECT_TRUE(s.ui.boxes.empty());
        // The detection's dump data must leave the sysex store empty and the dump state idle once
        // the program is on-line.
        EXPECT_EQ(Midi().SysexStoreUsed, 0);
        EXPECT_EQ(Midi().CurrentDumpType, DumpCode::Idle);
        ExpectOnline(c.model);
    }
}

TEST_F(StartupTest, APatchViewWhoseLoadFailedIsUnloadedAgain) {
    Connect({.model = 2});
    // The patch view then loads with the Tag "True", and the start-up must unload it while still
    // going on-line.
    failLoad = true;
    Start_Midi();
    EXPECT_FALSE(windows.count(PatchView));
    ExpectOnline(SynthSY99);
}

TEST_F(StartupTest, TheChannelsComeFromTheSystemSetup) {
    // Receive channel 16 comes back as 0 while transmit channel 16 is kept; the switch at
    // SetupSwitchAt, set to 1, makes the program send a change.
    auto& synth = Connect({.model = 2, .deviceNumber = 3});
    synth.SetSystemSetupByte(SetupRxChannelAt, 16);
    synth.SetSystemSetupByte(SetupTxChannelAt, 16);
    synth.SetSystemSetupByte(SetupSwitchAt, 1);
    Start_Midi();
    EXPECT_EQ(Midi().SynthRxChannel, 0);
    EXPECT_EQ(Midi().SynthTxChannel, 16);
    // Byte for byte what SimSynthTest's ParamChange builds for device 3, group 15, parameter 34h,
    // value 0; the synthesizer applies it, so its switch byte reads 0 afterwards.
    const MidiBytes change = {0xF0, 0x43, 0x13, 0x34, 0x0F, 0x00, 0x00, 0x34, 0x00, 0x00, 0xF7};
    EXPECT_EQ(bus().Sent(StartupDevice).back(), change);
    EXPECT_EQ(synth.SystemSetup()[SetupSwitchAt], 0);

    // Channels within range are taken as they stand, and nothing is sent.
    Fresh();
    auto& other = Connect({.model = 1});
    other.SetSystemSetupByte(SetupRxChannelAt, 5);
    other.SetSystemSetupByte(SetupTxChannelAt, 9);
    other.SetSystemSetupByte(SetupSwitchAt, 0);
    Start_Midi();
    EXPECT_EQ(Midi().SynthRxChannel, 5);
    EXPECT_EQ(Midi().SynthTxChannel, 9);
    // With channels 5 and 9 and the switch at 0, the last message sent is still a dump request, so
    // no parameter change went out.
    EXPECT_EQ(bus().Sent(StartupDevice).back().size(), DumpRequestMessage::Size);
}

TEST_F(StartupTest, NoSystemSetupAsksForChannelOneAndUsesChannelZero) {
    // An SY77 answers the first request (reply 1) and then the system setup
    // (reply 2), which is lost.
    Connect({.model = 1}).dropReplies = {2};
    // Preset to 7 so the test can show the start-up overwrites them with 0.
    Midi().SynthRxChannel = 7;
    Midi().SynthTxChannel = 7;
    // The download's own time-out asks first: no second try.
    Answer({MsgAnswer::No, MsgAnswer::Ok});
    Start_Midi();
    // Exactly the two boxes: the download time-out and the channels warning.
    EXPECT_EQ(s.ui.boxes.size(), 2u);
    ASSERT_FALSE(s.ui.boxes.empty());
    const MsgBoxRequest& box = s.ui.boxes.back();
    EXPECT_EQ(box.text,
              "Corvane can't determine which channels your synth is using\r\n"
              "to send and receive keyboard and controller data\r\n"
              "Please set both channels to 1 before proceeding\r\n"
              "Press UTILITY>MIDI>SETTINGS on your synth to edit the channel numbers");
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(Midi().SynthRxChannel, 0);
    EXPECT_EQ(Midi().SynthTxChannel, 0);
    ExpectOnline(SynthSY77);
}

// A device that answers the first request with a dump that is no voice.
void AnswerWithSystemSetup(test::VirtualMidiBus& bus) {
    bus.SetReceiver(StartupDevice, [&bus](const MidiBytes& m) {
        if (m.size() == DumpRequestMessage::Size)
            bus.Deliver(StartupDevice, test::BuildBulkMessage("LM  8101SY", 0, 0, MidiBytes(20, 0)));
    });
}

TEST_F(StartupTest, AnAnswerThatIsNoVoiceEndsTheSearchAtOnce) {
    bus().AddDevice(StartupDevice);
    AnswerWithSystemSetup(bus());
    Answer({MsgAnswer::Abort});
    Start_Midi();
    // The wrong kind of answer stops detection after the first request instead of trying the other
    // device numbers.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_TRUE(s.ui.StatusShown(" Setup failed"));
    EXPECT_TRUE(s.ui.StatusShown("OFF") || s.ui.synthLabel == "OFF");
    EXPECT_EQ(Titles(), std::vector<std::string>{NoSynthTitle});
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::AbortRetryIgnore);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(loopStarts, 0);
}

TEST_F(StartupTest, NoAnswerKeepsTheDeviceNumberAndRetrySetsUpAgainWithThePreviousChoice) {
    // "Other" is added before "Synth", so the first dialog's default pair is Other/Other; `pick`
    // then moves both lists to "Synth".
    bus().AddDevice("Other");
    Connect({.model = 2}).silent = true;
    pick = StartupDevice;
    Midi().SynthDeviceNo = 5;
    Answer({MsgAnswer::Retry, MsgAnswer::Abort});
    Start_Midi();
    // Both rounds go to "Synth": 16 device numbers tried in each, and no answer in either.
    EXPECT_EQ(Requests().size(), 32u);  // 16 device numbers, twice
    // Preset to 5 so the test can show that a failed search does not overwrite the stored number.
    EXPECT_EQ(Midi().SynthDeviceNo, 5);
    EXPECT_EQ(s.ui.synthLabel, "OFF");
    EXPECT_EQ(Titles(), (std::vector<std::string>{NoSynthTitle, NoSynthTitle}));
    EXPECT_EQ(s.ui.boxes[0].text,
              "Corvane has opened the MIDI I/O devices you selected but cannot detect your synth.\r\n\r\n"
              "This may be because you selected devices that are not physically connected to your synth.\r\n\r\n"
              "If you're sure you've selected the correct devices BOTH for MIDI input and output then try the "
              "following :\r\n\r\n"
              "     *  Check you synth's power is on\r\n"
              "     *  Check your MIDI cables are connected the right way round, \r\n"
              "     *  Check that the Device Number in your synth's MIDI settings is not switched to OFF.\r\n\r\n"
              "To check the Device Number your synth is using press UTILITY/MIDI/SETTINGS\r\n"
              "on your synth's front panel and, if it is set to OFF, select any Device Number in the range 1-16 or "
              "the ALL setting to receive sysex on any channel\r\n\r\n"
              "Do you want quit Corvane  (ABORT) , try to set MIDI up again  (RETRY) \r\n"
              "or skip initialisation (IGNORE)  ?");
    // The second dialog offered what the first confirmed; the retry closed
    // the devices before it.
    EXPECT_EQ(offered, (std::vector<std::string>{"Other/Other", "Synth/Synth"}));
    EXPECT_TRUE(s.ui.StatusShown("MIDI input and output devices closed"));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Midi().MidiInputOn, -1);  // Abort leaves the closing to the exit
}

TEST_F(StartupTest, IgnoreAsksForTheModelAndGoesOnLineWithoutPatchView) {
    Connect({.model = 2}).silent = true;
    // Ignore brings up the model box; Yes there selects the SY99 without any device number, hence
    // -1 below.
    Answer({MsgAnswer::Ignore, MsgAnswer::Yes});
    Start_Midi();
    EXPECT_EQ(Titles(), (std::vector<std::string>{NoSynthTitle, ModelTitle}));
    EXPECT_EQ(Midi().SynthDeviceNo, -1);
    EXPECT_FALSE(windows.count(PatchView));
    EXPECT_EQ(s.ui.synthLabel, "SY99");
    ExpectOnline(SynthSY99);

    // Ignore, then no synthesizer: off-line.
    Fresh();
    Connect({.model = 2}).silent = true;
    // Cancel at the model box means no synthesizer at all, so the program stays off-line with
    // input off.
    Answer({MsgAnswer::Ignore, MsgAnswer::Cancel});
    Start_Midi();
    EXPECT_EQ(Midi().MidiInputOn, 0);
    EXPECT_EQ(s.ui.status, "Ready");
    EXPECT_EQ(s.ui.synthLabel, "OFF");
    EXPECT_EQ(loopStarts, 0);
}

TEST_F(StartupTest, CommandLineNStartsOffLineAndALaterSetUpDetects) {
    // The switch is matched regardless of case and surrounding spaces.
    for (const char* line : {"n", "N", " n "}) {
        SCOPED_TRACE(line);
        Fresh();
        Connect({.model = 2});
        Midi().CommandLine = line;
        Start_Midi();
        // With the switch the configure dialog is neither loaded nor shown, and the synth label is
        // placed with the off-line gap.
        EXPECT_FALSE(Midi().Midi_Configure.loaded);
        EXPECT_TRUE(offered.empty());
        EXPECT_EQ(labelGaps, std::vector<int>{OfflineLabelGapTwips});
        EXPECT_TRUE(s.ui.boxes.empty());
        ExpectOffline();

        // Midi > Configure: the switch has been used.
        Start_Midi();
        EXPECT_EQ(offered.size(), 1u);
        ExpectOnline(SynthSY99);
    }
}

// Only a lone "n" or "s" is a switch; longer words and other letters start MIDI normally.
TEST_F(StartupTest, OtherCommandLinesAreNoSwitch) {
    for (const char* line : {"no", "nS", "x"}) {
        SCOPED_TRACE(line);
        Fresh();
        Connect({.model = 1});
        Midi().CommandLine = line;
        Start_Midi();
        EXPECT_TRUE(s.ui.boxes.empty());
        ExpectOnline(SynthSY77);
    }
}

TEST_F(StartupTest, CommandLineSAsksForTheModelOnceTheDevicesAreOpen) {
    Connect({.model = 2});
    // "S" opens the devices and asks for the model instead of sending any dump request.
    Midi().CommandLine = "S";
    Answer({MsgAnswer::Yes});
    Start_Midi();
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    const MsgBoxRequest& box = s.ui.boxes[0];
    EXPECT_EQ(box.title, ModelTitle);
    EXPECT_EQ(box.text,
              "Corvane needs to know what type of SYnth you are using.\r\n"
              "Are you using an SY99 (YES), an SY77 (NO), or no SYnth (CANCEL) ?\r\n");
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(s.ui.StatusShown("MIDI I/O Opened - SYxx configuration skipped "));
    EXPECT_TRUE(Requests().empty());
    // Unlike Ignore, the model choice here still loads the patch view.
    EXPECT_EQ(windows[PatchView], "SY Buffer");
    EXPECT_EQ(s.ui.synthLabel, "SY99");
    EXPECT_EQ(Midi().SynthDeviceNo, -1);
    ExpectOnline(SynthSY99);
}

TEST_F(StartupTest, CommandLineSCancelledGoesOffLineAndALaterSetUpDetects) {
    Connect({.model = 1});
    // Lowercase works as well; Cancel closes the devices and leaves the program off-line.
    Midi().CommandLine = "s";
    Answer({MsgAnswer::Cancel});
    Start_Midi();
    EXPECT_EQ(Titles(), std::vector<std::string>{ModelTitle});
    EXPECT_TRUE(s.ui.StatusShown("MIDI input and output devices closed"));
    ExpectOffline();

    Start_Midi();
    // The second start-up shows no new box: the switch applied only once, and detection finds
    // device 0.
    EXPECT_EQ(Titles(), std::vector<std::string>{ModelTitle});
    EXPECT_EQ(Midi().SynthDeviceNo, 0);
    ExpectOnline(SynthSY77);
}

TEST_F(StartupTest, NoDeviceAtAllGoesOffLineWithoutADialog) {
    Start_Midi();
    EXPECT_TRUE(s.ui.boxes.empty());
    ExpectOffline();
}

TEST_F(StartupTest, OutputsWithoutInputsOfferOffLineOrExit) {
    const std::string text =
        "You have either no MIDI input or no output devices on your system\r\n"
        "Corvane requires both input and output devices to work correctly\r\n"
        "Work off-line with no MIDI (YES) or exit (CANCEL)";
    // Arguments as given here make a device with an output but no input.
    bus().AddDevice("Out only", false, true);
    Answer({MsgAnswer::Ok});
    Start_Midi();
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, text);
    EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Critical);
    ExpectOffline();

    // A second start-up with Cancel ends the program through the exit hook.
    Answer({MsgAnswer::Cancel});
    Start_Midi();
    EXPECT_EQ(exits, 1);
}

TEST_F(StartupTest, ADeviceThatWillNotOpenOffersOffLineOrExit) {
    Connect({.model = 2});
    // A non-zero result makes opening the input fail for this device.
    bus().inputOpenResult[StartupDevice] = 4;
    Answer({MsgAnswer::Yes});
    Start_Midi();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Midi setup error"});
    const MsgBoxRequest& box = s.ui.boxes[0];
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.text,
              "A MIDI device you chose could not be setup correctly - there may be a problem with your MIDI device "
              "settings. \r\n\r\n"
              "To check your device settings select Windows Start/Settings/Control Panel/Multimedia/Devices and "
              "check the Properties of your device\r\n\r\n"
              "Proceed without MIDI options (YES),or quit (NO)?");
    // Both devices were found before the open failed; the status spacing comes from the program's
    // number formatting.
    EXPECT_TRUE(s.ui.StatusShown(" 1 MIDI input and  1 MIDI output devices located."));
    ExpectOffline();

    Answer({MsgAnswer::No});
    Start_Midi();
    EXPECT_EQ(exits, 1);
}

TEST_F(StartupTest, AnUnexpectedAnswerClosesTheDevicesAndOffersAgainExitOrOffLine) {
    struct Case {
        MsgAnswer answer;
        std::int32_t result;
    };
    // Each answer maps to one result: Yes gives InitRetry, No InitExit, Cancel InitOffline.
    for (const Case c : {Case{MsgAnswer::Yes, InitRetry}, Case{MsgAnswer::No, InitExit},
                         Case{MsgAnswer::Cancel, InitOffline}}) {
        Fresh();
        Connect({.model = 2});
        std::int32_t out = 0, in = 0;
        // Lists the devices before opening index 0 of each, then drives the result handler
        // directly without Start_Midi.
        List_Midi_Devices(out, in);
        ASSERT_EQ(Open_Midi_Devices(0, 0), 0);
        Answer({c.answer});
        EXPECT_EQ(Handle_Midi_Init_Result(SetupBadAnswer), c.result);
        // Every answer closes the input first, whatever the answer.
        EXPECT_EQ(Midi().MidiInputOn, 0);
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text,
                  "\r\n\r\nAn invalid or empty data buffer was received whilst initialising\r\n\r\n"
                  "Corvane can reset the buffer and this may enable it to initialise your SYnth\r\n\r\n"
                  "Try to initialise again (YES), exit Corvane  (NO) \r\n"
                  "or continue without MIDI functions (CANCEL)  ?\r\n\r\n");
        EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::YesNoCancel);
        if (c.answer == MsgAnswer::Cancel) {
            EXPECT_EQ(s.ui.status, "");
        }
    }
    // A result out of range ends the program.
    EXPECT_EQ(Handle_Midi_Init_Result(7), InitExit);
}

}  // namespace
}  // namespace corvane
