// The new-graph command's graph: made, wrapped in its MDI child, placed and given its worksheet.
#include "ui/worksheet/GraphFactory.h"

#include <QPointer>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "ui/docs/DocManager.h"
#include "ui/graph/PGraph.h"
#include "ui/worksheet/rules/WorksheetRules.h"

namespace ui {

PGraph* MakeGraph(DocManager& manager, WorksheetRules& worksheet, QWidget& window, CommandTarget& commands,
                  Dimension* x, Dimension* y, bool positions)
{
    DorvakDoc* document = worksheet.Document();
    if (!document)
        return nullptr;
    auto* graph = new PGraph(*document);
    manager.AddView(*document, graph);
    if (!graph->parentWidget()) {
        delete graph;
        return nullptr;
    }
    graph->PlaceFrame();
    const QPointer<PGraph> alive(graph);
    graph->SetCommandTarget(&window, &commands);
    document->NotifyViews(vnCurrentLegislature, worksheet.CurrentLegislature());
    // A view that answered the announcement may have closed the graph.
    if (!alive)
        return nullptr;
    graph->SetWorksheet(&worksheet);
    graph->SetXDimension(x);
    graph->SetYDimension(y);
    graph->SetPositionsMode(positions);
    return graph;
}

} // namespace ui
