// The preference defaults and the names the program spells its own way.
#include "settings/PreferenceDefaults.h"

#include "platform/IniFile.h"
#include "platform/UserFolders.h"
#include "settings/Preferences.h"

namespace {

// Keeps one constant table of preferences from which the functions here answer. PreferenceDefaults
// copies it into owning strings and fills in the one value that depends on the user;
// InstallPreferenceDefaults assigns that list into a store. ProgramKeyName and NumericDefault
// search by key without the section, so a key name has one spelling and one numeric default
// wherever it is used.
struct DefaultEntry {
    const char* section;
    const char* key;
    const char* value; // null where the default depends on the user (the data folder)
    PreferenceKind kind;
};

using enum PreferenceKind;

// The order here is the order of the list and of the assignments.
constexpr DefaultEntry kDefaults[] = {
    {"Program", "DataFilePath", nullptr, Text},
    {"Program", "WarnIfPreV5", "true", Flag},
    {"Program", "ResultsEditorString", "xdg-open", Text},
    {"Investigations", "Metric", "2", Number},
    {"Investigations", "ContenderSetsOnly", "false", Flag},
    {"Investigations", "DisplayStatusQuo", "true", Flag},
    {"Investigations", "DisplayPretender", "true", Flag},
    {"Simulations", "SimulationCount", "1000", Number},
    {"Simulations", "SimulationDataFile", "random.out", Text},
    {"Simulations", "DisplaySummaryStats", "true", Flag},
    {"Simulations", "NormaliseSeats", "true", Flag},
    {"Simulations", "AutomaticSeedValue", "true", Flag},
    {"Simulations", "BatchSeekDDMs", "true", Flag},
    {"Simulations", "BatchSeekEmptyDDMs", "true", Flag},
    {"Simulations", "BatchSeekStrongs", "true", Flag},
    {"Simulations", "BatchSeekVeryStrongs", "true", Flag},
    {"Simulations", "BatchSeekHoldouts", "false", Flag},
    {"Tracking", "ContinuousRecalc", "false", Flag},
    {"Tracking", "DisplayCutoffs", "false", Flag},
};

// Keys the program reads or sets that have no default.
constexpr const char* kKeysWithoutDefault[] = {"DisplayProgress", "HoldoutsInBatchRuns"};

} // namespace

std::vector<PreferenceDefault> PreferenceDefaults()
{
    std::vector<PreferenceDefault> defaults;
    // A null value is replaced by the data folder, worked out anew on each call from the home
    // folder of that moment.
    for (const DefaultEntry& entry : kDefaults)
        defaults.push_back({entry.section, entry.key, entry.value ? entry.value : DefaultDataFilePath(), entry.kind});
    return defaults;
}

std::string DefaultDataFilePath()
{
    const std::string home = HomeFolder();
    return home.empty() ? std::string("dorvak") : home + "/dorvak";
}

void InstallPreferenceDefaults(prefMap& store)
{
    // Indexing creates a missing section, so afterwards the store holds every section named in the
    // table.
    for (const PreferenceDefault& entry : PreferenceDefaults())
        store[entry.section][entry.key] = entry.value;
}

std::string ProgramKeyName(std::string_view key)
{
    // The table's own spelling is returned, not the caller's: "simulationcount" gives
    // "SimulationCount".
    for (const DefaultEntry& entry : kDefaults)
        if (SameName(entry.key, key))
            return entry.key;
    for (const char* name : kKeysWithoutDefault)
        if (SameName(name, key))
            return name;
    return {};
}

const char* NumericDefault(std::string_view key)
{
    // Unlike ProgramKeyName this compares exactly, case included. The pointer returned is to a
    // string literal and stays valid.
    for (const DefaultEntry& entry : kDefaults)
        if (entry.kind == Number && key == entry.key)
            return entry.value;
    return nullptr;
}
