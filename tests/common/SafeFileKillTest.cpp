// A save killed at a random moment leaves the old or the new file whole, and the next save no temporary.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "common/SafeFile.h"
#include "support/TempFolder.h"

namespace {

constexpr int kLines = 20000;

std::string LineOf(int generation, int line)
{
    return "generation " + std::to_string(generation) + " line " + std::to_string(line) + " of a file that is saved";
}

// Whole: every line of one generation, in order, and nothing else.
bool IsWhole(const std::string& bytes)
{
    const std::size_t space = bytes.find(' ', 11);
    if (bytes.rfind("generation ", 0) != 0 || space == std::string::npos)
        return false;
    const int generation = std::stoi(bytes.substr(11, space - 11));
    std::string expected;
    for (int i = 0; i < kLines; ++i)
        expected += LineOf(generation, i) + "\r\n";
    return bytes == expected;
}

void Save(const std::string& path, int generation)
{
    SafeFile file(path);
    for (int i = 0; i < kLines; ++i)
        file.WriteLine(LineOf(generation, i));
    file.Commit();
}

// The helper saves the file over and over, telling through the pipe when a
// save begins ("s") and when it has ended ("d"), until it is killed.
[[noreturn]] void SaveForEver(const std::string& path, int reporting, bool namedOnly)
{
    std::unique_ptr<NamedTemporariesOnly> named;
    if (namedOnly)
        named = std::make_unique<NamedTemporariesOnly>();
    for (int generation = 1;; ++generation) {
        if (write(reporting, "s", 1) != 1)
            _exit(1);
        Save(path, generation);
        if (write(reporting, "d", 1) != 1)
            _exit(1);
    }
}

// Reads what the pipe holds now, or waits for one byte when wait is set; the last byte read, or 0.
char LastReport(int reading, bool wait)
{
    char last = 0;
    char bytes[256];
    for (;;) {
        const ssize_t got = read(reading, bytes, wait ? 1 : sizeof bytes);
        if (got > 0) {
            last = bytes[got - 1];
            if (wait)
                return last;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return last;
    }
}

} // namespace

TEST(SafeFileKilled, EveryKillLeavesTheOldOrTheNewFileWholeAndTheNextSaveNoTemporary)
{
    constexpr int kTrials = 30;
    std::mt19937 random(20261222);
    for (const bool namedOnly : {false, true}) {
        TempFolder folder;
        const std::string path = folder / "data.sav";
        Save(path, 0);
        int killedSaves = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            int pipeEnds[2];
            ASSERT_EQ(pipe(pipeEnds), 0);
            const pid_t helper = fork();
            ASSERT_GE(helper, 0);
            if (helper == 0) {
                close(pipeEnds[0]);
                SaveForEver(path, pipeEnds[1], namedOnly);
            }
            close(pipeEnds[1]);
            ASSERT_EQ(LastReport(pipeEnds[0], true), 's');
            usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
            kill(helper, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(helper, &status, 0), helper);
            ASSERT_TRUE(WIFSIGNALED(status));
            // With everything the helper said read, a last "s" is a save it did not finish.
            char last = LastReport(pipeEnds[0], false);
            close(pipeEnds[0]);
            if (last == 0 || last == 's')
                ++killedSaves;
            ASSERT_TRUE(IsWhole(TempFolder::ReadBytes(path))) << "trial " << trial;
        }
        EXPECT_GE(killedSaves, kTrials / 2) << (namedOnly ? "named" : "unnamed");
        Save(path, 0);
        EXPECT_EQ(folder.Listing(), "data.sav") << (namedOnly ? "named" : "unnamed");
        EXPECT_TRUE(IsWhole(TempFolder::ReadBytes(path)));
    }
}
