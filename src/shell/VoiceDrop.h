#pragma once
// Dragging over the Voice List and dropping on its drop marker: where the
// drag follows the pointer, the page turns at the list's edges, and the
// drops themselves: voices fetched from the synthesizer (PatchView's synth
// list, "SYSource"), patches copied from PatchView's buffer ("SYBuffer") and
// the selected voices moved by the name box ("VoiceFocus"). The drop
// position is the current voice.
#include <cstdint>
#include <string>

namespace corvane {

// The drag follows the pointer over the list only left of x 4400 and above
// y 3100 (the list's own twips).
constexpr float DragTrackRight = 4400;
constexpr float DragTrackBottom = 3100;
bool DragTracksAt(float x, float y);

// A drag held on the drop marker at the list's left or right edge turns the
// page at most every 500 ms. The pointer's place across the list is the
// marker's Left - 315 + x; beyond 0.95 of the list's width it is the right
// edge, below 0.05 the left edge.
constexpr std::uint32_t EdgePagingMs = 500;
constexpr int MarkerEdgeShift = 315;
constexpr double RightEdge = 0.95;
constexpr double LeftEdge = 0.05;
// Whether the clock (milliseconds) is far enough past LastAutoScrollTime.
bool EdgePagingDue(std::uint32_t nowMs);
// The page the edge turns to: the next or previous one, 0 for none. All
// places in twips; x in the marker's own.
int EdgePage(int markerLeft, float x, int listWidth, int page, int pageCount);

// Where the moved voices go: the drop position less the voices selected,
// plus one; at least 1.
int MovedVoicesPosition(int dropPosition, int selectedCount);

// The identifier voices are fetched with: "LM  8101VC" from an SY77, else
// "LM  0040VC" (the voice and its SY99 part).
const char* FetchIdentifier(int synthType);
// A fetch waits this long for each packet.
constexpr std::int32_t FetchTimeoutMs = 2000;
// The synth list's patches a fetch looks at: 0 to 63.
constexpr int SynthListPatches = 64;

constexpr const char* GettingPatchesText = "Getting patches  - please wait ";
constexpr const char* VoicesOnlyHint = "Please change your selection so that it only includes voice data ";

enum class VoiceDropResult {
    EndedEarly,   // the synth list's drop refused (not voices): nothing changed
    Done,         // the drop ran; EndVoiceDrop follows
    VoicesMoved,  // the name box's voices were moved; the window puts the box over them, then EndVoiceDrop
};

// The drop of a control with this Tag on the drop marker. "SYSource": with
// PatchView's voice option chosen, each selected patch of its synth list is
// fetched from the synthesizer's chosen memory and the complete voices
// received are inserted at the drop position; otherwise the hint, and the
// drop ends early (the drag state cleared). "SYBuffer": the selected buffer
// patches are copied and pasted at the drop position (with none selected,
// the whole buffer, when it holds only voices). "VoiceFocus": the selected
// voices are cut and pasted at MovedVoicesPosition, the first of them then
// current and flagged. Any other Tag: no edit.
VoiceDropResult DropOnVoiceList(const std::string& tag);

// The drop position, which the drag tracking sets: the current voice.
void SetDropPosition(int voice);
// After a move: the voice under the name box (the first voice moved)
// current and flagged; 0 leaves both as they are.
void SelectMovedVoice(int voice);

// What every drop but one that ended early leaves: "Ready", no drag, and the
// set marked changed.
void EndVoiceDrop();

}  // namespace corvane
