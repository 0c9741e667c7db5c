// Why a path cannot be opened as a data file, told before the reader starts on it.
#pragma once

#include <string>

namespace ui {

// "" when path names a readable file that may be a data file; otherwise why not,
// as a phrase to follow the path: "there is no such file", "it is a folder",
// "it cannot be read (Permission denied)", "it is not a Dorvak data file".
// A data file is text whose first line that is not blank is a comment (it
// starts with "*") or a record (it holds a TAB); an empty file is one too.
std::string DataFileOpenRefusal(const std::string& path);

// name with ".sav" appended when its last part has no extension.
std::string WithDataFileExtension(const std::string& name);

} // namespace ui
