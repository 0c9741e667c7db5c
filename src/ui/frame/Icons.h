// The program's pictures: toolbar glyphs, the frame's icon and the children's icon.
#pragma once

#include <QIcon>

namespace ui {

// The toolbar glyph of a command (the desktop theme's where it has one that
// fits); an empty icon for a command without a glyph.
QIcon CommandIcon(int id);
// The icon of the main frame.
QIcon ApplicationIcon();
// The icon of every MDI child and of the About box.
QIcon ChildIcon();

} // namespace ui
