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
    if (returnEndedAt < returnEnded.size()) {
        const std::size_t end = std::min(returnEnded.find('\r', returnEndedAt), returnEnded.size());
        line.assign(returnEnded, returnEndedAt, end - returnEndedAt);
        returnEndedAt = end + 1;
        ++lines;
        return true;
    }
    while (std::getline(*in, line)) {
        const bool ended = !in->eof();
        // A first line that runs to the end of the input is the whole input:
        // holding no line feed, it ends its lines in carriage returns, if at all.
        if (!started && !ended && line.find('\r') != std::string::npos) {
            started = true;
            returnEnded = std::move(line);
            return Next(line);
        }
        started = true;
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
