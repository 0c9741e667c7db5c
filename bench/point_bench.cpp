// The Dorvak of one point at lattice sizes 4,096 and 65,536, its points visited: kernel against the plain search.
#include <bit>

#include "BenchLegislature.h"
#include "investigation/All_Investigation.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/oracle/OracleInvestigations.h"
#include "investigation/search/SearchKernel.h"
#include "investigation/search/SearchWalk.h"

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

std::uint64_t Mix(std::uint64_t sum, const void* item)
{
    return (sum ^ reinterpret_cast<std::uintptr_t>(item)) * 0x100000001b3ull;
}

// What the report writer and ClassifyPoint read of every point, in their
// order: the holder of each portfolio in cabinet order, then the supporters.
std::uint64_t Visit(const oracle::Dorvak& dorvak)
{
    std::uint64_t sum = dorvak.size();
    for (const oracle::DvkPoint& point : dorvak) {
        for (const auto& [portfolio, party] : point)
            sum = Mix(Mix(sum, portfolio), party);
        for (const Party* supporter : point.supporters)
            sum = Mix(sum, supporter);
        sum = Mix(sum, nullptr);
    }
    return sum;
}

// The same read of the compact points: each holder by its digit, each
// supporter by its bit, in the order the supporters are listed.
std::uint64_t Visit(const Dorvak& dorvak)
{
    std::uint64_t sum = dorvak.size();
    const PointLattice* lattice = dorvak.Lattice();
    if (!lattice)
        return 0;
    const std::vector<Party*>& parties = lattice->Parties();
    const std::vector<Portfolio*>& portfolios = lattice->Portfolios();
    const std::vector<int>& order = lattice->SupporterOrder();
    int digits[64];
    for (std::size_t k = 0; k < dorvak.size(); ++k) {
        const SearchHit& hit = dorvak.Hit(k);
        lattice->Digits(hit.index, digits);
        for (std::size_t p = 0; p < portfolios.size(); ++p)
            sum = Mix(Mix(sum, portfolios[p]), parties[static_cast<std::size_t>(digits[p])]);
        if (order.empty()) {
            for (std::uint64_t bits = hit.supporters; bits; bits &= bits - 1)
                sum = Mix(sum, parties[static_cast<std::size_t>(std::countr_zero(bits))]);
        } else {
            for (const int bit : order)
                if ((hit.supporters >> bit) & 1)
                    sum = Mix(sum, parties[static_cast<std::size_t>(bit)]);
        }
        sum = Mix(sum, nullptr);
    }
    return sum;
}

// The search of the reference and a visit of its points, on one thread, on an
// investigation set up before (the kernel's table made by its first search):
// the work of one search of a run.
void BM_DorvakOfOnePoint(benchmark::State& state)
{
    const std::int64_t size = state.range(0);
    const ThreadLimit limit(1);
    BenchPreferences();
    const BenchLegislature subject(PartiesFor(size), 4, 11);
    const Cabinet reference = Reference(subject, state.range(1));
    oracle::All_Investigation plain(subject.get(), false, false);
    plain.Setup();
    std::uint64_t expected = 0;
    const double oracle = MedianSeconds(size > 10000 ? 3 : 5, [&] {
        oracle::Dorvak dorvak(reference);
        plain.FindCabinetDorvak(reference, &dorvak);
        expected = Visit(dorvak);
    });
    All_Investigation fast(subject.get(), false, false);
    fast.Setup();
    std::size_t points = 0;
    std::uint64_t visited = 0;
    CompareWithOracle(
        state, oracle,
        [&] {
            Dorvak dorvak(reference);
            fast.FindCabinetDorvak(reference, &dorvak);
            visited = Visit(dorvak);
            points = dorvak.size();
        },
        static_cast<double>(size));
    if (visited != expected)
        state.SkipWithError("the kernel's points differ from the oracle's");
    state.counters["dorvak_points"] = static_cast<double>(points);
}

// The same on a new investigation each time, both sides: set-up, the search
// (the kernel's table included) and the visit.
void BM_DorvakOfOnePointFromScratch(benchmark::State& state)
{
    const std::int64_t size = state.range(0);
    const ThreadLimit limit(static_cast<unsigned>(state.range(2)));
    BenchPreferences();
    const BenchLegislature subject(PartiesFor(size), 4, 11);
    const Cabinet reference = Reference(subject, state.range(1));
    std::uint64_t expected = 0;
    const double oracle = MedianSeconds(size > 10000 ? 3 : 5, [&] {
        oracle::All_Investigation plain(subject.get(), false, false);
        plain.Setup();
        oracle::Dorvak dorvak(reference);
        plain.FindCabinetDorvak(reference, &dorvak);
        expected = Visit(dorvak);
    });
    std::uint64_t visited = 0;
    CompareWithOracle(
        state, oracle,
        [&] {
            All_Investigation fast(subject.get(), false, false);
            fast.Setup();
            Dorvak dorvak(reference);
            fast.FindCabinetDorvak(reference, &dorvak);
            visited = Visit(dorvak);
        },
        static_cast<double>(size));
    if (visited != expected)
        state.SkipWithError("the kernel's points differ from the oracle's");
}

// The kernel's walk alone, on one thread: the time per compared cabinet of
// the comparisons that decide it, on the fast walk or the plain one. A figure
// of the kernel, with no pair.
void BM_KernelWalkOfOnePoint(benchmark::State& state)
{
    const std::int64_t size = state.range(0);
    const bool savedPlain = SearchTuning::plainWalk;
    SearchTuning::plainWalk = state.range(2) != 0;
    BenchPreferences();
    const BenchLegislature subject(PartiesFor(size), 4, 11);
    const Cabinet reference = Reference(subject, state.range(1));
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
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        hits = kernel.Search(request).hits.size();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ns_per_cabinet"] =
        seconds * 1e9 / static_cast<double>(state.iterations()) / static_cast<double>(size);
    state.SetLabel(SearchTuning::plainWalk ? "plain" : FastWalkLanes(static_cast<std::size_t>(PartiesFor(size))));
    SearchTuning::plainWalk = savedPlain;
    state.counters["dorvak_points"] = static_cast<double>(hits);
}

} // namespace

// Arguments: the lattice size, the reference (0: large Dorvak, 1: the DDM
// cabinet) and, from scratch, the threads allowed (0: all of the process's).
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
// Arguments: the lattice size, the reference, and 1 for the plain walk.
BENCHMARK(BM_KernelWalkOfOnePoint)
    ->Args({4096, 0, 0})
    ->Args({65536, 0, 0})
    ->Args({4096, 1, 0})
    ->Args({65536, 1, 0})
    ->Args({4096, 0, 1})
    ->Args({65536, 0, 1})
    ->Args({4096, 1, 1})
    ->Args({65536, 1, 1})
    ->Unit(benchmark::kMicrosecond);
