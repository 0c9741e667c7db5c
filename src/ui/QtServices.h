// The services seam drawn with Qt widgets.
#pragma once

#include "platform/Services.h"

class QtServices : public Services {
  public:
    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override;
    int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) override;
    int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) override;
    bool StartProgram(const std::vector<std::string>& arguments) override;
    // Dispatches on the request's kind to the dialog that draws it.
    int RunDialog(DialogRequest& request) override;
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;
};
