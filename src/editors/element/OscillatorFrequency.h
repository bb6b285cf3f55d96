#pragma once
// An AFM operator's frequency as the oscillator window shows it: from its
// frequency mode, coarse (0-31) and fine (0-99), in ratio mode the
// operator's frequency ratio, in fixed mode its frequency in hertz, written
// in a pattern that depends on the size of the value.
#include <array>
#include <cstdint>
#include <string>

namespace corvane {

// Thousandths of a hertz of a fixed operator with coarse 0, by fine 0-99.
inline constexpr std::array<std::int16_t, 100> FixedFreqFine = {
    0,   6,   11,  17,  23,  29,  34,  40,  46,  51,   //
    57,  63,  69,  74,  80,  86,  92,  97,  103, 109,  //
    114, 120, 126, 132, 137, 143, 149, 154, 160, 166,  //
    172, 177, 183, 189, 195, 200, 206, 212, 217, 223,  //
    229, 235, 240, 246, 252, 257, 263, 275, 280, 286,  //
    292, 298, 309, 315, 320, 332, 338, 349, 355, 366,  //
    372, 383, 395, 401, 412, 423, 435, 446, 458, 469,  //
    481, 492, 504, 515, 526, 544, 555, 566, 584, 595,  //
    612, 629, 641, 658, 675, 692, 710, 727, 744, 761,  //
    778, 801, 818, 841, 864, 881, 904, 927, 950, 973,  //
};

// The digits of a fixed operator's frequency with coarse 1-4, by fine 0-99:
// divided by 10^(4 - coarse) they give hertz. The synthesizer's own steps,
// not a formula: fines 38 and 39 share 2454.
inline constexpr std::array<std::int16_t, 100> FixedFreqMantissa = {
    1000, 1023, 1047, 1071, 1096, 1122, 1148, 1175, 1202, 1230,  //
    1259, 1288, 1318, 1349, 1380, 1412, 1445, 1479, 1513, 1548,  //
    1585, 1621, 1659, 1698, 1737, 1778, 1819, 1862, 1905, 1949,  //
    1995, 2041, 2089, 2137, 2187, 2238, 2290, 2348, 2454, 2454,  //
    2511, 2569, 2629, 2690, 2753, 2817, 2883, 2950, 3018, 3089,  //
    3161, 3234, 3309, 3386, 3465, 3546, 3629, 3713, 3799, 3888,  //
    3978, 4071, 4166, 4263, 4362, 4464, 4568, 4674, 4783, 4894,  //
    5008, 5125, 5224, 5366, 5491, 5619, 5750, 5883, 6020, 6160,  //
    6304, 6451, 6601, 6755, 6912, 7073, 7237, 7406, 7578, 7755,  //
    7935, 8120, 8309, 8505, 8700, 8903, 9110, 9322, 9539, 9762,  //
};

// The largest coarse a fixed operator's frequency counts: above it the
// frequency is that of coarse 4.
constexpr int FixedCoarseTop = 4;

// The coarse as the law counts it: a fixed operator's coarse above 4 as 4.
int Counted_Coarse(bool fixed, int coarse);

// The frequency law, in single precision. Ratio mode: c + c x fine / 100,
// with c the coarse, or 0.5 for coarse 0 (0.5 to 61.69). Fixed mode: coarse
// 0 FixedFreqFine(fine) / 1000 Hz, coarse 1-4 FixedFreqMantissa(fine) /
// 10^(4 - coarse) Hz, coarse 5 and above as 4. A fixed operator's fine
// above 99 (a byte of a file) counts as 99, and one below 0 as 0: the
// tables are read nowhere outside them.
float Operator_Frequency(bool fixed, int coarse, int fine);

// The text pattern of a display value: by the value x, "0.000" (x up to
// 0.999), "0.00" (1 to 9.999; "0.000" in fixed mode), "00.00" (10 to
// 99.999), "000.0" (100 to 999.999), "0000" (1000 and above); in fixed mode
// followed by "Hz". Each 0 is a digit always written.
std::string Frequency_Format(float value, bool fixed);

// The value written in its pattern, rounded to the pattern's last digit:
// "1.00", "0.500", "24.54Hz", "5224Hz".
std::string Frequency_Display(float value, bool fixed);

}  // namespace corvane
