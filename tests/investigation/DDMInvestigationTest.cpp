// The DDM investigation: pivots and their boxes, the DDM map, the DDM cabinets and their order, counts.
#include "investigation/DDM_Investigation.h"
#include "investigation/InvestigationGoldens.h"

namespace {

// Checks the path of a DDM investigation from seats to counts: the pivots on one dimension, the
// agreement of a portfolio's dimensions, the cabinets formed from left and right pivots, and the
// run that counts and announces them. The tests build a TestLegislature on the fixture's services,
// then either call Setup and ask the investigation for one step, or call Investigate for the whole
// run. Findings come back as return values, counts and lines in the services log. That log is
// shared by successive runs, so a test clears it wherever earlier lines would spoil an exact
// comparison.
class DDMInvestigationTest : public InvestigationTest {
  protected:
    // Keeps the order of the positions, so that one string comparison checks the whole sort along
    // a dimension.
    static std::string Names(const std::vector<PtyPosPair>& positions)
    {
        std::string text;
        for (const PtyPosPair& entry : positions)
            text += (text.empty() ? "" : " ") + entry.party->Name();
        return text;
    }

    // Gives the left pivot first and the right one second; a null party becomes "-", so a pair
    // without pivots can be compared like any other.
    static std::string PairText(const PartyPair& pair)
    {
        const auto name = [](const Party* party) { return party ? party->Name() : std::string("-"); };
        return "(" + name(pair.first) + ", " + name(pair.second) + ")";
    }

    // Follows the map's own iteration order, and an empty map gives an empty string, which is how
    // the tables below express that no DDM was found.
    static std::string MapText(const DDM_Investigation::DDMMap& ddm)
    {
        std::string text;
        for (const auto& [portfolio, pair] : ddm)
            text += (text.empty() ? "" : " ") + portfolio->Name() + PairText(pair);
        return text;
    }
};

// One party of a table row: the name also serves as its abbreviation, and the position is its
// place on the row's only dimension.
struct Seat {
    const char* name;
    double position;
    std::int32_t seats;
};

} // namespace

// The threshold is half of the total seats plus the constant, 51 for 100 seats and a constant of
// 1. With A 50 and D 50, counting from the left passes 51 only at D and from the right only at A,
// hence (D, A). With a constant of 0 the threshold is 50, a sum equal to it is enough, and the
// pair becomes (A, D). If the seats never suffice, as with 20 and 30, the last party counted from
// each end is taken.
TEST_F(DDMInvestigationTest, PivotsAreWhereTheSeatsFromEitherEndReachTheThreshold)
{
    const std::string share =
        "box [DDM Contention] Parties \"D\" and \"A\" share pivotal position on dimension \"Economy\".";
    const struct {
        const char* what;
        std::int32_t totalSeats;
        double constant;
        std::vector<Seat> parties;
        // Order matters at a shared position: B 40 before A 30 makes A the pivot from both ends at
        // threshold 51, while A before B would make it B.
        const char* sorted;
        const char* pair;
        // Empty where both ends find the same party, since then there is no contention to report.
        std::string box;
    } table[] = {
        {"one pivot", 100, 1.0, {{"A", 0.2, 40}, {"B", 0.5, 20}, {"D", 0.8, 40}}, "A B D", "(B, B)", ""},
        {"the left pivot right of the right one", 100, 1.0, {{"A", 0.2, 50}, {"D", 0.8, 50}}, "A D", "(D, A)", share},
        {"both sums exactly at the threshold",
         100,
         0.0,
         {{"A", 0.2, 50}, {"D", 0.8, 50}},
         "A D",
         "(A, D)",
         "box [DDM Contention] Parties \"A\" and \"D\" meet at the pivotal position on dimension \"Economy\"."},
        {"the heavier first at one position",
         100,
         1.0,
         {{"B", 0.5, 40}, {"A", 0.5, 30}, {"D", 0.9, 30}},
         "B A D",
         "(A, A)",
         ""},
        {"equal seats at one position in name order",
         80,
         1.0,
         {{"B", 0.5, 40}, {"A", 0.5, 40}},
         "A B",
         "(B, A)",
         "box [DDM Contention] Parties \"B\" and \"A\" share pivotal position on dimension \"Economy\"."},
        {"too few seats to reach the threshold", 100, 1.0, {{"D", 0.8, 20}, {"A", 0.2, 30}}, "A D", "(D, A)", share},
    };
    for (const auto& row : table) {
        TestLegislature one(services, "Pivots", row.totalSeats, 0.5, row.constant);
        one.AddDimension("Economy");
        one.AddPortfolio("Finance", {"Economy"});
        for (const Seat& seat : row.parties)
            one.AddParty(seat.name, seat.name, seat.seats, {seat.position});
        // The pivots must be the same in both modes; only the box depends on interactive.
        for (const bool interactive : {true, false}) {
            DDM_Investigation investigation(one.get(), false, interactive);
            services.AnswerBox(AnswerOk);
            ASSERT_TRUE(investigation.Setup()) << row.what;
            // Drops what Setup logged, so that the comparison below sees only the boxes of the
            // pivot search.
            services.log.clear();
            Dimension* economy = one->dimensions.at("Economy");
            EXPECT_EQ(Names(investigation.PositionsOn(investigation.parties, economy)), row.sorted) << row.what;
            EXPECT_EQ(PairText(investigation.PivotalParties(economy)), row.pair) << row.what;
            EXPECT_EQ(services.LogText(), interactive && !row.box.empty() ? row.box + "\n" : "") << row.what;
        }
        // Rows without a box and silent passes leave their prepared answers unused; they must not
        // carry over into the next row.
        services.boxAnswers.clear();
    }
}

// With its locus removed, A counts as standing at 0.5, between B at 0.4 and C at 0.9. From the
// left 30 + 40 gives 70 at A, and from the right 30 + 40 gives 70 at A too, so A is the pivot from
// both ends.
TEST_F(DDMInvestigationTest, APartyWithoutALocusStandsAtTheMiddle)
{
    TestLegislature one(services, "Pivots", 100);
    Dimension* economy = one.AddDimension("Economy");
    one.AddPortfolio("Finance", {"Economy"});
    Party* away = one.AddParty("A", "A", 40, {0.2});
    one.AddParty("B", "B", 30, {0.4});
    one.AddParty("C", "C", 30, {0.9});
    ASSERT_TRUE(away->RemoveLocus(away->FindLocus(economy), false));
    DDM_Investigation investigation(one.get(), false, false);
    ASSERT_TRUE(investigation.Setup());
    // At 0.2 the pivot would be B.
    EXPECT_EQ(Names(investigation.PositionsOn(investigation.parties, economy)), "B A C");
    EXPECT_EQ(PairText(investigation.PivotalParties(economy)), "(A, A)");
    // A null dimension is accepted and gives a pair of null parties.
    EXPECT_EQ(PairText(investigation.PivotalParties(nullptr)), "(-, -)");
}

// Four parties of 25 seats and the threshold 50: on every dimension the second
// lowest party meets the second highest. Finance holds Economy and Security,
// Interior Defence; Economy and Defence run A B C D.
TEST_F(DDMInvestigationTest, EveryDimensionOfAPortfolioMustAgreeOnItsLeftPivot)
{
    // Builds the box text for pivots that meet, with the line end of the log, so that the expected
    // boxes of a row can be joined in the order in which dimensions are examined.
    const auto meet = [](const char* left, const char* right, const char* dimension) {
        return std::string("box [DDM Contention] Parties \"") + left + "\" and \"" + right +
               "\" meet at the pivotal position on dimension \"" + dimension + "\".\n";
    };
    // The security positions alone decide whether Finance agrees. In the second row they run B A D
    // C, so 25 + 25 reaches 50 at A from the left and at D from the right; left pivot A differs
    // from Economy's B and the search ends before Defence. In the third row they run A B D C,
    // giving (B, D): the left pivots agree, and the differing right pivot is no obstacle.
    const struct {
        const char* what;
        std::vector<double> security; // of A, B, C, D
        // Adds a portfolio whose only dimension does not exist. It has no pivot at all, and the
        // search fails on it before a box for Finance or Interior appears.
        bool culture;
        std::string boxes;
        // Empty when one portfolio fails: the pairs already found for others are not returned as a
        // partial map.
        std::string map;
    } table[] = {
        {"agreement",
         {0.15, 0.35, 0.65, 0.85},
         false,
         meet("B", "C", "Economy") + meet("B", "C", "Security") + meet("B", "C", "Defence"),
         "Finance(B, C) Interior(B, C)"},
        {"different left pivots",
         {0.35, 0.15, 0.85, 0.65},
         false,
         meet("B", "C", "Economy") + meet("A", "D", "Security") +
             "box [DDM Not Found] No unique pivotal party in portfolio \"Finance\".\n",
         ""},
        // The portfolio takes the right pivot of its last dimension.
        {"different right pivots only",
         {0.15, 0.35, 0.85, 0.65},
         false,
         meet("B", "C", "Economy") + meet("B", "D", "Security") + meet("B", "C", "Defence"),
         "Finance(B, D) Interior(B, C)"},
        {"a jurisdiction over no dimension that exists",
         {0.15, 0.35, 0.65, 0.85},
         true,
         "box [DDM Not Found] No unique pivotal party in portfolio \"Culture\".\n",
         ""},
    };
    for (const auto& row : table) {
        TestLegislature l(services, "Agree", 100, 0.5, 0.0);
        l.AddDimension("Economy");
        l.AddDimension("Security");
        l.AddDimension("Defence");
        if (row.culture)
            l.AddPortfolio("Culture", {"Nowhere"});
        l.AddPortfolio("Finance", {"Economy", "Security"});
        l.AddPortfolio("Interior", {"Defence"});
        const double line[] = {0.1, 0.3, 0.6, 0.9};
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            // The three positions follow the order in which the dimensions were added: Economy,
            // Security, Defence.
            l.AddParty(name, name, 25, {line[i], row.security[i], line[i]});
        }
        for (const bool interactive : {true, false}) {
            DDM_Investigation investigation(l.get(), false, interactive);
            ASSERT_TRUE(investigation.Setup()) << row.what;
            services.log.clear();
            EXPECT_EQ(MapText(investigation.FindDDM()), row.map) << row.what;
            EXPECT_EQ(services.LogText(), interactive ? row.boxes : "") << row.what;
        }
    }
}

// Pivots (Blue, Coral) on Finance and (Amber, Denim) on Interior: four DDM
// cabinets, searched right pivots first, the last portfolio changing fastest.
TEST_F(DDMInvestigationTest, GoldenResultsFileAndEventLog)
{
    TestLegislature contention(services, "Contention", 100);
    BuildContention(contention);
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    {
        // The inner block ends the investigation before its file and log are compared, so that
        // they are read in their final state.
        DDM_Investigation investigation(contention.get(), true, true);
        EXPECT_TRUE(investigation.Investigate());
        // Two portfolios with two different pivots each give 2 * 2 = 4 cabinets.
        EXPECT_EQ(investigation.DDMResults().ddmCount, 4);
        EXPECT_EQ(investigation.results->nonEmptyCount, 4);
    }
    ExpectGolden("ddm-contention.dvk", ResultsText("Contenti.dvk"));
    ExpectGolden("ddm-contention.log", LogWithFolder(services, folder));
}

// Hands the enumeration a map made by hand, so the result does not depend on the pivots of the
// legislature. Interior has Amber on both sides and must count as one choice: 2 * 1 * 2 gives four
// cabinets, not eight. Insertion starts with Blue, Amber, Denim, the left parties, and changes
// Culture first.
TEST_F(DDMInvestigationTest, EachDDMCabinetComesOnceLeftPartiesFirst)
{
    TestLegislature contention(services, "Contention", 100);
    BuildContention(contention);
    contention.AddPortfolio("Culture", {"Nowhere"});
    DDM_Investigation investigation(contention.get(), false, false);
    ASSERT_TRUE(investigation.Setup());
    DDM_Investigation::DDMMap ddm;
    const auto party = [&](const char* name) { return contention.PartyNamed(name); };
    ddm[contention.PortfolioNamed("Finance")] = {party("Blue"), party("Coral")};
    ddm[contention.PortfolioNamed("Interior")] = {party("Amber"), party("Amber")};
    ddm[contention.PortfolioNamed("Culture")] = {party("Denim"), party("Amber")};
    Cabinet working;
    cabinetSet cabinets;
    // The recursion starts at the first entry of the map with an empty working cabinet, which it
    // fills portfolio by portfolio.
    investigation.EnumerateDDMCabinets(working, cabinets, ddm.begin(), ddm);
    std::vector<std::string> texts;
    for (const Cabinet& cabinet : cabinets)
        texts.push_back(CabinetText(cabinet));
    // Newest first: the reverse of the order of insertion.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"(Finance:C, Interior:A, Culture:A)", "(Finance:C, Interior:A, Culture:D)",
                                        "(Finance:B, Interior:A, Culture:A)", "(Finance:B, Interior:A, Culture:D)"}));
}

// Exclusions act on the enumerated cabinets, so an investigation can succeed with nothing left to
// examine.
TEST_F(DDMInvestigationTest, ExcludedDDMCabinetsAreNeitherCountedNorAnnounced)
{
    TestLegislature contention(services, "Contention", 100);
    BuildContention(contention);
    // The "*" stands for whichever party holds Interior, so this one entry removes both cabinets
    // with Coral at Finance and leaves the two with Blue.
    contention->excludedCabinets.insert(contention.MakeCabinet({{"Finance", "Coral"}, {"Interior", "*"}}));
    {
        DDM_Investigation investigation(contention.get(), false, false);
        EXPECT_TRUE(investigation.Investigate());
        EXPECT_EQ(investigation.DDMResults().ddmCount, 2);
        EXPECT_EQ(services.LinesStartingWith("notify view 125"),
                  (std::vector<std::string>{"notify view 125 (0.33, 0.64)", "notify view 125 (0.33, 0.27)"}));
    }
    // The set names Blue alone, yet it also removes the cabinets that pair Blue with Amber or
    // Denim. Together with the cabinet exclusion above, that takes away all four.
    contention->excludedPartySets.insert(contention.MakePartySet({"Blue"}));
    services.log.clear();
    DDM_Investigation investigation(contention.get(), false, true);
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_EQ(investigation.DDMResults().ddmCount, 0);
    EXPECT_EQ(
        services.LinesStartingWith("dialog"),
        std::vector<std::string>{"dialog InvestigationResults \"Investigated 0 lattice points.\" \"Found 0 DDM "
                                 "configurations.\nOf these, 0 had empty and 0 had non-empty dorvaks.\" -> Cancel"});
    EXPECT_EQ(ResultsText("Contenti.dvk"), "");
}

// Both modes stop at Culture with a count of 0, but only the interactive run returns false. A
// caller of a silent run therefore cannot tell a missing DDM from the return value and has to look
// at ddmCount.
TEST_F(DDMInvestigationTest, NoDDMFailsTheRunAfterTheStartIsAnnounced)
{
    TestLegislature contention(services, "Contention", 100);
    BuildContention(contention);
    contention.AddPortfolio("Culture", {"Nowhere"});
    for (const bool interactive : {true, false}) {
        services.log.clear();
        DDM_Investigation investigation(contention.get(), false, interactive);
        EXPECT_EQ(investigation.Investigate(), !interactive);
        EXPECT_EQ(services.LogText(), interactive
                                          ? "notify view 127 -\n"
                                            "box [DDM Not Found] No unique pivotal party in portfolio \"Culture\".\n"
                                            "box [Error] Investigation failed to complete.\n"
                                          : "notify view 127 -\n");
        EXPECT_EQ(investigation.DDMResults().ddmCount, 0);
    }
}

// What the batch run and tracking read: the same counts as an interactive run,
// the same notifications, and neither box nor file.
TEST_F(DDMInvestigationTest, SilentRunsCountAndAnnounceWithoutBoxOrFile)
{
    TestLegislature contention(services, "Contention", 100);
    BuildContention(contention);
    {
        DDM_Investigation investigation(contention.get(), false, false);
        EXPECT_TRUE(investigation.Investigate());
        EXPECT_EQ(investigation.DDMResults().ddmCount, 4);
        EXPECT_EQ(investigation.results->emptyCount, 0);
        EXPECT_EQ(investigation.results->nonEmptyCount, 4);
    }
    // The order is the reverse of insertion: Coral before Blue on the first coordinate, Denim
    // before Amber on the second. For each cabinet the 137 line comes before the line that follows
    // its search.
    EXPECT_EQ(services.LogText(), "notify view 127 -\n"
                                  "notify view 137 (0.61, 0.64)\n"
                                  "notify view 125 (0.61, 0.64)\n"
                                  "notify view 137 (0.61, 0.27)\n"
                                  "notify view 125 (0.61, 0.27)\n"
                                  "notify view 137 (0.33, 0.64)\n"
                                  "notify view 125 (0.33, 0.64)\n"
                                  "notify view 137 (0.33, 0.27)\n"
                                  "notify view 125 (0.33, 0.27)\n");

    // The pivots of the three-party legislature form (CD, GRN), whose Dorvak is empty.
    services.log.clear();
    // Both portfolios have a single pivot here, so 1 * 1 cabinet is searched; it raises
    // emptyCount, and its last line carries 126 where cabinets with points had 125.
    TestLegislature three(services, "Three", 100);
    BuildThreeParties(three);
    DDM_Investigation investigation(three.get(), false, false);
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_EQ(investigation.DDMResults().ddmCount, 1);
    EXPECT_EQ(investigation.results->emptyCount, 1);
    EXPECT_EQ(investigation.results->nonEmptyCount, 0);
    EXPECT_EQ(services.LogText(), "notify view 127 -\n"
                                  "notify view 137 (0.6, 0.4)\n"
                                  "notify view 126 (0.6, 0.4)\n");
    // Looks at the folder after both silent runs, so a file left by either would show.
    EXPECT_EQ(folder.Listing(), "");
}
