// The preferences' initialisation file: where it lies, loading, saving, and the
// Options commands "&Save Current" and "&Revert to Saved".
#pragma once

#include <string>

#include "settings/PreferenceDefaults.h"
#include "settings/Preferences.h"

// $XDG_CONFIG_HOME/dorvak/dorvak.ini, else $HOME/.config/dorvak/dorvak.ini; empty
// when there is no home folder.
std::string PreferenceFilePath();

// Every default, then every section of the file that store holds, entry by entry
// in the order of the file (Preferences::ParseLine). Sections of the file that
// store does not hold are not read. A missing file leaves the defaults; a file
// that cannot be read leaves them too and gives false with error, a sentence
// naming the file.
bool LoadPreferences(const std::string& path, prefMap& store, std::string& error);

// Writes every key of store whose name is not empty into the file, empty values
// included, in one atomic replacement of the file: what else the file holds
// (comments, other sections and keys) stays. A file that exists but cannot be
// read is not replaced. False with error, a sentence naming the file, when the
// file could not be written, or when a key or value cannot stand on one line
// (that key alone is then left out).
bool SavePreferences(const std::string& path, const prefMap& store, std::string& error);

// "&Save Current": asks whether to overwrite the saved settings; on OK saves store,
// and shows an error box when that fails. True when the file was written.
bool SaveCurrentPreferences(const prefMap& store = *prefMap::Instance(),
                            const std::string& path = PreferenceFilePath());

// "&Revert to Saved": asks whether to go back to the saved settings; on OK the
// defaults and then the file. When the file cannot be read, an error box says so
// and store stays as it was. True when store was reloaded.
bool RevertToSavedPreferences(prefMap& store = *prefMap::Instance(), const std::string& path = PreferenceFilePath());
