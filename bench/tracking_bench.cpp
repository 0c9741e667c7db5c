// The tracking recalculation at lattice size 1,296: strong, DDM and holdout runs, silent, as a drag makes them.
#include "BenchLegislature.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/Strong_Investigation.h"
#include "investigation/oracle/OracleInvestigations.h"
#include "model/nPoint.h"

namespace {

// A graph's part in a recalculation: it takes every notification, points included.
class PointWatcher final : public DocumentView {
  public:
    std::optional<bool> HandleNotification(int, const NotifyArg& arg) override
    {
        if (arg.point)
            coordinates += arg.point->size();
        return true;
    }
    std::size_t coordinates = 0;
};

// One recalculation: each tracked investigation built, run and destroyed.
template <class Strong, class DDM, class Holdout> std::int64_t Recalculate(Legislature* legislature)
{
    std::int64_t found = 0;
    {
        Strong strong(legislature, false, false);
        strong.Investigate();
        found += strong.StrongResults().strongCount;
    }
    {
        DDM ddm(legislature, false, false);
        ddm.Investigate();
        found += ddm.DDMResults().ddmCount;
    }
    {
        Holdout holdout(legislature, false, false);
        holdout.Investigate();
        found += holdout.HoldoutResults().holdoutCount;
    }
    return found;
}

void BM_TrackingRecalculation(benchmark::State& state)
{
    const ThreadLimit limit(static_cast<unsigned>(state.range(1)));
    BenchPreferences();
    // 6 parties and 4 portfolios: 1,296 lattice points.
    BenchLegislature subject(6, 4, static_cast<std::uint64_t>(state.range(0)));
    PointWatcher watcher;
    ViewAttachment attached;
    if (state.range(2) != 0)
        attached = subject.document.AttachView(&watcher);
    const double oracle = BestSeconds(2, [&] {
        benchmark::DoNotOptimize(
            Recalculate<oracle::Strong_Investigation, oracle::DDM_Investigation, oracle::Holdout_Investigation>(
                subject.get()));
    });
    CompareWithOracle(state, oracle, [&] {
        benchmark::DoNotOptimize(
            Recalculate<Strong_Investigation, DDM_Investigation, Holdout_Investigation>(subject.get()));
    });
}

} // namespace

// Arguments: the legislature's seed, the threads allowed (0: all of the
// machine's), and whether a view takes the notifications (as the graphs do).
BENCHMARK(BM_TrackingRecalculation)
    ->Args({1, 0, 0})
    ->Args({2, 0, 0})
    ->Args({3, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({2, 0, 1})
    ->Args({3, 0, 1})
    ->Unit(benchmark::kMillisecond);
