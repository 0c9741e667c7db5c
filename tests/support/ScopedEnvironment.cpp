// Environment variables changed for one test.
#include "support/ScopedEnvironment.h"

#include <cstdlib>

// Set and Unset note a variable's present state through Remember before they change it, and the
// destructor puts the states back, newest first. If X is unset, Set(X, a) and Set(X, b) save
// "unset" and then a, so the backward walk sets a and at last unsets X.
ScopedEnvironment::~ScopedEnvironment()
{
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value)
{
    Remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::Unset(const std::string& name)
{
    Remember(name);
    unsetenv(name.c_str());
}

void ScopedEnvironment::Remember(const std::string& name)
{
    // getenv gives null for an unset variable, which is kept apart from one set to an empty text.
    const char* value = std::getenv(name.c_str());
    saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
}
