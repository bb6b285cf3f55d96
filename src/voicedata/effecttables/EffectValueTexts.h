#pragma once
// EffectValueText: the text lists of the effect display codes, by list 0-32
// and row -1 to 105. List L serves display code L: row r (0 and up) is the text
// of raw value r, row -1 holds as text the highest raw value the editors offer
// (the list's last row, except in list 2: 0-50 of rows 0-100). Lists 0-14 are
// the SY77 lists (their texts begin with a blank, or a minus sign), lists 20-32
// the SY99 lists; rows after a list's last row, lists 15-19 and any index
// outside the table read as the empty text.
//
// EffectValueScale: the full-scale value of each numeric SY99 code (0-100),
// 32-bit as the synthesizer's tables give them; 0 for every other code.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "base/BoundedTable.h"

namespace corvane {

// One text of a list, held in the table itself.
class ValueText {
public:
    static constexpr std::size_t Capacity = 12;

    constexpr ValueText() = default;
    // Implicit both ways, so that a list is written as texts and read as views.
    constexpr ValueText(std::string_view text) {
        if (text.size() > Capacity) throw std::length_error("value text");
        for (std::size_t i = 0; i < text.size(); ++i) chars_[i] = text[i];
        size_ = static_cast<std::uint8_t>(text.size());
    }
    constexpr std::string_view View() const { return {chars_.data(), size_}; }
    constexpr operator std::string_view() const { return View(); }
    friend constexpr bool operator==(const ValueText& a, std::string_view b) { return a.View() == b; }

private:
    std::array<char, Capacity> chars_{};
    std::uint8_t size_ = 0;
};

constexpr int FirstValueTextList = 0;
constexpr int LastValueTextList = 32;
constexpr int ValueTextTopRow = -1;  // the highest offered raw value, as text
constexpr int LastValueTextRow = 105;

using EffectValueTextTable = BoundedTable<ValueText, IndexRange{FirstValueTextList, LastValueTextList},
                                          IndexRange{ValueTextTopRow, LastValueTextRow}>;
extern const EffectValueTextTable EffectValueText;

using EffectValueScaleTable = BoundedTable<float, IndexRange{0, 100}>;
extern const EffectValueScaleTable EffectValueScale;

}  // namespace corvane
