// The worksheet's window: panes in their places, the split bar's limits, caption, menu and commands, templates, the
// tree's choice of legislature, graphs made and closed with it.
#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/grid/GridView.h"
#include "ui/support/FormDriver.h"
#include "ui/worksheet/WorkSheet.h"
#include "ui/worksheet/WorksheetUi.h"
#include "ui/worksheet/rules/WorksheetFixtures.h"

namespace {

// A graph as the worksheet makes it: it notes what it is given, in order.
class NotedGraph : public QWidget, public ui::WorksheetGraph, public DocumentView {
  public:
    NotedGraph(DorvakDoc& document, QStringList& notes_) : notes(notes_)
    {
        attachment = document.AttachView(this);
        notes << "made";
    }

    QWidget* Widget() override { return this; }
    DorvakDoc* Document() const override { return nullptr; }
    void ReleaseDocument() override { attachment.Detach(); }
    bool HandlesCommand(int) const override { return false; }
    void RunCommand(int) override {}
    const char* ViewName() const override { return "Graphic View"; }

    void SetCommandTarget(ui::CommandTarget* target) override { notes << (target ? "target" : "no target"); }
    void SetWorksheet(ui::WorkSheet* worksheet) override { notes << (worksheet ? "worksheet" : "no worksheet"); }
    void SetXDimension(Dimension* x) override { notes << "x " + QString::fromStdString(x->Name()); }
    void SetYDimension(Dimension* y) override { notes << (y ? "y " + QString::fromStdString(y->Name()) : "no y"); }
    void SetPositionsMode(bool positions) override { notes << (positions ? "positions" : "saliences"); }

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override
    {
        if (code == vnCurrentLegislature)
            notes << "current " + QString::fromStdString(arg.object ? arg.object->Name() : "none");
        return std::nullopt;
    }

  private:
    QStringList& notes;
    ViewAttachment attachment;
};

QStringList Described(const QList<QAction*>& actions)
{
    QStringList lines;
    for (const QAction* action : actions)
        lines << QString("%1 %2 %3 \"%4\"")
                     .arg(action->text())
                     .arg(CommandOf(action))
                     .arg(action->isEnabled() ? "on" : "off")
                     .arg(action->statusTip());
    return lines;
}

QStringList MenuTitles(ui::MainFrame& frame)
{
    QStringList titles;
    for (const QAction* action : frame.menuBar()->actions())
        titles << action->text();
    return titles;
}

} // namespace

// The tree in the left quarter (more where its names need it) and the grid right of the split bar, which
// stops 33 pixels right of the tree's left edge and 20 left of the grid's
// right edge; the caption is the file's name.
TEST(WorksheetWindow, PanesTakeTheirPlacesAndTheSplitBarKeepsItsLimits)
{
    WorksheetApp app;
    ui::WorkSheet* sheet = app.Open("three-parties.sav");
    ASSERT_NE(sheet, nullptr);
    QMdiSubWindow* child = app.Frame().Client()->subWindowList().first();
    child->resize(804, 400);
    QApplication::processEvents();
    EXPECT_EQ(sheet->windowTitle().replace("[*]", ""), "three-parties.sav");
    QSplitter* splitter = sheet->Splitter();
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0)->objectName(), "treeSlot");
    EXPECT_EQ(splitter->widget(1)->objectName(), "gridSlot");
    EXPECT_EQ(sheet->TreePane()->parentWidget(), splitter->widget(0));
    EXPECT_EQ(sheet->GridPane()->parentWidget(), splitter->widget(1));
    const QList<int> sizes = splitter->sizes();
    const int room = sizes[0] + sizes[1];
    // A quarter, or more where the tree's names need it.
    EXPECT_GE(sizes[0], room / 4 - 2);
    EXPECT_LE(sizes[0], room / 2 + 2);

    splitter->handle(1)->setFocus();
    const auto dragTo = [splitter](int x) {
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
        QMouseEvent move(QEvent::MouseMove, QPointF(grip.x() + x - handle->x(), grip.y()),
                         handle->mapToGlobal(QPointF(grip.x() + x - handle->x(), grip.y())), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(grip.x() + x - handle->x(), grip.y()));
    };
    dragTo(0);
    EXPECT_EQ(splitter->sizes()[0], ui::WorkSheet::kTreeMinimumWidth);
    dragTo(splitter->width());
    EXPECT_EQ(splitter->sizes()[1], ui::WorkSheet::kGridMinimumWidth);
}

// While a worksheet is active its "&Investigate" menu stands between
// "&Options" and "&Window", its items in order with their mnemonics and no
// hints; its commands, new graph and the simulation are on, and off while the
// core is busy.
TEST(WorksheetWindow, InvestigateMenuStandsInTheMenuBarWhileTheWorksheetIsActive)
{
    WorksheetApp app;
    ui::MainFrame& frame = app.Frame();
    ASSERT_NE(app.Open("three-parties.sav"), nullptr);
    EXPECT_EQ(MenuTitles(frame), QStringList({"&File", "&Options", "&Investigate", "&Window", "&Help"}));
    QMenu* menu = MenuTitled(frame, "&Investigate");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Described(menu->actions()),
              QStringList({"&All 1707 on \"\"", "&Ideal points 1713 on \"\"", "Status &Quo 1710 on \"\"",
                           "&Off lattice point 1715 on \"\"", "&DDM 1712 on \"\"", "&Strong 1711 on \"\"",
                           "&Holdout 1714 on \"\""}));
    EXPECT_TRUE(frame.Action(ui::cmd::NewGraph)->isEnabled());
    EXPECT_TRUE(frame.Action(ui::cmd::RunSimulation)->isEnabled());

    // Hovering an item clears what the status bar said.
    menu->popup(frame.mapToGlobal(QPoint(100, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    frame.statusBar()->showMessage("stale");
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(frame.statusBar()->currentMessage(), "");
    menu->hide();

    frame.SetBusy(true);
    for (QAction* action : menu->actions())
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_FALSE(frame.Action(ui::cmd::RunSimulation)->isEnabled());
    frame.SetBusy(false);

    frame.Action(ui::cmd::FileClose)->trigger();
    EXPECT_EQ(MenuTitles(frame), QStringList({"&File", "&Options", "&Window", "&Help"}));
}

// The tree announces each legislature it lists, the last in name
// order ending current, an added one becoming current, and a click the one
// clicked; the commands then run on it.
TEST(WorksheetWindow, TheTreePaneChoosesTheCurrentLegislature)
{
    WorksheetApp app;
    ui::WorkSheet* sheet = app.Open("three-parties.sav");
    ASSERT_NE(sheet, nullptr);
    DorvakDoc& document = *sheet->Document();
    Legislature* three = document.Legislatures().at("Three");
    EXPECT_EQ(sheet->Rules().CurrentLegislature(), three);

    auto* other = new Legislature("Another", &document);
    ASSERT_TRUE(document.AddLegislature(other, true));
    EXPECT_EQ(sheet->Rules().CurrentLegislature(), other);

    auto* tree = qobject_cast<QTreeWidget*>(sheet->TreePane());
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Another");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Three");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(tree->topLevelItem(1)).center());
    EXPECT_EQ(sheet->Rules().CurrentLegislature(), three);
    // The grid, told the current legislature with the worksheet, lists its parties.
    auto* grid = qobject_cast<ui::GridView*>(sheet->GridPane());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Rules().PartyLineCount(), 3);
    EXPECT_EQ(grid->Rules().CellText(2, 0), "Liberal");
}

// Without a tree or grid template the worksheet says which it cannot find.
TEST(WorksheetWindow, AMissingPaneTemplateIsAProgramError)
{
    for (const char* missing : {"Tree View", "Grid View"}) {
        SCOPED_TRACE(missing);
        WorksheetApp app;
        ui::DocTemplateList templates;
        ui::RegisterDocTemplates(templates);
        templates.Remove(missing);
        DorvakDoc document;
        QStringList seen;
        AnswerBoxes(&seen, {QMessageBox::Ok});
        ui::WorkSheet sheet(document, nullptr, templates);
        EXPECT_EQ(seen, QStringList("Program Error: Unable to locate " + QString(missing) + " template"));
        EXPECT_EQ(sheet.GridPane(), nullptr);
        EXPECT_EQ(sheet.TreePane() != nullptr, QString(missing) == "Grid View");
    }
}

// The new-graph dialog's X chosen and accepted: without a graph template the
// Part's own program error; with one the graph is made after the views there,
// gets its MDI child, learns the current legislature and is given the
// worksheet, X, Y and the mode in that order. Closing the worksheet closes it.
// (A test template stands in for the graphic view where the order is checked.)
TEST(WorksheetWindow, NewGraphMakesTheGraphThroughItsTemplateAndClosingTheWorksheetClosesIt)
{
    WorksheetApp app;
    ui::MainFrame& frame = app.Frame();
    ui::WorkSheet* sheet = app.Open("three-parties.sav");
    ASSERT_NE(sheet, nullptr);
    FormDriver driver;
    const auto chooseSecurity = [](QWidget* w) {
        auto* x = w->findChild<QListWidget*>("xList");
        ASSERT_NE(x, nullptr);
        ClickRow(x, 1);
        w->findChild<QRadioButton*>("saliencesButton")->setChecked(true);
        Click(w, "OK");
    };
    // Without a template of its own the program's graphic view opens in an MDI child.
    driver.Then("Setup Graphic View", chooseSecurity);
    frame.Action(ui::cmd::NewGraph)->trigger();
    EXPECT_EQ(driver.met, QStringList({"Setup Graphic View"}));
    EXPECT_EQ(driver.Faults(), QStringList());
    ASSERT_EQ(frame.Views().size(), 2u);
    EXPECT_EQ(frame.Views()[1]->Widget()->windowTitle(), "Security");
    frame.Client()->activeSubWindow()->close();
    QApplication::processEvents();
    ASSERT_EQ(frame.Views().size(), 1u);

    ui::DocTemplateList& templates = ui::DocTemplates();
    QStringList notes;
    ui::DocTemplate graphs;
    graphs.description = "Dorvak Data";
    graphs.viewName = "Graphic View";
    graphs.makeGraph = [&notes](DorvakDoc& document) { return new NotedGraph(document, notes); };
    templates.Add(graphs);
    for (int i = 0; i < 2; ++i) {
        frame.ActivateView(sheet);
        driver.Then("Setup Graphic View", chooseSecurity);
        frame.Action(ui::cmd::NewGraph)->trigger();
    }
    templates.Remove("Graphic View");
    EXPECT_EQ(notes, QStringList({"made", "target", "current Three", "worksheet", "x Security", "no y", "saliences",
                                  "made", "target", "current Three", "current Three", "worksheet", "x Security", "no y",
                                  "saliences"}));
    ASSERT_EQ(frame.Views().size(), 3u);
    EXPECT_EQ(sheet->windowTitle().replace("[*]", ""), "three-parties.sav");
    EXPECT_EQ(frame.Views()[2]->Widget()->windowTitle().replace("[*]", ""), "three-parties.sav:3");

    frame.ActivateView(sheet);
    frame.Client()->activeSubWindow()->close();
    QApplication::processEvents();
    EXPECT_TRUE(frame.Views().empty());
    EXPECT_TRUE(TheApp().DocumentManager()->Documents().empty());
}

// Revert To Saved reads the file again while the panes are there: the tree
// shows it again without a word, and the worksheet and the grid have the
// legislature read, not the one that left.
TEST(WorksheetWindow, RevertToSavedShowsTheFileAgainInEveryPane)
{
    WorksheetApp app;
    ui::WorkSheet* sheet = app.Open("three-parties.sav");
    ASSERT_NE(sheet, nullptr);
    DorvakDoc& document = *sheet->Document();
    Legislature* before = document.Legislatures().at("Three");
    before->totalSeats = 99;
    before->SetModified(true);
    FormDriver driver;
    driver.Then("Revert To Saved", [](QWidget* w) { Click(w, "OK"); });
    app.Frame().Action(ui::cmd::FileRevert)->trigger();
    EXPECT_EQ(driver.met,
              QStringList("[Revert To Saved] Discard the changes to \"three-parties.sav\" and read the file again?"));
    EXPECT_EQ(driver.Faults(), QStringList());
    Legislature* after = document.Legislatures().at("Three");
    EXPECT_NE(after, before);
    EXPECT_EQ(sheet->Rules().CurrentLegislature(), after);
    auto* tree = qobject_cast<QTreeWidget*>(sheet->TreePane());
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Three");
    EXPECT_GT(tree->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(qobject_cast<ui::GridView*>(sheet->GridPane())->Rules().PartyLineCount(), 3);
}
