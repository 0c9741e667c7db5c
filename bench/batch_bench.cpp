// A batch of 100 cases at lattice size 256: DDM, strong and holdout runs, silent, on 100 random legislatures.
#include "BenchLegislature.h"
#include "DDM_Investigation.h"
#include "Holdout_Investigation.h"
#include "Strong_Investigation.h"
#include "oracle/OracleInvestigations.h"

namespace {

constexpr int kCases = 100;

// What a batch case computes, less reading and writing its files.
template <class DDM, class Strong, class Holdout> std::int64_t Case(Legislature* legislature)
{
    std::int64_t found = 0;
    {
        DDM ddm(legislature, false, false);
        ddm.Investigate();
        found += ddm.DDMResults().ddmCount + ddm.DDMResults().emptyCount;
    }
    {
        Strong strong(legislature, false, false);
        strong.Investigate();
        found += strong.StrongResults().strongCount;
    }
    {
        Holdout holdout(legislature, false, false);
        holdout.Investigate();
        found += holdout.HoldoutResults().holdoutCount;
    }
    return found;
}

void BM_BatchOf100Cases(benchmark::State& state)
{
    const ThreadLimit limit(static_cast<unsigned>(state.range(0)));
    BenchPreferences();
    // 4 parties and 4 portfolios: 256 lattice points.
    std::vector<std::unique_ptr<BenchLegislature>> cases;
    for (int n = 0; n < kCases; ++n)
        cases.push_back(std::make_unique<BenchLegislature>(4, 4, 1000 + static_cast<std::uint64_t>(n)));
    const auto batch = [&cases]<class DDM, class Strong, class Holdout>() {
        std::int64_t found = 0;
        for (const auto& subject : cases)
            found += Case<DDM, Strong, Holdout>(subject->get());
        return found;
    };
    const double oracle = BestSeconds(2, [&] {
        benchmark::DoNotOptimize(
            batch.operator()<oracle::DDM_Investigation, oracle::Strong_Investigation, oracle::Holdout_Investigation>());
    });
    CompareWithOracle(state, oracle, [&] {
        benchmark::DoNotOptimize(batch.operator()<DDM_Investigation, Strong_Investigation, Holdout_Investigation>());
    });
}

} // namespace

// Argument: the threads allowed (0: all of the machine's).
BENCHMARK(BM_BatchOf100Cases)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
