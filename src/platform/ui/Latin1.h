#pragma once
// The program's texts are byte strings, one character a byte (Latin-1), as
// the voice records and the synthesizer's names hold them.
#include <QString>

#include <string_view>

namespace corvane {

inline QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace corvane
