// Pictures of the input dialogs on the three parties, each a few choices in, as a user has them.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "model/Legislature.h"
#include "ui/forms/InputDialogs.h"
#include "ui/screenshots/Pictures.h"
#include "ui/support/DialogDriving.h"

using InputDialogPictures = ThreePartiesFormsTest;

// After an OK refused for the portfolio left open.
TEST_F(InputDialogPictures, TheStatusQuoCabinet)
{
    Cabinet chosen;
    WhenDialogShows([&](QDialog* dialog) {
        const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
        ASSERT_EQ(choosers.size(), 2);
        Choose(choosers[1], "Gr");
        Click(OkOf(dialog));
        Choose(choosers[0], "Chr");
        SettleAndSave(dialog, "select-cabinet");
        Click(OkOf(dialog));
    });
    EXPECT_TRUE(ui::AskStatusQuoCabinet(nullptr, *legislature->get(), chosen));
}

TEST_F(InputDialogPictures, ACabinetForExclusionWithTheWildcard)
{
    Cabinet chosen;
    WhenDialogShows([&](QDialog* dialog) {
        const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
        ASSERT_EQ(choosers.size(), 2);
        Choose(choosers[0], "*");
        Choose(choosers[1], "Li");
        SettleAndSave(dialog, "select-cabinet-for-exclusion");
        Click(OkOf(dialog));
    });
    EXPECT_TRUE(ui::AskExcludedCabinet(nullptr, *legislature->get(), chosen));
}

// After an OK refused for a comma.
TEST_F(InputDialogPictures, AnOffLatticePoint)
{
    nPoint point;
    WhenDialogShows([&](QDialog* dialog) {
        const QList<QLineEdit*> fields = InReadingOrder(dialog->findChildren<QLineEdit*>("positionField"));
        ASSERT_EQ(fields.size(), 2);
        QTest::keyClicks(fields[0], "-0,6");
        QTest::keyClicks(fields[1], "0.25x9");
        Click(OkOf(dialog));
        fields[0]->selectAll();
        QTest::keyClicks(fields[0], "0.6");
        SettleAndSave(dialog, "off-lattice-point");
        QTest::keyClick(fields[0], Qt::Key_Return);
    });
    EXPECT_TRUE(ui::AskOffLatticePoint(nullptr, *legislature->get(), point));
}

// The keyboard gone through the moves, an OK refused for the empty set, then
// one party moved by a double click and another by the button.
TEST_F(InputDialogPictures, APartySetForExclusion)
{
    partySet chosen;
    WhenDialogShows([&](QDialog* dialog) {
        auto* notInSet = dialog->findChild<QListWidget*>("notInSetList");
        for (int tab = 0; tab < 3; ++tab)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        Click(OkOf(dialog));
        DoubleClickItem(notInSet, "Greens");
        ClickItem(notInSet, "Liberal");
        Click(dialog->findChild<QPushButton*>("addButton"));
        SettleAndSave(dialog, "select-party-set");
        Click(OkOf(dialog));
    });
    EXPECT_TRUE(ui::AskPartySet(nullptr, *legislature->get(), chosen));
}

// After an OK refused for the missing X, one dimension for both, by saliences.
TEST_F(InputDialogPictures, TheGraphsDimensions)
{
    Dimension* x = nullptr;
    Dimension* y = nullptr;
    bool positions = true;
    WhenDialogShows([&](QDialog* dialog) {
        ClickItem(dialog->findChild<QListWidget*>("yList"), "Economy");
        Click(OkOf(dialog));
        ClickItem(dialog->findChild<QListWidget*>("xList"), "Economy");
        Click(dialog->findChild<QRadioButton*>("saliencesButton"));
        SettleAndSave(dialog, "setup-graphic-view");
        Click(OkOf(dialog));
    });
    EXPECT_TRUE(ui::AskGraphDimensions(nullptr, *legislature->get(), x, y, positions));
}
