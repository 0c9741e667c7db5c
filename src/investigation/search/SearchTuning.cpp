// The knobs of the search threads.
#include "investigation/search/SearchTuning.h"

#include "platform/Cpus.h"

namespace {
// A candidate costs some nanoseconds, starting a thread some tens of
// microseconds, and the run's own thread still deals with every outcome, often
// the larger part: below about a million candidates threads do not pay.
constexpr std::uint64_t kParallelWork = std::uint64_t(1) << 20;
// A part must outweigh waking a thread and sharing the memory bus: some
// thousands of candidates, and the points of their hits.
constexpr std::uint64_t kSplitWork = std::uint64_t(1) << 15;
constexpr std::uint64_t kWorkPerWorker = std::uint64_t(1) << 18;
constexpr std::uint64_t kChunkWork = std::uint64_t(1) << 16;
constexpr std::uint64_t kTableSlice = std::uint64_t(1) << 15;
// Ranking a lattice's distances costs some searches' worth of work; it pays
// where the table no longer fits a core's own cache and many searches read it.
constexpr std::uint64_t kOrderedSize = 4096;
constexpr std::uint64_t kOrderedSearches = 256;
// What a run's report keeps ahead of the file at most, and what it aims at:
// a few megabytes, still in the caches when they are written out.
constexpr std::size_t kLinesHeld = std::size_t(64) << 20;
constexpr std::size_t kLinesAhead = std::size_t(4) << 20;
} // namespace

std::uint64_t SearchTuning::parallelWork = kParallelWork;
std::uint64_t SearchTuning::splitWork = kSplitWork;
std::uint64_t SearchTuning::workPerWorker = kWorkPerWorker;
std::uint64_t SearchTuning::chunkWork = kChunkWork;
std::uint64_t SearchTuning::tableSlice = kTableSlice;
std::uint64_t SearchTuning::orderedSize = kOrderedSize;
std::uint64_t SearchTuning::orderedSearches = kOrderedSearches;
std::size_t SearchTuning::linesHeld = kLinesHeld;
std::size_t SearchTuning::linesAhead = kLinesAhead;
unsigned SearchTuning::maxThreads = 0;
bool SearchTuning::plainWalk = false;

void SearchTuning::Reset()
{
    parallelWork = kParallelWork;
    splitWork = kSplitWork;
    workPerWorker = kWorkPerWorker;
    chunkWork = kChunkWork;
    tableSlice = kTableSlice;
    orderedSize = kOrderedSize;
    orderedSearches = kOrderedSearches;
    linesHeld = kLinesHeld;
    linesAhead = kLinesAhead;
    maxThreads = 0;
    plainWalk = false;
}

namespace {

// A thread that is itself one of several workers searches alone.
thread_local bool searchesAlone = false;

} // namespace

unsigned SearchTuning::Threads()
{
    if (searchesAlone)
        return 1;
    return maxThreads != 0 ? maxThreads : AllowedCpus();
}

SearchTuning::SingleThreaded::SingleThreaded() : was(searchesAlone)
{
    searchesAlone = true;
}

SearchTuning::SingleThreaded::~SingleThreaded()
{
    searchesAlone = was;
}
