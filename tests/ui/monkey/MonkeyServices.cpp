// The monkey's services: the application's forms and boxes, noted; programs recorded; runs cancelled at a drawn update.
#include "ui/monkey/MonkeyServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "simulation/SimSetupDialog.h"
#include "simulation/SimulationFiles.h"
#include "ui/QtServices.h"
#include "ui/monkey/Sandbox.h"

namespace {

const char* AnswerText(int answer)
{
    return answer == AnswerOk ? "OK" : answer == AnswerCancel ? "Cancel" : "failed";
}

// The window of the progress display that has just opened, or null.
QWidget* ProgressWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->objectName() == "progressForm" || w->objectName() == "investigationProgress"))
            return w;
    return nullptr;
}

// A simulation or batch sets its gauge after each of its first 100 cases and
// then after each hundredth of them: a run of more cases than this is
// cancelled within its first hundred, or it would take too long.
constexpr std::uint32_t kMostCasesRunWhole = 2000;

// Where Cancel is clicked: at one of the first updates, or later in the run,
// or (a run let finish) only once it has gone on for very long.
int DrawCancelUpdate(MonkeyHooks& monkey, bool manyCases)
{
    if (manyCases)
        return 1 + monkey.Draw(100);
    const int kind = monkey.Draw(10);
    if (kind < 4)
        return 1 + monkey.Draw(12);
    if (kind < 7)
        return 1 + monkey.Draw(190);
    return 20000;
}

class CancelledAtUpdate final : public ModelessDialog {
  public:
    CancelledAtUpdate(std::unique_ptr<ModelessDialog> inner_, MonkeyHooks& monkey_, int cancelAt_)
        : inner(std::move(inner_)), monkey(monkey_), cancelAt(cancelAt_), form(ProgressWindow())
    {
    }

    bool Update() override
    {
        monkey.Beat();
        ++updates;
        if ((updates == cancelAt || (monkey.Ending() && !clicked)) && form) {
            for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
                if (button->text() != "Cancel" || !button->isVisible())
                    continue;
                monkey.Note("  the run's Cancel clicked at update " + std::to_string(updates));
                clicked = true;
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
        const bool going = inner ? inner->Update() : true;
        if (!going)
            monkey.Note("  the run stops after " + std::to_string(updates) + " updates");
        return going;
    }

  private:
    std::unique_ptr<ModelessDialog> inner;
    MonkeyHooks& monkey;
    int cancelAt;
    int updates = 0;
    bool clicked = false;
    QPointer<QWidget> form;
};

} // namespace

MonkeyServices::MonkeyServices(QtServices& application_, Sandbox& sandbox_, MonkeyHooks& monkey_)
    : application(application_), sandbox(sandbox_), monkey(monkey_), previous(InstalledServices())
{
    InstallServices(this);
}

MonkeyServices::~MonkeyServices()
{
    InstallServices(previous);
}

int MonkeyServices::MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons)
{
    monkey.Note("  box [" + sandbox.Anonymous(caption) + "] " + sandbox.Anonymous(text));
    const int answer = application.MessageBox(text, caption, buttons);
    monkey.Note(std::string("  box -> ") + AnswerText(answer));
    return answer;
}

int MonkeyServices::PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength)
{
    monkey.Note("  prompt [" + caption + "] " + prompt);
    const int answer = application.PromptText(caption, prompt, text, maxLength);
    monkey.Note(std::string("  prompt -> ") + AnswerText(answer) +
                (answer == AnswerOk ? " \"" + sandbox.Anonymous(text) + "\"" : ""));
    return answer;
}

int MonkeyServices::PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen)
{
    monkey.Note("  pick list [" + caption + "] of " + std::to_string(items.size()));
    const int answer = application.PickList(caption, items, chosen);
    monkey.Note(std::string("  pick list -> ") + AnswerText(answer) +
                (answer == AnswerOk ? " " + std::to_string(chosen) : ""));
    return answer;
}

bool MonkeyServices::StartProgram(const std::vector<std::string>& arguments)
{
    std::string line = "  program not started:";
    for (const std::string& argument : arguments)
        line += " \"" + sandbox.Anonymous(argument) + "\"";
    // Now and then the start fails, as with an editor that is not installed.
    const bool started = monkey.Draw(5) != 0;
    monkey.Note(line + (started ? " (answered started)" : " (answered failed)"));
    return started;
}

int MonkeyServices::RunDialog(DialogRequest& request)
{
    monkey.Note(std::string("  dialog ") + request.Kind());
    int answer = application.RunDialog(request);
    if (auto* setup = dynamic_cast<SimSetupDialog*>(&request); setup && answer == AnswerOk && setup->dataFileName) {
        const std::string data = *setup->dataFileName;
        const std::string results = BatchResultsFileName(data);
        for (const std::string& name : {data, results}) {
            if (sandbox.Holds(name) && !sandbox.Watched(name))
                continue;
            monkey.Note("  guard: a run would write \"" + sandbox.Anonymous(name) +
                        "\", outside the sandbox or over a watched data file: cancelled");
            answer = AnswerCancel;
            break;
        }
        if (setup->caseCount)
            cases = *setup->caseCount;
    }
    monkey.Note(std::string("  dialog ") + request.Kind() + " -> " + AnswerText(answer));
    return answer;
}

std::unique_ptr<ModelessDialog> MonkeyServices::OpenModeless(DialogRequest& request)
{
    // The simulation's and the batch's gauges count the cases of the last setup.
    const bool gauge = std::string(request.Kind()) == "Progress";
    const int cancelAt = DrawCancelUpdate(monkey, gauge && cases > kMostCasesRunWhole);
    monkey.Note(std::string("  progress ") + request.Kind() + ", Cancel at update " + std::to_string(cancelAt));
    return std::make_unique<CancelledAtUpdate>(application.OpenModeless(request), monkey, cancelAt);
}

void MonkeyServices::BusyChanged(bool busy)
{
    application.BusyChanged(busy);
}

void MonkeyServices::Tick()
{
    monkey.Beat();
    ++ticking;
    application.Tick();
    --ticking;
}

bool MonkeyServices::Busy() const
{
    return application.Busy();
}
