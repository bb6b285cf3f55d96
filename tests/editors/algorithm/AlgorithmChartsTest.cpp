// The algorithm charts as data: what each chart joins, and the declared box
// places, which must keep every box on its page and apart from the others,
// and every line clear of the boxes it does not join.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "editors/algorithm/AlgorithmCharts.h"
#include "editors/algorithm/AlgorithmTable.h"

namespace corvane {
namespace {

class AlgorithmChartsTest : public testing::Test {
protected:
    void SetUp() override { Initialise_Algorithm_Table(); }
};

// "65 54": operator 6 modulates 5, and 5 modulates 4.
std::vector<ChartLine> ChartLines(std::string_view pairs) {
    std::vector<ChartLine> out;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 3) out.push_back({pairs[i] - '0', pairs[i + 1] - '0'});
    std::sort(out.begin(), out.end(),
              [](const ChartLine& x, const ChartLine& y) { return std::pair(x.from, x.to) < std::pair(y.from, y.to); });
    return out;
}

std::vector<int> ChartOperators(std::string_view digits) {
    std::vector<int> out;
    for (const char c : digits) out.push_back(c - '0');
    std::sort(out.begin(), out.end());
    return out;
}

// The carriers each page heads its charts with.
int PageCarriers(int algorithm) {
    if (algorithm <= 20) return 1;
    if (algorithm <= 36) return 2;
    if (algorithm <= 42) return 3;
    return algorithm - 39;
}

// Every algorithm's chart: which operator modulates which, the loops of the
// self-feedback inputs (two at operator 6 of algorithm 43), and the carriers.
// An input of code 144 takes operator n + 1 and, as "OPa", the operators
// whose outputs the algorithm collects before operator n: 6 into 4 in
// algorithm 2, 3 to 6 into 1 in algorithm 20, 4 to 6 into 2 in algorithm 29,
// whose operator 2 is a carrier that also modulates operator 1.
TEST_F(AlgorithmChartsTest, EveryChartJoinsEveryOperatorTheAlgorithmConnects) {
    struct Case {
        int algorithm;
        const char* lines;
        const char* loops;
        const char* carriers;
    };
    // clang-format off
    const Case cases[] = {
        {1, "65 54 43 32 21", "", "1"},
        {2, "54 64 43 32 21", "", "1"},
        {3, "54 43 63 32 21", "", "1"},
        {4, "54 43 32 62 21", "", "1"},
        {5, "54 43 32 21 61", "", "1"},
        {6, "43 63 53 32 21", "", "1"},
        {7, "65 43 32 52 21", "", "1"},
        {8, "43 32 62 52 21", "", "1"},
        {9, "54 64 32 42 21", "", "1"},
        {10, "65 43 32 21 51", "", "1"},
        {11, "43 32 21 61 51", "", "1"},
        {12, "54 64 43 21 31", "", "1"},
        {13, "54 43 63 21 31", "", "1"},
        {14, "32 62 52 42 21", "", "1"},
        {15, "43 63 53 21 31", "", "1"},
        {16, "54 32 21 61 41", "", "1"},
        {17, "54 64 32 21 41", "", "1"},
        {18, "32 21 61 51 41", "", "1"},
        {19, "32 62 21 51 41", "6", "1"},
        {20, "21 61 51 41 31", "", "1"},
        {21, "65 54 43 32", "", "12"},
        {22, "54 64 43 32", "", "12"},
        {23, "54 43 63 32", "", "12"},
        {24, "54 43 32 62", "", "12"},
        {25, "43 63 53 32", "", "12"},
        {26, "65 43 32 52", "", "12"},
        {27, "43 32 62 52", "", "12"},
        {28, "54 64 32 42", "", "12"},
        {29, "32 62 52 42 21", "", "12"},
        {30, "65 54 43 21", "", "13"},
        {31, "54 64 43 21", "", "13"},
        {32, "54 43 63 21", "", "13"},
        {33, "43 63 53 21", "", "13"},
        {34, "65 54 32 21", "", "14"},
        {35, "54 64 32 21", "", "14"},
        {36, "54 64 21 31", "3", "14"},
        {37, "65 54 43", "", "123"},
        {38, "54 64 43", "", "123"},
        {39, "54 43 63", "", "123"},
        {40, "65 54 32 31", "3", "124"},
        {41, "54 64 32 31", "3", "124"},
        {42, "65 43 21", "", "135"},
        {43, "65 54 64 53 63 52 62 51 61", "665", "1234"},
        {44, "65 64 63 62 61", "6", "12345"},
        {45, "", "", "123456"},
    };
    // clang-format on
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(AlgorithmCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        const AlgorithmChart chart = Algorithm_Chart(c.algorithm);
        std::vector<ChartLine> lines = chart.lines;
        std::sort(lines.begin(), lines.end(), [](const ChartLine& x, const ChartLine& y) {
            return std::pair(x.from, x.to) < std::pair(y.from, y.to);
        });
        EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << "a line drawn twice";
        EXPECT_EQ(lines, ChartLines(c.lines));
        std::vector<int> loops = chart.loops;
        std::sort(loops.begin(), loops.end());
        EXPECT_EQ(loops, ChartOperators(c.loops));
        std::vector<int> carriers = chart.carriers;
        std::sort(carriers.begin(), carriers.end());
        EXPECT_EQ(carriers, ChartOperators(c.carriers));
        EXPECT_EQ(static_cast<int>(carriers.size()), PageCarriers(c.algorithm));
        // Every operator but a carrier modulates another.
        for (int n = 1; n <= OperatorCount; ++n) {
            const bool modulates =
                std::any_of(lines.begin(), lines.end(), [n](const ChartLine& l) { return l.from == n; });
            const bool carrier = std::find(carriers.begin(), carriers.end(), n) != carriers.end();
            EXPECT_TRUE(modulates || carrier) << "operator " << n << " joined to nothing";
        }
    }
}

// Every line joins a modulator drawn above the operator it feeds.
TEST_F(AlgorithmChartsTest, EveryLineRunsDownFromTheModulator) {
    for (int a = 1; a <= AlgorithmCount; ++a)
        for (const ChartLine& l : Algorithm_Chart(a).lines)
            EXPECT_LT(ChartBox(a, l.from).top, ChartBox(a, l.to).top) << a << ": " << l.from << "-" << l.to;
}

// Whether the segment from (x0, y0) to (x1, y1) runs inside the box whose
// top-left corner is `b` (its edges not counted).
bool CrossesBox(double x0, double y0, double x1, double y1, ChartPoint b) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - (b.left + 1), (b.left + ChartBoxSize - 1) - x0, y0 - (b.top + 1),
                         (b.top + ChartBoxSize - 1) - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

// Each line from the bottom of its modulator's box to the top of the box it
// feeds, and each carrier's drop to the output bar, passes no other box of
// its page, so that every joint the chart shows is one the algorithm has.
TEST_F(AlgorithmChartsTest, NoLineRunsBehindABox) {
    constexpr double half = ChartBoxSize / 2.0;
    for (int a = 1; a <= AlgorithmCount; ++a) {
        SCOPED_TRACE(a);
        const AlgorithmChart chart = Algorithm_Chart(a);
        struct Segment {
            int from, to;  // the operators at its ends (0: the output bar)
            double x0, y0, x1, y1;
        };
        std::vector<Segment> segments;
        for (const ChartLine& l : chart.lines) {
            const ChartPoint f = ChartBox(a, l.from), t = ChartBox(a, l.to);
            segments.push_back({l.from, l.to, f.left + half, f.top + 1.0 * ChartBoxSize, t.left + half, 1.0 * t.top});
        }
        for (const int n : chart.carriers) {
            const ChartPoint b = ChartBox(a, n);
            segments.push_back(
                {n, 0, b.left + half, b.top + 1.0 * ChartBoxSize, b.left + half, 1.0 * ChartOutputLevel(a)});
        }
        for (int other = 1; other <= AlgorithmCount; ++other) {
            if (ChartPageOf(other) != ChartPageOf(a)) continue;
            for (int n = 1; n <= OperatorCount; ++n) {
                for (const Segment& sg : segments) {
                    if (other == a && (n == sg.from || n == sg.to)) continue;
                    EXPECT_FALSE(CrossesBox(sg.x0, sg.y0, sg.x1, sg.y1, ChartBox(other, n)))
                        << sg.from << "-" << sg.to << " runs behind operator " << n << " of algorithm " << other;
                }
            }
        }
    }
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
    EXPECT_EQ(Chart_Window_Place(1, 0), (ChartWindowPlace{0, 10, 5310, 5550 + 1350, 1080, 1882.5}));
}

}  // namespace
}  // namespace corvane
