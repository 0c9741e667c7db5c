// Bounds the message boxes that one line of a data file raises.
#include "document/RecordMessages.h"

#include "common/Messages.h"

namespace {

// Runs call on the services that were installed before, or on the silent
// stand-in when there were none, and puts the gatherer back afterwards.
template <typename Call> auto OnPrevious(Services* gatherer, Services* previous, Call call)
{
    // A destructor does the putting back, so it happens after the call has given its result and
    // also when the call throws.
    struct Restore {
        Services* gatherer;
        ~Restore() { InstallServices(gatherer); }
    } restore{gatherer};
    // While the call runs the gatherer is not installed, so messages raised from inside a dialog
    // go straight to the earlier services and are not counted for the line.
    InstallServices(previous);
    return call(CurrentServices());
}

} // namespace

// The earlier services are noted before this object takes their place. Gatherers must therefore
// end in the reverse order of their making.
RecordMessages::RecordMessages(long lineNumber_) : previous(InstalledServices()), lineNumber(lineNumber_)
{
    InstallServices(this);
}

RecordMessages::~RecordMessages()
{
    // Must come before the closing box, which would otherwise arrive at this object and be counted
    // instead of shown.
    InstallServices(previous);
    if (unshown > 0)
        ShowError("Line " + std::to_string(lineNumber) + " of the data file would have raised " +
                  std::to_string(unshown) + (unshown == 1 ? " further message" : " further messages") +
                  "; the rest of the line was skipped.");
}

int RecordMessages::MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons)
{
    // Only boxes with a single OK button are limited, as their answer is known in advance. The
    // tenth raises shown from 9 to 10; the eleventh is counted and answered at once. Questions go
    // through even on a full line.
    if (buttons == BoxButtons::Ok) {
        if (Full()) {
            ++unshown;
            return AnswerOk;
        }
        ++shown;
    }
    return OnPrevious(this, previous, [&](Services& s) { return s.MessageBox(text, caption, buttons); });
}

// Passed on without counting, as the caller needs a real answer; the other forwarding methods
// below do the same.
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

void RecordMessages::BusyChanged(bool busy)
{
    OnPrevious(this, previous, [&](Services& s) {
        s.BusyChanged(busy);
        return 0;
    });
}

void RecordMessages::Tick()
{
    OnPrevious(this, previous, [&](Services& s) {
        s.Tick();
        return 0;
    });
}
