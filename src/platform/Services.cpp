// The process-wide place where the services are installed.
#include "Services.h"

namespace {

class NoServices final : public Services {
public:
    int MessageBox(const std::string&, const std::string&, BoxButtons) override { return AnswerFailed; }
    int PromptText(const std::string&, const std::string&, std::string&, int) override { return AnswerFailed; }
    int PickList(const std::string&, const std::vector<std::string>&, int&) override { return AnswerFailed; }
    bool StartProgram(const std::vector<std::string>&) override { return false; }
    int RunDialog(DialogRequest&) override { return AnswerCancel; }
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest&) override;
};

class NoDialog final : public ModelessDialog {
public:
    bool Update() override { return true; }
};

std::unique_ptr<ModelessDialog> NoServices::OpenModeless(DialogRequest&) { return std::make_unique<NoDialog>(); }

Services* installed = nullptr;
thread_local Services* threadServices = nullptr;
thread_local std::uint64_t outsideCalls = 0;

}  // namespace

Services::~Services() = default;
DialogRequest::~DialogRequest() = default;
ModelessDialog::~ModelessDialog() = default;

void InstallServices(Services* services) { installed = services; }

Services* InstalledServices() { return installed; }

std::uint64_t OutsideCalls() { return outsideCalls; }

void CountOutsideCall() { ++outsideCalls; }

Services& CurrentServices()
{
    ++outsideCalls;
    if (threadServices)
        return *threadServices;
    static NoServices none;
    return installed ? *installed : none;
}

ThreadServices::ThreadServices(Services& services) : was(threadServices) { threadServices = &services; }

ThreadServices::~ThreadServices() { threadServices = was; }
