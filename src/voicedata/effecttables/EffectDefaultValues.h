#pragma once
// The default raw value of every effect parameter, by EffectTypeIndex row and
// parameter slot: what a parameter starts from when its effect type is chosen,
// and what the SY77 to SY99 set conversion gives every converted SY99 effect.
#include <array>
#include <cstdint>

#include "voicedata/effecttables/EffectTypeIndex.h"

namespace corvane {

// Cell (row, slot): the raw value as the voice data stores it. SY77 rows 1-44
// hold 0-100 in slots 1-4 (slot 4 is a parameter only in row 42, Stereo
// Flange). SY99 rows 50-112 hold -1 (no parameter in that slot) or 0-12299
// in slots 1-10. Rows 0, 45-49, 113-115 and slot 0 are never written.
using EffectDefaultTable = std::array<std::array<std::int16_t, EffectSlotCount>, EffectTypeIndexCount>;

// The number of cells Fill_Effect_Default_Values writes: 44 SY77 rows of
// three slots, Stereo Flange's fourth, and 63 SY99 rows of ten slots.
constexpr int EffectDefaultCellCount = 44 * 3 + 1 + SY99TypeCount * SY99ParamSlots;  // 763

// Writes every default value into its cell and touches no other cell. It reads
// nothing, so running it again stores the same values.
void Fill_Effect_Default_Values(EffectDefaultTable& table);

// An SY99 effect parameter as the voice data and the parameter change hold it:
// a 14-bit value in two 7-bit data bytes, high first.
struct EffectValueBytePair {
    std::uint8_t high = 0;
    std::uint8_t low = 0;
};

// The two bytes of a default value: -1 (no parameter) and any other negative
// value give 0, 0. Every default fits in 14 bits; the high byte is still kept
// to 7 bits so that no caller can put a status byte into a message.
constexpr EffectValueBytePair EffectValueBytes(int value) {
    if (value < 0) return {};
    return {static_cast<std::uint8_t>((value >> 7) & 0x7F), static_cast<std::uint8_t>(value & 0x7F)};
}

}  // namespace corvane
