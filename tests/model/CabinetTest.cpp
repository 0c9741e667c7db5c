// Cabinets, party sets and cabinet sets: wildcard equality, exclusion tests, orders and text forms.
#include <iterator>
#include <sstream>

#include "model/ModelFixture.h"

// Pins down how cabinets, which map portfolios to parties, are compared, collected and printed.
// Comparison comes first because it is not symmetric, and the exclusion tests build on it: a rule
// matches when it equals the candidate with the rule as the left operand. The later tests fix the
// orders that other code can rely on: heaviest party first, newest cabinet first, and portfolios
// in creation order in the text. Build sets up the fixture's shared portfolios and parties.
TEST_F(ModelTest, WildcardEqualityLooksOnlyAtTheLeftCabinetsPortfolios)
{
    Build();
    const Cabinet lattice{{finance, left}, {interior, right}};
    const Cabinet anyFinance{{finance, wildcardParty}};
    const Cabinet leftFinance{{finance, left}};
    const Cabinet wildcardBoth{{finance, wildcardParty}, {interior, wildcardParty}};
    const Cabinet withDefence{{finance, left}, {defence, left}};

    EXPECT_TRUE(anyFinance == lattice);
    EXPECT_FALSE(lattice == anyFinance); // Interior is not named on the right
    EXPECT_TRUE(leftFinance == lattice);
    EXPECT_TRUE(lattice == wildcardBoth); // a wildcard on the right matches too
    EXPECT_TRUE(Cabinet{} == lattice);
    // Finance agrees, but Defence is named on the left and missing on the right, and one unmatched
    // portfolio is enough to fail.
    EXPECT_FALSE(withDefence == lattice);
    EXPECT_FALSE((Cabinet{{finance, right}} == lattice));

    // Identity, not seats or name: a namesake from another legislature is another party.
    Legislature other("Other", &doc);
    Party twin("Left", &doc, &other);
    EXPECT_FALSE((Cabinet{{finance, &twin}} == lattice));
    // ContainsParty accepts the namesake that == has just refused, so one cannot stand in for the
    // other.
    EXPECT_TRUE(lattice.ContainsParty(twin));
}

TEST_F(ModelTest, ExclusionTestsOfCabinetsAndPartySets)
{
    Build();
    const Cabinet lattice{{finance, left}, {interior, right}};
    cabinetSet excluded;
    EXPECT_FALSE(CabinetInSet(lattice, excluded));
    excluded.insert(Cabinet{{finance, centre}});
    EXPECT_FALSE(CabinetInSet(lattice, excluded));
    excluded.insert(Cabinet{{interior, wildcardParty}});
    excluded.insert(Cabinet{{interior, wildcardParty}});
    // One Finance rule and two equal Interior rules make 1 + 2 = 3: the set does not merge
    // duplicates.
    EXPECT_EQ(excluded.size(), 3u);
    // The rule {Interior:*} is the left operand, so the candidate's Finance is ignored. With the
    // operands swapped, Finance would be missing on the right and the result would be false.
    EXPECT_TRUE(CabinetInSet(lattice, excluded));
    EXPECT_FALSE(CabinetInSet(Cabinet{{finance, left}}, excluded)); // lacks Interior

    partySet leftRight;
    leftRight.insert(left);
    leftRight.insert(right);
    partySet leftCentre;
    leftCentre.insert(centre);
    leftCentre.insert(left);
    EXPECT_TRUE(lattice.ContainsPartySet(partySetSet{leftRight}));
    EXPECT_FALSE(lattice.ContainsPartySet(partySetSet{leftCentre}));
    // One party set held completely is enough; the missing Centre spoils just the other set.
    EXPECT_TRUE(lattice.ContainsPartySet(partySetSet{leftCentre, leftRight}));
    EXPECT_FALSE(lattice.ContainsPartySet(partySetSet{}));
    // An empty party set has no member that could be missing, so it counts as contained, whereas
    // an empty collection offers nothing to match.
    EXPECT_TRUE(lattice.ContainsPartySet(partySetSet{partySet{}}));
}

TEST_F(ModelTest, PartySetIsHeaviestFirstAndStableAmongEquals)
{
    Build(false);
    Party* first5 = AddParty("W", 5);
    Party* negative = AddParty("X", -1);
    Party* second5 = AddParty("Y", 5);
    Party* zero = AddParty("Z", 0);
    partySet set;
    for (Party* party : {first5, negative, second5, zero})
        set.insert(party);
    EXPECT_EQ(std::vector<Party*>(set.begin(), set.end()), (std::vector<Party*>{first5, second5, zero, negative}));

    // find gives the first of equal seats, whichever party was asked for.
    EXPECT_EQ(*set.find(second5), first5);
    EXPECT_EQ(*set.find(negative), negative);
    Party* absent = AddParty("Absent", 3);
    // The search goes by seats: no member has 3, hence end(). An absent party with 5 seats would
    // have found first5.
    EXPECT_EQ(set.find(absent), set.end());

    // Sets of the same parties in the same order are one element; a beginning comes first.
    partySet front;
    front.insert(first5);
    partySetSet sets{set, front, set};
    EXPECT_EQ(sets.size(), 2u);
    EXPECT_EQ(*sets.begin(), front);
}

TEST_F(ModelTest, CabinetSetKeepsEveryCabinetNewestFirst)
{
    Build();
    const Cabinet a{{finance, left}};
    const Cabinet b{{finance, right}};
    cabinetSet set;
    set.insert(a);
    set.insert(b);
    set.insert(a);
    std::vector<std::string> texts;
    for (const Cabinet& cabinet : set)
        texts.push_back(CabinetText(cabinet));
    EXPECT_EQ(texts, (Lines{"(Finance:Lt)", "(Finance:Rt)", "(Finance:Lt)"}));

    cabinetSet filled;
    // std::inserter calls insert with a position and a value, so cabinetSet has to keep offering
    // that form.
    std::copy(set.begin(), set.end(), std::inserter(filled, filled.begin()));
    std::vector<std::string> reversed;
    for (const Cabinet& cabinet : filled)
        reversed.push_back(CabinetText(cabinet));
    EXPECT_EQ(reversed, (Lines{"(Finance:Lt)", "(Finance:Rt)", "(Finance:Lt)"}));
    // The hint names the end, yet b turns up at the front: newest first wins over the hint.
    filled.insertHint(filled.end(), b);
    EXPECT_EQ(CabinetText(filled.front()), "(Finance:Rt)");
}

TEST_F(ModelTest, CabinetTextFollowsPortfolioCreationOrder)
{
    Build();
    Portfolio* agriculture = AddPortfolio("Agriculture", {});
    Cabinet cabinet;
    // The assignments run against creation order, so the expected text follows neither the order
    // of assignment nor the alphabet.
    cabinet[agriculture] = centre;
    cabinet[interior] = wildcardParty;
    cabinet[finance] = left;
    EXPECT_EQ(CabinetText(cabinet), "(Finance:Lt, Interior:*, Agriculture:Ce)");
    EXPECT_EQ(CabinetText(Cabinet{}), "()");
    std::ostringstream out;
    out << Cabinet{{finance, right}};
    EXPECT_EQ(out.str(), "(Finance:Rt)");
    EXPECT_EQ(cabinet.PartyFor(interior), wildcardParty);
    EXPECT_EQ(cabinet.PartyFor(defence), nullptr);
    EXPECT_EQ(cabinet.PartyHoldingDimension(econ), left);
    // Defence does not cover Econ, so no party holds that dimension here and the answer is null.
    EXPECT_EQ((Cabinet{{defence, left}}.PartyHoldingDimension(econ)), nullptr);
}
