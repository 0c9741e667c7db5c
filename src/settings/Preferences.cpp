// The preference store.
#include "Preferences.h"

#include "Numbers.h"

bool Preferences::GetBool(const std::string& key) { return (*this)[key] == "true"; }

void Preferences::SetBool(const std::string& key, bool value) { (*this)[key] = value ? "true" : "false"; }

std::int32_t Preferences::GetNumber(const std::string& key) { return ScanLong((*this)[key]); }

void Preferences::ParseLine(const std::string& entry)
{
    const std::size_t equals = entry.find('=');
    // An entry with nothing after its "=" keeps the key's default.
    if (equals == std::string::npos || equals + 1 == entry.size())
        return;
    (*this)[entry.substr(0, equals)] = entry.substr(equals + 1);
}

prefMap* prefMap::Instance()
{
    static prefMap* const store = new prefMap;
    return store;
}
