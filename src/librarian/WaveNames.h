#pragma once
// The wave-name tables that the voice, drum and wave editors list, and the
// filling of an editor's wave list for one wave source.
#include <array>
#include <cstddef>
#include <string>

namespace corvane {

// Sy99WaveNames entries are fixed-length texts of this many characters,
// padded with blanks.
constexpr std::size_t Sy99WaveNameLength = 36;
// WaveSource values: SY99 0 "Preset 1", 1 card, 2 AFM, 3 the synthesizer's
// user waveforms, 4 "Preset 2"; SY77 0 preset, 1 (or 63) card.
constexpr int Sy99UserWaveSource = 3;
constexpr int Sy99SourceCount = 5;
constexpr int Sy77AltCardSource = 63;

struct WaveNameTables {
    // Entries 0-111: the SY77's preset waves by wave number; 112-120 empty.
    std::array<std::string, 121> Sy77WaveNames;
    // (source 0-4, wave number + 1): entries 0 and 156 are never used. Every
    // entry holds exactly Sy99WaveNameLength characters once the tables are
    // filled.
    std::array<std::array<std::string, 157>, Sy99SourceCount> Sy99WaveNames;
};

WaveNameTables& WaveNames();

// Fills both tables; run once at start-up, after the other tables. Source 3
// of the SY99 table holds the placeholders "INT_WAVE     1" ... until the
// user waveform names are loaded.
void Initialise_Wave_Names();

// Copies the 64 user waveform names from "WAVSAMPS.DAT" in the program folder
// into source 3 of Sy99WaveNames (the first 8 characters of each entry; the
// rest, five blanks and the number, stays). 0 when done; -1 when the file is
// missing, unreadable or shorter than its 6528 bytes, the table unchanged. A
// record that holds no message (its first byte not F0h) gives its entry the
// placeholder back; a name byte below 32 or above 126 shows as a blank.
int Load_Internal_Wave_Names();

// The controls of an editor window with a wave list, as Fill_Wave_Combo works
// on them: the AWM element editor and the drum editor implement it. No method
// here runs a handler of the window: Fill_Wave_Combo calls Combo2_Click
// itself where a change of the selection would.
class WaveComboWindow {
public:
    virtual ~WaveComboWindow() = default;
    // Option3D1(index): the wave source buttons; 3 (user waveforms) and 4
    // ("Preset 2") are switched here.
    virtual void SetOption3D1Enabled(int index, bool enabled) = 0;
    // Command1(index): 1 is the "Edit" button that opens the wave and sample
    // editor.
    virtual void SetCommand1Enabled(int index, bool enabled) = 0;
    // Combo2, the wave list: entries added in order from position 0; the
    // selected index -1 for none.
    virtual void Combo2Clear() = 0;
    virtual void Combo2AddItem(const std::string& text) = 0;
    virtual int Combo2ListCount() = 0;
    virtual void Combo2SetListIndex(int index) = 0;
    // The window's handling of a pick in Combo2, as when the user picks an
    // entry (the drum editor sends the key's wave from it).
    virtual void Combo2_Click() = 0;
};

// Fills the window's wave list with the names of `source` for the open set's
// model (FileSynthType; with no set open it does nothing) and selects entry
// `index`, lowered to the last entry (-1 for an empty list) in the caller's
// variable too; a selection of 0 or above then runs the window's Combo2_Click.
// Callers pass the element's or key's wave number when they load it, or the
// list's current index when the user picks another source, and check the
// source's button (WaveSourceButton) themselves.
//
// SY77 set: "Edit" and Option3D1(3), (4) disabled; source 0 lists the 112
// presets, 1 and 63 "Card     1", "Card     2", others nothing.
// SY99 set: source 0 lists 155, 1 two card entries, 2 "AFM", 3 the 64 user
// waveforms, 4 112; a source outside 0-4 nothing. With a synthesizer
// connected Option3D1(3) is enabled and the names files are checked (which
// may offer the names download); for source 3 with the files present the
// user waveform names are loaded and "Edit" enabled. When they cannot be
// loaded, a warning says so and the list and index stay as they were.
// Without a synthesizer Option3D1(3) and "Edit" are disabled.
void Fill_Wave_Combo(WaveComboWindow& window, int source, int& index);

// The index of the source button Option3D1 that shows wave source `source`
// of a set of model `fileSynthType`: the source itself for 0-4, 1 for an
// SY77's card source 63, -1 (no button) for anything else.
int WaveSourceButton(int fileSynthType, int source);

}  // namespace corvane
