/*
 * Builds the text of buffer-list entries and shows each unprintable name byte as a blank.
 */
#include "voicedata/buffer/PatchEntryText.h"

namespace corvane {

std::string ShownName(const std::uint8_t* name, std::size_t length) {
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i)
        if (name[i] >= 32 && name[i] <= 126) text[i] = static_cast<char>(name[i]);
    return text;
}

std::string PatchEntryText(const std::string& kind, int memoryType, int memoryNumber, const std::uint8_t* name,
                           std::size_t nameLength) {
    // Kind "Voice", memory type 0 and memory number 4 give "(Voice 1  5)   " followed by the name.
    std::string text = "(" + kind + " " + std::to_string(memoryType == 0 ? 1 : memoryType) + "  " +
                       std::to_string(memoryNumber + 1) + ")   ";
    return text + ShownName(name, nameLength);
}

}  // namespace corvane
