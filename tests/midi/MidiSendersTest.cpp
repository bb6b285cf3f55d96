// The senders of outgoing messages, against the simulated synthesizer on the
// virtual bus, with the fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "midi/MessageFormats.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiSenders.h"
#include "midi/SendersFixture.h"
#include "platform/ModuleState.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "voicedata/Globals.h"
#include "voicedata/LoadedVoice.h"
#include "voicedata/VoiceSetState.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;

using SendersTest = test::SendersFixture;

// Builds the remote-switch message the senders produce for the fixture's device. It has the same
// bytes as RemoteSwitchMessage(SwitchForm::Remote, 3, s) below, with the switch number in the
// eighth byte.
MidiBytes Switch(int s) {
    return {0xF0, 0x43, 0x13, 0x34, 0x0D, 0x20, 0x20, static_cast<std::uint8_t>(s), 0x20, 0x40, 0xF7};
}

// One change as a whole sequence: the store, the parameter-change message, the audition note, and
// then the remote switches that key the output page on the synthesizer.
TEST_F(SendersTest, AChangeGoesOutWithItsAuditionNoteThenTheOutputPageIsKeyed) {
    // Group 3 (Voice Element), sub-address 32, parameter 8, value 5. The audition flag -1 asks for
    // the audition note.
    Change(3, 32, 0, 8, 0, 5, -1);

    // The parameter change leaves first, then note off, note on and note off on key 60. The first
    // note off is a note-on with velocity 0 and the note on has velocity 45 (0x2D).
    std::vector<MidiBytes> expected = {
        {0xF0, 0x43, 0x13, 0x34, 0x03, 0x20, 0x00, 0x08, 0x00, 0x05, 0xF7},
        {0x90, 0x3C, 0x00},
        {0x90, 0x3C, 0x2D},
        {0x90, 0x3C, 0x00},
    };
    // The switches key page 221: 27 (0x1B) begins, 38 and 38 are the digit 2, 37 is the digit 1,
    // and 36 (0x24) ends.
    for (int sw : {0x1B, 0x26, 0x26, 0x25, 0x24}) expected.push_back(Switch(sw));
    EXPECT_EQ(Sent(), expected);
    ASSERT_EQ(times.size(), expected.size());
    // The note sounds for a quarter second of fake clock between the note on and the closing note
    // off.
    EXPECT_NEAR(times[3] - times[2], 0.25, 0.005);
    // The leading note off and the note on leave at the same instant.
    EXPECT_DOUBLE_EQ(times[2], times[1]);

    // Stored first: element slot 2's output byte.
    EXPECT_EQ(Loaded().SlotElementHeaders[2][8], 5);
    // The simulated synthesizer decoded exactly one keyed page from the switch messages.
    EXPECT_EQ(sim.keyedPages, std::vector<int>{221});
    // The note went straight to the device: only the long messages are logged.
    const auto lines = LogLines();
    // One parameter change plus five switch messages make six long messages.
    ASSERT_EQ(lines.size(), 6u);
    for (const auto& line : lines) EXPECT_EQ(line.rfind("Long Sysex sent: ", 0), 0u) << line;
    EXPECT_EQ(lines.back(), "Long Sysex sent: 240 67 19 52 3 32 0 8 0 5 247 ");
    // Keying the page leaves the sysex send option ticked and the key-press option clear.
    EXPECT_TRUE(Monitor_Option(OptionSendAsSysex));
    EXPECT_FALSE(Monitor_Option(OptionSendAsKeyPress));
}

// A row of the guard table. The g, a, b, p, h, v and audition fields are Change's arguments in
// order. `stored` is whether VoiceChanged reads -1 afterwards, `sent` is every message on the bus,
// and lowAfter is the fixture's `low` after the call.
struct GuardCase {
    const char* name;
    std::function<void(SendersTest&)> setup;
    int g, a, b, p, h, v, audition;
    bool stored;
    std::vector<MidiBytes> sent;
    int lowAfter;
};

// A parameterized fixture, so each GuardCase runs against a fresh SendersFixture.
class SendParameterChangeGuards : public SendersTest, public ::testing::WithParamInterface<GuardCase> {};

// A Voice Common (group 2) parameter change for the fixture's device, with sub-address 2 as `b`.
MidiBytes VoiceCommonChange(int p, int v, int b = 0) {
    return {0xF0,
            0x43,
            0x13,
            0x34,
            0x02,
            0x00,
            static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(p),
            0x00,
            static_cast<std::uint8_t>(v),
            0xF7};
}
const MidiBytes NoteOff60{0x90, 60, 0}, NoteOn60{0x90, 60, 45};
const MidiBytes NoteOff36{0x90, 36, 0}, NoteOn36{0x90, 36, 45};

// Runs one guard row. No row in this table may key an output page, unlike the group 3 change in
// the test above.
TEST_P(SendParameterChangeGuards, StoreSendAndAudition) {
    const GuardCase& c = GetParam();
    // The setup runs before the name byte is sampled, so rows that change state before the call
    // still compare against their own starting name.
    if (c.setup) c.setup(*this);
    // The name byte is sampled here so a row with a negative value can prove the store did not
    // spill into the header's name.
    const Byte nameBefore = Loaded().CurVoiceHeader[VoiceHeader::Name];
    // Every send goes through Change, so the store, the send and the audition are checked
    // together.
    Change(c.g, c.a, c.b, c.p, c.h, c.v, c.audition);
    EXPECT_EQ(VoiceSet().VoiceChanged == -1, c.stored);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(low, c.lowAfter);
    EXPECT_TRUE(sim.keyedPages.empty());
    if (c.v < 0) {
        EXPECT_EQ(Loaded().CurVoiceHeader[VoiceHeader::Name], nameBefore);  // the store got the value as given
    }
}

// Rows are named by their `name` field through the last lambda, so a failure reports the row by
// name.
INSTANTIATE_TEST_SUITE_P(
    Table, SendParameterChangeGuards,
    ::testing::Values(
        GuardCase{
            "EventsBusyMinus1", [](SendersTest&) { Loaded().EventsBusy = -1; }, 2, 0, 0, 1, 0, 65, -1, false, {}, 65},
        GuardCase{
            "EventsBusyMinus2", [](SendersTest&) { Loaded().EventsBusy = -2; }, 2, 0, 0, 1, 0, 65, -1, false, {}, 65},
        GuardCase{"OutputOff", [](SendersTest&) { Midi().MidiOutputOn = 0; }, 2, 0, 0, 1, 0, 65, -1, true, {}, 65},
        GuardCase{"SubAddress2MinusOneGoesOutAs0", nullptr, 2, 0, -1, 1, 0, 65, 0, true, {VoiceCommonChange(1, 65)}, 65},
        GuardCase{"NegativeValueGoesOutAs0", nullptr, 2, 0, 0, 1, 0, -5, 0, true, {VoiceCommonChange(1, 0)}, 0},
        GuardCase{"CtrlHeldNoNote",
                  [](SendersTest& f) { f.s.ui.controlKeyDown = true; },
                  2,
                  0,
                  0,
                  1,
                  0,
                  65,
                  -1,
                  true,
                  {VoiceCommonChange(1, 65)},
                  65},
        GuardCase{"DuringResetNoNote",
                  [](SendersTest&) { Loaded().ResetInProgress = -1; },
                  2,
                  0,
                  0,
                  1,
                  0,
                  65,
                  -1,
                  true,
                  {VoiceCommonChange(1, 65)},
                  65},
        GuardCase{"AuditionNote",
                  nullptr,
                  2,
                  0,
                  0,
                  1,
                  0,
                  65,
                  -1,
                  true,
                  {VoiceCommonChange(1, 65), NoteOff60, NoteOn60, NoteOff60},
                  65},
        GuardCase{"AuditionFlagNot1NoNote", nullptr, 2, 0, 0, 1, 0, 65, 1, true, {VoiceCommonChange(1, 65)}, 65},
        GuardCase{"DrumVoiceSoundsItsKey",
                  [](SendersTest&) {
                      // In drum mode the audition note is the current drum key, 36 here, instead
                      // of 60.
                      Loaded().CurVoiceMode = DrumMode;
                      Loaded().CurrentDrumNote = 36;
                  },
                  2,
                  0,
                  0,
                  1,
                  0,
                  65,
                  -1,
                  true,
                  {VoiceCommonChange(1, 65), NoteOff36, NoteOn36, NoteOff36},
                  65},
        // No drum key chosen yet: the key the drum editor opens on.
        GuardCase{"DrumVoiceWithoutAKeySoundsKey60",
                  [](SendersTest&) { Loaded().CurVoiceMode = DrumMode; },
                  2,
                  0,
                  0,
                  1,
                  0,
                  65,
                  -1,
                  true,
                  {VoiceCommonChange(1, 65), NoteOff60, NoteOn60, NoteOff60},
                  65},
        GuardCase{"RefusedSendNoNoteNoPage",
                  [](SendersTest& f) { f.bus().sendResult = MIDIERR_NOTREADY; },
                  3,
                  32,
                  0,
                  8,
                  0,
                  5,
                  -1,
                  true,
                  {},
                  5},
        // A one-byte value above 127 cannot be sent: as a refused send.
        GuardCase{"ByteAbove127NotSent", nullptr, 3, 32, 0, 8, 0, 200, -1, true, {}, 200}),
    [](const auto& row) { return std::string(row.param.name); });

// Value 200 given whole in the low byte splits as 200 = 1 x 128 + 72, which gives the bytes 0x01
// and 0x48.
TEST_F(SendersTest, AWholeTwoByteValueGoesOutSplitAsTheStoreSplitsIt) {
    // The audition flag 0 suppresses the note, so the parameter change is the only message.
    Change(7, 0, 0, 1, 0, 200, 0);  // AWM wave number 200
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (MidiBytes{0xF0, 0x43, 0x13, 0x34, 0x07, 0x00, 0x00, 0x01, 0x01, 0x48, 0xF7}));
    // The store puts the high byte at AwmEditBuffer[1] and the low byte at [2], the same pair that
    // goes out.
    EXPECT_EQ(Loaded().AwmEditBuffer[1], 1);
    EXPECT_EQ(Loaded().AwmEditBuffer[2], 0x48);
    EXPECT_EQ(low, 200);  // the caller keeps its value
}

// Checks ParameterChangeBytes directly. A value that cannot go out gives std::nullopt rather than
// clamped bytes.
TEST_F(SendersTest, ParameterChangeBytes) {
    struct Case {
        int g, a, b, p, h, v;
        bool two;
        std::optional<MidiBytes> bytes;
    };
    // Builds the expected bytes for device number 5, which shows as 0x15 in the third byte.
    auto m = [](int g, int a, int b, int p, int h, int v) {
        return MidiBytes{0xF0,
                         0x43,
                         0x15,
                         0x34,
                         static_cast<std::uint8_t>(g),
                         static_cast<std::uint8_t>(a),
                         static_cast<std::uint8_t>(b),
                         static_cast<std::uint8_t>(p),
                         static_cast<std::uint8_t>(h),
                         static_cast<std::uint8_t>(v),
                         0xF7};
    };
    // Worked splits: 300 = 2 x 128 + 44, and 16383 = 127 x 128 + 127, the largest two-byte value.
    // A value of 16384 no longer fits. An address byte above 127, or a sub-address 2 of -2, also
    // gives no message.
    const Case cases[] = {
        {2, 0, 0, 1, 0, 127, false, m(2, 0, 0, 1, 0, 127)},
        {86, 0, 0, 19, 0, 300, true, m(86, 0, 0, 19, 2, 44)},  // whole in the low byte: split
        {4, 36, 0, 2, 0, 16383, true, m(4, 36, 0, 2, 127, 127)},
        {4, 36, 0, 2, 0, 16384, true, std::nullopt},  // too large for two bytes
        {4, 36, 0, 2, 1, 200, true, std::nullopt},    // given as two bytes, the low one too large
        {4, 36, 0, 0, 0, 200, false, std::nullopt},   // a one-byte value above 127
        {2, 0, 0, 1, 200, 0, false, std::nullopt},
        {2, 200, 0, 1, 0, 0, false, std::nullopt},
        {2, 0, 0, 128, 0, 0, false, std::nullopt},
        {2, 0, -2, 1, 0, 0, false, std::nullopt},
        {12, 0, 0, 1, 0, 1, false, m(12, 0, 0, 1, 0, 1)},  // a group without a row still goes out
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParameterChangeBytes(5, c.g, c.a, c.b, c.p, c.h, c.v, c.two), c.bytes)
            << "group " << c.g << " parameter " << c.p << " value " << c.h << "," << c.v;
}

// Every ParamGroup: its title, what the program's own senders put into the
// two sub-addresses, and its value bytes. The AFM operator groups
// 6 + 16 x (6 - operator) share one row; group 12 has none.
TEST(ParamGroupTable, EveryGroupWithItsTitleSubAddressesAndValueBytes) {
    using S1 = SubAddress1Rule;
    using S2 = SubAddress2Rule;
    // One expected row of the group table. `sub1` and `sub2` say what the program's own senders
    // put into the two sub-addresses.
    struct Case {
        int group;
        const char* title;  // null: no title
        S1 sub1;
        S2 sub2;
        int valueBytes;
    };
    // The six AFM operator groups (6, 22, 38, 54, 70, 86) must all resolve to the same row, title,
    // rules and byte count.
    const Case cases[] = {
        {0, "Multi Common", S1::Zero, S2::Zero, 1},
        {1, "Multi Channel", S1::VoiceChannel, S2::Zero, 1},
        {2, "Voice Common", S1::Zero, S2::Zero, 1},
        {3, "Voice Element", S1::Element, S2::Zero, 1},
        {4, "Drum Set", S1::DrumNote, S2::Zero, 2},
        {5, "AFM El. Common", S1::Element, S2::Zero, 1},
        {6, "AFM El.Common", S1::Element, S2::Zero, 2},
        {22, "AFM El.Common", S1::Element, S2::Zero, 2},  // operator 5
        {38, "AFM El.Common", S1::Element, S2::Zero, 2},
        {54, "AFM El.Common", S1::Element, S2::Zero, 2},
        {70, "AFM El.Common", S1::Element, S2::Zero, 2},
        {86, "AFM El.Common", S1::Element, S2::Zero, 2},  // operator 1, 56h
        {7, "AWM El. Common ", S1::Element, S2::Zero, 2},
        {8, "Effects", S1::Zero, S2::Zero, 1},
        {9, "Filters", S1::Element, S2::Zero, 2},
        {10, "Pan_Data", S1::MemoryNumber, S2::Zero, 1},
        {11, "MicroTuning", S1::MemoryNumber, S2::ParameterNumber1, 2},
        {13, "Remote Switch", S1::Zero, S2::Zero, 1},
        {14, nullptr, S1::HeaderIndex, S2::HeaderKind, 2},
        {15, "System Setup", S1::Zero, S2::Zero, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Each group listed must have a row, so ASSERT_NE stops before the fields are read through
        // a null row.
        const ParamGroupRow* row = FindParamGroup(c.group);
        ASSERT_NE(row, nullptr);
        // A null title is shown as "(none)" on both sides, so a null row title matches only a null
        // expected title.
        EXPECT_EQ(row->title ? std::string(row->title) : "(none)", c.title ? std::string(c.title) : "(none)");
        EXPECT_EQ(row->sub1, c.sub1);
        EXPECT_EQ(row->sub2, c.sub2);
        EXPECT_EQ(row->valueBytes, c.valueBytes);
    }
    // Groups 12, 16, 21 and 102 have no row. FindParamGroup returns null for them rather than the
    // nearest row.
    for (int group : {12, 16, 21, 102}) EXPECT_EQ(FindParamGroup(group), nullptr) << group;
    // AfmOperatorGroup(n) follows 6 + 16 x (6 - n): operator 1 gives 6 + 80 = 86 = 0x56, and
    // operator 6 gives 6.
    EXPECT_EQ(AfmOperatorGroup(1), 0x56);
    EXPECT_EQ(AfmOperatorGroup(6), 0x06);
}

// ValueTakesTwoBytes reads the voice set's synth type and the loaded voice's mode, so both are set
// before each case.
TEST_F(SendersTest, AValueTakesTwoBytesAsTheLoadedVoiceHoldsItElseAsItsGroup) {
    struct Case {
        int synth, mode, g, a, p;
        bool two;
    };
    // Where the loaded voice holds the parameter, its layout decides, down to a single parameter
    // number (SY99 effect 34 takes two bytes, 33 takes one). Otherwise the group's valueBytes
    // decides, and a group without a row takes one byte.
    const Case cases[] = {
        {SynthSY99, 0, 8, 0, 34, true},  // SY99 effect block
        {SynthSY99, 0, 8, 0, 33, false},
        {SynthSY77, 0, 8, 0, 5, false},  // SY77 effect block
        {SynthSY99, 0, 7, 0, 1, true},   // AWM wave number
        {SynthSY99, 0, 7, 0, 0, false},
        {SynthSY77, 0, 86, 0, 19, true},
        {SynthSY77, 0, 86, 0, 18, false},
        {SynthSY77, 0, 9, 3, 21, true},
        {SynthSY77, DrumMode, 4, 60, 2, true},
        {SynthSY77, DrumMode, 4, 60, 0, false},  // a one-byte parameter of a two-byte group
        {SynthSY77, 0, 2, 0, 1, false},
        {SynthSY77, 0, 11, 0, 3, true},  // not in the loaded voice: by the group
        {SynthSY77, 0, 10, 0, 3, false},
        {SynthSY77, 0, 14, 0, 3, true},
        {SynthSY77, 0, 9, 6, 21, true},   // filter kind 6 has no block
        {SynthSY77, 0, 12, 0, 1, false},  // no group row
    };
    // State carries over between cases, so each case sets both the synth type and the mode before
    // the call.
    for (const auto& c : cases) {
        VoiceSet().FileSynthType = static_cast<std::int16_t>(c.synth);
        Loaded().CurVoiceMode = static_cast<std::int16_t>(c.mode);
        EXPECT_EQ(ValueTakesTwoBytes(static_cast<std::int16_t>(c.g), static_cast<std::int16_t>(c.a),
                                     static_cast<std::int16_t>(c.p)),
                  c.two)
            << "group " << c.g << " sub-address " << c.a << " parameter " << c.p;
    }
}

// On an SY99 the effect parameter 34 takes two bytes. Its value 1000 = 7 x 128 + 104 goes out as
// 7, 104.
TEST_F(SendersTest, AWholeSY99EffectValueGoesOutSplitAsTheStoreSplitsIt) {
    VoiceSet().FileSynthType = SynthSY99;
    Change(8, 0, 0, 34, 0, 1000, 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (MidiBytes{0xF0, 0x43, 0x13, 0x34, 0x08, 0x00, 0x00, 34, 7, 104, 0xF7}));
    // The store keeps parameter 34's high byte at index 35 and its low byte at index 36 of the
    // SY99 effect block.
    EXPECT_EQ(Loaded().CurSY99EffectBlock[35], 7);
    EXPECT_EQ(Loaded().CurSY99EffectBlock[36], 104);
}

// A device number of -1 puts 0x10 in the third byte, and a receive channel of -1 puts channel 0
// into both the note and the controller messages.
TEST_F(SendersTest, AnUnknownDeviceNumberAndChannelGoOutAs0) {
    Midi().SynthDeviceNo = -1;
    Midi().SynthRxChannel = -1;
    Change(2, 0, 0, 1, 0, 65, -1);
    ASSERT_EQ(Sent().size(), 4u);
    // Four messages: the parameter change and the three audition notes, with no page keying for
    // group 2.
    EXPECT_EQ(Sent()[0][2], 0x10);
    EXPECT_EQ(Sent()[2], (MidiBytes{0x90, 60, 45}));
    // The low nibble of the 0xB5 given is replaced by the receive channel, giving 0xB0 here.
    Send_Short_Message(0xB5, 7, 100);
    EXPECT_EQ(Sent().back(), (MidiBytes{0xB0, 7, 100}));
}

// Pressing the digits turns the sysex send option on even when it was cleared beforehand.
TEST_F(SendersTest, KeyNumberOnSynthPressesTheDigitsAndLeavesSysexTicked) {
    Set_Monitor_Option(OptionSendAsKeyPress, false);
    Set_Monitor_Option(OptionSendAsSysex, false);
    Key_Number_On_Synth(7);
    // Page 7 is keyed as three digits, 0, 0 and 7, between the begin switch 27 and the end switch
    // 36.
    EXPECT_EQ(sim.remoteSwitches, (std::vector<int>{27, 34, 34, 43, 36}));
    EXPECT_EQ(Sent().size(), 5u);
    EXPECT_EQ(sim.keyedPages, std::vector<int>{7});
    EXPECT_TRUE(Monitor_Option(OptionSendAsSysex));
    EXPECT_FALSE(Monitor_Option(OptionSendAsKeyPress));

    // Page 980 is keyed, which shows it lies within the accepted range.
    Key_Number_On_Synth(980);
    EXPECT_EQ(sim.keyedPages, (std::vector<int>{7, 980}));

    // Off the page range, or with the output off: nothing.
    Key_Number_On_Synth(1000);
    Key_Number_On_Synth(-1);
    Midi().MidiOutputOn = 0;
    Key_Number_On_Synth(221);
    EXPECT_EQ(Sent().size(), 10u);

    // Every digit's switch: 34 for 0, 37 to 45 for 1 to 9; 27 begins, 36 ends.
    Midi().MidiOutputOn = -1;
    const std::pair<int, std::vector<int>> pages[] = {{123, {27, 37, 38, 39, 36}},
                                                      {456, {27, 40, 41, 42, 36}},
                                                      {789, {27, 43, 44, 45, 36}},
                                                      {100, {27, 37, 34, 34, 36}}};
    // The switch list is cleared per page so each comparison sees only that page's five switches.
    for (const auto& [page, switches] : pages) {
        sim.remoteSwitches.clear();
        Key_Number_On_Synth(page);
        EXPECT_EQ(sim.remoteSwitches, switches) << page;
    }
}

// Sending stops at the first failure: nothing after a refused send or a byte above 127 is tried.
TEST_F(SendersTest, RemoteSwitchesStopAtTheFirstRefusedSendOrAByteAbove127) {
    // The second send attempt is refused. Only switch 5 arrives, and the third switch is never
    // attempted, so sendAttempts stays at 2.
    bus().refuseAttempts = {2};
    Send_Remote_Switches("\x05\x06\x07");
    EXPECT_EQ(bus().sendAttempts, 2);
    EXPECT_EQ(sim.remoteSwitches, std::vector<int>{5});

    bus().refuseAttempts.clear();
    // Byte 0x80 stops the run after switch 8, so switch 9 never goes out.
    Send_Remote_Switches("\x08\x80\x09");
    EXPECT_EQ(sim.remoteSwitches, (std::vector<int>{5, 8}));
}

// The remote form sets 0x10 plus the device number in the third byte and 0x20 in three fields. The
// front-panel form with device 0 keeps 0x10 and zeros those fields.
TEST_F(SendersTest, BothRemoteSwitchForms) {
    EXPECT_EQ(RemoteSwitchMessage(SwitchForm::Remote, 3, 36),
              (SwitchMessage{0xF0, 0x43, 0x13, 0x34, 0x0D, 0x20, 0x20, 0x24, 0x20, 0x40, 0xF7}));
    EXPECT_EQ(RemoteSwitchMessage(SwitchForm::FrontPanel, 0, 36),
              (SwitchMessage{0xF0, 0x43, 0x10, 0x34, 0x0D, 0x00, 0x00, 0x24, 0x00, 0x40, 0xF7}));
}

TEST_F(SendersTest, SendSysexPutsTheDeviceNumberByKind) {
    // Builds an n-byte sysex with only the format byte at index 3 set. Its length and format are
    // what mark the kinds of message in the table.
    auto sized = [](std::size_t n, std::uint8_t format) {
        MidiBytes m(n, 0);
        m.front() = 0xF0;
        m[1] = 0x43;
        m[3] = format;
        m.back() = 0xF7;
        return m;
    };
    struct Case {
        const char* what;
        MidiBytes message;
        std::uint8_t deviceByte;
    };
    // For the fixture's device number 3: requests carry 0x23, bulk dumps carry 0x03 and parameter
    // changes carry 0x13. The sample-dump request keeps its own byte of 0x05.
    const Case cases[] = {
        {"dump request", sized(31, 0x7A), 0x23},
        {"sequencer request", sized(15, 0x7E), 0x23},
        {"bulk dump", sized(40, 0x7A), 0x03},
        {"bulk dump 0Ah", sized(40, 0x0A), 0x03},
        {"parameter change", sized(11, 0x34), 0x13},
        {"sample dump request", {0xF0, 0x7E, 0x05, 0x03, 0x05, 0x00, 0xF7}, 0x05},
    };
    for (const auto& c : cases) {
        MidiBytes m = c.message;
        // The device byte is first set to 0x05, so each expected value shows what Send_Sysex wrote
        // over it.
        m[2] = 0x05;
        // The message is passed by reference, and the device byte Send_Sysex writes can be read
        // back in the caller's copy.
        EXPECT_TRUE(Send_Sysex(m)) << c.what;
        EXPECT_EQ(m[2], c.deviceByte) << c.what;
        EXPECT_EQ(Sent().back(), m) << c.what;
    }
    EXPECT_EQ(Sent().back(), (MidiBytes{0xF0, 0x7E, 0x05, 0x03, 0x05, 0x00, 0xF7}));
    EXPECT_TRUE(s.ui.statuses.empty());
}

// A voice set saved for another model than the synthesizer's only brings a status warning, and the
// message still goes out.
TEST_F(SendersTest, SendSysexWarnsOfAModelMismatchAndSendsAllTheSame) {
    VoiceSet().FileSynthType = SynthSY99;
    Midi().SynthType = SynthSY77;
    MidiBytes m = VoiceCommonChange(1, 65);
    EXPECT_TRUE(Send_Sysex(m));
    EXPECT_EQ(s.ui.status, "File type does not match synth type");
    EXPECT_EQ(Sent().size(), 1u);

    s.ui.statuses.clear();
    Midi().SynthType = SynthSY99;
    EXPECT_TRUE(Send_Sysex(m));
    // A file synth type of 0 brings no warning whatever the synthesizer's type.
    VoiceSet().FileSynthType = 0;
    Midi().SynthType = SynthSY77;
    EXPECT_TRUE(Send_Sysex(m));
    EXPECT_TRUE(s.ui.statuses.empty());
}

// The log line gives each byte in decimal, each followed by a space.
TEST_F(SendersTest, LongMessagesAreLoggedOnlyWhenSentAndShowOutgoingIsTicked) {
    MidiBytes m = VoiceCommonChange(1, 65);
    Send_Sysex(m);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Long Sysex sent: 240 67 19 52 2 0 0 1 0 65 247 "});

    Set_Monitor_Option(OptionShowOutgoing, false);
    Send_Sysex(m);
    EXPECT_EQ(LogLines().size(), 1u);

    Set_Monitor_Option(OptionShowOutgoing, true);
    bus().sendResult = MIDIERR_NOTREADY;
    // A refused send returns false and adds no log line, even with "show outgoing" ticked.
    EXPECT_FALSE(Send_Sysex(m));
    EXPECT_EQ(LogLines().size(), 1u);

    // No device at all: refused, no crash.
    bus().sendResult = 0;
    // A null device or an empty message both make Send_Sysex return false without touching the
    // bus.
    Sys().midi = nullptr;
    EXPECT_FALSE(Send_Sysex(m));
    MidiBytes empty;
    Sys().midi = &midi;
    EXPECT_FALSE(Send_Sysex(empty));
}

// The receive channel replaces the low nibble of a channel status: 0x90 goes out as 0x92.
TEST_F(SendersTest, ShortMessagesTakeTheReceiveChannelSystemMessagesGoAsGiven) {
    Midi().SynthRxChannel = 2;
    EXPECT_TRUE(Send_Short_Message(0x90, 60, 80));
    EXPECT_EQ(Sent().back(), (MidiBytes{0x92, 0x3C, 0x50}));
    // The short-message log line gives its bytes in hex without zero padding.
    EXPECT_EQ(LogLines().front(), "Short Msg sent: Status 92 Data1 3C Data2 50");

    // A system message such as 0xFA keeps its status and goes out as one byte, with no data bytes.
    EXPECT_TRUE(Send_Short_Message(0xFA, 0, 0));
    EXPECT_EQ(Sent().back(), MidiBytes{0xFA});
    EXPECT_EQ(LogLines().front(), "Short Msg sent: Status FA Data1 0 Data2 0");
    // A program change goes out as two bytes, with only its first data byte.
    EXPECT_TRUE(Send_Short_Message(0xC7, 5, 0));
    EXPECT_EQ(Sent().back(), (MidiBytes{0xC2, 5}));
}

// A refused short send shows a message box with the device's error text and puts that text into
// the status line. The log gets nothing.
TEST_F(SendersTest, ARefusedShortMessageShowsTheDeviceErrorAndIsNotLogged) {
    bus().sendResult = MIDIERR_NOTREADY;
    EXPECT_FALSE(Send_Short_Message(0x90, 60, 80));
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, "Hardware is still busy");
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(s.ui.status, "MultiMedia System Error : Hardware is still busy");
    EXPECT_TRUE(LogLines().empty());

    // A data byte where the status should be: refused by the driver.
    bus().sendResult = 0;
    // A status below 0x80 is refused and nothing reaches the bus.
    EXPECT_FALSE(Send_Short_Message(0x3C, 0, 0));
    EXPECT_TRUE(Sent().empty());
}

// With a random fraction of 0 the root is 60. The arpeggio climbs and falls over the major chord
// and is timed only by the fake clock.
TEST_F(SendersTest, TheArpeggioPlaysEightNotesInTwoSecondsOfClock) {
    s.random.fractions = {0.0};
    const double start = s.clock.now;
    Play_Audition_Arpeggio();
    const double elapsed = s.clock.now - start;
    EXPECT_NEAR(elapsed, 2.0, 0.05);

    // The root is repeated before the climb, which gives eight notes. They are stored from
    // ArpeggioNotes[1] on.
    const std::vector<int> notes = {60, 60, 64, 67, 72, 67, 64, 60};
    std::vector<std::pair<int, int>> expected;
    for (int n : notes) {
        // Each note is a note on with velocity 60, then a note on with velocity 0.
        expected.emplace_back(n, 60);
        expected.emplace_back(n, 0);
    }
    EXPECT_EQ(Notes(), expected);
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(Midi().ArpeggioNotes[i + 1], notes[i]);
    ASSERT_EQ(times.size(), 16u);
    // The first and last notes sound 0.3 s and the middle notes 0.1 s.
    EXPECT_NEAR(times[1] - times[0], 0.3, 0.005);
    EXPECT_NEAR(times[3] - times[2], 0.1, 0.005);
    EXPECT_NEAR(times[15] - times[14], 0.3, 0.005);
    EXPECT_EQ(LogLines().size(), 16u);  // each through Send_Short_Message
}

// The random fraction picks the root: 0.5 gives 72 and 0.999999 gives 84, the top of the range.
TEST_F(SendersTest, TheArpeggioRootStaysWithin60To84) {
    for (double f : {0.999999, 0.5}) {
        sim.notes.clear();
        s.random.fractions = {f};
        Play_Audition_Arpeggio();
        ASSERT_FALSE(sim.notes.empty());
        EXPECT_EQ(sim.notes.front().note, f > 0.9 ? 84 : 72);
    }
    // With the output off the arpeggio sends nothing at all.
    Midi().MidiOutputOn = 0;
    const auto before = Sent().size();
    Play_Audition_Arpeggio();
    EXPECT_EQ(Sent().size(), before);
}

// A refused send does not stop the arpeggio. All 16 messages are still tried, each logs "Output
// Failed" and shows its own box, and the fake clock still runs the full two seconds.
TEST_F(SendersTest, AFailingArpeggioLogsOutputFailedAndGoesOn) {
    bus().sendResult = MIDIERR_NOTREADY;
    const double start = s.clock.now;
    Play_Audition_Arpeggio();
    EXPECT_NEAR(s.clock.now - start, 2.0, 0.05);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 16u);
    for (const auto& line : lines) EXPECT_EQ(line, "Output Failed");
    EXPECT_EQ(s.ui.boxes.size(), 16u);
}

}  // namespace
}  // namespace corvane
