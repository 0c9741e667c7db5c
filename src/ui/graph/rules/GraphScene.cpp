// The sizes of the marker pictures.
#include "ui/graph/rules/GraphScene.h"

namespace ui {

int MarkerSize(MarkerImage image)
{
    switch (image) {
    case MarkerImage::Dvk:
    case MarkerImage::DvkBlink:
        return 7;
    case MarkerImage::Tracked:
    case MarkerImage::TrackedBlink:
        return 13;
    default:
        return 16;
    }
}

} // namespace ui
