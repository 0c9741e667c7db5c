// The scripted services of the tests.
#include "support/ScriptedServices.h"

// Answers the program's requests from queues a test fills beforehand, and records them as lines of
// text that LogText and LinesStartingWith read back. Construction installs the object and
// destruction reinstalls the services found before it, so nested doubles must go in reverse order
// of creation. An empty queue is no error: each kind of request has its own default answer.
ScriptedServices::ScriptedServices() : previous(InstalledServices())
{
    InstallServices(this);
}

ScriptedServices::~ScriptedServices()
{
    InstallServices(previous);
}

int ScriptedServices::MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons)
{
    int answer = AnswerOk;
    if (!boxAnswers.empty()) {
        answer = boxAnswers.front();
        boxAnswers.pop_front();
    }
    // A box with one button cannot be cancelled: a scripted cancel comes back as AnswerOk, and
    // only AnswerFailed passes through.
    if (buttons == BoxButtons::Ok) {
        Record("box [" + caption + "] " + text);
        return answer == AnswerFailed ? AnswerFailed : AnswerOk;
    }
    Record("ask [" + caption + "] " + text + " -> " + (answer == AnswerOk ? "OK" : "Cancel"));
    return answer;
}

int ScriptedServices::PromptText(const std::string& caption, const std::string& prompt, std::string& text,
                                 int maxLength)
{
    // With nothing scripted, the prompt is accepted with the text it already shows.
    PromptAnswer answer{AnswerOk, {}, true};
    if (!promptAnswers.empty()) {
        answer = promptAnswers.front();
        promptAnswers.pop_front();
    }
    // Built before text changes, so the log holds both the text shown and the text entered.
    std::string line =
        "prompt [" + caption + "] " + prompt + " \"" + text + "\" (max " + std::to_string(maxLength) + ") -> ";
    if (answer.result != AnswerOk) {
        Record(line + "Cancel");
        return answer.result;
    }
    // Like a real field, typing stops at the limit.
    if (!answer.keepShown)
        text = answer.text.substr(0, static_cast<std::size_t>(maxLength < 0 ? 0 : maxLength));
    // With maxLength 3, a scripted "abcd" is logged and returned as "abc". A negative limit counts
    // as zero, and text kept as shown is not cut.
    Record(line + "\"" + text + "\"");
    return AnswerOk;
}

int ScriptedServices::PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen)
{
    int index = -1;
    if (!pickAnswers.empty()) {
        index = pickAnswers.front();
        pickAnswers.pop_front();
    }
    std::string line = "pick [" + caption + "] ";
    for (std::size_t i = 0; i < items.size(); ++i)
        line += (i ? "|" : "") + items[i];
    // Of three items, 0 to 2 are picks; -1, the default, and 3 both cancel and leave chosen
    // untouched.
    if (index < 0 || index >= static_cast<int>(items.size())) {
        Record(line + " -> Cancel");
        return AnswerCancel;
    }
    Record(line + " -> " + std::to_string(index));
    chosen = index;
    return AnswerOk;
}

bool ScriptedServices::StartProgram(const std::vector<std::string>& arguments)
{
    std::string line = "start";
    for (std::size_t i = 0; i < arguments.size(); ++i)
        line += (i ? " | " : " ") + arguments[i];
    Record(line);
    started.push_back(arguments);
    return startSucceeds;
}

int ScriptedServices::RunDialog(DialogRequest& request)
{
    int answer = AnswerCancel;
    if (!dialogAnswers.empty()) {
        // Taken off the queue before it runs, so a handler that opens another dialog gets the next
        // answer, not itself.
        auto handler = std::move(dialogAnswers.front());
        dialogAnswers.pop_front();
        answer = handler(request);
    }
    // Described after the handler has run, so the line shows the request as the handler left it.
    const std::string described = request.Describe();
    Record(std::string("dialog ") + request.Kind() + (described.empty() ? "" : " " + described) + " -> " +
           (answer == AnswerOk ? "OK" : "Cancel"));
    return answer;
}

namespace {

// Logs the opening, updates and closing of a dialog that stays open. It holds references only, and
// its destructor still uses both, so the services and the request must outlive it.
class ScriptedModeless : public ModelessDialog {
  public:
    ScriptedModeless(ScriptedServices& services_, DialogRequest& request_) : services(services_), request(request_)
    {
        const std::string described = request.Describe();
        services.Record(std::string("open ") + request.Kind() + (described.empty() ? "" : " " + described));
    }
    ~ScriptedModeless() override { services.Record(std::string("close ") + request.Kind()); }

    bool Update() override
    {
        ++services.updates;
        const std::string described = request.Describe();
        // Once set, the cancel sticks. The update count belongs to the services and runs on across
        // dialogs: with cancelAtUpdate 3, two updates of one dialog and one of the next cancel the
        // second.
        cancelled =
            cancelled || services.updates == services.cancelAtUpdate || (services.cancelWhen && services.cancelWhen());
        services.Record(std::string("update ") + request.Kind() + (described.empty() ? "" : " " + described) +
                        (cancelled ? " -> Cancel" : ""));
        // Runs after the answer is settled, so what it changes for cancelWhen counts from the next
        // update.
        if (services.onUpdate)
            services.onUpdate(services.updates);
        return !cancelled;
    }

  private:
    ScriptedServices& services;
    DialogRequest& request;
    bool cancelled = false;
};

} // namespace

std::unique_ptr<ModelessDialog> ScriptedServices::OpenModeless(DialogRequest& request)
{
    return std::make_unique<ScriptedModeless>(*this, request);
}

void ScriptedServices::BusyChanged(bool on)
{
    ++(on ? busyOn : busyOff);
    busy = on;
    if (logBusy)
        Record(on ? "busy on" : "busy off");
}

void ScriptedServices::Tick()
{
    ++ticks;
    if (logTicks)
        Record("tick");
    if (onTick)
        onTick(ticks);
}

std::string ScriptedServices::LogText() const
{
    std::string text;
    for (const std::string& line : log)
        text += line + "\n";
    return text;
}

std::vector<std::string> ScriptedServices::LinesStartingWith(const std::string& prefix) const
{
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start of a line; an empty prefix
    // returns the whole log.
    for (const std::string& line : log)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}
