// The graphic view's geometry as plain numbers: its layout, the plot's coordinates, hits, drags, read-outs, curves.
#pragma once

#include <string>

namespace ui {

struct GraphPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

// Left and top inside, right and bottom just outside.
struct GraphRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const GraphRect&, const GraphRect&) = default;
};

// Where the frame, the title band and the square plot lie in a view of a given
// size, in the view's own coordinates.
struct GraphLayout {
    int penWidth = 1;
    int tickLength = 3;
    int hitTolerance = 4;
    int labelGap = 0;
    double tickStep = 0.0;
    GraphRect frameRect;
    GraphRect plotRect;
    GraphRect titleRect;

    // The plot's side s and the span w of its coordinates: a value v of 0..1
    // lies v x w pixels from the plot's left (or bottom) pixel.
    int Side() const { return plotRect.bottom - plotRect.top; }
    int Span() const { return plotRect.right - plotRect.left - 1; }
    // Whether there is room to draw: the eleven ticks of an axis must fall on
    // pixels of their own. A smaller window draws nothing at all.
    bool Drawable() const { return Side() >= 10; }
};

inline constexpr int kTitleBandHeight = 40;
inline constexpr int kTickCount = 11;

GraphLayout LayoutGraph(int width, int height);

// A pixel offset from a fraction of a span, truncated toward zero (a value a
// hair short of a whole number by rounding counts as that number); a value
// beyond any window (or not a number) is held to a bound, never overflowed.
int PixelOf(double value);

// Where a value pair lies inside the plot, from its top left. Without a Y
// dimension every point lies on the middle line.
GraphPoint PlotPosition(const GraphLayout& layout, double vx, double vy, bool hasY);
// The same place in the view's coordinates.
GraphPoint ViewPosition(const GraphLayout& layout, double vx, double vy, bool hasY);
// The top left of a marker image of size n centred on a point of both dimensions.
GraphPoint MarkerTopLeft(const GraphLayout& layout, double vx, double vy, int n);

// A point under the mouse: within the tolerance in both directions.
bool Hits(const GraphLayout& layout, GraphPoint at, GraphPoint mouse);

struct GraphFractions {
    double x = 0.0;
    double y = 0.0;
};
// The fractions of the range under the mouse, unbounded (a right-click may
// place a point outside the plot).
GraphFractions FractionsAt(const GraphLayout& layout, GraphPoint mouse);
// The same held to 0..1, as a drag writes them.
GraphFractions DragFractionsAt(const GraphLayout& layout, GraphPoint mouse);

// The Ctrl axis lock of a drag: undecided until the mouse first leaves the
// press point, then horizontal (0) when it went further across than up or
// down, else vertical (1); ties go to vertical.
struct AxisLock {
    bool on = false;
    GraphPoint lockPoint;
    int axis = -1;

    void Start(bool control, GraphPoint press);
    GraphPoint Apply(GraphPoint mouse);
};

// Where a read-out's anchor lies for a drag at these fractions: the X one just
// above the plot, the Y one just right of it.
GraphPoint XReadoutAnchor(const GraphLayout& layout, double fx);
GraphPoint YReadoutAnchor(const GraphLayout& layout, double fy);
// The top left of a read-out of this size placed by its anchor: 'E' left of the
// point, 'N' below, 'S' above, 'W' right of it; any other at the origin.
GraphPoint ReadoutTopLeft(GraphPoint anchorPoint, char anchor, int width, int height);
// A value in the units of the range, with precision decimals.
std::string ReadoutText(double value, int precision);

// A range limit with no decimals, right-aligned in three characters ("  0", "-10").
std::string RangeLabel(double limit);

// Where the characters of a vertical name begin so that the block is centred
// in a box of this top and height.
int VerticalTextTop(int boxTop, int boxHeight, int lines, int lineHeight);

// The party's indifference curve through the reference point: the bounding
// box, in plot pixels, of the ellipse of all points at the same
// salience-weighted distance from its ideal point (px, py) as (refX, refY).
// Saliences are held to 0.00001..1, their ratios to at most 100000.
GraphRect CutoffBox(double px, double py, double sx, double sy, double refX, double refY, int span);

} // namespace ui
