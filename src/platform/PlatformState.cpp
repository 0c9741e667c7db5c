// The platform's process-wide state: the services, the clocks, the free-space reading and the random generator.
#include "platform/Clock.h"
#include "platform/FileSystemSpace.h"
#include "platform/ProcessState.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace {

// A worker's services show nothing and tell nobody the core is busy; a question asked is what escaped.
class SilentThread final : public WorkerSandbox {
  public:
    SilentThread() : mute(AnswerFailed, AnswerCancel), services(mute) {}
    bool Escaped() const override { return mute.asked; }

  private:
    SilentServices mute;
    const ThreadServices services;
};

std::unique_ptr<WorkerSandbox> SilenceThread(const WorkerHandover&)
{
    return std::make_unique<SilentThread>();
}

const StatePiece kPieces[] = {
    {"platform/Services.cpp", "installed", "the services the program installed", WorkerUse::ReadOnly,
     [] { InstallServices(nullptr); }, nullptr},
    {"platform/Services.cpp", "threadServices", "services that stand in for them on one thread", WorkerUse::Sandboxed,
     nullptr, SilenceThread},
    // The counts only tell a run when to read its inputs again, and a run ends at depth 0.
    {"platform/Services.cpp", "outsideCalls busyDepth lastTick",
     "a thread's calls out of the core, busy runs and last tick", WorkerUse::PerThread, nullptr, nullptr},
    // Nothing reads whether it was asked.
    {"platform/Services.cpp", "CurrentServices()::none", "the services of a process that installed none",
     WorkerUse::Shared, nullptr, nullptr},
    {"platform/Clock.cpp", "Source()::source", "the clock's replacement in tests", WorkerUse::ReadOnly,
     [] { SetClockSource({}); }, nullptr},
    {"platform/Clock.cpp", "SteadySource()::source", "the steady clock's replacement in tests", WorkerUse::ReadOnly,
     [] { SetSteadyClockSource({}); }, nullptr},
    {"platform/FileSystemSpace.cpp", "Source()::source", "the free-space reading's replacement in tests",
     WorkerUse::ReadOnly, [] { SetFileSystemSpaceSource({}); }, nullptr},
    {"platform/Random.cpp", "state", "the run-time's random generator", WorkerUse::CallingThread, [] { SeedRandom(1); },
     nullptr},
};

} // namespace

StateLayer PlatformState()
{
    return {"platform", kPieces};
}
