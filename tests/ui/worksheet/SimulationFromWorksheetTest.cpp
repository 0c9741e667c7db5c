// Simulations from the worksheet's toolbar button through the simulation's forms: the core's golden files, the point
// sets left as they were, an open data file refused, and a batch on workers while tracking is on.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "document/DorvakDoc.h"
#include "investigation/search/SearchTuning.h"
#include "model/Legislature.h"
#include "platform/Clock.h"
#include "platform/FramePace.h"
#include "settings/Preferences.h"
#include "simulation/Batch_Investigation.h"
#include "simulation/Simulation.h"
#include "support/SteppingClock.h"
#include "ui/app/DorvakApp.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/support/FormDriver.h"
#include "ui/worksheet/WorkSheet.h"
#include "ui/worksheet/WorksheetUi.h"
#include "ui/worksheet/rules/WorksheetFixtures.h"

namespace {

// The time the golden files' headers show: Tue Dec 15 11:35:00 2026 (UTC).
constexpr std::time_t kGoldenTime = 1797334500;

class SimulationFromWorksheet : public ::testing::Test {
  protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        SetClockSource([] { return kGoldenTime; });
        app =
            std::make_unique<WorksheetApp>("[Investigations]\r\nDisplayStatusQuo=false\r\nDisplayPretender=false\r\n"
                                           "[Simulations]\r\nSimulationCount=3\r\nDisplaySummaryStats=true\r\n"
                                           "NormaliseSeats=true\r\nAutomaticSeedValue=false\r\n"
                                           "BatchSeekDDMs=true\r\nBatchSeekEmptyDDMs=true\r\nBatchSeekStrongs=true\r\n"
                                           "BatchSeekVeryStrongs=true\r\nBatchSeekHoldouts=true\r\n");
        // The random data goes to a file of the home, named once the home exists.
        (*prefMap::Instance())["Simulations"]["SimulationDataFile"] = DataFile();
        sheet = app->Open("parliament.sav");
        ASSERT_NE(sheet, nullptr);
    }

    void TearDown() override
    {
        app.reset();
        SetClockSource({});
        unsetenv("TZ");
        tzset();
    }

    std::string DataFile() const { return app->home / "random.out"; }
    std::string ResultsFile() const { return app->home / "random.res"; }

    // The steps of a whole run: setup accepted, the seed typed, the statistics
    // and the batch summary closed, the batch started with every count.
    void WholeRun(const QString& seed)
    {
        driver.Then("Simulation Setup",
                    [](QWidget* w) { QTest::keyClick(w->findChild<QLineEdit*>("caseCountEdit"), Qt::Key_Return); });
        driver.Then("Manual Seed Value", [seed](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>("promptField");
            Retype(field, seed);
            QTest::keyClick(field, Qt::Key_Return);
        });
        driver.Then("Summary Statistics", [this](QWidget* w) {
            statistics = w->findChild<QListWidget*>("listing")->count();
            Click(w, "OK");
        });
        driver.Then("Batch Investigation Setup", [](QWidget* w) { Click(w, "Start Batch"); });
        driver.Then("Batch Results Summary", [this](QWidget* w) {
            batchSummary = w->findChild<QListWidget*>("listing")->count();
            Click(w, "OK");
        });
    }

    void ClickSimulationButton()
    {
        QTest::mouseClick(TheApp().ControlBar()->widgetForAction(app->Frame().Action(ui::cmd::RunSimulation)),
                          Qt::LeftButton);
    }

    std::string SetsText() const
    {
        const ui::WorksheetRules& rules = sheet->Rules();
        std::string text;
        for (const auto* points : {&rules.StrongPoints(), &rules.StrongEmptyPoints(), &rules.DDMPoints(),
                                   &rules.DDMEmptyPoints(), &rules.HoldoutPoints(), &rules.DvkPoints()}) {
            text += "|";
            for (const ui::KeptPoint& point : *points)
                text += PositionsText(point);
        }
        return text;
    }

    std::unique_ptr<WorksheetApp> app;
    ui::WorkSheet* sheet = nullptr;
    FormDriver driver;
    int statistics = 0;
    int batchSummary = 0;
};

} // namespace

// Seed 123, three cases, with strong, DDM and holdout tracking on: the random
// data and batch results files of the core's golden run, byte for byte, the
// statistics and the batch summary shown, the point sets as they were and
// the document unchanged.
TEST_F(SimulationFromWorksheet, AGoldenRunLeavesThePointSetsAsTheyWere)
{
    for (int command : {ui::cmd::TrackStrong, ui::cmd::TrackDDM, ui::cmd::TrackHoldout})
        app->Frame().Dispatch(command);
    const std::string before = SetsText();
    ASSERT_NE(before, "||||||");
    WholeRun("123");
    ClickSimulationButton();
    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_EQ(statistics, 45);
    EXPECT_EQ(batchSummary, 27);
    const std::string data = ReadBytes(DataFile());
    const std::string goldenData = CoreGolden("simulation/parliament.random.out");
    EXPECT_EQ(data, goldenData) << FirstDifference(goldenData, data);
    const std::string results = ReadBytes(ResultsFile());
    const std::string goldenResults = CoreGolden("simulation/parliament.res");
    EXPECT_EQ(results, goldenResults) << FirstDifference(goldenResults, results);
    EXPECT_EQ(SetsText(), before);
    EXPECT_FALSE(sheet->Document()->IsDirty());
}

// The data file the worksheet shows is open, so it can be neither the random
// data file nor the batch's results: the setup form refuses it and stays.
TEST_F(SimulationFromWorksheet, AnOpenDataFileIsRefusedAsTheRandomDataFile)
{
    const std::string open = sheet->Document()->GetPath();
    driver.Then("Simulation Setup", [open](QWidget* w) {
        Retype(w->findChild<QLineEdit*>("fileNameEdit"), QString::fromStdString(open));
        Click(w, "Start Simulation Run");
        EXPECT_TRUE(w->isVisible());
        Click(w, "Cancel");
    });
    driver.Then("Error", [](QWidget* w) { Click(w, "OK"); });
    const std::string bytes = ReadBytes(open);
    ClickSimulationButton();
    EXPECT_EQ(driver.met,
              QStringList({"Simulation Setup", QString::fromStdString("[Error] Cannot store random data in \"" + open +
                                                                      "\": it is an open data file.")}));
    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_EQ(ReadBytes(open), bytes);
}

// A batch of 200 cases with tracking on and four threads: the worksheet only
// takes note of what a batch announces, so the workers' cases stand as many as
// with no view at all, and the files are those of one thread.
TEST_F(SimulationFromWorksheet, ABatchWithTrackingOnTakesAsManyCasesFromWorkersAsWithNoView)
{
    (*prefMap::Instance())["Simulations"]["SimulationCount"] = "200";
    (*prefMap::Instance())["Simulations"]["DisplaySummaryStats"] = "false";
    for (int command : {ui::cmd::TrackStrong, ui::cmd::TrackDDM, ui::cmd::TrackHoldout})
        app->Frame().Dispatch(command);
    const auto steps = [this] {
        driver.Then("Simulation Setup",
                    [](QWidget* w) { QTest::keyClick(w->findChild<QLineEdit*>("caseCountEdit"), Qt::Key_Return); });
        driver.Then("Manual Seed Value", [](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>("promptField");
            Retype(field, "7");
            QTest::keyClick(field, Qt::Key_Return);
        });
        driver.Then("Batch Investigation Setup", [](QWidget* w) { Click(w, "Start Batch"); });
        driver.Then("Batch Results Summary", [](QWidget* w) { Click(w, "OK"); });
    };
    const unsigned savedThreads = SearchTuning::maxThreads;

    SearchTuning::maxThreads = 4;
    steps();
    std::int64_t before = Batch_Investigation::CasesFromWorkersSoFar();
    ClickSimulationButton();
    const std::int64_t withWorksheet = Batch_Investigation::CasesFromWorkersSoFar() - before;
    const std::string data = ReadBytes(DataFile());
    const std::string results = ReadBytes(ResultsFile());

    // The same legislature in a document that has no view at all.
    DorvakDoc alone;
    ASSERT_TRUE(alone.Open(WorksheetFixture("parliament.sav")));
    steps();
    before = Batch_Investigation::CasesFromWorkersSoFar();
    {
        Simulation simulation(alone.Legislatures().at("Test Parl"));
        EXPECT_TRUE(simulation.Run());
    }
    const std::int64_t withNoView = Batch_Investigation::CasesFromWorkersSoFar() - before;

    SearchTuning::maxThreads = 1;
    steps();
    ClickSimulationButton();
    SearchTuning::maxThreads = savedThreads;

    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_GT(withNoView, 100);
    EXPECT_EQ(withWorksheet, withNoView);
    EXPECT_EQ(ReadBytes(DataFile()), data);
    EXPECT_EQ(ReadBytes(ResultsFile()), results);
    std::size_t cases = 0;
    for (std::size_t at = data.find("* Case # "); at != std::string::npos; at = data.find("* Case # ", at + 1))
        ++cases;
    EXPECT_EQ(cases, 200u);
}

// 250 cases: the gauge is set after cases 0 to 99 and then after every second
// one, so Cancel at its 150th update leaves exactly 199 cases, and says so.
TEST_F(SimulationFromWorksheet, CancelAtAGaugeUpdateLeavesTheExactNumberOfCases)
{
    (*prefMap::Instance())["Simulations"]["SimulationCount"] = "250";
    // Every setting of the gauge drawn.
    const SteppingClock clock(FramePace::kFrameMs);
    RunServices services;
    services.cancelAtUpdate = 150;
    driver.Then("Simulation Setup",
                [](QWidget* w) { QTest::keyClick(w->findChild<QLineEdit*>("caseCountEdit"), Qt::Key_Return); });
    driver.Then("Manual Seed Value", [](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>("promptField");
        Retype(field, "123");
        QTest::keyClick(field, Qt::Key_Return);
    });
    driver.Then("User Interrupt", [](QWidget* w) { Click(w, "OK"); });
    ClickSimulationButton();
    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_EQ(services.updates, 150);
    const std::string data = ReadBytes(DataFile());
    std::size_t cases = 0;
    for (std::size_t at = data.find("* Case # "); at != std::string::npos; at = data.find("* Case # ", at + 1))
        ++cases;
    EXPECT_EQ(cases, 199u);
}
