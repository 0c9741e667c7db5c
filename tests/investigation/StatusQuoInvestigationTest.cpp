// The status-quo investigation: refusals, announcements, the results file and the summary.
#include "investigation/InvestigationGoldens.h"
#include "investigation/SQ_Investigation.h"

namespace {

// GoogleTest builds a new fixture for each test, so exclusions added to the legislature in one
// test do not reach another. The legislature's name also gives the results file its name,
// Status.dvk.
class StatusQuoInvestigationTest : public InvestigationTest {
  protected:
    StatusQuoInvestigationTest() : legislature(services, "Status", 100) { BuildThreeParties(legislature); }

    // The investigation takes the address of this cabinet, so each test keeps the returned value
    // in a local that outlives the investigation.
    Cabinet StatusQuo(const std::string& finance, const std::string& interior) const
    {
        return legislature.MakeCabinet({{"Finance", finance}, {"Interior", interior}});
    }

    TestLegislature legislature;
};

} // namespace

// (L, CD) has six points (the second report of the all-lattice-points golden
// file); each is announced as the search finds it, after the start and the
// reference point.
TEST_F(StatusQuoInvestigationTest, GoldenResultsFileAndEventLog)
{
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    Cabinet statusQuo = StatusQuo("Liberal", "Christian Democrats");
    {
        SQ_Investigation investigation(&statusQuo, legislature.get(), true, true);
        EXPECT_TRUE(investigation.Investigate());
        EXPECT_EQ(investigation.results->nonEmptyCount, 1);
    }
    ExpectGolden("sq-three-parties.dvk", ResultsText("Status.dvk"));
    ExpectGolden("sq-three-parties.log", LogWithFolder(services, folder));
    // The search works from a pointer to the caller's cabinet, so this checks that walking the
    // lattice has not altered it.
    EXPECT_EQ(CabinetText(statusQuo), "(Finance:L, Interior:CD)");
}

TEST_F(StatusQuoInvestigationTest, AnExcludedStatusQuoIsRefusedInEveryRun)
{
    const std::string excluded =
        "box [Investigation aborted] Cabinet (Finance:L, Interior:CD) is in the exclusion list for this legislature.";
    const std::string combination = "box [Investigation aborted] Cabinet (Finance:L, Interior:CD) contains a Party "
                                    "combination which is excluded for this legislature.";
    // The rows cover the two refusals alone and together. With both in force the exclusion list is
    // tested first, so the third row expects only its box.
    const struct {
        bool cabinet;
        bool partySet;
        std::string box;
    } table[] = {
        {true, false, excluded}, {false, true, combination}, {true, true, excluded}, // only the first refusal is shown
    };
    for (const auto& row : table) {
        // The legislature is shared by the rows, so the exclusions of the row before have to go
        // first.
        legislature->excludedCabinets.clear();
        legislature->excludedPartySets.clear();
        // The wildcard matches whatever party the status quo gives Finance.
        if (row.cabinet)
            legislature->excludedCabinets.insert(
                legislature.MakeCabinet({{"Finance", "*"}, {"Interior", "Christian Democrats"}}));
        if (row.partySet)
            legislature->excludedPartySets.insert(legislature.MakePartySet({"Christian Democrats", "Liberal"}));
        Cabinet statusQuo = StatusQuo("Liberal", "Christian Democrats");
        // A refused run fails, but only an interactive one passes that on: Investigate returns
        // false and adds the error box. A silent run shows the refusal alone and still returns
        // true.
        for (const bool interactive : {true, false}) {
            services.log.clear();
            // Known old content tells an emptied file from an untouched one. The interactive
            // set-up empties the file before the refusal, while a silent run never opens it.
            TempFolder::WriteBytes(folder / "Status.dvk", "old reports");
            SQ_Investigation investigation(&statusQuo, legislature.get(), false, interactive);
            EXPECT_EQ(investigation.Investigate(), !interactive);
            const std::string log =
                row.box + "\n" + (interactive ? "box [Error] Investigation failed to complete.\n" : "");
            EXPECT_EQ(services.LogText(), log);
            EXPECT_EQ(ResultsText("Status.dvk"), interactive ? "" : "old reports");
        }
    }
}

TEST_F(StatusQuoInvestigationTest, AnEmptyDorvakAnnouncesNoPointAndSaysSo)
{
    Cabinet statusQuo = StatusQuo("Christian Democrats", "Greens");
    // The preference changes only the noun of the summary. The sentence in the results file says
    // dorvak in both passes, which the search in the file text below checks.
    for (const char* contenders : {"false", "true"}) {
        SetPreference("Investigations", "ContenderSetsOnly", contenders);
        services.log.clear();
        SQ_Investigation investigation(&statusQuo, legislature.get(), false, true);
        EXPECT_TRUE(investigation.Investigate());
        const std::string noun = std::string(contenders) == "true" ? "contender set." : "dorvak.";
        // Code 134 is the start and 137 the reference point. No 133 line follows, because no
        // cabinet beats (0.6, 0.4).
        EXPECT_EQ(services.LogText(), "notify view 134 -\n"
                                      "notify view 137 (0.6, 0.4)\n"
                                      "dialog InvestigationResults \"Investigated a single lattice point.\" "
                                      "\"The point has an empty " +
                                          noun + "\" -> Cancel\n");
        EXPECT_NE(ResultsText("Status.dvk").find("This point has an empty dorvak."), std::string::npos);
        EXPECT_EQ(investigation.results->emptyCount, 1);
    }
}

// What tracking relies on: the same announcements, and no file, box or summary.
TEST_F(StatusQuoInvestigationTest, ASilentRunAnnouncesEveryPointAndWritesNothing)
{
    Cabinet statusQuo = StatusQuo("Liberal", "Christian Democrats");
    SQ_Investigation investigation(&statusQuo, legislature.get(), false, false);
    EXPECT_TRUE(investigation.Investigate());
    // The points come in lattice order, with Interior changing fastest: Finance stays with the
    // Liberals at 0.2 while Interior goes from 0.3 to 0.4. The status quo itself, (0.2, 0.9), is
    // skipped between those two.
    EXPECT_EQ(services.LogText(), "notify view 134 -\n"
                                  "notify view 137 (0.2, 0.9)\n"
                                  "notify view 133 (0.2, 0.3)\n"
                                  "notify view 133 (0.2, 0.4)\n"
                                  "notify view 133 (0.6, 0.3)\n"
                                  "notify view 133 (0.6, 0.9)\n"
                                  "notify view 133 (0.6, 0.4)\n"
                                  "notify view 133 (0.9, 0.9)\n");
    // A silent status-quo run does not record its Dorvak, so neither counter moves although six
    // points were found.
    EXPECT_EQ(investigation.results->emptyCount + investigation.results->nonEmptyCount, 0);
    EXPECT_EQ(folder.Listing(), "");
}
