// The off-lattice-point investigation: the coordinates header, announcements, and a point on a cabinet.
#include "investigation/InvestigationGoldens.h"
#include "investigation/OL_Investigation.h"
#include "investigation/SQ_Investigation.h"

namespace {

class OffLatticeInvestigationTest : public InvestigationTest {
  protected:
    OffLatticeInvestigationTest() : legislature(services, "Offside", 100) { BuildThreeParties(legislature); }

    // A point as the user interface makes it: a locus on every dimension, salience 1.
    nPoint Point(double economy, double security) const
    {
        nPoint point;
        point.SetOwnLocus(legislature->dimensions.at("Economy"), economy, 1.0);
        point.SetOwnLocus(legislature->dimensions.at("Security"), security, 1.0);
        return point;
    }

    TestLegislature legislature;
};

} // namespace

// From (1/3, 0) the parties' squared distances are L 0.1078, CD 0.8811 and
// GRN 0.4811; against the hand table of the lattice only (L, CD) is preferred
// by no two parties. The header shows the coordinates over the range 0..100.
TEST_F(OffLatticeInvestigationTest, GoldenResultsFileAndEventLog)
{
    legislature->rangeMax = 100.0;
    SetPreference("Investigations", "DisplayPretender", "true");
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    nPoint point = Point(1.0 / 3.0, 0.0);
    {
        OL_Investigation investigation(&point, legislature.get(), true, true);
        EXPECT_TRUE(investigation.Investigate());
        EXPECT_EQ(investigation.results->nonEmptyCount, 1);
    }
    ExpectGolden("ol-three-parties.dvk", ResultsText("Offside.dvk"));
    ExpectGolden("ol-three-parties.log", LogWithFolder(services, folder));
}

// No party strictly prefers a cabinet to its own point, so a point at (L, CD)'s
// place has the Dorvak of the status quo (L, CD), though nothing is skipped for it.
TEST_F(OffLatticeInvestigationTest, APointAtACabinetsPlaceNeverPrefersThatCabinet)
{
    Cabinet statusQuo = legislature.MakeCabinet({{"Finance", "Liberal"}, {"Interior", "Christian Democrats"}});
    {
        SQ_Investigation investigation(&statusQuo, legislature.get(), false, false);
        EXPECT_TRUE(investigation.Investigate());
    }
    const std::vector<std::string> statusQuoPoints = services.LinesStartingWith("notify view 133");
    services.log.clear();
    nPoint point = Point(0.2, 0.9);
    {
        OL_Investigation investigation(&point, legislature.get(), false, false);
        EXPECT_TRUE(investigation.Investigate());
    }
    EXPECT_EQ(services.LinesStartingWith("notify view 133"), statusQuoPoints);
    EXPECT_EQ(statusQuoPoints.size(), 6u);
}

TEST_F(OffLatticeInvestigationTest, AnEmptyDorvakShowsTheCoordinatesAndTheEmptyFooter)
{
    legislature->rangeMax = 5.0;
    // From (0.5, 0.5) the squared distances are L 0.13, CD 0.17, GRN 0.17, and
    // no lattice cabinet is nearer for two parties.
    nPoint point = Point(0.5, 0.5);
    OL_Investigation investigation(&point, legislature.get(), false, true);
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_EQ(ResultsText("Offside.dvk"), "\r\n"
                                          "                           .---------Finance (Economy:2.5)\r\n"
                                          "                          /     .----Interior (Security:2.5)\r\n"
                                          "                         /     /\r\n"
                                          "                     .-----.-----.\r\n"
                                          "\r\n"
                                          "                     This point has an empty dorvak.\r\n"
                                          "\r\n");
    EXPECT_EQ(services.LogText(), "notify view 134 -\n"
                                  "notify view 137 (0.5, 0.5)\n"
                                  "dialog InvestigationResults \"Investigated a single lattice point.\" "
                                  "\"The point has an empty dorvak.\" -> Cancel\n");
}

TEST_F(OffLatticeInvestigationTest, ExcludedCabinetsStayOutHoweverManyPreferThem)
{
    // From (0, 0) every lattice cabinet is preferred, by CD and GRN at least;
    // four are left once (*, GRN) and the pair of CD and L are excluded.
    legislature->excludedCabinets.insert(legislature.MakeCabinet({{"Finance", "*"}, {"Interior", "Greens"}}));
    legislature->excludedPartySets.insert(legislature.MakePartySet({"Christian Democrats", "Liberal"}));
    nPoint point = Point(0.0, 0.0);
    OL_Investigation investigation(&point, legislature.get(), false, false);
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_EQ(services.LinesStartingWith("notify view 133"),
              (std::vector<std::string>{"notify view 133 (0.2, 0.3)", "notify view 133 (0.6, 0.9)",
                                        "notify view 133 (0.9, 0.3)", "notify view 133 (0.9, 0.9)"}));
    EXPECT_EQ(folder.Listing(), "");
}
