// The preferences the tests start from, set in the process's one store.
#pragma once

#include <string>

// One preference.
void SetPreference(const std::string& section, const std::string& key, const std::string& value);

// Investigations without boxes of their own along the way: metric 2, no
// contender rule, no progress display, neither status quo nor pretender shown.
void SetQuietInvestigations();
