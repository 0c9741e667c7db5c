// The marker pictures, drawn pixel by pixel from small character maps.
#include "ui/graph/MarkerImages.h"

#include <cstdlib>
#include <map>
#include <string_view>

namespace ui {

namespace {

// Turns a marker kind into a small picture and keeps it for later calls. MarkerPicture looks the
// kind up in a map that lives as long as the process; on a first request Make picks the source and
// colours, and either FromMap paints a character map or Star computes its shape from distances.
// The images share nothing but these colours. White is the ground of the markers that are ANDed
// onto the plot, since AND with white changes no pixel.
constexpr QRgb kWhitePixel = qRgb(255, 255, 255);
constexpr QRgb kBlackPixel = qRgb(0, 0, 0);
constexpr QRgb kRedPixel = qRgb(255, 0, 0);
constexpr QRgb kDarkRedPixel = qRgb(128, 0, 0);
constexpr QRgb kYellowPixel = qRgb(255, 255, 0);

// The maps: one line a row of pixels after the opening line break, as many
// rows as columns; '#' the ink, anything else the ground.
constexpr const char* kStrongMap = R"(
................
................
................
...##########...
...##########...
...##......##...
...##......##...
...##......##...
...##......##...
...##......##...
...##......##...
...##########...
...##########...
................
................
................
)";

constexpr const char* kStrongEmptyMap = R"(
................
.##############.
.##############.
.##..........##.
.##.########.##.
.##.#......#.##.
.##.#......#.##.
.##.#......#.##.
.##.#......#.##.
.##.#......#.##.
.##.#......#.##.
.##.########.##.
.##..........##.
.##############.
.##############.
................
)";

constexpr const char* kDDMMap = R"(
................
................
..##........##..
..###......###..
...###....###...
....###..###....
.....######.....
......####......
......####......
.....######.....
....###..###....
...###....###...
..###......###..
..##........##..
................
................
)";

constexpr const char* kDDMEmptyMap = R"(
................
.......##.......
..#....##....#..
...#...##...#...
....#..##..#....
.....#.##.#.....
......####......
.##############.
.##############.
......####......
.....#.##.#.....
....#..##..#....
...#...##...#...
..#....##....#..
.......##.......
................
)";

constexpr const char* kHoldoutMap = R"(
................
................
................
....##....##....
....##....##....
....##....##....
....##....##....
....########....
....########....
....##....##....
....##....##....
....##....##....
....##....##....
................
................
................
)";

constexpr const char* kDvkMap = R"(
..###..
.#...#.
#.....#
#.....#
#.....#
.#...#.
..###..
)";

constexpr const char* kDvkBlinkMap = R"(
.......
.#####.
.#...#.
.#...#.
.#...#.
.#####.
.......
)";

// The side of the square comes from the length of the map's first line, so 16 by 16 and 7 by 7
// maps need no size of their own. Rows of unequal length would shift the pixels after them.
QImage FromMap(std::string_view map, QRgb ground, QRgb ink)
{
    // Drops the line break that follows the opening of the raw string; with it in place the search
    // below would find a width of 0.
    map.remove_prefix(1);
    const auto size = static_cast<int>(map.find('\n'));
    QImage image(size, size, QImage::Format_RGB32);
    // A row takes size + 1 characters because of its line break: in a 7-column map the pixel x 1,
    // y 1 is character 1 * 8 + 1 = 9.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, map[static_cast<std::size_t>(y * (size + 1) + x)] == '#' ? ink : ground);
    return image;
}

// A four-pointed star: a small diamond with long thin arms, its centre in two colours.
QImage Star(QRgb body, QRgb centre, QRgb ring)
{
    // Odd, so that one pixel is the exact middle: 13 / 2 is 6, and distances run from 0 to 6 on
    // both sides.
    constexpr int size = 13;
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kWhitePixel);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = std::abs(x - size / 2);
            const int dy = std::abs(y - size / 2);
            // Tested from the middle outwards, because the arm test (dx or dy of 0) also matches
            // middle pixels. Pixel (7, 7) has the sum 2 and gets the ring, (8, 7) has 3 and gets
            // the body, (6, 0) is the tip of an arm, and (8, 8) with 4 stays white.
            if (dx + dy <= 1)
                image.setPixel(x, y, centre);
            else if (dx + dy == 2)
                image.setPixel(x, y, ring);
            else if (dx + dy <= 3 || dx == 0 || dy == 0)
                image.setPixel(x, y, body);
        }
    return image;
}

QImage Make(MarkerImage kind)
{
    switch (kind) {
    case MarkerImage::Strong:
        return FromMap(kStrongMap, kWhitePixel, kBlackPixel);
    case MarkerImage::StrongEmpty:
        return FromMap(kStrongEmptyMap, kWhitePixel, kBlackPixel);
    case MarkerImage::DDM:
        return FromMap(kDDMMap, kWhitePixel, kBlackPixel);
    case MarkerImage::DDMEmpty:
        return FromMap(kDDMEmptyMap, kWhitePixel, kBlackPixel);
    case MarkerImage::Holdout:
        return FromMap(kHoldoutMap, kWhitePixel, kBlackPixel);
    case MarkerImage::Dvk:
        // Yellow is not white: ANDed onto the plot this ground would clear the blue of what lies
        // below, whereas a marker drawn with copy set replaces those pixels.
        return FromMap(kDvkMap, kYellowPixel, kRedPixel);
    case MarkerImage::DvkBlink:
        return FromMap(kDvkBlinkMap, kYellowPixel, kRedPixel);
    case MarkerImage::Tracked:
        return Star(kBlackPixel, kYellowPixel, kRedPixel);
    case MarkerImage::TrackedBlink:
        // The same shape as Tracked with centre and ring colours exchanged, so either picture,
        // when copied, covers the other exactly.
        return Star(kDarkRedPixel, kRedPixel, kYellowPixel);
    }
    return {};
}

} // namespace

const QImage& MarkerPicture(MarkerImage image)
{
    static std::map<MarkerImage, QImage> pictures;
    // A new kind gets a null image here, which the test below takes as not yet drawn. Adding to a
    // std::map moves no existing entry, so references handed out earlier stay valid.
    auto& picture = pictures[image];
    if (picture.isNull())
        picture = Make(image);
    return picture;
}

} // namespace ui
