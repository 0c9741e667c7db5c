// The ideal-points investigation: the whole results file and event log, and what the summary counts.
#include "investigation/Ideal_Investigation.h"
#include "investigation/InvestigationGoldens.h"

namespace {

class IdealInvestigationTest : public InvestigationTest {
  protected:
    IdealInvestigationTest() : legislature(services, "Ideals", 100) { BuildThreeParties(legislature); }

    TestLegislature legislature;
};

} // namespace

// The three reports are those of (L, L), (CD, CD) and (GRN, GRN) of the
// all-lattice-points golden file: a party's own cabinet is its ideal point, and
// the party never supports a cabinet of its own Dorvak.
TEST_F(IdealInvestigationTest, GoldenResultsFileAndEventLog)
{
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    {
        Ideal_Investigation investigation(legislature.get(), true, true);
        EXPECT_TRUE(investigation.Investigate());
        EXPECT_EQ(investigation.results->emptyCount, 0);
        EXPECT_EQ(investigation.results->nonEmptyCount, 3);
    }
    ExpectGolden("ideal-three-parties.dvk", ResultsText("Ideals.dvk"));
    ExpectGolden("ideal-three-parties.log", LogWithFolder(services, folder));
}

TEST_F(IdealInvestigationTest, SummaryCountsTheIdealPointsNotExcluded)
{
    const struct {
        const char* what;
        std::function<void(TestLegislature&)> change;
        std::string summary;
    } table[] = {
        {"nothing excluded", [](TestLegislature&) {},
         "\"Investigated  all 3 ideal points.\" \"Found 0 empty, 3 non-empty dorvaks.\""},
        // The Greens' point is passed over, and no search compares a cabinet of theirs.
        {"the Greens excluded as a party set",
         [](TestLegislature& l) { l->excludedPartySets.insert(l.MakePartySet({"Greens"})); },
         "\"Investigated  all 2 ideal points.\" \"Found 0 empty, 2 non-empty dorvaks.\""},
        {"every cabinet excluded by wildcards",
         [](TestLegislature& l) {
             l->excludedCabinets.insert(l.MakeCabinet({{"Finance", "*"}, {"Interior", "*"}}));
         },
         "\"Investigated  all 0 ideal points.\" \"Found 0 empty, 0 non-empty dorvaks.\""},
        // Without the Greens neither remaining party can win against its own point.
        {"the Greens inactive", [](TestLegislature& l) { l.PartyNamed("Greens")->active = false; },
         "\"Investigated  all 2 ideal points.\" \"Found 2 empty, 0 non-empty dorvaks.\""},
        {"contender sets", [](TestLegislature&) { SetPreference("Investigations", "ContenderSetsOnly", "true"); },
         "\"Investigated  all 3 ideal points.\" \"Found 0 empty, 3 non-empty contender sets.\""},
    };
    for (const auto& row : table) {
        TestLegislature changed(services, "Ideals", 100);
        BuildThreeParties(changed);
        row.change(changed);
        services.log.clear();
        Ideal_Investigation investigation(changed.get(), false, true);
        EXPECT_TRUE(investigation.Investigate()) << row.what;
        EXPECT_EQ(services.LinesStartingWith("dialog"),
                  std::vector<std::string>{"dialog InvestigationResults " + row.summary + " -> Cancel"})
            << row.what;
        SetPreference("Investigations", "ContenderSetsOnly", "false");
    }
}

TEST_F(IdealInvestigationTest, EqualSeatsAreInvestigatedInNameOrder)
{
    TestLegislature equal(services, "Equal", 90);
    equal.AddDimension("Economy");
    equal.AddPortfolio("Finance", {"Economy"});
    equal.AddParty("Zeta", "Z", 30, {0.15});
    equal.AddParty("Alpha", "A", 30, {0.85});
    equal.AddParty("Mid", "M", 30, {0.45});
    Ideal_Investigation investigation(equal.get(), false, false);
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_EQ(services.LinesStartingWith("notify"),
              (std::vector<std::string>{"notify view 137 (0.85)", "notify view 137 (0.45)", "notify view 137 (0.15)"}));
}
