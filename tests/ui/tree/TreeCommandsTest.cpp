// The tree's commands through its popups: add, rename, delete, edit and exclude, with their prompts, what the other
// views hear, their refusals and the master legislature's.
#include <QApplication>
#include <QPushButton>

#include "model/EditLegRequest.h"
#include "ui/QtServices.h"
#include "ui/TextCodec.h"
#include "ui/edit/FormDriving.h"
#include "ui/tree/TreeFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Drives the tree's commands as a user would and compares exact texts: the log of prompts, boxes,
// dialogs and notifications, and the labels of the nodes. A test scripts the next answer on
// services, runs the command through Choose or RunCommand, then takes the log. NewLog hands over
// the lines since its last call, while LinesStartingWith looks through the whole log, so an added
// or dropped NewLog shifts what later checks see. The rows of a table work on one document, so
// their order counts.
class TreeCommandsTest : public TreeTest {
  protected:
    // The base class supplies services and is built before w, which loads the document; the
    // pointers below are then looked up in it by name and stay good only while their objects are
    // in the document.
    TreeCommandsTest() : w(services, "ws", "parliaments.sav")
    {
        senate = w.Leg("Senate");
        assembly = w.Leg("Assembly");
        greens = senate->parties.at("Greens");
        finance = senate->portfolios.at("Finance");
        // Senate current and nothing logged yet.
        ClickNode(*w.tree, senate);
        NewLog();
    }

    // Builds the log line of a name prompt. For Greens renamed to Verdi it gives: prompt [Rename
    // It] Edit the name: "Greens" (max 510) -> "Verdi". The typed text Cancel is the mark for a
    // cancelled prompt and stands without quotes, so a row cannot use it as a real name.
    std::string Prompt(const std::string& caption, const std::string& prompt, const std::string& shown, int max,
                       const std::string& typed)
    {
        return "prompt [" + caption + "] " + prompt + " \"" + shown + "\" (max " + std::to_string(max) + ") -> " +
               (typed == "Cancel" ? typed : "\"" + typed + "\"");
    }

    TreeWindow w;
    Legislature* senate;
    Legislature* assembly;
    Party* greens;
    Portfolio* finance;
};

} // namespace

TEST_F(TreeCommandsTest, EachAddAsksForANameAndTheNewNodeTakesItsSortedPlace)
{
    // Each row's children include what the rows before it added. The suggested number is one past
    // the count of that kind: three parties give Party4, two portfolios give Portfolio3. Housing
    // brings four locus lines because Pirates, added just before, makes four parties.
    const struct {
        const char* item;
        const char* prompt;
        const char* shown;
        const char* typed;
        Lines heard;
        const char* parent;
        std::string children;
    } rows[] = {
        {"Add a new Party",
         "Name the new Party:",
         "Party4",
         "Pirates",
         {"notify ws 110 Party Pirates"},
         "Senate",
         "Economy|Social|environment|Greens|Labour|Pirates|liberals|Finance|justice"},
        {"Add a new Dimension",
         "Name the new Dimension:",
         "Dimension4",
         "Housing",
         {"notify ws 104 Dimension Housing", "notify ws 113 Locus Housing", "notify ws 113 Locus Housing",
          "notify ws 113 Locus Housing", "notify ws 113 Locus Housing"},
         "Senate",
         "Economy|Housing|Social|environment|Greens|Labour|Pirates|liberals|Finance|justice"},
        {"Add a new Portfolio",
         "Name the new Portfolio:",
         "Portfolio3",
         "Defence",
         {"notify ws 107 Portfolio Defence"},
         "Senate",
         "Economy|Housing|Social|environment|Greens|Labour|Pirates|liberals|Defence|Finance|justice"},
        {"Add a new Legislature",
         "Name the new Legislature:",
         "Legislature4",
         "Parlament",
         {"notify ws 101 Legislature Parlament", "notify ws 119 Legislature Parlament"},
         nullptr,
         "Assembly|Parlament|Senate|council"},
    };
    for (const auto& row : rows) {
        services.Type(row.typed);
        Choose(*w.tree, senate, row.item);
        Lines expected{Prompt("Name It", row.prompt, row.shown, 127, row.typed)};
        expected.insert(expected.end(), row.heard.begin(), row.heard.end());
        EXPECT_EQ(NewLog(), expected) << row.item;
        // A row without a parent adds a legislature, whose siblings are the top-level nodes.
        // Within a legislature the dimensions come first, then parties, then portfolios, each kind
        // sorted with capitals before small letters, so Pirates stands before liberals.
        EXPECT_EQ(ChildLabels(row.parent ? w.tree->FindNode(w.Leg(row.parent)) : w.tree->invisibleRootItem()),
                  row.children)
            << row.item;
    }
    EXPECT_TRUE(w.document.IsDirty());
    // The new legislature has become the current one, which is why the click on Finance further
    // down first announces Senate again.
    EXPECT_EQ(w.tree->CurrentLegislature(), w.Leg("Parlament"));
    // New members come with their loci, each party with one on every dimension.
    EXPECT_EQ(ChildLabels(w.tree->FindNode(senate->parties.at("Pirates"))), "Economy|Housing|Social|environment");
    EXPECT_EQ(ChildLabels(w.tree->FindNode(greens)), "Economy|Housing|Social|environment");

    // "Add a Dimension" offers the legislature's dimensions the portfolio lacks;
    // one held by another portfolio moves after the question.
    services.Pick(1);
    Choose(*w.tree, finance, "Add a Dimension");
    // Finance already holds Economy and environment, so of Senate's four dimensions Housing and
    // Social are offered, and index 1, counted from 0, is Social. As justice holds Social, its
    // entry goes first and Finance's follows, in that order in the log.
    EXPECT_EQ(NewLog(), (Lines{"notify ws 119 Legislature Senate", "notify ws 121 Portfolio Finance",
                               "pick [Choose a Dimension] Housing|Social -> 1",
                               "ask [Checking...] Dimension \"Social\" is currently in use by Portfolio \"justice\".  "
                               "OK to remove it from that Portfolio and proceed? -> OK",
                               "notify ws 117 PtfDimension Social", "notify ws 116 PtfDimension Social"}));
    EXPECT_EQ(ChildLabels(w.tree->FindNode(finance)), "Economy|Social|environment");
    // Social was the one entry justice had, and a dimension belongs to one portfolio at a time.
    EXPECT_EQ(ChildLabels(w.tree->FindNode(senate->portfolios.at("justice"))), "");
}

// Covers both ways an add can come to nothing: a cancelled prompt ends silently, while a refused
// name is followed by an error box. An empty answer counts as a name and is refused, unlike a
// cancel.
TEST_F(TreeCommandsTest, AnAddCancelledOrGivenABadOrTakenNameChangesNothing)
{
    const std::string before = Dump(*w.tree);
    const struct {
        const char* item;
        const char* prompt;
        std::string shown;
        std::string typed;
        std::string box;
    } rows[] = {
        {"Add a new Party", "Name the new Party:", "Party4", "Cancel", ""},
        {"Add a new Party", "Name the new Party:", "Party4", "", "A name may not be empty."},
        {"Add a new Party", "Name the new Party:", "Party4", "*",
         "The name \"*\" is reserved for any party or dimension."},
        {"Add a new Dimension", "Name the new Dimension:", "Dimension4", "Tab\there",
         "A name may not contain a tab or a line break."},
        {"Add a new Dimension", "Name the new Dimension:", "Dimension4", "Social (2010)",
         "A dimension's name may not contain \"(\"."},
        {"Add a new Party", "Name the new Party:", "Party4", "Greens", "There is already a Party named \"Greens\"."},
        {"Add a new Portfolio", "Name the new Portfolio:", "Portfolio3", "Finance",
         "There is already a Portfolio named \"Finance\"."},
        {"Add a new Dimension", "Name the new Dimension:", "Dimension4", "Social",
         "There is already a Dimension named \"Social\"."},
        {"Add a new Legislature", "Name the new Legislature:", "Legislature4", "council",
         "There is already a Legislature named \"council\"."},
    };
    // The suggestion stays Party4 or Dimension4 from row to row, which shows that a failed add
    // uses up no number. Senate is current already, so the clicks add no lines before the prompt.
    for (const auto& row : rows) {
        if (row.typed == "Cancel")
            services.CancelPrompt();
        else
            services.Type(row.typed);
        Choose(*w.tree, senate, row.item);
        Lines expected{Prompt("Name It", row.prompt, row.shown, 127, row.typed)};
        if (!row.box.empty())
            expected.push_back("box [Error] " + row.box);
        EXPECT_EQ(NewLog(), expected) << row.typed;
    }
    EXPECT_EQ(Dump(*w.tree), before);
    EXPECT_FALSE(w.document.IsDirty()) << "a refused name marks nothing, not even a party's set-up";
}

// Renames one object of each named kind in turn, then tries names that must be refused. The
// objects are held by pointer, because a lookup by the old name would fail once the rename is
// done.
TEST_F(TreeCommandsTest, ARenameMovesTheNodeToItsSortedPlaceAndABadOrTakenNameIsRefused)
{
    Dimension* social = senate->dimensions.at("Social");
    Portfolio* justice = senate->portfolios.at("justice");
    // The rows build on each other, so Verdi appears in the later lists. Verdi lands before
    // liberals and Welfare before environment because capitals sort first. Social has a locus in
    // each of the three parties and one entry, in justice, so five lines are expected, its own
    // last.
    const struct {
        EditObject* object;
        std::string typed;
        Lines heard;
        const char* parent;
        std::string children;
    } rows[] = {
        {greens,
         "Verdi",
         {"notify ws 112 Party Verdi"},
         "Senate",
         "Economy|Social|environment|Labour|Verdi|liberals|Finance|justice"},
        {justice,
         "Justice",
         {"notify ws 109 Portfolio Justice"},
         "Senate",
         "Economy|Social|environment|Labour|Verdi|liberals|Finance|Justice"},
        // Its loci and jurisdiction entry are renamed with it.
        {social,
         "Welfare",
         {"notify ws 115 Locus Welfare", "notify ws 115 Locus Welfare", "notify ws 115 Locus Welfare",
          "notify ws 118 PtfDimension Welfare", "notify ws 106 Dimension Welfare"},
         "Senate",
         "Economy|Welfare|environment|Labour|Verdi|liberals|Finance|Justice"},
        {senate,
         "Bundesrat",
         {"notify ws 103 Legislature Bundesrat", "notify ws 119 Legislature Bundesrat"},
         nullptr,
         "Assembly|Bundesrat|council"},
    };
    for (const auto& row : rows) {
        // Read before the command, since the prompt shows the old name and the object carries the
        // new one afterwards.
        const std::string was = row.object->Name();
        services.Type(row.typed);
        Choose(*w.tree, row.object, "Rename");
        // If no prompt was logged, the search below ends at the end of the log and the whole of it
        // is erased, so the comparison fails instead of passing on leftovers.
        Lines heard = NewLog();
        // The click's own announcements come first.
        heard.erase(heard.begin(), std::find_if(heard.begin(), heard.end(),
                                                [](const std::string& line) { return line.rfind("prompt", 0) == 0; }));
        Lines expected{Prompt("Rename It", "Edit the name:", was, 510, row.typed)};
        expected.insert(expected.end(), row.heard.begin(), row.heard.end());
        EXPECT_EQ(heard, expected) << was;
        // Senate's node is looked up by its object and the row's parent serves only to tell it
        // from the top level, as the last row changes the name Senate itself.
        EXPECT_EQ(ChildLabels(row.parent ? w.tree->FindNode(senate) : w.tree->invisibleRootItem()), row.children);
    }
    EXPECT_EQ(ChildLabels(w.tree->FindNode(senate->parties.at("Labour"))), "Economy|Welfare|environment");
    // The entry's label follows the dimension's new name, though the portfolio itself was not
    // touched by that rename.
    EXPECT_EQ(ChildLabels(w.tree->FindNode(justice)), "Welfare");
    EXPECT_EQ(w.tree->SelectedObject(), senate) << "the rebuilt legislature stays selected";

    // The renames above have marked the document; clearing the mark lets the last check speak for
    // the refused names alone.
    w.document.SetDirty(false);
    const std::string before = Dump(*w.tree);
    // Looking up Verdi here works because a rename also moves the object to its new key in the
    // legislature's map. Each duplicate is the name of another object of the same kind.
    const struct {
        EditObject* object;
        std::string typed;
        std::string box;
    } refused[] = {
        {senate->parties.at("Verdi"), "Labour", "There is already a Party named \"Labour\"."},
        {justice, "Finance", "There is already a Portfolio named \"Finance\"."},
        {social, "Economy", "There is already a Dimension named \"Economy\"."},
        {senate, "Assembly", "There is already a Legislature named \"Assembly\"."},
        {social, "", "A name may not be empty."},
        {social, "*", "The name \"*\" is reserved for any party or dimension."},
        {justice, "Line\nbreak", "A name may not contain a tab or a line break."},
        {social, "Social (2010)", "A dimension's name may not contain \"(\"."},
        {senate, "Cancel", ""},
    };
    for (const auto& row : refused) {
        if (row.typed == "Cancel")
            services.CancelPrompt();
        else
            services.Type(row.typed);
        Choose(*w.tree, row.object, "Rename");
        const Lines heard = NewLog();
        // An ASSERT, since back() on an empty log would be undefined. The last line alone is
        // compared because a click may announce a new current party or portfolio before the
        // prompt.
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), row.box.empty() ? Prompt("Rename It", "Edit the name:", "Bundesrat", 510, "Cancel")
                                                : "box [Error] " + row.box);
    }
    EXPECT_EQ(Dump(*w.tree), before);
    EXPECT_FALSE(w.document.IsDirty());
}

// In Windows-1252 the accented letter is the single byte e9, which is not valid UTF-8 by itself;
// in UTF-8 it is c3 a9. Confirming the name as shown must not swap one form for the other, as that
// would be a change to the document.
TEST_F(TreeCommandsTest, AWindows1252NameConfirmedUnchangedKeepsItsBytesAndMarksNothing)
{
    Party* cafe = w.Leg("council")->parties.begin()->second;
    ASSERT_EQ(cafe->Name(), "Caf\xe9 Society");
    QtServices widgets;
    // The real Qt prompt takes the place of the scripted one, so that the name makes the trip
    // through a QString and back.
    InstallServices(&widgets);
    AnswerPromptWith(QString());
    Choose(*w.tree, cafe, "Rename");
    EXPECT_EQ(cafe->Name(), "Caf\xe9 Society");
    EXPECT_FALSE(w.document.IsDirty());

    // A name typed is kept as UTF-8.
    AnswerPromptWith(QString::fromUtf8("Caf\xc3\xa9 Soci\xc3\xa9t\xc3\xa9"));
    Choose(*w.tree, cafe, "Rename");
    // Put back before widgets goes out of scope, or the installed pointer would dangle. No ASSERT
    // may stand between the two calls, since its early return would skip this line.
    InstallServices(&services);
    EXPECT_EQ(cafe->Name(), "Caf\xc3\xa9 Soci\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(FromQt(w.tree->FindNode(cafe)->text(0)), "Caf\xc3\xa9 Soci\xc3\xa9t\xc3\xa9");
    EXPECT_TRUE(w.document.IsDirty());
    // The whole log is searched and holds one such line, for the typed name; the unchanged name
    // told the views of no rename.
    EXPECT_EQ(services.LinesStartingWith("notify ws 112"),
              Lines{"notify ws 112 Party Caf\xc3\xa9 Soci\xc3\xa9t\xc3\xa9"});
}

// Deletes from the leaves up to the legislature, and checks that neither the paste buffer nor the
// current legislature, party or portfolio keeps pointing at something that has gone.
TEST_F(TreeCommandsTest, DeleteTakesEachKindOutWithWhatHangsOnItAndDropsWhatPointedIntoIt)
{
    Party* labour = senate->parties.at("Labour");
    Locus* labourEconomy = labour->loci.begin()->second;
    // The order decides the last row: Labour's Economy locus and the whole of Greens are gone by
    // then, so Economy has one locus left, that of liberals, and one entry, in Finance. That makes
    // two lines before the dimension's own.
    const struct {
        EditObject* object;
        Lines heard;
        std::string children;
    } rows[] = {
        {labourEconomy, {"notify ws 114 Locus Economy"}, "Social|environment"},
        {finance->jurisdiction.at("environment"), {"notify ws 117 PtfDimension environment"}, "Economy"},
        {greens, {"notify ws 111 Party Greens"}, "Economy|Social|environment|Labour|liberals|Finance|justice"},
        {senate->portfolios.at("justice"),
         {"notify ws 108 Portfolio justice"},
         "Economy|Social|environment|Labour|liberals|Finance"},
        // A dimension takes its loci and jurisdiction entries along first.
        {senate->dimensions.at("Economy"),
         {"notify ws 114 Locus Economy", "notify ws 117 PtfDimension Economy", "notify ws 105 Dimension Economy"},
         "Social|environment|Labour|liberals|Finance"},
    };
    for (const auto& row : rows) {
        // Owner and name are read while the object still exists; after the command its pointer
        // serves only as the key for FindNode.
        EditObject* owner = row.object->Owner();
        const std::string name = row.object->Name();
        Choose(*w.tree, row.object, "Delete");
        Lines heard = NewLog();
        // Drops the lines about the current party and portfolio, whose codes begin with 12,
        // because the clicks cause them as well as the deletions.
        heard.erase(std::remove_if(heard.begin(), heard.end(),
                                   [](const std::string& line) { return line.rfind("notify ws 12", 0) == 0; }),
                    heard.end());
        EXPECT_EQ(heard, row.heard) << name;
        EXPECT_EQ(w.tree->FindNode(row.object), nullptr) << name;
        // A locus is checked under its party and a jurisdiction entry under its portfolio; the
        // other kinds hang directly under Senate.
        EXPECT_EQ(ChildLabels(w.tree->FindNode(owner == labour || owner == finance ? owner : senate)), row.children)
            << name;
    }
    EXPECT_EQ(ChildLabels(w.tree->FindNode(senate->parties.at("liberals"))), "Social|environment");
    EXPECT_EQ(ChildLabels(w.tree->FindNode(finance)), "");

    // The buffer is emptied when it holds what goes, and the legislature's "Paste" grays.
    Choose(*w.tree, labour, "Copy");
    // The buffer holds the object itself and not a copy, so a deletion has to empty it or the next
    // paste would use a dead pointer.
    EXPECT_EQ(pasteBuffer, labour);
    Choose(*w.tree, labour, "Delete");
    EXPECT_EQ(pasteBuffer, nullptr);
    // The popup's text lists its items with the grayed ones in brackets; the first 33 characters
    // reach exactly to the end of "(Paste)".
    EXPECT_EQ(Choose(*w.tree, senate, "").substr(0, 33), "Edit|Rename|Delete|-|Copy|(Paste)");

    // The current legislature, party and portfolio go with their legislature.
    ClickNode(*w.tree, senate->parties.at("liberals"));
    ClickNode(*w.tree, finance);
    NewLog();
    Choose(*w.tree, senate, "Delete");
    // The parties, dimensions and portfolios that go with Senate are not announced one by one: the
    // log has just the cleared portfolio and the legislature.
    EXPECT_EQ(NewLog(), (Lines{"notify ws 121 -", "notify ws 102 Legislature Senate"}));
    EXPECT_EQ(ChildLabels(w.tree->invisibleRootItem()), "Assembly|council");
    EXPECT_EQ(w.tree->CurrentLegislature(), nullptr);
    EXPECT_EQ(w.tree->CurrentParty(), nullptr);
    EXPECT_EQ(w.tree->CurrentPortfolio(), nullptr);
    // Run directly, without a node to click, because a click on a legislature would make it
    // current again. The test's pointers into Senate must not be used from here on.
    w.tree->RunCommand(CM_ADDPARTY);
    w.tree->RunCommand(CM_EXCLUDECABINETS);
    EXPECT_EQ(NewLog(), (Lines{"box [Error] Cannot add Party: No current Legislature",
                               "box [Error] Cannot add cabinet exclusions:\n No current Legislature"}));
    EXPECT_TRUE(w.document.IsDirty());
}

// The scripted dialogs write nothing, so what is seen here comes from the tree itself: what it
// announces after a dialog, which nodes it rebuilds, and what stays open and selected.
TEST_F(TreeCommandsTest, EditOpensTheDialogsAndTheEditedNodeIsRebuilt)
{
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    Choose(*w.tree, senate, "Edit");
    // The dialog line shows the values handed to the dialog; the two notifications come after it
    // has closed.
    EXPECT_EQ(NewLog(), (Lines{"dialog EditLegislature seats=60 fraction=0.5 constant=1 threshold=31 min=0 max=10 "
                               "metric=2 master=0 -> OK",
                               "notify ws 103 Legislature Senate", "notify ws 119 Legislature Senate"}));
    EXPECT_TRUE(w.tree->FindNode(senate)->isExpanded());
    EXPECT_EQ(w.tree->SelectedObject(), senate);

    // A locus's dialog is followed by the locus's and its party's notifications,
    // which collapse the party's node.
    Locus* locus = greens->loci.begin()->second;
    Choose(*w.tree, locus, "Edit");
    // No answer was scripted, so the dialog is cancelled, and yet both notifications follow. They
    // rebuild the nodes but do not mark the document.
    EXPECT_EQ(NewLog(), (Lines{"notify ws 120 Party Greens",
                               "dialog EditLocus party=Greens dimension=Economy position=3.00 salience=3.00 -> Cancel",
                               "notify ws 115 Locus Economy", "notify ws 112 Party Greens"}));
    EXPECT_FALSE(w.tree->FindNode(greens)->isExpanded());
    EXPECT_EQ(w.tree->SelectedObject(), nullptr) << "its locus is out of sight";
    EXPECT_FALSE(w.document.IsDirty());

    // The exclusion dialogs; only OK tells the views.
    services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
    Choose(*w.tree, senate, "Exclude Parties");
    Choose(*w.tree, senate, "Exclude Cabinets");
    // The scripted OK serves one dialog, so the second is cancelled and tells nobody. The first
    // line comes from the click on Senate, which ends Greens' turn as current party.
    EXPECT_EQ(NewLog(), (Lines{"notify ws 120 -", "dialog ExcludedParties -> OK", "notify ws 103 Legislature Senate",
                               "notify ws 119 Legislature Senate", "dialog ExcludedCabinets -> Cancel"}));
}

// Assembly is the document's master legislature (master=1 in its dialog line). The refusals are
// tried first, against an unchanged tree, then the commands that still work.
TEST_F(TreeCommandsTest, AMasterLegislatureRefusesEveryChangeButItsDialogsCopyAndANewLegislature)
{
    Party* blue = assembly->parties.at("Blue");
    Portfolio* interior = assembly->portfolios.at("Interior");
    ClickNode(*w.tree, assembly);
    // With a party in the buffer, "Paste" is refused because of the master and not for want of
    // something to paste.
    pasteBuffer = greens;
    NewLog();
    const std::string before = Dump(*w.tree, false);
    const struct {
        EditObject* object;
        const char* item;
    } refused[] = {
        {assembly, "Rename"},
        {assembly, "Delete"},
        {assembly, "Paste"},
        {assembly, "Add a new Party"},
        {assembly, "Add a new Portfolio"},
        {assembly, "Add a new Dimension"},
        {assembly->dimensions.at("Left-Right"), "Rename"},
        {assembly->dimensions.at("Left-Right"), "Delete"},
        {blue, "Rename"},
        {blue, "Delete"},
        {blue->loci.begin()->second, "Edit"},
        {blue->loci.begin()->second, "Delete"},
        {interior, "Rename"},
        {interior, "Delete"},
        {interior, "Add a Dimension"},
        {interior->jurisdiction.at("Left-Right"), "Delete"},
    };
    for (const auto& row : refused) {
        Choose(*w.tree, row.object, row.item);
        Lines heard = NewLog();
        heard.erase(std::remove_if(heard.begin(), heard.end(),
                                   [](const std::string& line) { return line.rfind("notify ws 12", 0) == 0; }),
                    heard.end());
        // The box is the one line left, so the refusal comes before a prompt, a question or a
        // dialog could open.
        EXPECT_EQ(heard, Lines{"box [Error] Cannot modify master object"}) << row.object->Name() << " " << row.item;
    }
    EXPECT_EQ(Dump(*w.tree, false), before);
    EXPECT_FALSE(w.document.IsDirty());

    // Its own dialog can clear the mark, and its exclusions can be edited.
    Choose(*w.tree, assembly, "Edit");
    Choose(*w.tree, assembly, "Exclude Parties");
    Choose(*w.tree, assembly, "Exclude Cabinets");
    Choose(*w.tree, blue, "Copy");
    // Copying reads the master without changing it, and Blue replaces the Greens put in the buffer
    // above.
    EXPECT_EQ(pasteBuffer, blue);
    services.CancelPrompt();
    Choose(*w.tree, assembly, "Add a new Legislature");
    Lines heard = NewLog();
    heard.erase(std::remove_if(heard.begin(), heard.end(),
                               [](const std::string& line) { return line.rfind("notify ws 12", 0) == 0; }),
                heard.end());
    // The unscripted dialogs are cancelled: the legislature's is still followed by its two
    // notifications, the exclusion dialogs by none. The prompt in the last line shows that a new
    // legislature is not refused, merely cancelled here.
    EXPECT_EQ(heard, (Lines{"dialog EditLegislature seats=100 fraction=0.5 constant=1 threshold=51 min=0 max=1 "
                            "metric=2 master=1 -> Cancel",
                            "notify ws 103 Legislature Assembly", "notify ws 119 Legislature Assembly",
                            "dialog ExcludedParties -> Cancel", "dialog ExcludedCabinets -> Cancel",
                            Prompt("Name It", "Name the new Legislature:", "Legislature4", 127, "Cancel")}));
}

// First takes the current legislature away from a second window and tries the commands that need
// one, then returns to the fixture's window for a missing portfolio, missing dimensions and pastes
// that do not fit.
TEST_F(TreeCommandsTest, WithoutACurrentLegislatureOrPortfolioTheCommandsSaySo)
{
    // A view before the tree that ends the announcement keeps the tree from
    // learning the current legislature.
    TreeWindow cut(services, "cut", "parliaments.sav", false);
    Legislature* house = cut.Leg("Senate");
    ClickNode(*cut.tree, house);
    // The rest of this half rests on it, so the test stops here if the tree did learn of the
    // legislature.
    ASSERT_EQ(cut.tree->CurrentLegislature(), nullptr);
    NewLog();
    for (const char* item :
         {"Add a new Party", "Add a new Portfolio", "Add a new Dimension", "Exclude Parties", "Exclude Cabinets"})
        Choose(*cut.tree, house, item);
    EXPECT_EQ(services.LinesStartingWith("box"),
              (Lines{"box [Error] Cannot add Party: No current Legislature",
                     "box [Error] Cannot add Portfolio: No current Legislature",
                     "box [Error] Cannot add Dimension: No current Legislature",
                     "box [Error] Cannot edit party exclusions:\n No current Legislature",
                     "box [Error] Cannot add cabinet exclusions:\n No current Legislature"}));
    // The missing legislature is noticed before a name is asked for.
    EXPECT_EQ(services.LinesStartingWith("prompt"), Lines{});

    // A portfolio of a legislature without dimensions; no portfolio; nothing to paste.
    services.Type("Empty");
    Choose(*w.tree, senate, "Add a new Legislature");
    Legislature* empty = w.Leg("Empty");
    services.Type("Budget");
    Choose(*w.tree, empty, "Add a new Portfolio");
    // Empty has no dimensions to offer, so the command ends in a box and not in a pick.
    Choose(*w.tree, empty->portfolios.at("Budget"), "Add a Dimension");
    ClickNode(*w.tree, senate->dimensions.at("Social"));
    // Run directly while a dimension is selected, so that no portfolio is current; the paste after
    // it meets an empty buffer.
    w.tree->RunCommand(CM_ADDPTFDIMENSION);
    w.tree->RunCommand(CM_PASTEOBJECT);
    // The buffer is set by hand to a kind the target cannot take: a locus for a legislature here,
    // then a party for a portfolio.
    pasteBuffer = greens->loci.begin()->second;
    ClickNode(*w.tree, senate);
    w.tree->RunCommand(CM_PASTEOBJECT);
    pasteBuffer = greens;
    ClickNode(*w.tree, finance);
    w.tree->RunCommand(CM_PASTEOBJECT);
    const Lines boxes = services.LinesStartingWith("box");
    // The log still holds the five boxes checked above, so the comparison starts after them; a box
    // added in the first half moves this offset.
    EXPECT_EQ(
        Lines(boxes.begin() + 5, boxes.end()),
        (Lines{"box [Error] Cannot add Dimension to Portfolio: No dimensions in Legislature",
               "box [Error] Cannot add Dimension to Portfolio: No current Portfolio",
               "box [Error] Nothing in paste buffer, cannot paste", "box [Error] Cannot add a Locus to a Legislature.",
               "box [Error] Cannot add a Party to a Portfolio."}));
}

// Uses the real edit forms in place of scripted answers, so values typed into their fields travel
// through the form into the model and on to the tree.
TEST_F(TreeCommandsTest, TheRegisteredEditFormsOpenFromThePopupsAndWhatTheyWriteReachesTheNodes)
{
    FormServices forms(services);
    // Set up before Choose, which does not return until the modal form has been closed by this
    // action.
    WhenModalShows("editLegislature", [](QWidget* form) {
        TypeOver(Control<QLineEdit>(form, "rangeMaxEdit"), "20");
        Click(Control<QPushButton>(form, "okButton"));
    });
    Choose(*w.tree, senate, "Edit");
    EXPECT_EQ(senate->rangeMax, 20);
    // The two pairs before the form line are told while the form is still open; the pair after it
    // is the one that also follows a scripted dialog.
    EXPECT_EQ(NewLog(), (Lines{"notify ws 103 Legislature Senate", "notify ws 119 Legislature Senate",
                               "notify ws 103 Legislature Senate", "notify ws 119 Legislature Senate",
                               "form EditLegislature seats=60 fraction=0.5 constant=1 threshold=31 min=0 max=20 "
                               "metric=2 master=0 -> OK",
                               "notify ws 103 Legislature Senate", "notify ws 119 Legislature Senate"}));
    EXPECT_TRUE(w.tree->FindNode(senate)->isExpanded());

    Locus* locus = greens->loci.begin()->second;
    WhenModalShows("editLocus", [](QWidget* form) {
        TypeOver(Control<QLineEdit>(form, "positionEdit"), "5");
        Click(Control<QPushButton>(form, "okButton"));
    });
    Choose(*w.tree, locus, "Edit");
    // Positions are stored as a share of the range and shown in its units: with the range now 0 to
    // 20, a typed 5 is kept as 5 / 20 = 0.25. The untouched salience, shown as 3.00 when the
    // maximum was 10, reads 6.00 for the same reason.
    EXPECT_EQ(locus->position, 0.25);
    EXPECT_EQ(NewLog(), (Lines{"notify ws 120 Party Greens",
                               "form EditLocus party=Greens dimension=Economy position=5 salience=6.00 -> OK",
                               "notify ws 115 Locus Economy", "notify ws 112 Party Greens"}));
    EXPECT_TRUE(w.document.IsDirty());
}
