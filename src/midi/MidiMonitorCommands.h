#pragma once
// What the MIDI monitor window's controls and menus do: reading the typed
// entry into bytes and sending them as a MIDI message or as remote-switch
// presses, the Options, Receive, Send and Channel menus. The window only reads
// its controls and calls these.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// Results of Parse_Typed_Bytes.
constexpr std::int32_t TypedLongMessage = -1;  // the bytes are in SysexOutMessage
constexpr std::int32_t TypedShortMessage = 0;  // TypedBytes 1-3: status, data 1, data 2
constexpr std::int32_t TypedInvalid = -2;

// An entry holds at most this many numbers, each 0-255; pressed as remote
// switches each is a switch number 0-127.
constexpr std::size_t MaxTypedBytes = 100;
constexpr double MaxTypedValue = 255;
constexpr double MaxSwitchValue = 127;
// A short message is at most this many typed bytes.
constexpr std::size_t ShortMessageBytes = 3;

constexpr const char* InvalidEntryText = "Invalid data entered - please retype your command";
// The log line of a typed message the output refused.
constexpr const char* TypedOutputFailedText = "Output Failed ";

// The entry as the last Parse_Typed_Bytes read it.
struct TypedEntry {
    std::array<Byte, MaxTypedBytes + 1> TypedBytes{};  // entries 1-100
    std::vector<Byte> SysexOutMessage;
};
TypedEntry& Typed();

// Reads the entry: numbers separated by blanks, each decimal (a fraction is
// rounded to the nearest whole number, halves to the even one) or
// hexadecimal after "&H"; a token that does not begin with a number reads 0,
// so two blanks in a row give a 0 between them. Line breaks and tabs belong to
// the token they stand in. TypedInvalid for a number above 255 or one that
// rounds below 0 (-0.5 rounds to 0), for more than MaxTypedBytes numbers, and
// while "Send Outgoing messages as &Key Press" is ticked for a number above
// 127; a number ended by a blank is held to that limit as typed, the last
// number as rounded (255.4 at the end is 255). Otherwise, with Key Press not
// ticked and at most three numbers, TypedShortMessage with the numbers in
// TypedBytes 1-3 and 0 for those not typed; else TypedLongMessage with the
// numbers in SysexOutMessage.
std::int32_t Parse_Typed_Bytes(const std::string& text);

// The number at the start of a typed text, as the usual number conversion
// reads it: after any blanks, tabs and line breaks, "&H" and hexadecimal
// digits, or a sign, decimal digits, a fraction and an exponent, read as one
// number rounded once to the nearest double ("0.5" with any number of zeros
// after it is exactly 0.5); 0 when there is none ("12abc" 12, "" 0, "2.6"
// 2.6).
double Typed_Value(std::string_view text);

// The message box InvalidEntryText (OK, exclamation mark).
void Warn_Invalid_Entry();

// The Send button, and Enter in the entry box: nothing unless the output is
// on (MidiOutputOn -1). An invalid entry shows InvalidEntryText and sends
// nothing. With Key Press ticked every number is pressed as a remote switch;
// otherwise a long message goes out through Send_Sysex (which puts the device
// number in), a short one through Send_Short_Message (on the receive
// channel), and a refused send logs TypedOutputFailedText.
void Send_Typed_Entry(const std::string& text);

// The close box of the monitor window: asks CloseMonitorQuestion (Yes, No,
// Cancel); Yes closes the MIDI devices and unloads the monitor (also when the
// devices were closed already) and returns true; No and Cancel return false,
// and the window stays.
bool Query_Close_MIDI_Manager();
constexpr const char* CloseMonitorQuestion = "Are you sure you want to close your MIDI devices ? ";
constexpr const char* CloseMonitorTitle = "Close MIDI Manager";

// Menu_options 1-4: 1 and 2 tick themselves and untick the other, and end the
// entry panel's caption in "sysex" or "keypress"; 3 and 4 toggle.
void Menu_options_Click(int index);

// Menu_Receive 1-12: downloads the DumpTypeCode equal to the index
// (Request_Dump, not passive) between two resets of the receive store.
void Menu_Receive_Click(int index);

// An item of the Send menu: the one-message editor for its ParamGroup.
void Menu_Send_Click(std::int16_t group);

// Menu_Channel 1-3: the entry text each puts in the box ("" for any other
// index); nothing is sent until the user presses Send.
std::string Channel_Entry_Text(int index);
// Menu_Channel 4: the test sequence, a rising and falling arpeggio over two
// octaves on a random root note 36-71 (TestSequenceSteps above it), each
// note-on at TestSequenceVelocity sounding TestSequenceNoteSeconds (a busy
// wait) before its note-on of velocity 0; the sends' results are not
// examined.
void Play_Test_Sequence();

constexpr int TestSequenceLowestRoot = 36;
constexpr int TestSequenceRootRange = 36;  // roots 36-71
constexpr int TestSequenceVelocity = 50;
constexpr double TestSequenceNoteSeconds = 0.3;
inline constexpr std::array<int, 13> TestSequenceSteps = {0, 4, 7, 12, 16, 19, 24, 19, 16, 12, 7, 4, 0};

// The monitor's menu items by their control arrays, indexes, captions and
// shortcuts, in menu order. `value` is the ParamGroup of a Send item, the
// DumpTypeCode of a Receive item and the index of the others.
enum class MonitorMenuArray : std::uint8_t {
    Menu_Sub_Send_Multi,
    Menu_Sub_Send_Voice,
    Menu_Sub_Send_AfmAwm,
    Menu_Sub_Send_Common,
    Menu_Send_RemSw,
    Menu_Send_Sysset,
    Menu_Receive,
    Menu_options,
    Menu_Channel,
};

struct MonitorMenuItem {
    MonitorMenuArray array;
    int index;
    const char* caption;
    const char* shortcut;  // in the window framework's text form
    int value;
};

// Menu_Sub 0-3, the submenus of "&Send".
inline constexpr std::array<const char*, 4> MonitorSendSubmenus = {"&Multi", "&Voice", "A&FM/AWM", "&Common"};
// Menu_Main 0-3.
inline constexpr std::array<const char*, 4> MonitorMenuTitles = {"&Send", "&Receive", "&Options", "&Channel"};

inline constexpr std::array<MonitorMenuItem, 34> MonitorMenuItems = {{
    {MonitorMenuArray::Menu_Sub_Send_Multi, 1, "Multi &Common", "Ctrl+C", 0},
    {MonitorMenuArray::Menu_Sub_Send_Multi, 2, "M&ulti Channel", "Ctrl+U", 1},
    {MonitorMenuArray::Menu_Sub_Send_Voice, 1, "Vo&ice Common", "Ctrl+V", 2},
    {MonitorMenuArray::Menu_Sub_Send_Voice, 2, "Voice &Element", "Ctrl+E", 3},
    {MonitorMenuArray::Menu_Sub_Send_Voice, 3, "&Drum Set", "Ctrl+D", 4},
    {MonitorMenuArray::Menu_Sub_Send_AfmAwm, 1, "AFM E&lement Common", "Ctrl+L", 5},
    {MonitorMenuArray::Menu_Sub_Send_AfmAwm, 2, "AF&M Operator Parameter", "Ctrl+M", 6},
    {MonitorMenuArray::Menu_Sub_Send_AfmAwm, 3, "A&WM Element Common", "Ctrl+W", 7},
    {MonitorMenuArray::Menu_Sub_Send_Common, 1, "E&ffects", "Ctrl+F", 8},
    {MonitorMenuArray::Menu_Sub_Send_Common, 2, "F&ilter", "Ctrl+I", 9},
    {MonitorMenuArray::Menu_Sub_Send_Common, 3, "&Pan", "Ctrl+P", 10},
    {MonitorMenuArray::Menu_Sub_Send_Common, 4, "Micro Tunin&g", "Ctrl+G", 11},
    {MonitorMenuArray::Menu_Send_RemSw, 0, "&Remote Switch", "Ctrl+R", 13},
    {MonitorMenuArray::Menu_Send_Sysset, 0, "Syst&em Setup", "Ctrl+Y", 15},
    {MonitorMenuArray::Menu_Receive, 1, "A&ll Voices and Multis", "Ctrl+F1", 1},
    {MonitorMenuArray::Menu_Receive, 2, "S&yn Setup", "Ctrl+F2", 2},
    {MonitorMenuArray::Menu_Receive, 3, "&Pan", "Ctrl+F3", 3},
    {MonitorMenuArray::Menu_Receive, 4, "M&icro Tuning", "Ctrl+F4", 4},
    {MonitorMenuArray::Menu_Receive, 5, "&64 Voices", "Ctrl+F5", 5},
    {MonitorMenuArray::Menu_Receive, 6, "1&6 Multis", "Ctrl+F6", 6},
    {MonitorMenuArray::Menu_Receive, 7, "1 &Voice", "Ctrl+F7", 7},
    {MonitorMenuArray::Menu_Receive, 8, "1 M&ulti", "Ctrl+F8", 8},
    {MonitorMenuArray::Menu_Receive, 9, "Ma&ster Control", "Ctrl+F9", 9},
    {MonitorMenuArray::Menu_Receive, 10, "So&ng and patterns (KSEQ)", "Ctrl+K", 10},
    {MonitorMenuArray::Menu_Receive, 11, "Seq&uencer Setup", "Ctrl+F11", 11},
    {MonitorMenuArray::Menu_Receive, 12, "Son&g and patterns (NSEQ)", "Ctrl+N", 12},
    {MonitorMenuArray::Menu_options, 1, "Send Outgoing messages as Syse&x", "Shift+F1", 1},
    {MonitorMenuArray::Menu_options, 2, "Send Outgoing messages as &Key Press", "Shift+F2", 2},
    {MonitorMenuArray::Menu_options, 3, "Show Incoming MIDI Messa&ges", "Ctrl+S", 3},
    {MonitorMenuArray::Menu_options, 4, "Show Outgo&ing MIDI Messages", "Ctrl+T", 4},
    {MonitorMenuArray::Menu_Channel, 1, "Note O&n", "F6", 1},
    {MonitorMenuArray::Menu_Channel, 2, "Con&trol Change", "F7", 2},
    {MonitorMenuArray::Menu_Channel, 3, "Program Ch&ange", "F8", 3},
    {MonitorMenuArray::Menu_Channel, 4, "Send Se&quence", "F9", 4},
}};

}  // namespace corvane
