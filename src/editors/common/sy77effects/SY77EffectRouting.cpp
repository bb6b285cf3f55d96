#include "editors/common/sy77effects/SY77EffectRouting.h"

#include <array>

#include "editors/common/sy77effects/SY77EffectUnits.h"

namespace corvane {

namespace {

// The routes run at these heights between the group box and the output box.
constexpr double Group1Y = 52.5, Group2Y = 37.5;
constexpr double RoutesLeft = 25, RoutesRight = 115;
constexpr double BypassY = 22.5;
// The output box's right edge: 22 units wide (the group box is 20), so that
// "Output 1" and "Output 2" (about 18 units in the design font, 2 in from
// the left edge) keep a margin inside its right edge too.
constexpr double OutputBoxRight = 137;

// Unit button places: mode 1, then modes 2 and 3. A button with top 59 sits
// on the group 1 route, one with top 44 on the group 2 route.
constexpr std::array<UserPlace, SY77EffectUnitCount> Mode1Places = {{{40, 59}, {40, 44}, {65, 59}, {65, 44}}};
constexpr std::array<UserPlace, SY77EffectUnitCount> Mode2Places = {{{38, 59}, {38, 44}, {63, 59}, {88, 59}}};

constexpr std::array<UserPlace, 2> StereoMixPlaces = {{{43, 19}, {92, 19}}};

}  // namespace

Drawing SY77RoutingFrame() {
    return {
        BoxOf(5, 30, 25, 60),
        LineOf(5, 45, 25, 45),
        BoxOf(RoutesRight, 30, OutputBoxRight, 60),
        LineOf(RoutesRight, 45, OutputBoxRight, 45),
        TextAt(7, 43, "Group 2"),
        TextAt(7, 58, "Group 1"),
        TextAt(117, 43, "Output 2"),
        TextAt(117, 58, "Output 1"),
    };
}

DrawPrimitive SY77ModeCaption() {
    return TextAt(2, 16, "Mode");
}

Drawing SY77ModeRoutes(int mode) {
    Drawing d{FilledBoxOf(26, 20, 114, 70, LightGreyColour)};
    d.push_back(LineOf(RoutesLeft, Group1Y, RoutesRight, Group1Y));
    if (mode != 3) {
        d.push_back(LineOf(RoutesLeft, Group2Y, RoutesRight, Group2Y));
        return d;
    }
    // Modulation 2 on a branch beside modulation 1, out of the group 1
    // route and back into it.
    d.push_back(LineOf(32, Group1Y, 32, Group2Y));
    d.push_back(LineOf(32, Group2Y, 40, Group2Y));
    d.push_back(LineOf(50, Group2Y, 57, Group2Y));
    d.push_back(LineOf(57, Group2Y, 57, Group1Y));
    // Group 2 goes round the units along the bottom.
    d.push_back(LineOf(RoutesLeft, Group2Y, 30, Group2Y));
    d.push_back(LineOf(30, Group2Y, 30, BypassY));
    d.push_back(LineOf(30, BypassY, 110, BypassY));
    d.push_back(LineOf(110, BypassY, 110, Group2Y));
    d.push_back(LineOf(110, Group2Y, RoutesRight, Group2Y));
    return d;
}

Drawing SY77StereoMixRoute(int index, bool ticked) {
    const std::uint32_t colour = ticked ? WindowTextColour : LightGreyColour;
    if (index == 0)
        return {LineOf(30, 54, 30, 70, colour), LineOf(30, 70, 110, 70, colour), LineOf(110, 70, 110, 54, colour)};
    if (index == 1)
        return {LineOf(30, 37, 30, 20, colour), LineOf(30, 20, 110, 20, colour), LineOf(110, 20, 110, 37, colour)};
    return {};
}

std::optional<UserPlace> SY77UnitPlace(int mode, int unit) {
    if (mode <= 0 || unit < 0 || unit >= SY77EffectUnitCount) return std::nullopt;
    return (mode == 1 ? Mode1Places : Mode2Places)[static_cast<std::size_t>(unit)];
}

bool SY77StereoMixShown(int mode, int index) {
    if (mode <= 0) return false;
    return index == 0 || (index == 1 && mode != 3);
}

UserPlace SY77StereoMixPlace(int index) {
    return index == 1 ? StereoMixPlaces[1] : StereoMixPlaces[0];
}

}  // namespace corvane
