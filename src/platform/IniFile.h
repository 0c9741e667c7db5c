// The initialisation file in the Windows profile format, kept line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Section and key names of the format compare without regard to case (ASCII
// letters only, as the names are bytes).
bool SameName(std::string_view a, std::string_view b);

// The lines of one profile file. A line "[name]" opens a section; a line whose
// first character apart from blanks is ";" is a comment; other lines of a section
// are its entries, key "=" value, the key being the text before the first "="
// (the whole line when it has none). Carriage returns are dropped wherever they
// stand. Blanks and tabs around a key and around its value are dropped, as the
// Windows profile functions drop them; blanks inside a value stay. Every line
// the program does not write to (comments, blank lines, other sections and
// keys) is kept as it stands.
class IniFile {
  public:
    IniFile() = default;
    explicit IniFile(std::string_view text);

    // The entries of every section whose name equals name apart from case, in
    // the order of the file, each as key "=" value without the blanks around
    // either; comments and blank lines are left out.
    std::vector<std::string> Section(std::string_view name) const;

    // The names of the file's sections in the order of the file, each once: the
    // first spelling of a name that occurs in several.
    std::vector<std::string> SectionNames() const;

    // Whether key and value can stand in section as one line that reads back as
    // the same section, key and value (the value without the blanks at its ends,
    // which reading drops): no line break anywhere, a section name without
    // brackets and blanks at its ends, a key that is not empty, holds no "=",
    // has no blanks at its ends and does not start with ";" or "[".
    static bool CanWrite(std::string_view section, std::string_view key, std::string_view value);

    // Makes value the value of key in section, spelt as given here: the first
    // line of the key (apart from case and the blanks around it) in the sections
    // of that name becomes
    // key=value and its later lines go, so the file holds one value per key; a new
    // key follows the section's last line, a new section goes at the end of the
    // file. The headers of the section are spelt as given. False, with nothing
    // changed, when CanWrite says no.
    bool Write(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes: every line ended by carriage return and line feed.
    std::string Text() const;

  private:
    std::vector<std::string> lines;
};

// Reads the file at path into file. A missing file reads as an empty one. Only
// a regular file (or a link to one) is read, and it is opened without waiting,
// so a named pipe in its place cannot hold the program up; anything else, and
// any other failure (no permission, a read error), gives false with error
// saying why, and file is left alone.
bool ReadIniFile(const std::string& path, IniFile& file, std::string& error);
