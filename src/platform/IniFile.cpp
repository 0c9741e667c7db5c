// The initialisation file's reader and writer.
#include "platform/IniFile.h"

#include <cerrno>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Changes only the ASCII letters A to Z; the bytes of a longer UTF-8 character pass through as
// they are, and the locale plays no part.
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
    // The first "]" ends the name and the rest of the line is ignored: "[ a ] x" has it at index
    // 4, so the three characters " a " are cut out and trimmed to "a". A line with "[" but no "]"
    // is no header and is treated as an entry.
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trimmed(text.substr(1, close - 1));
}

bool IsCommentOrBlank(std::string_view line)
{
    const std::string_view text = Trimmed(line);
    return text.empty() || text.front() == ';';
}

std::string_view KeyOf(std::string_view entry)
{
    // Without "=", find gives npos and substr takes the whole line, so such a line is its own key.
    return Trimmed(entry.substr(0, entry.find('=')));
}

// An entry as the Windows functions hand it out: key "=" value, without the
// blanks around either.
std::string EntryOf(std::string_view line)
{
    // Splits at the first "=" only, so later ones stay in the value: " a = b = c " gives "a=b =
    // c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::string(Trimmed(line));
    std::string entry(Trimmed(line.substr(0, equals)));
    entry += '=';
    entry += Trimmed(line.substr(equals + 1));
    return entry;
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
            // A moved-from string holds an unspecified value, so it is emptied before the next
            // line is gathered.
            line.clear();
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no line break; text that ends in a line break adds no empty line
    // here.
    if (!line.empty())
        lines.push_back(std::move(line));
}

std::vector<std::string> IniFile::Section(std::string_view name) const
{
    std::vector<std::string> entries;
    bool inside = false;
    for (const std::string& line : lines) {
        // Each header switches inside on or off anew, so sections of one name scattered over the
        // file are gathered together, and lines before the first header belong to none.
        if (const auto header = HeaderName(line))
            inside = SameName(*header, name);
        else if (inside && !IsCommentOrBlank(line))
            entries.push_back(EntryOf(line));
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
    // Reading ends a name at the first "]" and trims it, so a name with these would not read back
    // the same.
    if (section.find_first_of("[]") != std::string_view::npos || Trimmed(section) != section)
        return false;
    if (key.empty() || key.find('=') != std::string_view::npos || Trimmed(key) != key)
        return false;
    // The check above has ruled out an empty key, so front() has a character to read.
    return key.front() != ';' && key.front() != '[';
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value)
{
    // Checked before the loop moves any line out of lines, so a refusal leaves the file unchanged.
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
            // True only within the first section of that name; a later one still has its matching
            // keys handled but never sets insertAt.
            inFirst = inside && !seenSection;
            if (inside) {
                seenSection = true;
                // The header is a view into line, so it must not be read once line is replaced.
                // The new text replaces the whole line, including anything after "]".
                if (*header != section)
                    line = "[" + std::string(section) + "]";
            }
            kept.push_back(std::move(line));
            // A section without entries takes its new key directly below its header.
            if (inFirst)
                insertAt = kept.size();
            continue;
        }
        // Looks in every section of that name: the first match becomes the entry, and later ones
        // are dropped by not reaching kept.
        if (inside && !IsCommentOrBlank(line) && SameName(KeyOf(line), key)) {
            if (written)
                continue;
            line = entry;
            written = true;
        }
        // Worked out before the line is moved into kept, as its text can't be relied on
        // afterwards.
        const bool blank = Trimmed(line).empty();
        kept.push_back(std::move(line));
        // With "[A]", "x=1", "", "[B]", insertAt goes from 1 to 2 and stays there, so a new key of
        // A lands before the blank line. Comments count as lines to follow.
        if (inFirst && !blank)
            insertAt = kept.size();
    }
    lines = std::move(kept);
    if (written)
        return true;
    if (seenSection) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        return true;
    }
    // Sets a new section off by one blank line, unless the file is empty or already ends in one.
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
    // Only a regular file is opened, and without waiting: a named pipe would
    // hold the program up until something writes to it, and opening a device
    // may do anything. What is opened is checked again, as the name may have
    // changed meanwhile.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        // Nothing by that name, not even a folder to hold it.
        if (errno != ENOENT && errno != ENOTDIR) {
            error = std::system_category().message(errno);
            return false;
        }
        file = IniFile();
        return true;
    }
    int in = -1;
    if (S_ISREG(st.st_mode)) {
        in = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // fstat overwrites st, so the type test below judges the file that was opened, not the one
        // the name led to earlier. The message is taken before close, which may change errno.
        if (in < 0 || fstat(in, &st) != 0) {
            error = std::system_category().message(errno);
            if (in >= 0)
                ::close(in);
            return false;
        }
    }
    // Reached with in still -1 when the first look found no regular file, hence the test before
    // closing.
    if (!S_ISREG(st.st_mode)) {
        if (in >= 0)
            ::close(in);
        error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return false;
    }
    std::string text;
    char buffer[1 << 14];
    bool failed = false;
    for (;;) {
        // Gives at most 16384 bytes a call, so reading goes on until 0 marks the end; a call
        // interrupted by a signal (EINTR) is repeated.
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR) {
            failed = got < 0;
            break;
        }
    }
    ::close(in);
    if (failed) {
        error = "cannot read it";
        return false;
    }
    // Assigned only after the whole file was read, so a failure halfway leaves the caller's lines
    // as they were.
    file = IniFile(text);
    return true;
}
