#pragma once
// Choosing, opening and closing the MIDI devices: the device lists, the
// Midi_Configure dialog's rules, the input buffers and receive store that an
// open input needs, the close that returns the program to off-line, and the
// texts of the device result codes.
#include <cstdint>
#include <string>

namespace corvane {

// Results of List_Midi_Devices.
constexpr int DevicesListed = 0;
constexpr int NoOutputListed = -1;  // also: no MIDI device at all
constexpr int NoInputDevice = -2;
constexpr int NoOutputNoMapper = -3;
constexpr int NoOutputWithMapper = -4;

// Fills both lists of Midi_Configure and the capability tables. outCount:
// the output entries listed (the MIDI Mapper included); inCount: the input
// devices listed.
int List_Midi_Devices(std::int32_t& outCount, std::int32_t& inCount);

// Shows Midi_Configure: 0 when a pair was chosen, -1 when the user chose to
// work off-line (the devices are then closed).
int Select_Midi_Devices();

// The dialog's buttons. OK returns false when the dialog must stay open (one
// list at "<None>", the other not).
bool Midi_Configure_OK();
void Midi_Configure_Cancel();

// Where Midi_Configure places itself, in twips: its top at 0.7 x the main
// window's height, its left at half the main window's width less its own
// width / 3.35.
struct TwipPoint {
    int left = 0;
    int top = 0;
};
TwipPoint Midi_Configure_Placement(int mainWidth, int mainHeight, int ownWidth);

// Opens both devices, the receive store and the input buffers, and starts the
// input: 0, or -1 on any failure.
int Open_Midi_Devices(std::int32_t outputDevice, std::int32_t inputDevice);
int Create_Sysex_Store();
int Create_Midi_In_Buffers();

// The name output device `device` (MIDI_MAPPER or a listed device) was
// listed by, the name it is opened by; "" for any other number.
std::string Midi_Output_Device_Name(std::int32_t device);

// Opens output device `device` (MIDI_MAPPER or a listed device) into
// MidiOutHandle, without notifications: its result code; MidiOutHandle stays
// 0 on failure.
int Open_Midi_Output(std::int32_t device);
// Resets and closes the output when it is open; MidiOutHandle becomes 0.
void Close_Midi_Output();

// Closes everything Open_Midi_Devices opened; does nothing when neither the
// input nor the output is on. Every caller passes full = -1.
void Close_Midi_Devices(std::int16_t full);

// The text of a device result code; for every code but 0 it also writes
// "MultiMedia System Error : " and the text into the status line.
std::string Midi_Error_Text(std::int16_t code);
// The warning box with that text (no title), after Midi_Error_Text has
// written the status line.
void Warn_Midi_Error(int code);

// The caption the main window takes when the devices close.
constexpr const char* ClosedCaption = "Corvane - Voice Editor and Librarian  ";

}  // namespace corvane
