// Cutting record lines into fields.
#pragma once

#include <string>
#include <vector>

// out := the fields of s between separators; an empty s has none.
int SplitFields(const std::string& s, std::vector<std::string>& out, char separator);

// The fields of a text as SplitFields gives them, one at a time into a string
// the caller reuses: a record of a million fields needs no list of them.
class FieldCursor {
  public:
    FieldCursor(const std::string& text, char separator) : text(text), separator(separator), done(text.empty()) {}

    // field := the next field; false, with field left alone, after the last.
    bool Next(std::string& field);

  private:
    const std::string& text;
    char separator;
    std::size_t start = 0;
    bool done;
};

// Reads name "(" x "," y ")"; false, with the outputs untouched, when a mark is
// missing. A number beyond the range of a double reads as 0; beyondRange, when
// given, tells whether either was one, for a reader that refuses them.
bool ParseNamedPair(const std::string& s, std::string& name, double& x, double& y, bool* beyondRange = nullptr);
