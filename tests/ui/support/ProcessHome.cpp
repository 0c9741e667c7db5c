// A home folder of the test process's own, removed when the process ends.
#include "ui/support/ProcessHome.h"

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string processHome;

// Qt writes some of its own settings (the file dialog's) only when the process
// ends; registered before the application exists, this runs after them.
void RemoveProcessHome()
{
    std::error_code error;
    std::filesystem::remove_all(processHome, error);
}

} // namespace

bool UseProcessHome(const char* prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return false;
    return UseProcessHomeAt(pattern);
}

bool UseProcessHomeAt(const std::string& folder)
{
    processHome = folder;
    std::atexit(RemoveProcessHome);
    // A test that runs out of time ends the process by quick_exit.
    std::at_quick_exit(RemoveProcessHome);
    setenv("HOME", processHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (processHome + "/config").c_str(), 1);
    // Qt keeps its own settings in one place for the whole process, whatever the
    // tests' homes: in this one.
    const QString config = QString::fromStdString(processHome + "/config");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    return true;
}
