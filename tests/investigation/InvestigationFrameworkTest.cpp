// The whole run: set-up and its failures, the weight question, the progress dialog and the summary.
#include "investigation/All_Investigation.h"
#include "investigation/InvestigationFixture.h"

namespace {

// The seats of the three parties add up to the legislature's 100, so the weight question comes up
// only in tests that change the total or the parties.
class InvestigationFrameworkTest : public InvestigationTest {
  protected:
    InvestigationFrameworkTest() : legislature(services, "Frame", 100) { BuildThreeParties(legislature); }

    TestLegislature legislature;
};

} // namespace

TEST_F(InvestigationFrameworkTest, EachSetUpFailureShowsItsBoxesInOrderAndRunsNothing)
{
    // The three parties hold 45 + 35 + 20 = 100 seats, while the last row of the table raises the
    // legislature's total to 110.
    const std::string weightQuestion = "ask [Party Weight Discrepancy] Total party weight is 100, not equal to "
                                       "legislature total of 110.  Proceed with Investigation anyway? -> Cancel\n";
    const struct {
        const char* what;
        std::function<void(TestLegislature&)> spoil;
        std::string log;
    } table[] = {
        {"no portfolio with a jurisdiction",
         [](TestLegislature& l) {
             // The portfolios themselves stay; without any dimension in their jurisdictions they
             // are not enough for set-up to succeed.
             for (auto& entry : l->portfolios)
                 entry.second->jurisdiction.clear();
         },
         ""},
        {"no active party",
         [](TestLegislature& l) {
             // The active weight would now be 0 against a total of 100, yet the expected log holds
             // no weight question: set-up fails before it gets that far.
             for (auto& entry : l->parties)
                 entry.second->active = false;
         },
         ""},
        {"a metric below 1", [](TestLegislature&) { SetPreference("Investigations", "Metric", "0"); },
         "box [Error] The metric must be 1 or more, not 0.\n"},
        {"Cancel on the weight question", [](TestLegislature& l) { l->totalSeats = 110; }, weightQuestion},
    };
    for (const auto& row : table) {
        TestLegislature spoilt(services, "Spoilt", 100);
        BuildThreeParties(spoilt);
        row.spoil(spoilt);
        // With this flag on, a successful set-up would open the progress window. The exact log
        // comparison below thus also shows that a failed one opens none.
        SetPreference("Investigations", "DisplayStatusQuo", "true");
        // Old content is needed to tell a file that the run emptied from one it never touched.
        TempFolder::WriteBytes(folder / "Spoilt.dvk", "old reports");
        services.log.clear();
        // Only the row with the weight question uses this answer.
        services.AnswerBox(AnswerCancel);
        {
            All_Investigation investigation(spoilt.get(), true, true);
            EXPECT_FALSE(investigation.Investigate()) << row.what;
        }
        // The row's own box or question comes first and the general failure box last; rows with an
        // empty log get the general box alone.
        EXPECT_EQ(services.LogText(), row.log + "box [Error] Investigation setup failed.\n") << row.what;
        // The file was emptied before the checks.
        EXPECT_EQ(ResultsText("Spoilt.dvk"), "") << row.what;
        // An answer left unused by this row must not be taken by a question in a later one, and
        // the metric of 0 must not outlive its row.
        services.boxAnswers.clear();
        SetPreference("Investigations", "Metric", "2");
    }

    services.log.clear();
    // A null legislature is an ordinary set-up failure: Investigate returns false and shows just
    // the general box.
    All_Investigation none(nullptr, true, true);
    EXPECT_FALSE(none.Investigate());
    EXPECT_EQ(services.LogText(), "box [Error] Investigation setup failed.\n");
}

TEST_F(InvestigationFrameworkTest, TheWeightQuestionCountsOnlyActivePartiesAndOkGoesOn)
{
    // With the inactive party the seats add up to 110, without it to 100. The total of 90 differs
    // from both, so the question appears either way and its text tells which sum was taken.
    legislature.AddParty("Inactive", "IN", 10, {0.5, 0.5})->active = false;
    legislature->totalSeats = 90;
    services.AnswerBox(AnswerOk);
    All_Investigation investigation(legislature.get(), false, true);
    EXPECT_TRUE(investigation.Investigate());
    // The assertion stops the test before log[0] is read from an empty log.
    ASSERT_GE(services.log.size(), 2u);
    EXPECT_EQ(services.log[0], "ask [Party Weight Discrepancy] Total party weight is 100, not equal to legislature "
                               "total of 90.  Proceed with Investigation anyway? -> OK");
    EXPECT_EQ(investigation.totalWeight, 100);
    EXPECT_EQ(services.LinesStartingWith("dialog").size(), 1u);

    // A silent investigation never asks, whatever the totals.
    services.log.clear();
    // The totals still disagree, 100 against 90; only the last argument has changed, from a
    // reporting run to a silent one.
    All_Investigation silent(legislature.get(), false, false);
    EXPECT_TRUE(silent.Investigate());
    EXPECT_TRUE(services.LinesStartingWith("ask").empty());
}

TEST_F(InvestigationFrameworkTest, AJurisdictionOverAMissingDimensionIsPassedOver)
{
    // The dimension is added to Interior's jurisdiction only, never to the legislature. Interior
    // keeps Security beside it and so remains a usable portfolio.
    legislature->portfolios.at("Interior")
        ->AddDimension(new PtfDimension("Nowhere", &legislature.document, legislature.PortfolioNamed("Interior")),
                       false);
    All_Investigation investigation(legislature.get(), false, false);
    // Setup is called directly, without a run, so that what it collected can be examined.
    ASSERT_TRUE(investigation.Setup());
    EXPECT_EQ(investigation.portfolios.size(), 2u);
    // Economy and Security remain; "Nowhere" neither joins them nor costs any of the three parties
    // its ideal point.
    EXPECT_EQ(investigation.dimensions.size(), 2u);
    EXPECT_EQ(investigation.dimensions.count("Nowhere"), 0u);
    EXPECT_EQ(investigation.idealPoints.size(), 3u);
}

TEST_F(InvestigationFrameworkTest, TheProgressDialogNeedsShowProgressAndOneOfThreeFlags)
{
    // Each flag is tried alone with showProgress on. The last row turns on all three with
    // showProgress off, which must still keep the window away.
    const struct {
        bool showProgress;
        const char* progress;
        const char* statusQuo;
        const char* pretender;
        bool shown;
    } table[] = {
        {true, "", "false", "false", false},    {true, "true", "false", "false", true},
        {true, "false", "true", "false", true}, {true, "false", "false", "true", true},
        {false, "true", "true", "true", false},
    };
    for (const auto& row : table) {
        SetPreference("Investigations", "DisplayProgress", row.progress);
        SetPreference("Investigations", "DisplayStatusQuo", row.statusQuo);
        SetPreference("Investigations", "DisplayPretender", row.pretender);
        services.log.clear();
        {
            All_Investigation investigation(legislature.get(), row.showProgress, true);
            EXPECT_TRUE(investigation.Investigate());
            // The investigation is still alive here, so the dialog has to be released by the run
            // itself and not by the destructor.
            EXPECT_EQ(investigation.progress, nullptr);
        }
        const std::vector<std::string> opened = services.LinesStartingWith("open");
        EXPECT_EQ(opened.size(), row.shown ? 1u : 0u);
        EXPECT_EQ(services.LinesStartingWith("close").size(), row.shown ? 1u : 0u);
        // Without a window there is no "close" line, and the search would return end(), which is
        // not before the summary; the order is therefore checked for shown rows only.
        if (row.shown) {
            // Gone before the summary.
            EXPECT_LT(std::find(services.log.begin(), services.log.end(), "close InvestigationProgress"),
                      std::find_if(services.log.begin(), services.log.end(),
                                   [](const std::string& line) { return line.rfind("dialog", 0) == 0; }));
        }
    }
}

TEST_F(InvestigationFrameworkTest, DisplayProgressAloneShowsAWindowThatIsNeverUpdated)
{
    SetPreference("Investigations", "DisplayProgress", "true");
    // This Cancel is tied to the first update. As none comes, the run goes through to its summary.
    services.CancelAtUpdate(1);
    All_Investigation investigation(legislature.get(), true, true);
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_TRUE(services.LinesStartingWith("update").empty());
    EXPECT_EQ(services.LinesStartingWith("dialog").size(), 1u);
}

TEST_F(InvestigationFrameworkTest, AStoppedSilentRunShowsNoFailureAndNoSummary)
{
    SetPreference("Investigations", "DisplayPretender", "true");
    // Each reading of the clock moves it on by a whole frame, so a redraw falls due while the
    // searches run. With the clock standing still, the window would be drawn only at its first
    // showing and at the end.
    clock.SetStep(FramePace::kFrameMs);
    services.CancelAtUpdate(1);
    All_Investigation investigation(legislature.get(), true, false);
    // A silent run returns true even when stopped. A reporting run stopped in this way returns
    // false and adds the box "Investigation failed to complete."
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_EQ(services.LinesStartingWith("box"), std::vector<std::string>{"box [Interrupt] Investigation Interrupted"});
    EXPECT_TRUE(services.LinesStartingWith("dialog").empty());
}

TEST_F(InvestigationFrameworkTest, OnlyReportStartsTheEditor)
{
    {
        // No dialog answer has been scripted yet, so the summary ends in Cancel and no editor
        // starts.
        All_Investigation investigation(legislature.get(), false, true);
        EXPECT_TRUE(investigation.Investigate());
    }
    EXPECT_TRUE(services.started.empty());
    services.AnswerDialog([](DialogRequest& request) {
        EXPECT_STREQ(request.Kind(), "InvestigationResults");
        // OK is the answer that asks for the report.
        return AnswerOk;
    });
    {
        All_Investigation investigation(legislature.get(), false, true);
        EXPECT_TRUE(investigation.Investigate());
    }
    // The command is the editor preference from SetUp followed by the results file, which takes
    // its name from the legislature "Frame" and lies in the temporary folder.
    EXPECT_EQ(services.started, (std::vector<std::vector<std::string>>{{"xdg-open", folder / "Frame.dvk"}}));
}
