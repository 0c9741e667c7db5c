// Reading the lines of a text file, whatever line ends it was written with.
#include "common/LineReader.h"

#include <algorithm>

LineReader::LineReader(const std::string& path) : file(path, std::ios::in | std::ios::binary)
{
    if (file.is_open())
        in = &file;
}

bool LineReader::Next(std::string& line)
{
    line.clear();
    if (!in)
        return false;
    while (std::getline(*in, line)) {
        const bool ended = !in->eof();
        // Most lines hold none, or one at their end: nothing before the first moves.
        const std::size_t first = line.find('\r');
        if (first != std::string::npos)
            line.erase(std::remove(line.begin() + static_cast<std::ptrdiff_t>(first), line.end(), '\r'), line.end());
        // Text after the last line feed that was nothing but carriage returns
        // is no line: without them the file ends at that line feed.
        if (!ended && line.empty())
            break;
        ++lines;
        return true;
    }
    line.clear();
    return false;
}
