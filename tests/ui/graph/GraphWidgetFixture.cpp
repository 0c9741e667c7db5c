// The graph widget tests' fixture: a graph made as the new-graph command makes one.
#include "ui/graph/GraphWidgetFixture.h"

#include <QTest>

// Shows a plain window and puts one graph at a time into it, wired to the fixture's document,
// worksheet and recording command target. MakeGraph has to run before the helpers that turn values
// into pixels or grab a picture, since they go through the graph pointer.
GraphWidgetTest::GraphWidgetTest()
{
    host.resize(400, 400);
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        ADD_FAILURE() << "the window was not exposed";
}

GraphWidgetTest::~GraphWidgetTest()
{
    // Left to its parent host, the graph would outlive commands, which it was given a pointer to
    // and which is destroyed before host.
    delete graph;
}

void GraphWidgetTest::MakeGraph(const std::string& x, const std::string& y, bool positions)
{
    delete graph;
    graph = new ui::PGraph(sheet.document, &host);
    graph->setGeometry(0, 0, ui::PGraph::kFrameWidth, ui::PGraph::kFrameHeight);
    graph->show();
    graph->SetCommandTarget(&commandWindow, &commands);
    sheet.document.NotifyViews(vnCurrentLegislature, sheet.worksheet->CurrentLegislature());
    graph->SetWorksheet(sheet.worksheet.get());
    Legislature* shown = sheet.worksheet->CurrentLegislature();
    graph->SetXDimension(shown->dimensions.at(x));
    graph->SetYDimension(y.empty() ? nullptr : shown->dimensions.at(y));
    graph->SetPositionsMode(positions);
    // Drops what the setup itself logged, so Notifications() starts empty for the test.
    services.log.clear();
}

QPoint GraphWidgetTest::At(double vx, double vy) const
{
    const ui::GraphPoint at = ui::ViewPosition(Layout(), vx, vy, graph->Rules().YDimension() != nullptr);
    return {at.x, at.y};
}

QPoint GraphWidgetTest::AtParty(const std::string& name) const
{
    const Party* party = sheet.worksheet->CurrentLegislature()->parties.at(name);
    const bool positions = graph->Rules().PositionsMode();
    const Locus* x = party->FindLocus(graph->Rules().XDimension());
    const Locus* y = graph->Rules().YDimension() ? party->FindLocus(graph->Rules().YDimension()) : nullptr;
    const double vx = positions ? x->position : x->salience;
    // Without a Y dimension the point is drawn on the middle line whatever vy is, so 0.5 only
    // fills the argument. Values are passed on unscaled, which suits a range of 0..1 like that of
    // "Plain".
    const double vy = y ? (positions ? y->position : y->salience) : 0.5;
    return At(vx, vy);
}

QImage GraphWidgetTest::Shown() const
{
    return graph->grab().toImage();
}

Locus* GraphWidgetTest::LocusOf(const std::string& party, const std::string& dimension) const
{
    Legislature* shown = sheet.worksheet->CurrentLegislature();
    return shown->parties.at(party)->FindLocus(shown->dimensions.at(dimension));
}
