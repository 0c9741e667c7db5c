// The writer puts every record in its form and order; files read back and saved again come out the same.
#include <algorithm>
#include <sstream>

#include "document/DataFileWriter.h"
#include "document/DocumentDump.h"
#include "document/DocumentTestSupport.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "platform/Clock.h"

namespace {

// Builds documents in memory, has the writer turn them into text and compares it byte for byte
// with a fixture, a literal or the text of another save. The helpers attach new members to a
// legislature and fail the test if it refuses them. BuildGoldenDocument feeds both the golden test
// and the round trip, so a change to it must be matched in golden.sav. The tests lean on
// DocumentTest for the fixed clock, which the header line shows, and for the wildcards, which
// serve as keys here.
Dimension* AddDimension(Legislature* leg, const std::string& name)
{
    auto* d = new Dimension(name, leg->Document(), leg);
    EXPECT_TRUE(leg->AddDimension(d, false));
    return d;
}

Portfolio* AddPortfolio(Legislature* leg, const std::string& name, const std::vector<std::string>& dimensions)
{
    auto* p = new Portfolio(name, leg->Document(), leg);
    // The jurisdiction is filled before the portfolio joins the legislature; an empty list leaves
    // it with none.
    for (const std::string& d : dimensions)
        EXPECT_TRUE(p->AddDimension(new PtfDimension(d, leg->Document(), p), false));
    EXPECT_TRUE(leg->AddPortfolio(p, false));
    return p;
}

Party* AddParty(Legislature* leg, const std::string& name, std::int32_t seats)
{
    auto* p = new Party(name, leg->Document(), leg);
    p->seats = seats;
    EXPECT_TRUE(leg->AddParty(p, false));
    return p;
}

// Every kind of record: the master mark, loci, exclusions, equations with
// wildcards, an empty legislature, and names whose byte order is not their
// alphabetical order. Dimensions are made out of name order on purpose.
void BuildGoldenDocument(DorvakDoc& doc)
{
    auto* banana = new Legislature("Banana", &doc);
    banana->totalSeats = 101;
    banana->metric = -3;
    banana->rangeMin = -2.5;
    banana->rangeMax = 7.5;
    banana->thresholdFactor = 2.0 / 3.0;
    // WholeNumberText makes 2 of this 2.9. The round trip still matches, as it compares saved
    // texts with each other and not with this model.
    banana->thresholdConstant = 2.9;
    Dimension* social = AddDimension(banana, "Social");
    Dimension* apple = AddDimension(banana, "apple");
    Dimension* economy = AddDimension(banana, "Economy");
    Portfolio* defence = AddPortfolio(banana, "Defence", {"apple"});
    Portfolio* finance = AddPortfolio(banana, "Finance", {"Economy", "Social"});
    AddPortfolio(banana, "Minister of State", {});
    Party* labour = AddParty(banana, "Labour", 40);
    Party* alliance = AddParty(banana, "Left-Wing Alliance", 26);
    Party* ndp = AddParty(banana, "New Democratic Party", 35);
    AddParty(banana, "b", -1);
    // The result of FindLocus is dereferenced at once, so party and dimension must both be in the
    // legislature by now. Loci are written with two decimals: 1/3 as 0.33, 0.125 as 0.12, 0.675 as
    // 0.68.
    labour->FindLocus(economy)->position = 1.0 / 3.0;
    labour->FindLocus(economy)->salience = 1.0;
    labour->FindLocus(social)->position = 0.125; // an exact tie: to even
    labour->FindLocus(apple)->position = 0.675;  // just above the tie in binary
    banana->AddExcludedCabinet(Cabinet{{defence, labour}, {finance, wildcardParty}});
    banana->AddExcludedCabinet(Cabinet{{finance, ndp}});
    banana->AddExcludedPartySet(partySet{labour, ndp});
    banana->AddExcludedPartySet(partySet{alliance});
    banana->AddExcludedPartySet(partySet{});
    banana->weightEquations[labour] = "w + normal(0, 2)";
    banana->weightEquations[wildcardParty] = "w * 1.1";
    banana->positionEquations[labour][social] = "0.5";
    banana->positionEquations[labour][wildcardDimension] = "p + uniform(-0.1, 0.1)";
    banana->positionEquations[wildcardParty][economy] = "p";
    banana->salienceEquations[ndp][apple] = "s";

    auto* master = new Legislature("apple", &doc);
    master->totalSeats = 10;
    // In %g form both ends of this range need an exponent: 1e-05 and 1.23457e+06, the second cut
    // to six digits.
    master->rangeMin = 0.00001;
    master->rangeMax = 1234567;
    AddDimension(master, "X");
    AddParty(master, "Solo", 10);
    master->weightEquations[wildcardParty] = "w";
    master->SetMaster(true);

    // Added as apple, Empty, Banana, which is neither byte order (Banana, Empty, apple) nor
    // alphabetical order, so output in the order of adding would not pass for sorted. ASSERT_TRUE
    // needs a function returning void, hence the document comes in by reference.
    for (Legislature* leg : {master, new Legislature("Empty", &doc), banana})
        ASSERT_TRUE(doc.AddLegislature(leg, false));
}

// The lines of text, and the same with the excluded-cabinet lines of each block reversed.
std::string ReverseExcludedCabinets(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    for (auto it = lines.begin(); it != lines.end();) {
        // At the start of an excluded-cabinet line rfind yields 0, which is false; otherwise it
        // yields npos, which is true. So end is the first line of another kind, and the range
        // before it is a run of cabinet lines, empty if the scan already stands on another kind.
        auto end = std::find_if(it, lines.end(), [](const std::string& l) { return l.rfind("ExcludedCabinet\t", 0); });
        std::reverse(it, end);
        it = end == lines.end() ? end : end + 1;
    }
    std::string result;
    // getline took the line feed but left the carriage return, so one "\n" restores the CRLF.
    for (const std::string& line : lines)
        result += line + "\n";
    return result;
}

} // namespace

class DataFileWriter : public DocumentTest {};

TEST_F(DataFileWriter, GoldenFileHoldsEveryRecordFormByteForByte)
{
    DorvakDoc doc;
    BuildGoldenDocument(doc);
    const std::string expected = FixtureText("golden.sav");
    const std::string actual = SavedText(doc);
    EXPECT_EQ(expected, actual) << FirstDifference(expected, actual);
}

TEST_F(DataFileWriter, WriteReadWriteDiffersOnlyInTheHeaderTimeAndTheReversedExcludedCabinets)
{
    DorvakDoc original;
    BuildGoldenDocument(original);
    const std::string first = SavedText(original);

    DorvakDoc once;
    ReadText(once, first);
    EXPECT_EQ(log.LogText(), "");
    // 3661 seconds are 1:01:01, which moves the header from 11:35:00 to 12:36:01.
    SetClockSource([] { return kHeaderTime + 3661; });
    const std::string second = SavedText(once);
    // The first match is the end of the time line plus the closing "*" line, five characters in
    // all. The offset fits the second text too, since its header has the same length.
    const std::size_t body = first.find("\r\n*\r\n") + 5;
    EXPECT_EQ(second.substr(0, body),
              "*\r\n* Dorvak data file written by Dorvak 5.10, Tue Dec 15 12:36:01 2026\r\n*\r\n");
    const std::string expected = ReverseExcludedCabinets(first).substr(body);
    EXPECT_EQ(expected, second.substr(body)) << FirstDifference(expected, second.substr(body));

    // Read and saved twice, the cabinets are back in their order: the same bytes.
    SetClockSource([] { return kHeaderTime; });
    DorvakDoc twice;
    ReadText(twice, second);
    const std::string third = SavedText(twice);
    EXPECT_EQ(first, third) << FirstDifference(first, third);
}

TEST_F(DataFileWriter, ANewLegislatureIsItsRecordsAndSevenEmptyLines)
{
    DorvakDoc doc;
    StringSink sink;
    WriteLegislature(sink, Legislature("New", &doc));
    // Also fixes the defaults of a new legislature: 0 seats, metric 2, range 0 to 1, quota 0.5 and
    // 1.
    EXPECT_EQ(sink.Text(), "\r\nLegislature\tNew\t0\r\n\r\nMetric\t2\r\nLimits\t0\t1\r\nThreshold\t0.5\t1\r\n"
                           "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(DataFileWriter, TheQuotaConstantIsWrittenAsTheWholeNumberTheReaderTakes)
{
    // Fractions are cut toward zero, with no sign left on -0.5. Values beyond 32 bits stop at the
    // nearest limit and NaN gives 0; a bare cast would be undefined for these.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1"},       {2.9, "2"}, {-2.9, "-2"}, {-0.5, "0"}, {1e20, "2147483647"}, {-1e20, "-2147483648"},
        {0.0 / 0.0, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(WholeNumberText(value), text) << value;
}

TEST_F(DataFileWriter, RecordsOfSingleMembersForTheSimulation)
{
    DorvakDoc doc;
    Legislature leg("L", &doc);
    Dimension* b = AddDimension(&leg, "B");
    AddDimension(&leg, "A");
    Party* p = AddParty(&leg, "Left", -7);
    p->FindLocus(b)->salience = 1;
    // Loci come in name order though B was added first, untouched values show as 0.50, and a
    // single record has no line end.
    EXPECT_EQ(PartyRecord(*p), "Party\tLeft\t-7\tA(0.50,0.50)\tB(0.50,1.00)");
    EXPECT_EQ(DimensionRecord(*b), "Dimension\tB");
    Portfolio* f = AddPortfolio(&leg, "F", {"B", "A"});
    EXPECT_EQ(PortfolioRecord(*f), "Portfolio\tF\tA\tB");
}
