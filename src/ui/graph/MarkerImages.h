// The marker pictures of the graphic view, made once for the process.
#pragma once

#include <QImage>

#include "ui/graph/rules/GraphScene.h"

namespace ui {

// The picture of a marker at its own size: black (or coloured) on white, so
// that ANDed onto the plot its white leaves what lies below.
const QImage& MarkerPicture(MarkerImage image);

} // namespace ui
