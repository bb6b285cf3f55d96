#pragma once
// The text of one entry of PatchView's buffer list, and the rule by which the
// librarian shows a name taken from a message.
#include <cstdint>
#include <string>

namespace corvane {

// The name bytes one character each, every byte below 32 or above 126 shown
// as a blank.
std::string ShownName(const std::uint8_t* name, std::size_t length);

// "(" kind, the memory type with a leading blank (0 shown as 1), a blank, the
// memory number plus one with a leading blank, ")   ", then the name with
// every byte below 32 or above 126 shown as a blank.
std::string PatchEntryText(const std::string& kind, int memoryType, int memoryNumber, const std::uint8_t* name,
                           std::size_t nameLength);

}  // namespace corvane
