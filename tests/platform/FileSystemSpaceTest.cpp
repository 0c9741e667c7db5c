// The reserve a run's file leaves on its disk: how much, how often it is read, and the space as it is named.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/FileSystemSpace.h"

namespace {

constexpr std::uint64_t kMB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGB = std::uint64_t{1} << 30;

// The free space of the readings, less what the test has written, counting
// the readings; the source is put back when the test ends.
class Readings {
  public:
    explicit Readings(std::optional<FileSystemSpace> space)
    {
        SetFileSystemSpaceSource([this, space](int) {
            ++count;
            auto now = space;
            if (now)
                now->available -= written;
            return now;
        });
    }
    Readings(const Readings&) = delete;
    Readings& operator=(const Readings&) = delete;
    ~Readings() { SetFileSystemSpaceSource({}); }

    int count = 0;
    std::uint64_t written = 0;
};

} // namespace

TEST(SpaceReserve, KeepsOneGigabyteFreeOrFivePercentOfASmallerFileSystem)
{
    EXPECT_EQ(SpaceReserve::KeptFree(500 * kGB), kGB);
    EXPECT_EQ(SpaceReserve::KeptFree(20 * kGB), kGB);
    EXPECT_EQ(SpaceReserve::KeptFree(20 * kGB - 20), kGB - 1);
    EXPECT_EQ(SpaceReserve::KeptFree(10 * kGB), kGB / 2);
    EXPECT_EQ(SpaceReserve::KeptFree(0), 0u);
}

TEST(SpaceReserve, ReadsTheFreeSpaceAtTheFirstWriteAndAfterEvery64Megabytes)
{
    Readings readings(FileSystemSpace{400 * kGB, 1000 * kGB});
    SpaceReserve reserve;
    for (int written = 0; written < 200; ++written) {
        ASSERT_TRUE(reserve.Allows(-1, kMB));
        EXPECT_EQ(readings.count, written / 64 + 1) << written << " MB written";
    }
    // A write larger than the interval is let through when there is room for it.
    EXPECT_TRUE(reserve.Allows(-1, 300 * kMB));
    EXPECT_EQ(readings.count, 5);
}

TEST(SpaceReserve, RefusesTheWriteThatWouldTakeTheFileSystemBelowItsReserve)
{
    const std::uint64_t size = 10 * kGB;
    const std::uint64_t free = SpaceReserve::KeptFree(size) + 10 * kMB;
    Readings readings(FileSystemSpace{free, size});
    SpaceReserve reserve;
    const auto write = [&](std::uint64_t bytes) {
        const bool allowed = reserve.Allows(-1, bytes);
        if (allowed)
            readings.written += bytes;
        return allowed;
    };
    // The first reading's room is used up before the next is taken.
    EXPECT_TRUE(write(6 * kMB));
    EXPECT_TRUE(write(4 * kMB));
    EXPECT_EQ(readings.count, 1);
    EXPECT_FALSE(write(1));
    EXPECT_EQ(readings.count, 2);
    EXPECT_EQ(reserve.Room(), 0u);
    EXPECT_EQ(reserve.Available(), SpaceReserve::KeptFree(size));
    EXPECT_FALSE(SpaceReserve().Allows(-1, 1));
}

TEST(SpaceReserve, AFileSystemThatGivesNoFiguresLetsEveryWriteThrough)
{
    for (const std::optional<FileSystemSpace> space :
         {std::optional<FileSystemSpace>(), std::optional(FileSystemSpace{0, 0})}) {
        Readings readings(space);
        SpaceReserve reserve;
        EXPECT_TRUE(reserve.Allows(-1, 100 * kMB));
        EXPECT_TRUE(reserve.Allows(-1, kMB));
        EXPECT_EQ(readings.count, 2);
    }
}

TEST(SpaceReserve, TheSpaceIsNamedInGigabytesWithTenthsCutOffOrInWholeMegabytes)
{
    EXPECT_EQ(SpaceReserve::SpaceText(kGB), "1.0 GB");
    EXPECT_EQ(SpaceReserve::SpaceText(kGB + kGB / 10 * 4 + kGB / 20), "1.4 GB");
    EXPECT_EQ(SpaceReserve::SpaceText(1536 * kGB), "1536.0 GB");
    EXPECT_EQ(SpaceReserve::SpaceText(kGB - 1), "1023 MB");
    EXPECT_EQ(SpaceReserve::SpaceText(812 * kMB + 5), "812 MB");
    EXPECT_EQ(SpaceReserve::SpaceText(0), "0 MB");
    EXPECT_EQ(SpaceReserve::SpaceText(std::numeric_limits<std::uint64_t>::max()), "17179869183.9 GB");
}

TEST(FileSystemSpace, TheFileSystemsOwnFiguresAreRead)
{
    const int descriptor = 0;
    const std::optional<FileSystemSpace> space = FileSystemSpaceOf(descriptor);
    ASSERT_TRUE(space.has_value());
    EXPECT_LE(space->available, space->size);
    EXPECT_EQ(FileSystemSpaceOf(-1), std::nullopt);
}
