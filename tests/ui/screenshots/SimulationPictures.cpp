// Pictures of every simulation form and the batch's, on a run through them, and of the progress form.
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "simulation/ProgressDialog.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationFixture.h"
#include "ui/screenshots/Pictures.h"
#include "ui/support/FormDriver.h"

namespace {

class SimulationPictures : public SimulationTest {
  protected:
    void SetUp() override
    {
        // The base class goes first, because the steps below replace its services and use its
        // folder.
        SimulationTest::SetUp();
        BuildTestParliament(parl);
        InstallServices(&qt);
        // Fetched before the current folder changes. PictureFolder() makes the path absolute, so
        // the later change does not redirect the pictures.
        folderOut = PictureFolder();
        // Names as a user has them: relative to the data folder.
        was = std::filesystem::current_path();
        // The current folder belongs to the whole process, so the old one is kept in was for
        // TearDown() to put back.
        std::filesystem::current_path(folder.Path());
        SetPreference("Simulations", "SimulationDataFile", "random.out");
    }

    // Undoes SetUp() in reverse. The folder is left and the base class's services are installed
    // again before its own TearDown() runs; qt is a member, so it must not stay installed once the
    // test object is gone.
    void TearDown() override
    {
        std::filesystem::current_path(was);
        InstallServices(&services);
        SimulationTest::TearDown();
    }

    void Save(QWidget* w, const QString& name)
    {
        const QString path = folderOut + name + ".png";
        EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
    }

    SimLegislature parl{"Test Parl", 100};
    QtRunServices qt;
    FormDriver driver;
    QString folderOut;
    std::filesystem::path was;
};

} // namespace

TEST_F(SimulationPictures, EveryForm)
{
    // The steps are registered by window title before Run(), which brings the forms up itself.
    // Here the click opens the equations form, which has its own step below, and Return in the
    // case count field then answers the setup form.
    driver.Then("Simulation Setup", [this](QWidget* w) {
        Save(w, "simulation-setup");
        Click(w, "Edit Simulation Equations");
        QTest::keyClick(w->findChild<QLineEdit*>("caseCountEdit"), Qt::Key_Return);
    });
    driver.Then("Edit Simulation Equations", [this](QWidget* w) {
        auto* parties = w->findChild<QListWidget*>("partyList");
        // Rows count from 0, so this is the third party in the list.
        ClickRow(parties, 2);
        Save(w, "simulation-equations");
        Click(w, "OK");
    });
    // Answered without a picture, only so that the run can go on with a known seed, 123.
    driver.Then("Manual Seed Value", [](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>("promptField");
        Retype(field, "123");
        QTest::keyClick(field, Qt::Key_Return);
    });
    driver.Then("Summary Statistics", [this](QWidget* w) {
        Save(w, "summary-statistics");
        Click(w, "OK");
    });
    driver.Then("Batch Investigation Setup", [this](QWidget* w) {
        Save(w, "batch-setup");
        Click(w, "Start Batch");
    });
    driver.Then("Batch Results Summary", [this](QWidget* w) {
        Save(w, "batch-results");
        Click(w, "OK");
    });
    Simulation simulation(parl.get());
    EXPECT_TRUE(simulation.Run());

    bool cancelled = false;
    // The dialog is given the flag's address, so the flag is declared first and outlives it.
    ProgressDialog progress(&cancelled);
    ASSERT_TRUE(progress.Create());
    progress.SetPercent(37);
    ASSERT_NE(ProgressWindow(), nullptr);
    Save(ProgressWindow(), "progress");
    // Checked last, after every step has had its turn. Comparing with an empty list makes a
    // failure print the faults themselves.
    EXPECT_EQ(driver.Faults(), QStringList());
}
