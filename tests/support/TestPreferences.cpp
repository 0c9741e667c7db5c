// The preferences the tests start from.
#include "support/TestPreferences.h"

#include "settings/Preferences.h"

// Writes preferences as text straight into the store that prefMap::Instance() returns. Nothing
// here puts earlier values back, so a later test in the same process that needs other values must
// set them itself.
void SetPreference(const std::string& section, const std::string& key, const std::string& value)
{
    (*prefMap::Instance())[section][key] = value;
}

void SetQuietInvestigations()
{
    SetPreference("Investigations", "Metric", "2");
    SetPreference("Investigations", "ContenderSetsOnly", "false");
    SetPreference("Investigations", "DisplayProgress", "false");
    SetPreference("Investigations", "DisplayStatusQuo", "false");
    SetPreference("Investigations", "DisplayPretender", "false");
}
