// The entry of the worksheet's widget tests: GoogleTest inside the program's own application object, offscreen.
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/app/DorvakApp.h"

namespace {

std::string processHome;

// Qt writes some of its own settings only when the process ends; registered
// first, this runs after them.
void RemoveProcessHome()
{
    std::error_code error;
    std::filesystem::remove_all(processHome, error);
}

} // namespace

int main(int argc, char** argv)
{
    // Listing the tests at build time happens without a display, too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvak-ui-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    processHome = pattern;
    std::atexit(RemoveProcessHome);
    setenv("HOME", processHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (processHome + "/config").c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(processHome + "/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(processHome + "/config"));

    int appArgc = 1;
    DorvakApp app(appArgc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // What the application writes when it ends goes to the home of the process.
    app.LoadPreferences();
    return result;
}
