// A fresh folder for one test.
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

// Makes a uniquely named folder in the system's temporary directory and deletes it with its
// contents at the end. ReadBytes and WriteBytes are static and take whole paths, so a name in the
// folder is first joined with operator/.
TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvak-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the buffer, so pattern is the real path only
    // after this call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports a failed removal without throwing, which a destructor
    // must not do.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string TempFolder::Listing() const
{
    // The directory iterator promises no order, so the set does the sorting.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.insert(entry.path().filename().string());
    std::string text;
    for (const auto& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

std::string TempFolder::ReadBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempFolder::WriteBytes(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}
