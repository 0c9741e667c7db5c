// Runs the widget tests named on the command line (all when none) under one application.
#include <QTest>

#include <functional>
#include <map>
#include <string>

#include "ui/ProcessHome.h"
#include "ui/UiHarness.h"
#include "ui/app/DorvakApp.h"

std::map<std::string, std::function<QObject*()>>& UiTests();

int main(int argc, char** argv)
{
    // The application and Qt write their settings into a home of the process's own.
    if (!UseProcessHome("dorvak-ui"))
        return 1;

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
