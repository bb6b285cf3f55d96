/*
 * Turns an operator's frequency mode, coarse and fine into the number the oscillator window shows,
 * and that number into text. Operator_Frequency computes the value. Decimals picks the digits
 * after the point by the value's size, and both Frequency_Format and Frequency_Display take that
 * same count, so the pattern and the written value agree.
 */
#include "editors/element/OscillatorFrequency.h"

#include <algorithm>
#include <cstdio>

namespace corvane {

namespace {

constexpr int LastFine = 99;
constexpr float RatioOfCoarse0 = 0.5f;
constexpr const char* HertzUnit = "Hz";

}  // namespace

int Counted_Coarse(bool fixed, int coarse) {
    return fixed && coarse > FixedCoarseTop ? FixedCoarseTop : coarse;
}

float Operator_Frequency(bool fixed, int coarse, int fine) {
    if (!fixed) {
        // Coarse 0 with fine 50 gives c = 0.5, so 0.5 + 0.5 × 50 / 100 = 0.75.
        const float c = coarse == 0 ? RatioOfCoarse0 : static_cast<float>(coarse);
        return c + c * static_cast<float>(fine) / 100.0f;
    }
    const auto at = static_cast<std::size_t>(std::clamp(fine, 0, LastFine));
    // A negative coarse counts as 0, which reads the FixedFreqFine table.
    const int counted = std::max(Counted_Coarse(true, coarse), 0);
    if (counted == 0) return static_cast<float>(FixedFreqFine[at]) / 1000.0f;
    float divisor = 1.0f;
    // Coarse 2 runs the loop for d = 2 and 3, a divisor of 100, giving FixedFreqMantissa[fine] /
    // 100 Hz. Coarse 4 leaves the divisor at 1.
    for (int d = counted; d < FixedCoarseTop; ++d) divisor *= 10.0f;
    return static_cast<float>(FixedFreqMantissa[at]) / divisor;
}

namespace {

// The number of digits after the point of the pattern of x.
int Decimals(float x, bool fixed) {
    if (x < 1.0f) return 3;
    if (x < 10.0f) return fixed ? 3 : 2;
    if (x < 100.0f) return 2;
    if (x < 1000.0f) return 1;
    return 0;
}

}  // namespace

std::string Frequency_Format(float value, bool fixed) {
    const int decimals = Decimals(value, fixed);
    std::string pattern = value < 10.0f ? "0" : value < 100.0f ? "00" : value < 1000.0f ? "000" : "0000";
    if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    if (fixed) pattern += HertzUnit;
    return pattern;
}

std::string Frequency_Display(float value, bool fixed) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", Decimals(value, fixed), static_cast<double>(value));
    std::string display(text);
    if (fixed) display += HertzUnit;
    return display;
}

}  // namespace corvane
