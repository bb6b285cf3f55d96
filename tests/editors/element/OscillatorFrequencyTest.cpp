// The oscillator's frequency display: the law in ratio and fixed mode, its
// two tables and the text patterns.
#include <gtest/gtest.h>

#include "editors/element/OscillatorFrequency.h"

namespace corvane {
namespace {

// One row of the display test: mode, coarse and fine as the cells hold them, and the text the
// frequency cell should then show.
struct DisplayCase {
    bool fixed;
    int coarse;
    int fine;
    const char* text;
};

// The expected texts follow from the test's own cases: in ratio mode the value is coarse times (1
// + fine/100), with coarse 0 counted as 0.5, so coarse 8 and fine 25 give 8 × 1.25 = 10.00. In
// fixed mode coarse 0 reads the fine table over 1000, and coarse 1 to 4 read the mantissa scaled
// by ten per step, so coarse 3 and fine 99 give 9762/10 = 976.2Hz.
TEST(OscillatorFrequencyTest, RatioAndFixedValuesShowInTheirPatterns) {
    const DisplayCase cases[] = {
        // Ratio.
        {false, 0, 0, "0.500"},
        {false, 0, 99, "0.995"},
        {false, 1, 0, "1.00"},
        {false, 2, 50, "3.00"},
        {false, 8, 25, "10.00"},
        {false, 31, 99, "61.69"},
        // Fixed.
        {true, 0, 0, "0.000Hz"},
        {true, 0, 1, "0.006Hz"},
        {true, 0, 99, "0.973Hz"},
        {true, 1, 0, "1.000Hz"},
        {true, 1, 99, "9.762Hz"},
        {true, 2, 0, "10.00Hz"},
        {true, 2, 38, "24.54Hz"},
        {true, 2, 39, "24.54Hz"},
        {true, 3, 0, "100.0Hz"},
        {true, 3, 99, "976.2Hz"},
        {true, 4, 0, "1000Hz"},
        {true, 4, 72, "5224Hz"},
        {true, 4, 99, "9762Hz"},
        // Coarse 5 to 31 count as 4.
        {true, 9, 72, "5224Hz"},
        {true, 31, 0, "1000Hz"},
        // A fine beyond 99 (a byte of a file) counts as 99 in fixed mode.
        {true, 4, 127, "9762Hz"},
        {true, 0, 100, "0.973Hz"},
    };
    // The trace names the mode and the coarse/fine pair, so a failing row can be told apart from
    // the others.
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fixed ? "fixed " : "ratio ") << c.coarse << "/" << c.fine);
        // The frequency is computed and then formatted as two steps, so this checks the law and
        // the text patterns together.
        EXPECT_EQ(Frequency_Display(Operator_Frequency(c.fixed, c.coarse, c.fine), c.fixed), c.text);
    }
}

// The pattern's digits depend on the size of the value: one more whole digit for each power of
// ten. A ratio below 1 gets three decimals (0.5 shows "0.500"). Fixed mode starts at three
// decimals from 0 and adds "Hz".
TEST(OscillatorFrequencyTest, ThePatternFollowsTheSizeOfTheValueAndTheMode) {
    struct Case {
        float value;
        bool fixed;
        const char* pattern;
    };
    const Case cases[] = {
        {0.5f, false, "0.000"},   {0.999f, false, "0.000"},  {1.0f, false, "0.00"},     {9.999f, false, "0.00"},
        {10.0f, false, "00.00"},  {99.99f, false, "00.00"},  {100.0f, false, "000.0"},  {999.9f, false, "000.0"},
        {1000.0f, false, "0000"}, {0.0f, true, "0.000Hz"},   {1.0f, true, "0.000Hz"},   {9.762f, true, "0.000Hz"},
        {10.0f, true, "00.00Hz"}, {976.2f, true, "000.0Hz"}, {9762.0f, true, "0000Hz"},
    };
    // Each boundary is tested from both sides, for example 9.999 and 10.0, so a change in which
    // side a limit falls on shows up here.
    for (const Case& c : cases) EXPECT_EQ(Frequency_Format(c.value, c.fixed), c.pattern) << c.value;
}

// Both tables whole, as the synthesizer steps them: entry = row + column.
// They are given, not computed: the fine table skips 269 after 263, and the
// mantissa holds 2454 twice (fine 38 and 39).
TEST(OscillatorFrequencyTest, TheTablesHoldTheSynthesizersOwnSteps) {
    // The fine table as this test holds it, one row per ten fine values; fixed coarse 0 shows
    // entry/1000, so fine 1 gives 0.006Hz.
    const int fine[100] = {
        0,   6,   11,  17,  23,  29,  34,  40,  46,  51,   // 0
        57,  63,  69,  74,  80,  86,  92,  97,  103, 109,  // 10
        114, 120, 126, 132, 137, 143, 149, 154, 160, 166,  // 20
        172, 177, 183, 189, 195, 200, 206, 212, 217, 223,  // 30
        229, 235, 240, 246, 252, 257, 263, 275, 280, 286,  // 40
        292, 298, 309, 315, 320, 332, 338, 349, 355, 366,  // 50
        372, 383, 395, 401, 412, 423, 435, 446, 458, 469,  // 60
        481, 492, 504, 515, 526, 544, 555, 566, 584, 595,  // 70
        612, 629, 641, 658, 675, 692, 710, 727, 744, 761,  // 80
        778, 801, 818, 841, 864, 881, 904, 927, 950, 973,  // 90
    };
    // The mantissa table is read for fixed coarse 1 to 4; fine 38 and fine 39 both give 24.54Hz at
    // coarse 2 because of the repeated entry.
    const int mantissa[100] = {
        1000, 1023, 1047, 1071, 1096, 1122, 1148, 1175, 1202, 1230,  // 0
        1259, 1288, 1318, 1349, 1380, 1412, 1445, 1479, 1513, 1548,  // 10
        1585, 1621, 1659, 1698, 1737, 1778, 1819, 1862, 1905, 1949,  // 20
        1995, 2041, 2089, 2137, 2187, 2238, 2290, 2348, 2454, 2454,  // 30
        2511, 2569, 2629, 2690, 2753, 2817, 2883, 2950, 3018, 3089,  // 40
        3161, 3234, 3309, 3386, 3465, 3546, 3629, 3713, 3799, 3888,  // 50
        3978, 4071, 4166, 4263, 4362, 4464, 4568, 4674, 4783, 4894,  // 60
        5008, 5125, 5224, 5366, 5491, 5619, 5750, 5883, 6020, 6160,  // 70
        6304, 6451, 6601, 6755, 6912, 7073, 7237, 7406, 7578, 7755,  // 80
        7935, 8120, 8309, 8505, 8700, 8903, 9110, 9322, 9539, 9762,  // 90
    };
    // The size checks come first, so the loop below never reads past either table.
    ASSERT_EQ(FixedFreqFine.size(), 100u);
    ASSERT_EQ(FixedFreqMantissa.size(), 100u);
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_EQ(FixedFreqFine[i], fine[i]) << "fine " << i;
        EXPECT_EQ(FixedFreqMantissa[i], mantissa[i]) << "fine " << i;
    }
}

// Only fixed mode clamps the coarse value; a ratio coarse of 9 stays 9.
TEST(OscillatorFrequencyTest, AFixedCoarseAbove4CountsAs4) {
    EXPECT_EQ(Counted_Coarse(true, 9), 4);
    EXPECT_EQ(Counted_Coarse(true, 4), 4);
    EXPECT_EQ(Counted_Coarse(true, 3), 3);
    EXPECT_EQ(Counted_Coarse(false, 9), 9);
    // In ratio mode, 3 × (1 + 15/100) = 3.45. The float comparison allows rounding in the product.
    EXPECT_FLOAT_EQ(Operator_Frequency(false, 3, 15), 3.45f);
}

}  // namespace
}  // namespace corvane
