// The process-wide place where the services are installed.
#include "platform/Services.h"

namespace {

class NoDialog final : public ModelessDialog {
  public:
    bool Update() override { return true; }
};

Services* installed = nullptr;
thread_local Services* threadServices = nullptr;
thread_local std::uint64_t outsideCalls = 0;

} // namespace

Services::~Services() = default;
DialogRequest::~DialogRequest() = default;
ModelessDialog::~ModelessDialog() = default;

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

Services& CurrentServices()
{
    ++outsideCalls;
    if (threadServices)
        return *threadServices;
    static SilentServices none(AnswerFailed, AnswerCancel);
    return installed ? *installed : none;
}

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
