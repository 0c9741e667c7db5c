// The summary dialog's data and its modal run through the services.
#include "investigation/InvResultsDialog.h"

InvResultsDialog::InvResultsDialog(const std::string& title_, const std::string& text_) : title(title_), text(text_) {}

std::string InvResultsDialog::Describe() const
{
    return "\"" + title + "\" \"" + text + "\"";
}

bool InvResultsDialog::Execute()
{
    return CurrentServices().RunDialog(*this) == AnswerOk;
}
