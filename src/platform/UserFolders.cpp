// The user's home and configuration folders, and entering a folder.
#include "platform/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // The account record belongs to the C library and a later lookup may overwrite it; returning a
    // string copies the path out.
    if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir)
        return account->pw_dir;
    return {};
}

std::string ConfigFolder()
{
    // The desktop's rule: a relative value is not a configuration folder.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return config;
    const std::string home = HomeFolder();
    // Without this test an unknown home would give "/.config", a folder at the root.
    return home.empty() ? std::string() : home + "/.config";
}

bool EnterFolder(const std::string& folder, bool make, std::string& why)
{
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    // Tested before error, because a missing path may set the error code too and would otherwise
    // be reported as a failure.
    if (status.type() == std::filesystem::file_type::not_found) {
        if (!make) {
            why = "it does not exist";
            return false;
        }
        std::filesystem::create_directories(folder, error);
        if (error) {
            why = "cannot make it: " + error.message();
            return false;
        }
    } else if (error) {
        why = error.message();
        return false;
    } else if (status.type() != std::filesystem::file_type::directory) {
        why = "it is not a folder";
        return false;
    }
    // Both an existing and a newly made folder arrive here. The current folder belongs to the
    // whole process, so relative paths in every thread follow the change.
    std::filesystem::current_path(folder, error);
    if (error) {
        why = "cannot enter it: " + error.message();
        return false;
    }
    return true;
}
