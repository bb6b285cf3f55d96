/*
 * Builds at compile time the value text lists and the scales of the numeric SY99 codes. Most SY77
 * lists and SY99 list 20 come from a rule of the row, and the rest are written out as literal
 * arrays. One constexpr function fills both tables into a single struct, and the two exported
 * tables are copied from it. A text longer than ValueText's twelve characters throws during
 * constant evaluation, so that list fails the build.
 */
#include "voicedata/effecttables/EffectValueTexts.h"

#include <span>

#include "base/NumberText.h"

namespace corvane {

namespace {

// A value with one decimal, from tenths: 3 -> "0.3", 100 -> "10.0".
constexpr ShortText OneDecimal(int tenths) {
    // Every caller passes a positive count, so tenths % 10 is one digit; 25 gives "2" from the
    // whole part with its first character dropped, then "." and "5", "2.5".
    ShortText text(DecimalTextAs<ShortText>(tenths / 10, 0).View().substr(1));
    text += '.';
    text += static_cast<char>('0' + tenths % 10);
    return text;
}

// The number text of whole / divisor for divisor 1 or 2: 5 / 2 -> " 2.5", 1 / 2 -> " .5".
constexpr ShortText Number(int whole, int divisor = 1) {
    // Halves become tenths, whole * 5 shown with one decimal: 3 gives 15 tenths, " 1.5".
    if (divisor == 2) return DecimalTextAs<ShortText>(whole * 5, 1);
    return DecimalTextAs<ShortText>(whole, 0);
}

// The SY77 delay lists: row 0 " 0.1", row r the number text of its value.
constexpr ShortText DelayText(int row, int whole, int divisor = 1) {
    // Row 0 shows " 0.1" instead of the rule's value, which for lists 3 and 4 would be " 0".
    if (row == 0) return ShortText(" 0.1");
    return Number(whole, divisor);
}

// clang-format off
constexpr std::string_view List1[] = {  // row -1 "14"
    " 1.25", " 1.6", " 2.0", " 2.5", " 3.15", " 4.0", " 5.0", " 6.0", " 7.0", " 8.0",
    " 9.0", " 10.0", " 11.0", " 12.0", " Thru",
};
// Unlike the other literal SY77 lists, this top is written with a leading blank.
constexpr std::string_view List5[] = {  // row -1 " 8"
    " Thru", " 160", " 250", " 315", " 400", " 500", " 630", " 800", " 1000",
};
constexpr std::string_view List7[] = {  // row -1 "1"
    " L > R", " L < R",
};
constexpr std::string_view List21[] = {  // row -1 "25"
    "1.0", "1.1", "1.2", "1.4", "1.6", "1.8", "2.0", "2.2", "2.5", "2.8",
    "3.2", "3.6", "4.0", "4.5", "5.0", "5.6", "6.3", "7.0", "8.0", "9.0",
    "10.0", "11.0", "12.0", "14.0", "16.0", "Thru",
};
// Rows 0-104 match the top "104"; rows 19 and 39 repeat the texts of rows 18 and 38.
constexpr std::string_view List22[] = {  // row -1 "104"
    "0.5", "0.8", "1.0", "1.3", "1.5", "1.8", "2.0", "2.3", "2.6", "2.8",
    "3.1", "3.6", "3.9", "4.1", "4.4", "4.6", "4.9", "5.2", "5.4", "5.4",
    "5.7", "5.9", "6.2", "6.5", "6.7", "7.0", "7.2", "7.5", "7.8", "8.0",
    "8.3", "8.6", "8.8", "9.1", "9.4", "9.6", "9.9", "10.2", "10.4", "10.4",
    "10.7", "11.0", "11.2", "11.5", "11.8", "12.1", "12.3", "12.6", "12.9", "13.1",
    "13.4", "13.7", "14.0", "14.2", "14.5", "14.8", "15.1", "15.4", "15.6", "15.9",
    "16.2", "16.5", "17.1", "17.3", "17.6", "17.9", "18.2", "18.5", "18.8", "19.1",
    "19.4", "19.7", "20.0", "20.2", "20.5", "20.8", "21.1", "21.4", "21.7", "22.0",
    "22.4", "22.7", "23.0", "23.3", "23.6", "23.9", "24.2", "24.5", "24.9", "25.2",
    "25.5", "25.8", "26.1", "26.5", "26.8", "27.1", "27.5", "27.8", "28.1", "28.5",
    "28.8", "29.2", "29.5", "29.9", "30.2",
};
constexpr std::string_view List23[] = {  // row -1 "31"
    "Thru", "32", "35", "40", "45", "50", "56", "63", "70", "80",
    "90", "100", "110", "125", "140", "160", "180", "200", "220", "250",
    "280", "315", "355", "400", "450", "500", "560", "630", "700", "800",
    "900", "1000",
};
constexpr std::string_view List24[] = {  // row -1 "5"
    "S-Hall", "L_Hall", "Random", "Reverse", "Plate", "Spring",
};
constexpr std::string_view List25[] = {  // row -1 "1"
    "Type A", "Type B",
};
constexpr std::string_view List26[] = {  // row -1 "15"
    ".500", ".630", ".800", "1.0", "1.2", "1.6", "2.0", "2.5", "3.2", "4.0",
    "5.0", "6.3", "8.0", "10.0", "12.0", "16.0",
};
// Rows 0-51 match the top "51".
constexpr std::string_view List27[] = {  // row -1 "51"
    "2", "3", "4", "5", "6", "7", "8", "11", "12", "14",
    "17", "21", "24", "28", "34", "43", "49", "57", "68", "85",
    "97", "114", "137", "170", "195", "230", "280", "340", "390", "450",
    "550", "680", "780", "910", "1100", "1400", "1600", "1800", "2200", "2700",
    "3100", "3600", "4400", "5400", "6200", "7200", "8700", "11000", "12500", "14500",
    "17500", "22000",
};
constexpr std::string_view List28[] = {  // row -1 "1"
    "0:M.Freq", "1:M.Dep",
};
constexpr std::string_view List29[] = {  // row -1 "2"
    "0:Low", "1:Mid", "2:High",
};
constexpr std::string_view List30[] = {  // row -1 "34"
    ".125", ".160", ".200", ".250", ".280", ".315", ".355", ".400", ".500", ".560",
    ".630", ".700", ".800", ".900", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0",
    "2.2", "2.5", "2.8", "3.2", "3.6", "4.0", "5.0", "5.6", "6.3", "7.0",
    "8.0", "9.0", "10.0", "12.0", "14.0",
};
constexpr std::string_view List31[] = {  // row -1 "14"
    ".315", ".400", ".500", ".630", ".800", ".900", "1.0", "1.2", "1.6", "2.0",
    "2.5", "3.2", "4.0", "5.0", "6.3",
};
constexpr std::string_view List32[] = {  // row -1 "18"
    ".032", ".040", ".050", ".063", ".080", ".100", ".125", ".160", ".200", ".250",
    ".315", ".400", ".500", ".630", ".800", "1.0", "1.2", "1.6", "2.0",
};
// clang-format on

struct LiteralList {
    int list;
    // Copied as is into row -1, so its blanks are kept.
    std::string_view top;  // row -1
    std::span<const std::string_view> texts;
};

// No number here appears among the rule lists of Build_Effect_Value_Texts, so each list is written
// once and lists 15-19 stay empty.
constexpr LiteralList LiteralLists[] = {
    {1, "14", List1},   {5, " 8", List5},  {7, "1", List7},    {21, "25", List21}, {22, "104", List22},
    {23, "31", List23}, {24, "5", List24}, {25, "1", List25},  {26, "15", List26}, {27, "51", List27},
    {28, "1", List28},  {29, "2", List29}, {30, "34", List30}, {31, "14", List31}, {32, "18", List32},
};

// The full scale of each numeric SY99 code.
struct Scale {
    int code;
    float value;
};
// Codes not listed, such as 52 or 69, keep scale 0 and so get 0 slider steps. The display code
// widens each float to double before dividing, and its rounding absorbs the float error: code 51
// gives 5.8 / 0.05, about 116, and then 116 steps.
constexpr Scale Scales[] = {
    {50, 40.0f},   {51, 5.8f},    {55, 0.7f},   {56, 1.0f},   {57, 5.0f},   {58, 20.0f},  {59, 100.0f},
    {60, 200.0f},  {61, 400.0f},  {62, 320.0f}, {63, 640.0f}, {64, 650.0f}, {65, 680.0f}, {66, 800.0f},
    {67, 1300.0f}, {68, 1360.0f}, {70, 5.0f},   {71, 19.0f},  {75, 4.0f},   {76, 10.0f},  {77, 30.0f},
    {78, 99.0f},   {79, 100.0f},  {80, 12.0f},  {85, 6.0f},   {86, 24.0f},  {87, 99.0f},  {88, 100.0f},
};

struct EffectValueTables {
    EffectValueTextTable texts;
    EffectValueScaleTable scale;
};

// Rows first.. of a list by a rule of the row: text(row).
template <class Rule>
constexpr void WriteRule(EffectValueTextTable& texts, int list, int top, int first, int last, Rule text) {
    // Row -1 is the top as a number text with its first character dropped, 36 giving "36". Rows
    // first to last take the rule's text.
    texts.At(list, ValueTextTopRow) = ValueText(DecimalTextAs<ShortText>(top, 0).View().substr(1));
    for (int row = first; row <= last; ++row) texts.At(list, row) = ValueText(text(row));
}

// The reverb times of SY77 list 0 and SY99 list 20, in tenths of a second, by row.
constexpr int SY77ReverbTenths(int row) {
    // Row 36, the last row of list 0, gives 80 + 20 = 100 tenths, shown as " 10.0".
    if (row <= 17) return 3 + row;              // 0.3-2.0 by 0.1
    if (row <= 27) return 22 + 2 * (row - 18);  // 2.2-4.0 by 0.2
    if (row <= 33) return 45 + 5 * (row - 28);  // 4.5-7.0 by 0.5
    return 80 + 10 * (row - 34);                // 8.0, 9.0, 10.0
}
constexpr int SY99ReverbTenths(int row) {
    // Row 69, the last row of list 20, gives 250 + 50 = 300 tenths, "30.0".
    if (row <= 47) return 3 + row;                // 0.3-5.0 by 0.1
    if (row <= 57) return 55 + 5 * (row - 48);    // 5.5-10.0 by 0.5
    if (row <= 67) return 110 + 10 * (row - 58);  // 11.0-20.0 by 1
    return 250 + 50 * (row - 68);                 // 25.0, 30.0
}

}  // namespace

// Lists 0-14 and 20-32 with their row -1, and the 28 scale values.
constexpr EffectValueTables Build_Effect_Value_Texts() {
    EffectValueTables t;
    auto& x = t.texts;
    // SY77 lists: a leading blank, or a minus sign for a negative number.
    WriteRule(x, 0, 36, 0, 36, [](int r) { return " " + OneDecimal(SY77ReverbTenths(r)); });
    // List 2 offers 0-50 but holds 101 rows, 0-100, each showing its own row number.
    WriteRule(x, 2, 50, 0, 100, [](int r) { return DelayText(r, r); });
    WriteRule(x, 3, 75, 0, 75, [](int r) { return DelayText(r, 4 * r); });
    WriteRule(x, 4, 38, 0, 38, [](int r) { return DelayText(r, 4 * r); });
    WriteRule(x, 6, 27, 0, 27, [](int r) { return " " + OneDecimal(5 + r); });
    // Row 0 gives -12 and row 12 gives +12, so the list runs -12 to +12 in steps of 2.
    WriteRule(x, 8, 12, 0, 12, [](int r) { return Number(2 * r - 12); });
    // Row 0 shows " 0.2" and row 99 shows " 20.0".
    WriteRule(x, 9, 99, 0, 99, [](int r) { return " " + OneDecimal(2 * (r + 1)); });
    WriteRule(x, 10, 74, 0, 74, [](int r) { return " " + OneDecimal(2 * (r + 1)); });
    // Rows 0-16 show -8 to +8.
    WriteRule(x, 11, 16, 0, 16, [](int r) { return Number(r - 8); });
    WriteRule(x, 12, 9, 0, 9, [](int r) { return " " + OneDecimal(r + 1); });
    WriteRule(x, 13, 12, 0, 12, [](int r) { return Number(r); });
    // Halves: row 100 gives 500 tenths, " 50.0", and row 0 shows " 0.1".
    WriteRule(x, 14, 100, 0, 100, [](int r) { return DelayText(r, r, 2); });
    // SY99 lists: no leading blank.
    WriteRule(x, 20, 69, 0, 69, [](int r) { return OneDecimal(SY99ReverbTenths(r)); });
    // Each literal list overwrites its top with the literal text, which keeps the blanks.
    for (const LiteralList& list : LiteralLists) {
        x.At(list.list, ValueTextTopRow) = list.top;
        for (std::size_t row = 0; row < list.texts.size(); ++row)
            x.At(list.list, static_cast<int>(row)) = list.texts[row];
    }
    // Only the 28 listed codes get a scale; every other entry stays 0.
    for (const Scale& s : Scales) t.scale.At(s.code) = s.value;
    return t;
}

namespace {
// Evaluated once during compilation; the two exported tables below are copies of its members.
constexpr EffectValueTables BuiltValueTables = Build_Effect_Value_Texts();
}  // namespace

constexpr EffectValueTextTable EffectValueText = BuiltValueTables.texts;
constexpr EffectValueScaleTable EffectValueScale = BuiltValueTables.scale;

}  // namespace corvane
