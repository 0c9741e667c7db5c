// What a window application's benchmark shares: a home folder of its own, the offscreen platform kept quiet, the run.
#pragma once

#include <benchmark/benchmark.h>

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// The offscreen platform unless QT_QPA_PLATFORM names one, and Qt's messages
// on the standard error but for the offscreen platform's word on each window
// of what it cannot do.
inline void UseQuietOffscreenPlatform()
{
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg || !message.startsWith("This plugin does not support"))
            fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// A new folder under the temporary folder as HOME, its "config" as
// XDG_CONFIG_HOME, and the quiet offscreen platform. Empty when no folder
// could be made.
inline std::string MakeBenchHome()
{
    std::string home = (std::filesystem::temp_directory_path() / "dorvak-bench-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return {};
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    UseQuietOffscreenPlatform();
    return home;
}

// Runs the benchmarks the command line asks for; 1 when it holds an argument
// Google Benchmark does not know.
inline int RunBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    int result = 0;
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        result = 1;
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return result;
}
