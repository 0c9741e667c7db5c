// The grid pane in a plain window on a data file: cells typed into, the slider dragged and stepped, what it sends.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"
#include "support/CleanProcessState.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "ui/QtServices.h"
#include "ui/grid/GridSlider.h"
#include "ui/grid/GridTable.h"
#include "ui/grid/GridView.h"
#include "ui/grid/GridViewFixture.h"

using ui::GridRules;

namespace {

// Gives expected lines the type of the log, so that both compare directly; an empty list stands
// for nothing sent and no box shown.
std::vector<std::string> Lines(std::initializer_list<const char*> lines)
{
    return std::vector<std::string>(lines.begin(), lines.end());
}

} // namespace

using GridViewTest = GridViewFixture;

TEST_F(GridViewTest, TypedSeatsLeaveTheTotalAndEnterGoesDownALine)
{
    TypeInto(Line("Labour"), GridRules::kSeatsColumn, "50", Qt::Key_Return);
    ASSERT_EQ(Party("Labour")->seats, 50);
    // Labour had 40 of the 100 seats. Typing 50 changes the party and leaves the total, unlike the
    // slider, whose change moves the total by the same ten.
    ASSERT_EQ(parliament->totalSeats, 100);
    ASSERT_EQ(services->log, Lines({"notify ws 112 Party Labour"}));
    ASSERT_EQ(CellShown(Line("Labour"), GridRules::kSeatsColumn), QString("50"));
    ASSERT_EQ(table()->currentIndex().row(), Line("Labour") + 1);
    ASSERT_EQ(table()->currentIndex().column(), int{GridRules::kSeatsColumn});
    // The slider follows the cell the keys went to.
    ASSERT_EQ(grid->Slider()->Label(), QString("Tories/seats"));

    // Above what the seats cell takes: nothing, and no box.
    TypeInto(Line("Labour"), GridRules::kSeatsColumn, "-5", Qt::Key_Return);
    ASSERT_EQ(Party("Labour")->seats, 50);
    // The log was not cleared in between, so the single line is still that of the first edit.
    ASSERT_EQ(services->log, Lines({"notify ws 112 Party Labour"}));
}

TEST_F(GridViewTest, TypingReplacesACellTabConfirmsAndGoesRightEscapeKeepsIt)
{
    // On the range -10..10 a cell shows range units: 0 is the middle.
    ASSERT_EQ(CellShown(Line("Labour"), Column("Economy")), QString("5.00"));
    TypeInto(Line("Labour"), Column("Economy"), "0", Qt::Key_Tab);
    // A stored position runs from 0 to 1 over the range: (0 + 10) / 20 = 0.5. The 5.00 shown
    // before stood for 0.75.
    ASSERT_DOUBLE_EQ(Locus("Labour", "Economy")->position, 0.5);
    // One edited position sends two notifications, first for the locus and then for the party it
    // belongs to.
    ASSERT_EQ(services->log, Lines({"notify ws 115 Locus Economy", "notify ws 112 Party Labour"}));
    ASSERT_EQ(table()->currentIndex().column(), Column("Social"));
    ASSERT_FALSE(table()->Editing());

    services->log.clear();
    TypeInto(Line("Labour"), Column("Social"), "9", Qt::Key_Escape);
    ASSERT_DOUBLE_EQ(Locus("Labour", "Social")->position, 0.25);
    ASSERT_EQ(services->log, Lines({}));
    // Escape leaves the stored 0.25, shown as -10 + 0.25 x 20.
    ASSERT_EQ(CellShown(Line("Labour"), Column("Social")), QString("-5.00"));

    // Opened and confirmed as it was: the stored value is not rounded to what is shown.
    Locus("Labour", "Social")->position = 0.123456;
    EditAndConfirmUnchanged(Line("Labour"), Column("Social"));
    ASSERT_DOUBLE_EQ(Locus("Labour", "Social")->position, 0.123456);
    ASSERT_EQ(services->log, Lines({}));
}

TEST_F(GridViewTest, ACommaANumberPastADoubleAndAnEmptyCellAreRefused)
{
    // Even where the user's locale writes a decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Systems spell the locale's name in different ways. setlocale returns null for a name it does
    // not know, and the first one known ends the search; where neither is installed, Qt's setting
    // alone applies.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
        if (std::setlocale(LC_ALL, name))
            break;
    struct Case {
        QString keys;
        const char* box;
    };
    const Case cases[] = {
        {"0,5", "box [Error] \"0,5\" is not a number."},
        {"1e400", "box [Error] \"1e400\" is not a number."},
        {"", "box [Error] Need a value of \"Economy\" for \"Greens\"."},
    };
    for (const Case& c : cases) {
        services->log.clear();
        if (c.keys.isEmpty())
            EmptyAndConfirm(Line("Greens"), Column("Economy"));
        else
            TypeInto(Line("Greens"), Column("Economy"), c.keys, Qt::Key_Return);
        // The box is the whole log: a refused text sends no notification, and the cell goes back
        // to the model's value, 0.10 shown as -8.00.
        ASSERT_EQ(services->log, Lines({c.box}));
        ASSERT_DOUBLE_EQ(Locus("Greens", "Economy")->position, 0.10);
        ASSERT_EQ(CellShown(Line("Greens"), Column("Economy")), QString("-8.00"));
    }
    services->log.clear();
    EmptyAndConfirm(Line("Greens"), GridRules::kSeatsColumn);
    TypeInto(Line("Greens"), GridRules::kSeatsColumn, "2.5", Qt::Key_Return);
    // Seats have wordings of their own, and 2.5, a fair position, is refused as a number of seats.
    ASSERT_EQ(services->log, Lines({"box [Error] Need a number of seats for \"Greens\".",
                                    "box [Error] \"2.5\" is not a whole number."}));
    ASSERT_EQ(Party("Greens")->seats, 20);
    // None of the refused texts may count as a change to the document.
    ASSERT_FALSE(document->IsDirty());

    services->log.clear();
    TypeInto(Line("Greens"), Column("Economy"), "2.5", Qt::Key_Return);
    // (2.5 + 10) / 20 = 0.625. The point is read and shown as a point while the German locale is
    // still set.
    ASSERT_DOUBLE_EQ(Locus("Greens", "Economy")->position, 0.625);
    ASSERT_EQ(CellShown(Line("Greens"), Column("Economy")), QString("2.50"));
    ASSERT_EQ(services->log, Lines({"notify ws 115 Locus Economy", "notify ws 112 Party Greens"}));
}

TEST_F(GridViewTest, ANameOnTheEmptyLineAddsAPartyThere)
{
    // Lines count from 0, so the number of parties is also the index of the empty line below them,
    // 3 at this point.
    const int empty = grid->Rules().PartyLineCount();
    ASSERT_EQ(table()->model()->headerData(empty, Qt::Vertical).toString(), QString("*"));
    TypeInto(empty, GridRules::kNameColumn, "Centre", Qt::Key_Return);
    ASSERT_TRUE(parliament->parties.count("Centre"));
    ::Party* centre = Party("Centre");
    ASSERT_EQ(centre->seats, 0);
    // The new party gets a locus on each dimension, Economy and Social, and starts in the middle
    // of both: 0.5 shows as 0.00 below.
    ASSERT_EQ(centre->loci.size(), std::size_t{2});
    ASSERT_EQ(services->log, Lines({"notify ws 110 Party Centre"}));
    // Four parties and the empty line.
    ASSERT_EQ(table()->model()->rowCount(), 5);
    // The party moves from the empty line to its place by name, before Greens.
    ASSERT_EQ(CellShown(0, GridRules::kNameColumn), QString("Centre"));
    ASSERT_EQ(CellShown(0, Column("Economy")), QString("0.00"));
    // The new party's line became current, and Enter went on a line from there.
    ASSERT_EQ(table()->currentIndex().row(), 1);
    ASSERT_EQ(grid->Slider()->Label(), QString("Greens/seats"));

    // Tab after a new name goes on to its seats.
    TypeInto(grid->Rules().PartyLineCount(), GridRules::kNameColumn, "Zealots", Qt::Key_Tab);
    // The count of parties is read afresh for each edit because the last one moved the empty line.
    // Tab has to follow the party to its new line and not stay at the index where the name was
    // typed.
    ASSERT_EQ(table()->currentIndex().row(), Line("Zealots"));
    ASSERT_EQ(table()->currentIndex().column(), int{GridRules::kSeatsColumn});
    TypeInto(Line("Zealots"), GridRules::kSeatsColumn, "7", Qt::Key_Return);
    ASSERT_EQ(Party("Zealots")->seats, 7);

    // A name a party has already: nothing.
    services->log.clear();
    // Both ways to a name already taken are tried, adding a party and renaming one. Neither may
    // show a box or send anything, and the count stays at the three parties of the file and the
    // two added here.
    TypeInto(grid->Rules().PartyLineCount(), GridRules::kNameColumn, "Tories", Qt::Key_Return);
    TypeInto(Line("Greens"), GridRules::kNameColumn, "Labour", Qt::Key_Return);
    ASSERT_EQ(services->log, Lines({}));
    ASSERT_EQ(parliament->parties.size(), std::size_t{5});
    ASSERT_EQ(CellShown(Line("Greens"), GridRules::kNameColumn), QString("Greens"));
}

TEST_F(GridViewTest, ANameConfirmedUnchangedKeepsItsBytes)
{
    // A name written by the old program in Windows-1252.
    const std::string cafe = "Caf\xE9";
    ASSERT_TRUE(parliament->RenameParty(Party("Greens"), cafe));
    services->log.clear();
    const int line = grid->Rules().LineOf(parliament->parties.at(cafe));
    ASSERT_EQ(CellShown(line, GridRules::kNameColumn), QString::fromUtf8("Caf\u00e9"));
    EditAndConfirmUnchanged(line, GridRules::kNameColumn);
    ASSERT_TRUE(parliament->parties.count(cafe));
    // Written back from the text on show, the accented letter would become the two bytes C3 A9 and
    // the party would have another key. An unchanged confirmation must leave the name as it is
    // stored.
    ASSERT_EQ(parliament->parties.at(cafe)->Name(), cafe);
    // Typed again on the empty line it is that party's name, not a new one.
    TypeInto(grid->Rules().PartyLineCount(), GridRules::kNameColumn, QString::fromUtf8("Caf\u00e9"), Qt::Key_Return);
    ASSERT_EQ(parliament->parties.size(), std::size_t{3});
    ASSERT_EQ(services->log, Lines({}));
}

TEST_F(GridViewTest, ADragWithoutContinuousRecalcWritesOnlyAtTheRelease)
{
    SetContinuousRecalc(false);
    Focus(Line("Labour"), GridRules::kSeatsColumn);
    ui::GridSlider* slider = grid->Slider();
    ASSERT_EQ(slider->Label(), QString("Labour/seats"));
    // The slider runs from 0 to 10000 as a share of the total: 40 of 100 seats is 4000.
    ASSERT_EQ(slider->value(), 4000);

    slider->setSliderDown(true);
    slider->setSliderPosition(4500);
    slider->setSliderPosition(5000);
    // The thumb has moved twice, but while it is held down the model and the log stay as they
    // were.
    ASSERT_EQ(Party("Labour")->seats, 40);
    ASSERT_EQ(services->log, Lines({}));
    slider->setSliderDown(false);
    // The party's change moves the total: 50 of 110, and the thumb at that share.
    ASSERT_EQ(Party("Labour")->seats, 50);
    ASSERT_EQ(parliament->totalSeats, 110);
    ASSERT_EQ(services->log, Lines({"notify ws 112 Party Labour"}));
    ASSERT_EQ(slider->value(), 4545);
    ASSERT_EQ(CellShown(Line("Labour"), GridRules::kSeatsColumn), QString("50"));

    // Keys and page steps write at once, whatever the preference.
    services->log.clear();
    slider->setFocus();
    // A single step adds 100 to 4545, and the share is taken of the total before the change. The
    // fraction of a seat is dropped.
    QTest::keyClick(slider, Qt::Key_Right);
    ASSERT_EQ(Party("Labour")->seats, 51); // 110 x 0.4645
    ASSERT_EQ(parliament->totalSeats, 111);
    QTest::keyClick(slider, Qt::Key_PageUp);
    ASSERT_EQ(Party("Labour")->seats, 62); // 111 x 0.5636
    // The other parties keep their 60 seats, so the total grows by what Labour gains: 51 + 60 =
    // 111, then 62 + 60 = 122.
    ASSERT_EQ(parliament->totalSeats, 122);
    ASSERT_EQ(services->log, Lines({"notify ws 112 Party Labour", "notify ws 112 Party Labour"}));
    ASSERT_EQ(slider->Label(), QString("Labour/seats"));
}

TEST_F(GridViewTest, ADragWithContinuousRecalcWritesEveryStep)
{
    SetContinuousRecalc(true);
    Focus(Line("Tories"), Column("Social"));
    ui::GridSlider* slider = grid->Slider();
    ASSERT_EQ(slider->Label(), QString("Tories/Social"));
    ASSERT_EQ(slider->value(), 8000);

    slider->setSliderDown(true);
    slider->setSliderPosition(2000);
    ASSERT_DOUBLE_EQ(Locus("Tories", "Social")->position, 0.2);
    // 0.2 of the range from -10 to 10 is -6.
    ASSERT_EQ(CellShown(Line("Tories"), Column("Social")), QString("-6.00"));
    slider->setSliderPosition(2500);
    ASSERT_DOUBLE_EQ(Locus("Tories", "Social")->position, 0.25);
    slider->setSliderDown(false);
    // Two pairs for two steps: the release adds nothing, because the last step has been written
    // already.
    ASSERT_EQ(services->log, Lines({"notify ws 115 Locus Social", "notify ws 112 Party Tories",
                                    "notify ws 115 Locus Social", "notify ws 112 Party Tories"}));

    // The mode button turns the cells and the slider to saliences.
    QTest::mouseClick(grid->ModeButton(), Qt::LeftButton);
    ASSERT_EQ(grid->ModeButton()->text(), QString("Saliences"));
    // The stored salience of 0.7 goes through the same range as a position: -10 + 0.7 x 20 = 4,
    // with the thumb at 7000.
    ASSERT_EQ(CellShown(Line("Tories"), Column("Social")), QString("4.00"));
    ASSERT_EQ(slider->Label(), QString("Tories/Social"));
    ASSERT_EQ(slider->value(), 7000);
    slider->setSliderDown(true);
    slider->setSliderPosition(1000);
    slider->setSliderDown(false);
    ASSERT_DOUBLE_EQ(Locus("Tories", "Social")->salience, 0.1);
    // The slider writes to the value its mode shows; the position set by the earlier drag is
    // untouched.
    ASSERT_DOUBLE_EQ(Locus("Tories", "Social")->position, 0.25);
    QTest::mouseClick(grid->ModeButton(), Qt::LeftButton);
    ASSERT_EQ(grid->ModeButton()->text(), QString("Positions"));
}

// The slider and the cells meet the same refusal but end differently: the drag is broken off and
// no view is told, while a typed cell still sends its notification.
TEST_F(GridViewTest, AMasterLegislatureStopsTheSliderAtOnceAndSendsNothing)
{
    parliament->SetMaster(true);
    SetContinuousRecalc(true);
    Focus(Line("Labour"), GridRules::kSeatsColumn);
    ui::GridSlider* slider = grid->Slider();
    slider->setSliderDown(true);
    slider->setSliderPosition(6000);
    ASSERT_EQ(services->log, Lines({"box [Error] Cannot modify master object"}));
    // The pane lets go of the thumb itself. With continuous recalculation a drag that went on
    // would meet the refusal again at the next step.
    ASSERT_FALSE(slider->isSliderDown());
    ASSERT_EQ(slider->value(), 4000);
    ASSERT_EQ(Party("Labour")->seats, 40);
    ASSERT_EQ(parliament->totalSeats, 100);

    // A refused cell still tells the views, which show the model again.
    services->log.clear();
    TypeInto(Line("Labour"), GridRules::kSeatsColumn, "10", Qt::Key_Return);
    ASSERT_EQ(services->log, Lines({"box [Error] Cannot modify master object", "notify ws 112 Party Labour"}));
    ASSERT_EQ(CellShown(Line("Labour"), GridRules::kSeatsColumn), QString("40"));
}

TEST_F(GridViewTest, TheSliderIsBlankedWhenTheFocusLeavesForAnotherWidget)
{
    Focus(Line("Greens"), Column("Economy"));
    ASSERT_EQ(grid->Slider()->Label(), QString("Greens/Economy"));
    ASSERT_EQ(grid->Slider()->value(), 1000);
    // The slider and the mode button belong to the pane and work on the current cell, so moving
    // the focus to either must not blank it.
    grid->Slider()->setFocus();
    ASSERT_TRUE_SOON(grid->Slider()->hasFocus());
    ASSERT_EQ(grid->Slider()->Label(), QString("Greens/Economy"));
    Focus(Line("Greens"), Column("Economy"));
    grid->ModeButton()->setFocus();
    ASSERT_TRUE_SOON(grid->ModeButton()->hasFocus());
    ASSERT_EQ(grid->Slider()->Label(), QString("Greens/Economy"));

    Focus(Line("Greens"), Column("Economy"));
    elsewhere->setFocus();
    ASSERT_TRUE_SOON(elsewhere->hasFocus());
    // Leaving the pane clears label, thumb and current party together, so no later key can reach
    // the party that was shown.
    ASSERT_EQ(grid->Slider()->Label(), QString());
    ASSERT_EQ(grid->Slider()->value(), 0);
    ASSERT_EQ(grid->Rules().CurrentParty(), nullptr);
    // Blank, the slider changes nothing.
    grid->Slider()->setFocus();
    QTest::keyClick(grid->Slider(), Qt::Key_PageUp);
    ASSERT_EQ(grid->Slider()->value(), 0);
    ASSERT_EQ(services->log, Lines({}));

    // Back into the table, the current cell shows again.
    table()->setFocus();
    // No cell is chosen here: the table has kept its current index, and the returning focus is
    // enough to bring the slider back.
    ASSERT_EQ_SOON(grid->Slider()->Label(), QString("Greens/Economy"));
}

// Alt and a menu's letter take the focus from a cell whose text is refused:
// the refusal's box waits until the menu bar has done with the key. Shown
// while the menu opened, the box closed it under the menu bar, which then
// went on with a menu that was gone and crashed.
TEST_F(GridViewTest, ARefusedCellLeftForTheMenuBarShowsItsBoxAfterTheKey)
{
    auto* bar = new QMenuBar(window.get());
    window->layout()->setMenuBar(bar);
    QMenu* menu = bar->addMenu("&Window");
    menu->addAction("&Cascade");
    bar->show();
    // The scripted services only log a box. This test needs a real one with its own event loop, so
    // Qt's services take their place until they are put back near the end.
    QtServices boxes;
    InstallServices(&boxes);
    QStringList seen;
    // The box is answered once it is up, by the loop it runs.
    QTimer answer;
    answer.setInterval(5);
    // A modal box holds up the test's own code while it is open, so the answer has to come from a
    // timer running in the box's loop. While no box is up the cast gives null and the tick does
    // nothing.
    QObject::connect(&answer, &QTimer::timeout, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start();
    Focus(Line("Greens"), GridRules::kSeatsColumn);
    // Opens the seats cell with a text it will refuse once it loses the focus.
    QTest::keyClick(table(), 'b');
    QLineEdit* editor = Editor();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_W, Qt::AltModifier);
    // Checked straight after the key has returned and before events are waited for: a box shown
    // during the key would be in the list already.
    ASSERT_EQ(seen, QStringList());
    ASSERT_EQ_SOON(seen, QStringList({"\"b\" is not a whole number."}));
    answer.stop();
    // The key may have left the menu open, and an open popup would go on taking the input.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The local services end with this test, so the fixture's must be installed again before that.
    InstallServices(services.get());
    ASSERT_EQ(Party("Greens")->seats, 20);
    ASSERT_FALSE(table()->Editing());
}

TEST_F(GridViewTest, ChangesMadeElsewhereShowInPlace)
{
    ASSERT_TRUE(parliament->RenameParty(Party("Tories"), "Aardvark"));
    // By name Aardvark would come first, but a renamed party stays on its line, 2. A party that is
    // added, in contrast, is placed by its name.
    ASSERT_EQ(CellShown(2, GridRules::kNameColumn), QString("Aardvark"));
    ASSERT_TRUE(parliament->RemoveParty(Party("Greens"), true));
    ASSERT_EQ(table()->model()->rowCount(), 3);
    ASSERT_EQ(CellShown(0, GridRules::kNameColumn), QString("Labour"));
    ASSERT_EQ(CellShown(1, GridRules::kNameColumn), QString("Aardvark"));

    auto* abortion = new Dimension("Abortion", document.get(), parliament);
    ASSERT_TRUE(parliament->AddDimension(abortion, true));
    // Name, seats, Economy, Social and the new one. Abortion takes the last column, index 4, and
    // not its place in the alphabet.
    ASSERT_EQ(table()->model()->columnCount(), 5);
    ASSERT_EQ(table()->model()->headerData(4, Qt::Horizontal).toString(), QString("Abortion"));
    ASSERT_TRUE(parliament->RenameDimension(parliament->dimensions.at("Economy"), "Welfare"));
    ASSERT_EQ(table()->model()->headerData(2, Qt::Horizontal).toString(), QString("Welfare"));

    Locus("Labour", "Social")->position = 1.0;
    // Writing the field directly tells no view, so the notification is sent by hand.
    document->NotifyViews(vnLocusModified, Locus("Labour", "Social"));
    ASSERT_EQ(CellShown(0, Column("Social")), QString("10.00"));
    parliament->SetRangeMax(30);
    // The position is still 1.0, the top of the range. Raising the maximum from 10 to 30 changes
    // what the cell shows and nothing that is stored for the party.
    ASSERT_EQ(CellShown(0, Column("Social")), QString("30.00"));
}
