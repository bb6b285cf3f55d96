#pragma once
// Sizes and places are kept in twips, as the layout rules give them; a widget
// converts at its boundary, at 15 twips a pixel.
namespace corvane {

constexpr int TwipsPerPixel = 15;
constexpr int Px(int twips) {
    return twips / TwipsPerPixel;
}
constexpr int Twips(int pixels) {
    return pixels * TwipsPerPixel;
}

}  // namespace corvane
