#pragma once
// The MIDI monitor's program-wide state: the four options that other parts of
// the program read, the message log, the window's caption, and the enabled
// state of its menus and Send button. The window shows this state; the state
// lives as long as the window is loaded, and the first reference after an
// unload starts again from the designed values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// Menu_options 1-4.
constexpr int OptionSendAsSysex = 1;     // "Send Outgoing messages as Syse&x"
constexpr int OptionSendAsKeyPress = 2;  // "Send Outgoing messages as &Key Press"
constexpr int OptionShowIncoming = 3;    // "Show Incoming MIDI Messa&ges"
constexpr int OptionShowOutgoing = 4;    // "Show Outgo&ing MIDI Messages"

// Menu_Main 0-3.
constexpr int MonitorMenuSend = 0;
constexpr int MonitorMenuReceive = 1;
constexpr int MonitorMenuOptions = 2;
constexpr int MonitorMenuChannel = 3;

// The window's name in the program's window table.
constexpr const char* MidiManagerName = "MIDI_Manager";
constexpr const char* MonitorCaption = "Midi Manager";
// Panel3D1(1), the panel around the entry box, as it is loaded; the Options
// menu keeps its first OutputCaptionStemLength characters and puts "sysex"
// or "keypress" after them.
constexpr const char* OutputPanelCaption = "Midi Output :sends as keypress";
constexpr std::size_t OutputCaptionStemLength = 22;

// The log is cut once it holds this many characters ...
constexpr std::size_t LogCutLength = 10000;
// ... to its newest characters, this many.
constexpr std::size_t LogKeptLength = 1024;
// The log's text box holds at most this many characters (the newest).
constexpr std::size_t MessagesMaxLength = 32000;

struct MidiMonitor {
    bool loaded = false;
    std::array<bool, 5> Menu_options{};  // entries 1-4 ticked
    std::string Messages;                // the log, newest line first, lines ended by CR LF
    // How the log last changed, so that a window can show the change alone:
    // LogChanges counts the changes; the last one put the first LogAdded
    // characters of Messages in front of the first LogKept characters of
    // the log before it (the rest of which was cut off).
    std::uint64_t LogChanges = 0;
    std::size_t LogAdded = 0;
    std::size_t LogKept = 0;
    std::string Caption;
    std::string OutputCaption;  // Panel3D1(1)
    std::array<bool, 4> Menu_Main_Enabled{};
    bool Command1_Enabled = false;  // the Send button
    bool visible = false;           // a loaded monitor starts hidden (and minimised)
    // The entry box's text as the program last set it, and how many times it
    // was set: the window puts the text in whenever the count moves on, so
    // that what the user typed in between is replaced.
    std::string Data_Entry;
    unsigned Data_Entry_Sets = 0;
};

// The monitor's state; a reference loads it with the designed values when it
// is not loaded (Syse&x and Show Outgo&ing ticked, everything enabled, the
// caption "Midi Manager", the entry panel's OutputPanelCaption, an empty log,
// hidden).
MidiMonitor& MIDI_Manager();
// Unloads the monitor: its window goes (the Wiring's Unload_MIDI_Manager) and
// its state with it.
void Unload_MIDI_Manager();

// Reading and writing the state; every change is passed to the window.
bool Monitor_Option(int option);
void Set_Monitor_Option(int option, bool ticked);
void Set_Monitor_Caption(const std::string& caption);
void Set_Monitor_Output_Caption(const std::string& caption);
void Set_Monitor_Menu_Enabled(int menu, bool enabled);
void Set_Monitor_Send_Enabled(bool enabled);
void Set_Monitor_Visible(bool visible);
// Empties the entry box and puts the text in.
void Set_Monitor_Entry(const std::string& text);
// Gives the monitor's window the focus while it is loaded and shown; a
// hidden monitor stays hidden.
void Focus_MIDI_Manager();

// The log's line of a long message: the head, then each byte as a plain
// decimal number followed by one blank ("Long Sysex sent: 240 67 ... 247 ").
std::string LongMessageLogText(std::string_view head, const std::uint8_t* bytes, std::size_t length);

// Adds one line in front of the log, only while "Show &Midi Manager" is
// ticked. A log of LogCutLength characters or more is first cut to its first
// LogKeptLength characters (the newest lines); a log longer than
// MessagesMaxLength after the line (a long message's bytes) keeps its first
// MessagesMaxLength characters.
void Log_Midi_Message(const std::string& text);

}  // namespace corvane
