// The initialisation file's reader and writer.
#include "platform/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// Bytes outside A to Z, those of multi-byte characters included, pass unchanged whatever the
// locale.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The section a header line names; no value when the line is no header.
std::optional<std::string_view> HeaderName(std::string_view line)
{
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    // A line such as "[abc" is thus no header but an entry of the section it stands in.
    if (close == std::string_view::npos)
        return std::nullopt;
    // Text after the bracket is ignored: "[ Main ] x" names Main. The result is a view into line
    // and is valid only while line is unchanged.
    return Trimmed(text.substr(1, close - 1));
}

bool IsCommentOrBlank(std::string_view line)
{
    const std::string_view text = Trimmed(line);
    return text.empty() || text.front() == ';';
}

std::string_view KeyOf(std::string_view entry)
{
    // The key keeps its blanks, so "a =1" has the key "a " and does not match "a".
    return entry.substr(0, entry.find('='));
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

IniFile::IniFile(std::string_view text)
{
    std::string line;
    for (const char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no line feed. Text ending in a line feed adds no empty line here,
    // so reading and writing again does not lengthen the file.
    if (!line.empty())
        lines.push_back(std::move(line));
}

std::vector<std::string> IniFile::Section(std::string_view name) const
{
    std::vector<std::string> entries;
    bool inside = false;
    for (const std::string& line : lines) {
        // Each header switches the state anew, so sections of the same name are joined and lines
        // before the first header belong to none.
        if (const auto header = HeaderName(line))
            inside = SameName(*header, name);
        else if (inside && !IsCommentOrBlank(line))
            entries.push_back(line);
    }
    return entries;
}

std::vector<std::string> IniFile::SectionNames() const
{
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        const auto header = HeaderName(line);
        if (!header)
            continue;
        bool known = false;
        for (const std::string& name : names)
            known = known || SameName(name, *header);
        if (!known)
            names.emplace_back(*header);
    }
    return names;
}

bool IniFile::CanWrite(std::string_view section, std::string_view key, std::string_view value)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        return false;
    // HeaderName stops at the first "]" and trims the name, so such a section would read back
    // under another name.
    if (section.find_first_of("[]") != std::string_view::npos || Trimmed(section) != section)
        return false;
    // Key "a=b" with value "c" would read back as key "a" with value "b=c".
    if (key.empty() || key.find('=') != std::string_view::npos)
        return false;
    const std::string_view keyText = Trimmed(key);
    // A key of blanks alone passes, since the "=" after it keeps the line from counting as blank.
    return keyText.empty() || (keyText.front() != ';' && keyText.front() != '[');
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value)
{
    if (!CanWrite(section, key, value))
        return false;
    std::string entry;
    entry.append(key).append("=").append(value);

    bool inside = false;
    bool inFirst = false;
    bool seenSection = false;
    bool written = false;
    // Where a new key goes: after the last line of the first section of that
    // name that is not blank, so that a blank line before the next section stays.
    std::size_t insertAt = 0;
    std::vector<std::string> kept;
    kept.reserve(lines.size() + 1);
    for (std::string& line : lines) {
        if (const auto header = HeaderName(line)) {
            inside = SameName(*header, section);
            // Tested before seenSection is set, so it holds for the first section of that name
            // only; later ones can have their keys replaced but do not move insertAt.
            inFirst = inside && !seenSection;
            if (inside) {
                seenSection = true;
                // The header is a view into line and must not be read once line is assigned. An
                // exact match leaves the line alone, with any text after its bracket.
                if (*header != section)
                    line = "[" + std::string(section) + "]";
            }
            kept.push_back(std::move(line));
            // A section without entries takes its new key directly below the header.
            if (inFirst)
                insertAt = kept.size();
            continue;
        }
        if (inside && !IsCommentOrBlank(line) && SameName(KeyOf(line), key)) {
            // Later duplicates are left out of kept: writing a=3 over "a=1" and "A=2" leaves the
            // single line "a=3".
            if (written)
                continue;
            line = entry;
            written = true;
        }
        // Taken before the move below, which leaves line without its text.
        const bool blank = Trimmed(line).empty();
        kept.push_back(std::move(line));
        if (inFirst && !blank)
            insertAt = kept.size();
    }
    // The loop has moved the text out of lines, so this must come before every return below.
    lines = std::move(kept);
    if (written)
        return true;
    if (seenSection) {
        // With "[A]", "x=1", "" and "[B]", insertAt is 2: the new key lands after "x=1" and the
        // blank line still precedes "[B]".
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        return true;
    }
    // Sets the new section off by one blank line, unless the file is empty or already ends in one.
    if (!lines.empty() && !Trimmed(lines.back()).empty())
        lines.emplace_back();
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(std::move(entry));
    return true;
}

std::string IniFile::Text() const
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

bool ReadIniFile(const std::string& path, IniFile& file, std::string& error)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Decided by the file type and not by ec, which is set for a missing file too. Other failures
    // of status go on to fopen, whose errno supplies the message.
    if (status.type() == std::filesystem::file_type::not_found) {
        file = IniFile();
        return true;
    }
    // Opening a folder for reading can succeed on Linux and fail only at the first read, so it is
    // caught here.
    if (status.type() == std::filesystem::file_type::directory) {
        error = "it is a folder";
        return false;
    }
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        error = std::system_category().message(errno);
        return false;
    }
    std::string text;
    char buffer[1 << 14];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    // A zero count from fread means either the end or an error; only ferror tells which, and it
    // must be asked before the stream is closed.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        error = "cannot read it";
        return false;
    }
    file = IniFile(text);
    return true;
}
