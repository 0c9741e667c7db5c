// What a shared folder may hold in the place of a file a run writes, and a disk with little room left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One thing planted at a path instead of a regular file of its own: a link
// to another file, a link that names nothing, a folder, a named pipe, a
// second name of another file. why is the reason a refusal gives.
struct HostileFile {
    std::function<void(const std::string& path, const std::string& other)> plant;
    const char* why;
};
const std::vector<HostileFile>& HostileFiles();

// While one lives, the file system of every file written has available bytes
// free of size, less what the file being written holds; the file system's own
// figures come back when it goes.
class LowDiskSpace {
  public:
    LowDiskSpace(std::uint64_t available, std::uint64_t size);
    LowDiskSpace(const LowDiskSpace&) = delete;
    LowDiskSpace& operator=(const LowDiskSpace&) = delete;
    ~LowDiskSpace();
};
