// A file is replaced whole with what was written, or left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "common/SafeFile.h"
#include "support/TempFolder.h"

namespace {

const std::string kOld = "old contents\r\nsecond line\r\n";

bool WriteLines(const std::string& path, int lines)
{
    SafeFile file(path);
    for (int i = 0; i < lines; ++i)
        file.WriteLine("line " + std::to_string(i));
    return file.Commit();
}

} // namespace

TEST(SafeFile, ReplacesTheFileWithTheLinesEndedByCrLfAndLeavesNoTemporary)
{
    TempFolder folder;
    const std::string path = folder / "data.sav";
    TempFolder::WriteBytes(path, kOld);
    {
        SafeFile file(path);
        ASSERT_TRUE(file.IsOpen());
        file.WriteLine("*");
        file.Write("a\tb");
        file.WriteLine("");
        file.WriteLine("");
        EXPECT_TRUE(file.Good());
        EXPECT_TRUE(file.Commit()) << file.Error();
        EXPECT_TRUE(file.Error().empty());
    }
    EXPECT_EQ(TempFolder::ReadBytes(path), "*\r\na\tb\r\n\r\n");
    EXPECT_EQ(folder.Listing(), "data.sav");
}

TEST(SafeFile, MakesANewFileWithTheUsualPermissions)
{
    TempFolder folder;
    const std::string path = folder / "new.sav";
    ASSERT_TRUE(WriteLines(path, 2));
    EXPECT_EQ(TempFolder::ReadBytes(path), "line 0\r\nline 1\r\n");
    const mode_t mask = umask(0);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(SafeFile, KeepsThePermissionsOfTheFileItReplaces)
{
    TempFolder folder;
    const std::string path = folder / "data.sav";
    TempFolder::WriteBytes(path, kOld);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteLines(path, 1));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SafeFile, AFullDiskAtAnyPointLeavesTheOldFileWhole)
{
    // Small budgets fail inside the buffered tail, large ones in an early flush.
    for (std::uint64_t budget : {0ull, 1ull, 100ull, 70000ull, 200000ull}) {
        TempFolder folder;
        const std::string path = folder / "data.sav";
        TempFolder::WriteBytes(path, kOld);
        SimulatedFullDisk disk(budget);
        SafeFile file(path);
        ASSERT_TRUE(file.IsOpen());
        for (int i = 0; i < 30000; ++i)
            file.WriteLine("line " + std::to_string(i));
        EXPECT_FALSE(file.Commit()) << budget;
        EXPECT_FALSE(file.Good());
        EXPECT_NE(file.Error().find("No space left"), std::string::npos) << file.Error();
        EXPECT_EQ(TempFolder::ReadBytes(path), kOld) << budget;
        EXPECT_EQ(folder.Listing(), "data.sav") << budget;
    }
}

TEST(SafeFile, AFolderThatIsAFileCannotBeWrittenInto)
{
    TempFolder folder;
    const std::string notAFolder = folder / "plain";
    TempFolder::WriteBytes(notAFolder, kOld);
    SafeFile file(notAFolder + "/data.sav");
    EXPECT_FALSE(file.IsOpen());
    file.WriteLine("x");
    EXPECT_FALSE(file.Good());
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(file.Error().empty());
    EXPECT_EQ(TempFolder::ReadBytes(notAFolder), kOld);
    EXPECT_EQ(folder.Listing(), "plain");
}

TEST(SafeFile, AFailedRenameLeavesTheTargetAndRemovesTheTemporary)
{
    TempFolder folder;
    const std::string path = folder / "taken";
    std::filesystem::create_directory(path);
    TempFolder::WriteBytes(path + "/inside", kOld);
    SafeFile file(path);
    file.WriteLine("x");
    EXPECT_FALSE(file.Commit());
    EXPECT_NE(file.Error().find("cannot replace"), std::string::npos) << file.Error();
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(TempFolder::ReadBytes(path + "/inside"), kOld);
    EXPECT_EQ(folder.Listing(), "taken");
}

TEST(SafeFile, WithoutCommitOrAfterAbandonNothingChanges)
{
    TempFolder folder;
    const std::string path = folder / "data.sav";
    TempFolder::WriteBytes(path, kOld);
    {
        SafeFile file(path);
        file.WriteLine("never");
    }
    EXPECT_EQ(TempFolder::ReadBytes(path), kOld);
    {
        SafeFile file(path);
        file.WriteLine("never");
        file.Abandon();
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(TempFolder::ReadBytes(path), kOld);
    EXPECT_EQ(folder.Listing(), "data.sav");
}

TEST(SafeFile, ASymbolicLinkStaysAndItsFileIsReplaced)
{
    TempFolder folder;
    const std::string real = folder / "real.sav";
    const std::string link = folder / "link.sav";
    TempFolder::WriteBytes(real, kOld);
    std::filesystem::create_symlink("real.sav", link);
    ASSERT_TRUE(WriteLines(link, 1));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::ReadBytes(real), "line 0\r\n");
    EXPECT_EQ(folder.Listing(), "link.sav real.sav");
}

TEST(StringSink, CollectsTheTextWithCrLfLineEnds)
{
    StringSink sink;
    sink.WriteLine("a");
    sink.Write("b");
    sink.WriteLine("c");
    EXPECT_TRUE(sink.Good());
    EXPECT_EQ(sink.Text(), "a\r\nbc\r\n");
}
