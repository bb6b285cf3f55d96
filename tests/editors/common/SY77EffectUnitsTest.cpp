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

#include "editors/common/SY77EffectUnits.h"

namespace corvane {
namespace {

TEST(SY77EffectUnits, TheTypeRowIsTheTypePlusFortyOnlyForTheModulationUnits) {
    for (int type : {1, 2, 17, 40}) {
        EXPECT_EQ(SY77UnitTypeRow(0, type), type + 40) << type;
        EXPECT_EQ(SY77UnitTypeRow(1, type), type + 40) << type;
        EXPECT_EQ(SY77UnitTypeRow(2, type), type) << type;
        EXPECT_EQ(SY77UnitTypeRow(3, type), type) << type;
    }
    for (int unit = 0; unit < 4; ++unit) EXPECT_EQ(SY77UnitTypeRow(unit, 0), 0) << "Through has no row";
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

TEST(SY77EffectUnits, TheUnitsAreNamedByKindAndNumber) {
    EXPECT_EQ(SY77EffectUnitName(0), "Modulation Effect 1");
    EXPECT_EQ(SY77EffectUnitName(1), "Modulation Effect 2");
    EXPECT_EQ(SY77EffectUnitName(2), "Reverb Effect 1");
    EXPECT_EQ(SY77EffectUnitName(3), "Reverb Effect 2");
    EXPECT_EQ(SY77EffectUnitName(4), "");
}

}  // namespace
}  // namespace corvane
