// Sizes a reader takes in at once: the files and functions of the program, and where a function says why it stays long.
#include <gtest/gtest.h>

#include <regex>

#include "sources/SourceScan.h"
#include "sources/SourceTree.h"

namespace {

constexpr int kMostFileLines = 800;
constexpr int kMostFunctionLines = 80;

// A long function stays whole only with a comment above it that says why, in these words.
bool SaysWhyKeptWhole(const std::string& comment)
{
    static const std::regex words("\\b(kept|keep|stays|stay) whole\\b", std::regex::icase);
    return std::regex_search(comment, words);
}

// The files and functions over their sizes, a line each.
std::vector<std::string> Oversized(const SourceFile& file)
{
    std::vector<std::string> found;
    const ScannedSource scan = ScanSource(file.text);
    if (scan.lines > kMostFileLines)
        found.push_back(file.path + ": " + std::to_string(scan.lines) + " lines");
    for (const ScannedFunction& function : scan.functions)
        if (function.Lines() > kMostFunctionLines && !SaysWhyKeptWhole(function.comment))
            found.push_back(file.path + ":" + std::to_string(function.firstLine) + ": " + function.name + " has " +
                            std::to_string(function.Lines()) + " lines");
    return found;
}

} // namespace

TEST(SourceSizes, NoFileIsOver800LinesAndNoFunctionOver80UnlessItsCommentSaysWhyItIsKeptWhole)
{
    std::string found;
    for (const SourceFile& file : SourceTree())
        for (const std::string& line : Oversized(file))
            found += line + "\n";
    EXPECT_TRUE(found.empty()) << found;
}

TEST(SourceSizes, ALongFunctionIsFoundUnlessItsCommentSaysWhyItIsKeptWhole)
{
    std::string body = "{\n";
    for (int k = 0; k < kMostFunctionLines; ++k)
        body += "    ++count;\n";
    body += "}\n";
    const std::string function = "void Planted(int& count)\n" + body;
    EXPECT_EQ(Oversized({"planted.cpp", function}).size(), 1u);
    EXPECT_TRUE(Oversized({"planted.cpp", "// One table: kept whole so that it reads as one.\n" + function}).empty());
    EXPECT_TRUE(Oversized({"planted.cpp", "void Planted(int& count)\n{\n    ++count;\n}\n"}).empty());
}
