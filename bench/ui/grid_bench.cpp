// The grid pane's slider dragged with continuous recalculation at lattice size 1,296: every step written, all
// five tracked investigations run, the pane repainted.
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchLegislature.h"
#include "UiBenchHome.h"
#include "document/DorvakDoc.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/OL_Investigation.h"
#include "investigation/SQ_Investigation.h"
#include "investigation/Strong_Investigation.h"
#include "investigation/search/SearchTuning.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "model/nPoint.h"
#include "settings/Preferences.h"
#include "ui/grid/GridSlider.h"
#include "ui/grid/GridTable.h"
#include "ui/grid/GridView.h"
#include "ui/grid/rules/GridRules.h"

namespace {

// 6 parties and 4 portfolios, each over a dimension of its own: 1,296 lattice
// points. Seats add up to the total, so no tracking switch would ask about them.
Legislature* BuildLegislature(DorvakDoc& document)
{
    auto* legislature = new Legislature("Bench", &document);
    BuildBenchLegislature(*legislature, &document, 6, 4, 7);
    document.AddLegislature(legislature, false);
    return legislature;
}

// In the worksheet's place: every vnPartyModified runs the five tracked
// investigations, silently, in the worksheet's order, and the points they
// announce are copied as the worksheet keeps them.
class TrackingStandIn : public DocumentView {
  public:
    explicit TrackingStandIn(Legislature* legislature_) : legislature(legislature_)
    {
        for (const auto& [name, portfolio] : legislature->portfolios)
            cabinet[portfolio] = std::next(legislature->parties.begin(), static_cast<long>(cabinet.size()))->second;
        for (const auto& [name, dimension] : legislature->dimensions)
            point.SetOwnLocus(dimension, 0.5, 1.0);
    }

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override
    {
        if (arg.point)
            kept.push_back(*arg.point);
        if (code == vnStrongStart || code == vnDDMStart || code == vnHoldoutStart || code == vnDvkStart)
            kept.clear();
        if (code != vnPartyModified)
            return true;
        ++recalculations;
        Strong_Investigation(legislature, false, false).Investigate();
        DDM_Investigation(legislature, false, false).Investigate();
        Holdout_Investigation(legislature, false, false).Investigate();
        SQ_Investigation(&cabinet, legislature, false, false).Investigate();
        OL_Investigation(&point, legislature, false, false).Investigate();
        return true;
    }

    int recalculations = 0;

  private:
    Legislature* legislature;
    Cabinet cabinet;
    nPoint point;
    std::vector<nPoint> kept;
};

void SetPreferences()
{
    BenchPreferences();
    (*prefMap::Instance())["Tracking"]["ContinuousRecalc"] = "true";
}

// One drag of 100 steps on the first party's cell of the given column (1: its
// seats, 2: its first dimension), each step timed from the thumb's move to the
// end of the repaint. The second argument: the search threads allowed (0: all
// of the machine's).
void BM_SliderDragWithTracking(benchmark::State& state)
{
    const unsigned threadsWere = SearchTuning::maxThreads;
    SearchTuning::maxThreads = static_cast<unsigned>(state.range(1));
    SetPreferences();
    DorvakDoc document;
    Legislature* legislature = BuildLegislature(document);
    TrackingStandIn worksheet(legislature);
    ViewAttachment first = document.AttachView(&worksheet);
    ui::GridView grid(document);
    grid.resize(420, 360);
    grid.show();
    document.NotifyViews(vnCurrentLegislature, legislature);
    const int column = static_cast<int>(state.range(0));
    grid.Table()->setCurrentIndex(grid.Table()->model()->index(0, column));
    grid.Table()->setFocus();
    QApplication::processEvents();
    ui::GridSlider* slider = grid.Slider();

    std::vector<double> times;
    const std::int32_t totalBefore = legislature->totalSeats;
    for (auto _ : state) {
        slider->setSliderDown(true);
        for (int step = 0; step < 100; ++step) {
            const auto start = std::chrono::steady_clock::now();
            slider->setSliderPosition(2000 + 50 * step);
            grid.repaint();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        slider->setSliderDown(false);
        legislature->totalSeats = totalBefore;
    }
    // A seats step can land where the previous one left the thumb: nothing moves then.
    if (worksheet.recalculations == 0)
        state.SkipWithError("nothing was recalculated");
    SearchTuning::maxThreads = threadsWere;
    const std::size_t steps = times.size();
    state.counters["recalculations_per_drag"] =
        static_cast<double>(worksheet.recalculations) / static_cast<double>(std::max<std::size_t>(steps / 100, 1));
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double seconds : times)
        sum += seconds;
    state.counters["step_ms"] = steps ? sum / static_cast<double>(steps) * 1e3 : 0;
    state.counters["p99_step_ms"] = steps ? times[steps * 99 / 100] * 1e3 : 0;
    state.counters["worst_step_ms"] = steps ? times.back() * 1e3 : 0;
}

} // namespace

BENCHMARK(BM_SliderDragWithTracking)
    ->Args({2, 0})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char** argv)
{
    UseQuietOffscreenPlatform();
    QApplication app(argc, argv);
    CreateWildcards();
    return RunBenchmarks(argc, argv);
}
