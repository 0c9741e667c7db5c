// Lines come out the same whatever line ends, and carriage returns, a file holds.
#include <gtest/gtest.h>

#include <sstream>

#include "common/LineReader.h"
#include "support/TempFolder.h"

namespace {

// The lines of text, each followed by "|".
std::string Lines(const std::string& text)
{
    std::istringstream in(text);
    LineReader reader(in);
    std::string line, all;
    while (reader.Next(line))
        all += line + "|";
    // At the end of the input, Next returns false and also empties its argument: after "a\nb" the
    // string must no longer hold "b".
    EXPECT_TRUE(line.empty());
    return all;
}

} // namespace

TEST(LineReader, DropsCarriageReturnsWhereverTheyStandInAFileWithLineFeeds)
{
    struct Case {
        std::string text;
        std::string lines;
    };
    // One line feed decides for the whole input: carriage returns are then dropped, so
    // "a\rb\tc\r\n" is the single line "ab\tc", and the one left over in "a\n\r" starts no line.
    // The row with a zero byte passes its length, 4, because a plain literal would end at that
    // byte.
    const Case cases[] = {
        {"a\r\nb\r\n", "a|b|"},
        {"a\nb\n", "a|b|"},
        {"a\nb", "a|b|"},
        {"a\r\nb\r", "a|b|"},
        {"", ""},
        {"\r\r\n", "|"},
        {"\n", "|"},
        {"\n\n", "||"},
        {"a\rb\tc\r\n", "ab\tc|"},
        {"a\n\r", "a|"},
        {"\ra\n", "a|"},
        {std::string("x\0y\n", 4), std::string("x\0y|", 4)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text), c.lines) << "input of " << c.text.size() << " bytes";
}

TEST(LineReader, InAFileWithoutLineFeedsEachCarriageReturnEndsALine)
{
    struct Case {
        std::string text;
        std::string lines;
    };
    // A final carriage return ends the last line without adding an empty one, so "a\rb\r" and
    // "a\rb" agree, while "\ra" begins with an empty line.
    const Case cases[] = {
        {"a\rb\r", "a|b|"}, {"a\rb", "a|b|"}, {"a\r\rb\tc\r", "a||b\tc|"},
        {"\r", "|"},        {"\ra", "|a|"},   {"no line end", "no line end|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(c.text), c.lines) << "input of " << c.text.size() << " bytes";

    std::istringstream in("one\rtwo\rthree");
    LineReader reader(in);
    std::string line;
    for (const char* expected : {"one", "two", "three"}) {
        ASSERT_TRUE(reader.Next(line));
        EXPECT_EQ(line, expected);
    }
    // The count stands at the line last returned, and asking again past the end keeps answering
    // false.
    EXPECT_EQ(reader.LineNumber(), 3);
    EXPECT_FALSE(reader.Next(line));
    EXPECT_FALSE(reader.Next(line));
}

TEST(LineReader, ALineMayBeOfAnyLength)
{
    const std::string longLine(3'000'000, 'x');
    EXPECT_EQ(Lines(longLine + "\r\nend"), longLine + "|end|");
}

TEST(LineReader, ReadsAFileByPathAndCountsItsLines)
{
    TempFolder folder;
    TempFolder::WriteBytes(folder / "f.sav", "one\r\ntwo\r\nthree");
    LineReader reader(folder / "f.sav");
    ASSERT_TRUE(reader.IsOpen());
    std::string line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(reader.Next(line));
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "three");
    EXPECT_EQ(reader.LineNumber(), 3);
    EXPECT_FALSE(reader.Next(line));
    EXPECT_FALSE(reader.Next(line));

    // A file that cannot be opened reads like an empty one, so Next may be called without asking
    // IsOpen first.
    LineReader missing(folder / "missing.sav");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Next(line));
}
