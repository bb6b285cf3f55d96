/*
 * Turns one graph's points into a display list of lines and labels in user units. Draw_Graph first
 * calls Draw_Graph_Axes for the scale, axes and grid, then reads points 1 to 16 and the base level
 * from the engine. Envelope kinds chain segments whose widths follow the time law and are cut at
 * the X limit by Clip_At_XLimit. Key-scaling kinds join their break points, and
 * Draw_Clipped_Segment handles segments that leave the level band. The per-kind ClipPointX and
 * ClipPointY in the engine carry the last edge point from one clipped segment to the next, so
 * segments must be drawn in point order.
 */
#include "editors/graph/GraphDrawing.h"

#include <cmath>

#include "base/NumberText.h"
#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphPoints.h"

namespace corvane {

namespace {

// Numerator of the time law: a segment of rate 0 is 15000 units wide.
constexpr double TimeLawTop = 15000;
// Spacing of the dotted level grid; lines run up to the largest multiple of 10 not above LevelMax.
constexpr int GridStep = 10;
// Level of the centre line drawn for the pitch and filter envelopes in place of the grid.
constexpr int PitchCentre = 64;

void AddLine(GraphPicture& pic, float x1, float y1, float x2, float y2, std::uint32_t colour = GraphForeground,
             LineStyle style = LineStyle::Solid) {
    // Width is always 1.
    pic.lines.push_back({x1, y1, x2, y2, style, 1, colour});
}

// Also used to re-show a marker under its existing caption by passing that caption back in.
void Show(GraphLabel& label, std::string caption, float x, float y) {
    label.caption = std::move(caption);
    label.x = x;
    label.y = y;
    label.shown = true;
}

// The segment that reaches the sustain level: point 5 of the six-segment
// envelopes, point 4 of the four-segment ones.
int SustainPoint(int kind) {
    return kind == GraphKind::AfmEg || kind == GraphKind::AfmFilterEg || kind == GraphKind::AwmFilterEg ? 5 : 4;
}

// The working values of one drawing.
struct Curve {
    // Index 0 unused; 1 to 8 hold the X values or rates, 9 to 16 the levels or offsets (16 is the
    // AFM EG loop point).
    std::array<float, 17> P{};
    // The graph's base level, added to every level or offset.
    float B = 0;
    float levelMin = 0;
    float levelMax = 0;
};

// C(a): the X at which the line from (x1, y1) to (x2, y2) reaches level a.
// Called only for a rising or falling segment, so y2 differs from y1; two
// break points with the same X give that X (a vertical line).
float Crossing(float a, float x1, float y1, float x2, float y2) {
    return x1 + (a - y1) * (x2 - x1) / (y2 - y1);
}

}  // namespace

// Leaves the scale, the base level label and the markers' captions as they are.
void GraphPicture::Clear() {
    lines.clear();
    for (GraphLabel& m : markers) m.shown = false;
}

void GraphPicture::Show_Base_Level(int level) {
    baseLevel = level;
    // Sets only the caption; placing and showing the label is up to the caller.
    intLevel.caption = FormatThreeDigits(level);
}

float SegmentWidth(double rate, int s) {
    // For example rate 4: 4^1.5 = 8, so S = 1 gives 15000 / 9 ≈ 1666.7 and S = 2 gives 15000 / 17
    // ≈ 882.4.
    return static_cast<float>(TimeLawTop / (std::pow(rate, 1.5) * s + 1));
}

int CIntHalfEven(double v) {
    // For example 2.5 gives 2 and 3.5 gives 4.
    return RoundHalfEven(v);
}

void Draw_Graph_Axes(GraphPictures& form, int kind, int graph, int defaultXLimit, int defaultLevelSpan) {
    GraphEngineState& s = GraphEngine();
    const GraphDef& d = s.Def(kind);
    GraphPicture& pic = form.Picture(graph);
    pic.Clear();
    auto& xLimit = s.XLimit[static_cast<std::size_t>(kind)];
    auto& span = s.LevelSpan[static_cast<std::size_t>(kind)];
    // A zero limit or span is replaced by the default and stored back in the engine, so later
    // drawings of the kind find it set.
    if (xLimit == 0) xLimit = static_cast<std::int16_t>(defaultXLimit);
    if (span == 0) span = static_cast<std::int16_t>(defaultLevelSpan);
    const float limit = xLimit;
    const float levelMax = d.LevelMax;
    // The scale leaves margins: with limit 1000 and LevelMax 127, X runs from -50 to 1100 and Y
    // from -12.7 up to 152.4.
    pic.left = static_cast<float>(-0.05 * limit);
    pic.top = static_cast<float>(1.2 * levelMax);
    pic.right = static_cast<float>(1.1 * limit);
    pic.bottom = static_cast<float>(-0.1 * levelMax);
    AddLine(pic, 0, 0, limit, 0, GraphGreyText);
    // The Y axis goes 2 units past LevelMax.
    AddLine(pic, 0, 0, 0, levelMax + 2, GraphGreyText);
    const float base = s.InterceptOf(kind, graph);
    // A zero base level draws no base line, since it would lie on the X axis.
    if (base != 0) AddLine(pic, 0, base, limit, base, GraphBlack);
    if (kind == GraphKind::AfmPitchEg || kind == GraphKind::AfmFilterEg || kind == GraphKind::AwmPitchEg ||
        kind == GraphKind::AwmFilterEg) {
        AddLine(pic, 0, PitchCentre, limit, PitchCentre, GraphBlack);
    } else {
        // With LevelMax 127 this draws 12 lines, at 10 to 120.
        for (int level = GridStep; level <= GridStep * (d.LevelMax / GridStep); level += GridStep)
            AddLine(pic, 0, static_cast<float>(level), limit, static_cast<float>(level), GraphGreyText,
                    LineStyle::Dotted);
    }
}

int Clip_At_XLimit(int xLimit, float segmentWidth, float& x, float previous, float level, float base) {
    const auto limit = static_cast<float>(xLimit);
    // Inside the limit the segment keeps its full end level.
    if (x <= limit) return CIntHalfEven(double{base} + double{level});
    // The level rises or falls in proportion over the part of the segment before the limit. With
    // previous 0, level 60, width 1000, x 1500 and limit 1000, the segment starts at 500 and d =
    // 60 / 1000 x 500 = 30.
    const float d = std::fabs(level - previous) / segmentWidth * (limit - (x - segmentWidth));
    // Equal levels give d = 0, so the level stays at previous.
    const float at = level > previous ? previous + d : previous - d;
    x = limit;
    return CIntHalfEven(double{base} + double{at});
}

void Draw_Clipped_Segment(GraphPictures& form, int kind, int graph, int point, float x1, float y1, float x2, float y2) {
    GraphEngineState& s = GraphEngine();
    GraphPicture& pic = form.Picture(graph);
    float& clipX = s.ClipPointX[static_cast<std::size_t>(kind)];
    float& clipY = s.ClipPointY[static_cast<std::size_t>(kind)];
    const float top = s.Def(kind).LevelMax;
    // E is the band edge the segment touches: the top if either end reaches it, otherwise 0.
    const float E = y1 >= top || y2 >= top ? top : 0.0f;
    GraphLabel& marker = pic.markers[static_cast<std::size_t>(point)];
    const auto C = [&](float a) { return Crossing(a, x1, y1, x2, y2); };
    const bool rising = y2 > y1;
    const bool falling = y2 < y1;
    // Only the part inside the band is drawn, and the clip point is left at the top crossing.
    if (y2 > top && y1 < 0) {  // 1: up through the band
        AddLine(pic, C(top), top, C(0), 0);
        clipX = C(top);
        clipY = top;
    } else if (y2 < 0 && y1 > top) {  // 2: down through the band
        // First the stretch along the top edge from the last clip point, then the part inside the
        // band.
        AddLine(pic, clipX, clipY, C(top), top);
        AddLine(pic, C(0), 0, C(top), top);
        clipX = C(0);
        clipY = 0;
    } else if (y2 == y1 || (y1 > E && y2 > E && E == top) || (y1 < E && y2 < E && E == 0)) {  // 3, 4: along the edge
        AddLine(pic, clipX, E, x2, E);
        clipX = x2;
        clipY = E;
    } else if (rising && E == top && y1 < top) {  // 5: out at the top
        AddLine(pic, x1, y1, C(E), E);
        clipX = C(E);
        clipY = E;
    } else if (rising && E == top) {  // 6: from the top edge, further up
        clipX = x1;
        clipY = E;
    } else if (rising) {  // 7: back from below
        AddLine(pic, C(0), 0, x2, y2);
        clipX = C(0);
        clipY = 0;
        // The marker is shown only where the segment ends inside the band.
        Show(marker, marker.caption, x2, y2);
    } else if (falling && E == top) {  // 8: back from above
        // The top edge is drawn only when the segment starts above it, not when it starts on it.
        if (y1 > top) AddLine(pic, clipX, clipY, C(E), E);
        if (y2 < top) {
            AddLine(pic, C(E), E, x2, y2);
            Show(marker, marker.caption, x2, y2);
        }
        clipX = C(E);
        clipY = E;
    } else if (falling) {  // 9: out at the bottom
        AddLine(pic, x1, y1, C(0), 0);
        clipX = C(0);
        clipY = 0;
    }
}

bool Draw_Graph(GraphPictures& form, int graph, int kind) {
    GraphEngineState& s = GraphEngine();
    const GraphDef& d = s.Def(kind);
    Draw_Graph_Axes(form, kind, graph, d.DefaultXLimit, d.DefaultLevelSpan);
    GraphPicture& pic = form.Picture(graph);
    const int half = d.ValuesPerGraph / 2;
    Curve c;
    // Points 1 to 16 are read as signed values, so key-scaling offsets can be negative.
    for (int k = 1; k <= 16; ++k)
        c.P[static_cast<std::size_t>(k)] = static_cast<float>(SignedPointValue(s.Point(kind, graph, k)));
    c.B = s.InterceptOf(kind, graph);
    c.levelMin = d.LevelMin;
    c.levelMax = d.LevelMax;
    const float limit = s.XLimit[static_cast<std::size_t>(kind)];

    // The curve starts at the first level, P[9] plus the base level.
    float y = c.B + c.P[9];
    s.ClipPointX[static_cast<std::size_t>(kind)] = 0;
    // In Normal mode the AWM EG starts from level 0 at X 0, with no lead-in line.
    const bool normalMode = kind == GraphKind::AwmEg && !form.HoldMode;
    float curX = 0, curY = 0;
    // A start outside the band draws no lead-in and sets the clip point on the nearer edge at X 0.
    if (y > c.levelMax) {
        s.ClipPointY[static_cast<std::size_t>(kind)] = c.levelMax;
    } else if (y < c.levelMin) {
        s.ClipPointY[static_cast<std::size_t>(kind)] = c.levelMin;
    } else if (!normalMode) {
        AddLine(pic, 0, y, c.P[1], y);
    }
    const bool firstIsOne = IsScalingKind(kind) || kind == GraphKind::AwmEg;
    // Marker 1 is placed even in Normal mode, where the curve itself starts at 0.
    Show(pic.markers[1], firstIsOne ? "1" : "0", c.P[1], y);
    if (!normalMode) {
        curX = c.P[1];
        curY = y;
    }

    if (IsEnvelopeKind(kind)) {
        for (int p = normalMode ? 1 : 2; p <= half; ++p) {
            const float rate = c.P[static_cast<std::size_t>(p)];
            const float level = c.P[static_cast<std::size_t>(8 + p)];
            // The first Normal-mode segment rises from 0; every other segment starts at the level
            // before it.
            const float previous = normalMode && p == 1 ? 0.0f : c.P[static_cast<std::size_t>(7 + p)];
            const int S = p == SustainPoint(kind) ? 2 : 1;
            const float w = SegmentWidth(rate, S);
            float x = curX + w;
            // The returned level already includes the base and is rounded, and x may be pulled
            // back to the limit.
            y = static_cast<float>(Clip_At_XLimit(static_cast<int>(limit), w, x, previous, level, c.B));
            AddLine(pic, curX, curY, x, y);
            curX = x;
            curY = y;
            GraphLabel& marker = pic.markers[static_cast<std::size_t>(p)];
            // A segment cut at the limit ends the curve and hides its marker; the closing line
            // below then has zero length.
            if (x == limit) {
                marker.shown = false;
                break;
            }
            if (S == 2) {
                // The sustain segment reaches its level within the S = 2 width and then holds flat
                // out to the S = 1 width. At rate 4 it rises over about 882 units and runs flat to
                // about 1667.
                x = x - w + SegmentWidth(rate, 1);
                y = static_cast<float>(Clip_At_XLimit(static_cast<int>(limit), w, x, level, level, c.B));
                AddLine(pic, curX, curY, x, y);
                curX = x;
                curY = y;
                if (x == limit) break;
            }
            // AWM EG markers are numbered by point; the other envelopes count from 0 because their
            // point 1 is the fixed start.
            const int number = kind == GraphKind::AwmEg ? p : p - 1;
            if (kind == GraphKind::AfmEg)
                marker.backColour = number - 1 == static_cast<int>(c.P[16]) ? MarkerWhite : MarkerGrey;
            // The marker stands at the unrounded level, while the line ends at the rounded one.
            Show(marker, std::to_string(number), x, c.B + level);
        }
    } else {
        for (int p = 2; p <= half; ++p) {
            const float x = c.P[static_cast<std::size_t>(p)];
            y = c.B + c.P[static_cast<std::size_t>(8 + p)];
            GraphLabel& marker = pic.markers[static_cast<std::size_t>(p)];
            marker.caption = std::to_string(p);
            const bool inBand = y >= c.levelMin && y <= c.levelMax;
            const bool fromBand = curY >= c.levelMin && curY <= c.levelMax;
            // Only a segment with both ends in the band is drawn directly; every other goes
            // through Draw_Clipped_Segment with the previous break point as its start.
            if (inBand && fromBand) {
                AddLine(pic, curX, curY, x, y);
                Show(marker, marker.caption, x, y);
            } else {
                Draw_Clipped_Segment(form, kind, graph, p, c.P[static_cast<std::size_t>(p - 1)],
                                     c.B + c.P[static_cast<std::size_t>(7 + p)], x, y);
            }
            curX = x;
            curY = y;
            if (p == 2) {
                // The base level label is set and placed once, at the right end of the base line.
                pic.Show_Base_Level(static_cast<int>(c.B));
                Show(pic.intLevel, pic.intLevel.caption, limit, c.B);
            }
        }
    }
    // The curve is continued flat at its last level out to the X limit.
    AddLine(pic, curX, curY, limit, curY);
    return true;
}

}  // namespace corvane
