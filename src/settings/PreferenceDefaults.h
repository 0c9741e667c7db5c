// The preferences the program knows: their sections, keys, kinds and defaults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class prefMap;

enum class PreferenceKind { Text, Flag, Number };

struct PreferenceDefault {
    std::string section;
    std::string key;
    std::string value;
    PreferenceKind kind;
};

// The nineteen defaults in the order they are assigned.
std::vector<PreferenceDefault> PreferenceDefaults();

// The folder "dorvak" in the user's home folder ("dorvak" in the current folder
// when there is no home folder). Start-up creates it when it is the setting and
// is missing; a stored value is used as it stands.
std::string DefaultDataFilePath();

// Assigns every default into store, over whatever it held; other keys stay.
void InstallPreferenceDefaults(prefMap& store);

// The program's spelling of a key it knows (with or without a default) that
// equals key apart from case; empty when it knows none.
std::string ProgramKeyName(std::string_view key);

// The default of a numeric preference named key; null for any other key.
const char* NumericDefault(std::string_view key);
