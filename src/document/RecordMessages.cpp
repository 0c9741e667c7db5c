// Gathers the message boxes raised while one record of a data file is read.
#include "document/RecordMessages.h"

namespace {

// Runs call on the services that were installed before, or on the silent
// stand-in when there were none, and puts the gatherer back afterwards.
template <typename Call> auto OnPrevious(Services* gatherer, Services* previous, Call call)
{
    struct Restore {
        Services* gatherer;
        ~Restore() { InstallServices(gatherer); }
    } restore{gatherer};
    InstallServices(previous);
    return call(CurrentServices());
}

} // namespace

RecordMessages::RecordMessages() : previous(InstalledServices())
{
    InstallServices(this);
}

RecordMessages::~RecordMessages()
{
    Flush();
    InstallServices(previous);
}

void RecordMessages::Flush()
{
    if (held.empty())
        return;
    std::string caption = held.front().first;
    std::string text;
    for (const auto& [heldCaption, heldText] : held) {
        if (heldCaption != caption)
            caption = "Error";
        text += (text.empty() ? "" : "\n") + heldText;
    }
    held.clear();
    OnPrevious(this, previous, [&](Services& s) { return s.MessageBox(text, caption, BoxButtons::Ok); });
}

int RecordMessages::MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons)
{
    if (buttons != BoxButtons::Ok)
        return OnPrevious(this, previous, [&](Services& s) { return s.MessageBox(text, caption, buttons); });
    held.emplace_back(caption, text);
    return AnswerOk;
}

int RecordMessages::PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength)
{
    return OnPrevious(this, previous, [&](Services& s) { return s.PromptText(caption, prompt, text, maxLength); });
}

int RecordMessages::PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen)
{
    return OnPrevious(this, previous, [&](Services& s) { return s.PickList(caption, items, chosen); });
}

bool RecordMessages::StartProgram(const std::vector<std::string>& arguments)
{
    return OnPrevious(this, previous, [&](Services& s) { return s.StartProgram(arguments); });
}

int RecordMessages::RunDialog(DialogRequest& request)
{
    return OnPrevious(this, previous, [&](Services& s) { return s.RunDialog(request); });
}

std::unique_ptr<ModelessDialog> RecordMessages::OpenModeless(DialogRequest& request)
{
    return OnPrevious(this, previous, [&](Services& s) { return s.OpenModeless(request); });
}
