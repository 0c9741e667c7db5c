// Each investigation and a 1,000-case simulation with its batch run from the worksheet through the window
// application's own forms with the default preferences, beside the same run with no display and silent services;
// All onto a results file that is there already beside a new one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiBenchHome.h"
#include "document/DorvakDoc.h"
#include "investigation/Investigation.h"
#include "investigation/search/SearchTuning.h"
#include "model/Legislature.h"
#include "model/nPoint.h"
#include "platform/Clock.h"
#include "settings/Preferences.h"
#include "ui/app/DialogForms.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/worksheet/WorkSheet.h"

namespace {

DorvakApp* app = nullptr;

// What both sides answer, at once and alike: every box and question OK, the
// set-up dialogs started, the summary closed with "OK" (no editor).
int Answer(const DialogRequest& request)
{
    return std::string(request.Kind()) == "InvestigationResults" ? AnswerCancel : AnswerOk;
}

// The application's own services (its progress forms, its tick, busy with the
// busy cursor), with the questions that wait for a user answered at once.
class FormsServices : public QtServices {
  public:
    FormsServices() { ui::RegisterDialogForms(Forms()); }

    int MessageBox(const std::string&, const std::string&, BoxButtons) override { return AnswerOk; }
    int RunDialog(DialogRequest& request) override { return Answer(request); }
    bool StartProgram(const std::vector<std::string>&) override { return true; }
    void BusyChanged(bool busy) override { app->WidgetServices().BusyChanged(busy); }
    void Tick() override { app->WidgetServices().Tick(); }
};

class NoWindow final : public ModelessDialog {
  public:
    bool Update() override { return true; }
};

// Nothing shown and nothing let through: the run alone.
class QuietServices : public Services {
  public:
    int MessageBox(const std::string&, const std::string&, BoxButtons) override { return AnswerOk; }
    int PromptText(const std::string&, const std::string&, std::string&, int) override { return AnswerOk; }
    int PickList(const std::string&, const std::vector<std::string>&, int&) override { return AnswerCancel; }
    bool StartProgram(const std::vector<std::string>&) override { return true; }
    int RunDialog(DialogRequest& request) override { return Answer(request); }
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest&) override { return std::make_unique<NoWindow>(); }
};

// The status quo of the first party holding every portfolio, and the point at
// the middle of every dimension under a jurisdiction.
class Inputs : public ui::WorksheetInputs {
  public:
    bool AskStatusQuoCabinet(Legislature& legislature, Cabinet& cabinet) override
    {
        const auto first = legislature.parties.begin();
        for (const auto& [name, portfolio] : legislature.portfolios)
            cabinet[portfolio] = first->second;
        return true;
    }
    bool AskOffLatticePoint(Legislature& legislature, nPoint& point) override
    {
        for (const auto& [name, dimension] : legislature.dimensions)
            point.SetOwnLocus(dimension, 0.5, 0.5);
        return true;
    }
    bool AskGraphDimensions(Legislature&, Dimension*&, Dimension*&, bool&) override { return false; }
};

Preferences& Section(const char* name)
{
    return (*prefMap::Instance())[name];
}

// The display flags as the defaults leave them (DisplayProgress has none), or all off.
void Display(bool on)
{
    Preferences& section = Section("Investigations");
    section.erase("DisplayProgress");
    section["DisplayStatusQuo"] = on ? "true" : "false";
    section["DisplayPretender"] = on ? "true" : "false";
    if (!on)
        section["DisplayProgress"] = "false";
}

// The data files: the shipped parliament, and a lattice of 8 parties and 4
// portfolios of one dimension each, which has a DDM configuration, a strong
// party and a holdout point, and simulation equations.
const char* const kFiles[] = {"parliament.sav", "lattice.sav"};
const char* const kResults[] = {"Parliame.dvk", "Lattice.dvk"};
std::vector<QMdiSubWindow*> windows;

std::string Folder()
{
    return Section("Program")["DataFilePath"];
}

// No results file, random data file or batch results file: a first run.
void RemoveFiles()
{
    for (const char* name : {kResults[0], kResults[1], "random.out", "random.res"})
        std::filesystem::remove(Folder() + "/" + name);
}

double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The worksheet's command on the file's legislature, through the frame as its menu item gives it.
void Command(int id, int file)
{
    app->Frame()->Client()->setActiveSubWindow(windows[static_cast<std::size_t>(file)]);
    app->Frame()->Dispatch(id);
}

// What a run leaves to compare: the results file, or the batch's results.
std::string Written(int id, int file)
{
    return FileBytes(Folder() + "/" + (id == ui::cmd::RunSimulation ? "random.res" : kResults[file]));
}

// Arguments: the command and the file. The forms' run and the silent run in
// turn, each onto no results file, 5 of each (3 for All); their medians and
// the ratio. The two must write the same file.
void BM_ThroughTheForms(benchmark::State& state)
{
    const int id = static_cast<int>(state.range(0));
    const int file = static_cast<int>(state.range(1));
    const int repetitions = id == ui::cmd::InvestigateAll ? 3 : 5;
    std::vector<double> forms, silent;
    std::string formsFile, silentFile;
    // One run onto no files with these services and the display on or off: its time, and what it wrote.
    const auto timed = [&](Services& services, bool display, std::vector<double>& seconds, std::string& written) {
        RemoveFiles();
        InstallServices(&services);
        Display(display);
        seconds.push_back(Seconds([&] { Command(id, file); }));
        InstallServices(&app->WidgetServices());
        written = Written(id, file);
    };
    for (auto _ : state) {
        for (int run = 0; run < repetitions; ++run) {
            FormsServices formsServices;
            timed(formsServices, true, forms, formsFile);
            QuietServices quietServices;
            timed(quietServices, false, silent, silentFile);
            QApplication::processEvents();
        }
    }
    if (formsFile != silentFile)
        state.SkipWithError("the two runs wrote otherwise");
    const double f = Median(forms);
    const double s = Median(silent);
    state.counters["forms_ms"] = f * 1e3;
    state.counters["silent_ms"] = s * 1e3;
    state.counters["ratio"] = s > 0 ? f / s : 0;
    state.counters["MB"] = static_cast<double>(formsFile.size()) / 1e6;
    state.counters["threads"] = SearchTuning::Threads();
}

// All of the parliament through the forms with the default preferences: a
// first run onto no results file beside a user's second run onto the file the
// first left, in turn; medians of 3 of each. Both leave the same file.
void BM_AllOntoAnExistingFile(benchmark::State& state)
{
    std::vector<double> first, second;
    bool same = true;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            FormsServices services;
            InstallServices(&services);
            Display(true);
            RemoveFiles();
            first.push_back(Seconds([] { Command(ui::cmd::InvestigateAll, 0); }));
            const std::string path = Folder() + "/" + kResults[0];
            const auto size = std::filesystem::file_size(path);
            second.push_back(Seconds([] { Command(ui::cmd::InvestigateAll, 0); }));
            same = same && std::filesystem::file_size(path) == size;
            InstallServices(&app->WidgetServices());
        }
    }
    if (!same)
        state.SkipWithError("the second run wrote otherwise");
    state.counters["first_ms"] = Median(first) * 1e3;
    state.counters["second_ms"] = Median(second) * 1e3;
    state.counters["ratio"] = Median(first) > 0 ? Median(second) / Median(first) : 0;
    state.counters["threads"] = SearchTuning::Threads();
}

} // namespace

// The seven investigations on both files (All on the parliament only: its
// report is 620 MB), the simulation on the lattice, whose cases the batch's
// investigations find something in.
BENCHMARK(BM_ThroughTheForms)
    ->ArgNames({"command", "file"})
    ->Args({ui::cmd::InvestigateAll, 0})
    ->ArgsProduct({{ui::cmd::InvestigateIdeal, ui::cmd::InvestigateStatusQuo, ui::cmd::InvestigateOffLattice,
                    ui::cmd::InvestigateDDM, ui::cmd::InvestigateStrong, ui::cmd::InvestigateHoldout},
                   {0, 1}})
    ->Args({ui::cmd::RunSimulation, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_AllOntoAnExistingFile)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // A home of its own: the defaults, the results folder in it.
    const std::string home = MakeBenchHome();
    if (home.empty())
        return 1;
    // The seed of an automatic-seed simulation, the same for both sides.
    SetClockSource([] { return std::time_t(1766397600); });
    int result = 0;
    {
        int appArgc = 1;
        DorvakApp application(appArgc, argv);
        app = &application;
        application.InitMainWindow();
        application.Frame()->show();
        Section("Program")["DataFilePath"] = std::filesystem::current_path().string();
        Section("Simulations")["SimulationDataFile"] = std::filesystem::current_path().string() + "/random.out";
        Inputs inputs;
        std::vector<ui::WorkSheet*> sheets;
        for (const char* file : kFiles) {
            if (!application.DocumentManager()->OpenPath(std::string(DORVAK_BENCH_DATA) + "/" + file))
                return 1;
            auto* sheet = dynamic_cast<ui::WorkSheet*>(application.Frame()->ActiveView());
            if (!sheet)
                return 1;
            sheet->SetInputs(&inputs);
            sheets.push_back(sheet);
            windows.push_back(application.Frame()->Client()->activeSubWindow());
        }
        QApplication::processEvents();
        result = RunBenchmarks(argc, argv);
        for (ui::WorkSheet* sheet : sheets)
            sheet->SetInputs(nullptr);
        application.EndMainWindow();
        app = nullptr;
    }
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return result;
}
