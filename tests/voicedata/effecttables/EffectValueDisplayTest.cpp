// How effect values are shown, offered and read back: the number rules, the
// text lists, the SY99 conversion of the effects window and the SY77 readers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "base/NumberText.h"
#include "voicedata/effecttables/EffectDefaultValues.h"
#include "voicedata/effecttables/EffectTypeIndex.h"
#include "voicedata/effecttables/EffectValueDisplay.h"
#include "voicedata/effecttables/EffectValueFormats.h"
#include "voicedata/effecttables/EffectValueTexts.h"

namespace corvane {
namespace {

TEST(NumberText, WritesAsTheEffectPagesShowNumbers) {
    const std::pair<double, std::string_view> cases[] = {
        {64, " 64"},
        {-12, "-12"},
        {0, " 0"},
        {-0.0, " 0"},
        {0.15, " .15"},
        {-0.5, "-.5"},
        {40.0, " 40"},
        {3 * 0.05, " .15"},
        {7 * 0.1, " .7"},
        {1360, " 1360"},
        {2.5, " 2.5"},
        {0.005, " .005"},
        {1e20, " 100000000000000000000"},
        {123456789012345678.0, " 123456789012346000"},
        {1.0 / 3, " .333333333333333"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(NumberText(v), text) << v;
    EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN()), " 0");

    // Whole numbers keep every digit (file sizes in the voice data's messages).
    EXPECT_EQ(NumberText(64), " 64");
    EXPECT_EQ(NumberText(std::int64_t{-12}), "-12");
    EXPECT_EQ(NumberText(0u), " 0");
    EXPECT_EQ(NumberText(std::int64_t{1234567890123456789}), " 1234567890123456789");
    EXPECT_EQ(NumberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(NumberText, ReadsTheLeadingNumber) {
    const std::pair<std::string_view, double> cases[] = {
        {" 64", 64}, {"-12", -12},   {".500", 0.5}, {"0:Low", 0}, {"Thru", 0},         {"", 0},
        {"   ", 0},  {" .15", 0.15}, {"+5", 5},     {"5.", 5},    {"1.2.3", 1.2},      {"-", 0},
        {".", 0},    {" 7 ms", 7},   {"- 5", 0},    {"1e5", 1},   {"  -3.25x", -3.25},
    };
    for (const auto& [text, v] : cases) EXPECT_DOUBLE_EQ(LeadingNumber(text), v) << "'" << text << "'";
    EXPECT_TRUE(std::isinf(LeadingNumber(std::string(400, '9'))));
    EXPECT_EQ(LeadingNumber("." + std::string(400, '0') + "1"), 0.0);
}

TEST(NumberText, RoundsHalfToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundHalfEven(-std::numeric_limits<double>::infinity()), std::numeric_limits<int>::min());
}

TEST(EffectValueTexts, ListsAsWritten) {
    auto text = [](int list, int row) { return std::string_view(EffectValueText(list, row)); };
    EXPECT_EQ(text(0, 0), " 0.3");
    EXPECT_EQ(text(0, 17), " 2.0");
    EXPECT_EQ(text(0, 18), " 2.2");
    EXPECT_EQ(text(0, 36), " 10.0");
    EXPECT_EQ(text(0, -1), "36");
    EXPECT_EQ(text(1, 14), " Thru");
    EXPECT_EQ(text(2, 0), " 0.1");
    EXPECT_EQ(text(2, 80), " 80");
    EXPECT_EQ(text(2, -1), "50");
    EXPECT_EQ(text(3, 75), " 300");
    EXPECT_EQ(text(4, 38), " 152");
    EXPECT_EQ(text(5, -1), " 8");
    EXPECT_EQ(text(6, 27), " 3.2");
    EXPECT_EQ(text(7, 1), " L < R");
    EXPECT_EQ(text(8, 0), "-12");
    EXPECT_EQ(text(8, 12), " 12");
    EXPECT_EQ(text(9, 99), " 20.0");
    EXPECT_EQ(text(10, 74), " 15.0");
    EXPECT_EQ(text(11, 0), "-8");
    EXPECT_EQ(text(12, 9), " 1.0");
    EXPECT_EQ(text(13, 0), " 0");
    EXPECT_EQ(text(14, 0), " 0.1");
    EXPECT_EQ(text(14, 1), " .5");
    EXPECT_EQ(text(14, 100), " 50");
    EXPECT_EQ(text(20, 0), "0.3");
    EXPECT_EQ(text(20, 47), "5.0");
    EXPECT_EQ(text(20, 48), "5.5");
    EXPECT_EQ(text(20, 57), "10.0");
    EXPECT_EQ(text(20, 58), "11.0");
    EXPECT_EQ(text(20, 67), "20.0");
    EXPECT_EQ(text(20, 68), "25.0");
    EXPECT_EQ(text(20, 69), "30.0");
    EXPECT_EQ(text(21, 25), "Thru");
    EXPECT_EQ(text(26, 0), ".500");
    EXPECT_EQ(text(27, 51), "22000");
    EXPECT_EQ(text(32, 18), "2.0");

    // Past a list's last row, lists 15-19 and outside the table: empty.
    EXPECT_EQ(text(0, 37), "");
    EXPECT_EQ(text(2, 101), "");
    EXPECT_EQ(text(22, 105), "");
    EXPECT_EQ(text(17, 0), "");
    EXPECT_EQ(text(17, -1), "");
    for (const auto& [list, row] : {std::pair{0, 106}, {0, -2}, {33, 0}, {-1, 0}}) EXPECT_EQ(text(list, row), "");

    // List 22 holds 105 rows but 103 texts: 5.4 and 10.4 twice.
    std::set<std::string_view> distinct;
    for (int row = 0; row <= 104; ++row) distinct.insert(text(22, row));
    EXPECT_EQ(distinct.size(), 103u);
    EXPECT_EQ(text(22, 18), text(22, 19));
    EXPECT_EQ(text(22, 38), "10.4");
    EXPECT_EQ(text(22, 39), "10.4");

    EXPECT_FLOAT_EQ(EffectValueScale(51), 5.8f);
    EXPECT_EQ(EffectValueScale(52), 0.0f);
    EXPECT_EQ(EffectValueScale(101), 0.0f);
}

// The reverb time lists run in steps that widen at fixed rows: every row
// shows its own time, with one decimal (the SY77 list with a leading blank).
TEST(EffectValueTexts, ReverbTimesRowByRow) {
    struct Run {
        int list;
        int firstRow;
        int lastRow;
        int firstTenths;
        int stepTenths;
    };
    const Run runs[] = {
        {0, 0, 17, 3, 1},  {0, 18, 27, 22, 2},  {0, 28, 33, 45, 5},    {0, 34, 36, 80, 10},
        {20, 0, 47, 3, 1}, {20, 48, 57, 55, 5}, {20, 58, 67, 110, 10}, {20, 68, 69, 250, 50},
    };
    for (const Run& run : runs) {
        for (int row = run.firstRow; row <= run.lastRow; ++row) {
            const int tenths = run.firstTenths + run.stepTenths * (row - run.firstRow);
            const std::string time = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
            EXPECT_EQ(std::string_view(EffectValueText(run.list, row)), (run.list == 0 ? " " : "") + time)
                << "list " << run.list << " row " << row;
        }
    }
}

// Every numeric SY99 code's full scale s and number of steps n as the scale
// table lists them (the lists' codes take n from their row -1); every other
// code has no scale.
TEST(SY99EffectValueSteps, EveryScaleAndItsSteps) {
    struct Listed {
        int code;
        float scale;
        int steps;
    };
    const Listed listed[] = {
        {50, 40.0f, 800},     {51, 5.8f, 116},      {55, 0.7f, 7},      {56, 1.0f, 10},    {57, 5.0f, 50},
        {58, 20.0f, 200},     {59, 100.0f, 1000},   {60, 200.0f, 2000}, {61, 400.0f, 4000}, {62, 320.0f, 3200},
        {63, 640.0f, 6400},   {64, 650.0f, 6500},   {65, 680.0f, 6800}, {66, 800.0f, 8000}, {67, 1300.0f, 13000},
        {68, 1360.0f, 13600}, {70, 5.0f, 5},        {71, 19.0f, 19},    {75, 4.0f, 5},      {76, 10.0f, 11},
        {77, 30.0f, 31},      {78, 99.0f, 100},     {79, 100.0f, 101},  {80, 12.0f, 13},    {85, 6.0f, 13},
        {86, 24.0f, 49},      {87, 99.0f, 199},     {88, 100.0f, 201},
    };
    std::set<int> scaled;
    for (const Listed& l : listed) {
        SCOPED_TRACE(testing::Message() << "code " << l.code);
        scaled.insert(l.code);
        EXPECT_EQ(EffectValueScale(l.code), l.scale);
        EXPECT_EQ(SY99_Effect_Value_Steps(static_cast<std::int16_t>(l.code)), l.steps);
    }
    ASSERT_EQ(scaled.size(), 28u);
    for (int code = 0; code <= 100; ++code) {
        if (scaled.count(code)) continue;
        EXPECT_EQ(EffectValueScale(code), 0.0f) << "code " << code;
    }
}

TEST(SY99EffectValueSteps, NumberOfPositionsByCode) {
    const std::pair<int, int> cases[] = {
        {20, 70},    {22, 105}, {24, 6},  {25, 2}, {50, 800}, {51, 116}, {55, 7},  {56, 10}, {59, 1000},
        {68, 13600}, {70, 5},   {71, 19}, {75, 5}, {79, 101}, {80, 13},  {85, 13}, {86, 49}, {87, 199},
        {88, 201},   {-1, -1},  {0, 0},   {99, 0}, {100, 0},  {52, 0},   {72, 0},  {15, 0},  {-5, 0},
    };
    for (const auto& [code, steps] : cases) {
        EXPECT_EQ(SY99_Effect_Value_Steps(static_cast<std::int16_t>(code)), steps) << "code " << code;
    }
}

// A row and slot that carry the given code, for driving the converter.
std::pair<int, int> CellOfCode(int code) {
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row) {
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            if (EffectValueFormat(row, slot) == code) return {row, slot};
        }
    }
    ADD_FAILURE() << "no cell holds code " << code;
    return {0, 0};
}

std::string Show(int code, int position) {
    const auto [row, slot] = CellOfCode(code);
    return Convert_SY99_Effect_Value(row, slot, SY99ValueMode::New, position).text;
}

int ReadBack(int code, std::string_view cell) {
    const auto [row, slot] = CellOfCode(code);
    return Convert_SY99_Effect_Value(row, slot, SY99ValueMode::Out, 0, cell).position;
}

TEST(ConvertSY99EffectValue, ShowsAndReadsBackNumbers) {
    EXPECT_EQ(Show(50, 3), " .15");
    EXPECT_EQ(ReadBack(50, " .15"), 3);
    EXPECT_EQ(ReadBack(50, ".15"), 3);  // the cell editor writes it back without the blank
    EXPECT_EQ(Show(50, 1), " .05");
    EXPECT_EQ(Show(50, 800), " 40");
    EXPECT_EQ(Show(55, 7), " .7");
    EXPECT_EQ(ReadBack(55, " .7"), 7);
    EXPECT_EQ(Show(59, 1000), " 100");
    EXPECT_EQ(Show(70, 1), " 1");
    EXPECT_EQ(Show(75, 1), " 0");
    EXPECT_EQ(Show(75, 5), " 4");
    EXPECT_EQ(ReadBack(75, " 4"), 5);
    EXPECT_EQ(Show(85, 1), "-12");
    EXPECT_EQ(Show(85, 7), " 0");
    EXPECT_EQ(Show(85, 13), " 12");
    EXPECT_EQ(ReadBack(85, "-12"), 1);
    EXPECT_EQ(ReadBack(85, " 2"), 8);
    EXPECT_EQ(Show(86, 1), "-24");
    EXPECT_EQ(Show(86, 25), " 0");
    EXPECT_EQ(Show(86, 49), " 24");
    EXPECT_EQ(ReadBack(86, " 0"), 25);
    EXPECT_EQ(Show(88, 1), "-100");
}

TEST(ConvertSY99EffectValue, ReadsBackListTextsByTheirFirstRow) {
    EXPECT_EQ(ReadBack(22, "5.4"), 19);
    EXPECT_EQ(ReadBack(22, "10.4"), 39);
    EXPECT_EQ(Show(22, 20), "5.4");  // raw 19 shows the same text as raw 18
    EXPECT_EQ(ReadBack(24, "Plate"), 5);
    EXPECT_EQ(ReadBack(24, "S-Hall"), 1);
    EXPECT_EQ(ReadBack(25, "Type B"), 2);
    EXPECT_EQ(ReadBack(21, "Thru"), 26);
    EXPECT_EQ(ReadBack(23, "Thru"), 1);
    EXPECT_EQ(ReadBack(28, "1:M.Dep"), 2);
    EXPECT_EQ(ReadBack(24, "  Plate"), 5);  // leading blanks do not matter
    EXPECT_EQ(ReadBack(24, "Plate "), -1);  // the rest of the text must match exactly
}

TEST(ConvertSY99EffectValue, WhatEachModeSets) {
    // Row 50 slot 1: code 20, 70 steps; position 26 is raw 25, "2.8" seconds.
    const auto newMode = Convert_SY99_Effect_Value(50, 1, SY99ValueMode::New, 26);
    EXPECT_EQ(newMode.text, "2.8");
    EXPECT_EQ(newMode.cellText, "2.8");
    EXPECT_FALSE(newMode.sliderMin);  // loading never sets the slider
    EXPECT_FALSE(newMode.panelCaption);
    EXPECT_EQ(newMode.position, 26);

    const auto init = Convert_SY99_Effect_Value(50, 1, SY99ValueMode::Init, 26);
    EXPECT_EQ(init.sliderMin, 70);
    EXPECT_EQ(init.cellText, "2.8");
    EXPECT_FALSE(init.panelCaption);

    const auto in = Convert_SY99_Effect_Value(50, 1, SY99ValueMode::In, 26);
    EXPECT_EQ(in.sliderMin, 70);
    EXPECT_EQ(in.panelCaption, "  2.8");
    EXPECT_EQ(in.cellText, "2.8");
    EXPECT_EQ(SY99SliderMax, 1);

    const auto out = Convert_SY99_Effect_Value(50, 1, SY99ValueMode::Out, 5, "2.8");
    EXPECT_EQ(out.sliderMin, 70);
    EXPECT_EQ(out.position, 26);
    EXPECT_EQ(out.text, "2.8");
    EXPECT_FALSE(out.cellText);  // the cell keeps its text
    EXPECT_FALSE(out.panelCaption);
}

TEST(ConvertSY99EffectValue, ReadBackFailuresKeepTheSliderInRange) {
    // Row 57 slot 5: "Width", list 22, 105 steps. 7.7 is in no row.
    const auto miss = Convert_SY99_Effect_Value(57, 5, SY99ValueMode::Out, 12, "7.7");
    EXPECT_EQ(miss.position, -1);
    EXPECT_EQ(miss.text, "Error");
    EXPECT_EQ(miss.sliderMin, 105);  // the range is set before the read-back fails
    EXPECT_FALSE(miss.cellText);

    // Numbers that stand for no position of the slider.
    const std::pair<int, std::string_view> beyond[] = {
        {79, " 150"}, {79, "-1"},  {50, " 0"}, {50, " 41"},
        {85, " 14"},  {86, "-25"}, {20, ""},   {79, std::string_view("99999999999999999999999")},
        {70, " 0"},
    };
    for (const auto& [code, cell] : beyond) {
        const auto [row, slot] = CellOfCode(code);
        const auto r = Convert_SY99_Effect_Value(row, slot, SY99ValueMode::Out, 3, cell);
        EXPECT_EQ(r.position, -1) << code << " '" << cell << "'";
        EXPECT_EQ(r.text, "Error") << code;
        EXPECT_EQ(r.sliderMin, SY99_Effect_Value_Steps(static_cast<std::int16_t>(code))) << code;
    }
}

TEST(ConvertSY99EffectValue, NoParameterTouchesNothing) {
    // Row 65 slot 3 holds no parameter; rows and slots outside the SY99 rows
    // count as no parameter too.
    const std::pair<int, int> cells[] = {{65, 3},  {71, 10}, {1, 1},   {44, 1}, {49, 1},
                                         {113, 1}, {50, 0},  {50, 11}, {-7, 3}};
    for (const auto& [row, slot] : cells) {
        for (const auto mode : {SY99ValueMode::New, SY99ValueMode::Init, SY99ValueMode::In, SY99ValueMode::Out}) {
            const auto r = Convert_SY99_Effect_Value(row, slot, mode, 42, "5");
            EXPECT_EQ(r.text, "") << row << "/" << slot;
            EXPECT_EQ(r.position, 42);
            EXPECT_FALSE(r.sliderMin);
            EXPECT_FALSE(r.cellText);
            EXPECT_FALSE(r.panelCaption);
        }
    }
}

TEST(ConvertSY99EffectValue, ValuesPastAListShowNothing) {
    // Row 50 slot 1, list 20 of 70 rows: a stored value past it, at the table's
    // end, beyond it, and a position of 0 (row -1 is the list's top, no value).
    for (const int position : {71, 106, 107, 5000, 0, -3}) {
        const auto r = Convert_SY99_Effect_Value(50, 1, SY99ValueMode::New, position);
        EXPECT_EQ(r.text, "") << position;
        EXPECT_EQ(r.cellText, "") << position;
    }
}

// Every position of every code used in an SY99 cell, shown and read back as the
// cell editor does (with and without the leading blanks), stands for the first
// position that shows the same text: itself, except the second of list 22's
// twin rows.
TEST(ConvertSY99EffectValue, EveryPositionReadsBack) {
    std::set<int> codes;
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row) {
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            if (EffectValueFormat(row, slot) != -1) codes.insert(EffectValueFormat(row, slot));
        }
    }
    ASSERT_EQ(codes.size(), 41u);
    for (const int code : codes) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        const auto [row, slot] = CellOfCode(code);
        const int n = SY99_Effect_Value_Steps(static_cast<std::int16_t>(code));
        ASSERT_GT(n, 0);
        std::set<std::string> seen;
        for (int p = 1; p <= n; ++p) {
            const std::string text = Convert_SY99_Effect_Value(row, slot, SY99ValueMode::In, p).text;
            ASSERT_FALSE(text.empty()) << p;
            const std::string stripped = text.substr(text.find_first_not_of(' '));
            const int back = Convert_SY99_Effect_Value(row, slot, SY99ValueMode::Out, 0, stripped).position;
            if (seen.insert(text).second) {
                ASSERT_EQ(back, p) << "'" << text << "'";
            } else {
                ASSERT_TRUE(code == 22 && (p == 20 || p == 40)) << p;
                ASSERT_EQ(back, p - 1);
            }
        }
    }
}

// Every SY99 default lies within its steps, and shows a text.
TEST(ConvertSY99EffectValue, EveryDefaultLiesWithinItsSteps) {
    EffectDefaultTable defaults{};
    Fill_Effect_Default_Values(defaults);
    for (int row = FirstSY99Row; row <= LastSY99Row; ++row) {
        for (int slot = 1; slot <= SY99ParamSlots; ++slot) {
            const int value = defaults[row][slot];
            if (value == -1) continue;
            const int n = SY99_Effect_Value_Steps(EffectValueFormat(row, slot));
            EXPECT_GE(value, 0) << row << "/" << slot;
            EXPECT_LE(value + 1, n) << row << "/" << slot;
            EXPECT_NE(Convert_SY99_Effect_Value(row, slot, SY99ValueMode::Init, value + 1).text, "")
                << row << "/" << slot;
        }
    }
}

TEST(SY77EffectValues, ShownOfferedAndReadBack) {
    // List 2 offers 0-50 of its 101 rows; 80 still shows, but reads back to nothing.
    EXPECT_EQ(SY77EffectValueTop(2), 50);
    EXPECT_EQ(SY77EffectValueText(2, 80), " 80");
    EXPECT_EQ(SY77EffectTextValue(2, " 80"), std::nullopt);
    EXPECT_EQ(SY77EffectTextValue(2, " 50"), 50);
    EXPECT_EQ(SY77EffectTextValue(2, " 0.1"), 0);
    EXPECT_EQ(SY77EffectValueTop(5), 8);
    EXPECT_EQ(SY77EffectTextValue(5, " Thru"), 0);
    EXPECT_EQ(SY77EffectTextValue(5, "Thru"), std::nullopt);  // the comparison is exact
    EXPECT_EQ(SY77EffectValueText(14, 1), " .5");
    EXPECT_EQ(SY77EffectTextValue(14, " .5"), 1);
    EXPECT_EQ(SY77EffectValueTop(0), 36);
    EXPECT_EQ(SY77EffectValueTop(14), 100);

    // The plain-number codes.
    EXPECT_EQ(SY77EffectValueTop(99), 99);
    EXPECT_EQ(SY77EffectValueTop(100), 100);
    EXPECT_EQ(SY77EffectValueText(99, 0), " 0");
    EXPECT_EQ(SY77EffectValueText(100, 100), " 100");
    EXPECT_EQ(SY77EffectTextValue(99, " 35 "), 35);
    EXPECT_EQ(SY77EffectTextValue(100, " 42.5"), 42);  // a half to the even neighbour
    EXPECT_EQ(SY77EffectTextValue(100, "abc"), 0);

    // Every offered value of every SY77 list reads back to itself.
    for (int code = 0; code <= 14; ++code) {
        for (int raw = 0; raw <= SY77EffectValueTop(code); ++raw) {
            EXPECT_EQ(SY77EffectTextValue(code, SY77EffectValueText(code, raw)), raw) << code << "/" << raw;
        }
    }

    // Values with no row, and codes that name no list.
    EXPECT_EQ(SY77EffectValueText(0, 37), "");
    EXPECT_EQ(SY77EffectValueText(0, 120), "");
    EXPECT_EQ(SY77EffectValueText(0, -1), "");  // row -1 is the top, not a value
    EXPECT_EQ(SY77EffectValueText(-1, 5), "");
    EXPECT_EQ(SY77EffectValueTop(-1), 0);
    EXPECT_EQ(SY77EffectTextValue(-1, " 5"), std::nullopt);
}

}  // namespace
}  // namespace corvane
