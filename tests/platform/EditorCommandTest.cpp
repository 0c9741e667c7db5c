// Splitting the editor's command text into a program and its arguments.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/EditorCommand.h"

namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> words;
};

} // namespace

TEST(EditorCommand, SplitsAtBlanksAndGroupsWithDoubleQuotes)
{
    const SplitCase cases[] = {
        {"xdg-open", {"xdg-open"}},
        {"", {}},
        {"   \t ", {}},
        {"  gedit   --new-window\t-s ", {"gedit", "--new-window", "-s"}},
        {"\"/opt/my editor/bin/ed\" -x", {"/opt/my editor/bin/ed", "-x"}},
        {"ed --title=\"two words\"", {"ed", "--title=two words"}},
        {"\"C:\\Program Files\\ed\"x", {"C:\\Program Files\\edx"}},
        {"ed \"\" last", {"ed", "", "last"}},
        {"ed \"open to the end", {"ed", "open to the end"}},
        {"ed a\\ b", {"ed", "a\\", "b"}},
        {"sh -c 'rm x'", {"sh", "-c", "'rm", "x'"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitCommandText(c.text), c.words) << "text: " << c.text;
}

TEST(EditorCommand, TheFileIsOneArgumentWhateverItHolds)
{
    // The file is added after the splitting, so its blank, semicolon, $(x) and quotes stay in one
    // argument. An empty name still takes its place as an empty argument.
    const std::string file = "/home/u/dorvak/a;b $(x) \"q\".dvk";
    EXPECT_EQ(EditorArguments("\"my ed\" -n", file), (std::vector<std::string>{"my ed", "-n", file}));
    EXPECT_EQ(EditorArguments("xdg-open", ""), (std::vector<std::string>{"xdg-open", ""}));
}

TEST(EditorCommand, ARelativeFileIsMadeAbsoluteSoThatNoEditorTakesItForAnOption)
{
    // The expected paths are built on the current folder: "-" becomes that folder plus "/-". A
    // path that is already absolute passes unchanged.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(EditorArguments("xdg-open", "--help=x.dvk"),
              (std::vector<std::string>{"xdg-open", here + "/--help=x.dvk"}));
    EXPECT_EQ(EditorArguments("ed", "-"), (std::vector<std::string>{"ed", here + "/-"}));
    EXPECT_EQ(EditorArguments("ed", "/abs/-x.dvk"), (std::vector<std::string>{"ed", "/abs/-x.dvk"}));
}

TEST(EditorCommand, ACommandTextWithoutProgramStartsNothing)
{
    // Without this rule the file itself would become the first word and be started as the program.
    EXPECT_TRUE(EditorArguments("", "/tmp/x.dvk").empty());
    EXPECT_TRUE(EditorArguments("  ", "/tmp/x.dvk").empty());
}
