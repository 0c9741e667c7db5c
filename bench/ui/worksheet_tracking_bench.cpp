// One tracking recalculation of the worksheet at lattice size 1,296 with all five switches on, as a drag makes it.
#include <benchmark/benchmark.h>

#include "BenchLegislature.h"
#include "document/DorvakDoc.h"
#include "investigation/search/SearchTuning.h"
#include "model/nPoint.h"
#include "ui/frame/rules/Commands.h"
#include "ui/worksheet/rules/WorksheetRules.h"

namespace {

// The status quo: every portfolio to the heaviest party; the point: the middle.
class BenchInputs : public ui::WorksheetInputs {
  public:
    bool AskStatusQuoCabinet(Legislature& legislature, Cabinet& cabinet) override
    {
        Party* heaviest = *legislature.ActiveParties().begin();
        for (Portfolio* portfolio : legislature.LatticePortfolios())
            cabinet[portfolio] = heaviest;
        return true;
    }
    bool AskOffLatticePoint(Legislature&, nPoint&) override { return false; }
    bool AskGraphDimensions(Legislature&, Dimension*&, Dimension*&, bool&) override { return false; }
};

// A graph's part: it takes every notification and reads the worksheet's sets
// when told to redraw, as a graph does before it paints.
class GraphReader final : public DocumentView {
  public:
    explicit GraphReader(const ui::WorksheetRules& worksheet_) : worksheet(worksheet_) {}
    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override
    {
        if (arg.point)
            coordinates += arg.point->size();
        if (code == vnPartyModified || code == vnTrackingChanged)
            coordinates += worksheet.StrongPoints().size() + worksheet.DDMPoints().size() +
                           worksheet.HoldoutPoints().size() + worksheet.DvkPoints().size();
        return true;
    }
    bool OnlyWatches(int) const override { return true; }
    std::size_t coordinates = 0;

  private:
    const ui::WorksheetRules& worksheet;
};

// Arguments: the legislature's seed, the threads allowed (0: all of the
// machine's), whether a graph takes the notifications after the worksheet,
// and the switches on (bits in the recalculation's order, 31: all five).
void BM_WorksheetRecalculation(benchmark::State& state)
{
    const ThreadLimit limit(static_cast<unsigned>(state.range(1)));
    BenchPreferences();
    DorvakDoc document;
    // 6 parties and 4 portfolios: 1,296 lattice points.
    auto* legislature = new Legislature("Bench", &document);
    BuildBenchLegislature(*legislature, &document, 6, 4, static_cast<std::uint64_t>(state.range(0)));
    document.AddLegislature(legislature, false);
    BenchInputs inputs;
    ui::WorksheetRules worksheet(document, inputs);
    GraphReader graph(worksheet);
    ViewAttachment attached;
    if (state.range(2) != 0)
        attached = document.AttachView(&graph);
    document.NotifyViews(vnCurrentLegislature, legislature);
    worksheet.SetOffLatticePoint(legislature->dimensions.at("D0"), 0.4, legislature->dimensions.at("D1"), 0.6);
    for (std::size_t bit = 0; bit < ui::kTrackingOrder.size(); ++bit)
        if (state.range(3) & (1 << bit))
            worksheet.RunCommand(ui::WorksheetRules::CommandOf(ui::kTrackingOrder[bit]));
    for (std::size_t bit = 0; bit < ui::kTrackingOrder.size(); ++bit)
        if (((state.range(3) >> bit) & 1) != worksheet.Tracking(ui::kTrackingOrder[bit]))
            state.SkipWithError("a tracking switch did not stay on");

    // A drag step: the first party moves a little on its first dimension, and
    // the grid, the slider or the graph announces it.
    Party* moved = legislature->parties.begin()->second;
    Locus* locus = moved->FindLocus(legislature->dimensions.at("D0"));
    const double from = locus->position;
    std::int64_t steps = 0;
    for (auto _ : state) {
        locus->position = from + 0.001 * static_cast<double>(steps++ % 50);
        document.NotifyViews(vnPartyModified, moved);
    }
    locus->position = from;
    state.counters["threads"] = SearchTuning::Threads();
    state.counters["points"] = static_cast<double>(
        worksheet.StrongPoints().size() + worksheet.StrongEmptyPoints().size() + worksheet.DDMPoints().size() +
        worksheet.DDMEmptyPoints().size() + worksheet.HoldoutPoints().size() + worksheet.DvkPoints().size());
    benchmark::DoNotOptimize(graph.coordinates);
}

} // namespace

BENCHMARK(BM_WorksheetRecalculation)
    ->Args({1, 0, 0, 31})
    ->Args({2, 0, 0, 31})
    ->Args({3, 0, 0, 31})
    ->Args({1, 1, 0, 31})
    ->Args({1, 0, 1, 31})
    ->Args({2, 0, 1, 31})
    ->Args({3, 0, 1, 31})
    ->Args({1, 1, 1, 31})
    // Each kind alone, on the first legislature with a graph.
    ->Args({1, 0, 1, 1})
    ->Args({1, 0, 1, 2})
    ->Args({1, 0, 1, 4})
    ->Args({1, 0, 1, 8})
    ->Args({1, 0, 1, 16})
    ->Unit(benchmark::kMillisecond);
