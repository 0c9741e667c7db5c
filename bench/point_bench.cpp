// The Dorvak of one point at lattice sizes 4,096 and 65,536: kernel against the plain search.
#include "BenchLegislature.h"
#include "investigation/All_Investigation.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/SearchKernel.h"
#include "investigation/oracle/OracleInvestigations.h"

namespace {

// parties and portfolios per lattice size: 8^4 = 4,096 and 16^4 = 65,536.
int PartiesFor(std::int64_t size)
{
    return size == 4096 ? 8 : 16;
}

// The reference of a search: 0, a cabinet whose Dorvak holds some 40 % of the
// lattice (portfolio k to party 3k + 1), or 1, the DDM cabinet of left pivotal
// parties, whose Dorvak is small (most searches of a tracking run are of such).
Cabinet Reference(const BenchLegislature& subject, std::int64_t which)
{
    DDM_Investigation ddm(subject.get(), false, false);
    ddm.Setup();
    Cabinet cabinet;
    std::vector<Party*> parties(ddm.parties.begin(), ddm.parties.end());
    std::size_t k = 0;
    for (const auto& [portfolio, pair] : ddm.FindDDM())
        cabinet[portfolio] = which == 1 ? pair.first : parties[(3 * k++ + 1) % parties.size()];
    return cabinet;
}

double OracleSeconds(const BenchLegislature& subject, const Cabinet& reference, int repeats)
{
    oracle::All_Investigation plain(subject.get(), false, false);
    plain.Setup();
    return BestSeconds(repeats, [&] {
        oracle::Dorvak dorvak(reference);
        benchmark::DoNotOptimize(plain.FindCabinetDorvak(reference, &dorvak));
    });
}

// FindDorvak on an investigation that has searched before, its kernel ready:
// the search and the DvkPoints of its Dorvak.
void BM_DorvakOfOnePoint(benchmark::State& state)
{
    const std::int64_t size = state.range(0);
    BenchPreferences();
    const BenchLegislature subject(PartiesFor(size), 4, 11);
    const Cabinet reference = Reference(subject, state.range(1));
    const double oracle = OracleSeconds(subject, reference, size > 10000 ? 2 : 5);
    All_Investigation fast(subject.get(), false, false);
    fast.Setup();
    std::size_t points = 0;
    CompareWithOracle(
        state, oracle,
        [&] {
            Dorvak dorvak(reference);
            benchmark::DoNotOptimize(fast.FindCabinetDorvak(reference, &dorvak));
            points = dorvak.size();
        },
        static_cast<double>(size));
    state.counters["dorvak_points"] = static_cast<double>(points);
}

// FindDorvak on a new investigation each time: set-up and the kernel's tables included.
void BM_DorvakOfOnePointFromScratch(benchmark::State& state)
{
    const std::int64_t size = state.range(0);
    const ThreadLimit limit(static_cast<unsigned>(state.range(2)));
    BenchPreferences();
    const BenchLegislature subject(PartiesFor(size), 4, 11);
    const Cabinet reference = Reference(subject, state.range(1));
    const double oracle = OracleSeconds(subject, reference, size > 10000 ? 2 : 5);
    CompareWithOracle(
        state, oracle,
        [&] {
            All_Investigation fast(subject.get(), false, false);
            fast.Setup();
            Dorvak dorvak(reference);
            benchmark::DoNotOptimize(fast.FindCabinetDorvak(reference, &dorvak));
        },
        static_cast<double>(size));
}

// The kernel's walk alone, which decides every compared cabinet, against the
// whole plain search: what the kernel does per compared cabinet, without the
// DvkPoints that any search must build for its result.
void BM_KernelWalkOfOnePoint(benchmark::State& state)
{
    const std::int64_t size = state.range(0);
    BenchPreferences();
    const BenchLegislature subject(PartiesFor(size), 4, 11);
    const Cabinet reference = Reference(subject, state.range(1));
    const double oracle = OracleSeconds(subject, reference, size > 10000 ? 2 : 5);
    All_Investigation fast(subject.get(), false, false);
    fast.Setup();
    SearchKernel::Inputs inputs;
    SearchKernel::Gather(fast.SearchSource(), inputs);
    const SearchKernel kernel(inputs);
    SearchRequest request;
    request.reference = kernel.IndexOf(reference);
    request.statusQuo.assign(kernel.Distances(request.reference),
                             kernel.Distances(request.reference) + kernel.PartyCount());
    request.skip.push_back(request.reference);
    std::size_t hits = 0;
    CompareWithOracle(
        state, oracle, [&] { hits = kernel.Search(request).hits.size(); }, static_cast<double>(size));
    state.counters["dorvak_points"] = static_cast<double>(hits);
}

} // namespace

// Arguments: the lattice size, the reference (0: large Dorvak, 1: the DDM
// cabinet) and, from scratch, the threads allowed (0: all of the machine's).
BENCHMARK(BM_DorvakOfOnePoint)
    ->Args({4096, 0})
    ->Args({65536, 0})
    ->Args({4096, 1})
    ->Args({65536, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DorvakOfOnePointFromScratch)
    ->Args({4096, 1, 0})
    ->Args({65536, 1, 0})
    ->Args({4096, 1, 1})
    ->Args({65536, 1, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KernelWalkOfOnePoint)
    ->Args({4096, 0})
    ->Args({65536, 0})
    ->Args({4096, 1})
    ->Args({65536, 1})
    ->Unit(benchmark::kMicrosecond);
