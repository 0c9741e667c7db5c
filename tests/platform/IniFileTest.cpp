// The profile file's lines: sections read without regard to case, keys written in place, all else kept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/IniFile.h"
#include "support/TempFolder.h"

using Lines = std::vector<std::string>;

TEST(IniFile, ASectionIsEveryEntryOfEverySectionOfThatNameWithoutCommentsAndBlankLines)
{
    const IniFile file("before=any section\r\n"
                       "[Program]\r\n"
                       "; a comment\r\n"
                       "   ;indented comment\r\n"
                       "DataFilePath= /a b \r\n"
                       "\r\n"
                       " \t\r\n"
                       "no equals sign\r\n"
                       "Editor=ed --opt=x\r\r\n"
                       "[Other]\n"
                       "DataFilePath=elsewhere\n"
                       "  [ PROGRAM ]  trailing text\n"
                       "  spaced key = value\n"
                       "\tContinuousRecalc\t=\ttrue \t\n"
                       " = no key \n"
                       "last line without end");
    // The blanks and tabs around keys and values go, as the Windows functions
    // drop them; those inside a value stay.
    EXPECT_EQ(file.Section("program"),
              (Lines{"DataFilePath=/a b", "no equals sign", "Editor=ed --opt=x", "spaced key=value",
                     "ContinuousRecalc=true", "=no key", "last line without end"}));
    EXPECT_EQ(file.Section("Other"), Lines{"DataFilePath=elsewhere"});
    EXPECT_TRUE(file.Section("Missing").empty());
    EXPECT_TRUE(IniFile().Section("Program").empty());
}

TEST(IniFile, TextKeepsEveryLineWithCrLfEnds)
{
    EXPECT_EQ(IniFile("; c\n\n[S]\r\nk=v\r\n\r\n").Text(), "; c\r\n\r\n[S]\r\nk=v\r\n\r\n");
    // A carriage return on its own is removed and does not split the line, so "a\rb" becomes "ab".
    // The last line gains an end it did not have.
    EXPECT_EQ(IniFile("a\rb\nc").Text(), "ab\r\nc\r\n");
    // Empty text has no lines at all, so no lone line end appears.
    EXPECT_EQ(IniFile("").Text(), "");
}

// The first line of a key becomes the new entry in the given spelling and its
// later lines go; headers take the given spelling; a new key follows the
// section's last line that is not blank; a new section goes at the end.
TEST(IniFile, WriteReplacesInPlaceAndAddsAtTheEndOfTheSection)
{
    IniFile file("; settings\r\n"
                 "[tracking]\r\n"
                 "CONTINUOUSRECALC=true\r\n"
                 "; keep me\r\n"
                 "Unknown=1\r\n"
                 "\r\n"
                 "[Window]\r\n"
                 "ContinuousRecalc=other section\r\n"
                 "[Tracking]\r\n"
                 "continuousrecalc=old\r\n"
                 "DisplayCutoffs\r\n");
    // The entry in [tracking] is rewritten where it stands and the old one in the second
    // [Tracking] goes. The one under [Window] has the same key but another section, so it stays.
    EXPECT_TRUE(file.Write("Tracking", "ContinuousRecalc", "false"));
    // A line without an equals sign counts as its key, so DisplayCutoffs is replaced by
    // "DisplayCutoffs=" and not added a second time.
    EXPECT_TRUE(file.Write("Tracking", "DisplayCutoffs", ""));
    // The new key lands in the first of the two Tracking sections, after Unknown=1 and before the
    // blank line, which goes on separating the sections.
    EXPECT_TRUE(file.Write("Tracking", "NewKey", "x=y"));
    // A blank line is put before the new section. The next write finds that section and adds its
    // key below this one.
    EXPECT_TRUE(file.Write("Simulations", "SimulationCount", "1000"));
    EXPECT_TRUE(file.Write("Simulations", "AutomaticSeedValue", "true"));
    EXPECT_EQ(file.Text(), "; settings\r\n"
                           "[Tracking]\r\n"
                           "ContinuousRecalc=false\r\n"
                           "; keep me\r\n"
                           "Unknown=1\r\n"
                           "NewKey=x=y\r\n"
                           "\r\n"
                           "[Window]\r\n"
                           "ContinuousRecalc=other section\r\n"
                           "[Tracking]\r\n"
                           "DisplayCutoffs=\r\n"
                           "\r\n"
                           "[Simulations]\r\n"
                           "SimulationCount=1000\r\n"
                           "AutomaticSeedValue=true\r\n");
    EXPECT_EQ(file.Section("Tracking"),
              (Lines{"ContinuousRecalc=false", "Unknown=1", "NewKey=x=y", "DisplayCutoffs="}));

    IniFile fresh;
    EXPECT_TRUE(fresh.Write("Program", "WarnIfPreV5", "true"));
    // In an empty file the header comes first, with no blank line above it.
    EXPECT_EQ(fresh.Text(), "[Program]\r\nWarnIfPreV5=true\r\n");
}

// A line written by hand with blanks and tabs around its key is that key's
// line: it takes the new value, and no second line of the key is added.
TEST(IniFile, WriteReplacesTheLineOfAKeyWrittenWithBlanksAroundIt)
{
    IniFile file("[Tracking]\r\n"
                 "ContinuousRecalc = true\r\n"
                 "\tDisplayCutoffs\t=false  \r\n"
                 " continuousrecalc =false\r\n");
    EXPECT_TRUE(file.Write("Tracking", "ContinuousRecalc", "true"));
    EXPECT_TRUE(file.Write("Tracking", "DisplayCutoffs", "true"));
    EXPECT_EQ(file.Text(), "[Tracking]\r\n"
                           "ContinuousRecalc=true\r\n"
                           "DisplayCutoffs=true\r\n");
}

TEST(IniFile, OnlyWhatReadsBackAsWrittenIsWritten)
{
    const struct {
        const char* section;
        const char* key;
        const char* value;
        bool writable;
        const char* readBack = nullptr;
    } cases[] = {
        {"Program", "Key", "any text = ; [x]", true},
        {"Program", "Key", " spaced  value ", true, "Key=spaced  value"},
        {"Program", " spaced ", "value", false},
        {"Program", "a]", "[b]", true},
        {"Program", "Key", "", true},
        {"Program", "", "value", false},
        {"Program", "a=b", "c", false},
        {"Program", "; comment", "v", false},
        {"Program", "  [x", "y]", false},
        {"Program", "Key", "two\nlines", false},
        {"Program", "Key", "carriage\rreturn", false},
        {"Pro\ngram", "Key", "v", false},
        {"Pro]gram", "Key", "v", false},
        {" Program", "Key", "v", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniFile::CanWrite(c.section, c.key, c.value), c.writable) << c.section << "/" << c.key;
        IniFile file;
        EXPECT_EQ(file.Write(c.section, c.key, c.value), c.writable) << c.section << "/" << c.key;
        if (c.writable)
            EXPECT_EQ(IniFile(file.Text()).Section(c.section),
                      Lines{c.readBack ? std::string(c.readBack) : std::string(c.key) + "=" + c.value});
        else
            EXPECT_EQ(file.Text(), "");
    }
}

TEST(IniFile, ReadingAMissingFileGivesAnEmptyOneAndAFolderAnError)
{
    TempFolder folder;
    // The file starts with contents so that reading a missing path is seen to clear them and not
    // just to succeed.
    IniFile file("[Old]\nk=v\n");
    std::string error;
    EXPECT_TRUE(ReadIniFile(folder / "missing.ini", file, error));
    EXPECT_EQ(file.Text(), "");

    TempFolder::WriteBytes(folder / "dorvak.ini", "[S]\r\nk=v\r\n");
    EXPECT_TRUE(ReadIniFile(folder / "dorvak.ini", file, error));
    EXPECT_EQ(file.Section("s"), Lines{"k=v"});

    // The contents read just before must survive this failure, so a caller can go on with what it
    // had.
    EXPECT_FALSE(ReadIniFile(folder.Path(), file, error));
    EXPECT_EQ(error, "it is a folder");
    EXPECT_EQ(file.Section("S"), Lines{"k=v"}) << "a failed read leaves the file alone";
}

// A named pipe in the file's place would hold start-up until something wrote to
// it: it is refused at once, as anything but a regular file is.
TEST(IniFile, ANamedPipeOrADeviceIsRefusedWithoutWaiting)
{
    TempFolder folder;
    const std::string pipe = folder / "dorvak.ini";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = folder / "link.ini";
    std::filesystem::create_symlink("dorvak.ini", link);
    for (const std::string& path : {pipe, link, std::string("/dev/null")}) {
        auto reading = std::async(std::launch::async, [&path] {
            IniFile file("[Old]\nk=v\n");
            std::string error;
            const bool read = ReadIniFile(path, file, error);
            return std::make_tuple(read, error, file.Text());
        });
        if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << path << " held the reader up";
            // A writer that comes and goes lets the reader go, so that the test can end.
            close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
            reading.wait();
            continue;
        }
        const auto [read, error, text] = reading.get();
        EXPECT_FALSE(read) << path;
        EXPECT_EQ(error, "it is not a regular file") << path;
        EXPECT_EQ(text, "[Old]\r\nk=v\r\n") << path;
    }

    // A link to a regular file is read through.
    TempFolder::WriteBytes(folder / "real.ini", "[S]\r\nk=v\r\n");
    std::filesystem::create_symlink("real.ini", folder / "other.ini");
    IniFile file;
    std::string error;
    EXPECT_TRUE(ReadIniFile(folder / "other.ini", file, error)) << error;
    EXPECT_EQ(file.Section("S"), Lines{"k=v"});
}

TEST(IniFile, NamesCompareWithoutRegardToCase)
{
    EXPECT_TRUE(SameName("Investigations", "iNVESTIGATIONS"));
    EXPECT_TRUE(SameName("", ""));
    // Blanks count here. Those inside a header such as "[ PROGRAM ]" therefore have to be removed
    // before the names are compared.
    EXPECT_FALSE(SameName("Metric", "Metric "));
    EXPECT_FALSE(SameName("\xc4", "\xe4")) << "only ASCII letters fold";
}
