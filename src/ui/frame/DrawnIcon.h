// Icons painted from a drawing made on a square grid, sharp at every size and screen density.
#pragma once

#include <QIcon>

#include <functional>

class QPainter;

namespace ui {

using Drawing = std::function<void(QPainter&)>;

// The drawing is made on a grid of units by units; it is scaled to the
// largest square of the rect asked for, centred, and drawn faded when the
// icon is disabled.
QIcon DrawnIcon(Drawing drawing, qreal units, qreal disabledOpacity);

} // namespace ui
