// The services seam: every box, prompt, pick list and dialog the core needs.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Answers of a box, as the old message box gave them.
enum ServiceAnswer : int { AnswerFailed = 0, AnswerOk = 1, AnswerCancel = 2 };

enum class BoxButtons { Ok, OkCancel };

// The plain data of one dialog. Each dialog of the core derives its request from
// this in its own folder: the fields it shows and edits, and the rules it applies
// on OK as plain functions, so the widgets and the tests run the same rules.
class DialogRequest {
  public:
    virtual ~DialogRequest();
    // A stable name, such as "EditLegislature", for a test's log and for the box
    // shown where no form is registered; forms are found by the request's type.
    virtual const char* Kind() const = 0;
    // One line that tells a test what the dialog shows now.
    virtual std::string Describe() const { return {}; }
};

// A dialog that stays up while the core works (a progress display).
class ModelessDialog {
  public:
    virtual ~ModelessDialog();
    // Shows the request's current data and lets waiting events through; answers
    // false once the user has pressed Cancel.
    virtual bool Update() = 0;
};

// The core asks the user only through this interface. The window application
// installs widgets behind it; tests install a scripted double that logs each call.
// Later dialogs extend it with further virtual operations, each taking the plain
// data its rules work on.
class Services {
  public:
    virtual ~Services();

    // An application-modal box with no icon; returns AnswerOk, AnswerCancel or
    // AnswerFailed when it cannot be shown.
    virtual int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) = 0;

    // A one-line prompt whose field takes at most maxLength bytes, counted in
    // UTF-8 as the core counts its strings; the field never cuts a character to
    // keep that limit (what is typed or pasted goes in as far as whole
    // characters fit). On AnswerOk the typed text is left in text; otherwise
    // text is unchanged.
    virtual int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) = 0;

    // A pick list of items; on AnswerOk chosen holds the index of the item picked.
    virtual int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) = 0;

    // Starts a program with these arguments (the first is the program), without a
    // shell and without waiting; false when it cannot be started.
    virtual bool StartProgram(const std::vector<std::string>& arguments) = 0;

    // Runs a modal dialog on the request; AnswerOk or AnswerCancel.
    virtual int RunDialog(DialogRequest& request) = 0;

    // Opens a modeless dialog on the request; it closes when the handle goes.
    virtual std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) = 0;

    // The core is busy from the start of its outermost run to its end, whatever
    // ends it: called with true once, then with false once, on the calling thread.
    virtual void BusyChanged(bool busy);

    // Called at least every 100 ms of the program's clock while a run goes on,
    // even with every progress display off, so the application can repaint.
    // Anything may change in the model here, as in any other call out.
    virtual void Tick();
};

// Services that show nothing and answer every question alike: boxes and
// prompts with boxAnswer (a prompt keeps its text; a pick list is cancelled,
// or fails when boxes fail), dialogs with dialogAnswer, a program never starts
// and a modeless dialog is never cancelled. That something was asked is noted.
class SilentServices : public Services {
  public:
    SilentServices(int boxAnswer, int dialogAnswer);

    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override;
    int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) override;
    int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) override;
    bool StartProgram(const std::vector<std::string>& arguments) override;
    int RunDialog(DialogRequest& request) override;
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;

    // Atomic: the stand-in for no services at all may be asked from any thread.
    std::atomic<bool> asked{false};

  private:
    template <class Answer> Answer Asked(Answer answer)
    {
        asked = true;
        return answer;
    }

    int boxAnswer;
    int dialogAnswer;
};

// The one installed implementation; null until something is installed.
void InstallServices(Services* services);
Services* InstalledServices();

// The installed services; a process without any gets a silent stand-in that
// answers every question with AnswerFailed. On a thread inside a
// ThreadServices scope, that scope's services.
Services& CurrentServices();

// How many times the calling thread has handed control to code that may
// change anything: each question to the services, each delivery of a
// notification to views. Unchanged, nothing outside the core has run.
std::uint64_t OutsideCalls();
void CountOutsideCall();

// Updates a modeless dialog: control leaves the core (events are let through,
// and anything may change the model), so it counts as an outside call.
// False once the user has pressed Cancel.
bool UpdateModeless(ModelessDialog& dialog);

// While one lives, its thread asks these services instead of the installed
// ones: a worker thread must never reach the user.
class ThreadServices {
  public:
    explicit ThreadServices(Services& services);
    ThreadServices(const ThreadServices&) = delete;
    ThreadServices& operator=(const ThreadServices&) = delete;
    ~ThreadServices();

  private:
    Services* was;
};

// Marks a run of the core on its thread. The outermost one on a thread that
// reaches the user tells the services busy when it begins and not busy when it
// ends; runs inside it (a batch's cases, a holdout's inner searches) and worker
// threads send nothing.
class BusyScope {
  public:
    BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope();

    // True while the calling thread is inside a run.
    static bool Active();
};

// Inside a run, calls the services' Tick when 100 ms of the steady clock have
// passed since the run began or since the last tick; elsewhere does nothing.
// Cheap enough for every compared cabinet's neighbourhood of a loop.
void TickIfDue();
