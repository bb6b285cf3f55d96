#pragma once
// The wave-name tables that the voice, drum and wave editors list, and the
// filling of an editor's wave list for one wave source.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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

// What the filling of an editor's wave list makes of it, for the window to
// show: the controls it switches (none: left as they were) and, unless it
// was refused, the list's new entries and the entry selected.
struct WaveListFill {
    std::optional<bool> userWaves;  // Option3D1(3), the user waveforms' source button
    std::optional<bool> preset2;    // Option3D1(4), "Preset 2"
    std::optional<bool> edit;       // Command1(1), "Edit": the wave and sample editor
    // False when the user waveform names could not be loaded: the list and
    // its selection stay as they were.
    bool listed = false;
    std::vector<std::string> items;  // list position = wave number
    int selected = -1;               // -1 for none
};

// The filling of a wave list with the names of `source` for the open set's
// model (FileSynthType; none with no set open), entry `index` selected,
// lowered to the last entry (-1 for an empty list).
//
// SY77 set: "Edit", Option3D1(3) and (4) off; source 0 lists the 112
// presets, 1 and 63 "Card     1", "Card     2", others nothing.
// SY99 set: source 0 lists 155, 1 two card entries, 2 "AFM", 3 the 64 user
// waveforms, 4 112; a source outside 0-4 nothing. With a synthesizer
// connected Option3D1(3) is on and the names files are checked (which may
// offer the names download); for source 3 with the files present the user
// waveform names are loaded and "Edit" is on. When they cannot be loaded, a
// warning says so and nothing is listed. Without a synthesizer Option3D1(3)
// and "Edit" are off.
std::optional<WaveListFill> Wave_List_Fill(int source, int index);

// An editor window with a wave list (the AWM element editor, the drum
// editor), whose list the wave and sample editor refills.
class WaveComboWindow {
public:
    virtual ~WaveComboWindow() = default;
    // Shows a filling: the controls it switched and, when it listed, its
    // entries and selection; an entry selected is then a pick in the list,
    // which the window handles as when the user picks it (a send).
    virtual void Show_Wave_List(const WaveListFill& fill) = 0;
};

// Fills the window's wave list (Wave_List_Fill) and has the window show it;
// the caller's `index` becomes the entry selected when the list was filled.
// Callers pass the element's or key's wave number when they load it, or the
// list's current index when the user picks another source, and check the
// source's button (WaveSourceButton) themselves.
void Fill_Wave_Combo(WaveComboWindow& window, int source, int& index);

// The index of the source button Option3D1 that shows wave source `source`
// of a set of model `fileSynthType`: the source itself for 0-4, 1 for an
// SY77's card source 63, -1 (no button) for anything else.
int WaveSourceButton(int fileSynthType, int source);

}  // namespace corvane
