// The algorithm editor's rows held to the synthesizer's addressing written
// out here by hand: the cell each row serves, the group and parameter it is
// sent with, the bytes of the 357-byte AFM element record it reads (operator
// 6's block at 0, operator 1's at 225, the algorithm at 270) and the range it
// offers. A row pointing at a neighbouring parameter reads and writes that
// parameter's bytes consistently, so the round trip through the simulator
// cannot see it; this table can.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editors/algorithm/AlgorithmCells.h"
#include "voicedata/ParamChange.h"

namespace corvane {
namespace {

struct HandRow {
    const char* name;
    int cell;
    int group;
    int parameter;
    std::vector<std::pair<int, int>> bits;  // the record bytes the row reads, each with its bits
    int low, high;
};

// clang-format off
const HandRow HandRows[] = {
    {"Algorithm Number",        90,   5,  0, {{270, 0x7F}},               1,  45},
    // Operator n, group 6 + 16 x (6 - n); parameter 19 carries byte 19 as
    // its high byte and byte 20 as its low byte.
    {"Osc Input Source",        71, 86, 19, {{244, 0x7F}, {245, 0x7F}},  0, 255},
    {"Osc Input Source",        70, 70, 19, {{199, 0x7F}, {200, 0x7F}},  0, 255},
    {"Osc Input Source",        69, 54, 19, {{154, 0x7F}, {155, 0x7F}},  0, 255},
    {"Osc Input Source",        68, 38, 19, {{109, 0x7F}, {110, 0x7F}},  0, 255},
    {"Osc Input Source",        67, 22, 19, {{64, 0x7F}, {65, 0x7F}},    0, 255},
    {"Osc Input Source",        66,  6, 19, {{19, 0x7F}, {20, 0x7F}},    0, 255},
    {"Osc Output Destination",  77, 86, 20, {{246, 0x7F}},               0, 127},
    {"Osc Output Destination",  76, 70, 20, {{201, 0x7F}},               0, 127},
    {"Osc Output Destination",  75, 54, 20, {{156, 0x7F}},               0, 127},
    {"Osc Output Destination",  74, 38, 20, {{111, 0x7F}},               0, 127},
    {"Osc Output Destination",  73, 22, 20, {{66, 0x7F}},                0, 127},
    {"Osc Output Destination",  72,  6, 20, {{21, 0x7F}},                0, 127},
    {"Osc Input Volume",        83, 86, 21, {{247, 0x7F}},               0, 127},
    {"Osc Input Volume",        82, 70, 21, {{202, 0x7F}},               0, 127},
    {"Osc Input Volume",        81, 54, 21, {{157, 0x7F}},               0, 127},
    {"Osc Input Volume",        80, 38, 21, {{112, 0x7F}},               0, 127},
    {"Osc Input Volume",        79, 22, 21, {{67, 0x7F}},                0, 127},
    {"Osc Input Volume",        78,  6, 21, {{22, 0x7F}},                0, 127},
    // The input levels: bits 0-2 (input 1) and 3-5 (input 2) of byte 22.
    {"Level",                   36, 86, 21, {{247, 0x07}},               0,   7},
    {"Level",                   37, 70, 21, {{202, 0x07}},               0,   7},
    {"Level",                   38, 54, 21, {{157, 0x07}},               0,   7},
    {"Level",                   39, 38, 21, {{112, 0x07}},               0,   7},
    {"Level",                   40, 22, 21, {{67, 0x07}},                0,   7},
    {"Level",                   41,  6, 21, {{22, 0x07}},                0,   7},
    {"Level",                   48, 86, 21, {{247, 0x38}},               0,   7},
    {"Level",                   49, 70, 21, {{202, 0x38}},               0,   7},
    {"Level",                   50, 54, 21, {{157, 0x38}},               0,   7},
    {"Level",                   51, 38, 21, {{112, 0x38}},               0,   7},
    {"Level",                   52, 22, 21, {{67, 0x38}},                0,   7},
    {"Level",                   53,  6, 21, {{22, 0x38}},                0,   7},
};
// clang-format on

// What the row shows for an element record.
std::optional<int> AlgorithmRowShown(const EditorCell& row, const AfmElement& e) {
    const auto stored =
        ReadElementParamValue(e.b, row.address.group, row.address.sub1, row.address.sub2, row.address.parameter);
    return stored ? std::optional<int>(DecodeCell(row.codec, *stored)) : std::nullopt;
}

// The record bytes whose change changes what the row shows, each with the
// bits that do.
std::vector<std::pair<int, int>> AlgorithmRowBitsRead(const EditorCell& row) {
    std::vector<std::pair<int, int>> read;
    const auto base = AlgorithmRowShown(row, AfmElement{});
    for (int k = 0; k < static_cast<int>(AfmElement::Size); ++k) {
        int mask = 0;
        for (int bit = 0; bit < 7; ++bit) {
            AfmElement e;
            e[static_cast<std::size_t>(k)] = static_cast<Byte>(1 << bit);
            if (AlgorithmRowShown(row, e) != base) mask |= 1 << bit;
        }
        if (mask != 0) read.emplace_back(k, mask);
    }
    return read;
}

const EditorCell* AlgorithmRowOfCell(int cell) {
    for (const EditorCell& c : AlgorithmEditorCells())
        if (c.call[0] == cell) return &c;
    return nullptr;
}

TEST(AlgorithmCellsTest, EveryRowSendsAndReadsTheParameterOfItsCell) {
    ASSERT_EQ(AlgorithmEditorCells().size(), std::size(HandRows));
    for (const HandRow& h : HandRows) {
        SCOPED_TRACE(testing::Message() << h.name << ", cell " << h.cell);
        const EditorCell* row = AlgorithmRowOfCell(h.cell);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::string(row->name), h.name);
        EXPECT_EQ(row->address.group, h.group);
        EXPECT_EQ(row->address.sub1, 0);
        EXPECT_EQ(row->address.sub2, 0);
        EXPECT_EQ(row->address.parameter, h.parameter);
        EXPECT_EQ(row->low, h.low);
        EXPECT_EQ(row->high, h.high);
        EXPECT_EQ(AlgorithmRowBitsRead(*row), h.bits);
    }
}

// What each kind of row shows for the bytes it reads.
TEST(AlgorithmCellsTest, RowsShowTheirBytesAsTheWindowShowsThem) {
    AfmElement e;
    e[270] = 42;    // algorithm 43
    e[244] = 1;     // operator 1: input 2 code 8 in byte 19 ...
    e[245] = 0x0A;  // ... and noise at input 1
    e[246] = 0x13;
    e[247] = 0x5D;  // bit 6, input 2 level 3, input 1 level 5
    struct Case {
        int cell;
        int shown;
    };
    for (const Case& c :
         {Case{90, 43}, Case{71, 128 + 0x0A}, Case{77, 0x13}, Case{83, 0x5D}, Case{36, 5}, Case{48, 3}}) {
        SCOPED_TRACE(c.cell);
        const EditorCell* row = AlgorithmRowOfCell(c.cell);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(AlgorithmRowShown(*row, e), c.shown);
    }
}

}  // namespace
}  // namespace corvane
