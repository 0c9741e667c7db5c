// The marker pictures, drawn pixel by pixel from small character maps.
#include "ui/graph/MarkerImages.h"

#include <array>
#include <cstdlib>
#include <map>

namespace ui {

namespace {

// Turns each kind of marker into a small square picture and keeps it for the rest of the run. A
// request enters at MarkerPicture, which calls Make only while its stored entry is still null;
// Make then picks either a character map for FromRows or a set of colours for Star. The sizes used
// here, 16, 7 and 13, equal those that MarkerSize returns, so a change on one side needs the same
// change on the other.
constexpr QRgb kWhitePixel = qRgb(255, 255, 255);
constexpr QRgb kBlackPixel = qRgb(0, 0, 0);
constexpr QRgb kRedPixel = qRgb(255, 0, 0);
constexpr QRgb kDarkRedPixel = qRgb(128, 0, 0);
constexpr QRgb kYellowPixel = qRgb(255, 255, 0);

// One character a pixel: '#' the ink, 'r' red, 'y' yellow, anything else the ground.
QImage FromRows(const std::array<const char*, 16>& rows, int size, QRgb ground, QRgb ink)
{
    QImage image(size, size, QImage::Format_RGB32);
    // Only the first size rows and columns are read. A 7-pixel map leaves the last nine pointers
    // of the array null, so size must not exceed the rows given or the length of each string.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            QRgb pixel = ground;
            switch (rows[y][x]) {
            case '#':
                pixel = ink;
                break;
            case 'r':
                pixel = kRedPixel;
                break;
            case 'y':
                pixel = kYellowPixel;
                break;
            default:
                break;
            }
            image.setPixel(x, y, pixel);
        }
    return image;
}

// A four-pointed star: a small diamond with long thin arms, its centre in two colours.
QImage Star(QRgb body, QRgb centre, QRgb ring)
{
    // An odd size gives the star one exact centre pixel, at (6, 6).
    constexpr int size = 13;
    QImage image(size, size, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, and the loop below sets only those
    // of the star, so the ground must be filled first.
    image.fill(kWhitePixel);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = std::abs(x - size / 2);
            const int dy = std::abs(y - size / 2);
            // dx + dy counts steps from the centre, and the tests run from the inside out because
            // the last one would also match the inner pixels. The centre colour takes 5 pixels,
            // the ring the 8 at two steps, and the body those at three steps plus the arms. So (6,
            // 2), four steps up an arm, gets the body colour, while (8, 8), also four steps away,
            // stays white.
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
    // The outline is two pixels thick and fills rows and columns 3 to 12, leaving a white margin
    // of 3 on every side.
    case MarkerImage::Strong:
        return FromRows({"................", "................", "................", "...##########...",
                         "...##########...", "...##......##...", "...##......##...", "...##......##...",
                         "...##......##...", "...##......##...", "...##......##...", "...##########...",
                         "...##########...", "................", "................", "................"},
                        16, kWhitePixel, kBlackPixel);
    case MarkerImage::StrongEmpty:
        return FromRows({"................", ".##############.", ".##############.", ".##..........##.",
                         ".##.########.##.", ".##.#......#.##.", ".##.#......#.##.", ".##.#......#.##.",
                         ".##.#......#.##.", ".##.#......#.##.", ".##.#......#.##.", ".##.########.##.",
                         ".##..........##.", ".##############.", ".##############.", "................"},
                        16, kWhitePixel, kBlackPixel);
    case MarkerImage::DDM:
        return FromRows({"................", "................", "..##........##..", "..###......###..",
                         "...###....###...", "....###..###....", ".....######.....", "......####......",
                         "......####......", ".....######.....", "....###..###....", "...###....###...",
                         "..###......###..", "..##........##..", "................", "................"},
                        16, kWhitePixel, kBlackPixel);
    case MarkerImage::DDMEmpty:
        return FromRows({"................", ".......##.......", "..#....##....#..", "...#...##...#...",
                         "....#..##..#....", ".....#.##.#.....", "......####......", ".##############.",
                         ".##############.", "......####......", ".....#.##.#.....", "....#..##..#....",
                         "...#...##...#...", "..#....##....#..", ".......##.......", "................"},
                        16, kWhitePixel, kBlackPixel);
    case MarkerImage::Holdout:
        return FromRows({"................", "................", "................", "....##....##....",
                         "....##....##....", "....##....##....", "....##....##....", "....########....",
                         "....########....", "....##....##....", "....##....##....", "....##....##....",
                         "....##....##....", "................", "................", "................"},
                        16, kWhitePixel, kBlackPixel);
    case MarkerImage::Dvk:
        // Both ring pictures have a yellow ground up to their edges, unlike the other markers with
        // their white one. This ring touches the edges; the blinking one is a square outline one
        // pixel further in, so the two phases differ in shape and not in colour.
        return FromRows({"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}, 7, kYellowPixel,
                        kRedPixel);
    case MarkerImage::DvkBlink:
        return FromRows({".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."}, 7, kYellowPixel,
                        kRedPixel);
    case MarkerImage::Tracked:
        return Star(kBlackPixel, kYellowPixel, kRedPixel);
    case MarkerImage::TrackedBlink:
        // Centre and ring trade their colours against the first phase, and the body goes from
        // black to dark red; the shape is the same.
        return Star(kDarkRedPixel, kRedPixel, kYellowPixel);
    }
    // Reached only by a value that is none of the enumerators. The null image it gives is never
    // taken as made, so MarkerPicture would call Make again at each request.
    return {};
}

} // namespace

const QImage& MarkerPicture(MarkerImage image)
{
    // A std::map does not move its elements when others are added, so references handed out
    // earlier stay valid as more pictures are made.
    static std::map<MarkerImage, QImage> pictures;
    // The first request for a kind inserts a null image here, which the next test takes as the
    // sign that the picture has yet to be drawn.
    auto& picture = pictures[image];
    if (picture.isNull())
        picture = Make(image);
    return picture;
}

} // namespace ui
