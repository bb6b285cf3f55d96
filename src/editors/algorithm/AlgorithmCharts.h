#pragma once
// The charts of the 45 AFM algorithms as the chart viewer draws them: each
// algorithm's six numbered operator boxes at declared places on one of three
// pages, joined by the connections the algorithm table names, with a loop at
// each self-feedback input, the carriers joined to an output bar below them,
// and the algorithm's number below that. Places and sizes are in the page's
// units: twips of the page as the viewer shows it.
#include <array>
#include <string>
#include <vector>

namespace corvane {

constexpr int ChartPageCount = 3;
constexpr int ChartBoxSize = 210;       // a box's width and height
constexpr int ChartNumberHeight = 240;  // the algorithm's number below its boxes
constexpr int ChartOutputDrop = 30;     // the output bar below the lowest box

struct ChartPage {
    int width;
    int height;
    int firstAlgorithm;
    int lastAlgorithm;
};
// Page 0: algorithms 1-20 (one carrier); 1: 21-36 (two); 2: 37-45 (three to
// six).
extern const std::array<ChartPage, ChartPageCount> ChartPages;

struct ChartPoint {
    int left;
    int top;
    bool operator==(const ChartPoint&) const = default;
};

// A page's headings: the number of carriers of the algorithms below them.
struct ChartHeading {
    int page;
    const char* text;
    ChartPoint at;
};
extern const std::array<ChartHeading, 6> ChartHeadings;

// The page (0-2) of an algorithm 1-45; -1 outside.
int ChartPageOf(int algorithm);
// The top-left corner of operator n's (1-6) box of an algorithm (1-45).
ChartPoint ChartBox(int algorithm, int n);
// The height of the algorithm's output bar: ChartOutputDrop below its lowest
// box.
int ChartOutputLevel(int algorithm);
// The top-left corner of the algorithm's number and its width: centred below
// its boxes, under the output bar.
struct ChartLabel {
    ChartPoint at;
    int width;
};
ChartLabel ChartNumberPlace(int algorithm);

// The viewer's controls, in twips: "Select Range:" and the panel of the
// three ribbon buttons (side by side at 60, 1065 and 2085 within it).
constexpr int ChartLabelWidth = 1545;
constexpr int ChartLabelHeight = 315;
constexpr int ChartPanelWidth = 3150;
constexpr int ChartPanelHeight = 465;
constexpr int ChartRibbonWidth = 1005;
constexpr int ChartRibbonHeight = 390;
constexpr std::array<int, ChartPageCount> ChartRibbonLefts = {60, 1065, 2085};
// The window's height beyond its page's.
constexpr int ChartWindowExtraHeight = 1350;

// Where the viewer stands with page `page` shown, in twips: left at a third
// of the main window's width, top 10, the page's width, its height + 1350,
// and the panel and the label centred across that width.
struct ChartWindowPlace {
    double left, top, width, height;
    double panelLeft, labelLeft;
    bool operator==(const ChartWindowPlace&) const = default;
};
ChartWindowPlace Chart_Window_Place(int page, double mainWidth);

// What one chart shows, from the algorithm table.
struct ChartLine {
    int from;  // the modulating operator
    int to;    // the operator whose input takes it
    bool operator==(const ChartLine&) const = default;
};
struct AlgorithmChart {
    int algorithm = 0;
    std::vector<ChartLine> lines;  // one per connection, no two alike
    std::vector<int> loops;        // an operator per self-feedback input
    std::vector<int> carriers;     // the operators whose output is heard
};
// Read the way the algorithm editor shows an element holding the algorithm's
// default routing: input 1 of mode 1 from operator n + 1, modes 3 and 4 by
// the walk over the operators from 6 down to 1, a loop at each self-feedback
// input. The second operator connection of code 144 ("OPa") takes the
// outputs the algorithm sums before operator n: walking from operator 6
// down, an operator whose default output destination has bit 2 (04h) set
// puts its output on the sum, adding it with bit 4 (10h) set as well and
// starting the sum anew without. The carriers are the operators still on
// the sum after operator 1, and any operator that modulates nothing. Needs
// the algorithm table filled (Initialise_Algorithm_Table).
AlgorithmChart Algorithm_Chart(int algorithm);

}  // namespace corvane
