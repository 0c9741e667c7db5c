// Where the main window's children open and go: wholly inside the MDI area, their sizes kept by Cascade, the tree
// pane wide enough for its names.
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "support/CleanProcessState.h"
#include "support/ScriptedServices.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/graph/PGraph.h"
#include "ui/support/UiHarness.h"
#include "ui/worksheet/WorkSheet.h"

using namespace ui;

namespace {

// The example with its parties renamed, as a file of the test's home.
std::string ExampleWithParties(FreshHome& home, const std::string& fileName,
                               const std::vector<std::pair<std::string, std::string>>& renames)
{
    std::string text = ReadBytes(DORVAK_EXAMPLES "/coalition.sav");
    // A name is matched together with the tabs around it, so just a whole field is replaced and
    // never part of a longer name. The replacement starts at at + 1 to keep the leading tab, and
    // the search goes on from there, so the closing tab can open the next match. With no renames
    // the file is a plain copy.
    for (const auto& [from, to] : renames)
        for (std::size_t at = text.find("\t" + from + "\t"); at != std::string::npos;
             at = text.find("\t" + from + "\t", at + 1))
            text.replace(at + 1, from.size(), to);
    const std::string path = home / fileName;
    WriteBytes(path, text);
    return path;
}

class WindowPlacement : public CleanProcessTest {
  protected:
    MainFrame& Frame() const { return fixture->Frame(); }
    // In viewport coordinates, the same ones that a child's geometry() uses.
    QRect Room() const { return Frame().Client()->viewport()->rect(); }

    WorkSheet* Open(const std::string& path)
    {
        // Null means that the file did not open or that the active view is not a worksheet, so
        // callers check the result before use.
        if (!TheApp().DocumentManager()->OpenPath(path))
            return nullptr;
        // Lets pending show and layout events run, since sizes and positions read before that may
        // not be final.
        QApplication::processEvents();
        return dynamic_cast<WorkSheet*>(Frame().ActiveView());
    }
    // Needs a legislature with the dimensions "Economy" and "Social". The new graph is picked up
    // as the active view, so the result is null if making it did not activate it.
    PGraph* NewGraph(WorkSheet& sheet)
    {
        Legislature* current = sheet.Rules().CurrentLegislature();
        sheet.Rules().makeGraph(current->dimensions.at("Economy"), current->dimensions.at("Social"), true);
        QApplication::processEvents();
        return dynamic_cast<PGraph*>(Frame().ActiveView());
    }
    // Creation order keeps indexes steady whatever is activated: 0 is the worksheet opened first,
    // and the graphs follow from 1.
    QList<QMdiSubWindow*> Children() const { return Frame().Client()->subWindowList(QMdiArea::CreationOrder); }

    // Boxes of the core are answered by script, never left waiting.
    std::unique_ptr<ScriptedServices> services = std::make_unique<ScriptedServices>();
    // Members are built in the order declared and destroyed in reverse, so the scripted answers
    // are in place before the application starts and outlast it. Swapping the two would break
    // that.
    std::unique_ptr<AppFixture> fixture = std::make_unique<AppFixture>();
};

} // namespace

TEST_F(WindowPlacement, EveryNewChildLiesWhollyInsideTheAreaOfAnEightHundredBySixHundredFrame)
{
    Frame().resize(800, 600);
    QApplication::processEvents();
    WorkSheet* sheet = Open(DORVAK_EXAMPLES "/coalition.sav");
    ASSERT_TRUE(sheet);
    // A placement that moves on a step for each child runs over the edge only after several, so
    // one or two graphs would not put the rule to the test.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(NewGraph(*sheet));
    ASSERT_TRUE(Open(ExampleWithParties(fixture->home, "second.sav", {})));
    for (QMdiSubWindow* child : Children())
        EXPECT_TRUE(Room().contains(child->geometry()))
            << child->windowTitle().toStdString() << " at " << child->x() << ", " << child->y() << " size "
            << child->width() << " x " << child->height() << " in " << Room().width() << " x " << Room().height();
    // A graph keeps its size where the area has room for it.
    EXPECT_EQ(Children()[1]->size(), QSize(PGraph::kFrameWidth, PGraph::kFrameHeight));
}

TEST_F(WindowPlacement, ANewChildLargerThanTheAreaShrinksToIt)
{
    Frame().resize(420, 300);
    QApplication::processEvents();
    WorkSheet* sheet = Open(DORVAK_EXAMPLES "/coalition.sav");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(NewGraph(*sheet));
    // A precondition: if the area had room for a graph's full height, the checks below would say
    // nothing about shrinking.
    ASSERT_LT(Room().height(), PGraph::kFrameHeight);
    const QMdiSubWindow* graph = Children().back();
    EXPECT_TRUE(Room().contains(graph->geometry()));
    // Just the side that does not fit is cut. The height comes down to the area's, while the width
    // keeps its usual value.
    EXPECT_EQ(graph->height(), Room().height());
    EXPECT_EQ(graph->width(), PGraph::kFrameWidth);
}

TEST_F(WindowPlacement, CascadeKeepsEveryChildsSizeAndEveryChildInsideTheArea)
{
    WorkSheet* sheet = Open(DORVAK_EXAMPLES "/coalition.sav");
    ASSERT_TRUE(sheet);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(NewGraph(*sheet));
    std::vector<QSize> opened;
    for (const QMdiSubWindow* child : Children())
        opened.push_back(child->size());
    // Cascade has to bring this child back to normal first, and to the size it had on opening, not
    // the maximised one.
    Children()[2]->showMaximized();
    Frame().Action(cmd::Cascade)->trigger();
    QApplication::processEvents();
    const QList<QMdiSubWindow*> children = Children();
    for (qsizetype i = 0; i < children.size(); ++i) {
        EXPECT_FALSE(children[i]->isMaximized()) << i;
        EXPECT_EQ(children[i]->size(), opened[static_cast<std::size_t>(i)]) << i;
        EXPECT_TRUE(Room().contains(children[i]->geometry())) << i;
    }
    EXPECT_EQ(opened[1], QSize(PGraph::kFrameWidth, PGraph::kFrameHeight));
    // Cascaded: each one down and to the right of the one below it.
    const QList<QMdiSubWindow*> stacked = Frame().Client()->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = 1; i < stacked.size(); ++i) {
        EXPECT_GT(stacked[i]->x(), stacked[i - 1]->x()) << i;
        EXPECT_GT(stacked[i]->y(), stacked[i - 1]->y()) << i;
    }
}

// The widest name the tree shows stands whole at first, however narrow a
// quarter of the worksheet is; the tree keeps a quarter where its names need
// less, and gets half for a name wider than that.
TEST_F(WindowPlacement, TheTreePaneOpensWideEnoughForItsLongestNameUpToHalfTheWorksheet)
{
    // The expected share of the tree: a quarter of the worksheet, just enough for the whole name,
    // or the upper limit of a half.
    enum Width { Quarter, Whole, Half };
    struct Case {
        std::vector<std::pair<std::string, std::string>> renames;
        Width width;
    };
    const Case cases[] = {
        {{{"Conservatives", "C"}, {"Liberals", "L"}}, Quarter},
        {{{"Liberals", "Centre Union of Democrats"}}, Whole},
        {{{"Liberals", "The Centre Union of Social and Liberal Democrats of the Realm, with the Greens and the "
                       "Independent Members of the Northern Isles"}},
         Half},
    };
    int file = 0;
    for (const Case& c : cases) {
        // The counter gives each case a file of its own, so every round opens a new document, and
        // it labels the failure messages.
        WorkSheet* sheet =
            Open(ExampleWithParties(fixture->home, "names" + std::to_string(++file) + ".sav", c.renames));
        ASSERT_TRUE(sheet);
        auto* tree = qobject_cast<QTreeView*>(sheet->TreePane());
        ASSERT_TRUE(tree);
        QApplication::processEvents();
        const QList<int> sizes = sheet->Splitter()->sizes();
        // The sum of the two panes leaves out the splitter handle, so the shares are measured on
        // the space the panes really divide.
        const int room = sizes[0] + sizes[1];
        const bool whole = tree->header()->sectionSize(0) <= tree->viewport()->width();
        switch (c.width) {
        case Quarter:
            // The tolerance of 1 takes up rounding: for a room of 803, the integer division gives
            // 200 where the exact share is 200.75.
            EXPECT_NEAR(sizes[0], room / 4, 1) << file;
            EXPECT_TRUE(whole) << file;
            break;
        case Whole:
            // The margins keep this case apart from the other two with their tolerance of 1: in a
            // room of 800, the tree must be from 202 to 398 wide.
            EXPECT_GT(sizes[0], room / 4 + 1) << file;
            EXPECT_LT(sizes[0], room / 2 - 1) << file;
            EXPECT_TRUE(whole) << file;
            EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0) << file;
            break;
        case Half:
            // Whether the name fits is not checked here, because at the limit of a half it may be
            // cut off.
            EXPECT_NEAR(sizes[0], room / 2, 1) << file;
            break;
        }
    }
}
