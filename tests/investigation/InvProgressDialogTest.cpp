// The progress display's columns and rows, read from the preferences at every update, and its Cancel.
#include "investigation/All_Investigation.h"
#include "investigation/InvestigationFixture.h"
#include "settings/Preferences.h"

namespace {

class InvProgressDialogTest : public InvestigationTest {
  protected:
    InvProgressDialogTest() : legislature(services, "Progress", 100) { BuildThreeParties(legislature); }

    TestLegislature legislature;
};

} // namespace

TEST_F(InvProgressDialogTest, ColumnsTakeThreeCharactersOfEachPortfolioFortyPixelsApart)
{
    TestLegislature five(services, "Five", 10);
    five.AddDimension("Economy");
    // The names test the cut at three characters: "Ag" is shorter and stays whole, and the
    // accented letter counts as one character although UTF-8 stores it in two bytes. They are not
    // in alphabetical order, which shows that the columns follow the order in which the portfolios
    // were added.
    const char* const names[] = {"Ag", "Treasury", "Défense", "Interior", "Culture"};
    for (const char* name : names)
        five.AddPortfolio(name, {});
    five.AddParty("Solo", "S", 10, {0.5});
    Cabinet cabinet;
    for (const char* name : names)
        cabinet[five.PortfolioNamed(name)] = five.PartyNamed("Solo");

    bool cancelled = false;
    Preferences section;
    // Only one flag is set, so only the status quo row is expected below. The dialog gets its own
    // section here, apart from the shared preferences.
    section.SetBool("DisplayStatusQuo", true);
    InvProgressDialog dialog(&cancelled, &section);
    dialog.BuildColumns(cabinet);
    ASSERT_EQ(dialog.columns.size(), 5u);
    const char* const heads[] = {"Ag", "Tre", "Déf", "Int", "Cul"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(dialog.columns[i].head, heads[i]);
        // The heads start at 80, 120, 160, 200 and 240.
        EXPECT_EQ(dialog.columns[i].x, 80 + 40 * static_cast<int>(i));
    }
    EXPECT_TRUE(dialog.hasStatusQuoRow);
    EXPECT_FALSE(dialog.hasPretenderRow);
    // Built once: a later cabinet changes nothing.
    dialog.BuildColumns(Cabinet());
    EXPECT_EQ(dialog.columns.size(), 5u);
}

TEST_F(InvProgressDialogTest, StatusQuoOnlyShowsEachReferenceAndStopsAfterOneComparedCabinet)
{
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    // The cancel arrives with the first update, before the reference is announced. The search
    // still sends its notification and compares one cabinet before it stops; that comparison
    // leaves no update line because the pretender row is off.
    services.CancelAtUpdate(1);
    All_Investigation investigation(legislature.get(), true, true);
    EXPECT_FALSE(investigation.Investigate());
    EXPECT_TRUE(investigation.interrupted);
    EXPECT_EQ(services.LogText(), "open InvestigationProgress\n"
                                  "update InvestigationProgress Portfolios: Fin|Int Status Quo: L|L -> Cancel\n"
                                  "close InvestigationProgress\n"
                                  "notify view 137 (0.2, 0.3)\n"
                                  "box [Interrupt] Investigation Interrupted\n"
                                  "box [Error] Investigation failed to complete.\n");
}

TEST_F(InvProgressDialogTest, PretenderOnlyShowsEveryComparedCabinetButNoSkippedOne)
{
    SetPreference("Investigations", "DisplayPretender", "true");
    legislature->excludedPartySets.insert(legislature.MakePartySet({"Greens"}));
    // The second update shows the second compared cabinet, so the run ends inside the search for
    // (L, L). No report has been written by then, and the results file stays empty.
    services.CancelAtUpdate(2);
    All_Investigation investigation(legislature.get(), true, true);
    EXPECT_FALSE(investigation.Investigate());
    // The Greens' cabinets are skipped, so (L, L) is compared with (L, CD) and (CD, L).
    EXPECT_EQ(services.LogText(), "open InvestigationProgress\n"
                                  "notify view 137 (0.2, 0.3)\n"
                                  "update InvestigationProgress Portfolios: Fin|Int Pretender: L|CD\n"
                                  "update InvestigationProgress Portfolios: Fin|Int Pretender: CD|L -> Cancel\n"
                                  "close InvestigationProgress\n"
                                  "box [Interrupt] Investigation Interrupted\n"
                                  "box [Error] Investigation failed to complete.\n");
    EXPECT_EQ(ResultsText("Progress.dvk"), "");
}

TEST_F(InvProgressDialogTest, TheFlagsAreReadAtEveryUpdate)
{
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    SetPreference("Investigations", "DisplayPretender", "true");
    // The notification serves as the switch: the first search shows all its comparisons, and the
    // flag is off before the second compares anything. The dialog must read the preference at each
    // update, not keep the value it had when it opened.
    int searches = 0;
    legislature.view.onNotify = [&searches](int code, const NotifyArg&) {
        // From the second search on, the compared cabinets are no longer shown.
        if (code == vnStatusQuo && ++searches == 2)
            SetPreference("Investigations", "DisplayPretender", "false");
    };
    All_Investigation investigation(legislature.get(), true, true);
    EXPECT_TRUE(investigation.Investigate());
    // Nine updates show the nine reference cabinets, and eight show the cabinets compared with (L,
    // L) in the first search.
    EXPECT_EQ(services.LinesStartingWith("update").size(), 9u + 8u);
    // The pretender row keeps the last cabinet compared in the first search.
    EXPECT_EQ(services.LinesStartingWith("update").back(),
              "update InvestigationProgress Portfolios: Fin|Int Status Quo: GRN|GRN Pretender: GRN|GRN");
}

TEST_F(InvProgressDialogTest, CancelSetsTheFlagAndClosesTheWindowOnce)
{
    bool cancelled = false;
    // This is a reference into the shared preferences, so the flag set through it is the one the
    // rest of the program reads.
    Preferences& section = (*prefMap::Instance())["Investigations"];
    section.SetBool("DisplayStatusQuo", true);
    InvProgressDialog dialog(&cancelled, &section);
    dialog.Create();
    EXPECT_TRUE(dialog.IsOpen());
    services.CancelAtUpdate(1);
    const Cabinet cabinet = legislature.MakeCabinet({{"Finance", "Liberal"}, {"Interior", "Greens"}});
    // BuildColumns is not called in this test: the first cabinet shown sets up the columns itself.
    dialog.ShowStatusQuo(cabinet);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(dialog.IsOpen());
    // With the window closed, a further call still fills in the column texts but logs neither
    // another update nor a second close.
    dialog.ShowStatusQuo(cabinet);
    EXPECT_EQ(dialog.columns[1].statusQuo, "GRN");
    EXPECT_EQ(services.LogText(), "open InvestigationProgress\n"
                                  "update InvestigationProgress Portfolios: Fin|Int Status Quo: L|GRN -> Cancel\n"
                                  "close InvestigationProgress\n");
}
