// Benchmark of the tree pane: a Revert of a large file, whose notifications take the tree down and build it again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "UiBenchHome.h"
#include "document/DorvakDoc.h"
#include "model/Wildcards.h"
#include "platform/Services.h"
#include "ui/tree/EditTreeWindow.h"

namespace {

constexpr int kLegislatures = 200;
constexpr int kParties = 30;
constexpr int kDimensions = 3;

std::string file;

// 200 legislatures, each with 3 dimensions, 3 portfolios of one dimension each
// and 30 parties with a locus on every dimension: 26,000 nodes.
void WriteLargeFile()
{
    std::ofstream out(file, std::ios::binary);
    out << "*\r\n* Dorvak data file written by Dorvak 5.10, Tue Dec 15 11:35:00 2026\r\n*\r\n";
    for (int l = 0; l < kLegislatures; ++l) {
        out << "\r\nLegislature\tLegislature " << l << "\t" << kParties * 10 << "\r\n";
        out << "Metric\t2\r\nLimits\t0\t10\r\nThreshold\t0.5\t1\r\n";
        for (int d = 0; d < kDimensions; ++d)
            out << "Dimension\tDimension " << d << "\r\n";
        for (int d = 0; d < kDimensions; ++d)
            out << "Portfolio\tPortfolio " << d << "\tDimension " << d << "\r\n";
        for (int p = 0; p < kParties; ++p) {
            out << "Party\tParty " << p << "\t10";
            for (int d = 0; d < kDimensions; ++d)
                out << "\tDimension " << d << "(0." << (p % 10) << "0,0.50)";
            out << "\r\n";
        }
    }
}

// The tree shown in a window, as in a worksheet; one iteration is the whole
// Revert: the 200 deletions, the reading of the file and the nodes built from
// its notifications. Each repetition starts from a freshly opened file: a
// document keeps every legislature it ever held, so later reverts of one
// document find a fuller memory.
void BM_RevertRebuildsTheTree(benchmark::State& state)
{
    DorvakDoc document;
    document.Open(file);
    QMainWindow window;
    auto* tree = new ui::EditTreeWindow(document);
    window.setCentralWidget(tree);
    window.resize(300, 700);
    window.show();
    tree->SetupWindow();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        document.Revert(false);
        state.PauseTiming();
        // The repaint that follows, outside the measure.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    int nodes = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++nodes;
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_RevertRebuildsTheTree)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// The same Revert with no view attached: what the document itself takes.
void BM_RevertWithoutViews(benchmark::State& state)
{
    DorvakDoc document;
    document.Open(file);
    for (auto _ : state)
        document.Revert(false);
}
BENCHMARK(BM_RevertWithoutViews)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

} // namespace

int main(int argc, char** argv)
{
    UseQuietOffscreenPlatform();
    file =
        (std::filesystem::temp_directory_path() / ("dorvak-tree-bench-" + std::to_string(getpid()) + ".sav")).string();
    WriteLargeFile();
    int appArgc = 1;
    QApplication application(appArgc, argv);
    // Boxes would wait for a user; none is expected.
    SilentServices silent(AnswerOk, AnswerCancel);
    InstallServices(&silent);
    CreateWildcards();
    const int result = RunBenchmarks(argc, argv);
    InstallServices(nullptr);
    std::filesystem::remove(file);
    return result;
}
