/*
 * Builds one buffer-list entry: kind "Voice", memory type 0 and number 5 give "(Voice 1  6)   "
 * followed by the name, with unprintable bytes shown as blanks.
 */
#include "librarian/buffer/PatchEntryText.h"

namespace corvane {

std::string PatchEntryText(const std::string& kind, int memoryType, int memoryNumber, const std::uint8_t* name,
                           std::size_t nameLength) {
    std::string text = "(" + kind + " " + std::to_string(memoryType == 0 ? 1 : memoryType) + "  " +
                       std::to_string(memoryNumber + 1) + ")   ";
    for (std::size_t i = 0; i < nameLength; ++i) {
        const std::uint8_t c = name[i];
        text += (c < 32 || c > 126) ? ' ' : static_cast<char>(c);
    }
    return text;
}

}  // namespace corvane
