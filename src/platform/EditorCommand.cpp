// Splitting the editor's command text; the program is started without a shell.
#include "platform/EditorCommand.h"

#include <filesystem>
#include <system_error>

std::vector<std::string> SplitCommandText(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false; // a quote pair alone makes a word, so emptiness cannot tell
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

std::vector<std::string> EditorArguments(const std::string& commandText, const std::string& file)
{
    std::vector<std::string> arguments = SplitCommandText(commandText);
    if (arguments.empty())
        return arguments;
    if (file.empty()) {
        arguments.push_back(file);
        return arguments;
    }
    // An absolute path never begins with "-", so no editor takes it for an option.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error || !absolute.is_absolute())
        absolute = std::filesystem::path(".") / file;
    arguments.push_back(absolute.string());
    return arguments;
}
