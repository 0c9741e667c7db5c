// The batch investigation: every case of a random data file investigated silently into the batch results file.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SafeFile.h"
#include "model/EditObject.h"
#include "simulation/ProgressDialog.h"
#include "simulation/RandomDataFile.h"

class Dimension;
class Legislature;
class Party;
class Portfolio;
class WorkAhead;
class prefMap;

// Reads the cases of a random data file back into the simulation's working
// copy one by one, runs the chosen DDM, strong-party and holdout
// investigations on each without boxes or files of their own, writes one line
// of counts per case into the batch results file and ends with the summary.
// The results file replaces the old one only when it was written whole: a batch
// stopped by Cancel or by a bad record keeps the lines of the cases done; a
// failed write keeps the old file and shows no summary.
//
// On a machine with several cores the cases ahead of the one being finished are
// investigated on worker threads, each on a copy of the working legislature as
// its case left it. What a case shows (its notifications) reaches the views when
// the case is finished, in order, on the calling thread; a case that would ask
// the user something, change a preference, or whose views might act, is
// investigated again there, as it would have been without workers. The
// legislature read into is the simulation's working copy, which goes with the
// run: after an early end it may hold cases read ahead.
class Batch_Investigation {
  public:
    using Tally = std::map<Party*, std::int64_t, BySerial>;

    // What the investigations of one case found; parties are those of the
    // legislature investigated.
    struct CaseFindings {
        std::int64_t ddmCount = 0;
        std::int64_t emptyDDMCount = 0;
        std::int64_t strongCount = 0;
        std::vector<Party*> strongParties;
        std::vector<Party*> veryStrongParties;
        std::int64_t holdoutCount = 0;
        std::vector<Party*> holdoutParties;
    };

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
    // DoCase with the cases after it investigated ahead where workers are.
    bool NextCase(RandomDataReader& input, LineSink& output, std::int64_t caseNumber);
    // The chosen investigations of the legislature, silently; several threads
    // may investigate copies at once. Virtual for measurements that put other
    // investigations in their place.
    virtual CaseFindings InvestigateCase(Legislature* subject) const;
    // The notifications the investigations of a case send: views that only
    // watch these let cases be investigated on workers.
    static const std::vector<int>& NotificationCodes();
    // Writes the case's line and adds its findings to the tallies.
    void RecordCase(std::int64_t caseNumber, const CaseFindings& findings, LineSink& output);

    // How reading a case's lines into the working copy went.
    enum class CaseRead { Applied, Failed, WouldSpeak };
    // Reads one case's party lines into the working copy, each checked as it
    // comes: Failed, after its box, at a line that ends the batch. A dry run
    // changes and shows nothing and answers WouldSpeak where reading would show a box.
    CaseRead ReadCase(const std::vector<std::string>& lines, bool dryRun);
    // The next case's party lines; false when the input ended inside it or before it.
    bool ReadCaseLines(RandomDataReader& input, std::vector<std::string>& lines) const;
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
    // Cases whose findings on a worker stood (the others were investigated on the calling thread).
    std::int64_t casesFromWorkers = 0;
    // The same over every batch the process has run, for batches run inside
    // something else (a simulation) whose batch object is not at hand.
    static std::int64_t CasesFromWorkersSoFar();

  private:
    // A case investigated ahead on a worker.
    struct AheadCase;
    // A case's lines cut into fields and their loci read, as reading them needs.
    struct CaseText;

    // ReadCase of lines already cut: what reading them changes and shows.
    CaseRead ApplyCase(const CaseText& text, bool dryRun);

    // Puts the results in the file's place; false, after an error box, when a
    // write failed (the old file then stays).
    bool CloseResults(std::unique_ptr<SafeFile>& output);
    // DoCase's reading into the working copy, investigation and line, for lines read.
    bool CaseInTurn(const std::vector<std::string>& lines, bool whole, LineSink& output, std::int64_t caseNumber);
    // Reads and hands to the workers the cases whose reading shows nothing,
    // up to the window; stops at a case that must be read in its turn.
    void LookAhead(RandomDataReader& input);
    // Finishes the oldest case ahead: its notifications, or its investigation
    // again here when what the worker did may not stand.
    void FinishAhead(AheadCase& ahead, LineSink& output, std::int64_t caseNumber);
    // Workers go first (they read the cases ahead), then the cases.
    void StopLookingAhead();

    std::unique_ptr<WorkAhead> workers;
    std::deque<std::unique_ptr<AheadCase>> ahead;
    // Cases finished whose findings stood, for the cases ahead to take over
    // with their copies: reading into a copy again costs less than making one.
    std::vector<std::unique_ptr<AheadCase>> spareCases;
    // The preferences the last case ahead was handed, shared while they stay the same.
    std::shared_ptr<const prefMap> handedPreferences;
    std::size_t window = 0;
    // A case read from the input and not yet read into the working copy.
    std::optional<std::vector<std::string>> held;
    bool heldWhole = false;
    // The lines and text of the case read in its turn, kept for the next.
    std::vector<std::string> turnLines;
    std::unique_ptr<CaseText> turnText;
    bool inputDone = false;
};
