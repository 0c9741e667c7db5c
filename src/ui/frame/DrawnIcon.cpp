// Icons painted from a drawing made on a square grid.
#include "ui/frame/DrawnIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace ui {

namespace {

// Draws an icon afresh at each requested size from a function that paints on a fixed grid. The
// paint method maps that grid onto the target rectangle, and pixmap runs the same painting on a
// transparent image.
class DrawnIconEngine final : public QIconEngine {
  public:
    DrawnIconEngine(Drawing drawing_, qreal units_, qreal disabledOpacity_)
        : drawing(std::move(drawing_)), units(units_), disabledOpacity(disabledOpacity_)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal side = std::min(rect.width(), rect.height());
        // For a rect 40 wide and 20 high with 20 units, the side is 20, the drawing moves 10 to
        // the right and the scale is 1.
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / units, side / units);
        if (mode == QIcon::Disabled)
            painter->setOpacity(disabledOpacity);
        drawing(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap image(size);
        // A new pixmap has undefined contents, so the parts the drawing leaves bare must be
        // cleared first.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return image;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(drawing, units, disabledOpacity); }

  private:
    Drawing drawing;
    qreal units;
    qreal disabledOpacity;
};

} // namespace

QIcon DrawnIcon(Drawing drawing, qreal units, qreal disabledOpacity)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(std::move(drawing), units, disabledOpacity));
}

} // namespace ui
