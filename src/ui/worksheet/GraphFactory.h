// How a worksheet makes its graphs: each a PGraph in an MDI child of its own.
#pragma once

class Dimension;
class QWidget;

namespace ui {

class CommandTarget;
class DocManager;
class PGraph;
class WorksheetRules;

// The last steps of the new-graph command: the graph made on the worksheet's
// document (attached after the views already there) and wrapped in an MDI
// child, 260 x 300 at its cascade place; it passes its commands to commands
// while window lives; the current legislature is announced to every view;
// then the graph gets the worksheet, the axes and the mode, each followed by a
// redraw. Null when the worksheet has no document or the manager does not
// hold it.
PGraph* MakeGraph(DocManager& manager, WorksheetRules& worksheet, QWidget& window, CommandTarget& commands,
                  Dimension* x, Dimension* y, bool positions);

} // namespace ui
