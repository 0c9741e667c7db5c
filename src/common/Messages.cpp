// The message helpers, forwarding to the installed services.
#include "common/Messages.h"

#include "platform/Services.h"

namespace {
thread_local std::uint64_t boxesAsked = 0;
} // namespace

std::uint64_t BoxesAsked()
{
    return boxesAsked;
}

int ShowMessage(const std::string& text, const std::string& caption)
{
    ++boxesAsked;
    return CurrentServices().MessageBox(text, caption, BoxButtons::Ok);
}

void ShowError(const std::string& text)
{
    ShowMessage(text, "Error");
}

void ShowWarning(const std::string& text)
{
    ShowMessage(text, "Warning");
}

void ShowProgramError(const std::string& text)
{
    ShowMessage(text, "Program Error");
}

bool ConfirmOkCancel(const std::string& text, const std::string& caption)
{
    ++boxesAsked;
    return CurrentServices().MessageBox(text, caption, BoxButtons::OkCancel) == AnswerOk;
}

int InputString(const std::string& caption, const std::string& prompt, std::string& value, int bufferSize)
{
    if (bufferSize < 2)
        bufferSize = 2;
    // The buffer holds bufferSize - 1 characters and its zero; the dialog is given
    // one less than that size and keeps a zero of its own, so it takes bufferSize - 2.
    const auto shownLength = static_cast<std::size_t>(bufferSize - 1);
    const auto keptLength = static_cast<std::size_t>(bufferSize - 2);
    std::string text = value.substr(0, shownLength);
    const int result = CurrentServices().PromptText(caption, prompt, text, bufferSize - 2);
    if (result == AnswerOk)
        value = text.substr(0, keptLength);
    return result;
}
