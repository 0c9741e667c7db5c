// The all-lattice-points investigation: the whole results file, the event log and the summary.
#include "investigation/All_Investigation.h"
#include "investigation/InvestigationFixture.h"

namespace {

// Each test gets a fresh three-party legislature named Golden, whose results land in Golden.dvk,
// and judges a run by that file and by the calls recorded in services.
class AllInvestigationTest : public InvestigationTest {
  protected:
    AllInvestigationTest() : legislature(services, "Golden", 100) { BuildThreeParties(legislature); }

    static std::string Golden(const std::string& name)
    {
        // Read as raw bytes, so the comparison with a golden file also covers its line ends.
        return TempFolder::ReadBytes(std::string(DORVAK_TEST_DATA) + "/investigation/" + name);
    }

    // Swaps the temporary folder's path for a fixed marker, because the path would otherwise make
    // the log differ from the golden text. The search starts over after each replacement and ends
    // once the path no longer occurs.
    std::string LogWithFolder() const
    {
        std::string text = services.LogText();
        for (std::size_t at; (at = text.find(folder.Path())) != std::string::npos;)
            text.replace(at, folder.Path().size(), "$FOLDER");
        return text;
    }

    std::vector<std::string> Summary() const { return services.LinesStartingWith("dialog"); }

    TestLegislature legislature;
};

} // namespace

TEST_F(AllInvestigationTest, GoldenResultsFileAndEventLog)
{
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    SetPreference("Investigations", "DisplayPretender", "true");
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    {
        // The inner scope destroys the investigation before the log is read, so whatever its
        // destruction records is part of the comparison.
        All_Investigation investigation(legislature.get(), true, true);
        EXPECT_TRUE(investigation.Investigate());
        // Three parties over two portfolios give 3 x 3 = 9 references, and (CD, GRN) is the one
        // that no other cabinet beats.
        EXPECT_EQ(investigation.results->emptyCount, 1);
        EXPECT_EQ(investigation.results->nonEmptyCount, 8);
    }
    const std::string expectedFile = Golden("all-three-parties.dvk");
    const std::string actualFile = ResultsText("Golden.dvk");
    // An empty golden text would match an empty result, so the test stops here instead of passing
    // on nothing.
    ASSERT_FALSE(expectedFile.empty());
    EXPECT_EQ(actualFile, expectedFile) << FirstDifference(expectedFile, actualFile);
    const std::string expectedLog = Golden("all-three-parties.log");
    const std::string actualLog = LogWithFolder();
    EXPECT_EQ(actualLog, expectedLog) << FirstDifference(expectedLog, actualLog);
}

TEST_F(AllInvestigationTest, SummaryCountsTheLatticePointsNotExcluded)
{
    // The point count follows from the exclusion: a "*" for Finance with Interior held by L
    // removes three of the nine points and leaves 6, while barring the Greens leaves two parties
    // for two portfolios, 2 x 2 = 4. An empty party set bars all nine.
    const struct {
        std::vector<std::pair<std::string, std::string>> excludedCabinet;
        std::vector<std::string> excludedParties;
        bool emptyPartySet;
        std::string summary;
    } table[] = {
        {{}, {}, false, "\"Investigated  all 9 lattice points.\" \"Found 1 empty, 8 non-empty dorvaks.\""},
        // (CD, GRN) had the one empty Dorvak.
        {{{"Finance", "Christian Democrats"}, {"Interior", "Greens"}},
         {},
         false,
         "\"Investigated  all 8 lattice points.\" \"Found 0 empty, 8 non-empty dorvaks.\""},
        {{{"Finance", "*"}, {"Interior", "Liberal"}},
         {},
         false,
         "\"Investigated  all 6 lattice points.\" \"Found 1 empty, 5 non-empty dorvaks.\""},
        // Without the Greens' cabinets nothing is left that a majority prefers to (CD, L).
        {{}, {"Greens"}, false, "\"Investigated  all 4 lattice points.\" \"Found 1 empty, 3 non-empty dorvaks.\""},
        {{}, {}, true, "\"Investigated  all 0 lattice points.\" \"Found 0 empty, 0 non-empty dorvaks.\""},
    };
    for (const auto& row : table) {
        // The rows share one legislature and one log, so the exclusions and dialog lines of the
        // row before must go first.
        services.log.clear();
        legislature->excludedCabinets.clear();
        legislature->excludedPartySets.clear();
        if (!row.excludedCabinet.empty())
            legislature->excludedCabinets.insert(legislature.MakeCabinet(row.excludedCabinet));
        if (!row.excludedParties.empty())
            legislature->excludedPartySets.insert(legislature.MakePartySet(row.excludedParties));
        if (row.emptyPartySet)
            legislature->excludedPartySets.insert(partySet());
        All_Investigation investigation(legislature.get(), true, true);
        EXPECT_TRUE(investigation.Investigate());
        // Comparing the whole list also proves that exactly one dialog came up. No answer is
        // prepared in this test, so it ends in Cancel, and after that nothing may be started.
        EXPECT_EQ(Summary(), std::vector<std::string>{"dialog InvestigationResults " + row.summary + " -> Cancel"});
        EXPECT_TRUE(services.started.empty());
        if (row.emptyPartySet) {
            // The rows before wrote their reports under this same name, so the empty text also
            // shows that none of them survives a run without references.
            EXPECT_EQ(ResultsText("Golden.dvk"), "");
        }
    }
}

TEST_F(AllInvestigationTest, ExcludedCabinetsAreNeitherReferencesNorPoints)
{
    legislature->excludedCabinets.insert(
        legislature.MakeCabinet({{"Finance", "Christian Democrats"}, {"Interior", "Greens"}}));
    All_Investigation investigation(legislature.get(), false, true);
    EXPECT_TRUE(investigation.Investigate());
    const std::string text = ResultsText("Golden.dvk");
    // Reference lines and point lines print a cabinet in the same column form, so this one search
    // covers both uses.
    EXPECT_EQ(text.find("|  CD | GRN |"), std::string::npos);
    // Each search announces its reference once, which makes the number of notify lines the number
    // of references: 9 - 1 = 8.
    EXPECT_EQ(services.LinesStartingWith("notify").size(), 8u);
    // The first reference is the heaviest party's cabinet; no report lists its own reference.
    EXPECT_EQ(services.LinesStartingWith("notify")[0], "notify view 137 (0.2, 0.3)");
    EXPECT_EQ(text.find("Investigating :  |   L |   L |"), text.find("Investigating"));
}

TEST_F(AllInvestigationTest, ContenderSetsChangeTheLabelsAndTheSummary)
{
    SetPreference("Investigations", "ContenderSetsOnly", "true");
    All_Investigation investigation(legislature.get(), false, true);
    EXPECT_TRUE(investigation.Investigate());
    const std::string text = ResultsText("Golden.dvk");
    // For (L, L) the plain Dorvak starts with (L, GRN) and (CD, L). L holds a portfolio in both
    // without supporting them, so (CD, CD) moves up to number 1.
    EXPECT_NE(text.find("\r\n  Contender no. 1 :  |  CD |  CD |   CD  GRN\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Dvkpoint"), std::string::npos);
    ASSERT_EQ(Summary().size(), 1u);
    EXPECT_NE(Summary()[0].find(" non-empty contender sets.\" -> Cancel"), std::string::npos) << Summary()[0];
}

TEST_F(AllInvestigationTest, CancelKeepsTheFinishedReportsAndShowsNoSummary)
{
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    clock.SetStep(FramePace::kFrameMs);
    // References come in lattice order, one progress update each, so the third update belongs to
    // (L, GRN).
    services.CancelAtUpdate(3);
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    All_Investigation investigation(legislature.get(), true, true);
    EXPECT_FALSE(investigation.Investigate());
    // Cancel is seen while the third reference is shown; its search stops after
    // its first compared cabinet.
    EXPECT_EQ(LogWithFolder(), "open InvestigationProgress\n"
                               "update InvestigationProgress Portfolios: Fin|Int Status Quo: L|L\n"
                               "notify view 137 (0.2, 0.3)\n"
                               "update InvestigationProgress Portfolios: Fin|Int Status Quo: L|CD\n"
                               "notify view 137 (0.2, 0.9)\n"
                               "update InvestigationProgress Portfolios: Fin|Int Status Quo: L|GRN -> Cancel\n"
                               "close InvestigationProgress\n"
                               "notify view 137 (0.2, 0.4)\n"
                               "box [Interrupt] Investigation Interrupted\n"
                               "box [Error] Investigation failed to complete.\n");
    const std::string golden = Golden("all-three-parties.dvk");
    // The second run of three line ends closes the second report. Adding 4 keeps two of those
    // three line ends, which is where the file of an interrupted run stops.
    const std::size_t third = golden.find("\r\n\r\n\r\n", golden.find("\r\n\r\n\r\n") + 1);
    ASSERT_NE(third, std::string::npos);
    EXPECT_EQ(ResultsText("Golden.dvk"), golden.substr(0, third + 4));
    // (L, L) and (L, CD) were finished and count; the interrupted (L, GRN) does not, although its
    // search had begun.
    EXPECT_EQ(investigation.results->nonEmptyCount, 2);
}

TEST_F(AllInvestigationTest, ARunThatIsNotInteractiveRecordsNothing)
{
    All_Investigation investigation(legislature.get(), false, false);
    EXPECT_TRUE(investigation.Investigate());
    // The results object exists in such a run too, but its counters stay at zero.
    EXPECT_EQ(investigation.results->emptyCount + investigation.results->nonEmptyCount, 0);
    EXPECT_EQ(folder.Listing(), "");
    // Nine entries in all, and nine of them notify lines: no progress window, dialog or message
    // box was opened.
    EXPECT_EQ(services.log.size(), 9u);
    EXPECT_TRUE(services.LinesStartingWith("notify").size() == 9u);
    EXPECT_FALSE(investigation.Report());
}
