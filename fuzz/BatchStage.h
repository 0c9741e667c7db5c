// What the batch fuzz targets share: the document, a view and services that write down what a run shows, one batch run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "document/DorvakDoc.h"
#include "investigation/search/SearchTuning.h"
#include "model/DocumentBase.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "model/nPoint.h"
#include "platform/Clock.h"
#include "platform/FramePace.h"
#include "platform/Services.h"
#include "settings/Preferences.h"
#include "simulation/Batch_Investigation.h"
#include "simulation/SimulationFiles.h"

namespace {

// Four parties on two dimensions, two portfolios: a lattice of 16 cabinets.
const char* const kLegislature = "Legislature\tFuzz\t100\r\n"
                                 "Metric\t2\r\n"
                                 "Limits\t0\t10\r\n"
                                 "Threshold\t0.5\t1\r\n"
                                 "Dimension\tEconomy\r\n"
                                 "Dimension\tSecurity\r\n"
                                 "Portfolio\tFinance\tEconomy\r\n"
                                 "Portfolio\tInterior\tSecurity\r\n"
                                 "Party\tCentre\t35\tEconomy(0.30,1.00)\tSecurity(0.90,1.00)\r\n"
                                 "Party\tGreen Left\t20\tEconomy(0.90,1.00)\tSecurity(0.40,1.00)\r\n"
                                 "Party\tLeft\t30\tEconomy(0.20,1.00)\tSecurity(0.30,1.00)\r\n"
                                 "Party\tRight\t15\tEconomy(0.70,0.50)\r\n";

// Everything the user would see, written down in order when the run is to be
// compared; every dialog accepted as shown, every box answered OK, Cancel at
// the cancelAt-th progress update.
class LoggingServices final : public Services {
  public:
    int MessageBox(const std::string& text, const std::string& caption, BoxButtons) override
    {
        if (logging)
            log += "box " + caption + ": " + text + "\n";
        return AnswerOk;
    }
    int PromptText(const std::string& caption, const std::string&, std::string&, int) override
    {
        if (logging)
            log += "prompt " + caption + "\n";
        return AnswerCancel;
    }
    int PickList(const std::string& caption, const std::vector<std::string>&, int&) override
    {
        if (logging)
            log += "pick " + caption + "\n";
        return AnswerCancel;
    }
    bool StartProgram(const std::vector<std::string>&) override
    {
        if (logging)
            log += "start\n";
        return false;
    }
    int RunDialog(DialogRequest& request) override
    {
        if (logging)
            log += std::string("dialog ") + request.Kind() + " " + request.Describe() + "\n";
        return AnswerOk;
    }
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;

    bool logging = false;
    std::string log;
    int updates = 0;
    int cancelAt = 0;
};

class LoggedDialog final : public ModelessDialog {
  public:
    explicit LoggedDialog(LoggingServices& services_) : services(services_) {}
    bool Update() override
    {
        if (services.logging)
            services.log += "update\n";
        return ++services.updates != services.cancelAt;
    }

  private:
    LoggingServices& services;
};

std::unique_ptr<ModelessDialog> LoggingServices::OpenModeless(DialogRequest& request)
{
    if (logging)
        log += std::string("open ") + request.Kind() + "\n";
    return std::make_unique<LoggedDialog>(*this);
}

// Writes down each notification: its code and the point's positions and
// saliences, every bit of them, appended in place as raw bytes (a compared run
// sends thousands, and the log is only compared).
class LoggingView final : public DocumentView {
  public:
    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override
    {
        if (!log)
            return true;
        Append(code);
        if (arg.point)
            for (const auto& [dimension, locus] : *arg.point) {
                if (!dimension || !locus)
                    continue;
                *log += dimension->Name();
                Append(locus->position);
                Append(locus->salience);
            }
        *log += '\n';
        return true;
    }
    bool OnlyWatches(int) const override { return watches; }

    std::string* log = nullptr;
    bool watches = true;

  private:
    template <class Value> void Append(const Value& value)
    {
        log->append(reinterpret_cast<const char*>(&value), sizeof value);
    }
};

// A folder of the process's own, removed when it ends; in memory where there is
// such a folder, since every input writes two files.
std::string folder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

const std::string& Folder()
{
    if (folder.empty()) {
        std::error_code error;
        std::string pattern = std::string(std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp") +
                              "/dorvak-batch-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        std::atexit(RemoveFolder);
    }
    return folder;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What every input shares, made once per process: the document and its view.
struct Stage {
    Stage()
    {
        CreateWildcards();
        std::istringstream in(kLegislature);
        doc.Read(in);
        attached = doc.AttachView(&view);
        input = Folder() + "/cases.out";
    }

    DorvakDoc doc;
    LoggingView view;
    ViewAttachment attached;
    std::string input;
    // What the batch reads into: a detached copy of the document's legislature.
    std::unique_ptr<Legislature> copy;
};

// A batch input: flags (the five batch columns, the contender key absent,
// false or true, whether the view only watches), the parties per case, the
// update that cancels (0: none), then the case lines.
struct BatchInput {
    std::uint8_t flags = 0;
    int partiesPerCase = 1;
    int cancelAt = 0;
    std::string cases;
};

// False for an input too short to say what to run.
bool ReadBatchInput(const std::uint8_t* data, std::size_t size, BatchInput& input)
{
    if (size < 3)
        return false;
    input.flags = data[0];
    input.partiesPerCase = 1 + data[1] % 5;
    input.cancelAt = data[2] % 8;
    input.cases.assign(reinterpret_cast<const char*>(data + 3), size - 3);
    return true;
}

// One batch over the cases with this many threads: the log, the results file and
// the preferences, when they are to be compared.
std::string Observe(Stage& stage, const BatchInput& run, unsigned threads, bool compared)
{
    prefMap& store = *prefMap::Instance();
    store.clear();
    store["Program"]["DataFilePath"] = Folder();
    store["Investigations"]["Metric"] = "2";
    if (run.flags & 0x60)
        store["Investigations"]["ContenderSetsOnly"] = (run.flags & 0x40) ? "true" : "false";
    const char* const seek[] = {"BatchSeekDDMs", "BatchSeekEmptyDDMs", "BatchSeekStrongs", "BatchSeekVeryStrongs",
                                "BatchSeekHoldouts"};
    for (int i = 0; i < 5; ++i)
        store["Simulations"][seek[i]] = (run.flags >> i) & 1 ? "true" : "false";

    LoggingServices services;
    services.logging = compared;
    services.cancelAt = run.cancelAt;
    InstallServices(&services);
    // A steady clock that moves a frame at each reading: every setting of the
    // gauge is drawn, whatever the machine's pace.
    std::int64_t now = 0;
    SetSteadyClockSource([&now] { return now += FramePace::kFrameMs; });
    stage.view.log = compared ? &services.log : nullptr;
    stage.view.watches = (run.flags & 0x80) == 0;
    // The working copy of the last input, brought back to the document's
    // legislature, stands for a new copy when only numbers differ.
    const Legislature& source = *stage.doc.Legislatures().begin()->second;
    if (!stage.copy || !stage.copy->RefreshCopyOf(source))
        stage.copy = std::make_unique<Legislature>(source, true);
    Legislature* copy = stage.copy.get();

    std::ofstream(stage.input, std::ios::binary) << "*\r\n* Fuzz\r\n*\r\nBatch\t9\r\n\r\n" << run.cases;
    std::remove(BatchResultsFileName(stage.input).c_str());
    SearchTuning::maxThreads = threads;
    {
        Batch_Investigation batch(copy, &stage.input, 1, run.partiesPerCase, 9);
        batch.Execute();
    }
    SearchTuning::maxThreads = 0;
    SetSteadyClockSource({});
    stage.view.log = nullptr;
    InstallServices(nullptr);
    if (!compared)
        return {};

    std::string seen = services.log + "--\n" + ReadAll(BatchResultsFileName(stage.input)) + "--\n";
    for (const auto& [section, entries] : store)
        for (const auto& [key, value] : entries)
            seen += section + "." + key + "=" + value + "\n";
    return seen;
}

} // namespace
