// The knobs of the search threads.
#include "investigation/SearchTuning.h"

#include "platform/Cpus.h"

// A candidate costs some nanoseconds, starting a thread some tens of
// microseconds, and the run's own thread still deals with every outcome, often
// the larger part: below about a million candidates threads do not pay.
std::uint64_t SearchTuning::parallelWork = std::uint64_t(1) << 20;
// A part must outweigh waking a thread and sharing the memory bus: some
// thousands of candidates, and the points of their hits.
std::uint64_t SearchTuning::splitWork = std::uint64_t(1) << 15;
std::uint64_t SearchTuning::workPerWorker = std::uint64_t(1) << 18;
std::uint64_t SearchTuning::chunkWork = std::uint64_t(1) << 16;
std::uint64_t SearchTuning::tableSlice = std::uint64_t(1) << 15;
unsigned SearchTuning::maxThreads = 0;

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
