// The rules of the cabinet, off-lattice point, party-set and graph-dimension dialogs, without widgets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/Legislature.h"
#include "support/CleanProcessState.h"
#include "support/LegislatureBuilder.h"
#include "support/ScriptedServices.h"
#include "ui/forms/rules/InputRules.h"

using ui::CabinetInput;
using ui::GraphInput;
using ui::OffLatticeInput;
using ui::PartySetInput;

namespace {

// Fixture with a small legislature whose order of creation differs from its name order. The
// services are declared before the legislature, so they are constructed first and destroyed last.
class InputRulesTest : public CleanProcessTest {
  protected:
    // Finance (Economy) and Interior (Security) in name order after Agriculture,
    // which has no jurisdiction; Culture is a dimension under no portfolio.
    InputRulesTest() : legislature("Rules", 100)
    {
        // Added out of name order on purpose of the checks below: rows and lists that come out
        // sorted cannot owe it to the order of insertion.
        legislature.AddDimension("Security");
        legislature.AddDimension("Economy");
        legislature.AddDimension("Culture");
        legislature.AddPortfolio("Interior", {"Security"});
        legislature.AddPortfolio("Finance", {"Economy"});
        legislature.AddPortfolio("Agriculture", {});
        legislature.AddPartyWithLoci("Liberal", 45, {}, {});
        legislature.AddPartyWithLoci("Greens", 20, {}, {});
        // Inactive, and spelled with a small letter, so the tests see both that inactive parties
        // are offered and that capitals sort first.
        legislature.AddPartyWithLoci("agrarians", 35, {}, {})->active = false;
    }

    Portfolio* PortfolioNamed(const std::string& name) const { return legislature->portfolios.at(name); }
    Party* PartyNamed(const std::string& name) const { return legislature->parties.at(name); }
    Dimension* DimensionNamed(const std::string& name) const { return legislature->dimensions.at(name); }

    ScriptedServices services;
    LegislatureBuilder legislature;
};

// Reduces the rows to their portfolios, so that one comparison covers number, identity and order.
std::vector<Portfolio*> RowPortfolios(const CabinetInput& input)
{
    std::vector<Portfolio*> portfolios;
    for (const CabinetInput::Row& row : input.rows)
        portfolios.push_back(row.portfolio);
    return portfolios;
}

} // namespace

TEST(InputRulesOrder, SortedListsOrderNamesByTheirBytes)
{
    // "10" precedes "9" because '1' is below '9'; the digits are not read as numbers. "A b"
    // precedes "a" because capitals have lower bytes. The names starting with 0x80 and 0xC3 must
    // come last, which needs bytes compared as unsigned: as signed values they would be negative
    // and come first.
    std::vector<std::string> names = {"a", "B", "\xc3\xa9t\xc3\xa9", "Z", "*", "9", "10", "\x80x", "ab", "A b"};
    ui::SortNames(names);
    EXPECT_EQ(names,
              (std::vector<std::string>{"*", "10", "9", "A b", "B", "Z", "a", "ab", "\x80x", "\xc3\xa9t\xc3\xa9"}));
    // The model's maps by name keep the same order, so rows in name order agree with the lists.
    std::map<std::string, int> byName;
    for (const std::string& name : names)
        byName[name] = 0;
    std::vector<std::string> mapOrder;
    for (const auto& entry : byName)
        mapOrder.push_back(entry.first);
    EXPECT_EQ(mapOrder, names);
}

TEST_F(InputRulesTest, CabinetRowsAreThePortfoliosWithAJurisdictionAndEveryChooserOffersEveryParty)
{
    // The last argument says whether "*" is offered: false for the status quo, true for an
    // exclusion.
    CabinetInput statusQuo(*legislature.get(), {}, false);
    EXPECT_EQ(RowPortfolios(statusQuo),
              (std::vector<Portfolio*>{PortfolioNamed("Finance"), PortfolioNamed("Interior")}));
    // Inactive parties too; the capital letters first, as bytes order them.
    EXPECT_EQ(statusQuo.choices, (std::vector<std::string>{"Greens", "Liberal", "agrarians"}));

    CabinetInput exclusion(*legislature.get(), {}, true);
    EXPECT_EQ(exclusion.choices, (std::vector<std::string>{"*", "Greens", "Liberal", "agrarians"}));
    // "*" is sorted with the names: one that starts with "(" comes before it.
    legislature.AddPartyWithLoci("(Independent)", 1, {}, {});
    // A new input is built to pick up the added party. "(" is 0x28 and "*" is 0x2A, so the
    // wildcard is not simply put in front of the list.
    EXPECT_EQ(CabinetInput(*legislature.get(), {}, true).choices,
              (std::vector<std::string>{"(Independent)", "*", "Greens", "Liberal", "agrarians"}));
}

TEST_F(InputRulesTest, RefusedCabinetKeepsWhatWasChosenForTheNextOk)
{
    CabinetInput input(*legislature.get(), {}, false);
    // Row 1 is Interior; Finance in row 0 stays open, which makes the first attempt fail.
    input.rows[1].chosen = "Greens";
    EXPECT_FALSE(input.CanClose());
    EXPECT_EQ(services.LogText(), "box [Error] Assign all portfolios before exiting\n");
    // CanClose writes the choices into the cabinet even when it refuses, and the next attempt
    // builds on them.
    EXPECT_EQ(input.cabinet.PartyFor(PortfolioNamed("Interior")), PartyNamed("Greens"));

    // The second attempt counts the first one's choice, whatever the chooser holds now.
    input.rows[1].chosen.clear();
    // Row 1 is empty now, but its portfolio already has Greens from the first attempt, so filling
    // Finance completes the cabinet.
    input.rows[0].chosen = "agrarians";
    EXPECT_TRUE(input.CanClose());
    EXPECT_EQ(input.cabinet, (Cabinet{{PortfolioNamed("Finance"), PartyNamed("agrarians")},
                                      {PortfolioNamed("Interior"), PartyNamed("Greens")}}));
    EXPECT_EQ(input.cabinet.size(), 2u);
}

TEST_F(InputRulesTest, StarIsTheWildcardPartyOnlyWhereItIsOffered)
{
    CabinetInput exclusion(*legislature.get(), {}, true);
    exclusion.rows[0].chosen = "*";
    exclusion.rows[1].chosen = "Liberal";
    EXPECT_TRUE(exclusion.CanClose());
    // The name "*" is turned into the wildcard value here because this input was built to offer
    // it.
    EXPECT_EQ(exclusion.cabinet.PartyFor(PortfolioNamed("Finance")), wildcardParty);

    CabinetInput statusQuo(*legislature.get(), {}, false);
    // The same text where "*" is not offered counts as no choice: the portfolio gets no party,
    // PartyFor gives null, and CanClose refuses although Liberal fills the other row.
    statusQuo.rows[0].chosen = "*";
    statusQuo.rows[1].chosen = "Liberal";
    EXPECT_FALSE(statusQuo.CanClose());
    EXPECT_EQ(statusQuo.cabinet.PartyFor(PortfolioNamed("Finance")), nullptr);
}

TEST_F(InputRulesTest, NoPortfolioWithAJurisdictionMeansNoRowsAndAnEmptyCabinet)
{
    LegislatureBuilder bare("Bare", 10);
    bare.AddPortfolio("Agriculture", {});
    bare.AddPartyWithLoci("Solo", 10, {}, {});
    // With no rows nothing can be left unassigned, so OK passes at once, with an empty cabinet and
    // no box.
    CabinetInput input(*bare.get(), {}, false);
    EXPECT_TRUE(input.rows.empty());
    EXPECT_TRUE(input.CanClose());
    EXPECT_TRUE(input.cabinet.empty());
    EXPECT_TRUE(services.log.empty());
}

TEST_F(InputRulesTest, OffLatticeRowsAreTheDimensionsUnderSomeJurisdictionOnceInNameOrder)
{
    // Security is now under two portfolios and must still give one row. "Ghost" is no dimension of
    // the legislature and gives none, nor does Culture, which is under no portfolio.
    legislature.AddPortfolio("Defence", {"Security", "Ghost"});
    OffLatticeInput input(*legislature.get());
    // Stops the test on a wrong count, before the rows are indexed.
    ASSERT_EQ(input.rows.size(), 2u);
    EXPECT_EQ(input.rows[0].dimension, DimensionNamed("Economy"));
    EXPECT_EQ(input.rows[1].dimension, DimensionNamed("Security"));
}

TEST_F(InputRulesTest, OffLatticeFieldsTakeFourCharactersOfDigitsCommaPointAndMinusWhereTheRangeIsNegative)
{
    struct Case {
        // The lower end of the range; a value below zero is what lets the minus in.
        double low;
        const char* text;
        bool takes;
    };
    // FieldTakes judges text while it is being typed, so "" and a lone "-" pass although OK
    // refuses them. "-1.25" fails on length: it has five characters, minus and point included.
    const Case cases[] = {
        {0, "0.25", true},   {0, "0,6", true},   {0, "100", true},  {0, "", true},
        {0, "12345", false}, {0, "-0.5", false}, {0, "1e2", false}, {0, " 1", false},
        {0, "+1", false},    {-1, "-0.5", true}, {-1, "-", true},   {-1, "-1.25", false},
    };
    for (const Case& c : cases) {
        // Set before the input is built from the legislature, so that each case sees its own
        // range.
        legislature->rangeMin = c.low;
        OffLatticeInput input(*legislature.get());
        EXPECT_EQ(input.TakesMinus(), c.low < 0);
        EXPECT_EQ(input.FieldTakes(c.text), c.takes) << "range from " << c.low << ", text \"" << c.text << "\"";
    }
}

TEST_F(InputRulesTest, OffLatticeOkReadsEachValueToItsEndWithinTheRange)
{
    struct Case {
        double low, high;
        const char* economy;
        const char* security;
        const char* box; // null: accepted
        // The expected position, (value - low) / (high - low); not looked at when a box is
        // expected.
        double economyFraction;
    };
    // 50 in 0 to 100 gives 0.5, and -0.5 in -1 to 1 gives 0.25. "5." is a complete number, so that
    // case complains about Security alone. In the last case both ends are 0.5, where the formula
    // would divide by zero; the position is 0 instead.
    const Case cases[] = {
        {0, 100, "50", "100", nullptr, 0.5},
        {0, 100, "0", "0.5", nullptr, 0.0},
        {-1, 1, "-0.5", "1", nullptr, 0.25},
        {0, 100, "101", "1", "Value 101 out of range, Dimension \"Economy\".\nValid range is 0 to 100.", 0},
        {-1, 1, "-2", "1", "Value -2 out of range, Dimension \"Economy\".\nValid range is -1 to 1.", 0},
        {0, 100, "0,5", "1", "\"0,5\" is not a number, Dimension \"Economy\".", 0},
        {0, 100, "5.", "-", "\"-\" is not a number, Dimension \"Security\".", 0},
        {0, 100, "", "1", "Need a value for Dimension \"Economy\"", 0},
        {0, 100, "1", "", "Need a value for Dimension \"Security\"", 0},
        {0.5, 0.5, ".5", ".5", nullptr, 0.0},
    };
    for (const Case& c : cases) {
        // The services are shared by all the cases, so the log is emptied for each one to compare
        // its own box.
        services.log.clear();
        legislature->rangeMin = c.low;
        legislature->rangeMax = c.high;
        OffLatticeInput input(*legislature.get());
        input.rows[0].text = c.economy;
        input.rows[1].text = c.security;
        const bool accepted = input.CanClose();
        // Names both texts in the failures reported from here to the end of this round.
        SCOPED_TRACE(std::string(c.economy) + " / " + c.security);
        EXPECT_EQ(accepted, c.box == nullptr);
        if (!accepted) {
            EXPECT_EQ(services.LogText(), std::string("box [Error] ") + c.box + "\n");
            // Unlike the cabinet, a refused point keeps nothing, not even the value of a row that
            // was fine.
            EXPECT_TRUE(input.point.empty());
            continue;
        }
        EXPECT_TRUE(services.log.empty());
        ASSERT_EQ(input.point.size(), 2u);
        const Locus* economy = input.point.at(DimensionNamed("Economy"));
        EXPECT_DOUBLE_EQ(economy->position, c.economyFraction);
        EXPECT_EQ(economy->salience, 1.0);
        EXPECT_EQ(economy->Name(), "Economy");
    }
}

TEST_F(InputRulesTest, PartySetMovesExactlyTheNamedPartyBetweenTheSortedLists)
{
    legislature.AddPartyWithLoci("Centre", 20, {}, {}); // as many seats as the Greens
    PartySetInput input(*legislature.get());
    EXPECT_EQ(input.notInSet, (std::vector<std::string>{"Centre", "Greens", "Liberal", "agrarians"}));
    // Greens goes in before Centre, against name order, so the list and the set below must differ
    // in how they place the two.
    EXPECT_TRUE(input.Add("Greens"));
    EXPECT_TRUE(input.Add("Centre"));
    EXPECT_TRUE(input.Add("Liberal"));
    EXPECT_EQ(input.inSet, (std::vector<std::string>{"Centre", "Greens", "Liberal"}));
    // Heaviest first, equal seats in the order they came in.
    EXPECT_EQ(PartySetText(input.set), "Liberal, Greens, Centre");

    EXPECT_TRUE(input.Remove("Centre"));
    EXPECT_EQ(PartySetText(input.set), "Liberal, Greens");
    // A move that cannot be made returns false and changes nothing: Centre has already left the
    // set, Greens is already in it, and no party is called Nobody.
    EXPECT_FALSE(input.Remove("Centre"));
    EXPECT_FALSE(input.Add("Greens"));
    EXPECT_FALSE(input.Add("Nobody"));
    EXPECT_TRUE(input.Remove("Greens"));
    EXPECT_TRUE(input.Remove("Liberal"));
    // After all the moves back, the left list is again what it was at the start, order included.
    EXPECT_EQ(input.notInSet, (std::vector<std::string>{"Centre", "Greens", "Liberal", "agrarians"}));
    EXPECT_TRUE(input.inSet.empty());
    EXPECT_TRUE(input.set.empty());
    EXPECT_TRUE(services.log.empty());
}

TEST_F(InputRulesTest, PartySetOkRefusesAnEmptySet)
{
    PartySetInput input(*legislature.get());
    EXPECT_FALSE(input.CanClose());
    EXPECT_EQ(services.LogText(), "box [Error] Choose at least one party before exiting\n");
    // An inactive party alone is enough for a set that OK accepts.
    input.Add("agrarians");
    EXPECT_TRUE(input.CanClose());
}

TEST_F(InputRulesTest, GraphNeedsAnXDimensionAndTakesYOnlyWhenChosen)
{
    // A name of 120 characters, to show that a long name is matched whole.
    const std::string longName(120, 'd');
    Dimension* longDimension = legislature.AddDimension(longName);
    struct Case {
        bool xChosen;
        std::string xName;
        bool yChosen;
        std::string yName;
        const char* box;
        // The dimensions expected after CanClose; null where none was chosen or the input was
        // refused.
        Dimension* x;
        Dimension* y;
    };
    Dimension* economy = DimensionNamed("Economy");
    Dimension* security = DimensionNamed("Security");
    // A name that matches no dimension is refused as a mismatch. In the last case X is found but Y
    // is not, and x stays null too: the results are set together or not at all.
    const Case cases[] = {
        {false, "", false, "", "Must select X dimension.", nullptr, nullptr},
        {false, "", true, "Economy", "Must select X dimension.", nullptr, nullptr},
        {true, "Economy", false, "", nullptr, economy, nullptr},
        {true, "Economy", true, "Security", nullptr, economy, security},
        {true, "Economy", true, "Economy", nullptr, economy, economy},
        {true, longName, true, "Economy", nullptr, longDimension, economy},
        {true, "Ghost", false, "", "Dimension mismatch", nullptr, nullptr},
        {true, "Economy", true, "Ghost", "Dimension mismatch", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        services.log.clear();
        // Built anew for each case, so no x or y is carried over from the one before.
        GraphInput input(*legislature.get(), true);
        input.xChosen = c.xChosen;
        input.xName = c.xName;
        input.yChosen = c.yChosen;
        input.yName = c.yName;
        EXPECT_EQ(input.CanClose(), c.box == nullptr) << c.xName << " / " << c.yName;
        EXPECT_EQ(services.LogText(), c.box ? std::string("box [Error] ") + c.box + "\n" : std::string());
        EXPECT_EQ(input.x, c.x);
        EXPECT_EQ(input.y, c.y);
    }
    GraphInput input(*legislature.get(), false);
    EXPECT_EQ(input.dimensions.front(), "Culture");
    // The fixture's three dimensions and the long one. Culture is offered although it is under no
    // portfolio, unlike in the off-lattice rows, and comes first because capitals sort before "d".
    EXPECT_EQ(input.dimensions.size(), 4u);
}
