#pragma once
// The MIDI file player, Play_midifile: a small window, always on top, that
// plays a standard MIDI file through the sequencer (Sys().sequencer) while
// the user works. It borrows the MIDI output: its load switches the output
// off when it is on (closing the device, which the sequencer then opens for
// itself), its unload switches it on again.
//
// The window's state is data here (PlayMidifileForm); the Qt window shows it
// and passes its events to the functions below. Closing the window runs
// Play_midifile_Unload; the Wiring's Unload_Play_midifile closes it.
#include <cstdint>
#include <string>

namespace corvane {

constexpr const char* PlayerCaption = "MidiFile Player";
constexpr const char* ChooseMidiFileTitle = "Corvane : Select a Midi File to Play";
constexpr const char* MidiFileFilter = "Midi Files (*.mid)|*.mid|All Files (*.*)|*.*";
constexpr const char* MidiFilePattern = "*.mid";
constexpr int MidiFileHelpContext = 800;
// Status updates while playing, in milliseconds.
constexpr std::uint32_t PlayerUpdateInterval = 50;

struct PlayMidifileForm {
    bool loaded = false;   // from the load to the unload
    bool visible = false;
    bool topmost = false;  // stays above every other window
    std::string Caption = "Midi File Player";
    std::string Label3 = "0.00";  // the position in seconds
    std::string Label2 = "0.0";   // the file's length in seconds
    int HScroll1 = 0;             // the position as a percentage of the length
    // -1 while the window itself moves HScroll1: the scroll event then does nothing.
    std::int16_t ScrollUpdating = 0;
    double PlayPosition = 0;  // milliseconds, as last read
    // The file dialog's folder: empty at start, kept from one load to the next.
    std::string MidiFileDir;
    std::string FileName;  // the sequencer's file: the chosen path, "" while none is open

    bool unloading = false;
    bool takingNotices = false;
};

PlayMidifileForm& Play_midifile_Form();

// The transport buttons that can be pressed: Prev and Play with a file open,
// Stop while it plays; the bar's thumb moves the music only with a file
// open, so the bar is usable only then.
struct PlayerTransport {
    bool prev = false, play = false, stop = false, bar = false;
};
PlayerTransport Play_midifile_Transport();

// The load (by Midi_Control_Menu item 4 while unticked) and the unload (by
// the window's close, whoever closes it). The unload releases the sequencer
// whatever its commands report, before the output is switched on again.
void Play_midifile_Load();
void Play_midifile_Unload();

// "Midifile..": chooses a file and opens it.
void Play_midifile_Midifile_Click();
// "Close": refused while playing, else closes the window.
void Play_midifile_Close_Click();

// The transport: Play (status updates every 50 ms, "Playing " and the file;
// a song played to its end starts again from 0), Prev (back to 0, stopped),
// Stop.
void Play_midifile_Play_Click();
void Play_midifile_Prev_Click();
void Play_midifile_Stop_Click();

// HScroll1: its thumb dragged (plays from there), or moved otherwise (the
// arrows and the track: only the bar moves; the next status update puts it
// back).
void Play_midifile_Thumb_Dragged(int value);
void Play_midifile_Scroll_Changed(int value);

// The sequencer's notices: status updates and "Finished playing ", taken
// while the window is loaded and dropped otherwise.
void Play_midifile_Take_Notices();
void Play_midifile_StatusUpdate();
void Play_midifile_Done();

// "Stop", then "Close" to the sequencer; at the first error Show_Mci_Error
// and -1 (the rest is skipped), else 0.
std::int16_t Close_Midi_File_Device();

// The error box (error icon) with the text of a sequencer error number.
void Show_Mci_Error(int error);
std::string Mci_Error_Text(int error);

// Milliseconds as seconds with one ("0.0") or two ("0.00") decimals, a half
// rounded up.
std::string SecondsText(std::uint32_t ms, int decimals);

}  // namespace corvane
