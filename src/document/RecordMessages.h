// Gathers the message boxes raised while one record of a data file is read.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Services.h"

// While it exists, message boxes with one OK button are held back instead of
// shown; Flush shows what was held as one box, so that a damaged line, however
// many of its fields are bad, costs the user one box. Questions, prompts and
// dialogs pass straight through to the services installed before it.
class RecordMessages : public Services {
  public:
    RecordMessages();
    RecordMessages(const RecordMessages&) = delete;
    RecordMessages& operator=(const RecordMessages&) = delete;
    ~RecordMessages() override;

    // One held message: as it stands; several: their texts one per line, under
    // their common caption, or "Error" when the captions differ.
    void Flush();

    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override;
    int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) override;
    int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) override;
    bool StartProgram(const std::vector<std::string>& arguments) override;
    int RunDialog(DialogRequest& request) override;
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;

  private:
    Services* previous;
    std::vector<std::pair<std::string, std::string>> held; // caption, text
};
