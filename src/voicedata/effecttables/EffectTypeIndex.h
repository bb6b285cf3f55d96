#pragma once
// EffectTypeIndex: the row key shared by every effect description table
// (parameter layout, value formats, default values).
//
//   0         none
//   1-40      SY77 reverb-block types 1-40        row = type byte
//   41-44     SY77 modulation types 1-4           row = 40 + type byte
//   45-49     none
//   50-112    SY99 types, type bytes 0-62         row = 50 + type byte
//   113-115   none
//
// An SY77 unit of type 0 ("00: Through") has no row: it has no parameters, and
// 40 + 0 would land on reverb type 40. A type byte outside its range (a damaged
// voice) also gives no row, so that a reader never indexes past the tables.
namespace corvane {

constexpr int EffectTypeIndexCount = 116;  // rows 0-115
constexpr int EffectSlotCount = 11;        // slots 0-10; slot s is the type's s-th parameter, slot 0 is never used
constexpr int NoEffectTypeIndex = 0;

constexpr int SY77ReverbTypeCount = 40;     // reverb-block type bytes 0-40
constexpr int SY77ModulationTypeCount = 4;  // modulation type bytes 0-4
constexpr int SY77ModulationRowBase = 40;
constexpr int SY99TypeCount = 63;  // type bytes 0-62
constexpr int SY99RowBase = 50;
constexpr int SY99ParamSlots = 10;  // every SY99 type has slots 1-10

constexpr int FirstSY77Row = 1;
constexpr int LastSY77Row = SY77ModulationRowBase + SY77ModulationTypeCount;  // 44
constexpr int FirstSY99Row = SY99RowBase;                                     // 50
constexpr int LastSY99Row = SY99RowBase + SY99TypeCount - 1;                  // 112

// The row of an SY77 reverb unit whose type byte is typeByte.
constexpr int SY77ReverbTypeIndex(int typeByte) {
    return typeByte >= 1 && typeByte <= SY77ReverbTypeCount ? typeByte : NoEffectTypeIndex;
}

// The row of an SY77 modulation unit whose type byte is typeByte. Its list text
// lies one row higher, in the type names table.
constexpr int SY77ModulationTypeIndex(int typeByte) {
    return typeByte >= 1 && typeByte <= SY77ModulationTypeCount ? SY77ModulationRowBase + typeByte : NoEffectTypeIndex;
}

// The row of an SY99 effect whose type byte (list index) is typeByte.
constexpr int SY99TypeIndex(int typeByte) {
    return typeByte >= 0 && typeByte < SY99TypeCount ? SY99RowBase + typeByte : NoEffectTypeIndex;
}

}  // namespace corvane
