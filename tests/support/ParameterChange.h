#pragma once
// A parameter change of device 0 as the program sends it: group, first
// sub-address (the second is 0), parameter, and the value's high and low
// seven bits.
#include <cstdint>
#include <vector>

namespace corvane::test {

inline std::vector<std::uint8_t> ParameterChange(int group, int sub1, int parameter, int high, int low) {
    return {0xF0,
            0x43,
            0x10,
            0x34,
            static_cast<std::uint8_t>(group),
            static_cast<std::uint8_t>(sub1),
            0x00,
            static_cast<std::uint8_t>(parameter),
            static_cast<std::uint8_t>(high),
            static_cast<std::uint8_t>(low),
            0xF7};
}

}  // namespace corvane::test
