#pragma once
// The texts of the effect description: the type lists, the parameter names and
// the unit names. Constant for the whole run; a row outside a table reads as the
// empty text.
#include <string_view>

#include "base/BoundedTable.h"

namespace corvane {

// EffectTypeNames: rows 0-40 the SY77 reverb-unit list ("00: Through" to
// "40: Independent Reverb & Delay"), rows 41-45 the SY77 modulation-unit list
// ("00: Through" to "04: Tremolo"), rows 50-112 the SY99 list ("01: Reverb
// Hall" to "63: Symphonic & Delay L,R"); rows 46-49 and 113-160 empty. The list
// index is the type byte in every list, so a modulation type's text lies one row
// above its EffectTypeIndex.
using EffectTypeNameTable = BoundedTable<std::string_view, IndexRange{0, 160}>;
extern const EffectTypeNameTable EffectTypeNames;

constexpr int SY77ReverbListFirstRow = 0;
constexpr int SY77ReverbListLastRow = 40;
constexpr int SY77ModulationListFirstRow = 41;
constexpr int SY77ModulationListLastRow = 45;
constexpr int SY99ListFirstRow = 50;
constexpr int SY99ListLastRow = 112;

// EffectParamNames: row 0 is 22 blanks (the name of every SY77 layout cell that
// holds 0), rows 1-33 the SY77 names, rows 50-148 and 151-176 the SY99 names;
// the other rows are empty.
using EffectParamNameTable = BoundedTable<std::string_view, IndexRange{0, 200}>;
extern const EffectParamNameTable EffectParamNames;

// EffectUnitNames: 0 three blanks, 1 "sec", 2 "KHz", 3 "%", 4 "Hz", 5 "ms",
// 6 "dB", 7 "m"; rows 8-20 empty.
using EffectUnitNameTable = BoundedTable<std::string_view, IndexRange{0, 20}>;
extern const EffectUnitNameTable EffectUnitNames;

// The rows of EffectUnitNames, as the parameter layout names them.
namespace EffectUnit {
constexpr int Blank = 0;  // an SY77 parameter without a unit
constexpr int Sec = 1;
constexpr int KHz = 2;
constexpr int Percent = 3;
constexpr int Hz = 4;
constexpr int Ms = 5;
constexpr int DB = 6;
constexpr int M = 7;
}  // namespace EffectUnit

}  // namespace corvane
