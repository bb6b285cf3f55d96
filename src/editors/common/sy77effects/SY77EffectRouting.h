#pragma once
// The lower half of the SY77 effects page, worked out without a window: how
// the two voice groups reach the two outputs through the four effect units
// in each effect mode, drawn on the host's Picture1 in the user scale
// (0,160)-(140,0) (x 0 at the left to 140 at the right, y 0 at the bottom up
// to 160 at the top), and where the page's controls on it stand. A place is
// the left and top edges of a control.
//
//   mode 0 "Straight Through": group 1 and group 2 straight to their outputs
//   mode 1: modulation 1 then reverb 1 on group 1, modulation 2 then reverb 2
//           on group 2; Stereo Mix 1 and 2
//   mode 2: modulation 1, reverb 1 and reverb 2 on group 1, modulation 2 on
//           group 2; Stereo Mix 1 and 2
//   mode 3: modulation 1 and 2 side by side (2 on a branch), then reverb 1
//           and 2, on group 1; group 2 bypasses along the bottom; Stereo Mix 1
// A mode byte above 3 (a damaged voice) is drawn as mode 2.
#include <optional>

#include "base/DrawPrimitive.h"

namespace corvane {

// Picture1's scale on the page.
constexpr UserScale SY77RoutingScale{0, 160, 140, 0};

// The fixed frame: the group box (5,30)-(25,60) and the output box
// (115,30)-(137,60), each split at y 45, with "Group 1"/"Output 1" in the
// upper halves and "Group 2"/"Output 2" in the lower ones.
Drawing SY77RoutingFrame();
// "Mode" beside the mode label, at (2,16).
DrawPrimitive SY77ModeCaption();
// The mode's part: the route area (26,20)-(114,70) erased in light grey,
// then the mode's route lines (group 1 at y 52.5, group 2 at y 37.5).
Drawing SY77ModeRoutes(int mode);
// A Stereo Mix route: index 0 above the group 1 route, index 1 below the
// group 2 route; in the window-text colour when its box is ticked, else in
// the erasing colour, which makes it vanish. Any other index draws nothing.
Drawing SY77StereoMixRoute(int index, bool ticked);

// Where a unit button stands in a mode above 0 (mode 1, or modes 2 and 3);
// none in mode 0, where the buttons are hidden and not moved.
std::optional<UserPlace> SY77UnitPlace(int mode, int unit);
// Whether a Stereo Mix box shows in a mode: both in modes 1 and 2, box 0
// only in mode 3, none in mode 0.
bool SY77StereoMixShown(int mode, int index);
// Where a Stereo Mix box stands: (43,19) and (92,19).
UserPlace SY77StereoMixPlace(int index);

// The mode label Label1(4): left 15, top 16, width 10; the mode slider
// VScroll1(0) stands against its right edge, at its top and height.
constexpr UserPlace SY77ModeLabelPlace{15, 16, 10, -1};
// Label1(0)-(3) take this size on the page and stay hidden.
constexpr double SY77HiddenCellWidth = 20, SY77HiddenCellHeight = 15;

constexpr const char* SY77ModeZeroStatus = "Effects Mode 0 - Straight Through - Selected";

}  // namespace corvane
