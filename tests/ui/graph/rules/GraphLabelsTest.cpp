// Where the parties' names go and in which colour: the placement rule over given sizes, and the contrast rule.
#include <gtest/gtest.h>

#include "ui/graph/rules/GraphLabels.h"

using namespace ui;

namespace {

constexpr int kSide = 186;
constexpr LabelSize kName{60, 12};

GraphRect SquareAt(GraphPoint p)
{
    return {p.x - 4, p.y - 4, p.x + 4, p.y + 4};
}

} // namespace

// Alone in the plot, a name stands with its bottom row at y - 5 and its left
// edge at x - 15 (x + 7 near the left edge), moved to stay inside the plot:
// left at the right edge, below the square at the top.
TEST(LabelPlacer, ANameStandsJustAboveItsSquareInsideThePlot)
{
    const struct {
        GraphPoint point;
        GraphRect box;
    } cases[] = {
        {{90, 92}, {75, 76, 135, 88}},
        {{16, 92}, {1, 76, 61, 88}},
        {{15, 92}, {22, 76, 82, 88}},
        {{0, 185}, {7, 169, 67, 181}},
        {{185, 92}, {126, 76, 186, 88}},
        {{150, 16}, {126, 0, 186, 12}},
        // No line of room above: below the square, its top row at y + 4.
        {{90, 15}, {75, 19, 135, 31}},
        {{90, 0}, {75, 4, 135, 16}},
    };
    for (const auto& c : cases) {
        LabelPlacer placer(kSide, 4);
        const GraphRect box = placer.Place(c.point, kName);
        EXPECT_EQ(box, c.box) << c.point.x << ", " << c.point.y;
        EXPECT_FALSE(Meet(box, SquareAt(c.point)));
        EXPECT_FALSE(Meet(box, GraphRect{0, c.point.y, kSide, c.point.y + 1}));
    }
}

// A name that would meet one placed before goes up a line at a time; with no
// room left above, below its square and down a line at a time; with no room
// anywhere, at its first place.
TEST(LabelPlacer, ANameThatWouldMeetAnotherMovesUpALineThenBelow)
{
    LabelPlacer placer(kSide, 4);
    const GraphPoint at{90, 40};
    // Three lines of room above y = 40 (tops 24, 12 and 0), then below.
    const GraphRect expected[] = {
        {75, 24, 135, 36}, {75, 12, 135, 24}, {75, 0, 135, 12}, {75, 44, 135, 56}, {75, 56, 135, 68},
    };
    for (const GraphRect& box : expected)
        EXPECT_EQ(placer.Place(at, kName), box);
    // Beside them, meeting none, a name keeps its own place.
    EXPECT_EQ(placer.Place({150, 60}, {30, 12}), (GraphRect{135, 44, 165, 56}));

    // A plot of one line above and one below the point.
    LabelPlacer small(40, 4);
    EXPECT_EQ(small.Place({20, 20}, {30, 12}), (GraphRect{5, 4, 35, 16}));
    EXPECT_EQ(small.Place({20, 20}, {30, 12}), (GraphRect{5, 24, 35, 36}));
    EXPECT_EQ(small.Place({20, 20}, {30, 12}), (GraphRect{5, 4, 35, 16}));
}

TEST(LabelPlacer, RectanglesThatOnlyTouchDoNotMeet)
{
    const GraphRect box{10, 10, 20, 20};
    EXPECT_TRUE(Meet(box, GraphRect{19, 19, 30, 30}));
    EXPECT_FALSE(Meet(box, GraphRect{20, 10, 30, 20}));
    EXPECT_FALSE(Meet(box, GraphRect{10, 20, 20, 30}));
    EXPECT_FALSE(Meet(box, GraphRect{10, 0, 20, 10}));
}

// Every colour of the rotation reads on white as a name: those that do keep
// it, the others are darkened in the same hue, no more than needed.
TEST(LabelColour, ColoursTooLightForWhiteAreDarkenedToAContrastOfThree)
{
    for (const Colour& colour : partyColours) {
        const Colour name = ReadableOnWhite(colour);
        const std::string shown =
            std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
        EXPECT_GE(ContrastOnWhite(name), 3.0) << shown;
        if (ContrastOnWhite(colour) >= 3.0) {
            EXPECT_EQ(name, colour) << shown;
            continue;
        }
        EXPECT_LE(name.red, colour.red) << shown;
        EXPECT_LE(name.green, colour.green) << shown;
        EXPECT_LE(name.blue, colour.blue) << shown;
        // One step lighter would not read.
        const auto lighter = [](std::uint8_t channel, std::uint8_t was) {
            return static_cast<std::uint8_t>(channel < was ? channel + 1 : channel);
        };
        const Colour step{lighter(name.red, colour.red), lighter(name.green, colour.green),
                          lighter(name.blue, colour.blue)};
        EXPECT_LT(ContrastOnWhite(step), 3.05) << shown;
    }
    EXPECT_EQ(ReadableOnWhite({255, 255, 0}).red, ReadableOnWhite({255, 255, 0}).green);
    EXPECT_EQ(ReadableOnWhite({255, 255, 0}).blue, 0);
    EXPECT_NEAR(ContrastOnWhite({255, 255, 255}), 1.0, 1e-9);
    EXPECT_NEAR(ContrastOnWhite({0, 0, 0}), 21.0, 1e-9);
}
