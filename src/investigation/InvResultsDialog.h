// The modal summary that ends an interactive investigation, with its "Report..." choice.
#pragma once

#include <string>

#include "platform/Services.h"

// The plain data of the "Results of Investigation" dialog: a title and a text.
// "Report..." is the dialog's accepting answer; "OK", Escape and the close box
// its cancelling one.
class InvResultsDialog : public DialogRequest {
  public:
    static constexpr const char* kCaption = "Results of Investigation";
    static constexpr const char* kOkLabel = "OK";
    static constexpr const char* kReportLabel = "Report...";

    InvResultsDialog(const std::string& title, const std::string& text);

    const char* Kind() const override { return "InvestigationResults"; }
    // The title and the text, each in double quotes.
    std::string Describe() const override;

    // Runs the dialog modally; true when the user chose "Report...".
    bool Execute();

    std::string title;
    std::string text;
};
