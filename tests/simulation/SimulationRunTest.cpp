// Whole simulation runs: the golden files, the seed, the statistics, stops, refusals and failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/SafeFile.h"
#include "platform/Clock.h"
#include "platform/FileSystemSpace.h"
#include "platform/Random.h"
#include "simulation/Evaluator.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationFiles.h"
#include "simulation/SimulationFixture.h"
#include "simulation/StatsDialog.h"
#include "support/HostileFiles.h"

namespace {

class SimulationRunTest : public SimulationTest {
  protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        BuildTestParliament(parl);
        parl.document.SetDirty(false);
    }

    // Runs one simulation of parl with the seed typed and every dialog accepted.
    bool RunWithSeed(const std::string& seed, int dialogs = 4)
    {
        AcceptDialogs(dialogs);
        services.Type(seed);
        Simulation simulation(parl.get());
        return simulation.Run();
    }

    SimLegislature parl{"Test Parl", 100};
};

} // namespace

// Seed 123, three cases, normalised: the random data file and the batch results
// file come out byte for byte, CR LF included, and a second run with the seed
// writes the same bytes. The document's legislature and its flag are untouched.
TEST_F(SimulationRunTest, GoldenFilesAndTheSameSeedGivesTheSameBytes)
{
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        services.log.clear();
        ASSERT_TRUE(RunWithSeed("123"));
        const std::string data = TempFolder::ReadBytes(DataFile());
        const std::string goldenData = FixtureBytes("parliament.random.out");
        EXPECT_EQ(data, goldenData) << FirstDifference(goldenData, data);
        const std::string results = TempFolder::ReadBytes(ResultsFile());
        const std::string goldenResults = FixtureBytes("parliament.res");
        EXPECT_EQ(results, goldenResults) << FirstDifference(goldenResults, results);
        EXPECT_EQ(services.LogText(), "dialog SimulationSetup cases=\"3\" file=\"" + DataFile() +
                                          "\" normalise=true -> OK\n"
                                          "prompt [Manual Seed Value] Enter the seed value: \"0\" (max 8) -> \"123\"\n"
                                          "open Progress 0%\n"
                                          "update Progress 0%\n"
                                          "update Progress 33%\n"
                                          "update Progress 66%\n"
                                          "close Progress\n"
                                          "dialog SummaryStatistics 45 lines -> OK\n"
                                          "dialog BatchSetup file=\"" +
                                          ResultsFile() +
                                          "\" boxes=11111 -> OK\n"
                                          "open Progress 0%\n"
                                          "update Progress 33%\n"
                                          "update Progress 66%\n"
                                          "update Progress 100%\n"
                                          "close Progress\n"
                                          "dialog BatchResults 27 lines -> OK\n");
    }
    EXPECT_FALSE(parl.document.IsDirty());
    EXPECT_EQ(parl.PartyNamed("Left")->seats, 45);
    EXPECT_DOUBLE_EQ(parl.PartyNamed("Left")->FindLocus(parl.DimensionNamed("Economy"))->position, 0.2);
    EXPECT_EQ(parl->weightEquations.size(), 2u);

    // Another clock changes the header's time line and nothing else.
    SetClockSource([] { return kSimulationTime + 86400 + 3661; });
    services.log.clear();
    ASSERT_TRUE(RunWithSeed("123"));
    const auto lines = CrLfLines(TempFolder::ReadBytes(DataFile()));
    const auto golden = CrLfLines(FixtureBytes("parliament.random.out"));
    ASSERT_EQ(lines.size(), golden.size());
    EXPECT_EQ(lines[1], "* Dorvak data file written by Dorvak 5.10, Wed Dec 16 12:36:01 2026");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(lines[i], golden[i]) << "line " << i + 1;
        }
    }
}

// The figures of the same run, worked out by hand from the cases of the golden
// file (in range units, 0 to 10).
TEST_F(SimulationRunTest, StatisticsOfTheGoldenRun)
{
    std::vector<std::string> shown;
    AcceptDialogs(1);
    services.AnswerDialog([&shown](DialogRequest& request) {
        shown = dynamic_cast<StatsDialog&>(request).lines;
        return AnswerOk;
    });
    AcceptDialogs(2);
    services.Type("123");
    Simulation simulation(parl.get());
    ASSERT_TRUE(simulation.Run());
    ASSERT_EQ(shown.size(), 45u);
    // Parties in the working copy's creation order, which follows the names.
    EXPECT_EQ(shown[0], "Party \"Centre\"");
    EXPECT_EQ(shown[3], "Weights: \t\t 33\t 40\t 36.000\t 2.944");
    EXPECT_EQ(shown[5], "Dimension \"Economy\"");
    EXPECT_EQ(shown[6], "\t positions: \t 2.46\t 3.45\t 3.10\t 0.45");
    EXPECT_EQ(shown[7], "\t saliences: \t 10.00\t 10.00\t 10.00\t 0.00");
    EXPECT_EQ(shown[11], "\t positions: \t 8.20\t 8.64\t 8.45\t 0.19");
    EXPECT_EQ(shown[15], "Party \"Green Left\"");
    EXPECT_EQ(shown[18], "Weights: \t\t 15\t 19\t 16.667\t 1.700");
    EXPECT_EQ(shown[33], "Weights: \t\t 44\t 50\t 47.333\t 2.494");
    EXPECT_EQ(shown[36], "\t positions: \t 1.21\t 2.67\t 1.80\t 0.63");
    EXPECT_EQ(shown[41], "\t positions: \t 2.77\t 3.10\t 2.89\t 0.15");
}

// The automatic seed: the generator seeded with the clock, then with its next
// draw, and the draw after that is the seed, so it lies in 0..32767.
TEST_F(SimulationRunTest, AutomaticSeedComesFromTheClock)
{
    SetPreference("Simulations", "AutomaticSeedValue", "true");
    SeedRandom(static_cast<std::uint32_t>(kSimulationTime));
    SeedRandom(static_cast<std::uint32_t>(DrawRandom()));
    const int expected = DrawRandom();
    AcceptDialogs(4);
    Simulation simulation(parl.get());
    ASSERT_TRUE(simulation.Run());
    EXPECT_EQ(simulation.seed, static_cast<std::uint32_t>(expected));
    EXPECT_LE(simulation.seed, 32767u);
    EXPECT_TRUE(services.LinesStartingWith("prompt").empty());
    const auto lines = CrLfLines(TempFolder::ReadBytes(ResultsFile()));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "* Seed value used was " + std::to_string(expected)), lines.end());
}

// The seed is asked before any file is emptied: cancelling its box, or typing
// no number, leaves the old random data as it was.
TEST_F(SimulationRunTest, SeedBoxCancelledOrBadLeavesTheOldFile)
{
    TempFolder::WriteBytes(DataFile(), "old data\r\n");
    AcceptDialogs(1);
    services.CancelPrompt();
    Simulation cancelled(parl.get());
    EXPECT_FALSE(cancelled.Run());
    EXPECT_TRUE(services.LinesStartingWith("box").empty());

    for (const std::string typed : {"abc", "-5", "12x"}) {
        services.log.clear();
        AcceptDialogs(1);
        services.Type(typed);
        Simulation bad(parl.get());
        EXPECT_FALSE(bad.Run());
        EXPECT_EQ(services.LinesStartingWith("box"),
                  std::vector<std::string>{"box [Error] \"" + typed +
                                           "\" is not a seed value: enter a whole number of 0 or more."});
    }
    EXPECT_EQ(TempFolder::ReadBytes(DataFile()), "old data\r\n");
    EXPECT_EQ(folder.Listing(), "random.out");

    std::uint32_t seed = 0;
    EXPECT_TRUE(ParseSeed(" 0042 ", seed));
    EXPECT_EQ(seed, 42u);
}

TEST_F(SimulationRunTest, SetupCancelledWritesNothing)
{
    Simulation simulation(parl.get());
    EXPECT_FALSE(simulation.Run());
    EXPECT_EQ(services.LogText(),
              "dialog SimulationSetup cases=\"3\" file=\"" + DataFile() + "\" normalise=true -> Cancel\n");
    EXPECT_EQ(folder.Listing(), "");
}

// A position equation of the second party in name order fails in the first
// case: the evaluator's box, ours, then the run's; the file keeps the first
// party's record of the case and nothing after it, and no batch runs.
TEST_F(SimulationRunTest, EquationFailingMidCaseKeepsWhatWasWrittenBeforeIt)
{
    parl->positionEquations[parl.PartyNamed("Green Left")][wildcardDimension] = "BasePos(p,d)+nosuch";
    ASSERT_FALSE(RunWithSeed("123"));
    EXPECT_EQ(services.LinesStartingWith("box"),
              (std::vector<std::string>{"box [Error] Error evaluating expression at \"nosuch\"",
                                        "box [Error] Error evaluating position expression: BasePos(p,d)+nosuch",
                                        "box [Simulation Run Failed] Simulation Interrupted"}));
    EXPECT_TRUE(services.LinesStartingWith("dialog SummaryStatistics").empty());
    EXPECT_TRUE(services.LinesStartingWith("dialog Batch").empty());
    const auto lines = CrLfLines(TempFolder::ReadBytes(DataFile()));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "* Case # 1");
    EXPECT_EQ(lines.back().rfind("Party\tCentre\t", 0), 0u) << lines.back();
    EXPECT_EQ(folder.Listing(), "random.out");
}

// A weight equation failing in case 3: cases 1 and 2 complete, then the
// case's line alone, since every weight comes before any record.
TEST_F(SimulationRunTest, WeightFailingInALaterCaseWritesNoRecordOfThatCase)
{
    // k counts the cases; the third divides by zero.
    ASSERT_TRUE(SetVariable("k", 0));
    parl->weightEquations[parl.PartyNamed("Left")] = "BaseSeats(p)+0*(k=k+1)+1/(3-k)";
    ASSERT_FALSE(RunWithSeed("123"));
    EXPECT_EQ(
        services.LinesStartingWith("box"),
        (std::vector<std::string>{"box [Error] Error evaluating expression at \"\"",
                                  "box [Error] Error evaluating weight expression: BaseSeats(p)+0*(k=k+1)+1/(3-k)",
                                  "box [Simulation Run Failed] Simulation Interrupted"}));
    const auto lines = CrLfLines(TempFolder::ReadBytes(DataFile()));
    // The prologue and cases 1 and 2 whole (heading, three records, empty line),
    // then case 3's heading.
    const auto batch = std::find(lines.begin(), lines.end(), "Batch\t3");
    ASSERT_NE(batch, lines.end());
    ASSERT_EQ(lines.end() - batch, 2 + 5 + 5 + 1);
    EXPECT_EQ(batch[2], "* Case # 1");
    EXPECT_EQ(batch[7], "* Case # 2");
    EXPECT_EQ(batch[10].rfind("Party\tLeft\t", 0), 0u);
    EXPECT_EQ(batch[11], "");
    EXPECT_EQ(lines.back(), "* Case # 3");
}

// 250 cases: the simulation sets the gauge after cases i = 0..99, then after
// every second; its 150th setting is after case i = 198. Cancel there leaves
// exactly 199 cases in the file, the last one whole, and no batch.
TEST_F(SimulationRunTest, CancelInTheSimulationLeavesTheCasesDone)
{
    SetPreference("Simulations", "SimulationCount", "250");
    services.CancelAtUpdate(150);
    ASSERT_FALSE(RunWithSeed("123"));
    EXPECT_EQ(services.LinesStartingWith("box"),
              std::vector<std::string>{"box [User Interrupt] Simulation Interrupted"});
    EXPECT_EQ(services.LinesStartingWith("update").size(), 150u);
    EXPECT_EQ(services.LinesStartingWith("update").back(), "update Progress 79% -> Cancel");
    EXPECT_TRUE(services.LinesStartingWith("dialog SummaryStatistics").empty());
    EXPECT_TRUE(services.LinesStartingWith("dialog Batch").empty());
    bool wellFormed = false;
    const auto lines = CrLfLines(TempFolder::ReadBytes(DataFile()), &wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("* Case # ", 0) == 0; }),
              199);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[lines.size() - 5], "* Case # 199");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(folder.Listing(), "random.out");
}

// The same 250 cases run through; the batch sets its gauge after every second
// case, so Cancel at its 40th setting leaves exactly 80 case lines and no summary.
TEST_F(SimulationRunTest, CancelInTheBatchLeavesTheCaseLinesDone)
{
    SetPreference("Simulations", "SimulationCount", "250");
    services.CancelAtUpdate(175 + 40);
    ASSERT_TRUE(RunWithSeed("123", 3));
    EXPECT_EQ(services.LinesStartingWith("box"),
              std::vector<std::string>{"box [User Interrupt] Batch Investigation Interrupted"});
    EXPECT_EQ(services.LinesStartingWith("update").back(), "update Progress 32% -> Cancel");
    EXPECT_TRUE(services.LinesStartingWith("dialog BatchResults").empty());
    const auto lines = CrLfLines(TempFolder::ReadBytes(ResultsFile()));
    const auto heading = std::find(lines.begin(), lines.end(), "\t\t m* \t m** \t s* \t s** \t HP ");
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(lines.end() - heading - 1, 80);
    EXPECT_EQ(lines.back().rfind("80\t\t ", 0), 0u);
}

// One check before anything is asked or written: one box, no dialog, no file.
TEST_F(SimulationRunTest, LegislaturesNoBatchCanRunOnAreRefusedBeforeTheSetup)
{
    struct Case {
        std::string what;
        std::function<void(SimLegislature&)> spoil;
        std::string box;
    };
    const Case cases[] = {
        {"no parties",
         [](SimLegislature& l) {
             for (const auto& [name, party] : std::map<std::string, Party*>(l->parties))
                 l->RemoveParty(party, false);
         },
         "The legislature has no active party."},
        {"no active party",
         [](SimLegislature& l) {
             for (const auto& [name, party] : l->parties)
                 party->active = false;
         },
         "The legislature has no active party."},
        {"no jurisdiction",
         [](SimLegislature& l) {
             for (const auto& [name, portfolio] : l->portfolios)
                 for (const auto& [dimension, entry] : std::map<std::string, PtfDimension*>(portfolio->jurisdiction))
                     portfolio->RemoveDimension(entry, false);
         },
         "No portfolio of the legislature has a jurisdiction."},
        {"empty range", [](SimLegislature& l) { l->rangeMin = l->rangeMax; },
         "The policy range of the legislature is empty."},
        {"metric 0", [](SimLegislature&) { SetPreference("Investigations", "Metric", "0"); },
         "The metric must be 1 or more, not 0."},
    };
    TempFolder::WriteBytes(DataFile(), "old\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.log.clear();
        SetPreference("Investigations", "Metric", "2");
        SimLegislature spoilt("Spoilt", 100);
        BuildTestParliament(spoilt);
        c.spoil(spoilt);
        AcceptDialogs(4);
        services.Type("123");
        Simulation simulation(spoilt.get());
        EXPECT_FALSE(simulation.Run());
        EXPECT_EQ(services.LogText(), "box [Error] Cannot perform simulation run: " + c.box + "\n");
        services.dialogAnswers.clear();
        services.promptAnswers.clear();
    }
    EXPECT_EQ(folder.Listing(), "random.out");
    EXPECT_EQ(TempFolder::ReadBytes(DataFile()), "old\r\n");
}

// A disk that fills while the cases are written: an error box, the old file
// stays whole, no statistics and no batch. One that fills while the batch
// writes: the old results stay whole and no summary is shown.
TEST_F(SimulationRunTest, FailedWritesKeepTheOldFilesAndShowNoSummary)
{
    const std::size_t dataSize = FixtureBytes("parliament.random.out").size();
    TempFolder::WriteBytes(DataFile(), "old\r\n");
    TempFolder::WriteBytes(ResultsFile(), "old results\r\n");
    {
        SimulatedFullDisk disk(dataSize - 100);
        ASSERT_FALSE(RunWithSeed("123"));
    }
    auto boxes = services.LinesStartingWith("box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "box [Error] Failed to write random data output file \"" + DataFile() +
                            "\": cannot write: No space left on device.");
    EXPECT_TRUE(services.LinesStartingWith("dialog SummaryStatistics").empty());
    EXPECT_TRUE(services.LinesStartingWith("dialog Batch").empty());
    EXPECT_EQ(TempFolder::ReadBytes(DataFile()), "old\r\n");

    services.log.clear();
    services.dialogAnswers.clear();
    {
        SimulatedFullDisk disk(dataSize + 300);
        ASSERT_TRUE(RunWithSeed("123"));
    }
    boxes = services.LinesStartingWith("box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "box [Error] Failed to write batch results file \"" + ResultsFile() +
                            "\": cannot write: No space left on device.");
    EXPECT_TRUE(services.LinesStartingWith("dialog BatchResults").empty());
    EXPECT_EQ(TempFolder::ReadBytes(DataFile()), FixtureBytes("parliament.random.out"));
    EXPECT_EQ(TempFolder::ReadBytes(ResultsFile()), "old results\r\n");
    EXPECT_EQ(folder.Listing(), "random.out random.res");
}

// A disk close to full: the random data file stops before it would take the
// disk below what it must keep free and keeps the whole lines written before
// the stop; the write-error box says how much space was left, and neither
// statistics nor a batch follow.
TEST_F(SimulationRunTest, TheRandomDataFileStopsBeforeTheDiskFillsUpAndKeepsWhatWasWritten)
{
    const std::string golden = FixtureBytes("parliament.random.out");
    const std::uint64_t size = std::uint64_t{8} << 30;
    const std::uint64_t room = golden.size() - 100;
    const LowDiskSpace space(SpaceReserve::KeptFree(size) + room, size);
    TempFolder::WriteBytes(DataFile(), "old\r\n");
    ASSERT_FALSE(RunWithSeed("123"));
    EXPECT_EQ(services.LinesStartingWith("box"),
              std::vector<std::string>{"box [Error] Failed to write random data output file \"" + DataFile() +
                                       "\": cannot write: stopped to keep the disk from filling up, 409 MB left."});
    EXPECT_TRUE(services.LinesStartingWith("dialog SummaryStatistics").empty());
    EXPECT_TRUE(services.LinesStartingWith("dialog Batch").empty());
    const std::string kept = TempFolder::ReadBytes(DataFile());
    EXPECT_GT(kept.size(), room - 80);
    EXPECT_EQ(golden.compare(0, kept.size(), kept), 0);
    EXPECT_EQ(kept.substr(kept.size() - 2), "\r\n");
    EXPECT_EQ(folder.Listing(), "random.out");
}

TEST_F(SimulationRunTest, UnopenableDataFileIsSaidAndNothingElseHappens)
{
    // A missing folder, and names that are no regular file or have a second
    // name: a link is never followed, nor another file written through.
    const std::string other = folder / "other.txt";
    TempFolder::WriteBytes(other, "keep");
    std::filesystem::create_symlink(other, folder / "linked.out");
    std::filesystem::create_symlink(folder / "missing.txt", folder / "dangling.out");
    std::filesystem::create_directory(folder / "folder.out");
    std::filesystem::create_hard_link(other, folder / "second name.out");
    for (const std::string name :
         {"no such folder/random.out", "linked.out", "dangling.out", "folder.out", "second name.out"}) {
        services.log.clear();
        services.dialogAnswers.clear();
        SetPreference("Simulations", "SimulationDataFile", folder / name);
        ASSERT_FALSE(RunWithSeed("123")) << name;
        EXPECT_EQ(services.LinesStartingWith("box"),
                  std::vector<std::string>{"box [Error] Unable to open random data output file."})
            << name;
        EXPECT_TRUE(services.LinesStartingWith("open").empty()) << name;
    }
    EXPECT_EQ(TempFolder::ReadBytes(other), "keep");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.txt"));
}

// Without statistics the maps stay empty and no dialog shows them; the batch runs.
TEST_F(SimulationRunTest, WithoutStatisticsTheBatchStillRuns)
{
    SetPreference("Simulations", "DisplaySummaryStats", "false");
    AcceptDialogs(3);
    services.Type("123");
    Simulation simulation(parl.get());
    ASSERT_TRUE(simulation.Run());
    EXPECT_TRUE(simulation.statistics.weightSum.empty());
    EXPECT_TRUE(simulation.statistics.posSum.empty());
    EXPECT_TRUE(services.LinesStartingWith("dialog SummaryStatistics").empty());
    EXPECT_EQ(services.LinesStartingWith("dialog BatchResults").size(), 1u);
    // The cases do not depend on the statistics.
    EXPECT_EQ(TempFolder::ReadBytes(DataFile()), FixtureBytes("parliament.random.out"));
}
