// The free space of a file's file system behind an exchangeable source, and the reserve a run's file leaves.
#include "platform/FileSystemSpace.h"

#include <algorithm>
#include <limits>

#include <sys/statvfs.h>

namespace {

constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;

std::function<std::optional<FileSystemSpace>(int)>& Source()
{
    static std::function<std::optional<FileSystemSpace>(int)> source;
    return source;
}

} // namespace

std::optional<FileSystemSpace> FileSystemSpaceOf(int descriptor)
{
    if (const auto& source = Source())
        return source(descriptor);
    struct statvfs figures {};
    if (fstatvfs(descriptor, &figures) != 0)
        return std::nullopt;
    const std::uint64_t unit = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
    return FileSystemSpace{std::uint64_t{figures.f_bavail} * unit, std::uint64_t{figures.f_blocks} * unit};
}

void SetFileSystemSpaceSource(std::function<std::optional<FileSystemSpace>(int descriptor)> source)
{
    Source() = std::move(source);
}

std::uint64_t SpaceReserve::KeptFree(std::uint64_t fileSystemSize)
{
    return fileSystemSize < 20 * kGigabyte ? fileSystemSize / 20 : kGigabyte;
}

std::string SpaceReserve::SpaceText(std::uint64_t bytes)
{
    // Whole numbers only: the user's locale must not turn the point into a comma.
    if (bytes >= kGigabyte)
        return std::to_string(bytes / kGigabyte) + "." + std::to_string(bytes % kGigabyte * 10 / kGigabyte) + " GB";
    return std::to_string(bytes / kMegabyte) + " MB";
}

bool SpaceReserve::Check(int descriptor, std::uint64_t size)
{
    const std::optional<FileSystemSpace> space = FileSystemSpaceOf(descriptor);
    // Some file systems (network and user-space ones) give no figures, or
    // zeros: with nothing to go by the write goes ahead.
    if (!space || space->size == 0) {
        room = std::numeric_limits<std::uint64_t>::max();
        available = 0;
        untilCheck = size < kCheckInterval ? kCheckInterval - size : 0;
        return true;
    }
    available = space->available;
    const std::uint64_t kept = KeptFree(space->size);
    room = available > kept ? available - kept : 0;
    if (size > room)
        return false;
    untilCheck = std::min(size < kCheckInterval ? kCheckInterval - size : 0, room - size);
    return true;
}
