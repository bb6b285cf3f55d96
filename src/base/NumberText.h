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
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The number text of mantissa x 10^-scale, written exactly (scale may be
// negative). Usable at compile time, so that the constant text lists are
// written by the same rule as the texts shown at run time.
constexpr std::string DecimalText(std::int64_t mantissa, int scale) {
    const bool negative = mantissa < 0;
    // The magnitude as digits, most significant first (no overflow for INT64_MIN).
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(mantissa) : static_cast<std::uint64_t>(mantissa);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);

    std::string text = negative ? "-" : " ";
    if (digits == "0") return text + "0";
    if (scale <= 0) return text + digits + std::string(static_cast<std::size_t>(-scale), '0');

    const auto fraction_length = static_cast<std::size_t>(scale);
    if (digits.size() <= fraction_length) digits.insert(0, fraction_length - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - fraction_length);
    std::string fraction = digits.substr(digits.size() - fraction_length);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty())
        text += whole + "." + fraction;  // an empty whole part: " .15"
    else
        text += whole;
    return text;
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

// Rounded to the nearest whole number, a half to the even neighbour, and held
// within the int range (a huge read-back value stays huge, never undefined).
int RoundHalfEven(double v);

}  // namespace corvane
