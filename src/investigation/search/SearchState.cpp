// The search engine's process-wide state: its knobs, the kept kernel, the storage pools and a thread's stand-ins.
#include "investigation/search/SearchState.h"

#include "investigation/search/DeferredNotifications.h"
#include "investigation/search/SearchKernel.h"
#include "investigation/search/SearchTuning.h"

namespace {

const StatePiece kPieces[] = {
    {"investigation/search/SearchTuning.cpp",
     "SearchTuning::parallelWork SearchTuning::splitWork SearchTuning::workPerWorker SearchTuning::chunkWork "
     "SearchTuning::tableSlice SearchTuning::orderedSize SearchTuning::orderedSearches SearchTuning::linesHeld "
     "SearchTuning::linesAhead SearchTuning::maxThreads SearchTuning::plainWalk",
     "the knobs of the search threads", WorkerUse::ReadOnly, SearchTuning::Reset, nullptr},
    {"investigation/search/DeferredNotifications.cpp", "recording", "the notifications a thread keeps for later",
     WorkerUse::Sandboxed, nullptr, ScopeSandboxed<DeferredNotifications::Recording, DeferredNotifications>},
    {"investigation/search/SearchTuning.cpp", "searchesAlone", "a thread that is itself one of several workers",
     WorkerUse::Sandboxed, nullptr, ScopeSandboxed<SearchTuning::SingleThreaded>},
    // A kernel left by earlier work belongs to nothing in the sandbox, and the
    // pool's thread outlives the work: it keeps none of its tables.
    {"investigation/search/SearchKernel.cpp", "last", "the kernel a thread keeps for the next investigation",
     WorkerUse::Cleared, SearchKernel::ForgetKept, ClearSandboxed<SearchKernel::ForgetKept>},
    // Storage only: none of it is read before it is written again.
    {"investigation/search/DorvakSearch.cpp", "spareGather", "the lists a thread's last search gathered into",
     WorkerUse::PerThread, nullptr, nullptr},
    {"investigation/search/SearchPipeline.cpp", "SearchPipeline::Compute()::request",
     "the request a worker fills for each search", WorkerUse::PerThread, nullptr, nullptr},
    {"investigation/search/HitList.cpp", "nearby", "the hit storage a thread keeps", WorkerUse::PerThread, nullptr,
     nullptr},
    // An investigation's end trims both pools.
    {"investigation/search/HitList.cpp", "Instance()::pool", "the shared pool of hit storage", WorkerUse::Shared,
     nullptr, nullptr},
    {"investigation/search/ReportLines.cpp", "Instance()::pool", "the pool of report lines written ahead",
     WorkerUse::Shared, nullptr, nullptr},
};

} // namespace

StateLayer SearchState()
{
    return {"investigation/search", kPieces};
}
