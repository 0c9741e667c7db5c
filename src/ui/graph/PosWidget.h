// The small read-out of a drag: a value beside the plot, placed by an anchor point.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPoint>

namespace ui {

// Hidden until its owner shows it; sized to its text, never smaller than the
// width and height it was made with.
class PosWidget : public QLabel {
    Q_OBJECT
  public:
    PosWidget(QWidget* parent, int width, int height, int precision, QColor colour);

    // The value with the widget's decimals, the widget placed by anchor: 'E'
    // left of the point, 'N' below it, 'S' above it, 'W' right of it.
    void SetValue(double value, QPoint anchorPoint, char anchor);

  private:
    int minimumWidth;
    int minimumHeight;
    int precision;
};

} // namespace ui
