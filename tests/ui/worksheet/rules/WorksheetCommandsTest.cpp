// The worksheet's commands: the seven investigations against the core's golden files, their dialogs, the missing
// legislature, the weight question and the new graph.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "model/nPoint.h"
#include "platform/Clock.h"
#include "simulation/BatchSetupDialog.h"
#include "simulation/SimSetupDialog.h"
#include "support/TempFolder.h"
#include "ui/frame/rules/Commands.h"
#include "ui/worksheet/rules/RulesFixture.h"
#include "ui/worksheet/rules/WorksheetFixtures.h"

namespace {

// The boxes, summaries and editor starts of a log, the results folder written "$FOLDER".
std::vector<std::string> Spoken(const std::vector<std::string>& log, const std::string& folder)
{
    std::vector<std::string> lines;
    for (std::string line : log) {
        if (line.rfind("box ", 0) != 0 && line.rfind("ask ", 0) != 0 && line.rfind("dialog ", 0) != 0 &&
            line.rfind("start ", 0) != 0)
            continue;
        for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at + 7))
            line.replace(at, folder.size(), "$FOLDER");
        lines.push_back(line);
    }
    return lines;
}

// The entries of a log's text: a line that begins no entry (a text with a
// line break) belongs to the entry before it.
std::vector<std::string> LogLines(const std::string& text)
{
    static const char* const starts[] = {"notify ", "update ", "open ",  "close ",  "box ",
                                         "ask ",    "dialog ", "start ", "prompt ", "pick "};
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        const bool begins =
            std::any_of(std::begin(starts), std::end(starts), [&line](const char* s) { return line.rfind(s, 0) == 0; });
        if (begins || lines.empty())
            lines.push_back(line);
        else
            lines.back() += "\n" + line;
    }
    return lines;
}

} // namespace

// Each command on the legislature of the core's golden test writes the same
// results file byte for byte and says what the core's run said, ending with
// the editor on the file when "Report..." is chosen.
TEST_F(WorksheetRulesTest, EachInvestigateCommandWritesTheCoresGoldenResults)
{
    const struct {
        const char* fixture;
        int command;
        const char* golden;
        const char* resultsFile;
        const char* goldenFile;
    } table[] = {
        {"three-parties.sav", ui::cmd::InvestigateAll, "all-three-parties", "Three.dvk", "Golden.dvk"},
        {"three-parties.sav", ui::cmd::InvestigateIdeal, "ideal-three-parties", "Three.dvk", "Ideals.dvk"},
        {"three-parties.sav", ui::cmd::InvestigateStatusQuo, "sq-three-parties", "Three.dvk", ""},
        {"three-parties.sav", ui::cmd::InvestigateOffLattice, "ol-three-parties", "Three.dvk", "Offside.dvk"},
        {"contention.sav", ui::cmd::InvestigateDDM, "ddm-contention", "Contenti.dvk", "Contenti.dvk"},
        {"pivot.sav", ui::cmd::InvestigateStrong, "strong-pivot", "Pivot.dvk", "Pivot.dvk"},
        {"pivot.sav", ui::cmd::InvestigateHoldout, "holdout-pivot", "Pivot.dvk", "Pivot.dvk"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.golden);
        TearDown();
        document.Clear();
        Open(row.fixture);
        // (L, CD), and the point (1/3, 0): the core tests' status quo and point.
        ChooseCabinet("Liberal", "Christian Democrats");
        inputs.point = [](Legislature& legislature, nPoint& point) {
            point.SetOwnLocus(legislature.dimensions.at("Economy"), 1.0 / 3.0, 1.0);
            point.SetOwnLocus(legislature.dimensions.at("Security"), 0.0, 1.0);
            return true;
        };
        const bool report = *row.goldenFile != '\0';
        services.AnswerDialog([report](DialogRequest&) { return report ? AnswerOk : AnswerCancel; });
        rules->RunCommand(row.command);

        const std::string golden = CoreGolden(std::string("investigation/") + row.golden + ".dvk");
        const std::string written = Results(row.resultsFile);
        EXPECT_EQ(written, golden) << FirstDifference(golden, written);
        std::vector<std::string> expected =
            Spoken(LogLines(CoreGolden(std::string("investigation/") + row.golden + ".log")), "$FOLDER");
        for (std::string& line : expected)
            if (line.rfind("start ", 0) == 0)
                line.replace(line.find(row.goldenFile), std::string(row.goldenFile).size(), row.resultsFile);
        std::vector<std::string> spoken = Spoken(services.log, folder.Path());
        spoken.erase(std::remove_if(spoken.begin(), spoken.end(),
                                    [](const std::string& line) { return line.rfind("ask ", 0) == 0; }),
                     spoken.end());
        EXPECT_EQ(spoken, expected);
    }
}

TEST_F(WorksheetRulesTest, CancelledStatusQuoAndOffLatticeDialogsGiveNoResultsAndNoSummary)
{
    Open("three-parties.sav");
    rules->RunCommand(ui::cmd::InvestigateStatusQuo);
    rules->RunCommand(ui::cmd::InvestigateOffLattice);
    EXPECT_EQ(services.LogText(), "ask cabinet -> Cancel\nask point -> Cancel\n");
    EXPECT_EQ(folder.Listing(), "");
}

// Without a current legislature (an empty document, or the current one
// deleted as the tree deletes it) every command says so and does nothing
// else; a tracking switch stays off without a word.
TEST_F(WorksheetRulesTest, CommandsWithoutACurrentLegislatureSaySoAndDoNothingElse)
{
    const std::vector<std::pair<int, std::string>> boxes = {
        {ui::cmd::InvestigateAll, "box [Error] No current legislature."},
        {ui::cmd::InvestigateIdeal, "box [Error] No current legislature."},
        {ui::cmd::InvestigateStatusQuo, "box [Error] No current legislature."},
        {ui::cmd::InvestigateOffLattice, "box [Error] No current legislature."},
        {ui::cmd::InvestigateDDM, "box [Error] No current legislature."},
        {ui::cmd::InvestigateStrong, "box [Error] No current legislature."},
        {ui::cmd::InvestigateHoldout, "box [Error] No current legislature."},
        {ui::cmd::NewGraph, "box [Error] Cannot create new graphic view: No current legislature."},
        {ui::cmd::RunSimulation, "box [Error] Cannot perform simulation run: No current legislature."},
    };
    Open("three-parties.sav");
    Legislature* three = Current();
    ASSERT_TRUE(document.DeleteLegislature(three, true));
    EXPECT_EQ(Current(), nullptr);
    for (const auto& [command, box] : boxes) {
        services.log.clear();
        rules->RunCommand(command);
        EXPECT_EQ(services.LogText(), box + "\n") << command;
    }
    for (int command = ui::cmd::TrackFirst; command <= ui::cmd::TrackLast; ++command) {
        services.log.clear();
        rules->RunCommand(command);
        EXPECT_EQ(services.LogText(), "") << command;
    }
    EXPECT_FALSE(rules->AnyTracking());
    EXPECT_EQ(folder.Listing(), "");
}

// The seats of every party, inactive ones too, summed in 64 bits: two parties
// of two thousand million seats are four thousand million, not a negative sum.
TEST_F(WorksheetRulesTest, PartyWeightQuestionComparesTheSumInSixtyFourBits)
{
    Open("three-parties.sav");
    EXPECT_TRUE(rules->CheckPartyWeights());
    EXPECT_EQ(services.LogText(), "");

    PartyNamed("Greens")->active = false;
    EXPECT_TRUE(rules->CheckPartyWeights());
    PartyNamed("Greens")->seats = 21;
    services.AnswerBox(AnswerCancel);
    EXPECT_FALSE(rules->CheckPartyWeights());
    services.AnswerBox(AnswerOk);
    EXPECT_TRUE(rules->CheckPartyWeights());
    EXPECT_EQ(services.LogText(), "ask [Party Weight Discrepancy] Total party weight is 101, not equal to legislature "
                                  "total of 100.\n Proceed with Tracking/Simulation anyway? -> Cancel\n"
                                  "ask [Party Weight Discrepancy] Total party weight is 101, not equal to legislature "
                                  "total of 100.\n Proceed with Tracking/Simulation anyway? -> OK\n");

    services.log.clear();
    PartyNamed("Liberal")->seats = 2000000000;
    PartyNamed("Christian Democrats")->seats = 2000000000;
    PartyNamed("Greens")->seats = 0;
    Current()->totalSeats = std::numeric_limits<std::int32_t>::max();
    services.AnswerBox(AnswerCancel);
    rules->RunCommand(ui::cmd::RunSimulation);
    EXPECT_EQ(services.LogText(), "ask [Party Weight Discrepancy] Total party weight is 4000000000, not equal to "
                                  "legislature total of 2147483647.\n Proceed with Tracking/Simulation anyway? -> "
                                  "Cancel\n");
}

// Investigations show their progress display only while no tracking switch is
// on: with one on there is no Cancel to offer.
TEST_F(WorksheetRulesTest, ShowProgressOnlyWhileNoTrackingSwitchIsOn)
{
    Open("three-parties.sav");
    SetPreference("Investigations", "DisplayProgress", "true");
    rules->RunCommand(ui::cmd::InvestigateIdeal);
    EXPECT_EQ(services.LinesStartingWith("open InvestigationProgress").size(), 1u);
    rules->RunCommand(ui::cmd::TrackDDM);
    ASSERT_TRUE(rules->Tracking(ui::Track::DDM));
    services.log.clear();
    rules->RunCommand(ui::cmd::InvestigateIdeal);
    EXPECT_EQ(services.LinesStartingWith("open InvestigationProgress").size(), 0u);
    EXPECT_EQ(services.LinesStartingWith("dialog InvestigationResults").size(), 1u);
}

TEST_F(WorksheetRulesTest, NewGraphAsksForItsDimensionsThenMakesTheGraph)
{
    Open("three-parties.sav");
    rules->RunCommand(ui::cmd::NewGraph);
    EXPECT_EQ(services.LogText(), "ask graph -> Cancel\n");

    services.log.clear();
    inputs.graph = [](Legislature& legislature, Dimension*& x, Dimension*&, bool& positions) {
        EXPECT_TRUE(positions);
        x = legislature.dimensions.at("Security");
        positions = false;
        return true;
    };
    rules->RunCommand(ui::cmd::NewGraph);
    EXPECT_EQ(services.LogText(), "ask graph -> OK\nbox [Program Error] Unable to locate Graph View template\n");

    std::string made;
    rules->makeGraph = [&made](Dimension* x, Dimension* y, bool positions) {
        made = x->Name() + (y ? " " + y->Name() : std::string(" -")) + (positions ? " positions" : " saliences");
    };
    rules->RunCommand(ui::cmd::NewGraph);
    EXPECT_EQ(made, "Security - saliences");
}

// A simulation works on a copy: with the seed of the core's golden run it
// writes the same files, and what its batch announces never reaches the point
// sets, which stay as they were; the graphs are told to redraw.
TEST_F(WorksheetRulesTest, ASimulationWritesTheGoldenFilesAndLeavesThePointSetsAsTheyWere)
{
    setenv("TZ", "UTC", 1);
    tzset();
    SetClockSource([] { return std::time_t(1797334500); });
    Open("parliament.sav");
    const std::string dataFile = folder / "random.out";
    SetPreference("Simulations", "SimulationCount", "3");
    SetPreference("Simulations", "SimulationDataFile", dataFile);
    SetPreference("Simulations", "DisplaySummaryStats", "true");
    SetPreference("Simulations", "NormaliseSeats", "true");
    SetPreference("Simulations", "AutomaticSeedValue", "false");
    for (const char* key :
         {"BatchSeekDDMs", "BatchSeekEmptyDDMs", "BatchSeekStrongs", "BatchSeekVeryStrongs", "BatchSeekHoldouts"})
        SetPreference("Simulations", key, "true");
    rules->RunCommand(ui::cmd::TrackStrong);
    rules->RunCommand(ui::cmd::TrackDDM);
    rules->RunCommand(ui::cmd::TrackHoldout);
    const std::string before = SetsText();
    ASSERT_NE(before, "strong  empty  ddm  empty  holdout  dvk ");

    services.AnswerDialog([](DialogRequest& request) {
        return dynamic_cast<SimSetupDialog&>(request).CanClose() ? AnswerOk : AnswerCancel;
    });
    services.Type("123");
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    services.AnswerDialog([](DialogRequest& request) {
        return dynamic_cast<BatchSetupDialog&>(request).CanClose() ? AnswerOk : AnswerCancel;
    });
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    services.log.clear();
    rules->RunCommand(ui::cmd::RunSimulation);

    EXPECT_EQ(services.LinesStartingWith("dialog SummaryStatistics").size(), 1u);
    EXPECT_EQ(services.LinesStartingWith("dialog BatchResults").size(), 1u);
    const std::string data = TempFolder::ReadBytes(dataFile);
    const std::string goldenData = CoreGolden("simulation/parliament.random.out");
    EXPECT_EQ(data, goldenData) << FirstDifference(goldenData, data);
    const std::string results = TempFolder::ReadBytes(folder / "random.res");
    const std::string goldenResults = CoreGolden("simulation/parliament.res");
    EXPECT_EQ(results, goldenResults) << FirstDifference(goldenResults, results);
    EXPECT_EQ(SetsText(), before);
    EXPECT_EQ(services.log.back(), "notify graph 130 -");
    EXPECT_FALSE(document.IsDirty());
    SetClockSource({});
}
