// The algorithm charts as data: what each chart joins, and the declared box
// places, which must keep every box on its page and apart from the others.
#include <gtest/gtest.h>

#include "editors/algorithm/AlgorithmCharts.h"
#include "editors/algorithm/AlgorithmTable.h"

namespace corvane {
namespace {

class AlgorithmChartsTest : public testing::Test {
protected:
    void SetUp() override { Initialise_Algorithm_Table(); }
};

std::vector<ChartLine> Lines(std::initializer_list<std::pair<int, int>> pairs) {
    std::vector<ChartLine> out;
    for (const auto& [from, to] : pairs) out.push_back({from, to});
    return out;
}

TEST_F(AlgorithmChartsTest, EachChartJoinsWhatTheTableNames) {
    struct Case {
        int algorithm;
        std::vector<ChartLine> lines;
        std::vector<int> loops;
        std::vector<int> openInputs;
    };
    const Case cases[] = {
        {1, Lines({{6, 5}, {5, 4}, {4, 3}, {3, 2}, {2, 1}}), {}, {}},
        {2, Lines({{5, 4}, {4, 3}, {3, 2}, {2, 1}}), {}, {4}},
        {19, Lines({{3, 2}, {6, 2}, {2, 1}}), {6}, {1}},
        {36, Lines({{5, 4}, {2, 1}, {3, 1}}), {3}, {4}},
        // Operator 6 loops through both its buses; operator 5 through bus 2.
        {43, Lines({{6, 5}, {5, 4}, {6, 4}, {5, 3}, {6, 3}, {5, 2}, {6, 2}, {5, 1}, {6, 1}}), {6, 6, 5}, {}},
        {44, Lines({{6, 5}, {6, 4}, {6, 3}, {6, 2}, {6, 1}}), {6}, {}},
        {45, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        const AlgorithmChart chart = Algorithm_Chart(c.algorithm);
        EXPECT_EQ(chart.lines, c.lines);
        EXPECT_EQ(chart.loops, c.loops);
        EXPECT_EQ(chart.openInputs, c.openInputs);
    }
}

// Every line joins a modulator drawn above the operator it feeds.
TEST_F(AlgorithmChartsTest, EveryLineRunsDownFromTheModulator) {
    for (int a = 1; a <= AlgorithmCount; ++a)
        for (const ChartLine& l : Algorithm_Chart(a).lines)
            EXPECT_LT(ChartBox(a, l.from).top, ChartBox(a, l.to).top) << a << ": " << l.from << "-" << l.to;
}

TEST_F(AlgorithmChartsTest, NoBoxesOverlapOrLeaveTheirPageAndEachNumberStandsBelowItsChart) {
    struct Rect {
        int left, top, right, bottom;
    };
    const auto overlap = [](const Rect& x, const Rect& y) {
        return x.left < y.right && y.left < x.right && x.top < y.bottom && y.top < x.bottom;
    };
    std::vector<std::vector<Rect>> onPage(ChartPageCount);
    for (int a = 1; a <= AlgorithmCount; ++a) {
        const int p = ChartPageOf(a);
        ASSERT_GE(p, 0) << a;
        const ChartPage& page = ChartPages[static_cast<std::size_t>(p)];
        for (int n = 1; n <= OperatorCount; ++n) {
            const ChartPoint b = ChartBox(a, n);
            const Rect r{b.left, b.top, b.left + ChartBoxSize, b.top + ChartBoxSize};
            EXPECT_TRUE(r.left > 0 && r.top > 0 && r.right < page.width && r.bottom < page.height)
                << a << " operator " << n;
            for (const Rect& other : onPage[static_cast<std::size_t>(p)])
                EXPECT_FALSE(overlap(r, other)) << a << " operator " << n;
            onPage[static_cast<std::size_t>(p)].push_back(r);
        }
        const ChartLabel number = ChartNumberPlace(a);
        EXPECT_LE(number.at.top + ChartNumberHeight, page.height) << a;
        onPage[static_cast<std::size_t>(p)].push_back(
            {number.at.left, number.at.top, number.at.left + number.width, number.at.top + ChartNumberHeight});
    }
    for (const ChartHeading& h : ChartHeadings) {
        const Rect r{h.at.left, h.at.top, h.at.left + 1200, h.at.top + ChartNumberHeight};
        for (const Rect& other : onPage[static_cast<std::size_t>(h.page)]) EXPECT_FALSE(overlap(r, other)) << h.text;
    }
}

TEST_F(AlgorithmChartsTest, ThePagesHoldTheAlgorithmsByCarrierCount) {
    EXPECT_EQ(ChartPageOf(1), 0);
    EXPECT_EQ(ChartPageOf(20), 0);
    EXPECT_EQ(ChartPageOf(21), 1);
    EXPECT_EQ(ChartPageOf(36), 1);
    EXPECT_EQ(ChartPageOf(37), 2);
    EXPECT_EQ(ChartPageOf(45), 2);
    EXPECT_EQ(ChartPageOf(0), -1);
    EXPECT_EQ(ChartPageOf(46), -1);
}

TEST_F(AlgorithmChartsTest, TheWindowTakesItsPagesSizePlusItsControlsAndCentresThem) {
    EXPECT_EQ(Chart_Window_Place(2, 9000), (ChartWindowPlace{3000, 10, 4185, 6840, 517.5, 1320}));
    EXPECT_EQ(Chart_Window_Place(0, 9000), (ChartWindowPlace{3000, 10, 6615, 6960, 1732.5, 2535}));
    EXPECT_EQ(Chart_Window_Place(1, 0).height, 5550 + 1350);
}

}  // namespace
}  // namespace corvane
