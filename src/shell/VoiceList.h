#pragma once
// The Voice List without its window: the page model (64 voices a page, four
// bank columns of 16), the selection flags a click sets, where the name box
// and the drop marker stand (in twips), the press rule that tells a double
// click from a single one on the Clock, the keys that move the list, the
// choosing and opening of a voice, the window's caption texts and its
// closing.
#include <cstdint>
#include <string>
#include <vector>

#include "base/WheelNotches.h"
#include "voicedata/VoiceSetState.h"

namespace corvane {

// The window's name in the program's window table, and its Tag.
constexpr const char* VoiceListName = "Voice_List";
constexpr const char* VoiceListTag = "Voice List";

constexpr int VoicesPerPage = 64;
constexpr int BankRows = 16;  // one list column: a bank A to D
constexpr int BankCount = 4;
// The list's column width, in pixels, set each time the set is shown.
constexpr int VoiceListColumnPixels = 85;

// VoiceClickKind, the first argument of SelectVoiceInList.
constexpr int ClickOpens = 515;    // a double click: open the voice for editing
constexpr int ClickChooses = 520;  // a single click: choose it
constexpr int ClickListShown = -1;
constexpr int ClickKeyMove = 0;

// Status texts and the voice-chosen and voice-opened captions.
constexpr const char* DoubleClickHint = "  Double click on a voice in the list to begin editing";
constexpr const char* ReadingVoicesText = " Please Wait - reading voices";
constexpr const char* SelectVoiceText = "Select a voice - double click to edit";
constexpr const char* SelectEditorText = "Select an editor from the toolbar";
constexpr const char* ReadErrorText = "Error reading file - try again, try another voice or reload file";
constexpr const char* UnrecognisedVoiceText = "Unrecognised Voice Type or Data";
constexpr const char* SaveNewSetQuestion = "Do you want to save this new file ?";
// The head of the caption's Library form as choosing a voice writes it (one
// blank before the colon).
constexpr const char* ChosenCaptionStart = "Corvane - Voice Editor and Librarian : (Library - ";
std::string ChosenCaption(const std::string& itemText);  // ChosenCaptionStart item " )"

// Paging is on for 65 voices or more.
bool VoicePagingOn(int n);
// The number of pages: n \ 64, plus 1 for a partial last page; 1 at least.
int VoicePageCount(int n);
// The page a caller asks for, brought within 1 to the last page.
int VoicePageWithin(int page, int n);
// (page - 1) x 64 while paging is on, else 0.
int VoicePageBase(int page, int n);
constexpr int ItemColumn(int item) {
    return item / BankRows;
}
constexpr int ItemRow(int item) {
    return item % BankRows;
}
constexpr int ItemAt(int column, int row) {
    return BankRows * column + row;
}

// A name as the list shows it: every byte below 32 or above 126 a blank.
std::string VoiceListItemText(const std::string& name);
// The texts of page `page`: voices (page - 1) x 64 + 1 on, those up to n.
// names holds entries 0..n (VoiceNames).
std::vector<std::string> VoicePageItems(const std::vector<std::string>& names, int page, int n);

// The selection flags after voice v (1..n) was clicked, its list item now
// selected or not. With Shift every voice from the anchor to v is flagged
// and every other voice of the set cleared; without Shift the anchor moves
// to v, and without Ctrl as well v alone stays flagged. An anchor of 0, or
// one beyond the set (left by a larger set), becomes v first.
void UpdateVoiceFlags(std::vector<VoiceIndexRow>& index, int n, int v, bool itemSelected, bool shift, bool ctrl,
                      std::int32_t& anchor);

// Where the name box or the drop marker stands: all in twips, relative to
// the list's container, as its column and row.
struct VoiceBoxPlace {
    int left = 0, top = 0, width = 0, height = 0;
    int column = 0, row = 0;
};
// The list as the boxes are placed over it: its place and width in twips,
// and the size of its item 0 in pixels.
struct VoiceListGeometry {
    int listLeft = 0, listTop = 0, listWidth = 0;
    int itemWidthPx = 0, itemHeightPx = 0;
};
// ListItemHeight: item 0's height in twips.
int ListItemHeight(const VoiceListGeometry& g);
// The horizontal offset of a column over the list.
int VoiceColumnOffset(int column, int listWidth);
// The name box over item `item`.
VoiceBoxPlace NameBoxPlace(const VoiceListGeometry& g, int item);
// The drop marker over the cell at x, y (the list's own twips).
VoiceBoxPlace DropMarkerPlace(const VoiceListGeometry& g, float x, float y);
// The name box after a key move to item `item`: no further offsets, the
// size left as it is (width and height 0 here).
VoiceBoxPlace KeyMoveBoxPlace(const VoiceListGeometry& g, int item);
// The voice a box stands over: page base + the item + 1, or n when larger.
int VoiceUnderBox(int pageBase, const VoiceBoxPlace& place, int n);

// The press rule: a press on the list is held until a second press comes
// within 200 ms (a double click) or the clock passes the press by more
// than 200 ms (a single click). Milliseconds of the Clock, which may wrap.
constexpr std::uint32_t DoubleClickMs = 200;
class VoicePressRule {
public:
    void Press(std::uint32_t nowMs) {
        pressMs_ = nowMs;
        pending_ = true;
    }
    bool Pending() const { return pending_; }
    // A second press at nowMs: true when it makes the double click (the
    // press then ends); false when the held press has passed its time.
    bool SecondPress(std::uint32_t nowMs);
    // True once, when the held press has passed its time: a single click.
    bool TimedOut(std::uint32_t nowMs);
    void Cancel() { pending_ = false; }

private:
    std::uint32_t pressMs_ = 0;
    bool pending_ = false;
};

// The mouse wheel over the page bar turns one page a notch (120 eighths of
// a degree); a fine wheel or a touchpad gives parts of a notch, which add up.
class PageWheel {
public:
    static constexpr int Notch = WheelNotches::Notch;
    // The pages a wheel turn of `delta` moves: towards the user (a negative
    // delta) the next pages, away from the user the previous ones.
    int Pages(int delta) { return -notches_.Turn(delta); }

private:
    WheelNotches notches_;
};

// The navigation keys, by their key codes: Page Up, Page Down, End, Home,
// Left, Up, Right, Down.
constexpr int KeyPageUp = 33;
constexpr int KeyPageDown = 34;
constexpr int KeyEnd = 35;
constexpr int KeyHome = 36;
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;
constexpr bool IsVoiceListKey(int keyCode) {
    return keyCode >= KeyPageUp && keyCode <= KeyDown;
}
// What the release of a navigation key does, with the list's focus item at
// `item` (-1 none) on page `page` of n voices.
struct VoiceKeyMove {
    int page = 1;   // the page shown after the key: Ctrl+Home the first, Ctrl+End the last
    int item = -1;  // the focus item after it: -1 nothing moves
    int currentVoice = 0;
};
VoiceKeyMove KeyMoveOf(int keyCode, bool ctrl, int page, int item, int n);

// The state the Voice List keeps for the whole run.
struct VoiceListState {
    // The voice of the last click made without Shift; the first click ever
    // sets it whatever the keys. Not reset when another set is opened.
    std::int32_t SelectionAnchor = 0;
    // The clock's milliseconds at the last page turned by a drag held at
    // the list's edge; 0 at start.
    std::uint32_t LastAutoScrollTime = 0;
};
VoiceListState& VoiceList();

// The choosing (open 0) or opening (open -1) of voice v of the working copy
// at `path`, shown in the list as itemText: the editor windows close, the
// voice goes to the synthesizer's edit buffer, the caption takes its Library
// form and, when opened, the voice is loaded for editing. Opening over a
// loaded voice with unsaved changes first asks whether to store them; Cancel
// (or a failed store) leaves v chosen. -1 failed (after its message), 0
// chosen, 1 opened. typeText: the voice's element layout.
int Edit_Selected_Voice(const std::string& path, int voice, const std::string& itemText, std::string& typeText,
                        int open);

// The file-type label of the open set: "SY77", "SY99" or "".
std::string VoiceListFileType(int fileSynthType);
// The status hint of ShowVoiceListCaption for the open set's title.
std::string VoiceListCaptionHint(const std::string& fileTitle);

// Closing the window: true when it may close. A changed set asks first;
// Cancel (or a save that did not happen) keeps it open with nothing changed.
bool QueryCloseVoiceList();
// What closing does: the editors closed, the toolbar hidden, no set open,
// the File and Edit menus' items disabled, the caption and "Ready".
void CloseVoiceListSet();

}  // namespace corvane
