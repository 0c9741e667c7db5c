// Where two texts first differ.
#include "support/TextDifference.h"

std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::size_t line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        const bool expectedEnds = i >= expected.size();
        const bool actualEnds = i >= actual.size();
        if (expectedEnds && actualEnds)
            return "no difference";
        if (expectedEnds || actualEnds || expected[i] != actual[i]) {
            const auto lineOf = [start](const std::string& text) {
                // A text that stops right after a line feed has no further line: "a\n" against
                // "a\nb" leaves start at 2, the size of the first text.
                if (start >= text.size())
                    return std::string("<end of text>");
                const std::size_t end = text.find('\n', start);
                return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            };
            return "line " + std::to_string(line) + ":\n  expected: " + lineOf(expected) +
                   "\n  actual:   " + lineOf(actual);
        }
        if (expected[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
}
