// All lattice points: the whole interactive run at lattice size 1,296 (its report to a null stream), and the
// computation of every Dorvak at lattice size 28,561.
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "BenchLegislature.h"
#include "investigation/All_Investigation.h"
#include "investigation/SearchPipeline.h"
#include "investigation/oracle/OracleInvestigations.h"

namespace {

// A results folder whose results file is the null device, so that the report is
// written in full and costs no disk.
class NullResultsFolder {
  public:
    explicit NullResultsFolder(const std::string& legislatureName)
    {
        char pattern[] = "/tmp/dorvak-bench-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
        std::filesystem::create_symlink("/dev/null", folder + "/" + Investigation::Results::FileName(legislatureName));
    }
    ~NullResultsFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
};

// 6 parties and 4 portfolios: 1,296 lattice points, every one investigated and reported.
void BM_AllLatticePoints(benchmark::State& state)
{
    const ThreadLimit limit(static_cast<unsigned>(state.range(0)));
    const BenchLegislature subject(6, 4, 5);
    const NullResultsFolder results(subject.get()->Name());
    BenchPreferences(results.folder);
    std::int64_t reported = 0;
    const double oracle = BestSeconds(1, [&] {
        oracle::All_Investigation plain(subject.get(), false, true);
        plain.Investigate();
        reported = plain.results->nonEmptyCount;
    });
    CompareWithOracle(
        state, oracle,
        [&] {
            All_Investigation fast(subject.get(), false, true);
            fast.Investigate();
            if (fast.results->nonEmptyCount != reported)
                state.SkipWithError("the kernel counted otherwise");
        },
        1296.0 * 1296.0);
}

// 13 parties and 4 portfolios: 28,561 lattice points. Compute only: every
// Dorvak's cabinets and supporters as the kernel finds them, the searches of
// the all-points run on all threads, without building DvkPoints or a report.
// The oracle would take hours; its time is that of a sample of references,
// scaled to all of them.
void BM_AllLatticePointsComputeOnly(benchmark::State& state)
{
    const ThreadLimit limit(static_cast<unsigned>(state.range(0)));
    BenchPreferences();
    const BenchLegislature subject(13, 4, 7);
    All_Investigation fast(subject.get(), false, false);
    fast.Setup();
    SearchKernel::Inputs inputs;
    SearchKernel::Gather(fast.SearchSource(), inputs);

    oracle::All_Investigation plain(subject.get(), false, false);
    plain.Setup();
    constexpr int kSample = 6;
    std::vector<Cabinet> sample;
    {
        const SearchKernel kernel(inputs);
        for (int i = 0; i < kSample; ++i) {
            Cabinet cabinet;
            kernel.FillCabinet(kernel.Size() / kSample * static_cast<std::uint64_t>(i) + 17, cabinet);
            sample.push_back(cabinet);
        }
    }
    const double sampled = BestSeconds(1, [&] {
        for (const Cabinet& reference : sample) {
            oracle::Dorvak dorvak(reference);
            plain.FindCabinetDorvak(reference, &dorvak);
        }
    });
    const double lattice = 28561.0;
    const double oracle = sampled / kSample * lattice;

    std::uint64_t hits = 0;
    CompareWithOracle(
        state, oracle,
        [&] {
            const SearchKernel kernel(inputs);
            SearchPipeline pipeline(kernel, kernel.Unexcluded(), SearchStop::None, false);
            hits = 0;
            for (std::size_t k = 0; k < pipeline.Size(); ++k)
                hits += pipeline.Take(k).hits.size();
        },
        lattice * lattice);
    state.counters["preferred_cabinets"] = static_cast<double>(hits);
}

} // namespace

// Argument: the threads allowed (0: all of the machine's).
BENCHMARK(BM_AllLatticePoints)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllLatticePointsComputeOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
