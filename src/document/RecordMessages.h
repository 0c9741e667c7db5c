// Bounds the message boxes that one line of a data file raises.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Services.h"

// While it exists, every message box with one OK button is shown at once, in its
// own box and in the order it arises, questions in between, until ten have been
// shown for the line. From then on the line is full: the reader stops acting on
// the rest of the line, and further messages are only counted. When the line is
// done, one more box says how many further messages the line would have raised.
class RecordMessages : public Services {
  public:
    static constexpr std::size_t kBoxesPerLine = 10;

    explicit RecordMessages(long lineNumber);
    RecordMessages(const RecordMessages&) = delete;
    RecordMessages& operator=(const RecordMessages&) = delete;
    ~RecordMessages() override;

    // True once ten boxes have been shown: the rest of the line is only checked.
    bool Full() const { return shown >= kBoxesPerLine; }
    // Counts a message the line would have raised, without making its text.
    void Count() { ++unshown; }

    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override;
    int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) override;
    int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) override;
    bool StartProgram(const std::vector<std::string>& arguments) override;
    int RunDialog(DialogRequest& request) override;
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;
    void BusyChanged(bool busy) override;
    void Tick() override;

  private:
    Services* previous;
    long lineNumber;
    std::size_t shown = 0;
    std::uint64_t unshown = 0;
};
