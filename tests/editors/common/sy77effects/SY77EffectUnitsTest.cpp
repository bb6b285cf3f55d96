// The four units of an SY77 effect block as the effects pages see them: the
// type row a unit's type stands for, and which bytes of the block a unit's
// work array comes from and goes back to. The block: byte 0 the effect mode,
// then per unit its type, effect balance, output level and parameters (four
// for a modulation unit at 1-7 and 8-14, three for a reverb unit at 15-20
// and 21-26), then the two Stereo Mix bytes 27 and 28.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "editors/common/sy77effects/SY77EffectUnits.h"

namespace corvane {
namespace {

TEST(SY77EffectUnits, TheTypeRowIsTheTypePlusFortyOnlyForTheModulationUnitsAndNoneBeyondAList) {
    struct Case {
        int type, modulationRow, reverbRow;
    };
    // Type 0 "00: Through" has no row on either kind; a modulation type above
    // 4 and a reverb type above 40 lie beyond their lists (a damaged voice).
    const Case cases[] = {{0, 0, 0}, {1, 41, 1}, {2, 42, 2}, {4, 44, 4}, {5, 0, 5},
                          {17, 0, 17}, {40, 0, 40}, {41, 0, 0}, {-1, 0, 0}, {127, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(SY77UnitTypeRow(0, c.type), c.modulationRow);
        EXPECT_EQ(SY77UnitTypeRow(1, c.type), c.modulationRow);
        EXPECT_EQ(SY77UnitTypeRow(2, c.type), c.reverbRow);
        EXPECT_EQ(SY77UnitTypeRow(3, c.type), c.reverbRow);
        EXPECT_EQ(SY77TypeListed(0, c.type), c.type >= 0 && c.type <= 4);
        EXPECT_EQ(SY77TypeListed(3, c.type), c.type >= 0 && c.type <= 40);
        // The page's row follows the pressed unit; before any unit is
        // pressed a type reads as a reverb unit's, though it sends for unit 0.
        EXPECT_EQ(SY77ShownTypeRow(1, c.type), c.modulationRow);
        EXPECT_EQ(SY77ShownTypeRow(2, c.type), c.reverbRow);
        EXPECT_EQ(SY77ShownTypeRow(NoUnitPressed, c.type), c.reverbRow);
    }
    EXPECT_EQ(SY77SendingUnit(NoUnitPressed), 0);
    EXPECT_EQ(SY77SendingUnit(3), 3);
}

TEST(SY77EffectUnits, AModulationUnitListsFiveTypesAndAReverbUnitFortyOne) {
    for (int unit = 0; unit < 4; ++unit) {
        SCOPED_TRACE(unit);
        const auto list = SY77UnitTypeList(unit);
        ASSERT_EQ(list.size(), unit < 2 ? 5u : 41u);
        EXPECT_EQ(list.front(), "00: Through");
        EXPECT_EQ(list.back(), unit < 2 ? "04: Tremolo" : "40: Independent Reverb & Delay");
        if (unit < 2) {
            EXPECT_EQ(list[2], "02: Stereo Flange");
        }
    }
}

TEST(SY77EffectUnits, EachUnitLoadsAndStoresItsOwnBytesOfTheBlock) {
    struct Case {
        int unit, first, count;
    };
    const Case cases[] = {{0, 1, 7}, {1, 8, 7}, {2, 15, 6}, {3, 21, 6}};
    std::vector<std::uint8_t> block(29);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(100 + i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EffectUnitWork values;
        values.fill(-1);
        Load_Effect_Unit_Values(c.unit, block, values);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(values[static_cast<std::size_t>(i)], i < c.count ? 100 + c.first + i : -1) << i;

        // Stored back: the unit's bytes take the work array, no other byte
        // changes, and entries 0-6 are cleared.
        std::vector<std::uint8_t> changed = block;
        for (int i = 0; i < 7; ++i) values[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
        Store_Effect_Unit_Values(c.unit, changed, values);
        for (int b = 0; b < static_cast<int>(block.size()); ++b) {
            const bool own = b >= c.first && b < c.first + c.count;
            EXPECT_EQ(changed[static_cast<std::size_t>(b)], own ? b - c.first + 1 : block[static_cast<std::size_t>(b)])
                << "byte " << b;
        }
        for (int i = 0; i < 7; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], 0) << i;
    }
}

TEST(SY77EffectUnits, ChoosingAUnitStoresTheEditedUnitThenLoadsTheNewOne) {
    std::vector<std::uint8_t> block(29);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(50 + i);
    const std::vector<std::uint8_t> before = block;
    const EffectUnitWork edited = {1, 80, 90, 11, 12, 13, 14};

    // Unit 2 after editing unit 0: bytes 1-7 take the seven values, the work
    // array is zeroed, then bytes 15-20 load and entry 6 stays 0.
    EffectUnitWork values = edited;
    Select_Effect_Unit(0, 2, 0, block, values);
    for (int b = 0; b < 29; ++b) {
        const auto at = static_cast<std::size_t>(b);
        EXPECT_EQ(block[at], b >= 1 && b <= 7 ? edited[at - 1] : before[at]) << "byte " << b;
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], 65 + i) << i;
    EXPECT_EQ(values[6], 0);

    // With the skip flag -1 nothing is written and the array is not zeroed
    // first: a reverb unit leaves entry 6 as it was.
    block = before;
    values = edited;
    Select_Effect_Unit(-1, 3, 0, block, values);
    EXPECT_EQ(block, before);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], 71 + i) << i;
    EXPECT_EQ(values[6], 14);

    // No unit loaded since the page was drawn: nothing is written back.
    values = {};
    Select_Effect_Unit(0, 1, NoEffectUnitLoaded, block, values);
    EXPECT_EQ(block, before);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], 58 + i) << i;
}

TEST(SY77EffectUnits, ThePageKeepsTheModeAndTheStereoMixItSent) {
    std::vector<std::uint8_t> block(29, 0);
    Keep_Effect_Mode(block, 3);
    Keep_Stereo_Mix(block, 0, 1);
    Keep_Stereo_Mix(block, 1, 1);
    Keep_Stereo_Mix(block, 2, 1);  // no third box
    std::vector<std::uint8_t> expected(29, 0);
    expected[0] = 3;
    expected[27] = 1;
    expected[28] = 1;
    EXPECT_EQ(block, expected);
    std::vector<std::uint8_t> shortBlock(20, 0);
    Keep_Stereo_Mix(shortBlock, 1, 1);  // beyond a short block: nothing
    EXPECT_EQ(shortBlock, std::vector<std::uint8_t>(20, 0));
}

TEST(SY77EffectUnits, TheUnitsAreNamedByKindAndNumber) {
    EXPECT_EQ(SY77EffectUnitName(0), "Modulation Effect 1");
    EXPECT_EQ(SY77EffectUnitName(1), "Modulation Effect 2");
    EXPECT_EQ(SY77EffectUnitName(2), "Reverb Effect 1");
    EXPECT_EQ(SY77EffectUnitName(3), "Reverb Effect 2");
    EXPECT_EQ(SY77EffectUnitName(4), "");
}

}  // namespace
}  // namespace corvane
