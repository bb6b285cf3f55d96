#pragma once
// The drawing of one graph as a display list in the picture's user units:
// its user scale, its lines in drawing order, its point markers and base
// level label. The graph windows paint the list on the kit's drawing
// surface and place the labels on it; everything here is tested without
// pixels.
//
// An envelope (kinds 0, 2, 3, 5, 7, 8) runs by the time law: a segment of
// rate P (S = 2 for the segment that reaches the sustain level, else 1) is
// 15000 / (P^1.5 x S + 1) units wide. A key-scaling curve (kinds 1, 4, 6, 9)
// runs through its break points at base + offset, held to the level band
// 0 to LevelMax along its edges.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// Colours of the drawing (&H00BBGGRR or a system colour &H800000nn).
constexpr std::uint32_t GraphGreyText = 0x80000011u;    // axes and grid
constexpr std::uint32_t GraphBlack = 0x000000u;         // base and centre lines
constexpr std::uint32_t GraphForeground = 0xFFFFFFFFu;  // the curve: the picture's own foreground colour
constexpr std::uint32_t MarkerWhite = 0xFFFFFFu;        // kind 0: the marker after the loop point
constexpr std::uint32_t MarkerGrey = 0xC0C0C0u;         // kind 0: every other marker

enum class LineStyle : std::uint8_t { Solid, Dotted };

struct GraphLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    LineStyle style = LineStyle::Solid;
    int width = 1;
    std::uint32_t colour = GraphForeground;
    bool operator==(const GraphLine&) const = default;
};

// A label on the picture (a point marker or the base level's label),
// centred on (x, y).
struct GraphLabel {
    std::string caption;
    float x = 0, y = 0;
    bool shown = false;
    std::optional<std::uint32_t> backColour;  // none: as designed
};

// One graph picture, Graph(n).
struct GraphPicture {
    float left = 0, top = 0, right = 0, bottom = 0;  // the user scale
    std::vector<GraphLine> lines;
    // markers[p]: Graph_Marker((n - 1) x 8 + p), p = 1 to 8 (0 unused).
    std::array<GraphLabel, 9> markers;
    GraphLabel intLevel;  // Int_level(n)
    int baseLevel = 0;    // the base level its label shows

    // The base level's label shows `level` ("064"), where it stands.
    void Show_Base_Level(int level);

    // Empties the lines and hides the markers.
    void Clear();
};

// The pictures of one graph window, Graph(1) to Graph(6), and the input the
// drawing takes from the window: the AWM EG's mode (Hold or Normal).
struct GraphPictures {
    std::array<GraphPicture, 7> Graph;
    bool HoldMode = false;
    GraphPicture& Picture(int graph) { return Graph.at(static_cast<std::size_t>(graph)); }
};

// The window's marker number of point p of graph g.
constexpr int GraphMarkerIndex(int graph, int point) {
    return (graph - 1) * 8 + point;
}

// Where a label of the measured size goes to stand centred on (x, y) (the
// Y axis grows upwards): its left x - width / 2, its top y + height / 2.
struct LabelPlace {
    double left, top;
};
constexpr LabelPlace PlaceLabel(double x, double y, double width, double height) {
    return {x - width / 2, y + height / 2};
}

// The time law: the width of a segment of rate p, with S = 2 for a sustain
// segment; computed in double, kept as a float.
float SegmentWidth(double rate, int s);

// CInt: to the nearest integer, a half to the even neighbour.
int CIntHalfEven(double v);

// Redraws graph `graph` of the window of `kind` from GraphValue, Intercept
// and the kind's definition; always true.
bool Draw_Graph(GraphPictures& form, int graph, int kind);
// Clears the picture and draws its scale, axes, base line and grid.
void Draw_Graph_Axes(GraphPictures& form, int kind, int graph, int defaultXLimit, int defaultLevelSpan);
// The level at the end of an envelope segment of width w ending at x; when
// x passes the X limit the segment is cut there (x becomes the limit) and
// the level interpolated from `previous`.
int Clip_At_XLimit(int xLimit, float segmentWidth, float& x, float previous, float level, float base);
// The part of a key-scaling segment inside the level band, with the parts
// above it along the top edge; updates ClipPointX and ClipPointY.
void Draw_Clipped_Segment(GraphPictures& form, int kind, int graph, int point, float x1, float y1, float x2, float y2);

}  // namespace corvane
