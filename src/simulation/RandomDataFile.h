// The random data file: its writer (prologue, "Batch" section, cases) and its reader for the batch.
#pragma once

#include <cstdint>
#include <string>

#include "common/LineReader.h"
#include "common/SafeFile.h"

class Legislature;
class Party;

// The prologue and the "Batch" section: the data file's header, the
// legislature's records as the data file has them, two empty lines, "Batch",
// TAB and the number of parties (all of them), and an empty line. True when out
// is still good.
bool WriteRandomDataPrologue(LineSink& out, const Legislature& legislature);
// "* Case # n", the line that opens case n (from 1).
void WriteCaseHeading(LineSink& out, std::uint64_t caseNumber);
// One party's record as the case left it.
void WriteCaseParty(LineSink& out, const Party& party);
// The empty line that closes a case.
void WriteCaseEnd(LineSink& out);

// Reads a random data file back: first its head, copied into the batch results
// file, then the party lines of the cases.
class RandomDataReader {
  public:
    explicit RandomDataReader(const std::string& path) : lines(path) {}
    explicit RandomDataReader(std::istream& in) : lines(in) {}

    bool IsOpen() const { return lines.IsOpen(); }

    // Copies the lines through the first that begins with "Batch" to out, each
    // with a line end. Blank lines are dropped, and every line but the first
    // loses the blanks and TABs it begins with. True when a "Batch" line ended
    // the copy; false when the input ran out first.
    bool CopyHead(LineSink& out);

    // The next line of the cases that carries a record: empty lines, lines of
    // blanks and TABs and comment lines (beginning with "*") are passed over.
    // False at the end of the input.
    bool NextRecordLine(std::string& line);

  private:
    LineReader lines;
    // The first line after the head loses its leading blanks, as the copy left
    // the input at the first character that is not one.
    bool stripNext = false;
};
