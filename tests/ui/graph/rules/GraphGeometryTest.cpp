// The graph's geometry without widgets: layout, coordinates, hits, drag fractions, the axis lock, read-outs, curves.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/graph/rules/GraphGeometry.h"

using namespace ui;

namespace {

struct LayoutCase {
    int width;
    int height;
    GraphRect frame;
    GraphRect plot;
    double tickStep;
    int labelGap;
};

} // namespace

// The frame a new graph opens in, then one size on each side of the square's
// rule (the narrower direction decides), then the smallest that still draws.
TEST(GraphLayout, CoordinatesFollowTheNarrowerDirection)
{
    const LayoutCase cases[] = {
        {260, 300, {3, 3, 232, 272}, {33, 56, 219, 242}, 18.6, 3},
        {200, 400, {3, 3, 172, 212}, {33, 56, 159, 182}, 12.6, 3},
        {300, 300, {3, 3, 247, 287}, {33, 56, 234, 257}, 20.1, 4},
        {500, 260, {3, 3, 207, 247}, {33, 56, 194, 217}, 16.1, 3},
        {84, 400, {3, 3, 56, 96}, {33, 56, 43, 66}, 1.0, 2},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const GraphLayout layout = LayoutGraph(c.width, c.height);
        EXPECT_EQ(layout.frameRect, c.frame);
        EXPECT_EQ(layout.titleRect, (GraphRect{c.frame.left, c.frame.top, c.frame.right, c.frame.top + 40}));
        EXPECT_EQ(layout.plotRect, c.plot);
        EXPECT_DOUBLE_EQ(layout.tickStep, c.tickStep);
        EXPECT_EQ(layout.labelGap, c.labelGap);
        EXPECT_EQ(layout.penWidth, 1);
        EXPECT_EQ(layout.tickLength, 3);
        EXPECT_EQ(layout.hitTolerance, 4);
        EXPECT_EQ(layout.Span(), layout.Side() - 1);
        EXPECT_TRUE(layout.Drawable());
    }
}

TEST(GraphLayout, AWindowTooSmallForElevenTicksDrawsNothing)
{
    EXPECT_FALSE(LayoutGraph(83, 400).Drawable());
    EXPECT_FALSE(LayoutGraph(300, 100).Drawable());
    EXPECT_FALSE(LayoutGraph(0, 0).Drawable());
    EXPECT_FALSE(LayoutGraph(-5, 20).Drawable());
}

TEST(GraphCoordinates, ValuesMapIntoTheSquareAndOneDimensionOnTheMiddleLine)
{
    const GraphLayout layout = LayoutGraph(260, 300); // side 186, span 185
    EXPECT_EQ(PlotPosition(layout, 0.0, 0.0, true), (GraphPoint{0, 185}));
    EXPECT_EQ(PlotPosition(layout, 1.0, 1.0, true), (GraphPoint{185, 0}));
    EXPECT_EQ(PlotPosition(layout, 0.5, 0.5, true), (GraphPoint{92, 93}));
    EXPECT_EQ(PlotPosition(layout, 0.2, 0.9, false), (GraphPoint{37, 92}));
    EXPECT_EQ(ViewPosition(layout, 0.5, 0.5, true), (GraphPoint{125, 149}));
    // Markers are centred, their half size halved toward zero.
    EXPECT_EQ(MarkerTopLeft(layout, 0.5, 0.5, 16), (GraphPoint{84, 85}));
    EXPECT_EQ(MarkerTopLeft(layout, 0.5, 0.5, 7), (GraphPoint{89, 90}));
    EXPECT_EQ(MarkerTopLeft(layout, 0.5, 0.5, 13), (GraphPoint{86, 87}));
    // Points placed far outside and broken values stay numbers of pixels.
    EXPECT_EQ(PixelOf(1e300), 1000000);
    EXPECT_EQ(PixelOf(-1e300), -1000000);
    EXPECT_EQ(PixelOf(std::nan("")), -1000000);
    EXPECT_EQ(PixelOf(-2.7), -2);
}

TEST(GraphHitTest, PicksWithinFourPixelsEachWayAndNotAtFive)
{
    const GraphLayout layout = LayoutGraph(260, 300);
    const GraphPoint at = ViewPosition(layout, 0.5, 0.5, true);
    for (const GraphPoint offset : {GraphPoint{4, 4}, GraphPoint{-4, -4}, GraphPoint{4, -4}, GraphPoint{0, 0}})
        EXPECT_TRUE(Hits(layout, at, {at.x + offset.x, at.y + offset.y})) << offset.x << "," << offset.y;
    for (const GraphPoint offset : {GraphPoint{5, 0}, GraphPoint{0, 5}, GraphPoint{-5, 4}, GraphPoint{4, -5}})
        EXPECT_FALSE(Hits(layout, at, {at.x + offset.x, at.y + offset.y})) << offset.x << "," << offset.y;
}

TEST(GraphDrag, FractionsMatchTheDrawnPixelsAndStayInTheRange)
{
    const GraphLayout layout = LayoutGraph(260, 300);
    const GraphRect& plot = layout.plotRect;
    const GraphFractions corner = DragFractionsAt(layout, {plot.left, plot.bottom - 1});
    EXPECT_DOUBLE_EQ(corner.x, 0.0);
    EXPECT_DOUBLE_EQ(corner.y, 0.0);
    const GraphFractions top = DragFractionsAt(layout, {plot.right - 1, plot.top});
    EXPECT_DOUBLE_EQ(top.x, 1.0);
    EXPECT_DOUBLE_EQ(top.y, 1.0);
    // Where a value is drawn, the mouse reads the same value back.
    const GraphPoint drawn = ViewPosition(layout, 0.4, 0.7, true);
    EXPECT_EQ(ViewPosition(layout, DragFractionsAt(layout, drawn).x, DragFractionsAt(layout, drawn).y, true), drawn);
    const GraphFractions beyond = DragFractionsAt(layout, {plot.left - 40, plot.top - 40});
    EXPECT_DOUBLE_EQ(beyond.x, 0.0);
    EXPECT_DOUBLE_EQ(beyond.y, 1.0);
    const GraphFractions below = DragFractionsAt(layout, {plot.right + 40, plot.bottom + 40});
    EXPECT_DOUBLE_EQ(below.x, 1.0);
    EXPECT_DOUBLE_EQ(below.y, 0.0);
    // A right-click is not held to the range.
    EXPECT_LT(FractionsAt(layout, {plot.left - 37, 0}).x, -0.19);
    EXPECT_GT(FractionsAt(layout, {0, 0}).y, 1.2);
}

TEST(GraphDrag, TheMiddleColumnOfAnEvenSpanIsTheMiddleOfTheRange)
{
    const GraphLayout layout = LayoutGraph(300, 300); // span 200
    ASSERT_EQ(layout.Span() % 2, 0);
    const GraphFractions middle = DragFractionsAt(layout, {layout.plotRect.left + layout.Span() / 2, 100});
    EXPECT_DOUBLE_EQ(middle.x, 0.5);
    EXPECT_EQ(ReadoutText(-10 + middle.x * 20, 2), "0.00");
    EXPECT_EQ(ReadoutText(0.0, 2), "0.00");
    EXPECT_EQ(ReadoutText(1.0, 2), "1.00");
    // Every pixel the mouse is dragged to is where the point is then drawn,
    // also where the fraction's rounding falls short (29 / 200 x 200).
    for (int m = 0; m <= layout.Span(); ++m) {
        const GraphPoint mouse{layout.plotRect.left + m, layout.plotRect.bottom - 1 - m};
        const GraphFractions at = DragFractionsAt(layout, mouse);
        EXPECT_EQ(ViewPosition(layout, at.x, at.y, true), mouse) << m;
    }
}

TEST(GraphDrag, TheAxisLockDecidesAtTheFirstMoveAndTiesGoVertical)
{
    struct Case {
        GraphPoint first;
        GraphPoint second;
        int axis;
        GraphPoint secondApplied;
    };
    const GraphPoint press{100, 100};
    const Case cases[] = {
        {{103, 103}, {140, 90}, 1, {100, 90}},  // 3 right, 3 down: vertical
        {{104, 103}, {90, 140}, 0, {90, 100}},  // 4 right, 3 down: horizontal
        {{100, 98}, {130, 130}, 1, {100, 130}}, // straight up
        {{97, 100}, {130, 130}, 0, {130, 100}}, // straight left
    };
    for (const Case& c : cases) {
        AxisLock lock;
        lock.Start(true, press);
        EXPECT_EQ(lock.Apply(press), press);
        EXPECT_EQ(lock.axis, -1);
        lock.Apply(c.first);
        EXPECT_EQ(lock.axis, c.axis);
        EXPECT_EQ(lock.Apply(c.second), c.secondApplied);
    }
    AxisLock off;
    off.Start(false, press);
    EXPECT_EQ(off.Apply({130, 7}), (GraphPoint{130, 7}));
}

TEST(GraphReadouts, AnchorsPlaceTheWidgetAroundItsPoint)
{
    const GraphPoint p{100, 50};
    EXPECT_EQ(ReadoutTopLeft(p, 'E', 25, 12), (GraphPoint{75, 44}));
    EXPECT_EQ(ReadoutTopLeft(p, 'N', 25, 12), (GraphPoint{88, 50}));
    EXPECT_EQ(ReadoutTopLeft(p, 'S', 25, 12), (GraphPoint{88, 38}));
    EXPECT_EQ(ReadoutTopLeft(p, 'W', 25, 13), (GraphPoint{100, 44}));
    EXPECT_EQ(ReadoutTopLeft(p, 'x', 25, 12), (GraphPoint{0, 0}));
    const GraphLayout layout = LayoutGraph(260, 300);
    EXPECT_EQ(XReadoutAnchor(layout, 0.5), (GraphPoint{33 + 92, 53}));
    EXPECT_EQ(YReadoutAnchor(layout, 0.5), (GraphPoint{222, 241 - 92}));
}

TEST(GraphLabels, RangeLimitsTakeThreeCharactersWithoutDecimals)
{
    const std::pair<double, const char*> cases[] = {{0, "  0"},   {1, "  1"},    {-10, "-10"},
                                                    {10, " 10"},  {100, "100"},  {2.5, "  2"},
                                                    {3.5, "  4"}, {-0.4, " -0"}, {1000, "1000"}};
    for (const auto& [limit, text] : cases)
        EXPECT_EQ(RangeLabel(limit), text) << limit;
    EXPECT_EQ(VerticalTextTop(10, 100, 4, 13), 34);
    EXPECT_EQ(VerticalTextTop(10, 20, 4, 13), -6);
}

TEST(GraphCutoffs, TheCurvePassesThroughTheReferencePoint)
{
    // Equal saliences: a circle of the reference point's distance.
    EXPECT_EQ(CutoffBox(0.5, 0.5, 1.0, 1.0, 0.8, 0.5, 100), (GraphRect{20, 20, 80, 80}));
    // Salience on Y twice that on X: half as far up and down as across.
    EXPECT_EQ(CutoffBox(0.5, 0.5, 0.5, 1.0, 0.7, 0.5, 100), (GraphRect{30, 40, 70, 60}));
    // A salience of 0 counts as 0.00001: the curve stretches along that
    // dimension, by a ratio of at most 100000.
    const GraphRect flat = CutoffBox(0.5, 0.5, 0.0, 1.0, 0.5, 0.6, 100);
    EXPECT_EQ(flat.top, 40);
    EXPECT_EQ(flat.bottom, 60);
    EXPECT_EQ(flat.left, static_cast<int>((0.5 - 10000.0) * 100));
    // Beyond any window it is held to a bound.
    EXPECT_EQ(flat.right, 1000000);
}
