// The preference store.
#include "settings/Preferences.h"

#include "common/Numbers.h"
#include "platform/IniFile.h"
#include "settings/PreferenceDefaults.h"

namespace {

// Reads and writes preference values as text, converting to flags and numbers on access, and finds
// the store to use. Instance gives the thread's override while one lives, else the shared store.
// ParseLine settles a key's spelling through StoredKey before assigning.
thread_local prefMap* threadStore = nullptr;

// The key under which an entry read from the file is stored.
std::string StoredKey(const Preferences& section, const std::string& key)
{
    if (std::string known = ProgramKeyName(key); !known.empty())
        return known;
    if (section.count(key))
        return key;
    for (const auto& [present, value] : section)
        if (SameName(present, key))
            return present;
    return key;
}

} // namespace

bool Preferences::GetBool(const std::string& key) const
{
    const auto found = find(key);
    // Only the exact text "true" counts; a missing key or "True" gives false.
    return found != end() && found->second == "true";
}

void Preferences::SetBool(const std::string& key, bool value)
{
    (*this)[key] = value ? "true" : "false";
}

std::int32_t Preferences::GetNumber(const std::string& key) const
{
    const auto found = find(key);
    std::size_t used = 0;
    const std::int32_t value = found != end() ? ScanLong(found->second, &used) : 0;
    // Zero characters used means a missing key or text with no number, so a missing
    // "SimulationCount" gives 1000 while a stored 0 stays 0.
    if (used == 0)
        if (const char* fallback = NumericDefault(key))
            return ScanLong(fallback);
    return value;
}

void Preferences::ParseLine(const std::string& entry)
{
    // Splits at the first "=", so "a=b=c" stores "b=c" under "a".
    const std::size_t equals = entry.find('=');
    // An entry with nothing after its "=" keeps the key's default.
    if (equals == std::string::npos || equals + 1 == entry.size())
        return;
    (*this)[StoredKey(*this, entry.substr(0, equals))] = entry.substr(equals + 1);
}

prefMap* prefMap::Instance()
{
    if (threadStore)
        return threadStore;
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static prefMap* const store = new prefMap;
    return store;
}

prefMap::Override::Override(prefMap copy_) : copy(new prefMap(std::move(copy_))), was(threadStore)
{
    threadStore = copy;
}

prefMap::Override::~Override()
{
    threadStore = was;
    delete copy;
}
