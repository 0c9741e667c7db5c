// The input dialogs on the three parties, driven with key and mouse events: what they offer, refuse and answer.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "model/Legislature.h"
#include "ui/forms/InputDialogs.h"
#include "ui/support/DialogDriving.h"

using InputDialogsTest = ThreePartiesFormsTest;

// Rows of the portfolios with a jurisdiction in name order, every party in
// each chooser, none chosen; a refused OK keeps the choices.
TEST_F(InputDialogsTest, StatusQuoRefusesAMissingPortfolioAndKeepsTheChoices)
{
    // Stays empty until the dialog is accepted; AskStatusQuoCabinet fills it through its last
    // argument.
    Cabinet chosen;
    // The handler is set up before the Ask call below, because that call does not return until the
    // dialog is closed. A failing ASSERT in here returns from the lambda alone, not from the test
    // body.
    WhenDialogShows([&](QDialog* dialog) {
        ASSERT_EQ(dialog->windowTitle(), QString("Select a Cabinet"));
        ASSERT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        ASSERT_TRUE(HasLabel(dialog, "Give this Portfolio:") && HasLabel(dialog, "To this Party:"));
        ASSERT_EQ(Texts(InReadingOrder(dialog->findChildren<QLabel*>("portfolioLabel"))),
                  QStringList({"Finance", "Interior"}));
        // Reading order makes choosers[0] the Finance row and choosers[1] the Interior row,
        // matching the labels checked above. The index checks below rest on this.
        const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
        ASSERT_EQ(choosers.size(), 2);
        for (QComboBox* chooser : choosers) {
            ASSERT_EQ(Items(chooser), QStringList({"Christian Democrats", "Greens", "Liberal"}));
            ASSERT_EQ(chooser->currentIndex(), -1);
        }
        // A prefix is enough to pick an entry: "Gr" selects "Greens". The second row is filled
        // first, so that the first one is still missing when OK is clicked.
        Choose(choosers[1], "Gr");
        Click(OkOf(dialog));
        ASSERT_TRUE(dialog->isVisible());
        // The error box goes to the scripted services, which log it as one line instead of showing
        // it. The handler can therefore go on with the same dialog straight after the refused OK.
        ASSERT_EQ(QString::fromStdString(services->LogText()),
                  QString("box [Error] Assign all portfolios before exiting\n"));
        ASSERT_EQ(choosers[1]->currentText(), QString("Greens"));
        ASSERT_EQ(choosers[0]->currentIndex(), -1);
        // With "Chr" selecting Christian Democrats both rows have a party, so this OK closes the
        // dialog and lets the Ask call return true.
        Choose(choosers[0], "Chr");
        Click(OkOf(dialog));
    });
    ASSERT_TRUE(ui::AskStatusQuoCabinet(nullptr, *legislature->get(), chosen));
    ASSERT_EQ(chosen.size(), std::size_t(2));
    // The result is keyed by the legislature's own portfolio and party objects, so these
    // comparisons are by pointer and not by name.
    ASSERT_EQ(chosen.PartyFor(legislature->get()->portfolios.at("Finance")),
              legislature->get()->parties.at("Christian Democrats"));
    ASSERT_EQ(chosen.PartyFor(legislature->get()->portfolios.at("Interior")), legislature->get()->parties.at("Greens"));
}

TEST_F(InputDialogsTest, CancelledCabinetGivesNothing)
{
    // Shared by both cancelled dialogs, so the last check also shows that the second one added
    // nothing.
    Cabinet chosen;
    WhenDialogShows([&](QDialog* dialog) {
        const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
        // Both rows get Liberal, a complete cabinet that OK would accept. That way the empty
        // result is due to Escape and not to a missing choice.
        Choose(choosers[0], "L");
        Choose(choosers[1], "L");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ASSERT_FALSE(ui::AskStatusQuoCabinet(nullptr, *legislature->get(), chosen));
    ASSERT_TRUE(chosen.empty());
    // The other way out: the Cancel button instead of Escape, on the exclusion dialog and with
    // nothing chosen.
    WhenDialogShows([&](QDialog* dialog) { Click(CancelOf(dialog)); });
    ASSERT_FALSE(ui::AskExcludedCabinet(nullptr, *legislature->get(), chosen));
    ASSERT_TRUE(chosen.empty());
}

TEST_F(InputDialogsTest, ExcludedCabinetOffersTheWildcard)
{
    Cabinet chosen;
    WhenDialogShows([&](QDialog* dialog) {
        ASSERT_EQ(dialog->windowTitle(), QString("Select a Cabinet for Exclusion"));
        ASSERT_TRUE(HasLabel(dialog, "Exclude a Cabinet,"));
        ASSERT_TRUE(HasLabel(dialog, "Giving this Portfolio:") && HasLabel(dialog, "To this Party:"));
        const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
        // The same parties as in the status quo dialog plus "*", which comes first because its
        // byte value is below that of the letters.
        ASSERT_EQ(Items(choosers[0]), QStringList({"*", "Christian Democrats", "Greens", "Liberal"}));
        Choose(choosers[0], "*");
        Choose(choosers[1], "Li");
        Click(OkOf(dialog));
    });
    ASSERT_TRUE(ui::AskExcludedCabinet(nullptr, *legislature->get(), chosen));
    // "*" comes back as the wildcardParty value, not as an entry of the legislature's parties, so
    // it has to be compared with that constant.
    ASSERT_EQ(chosen.PartyFor(legislature->get()->portfolios.at("Finance")), wildcardParty);
    ASSERT_EQ(chosen.PartyFor(legislature->get()->portfolios.at("Interior")),
              legislature->get()->parties.at("Liberal"));
}

// The filter takes digits, "," and "." (and "-" where the range is
// negative) up to four characters; OK refuses a comma instead of cutting it.
TEST_F(InputDialogsTest, OffLatticeRefusesACommaAndTakesAMinusWhereTheRangeAllows)
{
    nPoint point;
    WhenDialogShows([&](QDialog* dialog) {
        ASSERT_EQ(dialog->windowTitle(), QString());
        ASSERT_TRUE(HasLabel(dialog, "Enter a position value for each dimension."));
        ASSERT_TRUE(HasLabel(dialog, "Position:") && HasLabel(dialog, "Dimension:"));
        ASSERT_EQ(Texts(InReadingOrder(dialog->findChildren<QLabel*>("dimensionLabel"))),
                  QStringList({"Economy", "Security"}));
        const QList<QLineEdit*> fields = InReadingOrder(dialog->findChildren<QLineEdit*>("positionField"));
        ASSERT_EQ(fields.size(), 2);
        // Typed key by key, so each character is accepted or dropped by itself. The range here
        // starts at 0, so the minus is dropped while the rest goes in, leaving "0,6".
        QTest::keyClicks(fields[0], "-0,6");
        ASSERT_EQ(fields[0]->text(), QString("0,6"));
        // Two different refusals in one string: "x" is not an allowed character, and "9" would be
        // the fifth character after "0.25".
        QTest::keyClicks(fields[1], "0.25x9");
        ASSERT_EQ(fields[1]->text(), QString("0.25"));
        Click(OkOf(dialog));
        ASSERT_TRUE(dialog->isVisible());
        // The comma gets past the field's filter but not past the reading of the number on OK, and
        // the box quotes the text as it was typed.
        ASSERT_EQ(QString::fromStdString(services->LogText()),
                  QString("box [Error] \"0,6\" is not a number, Dimension \"Economy\".\n"));
        // The selection makes the next keys replace "0,6"; without it they would be added to the
        // text that is already there.
        fields[0]->selectAll();
        QTest::keyClicks(fields[0], "0.6");
        // Return in a field works as OK does: it accepts the dialog and ends the Ask call.
        QTest::keyClick(fields[0], Qt::Key_Return);
    });
    ASSERT_TRUE(ui::AskOffLatticePoint(nullptr, *legislature->get(), point));
    ASSERT_EQ(point.size(), std::size_t(2));
    // A position is stored as a fraction of the range. The range is 0 to 1 here, so 0.6 and 0.25
    // come back unchanged; the next test uses a range where the two differ.
    ASSERT_DOUBLE_EQ(point.at(legislature->get()->dimensions.at("Economy"))->position, 0.6);
    ASSERT_DOUBLE_EQ(point.at(legislature->get()->dimensions.at("Security"))->position, 0.25);
    // The dialog has no field for the salience; each entered position gets the full weight of 1.
    ASSERT_DOUBLE_EQ(point.at(legislature->get()->dimensions.at("Security"))->salience, 1.0);
}

TEST_F(InputDialogsTest, OffLatticeOnARangeFromMinusOne)
{
    // Lowers the bottom of the range before the dialog is opened; the top stays at 1, as the box
    // text below shows.
    legislature->get()->rangeMin = -1;
    nPoint point;
    WhenDialogShows([&](QDialog* dialog) {
        const QList<QLineEdit*> fields = InReadingOrder(dialog->findChildren<QLineEdit*>("positionField"));
        QTest::keyClicks(fields[0], "-0.5");
        ASSERT_EQ(fields[0]->text(), QString("-0.5"));
        // The filter looks at characters and length, not at the value, so "-2" can be typed and is
        // refused by the range check on OK.
        QTest::keyClicks(fields[1], "-2");
        Click(OkOf(dialog));
        ASSERT_EQ(QString::fromStdString(services->LogText()),
                  QString("box [Error] Value -2 out of range, Dimension \"Security\".\nValid range is -1 to 1.\n"));
        ASSERT_TRUE(dialog->isVisible());
        // An empty field has its own message, different from the one for text that is not a
        // number.
        fields[1]->clear();
        Click(OkOf(dialog));
        // The log keeps the earlier box too, so just the last entry is compared. A single entry
        // has no line end; LogText adds it.
        ASSERT_EQ(services->log.back(), std::string("box [Error] Need a value for Dimension \"Security\""));
        // The upper end of the range belongs to it: 1 is accepted and becomes the position 1.0.
        QTest::keyClicks(fields[1], "1");
        Click(OkOf(dialog));
    });
    ASSERT_TRUE(ui::AskOffLatticePoint(nullptr, *legislature->get(), point));
    // The typed -0.5 lies a quarter of the way from -1 to 1: (-0.5 + 1) / 2 = 0.25. In the same
    // way 1 gives (1 + 1) / 2 = 1.0.
    ASSERT_DOUBLE_EQ(point.at(legislature->get()->dimensions.at("Economy"))->position, 0.25);
    ASSERT_DOUBLE_EQ(point.at(legislature->get()->dimensions.at("Security"))->position, 1.0);

    // A fresh point, to show that a value typed before Cancel does not reach the caller.
    nPoint untouched;
    WhenDialogShows([&](QDialog* dialog) {
        QTest::keyClicks(InReadingOrder(dialog->findChildren<QLineEdit*>("positionField"))[0], "0.5");
        Click(CancelOf(dialog));
    });
    ASSERT_FALSE(ui::AskOffLatticePoint(nullptr, *legislature->get(), untouched));
    ASSERT_TRUE(untouched.empty());
}

// Moves by double click and by the buttons; OK refuses an empty set.
TEST_F(InputDialogsTest, PartySetMovesPartiesAndRefusesAnEmptySet)
{
    partySet chosen;
    WhenDialogShows([&](QDialog* dialog) {
        ASSERT_EQ(dialog->windowTitle(), QString("Select a Party Set for Exclusion"));
        ASSERT_TRUE(HasLabel(dialog, "Select a set of Parties to be excluded"));
        ASSERT_TRUE(HasLabel(dialog, "Not in this exclusion set:") && HasLabel(dialog, "In this exclusion set:"));
        auto* notInSet = dialog->findChild<QListWidget*>("notInSetList");
        auto* inSet = dialog->findChild<QListWidget*>("inSetList");
        ASSERT_EQ(Items(notInSet), QStringList({"Christian Democrats", "Greens", "Liberal"}));
        ASSERT_EQ(inSet->count(), 0);
        // The keyboard starts in the left list and goes through the moves to the right list.
        ASSERT_EQ(dialog->focusWidget(), notInSet);
        // Held as plain QWidget pointers so that the list in the loop below has one element type;
        // the cast of inSet is there for the same reason.
        QWidget* add = dialog->findChild<QPushButton*>("addButton");
        QWidget* remove = dialog->findChild<QPushButton*>("removeButton");
        // The key goes to whichever widget has the focus at that moment, so each Tab continues
        // from where the last one arrived.
        for (QWidget* next : {add, remove, static_cast<QWidget*>(inSet)}) {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(dialog->focusWidget(), next);
        }
        Click(OkOf(dialog));
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_EQ(QString::fromStdString(services->LogText()),
                  QString("box [Error] Choose at least one party before exiting\n"));

        // A double click moves the party at once, without the button.
        DoubleClickItem(notInSet, "Greens");
        ASSERT_EQ(Items(inSet), QStringList({"Greens"}));
        // A single click just selects; the party moves when the add button is clicked.
        ClickItem(notInSet, "Liberal");
        Click(dialog->findChild<QPushButton*>("addButton"));
        ASSERT_EQ(Items(notInSet), QStringList({"Christian Democrats"}));
        ASSERT_EQ(Items(inSet), QStringList({"Greens", "Liberal"}));
        ClickItem(inSet, "Greens");
        Click(dialog->findChild<QPushButton*>("removeButton"));
        // Greens returns to its place in name order, after Christian Democrats, and not to the end
        // of the list.
        ASSERT_EQ(Items(notInSet), QStringList({"Christian Democrats", "Greens"}));
        // Nothing selected: the buttons do nothing.
        Click(dialog->findChild<QPushButton*>("addButton"));
        // Liberal is still alone in the set, so the moves before left no selection behind in the
        // left list for the button to act on.
        ASSERT_EQ(Items(inSet), QStringList({"Liberal"}));
        Click(OkOf(dialog));
    });
    ASSERT_TRUE(ui::AskPartySet(nullptr, *legislature->get(), chosen));
    ASSERT_EQ(QString::fromStdString(PartySetText(chosen)), QString("Liberal"));

    // A party is moved into the set before Escape, so the empty result shows that the dialog's
    // moves stay in the dialog until OK.
    partySet untouched;
    WhenDialogShows([&](QDialog* dialog) {
        DoubleClickItem(dialog->findChild<QListWidget*>("notInSetList"), "Greens");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ASSERT_FALSE(ui::AskPartySet(nullptr, *legislature->get(), untouched));
    ASSERT_TRUE(untouched.empty());
}

// A name that is not UTF-8 is shown decoded but chosen by its own bytes.
TEST_F(InputDialogsTest, NamesAreChosenByTheirBytes)
{
    // The byte 0xC9 is a capital E with acute accent in Latin-1 and not valid UTF-8 in this place.
    // The literal is split because the "c" that follows is a hex digit and would otherwise be read
    // as part of the escape.
    Party* ecologists = legislature->AddPartyWithLoci("\xc9"
                                                      "cologistes",
                                                      10, {}, {});
    partySet chosen;
    WhenDialogShows([&](QDialog* dialog) {
        auto* notInSet = dialog->findChild<QListWidget*>("notInSetList");
        // Decoded for display, the letter is the UTF-8 pair C3 89. The name stands last because
        // the order goes by bytes, and 0xC9 is above the ASCII letters.
        ASSERT_EQ(Items(notInSet).back(), QString::fromUtf8("\xc3\x89"
                                                            "cologistes"));
        ClickItem(notInSet, QString::fromUtf8("\xc3\x89"
                                              "cologistes"));
        Click(dialog->findChild<QPushButton*>("addButton"));
        Click(OkOf(dialog));
    });
    ASSERT_TRUE(ui::AskPartySet(nullptr, *legislature->get(), chosen));
    ASSERT_EQ(chosen.size(), std::size_t(1));
    // Encoding the shown text as UTF-8 would give C3 89 and not the stored C9, so finding this
    // very party means that the choice was traced back to the original bytes.
    ASSERT_EQ(*chosen.begin(), ecologists);
}

// X is needed; X and Y may be one dimension; the mode follows the radio buttons.
TEST_F(InputDialogsTest, GraphTakesOneDimensionForXAndY)
{
    Dimension* x = nullptr;
    Dimension* y = nullptr;
    // In and out: it decides which radio button starts checked and receives the mode on OK.
    bool positions = true;
    WhenDialogShows([&](QDialog* dialog) {
        ASSERT_EQ(dialog->windowTitle(), QString("Setup Graphic View"));
        ASSERT_EQ(dialog->findChild<QLabel*>("legislatureLabel")->text(), QString("Three"));
        ASSERT_TRUE(HasLabel(dialog, "Y-Dimension") && HasLabel(dialog, "vs") && HasLabel(dialog, "X-Dimension"));
        auto* xList = dialog->findChild<QListWidget*>("xList");
        auto* yList = dialog->findChild<QListWidget*>("yList");
        ASSERT_EQ(Items(xList), QStringList({"Culture", "Economy", "Security"}));
        ASSERT_EQ(Items(yList), Items(xList));
        auto* positionsButton = dialog->findChild<QRadioButton*>("positionsButton");
        auto* saliencesButton = dialog->findChild<QRadioButton*>("saliencesButton");
        ASSERT_EQ(positionsButton->text(), QString("Positions"));
        ASSERT_EQ(saliencesButton->text(), QString("Saliences"));
        ASSERT_TRUE(positionsButton->isChecked() && !saliencesButton->isChecked());
        // Y alone is not enough, so the first OK is refused. The choice of Y survives the refusal,
        // as the final check on y shows.
        ClickItem(yList, "Economy");
        Click(OkOf(dialog));
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_EQ(QString::fromStdString(services->LogText()), QString("box [Error] Must select X dimension.\n"));
        ClickItem(xList, "Economy");
        // The two radio buttons exclude each other, so checking this one clears Positions.
        Click(saliencesButton);
        ASSERT_FALSE(positionsButton->isChecked());
        Click(OkOf(dialog));
    });
    ASSERT_TRUE(ui::AskGraphDimensions(nullptr, *legislature->get(), x, y, positions));
    ASSERT_EQ(x, legislature->get()->dimensions.at("Economy"));
    ASSERT_EQ(y, x);
    ASSERT_FALSE(positions);

    Dimension* keptX = nullptr;
    Dimension* keptY = nullptr;
    // Coming in as false, the mode leaves both radio buttons unchecked at the start, as the checks
    // below expect.
    bool keptPositions = false;
    WhenDialogShows([&](QDialog* dialog) {
        ASSERT_TRUE(!dialog->findChild<QRadioButton*>("positionsButton")->isChecked());
        ASSERT_TRUE(!dialog->findChild<QRadioButton*>("saliencesButton")->isChecked());
        ClickItem(dialog->findChild<QListWidget*>("xList"), "Security");
        Click(CancelOf(dialog));
    });
    ASSERT_FALSE(ui::AskGraphDimensions(nullptr, *legislature->get(), keptX, keptY, keptPositions));
    // The selected X dimension was dropped by Cancel: all three variables hold the values they had
    // before the call.
    ASSERT_TRUE(!keptX && !keptY && !keptPositions);
}

// Thirty rows do not fit: they scroll, and Tab goes from the first row down
// to the last, which is scrolled into sight.
TEST_F(InputDialogsTest, RowsThatDoNotFitScroll)
{
    LegislatureBuilder many("Many", 100);
    for (int i = 0; i < 30; ++i) {
        // Counting from 100 gives every name three digits, so name order and number order agree:
        // "Dimension 100" to "Dimension 129".
        const std::string name = "Dimension " + std::to_string(100 + i);
        many.AddDimension(name);
        // Each portfolio has a dimension of its own as jurisdiction. This gives 30 rows in both
        // dialogs: one per portfolio for the cabinet, one per dimension for the point.
        many.AddPortfolio("Portfolio " + std::to_string(100 + i), {name});
    }
    many.AddPartyWithLoci("Solo", 100, {}, {});
    // Generic in the row type, because it is called with a list of combo boxes and with a list of
    // line edits. A failing ASSERT leaves just this lambda, so the caller still goes on to click
    // Cancel.
    const auto checkScrolls = [](QDialog* dialog, const auto& rows) {
        auto* area = dialog->findChild<QScrollArea*>("rows");
        ASSERT_TRUE(area);
        ASSERT_TRUE(dialog->height() < 600);
        // A scroll bar maximum above zero means that the content is taller than the visible part.
        ASSERT_TRUE(area->verticalScrollBar()->maximum() > 0);
        ASSERT_EQ(dialog->focusWidget(), rows.front());
        for (qsizetype i = 1; i < rows.size(); ++i) {
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(dialog->focusWidget(), rows[i]);
        }
        QWidget* last = rows.back();
        // Measured against the viewport and not the scrolled content: the last row is in sight
        // when its top and bottom edges both lie within the viewport's height.
        const QPoint top = last->mapTo(area->viewport(), QPoint(0, 0));
        ASSERT_TRUE(top.y() >= 0 && top.y() + last->height() <= area->viewport()->height());
    };
    Cabinet cabinet;
    WhenDialogShows([&](QDialog* dialog) {
        const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
        ASSERT_EQ(choosers.size(), 30);
        checkScrolls(dialog, choosers);
        Click(CancelOf(dialog));
    });
    ASSERT_FALSE(ui::AskStatusQuoCabinet(nullptr, *many.get(), cabinet));
    nPoint point;
    WhenDialogShows([&](QDialog* dialog) {
        const QList<QLineEdit*> fields = InReadingOrder(dialog->findChildren<QLineEdit*>("positionField"));
        ASSERT_EQ(fields.size(), 30);
        checkScrolls(dialog, fields);
        Click(CancelOf(dialog));
    });
    ASSERT_FALSE(ui::AskOffLatticePoint(nullptr, *many.get(), point));
}
