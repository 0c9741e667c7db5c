// Reads any bytes as an initialisation file, writes every value back changed and reads it again: the new values.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/IniFile.h"
#include "settings/Preferences.h"

namespace {

using Sections = std::map<std::string, Preferences>;

// Every section of the file, and two of the program's, read entry by entry as
// the program reads its own.
Sections ReadAll(const IniFile& file, const std::vector<std::string>& names)
{
    Sections sections;
    for (const std::string& name : names)
        for (const std::string& entry : file.Section(name))
            sections[name].ParseLine(entry);
    return sections;
}

std::string OtherCase(std::string name)
{
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

void WriteAll(IniFile& file, const Sections& sections, bool otherCase)
{
    for (const auto& [name, section] : sections)
        for (const auto& [key, value] : section)
            if (!key.empty())
                file.Write(otherCase ? OtherCase(name) : name, key, value);
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    IniFile file(text);
    std::vector<std::string> names = file.SectionNames();
    names.push_back("Program");
    names.push_back("Investigations");
    const Sections read = ReadAll(file, names);
    for (const std::string& name : names)
        Check(file.Section(OtherCase(name)) == file.Section(name));

    // Every value that can be written changed and written, under names in other
    // case on odd sizes: reading the file again gives the new values, whatever
    // lines of the same key stood there before; the others stay as they were.
    const bool otherCase = size % 2 == 1;
    Sections changed = read;
    for (auto& [name, section] : changed)
        for (auto& [key, value] : section)
            if (IniFile::CanWrite(otherCase ? OtherCase(name) : name, key, "new " + value))
                value = "new " + value;
    WriteAll(file, changed, otherCase);
    const std::string saved = file.Text();
    IniFile back(saved);
    Check(ReadAll(back, names) == changed);
    Check(back.Text() == saved);

    // A second save of the same values changes nothing.
    WriteAll(back, changed, otherCase);
    Check(back.Text() == saved);
    return 0;
}
