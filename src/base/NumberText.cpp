#include "base/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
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
    std::string number(text.substr(start, i - start));
    if (number.back() == '.') number.pop_back();  // "5." reads 5
    double value = 0.0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc::result_out_of_range) {
        // Too many digits for a double: huge when a digit other than 0 stands
        // before the point, else too small to tell from 0.
        const std::string_view whole = std::string_view(number).substr(0, number.find('.'));
        value = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

int RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(std::fmin(std::fmax(v, lowest), highest)));
}

}  // namespace corvane
