// The holdout investigation: the verdict rules, the searched cabinets, the holdout lines and counts.
#include "investigation/Holdout_Investigation.h"
#include "investigation/InvestigationGoldens.h"

namespace {

class HoldoutInvestigationTest : public InvestigationTest {
  protected:
    static std::string Names(const std::set<Party*, BySerial>& parties)
    {
        std::string text;
        for (const Party* party : parties)
            text += (text.empty() ? "" : " ") + party->Name();
        return text;
    }
};

} // namespace

// The rules on Dorvaks made by hand over the three-party legislature: no
// geometry, only which party holds what and who supports it.
TEST_F(HoldoutInvestigationTest, APointIsHeldOutWhenNoHolderSupportsAndSomePartyWithholdsEveryCabinet)
{
    TestLegislature three(services, "Rules", 100);
    BuildThreeParties(three);
    Holdout_Investigation investigation(three.get(), false, false);
    ASSERT_TRUE(investigation.Setup());
    using Entries = std::vector<std::pair<std::string, std::string>>;
    struct Point {
        Entries cabinet;
        std::vector<std::string> supporters;
    };
    const Entries lib = {{"Finance", "Liberal"}, {"Interior", "Liberal"}};
    const Entries greens = {{"Finance", "Greens"}, {"Interior", "Greens"}};
    const struct {
        const char* what;
        Entries reference;
        std::vector<Point> points;
        int verdict;
        std::string holdouts;
    } table[] = {
        {"an empty dorvak", lib, {}, 0, "L CD GRN"},
        {"a holder supports",
         lib,
         {{{{"Finance", "Christian Democrats"}, {"Interior", "Liberal"}}, {"Liberal", "Christian Democrats"}}},
         1,
         ""},
        {"the holder withholds the one cabinet that gives it a portfolio",
         lib,
         {{{{"Finance", "Christian Democrats"}, {"Interior", "Liberal"}}, {"Christian Democrats", "Greens"}}},
         0,
         "L"},
        // CD holds a portfolio in both points and supports neither; L supports one.
        {"a party outside the cabinet holds out",
         greens,
         {{{{"Finance", "Liberal"}, {"Interior", "Christian Democrats"}}, {"Liberal"}},
          {{{"Finance", "Christian Democrats"}, {"Interior", "Christian Democrats"}}, {"Liberal"}}},
         0,
         "CD"},
        {"a cabinet without the party frees it",
         greens,
         {{{{"Finance", "Liberal"}, {"Interior", "Christian Democrats"}}, {"Liberal"}},
          {{{"Finance", "Liberal"}, {"Interior", "Liberal"}}, {"Liberal"}}},
         1,
         ""},
        {"supporting one cabinet frees it",
         greens,
         {{{{"Finance", "Liberal"}, {"Interior", "Christian Democrats"}}, {"Liberal", "Christian Democrats"}},
          {{{"Finance", "Christian Democrats"}, {"Interior", "Christian Democrats"}}, {"Liberal"}}},
         1,
         ""},
    };
    for (const auto& row : table) {
        Dorvak dorvak(three.MakeCabinet(row.reference));
        for (const Point& point : row.points) {
            DvkPoint preferred(three.MakeCabinet(point.cabinet));
            preferred.supporters = three.MakePartySet(point.supporters);
            dorvak.push_back(preferred);
        }
        EXPECT_EQ(investigation.FinishDorvak(&dorvak), row.verdict) << row.what;
        std::string holdouts;
        for (const Party* party : investigation.holdoutParties)
            holdouts += (holdouts.empty() ? "" : " ") + party->abbreviation;
        EXPECT_EQ(holdouts, row.holdouts) << row.what;
    }
    EXPECT_FALSE(investigation.Withholds(DvkPoint(three.MakeCabinet(lib)), nullptr));
}

// The pivots are Middle on Finance and Left on Interior, so (L, L), (R, L),
// (M, L), (M, R) and (M, M) are searched (the distances are in the strong-party
// test). (M, L), the DDM cabinet, has an empty Dorvak: every party holds out.
// (M, M) loses (M, L) and (M, R), both to Left and Right: Middle holds out.
// Middle supports (L, M), which beats (M, R); Left supports (L, M), which beats
// (R, L). (L, L) has no holdout party: Right supports its cabinets, and Left
// and Middle each hold no portfolio in one of them.
TEST_F(HoldoutInvestigationTest, GoldenResultsFileAndEventLog)
{
    TestLegislature pivot(services, "Pivot", 100);
    BuildPivot(pivot);
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    {
        Holdout_Investigation investigation(pivot.get(), true, true);
        EXPECT_TRUE(investigation.Investigate());
        EXPECT_EQ(investigation.HoldoutResults().holdoutCount, 2);
        EXPECT_EQ(Names(investigation.HoldoutResults().holdoutParties), "Left Right Middle");
    }
    ExpectGolden("holdout-pivot.dvk", ResultsText("Pivot.dvk"));
    ExpectGolden("holdout-pivot.log", LogWithFolder(services, folder));
}

TEST_F(HoldoutInvestigationTest, SilentRunsCountHoldoutPointsAndPartiesOnly)
{
    const struct {
        const char* what;
        std::function<void(TestLegislature&)> build;
        std::int32_t holdoutCount;
        const char* parties;
        std::vector<std::string> notifications;
    } table[] = {
        {"the pivot legislature",
         BuildPivot,
         2,
         "Left Right Middle",
         {"notify view 129 -", "notify view 137 (0.1, 0.45)", "notify view 137 (0.8, 0.45)",
          "notify view 137 (0.5, 0.45)", "notify view 128 (0.5, 0.45)", "notify view 137 (0.5, 0.6)",
          "notify view 137 (0.5, 0.1)", "notify view 128 (0.5, 0.1)"}},
        // Pivots CD on Finance and GRN on Interior: of the five cabinets searched
        // only (CD, GRN), whose Dorvak is empty, is held out.
        {"the three-party legislature",
         BuildThreeParties,
         1,
         "Liberal Christian Democrats Greens",
         {"notify view 129 -", "notify view 137 (0.2, 0.4)", "notify view 137 (0.6, 0.3)", "notify view 137 (0.6, 0.9)",
          "notify view 137 (0.6, 0.4)", "notify view 128 (0.6, 0.4)", "notify view 137 (0.9, 0.4)"}},
        // Finance over both dimensions, whose left pivots are Middle and Left:
        // no DDM, so no cabinet qualifies and nothing is searched.
        {"disagreeing dimensions",
         [](TestLegislature& l) {
             BuildPivot(l);
             l.PortfolioNamed("Interior")->jurisdiction.clear();
             l.PortfolioNamed("Finance")->AddDimension(
                 new PtfDimension("Security", &l.document, l.PortfolioNamed("Finance")), false);
         },
         0,
         "",
         {"notify view 129 -"}},
    };
    for (const auto& row : table) {
        TestLegislature l(services, "Holdout", 100);
        row.build(l);
        services.log.clear();
        Holdout_Investigation investigation(l.get(), false, false);
        EXPECT_TRUE(investigation.Investigate()) << row.what;
        const Holdout_Investigation::Holdout_Results& counts = investigation.HoldoutResults();
        EXPECT_EQ(counts.holdoutCount, row.holdoutCount) << row.what;
        EXPECT_EQ(Names(counts.holdoutParties), row.parties) << row.what;
        EXPECT_EQ(counts.emptyCount + counts.nonEmptyCount, 0) << row.what;
        EXPECT_EQ(services.log, row.notifications) << row.what;
    }
    EXPECT_EQ(folder.Listing(), "");
}

TEST_F(HoldoutInvestigationTest, NoHoldoutPointGivesATitleAndNoText)
{
    // Without (CD, GRN) a holder supports some cabinet of (L, GRN)'s and of
    // (CD, L)'s Dorvak, and each party lacks a cabinet of (CD, CD)'s and of (GRN, GRN)'s.
    TestLegislature three(services, "Three", 100);
    BuildThreeParties(three);
    three->excludedCabinets.insert(three.MakeCabinet({{"Finance", "Christian Democrats"}, {"Interior", "Greens"}}));
    Holdout_Investigation investigation(three.get(), false, true);
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_EQ(investigation.HoldoutResults().holdoutCount, 0);
    EXPECT_EQ(services.LinesStartingWith("notify view 137").size(), 4u);
    EXPECT_EQ(services.LinesStartingWith("dialog"),
              std::vector<std::string>{"dialog InvestigationResults \"Found 0 holdout points.\" \"\" -> Cancel"});
    EXPECT_EQ(ResultsText("Three.dvk"), "");
}

TEST_F(HoldoutInvestigationTest, AnInnerDDMThatCannotBeSetUpFailsTheRunEvenSilently)
{
    TestLegislature pivot(services, "Pivot", 100);
    BuildPivot(pivot);
    Holdout_Investigation investigation(pivot.get(), false, false);
    ASSERT_TRUE(investigation.Setup());
    // The legislature loses its parties between the two set-ups.
    for (auto& entry : pivot->parties)
        entry.second->active = false;
    services.log.clear();
    EXPECT_FALSE(investigation.Run());
    EXPECT_EQ(services.LogText(), "box [Error] Failed to init DDM investigation\n");
}
