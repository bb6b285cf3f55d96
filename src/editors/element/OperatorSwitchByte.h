#pragma once
// Byte 25 of an AFM operator, shared by three editors: bit 0 the frequency
// mode (the oscillator window), bit 1 the pitch envelope switch (the pitch
// EG window), bits 2-4 the pitch modulation sensitivity (the sensitivity
// window). Each sends the whole byte as parameter 24 of the operator's
// group, its own field merged into the byte as the edit buffer holds it at
// that moment, so that no editor moves another's bits: one bit-field rule,
// the kit's (BitFieldCodec).
#include <cstdint>

#include "editors/shared/EditorCells.h"
#include "midi/MessageFormats.h"

namespace corvane {

constexpr std::int16_t OperatorSwitchParameter = 24;

constexpr CellCodec FrequencyModeField = BitFieldCodec(0, 1);  // 0 ratio, 1 fixed
constexpr CellCodec PitchEgSwitchField = BitFieldCodec(1, 1);  // 0 off, 1 on
constexpr CellCodec PModSensField = BitFieldCodec(2, 3);       // 0-7

// The row of one field of operator n's byte 25, addressed at element slot 1
// (the sender adds the element's sub-address).
constexpr EditorCell OperatorSwitchRow(const char* name, DescriptorAt call, int n, CellCodec field, CellTextRule text) {
    return {name,
            call,
            {static_cast<std::int16_t>(AfmOperatorGroup(n)), 0, 0, OperatorSwitchParameter},
            0,
            static_cast<std::int16_t>((1 << field.width) - 1),
            field,
            text};
}

}  // namespace corvane
