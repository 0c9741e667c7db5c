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

namespace {

// The length of the valid UTF-8 sequence that starts at i, or 0 when there is none.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned least = 0; // the smallest code point of the length, to refuse overlong forms
    unsigned code = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, least = 0x80, code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, least = 0x800, code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string CutForBox(const std::string& text)
{
    if (text.size() <= kBoxQuoteLimit)
        return text;
    // Where a character runs across the limit it goes whole; bytes that are not
    // UTF-8 before the limit make the text bytes, cut where the limit falls.
    std::size_t cut = 0;
    while (cut < kBoxQuoteLimit) {
        const std::size_t length = Utf8SequenceLength(text, cut);
        if (length == 0) {
            cut = kBoxQuoteLimit;
            break;
        }
        if (cut + length > kBoxQuoteLimit)
            break;
        cut += length;
    }
    return text.substr(0, cut) + "...";
}

std::string QuotedForBox(const std::string& text)
{
    return "\"" + CutForBox(text) + "\"";
}
