// Reading the lines of a text file, whatever line ends it was written with.
#pragma once

#include <fstream>
#include <istream>
#include <string>

// Hands out the lines of a stream without their line feeds. Every carriage
// return is dropped wherever it stands, so a file reads as if it had none; a
// last line without a line end is a line like any other. A stream that holds
// carriage returns but no line feed at all (as old Macintosh files end their
// lines) has each carriage return read as a line end instead.
class LineReader {
  public:
    explicit LineReader(std::istream& in) : in(&in) {}
    // Opens the file at path, in binary; IsOpen tells whether that worked.
    explicit LineReader(const std::string& path);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool IsOpen() const { return in != nullptr; }

    // line := the next line; false, with line empty, at the end of the input.
    bool Next(std::string& line);

    // How many lines Next has handed out.
    long LineNumber() const { return lines; }

  private:
    std::ifstream file;
    std::istream* in = nullptr;
    long lines = 0;
    // The whole text of a stream whose lines end in carriage returns alone,
    // and where its next line begins.
    std::string returnEnded;
    std::size_t returnEndedAt = 0;
    bool started = false;
};
