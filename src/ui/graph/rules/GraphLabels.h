// Where the parties' names go in a plot, and the colours they are written in: plain rules over measured text sizes.
#pragma once

#include <vector>

#include "model/Party.h"
#include "ui/graph/rules/GraphGeometry.h"

namespace ui {

// A name's size in the label font, measured by the window that draws it.
struct LabelSize {
    int width = 0;
    int height = 0;
};

// Whether two rectangles share a pixel (rectangles that only touch do not).
bool Meet(const GraphRect& a, const GraphRect& b);

// Places the names of one plot of this side, in the order they are drawn. A
// name stands just above its party's square, its bottom row at y - 5, its left
// edge at x - 15 (x + 7 near the left edge), moved left as far as needed to end
// inside the plot. A place that meets a name placed before moves up one line
// at a time; when no free place is left above, the name goes below the square
// (its top row at y + 4) and down one line at a time. So a name never covers
// its own square or horizontal line, and names do not cover one another while
// the plot has room; without room it keeps its first place inside the plot.
class LabelPlacer {
  public:
    // squareReach: how far the square around a party's point reaches from it
    // (y - 4 to y + 3 for a reach of 4).
    LabelPlacer(int side, int squareReach);

    // The name's rectangle, in plot coordinates, for a party drawn at point.
    GraphRect Place(GraphPoint point, LabelSize size);

  private:
    int side;
    int squareReach;
    std::vector<GraphRect> placed;
};

// The contrast of a colour on white, from 1 to 21, by the colours' relative
// luminance (sRGB).
double ContrastOnWhite(const Colour& colour);

// The colour a name is written in: the party's own when its contrast on white
// is 3 or more; else the same hue darkened just enough to reach it. The party's
// square and lines keep its own colour.
Colour ReadableOnWhite(const Colour& colour);

} // namespace ui
