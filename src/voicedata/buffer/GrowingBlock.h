#pragma once
// The one way a receive store grows: a block with `capacity` bytes of room,
// `used` of them held, that takes a packet at its end and grows by whole
// steps when the packet does not fit. Both receive stores are such blocks:
// the MIDI subsystem's SysexStore and PatchView's patch buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

// Appends `length` bytes. -1, with the block unchanged, when there is no
// block (`allocated` false), the step is not positive, the block would pass
// the largest size its counts can hold, or it cannot grow; else 0.
int AppendToBlock(bool allocated, std::vector<std::uint8_t>& block, std::int32_t& used, std::int32_t& capacity,
                  const std::uint8_t* data, std::size_t length, std::int32_t step);

}  // namespace corvane
