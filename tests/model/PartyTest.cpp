// Parties and loci: abbreviations, colours, copies, loci and the locus dialog's surroundings.
#include "model/ModelFixture.h"

#include <sstream>

// Several words give the character after each space, three characters at most and case kept:
// "Party of the People" stops at "Pot". A single word gives its first and last letter. A hyphen
// starts no new word, and a doubled space contributes a space.
TEST(MakeAbbreviation, FollowsTheInitialsRule)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Labour", "Lr"},
        {"New Democratic Party", "NDP"},
        {"Party of the People", "Pot"},
        {"Social Democrats", "SD"},
        {"A", "A"},
        {"", ""},
        {"X  Y", "X Y"},
        {"Left-Wing Alliance", "LA"},
        {"Left ", "L "},
    };
    for (const auto& [name, abbreviation] : cases)
        EXPECT_EQ(MakeAbbreviation(name), abbreviation) << '"' << name << '"';
}

TEST_F(ModelTest, WildcardsAreBlueOwnerlessAndMadeOnce)
{
    Party* party = wildcardParty;
    // The fixture's constructor has already made the wildcards, so this second call must leave the
    // existing objects in place.
    CreateWildcards();
    EXPECT_EQ(wildcardParty, party);
    EXPECT_EQ(wildcardParty->Name(), "*");
    EXPECT_EQ(wildcardParty->colour, partyColours[1]);
    EXPECT_EQ(wildcardParty->Owner(), nullptr);
    EXPECT_EQ(wildcardParty->Document(), nullptr);
    EXPECT_EQ(wildcardParty->GetLegislature(), nullptr);
    EXPECT_EQ(wildcardDimension->Name(), "*");
    EXPECT_EQ(wildcardDimension->TypeName(), "Dimension");
    EXPECT_EQ(wildcardDimension->GetLegislature(), nullptr);
}

TEST_F(ModelTest, ColoursRotateFromGreenAfterTheWildcardAndFromBlueAfterAFile)
{
    Build(false);
    // The index is shared by all parties, so it is set by hand. Each new party advances it first
    // and then takes that colour: 1 becomes 2, green.
    Party::colourIndex = 1; // as just after the wildcard was made
    const Colour green = partyColours[2], grey = partyColours[3], magenta = partyColours[4], cyan = partyColours[5],
                 yellow = partyColours[6], black = partyColours[7], red = partyColours[0], blue = partyColours[1];
    // Nine entries for eight colours, so that the last one shows the rotation wrapping round to
    // green.
    const std::vector<Colour> expected = {green, grey, magenta, cyan, yellow, black, red, blue, green};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Party("P" + std::to_string(i), &doc, leg.get()).colour, expected[i]) << i;
    // (8 + 1) % 8 = 1, which is blue.
    Party::colourIndex = 8;
    EXPECT_EQ(Party("Next", &doc, leg.get()).colour, blue);
    EXPECT_EQ(partyColours[3], (Colour{192, 192, 192}));
}

TEST_F(ModelTest, PartyCopiedIntoAMasterLegislatureComplainsOnceAndKeepsTheSource)
{
    Build();
    left->colour = partyColours[6];
    Legislature target("Target", &doc);
    target.AddDimension(new Dimension("Econ", &doc, &target), false); // Soc is missing there
    // Only after the dimension has been added, because a master legislature would refuse it.
    target.SetMaster(true);
    Quiet();
    const int before = Party::colourIndex;
    Party copy(*left, &doc, &target);
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master object"});
    // The rotation moves on by one although the copy ends up with its source's colour.
    EXPECT_EQ(Party::colourIndex, (before + 1) % 8);
    EXPECT_TRUE(copy.active);
    EXPECT_EQ(copy.seats, 40);
    EXPECT_EQ(copy.colour, partyColours[6]);
    EXPECT_EQ(copy.abbreviation, left->abbreviation);
    ASSERT_EQ(copy.loci.size(), 1u);
    Locus* locus = copy.loci.begin()->second;
    // Loci are matched to the target's dimensions by name: the copy points at the target's own
    // Econ, and the locus on Soc, which has no counterpart there, is dropped.
    EXPECT_EQ(locus->dimension, target.dimensions.at("Econ"));
    EXPECT_EQ(locus->Owner(), &copy);
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(ModelTest, APartyHoldsOneLocusPerDimension)
{
    Build();
    Locus* first = left->FindLocus(econ);
    auto second = std::make_unique<Locus>(econ, 0.1, 0.1, &doc, left);
    EXPECT_FALSE(left->AddLocus(second.get(), true));
    EXPECT_EQ(left->FindLocus(econ), first);
    // It lies on the same dimension but is not the locus the party holds, so nothing is removed.
    EXPECT_FALSE(left->RemoveLocus(second.get(), true));
    EXPECT_EQ(left->FindLocus(econ), first);
    EXPECT_TRUE(services.log.empty());
    EXPECT_TRUE(left->RemoveLocus(first, true));
    EXPECT_EQ(Log(), Lines{"notify v 114 Locus Econ"});
    EXPECT_FALSE(left->RemoveLocus(first, true));
    // With the first locus gone the place is free. The pointer is released because the party takes
    // the locus over on success.
    EXPECT_TRUE(left->AddLocus(second.release(), false));
}

TEST_F(ModelTest, TextFormsOfLociAndPartySets)
{
    Build();
    Dimension* economy = AddDimension("Economy");
    Locus* locus = left->FindLocus(economy);
    locus->position = 0.25;
    locus->salience = 0.6;
    std::ostringstream out;
    // The plain number after the locus shows that the two-decimal format does not stick to the
    // stream; otherwise it would print as 0.50.
    out << *locus << ' ' << 0.5;
    EXPECT_EQ(out.str(), "Economy(0.25,0.60) 0.5");
    locus->position = 1;
    EXPECT_EQ(LocusText(*locus), "Economy(1.00,0.60)");

    Party* a = AddParty("A", 10);
    Party* b = AddParty("B", 20);
    partySet set;
    set.insert(a);
    set.insert(b);
    // Most seats first, so B with 20 precedes A with 10, against both name and insertion order.
    EXPECT_EQ(PartySetText(set), "B, A");
    EXPECT_EQ(PartySetText(partySet{}), "");
}

TEST_F(ModelTest, LocusEditAnnouncesAfterCancelAndRefusesWithoutALegislature)
{
    Build();
    Locus* locus = left->FindLocus(econ);
    locus->Edit();
    // Even a cancelled dialog is followed by notifications, for the locus and then for its party.
    EXPECT_EQ(Log(), (Lines{"dialog EditLocus party=Left dimension=Econ position=0.50 salience=0.50 -> Cancel",
                            "notify v 115 Locus Econ", "notify v 112 Party Left"}));
    Quiet();
    Party loose("Loose", &doc, nullptr);
    Locus orphan(econ, 0.5, 0.5, &doc, &loose);
    Quiet();
    orphan.Edit();
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot edit locus - legislature not defined."});
    Quiet();
    leg->SetMaster(true);
    locus->Edit();
    // The refusal comes before the dialog, which leaves no line here.
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master object"});
}
