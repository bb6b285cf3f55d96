#pragma once
// Sizes and places are kept in twips, as the layout rules give them; a widget
// converts at its boundary, at 15 twips a pixel.
#include <cmath>

namespace corvane {

constexpr int TwipsPerPixel = 15;
constexpr int Px(int twips) {
    return twips / TwipsPerPixel;
}
constexpr int Twips(int pixels) {
    return pixels * TwipsPerPixel;
}

// A length in twips worked out in fractions, rounded to whole twips (a half
// away from zero).
inline int Rounded(double twips) {
    return static_cast<int>(std::lround(twips));
}

}  // namespace corvane
