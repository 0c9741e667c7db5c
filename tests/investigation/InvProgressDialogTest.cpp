// The progress display's columns and rows, read from the preferences at each display, its pace, and its Cancel.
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

TEST_F(InvProgressDialogTest, PretenderOnlyShowsTheLastCabinetEachSearchComparedButNoSkippedOne)
{
    SetPreference("Investigations", "DisplayPretender", "true");
    legislature->excludedPartySets.insert(legislature.MakePartySet({"Greens"}));
    clock.SetStep(FramePace::kFrameMs);
    services.CancelAtUpdate(2);
    All_Investigation investigation(legislature.get(), true, true);
    EXPECT_FALSE(investigation.Investigate());
    // The Greens' cabinets are skipped, so (CD, CD) is the last cabinet compared,
    // and (CD, L) in the search of (CD, CD) itself; Cancel comes after the
    // second search, whose report is not written.
    EXPECT_EQ(services.LogText(), "open InvestigationProgress\n"
                                  "notify view 137 (0.2, 0.3)\n"
                                  "update InvestigationProgress Portfolios: Fin|Int Pretender: CD|CD\n"
                                  "notify view 137 (0.2, 0.9)\n"
                                  "update InvestigationProgress Portfolios: Fin|Int Pretender: CD|CD -> Cancel\n"
                                  "close InvestigationProgress\n"
                                  "box [Interrupt] Investigation Interrupted\n"
                                  "box [Error] Investigation failed to complete.\n");
    EXPECT_EQ(investigation.results->nonEmptyCount + investigation.results->emptyCount, 1);
}

TEST_F(InvProgressDialogTest, TheFlagsAreReadAtEachDisplay)
{
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    SetPreference("Investigations", "DisplayPretender", "true");
    clock.SetStep(FramePace::kFrameMs);
    int searches = 0;
    legislature.view.onNotify = [&searches](int code, const NotifyArg&) {
        // From the second search on, the compared cabinets are no longer shown.
        if (code == vnStatusQuo && ++searches == 2)
            SetPreference("Investigations", "DisplayPretender", "false");
    };
    All_Investigation investigation(legislature.get(), true, true);
    EXPECT_TRUE(investigation.Investigate());
    // Each reference, and the last cabinet compared in the first search only.
    EXPECT_EQ(services.LinesStartingWith("update").size(), 9u + 1u);
    EXPECT_EQ(services.LinesStartingWith("update")[1],
              "update InvestigationProgress Portfolios: Fin|Int Status Quo: L|L Pretender: GRN|GRN");
    EXPECT_EQ(services.LinesStartingWith("update").back(),
              "update InvestigationProgress Portfolios: Fin|Int Status Quo: GRN|GRN Pretender: GRN|GRN");
}

// Over a run of T ms of the program's clock the window is drawn at most T / 16
// + 2 times (at the first showing, then at most once a frame, and at the end),
// always with the latest reference and compared cabinets; a Cancel given at a
// chosen time ends the run within a frame of it.
TEST_F(InvProgressDialogTest, TheWindowIsDrawnAtMostOnceAFrameAndCancelIsSeenWithinOne)
{
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    SetPreference("Investigations", "DisplayPretender", "true");
    TestLegislature wide(services, "Wide", 100);
    for (const char* name : {"A", "B", "C"}) {
        wide.AddDimension(name);
        wide.AddPortfolio(name, {name});
    }
    const char* const parties[] = {"P1", "P2", "P3", "P4", "P5", "P6"};
    for (int p = 0; p < 6; ++p)
        wide.AddParty(parties[p], parties[p], 10 + 5 * p, {0.15 * p, 0.9 - 0.12 * p, 0.3 + 0.1 * (p % 3)});
    wide->totalSeats = 135;
    // Each reading of the clock a millisecond later, whatever reads it.
    clock.SetStep(1);
    const std::int64_t start = clock.Now();
    {
        All_Investigation investigation(wide.get(), true, false);
        EXPECT_TRUE(investigation.Investigate());
    }
    const std::int64_t length = clock.Now() - start;
    const std::vector<std::string> updates = services.LinesStartingWith("update");
    EXPECT_GT(length, 20 * FramePace::kFrameMs);
    EXPECT_GE(updates.size(), 2u);
    EXPECT_LE(static_cast<std::int64_t>(updates.size()), length / FramePace::kFrameMs + 2);
    EXPECT_EQ(updates.back(),
              "update InvestigationProgress Portfolios: A|B|C Status Quo: P1|P1|P1 Pretender: P1|P1|P2");

    for (const std::int64_t at : {length / 3, length / 2, length - 3 * FramePace::kFrameMs}) {
        services.log.clear();
        const std::int64_t begun = clock.Now();
        std::int64_t seen = -1;
        services.cancelWhen = [&] { return clock.Now() - begun >= at; };
        services.onUpdate = [&](int) {
            if (seen < 0 && services.cancelWhen())
                seen = clock.Now() - begun;
        };
        All_Investigation investigation(wide.get(), true, false);
        EXPECT_TRUE(investigation.Investigate());
        EXPECT_EQ(services.LinesStartingWith("box"),
                  std::vector<std::string>{"box [Interrupt] Investigation Interrupted"});
        EXPECT_GE(seen, at);
        EXPECT_LE(clock.Now() - begun, at + FramePace::kFrameMs) << at;
        services.cancelWhen = nullptr;
        services.onUpdate = nullptr;
    }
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
