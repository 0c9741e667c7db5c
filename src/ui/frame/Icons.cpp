// The program's pictures, drawn with QPainter on a 20- or 32-unit grid at every size asked for.
#include "ui/frame/Icons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "ui/frame/DrawnIcon.h"
#include "ui/frame/rules/Commands.h"

namespace ui {

namespace {

// Each picture is a plain function that paints vector shapes with a QPainter. Drawn pairs such a
// function with the size of its grid and hands both to DrawnIcon, which scales them, so
// coordinates and pen widths here are grid units and not pixels. CommandIcon chooses a picture by
// command id and passes those with a desktop theme name through Themed, while the two window icons
// go straight to Drawn with a 32-unit grid. Pen and brush stay set from one shape to the next, so
// the order of the calls inside a drawing matters.
QIcon Drawn(Drawing drawing, int units = 20)
{
    return DrawnIcon(std::move(drawing), units, 0.35);
}

const QColor kOutline(0x4a, 0x4a, 0x4a);

// The width scales with the picture: 1.0 on the 20-unit grid is 2 pixels wide in a 40-pixel
// square.
QPen Outline(qreal width = 1.0, QColor colour = kOutline)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The closed outline through corners, in their order.
QPainterPath Polygon(std::initializer_list<QPointF> corners)
{
    QPainterPath path;
    // The list must hold at least one corner, since the first is read without a check.
    path.moveTo(*corners.begin());
    for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner)
        path.lineTo(*corner);
    path.closeSubpath();
    return path;
}

// A gradient from one colour at from to another at to.
QLinearGradient Gradient(QPointF from, QPointF to, const QColor& first, const QColor& last)
{
    // The end points are grid coordinates, not fractions of the shape filled; beyond them the
    // nearer end colour continues.
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, last);
    return gradient;
}

// A sheet of paper with its top right corner turned down.
void Page(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(Gradient({4, 1}, {16, 19}, Qt::white, QColor(0xe4, 0xe8, 0xee)));
    p.drawPath(Polygon({{4.5, 1.5}, {12.5, 1.5}, {16.5, 5.5}, {16.5, 18.5}, {4.5, 18.5}}));
    // The fold stays an open path: filling closes it along the diagonal, where the sheet's own
    // outline already runs, so that edge is not stroked twice.
    QPainterPath fold;
    fold.moveTo(12.5, 1.5);
    fold.lineTo(12.5, 5.5);
    fold.lineTo(16.5, 5.5);
    p.setBrush(QColor(0xc8, 0xce, 0xd6));
    p.drawPath(fold);
}

void NewDocument(QPainter& p)
{
    Page(p);
    // A spark in the corner says "new".
    p.setPen(Outline(1.4, QColor(0xe0, 0x9b, 0x10)));
    // The straight arms reach 3 units and the diagonal ones 2 in each direction, about 2.8 long,
    // so the star looks even.
    const QPointF c(6.5, 5.0);
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
    p.drawLine(c + QPointF(-2, -2), c + QPointF(2, 2));
    p.drawLine(c + QPointF(-2, 2), c + QPointF(2, -2));
}

void OpenFolder(QPainter& p)
{
    // Painted from back to front: the folder's back, the white sheet, then the front flap. The
    // sheet ends at y = 11 and the flap starts at 9.5, so the flap hides the sheet's lowest 1.5
    // units.
    p.setPen(Outline());
    p.setBrush(QColor(0xc9, 0x8a, 0x1c));
    p.drawPath(Polygon({{1.5, 4.5}, {7.0, 4.5}, {8.5, 6.5}, {16.5, 6.5}, {16.5, 16.5}, {1.5, 16.5}}));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 3.0, 10, 8));
    p.setBrush(Gradient({0, 9}, {0, 17}, QColor(0xfc, 0xd3, 0x5c), QColor(0xf0, 0xb0, 0x30)));
    p.drawPath(Polygon({{3.5, 9.5}, {19.0, 9.5}, {16.5, 16.5}, {1.5, 16.5}}));
}

void Disk(QPainter& p)
{
    p.setPen(Outline(1.0, QColor(0x1d, 0x3f, 0x70)));
    p.setBrush(Gradient({0, 2}, {0, 18}, QColor(0x4d, 0x8f, 0xd6), QColor(0x2a, 0x5f, 0xa8)));
    p.drawPath(Polygon({{2.5, 2.5}, {15.0, 2.5}, {17.5, 5.0}, {17.5, 17.5}, {2.5, 17.5}}));
    // The label and the shutter.
    p.setPen(Outline(0.8, QColor(0x9a, 0xa6, 0xb4)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.0, 2.5, 9.0, 6.0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0xdd, 0xe4));
    p.drawRect(QRectF(5.5, 11.5, 9.0, 6.0));
    p.setBrush(QColor(0x2a, 0x5f, 0xa8));
    p.drawRect(QRectF(11.0, 12.5, 2.0, 4.0));
}

void SaveAs(QPainter& p)
{
    Disk(p);
    // A pencil across the corner: the same file under a new name.
    p.save();
    // The pencil is drawn upright around its own origin and turned as a whole. Its tip at (0, 5)
    // lands near (17, 17), its blunt end near (8.5, 8.5).
    p.translate(13.5, 13.5);
    p.rotate(-45);
    p.setPen(Outline(0.8, QColor(0x40, 0x30, 0x10)));
    p.setBrush(QColor(0xf6, 0xc3, 0x3c));
    p.drawRect(QRectF(-1.6, -7.0, 3.2, 9.0));
    p.setBrush(QColor(0xf3, 0xdc, 0xb0));
    p.drawPath(Polygon({{-1.6, 2.0}, {1.6, 2.0}, {0, 5.0}}));
    p.restore();
}

// A framed plot with two dotted lines of party colours.
void Graph(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 17, 17));
    p.setPen(Outline(0.8, QColor(0x80, 0x80, 0x80)));
    p.drawLine(QPointF(4, 16), QPointF(17, 16));
    p.drawLine(QPointF(4, 16), QPointF(4, 3));
    // Qt counts dash patterns in pen widths, so the dots keep their spacing relative to the line
    // at every icon size.
    QPen red(QColor(0xd0, 0x30, 0x30), 1.5, Qt::DotLine, Qt::RoundCap);
    p.setPen(red);
    p.drawPolyline(QVector<QPointF>{{5, 13}, {9, 8}, {12, 10}, {17, 4}});
    QPen green(QColor(0x20, 0x90, 0x40), 1.5, Qt::DotLine, Qt::RoundCap);
    p.setPen(green);
    p.drawPolyline(QVector<QPointF>{{5, 6}, {9, 12}, {13, 13}, {17, 10}});
}

// A die showing five.
void Die(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(Gradient({2, 2}, {18, 18}, Qt::white, QColor(0xdc, 0xdc, 0xe2)));
    p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 3.2, 3.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x28));
    for (const QPointF& pip :
         {QPointF(6.3, 6.3), QPointF(13.7, 6.3), QPointF(10, 10), QPointF(6.3, 13.7), QPointF(13.7, 13.7)})
        p.drawEllipse(pip, 1.55, 1.55);
}

// A hemicycle of seats in party colours on a blue ground.
void Chamber(QPainter& p)
{
    p.setPen(Outline(1.0, QColor(0x14, 0x2c, 0x52)));
    p.setBrush(Gradient({0, 0}, {0, 32}, QColor(0x3a, 0x6e, 0xb4), QColor(0x1f, 0x45, 0x80)));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    const QColor colours[] = {QColor(0xe8, 0x4a, 0x3c), QColor(0xf5, 0xb7, 0x2e), QColor(0x4c, 0xc0, 0x5a),
                              QColor(0xf2, 0xf2, 0xf2)};
    p.setPen(Qt::NoPen);
    const QPointF centre(16, 24);
    for (int row = 0; row < 3; ++row) {
        // The three rows hold 5, 7 and 9 seats on radii 5.5, 8.9 and 12.3.
        const qreal radius = 5.5 + 3.4 * row;
        const int seats = 5 + 2 * row;
        for (int i = 0; i < seats; ++i) {
            // The half step puts each seat in the middle of its slice, so none lies on the base
            // line: 5 seats stand at 18, 54, 90, 126 and 162 degrees. Both offsets are negated
            // below, to start at the left and, as y grows downwards, to arch upwards.
            const qreal angle = std::numbers::pi * (i + 0.5) / seats;
            const QPointF seat = centre + QPointF(-radius * std::cos(angle), -radius * std::sin(angle));
            // Integer division splits a row into four blocks from left to right: 5 seats get
            // colours 0, 0, 1, 2, 3. As i is below seats, the index stays below 4.
            p.setBrush(colours[(i * 4) / seats]);
            p.drawEllipse(seat, 1.5, 1.5);
        }
    }
    p.setBrush(QColor(0xf2, 0xf2, 0xf2));
    p.drawRect(QRectF(12, 25, 8, 2.5));
}

// A worksheet: a tree beside a grid.
void Sheet(QPainter& p)
{
    p.setPen(Outline());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 3.5, 27, 25));
    p.setBrush(QColor(0x3a, 0x6e, 0xb4));
    p.drawRect(QRectF(2.5, 3.5, 27, 4));
    p.setPen(Outline(1.0, QColor(0x9a, 0xa6, 0xb4)));
    p.drawLine(QPointF(11, 8), QPointF(11, 28));
    for (qreal y = 12; y < 28; y += 4)
        p.drawLine(QPointF(11, y), QPointF(29, y));
    p.drawLine(QPointF(20, 8), QPointF(20, 28));
    p.setPen(Outline(1.0, QColor(0x50, 0x50, 0x50)));
    p.drawLine(QPointF(5, 10), QPointF(5, 22));
    // Gives branches at 13, 17.5 and 22; these values are exact in binary, so the last one is not
    // lost to rounding.
    for (qreal y = 13; y <= 22; y += 4.5)
        p.drawLine(QPointF(5, y), QPointF(8.5, y));
}

QIcon Themed(const char* name, Drawing drawing)
{
    // The drawing is the fallback, used when the desktop theme has no icon of that name.
    return QIcon::fromTheme(name, Drawn(std::move(drawing)));
}

} // namespace

QIcon CommandIcon(int id)
{
    switch (id) {
    case cmd::FileNew:
        return Themed("document-new", NewDocument);
    case cmd::FileOpen:
        return Themed("document-open", OpenFolder);
    case cmd::FileSave:
        return Themed("document-save", Disk);
    case cmd::FileSaveAs:
        return Themed("document-save-as", SaveAs);
    case cmd::NewGraph:
        return Drawn(Graph);
    case cmd::RunSimulation:
        return Drawn(Die);
    default:
        return {};
    }
}

QIcon ApplicationIcon()
{
    // The grid size must match the drawing's coordinates, which here run up to 30.5 and would
    // overrun the default 20 units.
    return Drawn(Chamber, 32);
}

QIcon ChildIcon()
{
    return Drawn(Sheet, 32);
}

} // namespace ui
