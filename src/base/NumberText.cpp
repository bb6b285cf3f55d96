#include "base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace corvane {

std::string NumberText(double v) {
    if (!std::isfinite(v)) return DecimalText(0, 0);
    // Scientific with 14 digits after the point holds the 15 significant digits
    // ("-1.50000000000000e+01"); to_chars ignores the locale, which the program's
    // windows may have set to one with a decimal comma.
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14);
    if (written.ec != std::errc{}) return DecimalText(0, 0);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));

    const bool negative = text.front() == '-';
    std::int64_t mantissa = 0;
    std::size_t i = negative ? 1 : 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] != '.') mantissa = mantissa * 10 + (text[i] - '0');
    }
    int exponent = 0;
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    return DecimalText(negative ? -mantissa : mantissa, 14 - exponent);
}

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    bool point = false;
    bool digit = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return 0.0;
    const std::string_view number = text.substr(start, i - start);
    const std::size_t dot = number.find('.');
    const double value = DecimalDigitsValue(number.substr(0, dot),
                                            dot == std::string_view::npos ? std::string_view() : number.substr(dot + 1));
    return negative ? -value : value;
}

namespace {

// Whole decimal digits as a number, held at a billion: far beyond the
// powers of ten a double reaches.
long long HeldDigits(std::string_view digits) {
    constexpr long long held = 1'000'000'000;
    long long v = 0;
    for (const char c : digits) v = std::min(v * 10 + (c - '0'), held);
    return v;
}

// The power of ten of the first digit other than 0 of whole.fraction, or
// nothing when every digit is 0.
std::optional<long long> LeadingPlace(std::string_view whole, std::string_view fraction) {
    if (const std::size_t at = whole.find_first_not_of('0'); at != std::string_view::npos)
        return static_cast<long long>(whole.size() - at) - 1;
    if (const std::size_t at = fraction.find_first_not_of('0'); at != std::string_view::npos)
        return -static_cast<long long>(at) - 1;
    return std::nullopt;
}

}  // namespace

double DecimalDigitsValue(std::string_view whole, std::string_view fraction, std::string_view exponent,
                          bool exponentNegative) {
    const std::optional<long long> place = LeadingPlace(whole, fraction);
    if (!place) return 0.0;
    std::string number = "0" + std::string(whole) + "." + std::string(fraction) + "0";
    if (!exponent.empty()) number += std::string(exponentNegative ? "e-" : "e") + std::string(exponent);
    double value = 0.0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range) {
        const long long power = *place + (exponentNegative ? -1 : 1) * HeldDigits(exponent);
        value = power > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

int RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(std::fmin(std::fmax(v, lowest), highest)));
}

}  // namespace corvane
