// Line sinks, the atomic replacement of a file, and the regular files a run writes.
#include "common/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <streambuf>
#include <system_error>
#include <thread>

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

// What kind of file mode describes, for a refusal: "a named pipe"; empty for a regular file.
std::string KindOfFile(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something else";
}

// Why a file a run writes may not be written where st describes it, or "".
std::string RunFileRefusal(const struct stat& st)
{
    if (const std::string kind = KindOfFile(st.st_mode); !kind.empty())
        return "it is " + kind + ", not a regular file";
    // Written in place, it would change the file of its other name too.
    if (st.st_nlink > 1)
        return "it has more than one name (a hard link)";
    return {};
}

// The file that the path finally names: symbolic links are followed, so that
// replacing the file keeps them, even to a file that does not exist yet. Sets
// refusal when the path names something that must not be replaced.
std::string ResolveTarget(const std::string& path, std::string& refusal)
{
    // As many links as the system itself follows in one path.
    constexpr int kLinkHops = 40;
    std::filesystem::path at(path);
    for (int hop = 0; hop <= kLinkHops; ++hop) {
        struct stat st {};
        // Any other failure shows, with its reason, where the file is made.
        if (lstat(at.c_str(), &st) != 0) {
            if (errno == ELOOP)
                refusal = "cannot replace it: its symbolic links lead round in a loop";
            return at.string();
        }
        if (!S_ISLNK(st.st_mode)) {
            if (const std::string kind = KindOfFile(st.st_mode); !kind.empty())
                refusal = "cannot replace it: it is " + kind + ", not a regular file";
            return at.string();
        }
        std::error_code ec;
        const std::filesystem::path named = std::filesystem::read_symlink(at, ec);
        if (ec)
            return at.string();
        at = named.is_absolute() ? named : at.parent_path() / named;
    }
    refusal = "cannot replace it: its symbolic links lead round in a loop";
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

// Gives the file of descriptor the old file's owner, group and mode (less the
// set-ID bits), or with no old file the mode a new file gets; 0, or the errno of
// the mode that could not be set.
int TakeOver(int descriptor, const struct stat* old)
{
    mode_t mode = 0;
    if (old) {
        // The owner first, since giving a file away may clear its set-ID bits;
        // a process that may not give the owner may still give the group.
        if (fchown(descriptor, old->st_uid, old->st_gid) != 0)
            (void)!fchown(descriptor, static_cast<uid_t>(-1), old->st_gid);
        // A file written by someone else must not run with its owner's rights.
        mode = old->st_mode & 07777 & ~(S_ISUID | S_ISGID);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    return fchmod(descriptor, mode) == 0 ? 0 : errno;
}

std::string SystemMessage(int errorNumber)
{
    return std::system_category().message(errorNumber);
}

std::string SpaceStopText(const SpaceReserve& reserve)
{
    return "stopped to keep the disk from filling up, " + SpaceReserve::SpaceText(reserve.Available()) + " left";
}

} // namespace

// An output buffer straight onto a regular file: each piece is written at once,
// so the file holds whatever a flush has passed and a failure shows at once.
class RegularFileBuffer : public std::streambuf {
  public:
    // replaced, when not -1, is the open file whose name the new file took.
    RegularFileBuffer(int descriptor_, int replaced) : descriptor(descriptor_)
    {
        // Its last close frees its blocks and its pages, tens of milliseconds
        // for a large report: done beside the run rather than before it.
        if (replaced >= 0)
            release = std::thread([replaced] { ::close(replaced); });
    }
    RegularFileBuffer(const RegularFileBuffer&) = delete;
    RegularFileBuffer& operator=(const RegularFileBuffer&) = delete;
    ~RegularFileBuffer() override
    {
        if (release.joinable())
            release.join();
        ::close(descriptor);
    }

    const std::string& Error() const { return error; }

  protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override
    {
        if (!error.empty() || size <= 0)
            return error.empty() ? size : 0;
        const auto bytes = static_cast<std::size_t>(size);
        // A piece is refused whole, so the file ends where a report does.
        if (!reserve.Allows(descriptor, bytes))
            error = SpaceStopText(reserve);
        else if (!WriteAll(descriptor, data, bytes))
            error = SystemMessage(errno);
        return error.empty() ? size : 0;
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return error.empty() ? traits_type::not_eof(c) : traits_type::eof();
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }
    int sync() override { return error.empty() ? 0 : -1; }

  private:
    int descriptor;
    SpaceReserve reserve;
    std::string error;
    std::thread release;
};

RegularFile::RegularFile(int descriptor, int replaced)
    : std::ostream(nullptr), buffer(std::make_unique<RegularFileBuffer>(descriptor, replaced))
{
    rdbuf(buffer.get());
}

RegularFile::~RegularFile() = default;

const std::string& RegularFile::Error() const
{
    return buffer->Error();
}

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

SafeFile::SafeFile(const std::string& path, Target kind) : target(path)
{
    std::string refusal;
    if (kind == Target::FollowLinks)
        target = ResolveTarget(path, refusal);
    if (!refusal.empty()) {
        error = refusal;
        return;
    }
    const std::filesystem::path full(target);
    folder = full.parent_path().string();
    if (folder.empty())
        folder = ".";

    struct stat old {};
    bool existed = false;
    if (kind == Target::RegularFileOnly) {
        reserve.emplace();
        if (lstat(target.c_str(), &old) == 0) {
            if (const std::string why = RunFileRefusal(old); !why.empty()) {
                error = "cannot open the file: " + why;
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
    if (const int failed = TakeOver(fd, existed ? &old : nullptr))
        Fail("cannot set the permissions of the temporary file", failed);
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
    if (Good() && reserve && !reserve->Allows(fd, buffer.size())) {
        // What fits is written up to a line end, so that the file ends with a
        // whole line: the last within the room, else the end of the line that
        // earlier writes began.
        const std::string_view pending(buffer);
        std::size_t end =
            pending.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(reserve->Room(), pending.size())))
                .rfind('\n');
        if (end == std::string_view::npos)
            end = pending.find('\n');
        if (end != std::string_view::npos && !WriteAll(fd, buffer.data(), end + 1))
            Fail("cannot write", errno);
        else if (error.empty()) {
            error = "cannot write: " + SpaceStopText(*reserve);
            stoppedForSpace = true;
        }
    }
    if (Good() && !WriteAll(fd, buffer.data(), buffer.size()))
        Fail("cannot write", errno);
    buffer.clear();
    return Good();
}

bool SafeFile::Commit()
{
    // A run stopped for space keeps what it wrote before the stop: the steps
    // below then report their own failures, and the stop once they are done.
    if (Good())
        Flush();
    std::string stop;
    if (stoppedForSpace && fd >= 0) {
        stop = std::move(error);
        error.clear();
    } else if (!Good()) {
        Abandon();
        return false;
    }
    if (SyncToDisk(fd) != 0)
        Fail("cannot write", errno);
    // The temporary stays open, and so locked, until it has taken the target's
    // place; a temporary that cannot be named says why itself.
    else if ((!temporary.empty() || NameTemporary()) && std::rename(temporary.c_str(), target.c_str()) != 0)
        Fail("cannot replace the file", errno);
    if (!error.empty()) {
        stoppedForSpace = false;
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
    if (stop.empty())
        return true;
    error = std::move(stop);
    return false;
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

std::unique_ptr<RegularFile> OpenRegularFileForWriting(const std::string& path, std::string& error)
{
    // Nothing is followed or waited for: no last link, no named pipe or device
    // opened until the file is known to be regular. Another process may change
    // the name meanwhile; each attempt starts from what the name holds then.
    constexpr int kAttempts = 10;
    constexpr int kNewFile = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat named {};
        if (lstat(path.c_str(), &named) != 0) {
            if (errno != ENOENT) {
                error = SystemMessage(errno);
                return nullptr;
            }
            const int made = ::open(path.c_str(), kNewFile, 0666);
            if (made >= 0)
                return std::make_unique<RegularFile>(made);
            if (errno == EEXIST)
                continue;
            error = errno == ENOENT ? "its folder does not exist" : SystemMessage(errno);
            return nullptr;
        }
        if (std::string why = RunFileRefusal(named); !why.empty()) {
            error = std::move(why);
            return nullptr;
        }
        const int old = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (old < 0) {
            if (errno == ENOENT || errno == ELOOP || errno == ENXIO)
                continue;
            error = SystemMessage(errno);
            return nullptr;
        }
        struct stat opened {};
        if (fstat(old, &opened) != 0 || !SameFile(named, opened) || !RunFileRefusal(opened).empty()) {
            ::close(old);
            continue;
        }
        // The old file goes and a new one takes its name: emptying it instead
        // would have ext4 write the new content out at its close, as it does
        // for every file it sees truncated and rewritten. An empty file is used
        // as it is, and one that may not be removed (in a folder of others'
        // files) is emptied in place.
        if (opened.st_size == 0 || ::unlink(path.c_str()) != 0) {
            const int flags = fcntl(old, F_GETFL);
            if ((opened.st_size != 0 && ftruncate(old, 0) != 0) || flags < 0 ||
                fcntl(old, F_SETFL, flags & ~O_NONBLOCK) != 0) {
                error = SystemMessage(errno);
                ::close(old);
                return nullptr;
            }
            return std::make_unique<RegularFile>(old);
        }
        const int made = ::open(path.c_str(), kNewFile, 0666);
        if (made < 0) {
            const int why = errno;
            ::close(old);
            if (why == EEXIST)
                continue;
            error = SystemMessage(why);
            return nullptr;
        }
        // The user's file as it was, but empty: its mode, and its owner where
        // the process may give it.
        TakeOver(made, &opened);
        return std::make_unique<RegularFile>(made, old);
    }
    error = "it kept changing while it was being opened";
    return nullptr;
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
