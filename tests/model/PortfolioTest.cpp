// Portfolios: the dimension chooser, the one-portfolio rule with its move question, entries and copies.
#include "model/ModelFixture.h"

namespace {

// Flattens a popup menu into one line, so that a single comparison covers the order, the
// separators and the enabled state: a greyed Edit, a usable Rename and a separator give
// "Edit(grey)|Rename|-|".
std::string MenuText(EditObject& object)
{
    std::string text;
    for (const MenuItem& item : object.PopupMenu())
        text += item.separator ? "-|" : item.text + (item.enabled ? "" : "(grey)") + "|";
    return text;
}

} // namespace

TEST_F(ModelTest, ChoosingAHeldDimensionMovesItOnlyAfterOk)
{
    Build();
    // The pick and the answer are scripted before the dialog opens, because it uses them up while
    // it runs. Interior already holds Soc, so the list is Econ alone and index 0 means Econ.
    services.Pick(0);
    services.AnswerBox(AnswerOk);
    interior->AddDimensionDialog();
    EXPECT_EQ(Log(), (Lines{"pick [Choose a Dimension] Econ -> 0",
                            "ask [Checking...] Dimension \"Econ\" is currently in use by Portfolio \"Finance\".  OK to "
                            "remove it from that Portfolio and proceed? -> OK",
                            "notify v 117 PtfDimension Econ", "notify v 116 PtfDimension Econ"}));
    EXPECT_TRUE(finance->jurisdiction.empty());
    ASSERT_EQ(interior->jurisdiction.count("Econ"), 1u);
    EXPECT_EQ(interior->jurisdiction.at("Econ")->Owner(), interior);
    EXPECT_EQ(leg->FindPortfolioHolding("Econ"), interior);
    EXPECT_TRUE(doc.IsDirty());

    // The move above left the document dirty and the log filled; without this reset the checks
    // below could not show that Cancel changes nothing.
    Quiet();
    const std::string before = Snapshot(*leg);
    services.Pick(0);
    services.AnswerBox(AnswerCancel);
    finance->AddDimensionDialog();
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0], "pick [Choose a Dimension] Econ|Soc -> 0");
    // The last 9 characters are exactly "-> Cancel"; the size assertion above keeps both indexes
    // valid.
    EXPECT_EQ(Log()[1].substr(Log()[1].size() - 9), "-> Cancel");
    EXPECT_EQ(Snapshot(*leg), before);
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(ModelTest, ChooserListsTheDimensionsNotHeldHereAndRefusesAMaster)
{
    Build();
    defence->AddDimensionDialog();
    EXPECT_EQ(Log(), Lines{"pick [Choose a Dimension] Econ|Soc -> Cancel"});
    Quiet();
    // With Soc moved here as well, finance holds both dimensions, so the next chooser opens on an
    // empty list.
    finance->AddDimension(new PtfDimension("Soc", &doc, finance), false); // asks; the script answers OK
    Quiet();
    finance->AddDimensionDialog();
    EXPECT_EQ(Log(), Lines{"pick [Choose a Dimension]  -> Cancel"});
    Quiet();
    leg->SetMaster(true);
    finance->AddDimensionDialog();
    EXPECT_EQ(Log(), Lines{"box [Error] Cannot modify master object"});
}

TEST_F(ModelTest, EntriesAreRefusedTwiceAndRemovedOnlyWhenPresent)
{
    Build();
    // A refused entry stays with its caller, hence the unique_ptr; an accepted one is handed over
    // as a bare pointer.
    auto twin = std::make_unique<PtfDimension>("Econ", &doc, finance);
    EXPECT_FALSE(finance->AddDimension(twin.get(), true));
    EXPECT_EQ(Log(), Lines{"box [Error] Dimension \"Econ\" is already owned by portfolio \"Finance\""});
    Quiet();
    auto stray = std::make_unique<PtfDimension>("Farm", &doc, finance);
    EXPECT_FALSE(finance->RemoveDimension(stray.get(), true));
    // An entry of the same name that is not the one filed stays where it is.
    EXPECT_FALSE(finance->RemoveDimension(twin.get(), true));
    EXPECT_EQ(finance->jurisdiction.size(), 1u);
    EXPECT_TRUE(services.log.empty());
    EXPECT_FALSE(doc.IsDirty());
}

TEST_F(ModelTest, RenamingAnEntryOntoAHeldDimensionKeepsItWhenDeclined)
{
    Build();
    PtfDimension* entry = finance->jurisdiction.at("Econ");
    services.AnswerBox(AnswerCancel);
    EXPECT_FALSE(finance->RenameDimension(entry, "Soc"));
    ASSERT_EQ(Log().size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the question unchecked.
    EXPECT_EQ(Log()[0].rfind("ask [Checking...] Dimension \"Soc\" is currently in use by Portfolio \"Interior\"", 0),
              0u);
    EXPECT_EQ(entry->Name(), "Econ");
    // The map is keyed by the entry's name, so a declined rename has to leave both the name and
    // the key as they were.
    EXPECT_EQ(finance->jurisdiction.at("Econ"), entry);
    EXPECT_EQ(interior->jurisdiction.count("Soc"), 1u);
    Quiet();
    // No portfolio holds Economy, so nothing is asked, and the same entry object is filed under
    // the new key.
    EXPECT_TRUE(finance->RenameDimension(entry, "Economy"));
    EXPECT_EQ(Log(), Lines{"notify v 118 PtfDimension Economy"});
    EXPECT_EQ(finance->jurisdiction.at("Economy"), entry);
}

TEST_F(ModelTest, PortfolioCopyHasNewEntriesOfTheSameNames)
{
    Build();
    Portfolio copy(*finance);
    EXPECT_EQ(copy.Name(), "Finance");
    EXPECT_EQ(copy.Owner(), leg.get());
    ASSERT_EQ(copy.jurisdiction.size(), 1u);
    PtfDimension* entry = copy.jurisdiction.at("Econ");
    // Each portfolio needs its own entry object, since an entry has one owner; a shared one would
    // name the wrong portfolio for one of them.
    EXPECT_NE(entry, finance->jurisdiction.at("Econ"));
    EXPECT_EQ(entry->Owner(), &copy);
    EXPECT_EQ(entry->Name(), "Econ");
    // Copying does not apply the one-portfolio rule: Econ is now in both finance and the copy, and
    // nothing was asked.
    EXPECT_TRUE(services.log.empty());

    EXPECT_EQ(MenuText(*finance), "Edit(grey)|Rename|Delete|-|Copy|Paste(grey)|-|Add a Dimension|");
    EXPECT_EQ(MenuText(*entry), "Edit(grey)|Rename(grey)|Delete|");
    EXPECT_EQ(MenuText(*econ), "Edit(grey)|Rename|Delete|-|Copy|Paste(grey)|");
    EXPECT_EQ(MenuText(*wildcardDimension), "Edit(grey)|Rename|Delete|-|Copy|Paste(grey)|");
    EXPECT_EQ(MenuText(*left), "Edit(grey)|Rename|Delete|-|Copy|Paste(grey)|");
    EXPECT_EQ(MenuText(*left->FindLocus(econ)), "Edit|Rename(grey)|Delete|");
}

// A copy from another legislature, owned by this one, keeps only the entries
// naming this one's dimensions, each taken as the chooser takes one.
TEST_F(ModelTest, AFittedCopyKeepsOnlyThisLegislaturesDimensionsAndAsksToMoveAHeldOne)
{
    Build();
    // Declared before source, which refers to it as owner, and so destroyed after it.
    Legislature elsewhere("Other", &doc);
    Portfolio source("Mixed", &doc, &elsewhere);
    for (const char* name : {"Econ", "Extra", "Zoning"}) {
        auto* entry = new PtfDimension(name, &doc, &source);
        source.Keep(entry);
        source.jurisdiction[name] = entry;
    }
    // Cancel has to come first: OK empties finance, and a later round would then find no holder of
    // Econ to ask about.
    for (const int answer : {AnswerCancel, AnswerOk}) {
        Portfolio copy(source);
        // The copy starts with source's owner, so the new one must be set before fitting, which
        // goes by the owner's dimensions.
        copy.SetOwner(leg.get());
        services.AnswerBox(answer);
        // Only names unknown to this legislature are returned. Econ is not among them even when
        // its move is declined, so both rounds expect the same list.
        EXPECT_EQ(copy.FitJurisdictionToLegislature(), (std::vector<std::string>{"Extra", "Zoning"}));
        const std::string ask =
            "ask [Checking...] Dimension \"Econ\" is currently in use by Portfolio \"Finance\".  OK "
            "to remove it from that Portfolio and proceed? -> ";
        if (answer == AnswerOk) {
            EXPECT_EQ(Log(), (Lines{ask + "OK", "notify v 117 PtfDimension Econ"}));
            EXPECT_EQ(copy.jurisdiction.size(), 1u);
            EXPECT_TRUE(finance->jurisdiction.empty());
        } else {
            EXPECT_EQ(Log(), Lines{ask + "Cancel"});
            // Declining drops Econ from the copy too, which leaves it with none of its three
            // entries while finance keeps its own.
            EXPECT_TRUE(copy.jurisdiction.empty());
            EXPECT_EQ(finance->jurisdiction.size(), 1u);
        }
        Quiet();
    }
}
