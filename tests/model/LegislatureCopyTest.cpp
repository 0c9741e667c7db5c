// The copy of a legislature: deep, re-pointed by name, stale exclusions dropped, document untouched; refreshed in
// place.
#include <functional>

#include "model/ModelFixture.h"

namespace {

// Gives each test a legislature filled with distinctive settings, equations and exclusions, some
// keyed by the wildcards, so that anything a copy loses or leaves pointing at the source shows up.
// The first tests make copies and check their pointers, their independence and the dropping of
// entries for removed members. The later ones refresh an existing copy and compare it with a newly
// made one. The constructor's second argument decides whether a copy is detached, and that decides
// whether its changes mark the document.
class CopyTest : public ModelTest {
  protected:
    CopyTest()
    {
        Build();
        leg->totalSeats = 100;
        leg->thresholdFactor = 0.6;
        leg->thresholdConstant = 2;
        leg->SetRangeMin(-10);
        leg->SetRangeMax(10);
        leg->metric = 3;
        left->FindLocus(econ)->position = 0.1;
        leg->weightEquations[left] = "w-left";
        leg->weightEquations[wildcardParty] = "w-any";
        leg->positionEquations[right][econ] = "p-right-econ";
        leg->positionEquations[wildcardParty][wildcardDimension] = "p-any";
        leg->salienceEquations[centre][soc] = "s-centre-soc";
        leg->AddExcludedCabinet(Cabinet{{finance, wildcardParty}, {interior, left}});
        partySet pair;
        pair.insert(left);
        pair.insert(right);
        leg->AddExcludedPartySet(pair);
        // The setup itself logs and marks; clearing this lets the tests claim that copying is
        // silent.
        Quiet();
    }

    // Looks a member up by name in a copy, where the source's pointers are of no use. at throws
    // for a missing name instead of adding a null entry.
    template <class T> static T* Named(const std::map<std::string, T*>& map, const std::string& name)
    {
        return map.at(name);
    }
};

} // namespace

TEST_F(CopyTest, CopyIsDeepRepointedAndSilent)
{
    // The source is made master to show that the mark is not passed on to the copy.
    leg->SetMaster(true);
    const std::string before = Snapshot(*leg);
    Legislature copy(*leg, false);
    EXPECT_TRUE(services.log.empty());
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_FALSE(copy.IsMaster());
    EXPECT_FALSE(copy.detached);
    EXPECT_EQ(copy.Document(), &doc);
    EXPECT_EQ(copy.Name(), "Parl");
    // The snapshots differ in their opening, "Parl master;" against "Parl;", so the source's
    // opening is cut off and replaced before the comparison.
    EXPECT_EQ(Snapshot(copy), "Parl;" + before.substr(std::string("Parl master;").size()));
    EXPECT_EQ(copy.totalSeats, 100);
    EXPECT_EQ(copy.thresholdFactor, 0.6);
    EXPECT_EQ(copy.thresholdConstant, 2);
    EXPECT_EQ(copy.metric, 3);

    Dimension* cEcon = Named(copy.dimensions, "Econ");
    Party* cLeft = Named(copy.parties, "Left");
    Party* cRight = Named(copy.parties, "Right");
    Portfolio* cFinance = Named(copy.portfolios, "Finance");
    EXPECT_NE(cEcon, econ);
    EXPECT_EQ(cEcon->Owner(), &copy);
    EXPECT_EQ(cFinance->Owner(), &copy);
    EXPECT_EQ(cFinance->jurisdiction.at("Econ")->Owner(), cFinance);
    EXPECT_EQ(cLeft->Owner(), &copy);
    EXPECT_EQ(cLeft->colour, left->colour);
    ASSERT_NE(cLeft->FindLocus(cEcon), nullptr);
    // Loci are found by the dimension object, not its name: the source's Econ finds nothing in the
    // copied party.
    EXPECT_EQ(cLeft->FindLocus(econ), nullptr);
    EXPECT_EQ(cLeft->FindLocus(cEcon)->position, 0.1);

    // Party keys are replaced by the copy's parties, while the wildcard is one shared object and
    // stays the same in source and copy.
    EXPECT_EQ(copy.weightEquations, (WeightEquations{{cLeft, "w-left"}, {wildcardParty, "w-any"}}));
    EXPECT_EQ(copy.positionEquations.at(cRight).at(cEcon), "p-right-econ");
    EXPECT_EQ(copy.positionEquations.at(wildcardParty).at(wildcardDimension), "p-any");
    EXPECT_EQ(copy.salienceEquations.at(Named(copy.parties, "Centre")).at(Named(copy.dimensions, "Soc")),
              "s-centre-soc");

    ASSERT_EQ(copy.excludedCabinets.size(), 1u);
    const Cabinet& excluded = copy.excludedCabinets.front();
    EXPECT_EQ(excluded.PartyFor(cFinance), wildcardParty);
    EXPECT_EQ(excluded.PartyFor(Named(copy.portfolios, "Interior")), cLeft);
    ASSERT_EQ(copy.excludedPartySets.size(), 1u);
    // The party set must hold the copy's parties and keep its order, Left before Right.
    EXPECT_EQ(std::vector<Party*>(copy.excludedPartySets.begin()->begin(), copy.excludedPartySets.begin()->end()),
              (std::vector<Party*>{cLeft, cRight}));

    // The copy excludes among its cabinets exactly what the source excludes among its own.
    const Cabinet sourceCabinet{{finance, centre}, {interior, left}};
    const Cabinet copyCabinet{{cFinance, Named(copy.parties, "Centre")}, {Named(copy.portfolios, "Interior"), cLeft}};
    EXPECT_TRUE(CabinetInSet(sourceCabinet, leg->excludedCabinets));
    EXPECT_TRUE(CabinetInSet(copyCabinet, copy.excludedCabinets));
    // The names agree, but the portfolios and parties are other objects, so the source's rules do
    // not match the copy's cabinet.
    EXPECT_FALSE(CabinetInSet(copyCabinet, leg->excludedCabinets));

    std::string paste;
    for (const MenuItem& item : copy.PopupMenu())
        if (item.id == CM_PASTEOBJECT)
            paste = item.enabled ? "on" : "grey";
    // The text stays empty if the menu has no Paste item, so this checks both that the item is
    // there and that it is disabled.
    EXPECT_EQ(paste, "grey");
}

TEST_F(CopyTest, CopyCanBeEditedAndLeavesTheSourceAndItsDocumentAlone)
{
    const std::string before = Snapshot(*leg);
    // Detached, so the edits below must not mark the document that the copy shares with its
    // source.
    Legislature copy(*leg, true);
    Quiet();
    Dimension* cEcon = Named(copy.dimensions, "Econ");
    EXPECT_TRUE(copy.DeleteDimension(cEcon, true));
    EXPECT_TRUE(copy.RenamePortfolio(Named(copy.portfolios, "Interior"), "Home"));
    EXPECT_TRUE(copy.RenameDimension(Named(copy.dimensions, "Soc"), "Society"));
    EXPECT_TRUE(copy.RemoveParty(Named(copy.parties, "Left"), true));
    EXPECT_TRUE(copy.AddParty(new Party("New", &doc, &copy), false));
    Named(copy.parties, "Right")->seats = 1;
    // A refused edit would show a box, so this confirms that the edits went through before the
    // source is compared.
    EXPECT_TRUE(services.LinesStartingWith("box").empty()) << services.LogText();
    EXPECT_EQ(Snapshot(*leg), before);
    EXPECT_EQ(leg->dimensions.at("Econ"), econ);
    EXPECT_EQ(finance->jurisdiction.count("Econ"), 1u);
    EXPECT_FALSE(doc.IsDirty());

    // A pasted copy is not detached: its changes mark the document.
    Legislature pasted(*leg, false);
    // Making an attached copy marks nothing by itself; its first change does.
    EXPECT_FALSE(doc.IsDirty());
    pasted.Rename("Pasted");
    EXPECT_TRUE(doc.IsDirty());
}

TEST_F(CopyTest, ExclusionsNamingARemovedMemberAreDroppedWhole)
{
    Party* gone = AddParty("Gone", 5);
    // Left is still a member and Gone is not, so this rule is half valid when the copy is made.
    leg->AddExcludedCabinet(Cabinet{{finance, left}, {interior, gone}});
    partySet withGone;
    withGone.insert(left);
    withGone.insert(gone);
    leg->AddExcludedPartySet(withGone);
    leg->weightEquations[gone] = "w-gone";
    leg->positionEquations[gone][econ] = "p-gone";
    leg->positionEquations[left][econ] = "p-left";
    leg->RemoveParty(gone, false);
    Dimension* oldSoc = soc;
    // Entered before the dimension is removed, so that the source keeps an equation naming a
    // dimension it no longer has.
    leg->salienceEquations[left][oldSoc] = "s-left-soc";
    leg->RemoveDimension(oldSoc, false);
    Quiet();

    Legislature copy(*leg, true);
    EXPECT_EQ(copy.excludedCabinets.size(), 1u);
    // The surviving rule still has both its portfolios. The other was dropped rather than cut down
    // to {Finance:Left}, which would have excluded more cabinets than the original.
    EXPECT_EQ(copy.excludedCabinets.front().size(), 2u);
    EXPECT_EQ(copy.excludedPartySets.size(), 1u);
    EXPECT_EQ(copy.excludedPartySets.begin()->size(), 2u);
    // Three entries in the source, for Left, Gone and the wildcard, become two.
    EXPECT_EQ(copy.weightEquations.size(), 2u);
    EXPECT_EQ(copy.positionEquations.size(), 3u); // Left, Right and the wildcard
    EXPECT_EQ(copy.positionEquations.at(Named(copy.parties, "Left")).size(), 1u);
    // Both salience equations were on the removed dimension.
    EXPECT_TRUE(copy.salienceEquations.empty());
    // The source still holds what names the removed members.
    EXPECT_EQ(leg->excludedCabinets.size(), 2u);
    EXPECT_EQ(leg->weightEquations.count(gone), 1u);
}

TEST_F(CopyTest, AnEmptySourceGivesAnEmptyCopyWithItsSettings)
{
    Legislature empty("Empty", &doc);
    empty.totalSeats = 7;
    empty.rangeMax = 4;
    empty.metric = 5;
    Legislature copy(empty, false);
    EXPECT_TRUE(copy.parties.empty() && copy.dimensions.empty() && copy.portfolios.empty());
    EXPECT_EQ(copy.totalSeats, 7);
    // Settings are copied even when there is no member to copy along with them.
    EXPECT_EQ(copy.rangeMax, 4);
    EXPECT_EQ(copy.metric, 5);
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(CopyTest, ARefreshedCopyIsWhatANewCopyWouldBe)
{
    // Removes the constructor's excluded pair first, because a source with an excluded party set
    // is refused, as the next test shows.
    leg->SetExcludedPartySets(partySetSet());
    Legislature copy(*leg, true);
    // These pointers are kept to show later that the refresh reuses the objects, so whoever holds
    // one can go on using it.
    Party* copyLeft = copy.parties.at("Left");
    Locus* copyLocus = copyLeft->FindLocus(copy.dimensions.at("Econ"));
    // From here on numbers alone change: seats, position, salience, total and metric. That is the
    // kind of change a refresh can take over in place.
    left->seats = 44;
    left->FindLocus(econ)->position = 0.75;
    right->FindLocus(soc)->salience = 0.5;
    leg->totalSeats = 120;
    leg->metric = 1;
    ASSERT_TRUE(copy.RefreshCopyOf(*leg));
    // A new copy is the yardstick: refreshing has to give the same result as copying again.
    const Legislature fresh(*leg, true);
    EXPECT_EQ(Snapshot(copy), Snapshot(fresh));
    EXPECT_EQ(copy.totalSeats, 120);
    EXPECT_EQ(copy.metric, 1);
    EXPECT_EQ(copy.weightEquations.size(), fresh.weightEquations.size());
    EXPECT_EQ(copy.excludedCabinets.size(), 1u);
    // Read into again, not made anew.
    EXPECT_EQ(copy.parties.at("Left"), copyLeft);
    EXPECT_EQ(copyLeft->FindLocus(copy.dimensions.at("Econ")), copyLocus);
    EXPECT_TRUE(services.log.empty());
}

TEST_F(CopyTest, ACopyIsNotRefreshedWhenMoreThanNumbersChanged)
{
    // Each entry makes one change that goes beyond numbers, so a refusal can be traced to a single
    // cause.
    const std::vector<std::pair<const char*, std::function<void(Legislature&)>>> changes = {
        {"abbreviation", [](Legislature& l) { l.parties.at("Left")->abbreviation = "LL"; }},
        {"active", [](Legislature& l) { l.parties.at("Right")->active = false; }},
        {"colour", [](Legislature& l) { l.parties.at("Right")->colour.red ^= 1; }},
        {"weight equation", [](Legislature& l) { l.weightEquations[l.parties.at("Left")] = "other"; }},
        {"position equation", [](Legislature& l) { l.positionEquations.erase(l.parties.at("Right")); }},
        {"excluded cabinet", [](Legislature& l) { l.excludedCabinets.clear(); }},
        {"excluded party set", [](Legislature& l) { l.AddExcludedPartySet(partySet()); }},
        {"locus removed",
         [](Legislature& l) {
             Party* party = l.parties.at("Centre");
             party->loci.erase(party->loci.begin());
         }},
    };
    for (const auto& [name, change] : changes) {
        leg->SetExcludedPartySets(partySetSet());
        Legislature copy(*leg, true);
        // The change is made to a second copy, so leg stays as it was and each round starts from
        // the same state.
        Legislature changed(*leg, true);
        change(changed);
        EXPECT_FALSE(copy.RefreshCopyOf(changed)) << name;
        // The comparison with a new copy of leg shows that the refusal came before anything was
        // written.
        EXPECT_EQ(Snapshot(copy), Snapshot(Legislature(*leg, true))) << name << ": a refusal changes nothing";
    }
    // Nor is a copy that is not detached, or any copy of a legislature with excluded party sets.
    Legislature attached(*leg, false);
    // Clears the party sets so that they cannot be the reason; what remains is that the copy is
    // attached.
    leg->SetExcludedPartySets(partySetSet());
    EXPECT_FALSE(attached.RefreshCopyOf(*leg));
}
