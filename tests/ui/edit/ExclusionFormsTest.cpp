// The exclusion forms and their choosers driven with keys and the mouse: entries added and removed, OK and Cancel,
// refusals.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "model/ModelFixture.h"
#include "ui/edit/ExclusionForms.h"
#include "ui/edit/FormDriving.h"
#include "ui/forms/InputDialogs.h"
#include "ui/support/WidgetTexts.h"

namespace {

// Clicks the row with that text.
void ClickRow(QListWidget* list, const QString& text)
{
    // Matches the whole text, so "Centre" does not also find a longer row that contains it. The
    // ASSERT leaves only this helper; the calling test goes on.
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // Rows are not widgets of their own. The click goes to the viewport, at a point in the
    // coordinates that visualItemRect() uses.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    Settle();
}

void DoubleClickRow(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // Worked out before the first click, because a double click in the party choosers moves the
    // row to the other list.
    const QPoint at = list->visualItemRect(found.front()).center();
    // A real double click begins with an ordinary click, so both events are sent to the same
    // point.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    Settle();
}

// OK or Cancel of a chooser.
QPushButton* ChooserButton(const QWidget* chooser, QDialogButtonBox::StandardButton which)
{
    // The standard buttons are reached through their box and their role, not by an object name. A
    // missing box gives null.
    const auto* buttons = Control<QDialogButtonBox>(chooser, "buttons");
    return buttons ? buttons->button(which) : nullptr;
}

// A cabinet chooser's rows' choosers, from the top.
QList<QComboBox*> RowChoosers(const QWidget* chooser)
{
    // The row choosers share one object name, and the order in which they are found need not be
    // their order on screen. Sorting by y() puts the top row first. As y() is measured from the
    // parent widget, this holds as long as the choosers have the same parent.
    QList<QComboBox*> choosers = chooser->findChildren<QComboBox*>("partyChooser");
    std::stable_sort(choosers.begin(), choosers.end(),
                     [](const QComboBox* a, const QComboBox* b) { return a->y() < b->y(); });
    return choosers;
}

// Picks the item of that text in a row's chooser with the keyboard, as a user would.
void Choose(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    const int target = combo->findText(text);
    // Without this check a missing text, with index -1, would skip the loop and leave the first
    // item chosen.
    ASSERT_GE(target, 0) << text.toStdString();
    // Home gives a fixed start even when nothing is chosen yet. From there the index is the number
    // of Down presses: in "*", Centre, Left, Right it takes three to reach "Right".
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < target; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), text);
}

// Tests that call the legislature's dialog methods also get the record and the notification; those
// that build a form themselves see only the form's own effects.
class ExclusionFormTest : public ModelTest {
  protected:
    void SetUp() override { Build(); }

    // The exclusion forms name their list exclusionList, hence the default. The party chooser has
    // two lists, which must be asked for by name.
    QListWidget* List(const QWidget* form, const char* name = "exclusionList")
    {
        return Control<QListWidget>(form, name);
    }
    QPushButton* Button(const QWidget* form, const char* name) { return Control<QPushButton>(form, name); }
};

} // namespace

TEST_F(ExclusionFormTest, PartySetAddedThroughTheChooserRemovedAndWrittenOnOk)
{
    FormServices forms(services);
    // A set stored beforehand, so that the form opens with a row and the removal below has an old
    // entry to take out.
    partySet before;
    before.insert(centre);
    leg->AddExcludedPartySet(before);
    Quiet();

    WhenModalShows("excludedParties", [this](QWidget* form) {
        EXPECT_EQ(form->windowTitle(), "Edit Excluded Party Sets");
        EXPECT_EQ(Items(List(form)), QStringList{"Centre"});
        EXPECT_FALSE(Button(form, "removeButton")->isEnabled()) << "nothing is selected";
        EXPECT_EQ(Button(form, "newButton")->text(), "&New Exclusion");
        EXPECT_EQ(Button(form, "removeButton")->text(), "&Remove Exclusion");

        // Registered inside the outer handler and before New is clicked, since that click does not
        // return until the chooser has closed.
        WhenModalShows("selectPartySet", [this](QWidget* chooser) {
            EXPECT_EQ(chooser->windowTitle(), "Select a Party Set for Exclusion");
            QListWidget* out = List(chooser, "notInSetList");
            QListWidget* in = List(chooser, "inSetList");
            // Centre is offered although it is already excluded on its own; the chooser lists all
            // parties and not just the unused ones.
            EXPECT_EQ(Items(out), (QStringList{"Centre", "Left", "Right"}));
            // OK with no party chosen is refused.
            Click(ChooserButton(chooser, QDialogButtonBox::Ok));
            EXPECT_TRUE(chooser->isVisible());
            EXPECT_EQ(Log(), Lines{"box [Error] Choose at least one party before exiting"});
            Quiet();
            // Parties move in both ways, by button and by double click. Right is added, taken out
            // again and put back, so the set handed over is Left and Right.
            ClickRow(out, "Right");
            Click(Button(chooser, "addButton"));
            DoubleClickRow(out, "Left");
            // Right was added first, yet Left is listed first: the rows are not in the order of
            // adding.
            EXPECT_EQ(Items(in), (QStringList{"Left", "Right"}));
            EXPECT_EQ(Items(out), QStringList{"Centre"});
            DoubleClickRow(in, "Right");
            ClickRow(out, "Right");
            Click(Button(chooser, "addButton"));
            EXPECT_EQ(Items(out), QStringList{"Centre"});
            Click(ChooserButton(chooser, QDialogButtonBox::Ok));
        });
        Click(Button(form, "newButton"));
        // Heaviest party first.
        EXPECT_EQ(Items(List(form)), (QStringList{"Centre", "Left, Right"}));

        // A set chosen again changes nothing: one row, one stored set.
        WhenModalShows("selectPartySet", [this](QWidget* chooser) {
            // Picked in the order Right, Left, while the first pass ended with Right added last.
            // The order of picking must not make it a different set.
            DoubleClickRow(List(chooser, "notInSetList"), "Right");
            DoubleClickRow(List(chooser, "notInSetList"), "Left");
            QTest::keyClick(chooser, Qt::Key_Return);
        });
        Click(Button(form, "newButton"));
        EXPECT_EQ(Items(List(form)), (QStringList{"Centre", "Left, Right"}));

        // Cancel in the chooser adds nothing.
        WhenModalShows("selectPartySet", [](QWidget* chooser) {
            DoubleClickRow(Control<QListWidget>(chooser, "notInSetList"), "Right");
            QTest::keyClick(chooser, Qt::Key_Escape);
        });
        Click(Button(form, "newButton"));
        EXPECT_EQ(List(form)->count(), 2);

        // Takes out the entry that was there before the form opened, so OK must remove a stored
        // set as well as add the new one.
        ClickRow(List(form), "Centre");
        Click(Button(form, "removeButton"));
        EXPECT_EQ(Items(List(form)), QStringList{"Left, Right"});
        // The selection goes with the removed row, and the button is off again until another row
        // is chosen.
        EXPECT_FALSE(Button(form, "removeButton")->isEnabled());
        EXPECT_TRUE(Log().empty());
        EXPECT_FALSE(doc.IsDirty()) << "nothing reaches the legislature before OK";
        Click(Button(form, "okButton"));
    });
    // Returns once the handler above has run through and OK has closed the form, so the checks
    // below see the final state.
    leg->ExcludePartiesDialog();

    partySet pair;
    pair.insert(left);
    pair.insert(right);
    EXPECT_EQ(leg->excludedPartySets, partySetSet{pair});
    EXPECT_TRUE(doc.IsDirty());
    // One announcement covers the whole edit, however many entries were added or removed in
    // between.
    EXPECT_EQ(Log(), (Lines{"form ExcludedParties [Left, Right] -> OK", "notify v 103 Legislature Parl"}));
}

TEST_F(ExclusionFormTest, CancelLeavesTheLegislatureUntouched)
{
    FormServices forms(services);
    partySet pair;
    pair.insert(left);
    pair.insert(right);
    leg->AddExcludedPartySet(pair);
    leg->AddExcludedCabinet(Cabinet{{finance, left}, {interior, right}});
    Quiet();
    // Copies, not references, so the comparison at the end is with the state before either dialog.
    const auto sets = leg->excludedPartySets;
    const auto cabinets = leg->excludedCabinets;

    WhenModalShows("excludedParties", [this](QWidget* form) {
        // One entry is removed and another added, so that Cancel has both kinds of change to throw
        // away.
        ClickRow(List(form), "Left, Right");
        Click(Button(form, "removeButton"));
        WhenModalShows("selectPartySet", [](QWidget* chooser) {
            DoubleClickRow(Control<QListWidget>(chooser, "notInSetList"), "Centre");
            QTest::keyClick(chooser, Qt::Key_Return);
        });
        Click(Button(form, "newButton"));
        EXPECT_EQ(Items(List(form)), QStringList{"Centre"});
        Click(Button(form, "cancelButton"));
    });
    leg->ExcludePartiesDialog();
    WhenModalShows("excludedCabinets", [this](QWidget* form) {
        ClickRow(List(form), "(Finance:Lt, Interior:Rt)");
        Click(Button(form, "removeButton"));
        EXPECT_EQ(List(form)->count(), 0);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    leg->ExcludeCabinetsDialog();

    EXPECT_EQ(leg->excludedPartySets, sets);
    EXPECT_EQ(CabinetText(leg->excludedCabinets.front()), CabinetText(cabinets.front()));
    EXPECT_EQ(leg->excludedCabinets.size(), 1u);
    EXPECT_FALSE(doc.IsDirty());
    // The records show the lists as they stood when Cancel was pressed. Unlike Edit() of the
    // legislature, these dialogs announce nothing after Cancel.
    EXPECT_EQ(Log(), (Lines{"form ExcludedParties [Centre] -> Cancel", "form ExcludedCabinets -> Cancel"}))
        << "no notification after Cancel";
}

TEST_F(ExclusionFormTest, CabinetChooserOffersAnyPartyAndRefusesAPortfolioLeftOpen)
{
    // The request is held by the test so that its working list can be compared with the rows while
    // the form is open.
    ExcludedCabinetsRequest request(leg.get());
    ui::ExcludedCabinetsForm form(request);
    Open(form);
    EXPECT_EQ(form.windowTitle(), "Edit Excluded Cabinets");

    WhenModalShows("selectExcludedCabinet", [this](QWidget* chooser) {
        EXPECT_EQ(chooser->windowTitle(), "Select a Cabinet for Exclusion");
        // Rows for the portfolios with a jurisdiction, in name order; none chosen.
        const QList<QComboBox*> rows = RowChoosers(chooser);
        // An ASSERT, since rows[0] and rows[1] are read next. Portfolios without a dimension get
        // no row.
        ASSERT_EQ(rows.size(), 2) << "Defence holds no dimension";
        // These two locals hide the fixture's portfolios of the same names, but only inside this
        // handler. The checks after OK use the portfolios again.
        QComboBox* finance = rows[0];
        QComboBox* interior = rows[1];
        EXPECT_EQ(Items(finance), (QStringList{"*", "Centre", "Left", "Right"}));
        // No choice, index -1, is kept apart from "*", which is an item like the parties. That is
        // how OK can refuse an open row and still accept any party.
        EXPECT_EQ(finance->currentIndex(), -1);
        EXPECT_EQ(interior->currentIndex(), -1);
        Choose(finance, "*");
        Click(ChooserButton(chooser, QDialogButtonBox::Ok));
        EXPECT_TRUE(chooser->isVisible());
        // Finance is set to "*" and raises no objection; the refusal is about Interior, which is
        // still open.
        EXPECT_EQ(Log(), Lines{"box [Error] Assign all portfolios before exiting"});
        Quiet();
        Choose(interior, "Right");
        Click(ChooserButton(chooser, QDialogButtonBox::Ok));
    });
    Click(Button(&form, "newButton"));
    EXPECT_EQ(Items(List(&form)), QStringList{"(Finance:*, Interior:Rt)"});

    // The same cabinet chosen twice is stored and listed once; removing its row removes it.
    for (int i = 0; i < 2; ++i) {
        WhenModalShows("selectExcludedCabinet", [](QWidget* chooser) {
            for (QComboBox* row : RowChoosers(chooser))
                Choose(row, "Left");
            QTest::keyClick(chooser, Qt::Key_Return);
        });
        Click(Button(&form, "newButton"));
    }
    EXPECT_EQ(Items(List(&form)), (QStringList{"(Finance:*, Interior:Rt)", "(Finance:Lt, Interior:Lt)"}));
    // The working list is counted as well as the rows. A duplicate hidden only in the display
    // would stay behind when its row is removed.
    EXPECT_EQ(request.workingCabinets.size(), 2u);
    ClickRow(List(&form), "(Finance:Lt, Interior:Lt)");
    Click(Button(&form, "removeButton"));
    EXPECT_EQ(Items(List(&form)), QStringList{"(Finance:*, Interior:Rt)"});
    EXPECT_EQ(request.workingCabinets.size(), 1u);
    Click(Button(&form, "okButton"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // An ASSERT, because front() below needs an entry.
    ASSERT_EQ(leg->excludedCabinets.size(), 1u);
    // "*" is stored as the wildcard party and not as a missing entry.
    EXPECT_EQ(leg->excludedCabinets.front().PartyFor(finance), wildcardParty);
    EXPECT_EQ(leg->excludedCabinets.front().PartyFor(interior), right);
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_TRUE(Log().empty());
}

// The mark that makes the legislature form refuse new values does not apply to the exclusions, so
// no box may appear in either log.
TEST_F(ExclusionFormTest, MasterLegislatureExclusionsAreEditedWithoutARefusal)
{
    FormServices forms(services);
    leg->SetMaster(true);
    WhenModalShows("excludedParties", [](QWidget* form) {
        WhenModalShows("selectPartySet", [](QWidget* chooser) {
            DoubleClickRow(Control<QListWidget>(chooser, "notInSetList"), "Left");
            QTest::keyClick(chooser, Qt::Key_Return);
        });
        Click(Control<QPushButton>(form, "newButton"));
        QTest::keyClick(form, Qt::Key_Return);
    });
    leg->ExcludePartiesDialog();
    EXPECT_EQ(leg->excludedPartySets.size(), 1u);
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(Log(), (Lines{"form ExcludedParties [Left] -> OK", "notify v 103 Legislature Parl"}));
    // Clears the mark the party sets left on the document, so the next check shows that OK alone
    // sets it.
    Quiet();
    // OK without a change still hands the list over and announces it.
    WhenModalShows("excludedCabinets", [](QWidget* form) { QTest::keyClick(form, Qt::Key_Return); });
    leg->ExcludeCabinetsDialog();
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(Log(), (Lines{"form ExcludedCabinets -> OK", "notify v 103 Legislature Parl"}));
}

// One name is the beginning of the other, so removing the first row also shows that the right set
// goes and not the one that merely looks similar.
TEST_F(ExclusionFormTest, RowsOfWindows1252NamesAreShownAndRemovable)
{
    Party* cafe = AddParty("Caf\xe9", 10);
    Party* cafe2 = AddParty("Caf\xe9 Noir", 10);
    partySet one;
    one.insert(cafe);
    partySet two;
    two.insert(cafe2);
    leg->AddExcludedPartySet(one);
    leg->AddExcludedPartySet(two);
    Quiet();
    ExcludedPartiesRequest request(leg.get());
    ui::ExcludedPartiesForm form(request);
    Open(form);
    const QString shown = QString::fromUtf8("Caf\xc3\xa9");
    EXPECT_EQ(Items(List(&form)), (QStringList{shown, shown + " Noir"}));
    ClickRow(List(&form), shown);
    // Removes the set of the first party, which is then chosen again, so the final sets must equal
    // the original two.
    Click(Button(&form, "removeButton"));
    EXPECT_EQ(Items(List(&form)), QStringList{shown + " Noir"});
    // The chooser shows such names too, and picks the party itself.
    WhenModalShows("selectPartySet", [&](QWidget* chooser) {
        DoubleClickRow(Control<QListWidget>(chooser, "notInSetList"), shown);
        QTest::keyClick(chooser, Qt::Key_Return);
    });
    Click(Button(&form, "newButton"));
    Click(Button(&form, "okButton"));
    // The sets hold the parties themselves, so equality means that the chooser returned the same
    // party object and not just one with a matching text.
    EXPECT_EQ(leg->excludedPartySets, (partySetSet{one, two}));
    EXPECT_EQ(cafe->Name(), "Caf\xe9");
}

TEST_F(ExclusionFormTest, ManyPortfoliosScrollInTheCabinetChooser)
{
    for (int i = 0; i < 30; ++i) {
        // Numbers from 10 to 39 all have two digits, so sorting by name keeps them in numeric
        // order.
        const std::string number = std::to_string(10 + i);
        // Each portfolio gets a dimension of its own, because one without a jurisdiction would
        // have no row in the chooser.
        AddDimension("D" + number);
        AddPortfolio("P" + number, {"D" + number});
    }
    // Set at the end of the handler. It stays false if the chooser never opens or an ASSERT leaves
    // the handler early, and the test then fails.
    bool checked = false;
    WhenModalShows("selectExcludedCabinet", [&checked](QWidget* chooser) {
        auto* rows = Control<QScrollArea>(chooser, "rows");
        // The window must stay below 600 in height, so with 32 rows the scroll bar has to have
        // some way to go.
        EXPECT_LT(chooser->height(), 600);
        EXPECT_GT(rows->verticalScrollBar()->maximum(), 0);
        // The last row is reached with Tab and scrolled into sight.
        const QList<QComboBox*> choosers = RowChoosers(chooser);
        // The 30 added here and the fixture's Finance and Interior.
        ASSERT_EQ(choosers.size(), 32);
        EXPECT_EQ(QApplication::focusWidget(), choosers.front());
        // From the first of 32 choosers to the last takes 31 Tabs, provided the Tab order stops at
        // nothing in between.
        for (int i = 0; i < 31; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), choosers.back());
        // A widget scrolled fully out of its area has an empty visible region even though it has
        // the focus, so the focus check alone would not be enough.
        EXPECT_FALSE(choosers.back()->visibleRegion().isEmpty()) << "the focused row is scrolled into sight";
        checked = true;
        QTest::keyClick(chooser, Qt::Key_Escape);
    });
    // Starts empty and must still be empty after Escape: a cancelled chooser returns false and
    // leaves the caller's cabinet as it was.
    Cabinet cabinet;
    EXPECT_FALSE(ui::AskExcludedCabinet(nullptr, *leg, cabinet));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(cabinet.empty());
}
