/*
 * Appends a packet to a byte block that grows in whole steps. It checks the counts first, grows
 * capacity from its current size up to the int32 limit, then copies the packet after the bytes
 * already held, so any refusal leaves the block as it was.
 */
#include "voicedata/buffer/GrowingBlock.h"

#include <cstring>
#include <limits>
#include <new>

namespace corvane {

int AppendToBlock(bool allocated, std::vector<std::uint8_t>& block, std::int32_t& used, std::int32_t& capacity,
                  const std::uint8_t* data, std::size_t length, std::int32_t step) {
    // Counts that disagree are refused before anything changes, and so is a non-positive step,
    // which could never reach the needed size.
    if (!allocated || step <= 0 || used < 0 || capacity < used) return -1;
    constexpr auto Largest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    const auto held = static_cast<std::size_t>(used);
    // The sum must fit in int32 so that `used` can hold it; testing by subtraction keeps the
    // size_t sum from wrapping.
    if (length > Largest - held) return -1;
    const std::size_t need = held + length;
    if (need > static_cast<std::size_t>(capacity)) {
        std::size_t size = static_cast<std::size_t>(capacity);
        // Growth starts from the current capacity: capacity 100, used 90, a 25-byte packet and
        // step 16 need 115, so the size becomes 116.
        while (size < need) {
            if (size > Largest - static_cast<std::size_t>(step)) return -1;
            size += static_cast<std::size_t>(step);
        }
        try {
            block.resize(size);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        capacity = static_cast<std::int32_t>(size);
    } else if (block.size() < need) {
        return -1;  // a capacity its block does not have
    }
    // An empty packet skips the copy, so its data pointer is never read.
    if (length > 0) std::memcpy(block.data() + held, data, length);
    used = static_cast<std::int32_t>(need);
    return 0;
}

}  // namespace corvane
