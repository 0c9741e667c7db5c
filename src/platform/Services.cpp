// The process-wide place where the services are installed.
#include "platform/Services.h"

#include "platform/Clock.h"

namespace {

class NoDialog final : public ModelessDialog {
  public:
    bool Update() override { return true; }
};

Services* installed = nullptr;
thread_local Services* threadServices = nullptr;
thread_local std::uint64_t outsideCalls = 0;
thread_local int busyDepth = 0;
thread_local std::int64_t lastTick = 0;
constexpr std::int64_t kTickInterval = 100;

} // namespace

Services::~Services() = default;
DialogRequest::~DialogRequest() = default;
ModelessDialog::~ModelessDialog() = default;

void Services::BusyChanged(bool) {}

void Services::Tick() {}

void InstallServices(Services* services)
{
    installed = services;
}

Services* InstalledServices()
{
    return installed;
}

std::uint64_t OutsideCalls()
{
    return outsideCalls;
}

void CountOutsideCall()
{
    ++outsideCalls;
}

bool UpdateModeless(ModelessDialog& dialog)
{
    ++outsideCalls;
    return dialog.Update();
}

Services& CurrentServices()
{
    ++outsideCalls;
    if (threadServices)
        return *threadServices;
    static SilentServices none(AnswerFailed, AnswerCancel);
    return installed ? *installed : none;
}

// Keeps the override it replaces, so scopes may nest but must end in reverse order on the thread
// that opened them.
ThreadServices::ThreadServices(Services& services) : was(threadServices)
{
    threadServices = &services;
}

ThreadServices::~ThreadServices()
{
    threadServices = was;
}

SilentServices::SilentServices(int boxAnswer_, int dialogAnswer_) : boxAnswer(boxAnswer_), dialogAnswer(dialogAnswer_)
{
}

int SilentServices::MessageBox(const std::string&, const std::string&, BoxButtons)
{
    return Asked(boxAnswer);
}

int SilentServices::PromptText(const std::string&, const std::string&, std::string&, int)
{
    // Only AnswerOk passes through; a boxAnswer of AnswerCancel also becomes AnswerFailed here.
    return Asked(boxAnswer == AnswerOk ? AnswerOk : AnswerFailed);
}

int SilentServices::PickList(const std::string&, const std::vector<std::string>&, int&)
{
    return Asked(boxAnswer == AnswerOk ? AnswerCancel : AnswerFailed);
}

bool SilentServices::StartProgram(const std::vector<std::string>&)
{
    return Asked(false);
}

int SilentServices::RunDialog(DialogRequest&)
{
    return Asked(dialogAnswer);
}

std::unique_ptr<ModelessDialog> SilentServices::OpenModeless(DialogRequest&)
{
    asked = true;
    return std::make_unique<NoDialog>();
}

BusyScope::BusyScope()
{
    // The depth rises under an override too, so Active is true on worker threads as well.
    if (busyDepth++ == 0 && !threadServices) {
        lastTick = SteadyMilliseconds();
        CurrentServices().BusyChanged(true);
    }
}

BusyScope::~BusyScope()
{
    if (--busyDepth == 0 && !threadServices)
        CurrentServices().BusyChanged(false);
}

bool BusyScope::Active()
{
    return busyDepth > 0;
}

void TickIfDue()
{
    if (busyDepth == 0 || threadServices)
        return;
    const std::int64_t now = SteadyMilliseconds();
    if (now - lastTick < kTickInterval)
        return;
    // Set before the call, so a TickIfDue reached from inside Tick measures from this tick instead
    // of finding the old one still due.
    lastTick = now;
    // CurrentServices counts the tick as a call out of the core.
    CurrentServices().Tick();
}
