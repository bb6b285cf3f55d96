#pragma once
// Every message the program sends to the synthesizer: parameter changes
// with their audition note, system-exclusive messages with the
// synthesizer's device number put in, the file sender's raw chunks, channel
// messages on its receive channel, the test arpeggio, remote-switch presses
// and page numbers keyed on its panel.
//
// A device number or receive channel not yet known (-1) goes out as 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "voicedata/VoiceRecords.h"

namespace corvane {

// The note and velocity of an edit's audition note (a drum voice sounds its
// current key instead, once a drum editor has chosen one), and how long it
// sounds, in seconds.
constexpr int AuditionNote = 60;
constexpr int AuditionVelocity = 45;
constexpr double AuditionSeconds = 0.25;
constexpr Byte NoteOnStatus = 0x90;
constexpr Byte NoteOffStatus = 0x80;

// What a send the output refused reports (a critical box, or a log line).
constexpr const char* OutputFailedText = "Output Failed";

// The device number and receive channel as they go into a message: 0-15.
Byte DeviceNibble();
Byte RxChannelNibble();

// Whether a change of (g, a, p) carries its value in two bytes: as the
// loaded voice holds that parameter, and for a parameter it does not hold, as
// the group's value bytes (ParamGroups).
bool ValueTakesTwoBytes(std::int16_t g, std::int16_t a, std::int16_t p);

// The ParameterChangeMessage of device number n (0-15): group g, sub-address
// bytes a and b, parameter p, value bytes h and v. With two value bytes a
// value given whole in v with h = 0 is split into its high part and low 7
// bits, as the loaded voice stores it. Nothing when any byte would lie
// outside 0-127.
std::optional<std::vector<Byte>> ParameterChangeBytes(int n, int g, int a, int b, int p, int h, int v,
                                                      bool twoValueBytes);

// Every edit's road to the synthesizer: stores the change in the loaded voice
// (also while the output is off), then sends it; nothing at all while
// EventsBusy is negative. The message carries a sub-address 2 of -1 as 0,
// and a negative value byte as 0, which is also written back into the
// caller's variable. A message that cannot be sent (a byte above 127) counts
// as a refused send. After a sent message: the audition note when `audition`
// is -1, no Reset runs and the Ctrl key is up; page 221 after a change of
// group 3 parameter 8.
void Send_Parameter_Change(std::int16_t group, std::int16_t sub1, std::int16_t sub2, std::int16_t parameter,
                           std::int16_t& high, std::int16_t& low, std::int16_t audition);

// Sends `length` bytes at `data` as one long message through the shared
// output header (OutHeader), prepared, sent and unprepared within the call:
// the bytes have left when it returns. Nothing is put into them or logged;
// they need not be a whole message (the file sender's chunks). True when
// they went out; false when the output refused them or there is none.
bool Send_Long_Data(Byte* data, std::size_t length);

// Sends one system-exclusive message (or several back to back) as one long
// message, after putting the device number into offset 2 of a dump request,
// bulk dump or parameter change. True when it went out; false when the
// output refused it.
bool Send_Sysex(std::vector<Byte>& message);

// Sends a short message; a channel status (80h-EFh) takes SynthRxChannel as
// its channel, any other status byte goes out as given. On success the
// message is logged; on a device error a warning box shows the error and the
// result is false.
bool Send_Short_Message(Byte status, Byte data1, Byte data2);

// A note played to let the user hear a sound (the audition note after an
// edit, the SY99 effects window's drum key): the short message goes
// straight to the open output, a channel status on SynthRxChannel. It is
// not logged, and a refusal is ignored: a window that plays notes while a
// slider moves must not raise a box for each of them.
void Send_Short_Direct(Byte status, Byte data1, Byte data2);

// Plays the eight notes of an arpeggio on a random root note 60-84 (while the
// output is on); two seconds of busy waits.
void Play_Audition_Arpeggio();

// Presses the switches of the string (one switch number a character), in
// order; stops at the first refused send or switch number above 127.
void Send_Remote_Switches(const std::string& switches);

// Keys the page number 0-999 on the synthesizer's panel (while the output is
// on). A number outside 0-999 keys nothing.
void Key_Number_On_Synth(int number);

}  // namespace corvane
