#pragma once
// Sending any file to the MIDI output byte for byte, and the Midi_Settings
// dialog that sets how: the file goes out in chunks of the buffer size, each
// chunk one long message, with the delay between chunks that keeps the
// synthesizer's MIDI input buffer from overrunning.
//
// The settings live only in the dialog's two boxes (kept here, so that the
// send reads them without the window): "64" and "50" whenever the dialog is
// not loaded, which every file send brings about at its end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "voicedata/VoiceRecords.h"

namespace corvane {

constexpr const char* SendFileTitle = " Select a File to send to Midi";
constexpr const char* SendFileFilter =
    "SY voice files (*.dat)|*.dat|SDS sample files (*.sds)|*.sds|All Files (*.*)|*.*";
constexpr int SendFileHelpContext = 300;

// Midi_Settings' boxes (Text1) and the bounds of their up-down controls
// (UpDown1).
constexpr int BufferSizeBox = 0;
constexpr int DelayBox = 1;
struct SettingsBox {
    std::int32_t lower, upper;
    const char* defaultText;
};
inline constexpr std::array<SettingsBox, 2> MidiSettingsBoxes = {{
    {64, 8192, "64"},  // the buffer size in bytes
    {0, 10000, "50"},  // the delay in milliseconds
}};

struct MidiSettingsState {
    std::array<std::string, 2> Text1 = {MidiSettingsBoxes[0].defaultText, MidiSettingsBoxes[1].defaultText};
    // The boxes' numbers when the dialog was last activated.
    std::int32_t SavedBufferSize = 0;
    std::int32_t SavedDelay = 0;
};

struct FileSendState {
    // The Send File dialog's first folder: set at the first send, kept for
    // the run.
    std::string SendFileDir;
    MidiSettingsState Midi_Settings;
};
FileSendState& FileSend();

// Midi_Settings. Activation remembers the boxes' numbers (their leading
// numbers, rounded); Set Defaults writes "64" and "50"; Cancel writes the
// remembered numbers back (with their leading blank). Unload: the dialog is
// closed, its boxes hold their defaults again.
void Midi_Settings_Activate();
void Midi_Settings_Set_Defaults();
void Midi_Settings_Cancel();
void Unload_Midi_Settings();
// Enter in box i: a number above the up-down's upper bound becomes that
// bound, then one below the lower bound the lower bound (plain decimal), then
// a text that is no number the box's default. The text it leaves.
std::string Midi_Settings_Enter(int box, const std::string& text);
// The up-down beside box i: its number (rounded, brought within the bounds)
// moved by `step` and held within the bounds, written plain.
void Midi_Settings_Step(int box, int step);
// The number the send takes from box i: its text as Enter would leave it,
// rounded, so always within the bounds (a buffer size below 64 or a text
// that is no number can never stall the send).
std::int32_t Midi_Settings_Value(int box);

// A byte count as the progress text shows it: thousands, rounded, with no
// text for 0 ("######").
std::string KbText(std::int64_t bytes);

// Sends the `length` bytes at base + offset as one long message. False when
// the output refused them.
bool Send_Sysex_Chunk(Byte* base, std::size_t offset, std::int32_t length);

// The Send submenu's "&File...": the file chosen in " Select a File to send
// to Midi" goes to the MIDI output in chunks of the buffer size, the delay
// waited on the Clock after each, the progress in the status line, then
// "T sent to Midi :  n bytes". A cancelled dialog ends it quietly; otherwise
// Midi_Settings is closed at the end. The file is only read: a read-only file
// is sent; one that cannot be read says so by its name and is not reported
// as sent; a chunk the output refuses stops the send with "Output Failed".
void Send_File_To_Midi();

}  // namespace corvane
