// Small legislatures built in code, the preferences the investigations read, and the log they write to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "investigation/Investigation.h"
#include "model/Legislature.h"
#include "support/CleanProcessState.h"
#include "support/LegislatureBuilder.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "support/SteppingClock.h"
#include "support/TempFolder.h"
#include "support/TestPreferences.h"
#include "support/TextDifference.h"

// A legislature owned by the test, in a document with one recording view.
class TestLegislature : public LegislatureBuilder {
  public:
    TestLegislature(ScriptedServices& log, const std::string& name, std::int32_t totalSeats,
                    double thresholdFactor = 0.5, double thresholdConstant = 1.0);
    ~TestLegislature();

    // Positions and saliences by dimension, in the order the dimensions were added;
    // saliences default to 1.
    Party* AddParty(const std::string& name, const std::string& abbreviation, std::int32_t seats,
                    const std::vector<double>& positions, const std::vector<double>& saliences = {});

    Party* PartyNamed(const std::string& name) const { return legislature->parties.at(name); }
    Portfolio* PortfolioNamed(const std::string& name) const { return legislature->portfolios.at(name); }
    // A cabinet from "Portfolio:Party" pairs, the party "*" being the wildcard.
    Cabinet MakeCabinet(const std::vector<std::pair<std::string, std::string>>& entries) const;
    partySet MakePartySet(const std::vector<std::string>& names) const;

    RecordingView view;
    ViewAttachment attached;
};

// The legislature of the hand-checked tables: Finance (Economy) and Interior
// (Security), threshold 51 of 100, parties L 45 (0.2, 0.3), CD 35 (0.6, 0.9) and
// GRN 20 (0.9, 0.4), saliences 1, so that any two parties win.
void BuildThreeParties(TestLegislature& legislature);

// Fresh preferences for each test: results in a temporary folder, no progress
// display, metric 2, no contender rule, the editor "xdg-open". Points in the
// log are written "(x, y)" by their stored positions. The program's steady
// clock stands still unless a test moves it: a progress display is drawn at
// its first showing and at the end of the run, and nothing ticks.
class InvestigationTest : public CleanProcessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The investigation's results file, read back whole.
    std::string ResultsText(const std::string& fileName) const;

    ScriptedServices services;
    TempFolder folder;
    SteppingClock clock{0};
};

// Workers, one search a chunk, table slices and the ranks of the distances
// even for the smallest lattices, four threads at most, and so little room for
// report lines written ahead that some are written by the run and the searches
// ahead wait for the file; with on false, nothing.
class ThreadsForced {
  public:
    explicit ThreadsForced(bool on);
    ThreadsForced(const ThreadsForced&) = delete;
    ThreadsForced& operator=(const ThreadsForced&) = delete;
    ~ThreadsForced();

  private:
    std::uint64_t saved[7];
    std::size_t savedLines[2];
    unsigned savedThreads;
};

// The points of a Dorvak as cabinet texts with their supporters: "(F:L, I:CD) by L CD".
std::vector<std::string> DescribePoints(const Dorvak& dorvak);
