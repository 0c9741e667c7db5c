// The legislature: defaults, master protection, member operations, their notifications and cascades.
#include <functional>

#include "model/ModelFixture.h"

// Construction alone must neither log anything nor dirty the document, so the last checks of this
// first block cover side effects as much as defaults.
TEST_F(ModelTest, NewLegislatureHasItsDefaultsAndLeavesTheDocumentClean)
{
    Legislature fresh("New", &doc);
    EXPECT_TRUE(fresh.portfolios.empty() && fresh.dimensions.empty() && fresh.parties.empty());
    EXPECT_EQ(fresh.totalSeats, 0);
    EXPECT_EQ(fresh.thresholdFactor, 0.5);
    EXPECT_EQ(fresh.thresholdConstant, 1.0);
    EXPECT_EQ(fresh.rangeMin, 0.0);
    EXPECT_EQ(fresh.rangeMax, 1.0);
    EXPECT_EQ(fresh.metric, 2);
    EXPECT_FALSE(fresh.IsMaster());
    EXPECT_FALSE(fresh.detached);
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_TRUE(services.log.empty());

    // The menu is flattened into one string so that a single comparison covers item order,
    // separators and which items are disabled.
    std::string menu;
    for (const MenuItem& item : fresh.PopupMenu())
        menu += item.separator ? "-|" : item.text + (item.enabled ? "" : "(grey)") + "|";
    EXPECT_EQ(menu, "Edit|Rename|Delete|-|Copy|Paste(grey)|-|Add a new Legislature|Add a new Party|"
                    "Add a new Portfolio|Add a new Dimension|-|Exclude Parties|Exclude Cabinets|");

    // Asks for the menu afresh on each call, so the answer follows pasteBuffer at that moment. It
    // also returns false when there is no paste item; the EXPECT_TRUE below rules that case out.
    auto pasteEnabled = [&] {
        for (const MenuItem& item : fresh.PopupMenu())
            if (item.id == CM_PASTEOBJECT)
                return item.enabled;
        return false;
    };
    pasteBuffer = &fresh;
    EXPECT_TRUE(pasteEnabled());
    // Serves as the second case and also keeps pasteBuffer from pointing at fresh after the test
    // has destroyed it.
    pasteBuffer = nullptr;
    EXPECT_FALSE(pasteEnabled());
}

// Runs each refused operation against the same legislature and expects the same four things of it:
// a false result, exactly one error box, an unchanged snapshot and a clean document.
TEST_F(ModelTest, MasterRefusesEveryMemberChangeAndChangesNothing)
{
    Build();
    Locus* leftEcon = left->FindLocus(econ);
    PtfDimension* financeEcon = finance->jurisdiction.at("Econ");
    leg->SetMaster(true);
    Quiet();
    // Taken after SetMaster because the snapshot includes the master flag; an earlier one would
    // differ from every later snapshot.
    const std::string before = Snapshot(*leg);

    // Objects offered to the master legislature stay their creator's.
    auto dimension = std::make_unique<Dimension>("X", &doc, leg.get());
    auto portfolio = std::make_unique<Portfolio>("X", &doc, leg.get());
    Quiet(); // a party set up under a master legislature complains once; see the party tests
    auto entry = std::make_unique<PtfDimension>("Soc", &doc, finance);
    // Centre already has a locus on Soc, and a duplicate is refused as well, but silently. The
    // logged box therefore shows that the master check has answered.
    auto locus = std::make_unique<Locus>(soc, 0.1, 0.1, &doc, centre);

    // Notify is true wherever an operation takes it, so one that went through by mistake would
    // also show up as an extra line in the log.
    const std::vector<std::pair<const char*, std::function<bool()>>> operations = {
        {"AddDimension", [&] { return leg->AddDimension(dimension.get(), true); }},
        {"AddPortfolio", [&] { return leg->AddPortfolio(portfolio.get(), true); }},
        {"RemovePortfolio", [&] { return leg->RemovePortfolio(finance, true); }},
        {"RemoveDimension", [&] { return leg->RemoveDimension(econ, true); }},
        {"DeleteDimension", [&] { return leg->DeleteDimension(econ, true); }},
        {"RemoveParty", [&] { return leg->RemoveParty(left, true); }},
        {"RenamePortfolio", [&] { return leg->RenamePortfolio(finance, "F2"); }},
        {"RenameDimension", [&] { return leg->RenameDimension(econ, "E2"); }},
        {"RenameParty", [&] { return leg->RenameParty(left, "L2"); }},
        {"Portfolio::AddDimension", [&] { return finance->AddDimension(entry.get(), true); }},
        {"Portfolio::RemoveDimension", [&] { return finance->RemoveDimension(financeEcon, true); }},
        {"Portfolio::RenameDimension", [&] { return finance->RenameDimension(financeEcon, "E2"); }},
        {"Party::AddLocus", [&] { return centre->AddLocus(locus.get(), true); }},
        {"Party::RemoveLocus", [&] { return left->RemoveLocus(leftEcon, true); }},
        {"Party::RenameLocus", [&] { return left->RenameLocus(leftEcon, "E2"); }},
        {"Party::Rename",
         [&] {
             // The constant result only makes this row fit the table. For Rename the proof lies in
             // the log and the snapshot.
             left->Rename("L2");
             return false;
         }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(operation());
        EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master object"});
        EXPECT_EQ(Snapshot(*leg), before);
        EXPECT_FALSE(doc.IsDirty());
        // Without this the next row would find two boxes in the log and fail for the wrong reason.
        Quiet();
    }
    // Kept out of the table because the constructor complains by itself: creating the party logs
    // one box and offering it to the legislature logs another, and the two are checked separately.
    auto party = std::make_unique<Party>("X", &doc, leg.get());
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master object"});
    Quiet();
    EXPECT_FALSE(leg->AddParty(party.get(), true));
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master object"});
    Quiet();

    // The range setters and the exclusion operations still work on a master legislature.
    leg->SetRangeMin(-5);
    EXPECT_EQ(leg->rangeMin, -5);
    EXPECT_EQ(Log(), Lines{"notify v 103 Legislature Parl"});
    EXPECT_TRUE(doc.IsDirty());
    Quiet();
    leg->SetRangeMax(5);
    EXPECT_EQ(leg->rangeMax, 5);
    Quiet();
    partySet pair;
    pair.insert(left);
    pair.insert(right);
    Cabinet cabinet{{finance, left}};
    const std::vector<std::function<void()>> exclusions = {
        [&] { leg->AddExcludedPartySet(pair); },
        [&] {
            leg->SetExcludedPartySets(partySetSet{pair, partySet{}});
        },
        [&] { leg->AddExcludedCabinet(cabinet); },
        [&] {
            cabinetSet two;
            two.insert(cabinet);
            two.insert(cabinet);
            leg->SetExcludedCabinets(two);
        },
    };
    // Unlike the range setter above, the exclusion operations dirty the document without notifying
    // any view, hence the empty log.
    for (const auto& change : exclusions) {
        change();
        EXPECT_TRUE(doc.IsDirty());
        EXPECT_TRUE(services.log.empty());
        Quiet();
    }
    // The empty party set counts as an entry of its own beside the pair.
    EXPECT_EQ(leg->excludedPartySets.size(), 2u);
    // The same cabinet was inserted twice, and once more by the earlier call. A count of 2 means
    // that duplicates are kept and that setting replaces the old contents; adding to them would
    // give 3.
    EXPECT_EQ(leg->excludedCabinets.size(), 2u);
    EXPECT_TRUE(leg->IsMaster());
}

TEST_F(ModelTest, AddDimensionGivesEveryPartyAnAnnouncedLocus)
{
    Build(false);
    // B is created before A, yet A's locus is announced first below: the cascade walks the parties
    // by name, not by age.
    AddParty("B", 1);
    AddParty("A", 1);
    Quiet();
    // Adds the owning party under each announced locus. This also proves that a locus already has
    // its party when views hear of it. The cast relies on the code check, since other
    // notifications carry other types.
    view.onNotify = [&](int code, const NotifyArg& arg) {
        if (code == vnLocusAdded)
            services.Record("  of " + static_cast<Locus*>(arg.object)->GetParty()->Name());
    };
    auto* x = new Dimension("X", &doc, leg.get());
    EXPECT_TRUE(leg->AddDimension(x, true));
    // The dimension is announced before the loci that refer to it, so a view knows the dimension
    // by the time its loci arrive.
    EXPECT_EQ(Log(),
              (Lines{"notify v 104 Dimension X", "notify v 113 Locus X", "  of A", "notify v 113 Locus X", "  of B"}));
    for (const auto& [name, party] : leg->parties) {
        Locus* locus = party->FindLocus(x);
        ASSERT_NE(locus, nullptr) << name;
        EXPECT_EQ(locus->Name(), "X");
        EXPECT_EQ(locus->position, 0.5);
        EXPECT_EQ(locus->salience, 0.5);
        EXPECT_EQ(locus->GetParty(), party);
    }
    EXPECT_TRUE(doc.IsDirty());
    Quiet();
    // Without notify only the new loci are announced.
    EXPECT_TRUE(leg->AddDimension(new Dimension("Y", &doc, leg.get()), false));
    EXPECT_EQ(Log(), (Lines{"notify v 113 Locus Y", "  of A", "notify v 113 Locus Y", "  of B"}));
}

TEST_F(ModelTest, AddPartyGivesItSilentLociOnEveryDimension)
{
    Build(false);
    Dimension* x = AddDimension("X");
    Dimension* y = AddDimension("Y");
    Quiet();
    auto* party = new Party("P", &doc, leg.get());
    Quiet();
    EXPECT_TRUE(leg->AddParty(party, true));
    // Only the party is announced. Its loci arrive without a line of their own, whereas adding a
    // dimension announces every new locus.
    EXPECT_EQ(Log(), Lines{"notify v 110 Party P"});
    ASSERT_NE(party->FindLocus(x), nullptr);
    ASSERT_NE(party->FindLocus(y), nullptr);
    EXPECT_EQ(party->FindLocus(y)->Name(), "Y");
    Quiet();
    EXPECT_TRUE(leg->AddParty(new Party("Q", &doc, leg.get()), false));
    EXPECT_TRUE(services.log.empty());
}

TEST_F(ModelTest, DuplicateNamesAndForeignMembersAreRefused)
{
    Build();
    const std::string before = Snapshot(*leg);
    // Held by a unique_ptr because a refused object is not taken over; on success the legislature
    // would keep it, as with the bare pointers passed elsewhere.
    auto twin = std::make_unique<Portfolio>("Finance", &doc, leg.get());
    EXPECT_FALSE(leg->AddPortfolio(twin.get(), true));
    EXPECT_EQ(leg->portfolios.at("Finance"), finance);
    // A taken name is refused without a word; the caller learns of it from the result alone. A
    // member of another legislature, below, brings up a box.
    EXPECT_TRUE(services.log.empty());
    EXPECT_EQ(Snapshot(*leg), before);

    Legislature other("Other", &doc);
    auto stranger = std::make_unique<Party>("Stranger", &doc, &other);
    Quiet();
    EXPECT_FALSE(leg->AddParty(stranger.get(), true));
    EXPECT_EQ(Log(), Lines{"box [Consistency Check Failed] Party \" Stranger\" not owned by Legislature\" Parl\""});
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(ModelTest, RenameOntoATakenNameChangesNothing)
{
    Build();
    const std::string before = Snapshot(*leg);
    // Each new name belongs to a sibling of the same kind. The snapshot holds both map keys and
    // object names, so a rename that changed only one of them would be caught.
    EXPECT_FALSE(leg->RenameParty(left, "Right"));
    EXPECT_FALSE(leg->RenamePortfolio(finance, "Interior"));
    EXPECT_FALSE(leg->RenameDimension(econ, "Soc"));
    EXPECT_EQ(Snapshot(*leg), before);
    EXPECT_TRUE(services.log.empty());
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(ModelTest, RenamePartyRefilesItAndMakesANewAbbreviation)
{
    Build();
    EXPECT_TRUE(leg->RenameParty(left, "Labour Party"));
    // Parties are filed by name, so a rename has to move the map entry too: the old key goes and
    // the same object appears under the new one.
    EXPECT_EQ(leg->parties.count("Left"), 0u);
    EXPECT_EQ(leg->parties.at("Labour Party"), left);
    EXPECT_EQ(left->abbreviation, "LP");
    EXPECT_EQ(Log(), Lines{"notify v 112 Party Labour Party"});
    EXPECT_TRUE(doc.IsDirty());
    Quiet();
    // Renaming to its own name is no clash.
    EXPECT_TRUE(leg->RenamePortfolio(finance, "Finance"));
    // The rename is announced even though the name stays the same.
    EXPECT_EQ(Log(), Lines{"notify v 109 Portfolio Finance"});
}

TEST_F(ModelTest, RenameDimensionCarriesTheNameIntoLociAndJurisdiction)
{
    Build();
    // A value other than the default 0.5 tells a renamed locus from one that was deleted and made
    // again.
    left->FindLocus(econ)->position = 0.2;
    Quiet();
    EXPECT_TRUE(leg->RenameDimension(econ, "Economy"));
    // One line for each of the three parties' loci, then the jurisdiction entry, and the dimension
    // itself last.
    EXPECT_EQ(Log(), (Lines{"notify v 115 Locus Economy", "notify v 115 Locus Economy", "notify v 115 Locus Economy",
                            "notify v 118 PtfDimension Economy", "notify v 106 Dimension Economy"}));
    EXPECT_EQ(leg->dimensions.count("Econ"), 0u);
    EXPECT_EQ(leg->dimensions.at("Economy"), econ);
    for (const auto& [name, party] : leg->parties)
        EXPECT_EQ(party->FindLocus(econ)->Name(), "Economy") << name;
    EXPECT_EQ(left->FindLocus(econ)->position, 0.2);
    // The jurisdiction is keyed by name as well. Unless it were refiled, FindPortfolioHolding
    // would not find the new name.
    EXPECT_EQ(finance->jurisdiction.count("Econ"), 0u);
    EXPECT_EQ(finance->jurisdiction.at("Economy")->Name(), "Economy");
    EXPECT_EQ(leg->FindPortfolioHolding("Economy"), finance);
}

TEST_F(ModelTest, DeleteDimensionAnnouncesLociAndEntriesFirstAndTheDimensionAlways)
{
    Build();
    // Both pointers are fetched before the deletion, since afterwards neither object can be
    // reached through the model.
    Locus* leftEcon = left->FindLocus(econ);
    PtfDimension* entry = finance->jurisdiction.at("Econ");
    EXPECT_TRUE(leg->DeleteDimension(econ, true));
    EXPECT_EQ(Log(), (Lines{"notify v 114 Locus Econ", "notify v 114 Locus Econ", "notify v 114 Locus Econ",
                            "notify v 117 PtfDimension Econ", "notify v 105 Dimension Econ"}));
    EXPECT_EQ(leg->dimensions.count("Econ"), 0u);
    EXPECT_EQ(finance->jurisdiction.size(), 0u);
    for (const auto& [name, party] : leg->parties)
        EXPECT_EQ(party->FindLocus(econ), nullptr) << name;
    // Nothing that left the model was destroyed.
    EXPECT_EQ(leftEcon->Name(), "Econ");
    EXPECT_EQ(entry->Name(), "Econ");
    EXPECT_EQ(econ->Name(), "Econ");

    Quiet();
    EXPECT_TRUE(leg->DeleteDimension(soc, false));
    // Passing false silences the loci and the jurisdiction entry but not the dimension. The
    // cascade still runs in full, as Interior's empty jurisdiction shows.
    EXPECT_EQ(Log(), Lines{"notify v 105 Dimension Soc"});
    EXPECT_EQ(interior->jurisdiction.size(), 0u);
}

TEST_F(ModelTest, RemoveLeavesMembersAliveAndNeverTakesANamesake)
{
    Build();
    // Weight equations are keyed by the party object, and removing the party leaves its equation
    // in place.
    leg->weightEquations[left] = "seats";
    EXPECT_TRUE(leg->RemoveParty(left, true));
    EXPECT_EQ(Log(), Lines{"notify v 111 Party Left"});
    EXPECT_EQ(leg->weightEquations.count(left), 1u);
    EXPECT_FALSE(leg->RemoveParty(left, true));
    // The name is free again once the first party has gone, so a different object can now be filed
    // under it.
    Party* newcomer = AddParty("Left", 3);
    Quiet();
    // The old object is not the member now filed under its name.
    EXPECT_FALSE(leg->RemoveParty(left, true));
    EXPECT_EQ(leg->parties.at("Left"), newcomer);
    EXPECT_TRUE(services.log.empty());
    EXPECT_EQ(left->Name(), "Left");
}

TEST_F(ModelTest, EditSendsLegislatureModifiedAfterCancel)
{
    Build();
    leg->Edit();
    // An ASSERT, because the lines below index both entries and would read past the end of a
    // shorter log.
    ASSERT_EQ(Log().size(), 2u);
    // Searching backwards from position 0 makes this a test for a prefix, so the rest of the
    // dialog's line is left open.
    EXPECT_EQ(Log()[0].rfind("dialog EditLegislature ", 0), 0u) << Log()[0];
    EXPECT_EQ(Log()[1], "notify v 103 Legislature Parl");
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(ModelTest, ExclusionDialogsNeedADocumentAndAnnounceOnlyOk)
{
    Build();
    // No answer has been scripted yet, so the dialog ends in Cancel, and nothing is announced
    // after it.
    leg->ExcludePartiesDialog();
    EXPECT_EQ(Log(), Lines{"dialog ExcludedParties -> Cancel"});
    Quiet();
    // OK is given only if the request itself agrees to close. The reference cast throws if any
    // other dialog is opened, which would fail the test.
    services.AnswerDialog([](DialogRequest& r) {
        return dynamic_cast<ExcludedCabinetsRequest&>(r).CanClose() ? AnswerOk : AnswerCancel;
    });
    leg->ExcludeCabinetsDialog();
    EXPECT_EQ(Log(), (Lines{"dialog ExcludedCabinets -> OK", "notify v 103 Legislature Parl"}));
    EXPECT_TRUE(doc.IsDirty());
    Quiet();
    // Without a document neither dialog opens at all; a cancelled one would still have left its
    // line in the log.
    Legislature loose("Loose", nullptr);
    loose.ExcludePartiesDialog();
    loose.ExcludeCabinetsDialog();
    EXPECT_TRUE(services.log.empty());
}

TEST_F(ModelTest, FindPortfolioHoldingTakesTheFirstByName)
{
    Build();
    // Created last but first by name, so the result below tells name order from creation order.
    Portfolio* agriculture = AddPortfolio("Agriculture", {});
    // Entered directly: the one-portfolio rule would move it.
    agriculture->jurisdiction["Econ"] = new PtfDimension("Econ", &doc, agriculture);
    agriculture->Keep(agriculture->jurisdiction["Econ"]);
    EXPECT_EQ(leg->FindPortfolioHolding("Econ"), agriculture);
    EXPECT_EQ(leg->FindPortfolioHolding("Soc"), interior);
    EXPECT_EQ(leg->FindPortfolioHolding("None"), nullptr);
}

TEST_F(ModelTest, ActivePartiesLatticePortfoliosAndThreshold)
{
    Build();
    Party* alpha = AddParty("Alpha", 35);
    // With 99 seats it would head the list if inactive parties were not left out.
    Party* idle = AddParty("Idle", 99);
    idle->active = false;
    const partySet active = leg->ActiveParties();
    std::vector<Party*> order(active.begin(), active.end());
    // Most seats first, ties by name: Left 40, then Alpha before Right at 35 each although Alpha
    // is younger, then Centre 25.
    EXPECT_EQ(order, (std::vector<Party*>{left, alpha, right, centre}));

    // Creation order, not name order; portfolios without jurisdiction left out.
    Portfolio* agriculture = AddPortfolio("Agriculture", {});
    agriculture->jurisdiction["Farm"] = new PtfDimension("Farm", &doc, agriculture);
    agriculture->Keep(agriculture->jurisdiction["Farm"]);
    // Agriculture comes last as the youngest, though first by name. Defence is missing because it
    // holds nothing.
    EXPECT_EQ(leg->LatticePortfolios(), (std::vector<Portfolio*>{finance, interior, agriculture}));

    leg->totalSeats = 100;
    // As a double, 0.57 x 100 falls just short of 57, and the threshold is cut down, not rounded,
    // to 56.
    leg->thresholdFactor = 0.57;
    leg->thresholdConstant = 0;
    EXPECT_EQ(leg->WinningThreshold(), 56);
    leg->totalSeats = 101;
    leg->thresholdFactor = 0.5;
    // 101 x 0.5 + 1 = 51.5, cut down to 51; rounding would give 52.
    leg->thresholdConstant = 1;
    EXPECT_EQ(leg->WinningThreshold(), 51);
}
