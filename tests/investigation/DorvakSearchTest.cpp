// The lattice walk and the Dorvak search: order, threshold, strictness, exclusions, contenders, stops.
#include "investigation/All_Investigation.h"
#include "investigation/InvestigationFixture.h"

namespace {

using Points = std::vector<std::string>;

// Counts the verdict calls and can stop the search at a chosen point.
class CountingInvestigation : public All_Investigation {
  public:
    // AskEveryPoint is what makes the base class consult ClassifyPoint; the counters below rely on
    // it.
    CountingInvestigation(Legislature* legislature, bool showProgress, bool interactive)
        : All_Investigation(legislature, showProgress, interactive, VerdictKind::AskEveryPoint)
    {
    }
    // Called for a point that has already won its majority. 0 keeps the point, 2 ends the search
    // without it, and another value such as 7 drops it and goes on.
    int ClassifyPoint(DvkPoint*) override
    {
        ++classified;
        return classified == stopAt ? 2 : verdict;
    }
    // Reached when a search runs to its end, even if all its points were dropped, and not after a
    // stop, so the count tells the two endings apart.
    int FinishDorvak(Dorvak*) override
    {
        ++finished;
        return 0;
    }
    int verdict = 0;
    // Compared with the count after it was raised, which is at least 1, so the default 0 never
    // stops a search.
    int stopAt = 0;
    int classified = 0;
    int finished = 0;
};

// Tests either run a whole search through DorvakOf, or set a status quo and ask MajorityPrefers
// about a single cabinet. Several build a second, smaller legislature whose seats and positions
// isolate one rule.
class DorvakSearchTest : public InvestigationTest {
  protected:
    DorvakSearchTest() : legislature(services, "Search", 100) { BuildThreeParties(legislature); }

    // The Dorvak of the cabinet (Finance:finance, Interior:interior), itself skipped.
    Points DorvakOf(Investigation& investigation, const std::string& finance, const std::string& interior,
                    int* code = nullptr)
    {
        // The investigation must have been through Setup, since the reference point is built from
        // its dimensions. The reference goes into the skip set so that it is not compared with
        // itself.
        const Cabinet reference = legislature.MakeCabinet({{"Finance", finance}, {"Interior", interior}});
        cabinetSet skip;
        skip.insert(reference);
        Dorvak dorvak(reference);
        nPoint point(investigation.dimensions, reference);
        const int result = investigation.FindDorvak(&point, &skip, &dorvak);
        if (code)
            *code = result;
        return DescribePoints(dorvak);
    }

    // Builds a new investigation for each call, so exclusions and preferences changed between two
    // calls take effect in the second.
    Points DorvakOf(const std::string& finance, const std::string& interior)
    {
        All_Investigation investigation(legislature.get(), false, false);
        EXPECT_TRUE(investigation.Setup());
        return DorvakOf(investigation, finance, interior);
    }

    // Collects the cabinets from the first one until NextCabinet reports that the outermost
    // portfolio has wrapped. The loop tests at its end because the starting cabinet belongs to the
    // walk as well.
    static std::vector<std::string> Walk(Investigation& investigation)
    {
        std::vector<std::string> cabinets;
        Cabinet cabinet = investigation.FirstLatticeCabinet();
        do
            cabinets.push_back(CabinetText(cabinet));
        while (investigation.NextCabinet(&cabinet, cabinet.begin(), &investigation.parties));
        // A full round leaves the cabinet where it started, not on an invalid position.
        EXPECT_EQ(CabinetText(cabinet), CabinetText(investigation.FirstLatticeCabinet()));
        return cabinets;
    }

    TestLegislature legislature;
};

} // namespace

// Squared distances (in hundredths) of each party from the nine lattice points,
// with the points numbered in lattice order:
//   point      1 LL 2 L,CD 3 L,GRN 4 CD,L 5 CD,CD 6 CD,GRN 7 GRN,L 8 GRN,CD 9 GRN,GRN
//   L            0     36      1      16      52      17       49      85       50
//   CD          52     16     41      36       0      25       45       9       34
//   GRN         50     74     49      10      34       9        1      25        0
// Any two parties reach 51 seats, so a cabinet enters when two parties prefer it.
TEST_F(DorvakSearchTest, EveryDorvakOfTheThreePartyLatticeMatchesTheHandTable)
{
    // Read a row by comparing columns of the table above. Against (L, L), point 3 enters because
    // CD (41 < 52) and GRN (49 < 50) both come nearer, while point 2 stays out because CD alone
    // does (16 < 52). Against (CD, GRN) each other point pleases just one party, hence the empty
    // row.
    const struct {
        const char* finance;
        const char* interior;
        Points points;
    } table[] = {
        {"Liberal",
         "Liberal",
         {"(Finance:L, Interior:GRN) by CD GRN", "(Finance:CD, Interior:L) by CD GRN",
          "(Finance:CD, Interior:CD) by CD GRN", "(Finance:CD, Interior:GRN) by CD GRN",
          "(Finance:GRN, Interior:L) by CD GRN", "(Finance:GRN, Interior:CD) by CD GRN",
          "(Finance:GRN, Interior:GRN) by CD GRN"}},
        {"Liberal",
         "Christian Democrats",
         {"(Finance:L, Interior:L) by L GRN", "(Finance:L, Interior:GRN) by L GRN", "(Finance:CD, Interior:L) by L GRN",
          "(Finance:CD, Interior:CD) by CD GRN", "(Finance:CD, Interior:GRN) by L GRN",
          "(Finance:GRN, Interior:CD) by CD GRN"}},
        {"Liberal",
         "Greens",
         {"(Finance:CD, Interior:L) by CD GRN", "(Finance:CD, Interior:CD) by CD GRN",
          "(Finance:CD, Interior:GRN) by CD GRN", "(Finance:GRN, Interior:CD) by CD GRN",
          "(Finance:GRN, Interior:GRN) by CD GRN"}},
        {"Christian Democrats",
         "Liberal",
         {"(Finance:CD, Interior:GRN) by CD GRN", "(Finance:GRN, Interior:GRN) by CD GRN"}},
        {"Christian Democrats",
         "Christian Democrats",
         {"(Finance:CD, Interior:L) by L GRN", "(Finance:CD, Interior:GRN) by L GRN",
          "(Finance:GRN, Interior:L) by L GRN", "(Finance:GRN, Interior:GRN) by L GRN"}},
        {"Christian Democrats", "Greens", {}},
        {"Greens",
         "Liberal",
         {"(Finance:L, Interior:CD) by L CD", "(Finance:L, Interior:GRN) by L CD", "(Finance:CD, Interior:L) by L CD",
          "(Finance:CD, Interior:GRN) by L CD", "(Finance:GRN, Interior:GRN) by CD GRN"}},
        {"Greens",
         "Christian Democrats",
         {"(Finance:CD, Interior:L) by L GRN", "(Finance:CD, Interior:CD) by L CD",
          "(Finance:CD, Interior:GRN) by L GRN", "(Finance:GRN, Interior:L) by L GRN",
          "(Finance:GRN, Interior:GRN) by L GRN"}},
        {"Greens", "Greens", {"(Finance:L, Interior:CD) by L CD", "(Finance:CD, Interior:GRN) by L CD"}},
    };
    for (const auto& row : table)
        EXPECT_EQ(DorvakOf(row.finance, row.interior), row.points) << row.finance << ", " << row.interior;
}

TEST_F(DorvakSearchTest, TheLatticeRunsLikeAnOdometerHeaviestPartyFirst)
{
    All_Investigation investigation(legislature.get(), false, false);
    ASSERT_TRUE(investigation.Setup());
    // The last portfolio turns fastest: Interior runs through L, CD and GRN before Finance moves
    // on by one.
    EXPECT_EQ(Walk(investigation), (std::vector<std::string>{"(Finance:L, Interior:L)", "(Finance:L, Interior:CD)",
                                                             "(Finance:L, Interior:GRN)", "(Finance:CD, Interior:L)",
                                                             "(Finance:CD, Interior:CD)", "(Finance:CD, Interior:GRN)",
                                                             "(Finance:GRN, Interior:L)", "(Finance:GRN, Interior:CD)",
                                                             "(Finance:GRN, Interior:GRN)"}));

    // Equal seats go by name; an inactive party and a portfolio without a
    // jurisdiction take no part.
    TestLegislature equal(services, "Equal", 100);
    equal.AddDimension("Economy");
    equal.AddPortfolio("Finance", {"Economy"});
    equal.AddPortfolio("Culture", {});
    // Added in an order that is neither by seats nor by name, so the expected M, A, Z can come
    // only from sorting.
    equal.AddParty("Zeta", "Z", 30, {0.1});
    equal.AddParty("Mid", "M", 40, {0.5});
    equal.AddParty("Alpha", "A", 30, {0.9});
    // With 50 seats this party would lead the walk if it counted. It must be missing from the
    // total as well: 40 + 30 + 30 = 100.
    equal.AddParty("Sleeping", "S", 50, {0.3})->active = false;
    All_Investigation second(equal.get(), false, false);
    ASSERT_TRUE(second.Setup());
    EXPECT_EQ(Walk(second), (std::vector<std::string>{"(Finance:M)", "(Finance:A)", "(Finance:Z)"}));
    EXPECT_EQ(second.totalWeight, 100);
    EXPECT_EQ(second.portfolios.size(), 1u);
    // Setup and walking the lattice are silent; announcements belong to the search.
    EXPECT_TRUE(services.log.empty());
}

TEST_F(DorvakSearchTest, AStepFromAPartyOutsideTheListIsAProgramError)
{
    All_Investigation investigation(legislature.get(), false, false);
    ASSERT_TRUE(investigation.Setup());
    // Joins the legislature after Setup has built the investigation's own party list, which
    // therefore does not know it. Added earlier, it would be an ordinary party.
    Party* stranger = legislature.AddParty("Stranger", "ST", 1, {0.5, 0.5});
    Cabinet cabinet = legislature.MakeCabinet({{"Finance", "Liberal"}, {"Interior", "Stranger"}});
    // The inner entry fails; the outer one then steps as if the inner had wrapped.
    EXPECT_TRUE(investigation.NextCabinet(&cabinet, cabinet.begin(), &investigation.parties));
    // Interior keeps the unknown party, and Finance moves from L to CD, the next in the list.
    EXPECT_EQ(CabinetText(cabinet), "(Finance:CD, Interior:ST)");
    EXPECT_EQ(services.LogText(), "box [Program Error] Party Stranger not in party list\n");
    EXPECT_NE(stranger, nullptr);
}

TEST_F(DorvakSearchTest, TheThresholdIsTruncatedAfterFloatingPointArithmetic)
{
    // The threshold is seats times factor plus constant with the fraction cut off: 101 x 0.5 + 1 =
    // 51.5 gives 51, and 100 x 0.333 + 0.5 = 33.8 gives 33. In binary floating point 100 x 0.57
    // comes out just below 57, so that row expects 56; rounding or decimal arithmetic would break
    // it.
    const struct {
        std::int32_t totalSeats;
        double factor;
        double constant;
        std::int32_t threshold;
    } table[] = {
        {100, 0.5, 1.0, 51},  {101, 0.5, 1.0, 51}, {100, 0.5, 0.0, 50},
        {100, 0.57, 0.0, 56}, {7, 0.5, 0.0, 3},    {100, 0.333, 0.5, 33},
    };
    for (const auto& row : table) {
        // The challenger alone prefers its own cabinet to the holder's: it wins
        // with exactly the threshold and loses with one seat less.
        for (const std::int32_t seats : {row.threshold, row.threshold - 1}) {
            TestLegislature one(services, "Quota", row.totalSeats, row.factor, row.constant);
            one.AddDimension("Economy");
            one.AddPortfolio("Finance", {"Economy"});
            // The holder takes the remaining seats, so the total stays that of the row. A holder
            // with more seats does not block: out of 7 seats, 3 reach the threshold against 4.
            one.AddParty("Holder", "H", row.totalSeats - seats, {0.1});
            one.AddParty("Challenger", "C", seats, {0.9});
            All_Investigation investigation(one.get(), false, false);
            ASSERT_TRUE(investigation.Setup());
            const Cabinet reference = one.MakeCabinet({{"Finance", "Holder"}});
            cabinetSet skip;
            skip.insert(reference);
            Dorvak dorvak(reference);
            nPoint point(investigation.dimensions, reference);
            // A search that finds nothing still returns 0; the code reports completion and not
            // success.
            EXPECT_EQ(investigation.FindDorvak(&point, &skip, &dorvak), 0);
            // With the reference skipped, the challenger's cabinet is the one candidate left, so
            // the size is either 1 or 0.
            EXPECT_EQ(dorvak.size(), seats == row.threshold ? 1u : 0u)
                << row.totalSeats << " x " << row.factor << " + " << row.constant << " with " << seats;
        }
    }
}

TEST_F(DorvakSearchTest, APartyAtEqualDistanceDoesNotSupport)
{
    // Twin stands where Beta stands, so the cabinets of the two are one point.
    TestLegislature twins(services, "Twins", 100);
    twins.AddDimension("Economy");
    twins.AddPortfolio("Finance", {"Economy"});
    // Alpha's 50 seats fall one short of 51, so its own cabinet cannot enter. Twin's cabinet lies
    // exactly on the reference; if a tie counted as support, all 100 seats would back it and the
    // Dorvak would not be empty.
    twins.AddParty("Alpha", "A", 50, {0.2});
    twins.AddParty("Beta", "B", 30, {0.8});
    twins.AddParty("Twin", "T", 20, {0.8});
    All_Investigation investigation(twins.get(), false, false);
    ASSERT_TRUE(investigation.Setup());
    const Cabinet reference = twins.MakeCabinet({{"Finance", "Beta"}});
    cabinetSet skip;
    skip.insert(reference);
    Dorvak dorvak(reference);
    nPoint point(investigation.dimensions, reference);
    EXPECT_EQ(investigation.FindDorvak(&point, &skip, &dorvak), 0);
    EXPECT_TRUE(dorvak.empty());
}

TEST_F(DorvakSearchTest, TheMajorityTestGivesUpOnceTheRestCannotReachTheThreshold)
{
    All_Investigation investigation(legislature.get(), false, false);
    ASSERT_TRUE(investigation.Setup());
    nPoint reference(investigation.dimensions,
                     legislature.MakeCabinet({{"Finance", "Liberal"}, {"Interior", "Christian Democrats"}}));
    // MajorityPrefers measures against the status quo set here, so this call has to come before
    // it.
    investigation.SetStatusQuo(&reference);
    // Neither L nor CD prefers (GRN, L); GRN does, but 20 seats cannot reach 51,
    // so GRN is never looked at.
    Cabinet candidate = legislature.MakeCabinet({{"Finance", "Greens"}, {"Interior", "Liberal"}});
    DvkPoint point(candidate);
    // A supporter left over from before, planted to show that the call starts from an empty set
    // even when it ends in a refusal.
    point.supporters.insert(legislature.PartyNamed("Liberal"));
    EXPECT_FALSE(investigation.MajorityPrefers(&candidate, &point));
    EXPECT_TRUE(point.supporters.empty());

    candidate = legislature.MakeCabinet({{"Finance", "Christian Democrats"}, {"Interior", "Christian Democrats"}});
    // Reuses the same point: L is against (52 > 36), CD (0 < 16) and GRN (34 < 74) are for, and
    // the set holds just these two.
    EXPECT_TRUE(investigation.MajorityPrefers(&candidate, &point));
    EXPECT_EQ(point.supporters, legislature.MakePartySet({"Christian Democrats", "Greens"}));
}

TEST_F(DorvakSearchTest, ExcludedCabinetsAndPartySetsAreNeverCompared)
{
    const Points all = DorvakOf("Liberal", "Liberal");
    // The positions dropped below refer to this list, so a different length makes the rest
    // meaningless and ends the test.
    ASSERT_EQ(all.size(), 7u);
    // Expected lists are made by leaving out positions, which also checks that an exclusion
    // disturbs neither the order nor the supporters of the points that remain.
    const auto without = [&all](std::vector<std::size_t> dropped) {
        Points kept;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (std::find(dropped.begin(), dropped.end(), i) == dropped.end())
                kept.push_back(all[i]);
        return kept;
    };

    legislature->excludedCabinets.insert(
        legislature.MakeCabinet({{"Finance", "Christian Democrats"}, {"Interior", "Greens"}}));
    // Position 3 is (CD, GRN), the fourth point in lattice order once (L, L) and (L, CD) are
    // absent.
    EXPECT_EQ(DorvakOf("Liberal", "Liberal"), without({3}));

    legislature->excludedCabinets.clear();
    legislature->excludedCabinets.insert(legislature.MakeCabinet({{"Finance", "*"}, {"Interior", "Greens"}}));
    // The wildcard matches whoever holds Finance, which removes the three points with Interior
    // held by GRN.
    EXPECT_EQ(DorvakOf("Liberal", "Liberal"), without({0, 3, 6}));

    legislature->excludedCabinets.clear();
    legislature->excludedPartySets.insert(legislature.MakePartySet({"Greens"}));
    // A party set bars a cabinet in which all its members hold something. For the Greens alone
    // that leaves just (CD, L) and (CD, CD).
    EXPECT_EQ(DorvakOf("Liberal", "Liberal"), without({0, 3, 4, 5, 6}));

    legislature->excludedPartySets.clear();
    legislature->excludedPartySets.insert(legislature.MakePartySet({"Liberal", "Christian Democrats"}));
    // Both parties must be present: (CD, L) goes, while (CD, CD) stays because L holds nothing in
    // it.
    EXPECT_EQ(DorvakOf("Liberal", "Liberal"), without({1}));

    // An empty party set is held by every cabinet: nothing is compared, yet the
    // search announces its reference point.
    legislature->excludedPartySets.insert(partySet());
    // The searches above logged their own announcements, which would spoil the exact comparison
    // below.
    services.log.clear();
    EXPECT_EQ(DorvakOf("Liberal", "Liberal"), Points{});
    EXPECT_EQ(services.LogText(), "notify view 137 (0.2, 0.3)\n");
}

TEST_F(DorvakSearchTest, ContendersMustBeHeldByTheirOwnSupporters)
{
    SetPreference("Investigations", "ContenderSetsOnly", "true");
    // Of the seven points of the plain Dorvak, the three that give L a portfolio fall out, because
    // L sits exactly on (L, L) and never supports leaving it.
    EXPECT_EQ(DorvakOf("Liberal", "Liberal"),
              (Points{"(Finance:CD, Interior:CD) by CD GRN", "(Finance:CD, Interior:GRN) by CD GRN",
                      "(Finance:GRN, Interior:CD) by CD GRN", "(Finance:GRN, Interior:GRN) by CD GRN"}));

    // Y and Z have equal seats; Y supports (Y, Z) and Z, which holds Interior,
    // does not: the cabinet is no contender, though a party of Z's weight supports it.
    TestLegislature equal(services, "Equal", 100, 0.25, 0.0);
    equal.AddDimension("Economy");
    equal.AddDimension("Security");
    equal.AddPortfolio("Finance", {"Economy"});
    equal.AddPortfolio("Interior", {"Security"});
    equal.AddParty("X", "X", 40, {0.0, 0.5});
    equal.AddParty("Y", "Y", 30, {1.0, 0.5});
    equal.AddParty("Z", "Z", 30, {0.1, 0.5}, {1.0, 0.0});
    for (const char* contenders : {"true", "false"}) {
        SetPreference("Investigations", "ContenderSetsOnly", contenders);
        All_Investigation investigation(equal.get(), false, false);
        ASSERT_TRUE(investigation.Setup());
        const Cabinet reference = equal.MakeCabinet({{"Finance", "X"}, {"Interior", "X"}});
        Cabinet candidate = equal.MakeCabinet({{"Finance", "Y"}, {"Interior", "Z"}});
        nPoint point(investigation.dimensions, reference);
        investigation.SetStatusQuo(&point);
        DvkPoint preferred(candidate);
        // The majority is there in both rounds. With the preference on, Z's missing support turns
        // the answer to false.
        EXPECT_EQ(investigation.MajorityPrefers(&candidate, &preferred), std::string(contenders) == "false");
        // The supporters stay recorded even when the contender rule refuses the cabinet.
        EXPECT_EQ(preferred.supporters, equal.MakePartySet({"Y"}));
    }
}

TEST_F(DorvakSearchTest, TheMetricComesFromThePreferences)
{
    // From (0, 0), (0.5, 0) is nearer than (0.3, 0.3) by the sum of differences
    // only; the legislature's own metric plays no part. A text that does not
    // begin with a number reads as the default, 2.
    TestLegislature metric(services, "Metric", 100);
    metric.AddDimension("Economy");
    metric.AddDimension("Security");
    metric.AddPortfolio("Finance", {"Economy"});
    metric.AddPortfolio("Interior", {"Security"});
    // P holds all the seats, so its distance alone decides; Q and R merely supply the two
    // positions.
    metric.AddParty("P", "P", 100, {0.0, 0.0});
    metric.AddParty("Q", "Q", 0, {0.3, 0.3});
    metric.AddParty("R", "R", 0, {0.5, 0.0});
    // Set to the one exponent that would favour R, so a search using this value would fail the
    // rows that expect false.
    metric->metric = 1;
    // With exponent 1, Q is 0.3 + 0.3 = 0.6 away and R 0.5, so R wins. With 2, Q is about 0.42
    // away and with 3 about 0.38, and R loses. " +1x" counts as 1: leading blanks, a sign and
    // trailing text do no harm.
    for (const auto& [exponent, preferred] :
         {std::pair{"1", true}, {"2", false}, {"3", false}, {" +1x", true}, {"two", false}}) {
        SetPreference("Investigations", "Metric", exponent);
        All_Investigation investigation(metric.get(), false, false);
        ASSERT_TRUE(investigation.Setup());
        const Cabinet reference = metric.MakeCabinet({{"Finance", "Q"}, {"Interior", "Q"}});
        Cabinet candidate = metric.MakeCabinet({{"Finance", "R"}, {"Interior", "R"}});
        nPoint point(investigation.dimensions, reference);
        investigation.SetStatusQuo(&point);
        DvkPoint challenger(candidate);
        EXPECT_EQ(investigation.MajorityPrefers(&candidate, &challenger), preferred) << "metric " << exponent;
    }
}

TEST_F(DorvakSearchTest, VerdictsKeepDropOrStopWithoutTheInterruptBox)
{
    CountingInvestigation dropping(legislature.get(), false, false);
    ASSERT_TRUE(dropping.Setup());
    dropping.verdict = 7;
    // Starts at a value the search does not return here, so the 0 below must have been written by
    // it.
    int code = -1;
    EXPECT_EQ(DorvakOf(dropping, "Liberal", "Liberal", &code), Points{});
    EXPECT_EQ(code, 0);
    // Each of the seven preferred cabinets was put to the verdict, so dropping one does not cut
    // the search short.
    EXPECT_EQ(dropping.classified, 7);
    EXPECT_EQ(dropping.finished, 1);

    // A new object, so that its counters start at zero and stopAt counts this search's points.
    CountingInvestigation stopping(legislature.get(), false, false);
    ASSERT_TRUE(stopping.Setup());
    stopping.stopAt = 3;
    // The third point, (CD, CD), triggers the stop and is itself left out; the two accepted before
    // it stay in the Dorvak.
    EXPECT_EQ(DorvakOf(stopping, "Liberal", "Liberal", &code),
              (Points{"(Finance:L, Interior:GRN) by CD GRN", "(Finance:CD, Interior:L) by CD GRN"}));
    // The same code as after an interrupt. What sets the two apart is the message box, which must
    // not appear for a stop asked for by a verdict.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(stopping.finished, 0);
    EXPECT_TRUE(services.LinesStartingWith("box").empty());
}

TEST_F(DorvakSearchTest, AnInterruptStopsAfterTheNextComparedCabinetAndKeepsWhatWasFound)
{
    CountingInvestigation investigation(legislature.get(), false, false);
    ASSERT_TRUE(investigation.Setup());
    // Raised before the search begins, which must neither clear it nor return without comparing
    // anything.
    investigation.interrupted = true;
    int code = -1;
    // The first candidate, (L, L), is compared and preferred before the flag is seen.
    EXPECT_EQ(DorvakOf(investigation, "Liberal", "Christian Democrats", &code),
              (Points{"(Finance:L, Interior:L) by L GRN"}));
    EXPECT_EQ(code, 2);
    // The final step is skipped for a partial Dorvak, although the point found so far stays in it.
    EXPECT_EQ(investigation.finished, 0);
    EXPECT_EQ(services.LinesStartingWith("box"),
              (std::vector<std::string>{"box [Interrupt] Investigation Interrupted"}));
}
