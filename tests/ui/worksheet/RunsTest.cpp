// Runs from the worksheet in the program: each command's results against the core's golden files, its dialogs, Cancel,
// what a run refuses, ticks on the program's clock, the weight question and a missing current legislature.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/nPoint.h"
#include "platform/FramePace.h"
#include "support/SteppingClock.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/support/FormDriver.h"
#include "ui/worksheet/WorkSheet.h"
#include "ui/worksheet/WorksheetUi.h"
#include "ui/worksheet/rules/WorksheetFixtures.h"

namespace {

constexpr const char* kNoProgress =
    "[Investigations]\r\nDisplayStatusQuo=false\r\nDisplayPretender=false\r\nDisplayProgress=false\r\n";

// The "&Investigate" menu's item of a command.
QAction* InvestigateItem(ui::MainFrame& frame, int id)
{
    if (QMenu* menu = MenuTitled(frame, "&Investigate"))
        for (QAction* action : menu->actions())
            if (CommandOf(action) == id)
                return action;
    ADD_FAILURE() << "no item " << id;
    return nullptr;
}

// The core tests' point off the lattice, (1/3, 0), which no four-character
// field can take: answered here instead of in the dialog.
class CoreTestPoint : public ui::WorksheetInputs {
  public:
    bool AskStatusQuoCabinet(Legislature&, Cabinet&) override { return false; }
    bool AskOffLatticePoint(Legislature& legislature, nPoint& point) override
    {
        point.SetOwnLocus(legislature.dimensions.at("Economy"), 1.0 / 3.0, 1.0);
        point.SetOwnLocus(legislature.dimensions.at("Security"), 0.0, 1.0);
        return true;
    }
    bool AskGraphDimensions(Legislature&, Dimension*&, Dimension*&, bool&) override { return false; }
};

// Chooses a party in each row of "Select a Cabinet", then OK.
FormDriver::Act ChooseCabinet(const QStringList& parties)
{
    return [parties](QWidget* w) {
        const QList<QComboBox*> choosers = w->findChildren<QComboBox*>("partyChooser");
        ASSERT_EQ(choosers.size(), parties.size());
        for (int i = 0; i < parties.size(); ++i) {
            const int index = choosers[i]->findText(parties[i]);
            ASSERT_GE(index, 0) << parties[i].toStdString();
            choosers[i]->setCurrentIndex(index);
        }
        Click(w, "OK");
    };
}

// The summary noted as "title | text", closed with OK.
FormDriver::Act NoteSummary(QString* summary)
{
    return [summary](QWidget* w) {
        *summary = w->findChild<QLabel*>("title")->text() + " | " + w->findChild<QLabel*>("text")->text();
        Click(w, "OK");
    };
}

} // namespace

// Each command through its menu item, its dialog answered as the user would,
// writes the results file of the core's golden test byte for byte, and its
// summary says what the core's did.
TEST(Runs, EachInvestigateCommandWritesTheCoresGoldenResults)
{
    const struct {
        const char* fixture;
        int command;
        const char* golden;
        const char* resultsFile;
        const char* summary;
    } table[] = {
        {"three-parties.sav", ui::cmd::InvestigateAll, "all-three-parties", "Three.dvk",
         "Investigated  all 9 lattice points. | Found 1 empty, 8 non-empty dorvaks."},
        {"three-parties.sav", ui::cmd::InvestigateIdeal, "ideal-three-parties", "Three.dvk",
         "Investigated  all 3 ideal points. | Found 0 empty, 3 non-empty dorvaks."},
        {"three-parties.sav", ui::cmd::InvestigateStatusQuo, "sq-three-parties", "Three.dvk",
         "Investigated a single lattice point. | The point has a non-empty dorvak."},
        {"three-parties.sav", ui::cmd::InvestigateOffLattice, "ol-three-parties", "Three.dvk",
         "Investigated a single lattice point. | The point has a non-empty dorvak."},
        {"contention.sav", ui::cmd::InvestigateDDM, "ddm-contention", "Contenti.dvk",
         "Investigated 4 lattice points. | Found 4 DDM configurations.\nOf these, 0 had empty and 4 had non-empty "
         "dorvaks."},
        {"pivot.sav", ui::cmd::InvestigateStrong, "strong-pivot", "Pivot.dvk",
         "Found 1 strong parties. | Of these 0 empty, 1 non-empty dorvaks."},
        {"pivot.sav", ui::cmd::InvestigateHoldout, "holdout-pivot", "Pivot.dvk",
         "Found 2 holdout points. | Of these 1 have empty, 1 have non-empty dorvaks."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.golden);
        WorksheetApp app("[Investigations]\r\nDisplayStatusQuo=true\r\nDisplayPretender=true\r\n");
        ui::WorkSheet* sheet = app.Open(row.fixture);
        ASSERT_NE(sheet, nullptr);
        CoreTestPoint point;
        if (row.command == ui::cmd::InvestigateOffLattice)
            sheet->SetInputs(&point);
        FormDriver driver;
        if (row.command == ui::cmd::InvestigateStatusQuo)
            driver.Then("Select a Cabinet", ChooseCabinet({"Liberal", "Christian Democrats"}));
        if (row.command == ui::cmd::InvestigateDDM)
            for (int i = 0; i < 2; ++i)
                driver.Then("DDM Contention", [](QWidget* w) { Click(w, "OK"); });
        if (row.command == ui::cmd::InvestigateStrong)
            driver.Then("Strong Search", [](QWidget* w) { Click(w, "OK"); });
        QString summary;
        driver.Then("Results of Investigation", NoteSummary(&summary));
        InvestigateItem(app.Frame(), row.command)->trigger();
        EXPECT_EQ(driver.Faults(), QStringList());
        EXPECT_EQ(summary.toStdString(), row.summary);
        const std::string golden = CoreGolden(std::string("investigation/") + row.golden + ".dvk");
        const std::string written = ReadBytes(app.Results() + "/" + row.resultsFile);
        EXPECT_EQ(written, golden) << FirstDifference(golden, written);
    }
}

TEST(Runs, CancelledStatusQuoAndOffLatticeDialogsGiveNoResultsAndNoSummary)
{
    WorksheetApp app(kNoProgress);
    ASSERT_NE(app.Open("three-parties.sav"), nullptr);
    FormDriver driver;
    driver.Then("Select a Cabinet", [](QWidget* w) { Click(w, "Cancel"); });
    driver.Then("", [](QWidget* w) { Click(w, "Cancel"); });
    InvestigateItem(app.Frame(), ui::cmd::InvestigateStatusQuo)->trigger();
    InvestigateItem(app.Frame(), ui::cmd::InvestigateOffLattice)->trigger();
    EXPECT_EQ(driver.met, QStringList({"Select a Cabinet", ""}));
    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_TRUE(std::filesystem::is_empty(app.Results()));
}

// On a range from -1 a field takes "-"; a comma typed is refused on OK with
// its box, and the dialog stays for the value to be put right.
TEST(Runs, TheOffLatticeDialogRefusesACommaAndTakesAMinusWhereTheRangeAllows)
{
    WorksheetApp app(kNoProgress);
    ui::WorkSheet* sheet = app.Open("three-parties.sav");
    ASSERT_NE(sheet, nullptr);
    sheet->Rules().CurrentLegislature()->rangeMin = -1.0;
    FormDriver driver;
    driver.Then("", [](QWidget* w) {
        const QList<QLineEdit*> fields = w->findChildren<QLineEdit*>("positionField");
        ASSERT_EQ(fields.size(), 2);
        QTest::keyClicks(fields[0], "0,6");
        QTest::keyClicks(fields[1], "0");
        Click(w, "OK");
        EXPECT_TRUE(w->isVisible());
        Retype(fields[0], "-0.5");
        Click(w, "OK");
    });
    driver.Then("Error", [](QWidget* w) { Click(w, "OK"); });
    QString summary;
    driver.Then("Results of Investigation", NoteSummary(&summary));
    InvestigateItem(app.Frame(), ui::cmd::InvestigateOffLattice)->trigger();
    EXPECT_EQ(driver.Faults(), QStringList());
    ASSERT_GE(driver.met.size(), 2);
    EXPECT_EQ(driver.met[1], "[Error] \"0,6\" is not a number, Dimension \"Economy\".");
    const std::string written = ReadBytes(app.Results() + "/Three.dvk");
    EXPECT_NE(written.find("Finance (Economy:-0.5)"), std::string::npos) << written;
    EXPECT_NE(summary, "");
}

// Cancel at the third update of the progress display: the run stops with the
// interrupt box, and the reports finished before stay in the file.
TEST(Runs, CancelAtAGivenUpdateStopsWithTheInterruptBoxAndKeepsTheFinishedReports)
{
    WorksheetApp app("[Investigations]\r\nDisplayStatusQuo=true\r\nDisplayPretender=false\r\n");
    ASSERT_NE(app.Open("three-parties.sav"), nullptr);
    // Every reference drawn.
    const SteppingClock clock(FramePace::kFrameMs);
    RunServices services;
    services.cancelAtUpdate = 3;
    FormDriver driver;
    driver.Then("Interrupt", [](QWidget* w) { Click(w, "OK"); });
    driver.Then("Error", [](QWidget* w) { Click(w, "OK"); });
    InvestigateItem(app.Frame(), ui::cmd::InvestigateAll)->trigger();
    EXPECT_EQ(driver.met,
              QStringList({"[Interrupt] Investigation Interrupted", "[Error] Investigation failed to complete."}));
    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_EQ(services.updates, 3);
    const std::string golden = CoreGolden("investigation/all-three-parties.dvk");
    const std::size_t third = golden.find("\r\n\r\n\r\n", golden.find("\r\n\r\n\r\n") + 1);
    ASSERT_NE(third, std::string::npos);
    EXPECT_EQ(ReadBytes(app.Results() + "/Three.dvk"), golden.substr(0, third + 4));
}

// With a tracking switch on a run has no progress display: nothing to update.
TEST(Runs, ShowProgressIsOffWhileATrackingSwitchIsOn)
{
    WorksheetApp app("[Investigations]\r\nDisplayStatusQuo=true\r\n");
    ASSERT_NE(app.Open("three-parties.sav"), nullptr);
    RunServices services;
    FormDriver driver;
    driver.Then("Results of Investigation", [](QWidget* w) { Click(w, "OK"); });
    InvestigateItem(app.Frame(), ui::cmd::InvestigateIdeal)->trigger();
    EXPECT_GT(services.updates, 0);
    app.Frame().Dispatch(ui::cmd::TrackDDM);
    ASSERT_TRUE(app.Active()->Rules().Tracking(ui::Track::DDM));
    services.updates = 0;
    driver.Then("Results of Investigation", [](QWidget* w) { Click(w, "OK"); });
    InvestigateItem(app.Frame(), ui::cmd::InvestigateIdeal)->trigger();
    EXPECT_EQ(services.updates, 0);
    EXPECT_EQ(driver.Faults(), QStringList());
}

// While the run goes on, closing the worksheet's window, the document or the
// program is refused, as a window system's requests arriving at a tick; the
// run then completes and everything is still there.
TEST(Runs, ClosingDuringARunIsRefusedAndTheRunCompletes)
{
    WorksheetApp app(kNoProgress);
    ui::MainFrame& frame = app.Frame();
    ui::WorkSheet* sheet = app.Open("three-parties.sav");
    ASSERT_NE(sheet, nullptr);
    QMdiSubWindow* child = frame.Client()->subWindowList().first();
    const SteppingClock clock(150);
    RunServices services;
    bool tried = false;
    services.onTick = [&](int tick) {
        if (tick != 1)
            return;
        tried = true;
        EXPECT_TRUE(frame.Busy());
        QCoreApplication::postEvent(child, new QCloseEvent);
        QCoreApplication::postEvent(&frame, new QCloseEvent);
        frame.Action(ui::cmd::FileClose)->trigger();
        frame.Action(ui::cmd::Exit)->trigger();
        frame.Action(ui::cmd::CloseAll)->trigger();
    };
    FormDriver driver;
    QString summary;
    driver.Then("Results of Investigation", NoteSummary(&summary));
    InvestigateItem(frame, ui::cmd::InvestigateAll)->trigger();
    EXPECT_TRUE(tried);
    EXPECT_GT(services.ticks, 1);
    EXPECT_EQ(services.busyOn, 1);
    EXPECT_EQ(services.busyOff, 1);
    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_EQ(summary, "Investigated  all 9 lattice points. | Found 1 empty, 8 non-empty dorvaks.");
    QApplication::processEvents();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.Client()->subWindowList().size(), 1);
    EXPECT_EQ(TheApp().DocumentManager()->Documents().size(), 1u);
    EXPECT_EQ(ReadBytes(app.Results() + "/Three.dvk"), CoreGolden("investigation/all-three-parties.dvk"));
}

// Ticks follow the program's clock: at least 100 of its milliseconds apart,
// and none at all while it stands still, however long the run takes on the
// wall; at each the windows repaint.
TEST(Runs, TicksComeOnTheProgramsClockAndTheWindowsRepaintAtThem)
{
    WorksheetApp app(kNoProgress);
    ui::WorkSheet* sheet = app.Open("three-parties.sav");
    ASSERT_NE(sheet, nullptr);
    FormDriver driver;
    {
        SCOPED_TRACE("a clock that moves");
        const SteppingClock clock(40);
        RunServices services;
        std::vector<std::int64_t> at;
        QWidget* viewport = qobject_cast<QTreeWidget*>(sheet->TreePane())->viewport();
        int paints = 0;
        int paintsBeforeTheLastTick = 0;
        struct PaintCounter : QObject {
            int* paints;
            explicit PaintCounter(int* p) : paints(p) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    ++*paints;
                return false;
            }
        } counter(&paints);
        viewport->installEventFilter(&counter);
        services.onTick = [&](int) {
            at.push_back(clock.Now());
            paintsBeforeTheLastTick = paints;
            viewport->update();
        };
        driver.Then("Results of Investigation", [](QWidget* w) { Click(w, "OK"); });
        InvestigateItem(app.Frame(), ui::cmd::InvestigateAll)->trigger();
        viewport->removeEventFilter(&counter);
        ASSERT_GE(at.size(), 3u);
        for (std::size_t i = 1; i < at.size(); ++i)
            EXPECT_GE(at[i] - at[i - 1], 100) << i;
        EXPECT_GE(paintsBeforeTheLastTick, 1);
    }
    {
        SCOPED_TRACE("a clock that stands");
        const SteppingClock clock(0);
        RunServices services;
        // Each reference point takes 30 ms of wall time, ten of them.
        struct Slow : DocumentView {
            std::optional<bool> HandleNotification(int code, const NotifyArg&) override
            {
                if (code == vnStatusQuo)
                    QThread::msleep(30);
                return std::nullopt;
            }
        } slow;
        ViewAttachment attached = sheet->Document()->AttachView(&slow);
        driver.Then("Results of Investigation", [](QWidget* w) { Click(w, "OK"); });
        InvestigateItem(app.Frame(), ui::cmd::InvestigateAll)->trigger();
        EXPECT_EQ(services.ticks, 0);
    }
    EXPECT_EQ(driver.Faults(), QStringList());
}

// The toolbar's simulation button asks when the seats do not add up, with
// the sum in 64 bits; Cancel starts nothing.
TEST(Runs, ThePartyWeightQuestionTakesASumAboveTwoToTheThirtyFirst)
{
    WorksheetApp app(kNoProgress);
    ui::WorkSheet* sheet = app.Open("three-parties.sav");
    ASSERT_NE(sheet, nullptr);
    Legislature* three = sheet->Rules().CurrentLegislature();
    three->parties.at("Liberal")->seats = 2000000000;
    three->parties.at("Christian Democrats")->seats = 2000000000;
    three->parties.at("Greens")->seats = 147483648;
    FormDriver driver;
    driver.Then("Party Weight Discrepancy", [](QWidget* w) { Click(w, "Cancel"); });
    QTest::mouseClick(TheApp().ControlBar()->widgetForAction(app.Frame().Action(ui::cmd::RunSimulation)),
                      Qt::LeftButton);
    EXPECT_EQ(driver.met, QStringList("[Party Weight Discrepancy] Total party weight is 4147483648, not equal to "
                                      "legislature total of 100.\n Proceed with Tracking/Simulation anyway?"));
    EXPECT_EQ(driver.Faults(), QStringList());
}

// The current legislature deleted through the document, as the tree deletes
// it: the next command finds none.
TEST(Runs, AfterTheCurrentLegislatureIsDeletedACommandFindsNone)
{
    WorksheetApp app(kNoProgress);
    ui::WorkSheet* sheet = app.Open("three-parties.sav");
    ASSERT_NE(sheet, nullptr);
    DorvakDoc& document = *sheet->Document();
    ASSERT_TRUE(document.DeleteLegislature(document.Legislatures().at("Three"), true));
    FormDriver driver;
    driver.Then("Error", [](QWidget* w) { Click(w, "OK"); });
    InvestigateItem(app.Frame(), ui::cmd::InvestigateAll)->trigger();
    EXPECT_EQ(driver.met, QStringList("[Error] No current legislature."));
    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_TRUE(std::filesystem::is_empty(app.Results()));
}
