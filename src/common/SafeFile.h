// Line sinks, the file that replaces its target atomically or not at all, and the regular files a run writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/FileSystemSpace.h"

// A destination of text. Once a write has failed, nothing more is written and
// Good stays false, so a writer may write everything and test once at the end.
class LineSink {
  public:
    virtual ~LineSink();
    // Appends text as it stands.
    virtual void Write(std::string_view text) = 0;
    virtual bool Good() const = 0;
    // text and the line end of every file the program writes.
    void WriteLine(std::string_view text);
};

// Collects the text in memory; never fails.
class StringSink : public LineSink {
  public:
    void Write(std::string_view text) override { text_.append(text); }
    bool Good() const override { return true; }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// Writes a new version of a file beside it and puts it in the file's place only
// when everything went well: a temporary file in the same folder takes every
// write (each one checked), is flushed to the disk and renamed over the target.
// Any failure, or a SafeFile destroyed without Commit, leaves the old file as it
// was and no temporary behind.
//
// The temporary has no name until the commit where the file system allows it,
// so a save that is killed leaves nothing; otherwise, or when killed in the
// moment between naming and renaming, it leaves a hidden file named after the
// target, which the next save of that file removes. A save holds a lock on its
// temporary for as long as it lives, and the removal passes over locked ones.
// The temporary's name keeps within the folder's limit however long the
// target's is. The new file takes the old one's mode, less the set-user-ID and
// set-group-ID bits, and its owner and group where the process may give them.
class SafeFile : public LineSink {
  public:
    enum class Target {
        // A data file: a target that is a symbolic link is replaced where the
        // link points, so the link stays, and a link that names nothing makes
        // the file it names. A target that is anything but a regular file (a
        // named pipe, a device, a socket, a folder, links that lead round in a
        // loop) is refused.
        FollowLinks,
        // A file a run writes: a target that is a symbolic link, anything but a
        // regular file, or a file with more than one name (a hard link) is
        // refused, as a file that cannot be opened. Its writes stop before the
        // disk fills up (see SpaceReserve), and what was written up to the
        // stop is still put in place.
        RegularFileOnly,
    };

    explicit SafeFile(const std::string& path, Target kind = Target::FollowLinks);
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile() override;

    // False when the temporary file could not be made or the target was
    // refused (see Error).
    bool IsOpen() const { return fd >= 0; }

    void Write(std::string_view text) override;
    bool Good() const override { return fd >= 0 && error.empty(); }

    // Flushes, closes and renames over the target. False when any step so far
    // failed; the target is then untouched. After a stop for space, though,
    // the whole lines written before the stop take the target's place, and the
    // answer is false all the same. May be called once.
    bool Commit();

    // Whether writing stopped because the disk was close to full; Error then
    // says how much space was left.
    bool StoppedForSpace() const { return stoppedForSpace; }

    // Drops everything written; the target is untouched. Nothing after a Commit.
    void Abandon();

    // Why the first failing step failed, such as "cannot write: No space left on
    // device"; empty while all is well.
    const std::string& Error() const { return error; }
    const std::string& Path() const { return target; }

    // The fixed part of the temporaries' names of a file called fileName, in a
    // folder whose names may hold nameMax bytes: six characters complete it.
    static std::string TemporaryPrefix(const std::string& fileName, long nameMax);

  private:
    bool Flush();
    void Fail(const std::string& what, int errorNumber);
    // Creates and locks the temporary: unnamed where the file system allows it.
    bool CreateTemporary();
    // Gives the unnamed temporary its name, locked as it is.
    bool NameTemporary();
    // Removes the temporaries that earlier saves of the target left, passing
    // over those that a live save holds.
    void RemoveLeftovers() const;

    std::string target;
    std::string folder; // "." for the current folder
    std::string prefix;
    std::string temporary; // empty while the temporary has no name
    std::string buffer;
    std::string error;
    int fd = -1;
    bool committed = false;
    bool stoppedForSpace = false;
    std::optional<SpaceReserve> reserve;
};

class RegularFileBuffer;

// A regular file that a run writes in place (see OpenRegularFileForWriting).
// Every write goes to the file at once, through SimulatedFullDisk as SafeFile's
// do, and stops before the disk fills up (see SpaceReserve); a failed or
// refused write sets the bad bit and writes nothing of its text.
class RegularFile : public std::ostream {
  public:
    // Writes to descriptor; replaced, when not -1, is the open file whose name
    // it took, closed (and so freed) while the run goes on.
    explicit RegularFile(int descriptor, int replaced = -1);
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile() override;

    // Why the first failed write failed, such as "No space left on device";
    // empty while all is well.
    const std::string& Error() const;

  private:
    std::unique_ptr<RegularFileBuffer> buffer;
};

// Makes an empty file at path and opens it for writing in place, as the results
// of an investigation are written while the user may read them. A file already
// there is removed and made anew (with its mode, and its owner where the
// process may give it), or emptied where it may not be removed; it is opened
// first, so that a file the user may not write stays as it is. Nothing is
// opened through a symbolic link, nor anything but a regular file, nor a file
// with more than one name, so that a link planted in a shared folder never has
// another file written or emptied. Null, with error saying why, when the file
// cannot be opened so.
std::unique_ptr<RegularFile> OpenRegularFileForWriting(const std::string& path, std::string& error);

// For tests: while one exists, the SafeFiles and regular files of the process
// take only this many more bytes in all, and every write past them fails as on
// a full disk.
class SimulatedFullDisk {
  public:
    explicit SimulatedFullDisk(std::uint64_t bytesLeft);
    SimulatedFullDisk(const SimulatedFullDisk&) = delete;
    SimulatedFullDisk& operator=(const SimulatedFullDisk&) = delete;
    ~SimulatedFullDisk();
};

// For tests: while one exists, SafeFiles use a named temporary from the start,
// as on a file system that has no unnamed files.
class NamedTemporariesOnly {
  public:
    NamedTemporariesOnly();
    NamedTemporariesOnly(const NamedTemporariesOnly&) = delete;
    NamedTemporariesOnly& operator=(const NamedTemporariesOnly&) = delete;
    ~NamedTemporariesOnly();
};
