// What the simulation tests share: a small legislature, fixed clock and preferences, golden-file comparison.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Legislature.h"
#include "platform/FramePace.h"
#include "support/CleanProcessState.h"
#include "support/LegislatureBuilder.h"
#include "support/ScriptedServices.h"
#include "support/SteppingClock.h"
#include "support/TempFolder.h"
#include "support/TestPreferences.h"
#include "support/TextDifference.h"

// The time every test header shows: Tue Dec 15 11:35:00 2026 (UTC).
inline constexpr std::time_t kSimulationTime = 1797334500;

// A legislature owned by the test, in a document of its own.
class SimLegislature : public LegislatureBuilder {
  public:
    using LegislatureBuilder::LegislatureBuilder;

    // Positions by dimension in the order they were added, in range units; saliences 1.
    Party* AddParty(const std::string& name, std::int32_t seats, const std::vector<double>& positions);
    Party* PartyNamed(const std::string& name) const { return legislature->parties.at(name); }
    Dimension* DimensionNamed(const std::string& name) const { return legislature->dimensions.at(name); }
};

// "Test Parl", 100 seats, range 0 to 10: dimensions Economy and Security,
// portfolios Finance (Economy) and Interior (Security), parties Centre 35 (3, 9),
// Green Left 20 (9, 4) and Left 45 (2, 3) in range units, saliences 1. Weights
// BaseSeats(p)+floor(even(-5,6)) for every party, Green Left's own by its name;
// positions BasePos(p,d)+even(-1,1) on every dimension.
void BuildTestParliament(SimLegislature& legislature);

// Fresh preferences, a fixed clock in UTC, a cleared evaluator and a folder.
// The random data goes to folder/"random.out"; 3 cases, seed 123 asked for,
// normalised, statistics shown, batch columns m*, m**, s*, s** and HP. The
// steady clock moves a frame at each reading, so that every setting of the
// gauge is drawn.
class SimulationTest : public CleanProcessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string DataFile() const { return folder / "random.out"; }
    std::string ResultsFile() const { return folder / "random.res"; }

    // Scripted answers: the setup dialog accepted as it is shown (after edit, when
    // given), the seed typed, any later dialog accepted through its own rules.
    void AcceptSetup(std::function<void(DialogRequest&)> edit = {});
    void AcceptDialogs(int count);

    ScriptedServices services;
    TempFolder folder;
    SteppingClock clock{FramePace::kFrameMs};
};

// The path of a fixture under tests/data/simulation, and its bytes.
std::string FixturePath(const std::string& name);
std::string FixtureBytes(const std::string& name);

// The lines of a file's text, their CR LF line ends taken off; a line left
// with a carriage return, or a last line without a line end, counts as an error.
std::vector<std::string> CrLfLines(const std::string& bytes, bool* wellFormed = nullptr);
