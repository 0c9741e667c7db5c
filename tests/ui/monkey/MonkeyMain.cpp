// The monkey's program: dorvak_monkey [--seed N] [--events N] [--seconds S] [--batch N] [--log FILE] [--echo].
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "ui/app/DorvakApp.h"
#include "ui/monkey/Monkey.h"
#include "ui/monkey/Sandbox.h"

namespace {

// Qt's own warnings go to the log's stream, less those of the offscreen
// platform about what it cannot do, which say nothing of the program.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith("This plugin does not support"))
        return;
    std::cerr << (type == QtFatalMsg ? "qt fatal: " : "qt: ") << message.toStdString() << std::endl;
    // std::endl has already flushed the line above, so the message is out before the process
    // aborts.
    if (type == QtFatalMsg)
        std::abort();
}

int Usage()
{
    std::cerr << "usage: dorvak_monkey [--seed N] [--events N] [--seconds S] [--batch N] [--hang S] [--log FILE] "
                 "[--echo]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    MonkeyOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--echo") {
            options.echo = true;
            continue;
        }
        // Apart from --echo, a flag needs a value after it, so one that ends the command line is a
        // usage error.
        if (i + 1 >= argc)
            return Usage();
        // The increment consumes the value: with "--seed 7 --echo", i goes from 1 to 2 here and
        // the loop resumes at 3.
        const std::string value = argv[++i];
        if (flag == "--seed")
            options.seed = std::stoull(value);
        else if (flag == "--events")
            options.events = std::stol(value);
        else if (flag == "--seconds")
            options.seconds = std::stod(value);
        else if (flag == "--batch")
            options.batch = std::max(1, std::stoi(value));
        else if (flag == "--hang")
            options.hangSeconds = std::max(1, std::stoi(value));
        else if (flag == "--tamper-at")
            options.tamperAt = std::stol(value);
        else if (flag == "--log")
            options.logPath = value;
        else
            return Usage();
    }
    // Done after the loop, so that the flags may come in any order: "--seed 7" without --log gives
    // monkey-7.log.
    if (options.logPath.empty())
        options.logPath = "monkey-" + std::to_string(options.seed) + ".log";
    // Before the sandbox becomes the current folder.
    options.logPath = std::filesystem::absolute(options.logPath).string();
    // Qt picks its platform when the application object is built, so this must come before app. A
    // platform the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before app and monkey, so it is destroyed after both. Make sets the home, the XDG
    // folders and the current folder before the application starts.
    Sandbox sandbox;
    if (!sandbox.Make("dorvak-monkey-" + std::to_string(options.seed), DORVAK_EXAMPLES "/coalition.sav", 3)) {
        std::cerr << "dorvak_monkey: the sandbox could not be made\n";
        return 2;
    }
    qInstallMessageHandler(QuietMessages);
    // The program's flags are withheld from Qt by a count of 1. Qt's application classes refer to
    // the count by reference, so it is a variable that outlives app.
    int appArgc = 1;
    DorvakApp app(appArgc, argv);
    Monkey monkey(options, app, sandbox);
    return monkey.Run();
}
