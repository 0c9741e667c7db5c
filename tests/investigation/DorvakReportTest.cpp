// The text report of a Dorvak, to the character, and the Dorvak's own behaviour.
#include <sstream>

#include "investigation/Dorvak.h"
#include "investigation/InvestigationFixture.h"

namespace {

// Compares the text that streaming a Dorvak produces with literal reports, and checks that points
// keep their contents however they were added. The fixture's legislature supplies the portfolios
// and parties, Point builds single points from it, and Text streams the finished Dorvak into a
// string. Points enter either one by one through push_back or as compact hits on a shared
// PointLattice, and both ways must report alike. The last test also prepares lines before the
// report is written, which has to happen in a fixed order: share the pieces, write the lines,
// append the hits, hand over the lines.
class DorvakReportTest : public InvestigationTest {
  protected:
    // The legislature can use services here because C++ constructs the base fixture before this
    // class's members. The parties get no positions, since these reports need only names,
    // abbreviations and seats.
    DorvakReportTest() : legislature(services, "Report", 100)
    {
        legislature.AddDimension("Economy");
        legislature.AddDimension("Security");
        legislature.AddDimension("Social");
        legislature.AddPortfolio("Finance", {"Economy"});
        legislature.AddPortfolio("Interior", {"Security", "Social"});
        legislature.AddParty("Alpha", "AAA", 50, {});
        legislature.AddParty("Beta", "BB", 25, {});
        legislature.AddParty("Gamma", "CCC", 25, {});
    }

    // Supporters are inserted in the order given. That order shows in the report where seats are
    // equal, so Beta before Gamma and Gamma before Beta are different inputs.
    DvkPoint Point(const std::string& finance, const std::string& interior, const std::vector<std::string>& by)
    {
        DvkPoint point(legislature.MakeCabinet({{"Finance", finance}, {"Interior", interior}}));
        for (const std::string& name : by)
            point.supporters.insert(legislature.PartyNamed(name));
        return point;
    }

    static std::string Text(const Dorvak& dorvak)
    {
        std::ostringstream out;
        out << dorvak;
        return out.str();
    }

    TestLegislature legislature;
};

} // namespace

// Beta and Gamma have equal seats, so each point lists them as they were inserted.
TEST_F(DorvakReportTest, ReportWithPointsHasSlantedNamesColumnsAndSupporters)
{
    // The reference cabinet becomes the "Investigating" row, set apart by rules from the points
    // that were found.
    Dorvak dorvak(legislature.MakeCabinet({{"Finance", "Alpha"}, {"Interior", "Beta"}}));
    dorvak.push_back(Point("Gamma", "Gamma", {"Gamma", "Beta"}));
    dorvak.push_back(Point("Beta", "Gamma", {"Beta", "Gamma"}));
    // Lines end in CR LF. Abbreviations are right-aligned to three characters, so BB gets a
    // leading blank in cells and supporter lists alike. The stem of the last portfolio has 4
    // dashes and the one before it 5 more, 9, which makes both names start in the same column.
    const std::string expected = "\r\n"
                                 "                           .---------Finance\r\n"
                                 "                          /     .----Interior\r\n"
                                 "                         /     /\r\n"
                                 "                     .-----.-----.\r\n"
                                 "    Investigating :  | AAA |  BB |\r\n"
                                 "                     .-----.-----.   Preferred by: \r\n"
                                 "   Dvkpoint no. 1 :  | CCC | CCC |  CCC   BB\r\n"
                                 "                2 :  |  BB | CCC |   BB  CCC\r\n"
                                 "                     .-----.-----.\r\n"
                                 "\r\n";
    const std::string actual = Text(dorvak);
    // FirstDifference points at the spot where the texts part, which is hard to find by eye in
    // reports that differ by one blank.
    EXPECT_EQ(actual, expected) << FirstDifference(expected, actual);
}

// Without points the "Preferred by:" heading and the closing rule of the table disappear, and one
// sentence takes the place of the numbered rows.
TEST_F(DorvakReportTest, EmptyReportHasNoHeadingAndTheEmptyText)
{
    Dorvak dorvak(legislature.MakeCabinet({{"Finance", "Gamma"}, {"Interior", "Gamma"}}));
    EXPECT_TRUE(dorvak.empty());
    const std::string expected = "\r\n"
                                 "                           .---------Finance\r\n"
                                 "                          /     .----Interior\r\n"
                                 "                         /     /\r\n"
                                 "                     .-----.-----.\r\n"
                                 "    Investigating :  | CCC | CCC |\r\n"
                                 "                     .-----.-----.\r\n"
                                 "\r\n"
                                 "                     This point has an empty dorvak.\r\n"
                                 "\r\n";
    const std::string actual = Text(dorvak);
    EXPECT_EQ(actual, expected) << FirstDifference(expected, actual);
}

TEST_F(DorvakReportTest, ContenderRuleChangesOnlyTheFirstLabel)
{
    // Set before the Dorvak is made and written, so the rule is in force for the whole report.
    SetPreference("Investigations", "ContenderSetsOnly", "true");
    Dorvak dorvak(legislature.MakeCabinet({{"Finance", "Alpha"}, {"Interior", "Beta"}}));
    dorvak.push_back(Point("Gamma", "Gamma", {"Gamma"}));
    dorvak.push_back(Point("Beta", "Gamma", {"Beta", "Gamma"}));
    const std::string text = Text(dorvak);
    // "Contender" is one letter longer than "Dvkpoint" and takes one blank less in front, so the
    // colon stays in its column and the second row is unchanged.
    EXPECT_NE(text.find("\r\n  Contender no. 1 :  | CCC | CCC |  CCC\r\n                2 :  |  BB | CCC |"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Dvkpoint"), std::string::npos);
}

// Covers the edges of the layout: a single stem, abbreviations shorter than their cells, and point
// numbers of more than one digit.
TEST_F(DorvakReportTest, OnePortfolioShortAbbreviationsAndWideNumbers)
{
    TestLegislature single(services, "Single", 10);
    single.AddDimension("Economy");
    single.AddPortfolio("Ag", {"Economy"});
    single.AddParty("Left", "L", 6, {0.1});
    single.AddParty("Right Wing", "RW", 4, {0.9});
    Dorvak dorvak(single.MakeCabinet({{"Ag", "Left"}}));
    for (int i = 0; i < 12; ++i) {
        // Even i gives Right Wing, odd i gives Left. Point numbers start at 1, so number 9 is i =
        // 8 and shows RW, while 10 and 12 show L.
        DvkPoint point(single.MakeCabinet({{"Ag", i % 2 ? "Left" : "Right Wing"}}));
        point.supporters.insert(single.PartyNamed("Left"));
        // Only the first point has two supporters; L comes before RW because Left has 6 seats
        // against 4.
        if (i == 0)
            point.supporters.insert(single.PartyNamed("Right Wing"));
        dorvak.push_back(point);
    }
    const std::string text = Text(dorvak);
    const std::string head = "\r\n"
                             "                          .----Ag\r\n"
                             "                         /\r\n"
                             "                     .-----.\r\n"
                             "    Investigating :  |   L |\r\n"
                             "                     .-----.   Preferred by: \r\n"
                             "   Dvkpoint no. 1 :  |  RW |    L   RW\r\n"
                             "                2 :  |   L |    L\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head) << FirstDifference(head, text);
    // The number grows to the left: 10 takes one of the blanks in front of 9, and the colons stay
    // in line.
    EXPECT_NE(text.find("\r\n                9 :  |  RW |    L\r\n               10 :  |   L |    L\r\n"),
              std::string::npos);
    const std::string tail = "\r\n               12 :  |   L |    L\r\n                     .-----.\r\n\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    // A thousand points without supporters: the number is written in full, and a row with nobody
    // to list ends right after its last cell.
    Dorvak many(single.MakeCabinet({{"Ag", "Left"}}));
    for (int i = 0; i < 1000; ++i)
        many.push_back(DvkPoint(single.MakeCabinet({{"Ag", "Left"}})));
    EXPECT_NE(Text(many).find("\r\n              1000 :  |   L |\r\n"), std::string::npos);
}

// A DimDorvak describes a point in policy space, so its header gives coordinates where other
// reports have a reference row. They are scaled to the legislature's range: 0.25 on a range from 0
// to 10 is 2.5, and one third becomes 3.33333 at six significant digits.
TEST_F(DorvakReportTest, DimDorvakHeaderShowsTheCoordinatesOfThePoint)
{
    legislature->rangeMin = 0;
    legislature->rangeMax = 10;
    // Added last but listed first, which shows the name order; with no dimensions it gets empty
    // parentheses.
    legislature.AddPortfolio("Defence", {});
    nPoint point;
    point.SetOwnLocus(legislature->dimensions.at("Economy"), 0.25, 1.0);
    point.SetOwnLocus(legislature->dimensions.at("Security"), 0.5, 1.0);
    point.SetOwnLocus(legislature->dimensions.at("Social"), 1.0 / 3.0, 1.0);
    // The cabinet is empty, so the columns come from the portfolios of the legislature passed in.
    DimDorvak dorvak(Cabinet(), legislature.get(), &point);
    // Three portfolios in name order, one without a jurisdiction; no reference line.
    const std::string expected = "\r\n"
                                 "                            .--------------Defence ()\r\n"
                                 "                           /     .---------Finance (Economy:2.5)\r\n"
                                 "                          /     /     .----Interior (Security:5, Social:3.33333)\r\n"
                                 "                         /     /     /\r\n"
                                 "                     .-----.-----.-----.\r\n"
                                 "\r\n"
                                 "                     This point has an empty dorvak.\r\n"
                                 "\r\n";
    const std::string actual = Text(dorvak);
    EXPECT_EQ(actual, expected) << FirstDifference(expected, actual);

    // This cabinet leaves Defence out, and its row has just two cells beneath a rule of three
    // columns: rows follow the point's own cabinet, the header the legislature.
    DvkPoint preferred(legislature.MakeCabinet({{"Finance", "Beta"}, {"Interior", "Alpha"}}));
    preferred.supporters.insert(legislature.PartyNamed("Alpha"));
    dorvak.push_back(preferred);
    const std::string withPoint = Text(dorvak);
    EXPECT_NE(withPoint.find(".-----.-----.-----.   Preferred by: \r\n   Dvkpoint no. 1 :  |  BB | AAA |  AAA\r\n"
                             "                     .-----.-----.-----.\r\n\r\n"),
              std::string::npos)
        << withPoint;
}

// A wide range brings out the change of notation at six significant digits: 1.0 * 1000000 needs
// seven and becomes 1e+06, while 0.5 * 1000000 fits and stays 500000. The tiny 1e-7 scales to 0.1.
TEST_F(DorvakReportTest, DimDorvakCoordinatesUseTheShortestGeneralForm)
{
    legislature->rangeMin = 0;
    legislature->rangeMax = 1000000;
    nPoint point;
    point.SetOwnLocus(legislature->dimensions.at("Economy"), 1.0, 1.0);
    point.SetOwnLocus(legislature->dimensions.at("Security"), 1e-7, 1.0);
    // Social has no locus in the point: the middle of the range.
    DimDorvak dorvak(Cabinet(), legislature.get(), &point);
    const std::string text = Text(dorvak);
    EXPECT_NE(text.find("Finance (Economy:1e+06)"), std::string::npos) << text;
    EXPECT_NE(text.find("Interior (Security:0.1, Social:500000)"), std::string::npos) << text;
}

// Changes the source's supporters and one of its assignments after push_back; the stored point
// must show neither change.
TEST_F(DorvakReportTest, CopiedPointsKeepTheirOwnSupporters)
{
    DvkPoint source = Point("Alpha", "Beta", {"Alpha", "Beta"});
    Dorvak dorvak(legislature.MakeCabinet({{"Finance", "Gamma"}, {"Interior", "Gamma"}}));
    dorvak.push_back(source);
    source.supporters.clear();
    source[legislature.PortfolioNamed("Finance")] = legislature.PartyNamed("Gamma");
    EXPECT_EQ(DescribePoints(dorvak), (std::vector<std::string>{"(Finance:AAA, Interior:BB) by AAA BB"}));
    EXPECT_EQ(CabinetText(dorvak.reference), "(Finance:CCC, Interior:CCC)");
}

TEST_F(DorvakReportTest, CompactPointsGiveTheFormAndReportOfTheSeatsTheSearchRead)
{
    // The search read Alpha 50, Beta 25, Gamma 25; Gamma has since gained seats.
    Party* alpha = legislature.PartyNamed("Alpha");
    Party* beta = legislature.PartyNamed("Beta");
    Party* gamma = legislature.PartyNamed("Gamma");
    // Holds the parties, the portfolios and the seats as the search read them. Positions in the
    // party list serve both as digits of a lattice index and as bits of a supporter mask.
    const auto lattice = std::make_shared<const PointLattice>(
        std::vector<Party*>{alpha, beta, gamma},
        std::vector<Portfolio*>{legislature.PortfolioNamed("Finance"), legislature.PortfolioNamed("Interior")},
        std::vector<std::int32_t>{50, 25, 25});
    // With the current 60 seats Gamma would be listed before Alpha's 50; the expected order, Alpha
    // first, therefore proves that the lattice's seats are used.
    gamma->seats = 60;
    Dorvak dorvak(legislature.MakeCabinet({{"Finance", "Alpha"}, {"Interior", "Beta"}}));
    // Lattice index 3 * 2 + 2: Finance to Gamma, Interior to Gamma; 1 * 3 + 0: Beta and Alpha.
    const SearchHit hits[] = {{8, 0b111}, {3, 0b110}};
    dorvak.Append(lattice, hits, 2);
    ASSERT_NE(dorvak.Lattice(), nullptr);
    EXPECT_EQ(DescribePoints(dorvak), (std::vector<std::string>{"(Finance:CCC, Interior:CCC) by AAA BB CCC",
                                                                "(Finance:BB, Interior:AAA) by BB CCC"}));
    // Reading the points with the older seats must leave the live party as it was.
    EXPECT_EQ(gamma->seats, 60);

    // The same points given in their DvkPoint form report alike.
    Dorvak given(dorvak.reference);
    for (const DvkPoint& point : dorvak)
        given.push_back(point);
    // Points added one by one have no lattice behind them, so the two equal reports below come
    // from different representations.
    EXPECT_EQ(given.Lattice(), nullptr);
    EXPECT_EQ(Text(dorvak), Text(given));
    EXPECT_NE(Text(dorvak).find("   Dvkpoint no. 1 :  | CCC | CCC |  AAA   BB  CCC\r\n"
                                "                2 :  |  BB | AAA |   BB  CCC\r\n"),
              std::string::npos)
        << Text(dorvak);
}

// Lines written ahead from the pieces the report shares give the report it
// writes itself, whether the header fits the room before them or not; lines
// made before an abbreviation changed are not used.
TEST_F(DorvakReportTest, LinesWrittenAheadGiveTheReportOfTheCurrentAbbreviations)
{
    // The 3000-letter name makes the header far longer than usual, while the rows beneath it keep
    // their widths.
    for (const std::string& name : {std::string("Finance"), std::string(3000, 'F')}) {
        SCOPED_TRACE(name.size());
        TestLegislature subject(services, "Ahead", 100);
        subject.AddDimension("Economy");
        subject.AddDimension("Security");
        subject.AddPortfolio(name, {"Economy"});
        subject.AddPortfolio("Interior", {"Security"});
        // The abbreviations have three, one and five characters: an exact fit, a padded one and
        // one wider than the usual cell.
        subject.AddParty("Alpha", "AAA", 50, {});
        subject.AddParty("Beta", "B", 30, {});
        subject.AddParty("Gamma", "GAMMA", 20, {});
        std::vector<Party*> parties{subject.PartyNamed("Alpha"), subject.PartyNamed("Beta"),
                                    subject.PartyNamed("Gamma")};
        const auto lattice = std::make_shared<const PointLattice>(
            parties, std::vector<Portfolio*>{subject.PortfolioNamed(name), subject.PortfolioNamed("Interior")},
            std::vector<std::int32_t>{50, 30, 20});
        const Cabinet reference = subject.MakeCabinet({{name, "Alpha"}, {"Interior", "Beta"}});
        // Point numbers past 9,999 widen their labels.
        HitList hits;
        // k % 9 runs through all 3 * 3 lattice points, and k % 7 + 1 through the masks 1 to 7, so
        // no point is without a supporter. For k = 8 that is index 8, Gamma in both portfolios,
        // with mask 2, Beta alone.
        for (std::uint64_t k = 0; k < 10050; ++k)
            hits.push_back({k % 9, k % 7 + 1});

        DorvakReport report;
        // Prepares lines from the hits before the Dorvak exists, then attaches them after the same
        // hits have been appended, so that lines and points correspond one to one.
        const auto ahead = [&] {
            ReportLines lines;
            DorvakReport::WriteAhead(report.Share(*lattice), hits, lines);
            // Append gets its own copy here, because hits is needed again for the plain report and
            // the second prepared one.
            HitList taken(hits);
            auto dorvak = std::make_unique<Dorvak>(reference);
            dorvak->Append(lattice, taken);
            dorvak->TakeLines(std::move(lines));
            return dorvak;
        };
        // The yardstick: the same reference and hits with no prepared lines, so the report
        // composes each row itself from the abbreviations valid at the time of the call.
        const auto written = [&] {
            Dorvak plain(reference);
            plain.Append(lattice, hits.data(), hits.size());
            return Text(plain);
        };
        const auto used = ahead();
        // Without this check the comparison could pass although no prepared lines were attached.
        ASSERT_NE(used->LinesAhead(), nullptr);
        const std::string direct = written();
        const std::string viaAhead(report.Write(*used));
        // Compared inside EXPECT_TRUE, so a failure prints the first difference and not two
        // reports of over ten thousand lines.
        EXPECT_TRUE(viaAhead == direct) << FirstDifference(direct, viaAhead);

        // The order is the point of this part: these lines are made while Beta is still "B", and
        // the abbreviation changes before the report is written.
        const auto stale = ahead();
        parties[1]->abbreviation = "BETA";
        const std::string expected = written();
        // Makes sure the new abbreviation really occurs in the expected text; otherwise outdated
        // lines could match it.
        EXPECT_NE(expected.find("  BETA"), std::string::npos);
        EXPECT_TRUE(std::string(report.Write(*stale)) == expected);
    }
}
