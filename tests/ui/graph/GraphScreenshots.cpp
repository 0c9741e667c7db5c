// Pictures of graphs for the documentation: run by hand with DORVAK_SCREENSHOTS naming the folder.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "settings/Preferences.h"
#include "support/CleanProcessState.h"
#include "ui/UiHarness.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/graph/GraphWidgetFixture.h"

using namespace ui;

namespace {

void TrackAll(StandInWorksheet& sheet)
{
    Legislature* current = sheet.core->CurrentLegislature();
    // Set ahead of the loop, so the point is already there when the OffLattice command runs.
    sheet.core->SetOffLatticePoint(current->dimensions.at("Economy"), 0.45, current->dimensions.at("Social"), 0.7);
    for (Track kind : {Track::Strong, Track::DDM, Track::OffLattice})
        sheet.core->RunCommand(WorksheetCore::CommandOf(kind));
}

} // namespace

// The example's parliament with strong parties, DDMs, the tracked point, its
// majority-preferred set and the parties' indifference curves; then the main
// window with two graphs of it.
TEST(GraphScreenshots, GraphsOfTheExampleWithTrackingOn)
{
    const char* folder = std::getenv("DORVAK_SCREENSHOTS");
    if (!folder)
        GTEST_SKIP() << "DORVAK_SCREENSHOTS names no folder";
    const QString out = QString(folder) + "/";
    ResetProcessState();
    {
        // The inner block destroys the fixture, then the services, before the closing reset of the
        // process state.
        ScriptedServices services;
        AppFixture fixture;
        (*prefMap::Instance())["Tracking"]["DisplayCutoffs"] = "true";
        DocManager& manager = *TheApp().DocumentManager();
        StandInWorksheet* sheet = nullptr;
        // The factory also stores the worksheet it makes in sheet, which is how the test gets hold
        // of it once OpenPath has run.
        manager.SetViewFactory([&](DorvakDoc& document) { return sheet = new StandInWorksheet(document, manager); });
        DorvakDoc* document = manager.OpenPath(DORVAK_EXAMPLES "/coalition.sav");
        ASSERT_TRUE(document && sheet);
        Legislature* parliament = document->Legislatures().at("Parliament");
        document->NotifyViews(vnCurrentLegislature, parliament);
        MainFrame& frame = fixture.Frame();
        frame.resize(840, 420);
        // Done before the first makeGraph, so the first subwindow cannot be one of the graphs.
        frame.Client()->subWindowList().first()->showMinimized();
        sheet->core->makeGraph(parliament->dimensions.at("Economy"), parliament->dimensions.at("Social"), true);
        auto* graph = dynamic_cast<PGraph*>(frame.ActiveView());
        ASSERT_TRUE(graph);
        graph->parentWidget()->move(8, 8);
        TrackAll(*sheet);
        QApplication::processEvents();
        graph->Blink();

        EXPECT_TRUE(graph->grab().save(out + "graph.png"));
        EXPECT_TRUE(graph->RenderAt(2.0).save(out + "graph-2x.png"));

        sheet->core->makeGraph(parliament->dimensions.at("Economy"), parliament->dimensions.at("Social"), false);
        auto* saliences = dynamic_cast<PGraph*>(frame.ActiveView());
        ASSERT_TRUE(saliences);
        saliences->parentWidget()->move(282, 8);
        // A null second dimension makes this a graph of one dimension.
        sheet->core->makeGraph(parliament->dimensions.at("Social"), nullptr, true);
        auto* line = dynamic_cast<PGraph*>(frame.ActiveView());
        ASSERT_TRUE(line);
        line->parentWidget()->move(556, 8);
        // The graph made last is the active view until here; the picture is to show the first one
        // active.
        frame.ActivateView(graph);
        QApplication::processEvents();
        EXPECT_TRUE(frame.grab().save(out + "graphs-tracking.png"));
    }
    ResetProcessState();
}
