// Cutting record lines into fields.
#include "common/TextFields.h"

#include "common/Numbers.h"

int SplitFields(const std::string& s, std::vector<std::string>& out, char separator)
{
    if (s.empty()) {
        out.clear();
        return 0;
    }
    // One allocation for the list, however many fields: a line may hold millions.
    std::size_t count = 1;
    for (std::size_t at = s.find(separator); at != std::string::npos; at = s.find(separator, at + 1))
        ++count;
    // The fields go into the strings already there, which keep their storage
    // from one line to the next.
    if (out.size() > count)
        out.resize(count);
    out.reserve(count);
    std::size_t start = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t end = k + 1 < count ? s.find(separator, start) : s.size();
        if (k < out.size())
            out[k].assign(s, start, end - start);
        else
            out.emplace_back(s, start, end - start);
        start = end + 1;
    }
    return static_cast<int>(out.size());
}

bool FieldCursor::Next(std::string& field)
{
    if (done)
        return false;
    const std::size_t end = text.find(separator, start);
    if (end == std::string::npos) {
        field.assign(text, start);
        done = true;
    } else {
        field.assign(text, start, end - start);
        start = end + 1;
    }
    return true;
}

bool ParseNamedPair(const std::string& s, std::string& name, double& x, double& y, bool* beyondRange)
{
    const std::size_t open = s.find('(');
    if (open == std::string::npos)
        return false;
    const std::size_t comma = s.find(',', open + 1);
    if (comma == std::string::npos)
        return false;
    const std::size_t close = s.find(')', comma + 1);
    if (close == std::string::npos)
        return false;
    const std::string_view whole(s);
    const std::string_view first = whole.substr(open + 1, comma - open - 1);
    const std::string_view second = whole.substr(comma + 1, close - comma - 1);
    // Each number read once, its range told by the same reading.
    bool firstBeyond = false;
    bool secondBeyond = false;
    x = ScanDouble(first, firstBeyond);
    y = ScanDouble(second, secondBeyond);
    if (beyondRange)
        *beyondRange = firstBeyond || secondBeyond;
    name.assign(s, 0, open);
    return true;
}
