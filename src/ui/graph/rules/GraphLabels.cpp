// The placement of the parties' names in a plot, and the darkening of colours too light to read on white.
#include "ui/graph/rules/GraphLabels.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kLeastContrast = 3.0;

// One sRGB channel as linear light.
double Linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Colour Scaled(const Colour& colour, double factor)
{
    const auto scale = [factor](std::uint8_t channel) {
        return static_cast<std::uint8_t>(std::floor(channel * factor));
    };
    return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

} // namespace

bool Meet(const GraphRect& a, const GraphRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

LabelPlacer::LabelPlacer(int side_, int squareReach_) : side(side_), squareReach(squareReach_) {}

GraphRect LabelPlacer::Place(GraphPoint point, LabelSize size)
{
    // Near the left edge a name left of the square would be cut.
    constexpr int kLeftEdge = 16;
    int left = point.x < kLeftEdge ? point.x + 7 : point.x - 15;
    left = std::max(0, std::min(left, side - size.width));
    const int right = left + size.width;
    const auto at = [&](int top) { return GraphRect{left, top, right, top + size.height}; };
    // Only names across the same columns can be in the way.
    std::vector<GraphRect> beside;
    for (const GraphRect& other : placed)
        if (other.left < right && left < other.right)
            beside.push_back(other);
    const auto free = [&beside](const GraphRect& box) {
        return std::none_of(beside.begin(), beside.end(), [&](const GraphRect& other) { return Meet(box, other); });
    };

    const int lineHeight = std::max(size.height, 1);
    const int firstAbove = point.y - squareReach - size.height;
    const int firstBelow = point.y + squareReach;
    std::vector<GraphRect> places;
    for (int top = firstAbove; top >= 0; top -= lineHeight)
        places.push_back(at(top));
    for (int top = firstBelow; top + size.height <= side; top += lineHeight)
        places.push_back(at(top));

    GraphRect chosen;
    if (const auto found = std::find_if(places.begin(), places.end(), free); found != places.end())
        chosen = *found;
    else if (!places.empty())
        chosen = places.front();
    else
        // Not even one line of room: inside the plot as far as it goes.
        chosen = at(std::max(0, std::min(firstAbove, side - size.height)));
    placed.push_back(chosen);
    return chosen;
}

double ContrastOnWhite(const Colour& colour)
{
    const double luminance = 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
    return 1.05 / (luminance + 0.05);
}

Colour ReadableOnWhite(const Colour& colour)
{
    if (ContrastOnWhite(colour) >= kLeastContrast)
        return colour;
    // The largest scale of the channels that reads: darker keeps the hue.
    double readable = 0.0;
    double light = 1.0;
    for (int i = 0; i < 24; ++i) {
        const double middle = (readable + light) / 2;
        if (ContrastOnWhite(Scaled(colour, middle)) >= kLeastContrast)
            readable = middle;
        else
            light = middle;
    }
    return Scaled(colour, readable);
}

} // namespace ui
