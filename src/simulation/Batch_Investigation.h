// The batch investigation: every case of a random data file investigated silently into the batch results file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "EditObject.h"
#include "ProgressDialog.h"
#include "RandomDataFile.h"
#include "SafeFile.h"

class Dimension;
class Legislature;
class Party;
class Portfolio;

// Reads the cases of a random data file back into the simulation's working
// copy one by one, runs the chosen DDM, strong-party and holdout
// investigations on each without boxes or files of their own, writes one line
// of counts per case into the batch results file and ends with the summary.
// The results file replaces the old one only when it was written whole: a batch
// stopped by Cancel or by a bad record keeps the lines of the cases done; a
// failed write keeps the old file and shows no summary.
class Batch_Investigation {
  public:
    using Tally = std::map<Party*, std::int64_t, BySerial>;

    Batch_Investigation(Legislature* legislature, const std::string* inputFileName, std::int32_t seed,
                        std::int32_t partiesPerCase, std::int32_t caseCount);
    Batch_Investigation(const Batch_Investigation&) = delete;
    Batch_Investigation& operator=(const Batch_Investigation&) = delete;
    virtual ~Batch_Investigation();

    // The whole batch; true when the cases were read to the end of the input or
    // to a bad record and the summary was shown.
    bool Execute();
    // Opens the input and the results, zeroes the tallies and writes the header.
    bool OpenFiles(std::unique_ptr<RandomDataReader>& input, std::unique_ptr<SafeFile>& output);
    // The input's head through its "Batch" line, the seed, the portfolio key and
    // the column headings; false when the input has no "Batch" line.
    bool WriteHeader(RandomDataReader& input, LineSink& output);
    // Reads case caseNumber into the working copy, investigates it, writes its
    // line and tallies it; false at the end of the input or at a bad record.
    bool DoCase(RandomDataReader& input, LineSink& output, std::int64_t caseNumber);
    // The summary text of the tallies, and the dialog that shows it.
    std::string SummaryText() const;
    void ShowSummary();

    // The column heading line of the chosen counts.
    std::string HeadingLine() const;

    Legislature* legislature;
    const std::map<std::string, Party*>* parties;
    const std::map<std::string, Portfolio*>* portfolios;
    const std::map<std::string, Dimension*>* dimensions;
    const std::string* inputFileName;
    std::int32_t partiesPerCase;
    std::int32_t caseCount;
    std::int32_t seed;
    std::string resultsFileName;
    std::unique_ptr<ProgressDialog> progress;
    bool seekDDMs = false;
    bool seekEmptyDDMs = false;
    bool seekStrongs = false;
    bool seekVeryStrongs = false;
    bool seekHoldouts = false;
    // Counts are 64 bits wide; cases without a strong party are counted as
    // cases, not worked out from the strong parties (a case may have two).
    std::int64_t casesDone = 0;
    std::int64_t noStrongCases = 0;
    std::int64_t noStrongWithDDM = 0;
    std::int64_t noStrongWithEmptyDDM = 0;
    Tally strongWithDDM;
    Tally strongWithEmptyDDM;
    Tally strongWithoutDDM;
    Tally veryStrongWithEmptyDDM;
    Tally veryStrongWithoutEmptyDDM;
    Tally holdoutCases;

  private:
    // Puts the results in the file's place; false, after an error box, when a
    // write failed (the old file then stays).
    bool CloseResults(std::unique_ptr<SafeFile>& output);
};
