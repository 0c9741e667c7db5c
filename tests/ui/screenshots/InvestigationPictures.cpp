// Pictures of the investigation progress form with both rows, and of the summary of a whole run.
#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "investigation/All_Investigation.h"
#include "investigation/InvProgressDialog.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"
#include "ui/investigate/InvestigationForms.h"
#include "ui/screenshots/Pictures.h"
#include "ui/support/DialogDriving.h"

using InvestigationPictures = ThreePartiesFormsTest;

TEST_F(InvestigationPictures, ProgressWithTheStatusQuoAndThePretender)
{
    ThreePartiesProgress progress(*legislature->get(), true, true);
    // The window is found by its object name, since progress itself is only asked to update.
    QWidget* window = VisibleTopLevel("investigationProgress");
    ASSERT_TRUE(window);
    ASSERT_TRUE(progress.Update());
    QApplication::processEvents();
    SettleAndSave(window, "investigation-progress");
}

TEST_F(InvestigationPictures, TheSummaryOfInvestigateAll)
{
    bool shot = false;
    // Set up before Investigate(), which brings the summary up during the call. The flag is needed
    // because a handler that never runs would save nothing and fail nothing; checking it
    // afterwards turns a summary that did not appear into a failure.
    WhenDialogShows([&](QDialog* dialog) {
        SettleAndSave(dialog, "investigation-results");
        shot = true;
    });
    All_Investigation investigation(legislature->get(), true, true);
    EXPECT_TRUE(investigation.Investigate());
    EXPECT_TRUE(shot);
}
