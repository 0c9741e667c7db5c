// The user's home folder and configuration folder, as the desktop defines them, and entering the results folder.
#pragma once

#include <string>

// $HOME when it is set and not empty, else the home folder of the user's account;
// empty when neither is known.
std::string HomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else the folder .config in the
// home folder; empty when there is no home folder.
std::string ConfigFolder();

// Makes folder the current folder, first making it (and the folders above it)
// when it is missing and make is set. False, with why saying what failed (such
// as "it does not exist" or "cannot make it: Permission denied"), when that
// cannot be done; the current folder is then as it was.
bool EnterFolder(const std::string& folder, bool make, std::string& why);
