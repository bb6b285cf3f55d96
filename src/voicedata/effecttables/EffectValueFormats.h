#pragma once
// EffectValueFormat: the display code (EffectDisplayCode) of each parameter slot
// of every effect type, by EffectTypeIndex row (0-115) and slot (0-10): how the
// raw value is shown, which raw values a slider offers, and how a shown text
// reads back. SY77 rows hold only SY77 codes, SY99 rows only SY99 codes; -1
// marks an SY99 slot without a parameter. Slot 0, rows 0, 45-49 and 113-115
// and the SY77 slots after a type's last parameter hold 0. A read outside the
// table gives -1.
#include <cstdint>

#include "base/BoundedTable.h"
#include "voicedata/effecttables/EffectTypeIndex.h"

namespace corvane {

// The display codes. r is the raw value, p = r + 1 the slider position, n the
// number of steps, s the code's EffectValueScale.
namespace EffectDisplayCode {
constexpr int NoParameter = -1;   // an SY99 slot without a parameter
constexpr int FirstSY77List = 0;  // 0-14: row r of EffectValueText list `code`
constexpr int LastSY77List = 14;
constexpr int SY77Hidden = 15;      // the SY77 page hides the value; no table cell holds it
constexpr int SY77Number99 = 99;    // a plain number 0-99
constexpr int SY77Number100 = 100;  // a plain number 0-100
constexpr int FirstSY99List = 20;   // 20-32: row p - 1 of EffectValueText list `code`
constexpr int LastSY99List = 32;
constexpr int FirstTwentieths = 50;  // 50-54: p x 0.05
constexpr int LastTwentieths = 54;
constexpr int FirstTenths = 55;  // 55-69: p x 0.1
constexpr int LastTenths = 69;
constexpr int FirstPositions = 70;  // 70-71: p, 1 to n
constexpr int LastPositions = 71;
constexpr int FirstRawValues = 75;  // 75-80: r, 0 to s
constexpr int LastRawValues = 80;
constexpr int EvenGain = 85;      // 85: 2p - n - 1, -12 to +12 by 2
constexpr int FirstCentred = 86;  // 86-90: p - (n div 2) - 1, -s to +s
constexpr int LastCentred = 90;
constexpr int HighestCode = 100;
}  // namespace EffectDisplayCode

using EffectValueFormatTable =
    BoundedTable<std::int16_t, IndexRange{0, EffectTypeIndexCount - 1}, IndexRange{0, EffectSlotCount - 1}>;
extern const EffectValueFormatTable EffectValueFormat;

}  // namespace corvane
