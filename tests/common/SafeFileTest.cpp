// A file is replaced whole with what was written, or left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/SafeFile.h"
#include "support/HostileFiles.h"
#include "support/TempFolder.h"

namespace {

// Differs from anything the saves below write, so comparing with it shows whether a target was
// left alone.
const std::string kOld = "old contents\r\nsecond line\r\n";

bool WriteLines(const std::string& path, int lines, SafeFile::Target kind = SafeFile::Target::FollowLinks)
{
    SafeFile file(path, kind);
    for (int i = 0; i < lines; ++i)
        file.WriteLine("line " + std::to_string(i));
    return file.Commit();
}

// Whether the folder's file system makes files without a name.
bool MakesUnnamedFiles(const std::string& folder)
{
    // O_TMPFILE takes the folder's path and makes a file in it without a name. It is never linked,
    // so closing it leaves nothing behind.
    const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// The mask keeps the set-id and sticky bits besides the permissions. A file that cannot be
// examined gives 0, a mode none of the tests expects.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST(SafeFile, ReplacesTheFileWithTheLinesEndedByCrLfAndLeavesNoTemporary)
{
    TempFolder folder;
    const std::string path = folder / "data.sav";
    TempFolder::WriteBytes(path, kOld);
    {
        // The block ends the SafeFile before the folder is listed, so a temporary that outlived it
        // would show.
        SafeFile file(path);
        ASSERT_TRUE(file.IsOpen());
        file.WriteLine("*");
        // Write adds no line end. The first empty WriteLine therefore finishes "a\tb", and the
        // second makes a line of its own.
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
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the new file must have mode 0644.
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
    // 0640 is not what a new file gets under the common mask 022, so a save that forgot to carry
    // the mode over would be noticed.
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
        // Made after the old file is written, so that the budget is spent by the save alone. The
        // 30000 lines come to 348890 bytes, more than the largest budget, so every round runs out
        // of space.
        SimulatedFullDisk disk(budget);
        SafeFile file(path);
        ASSERT_TRUE(file.IsOpen());
        for (int i = 0; i < 30000; ++i)
            file.WriteLine("line " + std::to_string(i));
        EXPECT_FALSE(file.Commit()) << budget;
        // The failure outlasts Commit: the file stays bad and still tells the reason.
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
    // Writing to a file that did not open must be harmless, as callers may write everything and
    // look at the result of Commit alone.
    file.WriteLine("x");
    EXPECT_FALSE(file.Good());
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(file.Error().empty());
    EXPECT_EQ(TempFolder::ReadBytes(notAFolder), kOld);
    EXPECT_EQ(folder.Listing(), "plain");
}

TEST(SafeFile, AFolderInTheTargetsPlaceStaysAndNoTemporaryIsLeft)
{
    TempFolder folder;
    const std::string path = folder / "taken";
    std::filesystem::create_directory(path);
    // Something inside the folder shows that the failed replacement neither removed nor emptied
    // it.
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
        // Going out of scope without Commit drops what was written, so an early return or an
        // exception during a save keeps the old file.
        SafeFile file(path);
        file.WriteLine("never");
    }
    EXPECT_EQ(TempFolder::ReadBytes(path), kOld);
    {
        SafeFile file(path);
        file.WriteLine("never");
        // After Abandon a Commit is refused, so the text given up cannot reach the file later.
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
    // The link's text is relative and is resolved from the folder of the link, not from the
    // working directory of the test.
    std::filesystem::create_symlink("real.sav", link);
    ASSERT_TRUE(WriteLines(link, 1));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::ReadBytes(real), "line 0\r\n");
    EXPECT_EQ(folder.Listing(), "link.sav real.sav");
}

// A link that names nothing yet makes the file it names, through a chain of
// links, relative ones included; the links stay.
TEST(SafeFile, ALinkThatNamesNothingMakesTheFileItNamesAndStays)
{
    // link.sav leads to first.sav, and that to data/new.sav, which does not exist yet. Its folder
    // must exist beforehand, as the test makes it here.
    TempFolder folder;
    std::filesystem::create_directory(folder / "data");
    std::filesystem::create_symlink("data/new.sav", folder / "first.sav");
    std::filesystem::create_symlink("first.sav", folder / "link.sav");
    ASSERT_TRUE(WriteLines(folder / "link.sav", 1));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.sav"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "first.sav"));
    EXPECT_EQ(TempFolder::ReadBytes(folder / "data/new.sav"), "line 0\r\n");
    // Now the file is there, so the same chain is followed once more to replace it rather than to
    // make it.
    ASSERT_TRUE(WriteLines(folder / "link.sav", 2));
    EXPECT_EQ(TempFolder::ReadBytes(folder / "data/new.sav"), "line 0\r\nline 1\r\n");
    EXPECT_EQ(folder.Listing(), "data first.sav link.sav");
}

// Nothing is put in the place of a named pipe, a device, a socket, or links
// that lead round in a loop; the refusal says which it is.
TEST(SafeFile, ASaveOntoAnythingButARegularFileIsRefusedAndReplacesNothing)
{
    TempFolder folder;
    const std::string pipe = folder / "pipe.sav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe.sav", folder / "to-pipe.sav");
    std::filesystem::create_symlink("/dev/null", folder / "device.sav");
    std::filesystem::create_symlink("loop-b.sav", folder / "loop-a.sav");
    std::filesystem::create_symlink("loop-a.sav", folder / "loop-b.sav");
    const std::string socketPath = folder / "socket.sav";
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array. The strict comparison leaves room for a terminating zero, which
    // the zeroed address already holds because copy adds none.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what puts the socket's name into the folder; no connection is ever made to it.
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Taken once everything is planted, so that the comparison at the end shows both a lost entry
    // and a leftover temporary.
    const std::string listing = folder.Listing();

    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {pipe, "it is a named pipe, not a regular file"},
        {folder / "to-pipe.sav", "it is a named pipe, not a regular file"},
        {folder / "device.sav", "it is a device, not a regular file"},
        {socketPath, "it is a socket, not a regular file"},
        {folder / "loop-a.sav", "its symbolic links lead round in a loop"},
    };
    for (const auto& c : cases) {
        // The kind must be found out without an ordinary open for writing: on a named pipe that
        // has no reader, such an open would wait and hang the test.
        SafeFile file(c.path);
        EXPECT_FALSE(file.IsOpen()) << c.path;
        file.WriteLine("x");
        EXPECT_FALSE(file.Commit()) << c.path;
        EXPECT_EQ(file.Error(), std::string("cannot replace it: ") + c.why) << c.path;
    }
    // Closing the descriptor does not remove the socket's name, so the listing still has to match.
    close(listening);
    EXPECT_EQ(folder.Listing(), listing);
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
    // symlink_status looks at the link itself; status would follow the loop and throw.
    EXPECT_EQ(std::filesystem::symlink_status(folder / "loop-a.sav").type(), std::filesystem::file_type::symlink);
}

TEST(StringSink, CollectsTheTextWithCrLfLineEnds)
{
    // The line end comes from WriteLine alone, so "b" and "c" share a line.
    StringSink sink;
    sink.WriteLine("a");
    sink.Write("b");
    sink.WriteLine("c");
    EXPECT_TRUE(sink.Good());
    EXPECT_EQ(sink.Text(), "a\r\nbc\r\n");
}

TEST(SafeFile, WhileASaveGoesOnItsTemporaryHasNoNameWhereTheFileSystemAllows)
{
    TempFolder folder;
    if (!MakesUnnamedFiles(folder.Path()))
        GTEST_SKIP() << "the file system of " << folder.Path() << " has no unnamed files";
    const std::string path = folder / "data.sav";
    TempFolder::WriteBytes(path, kOld);
    SafeFile file(path);
    file.WriteLine("new");
    // Listed in the middle of the save, before Commit: the old file is the one name there,
    // although new text has been written.
    EXPECT_EQ(folder.Listing(), "data.sav");
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(folder.Listing(), "data.sav");
    EXPECT_EQ(TempFolder::ReadBytes(path), "new\r\n");
}

TEST(SafeFile, ASaveRemovesTheTemporariesEarlierSavesLeftButNoneALiveSaveHolds)
{
    // While this object lives, saves use temporaries with names, which is what the clearing is
    // about. It is declared first so that it covers both saves below.
    const NamedTemporariesOnly named;
    TempFolder folder;
    const std::string path = folder / "data.sav";
    TempFolder::WriteBytes(path, kOld);
    // What killed saves of data.sav left, and names that only look alike.
    for (const char* name : {".data.sav.Ab3xY9", ".data.sav.zzzzzz", ".data.sav.toolong7", ".data.sav.ab-cd_",
                             ".other.sav.Ab3xY9", "data.sav.Ab3xY9"})
        TempFolder::WriteBytes(folder / name, "debris");
    // This name has the full pattern, the prefix and six letters, but belongs to a folder, so the
    // name alone must not decide what is removed.
    std::filesystem::create_directory(folder / ".data.sav.folder");

    // The clearing is done before Commit: the listing taken below, with this save still open, no
    // longer has the two matching files.
    SafeFile live(path);
    live.WriteLine("live");
    const std::string withLive = folder.Listing();
    EXPECT_EQ(withLive.find(".data.sav.Ab3xY9"), std::string::npos) << withLive;
    EXPECT_EQ(withLive.find(".data.sav.zzzzzz"), std::string::npos) << withLive;
    // The live save's own temporary is there, and a second save leaves it.
    std::size_t temporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        temporaries += entry.path().filename().string().rfind(".data.sav.", 0) == 0 ? 1 : 0;
    EXPECT_EQ(temporaries, 4u) << withLive; // its own, the folder, and the two names that only look alike
    {
        // This save begins and ends while the first is open. It must pass over the live temporary,
        // or the Commit of the first would have nothing to put in place. The one that commits last
        // wins, so the file ends as "live".
        SafeFile second(path);
        second.WriteLine("second");
        EXPECT_TRUE(second.Commit()) << second.Error();
    }
    EXPECT_TRUE(live.Commit()) << live.Error();
    EXPECT_EQ(TempFolder::ReadBytes(path), "live\r\n");
    EXPECT_EQ(folder.Listing(), ".data.sav.ab-cd_ .data.sav.folder .data.sav.toolong7 .other.sav.Ab3xY9 data.sav "
                                "data.sav.Ab3xY9");
}

TEST(SafeFile, ATemporarysNameStaysWithinTheFoldersLimit)
{
    // A temporary is named by a dot, the target's name, a dot and six more characters. A name of
    // 247 gives 247 + 2 + 6 = 255 and just fits; from 248 on the prefix has to be shortened to
    // 249.
    const std::string longest(255, 'n');
    EXPECT_EQ(SafeFile::TemporaryPrefix("data.sav", 255), ".data.sav.");
    EXPECT_EQ(SafeFile::TemporaryPrefix(std::string(247, 'n'), 255), "." + std::string(247, 'n') + ".");
    for (std::size_t length = 248; length <= 255; ++length)
        EXPECT_EQ(SafeFile::TemporaryPrefix(std::string(length, 'n'), 255).size() + 6, 255u) << length;
    // Two long names that begin alike keep their temporaries apart.
    EXPECT_NE(SafeFile::TemporaryPrefix(longest, 255), SafeFile::TemporaryPrefix(std::string(254, 'n') + "m", 255));

    // Long names are saved with both kinds of temporary. The object is made inside the loop body,
    // so the setting ends with its pass.
    for (const bool namedOnly : {false, true}) {
        std::unique_ptr<NamedTemporariesOnly> named;
        if (namedOnly)
            named = std::make_unique<NamedTemporariesOnly>();
        for (const std::size_t length : {247u, 248u, 255u}) {
            TempFolder folder;
            const std::string name(length, 'n');
            TempFolder::WriteBytes(folder / name, kOld);
            EXPECT_TRUE(WriteLines(folder / name, 2)) << length;
            EXPECT_EQ(TempFolder::ReadBytes(folder / name), "line 0\r\nline 1\r\n") << length;
            EXPECT_EQ(folder.Listing(), name) << length;
        }
    }
}

TEST(SafeFile, KeepsTheModeLessTheSetIdBitsAndTheOwnerWherePermitted)
{
    // Mode before the save, then after it. The set-user and set-group bits go, so 06700 becomes
    // 0700, while the sticky bit in 01777 stays.
    const std::pair<mode_t, mode_t> modes[] = {{04755, 0755}, {02750, 0750}, {06700, 0700}, {01777, 01777}};
    for (const auto& [before, after] : modes) {
        TempFolder folder;
        const std::string path = folder / "tool";
        TempFolder::WriteBytes(path, kOld);
        ASSERT_EQ(chmod(path.c_str(), before), 0);
        ASSERT_TRUE(WriteLines(path, 1));
        EXPECT_EQ(ModeOf(path), after) << std::oct << before;
    }
    // The skip returns from the test here, after the modes above have been checked for any user.
    if (geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may give a file to another user";
    TempFolder folder;
    const std::string path = folder / "theirs.sav";
    TempFolder::WriteBytes(path, kOld);
    // The ids are plain numbers and need no account on the machine.
    ASSERT_EQ(chown(path.c_str(), 4321, 8765), 0);
    // Follows chown because a change of owner may clear the set-id bits; in the other order the
    // file might not have the bit this save is to drop.
    ASSERT_EQ(chmod(path.c_str(), 04644), 0);
    ASSERT_TRUE(WriteLines(path, 1));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(SafeFile, AFileARunWritesIsNeverALinkOrAnythingButARegularFileWithOneName)
{
    TempFolder folder;
    const std::string path = folder / "random.res";
    const std::string other = folder / "other.txt";
    TempFolder::WriteBytes(other, kOld);
    for (const HostileFile& hostile : HostileFiles()) {
        // Each round plants at the same path, so the last one's entry must go first. remove_all
        // removes a link itself and does not touch what it leads to.
        std::filesystem::remove_all(path);
        hostile.plant(path, other);
        SafeFile file(path, SafeFile::Target::RegularFileOnly);
        EXPECT_FALSE(file.IsOpen());
        // This kind of target is refused with another beginning than the "cannot replace it" of a
        // save that follows links.
        EXPECT_EQ(file.Error(), std::string("cannot open the file: ") + hostile.why);
        file.WriteLine("x");
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(TempFolder::ReadBytes(other), kOld);
    EXPECT_FALSE(std::filesystem::exists(other + ".missing"));
    // A regular file, or none yet, is written as any other.
    std::filesystem::remove_all(path);
    // The first call makes the file, the second replaces it, so both ways are covered.
    EXPECT_TRUE(WriteLines(path, 1, SafeFile::Target::RegularFileOnly));
    EXPECT_TRUE(WriteLines(path, 2, SafeFile::Target::RegularFileOnly));
    EXPECT_EQ(TempFolder::ReadBytes(path), "line 0\r\nline 1\r\n");
}

// With room for part of what a run writes, the file keeps the whole lines
// written before the stop, in its place, and says how much space was left.
TEST(SafeFile, AFileARunWritesStopsBeforeTheDiskFillsUpAndKeepsItsWholeLines)
{
    TempFolder folder;
    const std::string path = folder / "random.out";
    TempFolder::WriteBytes(path, kOld);
    const std::uint64_t size = std::uint64_t{10} << 30;
    const std::uint64_t room = 100000;
    // Free space is what must be kept plus 100000 bytes, so that much can be written before the
    // reserve is touched. The loop offers 348890 bytes and must be stopped on the way.
    const LowDiskSpace space(SpaceReserve::KeptFree(size) + room, size);
    SafeFile file(path, SafeFile::Target::RegularFileOnly);
    std::string all;
    for (int i = 0; i < 30000; ++i) {
        const std::string line = "line " + std::to_string(i);
        file.WriteLine(line);
        all += line + "\r\n";
    }
    EXPECT_FALSE(file.Good());
    EXPECT_TRUE(file.StoppedForSpace());
    // False here does not mean that the old contents stayed, as it does after a full disk: the
    // lines written before the stop have taken their place. StoppedForSpace tells the two apart.
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Error(), "cannot write: stopped to keep the disk from filling up, 512 MB left");
    const std::string kept = TempFolder::ReadBytes(path);
    EXPECT_GT(kept.size(), room - 20);
    EXPECT_LE(kept.size(), room);
    // What was kept must be the beginning of the whole text and end with a line end: no line is
    // missing from the middle and none is cut.
    EXPECT_EQ(all.compare(0, kept.size(), kept), 0);
    EXPECT_EQ(kept.substr(kept.size() - 2), "\r\n");
    EXPECT_EQ(folder.Listing(), "random.out");
}

TEST(RegularFile, IsCreatedAnewAndNeverOpenedThroughALinkOrAsAnotherKindOfFileOrASecondName)
{
    TempFolder folder;
    const std::string path = folder / "Congress.dvk";
    const std::string other = folder / "other.txt";
    TempFolder::WriteBytes(other, kOld);
    for (const HostileFile& hostile : HostileFiles()) {
        std::filesystem::remove_all(path);
        hostile.plant(path, other);
        std::string error;
        // A refusal is a null stream with the bare reason in error; the words before it are left
        // to the caller.
        EXPECT_EQ(OpenRegularFileForWriting(path, error), nullptr);
        EXPECT_EQ(error, hostile.why);
    }
    EXPECT_EQ(TempFolder::ReadBytes(other), kOld);
    EXPECT_FALSE(std::filesystem::exists(other + ".missing"));

    std::string error;
    // The missing folder is reported and not made.
    EXPECT_EQ(OpenRegularFileForWriting(folder / "missing/Congress.dvk", error), nullptr);
    EXPECT_EQ(error, "its folder does not exist");

    // A file that is there is made anew, empty, with the mode it had.
    std::filesystem::remove_all(path);
    // The first round makes the file, the second finds the first report there and must start over.
    for (const char* text : {"first report\r\n", "second\r\n"}) {
        auto stream = OpenRegularFileForWriting(path, error);
        ASSERT_NE(stream, nullptr) << error;
        // Read while the stream is open and nothing is written yet: opening alone has already
        // emptied the file, so the old report does not survive even if no text follows.
        EXPECT_EQ(TempFolder::ReadBytes(path), "");
        *stream << text;
        stream->flush();
        EXPECT_TRUE(stream->good());
        // What a flush passed is in the file at once, for the editor.
        EXPECT_EQ(TempFolder::ReadBytes(path), text);
        chmod(path.c_str(), 0604);
    }
    EXPECT_EQ(ModeOf(path), 0604u);
    EXPECT_EQ(folder.Listing(), "Congress.dvk other.txt");
}

// A full disk fails the write that passes it; a write that would leave less
// free than the file system keeps is refused whole, so the file ends with the
// last write that fitted. Either sets the bad bit and says why.
TEST(RegularFile, AWriteThatFailsOrWouldFillTheDiskSaysWhyAndEndsTheWriting)
{
    const std::uint64_t size = std::uint64_t{200} << 30;
    for (const bool full : {true, false}) {
        TempFolder folder;
        const std::string path = folder / "Full.dvk";
        std::string error;
        auto stream = OpenRegularFileForWriting(path, error);
        ASSERT_NE(stream, nullptr);
        // Just one of the two is made in a pass, after the file is open, and it stays in force
        // until the pass ends.
        std::optional<SimulatedFullDisk> disk;
        std::optional<LowDiskSpace> space;
        if (full)
            disk.emplace(4);
        else
            space.emplace(SpaceReserve::KeptFree(size) + 5, size);
        // On the full disk "abc" uses 3 of 4 bytes, so one byte of "def" still gets in and the
        // file holds "abcd". Near the reserve it uses 3 of 5, and "def" does not fit in the
        // remaining 2, so nothing of it is written and the file stays "abc".
        stream->write("abc", 3);
        stream->flush();
        EXPECT_TRUE(stream->good());
        stream->write("def", 3);
        stream->flush();
        EXPECT_FALSE(stream->good());
        // One byte would still fit beside the reserve, but the stream is already bad: it must not
        // reach the file, nor change the reason kept from the write that failed.
        stream->write("g", 1);
        EXPECT_EQ(stream->Error(),
                  full ? "No space left on device" : "stopped to keep the disk from filling up, 1.0 GB left");
        EXPECT_EQ(TempFolder::ReadBytes(path), full ? "abcd" : "abc");
    }
}
