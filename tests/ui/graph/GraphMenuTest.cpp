// The right button in a graph: the tracked point placed, the tracking popup in its order, commands passed to the
// worksheet.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/frame/rules/Commands.h"
#include "ui/graph/GraphWidgetFixture.h"

using namespace ui;

namespace {

class GraphMenuTest : public GraphWidgetTest {
  protected:
    // Right-clicks at, noting the popup's items ("text [x]" when checked) and
    // the log's length when it showed; chooses the item of that text, or none.
    void RightClick(QPoint at, const QString& choose = {})
    {
        items.clear();
        logWhenShown = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            poll.stop();
            logWhenShown = services.log.size();
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                items << action->text() + (action->isChecked() ? " [x]" : "");
                if (action->text() == choose)
                    chosen = action;
            }
            if (chosen) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        poll.start();
        QTest::mouseClick(graph, Qt::RightButton, {}, at);
        // The chosen command reaches the worksheet once the click is over.
        QApplication::processEvents();
    }
    double TrackedPosition(const std::string& dimension) const
    {
        return sheet.worksheet->TrackedPoint().at(sheet.DimensionOf("Plain", dimension)).position;
    }

    QStringList items;
    std::size_t logWhenShown = 0;
};

const QStringList kNothingTracked = {"Track off-lattice point", "Track strong parties", "Track DDMs",
                                     "Track holdout points", "Track a status quo cabinet"};

} // namespace

TEST_F(GraphMenuTest, TheRightButtonPlacesTheTrackedPointAndOffersTheSwitches)
{
    MakeGraph("Economy", "Security");
    const GraphRect plot = Layout().plotRect;
    // Outside the plot the place is not held to the range.
    const QPoint outside(plot.left - 20, plot.top - 20);
    RightClick(outside, "Track off-lattice point");
    EXPECT_EQ(items, kNothingTracked);
    const GraphFractions at = FractionsAt(Layout(), {outside.x(), outside.y()});
    EXPECT_LT(at.x, 0.0);
    EXPECT_GT(at.y, 1.0);
    EXPECT_DOUBLE_EQ(TrackedPosition("Economy"), at.x);
    EXPECT_DOUBLE_EQ(TrackedPosition("Security"), at.y);
    // Every dimension of the legislature gets a place, the others in the middle.
    EXPECT_DOUBLE_EQ(TrackedPosition("Social"), 0.5);
    EXPECT_TRUE(sheet.document.IsDirty());
    EXPECT_EQ(commands.ran, std::vector<int>{cmd::TrackOffLattice});
    EXPECT_TRUE(sheet.worksheet->Tracking(Track::OffLattice));

    // With the point tracked, a new place is drawn and its set found again.
    services.log.clear();
    RightClick(AtParty("Alpha"));
    EXPECT_EQ(items[0], "Track off-lattice point [x]");
    EXPECT_EQ(items.mid(1), kNothingTracked.mid(1));
    EXPECT_EQ(ReadoutText(TrackedPosition("Economy"), 2), "0.20");
    EXPECT_FALSE(services.LinesStartingWith("notify views 134").empty());
    EXPECT_FALSE(sheet.worksheet->DvkPoints().empty());
    EXPECT_EQ(commands.ran.size(), 1u);
}

TEST_F(GraphMenuTest, OnAMasterLegislatureEachCoordinateIsRefusedBeforeThePopupShows)
{
    sheet.MakeCurrent("Locked");
    MakeGraph("X", "Y");
    RightClick(At(0.8, 0.2));
    EXPECT_EQ(items, kNothingTracked);
    EXPECT_EQ(services.log, (std::vector<std::string>{"box [Error] Cannot modify master object",
                                                      "box [Error] Cannot modify master object"}));
    EXPECT_EQ(logWhenShown, 2u);
    const KeptPoint& point = sheet.worksheet->TrackedPoint();
    EXPECT_DOUBLE_EQ(point.at(sheet.DimensionOf("Locked", "X")).position, 0.5);
    EXPECT_DOUBLE_EQ(point.at(sheet.DimensionOf("Locked", "Y")).position, 0.5);
}

TEST_F(GraphMenuTest, InSaliencesModeNothingIsPlacedButThePopupStillShows)
{
    MakeGraph("Economy", "Security", false);
    RightClick(At(0.3, 0.3), "Track DDMs");
    EXPECT_EQ(items, kNothingTracked);
    EXPECT_TRUE(sheet.worksheet->TrackedPoint().empty());
    EXPECT_FALSE(sheet.document.IsDirty());
    EXPECT_EQ(commands.ran, std::vector<int>{cmd::TrackDDM});
    EXPECT_TRUE(sheet.worksheet->Tracking(Track::DDM));
}

TEST_F(GraphMenuTest, TheGraphPassesTheWorksheetsCommandsOnAndNoOthers)
{
    MakeGraph("Economy", "Security");
    for (int id : {1707, 1710, 1711, 1712, 1713, 1714, 1715, 2400, 2407, 2408, 2409, 2410, 2411})
        EXPECT_TRUE(graph->HandlesCommand(id)) << id;
    for (int id : {cmd::RunSimulation, cmd::FileSave, cmd::Cascade})
        EXPECT_FALSE(graph->HandlesCommand(id)) << id;
    // Posted: the worksheet runs it once the graph's handler is over.
    graph->RunCommand(cmd::TrackStrong);
    EXPECT_TRUE(commands.ran.empty());
    QApplication::processEvents();
    EXPECT_EQ(commands.ran, std::vector<int>{cmd::TrackStrong});
    EXPECT_TRUE(sheet.worksheet->Tracking(Track::Strong));

    // A command posted just before the worksheet's window goes is dropped,
    // and the graph then has nothing to pass on.
    auto* window = new QWidget;
    graph->SetCommandTarget(window, &commands);
    graph->RunCommand(cmd::TrackStrong);
    delete window;
    QApplication::processEvents();
    EXPECT_EQ(commands.ran.size(), 1u);
    EXPECT_FALSE(graph->HandlesCommand(cmd::TrackStrong));
    EXPECT_EQ(graph->Rules().Worksheet(), nullptr);
}
