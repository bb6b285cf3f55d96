#pragma once
// EffectParamLayout: which name and which unit each parameter slot of every
// effect type shows, by EffectTypeIndex row (0-115), slot (0-10) and side
// (0 a row of EffectParamNames, 1 a row of EffectUnitNames).
//
//   SY77 rows 1-44: slots 1-3 (row 42 Stereo Flange 1-4, row 43 Symphonic 1-2);
//     a parameter without a unit has unit row 0, three blanks; no cell holds -1.
//   SY99 rows 50-112: slots 1-10; a slot without a parameter holds -1 on both
//     sides, a parameter without a unit -1 on side 1.
//   Every other cell holds 0. A read outside the table gives -1, no parameter.
#include <cstdint>

#include "base/BoundedTable.h"
#include "voicedata/effecttables/EffectTypeIndex.h"

namespace corvane {

constexpr int LayoutNameSide = 0;
constexpr int LayoutUnitSide = 1;
constexpr int NoLayoutEntry = -1;  // no parameter (both sides) or no unit (side 1)

using EffectParamLayoutTable =
    BoundedTable<std::int16_t, IndexRange{0, EffectTypeIndexCount - 1}, IndexRange{0, EffectSlotCount - 1},
                 IndexRange{LayoutNameSide, LayoutUnitSide}>;
extern const EffectParamLayoutTable EffectParamLayout;

// The parameter slots an SY77 row shows, 1 to this count: 4 for row 42 (Stereo
// Flange), 2 for row 43 (Symphonic), 3 for the other rows 1-44, and none for
// any other row (type 0 "00: Through" forms no row).
constexpr int SY77SlotCount(int row) {
    if (row < FirstSY77Row || row > LastSY77Row) return 0;
    if (row == 42) return 4;
    if (row == 43) return 2;
    return 3;
}

}  // namespace corvane
