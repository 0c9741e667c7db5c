// The entry of widget tests written with GoogleTest that need the program's own application object, offscreen.
#include <gtest/gtest.h>

#include "ui/ProcessHome.h"
#include "ui/app/DorvakApp.h"

int main(int argc, char** argv)
{
    // Listing the tests at build time happens without a display, too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!UseProcessHome("dorvak-ui"))
        return 1;
    int appArgc = 1;
    DorvakApp app(appArgc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // What the application writes when it ends goes to the home of the process.
    app.LoadPreferences();
    return result;
}
