// Line sinks, the atomic replacement of a file, and the regular files a run writes.
#include "common/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <streambuf>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes the simulated full disk still takes; no value while none is simulated.
std::optional<std::uint64_t>& BytesLeft()
{
    static std::optional<std::uint64_t> left;
    return left;
}

bool& NamedOnly()
{
    static bool named = false;
    return named;
}

constexpr std::size_t kFlushSize = 1 << 16;
constexpr int kNameAttempts = 100;
constexpr char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 6;

// Writing to the disk has its cost only where a crash could lose a file; the
// fuzz build replays thousands of saves a second and never keeps one.
int SyncToDisk(int descriptor)
{
#ifdef DORVAK_FUZZ_BUILD
    (void)descriptor;
    return 0;
#else
    return fsync(descriptor);
#endif
}

// Writes all of data, within the simulated full disk; false with errno set.
bool WriteAll(int descriptor, const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        std::size_t chunk = size - done;
        auto& left = BytesLeft();
        if (left && *left < chunk)
            chunk = static_cast<std::size_t>(*left);
        if (chunk == 0) {
            errno = ENOSPC;
            return false;
        }
        const ssize_t written = ::write(descriptor, data + done, chunk);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (left)
            *left -= static_cast<std::uint64_t>(written);
        done += static_cast<std::size_t>(written);
    }
    return true;
}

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

std::string RandomSuffix()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kNameCharacters - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        suffix += kNameCharacters[pick(generator)];
    return suffix;
}

bool IsSuffix(std::string_view text)
{
    if (text.size() != kSuffixLength)
        return false;
    for (const char c : text)
        if (std::string_view(kNameCharacters).find(c) == std::string_view::npos)
            return false;
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// An output buffer straight onto a regular file: each piece is written at once,
// so the file holds whatever a flush has passed and a failure shows at once.
class RegularFileBuffer : public std::streambuf {
  public:
    explicit RegularFileBuffer(int descriptor_) : descriptor(descriptor_) {}
    RegularFileBuffer(const RegularFileBuffer&) = delete;
    RegularFileBuffer& operator=(const RegularFileBuffer&) = delete;
    ~RegularFileBuffer() override { ::close(descriptor); }

  protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override
    {
        if (failed || size <= 0)
            return failed ? 0 : size;
        failed = !WriteAll(descriptor, data, static_cast<std::size_t>(size));
        return failed ? 0 : size;
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return failed ? traits_type::eof() : traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }
    int sync() override { return failed ? -1 : 0; }

  private:
    int descriptor;
    bool failed = false;
};

class RegularFileStream : public std::ostream {
  public:
    explicit RegularFileStream(int descriptor) : std::ostream(nullptr), buffer(descriptor) { rdbuf(&buffer); }

  private:
    RegularFileBuffer buffer;
};

} // namespace

LineSink::~LineSink() = default;

void LineSink::WriteLine(std::string_view text)
{
    Write(text);
    Write("\r\n");
}

std::string SafeFile::TemporaryPrefix(const std::string& fileName, long nameMax)
{
    const std::string whole = "." + fileName + ".";
    if (nameMax <= 0 || whole.size() + kSuffixLength <= static_cast<std::size_t>(nameMax))
        return whole;
    // Too long for the folder: the start of the name and a hash of all of it,
    // so that the temporaries of two long names that begin alike stay apart.
    std::uint32_t hash = 2166136261u;
    for (const char c : fileName)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    const std::size_t fixed = 1 + 1 + 8 + 1 + kSuffixLength; // ".", "~", the hash, ".", the suffix
    const std::size_t kept = static_cast<std::size_t>(nameMax) > fixed ? static_cast<std::size_t>(nameMax) - fixed : 0;
    return "." + fileName.substr(0, kept) + "~" + hex + ".";
}

SafeFile::SafeFile(const std::string& path, Target kind)
    : target(kind == Target::FollowLinks ? ResolveTarget(path) : path)
{
    const std::filesystem::path full(target);
    folder = full.parent_path().string();
    if (folder.empty())
        folder = ".";

    struct stat old {};
    bool existed = false;
    if (kind == Target::RegularFileOnly) {
        if (lstat(target.c_str(), &old) == 0) {
            if (!S_ISREG(old.st_mode)) {
                error = "cannot open the file: it is not a regular file";
                return;
            }
            existed = true;
        } else if (errno != ENOENT) {
            Fail("cannot open the file", errno);
            return;
        }
    } else {
        existed = stat(target.c_str(), &old) == 0;
    }

    const long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    prefix = TemporaryPrefix(full.filename().string(), nameMax > 0 ? nameMax : 255);
    RemoveLeftovers();
    if (!CreateTemporary())
        return;
    TakeOver(existed, old.st_mode, old.st_uid, old.st_gid);
}

SafeFile::~SafeFile()
{
    Abandon();
}

bool SafeFile::CreateTemporary()
{
    // An unnamed file needs /proc to be given its name at the commit.
    if (!NamedOnly() && access("/proc/self/fd", X_OK) == 0) {
        fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            ::close(fd);
            fd = -1;
        }
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = folder + "/" + prefix + "XXXXXX";
        const int made = mkostemp(name.data(), O_CLOEXEC);
        if (made < 0) {
            Fail("cannot create a temporary file in its folder", errno);
            return false;
        }
        // Between its making and its lock another save may have taken the new
        // file for a leftover and removed it: then it is tried again.
        struct stat mine {};
        struct stat named {};
        if (flock(made, LOCK_EX | LOCK_NB) == 0 && fstat(made, &mine) == 0 && lstat(name.c_str(), &named) == 0 &&
            SameFile(mine, named)) {
            fd = made;
            temporary = name;
            return true;
        }
        ::close(made);
    }
    Fail("cannot create a temporary file in its folder", EEXIST);
    return false;
}

bool SafeFile::NameTemporary()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = folder + "/" + prefix + RandomSuffix();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary = name;
            return true;
        }
        if (errno == EEXIST)
            continue;
        // Without /proc a process that may read every folder can still link it.
        if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
            temporary = name;
            return true;
        }
        if (errno != EEXIST) {
            Fail("cannot name the temporary file", errno);
            return false;
        }
    }
    Fail("cannot name the temporary file", EEXIST);
    return false;
}

void SafeFile::RemoveLeftovers() const
{
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    const int dirFd = dirfd(directory);
    while (const dirent* entry = readdir(directory)) {
        const std::string_view name(entry->d_name);
        if (name.size() != prefix.size() + kSuffixLength || name.substr(0, prefix.size()) != prefix ||
            !IsSuffix(name.substr(prefix.size())))
            continue;
        const int leftover = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (leftover < 0)
            continue;
        // A live save holds the lock on its temporary; only what no one holds goes,
        // and only while the name still leads to the file that was locked.
        struct stat locked {};
        struct stat now {};
        if (fstat(leftover, &locked) == 0 && S_ISREG(locked.st_mode) && flock(leftover, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirFd, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(locked, now))
            unlinkat(dirFd, entry->d_name, 0);
        ::close(leftover);
    }
    closedir(directory);
}

bool SafeFile::TakeOver(bool existed, unsigned oldMode, unsigned oldOwner, unsigned oldGroup)
{
    mode_t mode = 0;
    if (existed) {
        // The owner first, since giving a file away may clear its set-ID bits;
        // a process that may not give the owner may still give the group.
        if (fchown(fd, static_cast<uid_t>(oldOwner), static_cast<gid_t>(oldGroup)) != 0)
            (void)!fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(oldGroup));
        // A file written by someone else must not run with its owner's rights.
        mode = static_cast<mode_t>(oldMode & 07777 & ~(S_ISUID | S_ISGID));
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0) {
        Fail("cannot set the permissions of the temporary file", errno);
        return false;
    }
    return true;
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
    if (Good() && !WriteAll(fd, buffer.data(), buffer.size()))
        Fail("cannot write", errno);
    buffer.clear();
    return Good();
}

bool SafeFile::Commit()
{
    if (!Good() || !Flush()) {
        Abandon();
        return false;
    }
    if (SyncToDisk(fd) != 0) {
        Fail("cannot write", errno);
        Abandon();
        return false;
    }
    // The temporary stays open, and so locked, until it has taken the target's place.
    if (temporary.empty() && !NameTemporary()) {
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
    // Everything is on the disk already; closing cannot lose it.
    ::close(fd);
    fd = -1;
    // The rename itself reaches the disk with the folder; a failure here loses nothing.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        SyncToDisk(dir);
        ::close(dir);
    }
    return true;
}

void SafeFile::Abandon()
{
    if (committed)
        return;
    // The name goes while the lock is still held, so no one else sees it unlocked.
    if (!temporary.empty()) {
        ::unlink(temporary.c_str());
        temporary.clear();
    }
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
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

std::unique_ptr<std::ostream> OpenRegularFileForWriting(const std::string& path)
{
    // Not following the last link, and not blocking on a FIFO or a device, until
    // the file is known to be regular; only then is it emptied. An empty file is
    // left as it is: ext4 takes any truncation for a file being replaced and
    // writes the whole new content out when the file is closed.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    struct stat st {};
    const int flags = fcntl(descriptor, F_GETFL);
    if (fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_size != 0 && ftruncate(descriptor, 0) != 0) ||
        flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<RegularFileStream>(descriptor);
}

SimulatedFullDisk::SimulatedFullDisk(std::uint64_t bytesLeft)
{
    BytesLeft() = bytesLeft;
}

SimulatedFullDisk::~SimulatedFullDisk()
{
    BytesLeft().reset();
}

NamedTemporariesOnly::NamedTemporariesOnly()
{
    NamedOnly() = true;
}

NamedTemporariesOnly::~NamedTemporariesOnly()
{
    NamedOnly() = false;
}
