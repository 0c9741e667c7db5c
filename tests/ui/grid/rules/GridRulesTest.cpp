// The grid's rules without widgets: lines, columns, cells, commits, the slider and the answers to notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"
#include "support/CleanProcessState.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "ui/grid/rules/GridRules.h"

namespace {

using ui::GridRules;
using Move = GridRules::SliderMove;
using Outcome = GridRules::SliderOutcome;

// Keeps what the widgets would show.
class FakeSurface : public ui::GridSurface {
  public:
    void BeginReshape(Reshape, int) override { ++reshapes; }
    void EndReshape() override {}
    void CellsChanged(int line, int column) override { changed.push_back({line, column}); }
    void ColumnTitleChanged(int column) override { retitled.push_back(column); }
    void SelectLine(int line) override { selected = line; }
    void ShowSliderValue(const std::string& text, int value) override
    {
        label = text;
        position = value;
    }
    void ShowMode(bool positions_) override { positions = positions_; }

    int reshapes = 0;
    std::vector<std::pair<int, int>> changed;
    std::vector<int> retitled;
    int selected = -1;
    // Starts as a text the rules are not expected to show, so a later check for an empty label
    // proves that the slider was really blanked and not merely left alone.
    std::string label = "untouched";
    int position = -1;
    bool positions = true;
};

// The grid's place among the views, as the pane takes it.
class RulesView : public DocumentView {
  public:
    explicit RulesView(GridRules& rules_) : rules(rules_) {}
    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override
    {
        // The optional goes back to the document unaltered, because an empty answer and false mean
        // different things to the chain of views.
        return rules.HandleNotification(code, arg.object);
    }

  private:
    GridRules& rules;
};

// Opens a saved document with two legislatures and shows Parliament in the grid. Tests change the
// model or call the rules directly, then read the outcome from three places: the model, the fake
// surface and the service log.
class GridRulesTest : public CleanProcessTest {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(document.Open(std::string(DORVAK_TEST_DATA) + "/ui/grid.sav"));
        parliament = document.Legislatures().at("Parliament");
        senate = document.Legislatures().at("Senate");
        // The worksheet first, then the grid, then a graph.
        attachments.push_back(document.AttachView(&worksheet));
        // The grid must sit between the two recording views. The worksheet hears a notification
        // before the grid answers it, and the graph hears it only if the grid lets it pass, so the
        // graph's log lines show the grid's answer.
        attachments.push_back(document.AttachView(&gridView));
        attachments.push_back(document.AttachView(&graph));
        // The rules fill their lines and columns on this notification, so it has to come after the
        // views are attached.
        document.NotifyViews(vnCurrentLegislature, parliament);
        // The setup notification leaves its own log lines. Clearing them lets a test compare the
        // log with exact contents from its first action on.
        services.log.clear();
    }

    // The lookup goes by the model's current name and throws when there is none, so after a rename
    // a test must ask for the new name.
    Party* PartyNamed(const std::string& name) const { return parliament->parties.at(name); }
    Dimension* DimensionNamed(const std::string& name) const { return parliament->dimensions.at(name); }
    int Line(const std::string& party) const { return rules.LineOf(PartyNamed(party)); }
    int Column(const std::string& dimension) const { return rules.ColumnOf(DimensionNamed(dimension)); }
    std::vector<std::string> LineNames() const
    {
        // The count includes the empty line at the bottom, which is why the expected lists end
        // with an empty string.
        std::vector<std::string> names;
        for (int line = 0; line < rules.LineCount(); ++line)
            names.push_back(rules.CellText(line, GridRules::kNameColumn));
        return names;
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (int column = 0; column < rules.ColumnCount(); ++column)
            titles.push_back(rules.ColumnTitle(column));
        return titles;
    }
    // What the worksheet heard and the boxes shown, in order.
    std::vector<std::string> Heard() const
    {
        std::vector<std::string> lines;
        // A start position of 0 makes rfind a prefix test. Graph lines are dropped because they
        // would repeat what the worksheet already logged for each notification that passes the
        // grid.
        for (const std::string& line : services.log)
            if (line.rfind("notify graph", 0) != 0)
                lines.push_back(line);
        return lines;
    }
    // Writes to the shared preference map, which the rules see without being told. The value stays
    // in force for the following slider moves until it is set again.
    static void SetContinuousRecalc(bool on) { (*prefMap::Instance())["Tracking"].SetBool("ContinuousRecalc", on); }

    // The order of these members matters. The views take the services, the rules take the document
    // and surface, and the grid view takes the rules, so each must be built before its user. The
    // attachments stand last so that they are destroyed first, while the document and views still
    // exist.
    ScriptedServices services;
    DorvakDoc document;
    Legislature* parliament = nullptr;
    Legislature* senate = nullptr;
    RecordingView worksheet{services, "ws"};
    RecordingView graph{services, "graph"};
    FakeSurface surface;
    GridRules rules{document, surface};
    RulesView gridView{rules};
    std::vector<ViewAttachment> attachments;
};

TEST_F(GridRulesTest, LinesComeByNameAtARebuildAndARenamedPartyKeepsItsLineUntilTheNext)
{
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"Greens", "Labour", "Tories", ""}));
    // A rebuild selects the first line but gives the slider no target, hence the empty label.
    EXPECT_EQ(surface.selected, 0);
    EXPECT_EQ(surface.label, "");

    ASSERT_TRUE(parliament->RenameParty(PartyNamed("Tories"), "Conservatives"));
    // By name Conservatives would come first. It stays third because a rename changes only the
    // text of its line.
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"Greens", "Labour", "Conservatives", ""}));

    // Found by the party itself, not under the name its line was filed with.
    Party* conservatives = PartyNamed("Conservatives");
    ASSERT_TRUE(parliament->RemoveParty(conservatives, true));
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"Greens", "Labour", ""}));
    EXPECT_EQ(rules.LineOf(conservatives), -1);

    // A party added elsewhere takes its place by name and becomes the current line.
    auto* alliance = new Party("Alliance", &document, parliament);
    ASSERT_TRUE(parliament->AddParty(alliance, true));
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"Alliance", "Greens", "Labour", ""}));
    EXPECT_EQ(surface.selected, 0);
    EXPECT_EQ(rules.CurrentParty(), alliance);

    // Zealots belongs at the end by name but would keep the second line. Going to the other
    // legislature and back forces the rebuild that sorts it.
    ASSERT_TRUE(parliament->RenameParty(PartyNamed("Greens"), "Zealots"));
    document.NotifyViews(vnCurrentLegislature, senate);
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"Labour", "Liberals", ""}));
    document.NotifyViews(vnCurrentLegislature, parliament);
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"Alliance", "Labour", "Zealots", ""}));
}

TEST_F(GridRulesTest, ANewDimensionGetsTheRightEndAndAnotherLegislaturesNone)
{
    // The name and seats columns are fixed at 0 and 1, so dimensions start at 2. That makes
    // Economy column 2 here, and the third dimension added below column 4.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Parties", "#", "Economy", "Social"}));

    auto* abortion = new Dimension("Abortion", &document, parliament);
    ASSERT_TRUE(parliament->AddDimension(abortion, true));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Parties", "#", "Economy", "Social", "Abortion"}));
    // Every party got a locus there, announced and shown.
    EXPECT_EQ(rules.CellText(Line("Labour"), 4), "0.00");

    ASSERT_TRUE(parliament->RenameDimension(DimensionNamed("Economy"), "Welfare"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Parties", "#", "Welfare", "Social", "Abortion"}));
    // Only the renamed column reports a new title. Adding the dimension before it does not count
    // as a title change.
    EXPECT_EQ(surface.retitled, std::vector<int>{2});

    // The renamed column is still found when its dimension goes.
    ASSERT_TRUE(parliament->DeleteDimension(DimensionNamed("Welfare"), true));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Parties", "#", "Social", "Abortion"}));

    auto* foreign = new Dimension("Defence", &document, senate);
    // Remembered before the addition, since a dimension added to a legislature that is not shown
    // must not become the current one either.
    const Dimension* before = rules.CurrentDimension();
    ASSERT_TRUE(senate->AddDimension(foreign, true));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Parties", "#", "Social", "Abortion"}));
    EXPECT_EQ(rules.CurrentDimension(), before);

    // Switching away and back rebuilds the columns by name, so Abortion moves ahead of Social
    // although it was added later.
    document.NotifyViews(vnCurrentLegislature, senate);
    document.NotifyViews(vnCurrentLegislature, parliament);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Parties", "#", "Abortion", "Social"}));
}

// The shown value is low + fraction x (high - low): 0.75 over -10..10 gives -10 + 0.75 x 20 =
// 5.00. The fractions 0.125 and 0.375 are exact in binary and lie halfway between two texts. They
// come out as 0.12 and 0.38, so ties go to the even digit.
TEST_F(GridRulesTest, CellsShowTheStoredValueOverThePolicyRangeWithTwoDecimals)
{
    struct Case {
        double low, high, fraction;
        const char* shown;
    };
    const Case cases[] = {
        {-10, 10, 0.75, "5.00"}, {-10, 10, 0.5, "0.00"}, {0, 1, 0.125, "0.12"},  {0, 1, 0.375, "0.38"},
        {0, 1, 0.12345, "0.12"}, {0, 100, 0.3, "30.00"}, {-2.5, 7.5, 1, "7.50"},
    };
    Locus* locus = PartyNamed("Labour")->FindLocus(DimensionNamed("Economy"));
    for (const Case& c : cases) {
        // The model is written directly, without a notification. The cell must still show the new
        // value, so its text has to be worked out from the model at each call and not kept.
        parliament->rangeMin = c.low;
        parliament->rangeMax = c.high;
        locus->position = c.fraction;
        EXPECT_EQ(rules.CellText(Line("Labour"), Column("Economy")), c.shown)
            << c.low << ".." << c.high << " " << c.fraction;
    }
    parliament->rangeMin = -10;
    parliament->rangeMax = 10;

    // The stored position is 0.25: -10 + 0.25 x 20 = -5. In saliences mode the same cell reads
    // 10.00, so saliences are stretched over the policy range too and this one is stored as 1.
    EXPECT_EQ(rules.CellText(Line("Labour"), Column("Social")), "-5.00");
    rules.ToggleMode();
    EXPECT_FALSE(surface.positions);
    EXPECT_EQ(rules.CellText(Line("Labour"), Column("Social")), "10.00");
    rules.ToggleMode();

    // No locus shows 0.0 itself, not the range's start; the empty line shows nothing.
    PartyNamed("Labour")->RemoveLocus(locus, false);
    // The start of the range would read -10.00, so this tells a missing locus from one stored at
    // 0.
    EXPECT_EQ(rules.CellText(Line("Labour"), Column("Economy")), "0.00");
    const int empty = rules.PartyLineCount();
    for (int column = 0; column < rules.ColumnCount(); ++column)
        EXPECT_EQ(rules.CellText(empty, column), "");
    // On the empty line only the name can be typed, because there is no party to hold seats until
    // a name has made one.
    EXPECT_TRUE(rules.CellEditable(empty, GridRules::kNameColumn));
    EXPECT_FALSE(rules.CellEditable(empty, GridRules::kSeatsColumn));

    // Seats the slider made beyond what the editor takes are shown whole.
    PartyNamed("Tories")->seats = 1050;
    EXPECT_EQ(rules.CellText(Line("Tories"), GridRules::kSeatsColumn), "1050");
}

// A typed text ends in one of three ways: a new number in range is stored and announced, an
// unchanged or out-of-range number is dropped silently, and a text that is no whole number, or is
// blank, brings up a box. In the last two the old seats stay.
TEST_F(GridRulesTest, TypedSeatsTakeZeroTo999AndLeaveTheTotal)
{
    struct Case {
        const char* text;
        std::int32_t seats;
        std::vector<std::string> heard;
    };
    const std::vector<std::string> modified = {"notify ws 112 Party Labour"};
    // Surrounding blanks are ignored, so " 7 " is 7 and "  " counts as empty. 99999999999 does not
    // fit 32 bits but is still treated as a number out of range, silently, and not as bad text.
    const std::vector<Case> cases = {
        {"50", 50, modified},
        {" 7 ", 7, modified},
        {"0", 0, modified},
        {"999", 999, modified},
        {"40", 40, {}},
        {"1000", 40, {}},
        {"-1", 40, {}},
        {"99999999999", 40, {}},
        {"12,5", 40, {"box [Error] \"12,5\" is not a whole number."}},
        {"1e2", 40, {"box [Error] \"1e2\" is not a whole number."}},
        {"", 40, {"box [Error] Need a number of seats for \"Labour\"."}},
        {"  ", 40, {"box [Error] Need a number of seats for \"Labour\"."}},
    };
    Party* labour = PartyNamed("Labour");
    for (const Case& c : cases) {
        // Every case starts from 40 seats, so typing 40 exercises the unchanged case and a refused
        // text must leave exactly 40.
        labour->seats = 40;
        services.log.clear();
        rules.CommitCell(Line("Labour"), GridRules::kSeatsColumn, c.text);
        EXPECT_EQ(labour->seats, c.seats) << c.text;
        // Typing seats leaves the total alone, even when 999 exceeds it. Only the slider moves the
        // total.
        EXPECT_EQ(parliament->totalSeats, 100) << c.text;
        EXPECT_EQ(Heard(), c.heard) << c.text;
    }
}

TEST_F(GridRulesTest, TypedValuesAreTakenInRangeUnitsAndRefusedWhenTheyAreNoNumber)
{
    struct Case {
        const char* text;
        double position;
        std::vector<std::string> heard;
    };
    // One taken value sends two notifications, first for the locus and then for its party.
    const std::vector<std::string> modified = {"notify ws 115 Locus Economy", "notify ws 112 Party Labour"};
    // 5.00 is the stored 0.75 again and so sends nothing. 1e999 overflows a double and is refused
    // with a box as no number, whereas 10.5 is a number merely out of range and is dropped
    // silently.
    const std::vector<Case> cases = {
        {"0", 0.5, modified},
        {"-10", 0.0, modified},
        {"10", 1.0, modified},
        {"-5.5e0", 0.225, modified},
        {"5.00", 0.75, {}},
        {"10.5", 0.75, {}},
        {"-11", 0.75, {}},
        {"0,5", 0.75, {"box [Error] \"0,5\" is not a number."}},
        {"1e999", 0.75, {"box [Error] \"1e999\" is not a number."}},
        {"nan", 0.75, {"box [Error] \"nan\" is not a number."}},
        {"", 0.75, {"box [Error] Need a value of \"Economy\" for \"Labour\"."}},
    };
    Locus* locus = PartyNamed("Labour")->FindLocus(DimensionNamed("Economy"));
    for (const Case& c : cases) {
        locus->position = 0.75;
        services.log.clear();
        rules.CommitCell(Line("Labour"), Column("Economy"), c.text);
        EXPECT_DOUBLE_EQ(locus->position, c.position) << c.text;
        // In positions mode the salience of the same locus must not change.
        EXPECT_DOUBLE_EQ(locus->salience, 0.5) << c.text;
        EXPECT_EQ(Heard(), c.heard) << c.text;
    }

    rules.ToggleMode();
    // 0 is the middle of the range, 0.5, which the salience already holds. The next commit, -10,
    // is the one that shows the salience being written.
    rules.CommitCell(Line("Labour"), Column("Economy"), "0");
    EXPECT_DOUBLE_EQ(locus->salience, 0.5);
    rules.CommitCell(Line("Labour"), Column("Economy"), "-10");
    EXPECT_DOUBLE_EQ(locus->salience, 0.0);
    EXPECT_DOUBLE_EQ(locus->position, 0.75);
}

TEST_F(GridRulesTest, AMissingLocusIsMadeOnlyForAValueThatIsTaken)
{
    Party* labour = PartyNamed("Labour");
    Dimension* economy = DimensionNamed("Economy");
    labour->RemoveLocus(labour->FindLocus(economy), false);

    // The three texts fail in different ways: out of range, no number, and empty. The text must be
    // judged before a locus is created, or a refused entry would leave one behind.
    for (const char* refused : {"11", "abc", ""}) {
        rules.CommitCell(Line("Labour"), Column("Economy"), refused);
        EXPECT_EQ(labour->FindLocus(economy), nullptr) << refused;
    }

    parliament->SetMaster(true);
    services.log.clear();
    rules.CommitCell(Line("Labour"), Column("Economy"), "5");
    EXPECT_EQ(labour->FindLocus(economy), nullptr);
    // The refusal comes from the model as a box, and the party notification still follows it
    // although no locus was added.
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"box [Error] Cannot modify master object", "notify ws 112 Party Labour"}));

    parliament->SetMaster(false);
    services.log.clear();
    rules.CommitCell(Line("Labour"), Column("Economy"), "5");
    const Locus* made = labour->FindLocus(economy);
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->position, 0.75);
    // Typing a position gives the new locus full salience. The slider gives one half in the same
    // situation.
    EXPECT_DOUBLE_EQ(made->salience, 1.0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"notify ws 115 Locus Economy", "notify ws 112 Party Labour"}));
}

TEST_F(GridRulesTest, ANameOnTheEmptyLineAddsAPartyAndAKnownNameChangesNothing)
{
    // Lines count from 0, so the number of parties is also the index of the empty line. The index
    // goes stale once a party is added: 3 is the empty line here and Tories afterwards, which is
    // why later commits ask for the count again.
    const int empty = rules.PartyLineCount();
    // The colour index is shared by all parties, so it is read before the commit and the expected
    // colour worked out from it. The index goes up by one and is taken modulo 8, so with 7 before,
    // the new party gets colour 0.
    const int colourBefore = Party::colourIndex;
    rules.CommitCell(empty, GridRules::kNameColumn, "Centre");
    ASSERT_EQ(parliament->parties.count("Centre"), 1u);
    Party* centre = PartyNamed("Centre");
    EXPECT_EQ(centre->seats, 0);
    EXPECT_EQ(centre->colour, partyColours[(colourBefore + 1) % 8]);
    // The new party gets a locus on each of the two dimensions, with both values in the middle.
    // They are not announced one by one: the log holds a single line, for the party.
    ASSERT_EQ(centre->loci.size(), 2u);
    for (const auto& [dimension, locus] : centre->loci) {
        EXPECT_DOUBLE_EQ(locus->position, 0.5) << dimension->Name();
        EXPECT_DOUBLE_EQ(locus->salience, 0.5) << dimension->Name();
    }
    EXPECT_EQ(Heard(), std::vector<std::string>{"notify ws 110 Party Centre"});
    EXPECT_EQ(services.LinesStartingWith("notify graph"), std::vector<std::string>{"notify graph 110 Party Centre"});
    EXPECT_EQ(LineNames(), (std::vector<std::string>{"Centre", "Greens", "Labour", "Tories", ""}));
    EXPECT_EQ(surface.selected, 0);
    EXPECT_EQ(surface.label, "Centre/seats");
    EXPECT_EQ(parliament->totalSeats, 100);

    // Known names, empty texts on the empty line: nothing at all.
    services.log.clear();
    for (const char* known : {"Tories", "Centre", ""})
        rules.CommitCell(rules.PartyLineCount(), GridRules::kNameColumn, known);
    // Renaming to a name that another party holds is dropped without a box, so both parties keep
    // their names.
    rules.CommitCell(Line("Labour"), GridRules::kNameColumn, "Greens");
    EXPECT_EQ(services.log, std::vector<std::string>{});
    EXPECT_EQ(parliament->parties.size(), 4u);

    // Names that may not be typed.
    rules.CommitCell(rules.PartyLineCount(), GridRules::kNameColumn, "*");
    // An empty name brings up a box on a party's line, while on the empty line it was silently
    // ignored, since there it merely means that nothing was entered.
    rules.CommitCell(Line("Labour"), GridRules::kNameColumn, "");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"box [Error] The name \"*\" is reserved for any party or dimension.",
                                                 "box [Error] A name may not be empty."}));
    EXPECT_EQ(parliament->parties.size(), 4u);

    // A rename keeps the line.
    services.log.clear();
    // The line is fetched first, because looking up Labour fails once the party is called Workers.
    const int line = Line("Labour");
    rules.CommitCell(line, GridRules::kNameColumn, "Workers");
    EXPECT_EQ(rules.CellText(line, GridRules::kNameColumn), "Workers");
    EXPECT_EQ(Heard(), std::vector<std::string>{"notify ws 112 Party Workers"});

    // A master legislature says so once and makes no party.
    parliament->SetMaster(true);
    services.log.clear();
    const int colourAtMaster = Party::colourIndex;
    rules.CommitCell(rules.PartyLineCount(), GridRules::kNameColumn, "Refused");
    EXPECT_EQ(Heard(), std::vector<std::string>{"box [Error] Cannot modify master object"});
    EXPECT_EQ(parliament->parties.count("Refused"), 0u);
    // A refused party must not use up a colour, or the next party added would skip one.
    EXPECT_EQ(Party::colourIndex, colourAtMaster);
}

TEST_F(GridRulesTest, TheSeatsSliderMovesTheTotalByTheSeatsItGives)
{
    rules.CellFocused(Line("Labour"), GridRules::kSeatsColumn);
    EXPECT_EQ(surface.label, "Labour/seats");
    // The slider runs from 0 to 10000 as a share of the total: 40 of 100 seats is 4000.
    EXPECT_EQ(surface.position, 4000);

    EXPECT_EQ(rules.MoveSlider(5000, Move::Step), Outcome::Written);
    EXPECT_EQ(PartyNamed("Labour")->seats, 50);
    EXPECT_EQ(parliament->totalSeats, 110);
    // Half of 100 seats is 50, ten more than before, so the total grows to 110. The slider is then
    // set from the new share, 50 / 110, and so rests at 4545 and not at the 5000 it was moved to.
    EXPECT_EQ(surface.position, 4545);
    EXPECT_EQ(Heard(), std::vector<std::string>{"notify ws 112 Party Labour"});

    // Seats are the total times the value, truncated: 110 x 0.3333.
    EXPECT_EQ(rules.MoveSlider(3333, Move::Step), Outcome::Written);
    EXPECT_EQ(PartyNamed("Labour")->seats, 36);
    // 110 x 0.3333 is 36.66, cut to 36. That is 14 fewer than 50, so the total falls from 110 to
    // 96.
    EXPECT_EQ(parliament->totalSeats, 96);

    // Without a total there is no share to take: nothing changes.
    parliament->totalSeats = 0;
    services.log.clear();
    EXPECT_EQ(rules.MoveSlider(5000, Move::Step), Outcome::Ignored);
    EXPECT_EQ(PartyNamed("Labour")->seats, 36);
    EXPECT_EQ(parliament->totalSeats, 0);
    EXPECT_EQ(services.log, std::vector<std::string>{});
}

TEST_F(GridRulesTest, ADragWritesAtEveryStepOnlyWithContinuousRecalc)
{
    Locus* locus = PartyNamed("Labour")->FindLocus(DimensionNamed("Economy"));
    rules.CellFocused(Line("Labour"), Column("Economy"));
    EXPECT_EQ(surface.label, "Labour/Economy");
    EXPECT_EQ(surface.position, 7500);

    SetContinuousRecalc(false);
    // Without continuous recalculation a drag step touches neither the model nor the log. The
    // value is written only when the slider is released.
    EXPECT_EQ(rules.MoveSlider(6000, Move::DragStep), Outcome::Deferred);
    EXPECT_EQ(rules.MoveSlider(2500, Move::DragStep), Outcome::Deferred);
    EXPECT_DOUBLE_EQ(locus->position, 0.75);
    EXPECT_EQ(services.log, std::vector<std::string>{});
    EXPECT_EQ(rules.MoveSlider(2500, Move::Release), Outcome::Written);
    EXPECT_DOUBLE_EQ(locus->position, 0.25);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"notify ws 115 Locus Economy", "notify ws 112 Party Labour"}));
    // Keys and page steps write at once.
    services.log.clear();
    EXPECT_EQ(rules.MoveSlider(3500, Move::Step), Outcome::Written);
    EXPECT_DOUBLE_EQ(locus->position, 0.35);
    // One write to a locus sends two notifications, for the locus and its party. The two drag
    // steps below therefore make four, and the ignored release adds none.
    EXPECT_EQ(Heard().size(), 2u);

    SetContinuousRecalc(true);
    services.log.clear();
    EXPECT_EQ(rules.MoveSlider(4000, Move::DragStep), Outcome::Written);
    EXPECT_DOUBLE_EQ(locus->position, 0.4);
    EXPECT_EQ(rules.MoveSlider(4100, Move::DragStep), Outcome::Written);
    EXPECT_DOUBLE_EQ(locus->position, 0.41);
    // Every step was written: the release has nothing to carry.
    EXPECT_EQ(rules.MoveSlider(4100, Move::Release), Outcome::Ignored);
    EXPECT_EQ(Heard().size(), 4u);

    // In saliences mode the slider writes the salience.
    rules.ToggleMode();
    // Changing the mode also moves the slider, here to the stored salience of 0.5.
    EXPECT_EQ(surface.position, 5000);
    EXPECT_EQ(rules.MoveSlider(9000, Move::Step), Outcome::Written);
    EXPECT_DOUBLE_EQ(locus->salience, 0.9);
    EXPECT_DOUBLE_EQ(locus->position, 0.41);
}

TEST_F(GridRulesTest, TheSliderMakesAMissingLocusWithSalienceOneHalf)
{
    Party* labour = PartyNamed("Labour");
    Dimension* social = DimensionNamed("Social");
    labour->RemoveLocus(labour->FindLocus(social), false);
    rules.CellFocused(Line("Labour"), Column("Social"));
    // A missing locus puts the slider at its left end, although its cell would show 0.00.
    EXPECT_EQ(surface.position, 0);
    EXPECT_EQ(rules.MoveSlider(2000, Move::Step), Outcome::Written);
    const Locus* made = labour->FindLocus(social);
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->position, 0.2);
    // Here the value that was not set becomes one half, unlike a typed position, which brings a
    // salience of 1.
    EXPECT_DOUBLE_EQ(made->salience, 0.5);
}

TEST_F(GridRulesTest, AMasterLegislatureStopsTheSliderWithOneBoxAndNothingSent)
{
    parliament->SetMaster(true);
    SetContinuousRecalc(true);
    // Seats and loci are written in different ways, so the refusal is checked for both. The int
    // makes both elements of the list the same type.
    for (int column : {int{GridRules::kSeatsColumn}, Column("Economy")}) {
        rules.CellFocused(Line("Labour"), column);
        services.log.clear();
        EXPECT_EQ(rules.MoveSlider(6000, Move::DragStep), Outcome::Refused);
        // The refused step already showed its box, so the release that ends the same drag is
        // ignored. Otherwise every drag would bring up the box twice.
        EXPECT_EQ(rules.MoveSlider(6000, Move::Release), Outcome::Ignored);
        // The whole log is compared, the graph's lines included, so nothing was sent. A typed
        // value refused by a master legislature does still notify about the party.
        EXPECT_EQ(services.log, std::vector<std::string>{"box [Error] Cannot modify master object"});
    }
    SetContinuousRecalc(false);
    services.log.clear();
    // A deferred step does not try to write, so the box has to wait for the release.
    EXPECT_EQ(rules.MoveSlider(6000, Move::DragStep), Outcome::Deferred);
    EXPECT_EQ(rules.MoveSlider(6000, Move::Release), Outcome::Refused);
    EXPECT_EQ(services.log, std::vector<std::string>{"box [Error] Cannot modify master object"});
    EXPECT_EQ(PartyNamed("Labour")->seats, 40);
    EXPECT_DOUBLE_EQ(PartyNamed("Labour")->FindLocus(DimensionNamed("Economy"))->position, 0.75);
    EXPECT_EQ(parliament->totalSeats, 100);
}

TEST_F(GridRulesTest, WithoutAPartyTheSliderIsBlankAndWritesNothing)
{
    // No cell has been focused since the rebuild, so the slider has no party to write to.
    EXPECT_EQ(rules.MoveSlider(5000, Move::Step), Outcome::Ignored);
    // The empty line has no party: the slider keeps what it showed.
    rules.CellFocused(rules.PartyLineCount(), GridRules::kSeatsColumn);
    EXPECT_EQ(surface.label, "");
    rules.CellFocused(Line("Greens"), GridRules::kSeatsColumn);
    rules.CellFocused(rules.PartyLineCount(), GridRules::kSeatsColumn);
    EXPECT_EQ(surface.label, "Greens/seats");
    // Clearing also drops the target. If only the label were blanked, the next move would still
    // write to Greens.
    rules.ClearSlider();
    EXPECT_EQ(surface.label, "");
    EXPECT_EQ(surface.position, 0);
    EXPECT_EQ(rules.MoveSlider(5000, Move::Step), Outcome::Ignored);
    EXPECT_EQ(services.log, std::vector<std::string>{});
}

TEST_F(GridRulesTest, AnswersToNotificationsDecideWhetherTheViewsAfterTheGridHearThem)
{
    Party* senateLabour = senate->parties.at("Labour");
    auto* removedHere = new Dimension("Gone", &document, senate);
    // Added with false, so it is not announced here. The loop below sends its notifications
    // itself.
    ASSERT_TRUE(senate->AddDimension(removedHere, false));
    struct Case {
        int code;
        EditObject* object;
        bool answer;
    };
    // Answering true passes a notification on and false stops it. Changes to parties, loci and
    // dimensions pass only if the object is shown here, while a change to a legislature passes
    // even for the Senate. No object at all always means false. The cases run in order and share
    // state that the checks after the loop rely on.
    const Case cases[] = {
        {vnPartyModified, nullptr, false},
        {vnPartyModified, PartyNamed("Greens"), true},
        // Another legislature's namesake has no line here.
        {vnPartyModified, senateLabour, false},
        {vnCurrentParty, senateLabour, false},
        {vnCurrentParty, nullptr, false},
        {vnCurrentParty, PartyNamed("Tories"), true},
        {vnLocusModified, nullptr, false},
        {vnLocusModified, senateLabour->loci.begin()->second, false},
        {vnLocusModified, PartyNamed("Greens")->loci.begin()->second, true},
        {vnDimensionModified, nullptr, false},
        {vnDimensionModified, removedHere, false},
        {vnLegislatureModified, nullptr, false},
        {vnLegislatureModified, senate, true},
        // A deletion reaches every view, shown here or not.
        {vnPartyDeleted, senateLabour, true},
        {vnDimensionDeleted, removedHere, true},
        {vnLocusDeleted, senateLabour->loci.begin()->second, true},
        {vnPartyDeleted, nullptr, false},
        {vnLegislatureDeleted, senate, true},
    };
    for (const Case& c : cases) {
        services.log.clear();
        EXPECT_EQ(document.NotifyViews(c.code, NotifyArg(c.object)), c.answer)
            << c.code << " " << (c.object ? c.object->Name() : "-");
        // The graph comes after the grid, so it logs one line when the grid answers true and none
        // when it answers false.
        EXPECT_EQ(services.LinesStartingWith("notify graph").size(), c.answer ? 1u : 0u) << c.code;
    }
    // An empty optional means that the grid has no say in this notification, which is not the same
    // as the false that stops it.
    EXPECT_EQ(rules.HandleNotification(vnCurrentPortfolio, nullptr), std::nullopt);
    EXPECT_EQ(rules.HandleNotification(vnTrackingChanged, nullptr), std::nullopt);
    // The current party answered last stays: another legislature's never became it.
    EXPECT_EQ(rules.CurrentParty(), PartyNamed("Greens"));
    // The changed Greens locus made Greens the current party but did not move the selection, which
    // stays where vnCurrentParty put it, on Tories.
    EXPECT_EQ(surface.selected, Line("Tories"));
}

TEST_F(GridRulesTest, ThePartiesAndTheShownLegislatureGoingAreForgotten)
{
    rules.CellFocused(Line("Greens"), Column("Economy"));
    // Removing a party other than the current one must leave both the current party and the
    // slider's target in place.
    ASSERT_TRUE(parliament->RemoveParty(PartyNamed("Labour"), true));
    EXPECT_EQ(surface.label, "Greens/Economy");
    EXPECT_EQ(rules.CurrentParty(), PartyNamed("Greens"));

    Party* greens = PartyNamed("Greens");
    ASSERT_TRUE(parliament->RemoveParty(greens, true));
    // Once the current party goes, the slider must lose its target as well, or the next move would
    // write to a removed party.
    EXPECT_EQ(surface.label, "");
    EXPECT_EQ(rules.CurrentParty(), nullptr);
    EXPECT_EQ(rules.MoveSlider(100, Move::Step), Outcome::Ignored);

    ASSERT_TRUE(document.DeleteLegislature(parliament, true));
    EXPECT_EQ(rules.CurrentLegislature(), nullptr);
    // Without a legislature not even the empty line remains, as there is nothing to add a party
    // to. Only the two fixed columns are left.
    EXPECT_EQ(rules.LineCount(), 0);
    EXPECT_EQ(rules.ColumnCount(), 2);
}

} // namespace
