/*
 * Tests the default effect parameter table that Fill_Effect_Default_Values writes: the listed SY77
 * and SY99 rows, the exact set of cells it touches, value ranges, the -1 gaps of SY99 types, a
 * repeated fill of the process-wide table, the two 7-bit bytes a default becomes in SY99 voice
 * data, and how type bytes map to table rows. Most tests fill a zeroed local table through Filled.
 * The test that uses the table from EffectTables calls ResetAllState before and after, so other
 * tests never see its contents.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/ModuleState.h"
#include "voicedata/effecttables/EffectDefaultValues.h"
#include "voicedata/effecttables/EffectTables.h"
#include "voicedata/effecttables/EffectTypeIndex.h"
#include "voicedata/effecttables/ListedEffectTables.h"

namespace corvane {
namespace {

// Value-initialising with {} zeroes every cell first, so any cell the fill skips reads 0 in the
// tests below.
EffectDefaultTable Filled() {
    EffectDefaultTable t{};
    Fill_Effect_Default_Values(t);
    return t;
}

// Both bounds are inclusive, so the first and last rows of each range count as inside it.
bool IsSY77Row(int row) {
    return row >= FirstSY77Row && row <= LastSY77Row;
}
bool IsSY99Row(int row) {
    return row >= FirstSY99Row && row <= LastSY99Row;
}

// Every row of both default tables as listed: what a type's parameters start
// from when the user chooses it, and what a conversion writes.
TEST(EffectDefaultValues, EveryRowAsListed) {
    const EffectDefaultTable t = Filled();
    // The cell is widened to int so ExpectListedRows compares plain numbers, whatever the table's
    // element type.
    const auto cell = [&t](int row, int slot) { return static_cast<int>(t[row][slot]); };
    test::ExpectListedRows(test::ListedSY77Defaults, FirstSY77Row, LastSY77Row, cell);
    test::ExpectListedRows(test::ListedSY99Defaults, FirstSY99Row, LastSY99Row, cell);
}

// Only the listed cells are written: a table that held something else keeps it
// in rows 0, 45-49, 113-115, in slot 0 and in the unused SY77 slots.
TEST(EffectDefaultValues, WritesExactlyTheListedCells) {
    constexpr std::int16_t kUntouched = 0x5A5A;  // above every default
    EffectDefaultTable t;
    // Every cell starts as the sentinel, so afterwards any cell that still differs from it must
    // have been written by the fill.
    for (auto& row : t) row.fill(kUntouched);
    Fill_Effect_Default_Values(t);

    int written = 0;
    for (int row = 0; row < EffectTypeIndexCount; ++row) {
        for (int slot = 0; slot < EffectSlotCount; ++slot) {
            // A cell counts as listed when its slot is 1 or more and it lies either in an SY77 row
            // at slots 1-3, or at slot 4 of row 42 only, or in an SY99 row at slots 1 to
            // SY99ParamSlots. For example, row 42 slot 4 is listed, but row 41 slot 4 is not.
            const bool listed = slot >= 1 && ((IsSY77Row(row) && (slot <= 3 || (row == 42 && slot == 4))) ||
                                              (IsSY99Row(row) && slot <= SY99ParamSlots));
            if (t[row][slot] != kUntouched) ++written;
            EXPECT_EQ(t[row][slot] != kUntouched, listed) << "row " << row << " slot " << slot;
        }
    }
    // 44 SY77 rows times 3 slots, plus row 42's fourth slot, gives 133; 63 SY99 rows times 10
    // slots gives 630; together they make 763.
    EXPECT_EQ(written, EffectDefaultCellCount);
    EXPECT_EQ(written, 763);
}

TEST(EffectDefaultValues, ValueRangesAndUnwrittenZeros) {
    const EffectDefaultTable t = Filled();
    for (int row = 0; row < EffectTypeIndexCount; ++row) {
        // Slot 0 is never a parameter, so it stays 0 in every row.
        EXPECT_EQ(t[row][0], 0) << "slot 0 of row " << row;
        for (int slot = 1; slot < EffectSlotCount; ++slot) {
            const int v = t[row][slot];
            if (IsSY77Row(row)) {
                EXPECT_TRUE(v >= 0 && v <= 100) << "row " << row << " slot " << slot;
                // SY77 rows fill slots 1-3 only, except for row 42, so every later slot must stay
                // 0.
                if (slot >= 4 && row != 42) {
                    EXPECT_EQ(v, 0) << "row " << row << " slot " << slot;
                }
            } else if (IsSY99Row(row)) {
                // -1 marks a slot with no parameter, so the SY99 lower bound is -1 and not 0.
                EXPECT_TRUE(v >= -1 && v <= 12299) << "row " << row << " slot " << slot;
            } else {
                // These are the rows outside both ranges, which the fill never writes.
                EXPECT_EQ(v, 0) << "row " << row << " slot " << slot;
            }
        }
    }
}

// An SY99 slot is -1 exactly where the type's parameter layout has no
// parameter, so the effects window never shows or sends a default there.
TEST(EffectDefaultValues, SY99GapsMatchTheParameterLayout) {
    // The SY99 rows that have gaps, each mapped to the slots that must hold -1; a row missing from
    // the map must have no -1 at all.
    const std::map<int, std::set<int>> gaps = {
        {65, {3}},
        {69, {9, 10}},
        {70, {10}},
        {71, {5, 6, 7, 8, 9, 10}},
        {73, {10}},
        {74, {9, 10}},
        {75, {10}},
        {76, {8, 9, 10}},
        {77, {7, 8, 9, 10}},
        {78, {5, 6, 7, 8, 9, 10}},
        {82, {4}},
        {83, {3, 4}},
        {84, {4}},
        {95, {9}},
        {98, {4}},
        {99, {3, 4}},
        {100, {4}},
        {104, {5, 9, 10}},
        {105, {5, 8, 9, 10}},
        {106, {3, 4, 5, 9, 10}},
        {108, {4}},
        {109, {3, 4}},
        {111, {4}},
        {112, {3, 4}},
    };
    const EffectDefaultTable t = Filled();
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row) {
        const auto it = gaps.find(row);
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            // A row with no entry in the map, or a slot not in its set, must not hold -1.
            const bool gap = it != gaps.end() && it->second.count(slot) > 0;
            EXPECT_EQ(t[row][slot] == -1, gap) << "row " << row << " slot " << slot;
        }
    }
}

TEST(EffectDefaultValues, RefillingTheProcessTableGivesTheSameTable) {
    ResetAllState();
    const EffectDefaultTable once = Filled();
    Fill_Effect_Default_Values(EffectTables().EffectDefaultValues);  // an editor's initialisation
    Fill_Effect_Default_Values(EffectTables().EffectDefaultValues);  // a conversion after it
    // Two fills in a row leave the same table as one fill into a zeroed table, so the fill sets
    // cells and never adds to them.
    EXPECT_EQ(EffectTables().EffectDefaultValues, once);
    ResetAllState();
    // The reset zeroes the process table again, so later tests start from an empty table.
    EXPECT_EQ(EffectTables().EffectDefaultValues, EffectDefaultTable{});
}

// How a default is stored in the SY99 voice data: high 7 bits, then low 7 bits.
TEST(EffectDefaultValues, ValueBytes) {
    struct Case {
        int value;
        int high;
        int low;
    };
    // Each value is split into a high part, value / 128, and a low part, value % 128. For example,
    // 4179 gives 32 and 83, because 32 × 128 + 83 = 4179. The value -1 becomes two zero bytes.
    const Case cases[] = {
        {-1, 0, 0},   {0, 0, 0},      {127, 0, 127},   {128, 1, 0},
        {199, 1, 71}, {4179, 32, 83}, {12299, 96, 11}, {0x3FFF, 127, 127},
    };
    for (const auto& c : cases) {
        const EffectValueBytePair b = EffectValueBytes(c.value);
        EXPECT_EQ(b.high, c.high) << c.value;
        EXPECT_EQ(b.low, c.low) << c.value;
    }
    // Every default becomes two data bytes that give it back.
    const EffectDefaultTable t = Filled();
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row) {
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            const int v = t[row][slot];
            const EffectValueBytePair b = EffectValueBytes(v);
            // Both bytes must stay below 0x80, so every default fits in two 7-bit data bytes.
            ASSERT_LT(b.high, 0x80);
            ASSERT_LT(b.low, 0x80);
            // Joining the two bytes gives the value back, except that a -1 gap comes back as 0.
            EXPECT_EQ(b.high * 128 + b.low, v < 0 ? 0 : v) << "row " << row << " slot " << slot;
        }
    }
}

TEST(EffectTypeIndex, TypeBytesToRows) {
    struct Case {
        std::string what;
        int got;
        int row;
    };
    // Reverb byte n gives row n, modulation byte n gives row 40 + n, and SY99 byte n gives row 50
    // + n. A byte of 0 for either SY77 unit, or any byte out of range, gives NoEffectTypeIndex.
    const Case cases[] = {
        {"reverb 0 Through", SY77ReverbTypeIndex(0), NoEffectTypeIndex},
        {"reverb 1", SY77ReverbTypeIndex(1), 1},
        {"reverb 40", SY77ReverbTypeIndex(40), 40},
        {"reverb 41 (damaged)", SY77ReverbTypeIndex(41), NoEffectTypeIndex},
        // 40 + 0 would be reverb type 40's row.
        {"modulation 0 Through", SY77ModulationTypeIndex(0), NoEffectTypeIndex},
        {"modulation 1", SY77ModulationTypeIndex(1), 41},
        {"modulation 4", SY77ModulationTypeIndex(4), 44},
        {"modulation 5 (damaged)", SY77ModulationTypeIndex(5), NoEffectTypeIndex},
        {"SY99 0", SY99TypeIndex(0), 50},
        {"SY99 62", SY99TypeIndex(62), 112},
        {"SY99 63 (damaged)", SY99TypeIndex(63), NoEffectTypeIndex},
        {"SY99 -1", SY99TypeIndex(-1), NoEffectTypeIndex},
        {"SY99 127 (damaged)", SY99TypeIndex(127), NoEffectTypeIndex},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.row) << c.what;
}

}  // namespace
}  // namespace corvane
