// The preference store.
#include "settings/Preferences.h"

#include "common/Numbers.h"

namespace {

// Only a missing key is entered: reading a present one writes nothing, so
// threads may read a store that no thread changes.
const std::string& Entered(Preferences& section, const std::string& key)
{
    const auto found = section.find(key);
    return found != section.end() ? found->second : section[key];
}

thread_local prefMap* threadStore = nullptr;

} // namespace

bool Preferences::GetBool(const std::string& key)
{
    return Entered(*this, key) == "true";
}

void Preferences::SetBool(const std::string& key, bool value)
{
    (*this)[key] = value ? "true" : "false";
}

std::int32_t Preferences::GetNumber(const std::string& key)
{
    return ScanLong(Entered(*this, key));
}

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
    if (threadStore)
        return threadStore;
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
