#include "editors/algorithm/AlgorithmCharts.h"

#include <algorithm>

#include "editors/algorithm/AlgorithmTable.h"
#include "editors/algorithm/RoutingGrid.h"

namespace corvane {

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
    {2, "6 Carriers", {1312, 4260}},
}};

namespace {

constexpr int NumberGap = 30;

// The boxes of operators 1 to 6 of each algorithm, carriers at the bottom and
// each modulator above the operators it feeds; an operator the table joins to
// nothing stands above the operator with the open input "a".
constexpr std::array<std::array<ChartPoint, 6>, 45> Boxes = {{
    {{{217, 1830}, {217, 1530}, {217, 1230}, {217, 930}, {217, 630}, {217, 330}}},  // 1
    {{{592, 1830}, {592, 1530}, {592, 1230}, {592, 930}, {592, 630}, {862, 630}}},  // 2
    {{{1237, 1830}, {1237, 1530}, {1237, 1230}, {1237, 930}, {1237, 630}, {1507, 930}}},  // 3
    {{{1882, 1830}, {1882, 1530}, {1882, 1230}, {1882, 930}, {1882, 630}, {2152, 1230}}},  // 4
    {{{2527, 1830}, {2527, 1530}, {2527, 1230}, {2527, 930}, {2527, 630}, {2797, 1530}}},  // 5
    {{{3172, 1830}, {3172, 1530}, {3172, 1230}, {3172, 930}, {3712, 930}, {3442, 930}}},  // 6
    {{{4087, 1830}, {4087, 1530}, {4087, 1230}, {4087, 930}, {4357, 1230}, {4357, 930}}},  // 7
    {{{4732, 1830}, {4732, 1530}, {4732, 1230}, {4732, 930}, {5272, 1230}, {5002, 1230}}},  // 8
    {{{5647, 1830}, {5647, 1530}, {5647, 1230}, {5917, 1230}, {5917, 930}, {6187, 930}}},  // 9
    {{{510, 3240}, {510, 2940}, {510, 2640}, {510, 2340}, {780, 2940}, {780, 2640}}},  // 10
    {{{1155, 3240}, {1155, 2940}, {1155, 2640}, {1155, 2340}, {1695, 2940}, {1425, 2940}}},  // 11
    {{{2070, 3240}, {2070, 2940}, {2340, 2940}, {2340, 2640}, {2340, 2340}, {2610, 2340}}},  // 12
    {{{2985, 3240}, {2985, 2940}, {3255, 2940}, {3255, 2640}, {3255, 2340}, {3525, 2640}}},  // 13
    {{{3900, 3240}, {3900, 2940}, {3900, 2640}, {4710, 2640}, {4440, 2640}, {4170, 2640}}},  // 14
    {{{5085, 3240}, {5085, 2940}, {5355, 2940}, {5355, 2640}, {5895, 2640}, {5625, 2640}}},  // 15
    {{{697, 4350}, {697, 4050}, {697, 3750}, {1237, 4050}, {1237, 3750}, {967, 4050}}},  // 16
    {{{1612, 4350}, {1612, 4050}, {1612, 3750}, {1882, 4050}, {1882, 3750}, {2152, 3750}}},  // 17
    {{{2527, 4350}, {2527, 4050}, {2527, 3750}, {3337, 4050}, {3067, 4050}, {2797, 4050}}},  // 18
    {{{3712, 4350}, {3712, 4050}, {3982, 3750}, {4252, 4050}, {3982, 4050}, {3712, 3750}}},  // 19
    {{{4627, 4350}, {4627, 4050}, {5707, 4050}, {5437, 4050}, {5167, 4050}, {4897, 4050}}},  // 20
    {{{450, 1530}, {720, 1530}, {720, 1230}, {720, 930}, {720, 630}, {720, 330}}},  // 21
    {{{1095, 1530}, {1365, 1530}, {1365, 1230}, {1365, 930}, {1365, 630}, {1635, 630}}},  // 22
    {{{2010, 1530}, {2280, 1530}, {2280, 1230}, {2280, 930}, {2280, 630}, {2550, 930}}},  // 23
    {{{2925, 1530}, {3195, 1530}, {3195, 1230}, {3195, 930}, {3195, 630}, {3465, 1230}}},  // 24
    {{{3840, 1530}, {4110, 1530}, {4110, 1230}, {4110, 930}, {4650, 930}, {4380, 930}}},  // 25
    {{{315, 2940}, {585, 2940}, {585, 2640}, {585, 2340}, {855, 2640}, {855, 2340}}},  // 26
    {{{1230, 2940}, {1500, 2940}, {1500, 2640}, {1500, 2340}, {2040, 2640}, {1770, 2640}}},  // 27
    {{{2415, 2940}, {2685, 2940}, {2685, 2640}, {2955, 2640}, {2955, 2340}, {3225, 2340}}},  // 28
    {{{3600, 2940}, {3600, 2640}, {3600, 2340}, {3870, 2940}, {4140, 2340}, {3870, 2340}}},  // 29
    {{{4515, 2940}, {4515, 2640}, {4785, 2940}, {4785, 2640}, {4785, 2340}, {4785, 2040}}},  // 30
    {{{450, 4050}, {450, 3750}, {720, 4050}, {720, 3750}, {720, 3450}, {990, 3450}}},  // 31
    {{{1365, 4050}, {1365, 3750}, {1635, 4050}, {1635, 3750}, {1635, 3450}, {1905, 3750}}},  // 32
    {{{2280, 4050}, {2280, 3750}, {2550, 4050}, {2550, 3750}, {3090, 3750}, {2820, 3750}}},  // 33
    {{{3465, 4050}, {3465, 3750}, {3465, 3450}, {3735, 4050}, {3735, 3750}, {3735, 3450}}},  // 34
    {{{4110, 4050}, {4110, 3750}, {4110, 3450}, {4380, 4050}, {4380, 3750}, {4650, 3750}}},  // 35
    {{{2145, 4860}, {2415, 4560}, {2145, 4560}, {2415, 4860}, {2685, 4560}, {2955, 4560}}},  // 36
    {{{532, 1230}, {802, 1230}, {1072, 1230}, {1072, 930}, {1072, 630}, {1072, 330}}},  // 37
    {{{1447, 1230}, {1717, 1230}, {1987, 1230}, {1987, 930}, {1987, 630}, {2257, 630}}},  // 38
    {{{2632, 1230}, {2902, 1230}, {3172, 1230}, {3172, 930}, {3172, 630}, {3442, 930}}},  // 39
    {{{667, 2340}, {937, 2340}, {802, 2040}, {1207, 2340}, {1207, 2040}, {1207, 1740}}},  // 40
    {{{1582, 2340}, {1852, 2340}, {1717, 2040}, {2122, 2340}, {2122, 2040}, {2392, 2040}}},  // 41
    {{{2767, 2340}, {2767, 2040}, {3037, 2340}, {3037, 2040}, {3307, 2340}, {3307, 2040}}},  // 42
    {{{855, 3750}, {1125, 3750}, {1395, 3750}, {1665, 3750}, {1260, 3450}, {1260, 3150}}},  // 43
    {{{2040, 3750}, {2310, 3750}, {2580, 3750}, {2850, 3750}, {3120, 3750}, {2580, 3450}}},  // 44
    {{{1312, 4560}, {1582, 4560}, {1852, 4560}, {2122, 4560}, {2392, 4560}, {2662, 4560}}},  // 45
}};

}  // namespace

int ChartPageOf(int algorithm) {
    for (int p = 0; p < ChartPageCount; ++p) {
        const ChartPage& page = ChartPages[static_cast<std::size_t>(p)];
        if (algorithm >= page.firstAlgorithm && algorithm <= page.lastAlgorithm) return p;
    }
    return -1;
}

ChartPoint ChartBox(int algorithm, int n) {
    if (algorithm < 1 || algorithm > AlgorithmCount || n < 1 || n > OperatorCount) return {0, 0};
    return Boxes[static_cast<std::size_t>(algorithm - 1)][static_cast<std::size_t>(n - 1)];
}

ChartLabel ChartNumberPlace(int algorithm) {
    int left = 1 << 30, right = 0, bottom = 0;
    for (int n = 1; n <= OperatorCount; ++n) {
        const ChartPoint b = ChartBox(algorithm, n);
        left = std::min(left, b.left);
        right = std::max(right, b.left + ChartBoxSize);
        bottom = std::max(bottom, b.top + ChartBoxSize);
    }
    return {{left, bottom + NumberGap}, right - left};
}

ChartWindowPlace Chart_Window_Place(int page, double mainWidth) {
    const ChartPage& p = ChartPages[static_cast<std::size_t>(std::clamp(page, 0, ChartPageCount - 1))];
    const double width = p.width;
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
    if (algorithm < 1 || algorithm > AlgorithmCount) return chart;
    // The grid of an element holding the algorithm's default routing: its
    // input source cells name each input's operator, feedback or "OPa".
    RoutingGrid g;
    g.ElementCopy[AfmElement::Common] = static_cast<Byte>(algorithm - 1);
    for (int n = 1; n <= OperatorCount; ++n)
        g.ElementCopy[AfmElement::Operator(n) + 21] = static_cast<Byte>(AlgorithmOutputDestination(algorithm, n));
    Load_AFMAlgorithm_Grid(g);
    for (int n = OperatorCount; n >= 1; --n) {
        for (int input = 1; input <= 2; ++input) {
            const std::string& t = g.Text(GridCells::Source(input, n));
            if (t == OpaText) {
                chart.openInputs.push_back(n);
            } else if (t.starts_with("FBF")) {
                chart.loops.push_back(n);
            } else if (t.starts_with("OP")) {
                const ChartLine line{CellNumber(t.substr(2)), n};
                if (line.from >= 1 && line.from <= OperatorCount &&
                    std::find(chart.lines.begin(), chart.lines.end(), line) == chart.lines.end())
                    chart.lines.push_back(line);
            }
        }
    }
    return chart;
}

}  // namespace corvane
