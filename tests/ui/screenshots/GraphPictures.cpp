// Pictures of graphs of the example with tracking on, alone, at twice the scale, in a drag, and in the main window.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "settings/Preferences.h"
#include "support/CleanProcessState.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/graph/GraphWidgetFixture.h"
#include "ui/screenshots/Pictures.h"
#include "ui/support/UiHarness.h"
#include "ui/worksheet/WorkSheet.h"

using namespace ui;

namespace {

void TrackAll(WorksheetRules& sheet)
{
    Legislature* current = sheet.CurrentLegislature();
    sheet.SetOffLatticePoint(current->dimensions.at("Economy"), 0.45, current->dimensions.at("Social"), 0.7);
    for (Track kind : {Track::Strong, Track::DDM, Track::OffLattice})
        sheet.RunCommand(WorksheetRules::CommandOf(kind));
}

} // namespace

// The example's parliament with strong parties, DDMs, the tracked point, its
// majority-preferred set and the parties' indifference curves; then its
// worksheet with two graphs, one of them by a single dimension.
TEST(GraphPictures, GraphsOfTheExampleWithTrackingOn)
{
    const QString out = PictureFolder();
    ResetProcessState();
    {
        ScriptedServices services;
        AppFixture fixture;
        (*prefMap::Instance())["Tracking"]["DisplayCutoffs"] = "true";
        DocManager& manager = *TheApp().DocumentManager();
        DorvakDoc* document = manager.OpenPath(DORVAK_EXAMPLES "/coalition.sav");
        ASSERT_TRUE(document);
        MainFrame& frame = fixture.Frame();
        auto* sheet = dynamic_cast<WorkSheet*>(frame.ActiveView());
        ASSERT_TRUE(sheet);
        WorksheetRules& rules = sheet->Rules();
        Legislature* parliament = document->Legislatures().at("Parliament");
        ASSERT_EQ(rules.CurrentLegislature(), parliament);
        frame.resize(1190, 420);
        // Wide enough for the tree to show every name whole.
        sheet->parentWidget()->setGeometry(4, 4, 640, 332);
        rules.makeGraph(parliament->dimensions.at("Economy"), parliament->dimensions.at("Social"), true);
        auto* graph = dynamic_cast<PGraph*>(frame.ActiveView());
        ASSERT_TRUE(graph);
        graph->parentWidget()->move(650, 4);
        TrackAll(rules);
        QApplication::processEvents();
        graph->Blink();
        EXPECT_TRUE(graph->grab().save(out + "graph.png"));
        EXPECT_TRUE(graph->RenderAt(2.0).save(out + "graph-2x.png"));

        rules.makeGraph(parliament->dimensions.at("Economy"), nullptr, true);
        auto* line = dynamic_cast<PGraph*>(frame.ActiveView());
        ASSERT_TRUE(line);
        line->parentWidget()->move(916, 4);
        frame.ActivateView(graph);
        QApplication::processEvents();
        EXPECT_TRUE(frame.grab().save(out + "graphs-tracking.png"));

        // Halfway through a drag of the Liberals, with its read-outs.
        const Party* liberals = parliament->parties.at("Liberals");
        const GraphPoint from =
            ViewPosition(graph->Rules().Layout(), liberals->FindLocus(parliament->dimensions.at("Economy"))->position,
                         liberals->FindLocus(parliament->dimensions.at("Social"))->position, true);
        QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(from.x, from.y));
        QTest::mouseMove(graph, QPoint(from.x - 24, from.y - 30));
        EXPECT_TRUE(graph->grab().save(out + "graph-drag.png"));
        QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(from.x - 24, from.y - 30));
    }
    ResetProcessState();
}
