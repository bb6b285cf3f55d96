// The routing half of the SY77 effects page as drawings and places, in
// Picture1's scale (0,160)-(140,0): the frame, each mode's erase and routes,
// the Stereo Mix routes in their two colours, and where the unit buttons and
// the Stereo Mix boxes stand in each mode.
#include <gtest/gtest.h>

#include <array>

#include "editors/common/sy77effects/SY77EffectRouting.h"

namespace corvane {
namespace {

constexpr std::uint32_t Grey = 0xC0C0C0u;
constexpr std::uint32_t WindowText = 0x80000008u;

TEST(SY77EffectRouting, TheFrameHasTwoSplitBoxesWithGroupOneAndOutputOneInTheirUpperHalves) {
    const Drawing expected = {
        BoxOf(5, 30, 25, 60),     LineOf(5, 45, 25, 45),    BoxOf(115, 30, 137, 60),     LineOf(115, 45, 137, 45),
        TextAt(7, 43, "Group 2"), TextAt(7, 58, "Group 1"), TextAt(117, 43, "Output 2"), TextAt(117, 58, "Output 1"),
    };
    EXPECT_EQ(SY77RoutingFrame(), expected);
    EXPECT_EQ(SY77ModeCaption(), TextAt(2, 16, "Mode"));
}

TEST(SY77EffectRouting, EachModeErasesTheRouteAreaThenDrawsItsRoutes) {
    const DrawPrimitive erase = FilledBoxOf(26, 20, 114, 70, Grey);
    const Drawing straight = {erase, LineOf(25, 52.5, 115, 52.5), LineOf(25, 37.5, 115, 37.5)};
    for (int mode : {0, 1, 2}) EXPECT_EQ(SY77ModeRoutes(mode), straight) << mode;
    // Mode 3: a branch round modulation 2, and group 2 along the bottom.
    const Drawing mode3 = {erase,
                           LineOf(25, 52.5, 115, 52.5),
                           LineOf(32, 52.5, 32, 37.5),
                           LineOf(32, 37.5, 40, 37.5),
                           LineOf(50, 37.5, 57, 37.5),
                           LineOf(57, 37.5, 57, 52.5),
                           LineOf(25, 37.5, 30, 37.5),
                           LineOf(30, 37.5, 30, 22.5),
                           LineOf(30, 22.5, 110, 22.5),
                           LineOf(110, 22.5, 110, 37.5),
                           LineOf(110, 37.5, 115, 37.5)};
    EXPECT_EQ(SY77ModeRoutes(3), mode3);
}

TEST(SY77EffectRouting, AStereoMixRouteIsDrawnInWindowTextWhenTickedAndInTheErasingGreyWhenNot) {
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        const std::uint32_t c = ticked ? WindowText : Grey;
        EXPECT_EQ(SY77StereoMixRoute(0, ticked),
                  (Drawing{LineOf(30, 54, 30, 70, c), LineOf(30, 70, 110, 70, c), LineOf(110, 70, 110, 54, c)}));
        EXPECT_EQ(SY77StereoMixRoute(1, ticked),
                  (Drawing{LineOf(30, 37, 30, 20, c), LineOf(30, 20, 110, 20, c), LineOf(110, 20, 110, 37, c)}));
        EXPECT_TRUE(SY77StereoMixRoute(2, ticked).empty());
        EXPECT_TRUE(SY77StereoMixRoute(-1, ticked).empty());
    }
}

TEST(SY77EffectRouting, TheUnitButtonsAndBoxesStandByMode) {
    struct Case {
        int mode;
        std::array<UserPlace, 4> units;
        bool mix2;
    };
    const Case cases[] = {
        {1, {{{40, 59}, {40, 44}, {65, 59}, {65, 44}}}, true},
        {2, {{{38, 59}, {38, 44}, {63, 59}, {88, 59}}}, true},
        {3, {{{38, 59}, {38, 44}, {63, 59}, {88, 59}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        for (int u = 0; u < 4; ++u) EXPECT_EQ(SY77UnitPlace(c.mode, u), c.units[static_cast<std::size_t>(u)]) << u;
        EXPECT_TRUE(SY77StereoMixShown(c.mode, 0));
        EXPECT_EQ(SY77StereoMixShown(c.mode, 1), c.mix2);
    }
    // Mode 0: the buttons are hidden and not moved, no box shows.
    for (int u = 0; u < 4; ++u) EXPECT_FALSE(SY77UnitPlace(0, u).has_value()) << u;
    EXPECT_FALSE(SY77StereoMixShown(0, 0));
    EXPECT_FALSE(SY77StereoMixShown(0, 1));
    EXPECT_EQ(SY77StereoMixPlace(0), (UserPlace{43, 19}));
    EXPECT_EQ(SY77StereoMixPlace(1), (UserPlace{92, 19}));
}

}  // namespace
}  // namespace corvane
