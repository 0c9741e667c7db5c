// Line sinks, and the file that replaces its target atomically or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
// Any failure, or a SafeFile destroyed without Commit, removes the temporary
// file and leaves the old file as it was. A target that is a symbolic link is
// replaced where the link points, so the link stays.
class SafeFile : public LineSink {
  public:
    explicit SafeFile(const std::string& path);
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile() override;

    // False when the temporary file could not be made (see Error).
    bool IsOpen() const { return fd >= 0; }

    void Write(std::string_view text) override;
    bool Good() const override { return fd >= 0 && error.empty(); }

    // Flushes, closes and renames over the target. False when any step so far
    // failed; the target is then untouched. May be called once.
    bool Commit();

    // Drops everything written; the target is untouched. Nothing after a Commit.
    void Abandon();

    // Why the first failing step failed, such as "cannot write: No space left on
    // device"; empty while all is well.
    const std::string& Error() const { return error; }
    const std::string& Path() const { return target; }

  private:
    bool Flush();
    void Fail(const std::string& what, int errorNumber);

    std::string target;
    std::string temporary;
    std::string buffer;
    std::string error;
    int fd = -1;
    unsigned mode = 0;
    bool committed = false;
};

// For tests: while one exists, the SafeFiles of the process take only this many
// more bytes in all, and every write past them fails as on a full disk.
class SimulatedFullDisk {
  public:
    explicit SimulatedFullDisk(std::uint64_t bytesLeft);
    SimulatedFullDisk(const SimulatedFullDisk&) = delete;
    SimulatedFullDisk& operator=(const SimulatedFullDisk&) = delete;
    ~SimulatedFullDisk();
};
