// The services seam drawn with Qt widgets.
#pragma once

#include <functional>
#include <vector>

#include "platform/DialogRegistry.h"
#include "platform/Services.h"

class QtServices : public Services {
  public:
    ~QtServices() override;

    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override;
    // The field takes at most maxLength bytes of UTF-8 and never cuts a character.
    int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) override;
    int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) override;
    bool StartProgram(const std::vector<std::string>& arguments) override;
    // The form registered for the request's type; without one, a box says so.
    int RunDialog(DialogRequest& request) override;
    // The form registered for the request's type; without one, a plain event pump.
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;
    // Tells the listeners; a run that lasts shows the busy cursor.
    void BusyChanged(bool busy) override;
    // Repaints and lets timers run, with the user's input held back.
    void Tick() override;

    bool Busy() const { return busy; }
    // Called with the new state at each change of busy, for as long as the
    // services live.
    void OnBusyChanged(std::function<void(bool)> listener) { busyListeners.push_back(std::move(listener)); }

    // The forms of the dialog requests, filled at start-up.
    DialogRegistry& Forms() { return forms; }

  private:
    DialogRegistry forms;
    bool busy = false;
    bool busyCursor = false;
    std::int64_t busySince = 0;
    std::vector<std::function<void(bool)>> busyListeners;
};
