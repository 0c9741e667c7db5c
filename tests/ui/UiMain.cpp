// Runs the widget tests named on the command line (all when none) under one application.
#include <QSettings>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "ui/UiHarness.h"
#include "ui/app/DorvakApp.h"

std::map<std::string, std::function<QObject*()>>& UiTests();

namespace {

std::string processHome;

// Qt writes some of its own settings (the file dialog's) only when the process
// ends; registered first, this runs after them.
void RemoveProcessHome()
{
    std::error_code error;
    std::filesystem::remove_all(processHome, error);
}

} // namespace

int main(int argc, char** argv)
{
    // The application and Qt write their settings into a home of the process's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvak-ui-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    processHome = pattern;
    std::atexit(RemoveProcessHome);
    setenv("HOME", processHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (processHome + "/config").c_str(), 1);

    // Qt keeps its own settings in one place for the whole process, whatever the
    // tests' homes: in this one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(processHome + "/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(processHome + "/config"));

    int appArgc = 1;
    DorvakApp app(appArgc, argv);
    const std::string only = argc > 1 ? argv[1] : "";
    int failed = 0;
    for (const auto& [name, make] : UiTests()) {
        if (!only.empty() && name != only)
            continue;
        QObject* test = make();
        failed += QTest::qExec(test, 1, argv);
        delete test;
    }
    // What the application writes when it ends goes to the home of the process.
    app.LoadPreferences();
    return failed == 0 ? 0 : 1;
}
