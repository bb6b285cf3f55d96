#pragma once
// How the program writes a number and reads one back: the effect pages, and the
// voice data's messages (whole numbers).
//
// Number text: a blank before a value that is not negative, a minus sign before
// a negative one, then the value rounded to 15 significant digits, with no
// exponent, no trailing zeros, no trailing point and no zero before the point
// of a value below 1: 64 -> " 64", -12 -> "-12", 0.15 -> " .15", 40.0 -> " 40".
//
// Leading number: the number a text begins with after its blanks (an optional
// sign, then digits with at most one point among them); a text that does not
// begin with a number reads 0: ".500" -> 0.5, "0:Low" -> 0, "Thru" -> 0.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane {

// A short text that can be built at compile time (a std::string cannot be
// with every compiler): the constant text lists are written with it.
class ShortText {
public:
    static constexpr std::size_t Capacity = 24;

    constexpr ShortText() = default;
    constexpr ShortText(std::string_view text) { *this += text; }
    constexpr ShortText& operator+=(char c) {
        if (size_ == Capacity) throw std::length_error("short text");
        chars_[size_++] = c;
        return *this;
    }
    constexpr ShortText& operator+=(std::string_view text) {
        for (const char c : text) *this += c;
        return *this;
    }
    constexpr std::string_view View() const { return {chars_.data(), size_}; }
    constexpr operator std::string_view() const { return View(); }
    friend constexpr ShortText operator+(std::string_view a, const ShortText& b) { return ShortText(a) += b.View(); }

private:
    std::array<char, Capacity> chars_{};
    std::size_t size_ = 0;
};

// The number text of mantissa x 10^-scale, written exactly (scale may be
// negative), into a std::string or a ShortText, so that the constant text
// lists are written by the same rule as the texts shown at run time.
template <class Text>
constexpr Text DecimalTextAs(std::int64_t mantissa, int scale) {
    const bool negative = mantissa < 0;
    // The magnitude's digits, least significant first (no overflow for INT64_MIN).
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(mantissa) : static_cast<std::uint64_t>(mantissa);
    std::array<char, 20> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The digit at a place (0 the units of the mantissa); zeros above its digits.
    const auto digit = [&](std::size_t place) { return place < count ? digits[place] : '0'; };

    Text text;
    text += negative ? '-' : ' ';
    if (count == 1 && digits[0] == '0') {
        text += '0';
        return text;
    }
    if (scale <= 0) {
        for (std::size_t place = count; place-- > 0;) text += digit(place);
        for (int zeros = 0; zeros < -scale; ++zeros) text += '0';
        return text;
    }
    // The whole part (empty for a value below 1: " .15"), then the fraction
    // without its trailing zeros, and no point when nothing is left of it.
    const auto fraction_length = static_cast<std::size_t>(scale);
    for (std::size_t place = std::max(count, fraction_length); place-- > fraction_length;) text += digit(place);
    std::size_t lowest = 0;
    while (lowest < fraction_length && digit(lowest) == '0') ++lowest;
    if (lowest < fraction_length) {
        text += '.';
        for (std::size_t place = fraction_length; place-- > lowest;) text += digit(place);
    }
    return text;
}

inline std::string DecimalText(std::int64_t mantissa, int scale) {
    return DecimalTextAs<std::string>(mantissa, scale);
}

// The number text of v, rounded to 15 significant digits. Not a number or an
// infinity (never met in the tables) gives " 0".
std::string NumberText(double v);

// The number text of a whole number, every digit kept (" 64", "-12").
template <std::integral I>
std::string NumberText(I n) {
    return DecimalText(static_cast<std::int64_t>(n), 0);
}

// The leading number of a text, after any leading blanks.
double LeadingNumber(std::string_view text);

// The value of the decimal digits whole.fraction times ten to the power of
// the exponent's digits (negative when exponentNegative), any of them empty,
// read as one number rounded once to the nearest double by the library's
// conversion, which ignores the locale ("0.5" and any number of zeros after
// it is exactly one half). Beyond a double it is infinity when its first
// digit other than 0 stands above the units, else 0.
double DecimalDigitsValue(std::string_view whole, std::string_view fraction, std::string_view exponent = {},
                          bool exponentNegative = false);

// Rounded to the nearest whole number, a half to the even neighbour, and held
// within the int range (a huge read-back value stays huge, never undefined).
int RoundHalfEven(double v);

}  // namespace corvane
