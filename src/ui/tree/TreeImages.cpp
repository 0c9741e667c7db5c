// The tree's pictures, drawn with QPainter on a 16-unit grid: a legislature's building, a portfolio's briefcase,
// a dimension's axis, a jurisdiction entry (an axis in a portfolio's frame), a party's flag and a locus's marker.
#include "ui/tree/TreeImages.h"

#include <QPainter>
#include <QPainterPath>

#include "model/EditObject.h"
#include "ui/frame/DrawnIcon.h"

namespace ui {

namespace {

constexpr qreal kUnits = 16;

const QColor kInk(0x3a, 0x3a, 0x3a);

QPen Ink(qreal width = 1.0, const QColor& colour = kInk)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A horizontal axis with an arrowhead at each end, from x0 to x1 at height y.
void Axis(QPainter& p, qreal x0, qreal x1, qreal y, const QColor& colour)
{
    p.setPen(Ink(1.3, colour));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x0 + 1, y), QPointF(x1 - 1, y));
    p.setPen(Ink(0.8, colour));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(x0, y), QPointF(x0 + 2.6, y - 2), QPointF(x0 + 2.6, y + 2)}));
    p.drawPolygon(QPolygonF({QPointF(x1, y), QPointF(x1 - 2.6, y - 2), QPointF(x1 - 2.6, y + 2)}));
}

// A building with a pediment, four columns and a step.
void DrawLegislature(QPainter& p)
{
    const QColor stone(0xe8, 0xd9, 0xb0);
    p.setPen(Ink(1.0));
    p.setBrush(stone);
    p.drawPolygon(QPolygonF({QPointF(1.5, 5.5), QPointF(8, 1.5), QPointF(14.5, 5.5)}));
    p.drawRect(QRectF(1.5, 12.5, 13, 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(2.5, 6.5), QPointF(13.5, 6.5));
    p.setPen(Ink(1.6, QColor(0x6b, 0x5a, 0x3a)));
    for (qreal x : {3.5, 6.5, 9.5, 12.5})
        p.drawLine(QPointF(x, 7.8), QPointF(x, 11.4));
}

// An axis inside the frame of a portfolio.
void DrawPtfDimension(QPainter& p)
{
    p.setPen(Ink(1.0, QColor(0x8a, 0x55, 0x20)));
    p.setBrush(QColor(0xf6, 0xe7, 0xd0));
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2, 2);
    Axis(p, 3, 13, 8, QColor(0x1f, 0x5f, 0xb0));
}

// An axis with three ticks, like a scale.
void DrawDimension(QPainter& p)
{
    const QColor blue(0x1f, 0x5f, 0xb0);
    Axis(p, 0.8, 15.2, 10.5, blue);
    p.setPen(Ink(1.2, blue));
    for (qreal x : {5.0, 8.0, 11.0})
        p.drawLine(QPointF(x, 10.5), QPointF(x, x == 8.0 ? 4.5 : 6.5));
}

// A briefcase.
void DrawPortfolio(QPainter& p)
{
    p.setPen(Ink(1.2, QColor(0x5a, 0x35, 0x10)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 2.5, 5, 3), 1, 1);
    p.setPen(Ink(1.0, QColor(0x5a, 0x35, 0x10)));
    p.setBrush(QColor(0xb9, 0x7a, 0x38));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 8), 1.5, 1.5);
    p.drawLine(QPointF(1.5, 9), QPointF(14.5, 9));
    p.setBrush(QColor(0xf0, 0xc8, 0x50));
    p.drawRect(QRectF(7, 8, 2, 2));
}

// A flag on its pole.
void DrawParty(QPainter& p)
{
    QPainterPath cloth;
    cloth.moveTo(4, 2);
    cloth.cubicTo(7, 0.5, 9, 3.5, 14, 2);
    cloth.lineTo(14, 8.5);
    cloth.cubicTo(9, 10, 7, 7, 4, 8.5);
    cloth.closeSubpath();
    p.setPen(Ink(1.0, QColor(0x8c, 0x14, 0x14)));
    p.setBrush(QColor(0xd9, 0x3a, 0x3a));
    p.drawPath(cloth);
    p.setPen(Ink(1.6));
    p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 14.5));
}

// A marker standing on an axis.
void DrawLocus(QPainter& p)
{
    p.setPen(Ink(1.2, QColor(0x70, 0x70, 0x70)));
    p.drawLine(QPointF(1.5, 13.5), QPointF(14.5, 13.5));
    p.setPen(Ink(1.2, QColor(0x1e, 0x7a, 0x3c)));
    p.drawLine(QPointF(8, 8.5), QPointF(8, 13.5));
    p.setBrush(QColor(0x3c, 0xb4, 0x5f));
    p.drawEllipse(QPointF(8, 6), 3.5, 3.5);
}

} // namespace

QIcon TreeImage(int bitmapId)
{
    Drawing drawing;
    switch (bitmapId) {
    case bmpLegislature:
        drawing = DrawLegislature;
        break;
    case bmpPtfDimension:
        drawing = DrawPtfDimension;
        break;
    case bmpDimension:
        drawing = DrawDimension;
        break;
    case bmpPortfolio:
        drawing = DrawPortfolio;
        break;
    case bmpParty:
        drawing = DrawParty;
        break;
    case bmpLocus:
        drawing = DrawLocus;
        break;
    default:
        return {};
    }
    return DrawnIcon(std::move(drawing), kUnits, 0.4);
}

} // namespace ui
