// The application's own services with the monkey's guards: programs recorded, not started; runs cancelled at a drawn
// update.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Services.h"

class QtServices;
class Sandbox;

// What the services ask of the monkey that installs them.
class MonkeyHooks {
  public:
    virtual ~MonkeyHooks() = default;
    // A line of the event log, for what the program did.
    virtual void Note(const std::string& line) = 0;
    // A number below n from the run's seeded sequence.
    virtual int Draw(int n) = 0;
    // Called whenever control passes through the services: the program answers.
    virtual void Beat() = 0;
    // True once the monkey winds down: runs are cancelled at their next update.
    virtual bool Ending() const = 0;
};

// Every box, prompt, form and progress display is the window application's,
// noted in the log. A program is never started: its arguments are noted and
// the start answers as it succeeded, or at times as it failed. A progress
// display has its Cancel clicked at an update drawn when it opens, as a user
// who clicks while the run lets events through. A simulation whose random
// data would be written outside the sandbox, or over a watched data file, is
// refused as if cancelled.
class MonkeyServices final : public Services {
  public:
    MonkeyServices(QtServices& application, Sandbox& sandbox, MonkeyHooks& monkey);
    ~MonkeyServices() override;
    MonkeyServices(const MonkeyServices&) = delete;
    MonkeyServices& operator=(const MonkeyServices&) = delete;

    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override;
    int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) override;
    int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) override;
    bool StartProgram(const std::vector<std::string>& arguments) override;
    int RunDialog(DialogRequest& request) override;
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;
    void BusyChanged(bool busy) override;
    void Tick() override;

    // True while a run's tick lets events through with the user's input held
    // back: the monkey's input waits.
    bool Ticking() const { return ticking > 0; }
    bool Busy() const;

  private:
    QtServices& application;
    Sandbox& sandbox;
    MonkeyHooks& monkey;
    Services* previous;
    int ticking = 0;
    // The case count of the last simulation set up.
    std::uint32_t cases = 0;
};
