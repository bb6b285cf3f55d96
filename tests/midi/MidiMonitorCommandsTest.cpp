// The MIDI monitor's commands: the typed entry read into bytes and sent to the
// simulated synthesizer on the virtual bus, the Options, Receive, Send and
// Channel menus, with the fake clock and random source.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "midi/DumpFormats.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiMonitorCommands.h"
#include "midi/MidiReceive.h"
#include "midi/SendersFixture.h"
#include "platform/ModuleState.h"
#include "platform/Wiring.h"
#include "support/ScopedServices.h"
#include "support/SimSynth.h"
#include "support/VirtualMidi.h"
#include "support/VirtualMidiTest.h"
#include "voicedata/Globals.h"
#include "voicedata/VoiceRecords.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;

std::string Numbers(int count, const char* number = "1") {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(i ? " " : "") + number;
    return text;
}

struct ParseCase {
    const char* text;
    bool keyPresses;
    std::int32_t result;
    std::vector<int> bytes;  // TypedBytes 1-3 of a short message, else SysexOutMessage
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    std::string text;
    for (char ch : std::string(c.text).substr(0, 40))
        text += ch == '\n' ? "\\n" : ch == '\r' ? "\\r" : std::string(1, ch);
    *os << '"' << text << '"' << (c.keyPresses ? " as key presses" : "");
}

class ParseTypedBytes : public ::testing::TestWithParam<ParseCase> {
protected:
    ParseTypedBytes() { ResetAllState(); }
    ~ParseTypedBytes() override { ResetAllState(); }
};

TEST_P(ParseTypedBytes, ReadsTheEntry) {
    const ParseCase& c = GetParam();
    Set_Monitor_Option(OptionSendAsKeyPress, c.keyPresses);
    Set_Monitor_Option(OptionSendAsSysex, !c.keyPresses);
    // What an earlier entry left must not show through.
    ASSERT_EQ(Parse_Typed_Bytes("101 102 103 104"), TypedLongMessage);
    ASSERT_EQ(Parse_Typed_Bytes("9 9 9"), c.keyPresses ? TypedLongMessage : TypedShortMessage);

    ASSERT_EQ(Parse_Typed_Bytes(c.text), c.result);
    const TypedEntry& e = Typed();
    std::vector<int> got;
    if (c.result == TypedShortMessage) got = {e.TypedBytes[1], e.TypedBytes[2], e.TypedBytes[3]};
    if (c.result == TypedLongMessage) got.assign(e.SysexOutMessage.begin(), e.SysexOutMessage.end());
    EXPECT_EQ(got, c.bytes);
}

const std::string Hundred = Numbers(100, "7");
// Exactly one half, and its negative, written with many digits.
const std::string LongHalf = "0.5" + std::string(48, '0');
const std::string LongMinusHalf = "-" + LongHalf;

INSTANTIATE_TEST_SUITE_P(
    Entries, ParseTypedBytes,
    ::testing::Values(
        ParseCase{"144 60 80", false, TypedShortMessage, {144, 60, 80}},
        // Bytes not typed are 0, never the earlier entry's.
        ParseCase{"144 60", false, TypedShortMessage, {144, 60, 0}},
        ParseCase{"192", false, TypedShortMessage, {192, 0, 0}}, ParseCase{"", false, TypedShortMessage, {0, 0, 0}},
        ParseCase{"&H90 &H3C 0", false, TypedShortMessage, {0x90, 0x3C, 0}},
        ParseCase{"&hff &H &H7g", false, TypedShortMessage, {255, 0, 7}},
        ParseCase{"1  2", false, TypedShortMessage, {1, 0, 2}},  // two blanks give a 0
        ParseCase{"abc 5x 0", false, TypedShortMessage, {0, 5, 0}},
        ParseCase{"60.5 61.5 60.4", false, TypedShortMessage, {60, 62, 60}},
        ParseCase{"1e2 +7 -0", false, TypedShortMessage, {100, 7, 0}},
        ParseCase{"\n61 62\r\n 63", false, TypedShortMessage, {61, 62, 63}},
        // A line break belongs to its token: "60\n80" reads 60.
        ParseCase{"144 60\n80", false, TypedShortMessage, {144, 60, 0}},
        ParseCase{
            "240 67 16 52 2 0 0 10 0 64 247", false, TypedLongMessage, {240, 67, 16, 52, 2, 0, 0, 10, 0, 64, 247}},
        // A blank at the end is one more number, 0.
        ParseCase{"144 60 80 ", false, TypedLongMessage, {144, 60, 80, 0}},
        ParseCase{"255", false, TypedShortMessage, {255, 0, 0}}, ParseCase{"256", false, TypedInvalid, {}},
        ParseCase{"&H100", false, TypedInvalid, {}},
        // A number ended by a blank is refused above 255 as typed; the last
        // number is rounded first, and refused when that is above 255.
        ParseCase{"176 7 255.4", false, TypedShortMessage, {176, 7, 255}},
        ParseCase{"1 2 255.4", false, TypedShortMessage, {1, 2, 255}},
        ParseCase{"255.49", false, TypedShortMessage, {255, 0, 0}}, ParseCase{"176 255.4 7", false, TypedInvalid, {}},
        ParseCase{"176 7 255.4 ", false, TypedInvalid, {}}, ParseCase{"176 7 255.5", false, TypedInvalid, {}},
        ParseCase{"176 7 255.6", false, TypedInvalid, {}},
        ParseCase{"240 67 16 52 254.5", false, TypedLongMessage, {240, 67, 16, 52, 254}},
        // "E" marks the exponent as "e" does.
        ParseCase{"1E2 2.5E1 5E-1", false, TypedShortMessage, {100, 25, 0}}, ParseCase{"1E3", false, TypedInvalid, {}},
        ParseCase{"1E3 7", false, TypedInvalid, {}},
        // Exponents of many digits: far beyond 255, or far below 1.
        ParseCase{"1e10000000000000000000", false, TypedInvalid, {}},
        ParseCase{"1e10000000000000000000 60", false, TypedInvalid, {}},
        ParseCase{"1E+99999999999999999999999999999999", false, TypedInvalid, {}},
        ParseCase{"0.001e18446744073709551617", false, TypedInvalid, {}},
        ParseCase{"1e-10000000000000000000 60", false, TypedShortMessage, {0, 60, 0}},
        ParseCase{"144 1E-99999999999999999999999999999999", false, TypedShortMessage, {144, 0, 0}},
        ParseCase{"1000e-18446744073709551617 5", false, TypedShortMessage, {0, 5, 0}},
        // A number that rounds to 0 is 0, as in the one-message editor; the
        // half goes to the even number, 0; one that rounds below 0 is refused.
        ParseCase{"240 67 16 -0.3 247", false, TypedLongMessage, {240, 67, 16, 0, 247}},
        ParseCase{"-0.2 -0.5 60", false, TypedShortMessage, {0, 0, 60}},
        ParseCase{"144 -1 80", false, TypedInvalid, {}}, ParseCase{"-0.6", false, TypedInvalid, {}},
        ParseCase{"1 -0.51", false, TypedInvalid, {}}, ParseCase{"-1e400", false, TypedInvalid, {}},
        ParseCase{LongHalf.c_str(), false, TypedShortMessage, {0, 0, 0}},
        ParseCase{LongMinusHalf.c_str(), false, TypedShortMessage, {0, 0, 0}},
        ParseCase{"1e3", false, TypedInvalid, {}}, ParseCase{"0e99999 1e-400", false, TypedShortMessage, {0, 0, 0}},
        ParseCase{"1e400", false, TypedInvalid, {}},
        ParseCase{Hundred.c_str(), false, TypedLongMessage, std::vector<int>(100, 7)},
        ParseCase{"7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 "
                  "7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 "
                  "7 7 7 7 7 7 7 7 7 7 7 7 7 7 ",  // a blank after the hundredth
                  false,
                  TypedInvalid,
                  {}},
        // Key presses: always the long form, switch numbers 0-127.
        ParseCase{"27 34 36", true, TypedLongMessage, {27, 34, 36}}, ParseCase{"27", true, TypedLongMessage, {27}},
        ParseCase{"127", true, TypedLongMessage, {127}}, ParseCase{"27 128", true, TypedInvalid, {}},
        // The same two steps with 127: the last number rounded first.
        ParseCase{"27 127.4", true, TypedLongMessage, {27, 127}}, ParseCase{"127.4 27", true, TypedInvalid, {}},
        ParseCase{"27 127.5", true, TypedInvalid, {}}));

// The senders' road, with the simulated synthesizer on the output; it
// receives on channel 3 (2), so that a status byte's own channel shows.
class MonitorCommandsTest : public test::SendersFixture {
protected:
    MonitorCommandsTest() : SendersFixture(2) { ProgramGlobals().SysexStoreStep = 16384; }

    void KeyPresses(bool on) { Menu_options_Click(on ? OptionSendAsKeyPress : OptionSendAsSysex); }
};

TEST_F(MonitorCommandsTest, TypedMessagesGoOutAsTheSendersShapeThem) {
    struct Case {
        const char* entry;
        MidiBytes sent;
    };
    const Case cases[] = {
        // The receive channel, whatever channel the status named.
        {"144 60 80", {0x92, 60, 80}},
        {"149 60 80", {0x92, 60, 80}},
        // The device number in the third byte of a parameter change.
        {"240 67 16 52 2 0 0 10 0 64 247", {0xF0, 0x43, 0x13, 0x34, 0x02, 0x00, 0x00, 0x0A, 0x00, 0x40, 0xF7}},
        {"&H90 &H3C 0", {0x92, 0x3C, 0x00}},
        {"144 60 80", {0x92, 60, 80}},
        {"144 60", {0x92, 60, 0}},  // not 80 from the entry before
        {"255", {0xFF}},            // accepted: a system reset goes out alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::size_t before = Sent().size();
        Send_Typed_Entry(c.entry);
        ASSERT_EQ(Sent().size(), before + 1);
        EXPECT_EQ(Sent().back(), c.sent);
    }
    EXPECT_TRUE(s.ui.boxes.empty());
    ASSERT_EQ(sim.parameterChanges.size(), 1u);
    EXPECT_EQ(sim.parameterChanges[0].group, 2);
    EXPECT_EQ(sim.parameterChanges[0].value2, 64);
    // Sent messages are logged as the senders log them.
    EXPECT_EQ(MIDI_Manager().Messages.rfind("Short Msg sent: Status FF Data1 0 Data2 0\r\n", 0), 0u);
    EXPECT_NE(MIDI_Manager().Messages.find("Long Sysex sent: 240 67 19 52 2 0 0 10 0 64 247 \r\n"), std::string::npos);
}

TEST_F(MonitorCommandsTest, AnInvalidEntryWarnsAndSendsNothing) {
    for (const char* entry : {"256", "144 -60 80", "1 2 3.5e9"}) {
        SCOPED_TRACE(entry);
        s.ui.boxes.clear();
        Send_Typed_Entry(entry);
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, "Invalid data entered - please retype your command");
        EXPECT_EQ(s.ui.boxes[0].title, "");
        EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
    }
    KeyPresses(true);
    s.ui.boxes.clear();
    Send_Typed_Entry("27 200 36");  // 200 is no switch number
    EXPECT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MonitorCommandsTest, KeyPressesPressEveryNumberAsASwitch) {
    KeyPresses(true);
    Send_Typed_Entry("27 34 36");
    EXPECT_EQ(sim.remoteSwitches, (std::vector<int>{27, 34, 36}));
    ASSERT_EQ(Sent().size(), 3u);
    EXPECT_EQ(Sent()[0], (MidiBytes{0xF0, 0x43, 0x13, 0x34, 0x0D, 0x20, 0x20, 27, 0x20, 0x40, 0xF7}));
    // A single number is a switch too, never a short message.
    Send_Typed_Entry("38");
    EXPECT_EQ(sim.remoteSwitches.back(), 38);
    EXPECT_TRUE(sim.channelMessages.empty());
}

TEST_F(MonitorCommandsTest, NothingIsSentWhileTheOutputIsOff) {
    Midi().MidiOutputOn = 0;
    Send_Typed_Entry("144 60 80");
    Send_Typed_Entry("256");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(s.ui.boxes.empty());
}

TEST_F(MonitorCommandsTest, ARefusedTypedMessageIsLoggedAsFailed) {
    bus().refuseAttempts = {1, 2};
    Send_Typed_Entry("240 67 16 52 2 0 0 10 0 64 247");
    EXPECT_EQ(MIDI_Manager().Messages, "Output Failed \r\n");
    Send_Typed_Entry("144 60 80");
    EXPECT_EQ(s.ui.boxes.size(), 1u);  // the device's error
    EXPECT_EQ(MIDI_Manager().Messages, "Output Failed \r\nOutput Failed \r\n");
}

TEST_F(MonitorCommandsTest, OptionsSwitchTheSendingAndTheEntryPanelsCaption) {
    EXPECT_EQ(MIDI_Manager().OutputCaption, "Midi Output :sends as keypress");  // as loaded
    Menu_options_Click(OptionSendAsKeyPress);
    EXPECT_TRUE(Monitor_Option(OptionSendAsKeyPress));
    EXPECT_FALSE(Monitor_Option(OptionSendAsSysex));
    EXPECT_EQ(MIDI_Manager().OutputCaption, "Midi Output :sends as keypress");
    Menu_options_Click(OptionSendAsSysex);
    EXPECT_TRUE(Monitor_Option(OptionSendAsSysex));
    EXPECT_FALSE(Monitor_Option(OptionSendAsKeyPress));
    EXPECT_EQ(MIDI_Manager().OutputCaption, "Midi Output :sends as sysex");
    Menu_options_Click(OptionSendAsSysex);  // ticked already: stays
    EXPECT_TRUE(Monitor_Option(OptionSendAsSysex));
    EXPECT_EQ(MIDI_Manager().OutputCaption, "Midi Output :sends as sysex");

    for (int option : {OptionShowIncoming, OptionShowOutgoing}) {
        const bool was = Monitor_Option(option);
        Menu_options_Click(option);
        EXPECT_NE(Monitor_Option(option), was);
        Menu_options_Click(option);
        EXPECT_EQ(Monitor_Option(option), was);
    }
}

// The Receive menu's downloads, with the program's devices open on the bus
// where a simulated SY99 answers.
class MonitorReceiveTest : public test::VirtualMidiTest {
protected:
    MonitorReceiveTest() {
        Midi().SynthType = 2;
        sim.Attach(bus(), Device);
        ProgramWiring().Dump_Complete = [this](const std::uint8_t* store, std::int32_t length) {
            completed.emplace_back(store, store + length);
            completedType = Midi().CurrentDumpType;
        };
    }
    // The devices close while the synthesizer the bus calls is still there.
    ~MonitorReceiveTest() override { Close_Midi_Devices(-1); }

    test::SimSynth sim{{.model = 2}, &s.clock};
    std::vector<MidiBytes> completed;
    int completedType = -1;
};

TEST_F(MonitorReceiveTest, SixtyFourVoicesRunsCode5AgainstTheSynthesizerAndLeavesTheStoreIdle) {
    Midi().DumpsReceived = 7;  // what an earlier download left
    Menu_Receive_Click(5);

    std::size_t requests = 0;
    for (const MidiBytes& m : bus().Sent(Device)) requests += m.size() == 31 ? 1 : 0;
    EXPECT_EQ(requests, 64u);
    // Every voice with its SY99 part, counted from an empty store.
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(test::SplitSysex(completed[0]).size(), 128u);
    EXPECT_EQ(completedType, 5);
    const MidiState& ms = Midi();
    EXPECT_EQ(ms.CurrentDumpType, DumpTypeIdle);
    EXPECT_EQ(ms.DumpsExpected, 1);
    EXPECT_EQ(ms.DumpsReceived, 0);
    EXPECT_EQ(ms.SysexStoreUsed, 0);
    EXPECT_TRUE(s.ui.boxes.empty());

    // Indexes outside the menu request nothing.
    const std::size_t sent = bus().Sent(Device).size();
    for (int index : {0, 13}) Menu_Receive_Click(index);
    EXPECT_EQ(bus().Sent(Device).size(), sent);
}

// The menu's first and last items ask for the dumps of their own codes:
// 1 the voices, then the multis; 12 the NSEQ song data.
TEST_F(MonitorReceiveTest, TheFirstAndLastItemsRequestTheirDumps) {
    struct Case {
        int index;
        std::map<std::string, int> requests;  // by identifier
    };
    const Case cases[] = {
        {1, {{IdSY99Extra, 64}, {IdSY99Multi, 16}}},
        {12, {{IdSongNseq, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::size_t before = bus().Sent(Device).size();
        Menu_Receive_Click(c.index);
        std::map<std::string, int> requests;
        const std::vector<MidiBytes>& sent = bus().Sent(Device);
        for (std::size_t i = before; i < sent.size(); ++i)
            if (sent[i].size() >= 14) ++requests[std::string(sent[i].begin() + 4, sent[i].begin() + 14)];
        EXPECT_EQ(requests, c.requests);
    }
}

TEST_F(MonitorCommandsTest, SendItemsOpenTheEditorForTheirGroups) {
    std::vector<int> groups;
    ProgramWiring().Prepare_Sysex_Template = [&](std::int16_t group) { groups.push_back(group); };
    for (const MonitorMenuItem& item : MonitorMenuItems)
        if (item.array < MonitorMenuArray::Menu_Receive) Menu_Send_Click(static_cast<std::int16_t>(item.value));
    EXPECT_EQ(groups, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15}));
}

TEST_F(MonitorCommandsTest, ChannelItemsFillTheEntry) {
    EXPECT_EQ(Channel_Entry_Text(1), "144 60 80");
    EXPECT_EQ(Channel_Entry_Text(2), "176 7 65");
    EXPECT_EQ(Channel_Entry_Text(3), "192 0");
    EXPECT_EQ(Channel_Entry_Text(4), "");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MonitorCommandsTest, TheTestSequencePlaysThirteenNotesOnARandomRoot) {
    struct Case {
        double fraction;
        int root;
    };
    for (const Case& c : {Case{0.5, 54}, Case{0.0, 36}, Case{0.99999, 71}}) {
        SCOPED_TRACE(c.root);
        sim.notes.clear();
        times.clear();
        const std::size_t before = Sent().size();
        s.random.fractions = {c.fraction};
        Play_Test_Sequence();

        std::vector<std::pair<int, int>> expected;
        for (int step : {0, 4, 7, 12, 16, 19, 24, 19, 16, 12, 7, 4, 0}) {
            expected.emplace_back(c.root + step, 50);
            expected.emplace_back(c.root + step, 0);
        }
        std::vector<std::pair<int, int>> played;
        for (const auto& n : sim.notes) played.emplace_back(n.note, n.velocity);
        EXPECT_EQ(played, expected);
        for (std::size_t i = before; i < Sent().size(); ++i) EXPECT_EQ(Sent()[i][0], 0x92);  // the receive channel
        ASSERT_EQ(times.size(), 26u);
        for (std::size_t i = 0; i < times.size(); i += 2) {
            EXPECT_NEAR(times[i + 1] - times[i], 0.3, 0.005);  // each note sounds 0.3 s
            if (i > 0) {
                EXPECT_NEAR(times[i] - times[i - 1], 0.0, 0.005);
            }
        }
    }
}

}  // namespace
}  // namespace corvane
