// The option pages' rules: filling, change marking, Apply, OK and Cancel over the preference store.
#include <gtest/gtest.h>

#include "settings/OptionPages.h"
#include "settings/PreferenceDefaults.h"
#include "support/ScriptedServices.h"

namespace {

// Drives the options sheet over a preference store and compares controls, change marks, stored
// texts and logged boxes. The sheet works on the test's own store: Type and Click alter the
// controls alone, Apply and Ok write the shown pages back, and Cancel restores their sections. A
// page takes part only once it has been shown, so tests call ShowPage before they use any page but
// the first. These values index the sheet's pages and must keep the order of OptionPages(), which
// the first test checks.
enum PageIndex : std::size_t { ProgramPage, InvestigationsPage, TrackingPage, SimulationsPage };

// A store of its own for each test, holding the defaults.
prefMap DefaultStore()
{
    // The copy is emptied before the defaults go in, so nothing that the process's store held
    // carries over, and changes made by a test stay in the copy.
    prefMap store(*prefMap::Instance());
    store.clear();
    InstallPreferenceDefaults(store);
    return store;
}

// Members are built in the order they are declared, so the services that log the boxes are in
// place before the store is filled and before a test body makes its sheet.
class OptionPagesTest : public ::testing::Test {
  protected:
    ScriptedServices services;
    prefMap store = DefaultStore();
};

} // namespace

TEST_F(OptionPagesTest, FourPagesInOrderOpeningOnTheFirstFilledFromTheStore)
{
    std::vector<std::string> tabs, sections;
    for (const OptionPage& page : OptionPages()) {
        tabs.push_back(page.caption);
        sections.push_back(page.section);
    }
    // Caption and section name differ for the first page: the tab reads "Data and Results" while
    // its keys lie under "Program".
    EXPECT_EQ(tabs, (std::vector<std::string>{"Data and Results", "Investigations", "Tracking", "Simulations"}));
    EXPECT_EQ(sections, (std::vector<std::string>{"Program", "Investigations", "Tracking", "Simulations"}));

    // Both values go in before the sheet is built, because building it already shows and fills the
    // first page.
    store["Program"]["DataFilePath"] = "/data/dorvak";
    store["Program"]["WarnIfPreV5"] = "false";
    OptionsSheetState sheet(store);
    EXPECT_EQ(sheet.CurrentPage(), ProgramPage);
    EXPECT_TRUE(sheet.Page(ProgramPage).Shown());
    EXPECT_FALSE(sheet.Page(InvestigationsPage).Shown());
    EXPECT_EQ(sheet.Page(ProgramPage).Text(1901), "/data/dorvak");
    EXPECT_FALSE(sheet.Page(ProgramPage).Checked(1902));
    EXPECT_EQ(sheet.Page(ProgramPage).Text(1903), "xdg-open");
}

// HoldoutsInBatchRuns has no default; a missing flag shows unchecked and a pair
// whose key is missing shows its second button; showing enters nothing.
TEST_F(OptionPagesTest, AMissingKeyShowsUncheckedAndIsNotEntered)
{
    // The default is true, which would check 1923; without the key the choice falls to 1924, the
    // second button of the pair.
    store["Simulations"].erase("AutomaticSeedValue");
    // Taken after the erase, so the comparison at the end also catches a key that filling the
    // controls has entered, as a lookup with [] on a map would do.
    const prefMap before = store;
    OptionsSheetState sheet(store);
    sheet.ShowPage(InvestigationsPage);
    sheet.ShowPage(SimulationsPage);
    const OptionPageState& investigations = sheet.Page(InvestigationsPage);
    EXPECT_FALSE(investigations.Checked(1911));
    // ContenderSetsOnly is false by default, so the pair shows its second button, 1917.
    EXPECT_FALSE(investigations.Checked(1916));
    EXPECT_TRUE(investigations.Checked(1917));
    EXPECT_TRUE(investigations.Checked(1913));
    EXPECT_EQ(investigations.Text(1915), "2");
    EXPECT_FALSE(sheet.Page(SimulationsPage).Checked(1923));
    EXPECT_TRUE(sheet.Page(SimulationsPage).Checked(1924));
    EXPECT_EQ(store, before);
}

// Filling an edit counts as a change, so a page with an edit that marks is changed
// once shown; the Tracking page and the Simulations page's buttons mark nothing.
TEST_F(OptionPagesTest, ChangeMarkingFollowsEachPagesControls)
{
    OptionsSheetState sheet(store);
    // Opening the sheet has filled this page's edits, so Apply is enabled before anything is
    // typed.
    EXPECT_TRUE(sheet.Page(ProgramPage).Changed());
    EXPECT_TRUE(sheet.ApplyEnabled());
    for (std::size_t page : {InvestigationsPage, TrackingPage, SimulationsPage})
        sheet.ShowPage(page);
    EXPECT_TRUE(sheet.Page(InvestigationsPage).Changed());
    EXPECT_FALSE(sheet.Page(TrackingPage).Changed());
    EXPECT_TRUE(sheet.Page(SimulationsPage).Changed());

    ASSERT_TRUE(sheet.Apply());
    EXPECT_FALSE(sheet.ApplyEnabled());
    // The clicks that mark nothing come first. The loop unmarks only the page of its own case, and
    // a mark left on another page would keep Apply enabled for the whole sheet.
    const struct {
        std::size_t page;
        int id;
        bool marks;
    } clicks[] = {{TrackingPage, 1931, false},      {TrackingPage, 1932, false},      {SimulationsPage, 1925, false},
                  {SimulationsPage, 1922, false},   {SimulationsPage, 1923, false},   {SimulationsPage, 1924, false},
                  {InvestigationsPage, 1917, true}, {InvestigationsPage, 1911, true}, {ProgramPage, 1902, true}};
    for (const auto& c : clicks) {
        sheet.Page(c.page).MarkUnchanged();
        sheet.Page(c.page).Click(c.id, true);
        EXPECT_EQ(sheet.Page(c.page).Changed(), c.marks) << c.id;
        EXPECT_EQ(sheet.ApplyEnabled(), c.marks) << c.id;
    }
    // An edit on the Simulations page marks it, though the buttons of the same page did not.
    sheet.Page(SimulationsPage).Type(1921, "20");
    EXPECT_TRUE(sheet.Page(SimulationsPage).Changed());
}

TEST_F(OptionPagesTest, CancelAfterChangesOnTwoPagesLeavesEverySectionAsItWas)
{
    // A key that no control shows. Cancel has to bring back the whole section, not just the keys
    // that the page's controls know.
    store["Investigations"]["Unshown"] = "kept";
    const prefMap before = store;
    OptionsSheetState sheet(store);
    sheet.Page(ProgramPage).Type(1901, "/elsewhere");
    sheet.Page(ProgramPage).Click(1902, false);
    sheet.ShowPage(InvestigationsPage);
    sheet.Page(InvestigationsPage).Type(1915, "3");
    sheet.Page(InvestigationsPage).Click(1916, true);
    // Changes made in the store meanwhile go too, a key entered then included.
    store["Investigations"]["Unshown"] = "changed";
    store["Investigations"]["Entered"] = "new";
    sheet.Cancel();
    EXPECT_EQ(store, before);
    EXPECT_EQ(sheet.Page(InvestigationsPage).Text(1915), "2") << "the controls are filled again";
}

TEST_F(OptionPagesTest, APageNeverShownIsNeitherAppliedNorReset)
{
    OptionsSheetState sheet(store);
    store["Tracking"]["ContinuousRecalc"] = "true";
    // This text would be refused on a page that had been shown. Ok succeeds because the
    // Simulations page was not, so its field is not checked.
    store["Simulations"]["SimulationCount"] = "not a number";
    ASSERT_TRUE(sheet.Ok());
    EXPECT_EQ(store["Tracking"]["ContinuousRecalc"], "true");

    OptionsSheetState again(store);
    // Set after the sheet was built, so a Cancel that restored every section would turn it back to
    // the default, false.
    store["Tracking"]["DisplayCutoffs"] = "true";
    again.Cancel();
    EXPECT_EQ(store["Tracking"]["DisplayCutoffs"], "true");
    EXPECT_EQ(store["Simulations"]["SimulationCount"], "not a number");
}

TEST_F(OptionPagesTest, ApplyStoresAtOnceAndTurnsCancelIntoClose)
{
    OptionsSheetState sheet(store);
    EXPECT_TRUE(sheet.CancelEnabled());
    EXPECT_EQ(sheet.OkText(), "OK");
    sheet.ShowPage(InvestigationsPage);
    sheet.Page(InvestigationsPage).Type(1915, "3");
    ASSERT_TRUE(sheet.Apply());
    EXPECT_EQ(store["Investigations"]["Metric"], "3");
    // What has been applied is already in the store, so there is nothing left for Cancel to take
    // back and the OK button only closes.
    EXPECT_FALSE(sheet.CancelEnabled());
    EXPECT_EQ(sheet.OkText(), "Close");
    EXPECT_FALSE(sheet.ApplyEnabled());

    // Close applies every shown page again, the Tracking page's unmarked boxes too.
    sheet.ShowPage(TrackingPage);
    sheet.Page(TrackingPage).Click(1931, true);
    sheet.Page(ProgramPage).Type(1903, "gedit");
    EXPECT_FALSE(sheet.Page(TrackingPage).Changed());
    // The mark on the Program page is enough, although the sheet stands on the Tracking page,
    // which has none.
    EXPECT_TRUE(sheet.ApplyEnabled());
    ASSERT_TRUE(sheet.Ok());
    EXPECT_EQ(store["Tracking"]["ContinuousRecalc"], "true");
    EXPECT_EQ(store["Program"]["ResultsEditorString"], "gedit");
    // The log collects every box, so an empty one shows that neither Apply nor Ok complained.
    EXPECT_TRUE(services.log.empty());
}

TEST_F(OptionPagesTest, RadioChoicesStoreTheirFlags)
{
    const struct {
        std::size_t page;
        int clicked;
        const char* section;
        const char* key;
        const char* stored;
    } cases[] = {
        {InvestigationsPage, 1916, "Investigations", "ContenderSetsOnly", "true"},
        {InvestigationsPage, 1917, "Investigations", "ContenderSetsOnly", "false"},
        {SimulationsPage, 1924, "Simulations", "AutomaticSeedValue", "false"},
        {SimulationsPage, 1923, "Simulations", "AutomaticSeedValue", "true"},
    };
    // The store carries over from case to case. Each pair is first switched away from its default
    // and then back, so the second click of a pair has to change the stored flag as well:
    // ContenderSetsOnly goes false, true, false.
    for (const auto& c : cases) {
        OptionsSheetState sheet(store);
        sheet.ShowPage(c.page);
        sheet.Page(c.page).Click(c.clicked, true);
        // The control's own description names the other button of its pair, which the click must
        // have cleared.
        const int partner = sheet.Page(c.page).Page().Control(c.clicked).partner;
        EXPECT_FALSE(sheet.Page(c.page).Checked(partner)) << c.clicked;
        ASSERT_TRUE(sheet.Ok());
        EXPECT_EQ(store[c.section][c.key], c.stored) << c.clicked;
    }
    OptionsSheetState sheet(store);
    sheet.ShowPage(InvestigationsPage);
    ASSERT_TRUE(sheet.Ok());
    // The key has no default, so it can only have come from applying this page, here or in the
    // cases above, and its box was never checked.
    EXPECT_EQ(store["Investigations"]["HoldoutsInBatchRuns"], "false") << "entered when the page is applied";
}

TEST_F(OptionPagesTest, TextsAreStoredExactlyAsTyped)
{
    // The quoted path and the blank after it take 24 characters, and 24 + 276 = 300. The quotes
    // and the blank inside the path must come through unchanged too.
    const std::string editor = "\"/opt/an editor/bin/ed\" " + std::string(276, 'x');
    ASSERT_EQ(editor.size(), 300u);
    store["Program"]["ResultsEditorString"] = editor;
    OptionsSheetState sheet(store);
    EXPECT_EQ(sheet.Page(ProgramPage).Text(1903), editor);
    // The store keeps the blanks at both ends. Only reading a preference file drops them.
    sheet.Page(ProgramPage).Type(1901, "  /with blanks/ ");
    ASSERT_TRUE(sheet.Ok());
    EXPECT_EQ(store["Program"]["ResultsEditorString"], editor);
    EXPECT_EQ(store["Program"]["DataFilePath"], "  /with blanks/ ");
}

// A numeric field that holds no whole number in its range (a metric below 1,
// which every investigation refuses; a number beyond what its reader holds)
// stops Apply and OK with a box naming it; the sheet goes to its page and
// nothing is stored, on any page.
TEST_F(OptionPagesTest, AMetricBelowOneOrANonNumericValueIsRefused)
{
    // Each box is the full log line, with the typed text quoted as it stands. 99999999999 is all
    // digits but lies beyond 2147483647, the most a 32-bit int holds.
    const struct {
        std::size_t page;
        int id;
        const char* typed;
        const char* box;
    } cases[] = {
        {InvestigationsPage, 1915, "three", "box [Error] Metric must be a whole number of 1 or more, not \"three\"."},
        {InvestigationsPage, 1915, "", "box [Error] Metric must be a whole number of 1 or more, not \"\"."},
        {InvestigationsPage, 1915, "2.5", "box [Error] Metric must be a whole number of 1 or more, not \"2.5\"."},
        {InvestigationsPage, 1915, "0", "box [Error] Metric must be a whole number of 1 or more, not \"0\"."},
        {InvestigationsPage, 1915, "-1", "box [Error] Metric must be a whole number of 1 or more, not \"-1\"."},
        {InvestigationsPage, 1915, "99999999999",
         "box [Error] Metric must be a whole number of 1 or more, not \"99999999999\"."},
        {SimulationsPage, 1921, "1000 cases", "box [Error] Default cases must be a whole number, not \"1000 cases\"."},
        {SimulationsPage, 1921, "99999999999",
         "box [Error] Default cases must be a whole number, not \"99999999999\"."},
    };
    // Apply and Ok must refuse alike, so every case goes through both.
    for (const bool ok : {false, true}) {
        for (const auto& c : cases) {
            const prefMap before = store;
            services.log.clear();
            OptionsSheetState sheet(store);
            // A valid change on another page, which must be held back as long as one field is
            // refused.
            sheet.Page(ProgramPage).Type(1901, "/changed");
            sheet.ShowPage(c.page);
            sheet.Page(c.page).Type(c.id, c.typed);
            // Moves away from the page with the bad value, so that the check of CurrentPage()
            // below shows the refusal bringing the sheet back to it.
            sheet.ShowPage(TrackingPage);
            sheet.Page(TrackingPage).Click(1932, true);
            EXPECT_FALSE(ok ? sheet.Ok() : sheet.Apply()) << c.typed;
            EXPECT_EQ(services.log, std::vector<std::string>{c.box});
            EXPECT_EQ(sheet.CurrentPage(), c.page);
            EXPECT_EQ(sheet.RefusedControl(), c.id);
            // A refused Apply does not count as applied: Cancel stays enabled and could still undo
            // everything.
            EXPECT_TRUE(sheet.CancelEnabled());
            EXPECT_EQ(store, before) << c.typed;

            // The same sheet goes on after the value is corrected. Blanks around the number pass
            // the check and are stored with it.
            sheet.Page(c.page).Type(c.id, " 4 ");
            EXPECT_TRUE(ok ? sheet.Ok() : sheet.Apply());
            // Control ids here are above zero, so 0 means that no control is refused.
            EXPECT_EQ(sheet.RefusedControl(), 0);
            EXPECT_EQ(store["Program"]["DataFilePath"], "/changed");
            EXPECT_EQ(store[sheet.Page(c.page).Page().section][sheet.Page(c.page).Page().Control(c.id).key], " 4 ");
            // The corrected attempt was stored, so the store is put back for the next case.
            store = before;
        }
    }
}

// The least metric and the widest numbers the readers take are stored as typed.
TEST_F(OptionPagesTest, AMetricOfOneAndNumbersAtTheirBoundsAreStored)
{
    // 2147483647 and -2147483648 are the ends of a 32-bit int. The case count may be negative,
    // while the metric starts at 1; a leading blank and a plus sign are accepted and kept in the
    // stored text.
    const struct {
        std::size_t page;
        int id;
        const char* typed;
    } cases[] = {
        {InvestigationsPage, 1915, "1"},          {InvestigationsPage, 1915, " +1"},
        {InvestigationsPage, 1915, "2147483647"}, {SimulationsPage, 1921, "2147483647"},
        {SimulationsPage, 1921, "-2147483648"},
    };
    for (const bool ok : {false, true}) {
        for (const auto& c : cases) {
            services.log.clear();
            OptionsSheetState sheet(store);
            sheet.ShowPage(c.page);
            sheet.Page(c.page).Type(c.id, c.typed);
            EXPECT_TRUE(ok ? sheet.Ok() : sheet.Apply()) << c.typed;
            EXPECT_TRUE(services.log.empty()) << c.typed;
            const OptionPage& page = sheet.Page(c.page).Page();
            // The store is not put back between cases. No field gets the same text twice running,
            // so a match cannot be left over from the case before.
            EXPECT_EQ(store[page.section][page.Control(c.id).key], c.typed);
        }
    }
}

TEST_F(OptionPagesTest, TheSheetCannotOpenWhileARunIsInProgress)
{
    EXPECT_TRUE(CanEditOptions());
    {
        // The run lasts as long as this object. The inner braces end it, and the sheet may open
        // again straight after.
        const BusyScope run;
        EXPECT_FALSE(CanEditOptions());
    }
    EXPECT_TRUE(CanEditOptions());
}
