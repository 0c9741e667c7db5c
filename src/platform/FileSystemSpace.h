// The free space of the file system a file is written to, read through one place so that tests can set it, and the
// reserve a run's file leaves on it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct FileSystemSpace {
    // Bytes that a process without privileges may still take.
    std::uint64_t available = 0;
    // Bytes of the whole file system.
    std::uint64_t size = 0;
};

// The space of the file system that holds the open file descriptor, from the
// installed source (the file system's own figures by default); no value when
// it cannot be read.
std::optional<FileSystemSpace> FileSystemSpaceOf(int descriptor);

// Replaces the source of the readings; an empty function restores the file
// system's own.
void SetFileSystemSpaceSource(std::function<std::optional<FileSystemSpace>(int descriptor)> source);

// Keeps a file that a run writes from filling its disk, so that everything else
// on that disk goes on working: the free space is read at the first write and
// again once 64 MB more have been written (or the room the last reading left is
// used up), and a write that would leave less than the file system must keep
// free is refused. One file's writes pass through one reserve.
class SpaceReserve {
  public:
    static constexpr std::uint64_t kCheckInterval = std::uint64_t{64} << 20;

    // What a file system of size bytes keeps free: 1 GB, or 5 % of a file
    // system smaller than 20 GB.
    static std::uint64_t KeptFree(std::uint64_t fileSystemSize);

    // Whether size more bytes may be written to descriptor. Between readings
    // the answer costs a comparison.
    bool Allows(int descriptor, std::uint64_t size)
    {
        if (size <= untilCheck) {
            untilCheck -= size;
            return true;
        }
        return Check(descriptor, size);
    }

    // After a refusal: how many bytes the last reading left for writing, and
    // how many the file system had free then.
    std::uint64_t Room() const { return room; }
    std::uint64_t Available() const { return available; }

    // The free space as the program names it: "1.4 GB" from 1 GB up (tenths
    // cut off), else "812 MB".
    static std::string SpaceText(std::uint64_t bytes);

  private:
    bool Check(int descriptor, std::uint64_t size);

    std::uint64_t untilCheck = 0;
    std::uint64_t room = 0;
    std::uint64_t available = 0;
};
