#pragma once
// The SY99 effect controllers' destinations written out by hand for the
// tests, apart from the program's tables: which of the 33 destinations each
// SY99 effect type offers (by its type list index 0-62, one character per
// destination 0-32, "1" offered), and each destination's name.
#include <array>
#include <string>

namespace corvane::test {

struct OfferedLine {
    int first, last;  // type list indices
    const char* offered;
};

inline constexpr std::array<OfferedLine, 31> OfferedByType = {{
    {0, 5, "110000111110011000011111011111111"},   {6, 7, "110000111110011000000111011111111"},
    {8, 9, "110000001110011000000111011111111"},   {10, 11, "110000001110000000000111011111111"},
    {12, 13, "000000001110100000000111011111111"}, {14, 15, "000000001110100000011111011111111"},
    {16, 17, "000000111110100000011111011111111"}, {18, 19, "000010000110100000000001011111111"},
    {20, 21, "000000000010111100000001011111111"}, {22, 23, "111111110110111111111101011111111"},
    {24, 25, "111111110010111111111101011111111"}, {26, 27, "111111100010111111100001011111111"},
    {28, 29, "111100000010100001111111011111111"}, {30, 31, "000111111110111011101111011111111"},
    {32, 33, "111011011110111001101111011111111"}, {34, 35, "111011011110111111001111011111111"},
    {36, 37, "111111011110111110001111011111111"}, {38, 39, "111100011110111111110111011111111"},
    {40, 41, "111111101110111111100011011111111"}, {42, 43, "111111000110111111111111011111111"},
    {44, 45, "111111111110111111111111011111111"}, {46, 46, "111111111110111110000011011111111"},
    {47, 47, "111111111110111010000011011111111"}, {48, 49, "111000000110111000000011011111111"},
    {50, 51, "111000000110111001110011111111111"}, {52, 53, "000110011111100011001111111111111"},
    {54, 55, "110101110011111010110001111111111"}, {56, 57, "110001110011111011100111111111111"},
    {58, 59, "111011001111111001100111111111111"}, {60, 61, "110100000111111100000011111111111"},
    {62, 62, "110000000111111100000011111111111"},
}};

// Whether the type of list index `type` offers `destination`.
inline bool DestinationOffered(int type, int destination) {
    for (const OfferedLine& line : OfferedByType)
        if (type >= line.first && type <= line.last) return line.offered[destination] == '1';
    return false;
}

// "Effect1 Parameter 1" (0) ... "LFO Phase" (32).
inline std::string DestinationName(int d) {
    if (d <= 9) return "Effect1 Parameter " + std::to_string(d + 1);
    if (d >= 13 && d <= 22) return "Effect2 Parameter " + std::to_string(d - 12);
    if (d <= 12) {
        static constexpr std::array<const char*, 3> Ten = {"Effect1 Level 1", "Effect1 Level 2", "Effect2 Mix Level"};
        return Ten[static_cast<std::size_t>(d - 10)];
    }
    static constexpr std::array<const char*, 10> TwentyThree = {
        "Effect2 Level 1",   "Effect2 Level 2", "Output 1 Wet:Dry", "Output 2 Wet:Dry", "Control 1 Minimum",
        "Control 1 Maximum", "LFO Wave",        "LFO Speed",        "LFO Delay",        "LFO Phase"};
    return TwentyThree[static_cast<std::size_t>(d - 23)];
}

// What a controller's "Parameter" cell shows for a destination with a type.
inline std::string OfferedText(int type, int destination) {
    return DestinationOffered(type, destination) ? DestinationName(destination) : "------";
}

}  // namespace corvane::test
