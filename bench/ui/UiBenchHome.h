// The home of a window application's benchmark: a new folder of its own, and the offscreen platform kept quiet.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// A new folder under the temporary folder as HOME, its "config" as
// XDG_CONFIG_HOME, the offscreen platform unless QT_QPA_PLATFORM names one,
// and Qt's messages on the standard error but for the offscreen platform's
// word on each window of what it cannot do. Empty when no folder could be made.
inline std::string MakeBenchHome()
{
    std::string home = (std::filesystem::temp_directory_path() / "dorvak-bench-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return {};
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg || !message.startsWith("This plugin does not support"))
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    return home;
}
