// Whole simulation runs through the window application's own forms, boxes and prompts, answered with key and mouse
// events.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "simulation/Simulation.h"
#include "simulation/SimulationFiles.h"
#include "simulation/SimulationFixture.h"
#include "ui/support/FormDriver.h"

namespace {

class SimulationRunForms : public SimulationTest {
  protected:
    void SetUp() override
    {
        SimulationTest::SetUp();
        BuildTestParliament(parl);
        parl.document.SetDirty(false);
        InstallServices(&qt);
    }

    void TearDown() override
    {
        InstallServices(&services);
        SimulationTest::TearDown();
    }

    // The setup form accepted with Enter, its fields as the preferences fill them.
    void AcceptSetup(const QString& cases)
    {
        driver.Then("Simulation Setup", [this, cases](QWidget* w) {
            auto* caseCount = w->findChild<QLineEdit*>("caseCountEdit");
            ASSERT_NE(caseCount, nullptr);
            EXPECT_EQ(caseCount->text(), cases);
            EXPECT_EQ(w->findChild<QLineEdit*>("fileNameEdit")->text().toStdString(), DataFile());
            EXPECT_TRUE(w->findChild<QCheckBox*>("normaliseBox")->isChecked());
            QTest::keyClick(caseCount, Qt::Key_Return);
        });
    }

    void TypeSeed(const QString& seed)
    {
        driver.Then("Manual Seed Value", [seed](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>("promptField");
            Retype(field, seed);
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    // A listing closed with its OK button once its number of lines is checked.
    void CloseListing(const QString& caption, int lines)
    {
        driver.Then(caption, [lines](QWidget* w) {
            EXPECT_EQ(w->findChild<QListWidget*>("listing")->count(), lines);
            Click(w, "OK");
        });
    }

    void StartBatch()
    {
        driver.Then("Batch Investigation Setup", [](QWidget* w) {
            for (QCheckBox* box : w->findChildren<QCheckBox*>())
                EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
            Click(w, "Start Batch");
        });
    }

    void OkBox(const QString& caption)
    {
        driver.Then(caption, [](QWidget* w) { Click(w, "OK"); });
    }

    static long CaseLines(const std::vector<std::string>& lines)
    {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("* Case # ", 0) == 0; });
    }

    SimLegislature parl{"Test Parl", 100};
    QtRunServices qt;
    FormDriver driver;
};

} // namespace

// Seed 123, three cases: the same random data and batch results files as the
// core's golden run, byte for byte; the gauges on the simulation's and the
// batch's schedules; the document's legislature untouched.
TEST_F(SimulationRunForms, GoldenRunWritesTheCoresGoldenFiles)
{
    AcceptSetup("3");
    TypeSeed("123");
    CloseListing("Summary Statistics", 45);
    StartBatch();
    CloseListing("Batch Results Summary", 27);
    Simulation simulation(parl.get());
    ASSERT_TRUE(simulation.Run());
    EXPECT_EQ(driver.met, QStringList({"Simulation Setup", "Manual Seed Value", "Summary Statistics",
                                       "Batch Investigation Setup", "Batch Results Summary"}));
    EXPECT_EQ(driver.Faults(), QStringList());
    const std::string data = TempFolder::ReadBytes(DataFile());
    const std::string goldenData = FixtureBytes("parliament.random.out");
    EXPECT_EQ(data, goldenData) << FirstDifference(goldenData, data);
    const std::string results = TempFolder::ReadBytes(ResultsFile());
    const std::string goldenResults = FixtureBytes("parliament.res");
    EXPECT_EQ(results, goldenResults) << FirstDifference(goldenResults, results);
    EXPECT_EQ(qt.gauges, QStringList({"open 0%", "0%", "33%", "66%", "open 0%", "33%", "66%", "100%"}));
    EXPECT_FALSE(parl.document.IsDirty());
    EXPECT_EQ(parl.PartyNamed("Left")->seats, 45);
}

// 250 cases. The simulation sets its gauge after cases i = 0..99 and then after
// every second one, so a click on Cancel at its 150th update leaves exactly 199
// cases; the batch sets its gauge after every second case, so Cancel at its 40th
// update leaves exactly 80 case lines. Each stop says so in its box.
TEST_F(SimulationRunForms, CancelAtAGaugeUpdateLeavesTheExactNumberOfCases)
{
    SetPreference("Simulations", "SimulationCount", "250");
    {
        SCOPED_TRACE("simulation");
        qt.cancelAtUpdate = 150;
        AcceptSetup("250");
        TypeSeed("123");
        OkBox("User Interrupt");
        Simulation simulation(parl.get());
        EXPECT_FALSE(simulation.Run());
        EXPECT_EQ(driver.met,
                  QStringList({"Simulation Setup", "Manual Seed Value", "[User Interrupt] Simulation Interrupted"}));
        EXPECT_EQ(driver.Faults(), QStringList());
        EXPECT_EQ(qt.gauges.size(), 151);
        EXPECT_EQ(qt.gauges.back(), "79% -> Cancel");
        bool wellFormed = false;
        const auto lines = CrLfLines(TempFolder::ReadBytes(DataFile()), &wellFormed);
        EXPECT_TRUE(wellFormed);
        EXPECT_EQ(CaseLines(lines), 199);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[lines.size() - 5], "* Case # 199");
        EXPECT_EQ(folder.Listing(), "random.out");
    }
    {
        SCOPED_TRACE("batch");
        driver.met.clear();
        qt.gauges.clear();
        qt.updates = 0;
        qt.cancelAtUpdate = 175 + 40;
        AcceptSetup("250");
        TypeSeed("123");
        CloseListing("Summary Statistics", 45);
        StartBatch();
        OkBox("User Interrupt");
        Simulation simulation(parl.get());
        EXPECT_TRUE(simulation.Run());
        EXPECT_EQ(driver.met,
                  QStringList({"Simulation Setup", "Manual Seed Value", "Summary Statistics",
                               "Batch Investigation Setup", "[User Interrupt] Batch Investigation Interrupted"}));
        EXPECT_EQ(driver.Faults(), QStringList());
        EXPECT_EQ(qt.gauges.back(), "32% -> Cancel");
        EXPECT_EQ(CaseLines(CrLfLines(TempFolder::ReadBytes(DataFile()))), 250);
        const auto lines = CrLfLines(TempFolder::ReadBytes(ResultsFile()));
        const auto heading = std::find(lines.begin(), lines.end(), "\t\t m* \t m** \t s* \t s** \t HP ");
        ASSERT_NE(heading, lines.end());
        EXPECT_EQ(lines.end() - heading - 1, 80);
        EXPECT_EQ(lines.back().rfind("80\t\t ", 0), 0u);
    }
}

// An open data file chosen for the random data is refused in the application's
// own error box; the form stays up, and cancelling it ends the run with nothing written.
TEST_F(SimulationRunForms, OpenDataFileChosenForTheRandomDataIsRefused)
{
    const std::string open = folder / "parl.sav";
    SetOpenDataFilesSource([open] { return std::vector<std::string>{open}; });
    driver.Then("Simulation Setup", [open](QWidget* w) {
        Retype(w->findChild<QLineEdit*>("fileNameEdit"), QString::fromStdString(open));
        Click(w, "Start Simulation Run");
        EXPECT_TRUE(w->isVisible());
        Click(w, "Cancel");
    });
    OkBox("Error");
    Simulation simulation(parl.get());
    EXPECT_FALSE(simulation.Run());
    EXPECT_EQ(driver.met,
              QStringList({"Simulation Setup", QString::fromStdString("[Error] Cannot store random data in \"" + open +
                                                                      "\": it is an open data file.")}));
    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_EQ(folder.Listing(), "");
}
