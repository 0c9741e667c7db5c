// Where the pictures go: the folder DORVAK_SCREENSHOTS names (tools/screenshot sets it).
#pragma once

#include <QString>

class QWidget;

// The folder with a slash at its end; a failure, and empty, when none is named.
QString PictureFolder();
// Lets the layouts that a choice changed settle, then saves the widget as
// drawn into the folder as name.png; a failure when it cannot.
void SettleAndSave(QWidget* widget, const char* name);
