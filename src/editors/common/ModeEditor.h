#pragma once
// The voice mode editor's rules: the option it shows, what a click on an
// option does in each of its states, what a change sends and marks, and what
// Reset selects. The window (ui/Mode_Editor) selects the options these
// return; selecting one from code raises its click, as a user's click does.
//
// The option shown is always the loaded voice's mode: a click that is not
// acted on puts the selection back on it.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/TwipsRect.h"
#include "editors/shared/EditorCells.h"

#include "voicedata/VoiceRecords.h"

namespace corvane {

constexpr const char* ModeEditorCaption = "Voice Mode Editor";
constexpr const char* ModeEditorLoadedText = "  : Voice Mode editor loaded.";
constexpr const char* ModeChangedText = "Voice Mode Changed";
constexpr const char* ModeChangeErrorText = "Error changing mode ";
constexpr const char* ModeResetCaption = "Reset";

// The option buttons Option1(0)-(10), by VoiceMode: caption and place inside
// the panel, in twips.
struct ModeOptionDesign {
    const char* caption;
    int left, top;
};
inline constexpr std::array<ModeOptionDesign, VoiceModeCount> ModeOptions = {{
    {"1 AFM Mono", 345, 225},
    {"2 AFM Mono", 345, 585},
    {"4 AFM Mono", 345, 945},
    {"1 AFM Poly", 345, 1320},
    {"2 AFM Poly", 345, 1665},
    {"1 AWM Poly", 1785, 225},
    {"2 AWM Poly", 1785, 585},
    {"4 AWM Poly", 1785, 945},
    {"1 AFM and 1 AWM", 1785, 1305},
    {"2 AFM and 2 AWM", 1785, 1665},
    {"Drum Set", 1410, 2100},
}};

// The window, its panel and the Reset button, in twips.
inline constexpr TwipsRect ModeEditorForm{0, 0, 3960, 3345};
inline constexpr TwipsRect ModeEditorPanel{120, 120, 3732, 2652};
inline constexpr TwipsRect ModeResetButton{1080, 2880, 1575, 375};

// The width an option button may take, in twips: up to the next option on
// its row, or to the panel's border, less a gap.
constexpr int ModeOptionGap = 60;
constexpr int ModeOptionHeight = 300;
constexpr int ModeOptionRoom(int index) {
    const ModeOptionDesign& o = ModeOptions[static_cast<std::size_t>(index)];
    int right = ModeEditorPanel.width;
    for (const ModeOptionDesign& other : ModeOptions) {
        const bool sameRow = other.top < o.top + ModeOptionHeight && o.top < other.top + ModeOptionHeight;
        if (sameRow && other.left > o.left && other.left < right) right = other.left;
    }
    return right - o.left - ModeOptionGap;
}

// No option (the loaded voice has no mode the window can show).
constexpr int NoModeOption = -1;

// The window's state and its handlers' logic.
class ModeEditor {
public:
    // -1 while a click only records the choice (while the window loads and
    // after a failed change, until an option button gets the focus).
    std::int16_t IgnoreModeClick = 0;
    // The option chosen last: the mode a failed change falls back to.
    std::int16_t LastModeIndex = 0;

    // Form_Load, before the window selects anything: clicks only record from
    // here on. Returns the option to select, the loaded voice's mode.
    int BeginLoad();
    // Form_Load, after the selection: the status line names the voice, and
    // clicks act from here on.
    void EndLoad();

    // Option1_Click(index). Changes the loaded voice to mode `index`, tells
    // the synthesizer with an audition, closes every other editor window and
    // marks the voice and the file changed. A failed change shows its box
    // and blocks clicks. Returns the option the window must select instead
    // (the voice's mode), or NoModeOption when the selection stands.
    int Option1_Click(int index);

    // Option1_GotFocus: clicks act again.
    void Option1_GotFocus();

    // Command1_Click (Reset): returns the option to select, the mode the
    // voice had when it was read. A Reset acts also while clicks are
    // blocked, so that its selection changes the voice back to that mode.
    int Command1_Click();
};

// The one value the window sends: the VoiceMode (0-10) of the voice common
// group, parameter 0, as its row.
std::span<const EditorCell> ModeEditorCells();

// The status line of the window's load: the voice name as stored, ten
// characters padded with blanks, then "  : Voice Mode editor loaded.".
std::string ModeEditorLoadedStatus(const std::string& voiceName);

}  // namespace corvane
