// The effect value lists entry by entry, against the lists written out by hand.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "voicedata/effecttables/EffectValueTexts.h"
#include "voicedata/effecttables/ListedValueTexts.h"

namespace corvane {
namespace {

// Each listed list: row -1, every row in order, and nothing after its last
// row up to the table's end. The lists not listed (15-19) are empty.
TEST(EffectValueTexts, EveryTextOfEveryListAsListed) {
    std::set<int> listed;
    for (const test::ListedValueTexts& l : test::ListedEffectValueTexts) {
        SCOPED_TRACE(testing::Message() << "list " << l.list);
        EXPECT_TRUE(listed.insert(l.list).second) << "listed twice";
        EXPECT_EQ(std::string_view(EffectValueText(l.list, -1)), l.top);
        const int rows = static_cast<int>(l.rows.size());
        for (int row = 0; row < rows; ++row)
            EXPECT_EQ(std::string_view(EffectValueText(l.list, row)), l.rows[static_cast<std::size_t>(row)])
                << "row " << row;
        for (int row = rows; row <= 105; ++row)
            EXPECT_EQ(std::string_view(EffectValueText(l.list, row)), "") << "row " << row;
    }
    for (int list = 0; list <= 32; ++list) {
        const bool sy77 = list <= 14, sy99 = list >= 20;
        EXPECT_EQ(listed.count(list), sy77 || sy99 ? 1u : 0u) << "list " << list;
        if (sy77 || sy99) continue;
        for (int row = -1; row <= 105; ++row)
            EXPECT_EQ(std::string_view(EffectValueText(list, row)), "") << "list " << list << " row " << row;
    }
}

}  // namespace
}  // namespace corvane
