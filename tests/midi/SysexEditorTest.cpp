// The one-message editor's template, its fields read into a message and sent
// to the simulated synthesizer on the virtual bus, and the front panel's
// switches; the windows are stood for by the Wiring's window slots.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "midi/FrontPanel.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiMonitorCommands.h"
#include "midi/SendersFixture.h"
#include "midi/SysexEditor.h"
#include "platform/Wiring.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {
namespace {

using test::MidiBytes;

// The synthesizer answers device number 3; the window slots record what was
// unloaded and shown, in order.
class SysexEditorTest : public test::SendersFixture {
protected:
    SysexEditorTest() {
        Wiring& w = ProgramWiring();
        w.Unload_Window = [this](const std::string& name) { windowCalls.push_back("unload " + name); };
        w.Show_Window = [this](const std::string& name) { windowCalls.push_back("show " + name); };
    }

    // The fields of a message as Prepare leaves them, with bytes 5-9 typed.
    static SysexFields Fields(const std::array<const char*, 5>& typed, const char* device = "19",
                              const char* group = "02") {
        return {"240", "67", device, "52", group, typed[0], typed[1], typed[2], typed[3], typed[4], "247"};
    }

    std::vector<std::string> windowCalls;
};

struct TemplateCase {
    int group;
    int device;
    const char* title;
    const char* deviceText;
    const char* groupText;
    std::array<const char*, 5> labels;
};

// Every group of the editor's table, its title and labels as they stand.
TEST_F(SysexEditorTest, TheTemplateHoldsTheGroupsRowAndTheDevice) {
    const TemplateCase cases[] = {
        {4, 0, "Drum Set", "16", "04", {"Midi Note Number", "0", "Parameter Number", "Value 1", "Value 2"}},
        {11,
         3,
         "MicroTuning",
         "19",
         "11",
         {"Memory Number", "Parameter Number 1", "Parameter Number 2", "Value 1", "Value 2"}},
        {0, 15, "Multi Common", "31", "0", {"0", "0", "Parameter Number", "0", "Value"}},
        {1, 3, "Multi Channel", "19", "01", {"Voice Channel Number", "0", "Parameter Number", "0", "Value"}},
        {2, 3, "Voice Common", "19", "02", {"0", "0", "Parameter Number", "0", "Value"}},
        {3, 3, "Voice Element", "19", "03", {"Element Number", "0", "Parameter Number", "0", "Value"}},
        {5, 3, "AFM El. Common", "19", "05", {"Element Number", "0", "Parameter Number", "0", "Value"}},
        {6, 3, "AFM El.Common", "19", "06", {"Element Number", "0", "Parameter Number", "Value 1", "Value 2"}},
        {7, 3, "AWM El. Common ", "19", "07", {"Element Number", "0", "Parameter Number", "Value 1", "Value 2"}},
        {8, 3, "Effects", "19", "08", {"0", "0", "Parameter Number", "0", "Value"}},
        {9,
         3,
         "Filters",
         "19",
         "09",
         {"Element Number", "0", "Parameter Number", "Voice Element Data 1", "Voice Element Data 2"}},
        {10, 3, "Pan_Data", "19", "10", {"Memory Number", "0", "Parameter Number", "0", "Value"}},
        {15, 3, "System Setup", "19", "15", {"0", "0", "Parameter Number", "0", "Value"}},
        // A device number not yet known goes out as 0, and shows so.
        {13, -1, "Remote Switch", "16", "13", {"0", "0", "Parameter Number", "0", "Value"}},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.group);
        windowCalls.clear();
        Midi().SynthDeviceNo = static_cast<std::int16_t>(c.device);
        Prepare_Sysex_Template(static_cast<std::int16_t>(c.group));
        const SysexTemplateState& t = SysexTemplate();
        EXPECT_EQ(t[TemplateTitle], c.title);
        EXPECT_EQ((std::vector<std::string>(t.begin() + 1, t.begin() + 6)),
                  (std::vector<std::string>{"240", "67", c.deviceText, "52", c.groupText}));
        EXPECT_EQ((std::vector<std::string>(t.begin() + 6, t.begin() + 11)),
                  (std::vector<std::string>(c.labels.begin(), c.labels.end())));
        EXPECT_EQ(t[TemplateEnd], "247");
        // The open editor goes first, so that a fresh one opens.
        EXPECT_EQ(windowCalls, (std::vector<std::string>{"unload Sysex_Data_Input", "show Sysex_Data_Input"}));
    }
    EXPECT_TRUE(s.ui.boxes.empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SysexEditorTest, AGroupWithoutATemplateOpensNothing) {
    Prepare_Sysex_Template(2);
    const SysexTemplateState before = SysexTemplate();
    // 22 is the operator 5 group that the senders use; the editor offers
    // only group 6 for the operators.
    for (int group : {12, 14, 16, -1, 22, 127}) {
        SCOPED_TRACE(group);
        windowCalls.clear();
        s.ui.boxes.clear();
        Prepare_Sysex_Template(static_cast<std::int16_t>(group));
        ASSERT_EQ(s.ui.boxes.size(), 1u);
        EXPECT_EQ(s.ui.boxes[0].text, "Invalid Sysex ID");
        EXPECT_EQ(s.ui.boxes[0].buttons, MsgButtons::Ok);
        // An editor that was open is gone all the same.
        EXPECT_EQ(windowCalls, (std::vector<std::string>{"unload Sysex_Data_Input"}));
    }
    EXPECT_EQ(SysexTemplate(), before);
}

TEST_F(SysexEditorTest, EachFieldReadsTheNumberAtItsStartRounded) {
    struct Case {
        const char* text;
        std::optional<int> byte;  // nothing: the message is refused
    };
    // Exactly one half, and its negative, written with many digits.
    const std::string longHalf = "0.5" + std::string(48, '0');
    const std::string longMinusHalf = "-" + longHalf;
    const Case cases[] = {
        {"12abc", 12},
        {"", 0},
        {"2.6", 3},
        {"2.5", 2},
        {"3.5", 4},
        {" 7", 7},
        {"04", 4},
        {"&H7F", 127},
        {"abc", 0},
        {"255.4", 255},
        {"-0.4", 0},
        {"1e2", 100},
        {"1E2", 100},
        {"2.5E1", 25},
        {"1e-10000000000000000000", 0},
        {"7E-99999999999999999999999999999999", 0},
        {longHalf.c_str(), 0},
        {longMinusHalf.c_str(), 0},
        {"300", {}},
        {"256", {}},
        {"255.5", {}},
        {"-1", {}},
        {"1e400", {}},
        {"1E3", {}},
        {"1e10000000000000000000", {}},
        {"1E+99999999999999999999999999999999", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SysexFields fields = Fields({"0", "0", "0", "0", "0"});
        fields[ParameterChangeMessage::Parameter] = c.text;
        const std::optional<std::vector<Byte>> message = Sysex_Field_Bytes(fields);
        ASSERT_EQ(message.has_value(), c.byte.has_value());
        if (!c.byte) continue;
        EXPECT_EQ((*message)[ParameterChangeMessage::Parameter], *c.byte);
        EXPECT_EQ(message->size(), 11u);
    }
}

TEST_F(SysexEditorTest, SendGoesOutWithTheDeviceNumberAndFillsTheMonitorsEntry) {
    // A device field edited to 99 still goes out as 10h + the device number.
    const SysexFields fields = Fields({"0", "0", "7", "0", "64"}, "99");
    EXPECT_TRUE(Send_Sysex_Fields(fields));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (MidiBytes{0xF0, 0x43, 0x13, 0x34, 0x02, 0x00, 0x00, 0x07, 0x00, 0x40, 0xF7}));
    ASSERT_EQ(sim.parameterChanges.size(), 1u);
    EXPECT_EQ(sim.parameterChanges[0].parameter, 7);
    EXPECT_EQ(sim.parameterChanges[0].value2, 64);
    // The fields as they stand, each with one blank after it.
    EXPECT_EQ(MIDI_Manager().Data_Entry, "240 67 99 52 02 0 0 7 0 64 247 ");
    EXPECT_EQ(MIDI_Manager().Data_Entry_Sets, 1u);
    EXPECT_TRUE(s.ui.boxes.empty());

    // A field that is no byte: the monitor's warning, nothing sent, the
    // entry left as it was.
    EXPECT_FALSE(Send_Sysex_Fields(Fields({"0", "0", "7", "0", "300"})));
    ASSERT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(s.ui.boxes[0].text, "Invalid data entered - please retype your command");
    EXPECT_EQ(s.ui.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(MIDI_Manager().Data_Entry_Sets, 1u);

    // A message the output refuses is not reported; the entry still shows it.
    Midi().MidiOutHandle = 0;
    EXPECT_TRUE(Send_Sysex_Fields(Fields({"0", "0", "8", "0", "1"})));
    EXPECT_EQ(s.ui.boxes.size(), 1u);
    EXPECT_EQ(MIDI_Manager().Data_Entry, "240 67 19 52 02 0 0 8 0 1 247 ");
}

TEST_F(SysexEditorTest, DoneUnloadsTheEditorAndFocusesAShownMonitor) {
    Sysex_Data_Input_Done();
    EXPECT_EQ(windowCalls, (std::vector<std::string>{"unload Sysex_Data_Input"}));

    windowCalls.clear();
    Set_Monitor_Visible(true);
    Sysex_Data_Input_Done();
    EXPECT_EQ(windowCalls, (std::vector<std::string>{"unload Sysex_Data_Input", "show MIDI_Manager"}));
}

TEST_F(SysexEditorTest, EveryFrontPanelButtonPressesItsOwnSwitch) {
    for (int sw = 0; sw < FrontPanelButtons; ++sw) Front_Panel_Click(sw);
    ASSERT_EQ(Sent().size(), 70u);
    EXPECT_EQ(Sent()[36], (MidiBytes{0xF0, 0x43, 0x13, 0x34, 0x0D, 0x00, 0x00, 0x24, 0x00, 0x40, 0xF7}));
    std::vector<int> expected;
    for (int sw = 0; sw < FrontPanelButtons; ++sw) expected.push_back(sw);
    EXPECT_EQ(sim.remoteSwitches, expected);
    // No button beyond the panel.
    Front_Panel_Click(-1);
    Front_Panel_Click(70);
    EXPECT_EQ(Sent().size(), 70u);
}

TEST_F(SysexEditorTest, TheFrontPanelsUnloadUnticksItsItem) {
    s.ui.checked[MenuItem::MidiShowFrontPanel] = true;
    Front_Panel_Unloaded();
    EXPECT_FALSE(s.ui.checked[MenuItem::MidiShowFrontPanel]);
}

}  // namespace
}  // namespace corvane
