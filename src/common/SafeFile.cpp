// Line sinks and the atomic replacement of a file.
#include "common/SafeFile.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes the simulated full disk still takes; no value while none is simulated.
std::optional<std::uint64_t>& BytesLeft()
{
    static std::optional<std::uint64_t> left;
    return left;
}

constexpr std::size_t kFlushSize = 1 << 16;

// The file that the path finally names: a symbolic link is followed, so that
// replacing the file keeps the link.
std::string ResolveTarget(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        const auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec)
            return resolved.string();
    }
    return path;
}

} // namespace

LineSink::~LineSink() = default;

void LineSink::WriteLine(std::string_view text)
{
    Write(text);
    Write("\r\n");
}

SafeFile::SafeFile(const std::string& path) : target(ResolveTarget(path))
{
    const std::filesystem::path full(target);
    const std::filesystem::path folder = full.parent_path();
    std::string pattern =
        (folder.empty() ? std::string() : folder.string() + "/") + "." + full.filename().string() + ".XXXXXX";
    fd = mkstemp(pattern.data());
    if (fd < 0) {
        Fail("cannot create a temporary file in its folder", errno);
        return;
    }
    temporary = pattern;
    // The new file takes the old one's permissions, or those of any new file.
    struct stat old {};
    if (stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, static_cast<mode_t>(mode)) != 0)
        Fail("cannot set the permissions of the temporary file", errno);
}

SafeFile::~SafeFile()
{
    Abandon();
}

void SafeFile::Write(std::string_view text)
{
    if (!Good())
        return;
    buffer.append(text);
    if (buffer.size() >= kFlushSize)
        Flush();
}

bool SafeFile::Flush()
{
    std::size_t done = 0;
    while (done < buffer.size() && Good()) {
        std::size_t size = buffer.size() - done;
        auto& left = BytesLeft();
        if (left && *left < size)
            size = static_cast<std::size_t>(*left);
        if (size == 0) {
            Fail("cannot write", ENOSPC);
            break;
        }
        const ssize_t written = ::write(fd, buffer.data() + done, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot write", errno);
            break;
        }
        if (left)
            *left -= static_cast<std::uint64_t>(written);
        done += static_cast<std::size_t>(written);
    }
    buffer.clear();
    return Good();
}

bool SafeFile::Commit()
{
    if (!Good() || !Flush()) {
        Abandon();
        return false;
    }
    if (fsync(fd) != 0) {
        Fail("cannot write", errno);
        Abandon();
        return false;
    }
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0) {
        Fail("cannot write", errno);
        Abandon();
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        Fail("cannot replace the file", errno);
        Abandon();
        return false;
    }
    temporary.clear();
    committed = true;
    // The rename itself reaches the disk with the folder; a failure here loses nothing.
    const std::string folder = std::filesystem::path(target).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
    return true;
}

void SafeFile::Abandon()
{
    if (committed)
        return;
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!temporary.empty()) {
        ::unlink(temporary.c_str());
        temporary.clear();
    }
    buffer.clear();
    if (error.empty())
        error = "abandoned";
}

void SafeFile::Fail(const std::string& what, int errorNumber)
{
    if (error.empty())
        error = what + ": " + std::system_category().message(errorNumber);
}

SimulatedFullDisk::SimulatedFullDisk(std::uint64_t bytesLeft)
{
    BytesLeft() = bytesLeft;
}

SimulatedFullDisk::~SimulatedFullDisk()
{
    BytesLeft().reset();
}
