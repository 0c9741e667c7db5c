// A home folder of the test process's own, for the application's and Qt's settings.
#pragma once

#include <string>

// Makes a fresh folder named after prefix, points HOME, XDG_CONFIG_HOME and
// Qt's user settings at it, and removes it when the process ends. False when
// the folder could not be made.
bool UseProcessHome(const char* prefix);
// The same with a folder the caller has made.
bool UseProcessHomeAt(const std::string& folder);
