// The entry of the graph's widget tests: GoogleTest inside the program's application object, offscreen.
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/app/DorvakApp.h"

namespace {

std::string processHome;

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
    // The application and Qt write their settings into a home of the process's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvak-graph-XXXXXX").string();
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
    return RUN_ALL_TESTS();
}
