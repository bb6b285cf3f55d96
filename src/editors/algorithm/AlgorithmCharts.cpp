/*
 * Works out the algorithm charts: fixed box places for the six operators of each of 45 algorithms
 * over three pages, and, for one algorithm, the modulation lines, feedback loops and carriers
 * drawn between those boxes. Algorithm_Chart loads a routing grid with the algorithm's default
 * output destinations and reads the source texts the grid then holds. The box, output-level and
 * number-place functions give the geometry from the Boxes table. ChartPageOf and
 * Chart_Window_Place pick the page an algorithm belongs to and the window for that page.
 */
#include "editors/algorithm/AlgorithmCharts.h"

#include <algorithm>
#include <vector>

#include "editors/algorithm/AlgorithmTable.h"
#include "editors/algorithm/RoutingGrid.h"

namespace corvane {

// Each page's width and height, then the first and last algorithm it shows: 1-20, 21-36 and 37-45,
// with no gap, so ChartPageOf finds every algorithm from 1 to 45.
const std::array<ChartPage, ChartPageCount> ChartPages = {{
    {6615, 5610, 1, 20},
    {5310, 5550, 21, 36},
    {4185, 5490, 37, 45},
}};

const std::array<ChartHeading, 6> ChartHeadings = {{
    {0, "1 Carrier", {217, 30}},
    {1, "2 Carriers", {450, 30}},
    {2, "3 Carriers", {532, 30}},
    {2, "4 Carriers", {855, 2850}},
    {2, "5 Carriers", {2040, 2850}},
    {2, "6 Carriers", {1312, 4500}},
}};

namespace {

// Added to the output level so that the number label sits just under the output bar.
constexpr int NumberGap = 15;  // the algorithm's number below its output bar

// The bits of a default output destination beyond its bus that put the
// operator's output on the algorithm's sum: 04h alone starts the sum anew,
// with 10h it adds the output to the sum.
constexpr int ToSum = 0x04;
constexpr int AddToSum = 0x10;

// The operators on the algorithm's sum when the walk from operator 6 down
// reaches operator `reached` (0: after operator 1), in the order they came.
std::vector<int> SummedBefore(int algorithm, int reached) {
    std::vector<int> sum;
    // Walks from operator 6 down. For example, with destinations 04h on 6, 14h on 5 and 04h on 4,
    // the sum is [6], then [6, 5], then [4] once operator 4 starts it anew, so SummedBefore(a, 3)
    // is [4].
    for (int n = OperatorCount; n > reached; --n) {
        const int destination = AlgorithmOutputDestination(algorithm, n);
        if ((destination & ToSum) == 0) continue;
        // Without 10h the operator replaces what was summed so far rather than adding to it;
        // without 04h it leaves the sum untouched.
        if ((destination & AddToSum) == 0) sum.clear();
        sum.push_back(n);
    }
    return sum;
}

// The boxes of operators 1 to 6 of each algorithm: carriers at the bottom,
// each modulator above the operator it feeds with its own modulators spread
// above it, one feeding several above the middle of them (or beside them,
// clear of the lines of another); a carrier that also modulates another
// (algorithm 29's operator 2) above and beside the carrier it feeds, so
// that its drop to the output bar passes it.
constexpr std::array<std::array<ChartPoint, 6>, 45> Boxes = {{
    {{{217, 1830}, {217, 1530}, {217, 1230}, {217, 930}, {217, 630}, {217, 330}}},           // 1
    {{{727, 1830}, {727, 1530}, {727, 1230}, {727, 930}, {862, 630}, {592, 630}}},           // 2
    {{{1372, 1830}, {1372, 1530}, {1372, 1230}, {1507, 930}, {1507, 630}, {1237, 930}}},     // 3
    {{{2017, 1830}, {2017, 1530}, {2152, 1230}, {2152, 930}, {2152, 630}, {1882, 1230}}},    // 4
    {{{2662, 1830}, {2797, 1530}, {2797, 1230}, {2797, 930}, {2797, 630}, {2527, 1530}}},    // 5
    {{{3442, 1830}, {3442, 1530}, {3442, 1230}, {3712, 930}, {3442, 930}, {3172, 930}}},     // 6
    {{{4222, 1830}, {4222, 1530}, {4357, 1230}, {4357, 930}, {4087, 1230}, {4087, 930}}},    // 7
    {{{5002, 1830}, {5002, 1530}, {5272, 1230}, {5272, 930}, {5002, 1230}, {4732, 1230}}},   // 8
    {{{5917, 1830}, {5917, 1530}, {6187, 1230}, {5782, 1230}, {5917, 930}, {5647, 930}}},    // 9
    {{{645, 3240}, {780, 2940}, {780, 2640}, {780, 2340}, {510, 2940}, {510, 2640}}},        // 10
    {{{1425, 3240}, {1695, 2940}, {1695, 2640}, {1695, 2340}, {1425, 2940}, {1155, 2940}}},  // 11
    {{{2340, 3240}, {2610, 2940}, {2205, 2940}, {2205, 2640}, {2340, 2340}, {2070, 2340}}},  // 12
    {{{3255, 3240}, {3525, 2940}, {3120, 2940}, {3255, 2640}, {3255, 2340}, {2985, 2640}}},  // 13
    {{{4305, 3240}, {4305, 2940}, {4710, 2640}, {4440, 2640}, {4170, 2640}, {3900, 2640}}},  // 14
    {{{5490, 3240}, {5895, 2940}, {5355, 2940}, {5625, 2640}, {5355, 2640}, {5085, 2640}}},  // 15
    {{{832, 4350}, {1102, 4050}, {1102, 3750}, {832, 4050}, {832, 3750}, {562, 4050}}},      // 16
    {{{1747, 4350}, {2017, 4050}, {2017, 3750}, {1612, 4050}, {1747, 3750}, {1477, 3750}}},  // 17
    {{{2797, 4350}, {3202, 4050}, {3202, 3750}, {2932, 4050}, {2662, 4050}, {2392, 4050}}},  // 18
    {{{3982, 4350}, {4252, 4050}, {4447, 3780}, {3847, 4050}, {3577, 4050}, {4117, 3780}}},  // 19
    {{{5302, 4350}, {5842, 4050}, {5572, 4050}, {5302, 4050}, {5032, 4050}, {4762, 4050}}},  // 20
    {{{450, 1530}, {720, 1530}, {720, 1230}, {720, 930}, {720, 630}, {720, 330}}},           // 21
    {{{1095, 1530}, {1500, 1530}, {1500, 1230}, {1500, 930}, {1635, 630}, {1365, 630}}},     // 22
    {{{2010, 1530}, {2415, 1530}, {2415, 1230}, {2550, 930}, {2550, 630}, {2280, 930}}},     // 23
    {{{2925, 1530}, {3330, 1530}, {3465, 1230}, {3465, 930}, {3465, 630}, {3195, 1230}}},    // 24
    {{{3840, 1530}, {4380, 1530}, {4380, 1230}, {4650, 930}, {4380, 930}, {4110, 930}}},     // 25
    {{{180, 2940}, {585, 2940}, {720, 2640}, {720, 2340}, {450, 2640}, {450, 2340}}},        // 26
    {{{1095, 2940}, {1635, 2940}, {1905, 2640}, {1905, 2340}, {1635, 2640}, {1365, 2640}}},  // 27
    {{{2280, 2940}, {2820, 2940}, {3090, 2640}, {2685, 2640}, {2820, 2340}, {2550, 2340}}},  // 28
    {{{4140, 2940}, {3870, 2640}, {4275, 2340}, {4005, 2340}, {3735, 2340}, {3465, 2340}}},  // 29
    {{{4650, 2940}, {4650, 2640}, {4920, 2940}, {4920, 2640}, {4920, 2340}, {4920, 2040}}},  // 30
    {{{450, 4050}, {450, 3750}, {855, 4050}, {855, 3750}, {990, 3450}, {720, 3450}}},        // 31
    {{{1365, 4050}, {1365, 3750}, {1770, 4050}, {1905, 3750}, {1905, 3450}, {1635, 3750}}},  // 32
    {{{2280, 4050}, {2280, 3750}, {2820, 4050}, {3090, 3750}, {2820, 3750}, {2550, 3750}}},  // 33
    {{{3465, 4050}, {3465, 3750}, {3465, 3450}, {3735, 4050}, {3735, 3750}, {3735, 3450}}},  // 34
    {{{4110, 4050}, {4110, 3750}, {4110, 3450}, {4515, 4050}, {4650, 3750}, {4380, 3750}}},  // 35
    {{{2280, 4860}, {2415, 4560}, {2085, 4560}, {2820, 4860}, {2955, 4560}, {2685, 4560}}},  // 36
    {{{532, 1230}, {802, 1230}, {1072, 1230}, {1072, 930}, {1072, 630}, {1072, 330}}},       // 37
    {{{1447, 1230}, {1717, 1230}, {2122, 1230}, {2122, 930}, {2257, 630}, {1987, 630}}},     // 38
    {{{2632, 1230}, {2902, 1230}, {3307, 1230}, {3442, 930}, {3442, 630}, {3172, 930}}},     // 39
    {{{667, 2340}, {937, 2340}, {802, 2040}, {1207, 2340}, {1207, 2040}, {1207, 1740}}},     // 40
    {{{1582, 2340}, {1852, 2340}, {1717, 2040}, {2257, 2340}, {2392, 2040}, {2122, 2040}}},  // 41
    {{{2767, 2340}, {2767, 2040}, {3037, 2340}, {3037, 2040}, {3307, 2340}, {3307, 2040}}},  // 42
    {{{855, 3990}, {1125, 3990}, {1395, 3990}, {1665, 3990}, {1830, 3510}, {1260, 3150}}},   // 43
    {{{2040, 3990}, {2310, 3990}, {2580, 3990}, {2850, 3990}, {3120, 3990}, {2580, 3570}}},  // 44
    {{{1312, 4800}, {1582, 4800}, {1852, 4800}, {2122, 4800}, {2392, 4800}, {2662, 4800}}},  // 45
}};

}  // namespace

// Gives the index of the first page whose range holds the algorithm: 30 gives 1, and anything
// outside 1-45, such as 0 or 46, gives -1.
int ChartPageOf(int algorithm) {
    for (int p = 0; p < ChartPageCount; ++p) {
        const ChartPage& page = ChartPages[static_cast<std::size_t>(p)];
        if (algorithm >= page.firstAlgorithm && algorithm <= page.lastAlgorithm) return p;
    }
    return -1;
}

ChartPoint ChartBox(int algorithm, int n) {
    // An algorithm outside 1-45 or an operator outside 1-6 gives the box {0, 0} instead of reading
    // outside Boxes, and the functions below rely on that for a bad algorithm.
    if (algorithm < 1 || algorithm > AlgorithmCount || n < 1 || n > OperatorCount) return {0, 0};
    return Boxes[static_cast<std::size_t>(algorithm - 1)][static_cast<std::size_t>(n - 1)];
}

int ChartOutputLevel(int algorithm) {
    // The bar lies ChartOutputDrop below the lowest box bottom, which is the largest top plus
    // ChartBoxSize. For algorithm 1 the largest top is 1830 (operator 1), so the bar is at 1830 +
    // ChartBoxSize + ChartOutputDrop.
    int bottom = 0;
    for (int n = 1; n <= OperatorCount; ++n) bottom = std::max(bottom, ChartBox(algorithm, n).top + ChartBoxSize);
    return bottom + ChartOutputDrop;
}

ChartLabel ChartNumberPlace(int algorithm) {
    // Left starts beyond any box, so the first box replaces it. The label then spans from the
    // leftmost box edge to the rightmost box's right edge; for algorithm 1, whose boxes all stand
    // at 217, the width is ChartBoxSize.
    int left = 1 << 30, right = 0;
    for (int n = 1; n <= OperatorCount; ++n) {
        const ChartPoint b = ChartBox(algorithm, n);
        left = std::min(left, b.left);
        right = std::max(right, b.left + ChartBoxSize);
    }
    return {{left, ChartOutputLevel(algorithm) + NumberGap}, right - left};
}

ChartWindowPlace Chart_Window_Place(int page, double mainWidth) {
    // A page index outside 0-2 is clamped to the nearest page, so the -1 that ChartPageOf gives
    // for a bad algorithm still picks page 0.
    const ChartPage& p = ChartPages[static_cast<std::size_t>(std::clamp(page, 0, ChartPageCount - 1))];
    const double width = p.width;
    // The values, in order, are a third of mainWidth, 10, the page width, the page height plus
    // ChartWindowExtraHeight, and the offsets that centre a ChartPanelWidth span and a
    // ChartLabelWidth span across that width.
    return {mainWidth / 3,
            10,
            width,
            static_cast<double>(p.height + ChartWindowExtraHeight),
            (width - ChartPanelWidth) / 2,
            (width - ChartLabelWidth) / 2};
}

AlgorithmChart Algorithm_Chart(int algorithm) {
    AlgorithmChart chart;
    chart.algorithm = algorithm;
    // Outside 1-45 the chart stays empty, holding only the algorithm number.
    if (algorithm < 1 || algorithm > AlgorithmCount) return chart;
    // The grid of an element holding the algorithm's default routing: its
    // input source cells name each input's operator, feedback or "OPa".
    RoutingGrid g;
    // The common byte holds algorithm - 1, as the algorithm row sends it, and byte 21 of each
    // operator holds its default output destination; Load_AFMAlgorithm_Grid then fills the grid
    // from these bytes.
    g.ElementCopy[AfmElement::Common] = static_cast<Byte>(algorithm - 1);
    for (int n = 1; n <= OperatorCount; ++n)
        g.ElementCopy[AfmElement::Operator(n) + 21] = static_cast<Byte>(AlgorithmOutputDestination(algorithm, n));
    Load_AFMAlgorithm_Grid(g);
    // Records a line from operator `from` into `to` only once, and drops any `from` outside 1-6.
    const auto join = [&chart](int from, int to) {
        const ChartLine line{from, to};
        if (from >= 1 && from <= OperatorCount &&
            std::find(chart.lines.begin(), chart.lines.end(), line) == chart.lines.end())
            chart.lines.push_back(line);
    };
    // Operators are walked from 6 down so that SummedBefore(algorithm, n) gives the sum as it
    // stands when operator n is reached, which is what feeds an OPa input of n.
    for (int n = OperatorCount; n >= 1; --n) {
        for (int input = 1; input <= 2; ++input) {
            const std::string& t = g.Text(GridCells::Source(input, n));
            // OPa means every operator summed so far modulates n; a text starting FBF marks n as a
            // loop; OP followed by k means operator k modulates n.
            if (t == OpaText) {
                for (const int m : SummedBefore(algorithm, n)) join(m, n);
            } else if (t.starts_with("FBF")) {
                chart.loops.push_back(n);
            } else if (t.starts_with("OP")) {
                join(CellNumber(t.substr(2)), n);
            }
        }
    }
    // Carriers are first the operators left on the sum after the whole walk, then, from 6 down,
    // any operator that modulates nothing and is not yet listed. This pass needs every line in
    // place, so it must come after the walk.
    chart.carriers = SummedBefore(algorithm, 0);
    for (int n = OperatorCount; n >= 1; --n) {
        const bool modulates =
            std::any_of(chart.lines.begin(), chart.lines.end(), [n](const ChartLine& l) { return l.from == n; });
        if (!modulates && std::find(chart.carriers.begin(), chart.carriers.end(), n) == chart.carriers.end())
            chart.carriers.push_back(n);
    }
    return chart;
}

}  // namespace corvane
