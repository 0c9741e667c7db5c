// Graphs in the program's main window: their frames and captions, the menus and toolbar with one active, a saved drag.
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/Numbers.h"
#include "support/CleanProcessState.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/graph/PGraph.h"
#include "ui/graph/rules/GraphFixture.h"
#include "ui/support/UiHarness.h"
#include "ui/worksheet/WorkSheet.h"

using namespace ui;

namespace {

// Drives the whole program instead of a lone widget. A test opens a file through the document
// manager, makes graphs through the worksheet's rules, then reads the result from the frame: its
// views, menus and actions. Both helpers take their result from the active view, so a view that
// fails to become active shows up as a null pointer.
class GraphAppTest : public CleanProcessTest {
  protected:
    MainFrame& Frame() const { return fixture->Frame(); }
    static DocManager& Manager() { return *TheApp().DocumentManager(); }
    // Opens the file in its worksheet and makes the legislature current, as a click in the tree does.
    WorkSheet* Open(const std::string& path, const std::string& legislature)
    {
        DorvakDoc* document = Manager().OpenPath(path);
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot stand
        // in a function that returns a pointer. The caller asserts on the result instead.
        EXPECT_TRUE(document);
        if (!document)
            return nullptr;
        auto* sheet = dynamic_cast<WorkSheet*>(Frame().ActiveView());
        EXPECT_TRUE(sheet);
        if (sheet)
            sheet->SetInputs(&inputs);
        document->NotifyViews(vnCurrentLegislature, document->Legislatures().at(legislature));
        return sheet;
    }
    PGraph* NewGraph(WorkSheet* sheet, const std::string& x, const std::string& y)
    {
        // Needs a current legislature, so Open has to come first. An unknown dimension name makes
        // at() throw, while an empty y is passed on as null and gives a graph of one dimension.
        Legislature* current = sheet->Rules().CurrentLegislature();
        sheet->Rules().makeGraph(current->dimensions.at(x), y.empty() ? nullptr : current->dimensions.at(y), true);
        return dynamic_cast<PGraph*>(Frame().ActiveView());
    }
    QStringList MenuTitles() const
    {
        QStringList titles;
        // The texts keep their "&" shortcut marks, so the expected lists must spell them too.
        for (const QAction* action : Frame().menuBar()->actions())
            titles << action->text();
        return titles;
    }
    bool On(int id) { return Frame().Action(id)->isEnabled(); }

    // Boxes of the core are answered by script, never left waiting.
    std::unique_ptr<ScriptedServices> services = std::make_unique<ScriptedServices>();
    // Declared after services, so it is built later and destroyed earlier: the scripted answers
    // exist for as long as the application does.
    std::unique_ptr<AppFixture> fixture = std::make_unique<AppFixture>();
    GraphInputs inputs;
};

} // namespace

TEST_F(GraphAppTest, EachGraphOpensAt260By300CascadedAndCaptionedWithItsTitle)
{
    WorkSheet* sheet = Open(GraphFixturePath(), "Plain");
    ASSERT_TRUE(sheet);
    std::vector<PGraph*> graphs;
    for (int i = 0; i < 3; ++i)
        graphs.push_back(NewGraph(sheet, "Economy", "Security"));
    graphs.push_back(NewGraph(sheet, "Social", ""));
    // Five views: the worksheet and its four graphs.
    ASSERT_EQ(Frame().Views().size(), 5u);
    // Places are measured from the first graph's frame, so the test does not depend on where the
    // cascade starts.
    const QPoint first = graphs[0]->parentWidget()->pos();
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        ASSERT_TRUE(graphs[i]);
        const QWidget* frame = graphs[i]->parentWidget();
        EXPECT_EQ(frame->size(), QSize(260, 300)) << i;
        // Each frame lies 22 pixels further right and down than the one before: the second at (22,
        // 22), the fourth at (66, 66).
        const int offset = static_cast<int>(22 * i);
        EXPECT_EQ(frame->pos() - first, QPoint(offset, offset)) << i;
    }
    // The vertical dimension is named first, although NewGraph takes x first: x Economy and y
    // Security give "Security vs. Economy".
    EXPECT_EQ(graphs[0]->windowTitle(), "Security vs. Economy");
    EXPECT_EQ(graphs[3]->windowTitle(), "Social");
    // A change of the document's mark leaves the graphs' captions alone.
    sheet->Rules().CurrentLegislature()->SetModified(true);
    EXPECT_EQ(graphs[3]->windowTitle(), "Social");
    // windowTitle() returns Qt's "[*]" placeholder as it was set. Whether a mark is shown in its
    // place depends on isWindowModified(), checked next.
    EXPECT_EQ(sheet->windowTitle(), "graphs.sav[*]");
    EXPECT_TRUE(sheet->isWindowModified());
    // Each is laid out in its frame, the plot square inside the view.
    const GraphLayout& layout = graphs[0]->Rules().Layout();
    EXPECT_TRUE(layout.Drawable());
    EXPECT_LE(layout.frameRect.right, graphs[0]->width());
    EXPECT_LE(layout.frameRect.bottom, graphs[0]->height());
}

TEST_F(GraphAppTest, WithAGraphActiveTheWorksheetsMenuGoesAndItsNewGraphButtonStays)
{
    WorkSheet* sheet = Open(GraphFixturePath(), "Plain");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Options", "&Investigate", "&Window", "&Help"}));
    EXPECT_TRUE(On(cmd::NewGraph));
    EXPECT_TRUE(On(cmd::RunSimulation));

    PGraph* graph = NewGraph(sheet, "Economy", "Security");
    ASSERT_TRUE(graph);
    EXPECT_EQ(Frame().ActiveView(), graph);
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Options", "&Window", "&Help"}));
    EXPECT_TRUE(On(cmd::NewGraph));
    // Saving, closing and new graphs stay enabled with the graph active, but the simulation does
    // not, so the two kinds are checked side by side.
    EXPECT_FALSE(On(cmd::RunSimulation));
    EXPECT_TRUE(On(cmd::FileSave));
    EXPECT_TRUE(On(cmd::FileClose));

    // The new-graph button with the graph active makes the worksheet ask for a new graph.
    inputs.graph_ = [](Legislature& legislature, Dimension*& x, Dimension*& y, bool& positions) {
        // The script chooses Social alone with positions off, unlike the first graph, so the
        // caption and mode checked below can only come from these answers.
        x = legislature.dimensions.at("Social");
        y = nullptr;
        positions = false;
        return true;
    };
    // Clicks the button the toolbar made for the action, so the path from the button to the
    // command is tested as well.
    QTest::mouseClick(TheApp().ControlBar()->widgetForAction(Frame().Action(cmd::NewGraph)), Qt::LeftButton);
    // The graph posts the command to the worksheet, so events must run before the new view can be
    // counted.
    QApplication::processEvents();
    ASSERT_EQ(Frame().Views().size(), 3u);
    auto* made = dynamic_cast<PGraph*>(Frame().ActiveView());
    ASSERT_TRUE(made);
    EXPECT_NE(made, graph);
    EXPECT_EQ(made->windowTitle(), "Social");
    EXPECT_FALSE(made->Rules().PositionsMode());

    Frame().ActivateView(sheet);
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Options", "&Investigate", "&Window", "&Help"}));
    EXPECT_TRUE(On(cmd::RunSimulation));
}

TEST_F(GraphAppTest, APartyDraggedInAGraphOfTheExampleIsSavedWhereItWasLeft)
{
    WorkSheet* sheet = Open(DORVAK_EXAMPLES "/coalition.sav", "Parliament");
    ASSERT_TRUE(sheet);
    PGraph* graph = NewGraph(sheet, "Economy", "Social");
    ASSERT_TRUE(graph);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(graph));
    const GraphLayout& layout = graph->Rules().Layout();
    // These fractions must match where the example file puts the Greens; if that file changes, the
    // press misses the party.
    const GraphPoint greens = ViewPosition(layout, 0.30, 0.15, true);
    const QPoint from(greens.x, greens.y);
    // Pixels grow downwards, so -47 moves the party up and raises its Social position.
    const QPoint to = from + QPoint(31, -47);
    QTest::mousePress(graph, Qt::LeftButton, {}, from);
    QTest::mouseMove(graph, from + QPoint(10, -10));
    QTest::mouseMove(graph, to);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, to);
    const GraphFractions at = DragFractionsAt(layout, {to.x(), to.y()});

    const std::string saved = fixture->home / "moved.sav";
    DorvakDoc* document = sheet->Document();
    // Nothing has been saved since the drag, so the document must still be marked as changed.
    ASSERT_TRUE(document->IsDirty());
    ASSERT_TRUE(Manager().SaveTo(*document, saved));
    const std::string bytes = ReadBytes(saved);
    // Each dimension is written as position, then salience, in tab-separated fields with a CR LF
    // at the end. The drag changes only the positions; the saliences 0.30 and 0.90 must come
    // through as they were.
    const std::string expected =
        "Party\tGreens\t10\tEconomy(" + FormatFixed(at.x, 2) + ",0.30)\tSocial(" + FormatFixed(at.y, 2) + ",0.90)\r\n";
    EXPECT_NE(bytes.find(expected), std::string::npos) << expected << "\n" << bytes;
    // Guards the check above: had the drag ended at a place that also reads 0.30, a party that
    // never moved across would have passed.
    EXPECT_NE(FormatFixed(at.x, 2), "0.30");
}
