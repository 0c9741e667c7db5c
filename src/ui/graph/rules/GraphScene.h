// What a graph draws, as a list of plain shapes at whole pixels that the window side paints in order.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "model/Party.h"
#include "ui/graph/rules/GraphGeometry.h"

namespace ui {

// The marker pictures; each has its size and a white background.
enum class MarkerImage {
    Strong,       // hollow square, strong parties
    StrongEmpty,  // square around a square, strong parties with an empty set
    DDM,          // diagonal cross
    DDMEmpty,     // eight-pointed star
    Holdout,      // letter H
    Dvk,          // red ring on yellow, first blink phase
    DvkBlink,     // the other ring, second phase
    Tracked,      // four-pointed star, the tracked point's first phase
    TrackedBlink, // the same star in dark red, centre colours swapped
};
int MarkerSize(MarkerImage image);

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

enum TextAlign : unsigned {
    AlignLeft = 1,
    AlignRight = 2,
    AlignHCenter = 4,
    AlignTop = 8,
    AlignBottom = 16,
    AlignVCenter = 32,
};

// A filled rectangle.
struct SceneFill {
    GraphRect rect;
    Colour colour;
};
// A one-pixel outline just inside the rectangle.
struct SceneOutline {
    GraphRect rect;
    Colour colour;
};
// A horizontal or vertical line of one pixel from `from` up to, not onto, `to`.
struct SceneLine {
    GraphPoint from;
    GraphPoint to;
    Colour colour;
};
// A line of text in the frame's font placed in a box; vertical: one character
// a line, the block centred in the box.
struct SceneText {
    std::string text;
    GraphRect box;
    unsigned align = AlignLeft | AlignTop;
    bool vertical = false;
};
// A party's name in the label font, on no background, in the box the
// placement rule gave it (its size measured in that font).
struct SceneLabel {
    std::string text;
    GraphRect box;
    Colour colour;
};
// An ellipse outline in the box (a curve: the only shape drawn smoothly).
struct SceneEllipse {
    GraphRect box;
    Colour colour;
};
// A marker picture at its top left: ANDed onto what lies below (its white
// leaves it as it is), or copied over it whole when blinking.
struct SceneMarker {
    MarkerImage image;
    GraphPoint topLeft;
    bool copy = false;
};

using SceneItem = std::variant<SceneFill, SceneOutline, SceneLine, SceneText, SceneLabel, SceneEllipse, SceneMarker>;
using Scene = std::vector<SceneItem>;

} // namespace ui
