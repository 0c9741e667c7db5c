// The road of one request through the program: a data file opened, its legislature chosen, Investigate All from the
// menu, the summary, "Report..." and the editor started on the results file.
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>

#include "document/DorvakDoc.h"
#include "settings/Preferences.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/support/FormDriver.h"
#include "ui/worksheet/WorkSheet.h"
#include "ui/worksheet/WorksheetUi.h"
#include "ui/worksheet/rules/WorksheetFixtures.h"

namespace {

// The file's text once it exists whole, or empty when it has not come by the deadline.
std::string AwaitFile(const std::string& path, int deadlineMs)
{
    QDeadlineTimer deadline(deadlineMs);
    while (!std::filesystem::exists(path) && !deadline.hasExpired()) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return ReadBytes(path);
}

} // namespace

// The results folder's name has blanks and shell characters, and so has the
// editor's record: each arrives whole as one argument, never through a shell.
TEST(Road, OpenChooseInvestigateAllReadTheSummaryAndReport)
{
    WorksheetApp app("[Investigations]\r\nDisplayStatusQuo=true\r\nDisplayPretender=false\r\n",
                     "my results $(id) & 'x'; y");
    // The editor's command names a file in the home, known once the home is
    // made: it is set in the options, as Edit Options would.
    const std::string record = app.home / "editor record.txt";
    (*prefMap::Instance())["Program"]["ResultsEditorString"] =
        "\"" + std::string(DORVAK_RECORDER) + "\" \"" + record + "\"";
    ui::MainFrame& frame = app.Frame();
    const std::string path = app.home / "three parties.sav";
    std::filesystem::copy_file(WorksheetFixture("three-parties.sav"), path);

    // File > Open, the file's name typed.
    WhenModalShows([&path](QWidget* dialog) { TypeFileName(dialog, QString::fromStdString(path)); });
    frame.Action(24332)->trigger();
    ui::WorkSheet* sheet = app.Active();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle().replace("[*]", ""), "three parties.sav");
    UseCoreAbbreviations(*sheet->Document());

    // The legislature clicked in the tree.
    auto* tree = qobject_cast<QTreeWidget*>(sheet->TreePane());
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    ASSERT_NE(sheet->Rules().CurrentLegislature(), nullptr);

    // "&Investigate", "&All" with the keyboard, as a user would.
    FormDriver driver;
    QString title;
    QString text;
    driver.Then("Results of Investigation", [&](QWidget* w) {
        title = w->findChild<QLabel*>("title")->text();
        text = w->findChild<QLabel*>("text")->text();
        Click(w, "Report...");
    });
    QMenu* menu = MenuTitled(frame, "&Investigate");
    ASSERT_NE(menu, nullptr);
    QApplication::setActiveWindow(&frame);
    QTest::keyClick(frame.menuBar(), Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }, 3000));
    QTest::keyClick(menu, Qt::Key_A);
    EXPECT_TRUE(WaitUntil([&driver, menu] { return driver.met.size() == 1 && !menu->isVisible(); }));
    EXPECT_EQ(driver.Faults(), QStringList());
    EXPECT_EQ(title, "Investigated  all 9 lattice points.");
    EXPECT_EQ(text, "Found 1 empty, 8 non-empty dorvaks.");

    const std::string results = app.Results() + "/Three.dvk";
    const std::string golden = CoreGolden("investigation/all-three-parties.dvk");
    const std::string written = ReadBytes(results);
    EXPECT_EQ(written, golden) << FirstDifference(golden, written);
    EXPECT_EQ(AwaitFile(record, 10000), results + "\n");
}
