/*
 * Turns the MIDI monitor window's typed entry and menu choices into MIDI actions. Send_Typed_Entry
 * parses first through Parse_Typed_Bytes, which reads each blank-separated token with Typed_Value
 * and leaves the bytes in the module-wide TypedEntry that Typed() returns. The send then reads
 * TypedBytes or SysexOutMessage from that same state, so parsing must come before it. The Options
 * menu keeps the Sysex and Key Press options opposite to each other, and that choice sets both the
 * byte limit while parsing and how the bytes go out.
 */
#include "midi/MidiMonitorCommands.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/NumberText.h"
#include "midi/DumpRequests.h"
#include "midi/MidiDeviceSetup.h"
#include "midi/MidiMonitor.h"
#include "midi/MidiReceive.h"
#include "midi/MidiSenders.h"
#include "platform/Clock.h"
#include "platform/ModuleState.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Wiring.h"
#include "voicedata/midistate/MidiState.h"

namespace corvane {

namespace {

constexpr char TokenEnd = ' ';
constexpr const char* SysexWord = "sysex";
constexpr const char* KeyPressWord = "keypress";
constexpr int ReceiveFirst = 1;
constexpr int ReceiveLast = 12;
inline constexpr std::array<const char*, 3> ChannelEntries = {"144 60 80", "176 7 65", "192 0"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The -1 for a non-hex character is what ends the "&H" digit loop in Typed_Value.
int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The decimal digits from t[i] on; i ends past them.
std::string_view Digits(std::string_view t, std::size_t& i) {
    const std::size_t from = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return t.substr(from, i - from);
}

}  // namespace

double Typed_Value(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
    // The hex form takes no sign and stops at the first non-hex character: "&HFF" gives 255,
    // "&H7Fz" gives 127, and "&H" alone gives 0.
    if (t.size() - i >= 2 && t[i] == '&' && (t[i + 1] == 'H' || t[i + 1] == 'h')) {
        double v = 0;
        for (i += 2; i < t.size() && HexDigit(t[i]) >= 0; ++i) v = v * 16 + HexDigit(t[i]);
        return v;
    }
    bool negative = false;
    // The sign is consumed either way; only '-' makes the result negative.
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    const std::string_view whole = Digits(t, i);
    std::string_view fraction;
    if (i < t.size() && t[i] == '.') fraction = Digits(t, ++i);
    bool exponentNegative = false;
    std::string_view exponent;
    // An exponent is looked at only when a character follows the 'e', and j is a separate index,
    // so a bad exponent never moves i.
    if (i + 1 < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (t[j] == '-' || t[j] == '+') exponentNegative = t[j++] == '-';
        exponent = Digits(t, j);
    }
    const double v = DecimalDigitsValue(whole, fraction, exponent, exponentNegative);
    return negative ? -v : v;
}

void Warn_Invalid_Entry() {
    MsgBoxRequest box;
    box.text = InvalidEntryText;
    box.icon = MsgIcon::Exclamation;
    Sys().ui->MsgBox(box);
}

TypedEntry& Typed() {
    return ModuleState<TypedEntry>();
}

std::int32_t Parse_Typed_Bytes(const std::string& text) {
    TypedEntry& entry = Typed();
    const bool keyPresses = Monitor_Option(OptionSendAsKeyPress);
    const double highest = keyPresses ? MaxSwitchValue : MaxTypedValue;
    std::vector<Byte> bytes;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(TokenEnd, start);
        const bool last = end == std::string::npos;
        // For the last token, end is npos, which substr takes as "to the end of the text".
        const double value = Typed_Value(std::string_view(text).substr(start, last ? end : end - start));
        // Halves go to the even number, as in the one-message editor: a
        // number that rounds to 0 (-0.5 included) is 0.
        const int rounded = RoundHalfEven(value);
        // A number ended by a blank is held to the highest as typed, the
        // last one as rounded ("1 2 255.4" sends 255, "1 255.4 2" is
        // refused).
        const double held = last ? rounded : value;
        // The size test runs before the push, so the 101st number is refused. For example, "1 300"
        // fails because 300 is above 255, and "-1" fails because it rounds below 0.
        if (!(held <= highest) || rounded < 0 || bytes.size() == MaxTypedBytes) return TypedInvalid;
        bytes.push_back(static_cast<Byte>(rounded));
        if (last) break;
        start = end + 1;
    }
    // The bytes not typed are 0, never what an earlier entry left.
    entry.TypedBytes.fill(0);
    // Slot 0 of TypedBytes is never written. The numbers start at slot 1, and at most 100 of them
    // fit into the 101 slots.
    std::copy(bytes.begin(), bytes.end(), entry.TypedBytes.begin() + 1);
    // With Key Press ticked, even one number takes the long path, so SysexOutMessage always holds
    // the switch numbers.
    if (!keyPresses && bytes.size() <= ShortMessageBytes) return TypedShortMessage;
    entry.SysexOutMessage = std::move(bytes);
    return TypedLongMessage;
}

void Send_Typed_Entry(const std::string& text) {
    if (Midi().MidiOutputOn != -1) return;
    const std::int32_t r = Parse_Typed_Bytes(text);
    if (r == TypedInvalid) {
        Warn_Invalid_Entry();
        return;
    }
    TypedEntry& entry = Typed();
    if (Monitor_Option(OptionSendAsKeyPress)) {
        // Each switch number goes through as one character of the string.
        Send_Remote_Switches(std::string(entry.SysexOutMessage.begin(), entry.SysexOutMessage.end()));
        return;
    }
    // A short entry of fewer than three numbers sends 0 for the missing data bytes, because
    // TypedBytes was zero-filled first.
    const bool sent = r == TypedLongMessage
                          ? Send_Sysex(entry.SysexOutMessage)
                          : Send_Short_Message(entry.TypedBytes[1], entry.TypedBytes[2], entry.TypedBytes[3]);
    if (!sent) Log_Midi_Message(TypedOutputFailedText);
}

bool Query_Close_MIDI_Manager() {
    MsgBoxRequest box;
    box.text = CloseMonitorQuestion;
    box.title = CloseMonitorTitle;
    box.buttons = MsgButtons::YesNoCancel;
    box.icon = MsgIcon::Exclamation;
    // Cancel and closing the box count as No: nothing is closed.
    if (Sys().ui->MsgBox(box) != MsgAnswer::Yes) return false;
    Close_Midi_Devices(-1);
    Unload_MIDI_Manager();
    return true;
}

void Menu_options_Click(int index) {
    switch (index) {
        case OptionSendAsSysex:
        case OptionSendAsKeyPress: {
            const bool keyPresses = index == OptionSendAsKeyPress;
            Set_Monitor_Option(OptionSendAsSysex, !keyPresses);
            Set_Monitor_Option(OptionSendAsKeyPress, keyPresses);
            // Only the first OutputCaptionStemLength characters are kept, so an earlier "sysex" or
            // "keypress" ending is replaced rather than appended to.
            const std::string stem = MIDI_Manager().OutputCaption.substr(0, OutputCaptionStemLength);
            Set_Monitor_Output_Caption(stem + (keyPresses ? KeyPressWord : SysexWord));
            break;
        }
        case OptionShowIncoming:
        case OptionShowOutgoing: Set_Monitor_Option(index, !Monitor_Option(index)); break;
        default: break;
    }
}

void Menu_Receive_Click(int index) {
    if (index < ReceiveFirst || index > ReceiveLast) return;
    // The first reset empties the store before the request, so the dump's packets start counting
    // from zero.
    Reset_Sysex_Receive();
    Request_Dump(static_cast<std::int16_t>(index), false);
    // Once Request_Dump returns, the second reset puts the receive state back to idle, whatever
    // the dump left.
    Reset_Sysex_Receive();
}

void Menu_Send_Click(std::int16_t group) {
    CallIfWired(ProgramWiring().Prepare_Sysex_Template, group);
}

std::string Channel_Entry_Text(int index) {
    // The index is 1-based, so item 4 (Send Sequence) and any other index give "".
    if (index < 1 || index > static_cast<int>(ChannelEntries.size())) return {};
    return ChannelEntries[static_cast<std::size_t>(index - 1)];
}

void Play_Test_Sequence() {
    // Without a random service the fraction is 0, which gives root 36.
    const double fraction = Sys().random ? Sys().random->Fraction() : 0.0;
    // A fraction of 0.5 gives 0.5*36+36 = 54. The clamp keeps the root in 36-71 even if the
    // fraction reaches 1. The highest note is 71+24 = 95, which still fits in a Byte.
    const int root = std::clamp(static_cast<int>(fraction * TestSequenceRootRange + TestSequenceLowestRoot),
                                TestSequenceLowestRoot, TestSequenceLowestRoot + TestSequenceRootRange - 1);
    Clock& clock = *Sys().clock;
    for (int step : TestSequenceSteps) {
        const auto note = static_cast<Byte>(root + step);
        Send_Short_Message(NoteOnStatus, note, TestSequenceVelocity);
        Delay_Seconds(clock, TestSequenceNoteSeconds);
        // A note-on with velocity 0 ends the note before the next step starts.
        Send_Short_Message(NoteOnStatus, note, 0);
    }
}

}  // namespace corvane
