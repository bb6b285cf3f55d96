// The drawing of a graph as a display list: scale, axes and grid, the time
// law of the envelopes with the cut at the X limit, the key-scaling curves
// held to the level band, the markers and the base level label.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editors/graph/GraphDefinitions.h"
#include "editors/graph/GraphDrawing.h"
#include "platform/ModuleState.h"

namespace corvane {
namespace {

// Absolute tolerance for float coordinates; the expected values are written to four decimals
// (29.9373 and the like), so a looser match would let a wrong segment width pass.
constexpr float Tolerance = 2e-4f;

// Every test starts and ends with ResetAllState, so engine values such as XLimit, LevelSpan, the
// points and the clip points start afresh and cannot leak from one test into the next.
class GraphDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAllState(); }
    void TearDown() override { ResetAllState(); }

    // Graph 1 of a kind with its X values, Y values and base level.
    void Set(int kind, const std::vector<int>& xs, const std::vector<int>& ys, int base = 0, int graph = 1) {
        // The definition is built before any point is written. X values go to point slots from 1
        // upwards and Y values to slots from 9 upwards, so with at most eight X values the two
        // runs never overlap.
        Build_Graph_Definition(static_cast<std::int16_t>(kind), 1);
        GraphEngineState& s = GraphEngine();
        for (std::size_t i = 0; i < xs.size(); ++i)
            s.Point(kind, graph, static_cast<int>(i) + 1) = static_cast<std::int16_t>(xs[i]);
        for (std::size_t i = 0; i < ys.size(); ++i)
            s.Point(kind, graph, static_cast<int>(i) + 9) = static_cast<std::int16_t>(ys[i]);
        s.InterceptOf(kind, graph) = static_cast<std::int16_t>(base);
    }

    // Keeps only the lines in GraphForeground in drawing order, which drops the grey axes and grid
    // and the black base or centre line, so indexes like curve[4] count curve segments only.
    std::vector<GraphLine> Curve(int graph = 1) {
        std::vector<GraphLine> out;
        for (const GraphLine& l : form.Picture(graph).lines)
            if (l.colour == GraphForeground) out.push_back(l);
        return out;
    }

    // The two ends are compared in order, so a line the code draws right to left, such as the
    // clipped "1 up through" case, must be expected that way round.
    static void ExpectLine(const GraphLine& l, float x1, float y1, float x2, float y2) {
        EXPECT_NEAR(l.x1, x1, Tolerance);
        EXPECT_NEAR(l.y1, y1, Tolerance);
        EXPECT_NEAR(l.x2, x2, Tolerance);
        EXPECT_NEAR(l.y2, y2, Tolerance);
    }
    // The size is asserted first so that a short list stops the test instead of indexing past its
    // end; SCOPED_TRACE tags any failure with the line index.
    static void ExpectLines(const std::vector<GraphLine>& lines, const std::vector<std::array<float, 4>>& want) {
        ASSERT_EQ(lines.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectLine(lines[i], want[i][0], want[i][1], want[i][2], want[i][3]);
        }
    }

    // Each test object gets its own form; HoldMode set on it stays set until a test changes it
    // back.
    GraphPictures form;
};

// The first draw sets XLimit to 200 and LevelSpan to 63. The bounds follow from these: left -10 is
// 5% of 200 to the left, right 220 is 200 plus 10%, top 75.6 is 63 times 1.2 and bottom -6.3 is
// 10% of 63 below zero.
TEST_F(GraphDrawingTest, FirstDrawingOfTheAfmEnvelopeSetsScaleAxesAndGrid) {
    Set(0, {0, 63, 63, 63, 63, 63, 63}, {0, 63, 50, 40, 30, 0, 0});
    ASSERT_TRUE(Draw_Graph(form, 1, 0));
    EXPECT_EQ(GraphEngine().XLimit[0], 200);
    EXPECT_EQ(GraphEngine().LevelSpan[0], 63);
    const GraphPicture& pic = form.Picture(1);
    EXPECT_NEAR(pic.left, -10, Tolerance);
    EXPECT_NEAR(pic.top, 75.6, Tolerance);
    EXPECT_NEAR(pic.right, 220, Tolerance);
    EXPECT_NEAR(pic.bottom, -6.3, Tolerance);
    ASSERT_GE(pic.lines.size(), 8u);
    EXPECT_EQ(pic.lines[0], (GraphLine{0, 0, 200, 0, LineStyle::Solid, 1, GraphGreyText}));
    EXPECT_EQ(pic.lines[1], (GraphLine{0, 0, 0, 65, LineStyle::Solid, 1, GraphGreyText}));
    for (int i = 0; i < 6; ++i) {
        const float level = 10.0f * static_cast<float>(i + 1);
        EXPECT_EQ(pic.lines[static_cast<std::size_t>(2 + i)],
                  (GraphLine{0, level, 200, level, LineStyle::Dotted, 1, GraphGreyText}));
    }
    // A base level of 0 gives no black base line.
    for (const GraphLine& l : pic.lines) EXPECT_NE(l.colour, GraphBlack) << "no base line";
}

TEST_F(GraphDrawingTest, EnvelopeMarkersStandAtTheEndsOfTheirSegments) {
    Set(0, {0, 63, 63, 63, 63, 63, 63}, {0, 63, 50, 40, 30, 0, 0});
    GraphEngine().Point(0, 1, 16) = 0;  // loop point
    Draw_Graph(form, 1, 0);
    const GraphPicture& pic = form.Picture(1);
    // With every rate at 63 each segment is 29.9373 wide, so marker p stands at (p-1) times
    // 29.9373, at the level of its point.
    const float xs[] = {0, 29.9373f, 59.8746f, 89.8119f, 119.7492f, 149.6866f, 179.6239f};
    const float ys[] = {0, 63, 50, 40, 30, 0, 0};
    for (int p = 1; p <= 7; ++p) {
        SCOPED_TRACE(p);
        const GraphLabel& m = pic.markers[static_cast<std::size_t>(p)];
        EXPECT_TRUE(m.shown);
        EXPECT_EQ(m.caption, std::to_string(p - 1));
        EXPECT_NEAR(m.x, xs[p - 1], Tolerance);
        EXPECT_NEAR(m.y, ys[p - 1], Tolerance);
        // Marker 2 has a white back and markers 3 to 7 grey ones, while marker 1 has no back
        // colour at all.
        if (p >= 2) {
            EXPECT_EQ(m.backColour, p == 2 ? MarkerWhite : MarkerGrey);
        }
    }
    EXPECT_FALSE(pic.markers[1].backColour.has_value());
    const std::vector<GraphLine> curve = Curve();
    // The first flat line, four segments, the sustain in two parts, two
    // releases, the closing line.
    ASSERT_EQ(curve.size(), 9u);
    // The sustain segment rises over the ramp width 14.9836 from 89.8119 to 104.7955, then runs
    // flat to the full segment end at 119.7492.
    ExpectLine(curve[4], 89.8119f, 40, 104.7955f, 30);
    ExpectLine(curve[5], 104.7955f, 30, 119.7492f, 30);
    // The closing line runs from the last point along level 0 out to the X limit 200.
    ExpectLine(curve[8], 179.6239f, 0, 200, 0);
}

// The segment that reaches the sustain level is a ramp (the width of rate 63
// with S = 2, 14.98) and a flat part to the width with S = 1 (29.94): point 5
// of the six-segment envelopes, point 4 of the four-segment ones.
TEST_F(GraphDrawingTest, EachEnvelopeHasItsSustainSegmentAtItsOwnPoint) {
    struct Case {
        int kind;
        int sustainPoint;
    };
    const Case cases[] = {{0, 5}, {2, 4}, {3, 5}, {5, 4}, {7, 4}, {8, 5}};
    // The flat part is 29.9373 minus 14.9811, about 14.956; only the sustain segment draws a
    // horizontal line of that width.
    constexpr float FlatPart = 29.9373f - 14.9811f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Equal rates with distinct levels 15, 25 … 75 make the Y of the flat line name its point:
        // level 45 means point 4, 55 point 5.
        const std::vector<int> rates(7, 63);
        std::vector<int> levels;
        for (int p = 1; p <= 7; ++p) levels.push_back(10 * p + 5);
        Set(c.kind, rates, levels);
        // The limit is raised to 1000 so that no segment is cut at the X limit before its flat
        // part is drawn.
        GraphEngine().XLimit[static_cast<std::size_t>(c.kind)] = 1000;
        Draw_Graph(form, 1, c.kind);
        std::vector<float> flatLevels;
        for (const GraphLine& l : Curve())
            if (l.y1 == l.y2 && std::fabs(l.x2 - l.x1 - FlatPart) < 1e-2f) flatLevels.push_back(l.y1);
        EXPECT_EQ(flatLevels, std::vector<float>{static_cast<float>(10 * c.sustainPoint + 5)});
    }
}

// A rate of 0 gives a width of 15000, so the line from (0,0) toward level 63 is cut at X 200,
// where it has reached 63 times 200/15000, which is 0.84. Drawing stops there, so only marker 1
// stays shown.
TEST_F(GraphDrawingTest, ASegmentPastTheXLimitIsCutThereAndEndsTheCurve) {
    Set(0, {0, 0, 63, 63, 63, 63, 63}, {0, 63, 50, 40, 30, 0, 0});
    Draw_Graph(form, 1, 0);
    const std::vector<GraphLine> curve = Curve();
    ASSERT_GE(curve.size(), 2u);
    ExpectLine(curve[1], 0, 0, 200, 1);  // 0.84 rounds to 1
    const GraphPicture& pic = form.Picture(1);
    EXPECT_TRUE(pic.markers[1].shown);
    for (int p = 2; p <= 7; ++p) EXPECT_FALSE(pic.markers[static_cast<std::size_t>(p)].shown) << p;

    // Zoomed in to 25: rate 63 is cut at (25, 53).
    Set(0, {0, 63, 63, 63, 63, 63, 63}, {0, 63, 50, 40, 30, 0, 0});
    // With the limit at 25 the first segment, 29.9373 wide, is cut at 63 times 25/29.9373, which
    // is 52.61, rounded to 53.
    GraphEngine().XLimit[0] = 25;
    Draw_Graph(form, 1, 0);
    ASSERT_GE(Curve().size(), 2u);
    ExpectLine(Curve()[1], 0, 0, 25, 53);
    for (int p = 2; p <= 7; ++p) EXPECT_FALSE(pic.markers[static_cast<std::size_t>(p)].shown) << p;
}

TEST_F(GraphDrawingTest, CutLevelsRoundHalfToEven) {
    // Halves go to the even neighbour, so 0.5 and -0.5 give 0 and 2.5 gives 2.
    EXPECT_EQ(CIntHalfEven(0.5), 0);
    EXPECT_EQ(CIntHalfEven(1.5), 2);
    EXPECT_EQ(CIntHalfEven(2.5), 2);
    EXPECT_EQ(CIntHalfEven(-0.5), 0);
    float x = 210;
    // From 0 to 10 over a segment of 20 ending at 210: 5 at the limit 200.
    EXPECT_EQ(Clip_At_XLimit(200, 20, x, 0, 10, 0), 5);
    EXPECT_EQ(x, 200);
    x = 150;
    // With x inside the limit it stays as it is, and the result is the end level 10 plus the last
    // argument 3.
    EXPECT_EQ(Clip_At_XLimit(200, 20, x, 0, 10, 3), 13);
    EXPECT_EQ(x, 150);
    EXPECT_NEAR(SegmentWidth(0, 1), 15000, Tolerance);
    EXPECT_NEAR(SegmentWidth(127, 1), 10.47f, 0.01f);
    EXPECT_NEAR(SegmentWidth(63, 2), 14.98f, 0.01f);
}

// A key-scaling graph spans X 0 to 150 and levels 0 to 127, so its bounds are -7.5, 165, 152.4 and
// -12.7. The Y values are offsets on the base 100, so point 2 at 140 lies above the band: the
// curve meets 127 at X 33.5 (100 plus 2 per unit), runs along the top to 46.5 and falls back to
// (60,100). Marker 2, outside the band, is hidden.
TEST_F(GraphDrawingTest, KeyScalingCurveRunsAlongTheTopEdgeAboveTheBand) {
    Set(1, {20, 40, 60, 80}, {0, 40, 0, 0}, 100);
    Draw_Graph(form, 1, 1);
    const GraphPicture& pic = form.Picture(1);
    EXPECT_NEAR(pic.left, -7.5, Tolerance);
    EXPECT_NEAR(pic.top, 152.4, Tolerance);
    EXPECT_NEAR(pic.right, 165, Tolerance);
    EXPECT_NEAR(pic.bottom, -12.7, Tolerance);
    EXPECT_EQ(pic.lines[2], (GraphLine{0, 100, 150, 100, LineStyle::Solid, 1, GraphBlack}));
    ExpectLines(Curve(), {{0, 100, 20, 100},
                          {20, 100, 33.5f, 127},
                          {33.5f, 127, 46.5f, 127},
                          {46.5f, 127, 60, 100},
                          {60, 100, 80, 100},
                          {80, 100, 150, 100}});
    EXPECT_TRUE(pic.markers[1].shown);
    EXPECT_FALSE(pic.markers[2].shown);
    EXPECT_TRUE(pic.markers[3].shown);
    EXPECT_TRUE(pic.markers[4].shown);
    EXPECT_EQ(pic.markers[3].caption, "3");
    // The base level label stands at the right end of the base line, at (150,100).
    EXPECT_TRUE(pic.intLevel.shown);
    EXPECT_EQ(pic.intLevel.caption, "100");
    EXPECT_EQ(pic.intLevel.x, 150);
    EXPECT_EQ(pic.intLevel.y, 100);
}

TEST_F(GraphDrawingTest, KeyScalingCurveBelowTheBandDrawsNothingAlongTheAxis) {
    // The base 10 with offset -30 puts point 2 at -20. The line from (20,10) reaches 0 at X
    // 26.6667, the line back up leaves 0 at 53.3333, and nothing is drawn between them along the
    // axis, which leaves five lines.
    Set(1, {20, 40, 60, 80}, {0, 127 + 30, 0, 0}, 10);  // offset -30, stored as 157
    Draw_Graph(form, 1, 1);
    const std::vector<GraphLine> curve = Curve();
    ASSERT_EQ(curve.size(), 5u);
    ExpectLine(curve[1], 20, 10, 26.6667f, 0);
    ExpectLine(curve[2], 53.3333f, 0, 60, 10);
    EXPECT_FALSE(form.Picture(1).markers[2].shown);
    EXPECT_TRUE(form.Picture(1).markers[3].shown);

    // Base 0: no base line, the label "000" at the right end.
    Set(1, {20, 40, 60, 80}, {0, 0, 0, 0}, 0);
    Draw_Graph(form, 1, 1);
    for (const GraphLine& l : form.Picture(1).lines) EXPECT_NE(l.colour, GraphBlack);
    EXPECT_EQ(form.Picture(1).intLevel.caption, "000");
    EXPECT_EQ(form.Picture(1).intLevel.x, 150);
    EXPECT_EQ(form.Picture(1).intLevel.y, 0);
}

TEST_F(GraphDrawingTest, PitchAndFilterEnvelopesHaveACentreLineAndNoGrid) {
    // For these kinds the black centre line at level 64 is the third line; all lines being solid
    // shows that no dotted grid is drawn.
    for (int kind : {2, 3, 7, 8}) {
        SCOPED_TRACE(kind);
        Set(kind, {0, 63, 63, 63, 63}, {64, 64, 64, 64, 64});
        Draw_Graph(form, 1, kind);
        const GraphPicture& pic = form.Picture(1);
        EXPECT_EQ(pic.lines[2], (GraphLine{0, 64, 200, 64, LineStyle::Solid, 1, GraphBlack}));
        for (const GraphLine& l : pic.lines) EXPECT_EQ(l.style, LineStyle::Solid);
    }
}

TEST_F(GraphDrawingTest, AwmEnvelopeStartsByItsMode) {
    Set(5, {63, 63, 63, 63, 63}, {63, 50, 40, 0, 0});
    Draw_Graph(form, 1, 5);  // Normal
    std::vector<GraphLine> curve = Curve();
    ASSERT_FALSE(curve.empty());
    // In Normal mode the AWM curve climbs from the origin over the first segment width 29.9373 to
    // level 63, where marker 1 stands.
    ExpectLine(curve[0], 0, 0, 29.9373f, 63);
    const GraphLabel& one = form.Picture(1).markers[1];
    EXPECT_EQ(one.caption, "1");
    EXPECT_TRUE(one.shown);
    EXPECT_NEAR(one.x, 29.9373f, Tolerance);
    EXPECT_EQ(one.y, 63);
    EXPECT_EQ(form.Picture(1).markers[5].caption, "5");

    // HoldMode stays on the form, so it is turned off again before the third case.
    form.HoldMode = true;
    Draw_Graph(form, 1, 5);
    curve = Curve();
    // In Hold mode the curve starts flat at level 63 and marker 1 stands at (63,63).
    ExpectLine(curve[0], 0, 63, 63, 63);
    EXPECT_EQ(form.Picture(1).markers[1].x, 63);
    EXPECT_EQ(form.Picture(1).markers[1].y, 63);

    // Normal with a first rate of 0: the curve ends at the limit, marker 1 hidden.
    form.HoldMode = false;
    Set(5, {0, 63, 63, 63, 63}, {63, 50, 40, 0, 0});
    Draw_Graph(form, 1, 5);
    curve = Curve();
    ASSERT_GE(curve.size(), 1u);
    // A first rate of 0 makes the first line run to X 400, and marker 1 is hidden.
    EXPECT_EQ(curve[0].x2, 400);
    EXPECT_FALSE(form.Picture(1).markers[1].shown);
}

// The first marker reads "1" on the key-scaling graphs and the AWM envelope
// (in both its modes), "0" on the other envelopes; but for the AWM envelope
// in the mode "Normal" it stands at the first X value, where the flat start
// ends.
TEST_F(GraphDrawingTest, TheFirstMarkerReadsOneOrZeroByKind) {
    const struct {
        int kind;
        bool hold;
        const char* caption;
    } cases[] = {
        {0, false, "0"}, {1, false, "1"}, {2, false, "0"}, {3, false, "0"}, {4, false, "1"}, {5, true, "1"},
        {5, false, "1"}, {6, false, "1"}, {7, false, "0"}, {8, false, "0"}, {9, false, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.hold ? " Hold" : ""));
        Set(c.kind, {20, 40, 60, 80, 90, 100, 110}, {30, 30, 30, 30, 30, 30, 30});
        // HoldMode is set on every pass, so one case cannot leave Hold on for the next.
        form.HoldMode = c.hold;
        Draw_Graph(form, 1, c.kind);
        const GraphLabel& first = form.Picture(1).markers[1];
        EXPECT_EQ(first.caption, c.caption);
        EXPECT_TRUE(first.shown);
        // In Normal mode the AWM first marker is not at the first X value, so its position is
        // checked only for the other cases.
        if (c.kind != 5 || c.hold) {
            EXPECT_EQ(first.x, 20);
            EXPECT_EQ(first.y, 30);
        }
    }
}

// The nine cases of a segment that leaves the level band, and two break
// points at one X: lines, remembered point and marker, never a coordinate
// that is not finite.
TEST_F(GraphDrawingTest, ClippedSegmentsFollowTheirCases) {
    struct Case {
        const char* name;
        float clipX, clipY;
        float x1, y1, x2, y2;
        std::vector<std::array<float, 4>> lines;
        float rememberedX, rememberedY;
        bool markerShown;
    };
    // Each case gives the remembered clip point before the call, the expected lines, the
    // remembered point after it and whether marker 2 is shown, in the band 0 to 127. In "1 up
    // through", the line from (0,-10) to (10,140) climbs 15 per unit, so it reaches 127 at X
    // 137/15, which is 9.1333, and 0 at X 10/15, which is 0.6667.
    const Case cases[] = {
        {"1 up through", 0, 0, 0, -10, 10, 140, {{9.1333f, 127, 0.6667f, 0}}, 9.1333f, 127, false},
        {"2 down through",
         5,
         127,
         0,
         140,
         10,
         -10,
         {{5, 127, 0.8667f, 127}, {9.3333f, 0, 0.8667f, 127}},
         9.3333f,
         0,
         false},
        {"3 flat above", 2, 127, 0, 140, 10, 140, {{2, 127, 10, 127}}, 10, 127, false},
        {"4 above", 2, 127, 0, 130, 10, 150, {{2, 127, 10, 127}}, 10, 127, false},
        {"4 below", 2, 0, 0, -5, 10, -20, {{2, 0, 10, 0}}, 10, 0, false},
        {"5 out at the top", 0, 0, 0, 100, 10, 140, {{0, 100, 6.75f, 127}}, 6.75f, 127, false},
        {"6 from the top edge", 0, 0, 0, 127, 10, 140, {}, 0, 127, false},
        {"7 back from below", 0, 0, 0, -20, 10, 10, {{6.6667f, 0, 10, 10}}, 6.6667f, 0, true},
        {"8 back from above",
         -3,
         127,
         0,
         140,
         10,
         100,
         {{-3, 127, 3.25f, 127}, {3.25f, 127, 10, 100}},
         3.25f,
         127,
         true},
        {"8 down onto the top edge", -3, 127, 0, 140, 10, 127, {{-3, 127, 10, 127}}, 10, 127, false},
        {"9 out at the bottom", 0, 0, 0, 10, 10, -20, {{0, 10, 3.3333f, 0}}, 3.3333f, 0, false},
        {"same X, up", 0, 0, 40, 100, 40, 140, {{40, 100, 40, 127}}, 40, 127, false},
        {"same X, down through", 40, 127, 40, 140, 40, -10, {{40, 127, 40, 127}, {40, 0, 40, 127}}, 40, 0, false},
    };
    Build_Graph_Definition(1, 1);
    GraphEngineState& s = GraphEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture is cleared and marker 2 given its caption on every pass, so lines and marker
        // state come only from the call under test.
        form.Picture(1).Clear();
        form.Picture(1).markers[2].caption = "2";
        s.ClipPointX[1] = c.clipX;
        s.ClipPointY[1] = c.clipY;
        Draw_Clipped_Segment(form, 1, 1, 2, c.x1, c.y1, c.x2, c.y2);
        ExpectLines(form.Picture(1).lines, c.lines);
        for (const GraphLine& l : form.Picture(1).lines)
            EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2));
        EXPECT_NEAR(s.ClipPointX[1], c.rememberedX, Tolerance);
        EXPECT_NEAR(s.ClipPointY[1], c.rememberedY, Tolerance);
        EXPECT_EQ(form.Picture(1).markers[2].shown, c.markerShown);
    }
}

TEST_F(GraphDrawingTest, TwoEqualBreakPointsGiveAVerticalLineClippedAtTheTop) {
    // Points 2 and 3 share X 40, and point 3 at 140 lies above the band, so the vertical line
    // between them is cut at 127.
    Set(1, {20, 40, 40, 80}, {0, 0, 40, 0}, 100);
    Draw_Graph(form, 1, 1);
    const std::vector<GraphLine> curve = Curve();
    ASSERT_GE(curve.size(), 3u);
    ExpectLine(curve[2], 40, 100, 40, 127);
    for (const GraphLine& l : form.Picture(1).lines)
        EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2));
}

TEST(GraphLabelPlaceTest, LabelsAreCentredWithTheYAxisUpwards) {
    // The label is centred on (100,50): left is 100 minus half the width 10, and with Y upwards
    // top is 50 plus half the height 6.
    const LabelPlace p = PlaceLabel(100, 50, 10, 6);
    EXPECT_EQ(p.left, 95);
    EXPECT_EQ(p.top, 53);
}

}  // namespace
}  // namespace corvane
