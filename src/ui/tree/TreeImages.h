// The tree's pictures of the six kinds of model object, drawn at whatever size a screen asks for.
#pragma once

#include <QIcon>

namespace ui {

// The picture of a tree bitmap id (2501 to 2506); an empty icon for any other.
QIcon TreeImage(int bitmapId);

} // namespace ui
