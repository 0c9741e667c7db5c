// What a shared folder may hold in a file's place, and a disk with little room left.
#include "support/HostileFiles.h"

#include <filesystem>
#include <stdexcept>

#include <sys/stat.h>

#include "platform/FileSystemSpace.h"

// Sets up file trouble for tests: a table of actions that each plant an obstacle at a path, paired
// with the refusal expected, and an object that replaces the source of free-space figures while it
// lives.
const std::vector<HostileFile>& HostileFiles()
{
    namespace fs = std::filesystem;
    static const std::vector<HostileFile> files = {
        {[](const std::string& path, const std::string& other) { fs::create_symlink(other, path); },
         "it is a symbolic link, not a regular file"},
        {[](const std::string& path, const std::string& other) { fs::create_symlink(other + ".missing", path); },
         "it is a symbolic link, not a regular file"},
        {[](const std::string& path, const std::string&) { fs::create_directory(path); },
         "it is a folder, not a regular file"},
        // Without a reader: opening it for writing must not wait for one.
        {[](const std::string& path, const std::string&) {
             if (mkfifo(path.c_str(), 0600) != 0)
                 throw std::runtime_error("cannot make a named pipe");
         },
         "it is a named pipe, not a regular file"},
        {[](const std::string& path, const std::string& other) { fs::create_hard_link(other, path); },
         "it has more than one name (a hard link)"},
    };
    return files;
}

LowDiskSpace::LowDiskSpace(std::uint64_t available, std::uint64_t size)
{
    // The figures are captured by value because the function outlives this constructor. With 1000
    // bytes available and 300 already in the file, it reports 700, so space shrinks as the file
    // grows.
    SetFileSystemSpaceSource([available, size](int descriptor) {
        struct stat st {};
        fstat(descriptor, &st);
        return FileSystemSpace{available - static_cast<std::uint64_t>(st.st_size), size};
    });
}

LowDiskSpace::~LowDiskSpace()
{
    // Installs an empty source, not the one found at construction, so objects of this class do not
    // nest.
    SetFileSystemSpaceSource({});
}
