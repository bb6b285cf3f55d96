// The oscillator's frequency display: the law in ratio and fixed mode, its
// two tables and the text patterns.
#include <gtest/gtest.h>

#include "editors/element/OscillatorFrequency.h"

namespace corvane {
namespace {

struct DisplayCase {
    bool fixed;
    int coarse;
    int fine;
    const char* text;
};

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
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fixed ? "fixed " : "ratio ") << c.coarse << "/" << c.fine);
        EXPECT_EQ(Frequency_Display(Operator_Frequency(c.fixed, c.coarse, c.fine), c.fixed), c.text);
    }
}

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
    for (const Case& c : cases) EXPECT_EQ(Frequency_Format(c.value, c.fixed), c.pattern) << c.value;
}

TEST(OscillatorFrequencyTest, TheTablesHoldTheSynthesizersOwnSteps) {
    EXPECT_EQ(FixedFreqFine.front(), 0);
    EXPECT_EQ(FixedFreqFine[47], 275) << "the step after 263 skips 269";
    EXPECT_EQ(FixedFreqFine.back(), 973);
    EXPECT_EQ(FixedFreqMantissa.front(), 1000);
    EXPECT_EQ(FixedFreqMantissa[38], 2454);
    EXPECT_EQ(FixedFreqMantissa[39], 2454);
    EXPECT_EQ(FixedFreqMantissa[72], 5224);
    EXPECT_EQ(FixedFreqMantissa.back(), 9762);
    for (std::size_t i = 1; i < 100; ++i) {
        EXPECT_GT(FixedFreqFine[i], FixedFreqFine[i - 1]) << i;
        EXPECT_GE(FixedFreqMantissa[i], FixedFreqMantissa[i - 1]) << i;
    }
}

TEST(OscillatorFrequencyTest, AFixedCoarseAbove4CountsAs4) {
    EXPECT_EQ(Counted_Coarse(true, 9), 4);
    EXPECT_EQ(Counted_Coarse(true, 4), 4);
    EXPECT_EQ(Counted_Coarse(true, 3), 3);
    EXPECT_EQ(Counted_Coarse(false, 9), 9);
    EXPECT_FLOAT_EQ(Operator_Frequency(false, 3, 15), 3.45f);
}

}  // namespace
}  // namespace corvane
