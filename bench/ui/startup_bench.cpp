// Benchmarks of the window application: start-up to the first painted main window, and opening the example file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "UiBenchHome.h"
#include "document/DorvakDoc.h"
#include "settings/Preferences.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"

namespace {

// Notes the first paint of a widget.
class PaintWatch : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void WaitForPaint(QWidget* widget)
{
    PaintWatch watch;
    widget->installEventFilter(&watch);
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    widget->removeEventFilter(&watch);
}

DorvakApp* app = nullptr;

// Everything from the application object's start-up (the wildcards, the frame
// with its menus and toolbar, the document manager, the preferences read from
// a file of the defaults, the results folder) to the first paint of the frame.
void BM_StartUpToFirstPaintedWindow(benchmark::State& state)
{
    for (auto _ : state) {
        prefMap::Instance()->clear();
        app->InitMainWindow();
        app->Frame()->show();
        WaitForPaint(app->Frame());
        state.PauseTiming();
        app->EndMainWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaintedWindow)->Unit(benchmark::kMillisecond);

// Open of the example: the checks, the reader, the view and its MDI child, up
// to the child's first paint.
void BM_OpenExampleFile(benchmark::State& state)
{
    app->InitMainWindow();
    app->Frame()->show();
    WaitForPaint(app->Frame());
    for (auto _ : state) {
        DorvakDoc* document = app->DocumentManager()->OpenPath(DORVAK_EXAMPLE);
        WaitForPaint(app->Frame()->Client()->subWindowList().first()->widget());
        state.PauseTiming();
        document->SetDirty(false);
        app->DocumentManager()->Close(*document);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    app->EndMainWindow();
}
BENCHMARK(BM_OpenExampleFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A home of its own, with the settings a first run leaves behind.
    const std::string home = MakeBenchHome();
    if (home.empty())
        return 1;
    int result = 0;
    {
        int appArgc = 1;
        DorvakApp application(appArgc, argv);
        app = &application;
        application.InitMainWindow();
        application.EndMainWindow();
        application.SavePreferences();
        result = RunBenchmarks(argc, argv);
        app = nullptr;
    }
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return result;
}
