// The tracking recalculation at lattice size 1,296: strong, DDM and holdout runs, silent, a party moved before each.
#include <array>
#include <map>

#include "BenchLegislature.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/Strong_Investigation.h"
#include "investigation/oracle/OracleInvestigations.h"
#include "model/nPoint.h"

namespace {

// A graph's part in a recalculation: it takes every notification, points
// included, and, as the graphs do, only watches them.
class PointWatcher final : public DocumentView {
  public:
    bool OnlyWatches(int) const override { return true; }
    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override
    {
        ++notifications;
        sum = sum * 31 + static_cast<std::uint64_t>(code);
        if (arg.point)
            for (const auto& [dimension, locus] : *arg.point)
                sum = sum * 31 + static_cast<std::uint64_t>(locus->position * 1e6);
        return true;
    }
    std::uint64_t notifications = 0;
    std::uint64_t sum = 0;
};

// What a recalculation finds: strong parties, DDM cabinets, holdout points,
// and what the view was told.
using Found = std::array<std::uint64_t, 5>;

// One recalculation: each tracked investigation built, run and destroyed.
template <class Strong, class DDM, class Holdout> Found Recalculate(Legislature* legislature, PointWatcher& watcher)
{
    watcher.notifications = 0;
    watcher.sum = 0;
    Found found{};
    {
        Strong strong(legislature, false, false);
        strong.Investigate();
        found[0] = static_cast<std::uint64_t>(strong.StrongResults().strongCount);
    }
    {
        DDM ddm(legislature, false, false);
        ddm.Investigate();
        found[1] = static_cast<std::uint64_t>(ddm.DDMResults().ddmCount * 1000 + ddm.results->emptyCount);
    }
    {
        Holdout holdout(legislature, false, false);
        holdout.Investigate();
        found[2] = static_cast<std::uint64_t>(holdout.HoldoutResults().holdoutCount);
    }
    found[3] = watcher.notifications;
    found[4] = watcher.sum;
    return found;
}

// A drag: before each recalculation one party stands somewhere else on one
// dimension, a different one each time, so that every recalculation gathers
// what it reads and makes its table again.
class Drag {
  public:
    static constexpr int kSteps = 4;

    explicit Drag(Legislature* legislature)
    {
        for (const auto& [name, party] : legislature->parties)
            parties.push_back(party);
        for (const auto& [name, dimension] : legislature->dimensions)
            dimensions.push_back(dimension);
    }
    ~Drag() { Restore(); }

    void Step(int step)
    {
        Restore();
        Party* party = parties[static_cast<std::size_t>(step) % parties.size()];
        moved = party->FindLocus(dimensions[static_cast<std::size_t>(step) % dimensions.size()]);
        kept = moved->position;
        moved->position = 0.1 + 0.2 * (step % kSteps);
    }

  private:
    void Restore()
    {
        if (moved)
            moved->position = kept;
        moved = nullptr;
    }

    std::vector<Party*> parties;
    std::vector<Dimension*> dimensions;
    Locus* moved = nullptr;
    double kept = 0;
};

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
    Drag drag(subject.get());
    std::vector<Found> expected(Drag::kSteps);
    double oracle = 0;
    for (int step = 0; step < Drag::kSteps; ++step) {
        drag.Step(step);
        oracle += MedianSeconds(1, [&] {
            expected[static_cast<std::size_t>(step)] =
                Recalculate<oracle::Strong_Investigation, oracle::DDM_Investigation, oracle::Holdout_Investigation>(
                    subject.get(), watcher);
        });
    }
    oracle /= Drag::kSteps;
    int step = 0;
    bool same = true;
    CompareWithOracle(state, oracle, [&] {
        drag.Step(step);
        const Found found =
            Recalculate<Strong_Investigation, DDM_Investigation, Holdout_Investigation>(subject.get(), watcher);
        same = same && found == expected[static_cast<std::size_t>(step)];
        step = (step + 1) % Drag::kSteps;
    });
    if (!same)
        state.SkipWithError("the kernel found otherwise than the oracle");
    state.counters["notifications"] = static_cast<double>(expected[0][3]);
}

} // namespace

// Arguments: the legislature's seed, the threads allowed (0: all of the
// process's), and whether a view takes the notifications (as the graphs do).
BENCHMARK(BM_TrackingRecalculation)
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({2, 0, 1})
    ->Args({3, 0, 1})
    ->Unit(benchmark::kMillisecond);
