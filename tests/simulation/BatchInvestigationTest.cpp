// The batch over a random data file: golden results and summary, columns, tallies, bad records and refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileSystemSpace.h"
#include "settings/Preferences.h"
#include "simulation/BatchResultsDialog.h"
#include "simulation/BatchSetupDialog.h"
#include "simulation/Batch_Investigation.h"
#include "simulation/SimulationFiles.h"
#include "simulation/SimulationFixture.h"
#include "support/HostileFiles.h"

namespace {

class BatchInvestigationTest : public SimulationTest {
  protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        BuildTestParliament(parl);
        copy = std::make_unique<Legislature>(*parl.get(), true);
        input = DataFile();
        TempFolder::WriteBytes(input, FixtureBytes("parliament.random.out"));
    }

    // Runs a batch over input; the setup dialog gets boxes (DDMs, empty DDMs,
    // strongs, very strongs, holdouts) when given, and the summary is kept.
    bool Execute(const std::string& boxes = "", std::int32_t partiesPerCase = 3)
    {
        services.AnswerDialog([boxes](DialogRequest& request) {
            auto& setup = dynamic_cast<BatchSetupDialog&>(request);
            for (std::size_t i = 0; i < boxes.size() && i < 5; ++i)
                setup.checked[i] = boxes[i] == '1';
            return setup.CanClose() ? AnswerOk : AnswerCancel;
        });
        services.AnswerDialog([this](DialogRequest& request) {
            summary = dynamic_cast<BatchResultsDialog&>(request).Items();
            return AnswerOk;
        });
        Batch_Investigation batch(copy.get(), &input, 123, partiesPerCase, 3);
        const bool done = batch.Execute();
        summaryText = batch.SummaryText();
        return done;
    }

    // The results' lines after the heading line.
    std::vector<std::string> CaseLines() const
    {
        const auto lines = CrLfLines(TempFolder::ReadBytes(ResultsFile()));
        auto heading = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return !line.empty() && line[0] == '\t'; });
        return heading == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(heading + 1, lines.end());
    }

    void ReplaceInInput(const std::string& from, const std::string& to)
    {
        std::string bytes = TempFolder::ReadBytes(input);
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
        TempFolder::WriteBytes(input, bytes);
    }

    SimLegislature parl{"Test Parl", 100};
    std::unique_ptr<Legislature> copy;
    std::string input;
    std::vector<std::string> summary;
    std::string summaryText;
};

} // namespace

// The golden random data file gives the golden results file and summary: case
// 1 has one DDM cabinet (Finance Centre, Interior Green Left) with an empty
// Dorvak and the strong party Centre; case 2 the same with Left; in case 3 the
// Economy pivots differ (Centre, Left), so four DDM cabinets, all empty, and
// Centre and Left are strong, Left very strong. Holdout points: 2, 2 and 5,
// each case with all three parties holding out. Four strong findings in three
// cases leave 0 cases without a strong party (not 3 - 4).
TEST_F(BatchInvestigationTest, GoldenInputGivesTheGoldenResultsAndSummary)
{
    ASSERT_TRUE(Execute());
    const std::string results = TempFolder::ReadBytes(ResultsFile());
    const std::string golden = FixtureBytes("parliament.res");
    EXPECT_EQ(results, golden) << FirstDifference(golden, results);
    const std::string goldenSummary = FixtureBytes("parliament.summary.txt");
    EXPECT_EQ(summaryText, goldenSummary) << FirstDifference(goldenSummary, summaryText);
    ASSERT_EQ(summary.size(), 27u);
    EXPECT_EQ(summary.front(), "                 Completed investigation of 3 cases.");
    EXPECT_EQ(summary.back(), "");
    EXPECT_EQ(services.LogText(), "dialog BatchSetup file=\"" + ResultsFile() +
                                      "\" boxes=11111 -> OK\n"
                                      "open Progress 0%\n"
                                      "update Progress 33%\n"
                                      "update Progress 66%\n"
                                      "update Progress 100%\n"
                                      "close Progress\n"
                                      "dialog BatchResults 27 lines -> OK\n");
}

// The columns follow the boxes; a count column shows only its own figures.
TEST_F(BatchInvestigationTest, ColumnsFollowTheChosenStatistics)
{
    struct Case {
        std::string boxes, heading, case1, case3;
    };
    const Case cases[] = {
        {"00000", "\t", "1\t", "3\t"},
        {"01000", "\t\t m* \t m** ", "1\t\t 1 \t 1 ", "3\t\t 4 \t 4 "},
        {"00010", "\t\t s* \t s** ", "1\t\t 1 \t 0 ", "3\t\t 2 \t 1 "},
        {"00001", "\t\t HP ", "1\t\t 2 ", "3\t\t 5 "},
        {"10100", "\t\t m* \t s* ", "1\t\t 1 \t 1 ", "3\t\t 4 \t 2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes);
        ASSERT_TRUE(Execute(c.boxes));
        const auto lines = CrLfLines(TempFolder::ReadBytes(ResultsFile()));
        const auto heading = std::find(lines.begin(), lines.end(), c.heading);
        ASSERT_NE(heading, lines.end());
        ASSERT_EQ(lines.end() - heading, 4);
        EXPECT_EQ(heading[1], c.case1);
        EXPECT_EQ(heading[3], c.case3);
    }
}

// The boxes open as the preferences say (a missing key reads false); what the
// dialog changes serves this batch and is not written back.
TEST_F(BatchInvestigationTest, BoxesStartFromThePreferencesAndStayOutOfThem)
{
    SetPreference("Simulations", "BatchSeekDDMs", "false");
    SetPreference("Simulations", "BatchSeekStrongs", "no");
    prefMap::Instance()->at("Simulations").erase("BatchSeekHoldouts");
    ASSERT_TRUE(Execute());
    EXPECT_EQ(services.LinesStartingWith("dialog BatchSetup"),
              std::vector<std::string>{"dialog BatchSetup file=\"" + ResultsFile() + "\" boxes=01010 -> OK"});
    EXPECT_EQ(CrLfLines(TempFolder::ReadBytes(ResultsFile())).back(), "3\t\t 4 \t 4 \t 2 \t 1 ");

    ASSERT_TRUE(Execute("10001"));
    EXPECT_EQ(CrLfLines(TempFolder::ReadBytes(ResultsFile())).back(), "3\t\t 4 \t 5 ");
    Preferences& preferences = (*prefMap::Instance())["Simulations"];
    EXPECT_EQ(preferences["BatchSeekDDMs"], "false");
    EXPECT_EQ(preferences["BatchSeekEmptyDDMs"], "true");
    EXPECT_EQ(preferences["BatchSeekHoldouts"], "");
}

// Very strong parties are tallied only with the empty-DDM box; without the
// strong search every case counts as one without a strong party, and the
// cases are counted as cases even when one has two strong parties.
TEST_F(BatchInvestigationTest, SummaryTalliesFollowTheBoxes)
{
    ASSERT_TRUE(Execute("10010"));
    ASSERT_GE(summary.size(), 17u);
    EXPECT_EQ(summary[11], "      Centre                  2       2       0       0");
    EXPECT_EQ(summary[13], "      Left                    2       2       0       0");
    EXPECT_EQ(summary[14], "     TOTAL :                  4       4       0       0");
    EXPECT_EQ(summary[16], "     There were 0 cases with no strong party.");
    EXPECT_EQ(summary.size(), 19u) << "no holdout part";

    ASSERT_TRUE(Execute("00001"));
    EXPECT_EQ(summary[6], "     There were 0 cases with a strong party, of which:");
    EXPECT_EQ(summary[16], "     There were 3 cases with no strong party.");
    EXPECT_EQ(summary[17], "     Of these, 0 cases had m* and 0 cases had m**.");
    EXPECT_EQ(summary[19], "Holdout point summary:");

    ASSERT_TRUE(Execute("11000"));
    EXPECT_EQ(summary[16], "     There were 3 cases with no strong party.");
    EXPECT_EQ(summary[17], "     Of these, 3 cases had m* and 3 cases had m**.");
}

// Bad records end the batch as the end of the input does, with the summary of
// the cases done; a bad locus field only costs that field.
TEST_F(BatchInvestigationTest, BadRecordsEndTheBatchAfterTheCasesDone)
{
    struct Case {
        std::string what, from, to;
        std::vector<std::string> boxes;
        std::size_t caseLines;
    };
    const Case cases[] = {
        {"unknown party",
         "Party\tCentre\t40",
         "Party\tNobody\t40",
         {"box [Nobody] Unrecognized party in batch data file"},
         1},
        {"short line",
         "Party\tCentre\t40\tEconomy(0.25,1.00)\tSecurity(0.85,1.00)",
         "Party\tCentre",
         {"box [Error] Short Party data line \"Party\tCentre\""},
         1},
        {"unknown dimension",
         "Party\tCentre\t33\tEconomy(0.34,1.00)",
         "Party\tCentre\t33\tForeign(0.5,0.5)\tEconomy(0.34,1.00)",
         {"box [Error] Locus \"Foreign(0.5,0.5)\" invalid - unknown dimension \"Foreign\""},
         3},
        {"locus without marks",
         "Party\tCentre\t35\tEconomy(0.35,1.00)",
         "Party\tCentre\t35\tEconomy0.35\tEconomy(0.99,1.00)",
         {},
         3},
        {"input ends inside a case",
         "Party\tGreen Left\t15\tEconomy(0.81,1.00)\tSecurity(0.33,1.00)\r\n"
         "Party\tLeft\t50\tEconomy(0.12,1.00)\tSecurity(0.31,1.00)\r\n\r\n",
         "",
         {},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.log.clear();
        TempFolder::WriteBytes(input, FixtureBytes("parliament.random.out"));
        ReplaceInInput(c.from, c.to);
        ASSERT_TRUE(Execute());
        EXPECT_EQ(services.LinesStartingWith("box"), c.boxes);
        EXPECT_EQ(CaseLines().size(), c.caseLines);
        EXPECT_EQ(summary.front(),
                  "                 Completed investigation of " + std::to_string(c.caseLines) + " cases.");
        if (c.what == "locus without marks") {
            // The field that did not parse ended the line's loci: case 2's stand.
            const Party* centre = copy->parties.at("Centre");
            EXPECT_EQ(centre->seats, 35);
            EXPECT_DOUBLE_EQ(centre->FindLocus(copy->dimensions.at("Economy"))->position, 0.25);
            EXPECT_DOUBLE_EQ(centre->FindLocus(copy->dimensions.at("Security"))->position, 0.85);
        }
    }
}

// Input without a "Batch" line, or an empty one: said, and the old results stay.
TEST_F(BatchInvestigationTest, InputWithoutBatchLineIsSaidAndKeepsTheOldResults)
{
    TempFolder::WriteBytes(ResultsFile(), "old results\r\n");
    for (const std::string& bytes : {std::string("*\r\nLegislature\tX\t1\r\n"), std::string()}) {
        services.log.clear();
        TempFolder::WriteBytes(input, bytes);
        EXPECT_FALSE(Execute());
        EXPECT_EQ(services.LinesStartingWith("box"),
                  std::vector<std::string>{"box [Error] Batch input file \"" + input + "\" has no \"Batch\" line."});
        EXPECT_TRUE(services.LinesStartingWith("open").empty());
        EXPECT_EQ(TempFolder::ReadBytes(ResultsFile()), "old results\r\n");
        services.dialogAnswers.clear();
    }
}

// The head is copied with its blank lines dropped and, past the first line, its
// leading blanks; a file that ends right after its "Batch" line gives the header
// and no case line.
TEST_F(BatchInvestigationTest, HeadIsCopiedWithoutBlankLinesOrLeadingBlanks)
{
    TempFolder::WriteBytes(input, "  * first\r\n\r\n \t Legislature\tX\r\n   \r\n\tBatch\t3\r\n");
    ASSERT_TRUE(Execute());
    EXPECT_EQ(TempFolder::ReadBytes(ResultsFile()), "  * first\r\n"
                                                    "Legislature\tX\r\n"
                                                    "Batch\t3\r\n"
                                                    "* Seed value used was 123\r\n"
                                                    "\r\n"
                                                    "* Portfolio key: \r\n"
                                                    "* Portfolio 1: Finance\r\n"
                                                    "* Portfolio 2: Interior\r\n"
                                                    "\r\n"
                                                    "\t\t m* \t m** \t s* \t s** \t HP \r\n");
    EXPECT_EQ(summary.front(), "                 Completed investigation of 0 cases.");
}

// Refusals before anything is opened: no dialog, and the input stays as it is.
TEST_F(BatchInvestigationTest, RefusalsComeBeforeAnyFileIsTouched)
{
    const std::string bytes = FixtureBytes("parliament.random.out");
    struct Case {
        std::string what;
        std::string inputName;
        std::int32_t partiesPerCase;
        std::string box;
    };
    SetOpenDataFilesSource([this] { return std::vector<std::string>{folder / "open.res"}; });
    const Case cases[] = {
        {"results would be the input", folder / "random.res", 3,
         "box [Error] Cannot save batch results in \"" + folder / "random.res" + "\": it is the batch input file."},
        {"results would be an open data file", folder / "open.out", 3,
         "box [Error] Cannot save batch results in \"" + folder / "open.res" + "\": it is an open data file."},
        {"no party line per case", folder / "random.out", 0,
         "box [Error] Cannot perform batch run: A case must hold at least one party."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.log.clear();
        services.dialogAnswers.clear();
        input = c.inputName;
        TempFolder::WriteBytes(input, bytes);
        EXPECT_FALSE(Execute("", c.partiesPerCase));
        EXPECT_EQ(services.LogText(), c.box + "\n");
        EXPECT_EQ(TempFolder::ReadBytes(input), bytes);
    }
    SetOpenDataFilesSource({});

    // A legislature without parties would never reach the end of its input.
    services.log.clear();
    services.dialogAnswers.clear();
    input = DataFile();
    for (const auto& [name, party] : std::map<std::string, Party*>(copy->parties))
        copy->RemoveParty(party, false);
    EXPECT_FALSE(Execute("", 0));
    EXPECT_EQ(services.LogText(), "box [Error] Cannot perform batch run: The legislature has no active party.\n");
}

TEST_F(BatchInvestigationTest, FilesThatCannotBeOpenedOrWrittenAreSaid)
{
    input = folder / "missing.out";
    EXPECT_FALSE(Execute());
    EXPECT_EQ(services.LinesStartingWith("box"),
              std::vector<std::string>{"box [Error] Unable to open batch input file \"" + input + "\""});

    // A results name that is not a regular file is not opened, a link not
    // followed, another file's second name not written.
    const std::string other = folder / "other.txt";
    TempFolder::WriteBytes(other, "keep");
    input = DataFile();
    for (const HostileFile& hostile : HostileFiles()) {
        std::filesystem::remove_all(ResultsFile());
        hostile.plant(ResultsFile(), other);
        services.log.clear();
        services.dialogAnswers.clear();
        EXPECT_FALSE(Execute());
        EXPECT_EQ(services.LinesStartingWith("box"),
                  std::vector<std::string>{"box [Error] Unable to open batch results file \"" + ResultsFile() + "\""});
        EXPECT_TRUE(services.LinesStartingWith("dialog BatchResults").empty());
    }
    EXPECT_EQ(TempFolder::ReadBytes(other), "keep");
    EXPECT_FALSE(std::filesystem::exists(other + ".missing"));

    // A write that fails ends the batch without a summary and keeps the old results.
    std::filesystem::remove_all(ResultsFile());
    TempFolder::WriteBytes(ResultsFile(), "old results");
    services.log.clear();
    services.dialogAnswers.clear();
    {
        SimulatedFullDisk disk(100);
        EXPECT_FALSE(Execute());
    }
    const auto boxes = services.LinesStartingWith("box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("box [Error] Failed to write batch results file \"" + ResultsFile() + "\": ", 0), 0u);
    EXPECT_TRUE(services.LinesStartingWith("dialog BatchResults").empty());
    EXPECT_EQ(TempFolder::ReadBytes(ResultsFile()), "old results");
}

// A disk close to full: the results stop before they would take the disk
// below what it must keep free, the whole lines written before the stop take
// the old results' place, and the write-error box says how much space was left.
TEST_F(BatchInvestigationTest, TheResultsStopBeforeTheDiskFillsUpAndKeepWhatWasWritten)
{
    ASSERT_TRUE(Execute());
    const std::string whole = TempFolder::ReadBytes(ResultsFile());
    const std::uint64_t size = std::uint64_t{100} << 30;
    const std::uint64_t room = whole.size() - 60;
    const LowDiskSpace space(SpaceReserve::KeptFree(size) + room, size);
    services.log.clear();
    services.dialogAnswers.clear();
    EXPECT_FALSE(Execute());
    EXPECT_EQ(services.LinesStartingWith("box"),
              std::vector<std::string>{"box [Error] Failed to write batch results file \"" + ResultsFile() +
                                       "\": cannot write: stopped to keep the disk from filling up, 1.0 GB left."});
    EXPECT_TRUE(services.LinesStartingWith("dialog BatchResults").empty());
    const std::string kept = TempFolder::ReadBytes(ResultsFile());
    EXPECT_GT(kept.size(), room - 40);
    EXPECT_LT(kept.size(), whole.size());
    EXPECT_EQ(whole.compare(0, kept.size(), kept), 0);
    EXPECT_EQ(kept.substr(kept.size() - 2), "\r\n");
    EXPECT_EQ(folder.Listing(), "random.out random.res");
}

TEST_F(BatchInvestigationTest, SetupCancelledOpensNothing)
{
    services.AnswerDialog([](DialogRequest&) { return AnswerCancel; });
    Batch_Investigation batch(copy.get(), &input, 123, 3, 3);
    EXPECT_FALSE(batch.Execute());
    EXPECT_EQ(folder.Listing(), "random.out");
}

TEST(BatchResultsFileName, ReplacesFromTheLastDot)
{
    EXPECT_EQ(BatchResultsFileName("random.out"), "random.res");
    EXPECT_EQ(BatchResultsFileName("random"), "random.res");
    EXPECT_EQ(BatchResultsFileName("a.b.c"), "a.b.res");
    EXPECT_EQ(BatchResultsFileName("runs.v2/random"), "runs.res"); // the directory is cut there
    EXPECT_EQ(BatchResultsFileName("random.res"), "random.res");
}

TEST(BatchResultsDialog, ItemsAreTheLinesBeforeEachNewline)
{
    const std::string text = "a\n\nb\nrest";
    EXPECT_EQ(BatchResultsDialog(&text).Items(), (std::vector<std::string>{"a", "", "b"}));
    const std::string single = "only";
    EXPECT_EQ(BatchResultsDialog(&single).Items(), std::vector<std::string>{"only"});
}
