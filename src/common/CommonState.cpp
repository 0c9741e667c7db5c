// The common helpers' process-wide state: counts and storage of each thread, the simulated disk, and the worker pool.
#include "common/CommonState.h"

namespace {

const StatePiece kPieces[] = {
    // Read as a difference over one run.
    {"common/Messages.cpp", "boxesAsked", "the boxes a thread asked", WorkerUse::PerThread, nullptr, nullptr},
    // A test's own scope sets them and puts them back.
    {"common/SafeFile.cpp", "BytesLeft()::left NamedOnly()::named",
     "a simulated full disk and named temporary files, in tests", WorkerUse::ReadOnly, nullptr, nullptr},
    {"common/SafeFile.cpp", "RandomSuffix()::generator", "a thread's names of temporary files", WorkerUse::PerThread,
     nullptr, nullptr},
    {"common/SpareNodes.h", "SpareNodes()::gone SpareNodes()::store", "the nodes a thread keeps for reuse",
     WorkerUse::PerThread, nullptr, nullptr},
    // Its threads sleep between runs.
    {"common/WorkerPool.cpp", "WorkerPool::Instance()::pool", "the one pool of worker threads", WorkerUse::Shared,
     nullptr, nullptr},
};

} // namespace

StateLayer CommonState()
{
    return {"common", kPieces};
}
