#include "voicedata/effecttables/EffectDefaultValues.h"

namespace corvane {

namespace {

// Slots 1-4 of SY77 rows 1-44: the reverb-block types 1-40, then the modulation
// types 1-4. Slot 4 is a parameter only of row 42; the other rows show 0 there
// and it is not written for them.
// clang-format off
constexpr std::array<std::array<std::int16_t, 4>, LastSY77Row> SY77Defaults{{
    { 20,   9,  29,   0},  // row 1 "01: Reverb Hall"
    { 12,   9,  20,   0},  // row 2 "02: Reverb Room"
    { 15,   9,  10,   0},  // row 3 "03: Reverb Plate"
    { 24,   6,  48,   0},  // row 4 "04: Reverb Church"
    { 15,   8,  20,   0},  // row 5 "05: Reverb Club"
    { 19,   5,  10,   0},  // row 6 "06: Reverb Stage"
    { 12,  11,  16,   0},  // row 7 "07: Reverb Bath Room"
    { 19,  14,  10,   0},  // row 8 "08: Reverb Metal"
    { 25,  25,  20,   0},  // row 9 "09: Single Delay"
    { 32,  64,   0,   0},  // row 10 "10: Delay L,R"
    { 30,  32,  36,   0},  // row 11 "11: Stereo Echo"
    { 20,   0,   6,   0},  // row 12 "12: Doubler 1"
    { 32,  64,   6,   0},  // row 13 "13: Doubler 2"
    { 38,  18,  64,   0},  // row 14 "14: Ping-Pong Echo"
    { 25,  20,   0,   0},  // row 15 "15: Pan Reflection"
    { 19,  13,  20,   0},  // row 16 "16: Early Reflection"
    { 21,  13,  20,   0},  // row 17 "17: Gate Reverb"
    { 21,  13,  20,   0},  // row 18 "18: Reverse Gate"
    { 19,  13,  48,   0},  // row 19 "19: Feedback ER"
    { 21,  13,  48,   0},  // row 20 "20: Feedback Gate"
    { 21,  13,  48,   0},  // row 21 "21: Feedback Reverse"
    { 16,  38,  70,   0},  // row 22 "22: Single Delay & Reverb"
    { 12,  19,  38,   0},  // row 23 "23: Delay L,R & Reverb"
    { 20,  38,  70,   0},  // row 24 "24: Tunnel Reverb"
    {  5,   6,   5,   0},  // row 25 "25: Tone Control 1"
    {  8,  38,   0,   0},  // row 26 "26: Single Delay & Tone 1"
    {  8,  74,  48,   0},  // row 27 "27: Delay L,R & Tone 1"
    {  1,   6,  12,   0},  // row 28 "28: Tone Control 2"
    {  1,  50,  48,   0},  // row 29 "29: Single Delay & Tone 2"
    {  2,  50,  48,   0},  // row 30 "30: Delay L,R & Tone 2"
    { 20, 100,  50,   0},  // row 31 "31: Distortion & Reverb"
    { 75,  30, 100,   0},  // row 32 "32: Distortion & Single Delay"
    { 75,  51, 100,   0},  // row 33 "33: Distortion & Delay L,R"
    {100,   0,   7,   0},  // row 34 "34: Distortion"
    { 38,  35,  30,   0},  // row 35 "35: Independent Delay"
    {  7,   5,   6,   0},  // row 36 "36: Independent Tone Control"
    {100, 100,   6,   0},  // row 37 "37: Independent Distortion"
    { 20,  16,   7,   0},  // row 38 "38: Independent Reverb"
    { 38,  64,  20,   0},  // row 39 "39: Independent Delay & Reverb"
    { 20,  38,  64,   0},  // row 40 "40: Independent Reverb & Delay"
    {  5,  65,  30,   0},  // row 41 "01: Stereo Chorus"
    { 11,  60,   6,  35},  // row 42 "02: Stereo Flange"
    {  3,  80,   0,   0},  // row 43 "03: Symphonic"
    { 25,  50,   3,   0},  // row 44 "04: Tremolo"
}};
// clang-format on

// The only SY77 type with a fourth parameter.
constexpr int StereoFlangeRow = 42;

// Slots 1-10 of SY99 rows 50-112 (type bytes 0-62); -1: no parameter in that slot.
// clang-format off
constexpr std::array<std::array<std::int16_t, SY99ParamSlots>, SY99TypeCount> SY99Defaults{{
    {   25,     8,    10,   319,   199,     4,    55,     7,     6,    20},  // row 50 "01: Reverb Hall"
    {    5,     7,     8,    19,    49,     4,    50,     7,     6,    23},  // row 51 "02: Reverb Room 1"
    {   12,     6,     9,    34,    29,     4,    45,     6,     7,    22},  // row 52 "03: Reverb Room 2"
    {    9,     7,     7,     9,    79,     4,    55,     7,     6,    22},  // row 53 "04: Reverb Room 3"
    {   19,     6,     8,    79,     0,     4,    65,     6,     7,    25},  // row 54 "05: Reverb Stage 1"
    {   11,     7,     8,   399,    79,     4,    84,     6,     7,    24},  // row 55 "06: Reverb Stage 2"
    {   25,     5,     8,    99,    19,     2,    30,     6,     5,    15},  // row 56 "07: Reverb Plate"
    {    9,     7,     7,   179,    72,    57,    70,     8,     0,    24},  // row 57 "08: Reverb White Room"
    {   48,     7,     6,   299,    68,    33,   104,    20,     0,    18},  // row 58 "09: Reverb Tunnel"
    {   59,     5,     7,   989,    98,    62,    91,    16,     0,    21},  // row 59 "10: Reverb Canyon"
    {    3,     8,     6,    49,    24,    29,    60,    14,     0,     6},  // row 60 "11: Reverb Basement"
    {    0,    19,     5,     5,    99,    18,  1999,    99,     0,    18},  // row 61 "12: Early Reflection 1"
    {    1,    24,     5,     5,   499,    18,  1999,    99,     0,    18},  // row 62 "13: Early Reflection 2"
    {    0,    19,     4,     6,    49,    18,   199,    99,     0,    17},  // row 63 "14: Gate Reverb"
    {    1,    29,     6,     8,    99,    18,   199,   114,     0,    14},  // row 64 "15: Reverse Gate"
    { 4179,  4399,    -1,  4179,  4399,   119,     8,     8,     0,    23},  // row 65 "16: Delay L,R"
    { 8999, 12229,  4499,  8999, 12299,   116,     8,     8,     0,    22},  // row 66 "17: Delay L,C,R"
    { 4999,  4999,   139,  5999,  5999,   129,     9,     9,     0,    23},  // row 67 "18: Stereo Echo"
    {   24,   110,     0,    99,   100,    24,    75,  3999,   117,   100},  // row 68 "19: Pitch Change 1"
    {   24,   110,     0,    99,    24,    90,     0,    99,    -1,    -1},  // row 69 "20: Pitch Change 2"
    {   25,   100,   999,    26,   100,  1999,    27,   100,  2999,    -1},  // row 70 "21: Pitch Change 3"
    {    9,    72,    80,     0,    -1,    -1,    -1,    -1,    -1,    -1},  // row 71 "22: Aural Exciter"
    {   42,   100,    42,     0,     9,     7,    20,    70,    29,    40},  // row 72 "23: EG Flange"
    {   42,   100,    42,     0,     9,     7,    22,    70,    50,    -1},  // row 73 "24: EG Chorus"
    {   40,   100,    40,     1,     9,     6,    99,    80,    -1,    -1},  // row 74 "25: EG Symphonic"
    {   42,   100,    42,     0,     9,     7,    28,    70,    42,    -1},  // row 75 "26: EG Phase"
    {   75,    39,    42,    79,     1,     6,     6,    -1,    -1,    -1},  // row 76 "27: Rotary Speaker"
    {  100,    30,    19,    10,     9,     6,    -1,    -1,    -1,    -1},  // row 77 "28: Ring Modulator"
    {    0,     2,     2,     2,    -1,    -1,    -1,    -1,    -1,    -1},  // row 78 "29: D.Filter(Wah)"
    { 1999,   129,  2199,   119,    23,     8,    30,    50,     0,    19},  // row 79 "30: Echo > Reverb"
    { 2999,  5999,   129,     9,    23,     8,    30,    50,     0,    19},  // row 80 "31: Delay L,R > Reverb"
    {   29,    70,    29,    40,    23,     8,   499,    50,     0,    19},  // row 81 "32: Flange > Reverb"
    {   29,    60,    50,    -1,    23,     8,   499,    50,     0,    19},  // row 82 "33: Chorus > Reverb"
    {   29,    80,    -1,    -1,    23,     8,   499,    50,     0,    19},  // row 83 "34: Symphonic > Reverb"
    {   29,    50,    18,    -1,    23,     8,   499,    50,     0,    19},  // row 84 "35: Phaser > Reverb"
    {    5,    50,    50,    23,     8,     8,   499,    50,     0,    19},  // row 85 "36: Aural Exciter > Reverb"
    {   80,     3,     9,     7,    17,     8,   299,    50,     0,    19},  // row 86 "37: Distortion > Reverb"
    {   80,     3,     9,     7,  4999,  2459,   129,    50,     0,    23},  // row 87 "38: Distortion > Delay L,R"
    {   80,     3,     9,     7,  2999,  3199,   129,    50,     0,    23},  // row 88 "39: Distortion > Echo"
    {   10,     6,     5,     6,     8,     8,    21,   319,    10,    40},  // row 89 "40: EQ > Reverb 1"
    {    8,     6,     3,     6,     9,     7,    12,   299,     8,    30},  // row 90 "41: EQ > Reverb 2"
    {   10,     6,     5,     6,     8,     8,  9999,  4999,   129,   100},  // row 91 "42: EQ > Delay L,R"
    {   10,     6,     5,     6,     8,     8,  3899,  3999,   129,   100},  // row 92 "43: EQ > Echo"
    {   10,     6,     5,     6,     8,     8,    33,    65,    43,   100},  // row 93 "44: EQ > Flange"
    {   10,     6,     5,     6,     8,     8,     8,    50,    40,   100},  // row 94 "45: EQ > Chorus"
    {   10,     6,     5,     6,     8,     8,    14,    60,    -1,   100},  // row 95 "46: EQ > Symphonic"
    {   10,     6,     5,     6,     8,     8,    13,    90,    42,   100},  // row 96 "47: EQ > Phaser"
    {   33,    65,    31,    43,  4149,  4299,  4149,  4299,   123,    40},  // row 97 "48: Stereo Flange> Delay L,R"
    {   29,    60,    50,    -1,  4149,  4299,  4149,  4299,   123,    40},  // row 98 "49: Stereo Chorus> Delay L,R"
    {   29,    80,    -1,    -1,  4149,  4299,  4149,  4299,   123,    40},  // row 99 "50: Symphonic> Delay L,R"
    {   29,    50,    18,    -1,  4149,  4299,  4149,  4299,   123,    40},  // row 100 "51: Stereo Phasing> Delay L,R"
    {   25,     7,     8,   899,    21,     9,     8,     8,    49,    18},  // row 101 "52: Reverb Hall & Plate"
    { 1999,  2499,   129,    21,     9,    10,   299,    30,     0,    22},  // row 102 "53: Echo & Reverb"
    { 4149,  4299,   123,    21,     9,    10,   299,    30,     0,    22},  // row 103 "54: Delay & Reverb"
    {   33,    65,    31,    43,    -1,    23,    60,    40,    -1,    -1},  // row 104 "55: Flange & Chorus"
    {   39,    70,    49,    40,    -1,    19,    80,    -1,    -1,    -1},  // row 105 "56: Flange & Symphonic"
    {   19,    80,    -1,    -1,    -1,    23,    60,    40,    -1,    -1},  // row 106 "57: Symphonic & Chorus"
    {   33,    65,    31,    43,    24,     8,     9,   499,     0,    20},  // row 107 "58: Flange & Reverb"
    {   29,    60,    50,    -1,    24,     8,     8,   499,     0,    20},  // row 108 "59: Chorus & Reverb"
    {   29,    80,    -1,    -1,    24,     8,     7,   499,     0,    20},  // row 109 "60: Symphonic & Reverb"
    {   33,    65,    31,    43,  4149,  4299,  4149,  4299,   113,    24},  // row 110 "61: Flange & Delay L,R"
    {   29,    60,    50,    -1,  4149,  4299,  4149,  4299,   113,    24},  // row 111 "62: Chorus & Delay L,R"
    {   29,    80,    -1,    -1,  4149,  4299,  4149,  4299,   113,    24},  // row 112 "63: Symphonic & Delay L,R"
}};
// clang-format on

constexpr bool SY77DefaultsInRange() {
    for (int i = 0; i < LastSY77Row; ++i) {
        for (int s = 0; s < 4; ++s) {
            const int v = SY77Defaults[i][s];
            if (v < 0 || v > 100) return false;
            if (s == 3 && v != 0 && i + 1 != StereoFlangeRow) return false;
        }
    }
    return true;
}

// The SY99 voice data holds each value as two 7-bit bytes.
constexpr bool SY99DefaultsInRange() {
    for (const auto& row : SY99Defaults) {
        for (const int v : row) {
            if (v < -1 || v > 0x3FFF) return false;
        }
    }
    return true;
}

static_assert(SY77DefaultsInRange(), "SY77 defaults are 0-100, slot 4 only for Stereo Flange");
static_assert(SY99DefaultsInRange(), "SY99 defaults are -1 or 14-bit values");

}  // namespace

void Fill_Effect_Default_Values(EffectDefaultTable& table) {
    for (int row = FirstSY77Row; row <= LastSY77Row; ++row) {
        const int slots = row == StereoFlangeRow ? 4 : 3;
        for (int slot = 1; slot <= slots; ++slot) table[row][slot] = SY77Defaults[row - FirstSY77Row][slot - 1];
    }
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row) {
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            table[row][slot] = SY99Defaults[row - FirstSY99Row][slot - 1];
        }
    }
}

}  // namespace corvane
