#pragma once
// The text of one entry of PatchView's buffer list.
#include <cstdint>
#include <string>

namespace corvane {

// "(" kind, the memory type with a leading blank (0 shown as 1), a blank, the
// memory number plus one with a leading blank, ")   ", then the name with
// every byte below 32 or above 126 shown as a blank.
std::string PatchEntryText(const std::string& kind, int memoryType, int memoryNumber, const std::uint8_t* name,
                           std::size_t nameLength);

}  // namespace corvane
