// The grid pane's slider.
#include "ui/grid/GridSlider.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/grid/rules/GridRules.h"

namespace ui {

GridSlider::GridSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setObjectName("slider");
    setRange(0, GridRules::kSliderRange);
    setTickInterval(GridRules::kSliderTickGap);
    // The ticks go above the groove, under the label, so that the label never hides the thumb's way.
    setTickPosition(QSlider::TicksAbove);
    // A key moves the thumb by a hundredth, a page by one tick.
    setSingleStep(GridRules::kSliderRange / 100);
    setPageStep(GridRules::kSliderTickGap);
    setTracking(true);
}

void GridSlider::SetLabel(const QString& text)
{
    if (label == text)
        return;
    label = text;
    update();
}

void GridSlider::StopDrag()
{
    if (!isSliderDown())
        return;
    // A press on the handle is ended by its release, which also lets the slider
    // forget the handle it held; a drag set up without the mouse is ended directly.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), mapToGlobal(QPointF(0, 0)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
    if (isSliderDown())
        setSliderDown(false);
}

void GridSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    if (label.isEmpty())
        return;
    QPainter painter(this);
    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    else if (small.pixelSize() > 0)
        small.setPixelSize(std::max(6, small.pixelSize() * 85 / 100));
    painter.setFont(small);
    const QFontMetrics metrics(small);
    QRect box(0, 0, std::min(metrics.horizontalAdvance(label) + 6, width()), metrics.height());
    box.moveCenter(QPoint(width() / 2, 1 + metrics.height() / 2));
    painter.fillRect(box, palette().window());
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(box, Qt::AlignCenter, label);
}

} // namespace ui
