// The checks made before a data file is read, and the extension Save As adds.
#include "ui/docs/DataFileCheck.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace ui {

namespace fs = std::filesystem;

namespace {

// Enough to find a binary file and the first lines of any data file.
constexpr std::size_t kSniffBytes = 64 * 1024;

// Judges by the first line that is not blank. For "\n* note\n" the first pass sees an empty line
// and moves start to 1; the second sees "* note" and accepts. The "*" must be in the first column,
// while a TAB may be anywhere in the line.
bool LooksLikeDataFile(const std::string& head)
{
    if (head.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start < head.size()) {
        std::size_t end = head.find('\n', start);
        // The last line may lack a newline or be cut off by the sniff limit; it then runs to the
        // end of head.
        if (end == std::string::npos)
            end = head.size();
        const std::string line = head.substr(start, end - start);
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            return line[0] == '*' || line.find('\t') != std::string::npos;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string DataFileOpenRefusal(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested ahead of error, which may be set for a missing file too and would give a vaguer
    // reason.
    if (status.type() == fs::file_type::not_found)
        return "there is no such file";
    if (status.type() == fs::file_type::directory)
        return "it is a folder";
    if (error)
        return "it cannot be read (" + error.message() + ")";
    if (status.type() != fs::file_type::regular)
        return "it is not a regular file";
    // Cleared so that a code left by an earlier call is not reported as the reason.
    errno = 0;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open())
        return std::string("it cannot be read (") + std::strerror(errno ? errno : EACCES) + ")";
    std::string head(kSniffBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.bad())
        return std::string("it cannot be read (") + std::strerror(errno ? errno : EIO) + ")";
    // Cuts the buffer to the bytes read. A 10-byte file would otherwise keep its zero filling and
    // be refused as binary.
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (!LooksLikeDataFile(head))
        return "it is not a Dorvak data file";
    return {};
}

std::string WithDataFileExtension(const std::string& name)
{
    if (name.empty())
        return name;
    // Looks at the last part only: "run.1/data" becomes "run.1/data.sav", while "data.txt" stays
    // as it is.
    if (fs::path(name).filename().extension().empty())
        return name + ".sav";
    return name;
}

} // namespace ui
