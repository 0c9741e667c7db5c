// The About box "About Dorvak".
#pragma once

class QWidget;

namespace ui {

// Runs the About box modally over parent.
void ShowAboutBox(QWidget* parent);

} // namespace ui
