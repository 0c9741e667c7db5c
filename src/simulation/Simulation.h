// One simulation run: setup, seed, cases into the random data file, statistics, then the batch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/SafeFile.h"
#include "simulation/SummaryStatistics.h"

class Dimension;
class Legislature;
class Party;

// Carries one run on a detached working copy of a legislature, so that neither
// the legislature nor its document is ever changed by it. Constructed, Run
// once, destroyed.
class Simulation {
  public:
    // Copies source (detached) and takes the case count, the random data file's
    // name and the normalise flag from the preferences of "Simulations".
    explicit Simulation(Legislature* source);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;
    virtual ~Simulation();

    // The whole run: true when it reached the batch investigation. A legislature
    // no batch can run on is refused first, with one box and nothing written.
    // The random data file takes the place of the old one when the cases stop,
    // completed or not (a stopped run keeps the cases it completed), and only
    // then are the statistics shown; a failed write keeps the old file.
    bool Run();
    // The seed (asked before any file is touched), then the random data file
    // (emptied), the generator and the evaluator's value tables.
    bool Initialise();
    // The prologue and every case, with the progress gauge and its Cancel.
    bool RunCases();
    // The "Summary Statistics" dialog.
    void ShowStatistics();
    // One case: weights, their normalisation, then positions, saliences and the
    // party records, drawing from the generator in that order. False when an
    // equation fails; what was stored and written before it stays.
    bool GenerateCase(bool gatherStats);

    // The equation that applies to a party (and dimension) of the working copy,
    // in the evaluator's form.
    bool GetWeightEquation(std::string& text, Party* party) const;
    bool GetPositionEquation(std::string& text, Party* party, Dimension* dimension) const;
    bool GetSalienceEquation(std::string& text, Party* party, Dimension* dimension) const;

    // The random data file, replaced whole when it is closed; null before
    // Initialise opens it and after it is closed.
    std::unique_ptr<SafeFile> dataStream;
    std::unique_ptr<Legislature> workingCopy;
    std::uint32_t caseCount = 0;
    std::string dataFileName;
    bool normalise = false;
    std::uint32_t seed = 0;
    SummaryStatistics statistics;

  private:
    // Puts what was written in the file's place; false, after an error box, when
    // a write failed, and the old file then stays.
    bool CloseDataFile();
    // The master rule of the model for every value a case stores.
    void StoreSeats(Party& party, std::int64_t seats);
};

// The seat count of a generated weight: truncated toward zero and held to the
// 32-bit range; a value that is not a number gives 0.
std::int32_t SeatsOfWeight(double value);

// The manual seed as typed: a decimal unsigned number, blanks around it allowed.
bool ParseSeed(const std::string& text, std::uint32_t& seed);
