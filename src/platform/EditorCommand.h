// The command text of the external editor split into a program and its arguments.
#pragma once

#include <string>
#include <vector>

// Splits text at blanks (spaces and tabs). A double quote opens or closes a group
// in which blanks are kept; the quotes themselves are dropped, and a quoted part
// joins the unquoted text next to it into one word ("C:\a b"x gives C:\a bx). An
// empty pair of quotes gives an empty word; a quote left open runs to the end.
// Backslashes are plain characters, so Windows-style paths pass unchanged.
std::vector<std::string> SplitCommandText(const std::string& text);

// The words of commandText followed by file as one word of its own, whatever it
// holds, made absolute from the current folder (a file named "--help=x.dvk" is
// then no option); empty when commandText names no program, so nothing is to be
// started.
std::vector<std::string> EditorArguments(const std::string& commandText, const std::string& file);
