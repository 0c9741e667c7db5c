// The read-out of a drag: its look, its text and its place.
#include "ui/graph/PosWidget.h"

#include <algorithm>

#include "ui/graph/rules/GraphGeometry.h"

namespace ui {

// A hidden label is built here with its colours and a small font; the placeholder text gives it a
// size before the first SetValue().
PosWidget::PosWidget(QWidget* parent, int width, int height, int precision_, QColor colour)
    : QLabel(parent), minimumWidth(width), minimumHeight(height), precision(precision_)
{
    setObjectName("readout");
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    // A child widget leaves its background unpainted by default, so without this the colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);
    setContentsMargins(1, 0, 1, 0);
    setText("0.00");
    hide();
}

void PosWidget::SetValue(double value, QPoint anchorPoint, char anchor)
{
    // The text goes in first because sizeHint() is measured from it; afterwards the box would be
    // sized for the previous value.
    setText(QString::fromStdString(ReadoutText(value, precision)));
    const QSize wanted = sizeHint();
    const int width = std::max(minimumWidth, wanted.width());
    const int height = std::max(minimumHeight, wanted.height());
    const GraphPoint topLeft = ReadoutTopLeft({anchorPoint.x(), anchorPoint.y()}, anchor, width, height);
    setGeometry(topLeft.x, topLeft.y, width, height);
}

} // namespace ui
