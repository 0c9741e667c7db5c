// The user's home folder and configuration folder, as the desktop defines them.
#pragma once

#include <string>

// $HOME when it is set and not empty, else the home folder of the user's account;
// empty when neither is known.
std::string HomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else the folder .config in the
// home folder; empty when there is no home folder.
std::string ConfigFolder();
