// The services seam drawn with Qt widgets.
#pragma once

#include "platform/DialogRegistry.h"
#include "platform/Services.h"

class QtServices : public Services {
  public:
    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override;
    int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) override;
    int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) override;
    bool StartProgram(const std::vector<std::string>& arguments) override;
    // The form registered for the request's type; without one, a box says so.
    int RunDialog(DialogRequest& request) override;
    // The form registered for the request's type; without one, a plain event pump.
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;

    // The forms of the dialog requests, filled at start-up.
    DialogRegistry& Forms() { return forms; }

  private:
    DialogRegistry forms;
};
