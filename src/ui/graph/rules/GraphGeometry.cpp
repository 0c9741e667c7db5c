// The graphic view's geometry: layout, coordinates, hits, drag fractions, the axis lock, read-outs and curves.
#include "ui/graph/rules/GraphGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/Numbers.h"

namespace ui {

namespace {

// Far beyond any window, well inside an int.
constexpr double kPixelBound = 1.0e6;

double Bounded(double value, double low, double high)
{
    // The test is negated because a NaN fails every comparison: it lands on low here instead of
    // slipping through to std::min.
    if (!(value >= low))
        return low;
    return std::min(value, high);
}

double SpanOrTiny(const GraphLayout& layout)
{
    const int span = layout.Span();
    return span == 0 ? 0.0001 : span;
}

} // namespace

// A view of 260 x 300 gives a side of 229, since 235 is less than 250. The frame is then 3,3 to
// 232,272 and the plot 33,56 to 219,242: a side of 186, a span of 185, ticks 18.6 apart and a
// label gap of 3.
GraphLayout LayoutGraph(int width, int height)
{
    GraphLayout layout;
    // The square's side follows the narrower of the two directions.
    const int side = width - 25 < height - 50 ? width - 31 : height - 56;
    layout.frameRect = {3, 3, 3 + side, 3 + kTitleBandHeight + side};
    layout.titleRect = {layout.frameRect.left, layout.frameRect.top, layout.frameRect.right,
                        layout.frameRect.top + kTitleBandHeight};
    GraphRect& plot = layout.plotRect;
    plot.top = layout.titleRect.bottom + 13;
    plot.bottom = layout.frameRect.bottom - 30;
    plot.left = layout.frameRect.left + 30;
    // The width is taken from the height, which keeps the plot square whatever the margins above
    // and below it are.
    plot.right = plot.left + (plot.bottom - plot.top);
    layout.tickStep = (plot.right - plot.left) * 0.1;
    layout.labelGap = static_cast<int>(layout.tickStep * 0.1 + 2);
    return layout;
}

int PixelOf(double value)
{
    // A whole number of pixels that a fraction's rounding left just short of
    // (29 / 200 x 200 is 28.999...) counts as that number, so that the mouse
    // and the drawing agree on every pixel.
    constexpr double kNudge = 1e-9;
    value = Bounded(value, -kPixelBound, kPixelBound);
    // The nudge takes the value's sign, so -28.999... becomes -29 just as 28.999... becomes 29.
    // The bound has to come first: casting a double that does not fit an int is undefined.
    return static_cast<int>(value + std::copysign(kNudge, value));
}

GraphPoint PlotPosition(const GraphLayout& layout, double vx, double vy, bool hasY)
{
    const int side = layout.Side();
    const int span = layout.Span();
    const int above = hasY ? PixelOf(vy * span) : side / 2;
    // Rows count downwards, so the height is subtracted: with a side of 186, a vy of 0 lands on
    // row 185 and a vy of 1 on row 0.
    return {PixelOf(vx * span), side - 1 - above};
}

GraphPoint ViewPosition(const GraphLayout& layout, double vx, double vy, bool hasY)
{
    const GraphPoint inside = PlotPosition(layout, vx, vy, hasY);
    return {layout.plotRect.left + inside.x, layout.plotRect.top + inside.y};
}

GraphPoint MarkerTopLeft(const GraphLayout& layout, double vx, double vy, int n)
{
    const GraphPoint centre = PlotPosition(layout, vx, vy, true);
    return {centre.x - n / 2, centre.y - n / 2};
}

bool Hits(const GraphLayout& layout, GraphPoint at, GraphPoint mouse)
{
    return std::abs(at.x - mouse.x) <= layout.hitTolerance && std::abs(at.y - mouse.y) <= layout.hitTolerance;
}

GraphFractions FractionsAt(const GraphLayout& layout, GraphPoint mouse)
{
    // The plot's bottom row is 0 and its top row 1, as the points are drawn.
    const double span = SpanOrTiny(layout);
    // This undoes ViewPosition(): with the plot from 56 to 242 and a span of 185, row 241 gives 0
    // and row 56 gives 1.
    return {(mouse.x - layout.plotRect.left) / span, (layout.plotRect.bottom - 1 - mouse.y) / span};
}

GraphFractions DragFractionsAt(const GraphLayout& layout, GraphPoint mouse)
{
    const GraphFractions unbounded = FractionsAt(layout, mouse);
    return {Bounded(unbounded.x, 0.0, 1.0), Bounded(unbounded.y, 0.0, 1.0)};
}

void AxisLock::Start(bool control, GraphPoint press)
{
    on = control;
    lockPoint = press;
    axis = -1;
}

GraphPoint AxisLock::Apply(GraphPoint mouse)
{
    if (!on)
        return mouse;
    // The axis is chosen once and then stays until the next Start(). From a press at 100,100 a
    // first move to 103,98 goes further across, so y is held at 100 however far the mouse climbs
    // later.
    if (axis == -1 && !(mouse == lockPoint)) {
        const int dx = mouse.x - lockPoint.x;
        const int dy = mouse.y - lockPoint.y;
        axis = std::abs(dx) <= std::abs(dy) ? 1 : 0;
    }
    if (axis == 0)
        mouse.y = lockPoint.y;
    else if (axis == 1)
        mouse.x = lockPoint.x;
    return mouse;
}

GraphPoint XReadoutAnchor(const GraphLayout& layout, double fx)
{
    return {layout.plotRect.left + PixelOf(layout.Span() * fx), layout.plotRect.top - layout.tickLength};
}

GraphPoint YReadoutAnchor(const GraphLayout& layout, double fy)
{
    return {layout.plotRect.right + layout.tickLength, layout.plotRect.bottom - 1 - PixelOf(layout.Span() * fy)};
}

GraphPoint ReadoutTopLeft(GraphPoint p, char anchor, int width, int height)
{
    switch (anchor) {
    case 'E':
        return {p.x - width, p.y - height / 2};
    case 'N':
        return {p.x - width / 2, p.y};
    case 'S':
        return {p.x - width / 2, p.y - height};
    case 'W':
        return {p.x, p.y - height / 2};
    default:
        return {0, 0};
    }
}

std::string ReadoutText(double value, int precision)
{
    return FormatFixed(value, precision);
}

std::string RangeLabel(double limit)
{
    std::string text = FormatFixed(limit, 0);
    // The size is checked first because the subtraction is unsigned and would wrap for a text
    // longer than three characters, such as "-100", which passes unpadded.
    if (text.size() < 3)
        text.insert(0, 3 - text.size(), ' ');
    return text;
}

int VerticalTextTop(int boxTop, int boxHeight, int lines, int lineHeight)
{
    // Three lines of 12 in a box of height 100 at 20 begin at 52. A block taller than its box
    // begins above it.
    return boxTop + (boxHeight - lines * lineHeight) / 2;
}

GraphRect CutoffBox(double px, double py, double sx, double sy, double refX, double refY, int span)
{
    constexpr double kLeastSalience = 0.00001;
    constexpr double kGreatestRatio = 100000.0;
    // A salience of zero would divide by zero in the ratios below, so both are raised to the least
    // value first.
    sx = Bounded(sx, kLeastSalience, 1.0);
    sy = Bounded(sy, kLeastSalience, 1.0);
    const double dx = refX - px;
    const double dy = refY - py;
    const double ratioYX = std::min(sy / sx, kGreatestRatio);
    const double ratioXY = std::min(sx / sy, kGreatestRatio);
    // The half axes solve the weighted distance for each direction. With an ideal point at
    // 0.5,0.5, saliences 1 and 0.5, a reference at 0.7,0.5 and a span of 100, rx is 0.2 and ry
    // 0.4, which gives the box 30,10 to 70,90.
    const double rx = std::sqrt(dx * dx + ratioYX * ratioYX * dy * dy);
    const double ry = std::sqrt(dy * dy + ratioXY * ratioXY * dx * dx);
    return {PixelOf((px - rx) * span), PixelOf((1 - py - ry) * span), PixelOf((px + rx) * span),
            PixelOf((1 - py + ry) * span)};
}

} // namespace ui
