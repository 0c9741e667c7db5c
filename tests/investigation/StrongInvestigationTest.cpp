// The strong-party investigation: who is strong or very strong, the lists, boxes and summary.
#include "investigation/InvestigationGoldens.h"
#include "investigation/Strong_Investigation.h"

namespace {

class StrongInvestigationTest : public InvestigationTest {
  protected:
    static std::string Names(const std::list<Party*>& parties)
    {
        std::string text;
        for (const Party* party : parties)
            text += (text.empty() ? "" : " ") + party->Name();
        return text;
    }
};

// One portfolio: nothing beats Centre's cabinet, so it is very strong; East and
// West (equal seats, so in name order) each lose to it.
void BuildCentre(TestLegislature& legislature)
{
    legislature.AddDimension("Economy");
    legislature.AddPortfolio("Finance", {"Economy"});
    legislature.AddParty("West", "W", 40, {0.1});
    legislature.AddParty("Centre", "C", 20, {0.45});
    legislature.AddParty("East", "E", 40, {0.85});
}

} // namespace

// Squared distances of the Pivot legislature, in ten-thousandths, with the
// cabinets in lattice order:
//   cabinet  LL   LR   LM   RL   RR   RM   ML   MR   MM
//   Left      0  225 1225 4900 5125 6125 1600 1825 2825
//   Right  5125 4900 7400  225    0 2500 1125  900 3400
//   Middle 2825 4100 1600 2125 3400  900 1225 2500    0
// (R, M) beats (L, L) and (L, L) beats (R, R), each leaving the other party
// out; only (M, L) and (M, R) beat (M, M), each by Left and Right, and both
// give Middle a portfolio.
TEST_F(StrongInvestigationTest, GoldenResultsFileAndEventLog)
{
    TestLegislature pivot(services, "Pivot", 100);
    BuildPivot(pivot);
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    {
        Strong_Investigation investigation(pivot.get(), true, true);
        EXPECT_TRUE(investigation.Investigate());
        EXPECT_EQ(Names(investigation.StrongResults().strongParties), "Middle");
        EXPECT_EQ(Names(investigation.StrongResults().veryStrongParties), "");
        EXPECT_EQ(investigation.testedParty, pivot.PartyNamed("Middle"));
    }
    ExpectGolden("strong-pivot.dvk", ResultsText("Pivot.dvk"));
    ExpectGolden("strong-pivot.log", LogWithFolder(services, folder));
}

TEST_F(StrongInvestigationTest, SilentRunsFindStrongAndVeryStrongPartiesAndNone)
{
    const struct {
        const char* what;
        std::function<void(TestLegislature&)> build;
        std::int32_t strongCount;
        const char* strong;
        const char* veryStrong;
        std::vector<std::string> notifications;
    } table[] = {
        {"one party alone",
         [](TestLegislature& l) {
             l.AddDimension("Economy");
             l.AddPortfolio("Finance", {"Economy"});
             l.AddParty("Solo", "S", 100, {0.3});
         },
         1,
         "Solo",
         "Solo",
         {"notify view 124 -", "notify view 137 (0.3)", "notify view 123 (0.3)"}},
        {"a centre party",
         BuildCentre,
         1,
         "Centre",
         "Centre",
         {"notify view 124 -", "notify view 137 (0.85)", "notify view 137 (0.1)", "notify view 137 (0.45)",
          "notify view 123 (0.45)"}},
        {"a strong party with a non-empty dorvak",
         BuildPivot,
         1,
         "Middle",
         "",
         {"notify view 124 -", "notify view 137 (0.1, 0.45)", "notify view 137 (0.8, 0.6)",
          "notify view 137 (0.5, 0.1)", "notify view 122 (0.5, 0.1)"}},
        // (L, L) loses (CD, CD), (CD, CD) loses (GRN, L), (GRN, GRN) loses (L, CD).
        {"none",
         BuildThreeParties,
         0,
         "",
         "",
         {"notify view 124 -", "notify view 137 (0.2, 0.3)", "notify view 137 (0.6, 0.9)",
          "notify view 137 (0.9, 0.4)"}},
        {"the strong party's own cabinet excluded",
         [](TestLegislature& l) {
             BuildPivot(l);
             l->excludedCabinets.insert(l.MakeCabinet({{"Finance", "Middle"}, {"Interior", "Middle"}}));
         },
         0,
         "",
         "",
         {"notify view 124 -", "notify view 137 (0.1, 0.45)", "notify view 137 (0.8, 0.6)"}},
    };
    for (const auto& row : table) {
        TestLegislature l(services, "Strong", 100);
        row.build(l);
        services.log.clear();
        Strong_Investigation investigation(l.get(), false, false);
        EXPECT_TRUE(investigation.Investigate()) << row.what;
        const Strong_Investigation::Strong_Results& counts = investigation.StrongResults();
        EXPECT_EQ(counts.strongCount, row.strongCount) << row.what;
        EXPECT_EQ(Names(counts.strongParties), row.strong) << row.what;
        EXPECT_EQ(Names(counts.veryStrongParties), row.veryStrong) << row.what;
        // Silent runs record no Dorvak.
        EXPECT_EQ(counts.emptyCount + counts.nonEmptyCount, 0) << row.what;
        EXPECT_EQ(services.log, row.notifications) << row.what;
    }
    EXPECT_EQ(folder.Listing(), "");
}

TEST_F(StrongInvestigationTest, InteractiveRunsSayWhoIsStrongAndSumUp)
{
    const struct {
        std::function<void(TestLegislature&)> build;
        const char* contenders;
        std::vector<std::string> boxesAndSummary;
    } table[] = {
        {BuildCentre,
         "false",
         {"box [Strong Search] Party \"Centre\" is a strong party and has an empty dorvak.",
          "dialog InvestigationResults \"Found 1 strong parties.\" \"Of these 1 empty, 0 non-empty dorvaks.\" -> "
          "Cancel"}},
        {BuildThreeParties, "false", {"dialog InvestigationResults \"Found 0 strong parties.\" \"\" -> Cancel"}},
        // Contenders only: Middle, which supports neither (M, L) nor (M, R), becomes very strong.
        {BuildPivot,
         "true",
         {"box [Strong Search] Party \"Middle\" is a strong party and has an empty dorvak.",
          "dialog InvestigationResults \"Found 1 strong parties.\" \"Of these 1 empty, 0 non-empty contender "
          "sets.\" -> Cancel"}},
    };
    for (const auto& row : table) {
        SetPreference("Investigations", "ContenderSetsOnly", row.contenders);
        TestLegislature l(services, "Strong", 100);
        row.build(l);
        services.log.clear();
        Strong_Investigation investigation(l.get(), false, true);
        EXPECT_TRUE(investigation.Investigate());
        std::vector<std::string> shown = services.LinesStartingWith("box");
        for (const std::string& line : services.LinesStartingWith("dialog"))
            shown.push_back(line);
        EXPECT_EQ(shown, row.boxesAndSummary);
    }
}
