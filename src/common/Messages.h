// The six message helpers through which every module talks to the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A box with one OK button and no icon; 1 once answered, 0 when it cannot be shown.
int ShowMessage(const std::string& text, const std::string& caption);
void ShowError(const std::string& text);
void ShowWarning(const std::string& text);
void ShowProgramError(const std::string& text);

// An OK/Cancel box with no icon; true exactly when the answer is OK.
bool ConfirmOkCancel(const std::string& text, const std::string& caption);

// A one-line prompt. The field takes at most bufferSize - 2 characters and shows
// value cut to bufferSize - 1; on OK (result 1) value becomes the typed text cut
// to bufferSize - 2. Any other result leaves value alone. The parent of the old
// signature is always none and so is dropped.
int InputString(const std::string& caption, const std::string& prompt, std::string& value, int bufferSize);

// How much of a text a box quotes: a field can be as long as its line, and a box
// must stay readable.
inline constexpr std::size_t kBoxQuoteLimit = 200;

// text as a box shows it: its first 200 bytes, cut back to the start of a
// character where the text is valid UTF-8, then "..."; a shorter text whole.
std::string CutForBox(const std::string& text);
// The same between double quotes, as the messages quote names and fields.
std::string QuotedForBox(const std::string& text);

// How many boxes (of the helpers above: messages and questions) the calling
// thread has asked for so far; a caller compares two readings to learn
// whether some code it ran spoke to the user.
std::uint64_t BoxesAsked();
